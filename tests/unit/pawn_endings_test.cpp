// The draw recognisers of two pawns against one and of bishop and pawn
// against pawn: each rule on both sides of its condition, the readings of
// the off-board squares and of the nested rank-6 tests, and the probes.
#include "recogniser_fixture.h"

namespace zel {
namespace {

class PawnEndingsTest : public RecogniserTest {};

// Two pawns against one. The defending a-pawn stands right in front of a
// pawn of the two-pawn side; the free pawn decides.
TEST_F(PawnEndingsTest, TwoPawnsAgainstOne) {
    const RuleCase cases[] = {
        // 1. Not blocked head-on, or not a rook pawn.
        {"Ke1 Pa3 Pc4 ke8 pa5", 'w', false, 1, 0},
        {"Ke1 Pb4 Pe4 ke8 pb5", 'w', false, 1, 0},
        // 3. A free pawn on rank 6 with the king at home: the pawn alone is
        // lost (probed drawn), alone it wins (probed, the list goes on), or it
        // stands on the g-file (no probe).
        {"Ke1 Pa4 Pf6 kf7 pa5", 'w', true, 3, 1},
        {"Ke1 Pa4 Pf6 ka8 pa5", 'w', false, 72, 1},
        {"Ke1 Pa4 Pg6 kg7 pa5", 'w', false, 5, 0},
        // The king on rank 2 is at home only with the defender to move.
        {"Kd2 Pa4 Pf6 kf7 pa5", 'b', true, 3, 1},
        {"Kd2 Pa4 Pf6 kf7 pa5", 'w', false, 5, 0},
        // 4. The blocked pawn past rank 4, or the free pawn on rank 7.
        {"Ke1 Pa5 Pc3 ka8 pa6", 'w', false, 4, 0},
        {"Ke1 Pa4 Pe7 ka8 pa5", 'w', false, 4, 1},
        // 6. The defender to move.
        {"Kh8 Pa2 Pf6 kf7 pa3", 'b', false, 61, 0},
        {"Kh8 Pa3 Pf6 kf7 pa4", 'b', true, 8, 0},
        {"Ke4 Pa4 Pe5 kc2 pa5", 'b', false, 62, 0},
        {"Ke3 Pa3 Pe4 kh8 pa4", 'b', false, 63, 0},
        // 7. The two-pawn side to move.
        {"Ke4 Pa4 Pe5 kc4 pa5", 'w', false, 71, 0},
        {"Kf6 Pa4 Pe6 ke8 pa5", 'w', false, 73, 0},
        {"Kd5 Pa4 Pe6 ke8 pa5", 'w', true, 8, 0},
        {"Kh5 Pa4 Pg5 kh7 pa5", 'w', true, 8, 0},
        // 8. The free pawn inside the lost region.
        {"Kc4 Pa4 Pd5 kd7 pa5", 'b', false, 8, 0},
        // The same blocked pair on the h-file.
        {"Ke1 Ph4 Pc6 kc7 ph5", 'w', true, 3, 1},
        {"Ke4 Ph4 Pd6 kd8 ph5", 'w', true, 8, 0},
    };
    for (const RuleCase &c : cases)
        expectCase(c, KPPKP, &kppkpVerdict);
}

// The square two ranks above a king on rank 7 or 8 does not exist: the
// defending king is neither on it nor next to it.
TEST_F(PawnEndingsTest, TwoPawnsAgainstOneKingOnSeventhRank) {
    const RuleCase cases[] = {
        // Defender to move: next to the square two above the free pawn is enough.
        {"Ke7 Pa4 Pg5 kg6 pa5", 'b', true, 8, 0},
        // Pawn side to move: the defending king is two above neither.
        {"Ke7 Pa4 Pg5 kg6 pa5", 'w', false, 72, 0},
        {"Ke8 Pa4 Pg6 kg7 pa5", 'w', false, 72, 0},
    };
    for (const RuleCase &c : cases)
        expectCase(c, KPPKP, &kppkpVerdict);
}

// With the defender to move and the free pawn on rank 6, the defending king
// must stand right in front of it and, there, off the centre cross when the
// blocked pawns stand on ranks 3 and 4. Both tests belong to rank 6 alone.
TEST_F(PawnEndingsTest, TwoPawnsAgainstOneRankSixTests) {
    const RuleCase cases[] = {
        {"Ke5 Pa4 Pf6 kg8 pa5", 'b', false, 641, 0},
        {"Ke5 Pa3 Pd6 kd7 pa4", 'b', false, 642, 0},
        // Free pawn on rank 5: the same placements are no reason to refuse.
        {"Kf4 Pa3 Pe5 ke6 pa4", 'b', true, 8, 0},
        {"Kf4 Pa3 Pe5 kf6 pa4", 'b', true, 8, 0},
    };
    for (const RuleCase &c : cases)
        expectCase(c, KPPKP, &kppkpVerdict);
}

// Bishop and rook pawn against pawn, the bishop not of the corner's colour.
TEST_F(PawnEndingsTest, BishopAndPawnAgainstPawn) {
    const RuleCase cases[] = {
        // Only with the bishop side to move.
        {"Kc3 Bc1 Pa4 kb8 ph5", 'b', false, 0, 0},
        // 1. Not a rook pawn, or the bishop of the corner's colour.
        {"Kc3 Bc1 Pb4 kb8 ph5", 'w', false, 1, 0},
        {"Kc3 Bd1 Pa4 kb8 ph5", 'w', false, 1, 0},
        // 2. The defending pawn far down and the bishop side's king too far.
        {"Kb2 Bc1 Pa4 kf6 ph3", 'w', false, 2, 0},
        {"Kg2 Bc1 Pa4 kf6 ph3", 'w', false, 9, 0},
        // 3. The defending pawn on rank 4.
        {"Kc3 Bc1 Pa3 ke5 ph4", 'w', false, 3, 0},
        {"Kd2 Bc1 Pa3 kh8 pe4", 'w', false, 3, 0},
        // 4. The defending pawn on rank 5.
        {"Kc3 Bh8 Pa3 ke4 ph5", 'w', false, 4, 0},
        // 5. The defending king at the corner, or a knight step away in time.
        {"Kc3 Bc1 Pa4 kb8 ph5", 'w', true, 5, 0},
        {"Kb3 Bc1 Pa4 kc7 ph5", 'w', true, 5, 0},
        {"Kc5 Bc1 Pa4 kc7 ph5", 'w', false, 10, 0},
        // 6. The defending king on rank 8, cut from the corner by the bishop.
        {"Ke2 Be5 Pa5 kc8 ph5", 'w', false, 6, 0},
        {"Ke2 Be1 Pa5 kc8 ph5", 'w', true, 10, 0},
        // 7. The defending king wedged between the pawns on the bishop's colour.
        {"Kc4 Bg1 Pa4 ka5 pa6", 'w', false, 7, 0},
        {"Kf4 Bg1 Pa4 ka5 pa6", 'w', false, 10, 0},
        // 10. Too far from the corner for the pawn's rank and the tempi.
        {"Kh1 Be1 Pa2 kf6 ph5", 'w', false, 10, 0},
        // 8. The defending pawn ahead of the rook pawn.
        {"Kf2 Be1 Pa3 kd6 pa7", 'w', true, 8, 0},
    };
    for (const RuleCase &c : cases)
        expectCase(c, KBPKP, &kbpkpVerdict);
}

// Rule 8 holds back only when the bishop's empty-board lines meet the
// defending pawn on rank 7; on another rank they do not matter.
TEST_F(PawnEndingsTest, BishopSeesThePawnOnlyOnRankSeven) {
    const RuleCase cases[] = {
        {"Kf2 Bg1 Pa3 kd6 pa7", 'w', true, 10, 0},
        {"Kf2 Be1 Pa3 kd6 pa7", 'w', true, 8, 0},
        {"Kf2 Be1 Pa3 kd6 pa5", 'w', true, 8, 0},
    };
    for (const RuleCase &c : cases)
        expectCase(c, KBPKP, &kbpkpVerdict);
}

// Random positions answer as their colour-flipped twins and mirrors; the
// blocked rook pawns are placed on purpose, the rest is left to chance.
TEST_F(PawnEndingsTest, SymmetrySweep) {
    const Bitboard rookPawnSquares = (FILE_A | FILE_H) & ~(RANK_1 | RANK_2 | RANK_8);
    const auto blocked = [](const int *squares) { return squares[3] == squares[2] - 8; };
    const int blockedDraws =
        sweepSymmetry({{W_KING}, {B_KING}, {B_PAWN, rookPawnSquares}, {W_PAWN}, {W_PAWN}}, KPPKP,
                      &kppkpVerdict, 20000, 11, blocked);
    EXPECT_GT(blockedDraws, 0);
    sweepSymmetry({{W_KING}, {B_KING}, {B_PAWN}, {W_PAWN}, {W_PAWN}}, KPPKP, &kppkpVerdict, 5000,
                  12);
    const int bishopDraws =
        sweepSymmetry({{W_KING}, {W_BISHOP}, {W_PAWN, FILE_A | FILE_H}, {B_KING}, {B_PAWN}}, KBPKP,
                      &kbpkpVerdict, 20000, 13);
    EXPECT_GT(bishopDraws, 0);
    sweepSymmetry({{W_KING}, {W_BISHOP}, {W_PAWN}, {B_KING}, {B_PAWN}}, KBPKP, &kbpkpVerdict, 5000,
                  14);
}

} // namespace
} // namespace zel
