/*
 * Carries the principal variation between the search and the transposition table. storePvInTT
 * writes a line as exact entries, and extractPvFromTT follows exact entries from the current
 * position into hashPv. Both walks make each move and unmake it after recursing, so the board ends
 * unchanged. pvToReport and ponderMoveText prefer the search's own line over the walked one.
 */
#include "engine/principal_variation.h"

#include "board/board.h"
#include "board/move_text.h"
#include "engine/engine.h"
#include "engine/trans_table.h"

namespace zel {

void appendPv(int *pv, Move move, const int *childPv) {
    pv[0] = move;
    int i = 0;
    // The loop stops at i = 126, so the 0 lands at pv[127]: the root move plus at most 126 child
    // moves.
    while (i < MAX_PV_MOVES - 2 && childPv[i] != 0) {
        pv[i + 1] = childPv[i];
        ++i;
    }
    pv[i + 1] = 0;
}

void extractPvFromTT(Engine &engine, int depth) {
    if (depth > PV_WALK_MAX_DEPTH) return;
    Board &board = *engine.board;
    PvRecord &record = *engine.pvRecord;
    const std::uint64_t key = board.currentState().positionKey;
    // A line that comes back to a position it passed would go round forever.
    for (int i = 0; i < depth; ++i)
        if (record.pvKeys[i] == key) return;
    const TTProbeResult entry = engine.transTable.probeTT(key, board.gamePly);
    if (entry.bound != BOUND_EXACT) return;
    const Move move = board.isMoveValid(entry.move);
    if (move == 0) return;
    record.hashPv[depth] = move;
    record.pvKeys[depth] = key;
    // Deeper calls overwrite this, so it ends as the length reached by the deepest step.
    record.hashPvLength = depth + 1;
    board.makeMove(move);
    extractPvFromTT(engine, depth + 1);
    board.unmakeMove(move);
}

void storePvInTT(Engine &engine, int score, int index, int depth, const int *pv) {
    if (index >= MAX_PV_MOVES) return;
    const Move move = pv[index] & MOVE_ID_MASK;
    if (move == 0) return;
    Board &board = *engine.board;
    engine.transTable.storeTT(board.currentState().positionKey, board.gamePly, depth > 0 ? depth : 0,
                              BOUND_EXACT, score, move);
    board.makeMove(move);
    // The score is negated each ply because it is stored from the side to move.
    storePvInTT(engine, -score, index + 1, depth - 1, pv);
    board.unmakeMove(move);
}

const int *pvToReport(PvRecord &record) {
    if (record.pv[0] != 0) return record.pv;
    // hashPv may still hold moves past this length from an earlier, longer walk.
    record.hashPv[record.hashPvLength] = 0;
    return record.hashPv;
}

std::string ponderMoveText(const PvRecord &record) {
    if (record.pv[0] != 0 && record.pv[1] != 0) return moveToText(record.pv[1] & MOVE_ID_MASK);
    if (record.hashPvLength > 1) return moveToText(record.hashPv[1]);
    return "";
}

} // namespace zel
