// The draw recognisers of king, rook and a minor piece against king and
// rook: tables of positions with the answer and the deciding rule, both sides
// to move and both colours (every case is also checked on its colour-flipped
// twin and its mirror), the KRKR filter, and the choices made where the rule
// text was faulty.
#include "rook_endings_fixture.h"

namespace zel::rook_endings_testing {
namespace {

class KrnkrTest : public RookEndingTest {
  protected:
    static void expectKrnkr(const std::vector<VerdictCase> &cases) {
        expectVerdicts(cases, &Evaluator::krnkrDrawRule, &Evaluator::recognizeKRNKRDraw);
    }
};

class KrbkrTest : public RookEndingTest {
  protected:
    static void expectKrbkr(const std::vector<VerdictCase> &cases) {
        expectVerdicts(cases, &Evaluator::krbkrDrawRule, &Evaluator::recognizeKRBKRDraw);
    }
};

// --- KRNKR ---

TEST_F(KrnkrTest, FirstTheCheckThenTheRookDuel) {
    expectKrnkr({
        // 1. Black is checked along the b-file.
        {"6r1/8/1k6/4N3/5K2/8/8/1R6 b - - 0 1", false, "1"},
        // 2. Black's rook takes the undefended rook on e5.
        {"5k2/8/8/1r2R3/3n4/7K/8/8 b - - 0 1", false, "2"},
    });
    load("5k2/8/8/1r2R3/3n4/7K/8/8 b - - 0 1");
    EXPECT_FALSE(evaluator->recognizeKRKRDraw());
}

TEST_F(KrnkrTest, TheDefendingKingInTheCentreHolds) {
    expectKrnkr({
        {"8/7r/K3k3/8/5R2/8/1N6/8 w - - 0 1", true, "14"},
        {"8/7r/K3k3/8/5R2/8/1N6/8 b - - 0 1", true, "20"},
        {"3K4/2R5/8/N4r2/8/8/5k2/8 w - - 0 1", true, "14"},
        {"8/3k4/3n4/2R5/8/1r6/8/5K2 w - - 0 1", true, "20"},
    });
}

TEST_F(KrnkrTest, StrongSideToMoveWins) {
    expectKrnkr({
        // 3. The defending king in the corner.
        {"1K4R1/8/8/8/8/4N3/8/5r1k w - - 0 1", false, "3"},
        // 4. Ng5-e4 forks king d2 and rook c3.
        {"1K6/8/5R2/6N1/8/2r5/3k4/8 w - - 0 1", false, "4"},
        // 6. Rd2-e2 skewers king e5 and rook e6.
        {"1K6/7N/4r3/4k3/8/8/3R4/8 w - - 0 1", false, "6"},
        // 7. The rook on b2 has no safe square.
        {"8/1k6/8/8/K2R4/8/1r1N4/8 w - - 0 1", false, "7"},
        {"8/5n2/4r3/1K5k/3R4/8/8/8 b - - 0 1", false, "8.1"},
        {"8/5K2/8/8/1r6/4N3/5R2/1k6 w - - 0 1", false, "9.1"},
        {"8/3r4/8/8/1RK4k/8/5N2/8 w - - 0 1", false, "9.5"},
        {"6r1/k7/5K1R/8/8/8/6N1/8 w - - 0 1", false, "10"},
        {"1k6/8/3K4/7R/8/n1r5/8/8 b - - 0 1", false, "12"},
        {"8/r7/8/8/8/5R2/6K1/4kn2 b - - 0 1", false, "13.2"},
        // 13.3 Every step of the king off ranks 2 and 3 is covered.
        {"8/8/1N6/8/R6K/5k2/4r3/8 w - - 0 1", false, "13.3"},
    });
}

TEST_F(KrnkrTest, DefenderToMoveLoses) {
    expectKrnkr({
        // 15. The defending rook attacks the knight.
        {"8/5n2/3r4/8/1k6/8/5R2/K7 w - - 0 1", false, "15"},
        {"3NK2k/1r6/8/8/R7/8/8/8 b - - 0 1", false, "17"},
        {"1R6/5r2/5n2/8/2k5/8/7K/8 w - - 0 1", false, "18.2"},
        {"K7/N7/R7/8/1k3r2/8/8/8 b - - 0 1", false, "19"},
    });
}

// --- KRBKR ---

TEST_F(KrbkrTest, FirstTheCheckTheRookDuelAndThePin) {
    expectKrbkr({
        {"6r1/8/1k6/4B3/5K2/8/8/1R6 b - - 0 1", false, "1"},
        {"5k2/8/8/1r2R3/3b4/7K/8/8 b - - 0 1", false, "2"},
        // 3. Bb7 pins the rook f3 against king h1, whoever is to move.
        {"1k6/rb6/8/8/8/5R2/8/7K w - - 0 1", false, "3"},
        {"1k6/rb6/8/8/8/5R2/8/7K b - - 0 1", false, "3"},
    });
    load("5k2/8/8/1r2R3/3b4/7K/8/8 b - - 0 1");
    EXPECT_FALSE(evaluator->recognizeKRKRDraw());
}

TEST_F(KrbkrTest, StrongSideToMoveDefendingKingOffTheEdge) {
    expectKrbkr({
        // 10.1 SK in the centre three squares from DK on the edge.
        {"2R5/8/7r/k1BK4/8/8/8/8 w - - 0 1", false, "10.1"},
        {"8/8/6R1/4k3/8/8/3b2K1/r7 b - - 0 1", false, "26.4"},
        {"8/5k2/8/6K1/3B4/4R3/3r4/8 w - - 0 1", false, "29.5"},
        // 28. Nothing found and the kings three squares apart.
        {"1K6/7B/4r3/4k3/8/8/3R4/8 w - - 0 1", true, "28"},
        {"8/8/1B6/8/R6K/5k2/4r3/8 w - - 0 1", true, "29.12"},
    });
}

// Steps 40-53: the strong side to move with the defending king on the edge.
TEST_F(KrbkrTest, StrongSideToMoveDefendingKingOnTheEdge) {
    expectKrbkr({
        // 40. The king's only inner step is its own rook's square.
        {"8/5k1b/8/8/2r5/8/1R6/K7 b - - 0 1", false, "40"},
        {"1K4R1/8/8/8/8/4B3/8/5r1k w - - 0 1", false, "41"},
        {"8/8/8/8/3R2bk/8/r7/7K b - - 0 1", false, "44"},
        {"8/5r2/7k/8/8/1b6/8/4R1K1 b - - 0 1", false, "45"},
        {"8/r4B1k/8/3K4/2R5/8/8/8 w - - 0 1", false, "47"},
        {"3k4/KR6/B7/8/8/4r3/8/8 w - - 0 1", false, "49"},
        {"8/8/6r1/8/6k1/8/2R5/b4K2 b - - 0 1", false, "50.4"},
        // 51. SK on a ring-2 cross square (c5) three squares from DK.
        {"4k3/7B/1R6/2K5/8/8/8/6r1 w - - 0 1", false, "51"},
        {"3K4/8/8/5R2/1r6/8/5b2/7k b - - 0 1", true, "52"},
        {"8/8/k7/8/3B4/5r2/3K2R1/8 w - - 0 1", false, "53.2"},
        {"8/8/2RK1B2/8/5r2/7k/8/8 w - - 0 1", false, "53.4"},
        {"4KR2/8/k7/8/7r/8/1b6/8 b - - 0 1", true, "53.8"},
    });
}

// Steps 70-98: the defender to move.
TEST_F(KrbkrTest, DefenderToMove) {
    expectKrbkr({
        // 72. The defending king in the corner, the strong king three away.
        {"7r/7b/8/8/3k4/8/4R3/K7 w - - 0 1", false, "72"},
        {"8/7k/8/2R1K3/8/8/4B3/r7 b - - 0 1", false, "75"},
        {"1k6/1B4R1/2K5/8/8/3r4/8/8 b - - 0 1", false, "77"},
        {"B7/8/8/8/3r4/8/1K5R/3k4 b - - 0 1", false, "78"},
        // 82.1 and 83: DK on the edge a knight's move from SK on a ring-2
        // diagonal square (f6) or a ring-2 cross square (e3).
        {"4K3/8/5k2/2R5/3b4/6r1/8/8 w - - 0 1", false, "82.1"},
        {"8/8/4bR2/8/8/4k3/5r2/3K4 w - - 0 1", false, "83"},
        {"2k5/r7/8/3K4/8/8/8/B6R b - - 0 1", false, "85.2"},
        {"4k3/R7/8/5K2/8/6B1/7r/8 b - - 0 1", false, "86.5"},
        {"3K4/8/8/4kr2/8/5b2/8/5R2 w - - 0 1", false, "87.1"},
        {"5K2/8/7r/8/4k3/R3b3/8/8 w - - 0 1", false, "90.3"},
        {"8/2r5/8/8/5k2/8/6K1/4b2R w - - 0 1", false, "95.1"},
        // 97. King h8 and rook a8 on one rank, the bishop beside the rook.
        {"r6k/b7/3RK3/8/8/8/8/8 w - - 0 1", false, "97"},
        {"8/1r4k1/8/2K5/5R2/8/8/1B6 b - - 0 1", true, "98"},
    });
}

// Step 10.1: (d < 3, or d = 3 with DK on the edge) and DK outside the centre
// block. Near the centre, or three squares off in ring 1, step 10.2 decides.
TEST_F(KrbkrTest, CentralKingNearTheDefendingKing) {
    expectKrbkr({
        {"2R5/8/7r/k1BK4/8/8/8/8 w - - 0 1", false, "10.1"},
        {"R7/8/4k3/8/3K4/8/2B5/7r w - - 0 1", false, "10.2"},
        {"R7/8/8/8/3K2k1/8/2B5/7r w - - 0 1", false, "10.2"},
    });
}

// Step 12: DK or DR behind the bishop on a line of SR loses when either of
// them stands on the bishop's colour, not only the one behind it.
TEST_F(KrbkrTest, DiscoveredAttackFromTheRook) {
    expectKrbkr({
        // DR f1 (light) behind Bc1 on rank 1, DK h4 dark like the bishop.
        {"8/8/2K5/8/7k/8/8/R1B2r2 w - - 0 1", false, "12"},
        // DK on h5 (light): no discovered win.
        {"8/8/2K5/7k/8/8/8/R1B2r2 w - - 0 1", true, "52"},
    });
}

// Step 70: the bishop attacks DR and DK or DR stands behind SR on a
// diagonal of the bishop.
TEST_F(KrbkrTest, BishopAttackWithTheRookInFront) {
    expectKrbkr({
        // Bh3 attacks g2, and king c8 stands behind Rf5 on h3-c8.
        {"2k5/8/7K/5R2/8/7B/6r1/8 b - - 0 1", false, "70"},
        // King on b8: nothing behind the rook.
        {"1k6/8/7K/5R2/8/7B/6r1/8 b - - 0 1", true, "98"},
    });
}

} // namespace
} // namespace zel::rook_endings_testing
