// The draw recognisers of two pawns against a knight and against a bishop:
// rule tables with the deciding rule (each position also checked through its
// colour-flipped twin, and through its mirror image where the pawns stand on
// different ranks), the readings of the rules that could be taken two ways,
// the bitbase probes of the knight list, and sweeps over random positions.
#include "recognizer_fixture.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

// --- KPPKN ---

TEST(KppknRecognizer, RuleTable) {
    const RuleCase cases[] = {
        // 1. Not quiet: a pawn attacks the knight, the knight attacks a pawn.
        {"8/8/8/3n4/4P3/8/8/K1k5 w - - 0 1", false, "1"},
        {"8/8/8/8/4P3/8/3n4/K1k5 b - - 0 1", false, "1"},
        // 2. and 3. The king in its corner behind its own pawn.
        {"8/8/8/8/7P/n7/P7/K1k5 w - - 0 1", false, "2"},
        {"2n5/3P4/8/8/7k/8/7P/7K b - - 0 1", false, "3.1"},
        {"K7/8/2k5/1n6/PP6/8/8/8 b - - 0 1", false, "3.3"},
        // 4. The king on a8 over its a-pawn, no pawn on the b-, d-, e- or g-file.
        {"K7/8/k7/7n/8/P4P2/8/8 b - - 0 1", false, "4"},
        // 5. The knight behind the pawns (h5 over g3); a pawn on the seventh.
        {"8/5k2/8/5K1n/8/1P4P1/8/8 w - - 0 1", false, "5.1"},
        {"n7/4P2K/8/8/6k1/2P5/8/8 w - - 0 1", false, "5.2"},
        // 7. The knight next to the king.
        {"8/n7/K3P3/8/4P3/8/8/3k4 b - - 0 1", false, "7"},
        // 8.3 Every knight step is next to the king, attacked, or over an
        // attacked square (a6 over a5, c6 over c5, d7 over d6).
        {"1n6/8/8/4P1k1/1P2K3/8/8/8 w - - 0 1", false, "8.3"},
        // 9. The knight short of squares with its side to move.
        {"n7/3K4/8/P4P2/8/8/3k4/8 b - - 0 1", false, "9.1"},
        {"8/8/6k1/K7/5P2/8/1P6/n7 b - - 0 1", false, "9.5"},
        // 10.1 King h3 under its pawn h5, the knight on f5.
        {"8/8/8/3P1n1P/8/7K/8/1k6 w - - 0 1", false, "10.1"},
        // 11.4 King on d3, the knight on the edge, a rook pawn.
        {"8/7n/8/4P2P/8/3K4/8/3k4 b - - 0 1", false, "11.4"},
        // 12. to 15. The defending king or the knight in front.
        {"1k6/8/1P6/5n2/2P5/8/8/2K5 b - - 0 1", true, "12.1"},
        {"6k1/8/6P1/8/2n5/6P1/8/3K4 b - - 0 1", true, "13"},
        {"8/8/5P1n/K7/5k2/8/7P/8 b - - 0 1", true, "14"},
        {"8/4n1K1/8/2k5/P7/P7/8/8 b - - 0 1", true, "15"},
        // 16. A drawn KPK ending of one pawn, the knight holding the other.
        {"8/8/8/5P1n/3k4/8/1P6/4K3 w - - 0 1", true, "16.1"},
        {"8/1n5k/8/4P3/8/1P6/6K1/8 w - - 0 1", true, "16.2"},
        // 17. and 18. Knight traps and mating nets.
        {"1K6/8/P6k/n7/6P1/8/8/8 w - - 0 1", false, "17.7"},
        {"8/8/8/1P3k2/7P/2K5/8/2n5 b - - 0 1", false, "18.5"},
        // 19.2 The king on h8 over a pawn on the sixth.
        {"n6K/8/7P/8/8/8/P7/7k w - - 0 1", false, "19.2"},
    };
    for (const RuleCase &c : cases)
        expectRuleCase(&Evaluator::kppknDrawVerdict, c, true);
}

// Readings of rules that could be taken two ways.
TEST(KppknRecognizer, ReadingsOfTheRules) {
    const RuleCase cases[] = {
        // A king step with no corner: every step of a3 not next to c3 holds a
        // pawn and the knight reaches b5, a knight's move from a3.
        {"8/8/3n4/8/P7/K1k5/P7/8 b - - 0 1", false, "3.2"},
        // Rank sums of 10 with a rook pawn count only for pawns on
        // neighbouring files: g5 and h5 lose, a5 and c5 go on.
        {"8/8/6K1/6PP/8/8/8/2nk4 b - - 0 1", false, "6.4"},
        {"8/8/6K1/P1P5/8/8/8/2nk4 b - - 0 1", false, "20.3"},
        // The cover flags exist without the bitbase probes: the king on g6 is
        // too far up for them, and the knight on d6 holds the d-pawn.
        {"1k6/8/3n2K1/8/3P4/8/1P6/8 w - - 0 1", true, "20.1"},
        // Any pawn below the knight on b8 counts, not only one on b7.
        {"1n6/8/4K1P1/8/8/8/kP6/8 w - - 0 1", false, "17.3"},
    };
    for (const RuleCase &c : cases)
        expectRuleCase(&Evaluator::kppknDrawVerdict, c, true);
}

// A knight step on rank 1 has no square below it, so nothing attacks that
// square: c1 keeps the knight on a2 free, and the king on b6 in front of the
// b-pawn with the knight holding c3 draws.
TEST(KppknRecognizer, KnightStepOnTheFirstRankIsFree) {
    // On one rank the two pawns change names in the mirror, and so does the
    // deciding rule (20.1 for 20.2).
    expectRuleCase(&Evaluator::kppknDrawVerdict, {"8/8/1k6/7K/8/8/nPP5/8 w - - 0 1", true, "20.1"},
                   false);
}

// The two KPK probes are made only where the list reaches them, left to
// right, and they are the only change the recogniser makes.
TEST(KppknRecognizer, ProbeCounts) {
    const struct {
        const char *fen;
        int probes;
    } cases[] = {
        {"8/8/8/5P1n/3k4/8/1P6/4K3 w - - 0 1", 1},  // 16.1 decides after one probe
        {"8/1n5k/8/4P3/8/1P6/6K1/8 w - - 0 1", 2},  // 16.2 after two
        {"8/8/8/1P3k2/7P/2K5/8/2n5 b - - 0 1", 2},  // both probed, no draw
        {"1k6/8/3n2K1/8/3P4/8/1P6/8 w - - 0 1", 0}, // king on rank 6: no probe
        {"8/4n1K1/8/2k5/P7/P7/8/8 b - - 0 1", 0},   // decided by rule 15
        {"8/8/8/3n4/4P3/8/8/K1k5 w - - 0 1", 0},    // not quiet
    };
    RecognizerRig &rig = recognizerRig();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fen);
        for (int twin = 0; twin < 2; ++twin) {
            rig.load(c.fen);
            if (twin) rig.board.flipBoard();
            const std::uint64_t key = rig.board.currentState().positionKey;
            const int before = rig.tables.probeHits;
            rig.evaluator.recognizeKPPKNDraw();
            EXPECT_EQ(rig.tables.probeHits - before, c.probes) << "twin " << twin;
            EXPECT_EQ(rig.board.currentState().positionKey, key);
        }
    }
}

// The probes take the side to move: with the knight side to move its king
// reaches the g-pawn and the knight holds the b-pawn; with the pawns to move
// the g-pawn runs.
TEST(KppknRecognizer, ProbesTakeTheSideToMove) {
    const RuleCase cases[] = {
        {"1n6/8/6P1/1P1k4/8/8/8/4K3 b - - 0 1", true, "16.2"},
        {"1n6/8/6P1/1P1k4/8/8/8/4K3 w - - 0 1", false, "20.3"},
    };
    for (const RuleCase &c : cases)
        expectRuleCase(&Evaluator::kppknDrawVerdict, c, true);
}

// --- KPPKB ---

TEST(KppkbRecognizer, RuleTable) {
    const RuleCase cases[] = {
        // Only the pawn side to move, and only a quiet position.
        {"8/3K4/8/6b1/8/2k5/2P1P3/8 b - - 0 1", false, "bishop side to move"},
        {"8/3K4/8/8/8/2k2b2/2P1P3/8 w - - 0 1", false, "not quiet"},
        // 1. Doubled h-pawns, the king on h8 of the bishop's colour.
        {"7k/7P/7P/8/8/8/8/b3K3 w - - 0 1", false, "1"},
        // 3. Pawns on neighbouring files.
        {"8/8/3b4/2kP4/K7/4P3/8/8 w - - 0 1", true, "3.2"},
        {"8/8/8/2kP4/K7/4P3/7b/8 w - - 0 1", false, "3.3"},
        {"8/8/8/4Pb2/5P2/8/K7/6k1 w - - 0 1", true, "3.5"},
        {"b7/3K4/8/8/8/4Pk2/5P2/8 w - - 0 1", true, "3.6"},
        {"8/8/2b3k1/8/3P4/4P3/2K5/8 w - - 0 1", false, "3.7.1"},
        {"8/8/2b5/8/3Pk3/4P3/2K5/8 w - - 0 1", true, "3.7.5"},
        // 4. Pawns on one file or further apart.
        {"1b6/3K4/P7/3k4/8/4P3/8/8 w - - 0 1", false, "4.2"},
        {"7k/b7/P2K4/2P5/8/8/8/8 w - - 0 1", false, "4.3"},
        {"2k5/2P5/8/5P2/8/1b6/5K2/8 w - - 0 1", true, "4.4.1"},
        {"8/k7/8/4P2K/8/P7/b7/8 w - - 0 1", true, "4.5"},
    };
    for (const RuleCase &c : cases)
        expectRuleCase(&Evaluator::kppkbDrawVerdict, c, true);

    // Pawns on one rank: the mirror image may order them differently.
    const RuleCase oneRank[] = {
        {"3kb3/8/8/8/5K2/8/P1P5/8 w - - 0 1", true, "4.1"},
        {"8/8/8/8/3k4/8/PbP5/4K3 w - - 0 1", true, "4.6.1"},
        {"8/3K4/8/6b1/8/2k5/2P1P3/8 w - - 0 1", false, "4.7"},
    };
    for (const RuleCase &c : oneRank)
        expectRuleCase(&Evaluator::kppkbDrawVerdict, c, false);
}

// On one rank the rear pawn is the one nearer the a-file, so a position and
// its mirror image can differ: with c2 as the rear pawn nothing holds, with
// d2 (the mirror of e2) the bishop on b5 stops it and the king catches f2.
TEST(KppkbRecognizer, RearPawnOfOneRankIsNearerTheAFile) {
    expectRuleCase(&Evaluator::kppkbDrawVerdict,
                   {"8/3K4/8/6b1/8/2k5/2P1P3/8 w - - 0 1", false, "4.7"}, false);
    expectRuleCase(&Evaluator::kppkbDrawVerdict,
                   {"8/4K3/8/1b6/8/5k2/3P1P2/8 w - - 0 1", true, "4.4.1"}, false);
}

// --- both ---

// Two pawns on one rank change their order in the mirror image.
bool pawnsOnOneRank(const Board &board) {
    const Bitboard pawns = board.pieceBoards[W_PAWN] | board.pieceBoards[B_PAWN];
    return lsbIndex(pawns) / 8 == msbIndex(pawns) / 8;
}

TEST(TwoPawnsMinorRecognizers, SymmetrySweep) {
    // The knight list treats its pawns alike: the mirror keeps the answer,
    // though on one rank the twin of the deciding rule may decide.
    const int knightDraws = expectSymmetricVerdicts(&Evaluator::kppknDrawVerdict,
                                                    {W_KING, W_PAWN, W_PAWN, B_KING, B_KNIGHT},
                                                    20000, 39, MirrorCheck::ANSWER);
    const int bishopDraws = expectSymmetricVerdicts(&Evaluator::kppkbDrawVerdict,
                                                    {W_KING, W_PAWN, W_PAWN, B_KING, B_BISHOP},
                                                    20000, 40, MirrorCheck::RULE, pawnsOnOneRank);
    EXPECT_GT(knightDraws, 500);
    EXPECT_GT(bishopDraws, 500);
}

// Random positions of both endings through the recognisers, the known-draw
// test and the whole evaluation (run under the sanitizers too).
TEST(TwoPawnsMinorRecognizers, SanitizerSweep) {
    sweepThroughEvaluation(
        {{{W_KING, W_PAWN, W_PAWN, B_KING, B_KNIGHT}, &Evaluator::recognizeKPPKNDraw},
         {{W_KING, W_PAWN, W_PAWN, B_KING, B_BISHOP}, &Evaluator::recognizeKPPKBDraw}},
        20000, 3940);
}

} // namespace
} // namespace zel
