// EPD runs: "loadepd" retries a file it cannot open, the "runepd" depth comes
// only from the words after the source, and a best move whose lowest-square
// piece is pinned names the other piece's move.
#include "board/board.h"
#include "board/fen.h"
#include "board/move_text.h"
#include "engine/engine.h"
#include "search_fixture.h"
#include "tools/epd.h"
#include "tools/epd_runs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zel {
namespace {

class LoadEpdTest : public ::testing::Test {
  protected:
    Engine &engine = testing_support::sharedEngine();
    const std::string name = "load_epd_test.epd";
    std::vector<int> sleeps;
    int failuresLeft = 0;

    void SetUp() override {
        std::ofstream out(name);
        out << "unused: the opener serves the lines\n";
        engine.storedEpdList = {"kept"};
    }
    void TearDown() override {
        std::filesystem::remove(name);
        engine.storedEpdList.clear();
    }
    // An opener that fails failuresLeft times, then serves two positions.
    EpdFileAccess access() {
        return {[this](const std::string &) -> std::unique_ptr<std::istream> {
                    if (failuresLeft > 0) {
                        --failuresLeft;
                        return nullptr;
                    }
                    return std::make_unique<std::istringstream>(
                        "4k3/8/8/8/8/8/8/4K3 w - - bm Kd2;\r\nno position\n"
                        "6k1/5ppp/8/8/8/8/8/R5K1 w - - bm Ra8;\n");
                },
                [this](int ms) { sleeps.push_back(ms); }};
    }
    int run(std::string &printed) {
        std::string line = "loadepd " + name;
        testing::internal::CaptureStdout();
        const int result = loadEpd(engine, line, access());
        printed = testing::internal::GetCapturedStdout();
        return result;
    }
};

TEST_F(LoadEpdTest, GivesUpAfterSixAttemptsAndKeepsTheList) {
    failuresLeft = 100;
    std::string printed;
    EXPECT_EQ(run(printed), -1);
    std::string expected;
    for (int left = 5; left >= 0; --left)
        expected += "Error opening file " + name + " " + std::to_string(left) + " left ...\n";
    expected += "No tries left. Giving up!\n";
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(sleeps, std::vector<int>(6, 1000));
    EXPECT_EQ(engine.storedEpdList, std::vector<std::string>{"kept"});
}

TEST_F(LoadEpdTest, ATryThatSucceedsStoresThePositions) {
    failuresLeft = 2;
    std::string printed;
    EXPECT_EQ(run(printed), 2);
    EXPECT_EQ(printed, "Error opening file " + name + " 5 left ...\n" + "Error opening file " +
                           name + " 4 left ...\n" + "2 positions loaded\n");
    EXPECT_EQ(sleeps.size(), 2u);
    EXPECT_EQ(engine.storedEpdList,
              (std::vector<std::string>{"4k3/8/8/8/8/8/8/4K3 w - - bm Kd2;",
                                        "6k1/5ppp/8/8/8/8/8/R5K1 w - - bm Ra8;"}));
}

TEST(RunEpdDepth, OnlyWordsAfterTheSourceCount) {
    const struct {
        std::vector<std::string> words;
        int depth;
    } cases[] = {
        {{"runepd", "f.epd"}, 1},
        {{"runepd", "f.epd", "-d2"}, 2},
        {{"runepd", "f.epd", "-q", "-d3"}, 3},
        {{"runepd", "f.epd", "-d3", "-d2"}, 3},
        {{"runepd", "f.epd", "-d4"}, 1},
        {{"runepd", "x-d3.epd"}, 1},
        {{"runepd", "f.epd", "x-d3"}, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(runEpdDepth(c.words), c.depth) << c.words[1];
}

// Two knights can go to d4; the lowest one (c2) is pinned by the bishop.
TEST(EpdBestMove, APinnedLowestCandidateGivesWayToTheLegalMove) {
    Board &board = *testing_support::sharedEngine().board;
    const std::string fen = "7k/8/8/8/4b3/8/2N1N3/1K6 w - - ";
    const struct {
        const char *san;
        const char *move; // "" for none
    } cases[] = {
        {"Nd4", "e2d4"},  // the only legal knight move to d4
        {"Ned4", "e2d4"}, // named by its file
        {"Ncd4", ""},     // only the pinned knight fits
        {"Nb4", ""},      // only the pinned knight reaches b4
        {"Ng3", "e2g3"},  // not pinned: as before
    };
    for (const auto &c : cases) {
        const Move move = parseEpdBestMove(board, fen + "bm " + c.san + ";");
        EXPECT_EQ(move == 0 ? std::string() : moveToText(move), c.move) << c.san;
    }
}

} // namespace
} // namespace zel
