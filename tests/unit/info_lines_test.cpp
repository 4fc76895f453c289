#include "engine/info_lines.h"

#include "board/board.h"
#include "engine/search_stats.h"

#include <gtest/gtest.h>

#include <string>

namespace zel {
namespace {

// Mate scores count from the game ply of the mate; the text counts moves.
TEST(ScoreToText, CentipawnsAndMateDistances) {
    Board board;
    const struct {
        int gamePly;
        int score;
        const char *text;
    } cases[] = {
        {0, 0, "cp 0"},
        {0, -57, "cp -57"},
        {0, 31743, "cp 31743"},
        {0, -31743, "cp -31743"},
        {0, 31744, "mate 512"},
        {0, 32766, "mate 1"},
        {0, 32764, "mate 2"},
        {0, -32765, "mate -1"},
        {0, -32763, "mate -2"},
        {10, 32767 - 11, "mate 1"},
        {10, 10 + 2 - 32767, "mate -1"},
        {11, 32767 - 14, "mate 2"},
        {0, NO_SCORE, "cp -1000000"},
    };
    for (const auto &c : cases) {
        board.gamePly = c.gamePly;
        EXPECT_EQ(scoreToText(board, c.score), c.text) << c.gamePly << " " << c.score;
    }
}

TEST(ElapsedText, MinutesOrHours) {
    EXPECT_EQ(elapsedText(0), "0:00");
    EXPECT_EQ(elapsedText(5000), "0:05");
    EXPECT_EQ(elapsedText(59999), "0:59");
    EXPECT_EQ(elapsedText(754000), "12:34");
    EXPECT_EQ(elapsedText(3600000), "1:00:00");
    EXPECT_EQ(elapsedText(3723000), "1:02:03");
}

// nps = N x 1000 / max(T, 1) in whole numbers: the same on every build.
TEST(NodesPerSecond, ZeroTimeCountsAsOneMillisecond) {
    // A search that took 0 ms reports exactly 1000 times its nodes.
    EXPECT_EQ(nodesPerSecond(1234, 0), 1234000u);
    EXPECT_EQ(nodesPerSecond(8, 0), 8000u);
    EXPECT_EQ(nodesPerSecond(108, 0), 108000u);
    EXPECT_EQ(nodesPerSecond(4000000000u, 0), 4000000000000u);
    EXPECT_EQ(nodesPerSecond(1234, 1), 1234000u);
    EXPECT_EQ(nodesPerSecond(1000, 3), 333333u);
    EXPECT_EQ(nodesPerSecond(10, 4000), 2u);
    EXPECT_EQ(nodesPerSecond(5000000, 2000), 2500000u);
    EXPECT_EQ(nodesPerSecond(0, 0), 0u);
    // Figures that floating point gets wrong on some builds.
    EXPECT_EQ(nodesPerSecond(20, 0), 20000u);
    EXPECT_EQ(nodesPerSecond(16777217, 1000), 16777217u);
    EXPECT_EQ(nodesPerSecond(123456789012ull, 7), 17636684144571u);
}

TEST(FinalStatsText, TimeNodesNps) {
    SearchStats stats;
    stats.startTick = 1000;
    stats.endTick = 3500;
    stats.nodes = 1000000;
    EXPECT_EQ(finalStatsText(stats), "time 2500 nodes 1000000 nps 400000");
    stats.endTick = stats.startTick;
    EXPECT_EQ(finalStatsText(stats), "time 0 nodes 1000000 nps 1000000000");
    // The tick counter wraps at 32 bits; the difference still counts.
    stats.startTick = 0xFFFFFF06u;
    stats.endTick = 0xFAu;
    stats.nodes = 1000;
    EXPECT_EQ(finalStatsText(stats), "time 500 nodes 1000 nps 2000");
}

TEST(RecordIteration, KeepsMaximaAndNotesBestMoveChanges) {
    SearchStats stats;
    resetSearchStats(stats);
    recordIteration(stats, 1, 3, 100, 0x7001234 | (5 << 23), 20);
    EXPECT_EQ(stats.bestMove, 0x7001234 & 0x7FFFFF);
    recordIteration(stats, 2, 2, 50, 0x1234, -5);
    EXPECT_EQ(stats.maxDepth, 2);
    EXPECT_EQ(stats.maxSelDepth, 3);
    EXPECT_EQ(stats.nodes, 150u);
    EXPECT_EQ(stats.score, -5);
}

TEST(RecordIteration, NodeTotalsOfLongAnalysesDoNotWrapAt32Bits) {
    // An analysis of an hour at a few million nodes per second passes 2^32 nodes.
    SearchStats stats;
    resetSearchStats(stats);
    recordIteration(stats, 30, 40, 3000000000ull, 0x1234, 10);
    recordIteration(stats, 31, 40, 3000000000ull, 0x1234, 12);
    EXPECT_EQ(stats.nodes, 6000000000ull);
    EXPECT_EQ(nodesPerSecond(6000000000ull, 2000), 3000000000ull);

    IterationInfo info;
    initIterationInfo(info, 31);
    info.nodes = 6000000000ull;
    const std::string line = buildInfoLine(info, "cp 12", "e2e4", "0", "999");
    EXPECT_NE(line.find(" nodes 6000000000 nps "), std::string::npos) << line;
    EXPECT_NE(buildReadableInfoLine(info, "cp 12", {"1. e4 "}).find("(6.000.000.000)"),
              std::string::npos);
}

TEST(BuildInfoLine, UciFormat) {
    IterationInfo info;
    initIterationInfo(info, 7);
    info.selDepth = 12;
    info.nodes = 4321;
    const std::string line = buildInfoLine(info, "cp 25", "e2e4 e7e5", "3", "17");
    // nps and time depend on the clock: "nps <digits> time <digits>" between.
    const std::string head = "info depth 7 seldepth 12 score cp 25 nodes 4321 nps ";
    const std::string tail = " pv e2e4 e7e5 hashfull 17 tbhits 3";
    ASSERT_EQ(line.substr(0, head.size()), head) << line;
    ASSERT_GT(line.size(), head.size() + tail.size());
    ASSERT_EQ(line.substr(line.size() - tail.size()), tail) << line;
    const std::string middle = line.substr(head.size(), line.size() - head.size() - tail.size());
    const std::size_t time = middle.find(" time ");
    ASSERT_NE(time, std::string::npos) << line;
    const std::string nps = middle.substr(0, time);
    const std::string ms = middle.substr(time + 6);
    EXPECT_FALSE(nps.empty());
    EXPECT_FALSE(ms.empty());
    EXPECT_EQ(nps.find_first_not_of("0123456789"), std::string::npos) << line;
    EXPECT_EQ(ms.find_first_not_of("0123456789"), std::string::npos) << line;
}

// The readable line: aligned depths, time, score, PV lines, node count.
TEST(BuildReadableInfoLine, LayoutAndNodeCountPlacement) {
    IterationInfo info;
    initIterationInfo(info, 7);
    info.selDepth = 15;
    info.nodes = 1234567;
    EXPECT_EQ(buildReadableInfoLine(info, "cp -25", {"1. e4 e5 "}),
              " 7/15 0:00  -0.25  1. e4 e5  (1.234.567)");
    EXPECT_EQ(buildReadableInfoLine(info, "mate 3", {"1. Qh5 "}),
              " 7/15 0:00 mate 3 1. Qh5  (1.234.567)");
    EXPECT_EQ(buildReadableInfoLine(info, "cp 0", {}), " 7/15 0:00   0.00   (1.234.567)");
    // Several PV lines: continuation lines start under the PV; a long last
    // line pushes the node count onto a line of its own.
    const std::string first = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 ";
    const std::string last(45, 'x');
    const std::string indent(19, ' ');
    EXPECT_EQ(buildReadableInfoLine(info, "cp 1234", {first, last}),
              " 7/15 0:00  12.34  " + first + "\n" + indent + last + "\n" + indent + "(1.234.567)");
}

} // namespace
} // namespace zel
