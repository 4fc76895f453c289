#!/usr/bin/env bash
# Training run for profile-guided optimisation: the instrumented engine
# searches a handful of positions to fixed depths, one after the other, then
# quits normally so that its counters are written. The positions cover the
# opening, tactical middlegames and pawn, rook and queen endings; they are not
# the positions the speed measurements use, so those stay a fair check.
#
#   cmake/pgo-train.sh ENGINE [WRAPPER]
set -euo pipefail

engine=("$@")

# depth|FEN (or "startpos moves ..."); a few seconds in all.
positions=(
    "14|startpos moves e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6 b1c3 a7a6"
    "14|rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8"
    "13|r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10"
    "13|2rq1rk1/pp1bppbp/2np1np1/8/3NP3/1BN1BP2/PPPQ2PP/2KR3R b - - 0 11"
    "12|6k1/5ppp/2q5/8/8/4Q3/5PPP/6K1 w - - 0 1"
    "14|8/5pk1/6p1/8/1r5P/6P1/R4PK1/8 w - - 0 1"
    "20|8/5k2/4n3/8/3B4/5PK1/8/8 w - - 0 1"
    "28|8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - - 0 1"
)

coproc ENGINE { "${engine[@]}"; }
for entry in "${positions[@]}"; do
    depth=${entry%%|*}
    position=${entry#*|}
    case "$position" in
    startpos*) printf 'position %s\n' "$position" ;;
    *) printf 'position fen %s\n' "$position" ;;
    esac >&"${ENGINE[1]}"
    printf 'go depth %s\n' "$depth" >&"${ENGINE[1]}"
    # The next search starts once this one has given its move; an engine
    # that hangs fails the build after a generous wait instead of stalling it.
    while true; do
        if ! IFS= read -r -t 900 line <&"${ENGINE[0]}"; then
            echo "training engine stopped answering: $position" >&2
            exit 1
        fi
        case "$line" in
        bestmove*) break ;;
        "Invalid FEN"*)
            echo "training position rejected: $position" >&2
            exit 1
            ;;
        esac
    done
done
echo quit >&"${ENGINE[1]}"
wait "$ENGINE_PID"
