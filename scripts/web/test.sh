#!/usr/bin/env bash
# The browser test: serves build/web/site on a free local port and plays it in headless chromium
# (tests/web/play.test.mjs). Screenshots land in build/web/shots.
#   scripts/web/test.sh            runs it; fails when the web build or its tools are missing
#   scripts/web/test.sh --if-built skips, saying so, when there is no web build (as on a clean clone)
set -euo pipefail
cd "$(dirname "$0")/../.."
site=build/web/site
if [ ! -f "$site/fortress.wasm" ] || [ ! -x /usr/bin/chromium ] || [ ! -d tests/web/node_modules/playwright-core ]; then
  if [ "${1:-}" = "--if-built" ]; then
    echo "web: browser test skipped: no web build here (bash scripts/web.sh --test builds and runs it)"
    exit 0
  fi
  echo "web: the browser test needs the web build and its tools: run bash scripts/web.sh --test" >&2
  exit 1
fi
log=$(mktemp)
FORTRESS_SERVE_QUIET=1 python3 scripts/web/serve.py "$site" 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 50); do grep -q "serving" "$log" && break; sleep 0.1; done
url=$(grep -o 'http://[^ ]*' "$log" | head -1)
[ -n "$url" ] || { echo "web: the local server did not start" >&2; cat "$log" >&2; exit 1; }
FORTRESS_WEB_URL=$url FORTRESS_WEB_SHOTS=$PWD/build/web/shots \
  node --test tests/web/play.test.mjs
