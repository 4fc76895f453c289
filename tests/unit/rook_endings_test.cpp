// The rook-ending draw recognisers KRKR and KRPKR: tables of positions with
// the answer and the deciding rule, the KRKR test as the first filter of the
// other rook endings, and the choices made where the rule text was faulty.
#include "recogniser_fixture.h"

namespace zel {
namespace {

class KrkrTest : public RecogniserTest {
  protected:
    static void expectKrkr(std::initializer_list<RuleCase> cases) {
        for (const RuleCase &c : cases)
            expectCase(c, KRKR, &krkrVerdict);
    }
};

class KrpkrTest : public RecogniserTest {
  protected:
    static void expectKrpkr(std::initializer_list<RuleCase> cases) {
        for (const RuleCase &c : cases)
            expectCase(c, KRPKR, &krpkrVerdict);
    }
};

// --- KRKR ---

TEST_F(KrkrTest, QuietPositionsAreDrawnWhoeverMoves) {
    expectKrkr({
        // No rook attacked, no king on the edge, no opposition, no skewer.
        {"Kd3 Rh2 ke6 ra7", 'w', true, 13, 0},
        {"Kd3 Rh2 ke6 ra7", 'b', true, 13, 0},
        // White's rook on d1 is attacked but guarded by its king.
        {"Ke1 Rd1 ke6 rd3", 'b', true, 13, 0},
    });
}

TEST_F(KrkrTest, EachWinningPatternIsFound) {
    expectKrkr({
        // 1. The same rooks with White to move: Black's rook hangs.
        {"Ke1 Rd1 ke6 rd3", 'w', false, 1, 0},
        {"Kb3 Rd6 kg2 rd7", 'b', false, 1, 0},
        // 2. The king takes the rook.
        {"Ke4 Rh1 kh2 rc5", 'b', false, 2, 0},
        // 3. Rook behind the king on the file from the other king, which
        //    steps aside onto the other rook's neighbourhood.
        {"Kf5 Rf2 kf8 rd7", 'w', false, 3, 0},
        // 4. The own king shields a skewer along the b-file.
        {"Ke5 Rb2 kb4 rb8", 'b', false, 4, 0},
        // 5. The other king attacks the rook.
        {"Kf5 Ra2 ke8 re6", 'b', false, 5, 0},
        // 6. Checked on the back rank with the own rook far on the seventh.
        {"Kg8 Rc7 ka2 ra8", 'w', false, 6, 0},
        // 7. The other king on its edge, its rook far on the next line.
        {"Kd8 Rh7 kd2 re1", 'b', false, 7, 0},
        // 8. A check on f6-h6 would skewer king e6 and rook b6.
        {"Ke4 Rd2 ke6 rb6", 'w', false, 8, 0},
        // 9. Opposition on the d-file.
        {"Kd5 Rf1 kd7 ra4", 'b', false, 9, 0},
        // 10. The other king on the h-file, two squares from ours.
        {"Kf2 Rf5 kh3 ra6", 'w', false, 10, 0},
        // 11. Checked in the corner with the other king near.
        {"Ka1 Rb6 kc2 rg1", 'w', false, 11, 0},
        // 12. In the corner with the other king two squares off.
        {"Kc6 Rh2 ka8 rb8", 'b', false, 12, 0},
    });
}

// --- KRPKR ---

TEST_F(KrpkrTest, DefenderToMoveBeforeTheFilter) {
    expectKrpkr({
        // 1. Pawn on the seventh, the defending king on the queening square.
        {"Kg4 Rh1 Pd7 kd8 ra5", 'b', true, 1, 0},
        // 2. The defending king on the rook's file.
        {"Kf4 Rb1 Pe5 kb6 rg8", 'b', false, 2, 0},
        // 15. The attacking king shut in h8 in front of its rook pawn.
        {"Kh8 Ra3 Ph4 ke7 rd5", 'b', true, 15, 0},
    });
}

TEST_F(KrpkrTest, PawnSideToMoveWins) {
    expectKrpkr({
        // 3. The defending rook next to the attacking king.
        {"Kf5 Rb2 Pe6 kf8 rg5", 'w', false, 3, 0},
        // 4. The attacking king on the a-file of the defending rook with no
        //    flight square.
        {"Ka6 Rb6 Pb5 ka8 ra4", 'w', false, 4, 0},
        // 5. King and rook side by side on the seventh, e6 below both covered.
        {"Kb3 Ra6 Pe4 kd7 rf7", 'w', false, 5, 0},
        // 6. The pawn right below the defending king, its rook above it.
        {"Kd1 Rd7 Pc2 kc3 rb4", 'w', false, 6, 0},
        // 7. The defending rook next to the pawn near the attacking king.
        {"Ka2 Rf2 Pb5 kc3 rb4", 'w', false, 7, 0},
        // 8. The defending rook on the edge beside its king, f7 on both rooks' lines.
        {"Kg6 Rf2 Pf3 kb7 ra7", 'w', false, 8, 0},
        {"Kb4 Rh7 Pd2 kg3 rd1", 'w', false, 91, 0},
        {"Ka1 Rb1 Pb2 ke7 rh2", 'w', false, 92, 0},
        {"Kg1 Rd7 Pf4 kg6 re2", 'w', false, 94, 0},
        {"Kh4 Rg3 Pb2 kd6 rd7", 'w', false, 96, 0},
        {"Kf8 Rd6 Ph3 kc7 rb2", 'w', false, 98, 0},
        {"Ke6 Rf7 Pd2 kh6 rc1", 'w', false, 10, 0},
        {"Kg7 Rh7 Pe2 ka1 rf5", 'w', false, 11, 0},
        {"Ka8 Ra1 Pe4 kc7 rb6", 'w', false, 121, 0},
        {"Kf8 Rd8 Pb5 ke6 rh5", 'w', false, 123, 0},
        {"Kf5 Rg6 Pg3 kd8 rh5", 'w', false, 13, 0},
        {"Kb5 Rf7 Pe2 ka8 rd4", 'w', false, 14, 0},
    });
}

// Rules 17-31: the defender to move once the filter has passed.
TEST_F(KrpkrTest, DefenderToMoveAfterTheFilter) {
    expectKrpkr({
        // 17. The attacking king in the corner behind its own pawn.
        {"Kh1 Ra3 Pg2 ke7 rb8", 'b', false, 17, 0},
        // 19. A check on a1 skewers king a4 and rook a8.
        {"Ka4 Ra8 Pa3 ke6 rg1", 'b', false, 19, 0},
        {"Kg6 Rh2 Pf5 ke7 ra1", 'b', false, 20, 0},
        {"Ke4 Rg7 Pg5 ka5 rh8", 'b', false, 21, 0},
        {"Ke5 Rd6 Pe6 kf8 rf7", 'b', false, 22, 0},
        // 23. Philidor: king on the queening square's neighbour, rook free
        //     along the a-file to a5.
        {"Ke3 Rc7 Pf3 ke8 ra2", 'b', true, 23, 0},
        {"Kd2 Ra1 Ph4 kf7 re6", 'b', true, 25, 0},
        {"Ka3 Rh4 Pg2 kd1 rd7", 'b', true, 26, 0},
        // 26's first exception (king on the edge, pawn on rank 4): on to 31.
        {"Ka3 Rh5 Pg4 kd1 rd7", 'b', false, 31, 0},
        {"Kf1 Ra6 Pf6 kf8 rg7", 'b', true, 27, 0},
        {"Kh6 Rc5 Pd6 kd8 ra2", 'b', true, 29, 0},
        {"Kh5 Ra6 Pe5 kd7 rg1", 'b', true, 30, 0},
    });
}

// Rules 32-37: the pawn side to move once the filter has passed.
TEST_F(KrpkrTest, PawnSideToMoveAfterTheFilter) {
    expectKrpkr({
        // 32. e3-f4 with check forks along the f-file.
        {"Ka2 Rd4 Pe3 kf2 rf1", 'w', false, 32, 0},
        {"Kh8 Rd7 Pf6 kh1 rb4", 'w', false, 33, 0},
        {"Kd6 Rg4 Pd5 ka5 rd1", 'w', false, 35, 0},
        {"Kc1 Rb7 Pe6 kf5 ra2", 'w', false, 37, 0},
    });
}

// Rule 5's second pattern is (DK on the edge, or PK close on a line of DK,
// or PK beside the pawn a knight's move from DK) together with a square next
// to DR on a line of DK: the Philidor set-up keeps its draw.
TEST_F(KrpkrTest, ExposedKingNeedsARookStepOnItsLines) {
    expectKrpkr({
        // Philidor with the pawn side to move: the filter passes (White's king
        // stands four squares from e8), no square next to a6 lies on rank 8 or
        // the e-file, and rule 36 draws.
        {"Kd4 Rh7 Pe4 ke8 ra6", 'w', true, 36, 0},
        // DK on the edge and a8/b8 next to the rook on a7: no draw.
        {"Kd4 Rh1 Pe4 ke8 ra7", 'w', false, 5, 0},
    });
}

// Rule 24 frees DK's own square or one of its steps on the pawn's file; DK
// off that file with its file steps covered is still a draw.
TEST_F(KrpkrTest, KingInFrontOfThePawn) {
    expectKrpkr({
        // e5-e7 lie on the e-file of the rook e1; d6 itself is free.
        {"Kb2 Re1 Pe4 kd6 rf8", 'b', true, 24, 0},
        // The pawn attacks the rook on f4: rule 24 decides nothing.
        {"Kc2 Ra1 Pe3 kd5 rf4", 'b', false, 31, 0},
    });
}

// KRKR read as the filter of KRPKR, on the real board.
TEST_F(KrpkrTest, TheRookDuelFilters) {
    expectKrpkr({
        // Black pawn: flipped into the frame; Black to move is the pawn side.
        // Checked on the back rank next to the other king: no draw by 16.
        {"Ke6 Rb8 kd8 ra1 pc4", 'b', false, 16, 0},
        // Rule 1 comes first: the rook duel alone is lost (a check on f5-h5
        // would skewer king d5 and rook a5).
        {"Kd5 Ra5 Pe7 ke8 rb1", 'b', true, 1, 0},
        // So does rule 15: Black's king is within 3 of both White men.
        {"Kh8 Rb5 Ph4 ke7 rd3", 'b', true, 15, 0},
    });
    for (const char *fen :
         {"1R1k4/8/4K3/8/2p5/8/8/r7 b - - 0 1", "4k3/4P3/8/R2K4/8/8/8/1r6 b - - 0 1",
          "7K/4k3/8/1R6/7P/3r4/8/8 b - - 0 1"}) {
        load(fen);
        EXPECT_FALSE(krkrVerdict(context()).draw) << fen;
    }
}

} // namespace
} // namespace zel
