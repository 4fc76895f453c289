// The principal variation of the running or last search, in two forms: the
// line the root search builds from its children, and the line walked through
// the transposition table from the root position.
#pragma once

#include "board/types.h"

#include <cstdint>
#include <string>

namespace zel {

class Engine;

// Longest variation kept, the ending 0 included.
constexpr int MAX_PV_MOVES = 128;
// The table walk never goes deeper than this.
constexpr int PV_WALK_MAX_DEPTH = 100;

struct PvRecord {
    int pv[MAX_PV_MOVES] = {};              // root move and its variation, ended by 0
    std::uint64_t pvKeys[MAX_PV_MOVES] = {}; // position keys along the table walk
    int hashPv[MAX_PV_MOVES] = {};          // moves of the table walk
    int hashPvLength = 0;                 // moves of the last walk that took any
};

// pv[0] = move, then the child's variation up to its 0, at most 127 moves in all.
void appendPv(int *pv, Move move, const int *childPv);
// Walks the exact entries of the table from the current position into hashPv.
void extractPvFromTT(Engine &engine, int depth);
// Stores pv[index], pv[index + 1], ... as exact entries, the score changing
// sign and the depth falling by one per ply (never below 0).
void storePvInTT(Engine &engine, int score, int index, int depth, const int *pv);
// The variation to print: the search's when it has one, else the table's.
const int *pvToReport(PvRecord &record);
// Coordinate text of the expected reply, "" when there is none.
std::string ponderMoveText(const PvRecord &record);

} // namespace zel
