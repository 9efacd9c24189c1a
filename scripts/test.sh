#!/usr/bin/env bash
# Runs the layering and format checks, sets everything up and runs every test: every
# label (unit, session, e2e) on the ci build, whose CTest summary ends the output, and the
# unit tests and the fuzz targets under AddressSanitizer and UndefinedBehaviorSanitizer in
# one more tree. Only the ci build makes the data set; the other links to it.
set -euo pipefail
cd "$(dirname "$0")/.."
# With FERROWNIB_FREE_BUILDS=1 (as .ci/run sets it) a build tree that no later step needs
# is deleted once its tests have passed, so that a run needs less free disk at a time.
drop_build() { [[ ${FERROWNIB_FREE_BUILDS:-0} == 1 ]] && rm -rf "build/$1"; return 0; }
# The quick checks first, so a fault in them shows before the long builds.
python3 scripts/check_layers.py # no file includes a header of a higher layer
python3 scripts/code_counts.py --check # no habit counted there rose above scripts/code_counts.baseline
bash scripts/setup.sh packages  # the Debian packages, the formatter among them
bash scripts/check_format.sh    # every C++ source as .clang-format lays it out
# The sanitized tree (the unit tests and the fuzz targets under AddressSanitizer and
# UndefinedBehaviorSanitizer) builds from the start at the lowest priority, on the cores
# the ci build and then its tests leave idle, so that it takes no time from them. Its unit
# tests read the data set where they check the shipped files: the ci build's, which is the
# same, instead of building it a second time; and the font baker's metrics, which the font
# tests compare with the sheets. Only the metrics are shared: each tree's font tests bake
# again into a folder of its own beside them, so the two trees' tests may run at once.
# (The links point at the ci tree's files before they are built; only the tests read them.)
cmake --preset asan -DFERROWNIB_BUILD_DATA=OFF >/dev/null
ln -sfn ../ci/Data build/asan/Data
rm -rf build/asan/data-work && mkdir -p build/asan/data-work
ln -sfn ../../ci/data-work/fonts build/asan/data-work/fonts
asan_log=build/asan/build.log
# A process group of its own (job control for this one start), stopped whole when the ci
# build fails. Not a session of its own: the kernel gives each session an equal share of
# the processor whatever its priority, and the ci build would lose half of it.
set -m
nice -n 19 cmake --build --preset asan -j "$(nproc)" >"$asan_log" 2>&1 &
asan_build=$!
set +m
bash scripts/setup.sh ci || { status=$?; kill -- "-$asan_build" 2>/dev/null; wait; exit "$status"; } # the game, its tests and the data set
# Every test runs once: a retry would hide a fault that shows only sometimes. The editor's
# tests are among them, on the designer's program that the ci build makes beside the
# player's (the "designer" preset builds that same program under the name ferrownib).
# They start as soon as the ci build is there; their output is shown at the end, where
# their CTest summary closes the run.
ci_log=build/ci/test-run.log
ctest --preset ci -j "$(nproc)" --timeout 600 --output-on-failure >"$ci_log" 2>&1 &
ci_tests=$!
# Then, in the same lane at the lowest priority, the sanitized build's tests and only
# after them the two checks that nothing else waits on: the packager's build (the release
# preset with a Debian package build's flags, hardening-check, the Debian package and
# lintian: scripts/package.sh, in build/package, on the ci build's data set) and clang-tidy
# (the checks in .clang-tidy, the bool dialect among them, on the ci tree's
# compile_commands.json: over every source of src/ on the first commit of a day, else over
# the sources changed that day and those that include a header changed that day; it fails
# when a check finds more than scripts/tidy.baseline allows: scripts/tidy.py --changed).
# Beside the sanitized build they would take the cores from it, that the sanitized tests
# and the fuzz runs wait on; after it they fill what the ci tests leave, and what is left
# of them the cores once the fuzz runs are over. Each in a process group of its own, so
# that a run that stops early stops them with it.
package_log=build/package.log
tidy_log=build/ci/tidy-run.log
package_check=
tidy_check=
start_leaf_checks() {
    set -m
    nice -n 19 bash scripts/package.sh >"$package_log" 2>&1 &
    package_check=$!
    nice -n 19 python3 scripts/tidy.py --changed >"$tidy_log" 2>&1 &
    tidy_check=$!
    set +m
}
trap 'for group in $package_check $tidy_check; do kill -- "-$group" 2>/dev/null || true; done' EXIT
ci_tests_end() {
    local status=0
    wait "$ci_tests" || status=$?
    ((status == 0)) && return 0
    # The whole log, then what each failed test said of its fault, then the summary again:
    # a reader of the tail sees why as well as which.
    cat "$ci_log"
    echo "--- what the failed tests reported:"
    grep -hE '^(FAIL|Failure|.*: Failure$|.*\[  FAILED  \])' "$ci_log" || true
    sed -n '/tests passed, /,$p' "$ci_log"
    exit "$status"
}
# The sanitized tree's build goes on meanwhile; its output is shown when it fails.
wait "$asan_build" || { status=$?; cat "$asan_log"; ci_tests_end; exit "$status"; }
# The sanitized tests start at once, still at the lowest priority while the ci tests run.
nice -n 19 ctest --preset asan -j "$(nproc)" --timeout 600 || { status=$?; ci_tests_end; exit "$status"; }
start_leaf_checks
# The fuzz runs once the ci tests are over, on every core: every reader's fuzz target for
# about 20 s of a core (build/fuzz/runs/).
ci_tests_end
FUZZ_JOBS=$(nproc) bash scripts/fuzz.sh
drop_build asan
wait "$tidy_check" || { status=$?; cat "$tidy_log"; exit "$status"; }
cat "$tidy_log"
wait "$package_check" || { status=$?; cat "$package_log"; exit "$status"; }
tail -n 2 "$package_log"
drop_build package
cat "$ci_log"
