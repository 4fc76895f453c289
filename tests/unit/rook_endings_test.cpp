// The rook-ending draw recognisers KRKR and KRPKR: tables of positions with
// the answer and the deciding rule, the KRKR test as the first filter of the
// other rook endings, and the choices made where the rule text was faulty.
#include "rook_endings_fixture.h"

namespace zel::rook_endings_testing {
namespace {

class KrkrTest : public RookEndingTest {
  protected:
    static void expectKrkr(const std::vector<VerdictCase> &cases) {
        expectVerdicts(cases, &Evaluator::krkrDrawRule, &Evaluator::recognizeKRKRDraw);
    }
};

class KrpkrTest : public RookEndingTest {
  protected:
    static void expectKrpkr(const std::vector<VerdictCase> &cases) {
        expectVerdicts(cases, &Evaluator::krpkrDrawRule, &Evaluator::recognizeKRPKRDraw);
    }
};

// --- KRKR ---

TEST_F(KrkrTest, QuietPositionsAreDrawnWhoeverMoves) {
    expectKrkr({
        // No rook attacked, no king on the edge, no opposition, no skewer.
        {"8/r7/4k3/8/8/3K4/7R/8 w - - 0 1", true, "13"},
        {"8/r7/4k3/8/8/3K4/7R/8 b - - 0 1", true, "13"},
        // White's rook on d1 is attacked but guarded by its king.
        {"8/8/4k3/8/8/3r4/8/3RK3 b - - 0 1", true, "13"},
    });
}

TEST_F(KrkrTest, EachWinningPatternIsFound) {
    expectKrkr({
        // 1. The same rooks with White to move: Black's rook hangs.
        {"8/8/4k3/8/8/3r4/8/3RK3 w - - 0 1", false, "1"},
        {"8/3r4/3R4/8/8/1K6/6k1/8 b - - 0 1", false, "1"},
        // 2. The king takes the rook.
        {"8/8/8/2r5/4K3/8/7k/7R b - - 0 1", false, "2"},
        // 3. Rook behind the king on the file from the other king, which
        //    steps aside onto the other rook's neighbourhood.
        {"5k2/3r4/8/5K2/8/8/5R2/8 w - - 0 1", false, "3"},
        // 4. The own king shields a skewer along the b-file.
        {"1r6/8/8/4K3/1k6/8/1R6/8 b - - 0 1", false, "4"},
        // 5. The other king attacks the rook.
        {"4k3/8/4r3/5K2/8/8/R7/8 b - - 0 1", false, "5"},
        // 6. Checked on the back rank with the own rook far on the seventh.
        {"r5K1/2R5/8/8/8/8/k7/8 w - - 0 1", false, "6"},
        // 7. The other king on its edge, its rook far on the next line.
        {"3K4/7R/8/8/8/8/3k4/4r3 b - - 0 1", false, "7"},
        // 8. A check on f6-h6 would skewer king e6 and rook b6.
        {"8/8/1r2k3/8/4K3/8/3R4/8 w - - 0 1", false, "8"},
        // 9. Opposition on the d-file.
        {"8/3k4/8/3K4/r7/8/8/5R2 b - - 0 1", false, "9"},
        // 10. The other king on the h-file, two squares from ours.
        {"8/8/r7/5R2/8/7k/5K2/8 w - - 0 1", false, "10"},
        // 11. Checked in the corner with the other king near.
        {"8/8/1R6/8/8/8/2k5/K5r1 w - - 0 1", false, "11"},
        // 12. In the corner with the other king two squares off.
        {"kr6/8/2K5/8/8/8/7R/8 b - - 0 1", false, "12"},
    });
}

// --- KRPKR ---

TEST_F(KrpkrTest, DefenderToMoveBeforeTheFilter) {
    expectKrpkr({
        // 1. Pawn on the seventh, the defending king on the queening square.
        {"3k4/3P4/8/r7/6K1/8/8/7R b - - 0 1", true, "1"},
        // 2. The defending king on the rook's file.
        {"6r1/8/1k6/4P3/5K2/8/8/1R6 b - - 0 1", false, "2"},
        // 15. The attacking king shut in h8 in front of its rook pawn.
        {"7K/4k3/8/3r4/7P/R7/8/8 b - - 0 1", true, "15"},
    });
}

TEST_F(KrpkrTest, PawnSideToMoveWins) {
    expectKrpkr({
        // 3. The defending rook next to the attacking king.
        {"5k2/8/4P3/5Kr1/8/8/1R6/8 w - - 0 1", false, "3"},
        // 4. The attacking king on the a-file of the defending rook with no
        //    flight square.
        {"k7/8/KR6/1P6/r7/8/8/8 w - - 0 1", false, "4"},
        // 5. King and rook side by side on the seventh, e6 below both covered.
        {"8/3k1r2/R7/8/4P3/1K6/8/8 w - - 0 1", false, "5"},
        // 6. The pawn right below the defending king, its rook above it.
        {"8/3R4/8/8/1r6/2k5/2P5/3K4 w - - 0 1", false, "6"},
        // 7. The defending rook next to the pawn near the attacking king.
        {"8/8/8/1P6/1r6/2k5/K4R2/8 w - - 0 1", false, "7"},
        // 8. The defending rook on the edge beside its king, f7 on both rooks' lines.
        {"8/rk6/6K1/8/8/5P2/5R2/8 w - - 0 1", false, "8"},
        {"8/7R/8/8/1K6/6k1/3P4/3r4 w - - 0 1", false, "9.1"},
        {"8/4k3/8/8/8/8/1P5r/KR6 w - - 0 1", false, "9.2"},
        {"8/3R4/6k1/8/5P2/8/4r3/6K1 w - - 0 1", false, "9.4"},
        {"8/3r4/3k4/8/7K/6R1/1P6/8 w - - 0 1", false, "9.6"},
        {"5K2/2k5/3R4/8/8/7P/1r6/8 w - - 0 1", false, "9.8"},
        {"8/5R2/4K2k/8/8/8/3P4/2r5 w - - 0 1", false, "10"},
        {"8/6KR/8/5r2/8/8/4P3/k7 w - - 0 1", false, "11"},
        {"K7/2k5/1r6/8/4P3/8/8/R7 w - - 0 1", false, "12.1"},
        {"3R1K2/8/4k3/1P5r/8/8/8/8 w - - 0 1", false, "12.3"},
        {"3k4/8/6R1/5K1r/8/6P1/8/8 w - - 0 1", false, "13"},
        {"k7/5R2/8/1K6/3r4/8/4P3/8 w - - 0 1", false, "14"},
    });
}

// Rules 17-31: the defender to move once the filter has passed.
TEST_F(KrpkrTest, DefenderToMoveAfterTheFilter) {
    expectKrpkr({
        // 17. The attacking king in the corner behind its own pawn.
        {"1r6/4k3/8/8/8/R7/6P1/7K b - - 0 1", false, "17"},
        // 19. A check on a1 skewers king a4 and rook a8.
        {"R7/8/4k3/8/K7/P7/8/6r1 b - - 0 1", false, "19"},
        {"8/4k3/6K1/5P2/8/8/7R/r7 b - - 0 1", false, "20"},
        {"7r/6R1/8/k5P1/4K3/8/8/8 b - - 0 1", false, "21"},
        {"5k2/5r2/3RP3/4K3/8/8/8/8 b - - 0 1", false, "22"},
        // 23. Philidor: king on the queening square's neighbour, rook free
        //     along the a-file to a5.
        {"4k3/2R5/8/8/8/4KP2/r7/8 b - - 0 1", true, "23"},
        {"8/5k2/4r3/8/7P/8/3K4/R7 b - - 0 1", true, "25"},
        {"8/3r4/8/8/7R/K7/6P1/3k4 b - - 0 1", true, "26"},
        // 26's first exception (king on the edge, pawn on rank 4): on to 31.
        {"8/3r4/8/7R/6P1/K7/8/3k4 b - - 0 1", false, "31"},
        {"5k2/6r1/R4P2/8/8/8/8/5K2 b - - 0 1", true, "27"},
        {"3k4/8/3P3K/2R5/8/8/r7/8 b - - 0 1", true, "29"},
        {"8/3k4/R7/4P2K/8/8/8/6r1 b - - 0 1", true, "30"},
    });
}

// Rules 32-37: the pawn side to move once the filter has passed.
TEST_F(KrpkrTest, PawnSideToMoveAfterTheFilter) {
    expectKrpkr({
        // 32. e3-f4 with check forks along the f-file.
        {"8/8/8/8/3R4/4P3/K4k2/5r2 w - - 0 1", false, "32"},
        {"7K/3R4/5P2/8/1r6/8/8/7k w - - 0 1", false, "33"},
        {"8/8/3K4/k2P4/6R1/8/8/3r4 w - - 0 1", false, "35"},
        {"8/1R6/4P3/5k2/8/8/r7/2K5 w - - 0 1", false, "37"},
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
        {"4k3/7R/r7/8/3KP3/8/8/8 w - - 0 1", true, "36"},
        // DK on the edge and a8/b8 next to the rook on a7: no draw.
        {"4k3/r7/8/8/3KP3/8/8/7R w - - 0 1", false, "5"},
    });
}

// Rule 24 frees DK's own square or one of its steps on the pawn's file; DK
// off that file with its file steps covered is still a draw.
TEST_F(KrpkrTest, KingInFrontOfThePawn) {
    expectKrpkr({
        // e5-e7 lie on the e-file of the rook e1; d6 itself is free.
        {"5r2/8/3k4/8/4P3/8/1K6/4R3 b - - 0 1", true, "24"},
        // The pawn attacks the rook on f4: rule 24 decides nothing.
        {"8/8/8/3k4/5r2/4P3/2K5/R7 b - - 0 1", false, "31"},
    });
}

// KRKR read as the filter of KRPKR, on the real board.
TEST_F(KrpkrTest, TheRookDuelFilters) {
    expectKrpkr({
        // Black pawn: flipped into the frame; Black to move is the pawn side.
        // Checked on the back rank next to the other king: no draw by 16.
        {"1R1k4/8/4K3/8/2p5/8/8/r7 b - - 0 1", false, "16"},
        // Rule 1 comes first: the rook duel alone is lost (a check on f5-h5
        // would skewer king d5 and rook a5).
        {"4k3/4P3/8/R2K4/8/8/8/1r6 b - - 0 1", true, "1"},
        // So does rule 15: Black's king is within 3 of both White men.
        {"7K/4k3/8/1R6/7P/3r4/8/8 b - - 0 1", true, "15"},
    });
    for (const char *fen :
         {"1R1k4/8/4K3/8/2p5/8/8/r7 b - - 0 1", "4k3/4P3/8/R2K4/8/8/8/1r6 b - - 0 1",
          "7K/4k3/8/1R6/7P/3r4/8/8 b - - 0 1"}) {
        load(fen);
        EXPECT_FALSE(evaluator->recognizeKRKRDraw()) << fen;
    }
}

} // namespace
} // namespace zel::rook_endings_testing
