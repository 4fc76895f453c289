// The search driver: iterative deepening over the list of legal root moves,
// the root search of one iteration and its bookkeeping.
#pragma once

#include "board/move.h"
#include "board/types.h"

#include <cstdint>

namespace zel {

class Board;
class Engine;

// Most legal moves a chess position can have.
constexpr int MAX_ROOT_MOVES = 218;

// A root move with the score of the current iteration (NO_SCORE until it
// has been searched with a result above alpha).
struct RootMove {
    Move move = 0; // the move word as ordered, its ordering score in bits 23-31
    int score = NO_SCORE;
};

// The legal moves of the root position in search order.
struct RootMoveList {
    int count = 0;
    RootMove entries[MAX_ROOT_MOVES];

    // One entry per move of the list, in its order.
    explicit RootMoveList(const MoveList &moveList);
    // Sets the score of entry index; an index outside the list is ignored.
    void setRootMoveScore(int index, int score);
    // Moves the first entry with this move identity to the front, the entries
    // before it one place down; false when no entry has that move.
    bool moveRootMoveToFront(Move move);
    // Index of the entry with this move identity, -1 when none.
    int find(Move move) const;
    // Stable sort by score, best first.
    void sortRootMoves();
};

// Orders the legal root moves by a one-ply look-ahead: losing exchanges
// last, the others by the square root of the evaluation after the move.
void orderRootMoves(Engine &engine, MoveList &moveList);
// Score of a position without a legal move: mated in check, else stalemate.
int scoreNoLegalMoves(const Board &board);
// Runs the iterations of one search; returns the best move (0 when the side
// to move has no legal move) and writes the last score to scoreOut.
Move iterativeDeepening(Engine &engine, int &scoreOut);
// One iteration over the root moves; score holds the previous iteration's
// score on entry and the new one on exit. Returns the best move or 0.
Move searchRoot(Engine &engine, RootMoveList &rootMoves, int depth, int &score);

} // namespace zel
