#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (benchmarks run once, briefly, as tests too).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
ctest --preset release "$@"
