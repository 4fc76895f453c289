// The draw recognisers of rook against knight and rook against bishop: rule
// tables with the deciding rule (each position also checked through its
// colour-flipped twin and its mirror image), the readings of the rules that
// could be taken two ways, and sweeps over random positions.
#include "recognizer_fixture.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

// --- KRKN ---

TEST(KrknRecognizer, RuleTable) {
    const RuleCase cases[] = {
        // 1. The knight attacks the rook; the king takes an unguarded rook.
        {"8/8/8/8/3R1K2/1nk5/8/8 b - - 0 1", true, "1"},
        {"7n/8/8/4k3/4R3/8/8/K7 b - - 0 1", true, "1"},
        // The rook guarded by its king: nothing proves the draw.
        {"7n/8/8/4k3/4R3/5K2/8/8 b - - 0 1", false, "13"},
        // 2. Ne5-d7 forks king f6 and rook c5.
        {"8/8/5K2/2R1n3/k7/8/8/8 b - - 0 1", true, "2"},
        // 3.1 The knight checks and attacks the rook.
        {"8/8/7k/8/4R3/6n1/8/5K2 w - - 0 1", true, "3.1"},
        // 3.2 The king next to a knight away from its own king.
        {"3k4/8/8/1Kn5/8/R7/8/8 w - - 0 1", false, "3.2"},
        // 3.3 Rh1+ skewers king g1 and knight a1.
        {"8/7R/8/5K2/8/8/8/n5k1 w - - 0 1", false, "3.3"},
        // 4.1 Ra4 attacks a square of the knight's and the king's rank.
        {"8/8/R7/8/4k1n1/8/2K5/8 b - - 0 1", false, "4.1"},
        // 4.2 The knight pinned on the a-file, far from its king.
        {"k7/8/7K/8/8/8/n7/R7 b - - 0 1", false, "4.2"},
        // 4.3 A rook check along the rank that also attacks the knight.
        {"8/6n1/8/8/2k3R1/6K1/8/8 b - - 0 1", false, "4.3"},
        // 4.4 A rook check from beyond the king seen from the knight.
        {"6K1/8/6n1/8/8/6k1/8/6R1 b - - 0 1", false, "4.4"},
        // 4.5 Opposition on the e-file.
        {"4k3/8/4K3/8/1n6/8/8/3R4 b - - 0 1", false, "4.5"},
        // 5.1 The king in the corner, the kings sharing g7 and h7.
        {"7k/8/7K/8/n6R/8/8/8 b - - 0 1", false, "5.1"},
        // 5.2 King on the a-file, knight on the b-file, rook side to move.
        {"1n6/8/8/8/k4K2/8/8/6R1 w - - 0 1", false, "5.2"},
        // 6.1 The king screens the rook's diagonal to the defending king.
        {"8/8/6k1/8/8/8/n1K5/1R6 w - - 0 1", false, "6.1"},
        // 6.2 The central knight checks beside its king.
        {"5R2/8/3nk3/8/2K5/8/8/8 w - - 0 1", true, "6.2"},
        // 7. and 8. A central knight, the attacking king on the edge.
        {"8/8/8/8/4n3/5k2/2R4K/8 b - - 0 1", true, "7"},
        {"8/8/2n5/8/4k3/1R6/8/5K2 w - - 0 1", true, "8"},
        // 9.1 The knight next to its central king.
        {"8/5n2/4k3/8/1K1R4/8/8/8 b - - 0 1", true, "9.1"},
        // 9.2 Three safe knight squares (e2, g2, g6); with the defending king on
        // b3 in ring 1 and the attacking king in the centre block it is an
        // exception, on c3 it is not.
        {"8/8/8/2R1K3/5n2/3k4/8/8 b - - 0 1", true, "9.2"},
        {"R7/8/8/4K3/5n2/2k5/8/8 b - - 0 1", true, "9.2"},
        {"R7/8/8/4K3/5n2/1k6/8/8 b - - 0 1", false, "13"},
        // 10. Safe squares c5, c7, g5, g7 with the rook side to move; the
        // king on d1 with the rook in the centre block is a listed exception.
        {"7R/8/8/6n1/8/2k5/8/6K1 w - - 0 1", true, "10"},
        {"8/8/4n3/8/7R/1k6/8/3K4 w - - 0 1", true, "10"},
        {"8/8/4n3/8/5R2/1k6/8/3K4 w - - 0 1", false, "13"},
        // 11. and 12. The two sides in opposite quarters.
        {"8/8/3R2K1/n7/1k6/8/8/8 b - - 0 1", true, "11"},
        {"2K5/8/3R4/4k3/8/7n/8/8 w - - 0 1", true, "12"},
    };
    for (const RuleCase &c : cases)
        expectRuleCase(&Evaluator::krknDrawVerdict, c, true);
}

// Rule 11's second exception: the attacking king in the centre block off the
// long diagonals with d(D, N) = 4 and (in check or D on the edge). The
// defending king on the edge alone is no exception.
TEST(KrknRecognizer, CentralKingExceptionOfRuleEleven) {
    const RuleCase cases[] = {
        // D on g8 at distance 2 from the knight: the quarters decide.
        {"6k1/8/4n3/8/8/8/1K1R4/8 b - - 0 1", true, "11"},
        // K d3, D h6 on the edge, d(D, N) = 4: the exception holds.
        {"8/8/7k/3n4/8/3K4/8/R7 b - - 0 1", false, "13"},
    };
    for (const RuleCase &c : cases)
        expectRuleCase(&Evaluator::krknDrawVerdict, c, true);
}

// Rule 12's fourth exclusion belongs to a king in the centre block off the
// long diagonals as a whole: the defending king on the edge at distance 4
// from its knight excludes nothing when the attacking king stands elsewhere.
TEST(KrknRecognizer, CentralKingExclusionOfRuleTwelve) {
    const RuleCase cases[] = {
        // K b2, D h6 on the edge, d(D, N) = 4: the quarters decide.
        {"8/8/7k/3n4/8/8/1K6/R7 w - - 0 1", true, "12"},
        // K c4 in the centre block off the diagonals, the knight in ring 3.
        {"8/8/7k/8/2K1n3/8/8/R7 w - - 0 1", false, "13"},
    };
    for (const RuleCase &c : cases)
        expectRuleCase(&Evaluator::krknDrawVerdict, c, true);
}

// --- KRKB ---

TEST(KrkbRecognizer, RuleTable) {
    const RuleCase cases[] = {
        // 1. The bishop attacks the rook along a free diagonal.
        {"8/8/3K4/7R/8/3k1b2/8/8 b - - 0 1", true, "1"},
        // 2.1 The rook attacks the bishop away from its king.
        {"1b6/8/8/8/8/1R5K/8/4k3 w - - 0 1", false, "2.1"},
        // 2.2 Ra2+ skewers king b2 and bishop e2.
        {"5K2/R7/8/8/8/8/1k2b3/8 w - - 0 1", false, "2.2"},
        // 3.1 The rook takes c1, on the bishop's rank and the king's file.
        {"8/8/1K6/8/2k5/8/8/b3R3 b - - 0 1", false, "3.1"},
        // 3.4 A check from beyond the king seen from the bishop.
        {"3b2kR/8/8/8/8/8/1K6/8 b - - 0 1", false, "3.4"},
        // 5.1 King on an edge flank square, bishop on an edge cross square far away.
        {"2KR4/8/1k6/8/7b/8/8/8 w - - 0 1", false, "5.1"},
        // 6. King on an edge cross square.
        {"8/5b2/R7/8/8/8/6k1/4K3 w - - 0 1", false, "6.r1"},
        {"b7/8/8/8/8/2R5/8/4K2k b - - 0 1", false, "6.d1"},
        // 7. King on a ring-1 flank square.
        {"8/8/8/8/8/1K6/4k3/R2b4 w - - 0 1", false, "7.r3"},
        {"5b2/5K2/3k4/7R/8/8/8/8 b - - 0 1", false, "7.d2"},
        // 8.5 King on a ring-1 cross square, the defending king a knight's move away.
        {"8/2RK4/5k2/7b/8/8/8/8 b - - 0 1", false, "8.d5"},
        // 9. King on a long diagonal in the centre block.
        {"6R1/8/2K5/b7/8/2k5/8/8 w - - 0 1", false, "9.r2"},
        // 10. King on the centre cross inside the centre block; the last
        // passes rule 9 on d4 first.
        {"5b2/8/R7/8/5K2/8/6k1/8 w - - 0 1", false, "10.1"},
        {"8/8/7b/6k1/4K3/8/8/7R w - - 0 1", false, "10.2.10"},
        {"8/8/8/4k3/2K5/2b5/R7/8 b - - 0 1", false, "10.3.5"},
        {"5k2/5R2/8/5K2/7b/8/8/8 b - - 0 1", false, "10.3.8"},
        // 11. A draw unless a mating net around a king in the centre.
        {"6R1/8/8/2bK4/8/4k3/8/8 b - - 0 1", false, "11.4"},
        {"6K1/8/6b1/8/8/k7/8/2R5 w - - 0 1", true, "11"},
    };
    for (const RuleCase &c : cases)
        expectRuleCase(&Evaluator::krkbDrawVerdict, c, true);
}

// A defending king a knight's move from a central attacking king inside a
// corner block: with the rook side to move, or the bishop in a corner block,
// no draw; otherwise the defender's list of the same rule decides.
TEST(KrkbRecognizer, KnightMoveIntoCornerBlockGoesOnToTheDefenderList) {
    const RuleCase cases[] = {
        {"5b2/8/R7/8/5K2/8/6k1/8 w - - 0 1", false, "10.1"},
        {"8/R5b1/8/8/8/4K3/6k1/8 b - - 0 1", false, "10.1"},
        // Bishop on e5: g2 is in a corner block, d(K, D) = 2 and d(K, B) = 2.
        {"8/R7/8/4b3/8/4K3/6k1/8 b - - 0 1", false, "10.3.2"},
    };
    for (const RuleCase &c : cases)
        expectRuleCase(&Evaluator::krkbDrawVerdict, c, true);
}

// The defending king on an edge square sharing two squares with the other
// king loses, but only when the bishop does not attack the rook first.
TEST(KrkbRecognizer, EdgeKingLosesUnlessTheBishopAttacksTheRook) {
    const RuleCase cases[] = {
        {"8/8/8/1b6/8/8/R7/K1k5 b - - 0 1", false, "4.1"},
        {"8/8/4b3/8/8/8/R7/K1k5 b - - 0 1", true, "1"},
        // Its own king on c4 blocks the bishop's diagonal to the rook.
        {"8/8/4b3/8/2k5/8/R7/7K b - - 0 1", true, "11"},
    };
    for (const RuleCase &c : cases)
        expectRuleCase(&Evaluator::krkbDrawVerdict, c, true);
}

// --- both ---

// With no rule firing the knight list proves nothing and the bishop list
// leaves the draw: the same quiet placement gives the two defaults.
TEST(RookMinorRecognizers, DefaultsDiffer) {
    RecognizerRig &rig = recognizerRig();
    rig.load("7n/8/8/4k3/4R3/5K2/8/8 b - - 0 1");
    EXPECT_FALSE(rig.evaluator.recognizeKRKNDraw());
    EXPECT_STREQ(rig.evaluator.krknDrawVerdict().rule, "13");
    rig.load("6K1/8/6b1/8/8/k7/8/2R5 w - - 0 1");
    EXPECT_TRUE(rig.evaluator.recognizeKRKBDraw());
}

TEST(RookMinorRecognizers, SymmetrySweep) {
    const int knightDraws =
        expectSymmetricVerdicts(&Evaluator::krknDrawVerdict, {W_KING, W_ROOK, B_KING, B_KNIGHT},
                                20000, 15, MirrorCheck::RULE);
    const int bishopDraws =
        expectSymmetricVerdicts(&Evaluator::krkbDrawVerdict, {W_KING, W_ROOK, B_KING, B_BISHOP},
                                20000, 16, MirrorCheck::RULE);
    // Both answers occur often: the sweep compares more than one default.
    EXPECT_GT(knightDraws, 2000);
    EXPECT_GT(bishopDraws, 2000);
}

// Random positions of both endings through the recognisers, the known-draw
// test and the whole evaluation (run under the sanitizers too).
TEST(RookMinorRecognizers, SanitizerSweep) {
    sweepThroughEvaluation({{{W_KING, W_ROOK, B_KING, B_KNIGHT}, &Evaluator::recognizeKRKNDraw},
                            {{W_KING, W_ROOK, B_KING, B_BISHOP}, &Evaluator::recognizeKRKBDraw}},
                           20000, 1516);
}

} // namespace
} // namespace zel
