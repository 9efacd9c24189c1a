#!/usr/bin/env bash
# Installs whatever Debian packages are missing, then configures and builds
# the game and its data set with the given preset (default: release). With
# "packages" it only installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"

mapfile -t wanted < <(grep -v '^\s*#' scripts/packages.txt | grep -v '^\s*$')
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

[[ $preset == packages ]] && exit 0
cmake --preset "$preset"
# Configured, with every package found: scripts/play.sh starts without these checks while
# the list stays the same.
cp scripts/packages.txt "build/$preset/packages-found.txt"
cmake --build --preset "$preset" -j "$(nproc)"
