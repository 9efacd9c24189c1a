#!/usr/bin/env bash
# Sets everything up (first run) and starts the game from the build tree. Once the tree is
# configured and every package of scripts/packages.txt was found (setup.sh then leaves a
# copy of the list in the tree), a start only brings the build up to date, which re-runs
# CMake by itself when its files changed: no configure and no package checks.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=build/release
if [[ -f $tree/build.ninja ]] && cmp -s scripts/packages.txt "$tree/packages-found.txt"; then
  cmake --build --preset release -j "$(nproc)"
else
  bash scripts/setup.sh release
fi
exec "./$tree/ferrownib" "$@"
