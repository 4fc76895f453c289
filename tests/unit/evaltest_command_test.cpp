// "evaltest": each position scored as it stands, flipped, and flipped and
// mirrored; the summary on the console and, for a file, evaltest.log line by
// line. The expected scores come from a board and evaluator of the test's own.
#include "tools/evaltest_command.h"

#include "board/board.h"
#include "board/fen.h"
#include "eval/evaluator.h"
#include "search_fixture.h"
#include "tools/epd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace zel {
namespace {

const std::string DATA_FILE = std::string(ZEL_TEST_DATA) + "/evaltest_positions.epd";

std::vector<std::string> linesOf(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Each test runs in an empty working directory of its own, where the log goes.
class EvalTestCommand : public ::testing::Test {
  protected:
    Engine &engine = testing_support::sharedEngine();
    std::string previousDirectory;
    std::string directory;
    // The oracle: a board and evaluator apart from the engine's.
    std::unique_ptr<Board> board = std::make_unique<Board>();
    std::unique_ptr<Evaluator> evaluator = std::make_unique<Evaluator>(board.get(), nullptr);

    void SetUp() override {
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        previousDirectory = buffer;
        char pattern[] = "/tmp/zel-evaltest-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        ASSERT_EQ(chdir(directory.c_str()), 0);
    }
    void TearDown() override {
        std::remove(EVALTEST_LOG_NAME);
        EXPECT_EQ(chdir(previousDirectory.c_str()), 0);
        rmdir(directory.c_str());
    }

    std::vector<std::string> run(const std::string &command) {
        std::string line = command;
        testing::internal::CaptureStdout();
        handleEvalTest(engine, line);
        return linesOf(testing::internal::GetCapturedStdout());
    }

    static bool logExists() { return std::ifstream(EVALTEST_LOG_NAME).is_open(); }

    // Scores of the position, of its colour flip, and of the flip mirrored.
    std::vector<int> scores(const std::string &fen) {
        EXPECT_EQ(setFen(*board, fen), 0) << fen;
        std::vector<int> result{evaluator->evaluate()};
        board->flipBoard();
        result.push_back(evaluator->evaluate());
        board->mirrorBoard(true, false);
        result.push_back(evaluator->evaluate());
        return result;
    }
    std::string cp(int score) { return "cp " + std::to_string(score); }
};

TEST_F(EvalTestCommand, FileRunWritesEveryPositionToTheLog) {
    const std::string first = "1kr5/3n4/q3p2p/p2n2p1/PppB1P2/5BP1/1P2Q2P/3R2K1 w - - bm f5; "
                              "id \"Undermine.001\";";
    const std::string castling =
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
    // The pawn race is counted differently for the two colours.
    const std::string race = "8/8/6p1/p6p/5p1P/8/P1K2k2/8 w - - 0 1";
    const std::string blackCastling = "4k2r/8/6p1/p6p/5p1P/8/P1K5/8 b k - 0 1";
    const std::string enPassant = "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1";

    const std::vector<int> firstScores = scores(first);
    const std::vector<int> castlingScores = scores(castling);
    const std::vector<int> raceScores = scores(race);
    const std::vector<int> blackScores = scores(blackCastling);
    const std::vector<int> epScores = scores(enPassant);
    for (const auto *symmetric : {&firstScores, &castlingScores, &blackScores, &epScores}) {
        ASSERT_EQ((*symmetric)[0], (*symmetric)[1]);
        ASSERT_EQ((*symmetric)[0], (*symmetric)[2]);
    }
    ASSERT_NE(raceScores[0], raceScores[1]);
    int wins = 0, losses = 0;
    for (const int score :
         {firstScores[0], castlingScores[0], raceScores[0], blackScores[0], epScores[0]}) {
        ASSERT_NE(score, 0);
        (score > 0 ? wins : losses) += 1;
    }
    const std::string outcome =
        "Wins : " + std::to_string(wins) + "  Losses : " + std::to_string(losses) + "  Draws : 0";

    // Six lines pass the FEN shape test; the one whose position is illegal
    // (Black in check with White to move) is then skipped, not scored as the
    // position before it.
    EXPECT_EQ(run("evaltest " + DATA_FILE),
              (std::vector<std::string>{
                  "Reading FEN positions from epd file " + DATA_FILE + " ...",
                  "6 valid FEN records read",
                  outcome,
                  "4 positions correct",
                  "1 positions failed",
                  "2 positions could not be flopped (casteling rights present)",
                  "Writing results to evaltest.log",
                  "7  entries written to logfile",
              }));

    std::ifstream log(EVALTEST_LOG_NAME);
    ASSERT_TRUE(log.is_open());
    std::stringstream text;
    text << log.rdbuf();
    const std::string rule(74, '*');
    EXPECT_EQ(linesOf(text.str()), (std::vector<std::string>{
                                       rule,
                                       " Evaluation Test on epd file " + DATA_FILE,
                                       rule,
                                       "",
                                       outcome,
                                       "",
                                       " Eval Errors : 1",
                                       "",
                                       "   1  " + race + "     scores = " + cp(raceScores[0]) +
                                           " : " + cp(raceScores[1]) + " : " + cp(raceScores[2]),
                                       "",
                                       " Correct Evaluations : 4",
                                       "",
                                       "   1  " + first + "  score = " + cp(firstScores[0]),
                                       "   2  " + castling + "  score = " + cp(castlingScores[0]),
                                       "   3  " + blackCastling + "  score = " + cp(blackScores[0]),
                                       "   4  " + enPassant + "  score = " + cp(epScores[0]),
                                       "",
                                       " Failed flop positions : 2",
                                       "",
                                       "   1  " + castling + "   flop failed",
                                       "   2  " + blackCastling + "   flop failed",
                                   }));
    EXPECT_EQ(text.str().back(), '\n');

    // The board keeps the last position flipped and mirrored: the en-passant
    // square went from d6 to d3 with the flip and to e3 with the mirror.
    EXPECT_EQ(toFen(*engine.board), "3k4/8/8/8/3pP3/8/8/3K4 b - e3 0 1");
}

TEST_F(EvalTestCommand, EndgameScoresInTheLog) {
    // KBNK for each side to move, two knights, queens each for each side to
    // move: the specialised scores and known draws as they stand.
    const std::string file = std::string(ZEL_TEST_DATA) + "/evaltest_endgames.epd";
    const std::string kbnk = "7N/8/8/8/5B2/8/2K5/k7";
    const std::string kqkq = "8/8/3k4/8/8/7K/8/3q1Q2";
    const std::vector<std::string> lines = run("evaltest " + file);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "Wins : 3  Losses : 1  Draws : 1");
    std::ifstream log(EVALTEST_LOG_NAME);
    ASSERT_TRUE(log.is_open());
    std::stringstream text;
    text << log.rdbuf();
    const std::vector<std::string> logged = linesOf(text.str());
    const std::vector<std::string> correct = {
        "   1  " + kbnk + " w - - 0 1  score = cp 1019",
        "   2  " + kbnk + " b - - 0 1  score = cp -1019",
        "   3  8/8/3k4/n7/8/3K4/3N4/8 w - - 0 1  score = cp 0",
        "   4  " + kqkq + " w - - 0 1  score = cp 25",
        "   5  " + kqkq + " b - - 0 1  score = cp 25",
    };
    const auto start = std::find(logged.begin(), logged.end(), " Correct Evaluations : 5");
    ASSERT_NE(start, logged.end());
    EXPECT_EQ(std::vector<std::string>(start + 2, start + 7), correct);
}

TEST_F(EvalTestCommand, BuiltInSuiteWithoutAFileWritesNoLog) {
    int wins = 0, losses = 0, draws = 0, flopFailed = 0;
    for (const char *line : InternalEpdSuite) {
        const std::vector<int> s = scores(line);
        ASSERT_EQ(s[0], s[1]) << line;
        (s[0] > 0 ? wins : s[0] < 0 ? losses : draws) += 1;
        if (std::string(line).find(" k - ") != std::string::npos) ++flopFailed;
    }
    ASSERT_EQ(flopFailed, 2);
    EXPECT_EQ(run("evaltest"),
              (std::vector<std::string>{
                  "usage: evaltest <filename.epd>",
                  "No filename specified. Using internal set of 10 positions",
                  "10 valid FEN records read",
                  "Wins : " + std::to_string(wins) + "  Losses : " + std::to_string(losses) +
                      "  Draws : " + std::to_string(draws),
                  "10 positions correct",
                  "0 positions failed",
                  "2 positions could not be flopped (casteling rights present)",
              }));
    EXPECT_FALSE(logExists());
}

TEST_F(EvalTestCommand, ExtraWordsOrAMissingFileTestNothing) {
    // A third word: no positions, all counts 0, no log, even for a real file.
    EXPECT_EQ(run("evaltest " + DATA_FILE + " more"),
              (std::vector<std::string>{
                  "0 valid FEN records read",
                  "Wins : 0  Losses : 0  Draws : 0",
                  "0 positions correct",
                  "0 positions failed",
                  "0 positions could not be flopped (casteling rights present)",
              }));
    EXPECT_FALSE(logExists());
    EXPECT_EQ(run("evaltest no-such-file.epd"),
              (std::vector<std::string>{"File no-such-file.epd not found"}));
    EXPECT_FALSE(logExists());
}

} // namespace
} // namespace zel
