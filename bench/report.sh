#!/usr/bin/env bash
# Runs every benchmark of a build and writes the table of their figures (times and the ratios each
# benchmark pairs with its baseline in the same run) as markdown: docs/benchmarks.md by default.
#   bench/report.sh [build-dir] [output.md] [min-time-seconds]
# `cmake --build --preset release --target bench_report` runs it on the release build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
out=${2:-docs/benchmarks.md}
min_time=${3:-0.5}
shopt -s nullglob
programs=("$build"/bench/*_bench)
if ((${#programs[@]} == 0)); then
  echo "bench/report.sh: no benchmarks under $build/bench (build first)" >&2
  exit 1
fi

tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
{
  echo "# Benchmark figures"
  echo
  echo "Written by \`bench/report.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average"
  echo "$(cut -d' ' -f1-3 /proc/loadavg) at the start. Each ratio is measured against its baseline in"
  echo "the same run; what each one compares is said at the top of its \`bench/*_bench.cpp\`."
  echo
  echo "| program | benchmark | time | CPU | figures |"
  echo "|---|---|---|---|---|"
} >"$tmp"
failed=0
for p in "${programs[@]}"; do
  name=$(basename "$p")
  echo "running $name" >&2
  if ! output=$(FORTRESS_HEADLESS=1 SDL_AUDIODRIVER=dummy "$p" --benchmark_min_time="$min_time" 2>/dev/null); then
    echo "bench/report.sh: $name failed" >&2
    failed=1
    continue
  fi
  # Result lines: NAME TIME UNIT CPU UNIT ITERATIONS [key=value ...]
  awk -v prog="$name" '
    $1 ~ /^BM_/ && NF >= 6 {
      figures = ""
      for (i = 7; i <= NF; ++i) if ($i ~ /=/) figures = figures (figures == "" ? "" : ", ") $i
      printf "| %s | %s | %s %s | %s %s | %s |\n", prog, $1, $2, $3, $4, $5, figures
    }' <<<"$output" >>"$tmp"
done
mv "$tmp" "$out"
trap - EXIT
echo "wrote $out" >&2
exit "$failed"
