#!/usr/bin/env bash
# Time from "quit" to the end of the engine process, with standard input
# still open (as a GUI leaves it), after a "uci" handshake. Each build is
# measured 15 times; the median and the worst time are printed.
# A measurement, not a test: nothing here passes or fails.
#
#   tests/perf/quit-time.sh [BUILD_DIR ...]     (default: build/x64 build/popcnt build/x32)
#
# The 32-bit engine runs under qemu-i386 when the kernel is 64-bit.
set -euo pipefail

RUNS=15
source "$(dirname "$0")/engine-builds.sh"
if [ $# -gt 0 ]; then builds=("$@"); else builds=(build/x64 build/popcnt build/x32); fi

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT

now_ns() { date +%s%N; }

# Milliseconds from writing "quit" to the end of the process.
one_quit() {
    local start end line
    cd "$workdir"
    coproc ENGINE { "$@"; }
    local pid=$ENGINE_PID out=${ENGINE[0]}
    printf 'uci\n' >&"${ENGINE[1]}"
    while IFS= read -r line <&"$out"; do
        [ "$line" = uciok ] && break
    done
    start=$(now_ns)
    printf 'quit\n' >&"${ENGINE[1]}"
    wait "$pid" 2>/dev/null || true
    end=$(now_ns)
    echo $(((end - start) / 1000000))
}

for build in "${builds[@]}"; do
    engine_for_build "$build" || continue
    times=()
    for ((run = 0; run < RUNS; run++)); do
        times+=("$(one_quit "${engine_command[@]}")")
    done
    echo "$build: \"quit\" to exit, input open, over $RUNS runs:" \
        "median $(median_of "${times[@]}") ms, worst $(worst_of "${times[@]}") ms"
done
