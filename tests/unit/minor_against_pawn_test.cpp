// The draw recognisers of knight against pawn, bishop against pawn and
// bishop with rook pawns against the bare king: each rule on both sides of
// its condition, both sides to move, and the table probes each one takes.
#include "recogniser_fixture.h"

namespace zel {
namespace {

class MinorAgainstPawnTest : public RecogniserTest {
  protected:
    static void expectKnightCases(std::initializer_list<RuleCase> cases) {
        for (const RuleCase &c : cases)
            expectCase(c, KNKP, &knkpVerdict);
    }
    static void expectBishopCases(std::initializer_list<RuleCase> cases) {
        for (const RuleCase &c : cases)
            expectCase(c, KBKP, &kbkpVerdict);
    }
    static void expectRookPawnCases(std::initializer_list<RuleCase> cases, int endgameId) {
        for (const RuleCase &c : cases)
            expectCase(c, endgameId, &kbpkVerdict);
    }
};

TEST_F(MinorAgainstPawnTest, KnightSideToMove) {
    expectKnightCases({
        // 1. The knight attacks the pawn.
        {"Ke4 Pc5 kh8 nb7", 'b', true, 111, 0},
        {"Ka1 Pc5 kh8 nb7", 'b', true, 112, 0},
        {"Ka7 Pa5 kh1 nc4", 'b', true, 113, 0},
        {"Ka7 Pa5 kc5 nc4", 'b', false, 8, 0},
        // 5. The knight in the centre against a pawn not yet far.
        {"Kb2 Pc4 kd2 ne4", 'b', true, 511, 0},
        {"Ka3 Pb5 kc3 ne5", 'b', true, 512, 0},
        {"Kd4 Pb5 kb3 ne5", 'b', true, 513, 0},
        {"Kd7 Pb5 kb3 nd3", 'b', true, 514, 1},
        {"Kd7 Pb5 kb3 nf5", 'b', false, 711, 1},
        // 6. The knight reaches a fork of king and pawn.
        {"Kf5 Pd5 kh7 ng8", 'b', true, 6, 0},
        {"Kf5 Pd5 kh7 na1", 'b', false, 711, 0},
        // 7. The knight reaches a guard of the promotion square.
        {"Kh1 Pd5 kh3 nh8", 'b', true, 712, 0},
        {"Kh1 Pd5 kh3 na1", 'b', false, 8, 0},
    });
}

TEST_F(MinorAgainstPawnTest, PawnSideToMove) {
    expectKnightCases({
        // 2. The knight forks king and pawn, unless the corner mate is near.
        {"Ke4 Pc4 kh8 nd2", 'w', true, 21, 0},
        {"Ka1 Pa3 kc1 nc2", 'w', false, 48, 0},
        // 4.1 The knight in the centre against a pawn on rank 3 or 4.
        {"Kb2 Pd3 kd2 ne5", 'w', true, 411, 0},
        {"Kc6 Pb4 ke6 nf5", 'w', true, 411, 0},
        {"Kc5 Pb4 ke6 nf5", 'w', false, 48, 0},
        // 4.2 - 4.9
        {"Kb1 Pd6 kb3 nh8", 'w', false, 42, 0},
        {"Kd4 Pc3 kf6 ne5", 'w', false, 43, 0},
        {"Kc3 Pa4 ke4 nh8", 'w', false, 441, 0},
        {"Kg5 Pc4 ke6 nb8", 'w', false, 45, 0},
        {"Kb1 Pd4 kb3 nh1", 'w', false, 48, 0},
        {"Kb1 Pd4 kb3 nh8", 'w', true, 49, 0},
    });
}

// Rule 3 probes the king and pawn ending without the knight only when every
// other part of its condition holds.
TEST_F(MinorAgainstPawnTest, KnightProbesKingAndPawnLast) {
    expectKnightCases({
        {"Ke1 Pe2 ke4 nh8", 'w', true, 31, 1},
        {"Ke6 Pe5 kh8 na1", 'w', false, 443, 1},
        // The knight in the pawn's attack: no probe.
        {"Ke6 Pe5 kh8 nf6", 'w', false, 43, 0},
        // The kings too close: no probe.
        {"Ke3 Pe2 ke5 nh8", 'w', false, 48, 0},
        // The pawn side's king on the edge of a corner block, three steps from
        // the defending king and the edge pawn: no probe.
        {"Ka2 Pa4 kd4 ne4", 'b', true, 6, 0},
        {"Ka2 Pa4 kc5 ne4", 'b', true, 31, 1},
        // The pawn side's king on rank 8 three steps from the defending king:
        // probed only when that king is cornered off the pawn's knight steps.
        {"Kd8 Pc5 kg6 na1", 'w', false, 442, 0},
        {"Ke8 Pe5 kh8 na1", 'w', false, 442, 1},
    });
}

TEST_F(MinorAgainstPawnTest, BishopAgainstPawn) {
    expectBishopCases({
        // 1. The bishop takes the pawn.
        {"Kd4 Pf5 ka8 bh7", 'b', true, 11, 0},
        {"Ke4 Pb6 ka8 ba7", 'b', true, 11, 0},
        // 2. The pawn takes the bishop: probed after the capture.
        {"Kf5 Pe5 ka1 bd6", 'w', false, 21, 1},
        {"Kf5 Pe5 kd7 bd6", 'w', true, 92, 2},
        // The capture promotes: probed with the pawn on the last rank.
        {"Ke6 Pg7 ka1 bf8", 'w', false, 21, 1},
        // 3. The defending bishop shut in beside its cornered king.
        {"Ke4 Pb6 ka8 ba7", 'w', false, 311, 1},
        // 4. The pawn side's king in the corner beside its pawn.
        {"Ka8 Pa7 kc8 be4", 'w', false, 411, 0},
        {"Ka8 Pa7 kc8 be5", 'w', true, 62, 1},
        {"Ka8 Pa7 kc8 be2", 'b', false, 421, 0},
        {"Ka8 Pa7 kc8 bh2", 'b', true, 61, 1},
        // 5. The defending king cornered by its own bishop.
        {"Ke2 Pg6 kh8 bg8", 'w', false, 5, 0},
        // 7. The bishop side to move but lost.
        {"Kf7 Pe6 kd7 ba1", 'b', false, 71, 1},
        {"Kb7 Pa6 kd7 bc5", 'b', false, 72, 1},
        // 8. The pawn side to move wins the bishop.
        {"Kd4 Pc3 kh8 be4", 'w', false, 81, 1},
        // 9. The bishop's hold on the pawn's path.
        {"Kc5 Pb4 kh8 bh4", 'w', true, 93, 1},
        {"Kd7 Pe7 kh1 ba1", 'w', false, 94, 1},
        // With the pawn side to move its king takes away every square within
        // two steps: c6 and g4 are no help for the bishop.
        {"Ke5 Pd4 ka1 bf3", 'w', false, 94, 1},
    });
}

TEST_F(MinorAgainstPawnTest, BishopAndRookPawns) {
    expectRookPawnCases(
        {
            // 1. Only rook pawns.
            {"Kc3 Bc1 Pb5 kb8", 'w', false, 1, 0},
            // 5. The bishop of the corner's colour.
            {"Kc3 Bd1 Pa5 kb8", 'w', false, 5, 0},
            // 6. The defending king next to the corner.
            {"Kc3 Bc1 Pa5 kb8", 'w', true, 6, 0},
            {"Kc3 Bc1 Pa5 kb8", 'b', true, 6, 0},
            // 7. The defending king to move steps next to the corner.
            {"Kf2 kg6 bf8 ph4", 'w', true, 7, 0},
            // 9. The race to the corner is lost, whoever moves.
            {"Kc3 Bc1 Pa5 ke6", 'w', false, 9, 0},
            {"Kc3 Bc1 Pa5 ke6", 'b', false, 9, 0},
            // Three tempi count in full with one pawn.
            {"Kf4 Bd6 Pa3 kd7", 'w', false, 9, 0},
        },
        KBPK);
    expectRookPawnCases(
        {
            // 2. Rook pawns on both wings.
            {"Kc3 Bc1 Pa5 Ph4 kb8", 'w', false, 2, 0},
            // With two pawns the tempi stop at two.
            {"Kf4 Bd6 Pa3 Pa2 kd7", 'w', true, 10, 0},
            {"Kf4 Bd6 Pa3 Pa2 kd7", 'b', true, 10, 0},
            // The race is run by the most advanced pawn.
            {"Kh1 Bh4 Pa6 Pa3 kd7", 'w', false, 9, 0},
        },
        KBPPK);
}

// Random positions answer as their colour-flipped twins and mirrors.
TEST_F(MinorAgainstPawnTest, SymmetrySweep) {
    EXPECT_GT(
        sweepSymmetry({{W_KING}, {W_PAWN}, {B_KING}, {B_KNIGHT}}, KNKP, &knkpVerdict, 20000, 21),
        0);
    EXPECT_GT(
        sweepSymmetry({{W_KING}, {W_PAWN}, {B_KING}, {B_BISHOP}}, KBKP, &kbkpVerdict, 20000, 22),
        0);
    const Bitboard rookPawnSquares = FILE_A | FILE_H;
    EXPECT_GT(sweepSymmetry({{W_KING}, {W_BISHOP}, {W_PAWN, rookPawnSquares}, {B_KING}}, KBPK,
                            &kbpkVerdict, 20000, 23),
              0);
    EXPECT_GT(
        sweepSymmetry(
            {{W_KING}, {W_BISHOP}, {W_PAWN, rookPawnSquares}, {W_PAWN, rookPawnSquares}, {B_KING}},
            KBPPK, &kbpkVerdict, 20000, 24),
        0);
    sweepSymmetry({{W_KING}, {W_BISHOP}, {W_PAWN}, {W_PAWN}, {B_KING}}, KBPPK, &kbpkVerdict, 5000,
                  25);
}

} // namespace
} // namespace zel
