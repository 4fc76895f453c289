// The principal variation record: storing a variation into the table as
// exact entries, walking it back out, and the variation and ponder move the
// reports take from it.
#include "search_fixture.h"

#include "board/move_text.h"
#include "engine/principal_variation.h"
#include "engine/trans_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zel {
namespace {

using testing_support::SearchFixture;

class PrincipalVariationTest : public SearchFixture {
  protected:
    void SetUp() override {
        SearchFixture::SetUp();
        setPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
        *engine.pvRecord = PvRecord{};
    }

    // A 0-ended buffer of the moves given as coordinate texts, played from
    // the current position to find their words.
    std::vector<int> line(const std::vector<std::string> &texts) {
        std::vector<int> moves;
        for (const std::string &text : texts) {
            Move found = 0;
            for (const Move move : legalMoves())
                if (moveToText(move) == text) found = move;
            EXPECT_NE(found, 0u) << text;
            moves.push_back(static_cast<int>(found));
            board.makeMove(found);
        }
        for (auto it = moves.rbegin(); it != moves.rend(); ++it)
            board.unmakeMove(static_cast<Move>(*it));
        moves.push_back(0);
        return moves;
    }

    // The table entry of the position after the first `plies` moves of the line.
    TTProbeResult entryAfter(const std::vector<int> &moves, int plies) {
        for (int i = 0; i < plies; ++i)
            board.makeMove(static_cast<Move>(moves[i]));
        const TTProbeResult entry =
            engine.transTable.probeTT(board.currentState().positionKey, board.gamePly);
        for (int i = plies - 1; i >= 0; --i)
            board.unmakeMove(static_cast<Move>(moves[i]));
        return entry;
    }
};

TEST_F(PrincipalVariationTest, StoredVariationsAlternateTheScoreAndLoseDepthDownToZero) {
    const std::vector<int> pv = line({"e2e4", "e7e5", "g1f3", "b8c6"});
    storePvInTT(engine, 35, 0, 2, pv.data());
    const int expectedScore[] = {35, -35, 35, -35};
    const int expectedDepth[] = {2, 1, 0, 0};
    for (int ply = 0; ply < 4; ++ply) {
        const TTProbeResult entry = entryAfter(pv, ply);
        EXPECT_EQ(entry.bound, BOUND_EXACT) << ply;
        EXPECT_EQ(entry.move, static_cast<Move>(pv[ply])) << ply;
        EXPECT_EQ(entry.score, expectedScore[ply]) << ply;
        EXPECT_EQ(entry.depth, expectedDepth[ply]) << ply;
    }
    EXPECT_EQ(entryAfter(pv, 4).bound, 0); // nothing beyond the variation
}

TEST_F(PrincipalVariationTest, TheTableWalkFollowsExactEntriesAndStopsAtARepeat) {
    // The knights go out and back: the fifth position is the first again.
    const std::vector<int> pv = line({"g1f3", "g8f6", "f3g1", "f6g8", "g1f3"});
    storePvInTT(engine, 0, 0, 10, pv.data());
    extractPvFromTT(engine, 0);
    const PvRecord &record = *engine.pvRecord;
    EXPECT_EQ(record.hashPvLength, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(record.hashPv[i], pv[i]) << i;
    EXPECT_EQ(board.stateStack->top, 0); // the walk takes its moves back
}

TEST_F(PrincipalVariationTest, AWalkThatFindsNothingKeepsTheLastVariation) {
    PvRecord &record = *engine.pvRecord;
    record.hashPv[0] = 123;
    record.hashPv[1] = 456;
    record.hashPvLength = 2;
    // No entry, then an entry that is only a bound: both stop at once.
    extractPvFromTT(engine, 0);
    engine.transTable.storeTT(board.currentState().positionKey, board.gamePly, 5, BOUND_LOWER, 10,
                              static_cast<Move>(line({"e2e4"})[0]));
    extractPvFromTT(engine, 0);
    EXPECT_EQ(record.hashPvLength, 2);
    EXPECT_EQ(record.hashPv[0], 123);
}

TEST_F(PrincipalVariationTest, ReportAndPonderMoveComeFromTheSearchOrTheTableVariation) {
    PvRecord &record = *engine.pvRecord;
    const std::vector<int> moves = line({"e2e4", "e7e5", "g1f3"});
    // A table variation of three moves; the search variation is empty.
    record.hashPv[0] = moves[0];
    record.hashPv[1] = moves[1];
    record.hashPv[2] = moves[2];
    record.hashPv[3] = 999; // left over from a longer walk
    record.hashPvLength = 3;
    const int *report = pvToReport(record);
    EXPECT_EQ(report, record.hashPv);
    EXPECT_EQ(report[3], 0);
    EXPECT_EQ(ponderMoveText(record), "e7e5");
    // A search variation of one move: the ponder move still comes from the table.
    record.pv[0] = moves[0];
    record.pv[1] = 0;
    EXPECT_EQ(pvToReport(record), record.pv);
    EXPECT_EQ(ponderMoveText(record), "e7e5");
    // A search variation of two moves (ordering bits above the identity are ignored).
    record.pv[1] = static_cast<int>(static_cast<Move>(moves[2]) | (Move{300} << MOVE_SCORE_SHIFT));
    EXPECT_EQ(ponderMoveText(record), "g1f3");
    // Neither: no ponder move.
    record.pv[0] = 0;
    record.hashPvLength = 1;
    EXPECT_EQ(ponderMoveText(record), "");
}

TEST(PrincipalVariationAppend, CopiesTheChildLineAndKeepsRoomForTheEnd) {
    int child[MAX_PV_MOVES];
    for (int i = 0; i < MAX_PV_MOVES; ++i)
        child[i] = 1000 + i; // no end within the buffer
    int pv[MAX_PV_MOVES];
    appendPv(pv, 7, child);
    EXPECT_EQ(pv[0], 7);
    EXPECT_EQ(pv[1], 1000);
    EXPECT_EQ(pv[MAX_PV_MOVES - 2], 1000 + MAX_PV_MOVES - 3);
    EXPECT_EQ(pv[MAX_PV_MOVES - 1], 0); // 127 moves at most, then the end
    child[2] = 0;
    appendPv(pv, 8, child);
    EXPECT_EQ((std::vector<int>(pv, pv + 4)), (std::vector<int>{8, 1000, 1001, 0}));
}

} // namespace
} // namespace zel
