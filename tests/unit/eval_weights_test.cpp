/*
 * Checks that initEvalParameters installs the default weight block and fills each table derived
 * from it: piece values, material thresholds, piece-square, king-wing, mobility, outpost, threat,
 * pawn-structure and king-safety tables, plus the board's exchange values. The fixture reinstalls
 * the defaults before each test, so a test that installs a variant cannot leak into the next.
 * Later tests swap in a modified block with installEvalWeights, or build a private EvalParameters
 * with deriveEvalParameters, to show which tables follow the weights and which stay fixed.
 */
#include "eval/weights.h"

#include "board/see.h"

#include "square_sets.h"

#include <gtest/gtest.h>

#include <memory>

namespace zel {
namespace {

// Square number from its name, e.g. "g1" -> 6.
using testing_support::sq;

class EvalWeights : public ::testing::Test {
  protected:
    // Runs before every test because one test replaces the global tables, and the expectations
    // elsewhere assume the default block.
    void SetUp() override { initEvalParameters(); }
};

TEST_F(EvalWeights, DefaultBlockHoldsTheNamedPairs) {
    const struct {
        EvalWeight index;
        int value;
    } cases[] = {
        {PAWN_MG, 100},
        {KING_VALUE_EG, 32000},
        {KNIGHT_EG, 409},
        {BISHOP_EG, 440},
        {ROOK_EG, 749},
        {QUEEN_MG, 1306},
        {UNUSED_7_MG, -1},
        {PAWNLESS_ADVANTAGE_EG, 3},
        {TEMPO_EG, 10},
        {BISHOP_PST_MG, 0},
        {UNUSED_22_EG, -1},
        {SHELTER_UNIT, 15},
        {STORM_UNIT, 15},
        {KING_SAFETY_SCALE, 65},
        {PASSED_ROOK_BEHIND_EG, 39},
        {BACK_RANK_EG, 5},
        {BISHOP_KING_LINE_MG, 22},
        {BISHOP_KING_LINE_EG, 25},
    };
    for (const auto &c : cases) {
        // Each named index is checked both in the constant default block and in the installed
        // copy, which must match after SetUp.
        EXPECT_EQ(DEFAULT_EVAL_WEIGHTS[c.index], c.value) << c.index;
        EXPECT_EQ(evalWeights[c.index], c.value) << c.index;
    }
    // Pins the enum position of the last named weight, so an entry inserted or removed before it
    // shifts this value and fails here.
    EXPECT_EQ(BISHOP_KING_LINE_EG, 137);
}

TEST_F(EvalWeights, PieceValuesAndThresholds) {
    // Index 0 is no piece, and the second half repeats the first six codes later, the same code +
    // 6 relation the piece-square check uses.
    const int expectedSee[13] = {0,   100, 453, 453, 557,  1306, 32000,
                                 100, 453, 453, 557, 1306, 32000};
    for (int code = 0; code < 13; ++code)
        EXPECT_EQ(seeValues[code], expectedSee[code]) << code;
    EXPECT_EQ(PIECE_VALUES[NO_PIECE], (ScorePair{0, 0}));
    EXPECT_EQ(PIECE_VALUES[W_BISHOP], (ScorePair{453, 440}));
    EXPECT_EQ(PIECE_VALUES[B_KNIGHT], (ScorePair{453, 409}));
    EXPECT_EQ(PIECE_VALUES[B_ROOK], (ScorePair{557, 749}));
    EXPECT_EQ(PIECE_VALUES[W_KING], (ScorePair{32000, 32000}));
    // 1306 + 2 x (557 + 453 + 453) = 4232: one queen plus two each of rook, bishop and knight at
    // their middlegame values, the formula the variant test checks again.
    EXPECT_EQ(PIECE_MATERIAL_FULL, 4232);
    EXPECT_EQ(KING_ACTIVITY_MATERIAL, 1568);
    EXPECT_EQ(STORM_MATERIAL, 2020);
    EXPECT_EQ(seeValues[B_BISHOP], 453);
}

TEST_F(EvalWeights, PieceSquareTables) {
    const struct {
        int code;
        const char *square;
        ScorePair value;
    } cases[] = {
        {W_KNIGHT, "a1", {-60, -96}}, {W_BISHOP, "b2", {11, -18}}, {W_BISHOP, "g2", {11, -18}},
        {W_BISHOP, "d4", {11, 18}},   {W_BISHOP, "c1", {0, -27}},  {W_PAWN, "e4", {25, 3}},
        {W_PAWN, "d3", {16, 3}},      {W_PAWN, "a2", {-14, -6}},   {W_PAWN, "e6", {7, 3}},
        {W_KNIGHT, "e5", {24, 24}},   {W_ROOK, "d1", {4, 0}},      {W_QUEEN, "a8", {-30, -60}},
        {W_KING, "g1", {-56, -56}},   {W_KING, "e4", {28, 28}},    {B_KNIGHT, "a8", {-60, -96}},
        {B_KNIGHT, "e4", {24, 24}},   {B_PAWN, "e5", {25, 3}},     {NO_PIECE, "e4", {0, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PST[c.code][sq(c.square)], c.value) << c.code << " " << c.square;

    for (int square = 0; square < 64; ++square) {
        EXPECT_EQ(PST[W_ROOK][square].eg, 0);
        for (int code = W_PAWN; code <= W_KING; ++code)
            EXPECT_EQ(PST[code + 6][square], PST[code][square ^ 56]);
    }
}

TEST_F(EvalWeights, KingWingTables) {
    // 14 x (file shape + rank shape), used for either king without mirroring.
    EXPECT_EQ(KING_EG_QUEENSIDE[sq("b1")], 14 * (2 - 3));
    // h4 gives 14 x (-7 + 1) = -84.
    EXPECT_EQ(KING_EG_QUEENSIDE[sq("h4")], 14 * (-7 + 1));
    // The rank shape gives b1 and b8 the same value, so Black needs no mirrored lookup.
    EXPECT_EQ(KING_EG_QUEENSIDE[sq("b8")], KING_EG_QUEENSIDE[sq("b1")]);
    EXPECT_EQ(KING_EG_KINGSIDE[sq("g5")], 14 * (2 + 1));
    EXPECT_EQ(KING_EG_KINGSIDE[sq("a1")], 14 * (-7 - 3));
}

TEST_F(EvalWeights, MobilityTables) {
    const int knightMg[9] = {-94, -50, -25, -7, 6, 18, 28, 36, 43};
    const int pawnPushMg[9] = {-69, -37, -18, -5, 5, 13, 20, 26, 32};
    for (int n = 0; n < 9; ++n) {
        EXPECT_EQ(KNIGHT_MOBILITY[n].mg, knightMg[n]) << n;
        EXPECT_EQ(PAWN_PUSH_MOBILITY[n].mg, pawnPushMg[n]) << n;
    }
    EXPECT_EQ(KNIGHT_MOBILITY[0].eg, -88); // trunc(-1.5 x 59)
    EXPECT_EQ(BISHOP_MOBILITY[0].mg, -105);
    EXPECT_EQ(BISHOP_MOBILITY[13].mg, 58);
    EXPECT_EQ(ROOK_MOBILITY[0].mg, -60);
    EXPECT_EQ(ROOK_MOBILITY[14].mg, 48);
    EXPECT_EQ(QUEEN_MOBILITY[0].mg, -94);
    EXPECT_EQ(QUEEN_MOBILITY[14], (ScorePair{76, 76}));
    // Counts past 14 all repeat the entry for 14.
    for (int n = 15; n < QUEEN_MOBILITY_SIZE; ++n)
        EXPECT_EQ(QUEEN_MOBILITY[n], QUEEN_MOBILITY[14]);
}

TEST_F(EvalWeights, OutpostTables) {
    EXPECT_EQ(KNIGHT_OUTPOST[WHITE][sq("d4")], -63);
    EXPECT_EQ(KNIGHT_OUTPOST[WHITE][sq("e4")], -63);
    EXPECT_EQ(KNIGHT_OUTPOST[WHITE][sq("d5")], -84);
    EXPECT_EQ(KNIGHT_OUTPOST[WHITE][sq("e5")], -84);
    EXPECT_EQ(KNIGHT_OUTPOST[WHITE][sq("c3")], -7);
    EXPECT_EQ(KNIGHT_OUTPOST[WHITE][sq("a4")], 0);
    EXPECT_EQ(KNIGHT_OUTPOST[BLACK][sq("d4")], -84);
    // Integer arithmetic in this order: 5 x 2 / 2 = 5, x 63 = 315, / 8 = 39, so -39; for b3, 1 x
    // 63 / 8 = 7, so -7.
    EXPECT_EQ(BISHOP_OUTPOST[WHITE][sq("d4")], -(5 * 2 / 2 * 63 / 8));
    EXPECT_EQ(BISHOP_OUTPOST[WHITE][sq("b3")], -(2 * 1 / 2 * 63 / 8));
    // Black's table is White's with ranks mirrored, so c5 for Black pairs with c4 for White.
    EXPECT_EQ(BISHOP_OUTPOST[BLACK][sq("c5")], BISHOP_OUTPOST[WHITE][sq("c4")]);
}

TEST_F(EvalWeights, ThreatAndSmallTables) {
    EXPECT_EQ(THREAT[W_KNIGHT][B_ROOK], (ScorePair{15, 75}));
    EXPECT_EQ(THREAT[B_BISHOP][W_KNIGHT], (ScorePair{9, 45}));
    // The zero cases cover a rook hitting a pawn, a king as target, a same-colour target, and a
    // pawn or king as attacker.
    EXPECT_EQ(THREAT[W_ROOK][B_PAWN], (ScorePair{0, 0}));
    EXPECT_EQ(THREAT[W_QUEEN][B_BISHOP], (ScorePair{6, 30}));
    EXPECT_EQ(THREAT[W_QUEEN][B_KING], (ScorePair{0, 0}));
    EXPECT_EQ(THREAT[W_KNIGHT][W_ROOK], (ScorePair{0, 0}));
    EXPECT_EQ(THREAT[W_PAWN][B_QUEEN], (ScorePair{0, 0}));
    EXPECT_EQ(THREAT[W_KING][B_QUEEN], (ScorePair{0, 0}));

    EXPECT_EQ(ATTACKED_BY_PAWN[W_BISHOP], (ScorePair{-75, -20}));
    EXPECT_EQ(ATTACKED_BY_PAWN[B_KNIGHT], (ScorePair{-75, -20}));
    EXPECT_EQ(ATTACKED_BY_PAWN[B_ROOK], (ScorePair{-105, -28}));
    EXPECT_EQ(ATTACKED_BY_PAWN[W_QUEEN], (ScorePair{-120, -32}));
    // A pawn or king attacked by a pawn gets no penalty, and a bishop and a knight get the same
    // penalty whatever their colour.
    EXPECT_EQ(ATTACKED_BY_PAWN[W_PAWN], (ScorePair{0, 0}));
    EXPECT_EQ(ATTACKED_BY_PAWN[B_KING], (ScorePair{0, 0}));

    EXPECT_EQ(SECOND_RANK_BLOCKED[1], (ScorePair{-56, -56}));
    EXPECT_EQ(SECOND_RANK_BLOCKED[4], (ScorePair{-7, -7}));
    EXPECT_EQ(SECOND_RANK_BLOCKED[7], (ScorePair{-21, -21}));

    const ScorePair islands[5] = {{0, 0}, {-14, 3}, {0, -3}, {-14, -9}, {-42, -15}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(PAWN_ISLANDS[k], islands[k]) << k;
        // Grows by 4 per step: 0, 4, 8, 12, 16.
        EXPECT_EQ(ISOLATED_CENTRE_MINORS[k], 4 * k);
    }
}

TEST_F(EvalWeights, KingSafetyTable) {
    // Index 8 holds 65, the default KING_SAFETY_SCALE; the derivation test shows that this entry
    // follows the scale weight.
    const int start[11] = {-2, 1, 4, 9, 16, 25, 36, 49, 65, 82, 101};
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(KING_SAFETY[k], start[k]) << k;
    EXPECT_EQ(KING_SAFETY[48], 2340);
    EXPECT_EQ(KING_SAFETY[49], 2438);
}

TEST_F(EvalWeights, DerivedTablesFollowTheInstalledWeights) {
    EvalWeightBlock variant = DEFAULT_EVAL_WEIGHTS;
    variant[KNIGHT_PST_MG] = 1;
    variant[QUEEN_MG] = 900;
    variant[KNIGHT_MG] = 400;
    // Replaces the global weights and rebuilds the derived tables; B_KNIGHT's middlegame value
    // becomes 400 while its endgame value stays at 409.
    installEvalWeights(variant);
    EXPECT_EQ(weight(QUEEN_MG), 900);
    EXPECT_EQ(PIECE_VALUES[B_KNIGHT], (ScorePair{400, 409}));
    EXPECT_EQ(PST[W_KNIGHT][sq("a1")].mg, -10);
    // With the variant, 900 + 2 x (557 + 453 + 400) = 3720.
    EXPECT_EQ(PIECE_MATERIAL_FULL, 900 + 2 * (557 + 453 + 400));
    EXPECT_EQ(STORM_MATERIAL, 2 * 400 + 900);
    // The exchange values belong to the board and stay as they are.
    EXPECT_EQ(seeValues[B_BISHOP], 453);
    // Restores the defaults, and the derived tables return to their earlier values.
    initEvalParameters();
    EXPECT_EQ(PST[W_KNIGHT][sq("a1")].mg, -60);
    EXPECT_EQ(STORM_MATERIAL, 2020);
    EXPECT_EQ(weight(QUEEN_MG), 1306);
}

TEST_F(EvalWeights, DerivingASetOfItsOwnLeavesTheInstalledOneAlone) {
    EvalWeightBlock variant = DEFAULT_EVAL_WEIGHTS;
    variant[THREAT_MG] = 7;
    variant[KING_SAFETY_SCALE] = 128;
    const auto own = std::make_unique<EvalParameters>();
    // Fills only the given struct; the global tables checked below keep their default values.
    deriveEvalParameters(variant, *own);
    EXPECT_EQ(own->weights[THREAT_MG], 7);
    // Only the middlegame half moves with THREAT_MG, from 15 to 35, while the endgame half stays
    // at 75.
    EXPECT_EQ(own->threat[W_KNIGHT][B_ROOK], (ScorePair{35, 75}));
    EXPECT_EQ(own->kingSafety[8], 128);
    EXPECT_EQ(THREAT[W_KNIGHT][B_ROOK], (ScorePair{15, 75}));
    EXPECT_EQ(KING_SAFETY[8], 65);
}

TEST_F(EvalWeights, ExchangeValuesAgreeWithTheMaterialWeights) {
    EXPECT_EQ(seeValues[NO_PIECE], 0);
    for (int side = WHITE; side <= BLACK; ++side) {
        // codeOf gives the piece code that indexes seeValues for each kind and side, so both
        // colours are checked against the middlegame weights.
        EXPECT_EQ(seeValues[codeOf(KIND_PAWN, side)], DEFAULT_EVAL_WEIGHTS[PAWN_MG]);
        EXPECT_EQ(seeValues[codeOf(KIND_KNIGHT, side)], DEFAULT_EVAL_WEIGHTS[KNIGHT_MG]);
        // A bishop is exchanged at the knight's value.
        EXPECT_EQ(seeValues[codeOf(KIND_BISHOP, side)], DEFAULT_EVAL_WEIGHTS[KNIGHT_MG]);
        EXPECT_EQ(seeValues[codeOf(KIND_ROOK, side)], DEFAULT_EVAL_WEIGHTS[ROOK_MG]);
        EXPECT_EQ(seeValues[codeOf(KIND_QUEEN, side)], DEFAULT_EVAL_WEIGHTS[QUEEN_MG]);
        EXPECT_EQ(seeValues[codeOf(KIND_KING, side)], DEFAULT_EVAL_WEIGHTS[KING_VALUE_MG]);
    }
}

} // namespace
} // namespace zel
