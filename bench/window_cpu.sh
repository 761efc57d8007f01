#!/usr/bin/env bash
# The real window's CPU cost: a level played in the window against the baseline scene (the land
# picture and 300 sprites, nothing else), each for S seconds under a virtual display, in alternating
# order, R rounds. Prints the CPU seconds per wall second of each, their ratio, and the frame interval
# each ran at (16.7 ms means the 60-a-second cap holds).
#   bench/window_cpu.sh [build-dir] [seconds] [rounds]      (Debian: xvfb)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
seconds=${2:-10}
rounds=${3:-2}
game=$build/app/fortress
[[ -x $game ]] || { echo "window_cpu.sh: no $game (build first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "window_cpu.sh: Xvfb is not installed" >&2; exit 1; }

display=:$((90 + RANDOM % 100))
work=$(mktemp -d)
Xvfb "$display" -screen 0 1280x720x24 >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
sleep 1

# Runs one scene in the window; appends "cpu_seconds interval_ms" to $work/SCENE.
play() {
    local scene=$1 cpu interval
    TIMEFORMAT='%U %S'
    { time DISPLAY=$display SDL_AUDIODRIVER=dummy FORTRESS_STORE="$work/store.db" "$game" \
        --scene "$scene" --seconds "$seconds" --frame-stats --no-focus-pause >"$work/out" 2>/dev/null; } 2>"$work/time"
    cpu=$(tail -n 1 "$work/time" | awk '{print $1 + $2}')
    interval=$(sed -n "s/.*scene $scene, .*a frame every \([0-9.]*\) ms.*/\1/p" "$work/out")
    echo "$cpu ${interval:-0}" >>"$work/$scene"
}
for ((r = 0; r < rounds; ++r)); do
    if ((r % 2 == 0)); then play Playing; play SpriteBaseline; else play SpriteBaseline; play Playing; fi
done
awk -v s="$seconds" -v w="$work" 'BEGIN {
    n = 0
    while ((getline line < (w "/Playing")) > 0) { split(line, f, " "); lc += f[1]; li += f[2]; ++n }
    while ((getline line < (w "/SpriteBaseline")) > 0) { split(line, f, " "); bc += f[1]; bi += f[2] }
    printf "window CPU over %d rounds of %s s: level %.2f cores (a frame every %.2f ms), baseline %.2f cores (a frame every %.2f ms), ratio %.2f\n",
        n, s, lc / n / s, li / n, bc / n / s, bi / n, (bc > 0 ? lc / bc : 0)
}'
