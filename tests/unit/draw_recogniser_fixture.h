// A board, an evaluator and the endgame tables shared by the draw recogniser
// tests, with the colour-flipped and mirrored twins of a position and random
// legal positions of a material signature.
#pragma once

#include "board/bitboard.h"
#include "board/board.h"
#include "board/fen.h"
#include "eval/endgame/endgame_tables.h"
#include "eval/endgame/recognisers.h"
#include "eval/evaluator.h"
#include "eval/weights.h"

#include "endgame_objects.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace zel {

// A position with the answer and the deciding rule a recogniser must give.
struct RuleCase {
    const char *fen;
    bool draw;
    const char *rule;
};

class DrawRecogniserTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        testing_support::EndgameObjects &objects = testing_support::endgameObjects();
        board = objects.board.get();
        endgameTables = objects.tables.get();
        evaluator = objects.evaluator.get();
    }

    // What the recognisers read: the board, the evaluator's tables and the
    // endgame tables.
    static EndgameContext context() { return {*board, evaluator->tables, *endgameTables}; }

    // Sets the position of a FEN that must be accepted.
    static void load(const std::string &fen) { ASSERT_EQ(setFen(*board, fen), 0) << fen; }

    // The colour-flipped twin: ranks mirrored, colours swapped, the other side to move.
    static std::string flippedFen(const std::string &fen) {
        load(fen);
        board->flipBoard();
        return toFen(*board);
    }
    // The left-right mirror image.
    static std::string mirroredFen(const std::string &fen) {
        load(fen);
        board->mirrorBoard(true, false);
        return toFen(*board);
    }
    // The same position with the other side to move.
    static std::string otherSideFen(const std::string &fen) {
        std::string text = fen;
        const std::size_t side = text.find(' ') + 1;
        text[side] = text[side] == 'w' ? 'b' : 'w';
        return text;
    }

    // Sets a random legal position of the men (piece codes; the two kings
    // are added) with a random side to move: pawns stay off ranks 1 and 8 and
    // the side not to move is not in check.
    static void loadRandomPosition(std::mt19937 &rng, std::initializer_list<int> men) {
        std::uniform_int_distribution<int> squareOf(0, 63);
        for (;;) {
            for (int &square : board->squares)
                square = NO_PIECE;
            std::vector<int> codes{W_KING, B_KING};
            codes.insert(codes.end(), men.begin(), men.end());
            bool placed = true;
            for (int code : codes) {
                const int square = squareOf(rng);
                const bool pawn = code == W_PAWN || code == B_PAWN;
                if (board->squares[square] != NO_PIECE || (pawn && (square < 8 || square >= 56))) {
                    placed = false;
                    break;
                }
                board->squares[square] = code;
            }
            if (!placed) continue;
            board->sideToMove = static_cast<int>(rng() & 1);
            board->gamePly = 0;
            board->initFromSquares(0, NO_SQUARE, 0);
            if (board->isValidPosition()) return;
        }
    }

    // Each case gives its answer and rule on the position, on its
    // colour-flipped twin and on its mirror image; the plain recogniser that
    // the searches call gives the same answer.
    template <typename Verdict, typename Plain>
    static void expectRuleTable(std::span<const RuleCase> cases, Verdict verdict, Plain plain) {
        for (const RuleCase &c : cases) {
            for (const std::string &fen :
                 {std::string(c.fen), flippedFen(c.fen), mirroredFen(c.fen)}) {
                load(fen);
                const DrawVerdict answer = verdict();
                EXPECT_EQ(answer.draw, c.draw) << fen;
                EXPECT_STREQ(answer.rule.text(), c.rule) << fen;
                EXPECT_EQ(plain(), c.draw) << fen;
                // The evaluation and the quiescence gate go by the same answer.
                EXPECT_EQ(isKnownDraw(context()), c.draw) << fen;
                if (c.draw) {
                    EXPECT_EQ(evaluator->evaluate(), 0) << fen;
                }
            }
        }
    }

    // The loaded position answers as its colour-flipped twin and its mirror
    // image, rule for rule.
    template <typename Verdict> static void expectTwinsAgree(Verdict verdict) {
        const std::string fen = toFen(*board);
        const DrawVerdict answer = verdict();
        for (const std::string &twin : {flippedFen(fen), mirroredFen(fen)}) {
            load(twin);
            const DrawVerdict other = verdict();
            ASSERT_EQ(other.draw, answer.draw) << fen << " / " << twin;
            ASSERT_STREQ(other.rule.text(), answer.rule.text()) << fen << " / " << twin;
        }
    }

    // Random legal positions of the men, either colour the stronger, through
    // the recogniser, the known-draw test and the whole evaluation: all leave
    // the position as it was, a known draw evaluates to 0, and the recogniser
    // answers the same when asked again. Run in the
    // sanitizer build it also shows that no table is read out of range.
    template <typename Recogniser>
    static void sweepThroughEvaluation(unsigned seed, std::initializer_list<int> men, int count,
                                       Recogniser recognise) {
        std::mt19937 rng(seed);
        for (int i = 0; i < count; ++i) {
            loadRandomPosition(rng, men);
            if (rng() & 1) board->flipBoard();
            const std::uint64_t key = board->currentState().positionKey;
            const bool first = recognise();
            ASSERT_EQ(isKnownDraw(context()), first) << toFen(*board);
            const int score = evaluator->evaluate();
            ASSERT_EQ(recognise(), first) << toFen(*board);
            if (first) {
                ASSERT_EQ(score, 0) << toFen(*board);
            }
            ASSERT_LT(score < 0 ? -score : score, MATE_BOUND) << toFen(*board);
            ASSERT_EQ(board->currentState().positionKey, key) << toFen(*board);
        }
    }

    static Board *board;
    static EndgameTables *endgameTables;
    static Evaluator *evaluator;
};

inline Board *DrawRecogniserTest::board = nullptr;
inline EndgameTables *DrawRecogniserTest::endgameTables = nullptr;
inline Evaluator *DrawRecogniserTest::evaluator = nullptr;

} // namespace zel
