// Two minor pieces against a rook: the rule lists of two knights, bishop and
// knight and two bishops, with either side to move. Every case is also played
// colour-flipped and mirrored.
#include "recogniser_test_support.h"

namespace zel {
namespace {

using testing_support::Fingerprint;
using testing_support::RecogniserSuite;
using testing_support::VerdictMethod;

class TwoMinorsRookTest : public RecogniserSuite {
  protected:
    static void expect(std::initializer_list<testing_support::VerdictCase> cases) {
        expectCases(&Evaluator::twoMinorsKRVerdict, cases);
    }
};

TEST_F(TwoMinorsRookTest, NotQuietIsNoDrawBeforeAnyRule) {
    expect({
        // The rook side to move attacks a knight.
        {"8/8/R3k3/8/1n6/5K2/6n1/8 b - - 0 1", false, "1"},
        // The minor side in check.
        {"1Rb5/7K/8/k7/8/8/n7/8 w - - 0 1", false, "1"},
        // The minor side to move could take the rook.
        {"8/8/8/8/8/k2r4/8/2K2B1B w - - 0 1", false, "1"},
    });
}

TEST_F(TwoMinorsRookTest, TwoKnightsEitherSideToMove) {
    expect({
        // 2: a knight can fork king and rook (b5, d5) and the rook side's
        // king keeps b2, b3, b4 and d4.
        {"8/2R5/5n2/8/8/n1K5/4k3/8 b - - 0 1", true, "2"},
        {"5N2/6K1/8/8/3k1r2/2N5/8/8 w - - 0 1", true, "2"},
        // 3: the b8 knight on the edge, the knights 6 + 4 away from their king.
        {"1n6/8/2nK4/2R5/8/8/6k1/8 b - - 0 1", false, "3"},
        {"2r2N2/8/8/8/8/1N2k3/8/6K1 w - - 0 1", false, "3"},
        // 4: the knights' king on d1 has no free square.
        {"8/8/8/8/8/3n4/7R/1K1kn3 b - - 0 1", false, "4"},
        {"8/8/8/4k3/8/1N6/5r2/6NK w - - 0 1", false, "4"},
    });
}

TEST_F(TwoMinorsRookTest, MinorSideToMoveAllPairs) {
    expect({
        {"8/8/8/K1k5/3N1N1r/8/8/8 w - - 0 1", false, "5"},
        {"7b/4n3/8/k1K5/8/7R/8/8 b - - 0 1", false, "5"},
        {"3r4/1k6/8/8/8/8/3NN3/3K4 w - - 0 1", false, "6"},
        {"7K/4k3/8/8/8/4b3/4R1b1/8 b - - 0 1", false, "6"},
        {"K5n1/8/8/4k3/8/8/5R2/n7 b - - 0 1", false, "7"},
        {"4r3/6B1/1B6/8/2K5/k7/8/8 w - - 0 1", false, "7"},
        // 7: the rook on h5 takes a square of its own king, which keeps
        // only g5, g6 and g7.
        {"8/8/1KB4k/6Nr/8/8/8/8 w - - 0 1", false, "7"},
    });
}

TEST_F(TwoMinorsRookTest, MinorSideToMoveWithABishop) {
    expect({
        {"8/8/1k3B2/7N/8/1K6/8/6r1 w - - 0 1", false, "8"},
        {"8/1b6/4K3/8/8/bR6/8/2k5 b - - 0 1", false, "8"},
        {"8/8/1k6/1r2N3/8/1BK5/8/8 w - - 0 1", false, "9"},
        {"8/8/7b/4b3/8/3k4/8/4R1K1 b - - 0 1", false, "9"},
        {"6N1/8/k7/8/8/6r1/4K3/5B2 w - - 0 1", false, "10"},
        {"8/4KR2/8/6k1/4b2b/8/8/8 b - - 0 1", false, "10"},
    });
}

TEST_F(TwoMinorsRookTest, TwoBishopsMinorSideToMove) {
    expect({
        {"k7/7K/8/7b/8/8/3R4/3b4 b - - 0 1", false, "13"},
        {"8/7r/8/7k/8/5K2/4B2B/8 w - - 0 1", false, "14"},
        {"3K2k1/8/7R/8/2b5/3b4/8/8 b - - 0 1", false, "15"},
        {"2BB4/8/8/8/2k5/8/K7/2r5 w - - 0 1", false, "15"},
        {"3K4/8/8/1R6/1b6/2b1k3/8/8 b - - 0 1", true, "16"},
        {"5B2/8/8/7B/8/5K2/k7/2r5 w - - 0 1", true, "16"},
        {"2K5/8/rk6/8/5B2/8/B7/8 w - - 0 1", false, "17"},
        {"4R3/4b3/1K5k/8/1b6/8/8/8 b - - 0 1", true, "18"},
        {"5K2/8/7k/B7/8/8/8/B6r w - - 0 1", true, "19"},
        {"5K2/8/7k/5R2/8/8/8/b5b1 b - - 0 1", true, "20"},
    });
}

TEST_F(TwoMinorsRookTest, BishopAndKnightMinorSideToMove) {
    expect({
        // 22: the knight on d2 masks the bishop's check on b4; Nf3 uncovers
        // it and forks the e5 rook.
        {"8/8/8/4r3/1k6/8/3N3K/4B3 w - - 0 1", false, "22"},
        {"8/5R2/8/1K6/8/3n4/4k3/5b2 b - - 0 1", false, "22"},
        {"8/2R5/5n2/8/8/b1K5/4k3/8 b - - 0 1", false, "23"},
        {"5B2/6K1/8/8/3k1r2/2N5/8/8 w - - 0 1", false, "23"},
        // 24: the knight masks the bishop's attack on the rook, a knight
        // check on c5 uncovers it, and the rook side's king has no escape.
        {"6r1/8/8/4K3/8/1N1k4/B7/8 w - - 0 1", false, "24"},
        {"7k/1b6/8/6R1/3K4/8/8/1n6 b - - 0 1", false, "25"},
        {"2r4N/8/8/1k6/8/8/8/KB6 w - - 0 1", false, "25"},
        {"5r2/3K4/8/8/3k4/8/1N6/B7 w - - 0 1", false, "26"},
        {"4N3/5r2/8/6B1/8/2k5/8/2K5 w - - 0 1", false, "27"},
        // 28: the minor king on d1, the rook side's king on g1 three files
        // away, the knight d2 beside it, the bishop d3 above, the rook g8.
        {"6r1/8/8/8/8/3B4/3N4/3K2k1 w - - 0 1", false, "28"},
        // 29: MK c2, the rook a knight's move away on e3, RK on h5 with a
        // knight check on f4 or g7, the bishop on a4.
        {"8/8/4N3/7k/B7/4r3/2K5/8 w - - 0 1", false, "29"},
        {"3K4/2n5/8/7b/4R3/6k1/8/8 b - - 0 1", false, "29"},
        // 30: MK d2, RK g1, the knight c1 on RK's rank, the rook h7.
        {"8/7r/3B4/8/8/8/3K4/2N3k1 w - - 0 1", false, "30"},
        {"8/5bR1/8/8/5n2/8/8/1k2K3 b - - 0 1", false, "31"},
        {"3K4/8/8/1R6/1n6/2b1k3/8/8 b - - 0 1", true, "32"},
        {"5N2/8/8/7B/8/5K2/k7/2r5 w - - 0 1", true, "32"},
    });
}

// With check squares none of which lies within 2 of the minor king there is
// no square to escape from: the three final tests decide. A knight check that
// uncovers the bishop on the rook then wins it when the bishop is in the
// corner, and is no win from b2.
TEST_F(TwoMinorsRookTest, KnightCheckUncoveringTheBishopFarFromTheMinorKing) {
    expect({
        // Checks on b5 and f5, the minor king on h1: the bishop in the corner.
        {"8/8/3k1r2/8/3N4/8/8/B6K w - - 0 1", false, "24"},
        // The same with the bishop on b2: none of the three tests holds.
        {"8/8/3k1r2/8/3N4/8/1B6/7K w - - 0 1", true, "32"},
        // A check square near the minor king (e4) from which the rook side's
        // king escapes to d3 or e3: no win.
        {"8/8/8/6K1/7B/8/3k1N2/4r3 w - - 0 1", true, "32"},
        // The check on g6 leaves the king no escape, but the rook is off the
        // edge, not a knight's move away in the outer band, and the bishop is
        // not in a corner.
        {"6K1/4k3/5r2/4N3/8/8/1B6/8 w - - 0 1", true, "32"},
    });
}

TEST_F(TwoMinorsRookTest, TwoKnightsMinorSideToMove) {
    expect({
        {"4k3/8/8/7K/5r1N/8/8/2N5 w - - 0 1", false, "31"},
        {"8/5k2/8/8/1N4r1/6N1/1K6/8 w - - 0 1", false, "33.1"},
        {"8/8/n7/1K6/7k/R6n/8/8 b - - 0 1", false, "33.1"},
        {"n2k3n/8/8/K7/8/8/8/1R6 b - - 0 1", false, "33.2"},
        {"8/8/8/5N2/8/2k5/6r1/NK6 w - - 0 1", false, "33.3"},
        {"2nk1n2/8/5K2/8/8/8/5R2/8 b - - 0 1", false, "33.4"},
        // 33.5: MK d1 and RK d3 on light squares, both knights on dark
        // ring-1 squares off the long diagonals.
        {"r7/4N3/8/8/8/3k2N1/8/3K4 w - - 0 1", false, "33.5"},
        {"8/nK6/6R1/3k4/8/8/8/7n b - - 0 1", false, "34"},
        {"8/6k1/8/8/4K3/1r6/1N6/7N w - - 0 1", false, "34"},
        {"4R3/4n3/1K5k/8/1n6/8/8/8 b - - 0 1", true, "34"},
        {"5N2/8/8/7N/8/5K2/k7/2r5 w - - 0 1", true, "34"},
    });
}

TEST_F(TwoMinorsRookTest, RookSideToMoveAllPairs) {
    expect({
        {"4k3/2K2n2/8/8/8/5n2/8/2R5 w - - 0 1", false, "40"},
        {"7K/8/5k2/4r3/3B4/8/8/5N2 b - - 0 1", false, "40"},
        {"2K2k2/8/8/5N2/7r/8/3N4/8 b - - 0 1", false, "41"},
        {"8/k7/1r6/4B3/8/8/5K2/N7 b - - 0 1", false, "41"},
        {"KR6/8/3b4/2b5/8/8/8/4k3 w - - 0 1", false, "41"},
    });
}

// Rule 41 asks whether the rook reaches a checking square: a square that a
// rook on the minor king's square would reach through the men on the board.
TEST_F(TwoMinorsRookTest, CheckingSquaresAreSeenThroughTheMen) {
    expect({
        // The knight on e6 and the bishop on f4 block the king's lines to e8
        // and h4: the h8 rook has no check, so the boxed-in king on a1 loses.
        {"7r/8/4N3/8/4KB2/8/8/k7 b - - 0 1", false, "41"},
        // With the knight on c6 the rook checks from e8.
        {"7r/8/2N5/8/4KB2/8/8/k7 b - - 0 1", true, "57"},
    });
}

TEST_F(TwoMinorsRookTest, RookSideToMoveWithABishop) {
    expect({
        {"8/8/5n2/5k2/8/b7/1R6/2K5 w - - 0 1", false, "42"},
        {"8/8/8/2K2B2/6r1/7k/4B3/8 b - - 0 1", false, "42"},
        {"8/8/8/7b/8/6n1/1K3k2/1R6 w - - 0 1", false, "43"},
        {"8/5r2/1K6/5k2/8/B1B5/8/8 b - - 0 1", false, "43"},
        // 44: everything on the a-file, both minors beside their king.
        {"r7/k7/8/1B6/K7/1N6/8/8 b - - 0 1", false, "44"},
    });
}

TEST_F(TwoMinorsRookTest, TwoBishopsRookSideToMove) {
    expect({
        {"3r3k/B7/8/8/8/8/1K5B/8 b - - 0 1", true, "45"},
        {"8/8/3k3K/2b5/8/8/2b5/6R1 w - - 0 1", true, "45"},
        {"8/8/4b3/3b4/8/K7/3k4/6R1 w - - 0 1", true, "46"},
        {"3K4/6k1/8/5B2/8/4r3/2B5/8 b - - 0 1", true, "46"},
        {"8/8/7r/8/2B3k1/8/B7/2K5 b - - 0 1", true, "47"},
        {"8/8/8/1B6/2B5/K7/8/k3r3 b - - 0 1", false, "48"},
        {"3b3K/8/7k/8/2b5/8/1R6/8 w - - 0 1", false, "48"},
        // No bishop on a ring-2 cross square of the other colour, which
        // alone would be a draw, but the a-file rook pins the minor king's
        // side to the edge first.
        {"r7/k7/8/1B6/K7/1B6/8/8 b - - 0 1", false, "44"},
    });
}

TEST_F(TwoMinorsRookTest, BishopAndKnightRookSideToMove) {
    expect({
        {"K7/8/1N6/8/3rk3/8/B7/8 b - - 0 1", false, "49"},
        {"7n/6R1/8/8/K7/8/1b6/7k w - - 0 1", false, "49"},
        {"3r3k/N7/8/8/8/8/1K5B/8 b - - 0 1", false, "50"},
        {"7B/6N1/8/8/3k4/4r3/7K/8 b - - 0 1", false, "51"},
        {"5k2/8/8/2R5/4K3/8/6n1/7b w - - 0 1", false, "51"},
        {"1K6/3BN3/8/8/8/8/8/4k2r b - - 0 1", false, "52"},
        {"3k4/1b6/3n2K1/8/7R/8/8/8 w - - 0 1", false, "52"},
        {"4n3/8/8/1K6/8/1k6/3R4/b7 w - - 0 1", false, "53"},
        {"n7/8/k2K2R1/5b2/8/8/8/8 w - - 0 1", false, "54"},
        {"4N3/6K1/8/6k1/3B4/8/6r1/8 b - - 0 1", false, "55"},
        {"1K5N/3B4/8/2k5/8/8/2r5/8 b - - 0 1", false, "56"},
        {"b7/8/8/8/6K1/7R/6k1/n7 w - - 0 1", false, "57"},
        {"8/8/3k3K/2b5/8/8/2n5/6R1 w - - 0 1", true, "57"},
        {"B5k1/1N6/8/8/8/3r4/4K3/8 b - - 0 1", true, "57"},
    });
}

TEST_F(TwoMinorsRookTest, TwoKnightsRookSideToMove) {
    expect({
        {"8/8/7r/8/2N3k1/8/N7/2K5 b - - 0 1", false, "60.1"},
        {"6n1/8/8/8/n7/k7/7K/7R w - - 0 1", false, "60.2"},
        {"8/4N3/8/8/3k2N1/8/1r6/3K4 b - - 0 1", false, "60.3"},
        {"8/8/1N3N2/8/8/8/rk6/7K b - - 0 1", false, "60.4"},
        {"8/5N2/8/5k2/8/8/K1N5/4r3 b - - 0 1", false, "60.5"},
        {"6K1/8/8/1N6/4N2k/8/r7/8 b - - 0 1", false, "60.6"},
        {"1N6/8/K2k4/4r3/8/8/6N1/8 b - - 0 1", false, "60.7"},
        {"5k2/8/7K/8/5N2/4N3/8/3r4 b - - 0 1", false, "60.8"},
        {"8/6k1/8/1N6/1K6/3r4/4N3/8 b - - 0 1", false, "61.1"},
        {"8/8/3N1N2/8/8/2k3r1/4K3/8 b - - 0 1", false, "61.2"},
        {"8/5k2/8/2R5/5n1n/8/1K6/8 w - - 0 1", false, "61.3"},
        {"1n6/4k3/8/8/R3K2n/8/8/8 w - - 0 1", false, "61.4"},
        {"8/8/5n2/5k2/8/n7/1R6/2K5 w - - 0 1", false, "62"},
        {"R7/8/8/1K2k1n1/8/8/7n/8 w - - 0 1", false, "63"},
        {"8/8/3k3K/2n5/8/8/2n5/6R1 w - - 0 1", true, "64"},
        {"5N2/8/2K1N3/8/8/8/3r4/5k2 b - - 0 1", true, "64"},
    });
}

TEST_F(TwoMinorsRookTest, AnswersMatchColourFlippedAndMirroredTwins) {
    const VerdictMethod method = &Evaluator::twoMinorsKRVerdict;
    expectSymmetricAnswers(method, {W_KNIGHT, W_KNIGHT}, {W_ROOK}, 31, 4000);
    expectSymmetricAnswers(method, {W_BISHOP, W_KNIGHT}, {W_ROOK}, 32, 4000);
    expectSymmetricAnswers(method, {W_BISHOP, W_BISHOP}, {W_ROOK}, 33, 4000);
}

// Recorded over 20,000 random positions of each pair: the draws found and a
// hash of the rules that decided, position by position.
TEST_F(TwoMinorsRookTest, RecordedVerdictsOfRandomPositions) {
    const VerdictMethod method = &Evaluator::twoMinorsKRVerdict;
    EXPECT_EQ(verdictFingerprint(method, {W_KNIGHT, W_KNIGHT}, {W_ROOK}, 231, 20000),
              (Fingerprint{4874, 466230690u}));
    EXPECT_EQ(verdictFingerprint(method, {W_BISHOP, W_KNIGHT}, {W_ROOK}, 232, 20000),
              (Fingerprint{6558, 2877198440u}));
    EXPECT_EQ(verdictFingerprint(method, {W_BISHOP, W_BISHOP}, {W_ROOK}, 233, 20000),
              (Fingerprint{6464, 369374229u}));
}

TEST_F(TwoMinorsRookTest, EvaluationAndSearchDrawTestAgree) {
    const auto recogniser = &Evaluator::recognizeTwoMinorsKRDraw;
    expectEvaluationAgrees(recogniser, {W_KNIGHT, W_KNIGHT}, {W_ROOK}, 131, 3000);
    expectEvaluationAgrees(recogniser, {W_BISHOP, W_KNIGHT}, {W_ROOK}, 132, 3000);
    expectEvaluationAgrees(recogniser, {W_BISHOP, W_BISHOP}, {W_ROOK}, 133, 3000);
}

} // namespace
} // namespace zel
