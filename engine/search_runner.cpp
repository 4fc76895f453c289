#include "engine/search_runner.h"

#include "board/board.h"
#include "board/move_text.h"
#include "engine/engine.h"
#include "engine/input_reader.h"
#include "engine/iterative_deepening.h"
#include "engine/output.h"
#include "engine/principal_variation.h"
#include "engine/search_stats.h"

#include <string>

namespace zel {

namespace {

// The UCI null move: the answer of a position without a legal move.
constexpr const char *NULL_MOVE_TEXT = "0000";

// The expected reply of the principal variation, when it is legal after the
// best move; else 0.
Move legalPonderMove(Engine &engine, Move best) {
    const std::string text = ponderMoveText(*engine.pvRecord);
    if (text.empty()) return 0;
    Board &board = *engine.board;
    board.makeMove(best);
    Move reply = textToMove(board.squares, text);
    if (reply != 0 && !board.isAmongLegalMoves(reply)) reply = 0;
    board.unmakeMove(best);
    return reply;
}

} // namespace

SearchResult runSearch(Engine &engine, SearchLimits limits) {
    SearchScope scope(engine, limits);
    engine.pollInterval = engine.pollCountdown = limits.computePollInterval();
    resetSearchStats(engine.searchStats);

    SearchResult result;
    result.bestMove = iterativeDeepening(engine, result.score);
    std::string text;
    if (result.bestMove != 0) {
        result.ponderMove = legalPonderMove(engine, result.bestMove);
        text = "bestmove " + moveToText(result.bestMove);
        if (result.ponderMove != 0) text += " ponder " + moveToText(result.ponderMove);
    } else {
        // Mate or stalemate on the board: said whatever the gate lets through,
        // and a GUI still waits for a "bestmove".
        printLine("No valid move found ! Game over !");
        text = std::string("bestmove ") + NULL_MOVE_TEXT;
    }
    // A ponder or infinite search answers only once "ponderhit" or "stop" came.
    waitWhilePondering(engine);
    sendOutput(engine, OUT_BESTMOVE, text);
    if (result.bestMove == 0) return result;

    SearchStats &stats = engine.searchStats;
    stats.endTick = tickCount();
    sendOutput(engine, OUT_SHORT_STATS, "info " + finalStatsText(stats));
    result.depth = stats.maxDepth;
    result.nodes = stats.nodes;
    result.timeMs = stats.endTick - stats.startTick;
    return result;
}

void waitWhilePondering(Engine &engine) {
    while (engine.searchState == SearchState::PONDERING ||
           engine.searchState == SearchState::INFINITE_WAIT)
        pollInput(engine, WAIT_FOREVER);
}

} // namespace zel
