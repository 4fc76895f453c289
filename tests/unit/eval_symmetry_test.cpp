// Colour-flip symmetry of the whole static evaluation over positions from
// real games: a position and its colour-flipped twin must score the same for
// the side to move.
#include "board/board.h"
#include "board/fen.h"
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

std::vector<std::string> readPositions() {
    std::ifstream file(std::string(ZEL_TEST_DATA) + "/eval_positions.fen");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

TEST(EvalSymmetry, FlippedPositionsScoreTheSame) {
    initEvalParameters();
    auto board = std::make_unique<Board>();
    int history[13][64] = {};
    auto evaluator = std::make_unique<Evaluator>(board.get(), nullptr, history);

    const std::vector<std::string> positions = readPositions();
    ASSERT_GE(positions.size(), 300u);
    int failures = 0;
    for (const std::string &fen : positions) {
        ASSERT_EQ(setFen(*board, fen), 0) << fen;
        const int original = evaluator->evaluate();
        board->flipBoard();
        const int flipped = evaluator->evaluate();
        if (original != flipped) {
            ++failures;
            ADD_FAILURE() << fen << "  " << original << " vs flipped " << flipped;
        }
    }
    EXPECT_EQ(failures, 0);
}

} // namespace
} // namespace zel
