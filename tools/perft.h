// Move counting commands: "perft" counts the leaves of the legal move tree
// depth by depth, "divide" gives the count below each legal move.
#pragma once

#include "board/move.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zel {

class Board;
class Engine;

// The moves of a position in generation order with the count below each.
struct DivideResult {
    MoveList moves;
    std::uint64_t counts[MAX_MOVES];
};

// The deepest count the board's per-ply lists can serve: one list per
// remaining depth, 1..127.
constexpr int MAX_PERFT_DEPTH = PLY_LISTS - 1;

// For each legal move in generation order, the leaves of depth - 1 below it
// (a move at depth 1 is one leaf itself).
std::unique_ptr<DivideResult> divideCounts(Board &board, int depth);

// "perft <depth>": one line per depth with its count and time, then a summary.
void handlePerft(Engine &engine, std::string &line);
// "divide <depth>": each move with its count, then the total.
void handleDivide(Engine &engine, std::string &line);

} // namespace zel
