#!/usr/bin/env bash
# The figures that README.md quotes agree with the places that pin them: the
# bench signature with its end-to-end script, the built-in book's size with
# the "uci" answer the smoke script expects, and the nodes between two input
# polls with the search's parameters.
#   check_readme_figures.sh SOURCE_DIR
set -euo pipefail
src=$1
# The README as one line, so that a figure may sit anywhere in a wrapped sentence.
readme=$(tr '\n' ' ' < "$src/README.md" | tr -s ' ')
failed=0

# Reports a figure of the README that is missing or differs from its source.
compare() {
    local what=$1 quoted=$2 pinned=$3
    if [ -z "$quoted" ] || [ -z "$pinned" ] || [ "$quoted" != "$pinned" ]; then
        echo "README.md, $what: '$quoted', but the source says '$pinned'"
        failed=1
    fi
}

# Only the digits of a number written with grouping marks ("52\.922\.398", "46,387").
digits() {
    tr -cd '0-9 '
}

quoted=$(sed -n 's/.*Bench: \([0-9]*\).*/\1/p' <<< "$readme")
pinned=$(sed -n 's/^=~ *Total *\([0-9\\.]*\) .*/\1/p' "$src/tests/e2e/bench_signature.script" |
    digits)
compare "bench signature" "$quoted" "$pinned"

quoted=$(sed -n 's/.*built-in book (\([0-9,]*\) positions, \([0-9,]*\) moves).*/\1 \2/p' \
    <<< "$readme" | digits)
pinned=$(sed -n 's/^= info book positions \([0-9]*\) moves \([0-9]*\)$/\1 \2/p' \
    "$src/tests/e2e/uci_smoke.script")
compare "built-in book positions and moves" "$quoted" "$pinned"

quoted=$(sed -n 's/.*polls the mailbox itself every \([0-9,]*\) nodes (\([0-9,]*\) .*/\1 \2/p' \
    <<< "$readme" | digits)
params="$src/engine/search_params.h"
pinned="$(sed -n 's/.*POLL_NODES_SHORT = \([0-9]*\);.*/\1/p' "$params") $(
    sed -n 's/.*POLL_NODES_LONG = \([0-9]*\);.*/\1/p' "$params")"
compare "nodes between two polls of the input" "$quoted" "$pinned"

exit $failed
