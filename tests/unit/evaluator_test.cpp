#include "board/board.h"
#include "board/fen.h"
#include "eval/evaluator.h"
#include "eval/weights.h"

#include "square_sets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace zel {
namespace {

using testing_support::set;
using testing_support::sq;

const char *const START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// One board and one evaluator for the whole suite: the evaluator's tables
// are large, and every test starts from empty caches.
class EvaluatorTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        initEvalParameters();
        board = new Board;
        evaluator = new Evaluator(board, nullptr);
    }
    static void TearDownTestSuite() {
        delete evaluator;
        delete board;
    }
    void SetUp() override { evaluator->clearCaches(); }

    // Sets the position; the caches keep what they hold.
    static void load(const std::string &fen) { ASSERT_EQ(setFen(*board, fen), 0) << fen; }

    // The evaluation of the position from empty caches.
    static int freshEvaluation(const std::string &fen) {
        load(fen);
        evaluator->clearCaches();
        return evaluator->evaluate();
    }

    // The pawn-table entry of the position, computed afresh.
    static const PawnEntry &pawnsOf(const std::string &fen) {
        load(fen);
        evaluator->clearCaches();
        evaluator->prepareEvaluation();
        return *evaluator->probePawnHash();
    }

    static Board *board;
    static Evaluator *evaluator;
};

Board *EvaluatorTest::board = nullptr;
Evaluator *EvaluatorTest::evaluator = nullptr;

// --- material table ---

TEST_F(EvaluatorTest, MaterialBalancesFlagsAndPhase) {
    const struct {
        const char *what;
        const char *fen;
        int mgBalance, egBalance, flag, phase;
    } cases[] = {
        {"start position", START_FEN, 0, 0, 0, 64},
        // 409 + 453 x -15 / 16 = -15 for the knight side's end game.
        {"lone knight", "4k3/8/8/8/8/8/8/4KN2 w - - 0 1", -453, 15, 0, 0},
        {"lone knight for Black", "4kn2/8/8/8/8/8/8/4K3 b - - 0 1", 453, -15, 0, 0},
        // One bishop each whatever the pawns: flag 1. Black is a pawn up:
        // (4232 - 453) x (11, 9) / 256 for trading down, and White, behind,
        // gets (8 - 2) x (11, 8).
        {"bishops and pawns", "4k3/p4b2/8/3p4/8/8/P4B2/4K3 w - - 0 1", 196, 184, 1, 0},
        {"bishop against knight, pawns", "4k3/p4n2/8/8/8/8/P4B2/4K3 w - - 0 1", 0, -31, 0, 0},
        // Rook against bishop without pawns: 104 x -3 / 16 = -19 for the rook,
        // 8 x (11, 8) for the side behind.
        {"rook against bishop", "4k3/5b2/8/8/8/8/8/4KR2 w - - 0 1", -16, -226, 2, 0},
        // Three bishops: no pair; the queen gets +79 against three minors.
        {"queen against three bishops", "4k3/8/8/8/8/8/8/1BBBK2q w - - 0 1", 26, 136, 2, 4},
        // Queen against two rooks and three minors: -37, and +8 x (11, 8) behind.
        {"queen against rooks and minors", "rnnbk2r/8/8/8/8/8/8/3QK3 w - - 0 1", 1136, 1375, 0, 14},
        // Ahead with pawns: (4232 - 0) x (11, 9) / 256 for trading down.
        {"knight and pawns ahead", "4k3/pp6/8/8/8/8/PP6/4KN2 w - - 0 1", -634, -557, 0, 0},
    };
    for (const auto &c : cases) {
        load(c.fen);
        evaluator->clearCaches();
        evaluator->prepareEvaluation();
        evaluator->evalMaterial();
        EXPECT_EQ(evaluator->mgScore[WHITE], 0) << c.what;
        EXPECT_EQ(evaluator->egScore[WHITE], 0) << c.what;
        EXPECT_EQ(evaluator->mgScore[BLACK], c.mgBalance) << c.what;
        EXPECT_EQ(evaluator->egScore[BLACK], c.egBalance) << c.what;
        EXPECT_EQ(evaluator->materialFlag, c.flag) << c.what;
        EXPECT_EQ(evaluator->phase, c.phase) << c.what;
        ASSERT_NE(evaluator->materialEntry, nullptr);
        EXPECT_EQ(evaluator->materialEntry->mgBalance, c.mgBalance) << c.what;
        EXPECT_EQ(evaluator->materialEntry->egBalance, c.egBalance) << c.what;
    }
}

TEST_F(EvaluatorTest, MaterialFieldsWithoutPawnValues) {
    load("4k3/pp6/8/8/8/8/PP6/4KN2 w - - 0 1");
    evaluator->prepareEvaluation();
    evaluator->evalMaterial();
    EXPECT_EQ(evaluator->material[WHITE], 653);
    EXPECT_EQ(evaluator->material[BLACK], 200);
    EXPECT_EQ(evaluator->pieceMaterial[WHITE], 453);
    EXPECT_EQ(evaluator->pieceMaterial[BLACK], 0);
}

TEST_F(EvaluatorTest, MaterialTableHitRestoresEveryField) {
    const char *first = "4k3/8/8/8/8/8/8/1BBBK2q w - - 0 1";
    const char *second = "4k3/pp6/8/8/8/8/PP6/4KN2 w - - 0 1";
    load(first);
    evaluator->prepareEvaluation();
    evaluator->evalMaterial();
    const int mg = evaluator->mgScore[BLACK], eg = evaluator->egScore[BLACK];
    const int pieceWhite = evaluator->pieceMaterial[WHITE],
              pieceBlack = evaluator->pieceMaterial[BLACK];
    EXPECT_EQ(evaluator->materialProbes, 1u);
    EXPECT_EQ(evaluator->materialHits, 0u);

    // Same material again: the kept entry answers without a probe.
    evaluator->prepareEvaluation();
    evaluator->evalMaterial();
    EXPECT_EQ(evaluator->materialProbes, 1u);
    EXPECT_EQ(evaluator->mgScore[BLACK], mg);

    // Other material in between: the way back is a table hit.
    load(second);
    evaluator->prepareEvaluation();
    evaluator->evalMaterial();
    load(first);
    evaluator->prepareEvaluation();
    evaluator->evalMaterial();
    EXPECT_EQ(evaluator->materialProbes, 3u);
    EXPECT_EQ(evaluator->materialHits, 1u);
    EXPECT_EQ(evaluator->mgScore[BLACK], mg);
    EXPECT_EQ(evaluator->egScore[BLACK], eg);
    EXPECT_EQ(evaluator->pieceMaterial[WHITE], pieceWhite);
    EXPECT_EQ(evaluator->pieceMaterial[BLACK], pieceBlack);
    EXPECT_EQ(evaluator->materialFlag, 2);
    EXPECT_EQ(evaluator->phase, 4);
}

// --- pawn table ---

TEST_F(EvaluatorTest, DoubledIsolatedPawnsHolesAndFiles) {
    // e2 and e4: only the front pawn is doubled (and passed); both are isolated.
    const PawnEntry &e = pawnsOf("4k3/8/8/8/4P3/8/4P3/4K3 w - - 0 1");
    EXPECT_EQ(e.doubled, set({"e4"}));
    EXPECT_EQ(e.weak, set({"e2", "e4"}));
    EXPECT_EQ(e.passed, set({"e4"}));
    EXPECT_EQ(e.candidates, 0u);
    // White: isolated twice (0, -7), doubled and isolated (-6, -6), e2's
    // piece-square value (7, 3), one island (-14, +3).
    EXPECT_EQ(e.mg[WHITE], -13);
    EXPECT_EQ(e.eg[WHITE], -14);
    // Black: a king without a pawn beside it, no islands.
    EXPECT_EQ(e.mg[BLACK], -27);
    EXPECT_EQ(e.eg[BLACK], -19);
    EXPECT_EQ(e.flags[WHITE], PAWN_FLAG_ISOLATED_CENTRE | PAWN_FLAG_NO_QUEENSIDE_PAWNS);
    EXPECT_EQ(e.flags[BLACK], PAWN_FLAG_NO_QUEENSIDE_PAWNS);
    EXPECT_EQ(e.open, ~FILE_MASK[5]);
    EXPECT_EQ(e.halfOpen[WHITE], 0u);
    EXPECT_EQ(e.halfOpen[BLACK], FILE_MASK[5]);
    // White's holes: rank 3 but d3/f3, rank 4 but d4/e4/f4; Black has no
    // pawns, so all of ranks 5 and 6.
    EXPECT_EQ(e.holes, set({"a3", "b3", "c3", "e3", "g3", "h3", "a4", "b4", "c4", "g4", "h4"}) |
                           RANK_MASK[5] | RANK_MASK[6]);
}

TEST_F(EvaluatorTest, OnlyTheFrontPawnOfAFileIsPassed) {
    const PawnEntry &e = pawnsOf("4k3/8/8/4P3/8/4P3/8/4K3 w - - 0 1");
    EXPECT_EQ(e.passed, set({"e5"}));
    EXPECT_EQ(e.doubled, set({"e5"}));
}

TEST_F(EvaluatorTest, IsolatedAndBackwardPawnPaysBoth) {
    // d3 is isolated, cannot be defended and e5 holds its stop square.
    const PawnEntry &e = pawnsOf("4k3/8/8/4p3/8/3P4/8/4K3 w - - 0 1");
    EXPECT_EQ(e.weak & set({"d3"}), set({"d3"}));
    // Isolated (0, -7), backward (-6, -14), d3's value (16, 3), one island
    // (-14, 3), king without pawn (-27, -19).
    EXPECT_EQ(e.mg[WHITE], -31);
    EXPECT_EQ(e.eg[WHITE], -34);
    EXPECT_EQ(e.flags[WHITE], 0);
}

TEST_F(EvaluatorTest, KingShelter) {
    const struct {
        const char *fen;
        int color;
        int shelter;
    } cases[] = {
        {"4k3/8/8/8/8/6P1/5P1P/6K1 w - - 0 1", WHITE, 45},  // f2 g3 h2: 3 units
        {"6k1/5p1p/6p1/8/8/8/8/4K3 w - - 0 1", BLACK, 45},  // the Black twin
        {"4k3/8/8/8/8/8/5PPP/6K1 w - - 0 1", WHITE, 60},    // all three at home
        {"4k3/8/8/8/8/1PP5/P1P5/1K6 w - - 0 1", WHITE, 60}, // a2 b3 c2 c3
        {"4k3/8/8/8/8/8/8/7K w - - 0 1", WHITE, -45},       // no pawn at all
        {"4k3/8/8/8/8/5P1P/6P1/6K1 w - - 0 1", WHITE, 29},  // h3 g2 f3: 15 + 7 + 7
        {"4k3/8/8/8/8/8/3PPP2/4K3 w - - 0 1", WHITE, 0},    // king on the e-file
        {"4k3/8/8/8/8/8/5PKP/8 w - - 0 1", WHITE, 0},       // king off the back rank
    };
    for (const auto &c : cases)
        EXPECT_EQ(pawnsOf(c.fen).shelter[c.color], c.shelter) << c.fen;
}

TEST_F(EvaluatorTest, PawnStorm) {
    // b5 stands in the block three ranks in front of the king on c8.
    EXPECT_EQ(pawnsOf("2k5/8/8/1P6/8/8/8/6K1 w - - 0 1").storm[WHITE], 15);
    // Attacked by a pawn: one unit more.
    EXPECT_EQ(pawnsOf("2k5/8/p7/1P6/8/8/8/6K1 w - - 0 1").storm[WHITE], 30);
    // Attacked and inside the enemy king's 5 x 5 box: two units more.
    EXPECT_EQ(pawnsOf("8/2k5/p7/1P6/8/8/8/6K1 w - - 0 1").storm[WHITE], 45);
    // Pawns near the own king do not storm.
    EXPECT_EQ(pawnsOf("6k1/8/8/6P1/8/8/8/6K1 w - - 0 1").storm[WHITE], 0);
}

TEST_F(EvaluatorTest, CandidatesAndMajorities) {
    const PawnEntry &c = pawnsOf("4k3/8/1p6/8/1PP5/8/8/4K3 w - - 0 1");
    EXPECT_EQ(c.candidates, set({"c4"}));

    EXPECT_TRUE(pawnsOf("6k1/p7/8/8/8/8/PP6/6K1 w - - 0 1").flags[WHITE] &
                PAWN_FLAG_QUEENSIDE_MAJORITY);
    // Two files but not the b-file: no majority.
    EXPECT_FALSE(pawnsOf("6k1/p7/8/8/8/8/P1P5/6K1 w - - 0 1").flags[WHITE] &
                 PAWN_FLAG_QUEENSIDE_MAJORITY);
    EXPECT_TRUE(pawnsOf("1k6/7p/8/8/8/8/6PP/1K6 w - - 0 1").flags[WHITE] &
                PAWN_FLAG_KINGSIDE_MAJORITY);
}

TEST_F(EvaluatorTest, WingFlags) {
    const PawnEntry &kingSide = pawnsOf("4k3/5p2/8/8/8/8/6P1/4K3 w - - 0 1");
    EXPECT_TRUE(kingSide.flags[WHITE] & PAWN_FLAG_NO_QUEENSIDE_PAWNS);
    EXPECT_TRUE(kingSide.flags[BLACK] & PAWN_FLAG_NO_QUEENSIDE_PAWNS);
    EXPECT_FALSE(kingSide.flags[WHITE] & PAWN_FLAG_NO_KINGSIDE_PAWNS);
    const PawnEntry &none = pawnsOf("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(none.flags[WHITE], 0);
    EXPECT_EQ(none.flags[BLACK], 0);
}

TEST_F(EvaluatorTest, PawnTableAnswersWithTheStoredEntry) {
    const char *fen = "r1bq1rk1/pp3ppp/2n1p3/3p4/2PP4/2N2N2/PP3PPP/R2QKB1R w KQ - 0 1";
    const PawnEntry fresh = pawnsOf(fen);
    evaluator->prepareEvaluation();
    PawnEntry *again = evaluator->probePawnHash();
    EXPECT_EQ(evaluator->pawnHash.hits, 1u);
    EXPECT_EQ(again->key, fresh.key);
    EXPECT_EQ(again->mg[WHITE], fresh.mg[WHITE]);
    EXPECT_EQ(again->eg[BLACK], fresh.eg[BLACK]);
    EXPECT_EQ(again->weak, fresh.weak);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(evaluator->pawnHash.entries) % 64, 0u);
}

// --- the whole evaluation ---

TEST_F(EvaluatorTest, ExactScoresOfKingAndPawnPositions) {
    const struct {
        const char *fen;
        int score;
    } cases[] = {
        // Symmetric positions: the tempo alone.
        {START_FEN, 10},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", 10},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 10},
        // Kings e1 and d8 stand on squares of equal value.
        {"3k4/8/8/8/8/8/8/4K3 b - - 0 1", 10},
        // Blocked e-pawns, kings d3 and h8: pawn structure and king tables give
        // White 33 in the end game.
        {"7k/8/8/4p3/4P3/3K4/8/8 w - - 0 1", 43},
        {"7k/8/8/4p3/4P3/3K4/8/8 b - - 0 1", -23},
    };
    for (const auto &c : cases)
        EXPECT_EQ(freshEvaluation(c.fen), c.score) << c.fen;
}

TEST_F(EvaluatorTest, BareKingsScoreByTheKingTables) {
    // e1 (-28) against h8 (-84): White stands better in the end game. With no
    // side-dependent term the two sides to move differ by the tempo alone.
    const int white = freshEvaluation("7k/8/8/8/8/8/8/4K3 w - - 0 1");
    const int black = freshEvaluation("7k/8/8/8/8/8/8/4K3 b - - 0 1");
    EXPECT_GT(white, 10);
    EXPECT_EQ(white + black, 2 * 10);
}

TEST_F(EvaluatorTest, PhaseFromTheMaterial) {
    freshEvaluation(START_FEN);
    EXPECT_EQ(evaluator->phase, 64);
    // Kings and pawns only: P - 14 is negative, clamped at 0.
    freshEvaluation("4k3/pppp4/8/8/8/8/PPPP4/4K3 w - - 0 1");
    EXPECT_EQ(evaluator->phase, 0);
    freshEvaluation("4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w - - 0 1");
    EXPECT_EQ(evaluator->phase, 2);
    freshEvaluation("r3k3/pppppppp/8/8/8/8/PPPPPPPP/R3K3 w - - 0 1");
    EXPECT_EQ(evaluator->phase, 12);
}

// Positions of every kind: officers on both sides, on one side, none; castled
// kings, rooks on the seventh, back ranks, en-passant squares.
const char *const TEST_POSITIONS[] = {
    START_FEN,
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r1bq1rk1/pp3ppp/2n1p3/3p4/2PP4/2N2N2/PP3PPP/R2QKB1R w KQ - 0 1",
    "2r3k1/1R3ppp/8/8/8/8/5PPP/6K1 w - - 0 1",
    "6k1/R4ppp/8/8/8/8/5PPP/1r4K1 w - - 0 1",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "8/2k5/p7/1P6/8/8/5K2/8 w - - 0 1",
    "7k/8/8/4p3/4P3/3K4/8/8 b - - 0 1",
    "4k3/pp6/8/8/8/8/PP6/4KN2 w - - 0 1",
    "4k3/8/8/8/8/8/8/1BBBK2q w - - 0 1",
    "rnnbk2r/8/8/8/8/8/8/3QK3 b - - 0 1",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    "8/8/3k4/8/2pP4/8/5K2/8 b - d3 0 1",
    "r5k1/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 1",
    "1k6/ppp5/8/8/8/8/5PPP/6K1 w - - 0 1",
    "3r2k1/p4ppp/1p6/2p5/2P5/1P6/P4PPP/3R2K1 w - - 0 1",
};

TEST_F(EvaluatorTest, ColourFlipGivesTheSameScore) {
    for (const char *fen : TEST_POSITIONS) {
        const int score = freshEvaluation(fen);
        board->flipBoard();
        evaluator->clearCaches();
        EXPECT_EQ(evaluator->evaluate(), score) << fen;
        // And with both scores answered by the evaluation cache.
        load(fen);
        evaluator->evaluate();
        board->flipBoard();
        EXPECT_EQ(evaluator->evaluate(), score) << fen << " (cached)";
    }
}

TEST_F(EvaluatorTest, CachesGiveTheScoreOfAFreshComputation) {
    for (const char *fen : TEST_POSITIONS) {
        const int fresh = freshEvaluation(fen);
        // The evaluation cache.
        const std::uint64_t hits = evaluator->evalCacheHits;
        EXPECT_EQ(evaluator->evaluate(), fresh) << fen;
        EXPECT_EQ(evaluator->evalCacheHits, hits + 1) << fen;
        // Pawn and material tables alone, reached through their kept pointers...
        std::fill(evaluator->evalCache.begin(), evaluator->evalCache.end(), 0);
        EXPECT_EQ(evaluator->evaluate(), fresh) << fen;
        // ... and through a table probe after another position moved them.
        load("k7/8/8/8/8/8/8/1R1R3K w - - 0 1");
        std::fill(evaluator->evalCache.begin(), evaluator->evalCache.end(), 0);
        evaluator->evaluate();
        load(fen);
        std::fill(evaluator->evalCache.begin(), evaluator->evalCache.end(), 0);
        const std::uint64_t pawnHits = evaluator->pawnHash.hits;
        const std::uint64_t materialHits = evaluator->materialHits;
        EXPECT_EQ(evaluator->evaluate(), fresh) << fen;
        EXPECT_EQ(evaluator->pawnHash.hits, pawnHits + 1) << fen;
        EXPECT_EQ(evaluator->materialHits, materialHits + 1) << fen;
    }
}

TEST_F(EvaluatorTest, BothSidesToMoveShareOneEntryWhenBothHaveOfficers) {
    const char *white = "r1bq1rk1/pp3ppp/2n1p3/3p4/2PP4/2N2N2/PP3PPP/R2QKB1R w KQ - 0 1";
    const char *black = "r1bq1rk1/pp3ppp/2n1p3/3p4/2PP4/2N2N2/PP3PPP/R2QKB1R b KQ - 0 1";
    const int blackFresh = freshEvaluation(black);
    const int whiteScore = freshEvaluation(white);
    const std::uint64_t hits = evaluator->evalCacheHits;
    load(black);
    // tempo - s where the White side's result was tempo + s.
    EXPECT_EQ(evaluator->evaluate(), 2 * 10 - whiteScore);
    EXPECT_EQ(evaluator->evalCacheHits, hits + 1);
    EXPECT_EQ(blackFresh, 2 * 10 - whiteScore);
}

TEST_F(EvaluatorTest, EnPassantSquareIsNotPartOfTheKeyWithOfficers) {
    const char *withEp = "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3";
    const char *withoutEp = "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq - 0 3";
    const int score = freshEvaluation(withEp);
    const std::uint64_t hits = evaluator->evalCacheHits;
    load(withoutEp);
    EXPECT_EQ(evaluator->evaluate(), score);
    EXPECT_EQ(evaluator->evalCacheHits, hits + 1);
}

TEST_F(EvaluatorTest, SideToMoveAndEnPassantAreKeyedWithoutOfficers) {
    const char *white = "8/8/3k4/8/2pP4/8/5K2/8 w - - 0 1";
    const char *black = "8/8/3k4/8/2pP4/8/5K2/8 b - - 0 1";
    const char *blackEp = "8/8/3k4/8/2pP4/8/5K2/8 b - d3 0 1";
    freshEvaluation(white);
    const std::uint64_t hits = evaluator->evalCacheHits;
    load(black);
    evaluator->evaluate();
    load(blackEp);
    evaluator->evaluate();
    EXPECT_EQ(evaluator->evalCacheHits, hits);
    load(blackEp);
    evaluator->evaluate();
    EXPECT_EQ(evaluator->evalCacheHits, hits + 1);
}

TEST_F(EvaluatorTest, ClearingEmptiesCachesAndCounters) {
    freshEvaluation(START_FEN);
    evaluator->evaluate();
    EXPECT_GT(evaluator->evalCacheHits, 0u);
    evaluator->clearCaches();
    EXPECT_EQ(evaluator->evalCacheProbes, 0u);
    EXPECT_EQ(evaluator->evalCacheHits, 0u);
    EXPECT_EQ(evaluator->materialProbes, 0u);
    EXPECT_EQ(evaluator->pawnHash.probes, 0u);
    EXPECT_TRUE(std::all_of(evaluator->evalCache.begin(), evaluator->evalCache.end(),
                            [](std::uint64_t entry) { return entry == 0; }));
    // The kept entries no longer match, so the next evaluation computes afresh.
    EXPECT_EQ(evaluator->evaluate(), 10);
    EXPECT_EQ(evaluator->evalCacheHits, 0u);
    EXPECT_EQ(evaluator->materialProbes, 1u);
}

} // namespace
} // namespace zel
