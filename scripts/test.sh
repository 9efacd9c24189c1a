#!/usr/bin/env bash
# Runs the layering and format checks, sets everything up and runs every test: the
# unit tests under AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets, then
# every label (unit, session, e2e) on the ci build, whose CTest summary ends the output.
# Only the ci build makes the data set; the others link to it.
set -euo pipefail
cd "$(dirname "$0")/.."
# With FERROWNIB_FREE_BUILDS=1 (as .ci/run sets it) a build tree that no later step needs
# is deleted once its tests have passed, so that a run needs less free disk at a time.
drop_build() { [[ ${FERROWNIB_FREE_BUILDS:-0} == 1 ]] && rm -rf "build/$1"; return 0; }
# The quick checks first, so a fault in them shows before the long builds.
python3 scripts/check_layers.py # no file includes a header of a higher layer
bash scripts/setup.sh packages  # the Debian packages, the formatter among them
bash scripts/check_format.sh    # every C++ source as .clang-format lays it out
bash scripts/setup.sh ci # the game, its tests and the data set
# The sanitized unit tests read the data set where they check the shipped files: the ci
# build's, which is the same, instead of building it a second time.
cmake --preset asan -DFERROWNIB_BUILD_DATA=OFF
ln -sfn ../ci/Data build/asan/Data
cmake --build --preset asan -j "$(nproc)"
# The font baker's metrics, which the font tests compare with the sheets (the build makes
# an empty folder of that name).
rm -rf build/asan/data-work && ln -sfn ../ci/data-work build/asan/data-work
ctest --preset asan -j "$(nproc)" --timeout 600
drop_build asan
# Every reader's fuzz target for about 20 s (build/fuzz/runs/), one per core: nothing else
# runs beside them.
FUZZ_JOBS=$(nproc) bash scripts/fuzz.sh
drop_build fuzz
# Every test runs once: a retry would hide a fault that shows only sometimes. The editor's
# tests are among them, on the designer's program that the ci build makes beside the
# player's (the "designer" preset builds that same program under the name ferrownib).
ctest --preset ci -j "$(nproc)" --timeout 600
