#include "engine/iterative_deepening.h"

#include "board/board.h"
#include "board/move_text.h"
#include "board/see.h"
#include "engine/engine.h"
#include "engine/info_lines.h"
#include "engine/move_ordering.h"
#include "engine/output.h"
#include "engine/principal_variation.h"
#include "engine/search.h"
#include "engine/search_params.h"
#include "eval/endgame/endgame_tables.h"
#include "eval/evaluator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace zel {

namespace {

// The endgame-table probes since the last iteration line, counted afresh
// from here on.
std::uint64_t takeProbeHits(Engine &engine) {
    const int hits = engine.endgameTables->probeHits;
    engine.endgameTables->probeHits = 0;
    return static_cast<std::uint64_t>(hits);
}

// Sends the line of an iteration (or of a root fail-low, whose tbhits are
// always 0 and leave the counter alone): the readable form in analysis
// mode, else "info depth ...".
void sendIterationLine(Engine &engine, int score, bool failLow) {
    Board &board = *engine.board;
    const std::string scoreText = scoreToText(board, score);
    if (engine.options.analyseMode) {
        std::vector<std::string> lines;
        formatPvLines(*engine.pvRecord, lines, board.gamePly);
        sendOutput(engine, OUT_SEARCH,
                   buildReadableInfoLine(*engine.iterationInfo, scoreText, lines));
        return;
    }
    const std::string tbhits = failLow ? "0" : std::to_string(takeProbeHits(engine));
    sendOutput(engine, OUT_SEARCH,
               buildInfoLine(*engine.iterationInfo, scoreText, pvToText(*engine.pvRecord), tbhits,
                             engine.transTable.hashfullText()));
}

// Score of a child search from the root's point of view.
int searchChild(Engine &engine, int depth, int alpha, int beta, int *childPv) {
    return -search(engine, 1, depth, 0, -beta, -alpha, 0, childPv);
}

} // namespace

RootMoveList::RootMoveList(const MoveList &moveList) {
    count = std::min(moveList.count, MAX_ROOT_MOVES);
    for (int i = 0; i < count; ++i)
        entries[i] = RootMove{moveList.moves[i], NO_SCORE};
}

void RootMoveList::setRootMoveScore(int index, int score) {
    if (index < 0 || index >= count) return;
    entries[index].score = score;
}

int RootMoveList::find(Move move) const {
    for (int i = 0; i < count; ++i)
        if ((entries[i].move & MOVE_ID_MASK) == (move & MOVE_ID_MASK)) return i;
    return -1;
}

bool RootMoveList::moveRootMoveToFront(Move move) {
    const int index = find(move);
    if (index < 0) return false;
    const RootMove chosen = entries[index];
    for (int i = index; i > 0; --i)
        entries[i] = entries[i - 1];
    entries[0] = chosen;
    return true;
}

void RootMoveList::sortRootMoves() {
    for (int i = 1; i < count; ++i) {
        const RootMove entry = entries[i];
        int j = i - 1;
        while (j >= 0 && entries[j].score < entry.score) {
            entries[j + 1] = entries[j];
            --j;
        }
        entries[j + 1] = entry;
    }
}

void orderRootMoves(Engine &engine, MoveList &moveList) {
    Board &board = *engine.board;
    Evaluator &evaluator = *engine.evaluator;
    for (int i = 0; i < moveList.count; ++i) {
        const Move move = moveList.moves[i] & MOVE_ID_MASK;
        int order = 0; // a move that loses material goes last
        if (exchangeValue(board, move) >= 0) {
            board.makeMove(move);
            const int v = -evaluator.evaluate(); // for the side that moved
            board.unmakeMove(move);
            if (v >= 0)
                order =
                    ROOT_ORDER_BASE + std::min(static_cast<int>(std::sqrt(static_cast<double>(v))),
                                               ROOT_ORDER_MAX_GAIN);
            else
                order =
                    ROOT_ORDER_BASE - std::min(static_cast<int>(std::sqrt(static_cast<double>(-v))),
                                               ROOT_ORDER_MAX_LOSS);
        }
        moveList.moves[i] = move | static_cast<Move>(order) << MOVE_SCORE_SHIFT;
    }
    Board::sortMoveList(moveList);
}

int scoreNoLegalMoves(const Board &board) {
    return board.currentState().inCheck ? board.gamePly - MATE_SCORE : 0;
}

Move iterativeDeepening(Engine &engine, int &scoreOut) {
    Board &board = *engine.board;
    SearchLimits &limits = *engine.searchLimits;
    PvRecord &pvRecord = *engine.pvRecord;

    // 1. Start: the search runs from here until step 7, with a fresh
    //    variation, so that no move of an earlier search can be reported or
    //    offered as the ponder move.
    engine.stopSearch = 0;
    pvRecord.pv[0] = 0;
    pvRecord.hashPv[0] = 0;
    pvRecord.hashPvLength = 0;

    // 2. Root moves: the legal moves, ordered by the look-ahead.
    MoveList moveList = board.legalMoveList();
    if (moveList.count > 0) orderRootMoves(engine, moveList);
    RootMoveList rootMoves(moveList);

    // 3. No legal move: mate or stalemate. Nothing runs any more.
    if (rootMoves.count == 0) {
        engine.stopSearch = 1;
        return 0;
    }
    const Move fallback = rootMoves.entries[0].move & MOVE_ID_MASK;

    // 4. Score: none yet, and an empty history table.
    int score = NO_SCORE;
    clearHistory(engine);

    // 5. Start depth: an exact root entry of an earlier search (or a book
    //    move) lets the search start at its depth, when its move is legal here.
    int depth = 1;
    const TTProbeResult hit =
        engine.transTable.probeTT(board.currentState().positionKey, board.gamePly);
    if (hit.bound == BOUND_EXACT && hit.move != 0 && rootMoves.find(hit.move) >= 0)
        depth = std::max(1, std::min(hit.depth, limits.maxDepth));

    // 6. Iterations, one per depth.
    Move best = 0;
    for (;;) {
        // 6.1 Counters of the iteration, and an empty history table.
        IterationInfo info;
        initIterationInfo(info, depth);
        engine.iterationInfo = &info;
        clearHistory(engine);

        // 6.2 Root search; a completed move is reported with its variation.
        const Move move = searchRoot(engine, rootMoves, depth, score);
        if (move != 0) {
            extractPvFromTT(engine, 0);
            sendIterationLine(engine, score, false);
            best = move;
        }
        // 6.3 Statistics of the search.
        recordIteration(engine.searchStats, depth, info.selDepth, info.nodes,
                        static_cast<int>(best), score);
        engine.iterationInfo = nullptr;
        // 6.4 The variation goes back into the table for the next iteration.
        storePvInTT(engine, score, 0, depth, pvRecord.pv);

        // 6.5 Next depth, unless stopped, out of time, at the depth limit or
        //     with the mate found.
        if (engine.stopSearch) break;
        ++depth;
        if (!limits.hasTimeForNextIteration()) break;
        if (depth > limits.maxDepth) break;
        if (depth > mateDistanceLimit(board, score) - 1) break; // the mate is found
    }

    // 7. End: the search is over; without a completed iteration the first
    //    ordered move is played.
    engine.stopSearch = 1;
    if (best == 0) best = fallback;
    scoreOut = score;
    return best;
}

Move searchRoot(Engine &engine, RootMoveList &rootMoves, int depth, int &score) {
    Board &board = *engine.board;
    PvRecord &pvRecord = *engine.pvRecord;
    SearchLimits &limits = *engine.searchLimits;

    // 1. Start: no variation yet, the full window.
    pvRecord.pv[0] = 0;
    int alpha = -MATE_SCORE;
    bool firstMove = true;

    // 2. Table answer: an exact entry of enough depth answers the iteration at
    //    once; a book move (depth 99) ends the search. Its move leads the
    //    list either way.
    const std::uint64_t rootKey = board.currentState().positionKey;
    const TTProbeResult hit = engine.transTable.probeTT(rootKey, board.gamePly);
    if (hit.bound == BOUND_EXACT && board.isMoveValid(hit.move) != 0 &&
        rootMoves.moveRootMoveToFront(hit.move) && hit.depth >= depth) {
        score = hit.score;
        if (hit.depth == BOOK_DEPTH) engine.stopSearch = 1;
        return rootMoves.entries[0].move & MOVE_ID_MASK;
    }

    const bool rootInCheck = board.currentState().inCheck != 0;
    int childPv[MAX_PV_MOVES];
    childPv[0] = 0;

    // 3. Move loop: every root move in list order.
    for (int j = 0; j < rootMoves.count; ++j) {
        const Move move = rootMoves.entries[j].move & MOVE_ID_MASK;
        // 3.1 Stopped: the remaining moves stay unsearched.
        if (engine.stopSearch) {
            rootMoves.setRootMoveScore(j, NO_SCORE);
            continue;
        }
        // 3.2 Current move: deep iterations tell the GUI which move is searched.
        if (depth >= CURRMOVE_MIN_DEPTH)
            sendOutput(engine, OUT_CURRMOVE,
                       "info currmove " + moveToText(move) + " currmovenumber " +
                           std::to_string(j + 1));
        // 3.3 Move number: the time test stops past the soft limit only on
        //     the first move.
        limits.rootMoveNumber = j + 1;
        // 3.4 Fail-low: the best move so far scores more than a pawn below
        //     the last iteration; report it and allow the search its whole
        //     hard limit.
        if (j > 0 && engine.searchStats.nodes > FAIL_LOW_MIN_NODES &&
            alpha < score - seeValues[W_PAWN]) {
            limits.extendTime();
            score = alpha;
            sendIterationLine(engine, score, true);
        }

        // 3.5 Make the move.
        board.makeMove(move);

        // 3.6 Principal-variation search: the first move (and every one of a
        //     shallow iteration) with the full window, the others with a null
        //     window, late quiet ones first at a reduced depth.
        int v;
        if (depth <= FULL_WINDOW_MAX_DEPTH || firstMove) {
            firstMove = false;
            v = searchChild(engine, depth - 1, alpha, MATE_SCORE, childPv);
        } else {
            v = alpha + 1;
            const bool reducible = !rootInCheck && !board.currentState().inCheck &&
                                   !isCapture(move) && !isPromotion(move) && !isCastling(move) &&
                                   j >= ROOT_LMR_MIN_INDEX;
            if (reducible) {
                // The root is a PV node.
                const int newDepth = reducedDepth(depth, j, isActiveMove(engine, move), true);
                if (newDepth != depth)
                    v = searchChild(engine, newDepth - 1, alpha, alpha + 1, childPv);
            }
            if (v > alpha) {
                v = searchChild(engine, depth - 1, alpha, alpha + 1, childPv);
                if (v > alpha) v = searchChild(engine, depth - 1, alpha, MATE_SCORE, childPv);
            }
        }

        // 3.7 Take it back.
        board.unmakeMove(move);

        // 3.8 A new best move: it leads the variation and the list.
        if (!engine.stopSearch && v > alpha) {
            appendPv(pvRecord.pv, move, childPv);
            rootMoves.setRootMoveScore(j, v);
            rootMoves.moveRootMoveToFront(move);
            alpha = v;
        } else {
            rootMoves.setRootMoveScore(j, NO_SCORE);
        }
    }

    // 4. Score: the iteration's, when any move was completed.
    if (alpha != -MATE_SCORE) score = alpha;

    // 5. Store: the root as an exact entry; an interrupted iteration one ply
    //    shallower.
    const Move first = rootMoves.entries[0].move & MOVE_ID_MASK;
    if (!engine.stopSearch)
        engine.transTable.storeTT(rootKey, board.gamePly, depth, BOUND_EXACT, alpha, first);
    else if (alpha != -MATE_SCORE)
        engine.transTable.storeTT(rootKey, board.gamePly, depth - 1, BOUND_EXACT, alpha, first);

    // 6. Single move: one legal move needs no second iteration.
    if (rootMoves.count == 1) engine.stopSearch = 1;

    // 7. Result: the best move, or 0 when no move was completed.
    return alpha == -MATE_SCORE ? 0 : first;
}

} // namespace zel
