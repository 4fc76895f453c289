// The draw recognisers of king, rook and a minor piece against king and
// rook: tables of positions with the answer and the deciding rule, both sides
// to move and both colours (every case is also checked on its colour-flipped
// twin and its mirror), the KRKR filter, and the choices made where the rule
// text was faulty.
#include "recogniser_fixture.h"

namespace zel {
namespace {

class KrnkrTest : public RecogniserTest {
  protected:
    static void expectKrnkr(std::initializer_list<RuleCase> cases) {
        for (const RuleCase &c : cases)
            expectCase(c, KRNKR, &krnkrVerdict);
    }
};

class KrbkrTest : public RecogniserTest {
  protected:
    static void expectKrbkr(std::initializer_list<RuleCase> cases) {
        for (const RuleCase &c : cases)
            expectCase(c, KRBKR, &krbkrVerdict);
    }
};

// --- KRNKR ---

TEST_F(KrnkrTest, FirstTheCheckThenTheRookDuel) {
    expectKrnkr({
        // 1. Black is checked along the b-file.
        {"Kf4 Rb1 Ne5 kb6 rg8", 'b', false, 1, 0},
        // 2. Black's rook takes the undefended rook on e5.
        {"Kh3 Re5 kf8 rb5 nd4", 'b', false, 2, 0},
    });
    load("5k2/8/8/1r2R3/3n4/7K/8/8 b - - 0 1");
    EXPECT_FALSE(krkrVerdict(context()).draw);
}

TEST_F(KrnkrTest, TheDefendingKingInTheCentreHolds) {
    expectKrnkr({
        {"Ka6 Rf4 Nb2 ke6 rh7", 'w', true, 14, 0},
        {"Ka6 Rf4 Nb2 ke6 rh7", 'b', true, 20, 0},
        {"Kd8 Rc7 Na5 kf2 rf5", 'w', true, 14, 0},
        {"Kf1 Rc5 kd7 rb3 nd6", 'w', true, 20, 0},
    });
}

TEST_F(KrnkrTest, StrongSideToMoveWins) {
    expectKrnkr({
        // 3. The defending king in the corner.
        {"Kb8 Rg8 Ne3 kh1 rf1", 'w', false, 3, 0},
        // 4. Ng5-e4 forks king d2 and rook c3.
        {"Kb8 Rf6 Ng5 kd2 rc3", 'w', false, 4, 0},
        // 6. Rd2-e2 skewers king e5 and rook e6.
        {"Kb8 Rd2 Nh7 ke5 re6", 'w', false, 6, 0},
        // 7. The rook on b2 has no safe square.
        {"Ka4 Rd4 Nd2 kb7 rb2", 'w', false, 7, 0},
        {"Kb5 Rd4 kh5 re6 nf7", 'b', false, 81, 0},
        {"Kf7 Rf2 Ne3 kb1 rb4", 'w', false, 91, 0},
        {"Kc4 Rb4 Nf2 kh4 rd7", 'w', false, 95, 0},
        {"Kf6 Rh6 Ng2 ka7 rg8", 'w', false, 10, 0},
        {"Kd6 Rh5 kb8 rc3 na3", 'b', false, 12, 0},
        {"Kg2 Rf3 ke1 ra7 nf1", 'b', false, 132, 0},
        // 13.3 Every step of the king off ranks 2 and 3 is covered.
        {"Kh4 Ra4 Nb6 kf3 re2", 'w', false, 133, 0},
    });
}

TEST_F(KrnkrTest, DefenderToMoveLoses) {
    expectKrnkr({
        // 15. The defending rook attacks the knight.
        {"Ka1 Rf2 kb4 rd6 nf7", 'w', false, 15, 0},
        {"Ke8 Ra4 Nd8 kh8 rb7", 'b', false, 17, 0},
        {"Kh2 Rb8 kc4 rf7 nf6", 'w', false, 182, 0},
        {"Ka8 Ra6 Na7 kb4 rf4", 'b', false, 19, 0},
    });
}

// --- KRBKR ---

TEST_F(KrbkrTest, FirstTheCheckTheRookDuelAndThePin) {
    expectKrbkr({
        {"Kf4 Rb1 Be5 kb6 rg8", 'b', false, 1, 0},
        {"Kh3 Re5 kf8 rb5 bd4", 'b', false, 2, 0},
        // 3. Bb7 pins the rook f3 against king h1, whoever is to move.
        {"Kh1 Rf3 kb8 ra7 bb7", 'w', false, 3, 0},
        {"Kh1 Rf3 kb8 ra7 bb7", 'b', false, 3, 0},
    });
    load("5k2/8/8/1r2R3/3b4/7K/8/8 b - - 0 1");
    EXPECT_FALSE(krkrVerdict(context()).draw);
}

TEST_F(KrbkrTest, StrongSideToMoveDefendingKingOffTheEdge) {
    expectKrbkr({
        // 10.1 SK in the centre three squares from DK on the edge.
        {"Kd5 Rc8 Bc5 ka5 rh6", 'w', false, 101, 0},
        {"Kg2 Rg6 ke5 ra1 bd2", 'b', false, 264, 0},
        {"Kg5 Re3 Bd4 kf7 rd2", 'w', false, 295, 0},
        // 28. Nothing found and the kings three squares apart.
        {"Kb8 Rd2 Bh7 ke5 re6", 'w', true, 28, 0},
        {"Kh4 Ra4 Bb6 kf3 re2", 'w', true, 2912, 0},
    });
}

// Steps 40-53: the strong side to move with the defending king on the edge.
TEST_F(KrbkrTest, StrongSideToMoveDefendingKingOnTheEdge) {
    expectKrbkr({
        // 40. The king's only inner step is its own rook's square.
        {"Ka1 Rb2 kf7 rc4 bh7", 'b', false, 40, 0},
        {"Kb8 Rg8 Be3 kh1 rf1", 'w', false, 41, 0},
        {"Kh1 Rd4 kh4 ra2 bg4", 'b', false, 44, 0},
        {"Kg1 Re1 kh6 rf7 bb3", 'b', false, 45, 0},
        {"Kd5 Rc4 Bf7 kh7 ra7", 'w', false, 47, 0},
        {"Ka7 Rb7 Ba6 kd8 re3", 'w', false, 49, 0},
        {"Kf1 Rc2 kg4 rg6 ba1", 'b', false, 504, 0},
        // 51. SK on a ring-2 cross square (c5) three squares from DK.
        {"Kc5 Rb6 Bh7 ke8 rg1", 'w', false, 51, 0},
        {"Kd8 Rf5 kh1 rb4 bf2", 'b', true, 52, 0},
        {"Kd2 Rg2 Bd4 ka6 rf3", 'w', false, 532, 0},
        {"Kd6 Rc6 Bf6 kh3 rf4", 'w', false, 534, 0},
        {"Ke8 Rf8 ka6 rh4 bb2", 'b', true, 538, 0},
    });
}

// Steps 70-98: the defender to move.
TEST_F(KrbkrTest, DefenderToMove) {
    expectKrbkr({
        // 72. The defending king in the corner, the strong king three away.
        {"Ka1 Re2 kd4 rh8 bh7", 'w', false, 72, 0},
        {"Ke5 Rc5 Be2 kh7 ra1", 'b', false, 75, 0},
        {"Kc6 Rg7 Bb7 kb8 rd3", 'b', false, 77, 0},
        {"Kb2 Rh2 Ba8 kd1 rd4", 'b', false, 78, 0},
        // 82.1 and 83: DK on the edge a knight's move from SK on a ring-2
        // diagonal square (f6) or a ring-2 cross square (e3).
        {"Ke8 Rc5 kf6 rg3 bd4", 'w', false, 821, 0},
        {"Kd1 Rf6 ke3 rf2 be6", 'w', false, 83, 0},
        {"Kd5 Rh1 Ba1 kc8 ra7", 'b', false, 852, 0},
        {"Kf5 Ra7 Bg3 ke8 rh2", 'b', false, 865, 0},
        {"Kd8 Rf1 ke5 rf5 bf3", 'w', false, 871, 0},
        {"Kf8 Ra3 ke4 rh6 be3", 'w', false, 903, 0},
        {"Kg2 Rh1 kf4 rc7 be1", 'w', false, 951, 0},
        // 97. King h8 and rook a8 on one rank, the bishop beside the rook.
        {"Ke6 Rd6 kh8 ra8 ba7", 'w', false, 97, 0},
        {"Kc5 Rf4 Bb1 kg7 rb7", 'b', true, 98, 0},
    });
}

// Step 10.1: (d < 3, or d = 3 with DK on the edge) and DK outside the centre
// block. Near the centre, or three squares off in ring 1, step 10.2 decides.
TEST_F(KrbkrTest, CentralKingNearTheDefendingKing) {
    expectKrbkr({
        {"Kd5 Rc8 Bc5 ka5 rh6", 'w', false, 101, 0},
        {"Kd4 Ra8 Bc2 ke6 rh1", 'w', false, 102, 0},
        {"Kd4 Ra8 Bc2 kg4 rh1", 'w', false, 102, 0},
    });
}

// Step 12: DK or DR behind the bishop on a line of SR loses when either of
// them stands on the bishop's colour, not only the one behind it.
TEST_F(KrbkrTest, DiscoveredAttackFromTheRook) {
    expectKrbkr({
        // DR f1 (light) behind Bc1 on rank 1, DK h4 dark like the bishop.
        {"Kc6 Ra1 Bc1 kh4 rf1", 'w', false, 12, 0},
        // DK on h5 (light): no discovered win.
        {"Kc6 Ra1 Bc1 kh5 rf1", 'w', true, 52, 0},
    });
}

// Step 70: the bishop attacks DR and DK or DR stands behind SR on a
// diagonal of the bishop.
TEST_F(KrbkrTest, BishopAttackWithTheRookInFront) {
    expectKrbkr({
        // Bh3 attacks g2, and king c8 stands behind Rf5 on h3-c8.
        {"Kh6 Rf5 Bh3 kc8 rg2", 'b', false, 70, 0},
        // King on b8: nothing behind the rook.
        {"Kh6 Rf5 Bh3 kb8 rg2", 'b', true, 98, 0},
    });
}

} // namespace
} // namespace zel
