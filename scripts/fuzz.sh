#!/usr/bin/env bash
# Builds the fuzz targets in the sanitized tree (preset "asan": clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer; the sanitized unit tests' tree) and runs
# each for a bounded time, several at once. Any crash, hang, leak or sanitizer report fails
# the run; its input lands in build/fuzz/runs/<target>/ and belongs in
# tests/fuzz/regressions/<target>/ once mended.
#   FUZZ_SECONDS  seconds of a core per target (default 20)
#   FUZZ_JOBS     the cores to fuzz on (default: half of them, at least 1)
#   FUZZ_TARGETS  the targets to run (default: all of them)
#   FUZZ_BUILD_JOBS  compile jobs of the build (default: one per core)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
jobs=${FUZZ_JOBS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}

cmake --preset asan >/dev/null
cmake --build build/asan --target fuzz_targets -j "${FUZZ_BUILD_JOBS:-$(nproc)}"

runs=build/fuzz/runs
rm -rf "$runs"
mkdir -p "$runs"
read -r -a targets <<<"${FUZZ_TARGETS:-$(cd tests/fuzz/corpus && echo *)}"

run_one() {
    local t=$1 seconds=$2 runs=$3 max_len=65536
    # Pictures are decoded whole: small inputs keep a JPEG run at thousands of inputs a
    # second, so that it explores instead of decoding one big picture again and again.
    [ "$t" = jpeg ] && max_len=2048
    mkdir -p "$runs/$t/corpus"
    # New inputs go to the scratch corpus; the kept seeds are only read.
    ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
        LSAN_OPTIONS=suppressions="$PWD/tests/fuzz/lsan.supp" \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "build/asan/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
        -print_final_stats=1 -artifact_prefix="$runs/$t/" "$runs/$t/corpus" "tests/fuzz/corpus/$t" \
        >"$runs/$t/log.txt" 2>&1
    echo $? >"$runs/$t/exit"
}
export -f run_one
# Rounds of one target a core would end in a round that leaves most cores idle while its
# last few targets run: the targets go in as many full rounds as there are (two for 18
# targets on 8 cores), a few more at once than there are cores, each for as much longer as
# they then share a core, so that each still gets its time of a core.
count=${#targets[@]}
rounds=$((count / jobs > 0 ? count / jobs : 1))
lanes=$(((count + rounds - 1) / rounds))
if ((lanes > jobs)); then
    seconds=$(((seconds * lanes + jobs - 1) / jobs))
    jobs=$lanes
fi
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$runs"

failed=0
printf '%-20s %12s  %s\n' target executions result
for t in "${targets[@]}"; do
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$runs/$t/log.txt" | tail -1)
    code=$(cat "$runs/$t/exit" 2>/dev/null || echo missing)
    if [ "$code" = 0 ]; then
        printf '%-20s %12s  ok\n' "$t" "${execs:-?}"
    else
        failed=1
        printf '%-20s %12s  FAILED (exit %s), see %s\n' "$t" "${execs:-?}" "$code" "$runs/$t/log.txt"
        grep -m3 -E 'ERROR: |runtime error|SUMMARY' "$runs/$t/log.txt" || true
    fi
done
exit "$failed"
