#include "engine/go.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

// Each keyword of "go", its fallbacks and the caps of the iteration limit.
TEST(GoParameters, KeywordsValuesAndFallbacks) {
    const struct {
        const char *line;
        int wtime, btime, winc, binc, movesToGo, moveTime, maxDepth;
        bool ponder, infinite, mateSearch;
    } cases[] = {
        {"go", 0, 0, 0, 0, 0, -1, 100, false, false, false},
        {"go infinite", 0, 0, 0, 0, 0, -1, 100, false, true, false},
        {"go ponder", 0, 0, 0, 0, 0, -1, 100, true, false, false},
        {"go wtime 60000 btime 50000 winc 1000 binc 900 movestogo 12", 60000, 50000, 1000, 900, 12,
         -1, 100, false, false, false},
        {"go ponder wtime 60000 btime 60000", 60000, 60000, 0, 0, 0, -1, 100, true, false, false},
        {"go movetime 5000", 0, 0, 0, 0, 0, 5000, 100, false, false, false},
        {"go depth 5", 0, 0, 0, 0, 0, -1, 5, false, false, false},
        // Unreadable values.
        {"go depth x", 0, 0, 0, 0, 0, -1, 4, false, false, false},
        {"go movestogo x movetime y", 0, 0, 0, 0, 9999999, 9999999, 100, false, false, false},
        {"go wtime x btime - winc ? binc .", 0, 0, 0, 0, 0, -1, 100, false, false, false},
        // A keyword that is the last word has no value.
        {"go depth", 0, 0, 0, 0, 0, -1, 100, false, false, false},
        {"go wtime 100 movetime", 100, 0, 0, 0, 0, -1, 100, false, false, false},
        // The last of a repeated keyword counts; unknown words and empty
        // words are skipped.
        {"go depth 3 depth 7", 0, 0, 0, 0, 0, -1, 7, false, false, false},
        {"go  searchmoves e2e4 depth 2", 0, 0, 0, 0, 0, -1, 2, false, false, false},
        // Mate distance: twice the moves, flagged even when not positive.
        {"go mate 3", 0, 0, 0, 0, 0, -1, 6, false, false, true},
        {"go mate 0 depth 9", 0, 0, 0, 0, 0, -1, 9, false, false, true},
        {"go mate -7", 0, 0, 0, 0, 0, -1, 100, false, false, true},
        {"go mate x", 0, 0, 0, 0, 0, -1, 100, false, false, false},
        // Caps at the maximum depth; depth 0 or below stays as given (one
        // iteration is always searched).
        {"go depth 500", 0, 0, 0, 0, 0, -1, 100, false, false, false},
        {"go mate 60", 0, 0, 0, 0, 0, -1, 100, false, false, true},
        {"go mate 2147483647", 0, 0, 0, 0, 0, -1, 100, false, false, true},
        {"go depth -3", 0, 0, 0, 0, 0, -1, -3, false, false, false},
        {"go movetime -5", 0, 0, 0, 0, 0, -5, 100, false, false, false},
        {"go movetime 0", 0, 0, 0, 0, 0, 0, 100, false, false, false},
    };
    for (const auto &c : cases) {
        std::string line = c.line;
        const GoParameters go = parseGoParameters(line);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(go.wtime, c.wtime);
        EXPECT_EQ(go.btime, c.btime);
        EXPECT_EQ(go.winc, c.winc);
        EXPECT_EQ(go.binc, c.binc);
        EXPECT_EQ(go.movesToGo, c.movesToGo);
        EXPECT_EQ(go.moveTime, c.moveTime);
        EXPECT_EQ(go.maximumDepth(), c.maxDepth);
        EXPECT_EQ(go.ponder, c.ponder);
        EXPECT_EQ(go.infinite, c.infinite);
        EXPECT_EQ(go.mateSearch(), c.mateSearch);
    }
}

// A clock or move time given as 0 or below makes the move overdue; absent
// clocks and numbers too large to read do not.
TEST(GoParameters, OverdueClocksLeaveNoTime) {
    const struct {
        const char *line;
        bool whiteOverdue;
        bool blackOverdue;
    } cases[] = {
        {"go movetime 0", true, true},
        {"go movetime -5", true, true},
        {"go wtime 0 btime 0", true, true},
        {"go wtime -100", true, false},
        {"go btime 0 winc 100 binc 100", false, true},
        {"go wtime 0 winc 1000 btime 5000", true, false},
        {"go wtime 60000 btime 60000 movetime 0", true, true},
        // A positive move time rules over an empty clock.
        {"go wtime 0 btime 0 movetime 500", false, false},
        {"go wtime 1 btime 1", false, false},
        {"go", false, false},
        {"go infinite", false, false},
        {"go depth 5", false, false},
        // Unreadable numbers keep their fallbacks: no clock, a move time of 9999999.
        {"go wtime 99999999999 btime x", false, false},
        {"go movetime 99999999999", false, false},
        {"go wtime", false, false},
    };
    for (const auto &c : cases) {
        std::string line = c.line;
        const GoParameters go = parseGoParameters(line);
        EXPECT_EQ(go.leavesNoTime(WHITE), c.whiteOverdue) << c.line;
        EXPECT_EQ(go.leavesNoTime(BLACK), c.blackOverdue) << c.line;
    }
}

} // namespace
} // namespace zel
