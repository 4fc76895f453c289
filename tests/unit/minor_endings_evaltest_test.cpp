// "evaltest" over the recognised positions of the minor-piece endings (two
// minors against a rook included): the drawn ones all score 0, the others
// none, and every score holds for the colour-flipped and mirrored twins.
#include "tools/evaltest_command.h"

#include "scratch_directory.h"
#include "search_fixture.h"

#include <gtest/gtest.h>

#include <memory>

#include <cstdio>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace zel {
namespace {

const std::string DATA_DIRECTORY = ZEL_TEST_DATA;

// Runs in an empty working directory of its own, where the log goes.
class MinorEndingsEvalTest : public ::testing::Test {
  protected:
    std::unique_ptr<testing_support::ScratchDirectory> scratch;

    void SetUp() override {
        scratch = std::make_unique<testing_support::ScratchDirectory>("zel-minor-endings");
        scratch->leaves(EVALTEST_LOG_NAME);
    }
    void TearDown() override { scratch.reset(); }

    // The console lines of "evaltest" over a file of the data directory.
    static std::vector<std::string> evalTest(const std::string &file) {
        std::string line = "evaltest " + DATA_DIRECTORY + "/" + file;
        Engine &engine = testing_support::sharedEngine(); // its banner is not ours
        testing::internal::CaptureStdout();
        handleEvalTest(engine, line);
        std::istringstream output(testing::internal::GetCapturedStdout());
        std::vector<std::string> lines;
        for (std::string text; std::getline(output, text);)
            lines.push_back(text);
        return lines;
    }
};

TEST_F(MinorEndingsEvalTest, DrawnPositionsScoreZero) {
    const std::vector<std::string> lines = evalTest("minor_endings_draws.epd");
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "56 valid FEN records read");
    EXPECT_EQ(lines[2], "Wins : 0  Losses : 0  Draws : 56");
    EXPECT_EQ(lines[3], "56 positions correct");
    EXPECT_EQ(lines[4], "0 positions failed");
}

TEST_F(MinorEndingsEvalTest, PositionsWithoutAKnownDrawDoNotScoreZero) {
    const std::vector<std::string> lines = evalTest("minor_endings_no_draws.epd");
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "156 valid FEN records read");
    EXPECT_EQ(lines[2].substr(lines[2].find("Draws")), "Draws : 0");
    EXPECT_EQ(lines[3], "156 positions correct");
    EXPECT_EQ(lines[4], "0 positions failed");
}

} // namespace
} // namespace zel
