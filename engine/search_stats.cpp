/*
 * Keeps the timing and node totals of a search: resetSearchStats starts them, initIterationInfo
 * opens each iteration, recordIteration folds a finished one into the totals, and finalStatsText
 * reports time, nodes and speed. All times are tickCount values, where only differences count.
 */
#include "engine/search_stats.h"

#include <algorithm>
#include <chrono>

namespace zel {

namespace {
// Best moves compare by their low 23 bits only.
constexpr int MOVE_ID_MASK = 0x7FFFFF;
constexpr std::uint64_t MS_PER_SECOND = 1000;
} // namespace

std::uint32_t tickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cut wraps about every 49.7 days, but unsigned subtraction of two ticks still gives the
    // right difference for any shorter span.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void resetSearchStats(SearchStats &stats) {
    stats.nodes = 0;
    // Equal ticks make a report before the end tick is set show 0 ms.
    stats.startTick = stats.endTick = tickCount();
    stats.maxDepth = 0;
    stats.maxSelDepth = 0;
    stats.bestMove = 0;
}

std::uint64_t nodesPerSecond(std::uint64_t nodes, std::uint32_t ms) {
    // Whole numbers only, so that every build prints the same figure: a search
    // that took no measurable time counts as one millisecond, which reports
    // exactly 1000 times its nodes.
    return nodes * MS_PER_SECOND / std::max<std::uint64_t>(ms, 1);
}

std::string finalStatsText(const SearchStats &stats) {
    const std::uint32_t ms = stats.endTick - stats.startTick;
    return "time " + std::to_string(ms) + " nodes " + std::to_string(stats.nodes) + " nps " +
           std::to_string(nodesPerSecond(stats.nodes, ms));
}

std::uint32_t initIterationInfo(IterationInfo &info, int depth) {
    info.nodes = 0;
    info.startTick = tickCount();
    info.depth = depth;
    info.selDepth = 0;
    return info.startTick;
}

void recordIteration(SearchStats &stats, int depth, int selDepth, std::uint64_t nodes, int bestMove,
                     int score) {
    stats.maxDepth = std::max(stats.maxDepth, depth);
    stats.maxSelDepth = std::max(stats.maxSelDepth, selDepth);
    stats.nodes += nodes;
    stats.score = score;
    // bestMoveMs moves only when the masked move changes, so it marks the last switch of best
    // move, not the last iteration.
    if ((bestMove & MOVE_ID_MASK) != stats.bestMove) {
        stats.bestMove = bestMove & MOVE_ID_MASK;
        stats.bestMoveMs = static_cast<int>(tickCount() - stats.startTick);
    }
}

} // namespace zel
