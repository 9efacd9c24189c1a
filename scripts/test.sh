#!/usr/bin/env bash
# Sets everything up and runs every test: all labels on the ci build, then the
# unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh ci
ctest --preset ci -j "$(nproc)" --timeout 600
cmake --preset asan
cmake --build --preset asan -j "$(nproc)"
ctest --preset asan -j "$(nproc)" --timeout 600
# The last summary line repeats the full run so that it ends the output.
ctest --preset ci -j "$(nproc)" --timeout 600 2>&1 | tail -n 3
