// Queen endings: king and queen against king and pawn (with the list of known
// wins and the table probes after a capture) and king and queen against king
// and queen.
#include "eval/endgame/kqkp_exceptions.h"

#include "recogniser_fixture.h"
#include "square_sets.h"

#include <algorithm>

namespace zel {
namespace {

using testing_support::sq;

class QueenEndingsTest : public RecogniserTest {
  protected:
    static DrawVerdict kqkp() { return kqkpVerdict(context(), true); }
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
    {"Qh8 Kh5 pa2 kb1", 'b', true, "1.1.3", 0},
    {"Qh8 Kh5 pa2 kb1", 'w', true, "4", 0},
    {"Qh8 Kg3 pa2 kb1", 'b', true, "1.1.3", 0},
    {"Qh8 Ke3 pa2 kb1", 'b', false, "1.3", 0},
    {"Kh8 Qf6 kg2 ph2", 'b', true, "1.1.3", 0},
    {"Kh8 Qf6 kf2 ph2", 'b', false, "1.3", 0},
    {"Kc5 Qh5 ph2 kg1", 'w', true, "4", 0},
    {"Kc5 Qh5 ph2 kh1", 'w', false, "5", 0},
    // A known win that the general rule would call drawn.
    {"Qb5 Kd3 pa2 kc1", 'b', false, "1.1.4", 0},
    {"Qb5 Kd3 pa2 kc1", 'w', false, "5", 0},
    {"Ke4 Qa2 pc2 kd1", 'b', false, "1.1.4", 0},
    {"Ke4 Qa2 pc2 ke1", 'b', true, "1.1.5.1", 0},
    // The general rule: the pawn side to move with its pawn free.
    {"kb6 Qd3 Kb2 pe2", 'b', true, "1.1.5.1", 0},
    {"kb6 Qd3 Kb2 pf2", 'b', false, "1.3", 0},
    // The pawn short of its seventh rank.
    {"kd6 Qe4 pd3 Kg3", 'b', false, "1.1.2", 0},
    {"kd6 Qe4 Kg3 pd2", 'b', true, "1.1.5.1", 0},
    {"kd8 pd7 Kd6 Qd5", 'w', false, "2", 0},
    // The bishop pawn, pawn side to move; the queen side to move cannot
    // hold it there.
    {"Qf8 Kd6 pf2 kd1", 'b', true, "1.1.5.2", 0},
    {"Qf8 Kd6 pf2 kd1", 'w', false, "5", 0},
    {"Qc4 pc2 Kg2 ka1", 'b', true, "1.1.5.2", 0},
    {"Qc4 ka2 pc2 Kg2", 'b', false, "1.3", 0},
    // The bishop pawn with the queen side to move.
    {"Ka7 Qa6 pc2 ke1", 'w', true, "3", 0},
    {"Kb7 Qh5 pc2 ka1", 'w', true, "3", 0},
    {"Kb7 Qh5 pd2 ka1", 'w', false, "5", 0},
    {"kg8 Qh4 Kc3 pe2", 'w', false, "5", 0},
    // The pawn cannot advance: its own king stands in front of it.
    {"Kg7 Qb3 pc2 kc1", 'b', false, "1.3", 0},
};

TEST_F(QueenEndingsTest, QueenAgainstPawnRuleTable) {
    expectCases(&kqkpVerdict, KQKP_CASES);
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
const RuleCase KQKP_PROBE_CASES[] = {
    // The king takes the queen: king and pawn against king.
    {"pc6 Ka5 kg2 Qg1", 'b', true, "1.1.1.1", 1},
    {"Kb8 Qb6 ka5 pa2", 'b', false, "1.1.1.2", 1},
    // The pawn takes on rank 1 and queens: a win for it.
    {"ke8 pb2 Kh2 Qa1", 'b', false, "1.2.1.1.1", 1},
    // The new queen and the new rook are both taken by the king.
    {"kc5 pf2 Qg1 Kh1", 'b', true, "1.2.1.1.2", 2},
    {"kc5 pf2 Qf1 Kh1", 'b', false, "1.3", 0},
    // The queen stalemates, the rook wins; the king's capture is not probed.
    {"Ka2 pb2 kc2 Qc1", 'b', false, "1.3", 2},
    // The pawn takes further up and the king takes it back.
    {"Ke5 pg5 Qf4 ka2", 'b', true, "1.2.1.2.1", 1},
    {"Ke5 pg5 Qg4 ka2", 'b', false, "1.1.2", 0},
    // Pawn and king can both take: both captures must draw.
    {"pa7 ka6 Qb6 Kb4", 'b', true, "1.2.2.2.1.1", 2},
    {"pe7 Qd6 ke5 Ke2", 'b', false, "1.2.2.2.1.2", 2},
    {"pe7 Qd6 ke5 Kd3", 'b', true, "1.2.2.2.1.1", 2},
};

TEST_F(QueenEndingsTest, CapturesOfTheQueenProbeTheTablesFromLeftToRight) {
    expectCases(&kqkpVerdict, KQKP_PROBE_CASES);
}

// Every position without a capture of the queen decides without a probe.
TEST_F(QueenEndingsTest, NoProbeWithoutACapture) {
    for (const RuleCase &c : KQKP_CASES) {
        const std::string fen = fenOf(c.men, c.side);
        load(fen);
        const int before = endgameTables->probeHits;
        kqkpVerdict(context());
        EXPECT_EQ(endgameTables->probeHits, before) << fen;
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
    {"qd8 kh8 Qd1 Kg1", 'w', false, "1", 0},
    {"qd8 ke7 Qd1 Kg1", 'w', true, "3", 0},
    {"qd8 ke7 Qd1 Kg1", 'b', false, "1", 0},
    {"kf6 qe5 Kd4 Qa1", 'w', false, "2", 0},
    {"ke6 Qd4 Kg1 qh1", 'w', false, "2", 0},
    {"ke6 Qd4 Kf1 qh1", 'w', true, "3", 0},
    // Kings far apart, either side to move.
    {"kg8 qe6 Qc2 Kb1", 'w', true, "3", 0},
    {"kg8 qe6 Qc2 Kb1", 'b', true, "3", 0},
    {"kd8 Kh8 Qa6 qb4", 'w', true, "3", 0},
    {"kd8 Kh8 Qa6 qc4", 'w', false, "1", 0},
    // The kings near: the second list decides.
    {"Kb7 kb5 qc5 Qh1", 'w', true, "4", 0},
    {"Kb7 ka5 qc5 Qh1", 'w', false, "5", 0},
    {"Kb5 kf5 Qa4 qf3", 'b', false, "5", 0},
    {"Kb5 kf5 Qa4 qg3", 'b', true, "3", 0},
};

TEST_F(QueenEndingsTest, QueenAgainstQueenRuleTable) {
    expectCases(&kqkqVerdict, KQKQ_CASES);
}

// Random positions of both signatures answer as their colour-flipped twin
// and their mirror image, rule for rule.
TEST_F(QueenEndingsTest, SymmetrySweep) {
    const std::vector<RandomMan> kqkp = {{W_KING}, {W_QUEEN}, {B_KING}, {B_PAWN}};
    // A quarter with the pawn on its seventh rank, where the long rules apply.
    const std::vector<RandomMan> kqkpOnSeventh = {{W_KING}, {W_QUEEN}, {B_KING}, {B_PAWN, RANK_2}};
    const std::vector<RandomMan> kqkq = {{W_KING}, {W_QUEEN}, {B_KING}, {B_QUEEN}};
    sweepSymmetry(kqkpOnSeventh, KQKP, &kqkpVerdict, 1000, 4242);
    sweepSymmetry(kqkp, KQKP, &kqkpVerdict, 1000, 4243);
    sweepSymmetry(kqkq, KQKQ, &kqkqVerdict, 2000, 4244);
}

TEST_F(QueenEndingsTest, SanitizerSweep) {
    sweepThroughEvaluation({{W_KING}, {W_QUEEN}, {B_KING}, {B_PAWN}}, &kqkpVerdict, 3000, 17);
    sweepThroughEvaluation({{W_KING}, {W_QUEEN}, {B_KING}, {B_QUEEN}}, &kqkqVerdict, 3000, 18);
}

} // namespace
} // namespace zel
