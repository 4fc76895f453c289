// "bench": its suite, the solved test, and the report of a small run.
#include "board/board.h"
#include "board/fen.h"
#include "board/move_text.h"
#include "board/text_utils.h"
#include "search_fixture.h"
#include "tools/bench.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace zel {
namespace {

// Every FEN sets up, and every expected word is the short algebraic text of
// a legal move there.
TEST(BenchSuiteTest, PositionsSetUpAndExpectedMovesAreLegal) {
    Board &board = *testing_support::sharedEngine().board;
    for (const BenchPosition &p : BenchSuite) {
        ASSERT_EQ(setFen(board, p.fen), 0) << p.fen;
        EXPECT_EQ(p.depth, BENCH_DEPTH);
        std::vector<std::string> legal;
        const MoveList list = board.legalMoveList();
        for (int i = 0; i < list.count; ++i)
            legal.push_back(moveToShortSan(list.moves[i]));
        std::istringstream words(p.expected);
        std::string word;
        while (words >> word)
            EXPECT_NE(std::find(legal.begin(), legal.end(), word), legal.end())
                << p.fen << ": " << word;
    }
}

TEST(BenchSuiteTest, SolvedIsASubstringTestOnTheShortText) {
    Board &board = *testing_support::sharedEngine().board;
    const struct {
        const char *fen;
        const char *move;
        const char *expected;
        bool solved;
    } cases[] = {
        // A pawn move to d5 "solves" an expected knight move to d5.
        {"4k3/8/8/8/3P4/8/8/4K3 w - - 0 1", "d4d5", "Nd5", true},
        // A pawn capture is written with two file letters: never in a suite text.
        {"4k3/8/8/4p3/3P4/8/8/4K3 w - - 0 1", "d4e5", "e5 dxe5 exd5", false},
        {"4k3/8/8/8/8/5N2/8/4K3 w - - 0 1", "f3d4", "d4 e4 Nd4", true},
        {"4k3/8/8/8/8/5N2/8/4K3 w - - 0 1", "f3e5", "Qd2 Qe1", false},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(setFen(board, c.fen), 0);
        const Move move = textToMove(board.squares, c.move);
        EXPECT_EQ(benchMoveSolves(move, c.expected), c.solved) << c.move << " in " << c.expected;
    }
}

// Two positions at depth 3: the report's layout, and a Total line that adds
// up the rows.
TEST(BenchReportTest, SmallRunPrintsTheReportAndItsTotals) {
    Engine &engine = testing_support::sharedEngine();
    testing::internal::CaptureStdout();
    runBench(engine, BenchSuite, 2, 3);
    const std::string out = testing::internal::GetCapturedStdout();

    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Running Zel benchmark...");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], std::string(78, '-'));
    EXPECT_EQ(lines[3], "Pos. 1/2  " + std::string(BenchSuite[0].fen) + "  depth : 3");
    EXPECT_EQ(lines[4], std::string(78, '-'));

    const auto title =
        std::find(lines.begin(), lines.end(), "Benchmark results for " + buildEngineName());
    ASSERT_NE(title, lines.end());
    ASSERT_GE(lines.end() - title, 10);
    EXPECT_EQ(*(title - 1), "");
    EXPECT_EQ(*(title + 1), "");
    const std::string separator = " " + std::string(58, '-');
    EXPECT_EQ(*(title + 2), separator);
    EXPECT_EQ(*(title + 3), " #          nodes           time      move    score  solved");
    EXPECT_EQ(*(title + 4), separator);
    const std::regex row(
        R"( #   ([12])   ([ 0-9.]{11})     ([ 0-9.]{7}) ms   (.{5})  ([ 0-9.-]{6})     (Yes|No ))");
    std::int64_t sum = 0;
    for (int i = 0; i < 2; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(*(title + 5 + i), m, row)) << *(title + 5 + i);
        std::string digits = m[2].str();
        digits.erase(std::remove_if(digits.begin(), digits.end(),
                                    [](char c) { return c == '.' || c == ' '; }),
                     digits.end());
        sum += std::stoll(digits);
    }
    EXPECT_EQ(*(title + 7), separator);
    const std::regex total(
        R"( Total   ([ 0-9.]{11})     ([ 0-9.]{7}) ms  ([ 0-9.]{10}) nps  ([ 0-9]{3})/02)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(*(title + 8), m, total)) << *(title + 8);
    EXPECT_EQ(m[1].str(), groupedNumberRight(sum, 11));
    EXPECT_EQ(*(title + 9), separator);
    // Two searches, each with its bestmove line, also without quiet output.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string &l) { return l.rfind("bestmove ", 0) == 0; }),
              2);
}

} // namespace
} // namespace zel
