// perftCountTT: the counts of perftCount, with each position's count taken
// from the transposition table only when it is a perft entry of the same depth.
#include "tools/perft_tt.h"

#include "board/board.h"
#include "board/fen.h"
#include "engine/engine.h"
#include "engine/trans_table.h"
#include "search_fixture.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

class PerftTT : public ::testing::Test {
  protected:
    Engine &engine = testing_support::sharedEngine();
    Board &board = *engine.board;
    TransTable &table = engine.transTable;
    void SetUp() override { table.clearTT(); }
};

TEST_F(PerftTT, CountsMatchThePlainCountOnWellKnownPositions) {
    const struct {
        const char *fen;
        int depth;
    } cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5},
        // In check: the evasions are counted.
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fen);
        ASSERT_EQ(setFen(board, c.fen), 0);
        const std::string before = toFen(board);
        const std::uint64_t key = board.currentState().positionKey;
        for (int depth = 1; depth <= c.depth; ++depth)
            EXPECT_EQ(perftCountTT(engine, depth), board.perftCount(depth)) << depth;
        // The position is as it was, and its own count is in the table.
        EXPECT_EQ(toFen(board), before);
        const TTProbeResult entry = table.probeTT(key, board.gamePly);
        EXPECT_EQ(entry.bound, BOUND_PERFT);
        EXPECT_EQ(entry.depth, c.depth);
        EXPECT_EQ(entry.perftCount(), board.perftCount(c.depth));
    }
}

TEST_F(PerftTT, OnlyAPerftEntryOfTheSameDepthAnswers) {
    ASSERT_EQ(setFen(board, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"), 0);
    const std::uint64_t key = board.currentState().positionKey;

    // A search entry under the root's key is no count.
    table.storeTT(key, 0, 3, BOUND_EXACT, 77, 0);
    EXPECT_EQ(perftCountTT(engine, 3), 8902u);

    // The count just stored answers a second run at the root, without any
    // probe below it.
    const std::int64_t misses = table.probeCounts[0];
    const std::int64_t hits = table.probeCounts[BOUND_PERFT];
    EXPECT_EQ(perftCountTT(engine, 3), 8902u);
    EXPECT_EQ(table.probeCounts[0], misses);
    EXPECT_EQ(table.probeCounts[BOUND_PERFT], hits + 1);

    // A count of another depth is not taken: a wrong count planted at depth 2
    // is passed over at depth 1 and replaced by the right one.
    table.storePerftCount(key, 0, 2, 12345);
    EXPECT_EQ(perftCountTT(engine, 1), 20u);
    EXPECT_EQ(table.probeTT(key, 0).depth, 1);
    // The count of a position is believed as stored: this is the table's
    // reading of it, not a recount.
    table.storePerftCount(key, 0, 2, 12345);
    EXPECT_EQ(perftCountTT(engine, 2), 12345u);
    EXPECT_EQ(perftCountTT(engine, 0), 0u);
    EXPECT_EQ(perftCountTT(engine, -2), 0u);
}

} // namespace
} // namespace zel
