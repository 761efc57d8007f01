#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: a window when a display is there,
# otherwise a headless run of level 1 that prints its outcome.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
exec build/release/app/fortress "$@"
