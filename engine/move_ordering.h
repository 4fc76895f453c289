// Staged move ordering of the search and the tables that steer it: killer
// moves per ply, counter moves and history scores.
//
// A node takes its moves in stages (the hash move, the captures, the quiet
// moves; or the evasions when in check), each stage generated, scored and
// sorted only when the search reaches it, so that a cut-off saves the work of
// the later stages. Ordering scores live in bits 23-31 of the move words.
#pragma once

#include "board/move.h"
#include "board/types.h"

namespace zel {

class Engine;
class Board;

// Killers: [ply][0] killer 1, [ply][1] killer 2, [ply][2] the last move that
// refuted or improved a node at this ply.
constexpr int KILLER_PLIES = 129;
constexpr int KILLER_SLOTS = 3;
constexpr int KILLER_LAST_CUTOFF = 2;
// Killers 1 and 2 are read only at plies up to this one.
constexpr int KILLER_MAX_READ_PLY = 99;
// Counter moves are indexed by piece code * 64 + to-square of two moves.
constexpr int COUNTER_MOVE_SLOTS = 13 * 64;
// History scores by piece code and to-square (row 0 unused).
constexpr int HISTORY_PIECES = 13;

// The stages of a node.
enum MoveStage : int {
    STAGE_HASH_MOVE = 0,
    STAGE_CAPTURES = 1,
    STAGE_QUIETS = 2,
    STAGE_EVASIONS = 3,
};

// Ordering scores. Every computed score is clamped to 0..510, so that it can
// neither wrap around in the 9-bit field nor tie with the hash move's 511.
constexpr int MIN_ORDER_SCORE = 0;
constexpr int MAX_ORDER_SCORE = 510;
constexpr int HASH_MOVE_ORDER_SCORE = 511;
constexpr int KILLER1_ORDER_SCORE = 131;
constexpr int COUNTER_MOVE_ORDER_SCORE = 130;
constexpr int KILLER2_ORDER_SCORE = 129;
// Capture scores: winning captures above even ones above the killers; losing
// captures (and under-promotions) below them.
constexpr int WINNING_CAPTURE_BASE = 384;
constexpr int EVEN_CAPTURE_BASE = 256;
constexpr int LOSING_CAPTURE_BASE = 128;
constexpr int QUEEN_PROMOTION_ORDER_SCORE = 256;
constexpr int MINOR_PROMOTION_ORDER_SCORE = 128;
// Quiet moves by history: history / q + 256 (255 for negative history).
constexpr int QUIET_HISTORY_BASE = 256;
// Evasions: non-captures by history / q + 128; captures by the victim-attacker
// code difference + 396.
constexpr int EVASION_HISTORY_BASE = 128;
constexpr int EVASION_CAPTURE_BASE = 396;

// The moves a node picked from the killer and counter-move tables in its
// capture stage; the quiet stage leaves them out.
struct NodeMoves {
    Move hashMove = 0;
    Move killer1 = 0;
    Move killer2 = 0;
    Move counterMove = 0;
};

// The identity of a move: its low 23 bits, without any ordering score.
constexpr Move moveIdentity(Move move) {
    return move & MOVE_ID_MASK;
}
// The move's identity with the score (clamped into the 9-bit field) above it.
constexpr Move withOrderScore(Move move, int score) {
    return moveIdentity(move) | (static_cast<Move>(score) << MOVE_SCORE_SHIFT);
}
// A score clamped into 0..510.
constexpr int clampOrderScore(int score) {
    return score < MIN_ORDER_SCORE   ? MIN_ORDER_SCORE
           : score > MAX_ORDER_SCORE ? MAX_ORDER_SCORE
                                     : score;
}
// A quiet move captures nothing and does not promote.
constexpr bool isQuietMove(Move move) {
    return !isCapture(move) && !isPromotion(move);
}
// Index of a move in the counter-move table: piece code * 64 + to-square (0 for no move).
constexpr int counterMoveIndex(Move move) {
    return movingPiece(move) * 64 + moveTo(move);
}

// Sorts descending by the whole unsigned move word.
void sortByOrderScore(Move *moves, int count);
// Removes the first entry equal to the move; the last entry takes its place.
void removeFirstOccurrence(Move *moves, int &count, Move move);

// Stage 0: the hash move alone when it is legal here; an illegal one becomes 0.
void buildHashMoveStage(Engine &engine, int ply, NodeMoves &node);
// Stage 1: captures and promotions without the hash move, then killer 1, the
// counter move and killer 2, scored and sorted.
void buildCaptureStage(Engine &engine, int ply, NodeMoves &node);
// Stage 2: quiet moves without the moves of stages 0 and 1, sorted by history.
void buildQuietStage(Engine &engine, int ply, const NodeMoves &node);
// Stage 3: the evasions generated earlier at this node, scored and sorted.
void buildEvasionStage(Engine &engine, int ply, int evasionCount, Move hashMove);
// Scores and sorts a list of evasions (also used by the quiescence search).
void orderEvasions(Engine &engine, Move *moves, int count, Move hashMove);

// The counter-move slot of the current position: the side's own previous move
// and the opponent's last move.
Move &counterMoveSlot(Engine &engine);

// Makes the move killer 1 (the old killer 1 becomes killer 2) unless it already is.
void shiftKillers(Engine &engine, int ply, Move move);
// A table cut-off on a lower bound with a move.
void recordTableCutoff(Engine &engine, int ply, Move move);
// A move failed high at depth d; `moves[0 .. index - 1]` stood before it in its stage.
void recordFailHigh(Engine &engine, int ply, int depth, Move move, const Move *moves, int index);
// A move raised alpha without failing high.
void recordAlphaRaise(Engine &engine, int ply, Move move);
// Adds to one history entry and halves the whole table when it overflows.
void addHistory(Engine &engine, Move move, int delta);
// Clears the history table (before every iteration).
void clearHistory(Engine &engine);

} // namespace zel
