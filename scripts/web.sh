#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly) and serves it on localhost.
#   scripts/web.sh              set up, build, serve on http://localhost:8080/
#   scripts/web.sh --build      set up and build only (the page lands in build/web/site)
#   scripts/web.sh --test       set up, build, then run the browser test
#   PORT=9000 scripts/web.sh    another port
# The first run installs Debian's emscripten and chromium and builds the libraries from Debian's
# source packages into build/web-deps (a few minutes, once). The native build is not touched.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-serve}
# Debian's emscripten runs its tools with node and the JavaScript modules Debian keeps here
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
bash scripts/web/deps.sh
cmake --preset web >/dev/null
cmake --build --preset web -j "${WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
python3 scripts/web/serve.py build/web/site --sizes
case "$mode" in
  --build) ;;
  --test) bash scripts/web/test.sh ;;
  *) exec python3 scripts/web/serve.py build/web/site "${PORT:-8080}" ;;
esac
