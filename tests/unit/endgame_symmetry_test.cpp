// A sweep over random legal positions of every endgame signature: the
// evaluation (known draws and specialised scores included) and the search
// gate give the same answer for a position, its colour-flipped twin and its
// left-right mirror. It also runs every score and probe under the sanitizer.
#include "search_fixture.h"

#include "board/names.h"
#include "engine/endgame_gate.h"
#include "eval/evaluator.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zel {
namespace {

using testing_support::SearchFixture;

// The White and Black men of a signature such as "KRPKR", as piece codes.
void menOf(const std::string &name, std::vector<int> &white, std::vector<int> &black) {
    const auto second = name.find('K', 1);
    auto codes = [](const std::string &letters, int color) {
        std::vector<int> result;
        for (const char letter : letters) {
            const std::string kinds = "PNBRQK";
            result.push_back(static_cast<int>(kinds.find(letter)) + 1 + 6 * color);
        }
        return result;
    };
    white = codes(name.substr(0, second), WHITE);
    black = codes(name.substr(second), BLACK);
}

class EndgameSymmetryTest : public SearchFixture {
  protected:
    struct Answer {
        int evaluation;
        bool decided;
        int gateScore;
    };

    // Sets the squares as given; false when the board does not take them.
    bool place(const int (&squares)[64], int side, int ply) {
        std::copy(std::begin(squares), std::end(squares), board.squares);
        board.sideToMove = side;
        board.gamePly = ply;
        board.initFromSquares(0, NO_SQUARE, 0);
        return board.isValidPosition();
    }

    Answer answer() {
        Answer result{engine.evaluator->evaluate(), false, 0};
        result.decided = probeEndgameGate(engine, result.gateScore);
        if (!result.decided) result.gateScore = 0;
        return result;
    }
};

TEST_F(EndgameSymmetryTest, EveryIdAgreesWithItsFlipAndMirror) {
    std::mt19937 random(20240917);
    for (int id = KK; id < ENDGAME_ID_COUNT; ++id) {
        std::vector<int> white, black;
        menOf(ENDGAME_ID_NAMES[id], white, black);
        std::vector<int> men = white;
        men.insert(men.end(), black.begin(), black.end());
        int placed = 0;
        for (int trial = 0; trial < 2000 && placed < 150; ++trial) {
            int squares[64] = {};
            bool fits = true;
            for (const int code : men) {
                const int square = static_cast<int>(random() % 64);
                const bool pawn = code == W_PAWN || code == B_PAWN;
                if (squares[square] != NO_PIECE || (pawn && (square < 8 || square >= 56))) {
                    fits = false;
                    break;
                }
                squares[square] = code;
            }
            const int side = static_cast<int>(random() % 2);
            const int ply = static_cast<int>(random() % 200);
            if (!fits || !place(squares, side, ply)) continue;
            ASSERT_EQ(board.currentState().endgameId, id) << ENDGAME_ID_NAMES[id];
            ++placed;
            const Answer original = answer();

            int flipped[64] = {};
            for (int square = 0; square < 64; ++square)
                flipped[square ^ 56] = PIECE_COLOR_SWAP[squares[square]];
            ASSERT_TRUE(place(flipped, 1 - side, ply));
            const Answer flip = answer();
            EXPECT_EQ(flip.evaluation, original.evaluation) << ENDGAME_ID_NAMES[id];
            EXPECT_EQ(flip.decided, original.decided) << ENDGAME_ID_NAMES[id];
            EXPECT_EQ(flip.gateScore, original.gateScore) << ENDGAME_ID_NAMES[id];

            int mirrored[64] = {};
            for (int square = 0; square < 64; ++square)
                mirrored[square ^ 7] = squares[square];
            ASSERT_TRUE(place(mirrored, side, ply));
            const Answer mirror = answer();
            EXPECT_EQ(mirror.evaluation, original.evaluation) << ENDGAME_ID_NAMES[id];
            EXPECT_EQ(mirror.decided, original.decided) << ENDGAME_ID_NAMES[id];
            EXPECT_EQ(mirror.gateScore, original.gateScore) << ENDGAME_ID_NAMES[id];
        }
        EXPECT_GE(placed, 100) << ENDGAME_ID_NAMES[id];
    }
}

} // namespace
} // namespace zel
