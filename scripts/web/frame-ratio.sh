#!/usr/bin/env bash
# Level 10's frame cost in the browser against the desktop build on this machine, in one run:
# the desktop window under a virtual display (Xvfb) and the browser build in headless chromium,
# both 1280×720, both measuring the engine's frame (update, draw, present) over the same span.
#   scripts/web/frame-ratio.sh [SECONDS]      needs the release and web builds, Xvfb and chromium
#   FRAME_RATIO_DISPLAY=:N                    the virtual display to use (one of :90 to :98 at random by default)
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-39}
native=build/release/app/fortress
[ -x "$native" ] && [ -f build/web/site/fortress.wasm ] || { echo "build release and web first" >&2; exit 1; }
work=$(mktemp -d)
cleanup() { [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null; [ -n "${server:-}" ] && kill "$server" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

# Desktop: a store with every level open and consent given, then the window taps its way to level 10.
"$native" --dev --scene Menu --headless --seconds 9 --store "$work/progress.db" --input "3 key Ctrl+U; 8 tap 790 472" >/dev/null 2>&1
display=${FRAME_RATIO_DISPLAY:-:$((90 + RANDOM % 9))}
Xvfb "$display" -screen 0 1280x720x24 >/dev/null 2>&1 & xvfb=$!
sleep 1
DISPLAY=$display SDL_AUDIODRIVER=dummy "$native" --frame-stats --seconds $((seconds + 6)) --store "$work/progress.db" \
  --scene Menu --input "3 tap 640 245; 6 tap 200 425" 2>/dev/null | grep "scene Playing" | tee "$work/native"

# Browser
FORTRESS_SERVE_QUIET=1 python3 scripts/web/serve.py build/web/site 0 >"$work/serve.log" 2>&1 & server=$!
for _ in $(seq 50); do grep -q serving "$work/serve.log" && break; sleep 0.1; done
url=$(grep -o 'http://[^ ]*' "$work/serve.log" | head -1)
FORTRESS_WEB_URL=$url node tests/web/level10-frame-cost.mjs "$seconds" | tee "$work/web"

# The engine's own cost per frame, and the time from frame to frame that the screen got (in the
# browser, drawing finishes in the GPU process after the frame's code returns, so only the second
# counts the whole of the drawing).
field() { sed -E "s/.*$1 ([0-9.]+) ms.*/\1/" "$2"; }
ratio() {
  python3 -c "import sys; w, n = float(sys.argv[2]), float(sys.argv[3]); print(f'level 10 {sys.argv[1]}, browser / desktop: {w / n:.2f}x ({w:.2f} ms / {n:.2f} ms)')" \
    "$1" "$2" "$3"
}
ratio "frame cost" "$(field mean "$work/web")" "$(field mean "$work/native")"
ratio "frame interval" "$(field "a frame every" "$work/web")" "$(field "a frame every" "$work/native")"
