#include "engine/search_stats.h"

#include <algorithm>
#include <chrono>

namespace zel {

namespace {
constexpr int MOVE_ID_MASK = 0x7FFFFF;
}

std::uint32_t tickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void resetSearchStats(SearchStats &stats) {
    stats.nodes = 0;
    stats.startTick = stats.endTick = tickCount();
    stats.maxDepth = 0;
    stats.maxSelDepth = 0;
    stats.bestMove = 0;
}

std::uint64_t nodesPerSecond(std::uint64_t nodes, std::uint32_t ms) {
    // The count is taken in single precision; the time floor of one
    // millisecond is exact, so a search that took no measurable time reports
    // exactly 1000 times its nodes (0.001 has no exact float form).
    const double seconds = std::max(static_cast<double>(ms) / 1000.0, 0.001);
    return static_cast<std::uint64_t>(static_cast<double>(static_cast<float>(nodes)) / seconds);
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
    if ((bestMove & MOVE_ID_MASK) != stats.bestMove) {
        stats.bestMove = bestMove & MOVE_ID_MASK;
        stats.bestMoveMs = static_cast<int>(tickCount() - stats.startTick);
    }
}

} // namespace zel
