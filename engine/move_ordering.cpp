#include "engine/move_ordering.h"

#include "board/board.h"
#include "board/see.h"
#include "engine/engine.h"
#include "engine/search_params.h"
#include "eval/evaluator.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace zel {

namespace {

// The divisor that maps a history entry into ordering points (4 by default).
int historyDivisor() {
    return historyLimit / 256;
}

// Ordering score of a capture or promotion in the capture stage, from its
// exchange value s.
int captureOrderScore(Engine &engine, Move move) {
    const int s = exchangeValue(*engine.board, move);
    if (isCapture(move)) {
        int score;
        if (s > 0)
            score = s / 16 + WINNING_CAPTURE_BASE;
        else if (s == 0)
            score = capturedPiece(move) + EVEN_CAPTURE_BASE;
        else
            score = s / 16 + LOSING_CAPTURE_BASE;
        // A pawn that takes and becomes a queen goes just before its equals.
        if (isPromotion(move) && promotionField(move) == PROMOTE_QUEEN) score += 1;
        return clampOrderScore(score);
    }
    if (isPromotion(move)) {
        // A promotion push that the opponent can take back, or worse, comes last.
        if (s != 0) return 0;
        return promotionField(move) == PROMOTE_QUEEN ? QUEEN_PROMOTION_ORDER_SCORE
                                                     : MINOR_PROMOTION_ORDER_SCORE;
    }
    return 0;
}

} // namespace

void sortByOrderScore(Move *moves, int count) {
    // Descending order of the whole word. The words of a list are distinct
    // (equal words are the same move with the same score), so every correct
    // sort gives the same list; an introsort beats the quadratic insertion
    // sort on the long quiet lists.
    std::sort(moves, moves + count, std::greater<Move>());
}

void removeFirstOccurrence(Move *moves, int &count, Move move) {
    for (int i = 0; i < count; ++i) {
        if (moves[i] == move) {
            moves[i] = moves[--count];
            return;
        }
    }
}

Move &counterMoveSlot(Engine &engine) {
    const StateStack &stack = *engine.board->stateStack;
    const Move opponentLast = stack.entries[stack.top].lastMove;
    const Move ownPrevious = stack.top > 0 ? stack.entries[stack.top - 1].lastMove : 0;
    return engine.counterMoves[counterMoveIndex(ownPrevious)][counterMoveIndex(opponentLast)];
}

void buildHashMoveStage(Engine &engine, int ply, NodeMoves &node) {
    MoveList &list = *engine.board->plyMoveLists[ply];
    // A table move that is not legal here (a key collision) is dropped quietly.
    node.hashMove = engine.board->isMoveValid(node.hashMove);
    if (node.hashMove != 0) list.moves[list.count++] = node.hashMove;
}

void buildCaptureStage(Engine &engine, int ply, NodeMoves &node) {
    Board &board = *engine.board;
    MoveList &list = board.generateCaptureList(ply);
    if (node.hashMove != 0) removeFirstOccurrence(list.moves, list.count, node.hashMove);
    for (int i = 0; i < list.count; ++i)
        list.moves[i] = withOrderScore(list.moves[i], captureOrderScore(engine, list.moves[i]));

    // The killers and the counter move are quiet moves that refuted a sibling
    // or the opponent's last move; tried right after the good captures.
    Move k1 = 0;
    Move k2 = 0;
    if (ply <= KILLER_MAX_READ_PLY) {
        k1 = board.isMoveValid(engine.killers[ply][0]);
        k2 = board.isMoveValid(engine.killers[ply][1]);
    }
    Move c = counterMoveSlot(engine);
    if (c == k1 || c == k2)
        c = 0;
    else
        c = board.isMoveValid(c);
    node.killer1 = k1;
    node.killer2 = k2;
    node.counterMove = c;
    const auto append = [&](Move move, int score) {
        if (move != 0 && move != node.hashMove)
            list.moves[list.count++] = withOrderScore(move, score);
    };
    append(k1, KILLER1_ORDER_SCORE);
    append(c, COUNTER_MOVE_ORDER_SCORE);
    append(k2, KILLER2_ORDER_SCORE);
    sortByOrderScore(list.moves, list.count);
}

void buildQuietStage(Engine &engine, int ply, const NodeMoves &node) {
    MoveList &list = engine.board->generateQuietList(ply);
    // One pass drops the moves tried in earlier stages (a quiet list holds
    // each move once) and scores the others. The sort orders the distinct
    // words completely, so the order they are kept in before it does not matter.
    const Move hashMove = node.hashMove;
    const Move killer1 = node.killer1;
    const Move killer2 = node.killer2;
    const Move counterMove = node.counterMove;
    const int q = historyDivisor();
    // The divisor is a power of two: a shift of the magnitude divides as `/` does.
    const bool shiftable = q > 0 && (q & (q - 1)) == 0;
    const int shift = shiftable ? std::countr_zero(static_cast<unsigned>(q)) : 0;
    int kept = 0;
    for (int i = 0; i < list.count; ++i) {
        const Move move = list.moves[i];
        // A generated move is never 0, so an empty slot matches nothing.
        if (move == hashMove || move == killer1 || move == killer2 || move == counterMove) continue;
        const int h = engine.historyScores[movingPiece(move)][moveTo(move)];
        const int part = !shiftable ? h / q : h >= 0 ? h >> shift : -(-h >> shift);
        const int score = h >= 0 ? part + QUIET_HISTORY_BASE : part + QUIET_HISTORY_BASE - 1;
        list.moves[kept++] = withOrderScore(move, clampOrderScore(score));
    }
    list.count = kept;
    if (kept <= 1) return;
    sortByOrderScore(list.moves, list.count);
}

void orderEvasions(Engine &engine, Move *moves, int count, Move hashMove) {
    if (count <= 1) return;
    const int q = historyDivisor();
    for (int i = 0; i < count; ++i) {
        const Move move = moveIdentity(moves[i]);
        int score;
        if (move == moveIdentity(hashMove)) {
            score = HASH_MOVE_ORDER_SCORE;
        } else {
            const int s = exchangeValue(*engine.board, move);
            if (s < 0)
                score = s / 16 + LOSING_CAPTURE_BASE;
            else if (!isCapture(move))
                score = engine.historyScores[movingPiece(move)][moveTo(move)] / q +
                        EVASION_HISTORY_BASE;
            else
                score = capturedPiece(move) - movingPiece(move) + EVASION_CAPTURE_BASE;
            // Strongly negative history would otherwise wrap to the top of the list.
            score = clampOrderScore(score);
        }
        moves[i] = withOrderScore(move, score);
    }
    sortByOrderScore(moves, count);
}

void buildEvasionStage(Engine &engine, int ply, int evasionCount, Move hashMove) {
    MoveList &list = *engine.board->plyMoveLists[ply];
    list.count = evasionCount; // the moves are still in place from the check test
    orderEvasions(engine, list.moves, list.count, hashMove);
}

void shiftKillers(Engine &engine, int ply, Move move) {
    Move *killers = engine.killers[ply];
    if (move != killers[0]) {
        killers[1] = killers[0];
        killers[0] = move;
    }
}

void recordTableCutoff(Engine &engine, int ply, Move move) {
    move = moveIdentity(move);
    engine.killers[ply][KILLER_LAST_CUTOFF] = move;
    if (isQuietMove(move)) shiftKillers(engine, ply, move);
}

void addHistory(Engine &engine, Move move, int delta) {
    int &entry = engine.historyScores[movingPiece(move)][moveTo(move)];
    entry += delta;
    if (entry >= historyLimit || entry <= -historyLimit) {
        // Halving keeps the scores inside the limit while keeping their order.
        for (int piece = 1; piece < HISTORY_PIECES; ++piece)
            for (int square = 0; square < 64; ++square)
                engine.historyScores[piece][square] /= 2;
    }
}

void recordFailHigh(Engine &engine, int ply, int depth, Move move, const Move *moves, int index) {
    move = moveIdentity(move);
    engine.killers[ply][KILLER_LAST_CUTOFF] = move;
    if (!isQuietMove(move)) return;
    shiftKillers(engine, ply, move);
    counterMoveSlot(engine) = move;
    // The deeper the cut-off, the more it counts; quiet moves tried before it
    // in this stage failed to refute and lose as much.
    const int bonus = depth * depth < historyLimit / 2 ? depth * depth : historyLimit / 2;
    addHistory(engine, move, bonus);
    for (int i = 0; i < index; ++i)
        if (isQuietMove(moves[i])) addHistory(engine, moves[i], -bonus);
}

void recordAlphaRaise(Engine &engine, int ply, Move move) {
    move = moveIdentity(move);
    engine.killers[ply][KILLER_LAST_CUTOFF] = move;
    if (isQuietMove(move) && move != engine.killers[ply][0]) shiftKillers(engine, ply, move);
}

void clearHistory(Engine &engine) {
    for (auto &row : engine.historyScores)
        for (int &entry : row)
            entry = 0;
}

} // namespace zel
