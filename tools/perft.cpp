/*
 * Perft and divide console commands. Both read a depth through readDepth and time the board's
 * counts with a steady millisecond clock. handlePerft counts every depth from 1 up to the
 * requested one, each from scratch, and sums nodes and time. handleDivide asks divideCounts for
 * one count per legal root move and prints them with their total.
 */
#include "tools/perft.h"

#include "board/board.h"
#include "board/move_text.h"
#include "board/text_utils.h"
#include "engine/commands.h"
#include "engine/engine.h"
#include "engine/output.h"

#include <chrono>
#include <vector>

namespace zel {

namespace {

// Milliseconds of a steady clock, for the timings of the reports.
std::int64_t tickMs() {
    // A steady clock never runs backwards, so differences of two ticks are never negative; only
    // such differences carry meaning.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The depth of "perft" or "divide", or 0 (after the usage line) when it is
// missing, unreadable, zero, or deeper than the per-ply lists reach.
int readDepth(std::string &line, const char *usage) {
    std::vector<std::string> words;
    splitText(words, line, " ");
    // Both a missing second word and unreadable text give 0, so both fall into the usage branch.
    const int depth = words.size() < 2 ? 0 : textToIntOr(words[1], 0);
    if (depth == 0 || depth > MAX_PERFT_DEPTH) {
        printLine(usage);
        return 0;
    }
    return depth;
}

} // namespace

std::unique_ptr<DivideResult> divideCounts(Board &board, int depth) {
    auto result = std::make_unique<DivideResult>();
    result->moves = board.legalMoveList();
    const MoveList &list = result->moves;
    for (int i = 0; i < list.count; ++i) {
        const Move move = list.moves[i];
        // At depth 1 each legal move is one leaf, so nothing is played. Deeper, the move is made,
        // its subtree is counted at depth - 1, and the move is unmade so the next move starts from
        // the root again.
        if (depth == 1) {
            result->counts[i] = 1;
        } else {
            board.makeMove(move);
            result->counts[i] = board.perftCount(depth - 1);
            board.unmakeMove(move);
        }
    }
    return result;
}

void handlePerft(Engine &engine, std::string &line) {
    const int depth = readDepth(line, "usage: perft <depth>");
    if (depth == 0) return;
    printLine("perft        Nodes    Time");
    std::uint64_t totalNodes = 0;
    std::int64_t totalMs = 0;
    // Shallower depths are recounted rather than reused, so totalMs covers all of them.
    for (int i = 1; i <= depth; ++i) {
        const std::int64_t start = tickMs();
        const std::uint64_t nodes = engine.board->perftCount(i);
        const std::int64_t elapsed = tickMs() - start;
        totalNodes += nodes;
        totalMs += elapsed;
        printLine("  " + intToText(i) + groupedNumberRight(static_cast<std::int64_t>(nodes), 15) +
                  "    " + doubleToText(static_cast<float>(elapsed) / 1000.0f) + " sec");
    }
    // The added millisecond keeps the rate away from a division by zero.
    const float rate = static_cast<float>(totalNodes) / 1000000.0f /
                       ((static_cast<float>(totalMs) + 1.0f) / 1000.0f);
    // For example, 2,000,000 nodes in 999 ms give 2 / ((999 + 1) / 1000) = 2.00 Mnps.
    printLine("\n Perft 1 - " + intToText(depth) + " executed in " +
              doubleToText(static_cast<float>(totalMs) / 1000.0f) + " sec  (" +
              formatDouble(rate, 2, 4) + " Mnps)");
}

void handleDivide(Engine &engine, std::string &line) {
    const int depth = readDepth(line, "usage: divide <depth>");
    if (depth == 0) return;
    const std::int64_t start = tickMs();
    const std::unique_ptr<DivideResult> result = divideCounts(*engine.board, depth);
    const std::int64_t elapsed = tickMs() - start;
    std::uint64_t total = 0;
    for (int i = 0; i < result->moves.count; ++i) {
        printLine(moveToLongAlgebraic(result->moves.moves[i]) + "  : " +
                  groupedNumber(static_cast<std::int64_t>(result->counts[i])));
        total += result->counts[i];
    }
    printLine("Total Nodes of " + intToText(result->moves.count) +
              " moves : " + groupedNumber(static_cast<std::int64_t>(total)) +
              ", Time : " + doubleToText(static_cast<float>(elapsed) / 1000.0f) + " sec");
}

} // namespace zel
