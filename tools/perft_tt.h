// "perftTT": the leaf counts of "perft", with the count of every position and
// depth kept in the transposition table, so that transpositions are counted
// once. The table's entries survive the command and serve later runs.
#pragma once

#include <cstdint>
#include <string>

namespace zel {

class Engine;

// Leaves of the legal move tree to the depth below the board's position; the
// count of each position is taken from the table when it holds one of that
// depth, and stored there otherwise. 0 for a depth of 0 or less.
std::uint64_t perftCountTT(Engine &engine, int depth);

// "perftTT <depth>" (also "perfttt", "ttperft"): one line per depth with its
// count and time, then the table statistics line.
void handlePerftTT(Engine &engine, std::string &line);

} // namespace zel
