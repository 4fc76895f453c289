// The draw recognisers of rook against knight and rook against bishop: rule
// tables with the deciding rule (each position also checked through its
// colour-flipped twin and its mirror image), the readings of the rules that
// could be taken two ways, and sweeps over random positions.
#include "recogniser_fixture.h"

namespace zel {
namespace {

class RookMinorEndingsTest : public RecogniserTest {
  protected:
    static void expectKrkn(const RuleCase &c) { expectCase(c, KRKN, &krknVerdict); }
    static void expectKrkb(const RuleCase &c) { expectCase(c, KRKB, &krkbVerdict); }
};

// --- KRKN ---

TEST_F(RookMinorEndingsTest, KrknRuleTable) {
    const RuleCase cases[] = {
        // 1. The knight attacks the rook; the king takes an unguarded rook.
        {"Kf4 Rd4 kc3 nb3", 'b', true, 1, 0},
        {"Ka1 Re4 ke5 nh8", 'b', true, 1, 0},
        // The rook guarded by its king: nothing proves the draw.
        {"Kf3 Re4 ke5 nh8", 'b', false, 13, 0},
        // 2. Ne5-d7 forks king f6 and rook c5.
        {"Kf6 Rc5 ka4 ne5", 'b', true, 2, 0},
        // 3.1 The knight checks and attacks the rook.
        {"Kf1 Re4 kh6 ng3", 'w', true, 31, 0},
        // 3.2 The king next to a knight away from its own king.
        {"Kb5 Ra3 kd8 nc5", 'w', false, 32, 0},
        // 3.3 Rh1+ skewers king g1 and knight a1.
        {"Kf5 Rh7 kg1 na1", 'w', false, 33, 0},
        // 4.1 Ra4 attacks a square of the knight's and the king's rank.
        {"Kc2 Ra6 ke4 ng4", 'b', false, 41, 0},
        // 4.2 The knight pinned on the a-file, far from its king.
        {"Kh6 Ra1 ka8 na2", 'b', false, 42, 0},
        // 4.3 A rook check along the rank that also attacks the knight.
        {"Kg3 Rg4 kc4 ng7", 'b', false, 43, 0},
        // 4.4 A rook check from beyond the king seen from the knight.
        {"Kg8 Rg1 kg3 ng6", 'b', false, 44, 0},
        // 4.5 Opposition on the e-file.
        {"Ke6 Rd1 ke8 nb4", 'b', false, 45, 0},
        // 5.1 The king in the corner, the kings sharing g7 and h7.
        {"Kh6 Rh4 kh8 na4", 'b', false, 51, 0},
        // 5.2 King on the a-file, knight on the b-file, rook side to move.
        {"Kf4 Rg1 ka4 nb8", 'w', false, 52, 0},
        // 6.1 The king screens the rook's diagonal to the defending king.
        {"Kc2 Rb1 kg6 na2", 'w', false, 61, 0},
        // 6.2 The central knight checks beside its king.
        {"Kc4 Rf8 ke6 nd6", 'w', true, 62, 0},
        // 7. and 8. A central knight, the attacking king on the edge.
        {"Kh2 Rc2 kf3 ne4", 'b', true, 7, 0},
        {"Kf1 Rb3 ke4 nc6", 'w', true, 8, 0},
        // 9.1 The knight next to its central king.
        {"Kb4 Rd4 ke6 nf7", 'b', true, 91, 0},
        // 9.2 Three safe knight squares (e2, g2, g6); with the defending king on
        // b3 in ring 1 and the attacking king in the centre block it is an
        // exception, on c3 it is not.
        {"Ke5 Rc5 kd3 nf4", 'b', true, 92, 0},
        {"Ke5 Ra8 kc3 nf4", 'b', true, 92, 0},
        {"Ke5 Ra8 kb3 nf4", 'b', false, 13, 0},
        // 10. Safe squares c5, c7, g5, g7 with the rook side to move; the
        // king on d1 with the rook in the centre block is a listed exception.
        {"Kg1 Rh8 kc3 ng5", 'w', true, 10, 0},
        {"Kd1 Rh4 kb3 ne6", 'w', true, 10, 0},
        {"Kd1 Rf4 kb3 ne6", 'w', false, 13, 0},
        // 11. and 12. The two sides in opposite quarters.
        {"Kg6 Rd6 kb4 na5", 'b', true, 11, 0},
        {"Kc8 Rd6 ke5 nh3", 'w', true, 12, 0},
    };
    for (const RuleCase &c : cases)
        expectKrkn(c);
}

// Rule 11's second exception: the attacking king in the centre block off the
// long diagonals with d(D, N) = 4 and (in check or D on the edge). The
// defending king on the edge alone is no exception.
TEST_F(RookMinorEndingsTest, KrknCentralKingExceptionOfRuleEleven) {
    const RuleCase cases[] = {
        // D on g8 at distance 2 from the knight: the quarters decide.
        {"Kb2 Rd2 kg8 ne6", 'b', true, 11, 0},
        // K d3, D h6 on the edge, d(D, N) = 4: the exception holds.
        {"Kd3 Ra1 kh6 nd5", 'b', false, 13, 0},
    };
    for (const RuleCase &c : cases)
        expectKrkn(c);
}

// Rule 12's fourth exclusion belongs to a king in the centre block off the
// long diagonals as a whole: the defending king on the edge at distance 4
// from its knight excludes nothing when the attacking king stands elsewhere.
TEST_F(RookMinorEndingsTest, KrknCentralKingExclusionOfRuleTwelve) {
    const RuleCase cases[] = {
        // K b2, D h6 on the edge, d(D, N) = 4: the quarters decide.
        {"Kb2 Ra1 kh6 nd5", 'w', true, 12, 0},
        // K c4 in the centre block off the diagonals, the knight in ring 3.
        {"Kc4 Ra1 kh6 ne4", 'w', false, 13, 0},
    };
    for (const RuleCase &c : cases)
        expectKrkn(c);
}

// --- KRKB ---

TEST_F(RookMinorEndingsTest, KrkbRuleTable) {
    const RuleCase cases[] = {
        // 1. The bishop attacks the rook along a free diagonal.
        {"Kd6 Rh5 kd3 bf3", 'b', true, 1, 0},
        // 2.1 The rook attacks the bishop away from its king.
        {"Kh3 Rb3 ke1 bb8", 'w', false, 21, 0},
        // 2.2 Ra2+ skewers king b2 and bishop e2.
        {"Kf8 Ra7 kb2 be2", 'w', false, 22, 0},
        // 3.1 The rook takes c1, on the bishop's rank and the king's file.
        {"Kb6 Re1 kc4 ba1", 'b', false, 31, 0},
        // 3.4 A check from beyond the king seen from the bishop.
        {"Kb2 Rh8 kg8 bd8", 'b', false, 34, 0},
        // 5.1 King on an edge flank square, bishop on an edge cross square far away.
        {"Kc8 Rd8 kb6 bh4", 'w', false, 51, 0},
        // 6. King on an edge cross square.
        {"Ke1 Ra6 kg2 bf7", 'w', false, 611, 0},
        {"Ke1 Rc3 kh1 ba8", 'b', false, 621, 0},
        // 7. King on a ring-1 flank square.
        {"Kb3 Ra1 ke2 bd1", 'w', false, 713, 0},
        {"Kf7 Rh5 kd6 bf8", 'b', false, 722, 0},
        // 8.5 King on a ring-1 cross square, the defending king a knight's move away.
        {"Kd7 Rc7 kf6 bh5", 'b', false, 825, 0},
        // 9. King on a long diagonal in the centre block.
        {"Kc6 Rg8 kc3 ba5", 'w', false, 922, 0},
        // 10. King on the centre cross inside the centre block; the last
        // passes rule 9 on d4 first.
        {"Kf4 Ra6 kg2 bf8", 'w', false, 101, 0},
        {"Ke4 Rh1 kg5 bh6", 'w', false, 10210, 0},
        {"Kc4 Ra2 ke5 bc3", 'b', false, 1035, 0},
        {"Kf5 Rf7 kf8 bh4", 'b', false, 1038, 0},
        // 11. A draw unless a mating net around a king in the centre.
        {"Kd5 Rg8 ke3 bc5", 'b', false, 114, 0},
        {"Kg8 Rc1 ka3 bg6", 'w', true, 11, 0},
    };
    for (const RuleCase &c : cases)
        expectKrkb(c);
}

// A defending king a knight's move from a central attacking king inside a
// corner block: with the rook side to move, or the bishop in a corner block,
// no draw; otherwise the defender's list of the same rule decides.
TEST_F(RookMinorEndingsTest, KrkbKnightMoveIntoCornerBlockGoesOnToTheDefenderList) {
    const RuleCase cases[] = {
        {"Kf4 Ra6 kg2 bf8", 'w', false, 101, 0},
        {"Ke3 Ra7 kg2 bg7", 'b', false, 101, 0},
        // Bishop on e5: g2 is in a corner block, d(K, D) = 2 and d(K, B) = 2.
        {"Ke3 Ra7 kg2 be5", 'b', false, 1032, 0},
    };
    for (const RuleCase &c : cases)
        expectKrkb(c);
}

// The defending king on an edge square sharing two squares with the other
// king loses, but only when the bishop does not attack the rook first.
TEST_F(RookMinorEndingsTest, KrkbEdgeKingLosesUnlessTheBishopAttacksTheRook) {
    const RuleCase cases[] = {
        {"Ka1 Ra2 kc1 bb5", 'b', false, 41, 0},
        {"Ka1 Ra2 kc1 be6", 'b', true, 1, 0},
        // Its own king on c4 blocks the bishop's diagonal to the rook.
        {"Kh1 Ra2 kc4 be6", 'b', true, 11, 0},
    };
    for (const RuleCase &c : cases)
        expectKrkb(c);
}

// --- both ---

// Random positions of each ending (fixed seed), both sides to move: each
// answers as its colour-flipped twin and the mirror of that twin, by the same
// rule; the known-draw test agrees and a draw evaluates to 0. Run under the
// sanitizers too.
TEST_F(RookMinorEndingsTest, SymmetrySweep) {
    const int knightDraws =
        sweepSymmetry({{W_KING}, {W_ROOK}, {B_KING}, {B_KNIGHT}}, KRKN, &krknVerdict, 20000, 15);
    const int bishopDraws =
        sweepSymmetry({{W_KING}, {W_ROOK}, {B_KING}, {B_BISHOP}}, KRKB, &krkbVerdict, 20000, 16);
    // Both answers occur often: the sweep compares more than one default.
    EXPECT_GT(knightDraws, 2000);
    EXPECT_GT(bishopDraws, 2000);
}

} // namespace
} // namespace zel
