// "evaltest" over the positions of the draw recognisers' tables (pawn
// endings, minor piece against pawns, rook against minor piece, two pawns
// against minor piece, two minors against a rook, the minor-piece endings):
// the drawn ones all score 0 in each of their three views, the others none.
#include "tools/evaltest_command.h"

#include "scratch_directory.h"
#include "search_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace zel {
namespace {

// The summary lines of "evaltest" over a file of the test data, run in a
// directory of its own where the log goes.
std::vector<std::string> evalTestSummary(const std::string &fileName) {
    Engine &engine = testing_support::sharedEngine(); // its banner is not ours
    testing_support::ScratchDirectory scratch("zel-draws");
    scratch.leaves(EVALTEST_LOG_NAME);

    std::string line = "evaltest " + std::string(ZEL_TEST_DATA) + "/" + fileName;
    ::testing::internal::CaptureStdout();
    handleEvalTest(engine, line);
    std::istringstream output(::testing::internal::GetCapturedStdout());

    std::vector<std::string> lines;
    for (std::string text; std::getline(output, text);)
        lines.push_back(text);
    return lines;
}

TEST(RecognisedDrawsEvalTest, DrawnPositionsScoreZero) {
    const std::vector<std::string> lines = evalTestSummary("recognised_draws.epd");
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "133 valid FEN records read");
    EXPECT_EQ(lines[2], "Wins : 0  Losses : 0  Draws : 133");
    EXPECT_EQ(lines[3], "133 positions correct");
    EXPECT_EQ(lines[4], "0 positions failed");
}

TEST(RecognisedDrawsEvalTest, OtherPositionsAreNotDrawn) {
    const std::vector<std::string> lines = evalTestSummary("recognised_not_drawn.epd");
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "251 valid FEN records read");
    EXPECT_TRUE(lines[2].ends_with("  Draws : 0")) << lines[2];
    EXPECT_EQ(lines[3], "251 positions correct");
    EXPECT_EQ(lines[4], "0 positions failed");
}

} // namespace
} // namespace zel
