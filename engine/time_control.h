// Time control: the limits of one search and the time budget derived from the
// UCI clock parameters. A soft limit stops new iterations and new root moves,
// a hard limit stops the search at once.
#pragma once

#include "board/types.h"
#include "engine/search_params.h"

#include <cstdint>

namespace zel {

// Both limits of an overdue move, in milliseconds: the search answers within
// a few milliseconds with the best move it has.
constexpr std::int64_t SMALLEST_BUDGET_MS = 1;

// Milliseconds of a monotonic clock; only differences of two readings matter.
std::int64_t nowMs();

// What the words of a "go" line ask for; every field keeps its start value
// when its keyword is not given.
struct GoParameters {
    int wtime = 0;
    int btime = 0;
    int winc = 0;
    int binc = 0;
    int movesToGo = 0;
    int moveTime = -1; // none
    int depth = MAX_DEPTH;
    int mate = -1; // none
    bool ponder = false;
    bool infinite = false;
    // Which clocks were given with a readable number.
    bool wtimeGiven = false;
    bool btimeGiven = false;
    bool moveTimeGiven = false;

    // Iteration limit: twice the mate distance for "mate" above 0, else the
    // depth, never above MAX_DEPTH.
    int maximumDepth() const;
    // True when "mate" gave any value.
    bool mateSearch() const { return mate != -1; }
    // True when the side's clock or the move time was given as 0 or below:
    // the move is overdue and must come at once.
    bool leavesNoTime(Color side) const;
};

struct SearchLimits {
    // Records the limits "go" asked for, for a search of the side to move
    // starting at `now`, and works out its time budget.
    SearchLimits(const GoParameters &go, Color sideToMove, std::int64_t now = nowMs());

    // The time test of the searches, run every poll interval.
    bool isTimeUp(std::int64_t now);
    bool isTimeUp() { return isTimeUp(nowMs()); }
    // Asked before each new iteration: is there time to finish another one?
    bool hasTimeForNextIteration(std::int64_t now);
    bool hasTimeForNextIteration() { return hasTimeForNextIteration(nowMs()); }
    // After a root fail-low the search may use its whole hard limit.
    void extendTime();
    // Nodes between two time checks: short for tight budgets.
    int computePollInterval() const;
    // "ponderhit": the search goes on as a normal timed search from here.
    void ponderHit(std::int64_t now);

    bool mateSearch;
    int wtime;
    int btime;
    int winc;
    int binc;
    int movesToGo;
    int moveTime; // -1 when none
    Color side;   // side to move at the root
    int maxDepth;
    int rootMoveNumber = 1; // 1-based number of the root move being searched
    std::int64_t startMs;
    std::int64_t ponderhitMs;
    std::int64_t lastIterationMs;
    std::int64_t softLimitMs = 0; // both limits count from startMs
    std::int64_t hardLimitMs = 0;
    bool timed;
    bool pondering; // "go ponder" until "ponderhit"
    bool infinite;  // "go infinite": the result waits for "stop"
    std::int64_t timeChecks = 0;
};

} // namespace zel
