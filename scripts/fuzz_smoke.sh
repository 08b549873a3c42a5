#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a fixed time from a scratch
# copy of its seed corpus, several at a time, and fails when any of them
# crashes, leaks, asserts, reports undefined behaviour or times out on one
# input.
#
#     scripts/fuzz_smoke.sh [fuzz build folder] [seconds per target] [targets at a time] [workers per target]
#
# The inputs that failed are kept in $FUZZ_SMOKE_OUT (a temporary folder by
# default, removed after a clean run), one folder per target, beside each
# target's log. One input may take $FUZZ_TIMEOUT seconds (10 by default).
# The mutations start from $FUZZ_SEED (1 by default), so that two runs try
# the same inputs in the same order and differ only in how far they get;
# FUZZ_SEED=0 takes a new seed each run, for a search of new faults.
set -uo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-fuzz}
seconds=${2:-20}
parallel=${3:-$(nproc)}
workers=${4:-1}
keep=${FUZZ_SMOKE_OUT:+yes}
out=${FUZZ_SMOKE_OUT:-$(mktemp -d "${TMPDIR:-/tmp}/fuzz-smoke.XXXXXX")}
mkdir -p "$out"
out=$(realpath "$out")

shopt -s nullglob
targets=("$build"/fuzz/fuzz_*Fuzzer)
if [ ${#targets[@]} -eq 0 ]; then
    echo "no fuzz targets under $build/fuzz" >&2
    exit 1
fi

# Undefined behaviour stops the run like a crash does; leaks are reported at
# the end of each input.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export OMP_WAIT_POLICY=passive
# Several targets run at once: each keeps to two solver threads.
export OMP_NUM_THREADS=${OMP_NUM_THREADS:-2}
export QT_QPA_PLATFORM=offscreen

run_one() {
    local binary seconds=$2 workers=$3 out=$4
    binary=$(realpath "$1")
    local name
    name=$(basename "$binary")
    name=${name#fuzz_}
    name=${name%Fuzzer}
    local scratch="$out/$name/corpus"
    mkdir -p "$scratch" "$out/$name/artifacts"
    # New inputs land in the scratch copy, never in the seed corpus.
    if [ -d "fuzz/corpus/$name" ]; then
        cp -r "fuzz/corpus/$name/." "$scratch/"
    fi
    local options=(-max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-10}" -seed="${FUZZ_SEED:-1}" -rss_limit_mb=2048 -print_final_stats=1
                   -artifact_prefix="$out/$name/artifacts/")
    if [ "$workers" -gt 1 ]; then
        options+=(-jobs="$workers" -workers="$workers")
    fi
    # A hang that libFuzzer's own timer cannot break is caught here.
    (cd "$out/$name" && timeout --kill-after=30 $((seconds + 120)) "$binary" "${options[@]}" "$scratch" \
        > "$out/$name/log" 2>&1)
    local status=$?
    if [ "$workers" -gt 1 ]; then
        cat "$out/$name"/fuzz-*.log >> "$out/$name/log" 2>/dev/null
        # With -jobs, libFuzzer's parent returns 0 whatever its workers found.
        if ls "$out/$name/artifacts/" | grep -qE '^(crash|leak|timeout|oom)-'; then
            status=1
        fi
    fi
    # One write per target, so that the reports of parallel runs stay whole.
    if [ $status -ne 0 ]; then
        printf 'FAILED %s (status %s): %s\n%s\n' "$name" "$status" "$out/$name/log" \
            "$(grep -m 3 -E "ERROR: |runtime error|SUMMARY|Test unit written" "$out/$name/log" | sed 's/^/    /')"
        return 1
    fi
    printf 'ok     %s\n' "$name"
}
export -f run_one

start=$(date +%s)
printf '%s\n' "${targets[@]}" |
    xargs -P "$parallel" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$workers" "$out" > "$out/summary" 2>&1
status=$?
cat "$out/summary"
echo "fuzz smoke: ${#targets[@]} targets, ${seconds} s each, $parallel at a time, $(( $(date +%s) - start )) s"
# A clean run of a folder of our own leaves nothing behind.
if [ $status -eq 0 ] && [ -z "$keep" ]; then
    rm -rf "$out"
else
    echo "logs and failing inputs in $out"
fi
exit $status
