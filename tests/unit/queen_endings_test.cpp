// Queen endings: king and queen against king and pawn (with the list of known
// wins and the table probes after a capture) and king and queen against king
// and queen.
#include "eval/endgame/kqkp_exceptions.h"

#include "draw_recogniser_fixture.h"
#include "square_sets.h"

#include <algorithm>

namespace zel {
namespace {

using testing_support::sq;

class QueenEndingsTest : public DrawRecogniserTest {
  protected:
    static DrawVerdict kqkp() { return kqkpVerdict(context(), true); }
    static bool plainKqkp() { return kqkpVerdict(context()).draw; }
    static DrawVerdict kqkq() { return kqkqVerdict(context()); }
    static bool plainKqkq() { return kqkqVerdict(context()).draw; }
    static DrawVerdict kqkpOf(const std::string &fen) {
        load(fen);
        return kqkp();
    }
};

// --- king and queen against king and pawn ---

// Positions without a capture of the queen (no table probe). Neighbours
// differ by one man moved one square.
const RuleCase KQKP_CASES[] = {
    // The rook pawn: the defending king beside the corner, the stronger king
    // five squares away, with either side to move; four squares is too near.
    {"7Q/8/8/7K/8/8/p7/1k6 b - - 0 1", true, "1.1.3"},
    {"7Q/8/8/7K/8/8/p7/1k6 w - - 0 1", true, "4"},
    {"7Q/8/8/8/8/6K1/p7/1k6 b - - 0 1", true, "1.1.3"},
    {"7Q/8/8/8/8/4K3/p7/1k6 b - - 0 1", false, "1.3"},
    {"7K/8/5Q2/8/8/8/6kp/8 b - - 0 1", true, "1.1.3"},
    {"7K/8/5Q2/8/8/8/5k1p/8 b - - 0 1", false, "1.3"},
    {"8/8/8/2K4Q/8/8/7p/6k1 w - - 0 1", true, "4"},
    {"8/8/8/2K4Q/8/8/7p/7k w - - 0 1", false, "5"},
    // A known win that the general rule would call drawn.
    {"8/8/8/1Q6/8/3K4/p7/2k5 b - - 0 1", false, "1.1.4"},
    {"8/8/8/1Q6/8/3K4/p7/2k5 w - - 0 1", false, "5"},
    {"8/8/8/8/4K3/8/Q1p5/3k4 b - - 0 1", false, "1.1.4"},
    {"8/8/8/8/4K3/8/Q1p5/4k3 b - - 0 1", true, "1.1.5.1"},
    // The general rule: the pawn side to move with its pawn free.
    {"8/8/1k6/8/8/3Q4/1K2p3/8 b - - 0 1", true, "1.1.5.1"},
    {"8/8/1k6/8/8/3Q4/1K3p2/8 b - - 0 1", false, "1.3"},
    // The pawn short of its seventh rank.
    {"8/8/3k4/8/4Q3/3p2K1/8/8 b - - 0 1", false, "1.1.2"},
    {"8/8/3k4/8/4Q3/6K1/3p4/8 b - - 0 1", true, "1.1.5.1"},
    {"3k4/3p4/3K4/3Q4/8/8/8/8 w - - 0 1", false, "2"},
    // The bishop pawn, pawn side to move; the queen side to move cannot
    // hold it there.
    {"5Q2/8/3K4/8/8/8/5p2/3k4 b - - 0 1", true, "1.1.5.2"},
    {"5Q2/8/3K4/8/8/8/5p2/3k4 w - - 0 1", false, "5"},
    {"8/8/8/8/2Q5/8/2p3K1/k7 b - - 0 1", true, "1.1.5.2"},
    {"8/8/8/8/2Q5/8/k1p3K1/8 b - - 0 1", false, "1.3"},
    // The bishop pawn with the queen side to move.
    {"8/K7/Q7/8/8/8/2p5/4k3 w - - 0 1", true, "3"},
    {"8/1K6/8/7Q/8/8/2p5/k7 w - - 0 1", true, "3"},
    {"8/1K6/8/7Q/8/8/3p4/k7 w - - 0 1", false, "5"},
    {"6k1/8/8/8/7Q/2K5/4p3/8 w - - 0 1", false, "5"},
    // The pawn cannot advance: its own king stands in front of it.
    {"8/6K1/8/8/8/1Q6/2p5/2k5 b - - 0 1", false, "1.3"},
};

TEST_F(QueenEndingsTest, QueenAgainstPawnRuleTable) {
    expectRuleTable(KQKP_CASES, kqkp, plainKqkp);
}

// The colour-flipped twin of the rook pawn draw, written out: the frame
// mirrors by the queen side's king, so the flipped and the flipped and
// mirrored twin are both drawn.
TEST_F(QueenEndingsTest, RookPawnDrawForBlack) {
    for (const char *fen : {"6K1/7P/8/8/k7/8/8/q7 w - - 0 1", "1K6/P7/8/8/7k/8/8/7q w - - 0 1"}) {
        const DrawVerdict verdict = kqkpOf(fen);
        EXPECT_TRUE(verdict.draw) << fen;
        EXPECT_STREQ(verdict.rule.text(), "1.1.3") << fen;
    }
}

// Positions where the queen can be taken at once: the three-man tables of
// the position after the capture decide, probed only as far as the rule
// needs them.
struct ProbeCase {
    const char *fen;
    bool draw;
    const char *rule;
    int probes;
};

const ProbeCase KQKP_PROBE_CASES[] = {
    // The king takes the queen: king and pawn against king.
    {"8/8/2p5/K7/8/8/6k1/6Q1 b - - 0 1", true, "1.1.1.1", 1},
    {"1K6/8/1Q6/k7/8/8/p7/8 b - - 0 1", false, "1.1.1.2", 1},
    // The pawn takes on rank 1 and queens: a win for it.
    {"4k3/8/8/8/8/8/1p5K/Q7 b - - 0 1", false, "1.2.1.1.1", 1},
    // The new queen and the new rook are both taken by the king.
    {"8/8/8/2k5/8/8/5p2/6QK b - - 0 1", true, "1.2.1.1.2", 2},
    {"8/8/8/2k5/8/8/5p2/5Q1K b - - 0 1", false, "1.3", 0},
    // The queen stalemates, the rook wins; the king's capture is not probed.
    {"8/8/8/8/8/8/Kpk5/2Q5 b - - 0 1", false, "1.3", 2},
    // The pawn takes further up and the king takes it back.
    {"8/8/8/4K1p1/5Q2/8/k7/8 b - - 0 1", true, "1.2.1.2.1", 1},
    {"8/8/8/4K1p1/6Q1/8/k7/8 b - - 0 1", false, "1.1.2", 0},
    // Pawn and king can both take: both captures must draw.
    {"8/p7/kQ6/8/1K6/8/8/8 b - - 0 1", true, "1.2.2.2.1.1", 2},
    {"8/4p3/3Q4/4k3/8/8/4K3/8 b - - 0 1", false, "1.2.2.2.1.2", 2},
    {"8/4p3/3Q4/4k3/8/3K4/8/8 b - - 0 1", true, "1.2.2.2.1.1", 2},
};

TEST_F(QueenEndingsTest, CapturesOfTheQueenProbeTheTablesFromLeftToRight) {
    for (const ProbeCase &c : KQKP_PROBE_CASES) {
        for (const std::string &fen : {std::string(c.fen), flippedFen(c.fen), mirroredFen(c.fen)}) {
            load(fen);
            const int before = endgameTables->probeHits;
            const DrawVerdict verdict = kqkpVerdict(context(), true);
            EXPECT_EQ(endgameTables->probeHits - before, c.probes) << fen;
            EXPECT_EQ(verdict.draw, c.draw) << fen;
            EXPECT_STREQ(verdict.rule.text(), c.rule) << fen;
        }
    }
}

// Every position without a capture of the queen decides without a probe.
TEST_F(QueenEndingsTest, NoProbeWithoutACapture) {
    for (const RuleCase &c : KQKP_CASES) {
        load(c.fen);
        const int before = endgameTables->probeHits;
        kqkpVerdict(context());
        EXPECT_EQ(endgameTables->probeHits, before) << c.fen;
    }
}

// The value of a table position with the queen side (White in the frame) to
// move; the probe is not counted.
int tableValue(EndgameTables &tables, const char *whiteKing, const char *blackKing, const char *man,
               int code) {
    const int hits = tables.probeHits;
    const int value = tables.probeBitbase(sq(whiteKing), sq(blackKing), sq(man), code, WHITE, 0);
    tables.probeHits = hits;
    return value;
}

// The king in check takes the queen: one probe of the king and pawn position
// after the capture, in the frame (White king a8, Black king f1 on the
// queen's square, Black pawn h2, White to move), and its value decides.
TEST_F(QueenEndingsTest, KingTakesTheQueenProbeIsInTheFrame) {
    const bool drawAfterCapture = tableValue(*endgameTables, "a8", "f1", "h2", B_PAWN) == 0;
    const std::string fen = "7K/8/8/8/8/8/p2k4/2Q5 b - - 0 1";
    for (const std::string &twin : {fen, flippedFen(fen), mirroredFen(fen)}) {
        load(twin);
        const int before = endgameTables->probeHits;
        EXPECT_EQ(kqkpVerdict(context()).draw, drawAfterCapture) << twin;
        EXPECT_EQ(endgameTables->probeHits - before, 1) << twin;
    }
}

// Pawn and king can both take the queen on g1 (in the frame): the queen
// promotion first, the rook promotion only if the queen draws, the king's
// capture only if both draw. The count follows the table values.
TEST_F(QueenEndingsTest, PawnOrKingTakesTheQueenProbesOnlyWhatIsNeeded) {
    const int queen = tableValue(*endgameTables, "a8", "f2", "g1", B_QUEEN);
    const int rook = tableValue(*endgameTables, "a8", "f2", "g1", B_ROOK);
    const int king = tableValue(*endgameTables, "a8", "g1", "h2", B_PAWN);
    const int expectedProbes = queen != 0 ? 1 : rook != 0 ? 2 : 3;
    const bool expectedDraw = queen == 0 && rook == 0 && king == 0;
    // The queen promotes with a won game: one probe, no draw.
    EXPECT_NE(queen, 0);
    const std::string fen = "7K/8/8/8/8/8/p1k5/1Q6 b - - 0 1";
    for (const std::string &twin : {fen, flippedFen(fen), mirroredFen(fen)}) {
        load(twin);
        const int before = endgameTables->probeHits;
        EXPECT_EQ(kqkpVerdict(context()).draw, expectedDraw) << twin;
        EXPECT_EQ(endgameTables->probeHits - before, expectedProbes) << twin;
    }
}

// The square names of a list code "K k Q P".
std::string kqkpFen(std::int32_t code) {
    const int pawn = code & 63, queen = (code >> 6) & 63;
    const int blackKing = (code >> 12) & 63, whiteKing = (code >> 18) & 63;
    char squares[64];
    std::fill(std::begin(squares), std::end(squares), '.');
    squares[whiteKing] = 'K';
    squares[queen] = 'Q';
    squares[blackKing] = 'k';
    squares[pawn] = 'p';
    std::string fen;
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const char man = squares[rank * 8 + file];
            if (man == '.') {
                ++empty;
                continue;
            }
            if (empty) fen += static_cast<char>('0' + empty);
            empty = 0;
            fen += man;
        }
        if (empty) fen += static_cast<char>('0' + empty);
        if (rank) fen += '/';
    }
    return fen + " b - - 0 1";
}

TEST_F(QueenEndingsTest, KnownWinsListIsSortedAndEachEntryIsAWinTheGeneralRuleWouldMiss) {
    EXPECT_EQ(KQKP_EXCEPTION_CODES.size(), 118u);
    EXPECT_TRUE(std::adjacent_find(KQKP_EXCEPTION_CODES.begin(), KQKP_EXCEPTION_CODES.end(),
                                   [](std::int32_t a, std::int32_t b) { return a >= b; }) ==
                KQKP_EXCEPTION_CODES.end());
    for (const std::int32_t code : KQKP_EXCEPTION_CODES) {
        ASSERT_LT(code, 1 << 24);
        const std::string fen = kqkpFen(code);
        load(fen);
        ASSERT_TRUE(board->isValidPosition()) << fen;
        EXPECT_LE(SQUARE_FILE[board->kingSquares[WHITE]], 4) << fen;
        EXPECT_EQ(SQUARE_RANK[lsbIndex(board->pieceBoards[B_PAWN])], 2) << fen;

        const DrawVerdict listed = kqkpVerdict(context(), true);
        EXPECT_FALSE(listed.draw) << fen;
        EXPECT_STREQ(listed.rule.text(), "1.1.4") << fen;
        const DrawVerdict unlisted = kqkpVerdict(context(), false);
        EXPECT_TRUE(unlisted.draw) << fen;
        EXPECT_STREQ(unlisted.rule.text(), "1.1.5.1") << fen;
        // The entry is found from every orientation of the position.
        for (const std::string &twin : {flippedFen(fen), mirroredFen(fen)}) {
            EXPECT_STREQ(kqkpOf(twin).rule.text(), "1.1.4") << twin;
        }
    }
    // The first entry (K d3, k c1, Q b5, P a2) is found, its neighbour with
    // the pawn on b2 is not.
    EXPECT_TRUE(isKqkpException(19, 2, 33, 8));
    EXPECT_FALSE(isKqkpException(19, 2, 33, 9));
}

// --- king and queen against king and queen ---

const RuleCase KQKQ_CASES[] = {
    // The other queen hangs on a line of the queen to move, or next to the
    // king to move (even when its own king guards it).
    {"3q3k/8/8/8/8/8/8/3Q2K1 w - - 0 1", false, "1"},
    {"3q4/4k3/8/8/8/8/8/3Q2K1 w - - 0 1", true, "3"},
    {"3q4/4k3/8/8/8/8/8/3Q2K1 b - - 0 1", false, "1"},
    {"8/8/5k2/4q3/3K4/8/8/Q7 w - - 0 1", false, "2"},
    {"8/8/4k3/8/3Q4/8/8/6Kq w - - 0 1", false, "2"},
    {"8/8/4k3/8/3Q4/8/8/5K1q w - - 0 1", true, "3"},
    // Kings far apart, either side to move.
    {"6k1/8/4q3/8/8/8/2Q5/1K6 w - - 0 1", true, "3"},
    {"6k1/8/4q3/8/8/8/2Q5/1K6 b - - 0 1", true, "3"},
    {"3k3K/8/Q7/8/1q6/8/8/8 w - - 0 1", true, "3"},
    {"3k3K/8/Q7/8/2q5/8/8/8 w - - 0 1", false, "1"},
    // The kings near: the second list decides.
    {"8/1K6/8/1kq5/8/8/8/7Q w - - 0 1", true, "4"},
    {"8/1K6/8/k1q5/8/8/8/7Q w - - 0 1", false, "5"},
    {"8/8/8/1K3k2/Q7/5q2/8/8 b - - 0 1", false, "5"},
    {"8/8/8/1K3k2/Q7/6q1/8/8 b - - 0 1", true, "3"},
};

TEST_F(QueenEndingsTest, QueenAgainstQueenRuleTable) {
    expectRuleTable(KQKQ_CASES, kqkq, plainKqkq);
}

// Random positions of both signatures answer as their colour-flipped twin
// and their mirror image, rule for rule.
TEST_F(QueenEndingsTest, SymmetrySweep) {
    std::mt19937 rng(4242);
    for (int i = 0; i < 4000; ++i) {
        const bool pawn = (i & 1) == 0;
        if (pawn) {
            // Every second one with the pawn on its seventh rank, where the
            // long rules apply.
            do
                loadRandomPosition(rng, {W_QUEEN, B_PAWN});
            while (i % 4 == 0 && SQUARE_RANK[lsbIndex(board->pieceBoards[B_PAWN])] != 2);
        } else
            loadRandomPosition(rng, {W_QUEEN, B_QUEEN});
        if (rng() & 1) board->flipBoard();
        if (pawn)
            expectTwinsAgree(kqkp);
        else
            expectTwinsAgree(kqkq);
    }
}

TEST_F(QueenEndingsTest, SanitizerSweep) {
    sweepThroughEvaluation(17, {W_QUEEN, B_PAWN}, 3000, [] { return kqkpVerdict(context()).draw; });
    sweepThroughEvaluation(18, {W_QUEEN, B_QUEEN}, 3000,
                           [] { return kqkqVerdict(context()).draw; });
}

} // namespace
} // namespace zel
