// Two minor pieces against a rook: the rule lists of two knights, bishop and
// knight and two bishops, with either side to move. Every case is also played
// colour-flipped and mirrored.
#include "recogniser_fixture.h"

namespace zel {
namespace {

class TwoMinorsRookTest : public RecogniserTest {
  protected:
    static void expect(std::initializer_list<RuleCase> cases) {
        expectCases(&twoMinorsKRVerdict, cases);
    }

    static const std::vector<RandomMan> &men(int pair) {
        static const std::vector<RandomMan> knights{
            {W_KING}, {B_KING}, {W_KNIGHT}, {W_KNIGHT}, {B_ROOK}};
        static const std::vector<RandomMan> bishopKnight{
            {W_KING}, {B_KING}, {W_BISHOP}, {W_KNIGHT}, {B_ROOK}};
        static const std::vector<RandomMan> bishops{
            {W_KING}, {B_KING}, {W_BISHOP}, {W_BISHOP}, {B_ROOK}};
        return pair == KNNKR ? knights : pair == KBNKR ? bishopKnight : bishops;
    }
};

TEST_F(TwoMinorsRookTest, NotQuietIsNoDrawBeforeAnyRule) {
    expect({
        // The rook side to move attacks a knight.
        {"Kf3 Ra6 ke6 ng2 nb4", 'b', false, 1, 0},
        // The minor side in check.
        {"Kh7 Rb8 ka5 bc8 na2", 'w', false, 1, 0},
        // The minor side to move could take the rook.
        {"Kc1 Bf1 Bh1 ka3 rd3", 'w', false, 1, 0},
    });
}

TEST_F(TwoMinorsRookTest, TwoKnightsEitherSideToMove) {
    expect({
        // 2: a knight can fork king and rook (b5, d5) and the rook side's
        // king keeps b2, b3, b4 and d4.
        {"Kc3 Rc7 ke2 na3 nf6", 'b', true, 2, 0},
        {"Kg7 Nc3 Nf8 kd4 rf4", 'w', true, 2, 0},
        // 3: the b8 knight on the edge, the knights 6 + 4 away from their king.
        {"Kd6 Rc5 kg2 nc6 nb8", 'b', false, 3, 0},
        {"Kg1 Nb3 Nf8 ke3 rc8", 'w', false, 3, 0},
        // 4: the knights' king on d1 has no free square.
        {"Kb1 Rh2 kd1 ne1 nd3", 'b', false, 4, 0},
        {"Kh1 Ng1 Nb3 ke5 rf2", 'w', false, 4, 0},
    });
}

TEST_F(TwoMinorsRookTest, MinorSideToMoveAllPairs) {
    expect({
        {"Ka5 Nd4 Nf4 kc5 rh4", 'w', false, 5, 0},
        {"Kc5 Rh3 ka5 bh8 ne7", 'b', false, 5, 0},
        {"Kd1 Nd2 Ne2 kb7 rd8", 'w', false, 6, 0},
        {"Kh8 Re2 ke7 bg2 be3", 'b', false, 6, 0},
        {"Ka8 Rf2 ke5 na1 ng8", 'b', false, 7, 0},
        {"Kc4 Bb6 Bg7 ka3 re8", 'w', false, 7, 0},
        // 7: the rook on h5 takes a square of its own king, which keeps
        // only g5, g6 and g7.
        {"Kb6 Bc6 Ng5 kh6 rh5", 'w', false, 7, 0},
    });
}

TEST_F(TwoMinorsRookTest, MinorSideToMoveWithABishop) {
    expect({
        {"Kb3 Bf6 Nh5 kb6 rg1", 'w', false, 8, 0},
        {"Ke6 Rb3 kc1 ba3 bb7", 'b', false, 8, 0},
        {"Kc3 Bb3 Ne5 kb6 rb5", 'w', false, 9, 0},
        {"Kg1 Re1 kd3 be5 bh6", 'b', false, 9, 0},
        {"Ke2 Bf1 Ng8 ka6 rg3", 'w', false, 10, 0},
        {"Ke7 Rf7 kg5 be4 bh4", 'b', false, 10, 0},
    });
}

TEST_F(TwoMinorsRookTest, TwoBishopsMinorSideToMove) {
    expect({
        {"Kh7 Rd2 ka8 bd1 bh5", 'b', false, 13, 0},
        {"Kf3 Be2 Bh2 kh5 rh7", 'w', false, 14, 0},
        {"Kd8 Rh6 kg8 bd3 bc4", 'b', false, 15, 0},
        {"Ka2 Bc8 Bd8 kc4 rc1", 'w', false, 15, 0},
        {"Kd8 Rb5 ke3 bc3 bb4", 'b', true, 16, 0},
        {"Kf3 Bh5 Bf8 ka2 rc1", 'w', true, 16, 0},
        {"Kc8 Ba2 Bf4 kb6 ra6", 'w', false, 17, 0},
        {"Kb6 Re8 kh6 bb4 be7", 'b', true, 18, 0},
        {"Kf8 Ba1 Ba5 kh6 rh1", 'w', true, 19, 0},
        {"Kf8 Rf5 kh6 ba1 bg1", 'b', true, 20, 0},
    });
}

TEST_F(TwoMinorsRookTest, BishopAndKnightMinorSideToMove) {
    expect({
        // 22: the knight on d2 masks the bishop's check on b4; Nf3 uncovers
        // it and forks the e5 rook.
        {"Kh2 Be1 Nd2 kb4 re5", 'w', false, 22, 0},
        {"Kb5 Rf7 ke2 bf1 nd3", 'b', false, 22, 0},
        {"Kc3 Rc7 ke2 ba3 nf6", 'b', false, 23, 0},
        {"Kg7 Bf8 Nc3 kd4 rf4", 'w', false, 23, 0},
        // 24: the knight masks the bishop's attack on the rook, a knight
        // check on c5 uncovers it, and the rook side's king has no escape.
        {"Ke5 Ba2 Nb3 kd3 rg8", 'w', false, 24, 0},
        {"Kd4 Rg5 kh8 bb7 nb1", 'b', false, 25, 0},
        {"Ka1 Bb1 Nh8 kb5 rc8", 'w', false, 25, 0},
        {"Kd7 Ba1 Nb2 kd4 rf8", 'w', false, 26, 0},
        {"Kc1 Bg5 Ne8 kc3 rf7", 'w', false, 27, 0},
        // 28: the minor king on d1, the rook side's king on g1 three files
        // away, the knight d2 beside it, the bishop d3 above, the rook g8.
        {"Kd1 Bd3 Nd2 kg1 rg8", 'w', false, 28, 0},
        // 29: MK c2, the rook a knight's move away on e3, RK on h5 with a
        // knight check on f4 or g7, the bishop on a4.
        {"Kc2 Ba4 Ne6 kh5 re3", 'w', false, 29, 0},
        {"Kd8 Re4 kg3 bh5 nc7", 'b', false, 29, 0},
        // 30: MK d2, RK g1, the knight c1 on RK's rank, the rook h7.
        {"Kd2 Bd6 Nc1 kg1 rh7", 'w', false, 30, 0},
        {"Ke1 Rg7 kb1 bf7 nf4", 'b', false, 31, 0},
        {"Kd8 Rb5 ke3 bc3 nb4", 'b', true, 32, 0},
        {"Kf3 Bh5 Nf8 ka2 rc1", 'w', true, 32, 0},
    });
}

// With check squares none of which lies within 2 of the minor king there is
// no square to escape from: the three final tests decide. A knight check that
// uncovers the bishop on the rook then wins it when the bishop is in the
// corner, and is no win from b2.
TEST_F(TwoMinorsRookTest, KnightCheckUncoveringTheBishopFarFromTheMinorKing) {
    expect({
        // Checks on b5 and f5, the minor king on h1: the bishop in the corner.
        {"Kh1 Ba1 Nd4 kd6 rf6", 'w', false, 24, 0},
        // The same with the bishop on b2: none of the three tests holds.
        {"Kh1 Bb2 Nd4 kd6 rf6", 'w', true, 32, 0},
        // A check square near the minor king (e4) from which the rook side's
        // king escapes to d3 or e3: no win.
        {"Kg5 Bh4 Nf2 kd2 re1", 'w', true, 32, 0},
        // The check on g6 leaves the king no escape, but the rook is off the
        // edge, not a knight's move away in the outer band, and the bishop is
        // not in a corner.
        {"Kg8 Bb2 Ne5 ke7 rf6", 'w', true, 32, 0},
    });
}

TEST_F(TwoMinorsRookTest, TwoKnightsMinorSideToMove) {
    expect({
        {"Kh5 Nc1 Nh4 ke8 rf4", 'w', false, 31, 0},
        {"Kb2 Ng3 Nb4 kf7 rg4", 'w', false, 331, 0},
        {"Kb5 Ra3 kh4 nh3 na6", 'b', false, 331, 0},
        {"Ka5 Rb1 kd8 na8 nh8", 'b', false, 332, 0},
        {"Kb1 Na1 Nf5 kc3 rg2", 'w', false, 333, 0},
        {"Kf6 Rf2 kd8 nc8 nf8", 'b', false, 334, 0},
        // 33.5: MK d1 and RK d3 on light squares, both knights on dark
        // ring-1 squares off the long diagonals.
        {"Kd1 Ng3 Ne7 kd3 ra8", 'w', false, 335, 0},
        {"Kb7 Rg6 kd5 nh1 na7", 'b', false, 34, 0},
        {"Ke4 Nh1 Nb2 kg7 rb3", 'w', false, 34, 0},
        {"Kb6 Re8 kh6 nb4 ne7", 'b', true, 34, 0},
        {"Kf3 Nh5 Nf8 ka2 rc1", 'w', true, 34, 0},
    });
}

TEST_F(TwoMinorsRookTest, RookSideToMoveAllPairs) {
    expect({
        {"Kc7 Rc1 ke8 nf3 nf7", 'w', false, 40, 0},
        {"Kh8 Bd4 Nf1 kf6 re5", 'b', false, 40, 0},
        {"Kc8 Nd2 Nf5 kf8 rh4", 'b', false, 41, 0},
        {"Kf2 Be5 Na1 ka7 rb6", 'b', false, 41, 0},
        {"Ka8 Rb8 ke1 bc5 bd6", 'w', false, 41, 0},
    });
}

// Rule 41 asks whether the rook reaches a checking square: a square that a
// rook on the minor king's square would reach through the men on the board.
TEST_F(TwoMinorsRookTest, CheckingSquaresAreSeenThroughTheMen) {
    expect({
        // The knight on e6 and the bishop on f4 block the king's lines to e8
        // and h4: the h8 rook has no check, so the boxed-in king on a1 loses.
        {"Ke4 Bf4 Ne6 ka1 rh8", 'b', false, 41, 0},
        // With the knight on c6 the rook checks from e8.
        {"Ke4 Bf4 Nc6 ka1 rh8", 'b', true, 57, 0},
    });
}

TEST_F(TwoMinorsRookTest, RookSideToMoveWithABishop) {
    expect({
        {"Kc1 Rb2 kf5 ba3 nf6", 'w', false, 42, 0},
        {"Kc5 Be2 Bf5 kh3 rg4", 'b', false, 42, 0},
        {"Kb2 Rb1 kf2 bh5 ng3", 'w', false, 43, 0},
        {"Kb6 Ba3 Bc3 kf5 rf7", 'b', false, 43, 0},
        // 44: everything on the a-file, both minors beside their king.
        {"Ka4 Bb5 Nb3 ka7 ra8", 'b', false, 44, 0},
    });
}

TEST_F(TwoMinorsRookTest, TwoBishopsRookSideToMove) {
    expect({
        {"Kb2 Bh2 Ba7 kh8 rd8", 'b', true, 45, 0},
        {"Kh6 Rg1 kd6 bc2 bc5", 'w', true, 45, 0},
        {"Ka3 Rg1 kd2 bd5 be6", 'w', true, 46, 0},
        {"Kd8 Bc2 Bf5 kg7 re3", 'b', true, 46, 0},
        {"Kc1 Ba2 Bc4 kg4 rh6", 'b', true, 47, 0},
        {"Ka3 Bc4 Bb5 ka1 re1", 'b', false, 48, 0},
        {"Kh8 Rb2 kh6 bc4 bd8", 'w', false, 48, 0},
        // No bishop on a ring-2 cross square of the other colour, which
        // alone would be a draw, but the a-file rook pins the minor king's
        // side to the edge first.
        {"Ka4 Bb3 Bb5 ka7 ra8", 'b', false, 44, 0},
    });
}

TEST_F(TwoMinorsRookTest, BishopAndKnightRookSideToMove) {
    expect({
        {"Ka8 Ba2 Nb6 ke4 rd4", 'b', false, 49, 0},
        {"Ka4 Rg7 kh1 bb2 nh8", 'w', false, 49, 0},
        {"Kb2 Bh2 Na7 kh8 rd8", 'b', false, 50, 0},
        {"Kh2 Bh8 Ng7 kd4 re3", 'b', false, 51, 0},
        {"Ke4 Rc5 kf8 bh1 ng2", 'w', false, 51, 0},
        {"Kb8 Bd7 Ne7 ke1 rh1", 'b', false, 52, 0},
        {"Kg6 Rh4 kd8 bb7 nd6", 'w', false, 52, 0},
        {"Kb5 Rd2 kb3 ba1 ne8", 'w', false, 53, 0},
        {"Kd6 Rg6 ka6 bf5 na8", 'w', false, 54, 0},
        {"Kg7 Bd4 Ne8 kg5 rg2", 'b', false, 55, 0},
        {"Kb8 Bd7 Nh8 kc5 rc2", 'b', false, 56, 0},
        {"Kg4 Rh3 kg2 ba8 na1", 'w', false, 57, 0},
        {"Kh6 Rg1 kd6 bc5 nc2", 'w', true, 57, 0},
        {"Ke2 Ba8 Nb7 kg8 rd3", 'b', true, 57, 0},
    });
}

TEST_F(TwoMinorsRookTest, TwoKnightsRookSideToMove) {
    expect({
        // Both knights on edge squares of the corner blocks.
        {"Ka4 Na2 Nb1 kf6 rh8", 'b', false, 601, 0},
        {"Kd1 Ng4 Ne7 kd4 rb2", 'b', false, 603, 0},
        {"Kh1 Nb6 Nf6 kb2 ra2", 'b', false, 604, 0},
        {"Ka2 Nc2 Nf7 kf5 re1", 'b', false, 605, 0},
        {"Kg8 Ne4 Nb5 kh4 ra2", 'b', false, 606, 0},
        {"Ka6 Ng2 Nb8 kd6 re5", 'b', false, 607, 0},
        {"Kh6 Ne3 Nf4 kf8 rd1", 'b', false, 608, 0},
        {"Kb4 Ne2 Nb5 kg7 rd3", 'b', false, 611, 0},
        {"Ke2 Nd6 Nf6 kc3 rg3", 'b', false, 612, 0},
        {"Kb2 Rc5 kf7 nf4 nh4", 'w', false, 613, 0},
        {"Ke4 Ra4 ke7 nh4 nb8", 'w', false, 614, 0},
        {"Kc1 Rb2 kf5 na3 nf6", 'w', false, 62, 0},
        {"Kb5 Ra8 ke5 nh2 ng5", 'w', false, 63, 0},
        {"Kh6 Rg1 kd6 nc2 nc5", 'w', true, 64, 0},
        {"Kc6 Ne6 Nf8 kf1 rd2", 'b', true, 64, 0},
    });
}

// 60.1 and 60.2 are twins: a knight on an edge square of a corner block and
// a rook check on the lines of the other knight. Which of them reads the
// position depends on which knight stands on the lower square, so the
// position turned half a circle answers the same by the other rule.
TEST_F(TwoMinorsRookTest, TwinRulesOfAKnightOnTheEdge) {
    load(fenOf("Kc1 Na2 Nc4 kg4 rh6", 'b'));
    const DrawVerdict asGiven = verdict(&twoMinorsKRVerdict);
    EXPECT_FALSE(asGiven.draw);
    EXPECT_EQ(asGiven.rule, 601);
    flip();
    mirror();
    const DrawVerdict turned = verdict(&twoMinorsKRVerdict);
    EXPECT_FALSE(turned.draw);
    EXPECT_EQ(turned.rule, 602);
}

// Random positions answer as their twins; the known-draw test and the
// evaluation follow the answer. With bishops the twins also give the same
// rule; two knights may name the twin rule of 60.1 and 60.2.
TEST_F(TwoMinorsRookTest, SweepOfRandomPositions) {
    const VerdictOf verdictOf = &twoMinorsKRVerdict;
    sweepAnswers(men(KNNKR), verdictOf, 4000, 31);
    sweepSymmetry(men(KBNKR), KBNKR, verdictOf, 4000, 32);
    sweepSymmetry(men(KBBKR), KBBKR, verdictOf, 4000, 33);
}

// Recorded over 20,000 random positions of each pair: the draws found and a
// hash of the rules that decided, position by position.
TEST_F(TwoMinorsRookTest, RecordedVerdictsOfRandomPositions) {
    const VerdictOf verdictOf = &twoMinorsKRVerdict;
    EXPECT_EQ(fingerprint(men(KNNKR), verdictOf, 20000, 231),
              (VerdictFingerprint{4946, 808155169u}));
    EXPECT_EQ(fingerprint(men(KBNKR), verdictOf, 20000, 232),
              (VerdictFingerprint{6543, 3337125213u}));
    EXPECT_EQ(fingerprint(men(KBBKR), verdictOf, 20000, 233),
              (VerdictFingerprint{6533, 744389589u}));
}

} // namespace
} // namespace zel
