#include "tools/perft_tt.h"

#include "board/board.h"
#include "board/text_utils.h"
#include "engine/commands.h"
#include "engine/engine.h"
#include "engine/output.h"
#include "engine/search_stats.h"
#include "tools/perft.h"

#include <vector>

namespace zel {

std::uint64_t perftCountTT(Engine &engine, int depth) {
    if (depth <= 0) return 0;
    Board &board = *engine.board;
    TransTable &table = engine.transTable;
    const std::uint64_t key = board.currentState().positionKey;

    // 1. A count of this position at this depth, from this or an earlier run.
    const TTProbeResult stored = table.probeTT(key, board.gamePly);
    if (stored.bound == BOUND_PERFT && stored.depth == depth) return stored.perftCount();

    // 2. Otherwise count as "perft" does, with the table below.
    const std::uint64_t nodes = board.sumOverLegalMoves(
        depth, [&engine](int below) { return perftCountTT(engine, below); });

    // 3. Keep the count for the next time this position is reached with this depth.
    table.storePerftCount(key, board.gamePly, depth, nodes);
    return nodes;
}

void handlePerftTT(Engine &engine, std::string &line) {
    std::vector<std::string> words;
    splitText(words, line, " ");
    const int depth = words.size() < 2 ? 0 : textToIntOr(words[1], 0);
    // The per-ply move lists reach 127 plies deep, no further.
    if (depth == 0 || depth > MAX_PERFT_DEPTH) {
        printLine("usage: perftTT <depth>");
        return;
    }
    printLine("perft        Nodes    Time");
    for (int i = 1; i <= depth; ++i) {
        const std::uint32_t start = tickCount();
        const std::uint64_t nodes = perftCountTT(engine, i);
        const std::uint32_t elapsed = tickCount() - start;
        printLine("  " + intToText(i) + groupedNumberRight(static_cast<std::int64_t>(nodes), 15) +
                  "    " + doubleToText(static_cast<float>(elapsed) / 1000.0f) + " sec");
    }
    printLine(engine.transTable.formatTTStats());
}

} // namespace zel
