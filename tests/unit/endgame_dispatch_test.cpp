// The endgame step of both searches and of the evaluation: two and three men
// decided by the bitbases, material drawn without a test, the draw test of
// each id, the quiescence search's own use of the gate, and the quiet-position
// test the recognisers start from.
#include "search_fixture.h"

#include "board/fen.h"
#include "engine/endgame_gate.h"
#include "eval/endgame/endgame_knowledge.h"
#include "eval/endgame/endgame_tables.h"
#include "eval/evaluator.h"

#include <gtest/gtest.h>

#include <string>

namespace zel {
namespace {

using testing_support::SearchFixture;

class EndgameGateTest : public SearchFixture {
  protected:
    EndgameTables &tables() { return *engine.endgameTables; }
    // What the endgame knowledge of the engine reads.
    EndgameContext endgameContext() {
        return {*engine.board, engine.evaluator->tables, engine.endgameTables.get()};
    }

    // The gate's answer for a position, with the probes it counted.
    struct GateResult {
        bool decided;
        int score;
        int probes;
    };
    GateResult gateAt(const std::string &fen) {
        setPosition(fen);
        const int before = tables().probeHits;
        int score = 12345;
        const bool decided = probeEndgameGate(engine, score);
        return {decided, decided ? score : 12345, tables().probeHits - before};
    }
};

// Rows of the dispatch by kind: the outcome and the probes counted.
TEST_F(EndgameGateTest, DecidesByMenAndId) {
    constexpr int NOT_DECIDED = 12345;
    constexpr int TABLE_WIN = 1, TABLE_LOSS = -1; // any score beyond MATE_BOUND of that sign
    const struct {
        const char *what;
        const char *fen;
        int id;
        int score;
        int probes;
    } cases[] = {
        {"two kings", "8/8/3k4/8/8/3K4/8/8 w - - 0 1", KK, 0, 0},
        {"knight", "8/8/3k4/8/8/3K4/8/6N1 b - - 0 1", KNK, 0, 0},
        {"Black bishop", "8/8/3k4/8/8/3K4/8/6b1 w - - 0 1", KBK, 0, 0},
        {"rook mates in one", "k7/8/1K6/8/8/8/8/7R w - - 0 1", KRK, MATE_SCORE, 1},
        {"mated by a Black queen", "8/8/8/8/8/2k5/1q6/K7 w - - 0 1", KQK, -MATE_SCORE, 1},
        {"queen side to move", "8/8/8/8/8/2k5/1q6/6K1 b - - 0 1", KQK, TABLE_WIN, 1},
        {"pawn, opposition held", "8/4k3/8/4K3/4P3/8/8/8 w - - 0 1", KPK, 0, 1},
        {"pawn, opposition lost", "8/4k3/8/4K3/4P3/8/8/8 b - - 0 1", KPK, TABLE_LOSS, 1},
        {"Black pawn", "8/8/8/8/1p6/k7/8/7K b - - 0 1", KPK, TABLE_WIN, 1},
        {"two knights", "8/8/3k4/2n5/8/3K4/3N4/8 w - - 0 1", KNKN, 0, 0},
        {"bishop against knight", "8/8/3k4/n7/8/3K4/3B4/8 b - - 0 1", KBKN, 0, 0},
        {"bishops", "8/8/3k4/2b5/8/3K4/3B4/8 w - - 0 1", KBKB, 0, 0},
        {"pawns head-on: the table, a draw counted", "8/8/3k4/3p4/3P4/3K4/8/8 w - - 0 1", KPKP, 0,
         1},
        {"pawns head-on, Black king takes", "8/8/8/8/2kp4/3P4/8/6K1 b - - 0 1", KPKP, TABLE_WIN, 1},
        {"pawns not head-on", "8/8/3k4/2p5/3P4/3K4/8/8 w - - 0 1", KPKP, NOT_DECIDED, 0},
        {"queen against a far pawn: searched", "8/6p1/8/3k4/8/8/1Q6/K7 w - - 0 1", KQKP,
         NOT_DECIDED, 0},
        {"queens, one of them hangs", "8/8/3k4/8/8/7K/8/3q1Q2 w - - 0 1", KQKQ, NOT_DECIDED, 0},
        {"two bishops: no draw test", "8/8/3k4/8/8/3K4/8/2BB4 w - - 0 1", KBBK, NOT_DECIDED, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const GateResult result = gateAt(c.fen);
        EXPECT_EQ(board.currentState().endgameId, c.id);
        EXPECT_EQ(result.probes, c.probes);
        if (c.score == NOT_DECIDED) {
            EXPECT_FALSE(result.decided);
        } else if (c.score == TABLE_WIN || c.score == TABLE_LOSS) {
            ASSERT_TRUE(result.decided);
            EXPECT_GT(result.score * c.score, MATE_BOUND);
        } else {
            ASSERT_TRUE(result.decided);
            EXPECT_EQ(result.score, c.score);
        }
        // Quiescence's draw test agrees with the gate's third step.
        EXPECT_EQ(isKnownDraw(endgameContext()), c.id == KNKN || c.id == KBKN || c.id == KBKB);
    }
}

TEST_F(EndgameGateTest, TableScoresCountFromTheGamePly) {
    // The same mate in one at move 1 and at move 301 (game ply 600): a
    // table win is one point above the search's own mate score.
    EXPECT_EQ(gateAt("k7/8/1K6/8/8/8/8/7R w - - 0 1").score, MATE_SCORE);
    EXPECT_EQ(gateAt("k7/8/1K6/8/8/8/8/7R w - - 0 301").score, MATE_SCORE - 600);
}

TEST_F(EndgameGateTest, NoGateWithoutAnEndgameId) {
    // Six men, and five men of a material without a signature.
    for (const char *fen :
         {"8/8/3k4/2pp4/8/3K4/2PP4/8 w - - 0 1", "8/8/3k4/8/8/3K4/2PPP3/8 w - - 0 1"}) {
        setPosition(fen);
        EXPECT_EQ(board.currentState().endgameId, UNKNOWN) << fen;
        EXPECT_FALSE(isKnownDraw(endgameContext())) << fen;
        const int before = tables().probeHits;
        int pv[MAX_PV_MOVES] = {};
        search(engine, 1, 3, 0, -MATE_SCORE, MATE_SCORE, 1, pv);
        EXPECT_EQ(tables().probeHits, before) << fen;
    }
}

TEST_F(EndgameGateTest, MainSearchReturnsTheTableScoreAtOnce) {
    setPosition("k7/8/1K6/8/8/8/8/7R w - - 0 1");
    int pv[MAX_PV_MOVES] = {};
    // Outside the window and returned as it is: the node is searched no further.
    EXPECT_EQ(search(engine, 1, 5, 0, -100, 100, 1, pv), MATE_SCORE);
    EXPECT_EQ(info.nodes, 1u);
}

TEST_F(EndgameGateTest, QuiescenceGatesOnlyItsInnerLevels) {
    setPosition("k7/8/1K6/8/8/8/8/7R w - - 0 1");
    int pv[MAX_PV_MOVES] = {};
    const int before = tables().probeHits;
    // Entered from the main search (depth 0): that node was gated already;
    // no capture, so the stand pat is the answer.
    const int standPat = engine.evaluator->evaluate();
    EXPECT_EQ(quiescence(engine, 1, 0, -MATE_SCORE, MATE_SCORE, pv), standPat);
    EXPECT_EQ(tables().probeHits, before);
    // An inner level takes the gate: the table score, outside the window.
    EXPECT_EQ(quiescence(engine, 2, -1, -100, 100, pv), MATE_SCORE);
    EXPECT_EQ(tables().probeHits, before + 1);
    // And the known draws.
    setPosition("8/8/3k4/2n5/8/3K4/3N4/8 w - - 0 1");
    EXPECT_EQ(quiescence(engine, 2, -1, 50, 100, pv), 0);
}

TEST_F(EndgameGateTest, ChildrenOfAThreeManRootAreProbed) {
    // The lone king to move: every legal move leads to a KRK position that
    // is probed, and the longest defence is chosen.
    setPosition("8/8/8/3k4/8/8/8/R3K3 b - - 0 1");
    const int before = tables().probeHits;
    const auto result = searchRootMoves(1);
    EXPECT_EQ(static_cast<int>(info.nodes), static_cast<int>(legalMoves().size()));
    EXPECT_EQ(tables().probeHits - before, static_cast<int>(legalMoves().size()));
    EXPECT_LT(result.score, -MATE_BOUND);
}

TEST_F(EndgameGateTest, EvaluationOfDrawnMaterialAndOfThreeMen) {
    // Drawn material evaluates to 0 for either side, without a table probe.
    for (const char *fen :
         {"8/8/3k4/2n5/8/3K4/3N4/8 w - - 0 1", "8/8/3k4/n7/8/3K4/3N4/8 b - - 0 1",
          "8/8/3k4/n7/8/3K4/3B4/8 b - - 0 1", "8/8/3k4/2b5/8/3K4/3B4/8 w - - 0 1"}) {
        setPosition(fen);
        const int before = tables().probeHits;
        EXPECT_EQ(engine.evaluator->evaluate(), 0) << fen;
        EXPECT_EQ(tables().probeHits, before) << fen;
    }
    // Three men are the searches' business: the evaluation stays normal.
    setPosition("k7/8/1K6/8/8/8/8/7R w - - 0 1");
    const int before = tables().probeHits;
    const int score = engine.evaluator->evaluate();
    EXPECT_GT(score, 0);
    EXPECT_LT(score, MATE_BOUND);
    EXPECT_EQ(tables().probeHits, before);
}

// --- the quiet-position test ---

TEST_F(EndgameGateTest, QuietPositions) {
    const struct {
        const char *what;
        const char *fen;
        bool quiet;
    } cases[] = {
        {"in check without a capture", "4k3/8/8/8/8/8/8/4R1K1 b - - 0 1", false},
        {"only the king attacks", "8/8/8/4n3/4K3/8/8/k7 w - - 0 1", false},
        {"nothing attacked", "8/8/8/4n3/8/1K6/8/k7 w - - 0 1", true},
        {"White pawn attacks, White to move", "k7/8/8/3n4/4P3/8/8/K7 w - - 0 1", false},
        {"White pawn attacks, Black to move", "k7/8/8/3n4/4P3/8/8/K7 b - - 0 1", true},
        {"Black pawn attacks, Black to move", "k7/8/8/3p4/4N3/8/8/K7 b - - 0 1", false},
        {"Black pawn attacks, White to move", "k7/8/8/3p4/4N3/8/8/K7 w - - 0 1", true},
        {"knight attacks", "k7/8/8/3p4/8/4N3/8/K7 w - - 0 1", false},
        {"rook down an open file", "k7/3n4/8/8/8/8/8/K2R4 w - - 0 1", false},
        {"rook blocked by its own pawn", "k7/3n4/8/8/3P4/8/8/K2R4 w - - 0 1", true},
        {"queen on a diagonal", "7k/8/8/8/8/2p5/8/Q6K w - - 0 1", false},
        {"bishop on a diagonal", "7k/8/8/8/8/2p5/8/B6K w - - 0 1", false},
    };
    for (const auto &c : cases) {
        setPosition(c.fen);
        EXPECT_EQ(isQuietPosition(*engine.board), c.quiet) << c.what;
    }
}

} // namespace
} // namespace zel
