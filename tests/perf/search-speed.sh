#!/usr/bin/env bash
# Search speed of the engine builds: ten varied positions (opening,
# middlegame, endgame), each searched by "go depth D" from a fresh engine
# process. For every position it prints the nodes, the search time the engine
# reports and the nodes per second, then the pooled figure (all nodes over all
# time). Each position is searched RUNS times and the median time is kept:
# these machines are shared and noisy.
# A measurement, not a test: nothing here passes or fails. The node counts are
# fixed by the search; the guard tests check that they never change.
#
#   tests/perf/search-speed.sh [-r RUNS] [BUILD_DIR ...]
#                                   (default: 3 runs; build/popcnt build/x64 build/x32)
#
# The 32-bit engine runs under qemu-i386 when the kernel is 64-bit, so its
# figures measure the emulator as much as the engine.
set -euo pipefail

RUNS=3
if [ "${1:-}" = "-r" ]; then
    RUNS=$2
    shift 2
fi
source "$(dirname "$0")/engine-builds.sh"
if [ $# -gt 0 ]; then builds=("$@"); else builds=(build/popcnt build/x64 build/x32); fi

# depth|FEN (or "startpos"); the depths make each search last about two seconds.
positions=(
    "15|startpos"
    "13|r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"
    "15|r1bqk2r/pp1p1ppp/2n2n2/4p3/1b2P3/1NN5/PPP2PPP/R1BQKB1R w KQkq - 2 7"
    "14|r2q1rk1/1b1nbppp/p2ppn2/1p6/3NP3/1BN1BP2/PPPQ2PP/2KR3R b - - 3 11"
    "13|r1bq1rk1/pp2bppp/2n2n2/3p4/3P4/2NB1N2/PP3PPP/R1BQ1RK1 w - - 0 9"
    "15|2r3k1/pp3ppp/2n1b3/3p4/3P4/2PB1N2/P4PPP/4R1K1 w - - 0 20"
    "14|3r2k1/5ppp/8/8/8/8/5PPP/2R3K1 w - - 0 1"
    "17|8/5pk1/6p1/3Q4/7P/6P1/3q1PK1/8 w - - 0 1"
    "16|8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"
    "20|8/pp3k2/2p5/5p2/5P2/2P5/PP3K2/8 w - - 0 1"
)

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT

# One search in a fresh engine: prints "nodes milliseconds" from the engine's
# closing "info time T nodes N" line. Input stays open until that line, since
# the end of input would stop the search.
one_search() {
    local depth=$1 position=$2
    shift 2
    local setup="position startpos"
    [ "$position" = startpos ] || setup="position fen $position"
    (
        cd "$workdir"
        coproc ENGINE { "$@"; }
        printf '%s\ngo depth %s\n' "$setup" "$depth" >&"${ENGINE[1]}"
        local line seen_best=0
        while IFS= read -r line <&"${ENGINE[0]}"; do
            case "$line" in
            bestmove*) seen_best=1 ;;
            "info time "*)
                if [ $seen_best = 1 ]; then
                    set -- $line
                    echo "$5 $3"
                    break
                fi
                ;;
            esac
        done
        echo quit >&"${ENGINE[1]}"
        wait "$ENGINE_PID" 2>/dev/null || true
    )
}

for build in "${builds[@]}"; do
    engine_for_build "$build" || continue
    echo "== $build (median of $RUNS runs)"
    printf '%-4s %6s %12s %9s %12s\n' pos depth nodes ms nps
    total_nodes=0
    total_ms=0
    index=0
    for entry in "${positions[@]}"; do
        index=$((index + 1))
        depth=${entry%%|*}
        position=${entry#*|}
        times=()
        nodes=0
        for ((run = 0; run < RUNS; run++)); do
            read -r nodes ms < <(one_search "$depth" "$position" "${engine_command[@]}")
            times+=("$ms")
        done
        median=$(median_of "${times[@]}")
        [ "$median" -gt 0 ] || median=1
        printf '%-4s %6s %12s %9s %12s\n' "$index" "$depth" "$nodes" "$median" \
            $((nodes * 1000 / median))
        total_nodes=$((total_nodes + nodes))
        total_ms=$((total_ms + median))
    done
    printf '%-4s %6s %12s %9s %12s\n' all "" "$total_nodes" "$total_ms" \
        $((total_nodes * 1000 / total_ms))
done
