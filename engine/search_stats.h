// Statistics of a search: the totals of the last "go" and the counters of the
// running iteration, read by the info lines and the benchmark commands.
#pragma once

#include <cstdint>
#include <string>

namespace zel {

// Milliseconds of a steady clock, cut to 32 bits; only differences count.
std::uint32_t tickCount();

// The running iteration, reported by its "info depth" line.
struct IterationInfo {
    std::uint64_t nodes = 0;     // nodes visited in this iteration (64-bit: long analyses)
    std::uint32_t startTick = 0; // tick at its start
    int depth = 0;               // the iteration depth
    int selDepth = 0;            // greatest ply + 1 of a depth-1 node
};

// Totals of the last search.
struct SearchStats {
    std::uint64_t nodes = 0; // sum over the recorded iterations
    std::uint32_t startTick = 0;
    std::uint32_t endTick = 0;
    int maxDepth = 0;
    int maxSelDepth = 0;
    int bestMove = 0;   // 23-bit identity
    int bestMoveMs = 0; // ms from startTick to the last change of bestMove
    int score = 0;
};

// Counters 0, start and end tick now, depth and selective depth 0, no best move.
void resetSearchStats(SearchStats &stats);
// "time " + T + " nodes " + N + " nps " + X of the whole search.
std::string finalStatsText(const SearchStats &stats);
// Starts an iteration of the given depth; returns its start tick.
std::uint32_t initIterationInfo(IterationInfo &info, int depth);
// Adds a finished iteration to the totals and notes a change of best move.
void recordIteration(SearchStats &stats, int depth, int selDepth, std::uint64_t nodes, int bestMove,
                     int score);
// Nodes per second as the info lines give it: N x 1000 / T in 64-bit
// integers, with a time of 0 ms counted as 1 ms.
std::uint64_t nodesPerSecond(std::uint64_t nodes, std::uint32_t ms);

} // namespace zel
