#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (benchmarks run once, briefly, as tests too).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
bash scripts/web/test.sh --if-built  # the browser build's test, when scripts/web.sh has made one
ctest --preset release "$@"
