// The main alpha-beta search below the root and the quiescence search, with
// the move predicates and score helpers they share.
//
// Scores are centipawns from the side to move. Both searches are fail-hard:
// they return a value inside the alpha-beta window (the draw, table and
// stand-alone evaluation exits excepted, as their steps say). Extensions and
// reductions count in tenths of a ply.
#pragma once

#include "board/types.h"
#include "engine/search_params.h"

#include <cstdint>

namespace zel {

class Engine;
class Board;

// The main search of a node below the root. ply counts from the root (the
// root's children are ply 1), depth is in plies, extensionFraction carries
// 0..9 tenths of a ply from the parent; pv receives the node's variation.
int search(Engine &engine, int ply, int depth, int extensionFraction, int alpha, int beta,
           int nullAllowed, int *pv);
// Captures (and every evasion in check) below the main search; q is the
// quiescence depth: 0 or more at the level the main search entered, negative below.
int quiescence(Engine &engine, int ply, int q, int alpha, int beta, int *pv);

// True for a mate score (and not for NO_SCORE).
constexpr bool isMateScore(int score) {
    return score != NO_SCORE && (score < -MATE_BOUND || score > MATE_BOUND);
}
// Mate-distance pruning: no line can do better than mating at once or worse
// than being mated here, so the window shrinks to that range. True when it
// closes, with the fail-hard score to return in `cutScore`.
inline bool mateDistancePrune(int gamePly, int &alpha, int &beta, int &cutScore) {
    const int bestReachable = MATE_SCORE - gamePly;
    if (bestReachable < beta) {
        if (bestReachable <= alpha) {
            cutScore = alpha;
            return true;
        }
        beta = bestReachable;
    }
    const int worstReachable = gamePly - MATE_SCORE;
    if (alpha < worstReachable) {
        if (worstReachable >= beta) {
            cutScore = beta;
            return true;
        }
        alpha = worstReachable;
    }
    return false;
}
// One more than the plies from the current position to the mate the score
// announces; 32767 for a score that is no mate.
int mateDistanceLimit(const Board &board, int score);

// True when the move is worth searching fully: a piece escaping (or leaving)
// a pawn or knight attack, a free pawn's step, a rook to a file without own
// pawns or a new threat, provided the move does not lose material.
bool isActiveMove(Engine &engine, Move move);
// True when the moved piece attacks something new worth attacking from its to-square.
bool createsThreat(const Board &board, Move move);
// True when the move answers the threat the null move revealed.
bool answersThreat(Engine &engine, Move move, Move threatMove);

// Counts a node towards the next clock and input check and runs the check
// when due; true when the search must stop.
bool pollSearch(Engine &engine);

// Starts loading the table lines the node just entered will read (its
// transposition-table bucket, evaluation-cache slot and pawn entry).
void prefetchChildTables(const Engine &engine);

} // namespace zel
