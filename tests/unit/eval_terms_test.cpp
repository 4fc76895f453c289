// The piece, pawn-and-piece, pattern, passed-pawn, race and king-safety terms
// of the evaluation, each over positions built to switch it on and off.
//
// A term's contribution is measured exactly by running it once with the
// default weights and once with its weight set to 0 (the derived tables are
// rebuilt both times): the difference of the sums is what the weight adds.
#include "board/bitboard.h"
#include "board/board.h"
#include "board/fen.h"
#include "eval/evaluator.h"
#include "eval/weights.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace zel {
namespace {

// Squares by name, for readable expectations.
constexpr int sq(const char *name) {
    return (name[0] - 'a') + 8 * (name[1] - '1');
}

struct Sums {
    int mgWhite, egWhite, mgBlack, egBlack;
    bool operator==(const Sums &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Sums &s) {
    return out << "(W " << s.mgWhite << ", " << s.egWhite << " / B " << s.mgBlack << ", "
               << s.egBlack << ")";
}

Sums operator-(const Sums &a, const Sums &b) {
    return {a.mgWhite - b.mgWhite, a.egWhite - b.egWhite, a.mgBlack - b.mgBlack,
            a.egBlack - b.egBlack};
}

class EvalTerms : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        initEvalParameters();
        board = new Board();
        evaluator = new Evaluator(board, nullptr);
    }
    static void TearDownTestSuite() {
        delete evaluator;
        delete board;
        evaluator = nullptr;
        board = nullptr;
    }
    void TearDown() override { initEvalParameters(); }

    // Sets the position and runs the evaluation's steps up to the pawn entry
    // (set-up, material, both sides' pieces), then clears the sums.
    static void setUpPosition(const std::string &fen) {
        ASSERT_EQ(setFen(*board, fen), 0) << fen;
        Evaluator &ev = *evaluator;
        ev.prepareEvaluation();
        ev.evalMaterial();
        ev.evalPiecesWhite();
        ev.evalPiecesBlack();
        ev.pawnEntry = ev.probePawnHash();
        clearSums();
    }

    static void clearSums() {
        Evaluator &ev = *evaluator;
        ev.mgScore[WHITE] = ev.mgScore[BLACK] = ev.egScore[WHITE] = ev.egScore[BLACK] = 0;
    }

    static Sums sums() {
        const Evaluator &ev = *evaluator;
        return {ev.mgScore[WHITE], ev.egScore[WHITE], ev.mgScore[BLACK], ev.egScore[BLACK]};
    }

    // The sums one term adds to the position.
    static Sums run(const std::string &fen, const std::function<void(Evaluator &)> &term) {
        setUpPosition(fen);
        term(*evaluator);
        return sums();
    }

    // What the listed weights contribute to the term's sums in the position.
    static Sums contribution(const std::string &fen, std::initializer_list<EvalWeight> weights,
                             const std::function<void(Evaluator &)> &term) {
        initEvalParameters();
        const Sums full = run(fen, term);
        EvalWeightBlock variant = DEFAULT_EVAL_WEIGHTS;
        for (EvalWeight w : weights)
            variant[w] = 0;
        installEvalWeights(variant);
        const Sums without = run(fen, term);
        initEvalParameters();
        return full - without;
    }

    static void piecesWhite(Evaluator &ev) { ev.evalPiecesWhite(); }
    static void piecesBlack(Evaluator &ev) { ev.evalPiecesBlack(); }
    static void pawnTermsWhite(Evaluator &ev) { ev.evalPawnTermsWhite(); }
    static void pawnTermsBlack(Evaluator &ev) { ev.evalPawnTermsBlack(); }
    static void patterns(Evaluator &ev) { ev.evalPatterns(); }

    static inline Board *board = nullptr;
    static inline Evaluator *evaluator = nullptr;
};

// --- Pieces: mobility, piece-square values, attack maps ---

// Knight d4: b3 (guarded by the a4 pawn) and e6 (d7 pawn) are out, c6 (own
// pawn) is out, e2 (own queen) is in, b5 (enemy knight, even guarded) is in,
// c2, f3 and f5 (an unguarded enemy pawn) are in: 5 squares. Queen e2: 22
// squares, e4, e6 and g4 guarded by enemy pawns: 19 (the table stays flat
// from 14 on).
constexpr const char *MOBILITY_FEN = "k7/3p4/p1P5/1n3p2/p2N4/8/4Q3/7K w - - 0 1";

TEST_F(EvalTerms, MobilityCountsTheMobilityArea) {
    const Sums knight =
        contribution(MOBILITY_FEN, {KNIGHT_MOBILITY_MG, KNIGHT_MOBILITY_EG}, piecesWhite);
    EXPECT_EQ(knight, (Sums{KNIGHT_MOBILITY[5].mg, KNIGHT_MOBILITY[5].eg, 0, 0}));
    const Sums queen =
        contribution(MOBILITY_FEN, {QUEEN_MOBILITY_MG, QUEEN_MOBILITY_EG}, piecesWhite);
    EXPECT_EQ(queen, (Sums{76, 76, 0, 0}));
    EXPECT_EQ(QUEEN_MOBILITY[19], QUEEN_MOBILITY[14]);
    // One pawn (c6) can step forward.
    const Sums pushes =
        contribution(MOBILITY_FEN, {PAWN_PUSH_MOBILITY_MG, PAWN_PUSH_MOBILITY_EG}, piecesWhite);
    EXPECT_EQ(pushes, (Sums{PAWN_PUSH_MOBILITY[1].mg, PAWN_PUSH_MOBILITY[1].eg, 0, 0}));
}

TEST_F(EvalTerms, PiecesSumPieceSquareValuesAndMobility) {
    const Sums all = run(MOBILITY_FEN, piecesWhite);
    const int mg = PAWN_PUSH_MOBILITY[1].mg + PST[W_KNIGHT][sq("d4")].mg + KNIGHT_MOBILITY[5].mg +
                   PST[W_QUEEN][sq("e2")].mg + QUEEN_MOBILITY[19].mg;
    const int eg = PAWN_PUSH_MOBILITY[1].eg + PST[W_KNIGHT][sq("d4")].eg + KNIGHT_MOBILITY[5].eg +
                   PST[W_QUEEN][sq("e2")].eg + QUEEN_MOBILITY[19].eg;
    EXPECT_EQ(all, (Sums{mg, eg, 0, 0}));
}

TEST_F(EvalTerms, PiecesBuildTheAttackMaps) {
    setUpPosition(MOBILITY_FEN);
    const Evaluator &ev = *evaluator;
    const AttackTables &at = board->attackTables;
    const SideAttacks &white = ev.sideAttacks[WHITE];
    EXPECT_EQ(white.pieceAttacks[KNIGHT_ATTACKS], at.knightAttacks[sq("d4")]);
    EXPECT_EQ(ev.attacksBySlot[KNIGHT_SLOTS + WHITE][0], at.knightAttacks[sq("d4")]);
    EXPECT_EQ(ev.attacksBySlot[KNIGHT_SLOTS + WHITE][1], 0u);
    EXPECT_EQ(ev.attacksBySlot[KNIGHT_SLOTS + BLACK][0], at.knightAttacks[sq("b5")]);
    EXPECT_EQ(white.pieceAttacks[BISHOP_ATTACKS], 0u);
    EXPECT_EQ(ev.allAttacks[WHITE], white.kingArea | white.pawnAttacks |
                                        white.pieceAttacks[KNIGHT_ATTACKS] |
                                        white.pieceAttacks[QUEEN_ATTACKS]);
    EXPECT_EQ(popCount(white.pieceAttacks[QUEEN_ATTACKS]), 22);
}

TEST_F(EvalTerms, SlidersSeeThroughTheirOwnBatteries) {
    // Rooks a1 and a2 doubled, bishop b2 in front of the queen c3.
    setUpPosition("8/7k/8/8/8/2Q5/RB6/R5K1 w - - 0 1");
    const SideAttacks &white = evaluator->sideAttacks[WHITE];
    EXPECT_TRUE(white.pieceAttacks[ROOK_ATTACKS] & SQUARE_BITS[sq("a8")]);   // a1 through a2
    EXPECT_TRUE(white.pieceAttacks[BISHOP_ATTACKS] & SQUARE_BITS[sq("h8")]); // b2 through c3
    EXPECT_TRUE(white.pieceAttacks[QUEEN_ATTACKS] & SQUARE_BITS[sq("a1")]);  // c3 through b2
}

TEST_F(EvalTerms, AThirdRookSharesTheFirstSlot) {
    setUpPosition("7k/8/8/8/8/8/8/R1R1R2K w - - 0 1");
    const Bitboard *slots = evaluator->attacksBySlot[ROOK_SLOTS + WHITE];
    // a1 and e1 in slot 0, c1 in slot 1.
    EXPECT_TRUE(slots[0] & SQUARE_BITS[sq("a8")]);
    EXPECT_TRUE(slots[0] & SQUARE_BITS[sq("e8")]);
    EXPECT_FALSE(slots[0] & SQUARE_BITS[sq("c8")]);
    EXPECT_TRUE(slots[1] & SQUARE_BITS[sq("c8")]);
    EXPECT_FALSE(slots[1] & (SQUARE_BITS[sq("a8")] | SQUARE_BITS[sq("e8")]));
    EXPECT_EQ(evaluator->attacksBySlot[ROOK_SLOTS + BLACK][0], 0u);
}

TEST_F(EvalTerms, PiecesAttackedByPawns) {
    const struct {
        const char *fen;
        Sums expected;
    } cases[] = {
        // Knight d4 hit by e5: 5 times the weights; bishop, rook, queen alike.
        {"7k/8/8/4p3/3N4/8/8/K7 w - - 0 1", {-75, -20, 0, 0}},
        {"7k/8/8/4p3/3B4/8/8/K7 w - - 0 1", {-75, -20, 0, 0}},
        {"7k/8/8/4p3/3R4/8/8/K7 w - - 0 1", {-105, -28, 0, 0}},
        {"7k/8/8/4p3/3Q4/8/8/K7 w - - 0 1", {-120, -32, 0, 0}},
        // The pawn attacks the other way: nothing.
        {"7k/8/8/8/3N4/4p3/8/K7 w - - 0 1", {0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(contribution(c.fen, {ATTACKED_BY_PAWN_MG, ATTACKED_BY_PAWN_EG}, piecesWhite),
                  c.expected)
            << c.fen;
    }
    // Black's twin: a knight on d5 hit by a White pawn on e4.
    EXPECT_EQ(contribution("7k/8/8/3n4/4P3/8/8/K7 w - - 0 1",
                           {ATTACKED_BY_PAWN_MG, ATTACKED_BY_PAWN_EG}, piecesBlack),
              (Sums{0, 0, -75, -20}));
}

TEST_F(EvalTerms, BishopAimedAtTheKing) {
    const struct {
        const char *fen;
        bool bonus;
    } cases[] = {
        {"8/6k1/8/8/8/8/1B6/K7 b - - 0 1", true},      // b2-g7, nothing between
        {"8/6k1/5p2/8/8/8/1B6/K7 b - - 0 1", true},    // one man between
        {"8/6k1/5p2/8/3P4/8/1B6/K7 b - - 0 1", false}, // two men between
        {"8/7k/8/8/8/8/1B6/K7 b - - 0 1", false},      // king off the diagonals
    };
    for (const auto &c : cases) {
        const Sums expected = c.bonus ? Sums{22, 25, 0, 0} : Sums{0, 0, 0, 0};
        EXPECT_EQ(contribution(c.fen, {BISHOP_KING_LINE_MG, BISHOP_KING_LINE_EG}, piecesWhite),
                  expected)
            << c.fen;
    }
}

// --- Pawn terms ---

TEST_F(EvalTerms, RooksOnOpenAndHalfOpenFiles) {
    // d-file without pawns (open), e-file with a Black pawn only (half-open
    // for White), c-file closed by White's c2.
    const char *fen = "6k1/2p5/4p3/8/8/8/2P3PP/2RRR1K1 w - - 0 1";
    EXPECT_EQ(contribution(fen, {ROOK_OPEN_FILE_MG}, pawnTermsWhite), (Sums{59, 0, 0, 0}));
    // The rook on the open file is not counted as half-open too.
    EXPECT_EQ(contribution(fen, {ROOK_HALF_OPEN_FILE_MG}, pawnTermsWhite), (Sums{8, 0, 0, 0}));
}

TEST_F(EvalTerms, RooksAgainstWeakAndDoubledPawns) {
    // The isolated e6 pawn on White's half-open e-file, hit by the second rook
    // (d1 is slot 0, e1 slot 1); the isolated c7 pawn stands on a closed file.
    EXPECT_EQ(contribution("6k1/2p5/4p3/8/8/8/2P3PP/3RR1K1 w - - 0 1",
                           {ROOK_ON_WEAK_PAWN_MG, ROOK_ON_WEAK_PAWN_EG}, pawnTermsWhite),
              (Sums{31, 28, 0, 0}));
    // Doubled e6/e5: the front pawn e5 is hit by the rook...
    const char *doubled = "6k1/8/4p3/4p3/8/8/6PP/4R1K1 w - - 0 1";
    EXPECT_EQ(
        contribution(doubled, {ROOK_ON_DOUBLED_PAWN_MG, ROOK_ON_DOUBLED_PAWN_EG}, pawnTermsWhite),
        (Sums{15, 10, 0, 0}));
    // ...and it is also weak (isolated).
    EXPECT_EQ(contribution(doubled, {ROOK_ON_WEAK_PAWN_MG, ROOK_ON_WEAK_PAWN_EG}, pawnTermsWhite),
              (Sums{31, 28, 0, 0}));
    // Guarded by a Black pawn on f6 it gives no doubled-pawn bonus.
    EXPECT_EQ(contribution("6k1/8/4pp2/4p3/8/8/6PP/4R1K1 w - - 0 1",
                           {ROOK_ON_DOUBLED_PAWN_MG, ROOK_ON_DOUBLED_PAWN_EG}, pawnTermsWhite),
              (Sums{0, 0, 0, 0}));
    // Black's twin: a rook on the d-file hits the isolated d3 pawn once...
    EXPECT_EQ(contribution("3rr1k1/5ppp/8/8/8/3P4/8/6K1 b - - 0 1",
                           {ROOK_ON_WEAK_PAWN_MG, ROOK_ON_WEAK_PAWN_EG}, pawnTermsBlack),
              (Sums{0, 0, 31, 28}));
    // ...and two rooks doubled on it twice (the back one sees through the front one).
    EXPECT_EQ(contribution("3r2k1/3r1ppp/8/8/8/3P4/8/6K1 b - - 0 1",
                           {ROOK_ON_WEAK_PAWN_MG, ROOK_ON_WEAK_PAWN_EG}, pawnTermsBlack),
              (Sums{0, 0, 62, 56}));
}

// White pawns a2 b2 f2 g2 h2 leave the holes d3 and d4.
TEST_F(EvalTerms, KnightOutposts) {
    const struct {
        const char *fen;
        int expected;
    } cases[] = {
        // Knight on the hole d4: the outpost value.
        {"6k1/8/8/8/3n4/8/PP3PPP/3Q2K1 w - - 0 1", -63},
        // Guarded by the e5 pawn: half again, and once more with no White
        // knight and no White bishop on dark squares.
        {"6k1/8/8/4p3/3n4/8/PP3PPP/3Q2K1 w - - 0 1", -63 - 31 - 63},
        // A dark-squared White bishop can still chase it.
        {"6k1/8/8/4p3/3n4/8/PP3PPP/2BQ2K1 w - - 0 1", -63 - 31},
        // So can a knight.
        {"6k1/8/8/4p3/3n4/8/PP3PPP/1N1Q2K1 w - - 0 1", -63 - 31},
        // A light-squared bishop cannot.
        {"6k1/8/8/4p3/3n4/8/PP3PPP/3Q1BK1 w - - 0 1", -63 - 31 - 63},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(contribution(c.fen, {KNIGHT_OUTPOST_MG}, pawnTermsWhite),
                  (Sums{c.expected, 0, 0, 0}))
            << c.fen;
    }
    // Bishop outposts alike: BISHOP_OUTPOST[White][d4] = -trunc(trunc(5 * 2 / 2) * 63 / 8).
    EXPECT_EQ(BISHOP_OUTPOST[WHITE][sq("d4")], -39);
    EXPECT_EQ(contribution("6k1/8/8/4p3/3b4/8/PP3PPP/3Q2K1 w - - 0 1", {BISHOP_OUTPOST_MG},
                           pawnTermsWhite),
              (Sums{-39 - 19 - 39, 0, 0, 0}));
    // Black's twin: White knight on d5 in the mirrored structure.
    EXPECT_EQ(contribution("3q2k1/pp3ppp/8/3N4/4P3/8/8/6K1 w - - 0 1", {KNIGHT_OUTPOST_MG},
                           pawnTermsBlack),
              (Sums{0, 0, -63 - 31 - 63, 0}));
}

TEST_F(EvalTerms, WeakSquaresHitByKnightsAndBishops) {
    // The Black knight b4 hits the hole d3.
    EXPECT_EQ(contribution("6k1/8/8/8/1n6/8/PP3PPP/3Q2K1 w - - 0 1", {WEAK_SQUARE_KNIGHT_MG},
                           pawnTermsWhite),
              (Sums{-22, 0, 0, 0}));
    // Only Black has a dark-squared bishop: the dark hole d4 counts.
    EXPECT_EQ(contribution("6k1/8/1b6/8/8/8/PP3PPP/3Q2K1 w - - 0 1", {WEAK_SQUARE_COLOUR_MG},
                           pawnTermsWhite),
              (Sums{-13, 0, 0, 0}));
    // With a dark-squared bishop of White's own, nothing.
    EXPECT_EQ(contribution("6k1/8/1b6/8/8/8/PP3PPP/2BQ2K1 w - - 0 1", {WEAK_SQUARE_COLOUR_MG},
                           pawnTermsWhite),
              (Sums{0, 0, 0, 0}));
}

TEST_F(EvalTerms, WeakPawnsWithoutTheQueen) {
    // a2 and h2 isolated: two weak pawns.
    EXPECT_EQ(contribution("6k1/pp6/8/8/8/8/P6P/6K1 w - - 0 1",
                           {WEAK_PAWN_NO_QUEEN_MG, WEAK_PAWN_NO_QUEEN_EG}, pawnTermsWhite),
              (Sums{-6, -16, 0, 0}));
    EXPECT_EQ(contribution("6k1/pp6/8/8/8/8/P6P/3Q2K1 w - - 0 1",
                           {WEAK_PAWN_NO_QUEEN_MG, WEAK_PAWN_NO_QUEEN_EG}, pawnTermsWhite),
              (Sums{0, 0, 0, 0}));
}

TEST_F(EvalTerms, PawnMajoritiesAndIsolatedCentrePawn) {
    // Three White pawns against two on the queen side, no d-pawns, the Black
    // king on g8: a queen-side majority; a bishop and a rook on the d-file.
    const char *majority = "6k1/pp3ppp/8/8/8/8/PPP2PPP/3R1BK1 w - - 0 1";
    EXPECT_EQ(contribution(majority, {MAJORITY_BISHOP_MG, MAJORITY_BISHOP_EG}, pawnTermsWhite),
              (Sums{0, 4, 0, 0}));
    EXPECT_EQ(contribution(majority, {MAJORITY_ROOK_MG, MAJORITY_ROOK_EG}, pawnTermsWhite),
              (Sums{5, 8, 0, 0}));
    // An isolated d4 pawn with two knights and a bishop behind it.
    EXPECT_EQ(contribution("6k1/pp3ppp/4p3/8/3P4/8/PP3PPP/1NB2NK1 w - - 0 1",
                           {ISOLATED_CENTRE_MINOR_MG}, pawnTermsWhite),
              (Sums{12, 0, 0, 0}));
}

TEST_F(EvalTerms, PawnTermsAddThePawnEntryScores) {
    setUpPosition("6k1/pp3ppp/4p3/8/3P4/8/PP3PPP/6K1 w - - 0 1");
    const PawnEntry entry = *evaluator->pawnEntry;
    clearSums();
    evaluator->evalPawnTermsBlack();
    // Black has no weak pawn, no rook, no minor: only the structure scores.
    EXPECT_EQ(sums(), (Sums{0, 0, entry.mg[BLACK], entry.eg[BLACK]}));
}

// --- Patterns ---

TEST_F(EvalTerms, TrappedBishops) {
    const struct {
        const char *fen;
        Sums expected;
    } cases[] = {
        // Ba7 behind b6, which c7 guards.
        {"6k1/B1p5/1p6/8/8/8/8/6K1 w - - 0 1", {-140, -140, 0, 0}},
        // b6 unguarded: not trapped.
        {"6k1/B7/1p6/8/8/8/8/6K1 w - - 0 1", {0, 0, 0, 0}},
        // Bb8 behind c7, which the king on d8 guards.
        {"1B1k4/2p5/8/8/8/8/8/6K1 w - - 0 1", {-140, -140, 0, 0}},
        // Bh7 behind g6, which f7 guards.
        {"6k1/5p1B/6p1/8/8/8/8/6K1 b - - 0 1", {-140, -140, 0, 0}},
        // A bishop on c8 has no pattern of its own.
        {"2B1k3/3p4/8/8/8/8/8/6K1 w - - 0 1", {0, 0, 0, 0}},
        // Ba6 behind b5 guarded by c6.
        {"6k1/8/B1p5/1p6/8/8/8/6K1 w - - 0 1", {-98, -98, 0, 0}},
        // Bh6 behind g5, which f6 guards.
        {"8/8/5p1B/6p1/8/8/8/k5K1 w - - 0 1", {-98, -98, 0, 0}},
        // Black's twin: Ba2 behind b3 guarded by c2.
        {"6k1/8/8/8/8/1P6/b1P5/6K1 w - - 0 1", {0, 0, -140, -140}},
        // Bh3 behind g4, which f3 guards.
        {"6k1/8/8/8/6P1/5P1b/8/1K6 w - - 0 1", {0, 0, -98, -98}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(contribution(c.fen, {TRAPPED_BISHOP}, patterns), c.expected) << c.fen;
    }
}

TEST_F(EvalTerms, TrappedKnights) {
    const struct {
        const char *fen;
        Sums expected;
    } cases[] = {
        // Na8: b6 guarded by a7, c7 by the king on d8.
        {"N2k4/p7/8/8/8/8/8/6K1 w - - 0 1", {-80, -55, 0, 0}},
        // The king away from c7: c7 is a way out.
        {"N5k1/p7/8/8/8/8/8/6K1 w - - 0 1", {0, 0, 0, 0}},
        // A second knight reaching a safe square of the corner box frees it.
        {"N2k4/p7/8/8/4N3/8/8/6K1 w - - 0 1", {0, 0, 0, 0}},
        // Black's twin: Nh1, g3 guarded by h2, f2 by the king on e1.
        {"6k1/8/8/8/8/8/7P/4K2n w - - 0 1", {0, 0, -80, -55}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(contribution(c.fen, {TRAPPED_KNIGHT_MG, TRAPPED_KNIGHT_EG}, patterns), c.expected)
            << c.fen;
    }
}

TEST_F(EvalTerms, TrappedRooks) {
    const struct {
        const char *fen;
        Sums expected;
    } cases[] = {
        // Kf1 shuts in Rh1 behind the own h-pawn.
        {"6k1/6pp/8/8/8/8/6PP/5K1R w - - 0 1", {-120, 0, 0, 0}},
        // The h-file half-open for White (only a Black h-pawn): free.
        {"6k1/6pp/8/8/8/8/6P1/5K1R w - - 0 1", {0, 0, 0, 0}},
        // No pawn on the h-file at all (open): free.
        {"6k1/6p1/8/8/8/8/6P1/5K1R w - - 0 1", {0, 0, 0, 0}},
        // Kb1 with Ra1 behind the a-pawn.
        {"6k1/pp6/8/8/8/8/PP6/RK6 w - - 0 1", {-120, 0, 0, 0}},
        // Black's twin: Kg8 with Rh8.
        {"6kr/6pp/8/8/8/8/6PP/6K1 w - - 0 1", {0, 0, -120, 0}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(contribution(c.fen, {TRAPPED_ROOK}, patterns), c.expected) << c.fen;
    }
}

TEST_F(EvalTerms, BishopsBlockedByTheirCentrePawn) {
    const struct {
        const char *fen;
        Sums expected;
    } cases[] = {
        {"6k1/8/8/8/8/3n4/3P4/2B3K1 w - - 0 1", {-7, 0, 0, 0}},
        {"6k1/8/8/8/8/8/3P4/2B3K1 w - - 0 1", {0, 0, 0, 0}},
        {"6k1/8/8/8/8/4N3/4P3/5BK1 w - - 0 1", {-7, 0, 0, 0}},
        {"2b3k1/3p4/3N4/8/8/8/8/6K1 w - - 0 1", {0, 0, -7, 0}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(contribution(c.fen, {BLOCKED_BISHOP}, patterns), c.expected) << c.fen;
    }
}

TEST_F(EvalTerms, ScaleOfBishopEndings) {
    const struct {
        const char *fen;
        int scale;
    } cases[] = {
        // Opposite-coloured bishops (c1 dark, c8 light): equal pawns or one apart.
        {"2b3k1/5ppp/8/8/8/8/5PPP/2B3K1 w - - 0 1", 12},
        {"2b3k1/6pp/8/8/8/8/5PPP/2B3K1 w - - 0 1", 12},
        {"2b3k1/7p/8/8/8/8/5PPP/2B3K1 w - - 0 1", 64},
        {"2b3k1/8/8/8/8/8/5PPP/2B3K1 w - - 0 1", 128},
        // Same-coloured bishops (c1 and f8 dark).
        {"5bk1/5ppp/8/8/8/8/5PPP/2B3K1 w - - 0 1", 64},
        {"5bk1/6pp/8/8/8/8/5PPP/2B3K1 w - - 0 1", 115},
        {"5bk1/8/8/8/8/8/5PPP/2B3K1 w - - 0 1", 128},
        // No pawns, rook against bishop: material flag 2.
        {"5bk1/8/8/8/8/8/8/2R3K1 w - - 0 1", 64},
        // Bishop against knight: no flag.
        {"5nk1/5ppp/8/8/8/8/5PPP/2B3K1 w - - 0 1", 128},
    };
    for (const auto &c : cases) {
        run(c.fen, patterns);
        EXPECT_EQ(evaluator->scale, c.scale) << c.fen;
    }
    // Same-coloured (dark) bishops: pawns on light squares earn the bonus,
    // White's g2 once, Black's f7 and h7 twice.
    EXPECT_EQ(
        contribution("5bk1/5ppp/8/8/8/8/5PPP/2B3K1 w - - 0 1", {BISHOP_COLOUR_PAWN_EG}, patterns),
        (Sums{0, 11, 0, 22}));
}

// --- Passed pawns ---

TEST_F(EvalTerms, PassedPawnOnTheSeventh) {
    // e7, free path not covered by White: f = 20; eg 26 x 10 for the rank,
    // 20 x ((4 - 1) x 3 - 7 x 1) for the kings, 20 x (10 - 1) for the path.
    const auto whitePassers = [](Evaluator &ev) {
        ev.evalPassedPawnsWhite(ev.board->pieceBoards[W_PAWN] & ev.pawnEntry->passed);
    };
    EXPECT_EQ(run("k7/4P3/8/8/8/8/8/K7 w - - 0 1", whitePassers),
              (Sums{220, 260 + 40 + 180, 0, 0}));
    // A rook behind covers the path: full free bonus plus the rook bonus.
    EXPECT_EQ(run("k7/4P3/8/8/8/8/8/K3R3 w - - 0 1", whitePassers),
              (Sums{220, 260 + 40 + 200 + 39, 0, 0}));
    // An enemy rook behind contests the path it sees (e8 by the fileLine):
    // contested and not covered, and the rook's bonus the other way.
    EXPECT_EQ(run("k7/4P3/8/8/8/8/4r3/K7 w - - 0 1", whitePassers),
              (Sums{220, 260 + 40 + 60 - 39, 0, 0}));
    // Black's twin: e2 with the kings mirrored.
    const auto blackPassers = [](Evaluator &ev) {
        ev.evalPassedPawnsBlack(ev.board->pieceBoards[B_PAWN] & ev.pawnEntry->passed);
    };
    EXPECT_EQ(run("k7/8/8/8/8/8/4p3/K7 w - - 0 1", blackPassers),
              (Sums{0, 0, 220, 260 + 40 + 180}));
}

TEST_F(EvalTerms, PassedPawnBlockaders) {
    const auto whitePassers = [](Evaluator &ev) {
        ev.evalPassedPawnsWhite(ev.board->pieceBoards[W_PAWN] & ev.pawnEntry->passed);
    };
    // d5 blocked on d6 by a knight, a bishop, a rook: the path terms are
    // skipped; the knight costs twice the bishop, the rook nothing.
    const Sums rook = run("k7/8/3r4/3P4/8/8/8/K7 w - - 0 1", whitePassers);
    const Sums knight = run("k7/8/3n4/3P4/8/8/8/K7 w - - 0 1", whitePassers);
    const Sums bishop = run("k7/8/3b4/3P4/8/8/8/K7 w - - 0 1", whitePassers);
    EXPECT_EQ(knight - rook, (Sums{-6, -6, 0, 0}));
    EXPECT_EQ(bishop - rook, (Sums{-3, -3, 0, 0}));
    // f = 6: 66 mg; eg 10 x 10 + 6 x ((dist(d6,a8) - 1) x 3 - dist(d6,a1) x 1) - 6 x dist(d7,a1).
    EXPECT_EQ(rook, (Sums{66, 100 + 6 * (2 * 3 - 5) - 6 * 6, 0, 0}));
}

TEST_F(EvalTerms, LowPassersGetOnlyTheLinearPart) {
    const auto onlyC3 = [](Evaluator &ev) { ev.evalPassedPawnsWhite(SQUARE_BITS[sq("c3")]); };
    // A passer on its third rank: 2 x 10 in the end game.
    EXPECT_EQ(run("k7/8/8/8/8/2P5/8/K7 w - - 0 1", onlyC3), (Sums{0, 20, 0, 0}));
    // Guarded by the b2 pawn: + 4 x 3 - 8.
    EXPECT_EQ(run("k7/8/8/8/8/2P5/1P6/K7 w - - 0 1", onlyC3), (Sums{0, 24, 0, 0}));
}

// --- Races ---

TEST_F(EvalTerms, UnstoppablePassers) {
    const struct {
        const char *fen;
        int expected;
    } cases[] = {
        // The rule of the square: a5 runs in 5 plies, the king on e5 needs 6.
        {"8/8/8/P3k3/8/8/8/7K w - - 0 1", -(450 - 32 * 5)},
        // With Black to move the king is in the square.
        {"8/8/8/P3k3/8/8/8/7K b - - 0 1", 0},
        // The colour twin.
        {"7k/8/8/8/p3K3/8/8/8 b - - 0 1", 450 - 32 * 5},
        // Promotion with check against the king on h8 saves a ply.
        {"7k/8/8/1P6/8/8/8/K7 w - - 0 1", -(450 - 32 * 4)},
        // The own king covers every square of the path.
        {"8/1K6/8/P7/8/8/8/6k1 b - - 0 1", -(450 - 32 * 6)},
        // Both queen, Black's with check right after White's: no winner.
        {"7k/8/8/P7/7p/8/8/K7 w - - 0 1", 0},
        // Candidate race: b5 with a5 beside it against a7 breaks through.
        {"7k/p7/8/PP6/8/8/8/7K w - - 0 1", -(400 - 32 * 5)},
        {"7k/p7/8/PP6/8/8/8/7K b - - 0 1", -(400 - 32 * 6)},
        // A slow winner still earns the least bonus, 150 (10 plies: 450 - 320).
        {"8/8/8/8/4K3/8/P6k/8 b - - 0 1", -150},
        // The king in front of the pawn.
        {"k7/8/8/8/8/8/P7/7K w - - 0 1", 0},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(setFen(*board, c.fen), 0) << c.fen;
        EXPECT_EQ(evaluator->detectUnstoppablePassers(), c.expected) << c.fen;
    }
}

TEST_F(EvalTerms, RaceIsCountedOnceAndOnlyWithoutOfficers) {
    // No officers: White's pawn terms add the race to Black's end-game sum,
    // Black's add nothing of it.
    const Sums white = run("8/8/8/P3k3/8/8/8/7K w - - 0 1", pawnTermsWhite);
    const Sums black = run("8/8/8/P3k3/8/8/8/7K w - - 0 1", pawnTermsBlack);
    EXPECT_EQ(white.egBlack, -290);
    EXPECT_EQ(black.egBlack, evaluator->pawnEntry->eg[BLACK]);
    // Only White has a knight: Black still has no officer, so it counts.
    EXPECT_EQ(run("8/8/8/P3k3/8/8/8/6NK w - - 0 1", pawnTermsWhite).egBlack, -290);
    // Both sides have an officer: no race at all.
    EXPECT_EQ(run("8/8/8/P3k3/8/8/n7/6NK w - - 0 1", pawnTermsWhite).egBlack, 0);
}

// --- King safety ---

// White Kg1 behind f2 g2 h2 with Ra1 guarding the first rank; Black attacks
// with what the cases put on the board, none of it near the king.
TEST_F(EvalTerms, KingSafetyGatesAndScaling) {
    const struct {
        const char *fen;
        int pieceMaterial; // Black's, 0 where the attack is not counted
    } cases[] = {
        {"2q3k1/8/8/8/8/8/5PPP/R5K1 w - - 0 1", 0},               // queen alone
        {"1nq3k1/8/8/8/8/8/5PPP/R5K1 w - - 0 1", 1306 + 453},     // queen and knight
        {"2rr2k1/8/8/8/8/8/5PPP/R5K1 w - - 0 1", 0},              // two rooks
        {"1nrr2k1/8/8/8/8/8/5PPP/R5K1 w - - 0 1", 2 * 557 + 453}, // two rooks and a knight
        {"2rrr1k1/8/8/8/8/8/5PPP/R5K1 w - - 0 1", 3 * 557},       // three rooks
        {"1nbr2k1/8/8/8/8/8/5PPP/R5K1 w - - 0 1", 0},             // one rook, no queen
    };
    for (const auto &c : cases) {
        setUpPosition(c.fen);
        const int shelter = evaluator->pawnEntry->shelter[WHITE];
        EXPECT_EQ(shelter, 60) << c.fen;
        // No danger at all: index 0, whose table value is -2.
        const int expected = (shelter + 2) * c.pieceMaterial / 4232;
        EXPECT_EQ(evaluator->evalKingSafetyWhite(), expected) << c.fen;
    }
}

TEST_F(EvalTerms, KingSafetyCountsTheAttack) {
    const struct {
        const char *fen;
        bool white; // whose king
        int expected;
    } cases[] = {
        // The queen on c6 hits g2 in front of the king, defended by the king
        // alone: 22 for the zone square, 19 for the lone queen contact.
        // Danger 41: index 5, KING_SAFETY[5] = 25.
        {"1n4k1/8/2q5/8/8/8/5PPP/R5K1 w - - 0 1", true, (60 - 25) * 1759 / 4232},
        // A knight on g4 adds f2 and h2 (20 each): danger 81, index 10,
        // KING_SAFETY[10] = 101; -41 x 1759 / 4232 truncates to -17.
        {"6k1/8/2q5/8/6n1/8/5PPP/R5K1 w - - 0 1", true, -17},
        // A bare king (shelter -45) against queen, rooks, bishop and knight:
        // the danger runs past the table's end, index 49.
        {"k5r1/8/8/2b5/7n/5q2/4r3/6K1 w - - 0 1", true, (-45 - 2438) * 3326 / 4232},
        // The same for Black's king.
        {"r5k1/5ppp/8/8/8/2Q5/8/1N4K1 b - - 0 1", false, (60 - 25) * 1759 / 4232},
        {"r5k1/5ppp/8/6N1/8/2Q5/8/6K1 b - - 0 1", false, -17},
    };
    EXPECT_EQ(KING_SAFETY[5], 25);
    EXPECT_EQ(KING_SAFETY[10], 101);
    EXPECT_EQ(KING_SAFETY[49], 2438);
    for (const auto &c : cases) {
        setUpPosition(c.fen);
        const int safety =
            c.white ? evaluator->evalKingSafetyWhite() : evaluator->evalKingSafetyBlack();
        EXPECT_EQ(safety, c.expected) << c.fen;
    }
}

// --- Terms of the evaluation driver: king activity, rooks on the seventh,
// pawn storm, threats and back ranks ---

// The whole evaluation from empty caches; its sums before the taper are
// left in the evaluator.
void wholeEvaluation(Evaluator &ev) {
    ev.clearCaches();
    ev.evaluate();
}

TEST_F(EvalTerms, KingActivityWithLittleEnemyMaterial) {
    const struct {
        const char *fen;
        Sums expected;
    } cases[] = {
        // Pawns on files a-b only: the end-game parts come from the queen-side
        // table, for Black unmirrored. Kc3: PST mg 14 x (0 + 0), table 14 x (1 + 0);
        // Kg6: PST mg 14 x (-1 + 0), table 14 x (-5 + 0).
        {"8/pp6/6k1/8/8/2K5/PP6/8 w - - 0 1", {0, 14, -14, -70}},
        // Pawns on files g-h only: the king-side table, Kc3 14 x (-3 + 0), Kg6 14 x (2 + 0).
        {"8/6pp/6k1/8/8/2K5/6PP/8 w - - 0 1", {0, -42, -14, 28}},
        // Pawns on both wings: the plain table, Kc3 (0, 0), Kg6 (-14, -14).
        {"8/p5p1/6k1/8/8/2K5/P5P1/8 w - - 0 1", {0, 0, -14, -14}},
        // Black's queen and rook (1,863) keep the White king at home.
        {"8/pp6/6k1/8/8/2K5/PP6/q6r w - - 0 1", {0, 0, -14, -70}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(contribution(c.fen, {KING_PST_MG, KING_PST_EG}, wholeEvaluation), c.expected)
            << c.fen;
    }
}

TEST_F(EvalTerms, RooksOnTheSeventh) {
    const struct {
        const char *fen;
        Sums expected;
    } cases[] = {
        // Two pawns at home, the king on its back rank with no way off it: 4.
        {"6k1/R4ppp/8/8/8/8/5PPP/6K1 w - - 0 1", {20, 124, 0, 0}},
        // Two rooks on the seventh double the count: 8.
        {"6k1/RR3ppp/8/8/8/8/5PPP/6K1 w - - 0 1", {40, 248, 0, 0}},
        // The king off its back rank: the pawns alone, 2.
        {"8/R4ppp/6k1/8/8/8/5PPP/6K1 w - - 0 1", {10, 62, 0, 0}},
        // h7 is a way out for the king: 2 + 1.
        {"6k1/R4pp1/8/8/8/8/5PPP/6K1 w - - 0 1", {15, 93, 0, 0}},
        // One pawn at home, no king on the back rank: 1.
        {"8/R6p/6k1/6p1/5p2/8/5PPP/6K1 w - - 0 1", {5, 31, 0, 0}},
        // Black's twin on the second rank.
        {"6k1/5ppp/8/8/8/8/r4PPP/6K1 b - - 0 1", {0, 0, 20, 124}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(contribution(c.fen, {ROOK_SEVENTH_MG, ROOK_SEVENTH_EG}, wholeEvaluation),
                  c.expected)
            << c.fen;
    }
}

TEST_F(EvalTerms, PawnStormNeedsPiecesBehindIt) {
    // g5 and h5 in the block three ranks in front of the king on g8: 2 units.
    // Queen, rook and knight (2,316) carry the storm; queen and knight (1,759) do not.
    EXPECT_EQ(contribution("6k1/5ppp/8/6PP/8/8/8/2K1QRN1 w - - 0 1", {STORM_UNIT}, wholeEvaluation),
              (Sums{30, 0, 0, 0}));
    EXPECT_EQ(contribution("6k1/5ppp/8/6PP/8/8/8/2K1Q1N1 w - - 0 1", {STORM_UNIT}, wholeEvaluation),
              (Sums{0, 0, 0, 0}));
}

TEST_F(EvalTerms, ThreatsAgainstLooseMen) {
    const struct {
        const char *fen;
        Sums expected;
    } cases[] = {
        // Rd5 hit by the knight and the bishop: 5 x (3, 15) for each.
        {"6k1/7p/8/3r4/8/2N2B2/7P/6K1 w - - 0 1", {30, 150, 0, 0}},
        // Guarded by the e6 pawn: no threat.
        {"6k1/7p/4p3/3r4/8/2N2B2/7P/6K1 w - - 0 1", {0, 0, 0, 0}},
        // The knight checks the king (nothing) and hits h7 (1 x).
        {"6k1/7p/5N2/8/8/8/6PP/6K1 b - - 0 1", {3, 15, 0, 0}},
        // Black's twin: the queen on d4 hits the knight on b2 and the rook on
        // g1 (2 x each); White's rook on g7's pawn scores nothing.
        {"6k1/6pp/8/8/3q4/8/1N5P/6RK b - - 0 1", {0, 0, 12, 60}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(contribution(c.fen, {THREAT_MG, THREAT_EG}, wholeEvaluation), c.expected)
            << c.fen;
    }
}

TEST_F(EvalTerms, WeakBackRanks) {
    const struct {
        const char *fen;
        Sums expected;
    } cases[] = {
        // No way off the first rank, and the a8 rook reaches a1 with no White
        // rook there: three times.
        {"r5k1/5ppp/8/8/8/8/5PPP/6K1 w - - 0 1", {-15, -15, 0, 0}},
        // The a3 pawn stops the rook short of the first rank: once.
        {"r5k1/5ppp/8/8/8/P7/5PPP/6K1 w - - 0 1", {-5, -5, 0, 0}},
        // A White rook on the first rank: once for each side.
        {"r5k1/5ppp/8/8/8/8/5PPP/2R3K1 w - - 0 1", {-5, -5, -5, -5}},
        // h3 leaves h2 free: nothing.
        {"r5k1/5ppp/8/8/8/7P/5PP1/6K1 w - - 0 1", {0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(contribution(c.fen, {BACK_RANK_MG, BACK_RANK_EG}, wholeEvaluation), c.expected)
            << c.fen;
    }
}

} // namespace
} // namespace zel
