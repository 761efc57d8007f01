#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds the given preset.
#   scripts/setup.sh [preset]      (default: release)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}

wanted=$(grep -vE '^\s*(#|$)' scripts/packages.txt)
missing=()
for p in $wanted; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake --preset "$preset" >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
cmake --build --preset "$preset" -j "$jobs"
