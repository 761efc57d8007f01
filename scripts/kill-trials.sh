#!/usr/bin/env bash
# Kills `fortress sim --campaign --upgrades` with SIGKILL at random moments, over and over on the same
# store file, and checks after every kill that the file is whole and that nothing it had saved is gone:
# the level reached and every bought upgrade step only ever grow (coins may go down: upgrades cost).
#   scripts/kill-trials.sh [TRIALS] [BINARY]     (default: 100 trials of build/release/app/fortress)
# Prints one line per trial and a summary; exits 1 on a corrupt file or a lost save.
set -euo pipefail
cd "$(dirname "$0")/.."
trials=${1:-100}
binary=${2:-build/release/app/fortress}
command -v sqlite3 >/dev/null || { echo "kill-trials: needs the sqlite3 command (apt-get install sqlite3)" >&2; exit 2; }
[ -x "$binary" ] || { echo "kill-trials: no game at $binary (build it first)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/fortress-kill-XXXXXX")
trap 'rm -rf "$work"' EXIT
store="$work/progress.db"

# The saved values that must never go back, one "key=value" per line.
saved() {
  sqlite3 -batch "$store" "SELECT key || '=' || value FROM prefs WHERE key = 'LevelReached' OR key LIKE 'Upgrade%'
                           OR key LIKE '%upgradeHealthCurrent' ORDER BY key" 2>/dev/null || true
}

corrupt=0 lost=0 killed=0 finished=0
declare -A best=()
for ((trial = 1; trial <= trials; ++trial)); do
  "$binary" sim --campaign --upgrades --store "$store" >/dev/null 2>"$work/stderr" &
  pid=$!
  # Anywhere from the first frames to the end of a campaign (about two seconds on the build machine).
  ms=$((RANDOM % 1800))
  sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
  if kill -KILL "$pid" 2>/dev/null; then killed=$((killed + 1)); else finished=$((finished + 1)); fi
  wait "$pid" 2>/dev/null || true

  check=$(sqlite3 -batch "$store" "PRAGMA integrity_check" 2>&1 || true)
  note=""
  if [ "$check" != "ok" ] || compgen -G "$store.damaged-*" >/dev/null; then
    corrupt=$((corrupt + 1))
    note=" CORRUPT: $check"
  fi
  while IFS='=' read -r key value; do
    [ -n "$key" ] || continue
    value=${value%.*}
    if [ -n "${best[$key]:-}" ] && [ "$value" -lt "${best[$key]}" ]; then
      lost=$((lost + 1))
      note="$note LOST: $key went from ${best[$key]} to $value"
    fi
    if [ -z "${best[$key]:-}" ] || [ "$value" -gt "${best[$key]}" ]; then best[$key]=$value; fi
  done < <(saved)
  echo "trial $trial: level reached ${best[LevelReached]:-0}, wall steps ${best[UpgradeStrongWall]:-0}$note"
done
echo "kill-trials: $trials trials ($killed killed mid-run, $finished finished first): $corrupt corrupt files, $lost lost saves"
[ "$corrupt" -eq 0 ] && [ "$lost" -eq 0 ]
