#include "engine/time_control.h"

#include "engine/go.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace zel {
namespace {

constexpr std::int64_t START = 5000000; // an arbitrary reading of the clock
constexpr int NONE = -1;                // no "movetime"

struct GoLimits {
    int side = 0;
    int wtime = 0, btime = 0, winc = 0, binc = 0;
    int movesToGo = 0;
    int moveTime = NONE;
    bool ponder = false;
};

SearchLimits makeLimits(const GoLimits &go) {
    GoParameters words;
    words.wtime = go.wtime;
    words.btime = go.btime;
    words.winc = go.winc;
    words.binc = go.binc;
    words.movesToGo = go.movesToGo;
    words.moveTime = go.moveTime;
    words.ponder = go.ponder;
    return SearchLimits(words, go.side == 0 ? WHITE : BLACK, START);
}

TEST(SearchLimits, BudgetsOfGoCommands) {
    const struct {
        const char *name;
        GoLimits go;
        bool timed;
        int movesToGo;
        std::int64_t soft;
        std::int64_t hard;
        int pollInterval;
    } cases[] = {
        // clang-format off
        // 60000 / 50 = 1200; min(60000 / 4, 3 * 1200) = 3600, less 10.
        {"clock only", {.wtime = 60000}, true, 50, 1200, 3590, POLL_NODES_LONG},
        // cap 59900; 1000 + 59000 / 50 = 2180; min(2180 + 57820 * 5 / 50, 59900) = 7962.
        {"clock and increment", {.wtime = 60000, .winc = 1000}, true, 50, 2180, 7952, POLL_NODES_LONG},
        {"black reads its own clock", {.side = 1, .wtime = 1000, .btime = 60000, .winc = 5, .binc = 1000},
         true, 50, 2180, 7952, POLL_NODES_LONG},
        // 100000 / 20 = 5000; min(25000, 15000) = 15000.
        {"moves to go", {.wtime = 100000, .movesToGo = 20}, true, 20, 5000, 14990, POLL_NODES_LONG},
        // Pondering assumes 40 moves: 1500 and min(15000, 4500).
        {"ponder", {.wtime = 60000, .btime = 60000, .ponder = true}, true, 40, 1500, 4490, POLL_NODES_LONG},
        // Little left beyond the increment: soft stays the increment; 100 + 2400 * 5 / 50 = 340.
        {"small clock with increment", {.wtime = 2500, .winc = 100}, true, 50, 100, 330, POLL_NODES_SHORT},
        // cap 150 / 2 = 75 lies below soft 150, so soft drops to it.
        {"hard below soft", {.wtime = 150, .winc = 1000}, true, 50, 65, 65, POLL_NODES_SHORT},
        {"clock 0 with increment", {.wtime = 0, .winc = 2000}, true, 50, 0, 1, POLL_NODES_SHORT},
        {"negative increment counts as none", {.wtime = 10000, .winc = -500}, true, 50, 200, 590, POLL_NODES_SHORT},
        {"last move, 2000 left", {.wtime = 2000, .movesToGo = 1}, true, 1, 1890, 1890, POLL_NODES_SHORT},
        {"last move, 300 left", {.side = 1, .wtime = 99999, .btime = 300, .movesToGo = 1}, true, 1, 240, 240,
         POLL_NODES_SHORT},
        {"last move, 80 left", {.wtime = 80, .movesToGo = 1}, true, 1, 60, 60, POLL_NODES_SHORT},
        {"last move with increment", {.wtime = 1000, .winc = 500, .movesToGo = 1}, true, 1, 890, 890,
         POLL_NODES_SHORT},
        {"move time", {.moveTime = 5000}, true, 50, 4990, 4990, POLL_NODES_SHORT},
        {"move time beats the clock", {.wtime = 60000, .moveTime = 3000}, true, 50, 2990, 2990, POLL_NODES_SHORT},
        {"unreadable move time", {.moveTime = 9999999}, true, 50, 9999989, 9999989, POLL_NODES_SHORT},
        {"no limits", {}, false, 50, 0, 1, POLL_NODES_SHORT},
        {"move time 0 is no limit", {.moveTime = 0}, false, 50, 0, 1, POLL_NODES_SHORT},
        {"other side's clock only", {.side = 1, .wtime = 60000}, false, 50, 0, 1, POLL_NODES_SHORT},
        // Clocks near the int range: (T - soft) * 5 must not overflow.
        {"huge clock", {.wtime = 2000000000, .winc = 1000000000}, true, 50, 1020000000, 1117999990,
         POLL_NODES_LONG},
        // clang-format on
    };
    for (const auto &c : cases) {
        const SearchLimits limits = makeLimits(c.go);
        EXPECT_EQ(limits.timed, c.timed) << c.name;
        EXPECT_EQ(limits.movesToGo, c.movesToGo) << c.name;
        EXPECT_EQ(limits.softLimitMs, c.soft) << c.name;
        EXPECT_EQ(limits.hardLimitMs, c.hard) << c.name;
        EXPECT_EQ(limits.computePollInterval(), c.pollInterval) << c.name;
        EXPECT_EQ(limits.startMs, START);
        EXPECT_EQ(limits.ponderhitMs, START);
        EXPECT_EQ(limits.lastIterationMs, START);
        EXPECT_EQ(limits.rootMoveNumber, 1);
        EXPECT_EQ(limits.pondering, c.go.ponder);
    }
}

// Checks every 10 ms from the start; returns the elapsed time of the first check that says stop.
std::int64_t firstStop(SearchLimits &limits, std::int64_t giveUpAfter) {
    for (std::int64_t elapsed = 10; elapsed <= giveUpAfter; elapsed += 10)
        if (limits.isTimeUp(START + elapsed)) return elapsed;
    return -1;
}

TEST(SearchLimits, TimeIsUpOneCheckBeforeTheLimit) {
    // soft 1200, hard 3590: the average gap between checks is 10 ms.
    SearchLimits firstMove = makeLimits({.wtime = 60000});
    EXPECT_EQ(firstStop(firstMove, 10000), 1190);
    EXPECT_EQ(firstMove.timeChecks, 119);

    // Past the soft limit a later root move is finished; only the hard limit stops it.
    SearchLimits laterMove = makeLimits({.wtime = 60000});
    laterMove.rootMoveNumber = 2;
    EXPECT_EQ(firstStop(laterMove, 10000), 3580);

    SearchLimits moveTime = makeLimits({.moveTime = 1000});
    moveTime.rootMoveNumber = 5;
    EXPECT_EQ(firstStop(moveTime, 10000), 980);

    // A single late check: the average is the whole elapsed time.
    SearchLimits lateCheck = makeLimits({.moveTime = 1000});
    EXPECT_TRUE(lateCheck.isTimeUp(START + 500));
}

TEST(SearchLimits, AnOverdueMoveGetsTheSmallestBudget) {
    // A clock or move time at 0 or below is timed even where the clocks
    // alone would time nothing, and stops at the first check.
    const struct {
        const char *line;
        Color side;
    } overdue[] = {
        {"go movetime 0", WHITE},
        {"go movetime -5", BLACK},
        {"go wtime 0 btime 0", WHITE},
        {"go wtime 60000 btime -100 winc 1000 binc 1000", BLACK},
        {"go wtime 0 movestogo 1", WHITE},
    };
    for (const auto &c : overdue) {
        std::string line = c.line;
        SearchLimits limits(parseGoParameters(line), c.side, START);
        EXPECT_TRUE(limits.timed) << c.line;
        EXPECT_EQ(limits.softLimitMs, SMALLEST_BUDGET_MS) << c.line;
        EXPECT_EQ(limits.hardLimitMs, SMALLEST_BUDGET_MS) << c.line;
        EXPECT_EQ(limits.computePollInterval(), POLL_NODES_SHORT) << c.line;
        EXPECT_EQ(firstStop(limits, 1000), 10) << c.line;
        // No new iteration once the budget is spent.
        EXPECT_FALSE(limits.hasTimeForNextIteration(START + 10)) << c.line;
    }
    // Only the side to move's own clock counts.
    std::string line = "go btime 0";
    EXPECT_FALSE(SearchLimits(parseGoParameters(line), WHITE, START).timed);
}

TEST(SearchLimits, UntimedAndPonderSearchesAreNeverStoppedByTheClock) {
    SearchLimits infinite = makeLimits({});
    EXPECT_EQ(firstStop(infinite, 100000), -1);
    EXPECT_EQ(infinite.timeChecks, 10000);

    SearchLimits pondering = makeLimits({.wtime = 60000, .btime = 60000, .ponder = true});
    EXPECT_EQ(firstStop(pondering, 100000), -1);
    // After "ponderhit" the search is timed as usual, still counted from its start.
    pondering.ponderHit(START + 100010);
    EXPECT_FALSE(pondering.pondering);
    EXPECT_EQ(pondering.ponderhitMs, START + 100010);
    EXPECT_TRUE(pondering.isTimeUp(START + 100020));
}

TEST(SearchLimits, NextIterationNeedsAThirdOfTheLastOneBeforeTheSoftLimit) {
    // soft 1200: with one iteration of x ms, another starts while 0.35 x < 1200 - x.
    const struct {
        std::int64_t elapsed;
        bool next;
    } cases[] = {{100, true}, {888, true}, {889, false}, {1200, false}, {5000, false}};
    for (const auto &c : cases) {
        SearchLimits limits = makeLimits({.wtime = 60000});
        EXPECT_EQ(limits.hasTimeForNextIteration(START + c.elapsed), c.next) << c.elapsed;
        EXPECT_EQ(limits.lastIterationMs, START + c.elapsed);
    }

    // Only the last iteration counts: after 800 ms, one of 100 ms (35 < 300) lets
    // another start, which the 900 ms since the start (315 >= 300) would not.
    SearchLimits limits = makeLimits({.wtime = 60000});
    EXPECT_TRUE(limits.hasTimeForNextIteration(START + 800));
    EXPECT_TRUE(limits.hasTimeForNextIteration(START + 900));
    EXPECT_FALSE(limits.hasTimeForNextIteration(START + 1150)); // 250 * 0.35 >= 50
}

TEST(SearchLimits, MoveTimeUntimedAndPonderAlwaysStartTheNextIteration) {
    for (const GoLimits &go :
         {GoLimits{.moveTime = 1000}, GoLimits{}, GoLimits{.wtime = 60000, .ponder = true}}) {
        SearchLimits limits = makeLimits(go);
        EXPECT_TRUE(limits.hasTimeForNextIteration(START + 900));
        EXPECT_TRUE(limits.hasTimeForNextIteration(START + 100000));
    }
}

TEST(SearchLimits, FailLowExtendsTheSoftLimitOnlyFarFromTheTimeControl) {
    const struct {
        GoLimits go;
        bool extended;
    } cases[] = {
        {{.wtime = 100000, .movesToGo = 10}, true},
        {{.wtime = 100000, .movesToGo = 3}, true},
        {{.wtime = 100000}, true}, // 50 assumed
        {{.wtime = 100000, .movesToGo = 2}, false},
        {{.wtime = 100000, .moveTime = 4000}, false},
    };
    for (const auto &c : cases) {
        SearchLimits limits = makeLimits(c.go);
        const std::int64_t soft = limits.softLimitMs;
        limits.extendTime();
        EXPECT_EQ(limits.softLimitMs, c.extended ? limits.hardLimitMs : soft) << c.go.movesToGo;
    }
}

TEST(SearchLimits, ClockIsMonotonic) {
    const std::int64_t first = nowMs();
    const std::int64_t second = nowMs();
    EXPECT_GE(second, first);
    // Limits made without a time read the clock themselves.
    const SearchLimits limits(GoParameters{}, WHITE);
    EXPECT_GE(limits.startMs, first);
}

} // namespace
} // namespace zel
