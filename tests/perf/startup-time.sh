#!/usr/bin/env bash
# Start-up time of the engine builds: from process start to the "uciok"
# answer of a "uci" sent at once (it waits in the input mailbox until the
# start-up, the bitbases included, is over). Each build is started 15 times
# from an empty working directory; the median and the worst time are printed.
# A measurement, not a test: nothing here passes or fails.
#
#   tests/perf/startup-time.sh [BUILD_DIR ...]     (default: build/x64 build/popcnt build/x32)
#
# The 32-bit engine runs under qemu-i386 when the kernel is 64-bit. With the
# unit tests of build/x64 at hand, the bitbases' own build times are printed too.
set -euo pipefail

RUNS=15
source "$(dirname "$0")/engine-builds.sh"
root=$perf_root
if [ $# -gt 0 ]; then builds=("$@"); else builds=(build/x64 build/popcnt build/x32); fi

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT

now_ns() { date +%s%N; }

# Milliseconds from launch to "uciok" for one start.
one_start() {
    local -a command=("$@")
    local start end
    start=$(now_ns)
    end=$(cd "$workdir" && printf 'uci\nquit\n' | "${command[@]}" |
        while IFS= read -r line; do
            if [ "$line" = "uciok" ]; then now_ns; break; fi
        done)
    echo $(((end - start) / 1000000))
}

for build in "${builds[@]}"; do
    engine_for_build "$build" || continue
    times=()
    for _ in $(seq "$RUNS"); do
        times+=("$(one_start "${engine_command[@]}")")
    done
    echo "$build: start-up to uciok over $RUNS starts: median $(median_of "${times[@]}") ms," \
        "worst $(worst_of "${times[@]}") ms"
done

tests="$root/build/x64/tests/zel_unit_tests"
if [ -x "$tests" ]; then
    "$tests" --gtest_also_run_disabled_tests --gtest_filter='BitbaseBuild.DISABLED_BuildTimes' |
        grep '^bitbase' || true
fi
