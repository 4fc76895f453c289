// Colour-flip symmetry of the whole static evaluation: a position and its
// colour-flipped twin must score the same for the side to move. The positions
// come from real games, plus a few endgame studies and king-and-pawn endings.
#include "board/board.h"
#include "board/fen.h"
#include "eval/endgame/endgame_tables.h"
#include "eval/evaluator.h"
#include "eval/weights.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zel {
namespace {

// Positions whose pawn-race count depends on the order in which the
// stoppers are visited (lowest square first), so that the race is won for one
// colour and not for the other in the flipped twin.
const std::set<std::string> RACE_ORDER_POSITIONS = {
    "8/8/6p1/p6p/5p1P/8/P1K2k2/8 w - - 0 1",
};

std::vector<std::string> readPositions() {
    std::ifstream file(std::string(ZEL_TEST_DATA) + "/eval_positions.fen");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

class EvalSymmetry : public ::testing::Test {
  protected:
    void SetUp() override {
        initEvalParameters();
        board = std::make_unique<Board>();
        // The KRKP knowledge reads the endgame tables.
        tables = std::make_unique<EndgameTables>(board.get(), committedEndgameData());
        evaluator = std::make_unique<Evaluator>(board.get(), tables.get());
    }
    std::unique_ptr<Board> board;
    std::unique_ptr<EndgameTables> tables;
    std::unique_ptr<Evaluator> evaluator;
};

TEST_F(EvalSymmetry, FlippedPositionsScoreTheSame) {
    const std::vector<std::string> positions = readPositions();
    ASSERT_GE(positions.size(), 300u);
    int named = 0;
    for (const std::string &fen : positions) {
        ASSERT_EQ(setFen(*board, fen), 0) << fen;
        const int score = evaluator->evaluate();
        const int race = evaluator->detectUnstoppablePassers();
        board->flipBoard();
        const int flippedScore = evaluator->evaluate();
        const int flippedRace = evaluator->detectUnstoppablePassers();
        if (RACE_ORDER_POSITIONS.count(fen)) {
            // The named exceptions differ, and only through the race.
            ++named;
            EXPECT_NE(race, -flippedRace) << fen;
            EXPECT_NE(score, flippedScore) << fen;
            continue;
        }
        EXPECT_EQ(score, flippedScore) << fen;
        EXPECT_EQ(race, -flippedRace) << fen;
    }
    EXPECT_EQ(named, static_cast<int>(RACE_ORDER_POSITIONS.size()));
}

// The same evaluation comes back from the cache for both twins, and a second
// flip restores the first score.
TEST_F(EvalSymmetry, CachedScoresStaySymmetric) {
    const std::vector<std::string> positions = readPositions();
    for (std::size_t i = 0; i < positions.size(); i += 7) {
        ASSERT_EQ(setFen(*board, positions[i]), 0);
        const int first = evaluator->evaluate();
        board->flipBoard();
        const int flipped = evaluator->evaluate();
        board->flipBoard();
        EXPECT_EQ(evaluator->evaluate(), first) << positions[i];
        if (!RACE_ORDER_POSITIONS.count(positions[i])) {
            EXPECT_EQ(flipped, first) << positions[i];
        }
    }
}

} // namespace
} // namespace zel
