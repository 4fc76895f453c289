// "evaltest" over known positions of rook against knight or bishop and of two
// pawns against knight or bishop: the drawn ones all score 0 as they stand,
// flipped and mirrored; the others never do.
#include "tools/evaltest_command.h"

#include "search_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace zel {
namespace {

const std::string DRAWN_FILE = std::string(ZEL_TEST_DATA) + "/minor_piece_draws.epd";
const std::string NOT_DRAWN_FILE = std::string(ZEL_TEST_DATA) + "/minor_piece_no_draws.epd";

// The console lines of an "evaltest" run, made in a scratch directory that
// takes the log.
std::vector<std::string> evalTestLines(const std::string &file) {
    char buffer[4096];
    EXPECT_NE(getcwd(buffer, sizeof buffer), nullptr);
    const std::string previous = buffer;
    char pattern[] = "/tmp/zel-minor-draws-XXXXXX";
    EXPECT_NE(mkdtemp(pattern), nullptr);
    EXPECT_EQ(chdir(pattern), 0);
    std::string line = "evaltest " + file;
    testing::internal::CaptureStdout();
    handleEvalTest(testing_support::sharedEngine(), line);
    std::istringstream output(testing::internal::GetCapturedStdout());
    std::remove(EVALTEST_LOG_NAME);
    EXPECT_EQ(chdir(previous.c_str()), 0);
    rmdir(pattern);
    std::vector<std::string> lines;
    for (std::string text; std::getline(output, text);)
        lines.push_back(text);
    return lines;
}

// True when the run printed the line.
bool printed(const std::vector<std::string> &lines, const std::string &line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(MinorPieceDrawsEvalTest, DrawnPositionsScoreZeroEveryWayRound) {
    const std::vector<std::string> lines = evalTestLines(DRAWN_FILE);
    EXPECT_TRUE(printed(lines, "34 valid FEN records read"));
    EXPECT_TRUE(printed(lines, "Wins : 0  Losses : 0  Draws : 34"));
    EXPECT_TRUE(printed(lines, "34 positions correct"));
    EXPECT_TRUE(printed(lines, "0 positions failed"));
}

TEST(MinorPieceDrawsEvalTest, OtherPositionsAreNotDrawn) {
    const std::vector<std::string> lines = evalTestLines(NOT_DRAWN_FILE);
    EXPECT_TRUE(printed(lines, "31 valid FEN records read"));
    const auto outcome = std::find_if(lines.begin(), lines.end(), [](const std::string &line) {
        return line.rfind("Wins : ", 0) == 0;
    });
    ASSERT_NE(outcome, lines.end());
    EXPECT_TRUE(outcome->ends_with("  Draws : 0")) << *outcome;
}

} // namespace
} // namespace zel
