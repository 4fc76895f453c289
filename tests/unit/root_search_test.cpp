// Iterative deepening and the root search: the root list, its ordering,
// table and book answers at the root, the stops, and the option that sizes
// the table.
#include "engine/iterative_deepening.h"

#include "board/move_text.h"
#include "engine/uci.h"
#include "search_fixture.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

using testing_support::SearchFixture;

// A move of the current position by its coordinate text (must be legal).
Move legal(Board &board, const std::string &text) {
    const Move move = textToMove(board.squares, text);
    EXPECT_TRUE(move != 0 && board.isAmongLegalMoves(move)) << text;
    return move;
}

MoveList listOf(std::initializer_list<Move> moves) {
    MoveList list;
    list.count = 0;
    for (const Move m : moves)
        list.moves[list.count++] = m;
    return list;
}

TEST(RootMoveList, FrontMovesKeepTheOthersInOrder) {
    RootMoveList root(listOf({11, 12, 13, 14}));
    ASSERT_EQ(root.count, 4);
    EXPECT_EQ(root.entries[2].score, NO_SCORE);
    // The move identity is the low 23 bits: ordering bits do not count.
    EXPECT_TRUE(root.moveRootMoveToFront(13 | (100u << 23)));
    EXPECT_EQ(root.entries[0].move, 13u);
    EXPECT_EQ(root.entries[1].move, 11u);
    EXPECT_EQ(root.entries[2].move, 12u);
    EXPECT_EQ(root.entries[3].move, 14u);
    EXPECT_FALSE(root.moveRootMoveToFront(99));
    EXPECT_EQ(root.entries[0].move, 13u);

    root.setRootMoveScore(-1, 5);
    root.setRootMoveScore(4, 5);
    root.setRootMoveScore(3, 40);
    root.setRootMoveScore(1, 40);
    root.setRootMoveScore(2, 70);
    root.sortRootMoves(); // stable: the two 40s keep their order
    EXPECT_EQ(root.entries[0].move, 12u);
    EXPECT_EQ(root.entries[1].move, 11u);
    EXPECT_EQ(root.entries[2].move, 14u);
    EXPECT_EQ(root.entries[3].move, 13u);
}

class RootSearchTest : public SearchFixture {
  protected:
    void SetUp() override {
        SearchFixture::SetUp();
        engine.quietOutput = 1; // no info lines in the test log
        engine.pvRecord->pv[0] = 0;
        engine.pvRecord->hashPvLength = 0;
        resetSearchStats(engine.searchStats);
    }
    void TearDown() override {
        engine.quietOutput = 0;
        SearchFixture::TearDown();
    }
    std::uint64_t rootKey() { return board.currentState().positionKey; }
    Move run(int maxDepth, int &score) {
        limits->maxDepth = maxDepth;
        return iterativeDeepening(engine, score);
    }
};

// Losing exchanges go last; the others by the evaluation after the move.
TEST_F(RootSearchTest, OrderingPutsLosingExchangesLast) {
    // The queen on d4 can take a defended pawn on d6 or a free rook on a7.
    setPosition("8/r3k3/3p4/4p3/3Q4/8/8/4K3 w - - 0 1");
    MoveList list = board.legalMoveList();
    orderRootMoves(engine, list);
    const Move takesRook = legal(board, "d4a7");
    const Move takesPawn = legal(board, "d4d6");
    EXPECT_EQ(list.moves[0] & MOVE_ID_MASK, takesRook);
    for (int i = 0; i < list.count; ++i) {
        const unsigned order = list.moves[i] >> MOVE_SCORE_SHIFT;
        if (i > 0) {
            EXPECT_LE(order, list.moves[i - 1] >> MOVE_SCORE_SHIFT);
        }
        if ((list.moves[i] & MOVE_ID_MASK) == takesPawn) {
            EXPECT_EQ(order, 0u);
        }
        EXPECT_LE(order, 511u);
    }
}

TEST_F(RootSearchTest, NoLegalMoveScores) {
    setPosition("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"); // stalemate
    EXPECT_EQ(scoreNoLegalMoves(board), 0);
    setPosition("7k/6Q1/6K1/8/8/8/8/8 b - - 0 9"); // mate
    EXPECT_EQ(scoreNoLegalMoves(board), board.gamePly - MATE_SCORE);
    int score = 12345;
    EXPECT_EQ(run(5, score), 0u);
    EXPECT_EQ(score, 12345); // untouched
    // The search is over: commands that wait for no search run again.
    EXPECT_EQ(engine.stopSearch, 1);
}

// A book move is played at once, without a node searched, and ends the search.
TEST_F(RootSearchTest, BookMoveIsPlayedAtOnce) {
    board.setStartPosition();
    const Move book = legal(board, "g1f3");
    engine.transTable.storeBookEntry(rootKey(), book);
    // Left-overs of an earlier search must not come back as the ponder move.
    engine.pvRecord->pv[0] = static_cast<int>(legal(board, "e2e4"));
    engine.pvRecord->pv[1] = static_cast<int>(textToMove(board.squares, "e7e5"));
    engine.pvRecord->pv[2] = 0;
    int score = 7;
    EXPECT_EQ(run(30, score), book);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(engine.stopSearch, 1);
    EXPECT_EQ(engine.searchStats.nodes, 0u);
    EXPECT_EQ(engine.searchStats.maxDepth, 30);
    EXPECT_EQ(ponderMoveText(*engine.pvRecord), "");
}

// A table entry whose move is not legal here is neither played nor lets the
// search start deep.
TEST_F(RootSearchTest, AnIllegalMoveInTheRootEntryIsNotPlayed) {
    board.setStartPosition();
    const Move bogus = textToMove(board.squares, "e2e5"); // a pawn cannot go there
    ASSERT_NE(bogus, 0u);
    engine.transTable.storeBookEntry(rootKey(), bogus);
    int score = 0;
    const Move best = run(2, score);
    EXPECT_TRUE(board.isAmongLegalMoves(best));
    EXPECT_NE(best & MOVE_ID_MASK, bogus & MOVE_ID_MASK);
    EXPECT_EQ(engine.searchStats.maxDepth, 2);
    EXPECT_GT(engine.searchStats.nodes, 0u);
}

// An exact root entry of depth 7 answers the first iteration, which starts
// at that depth, with its move and score.
TEST_F(RootSearchTest, ExactRootEntryStartsTheSearchAtItsDepth) {
    setPosition("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    const Move stored = legal(board, "f1b5");
    engine.transTable.storeTT(rootKey(), board.gamePly, 7, BOUND_EXACT, 33, stored);
    int score = 0;
    EXPECT_EQ(run(7, score), stored);
    EXPECT_EQ(score, 33);
    EXPECT_EQ(engine.searchStats.maxDepth, 7);
    EXPECT_EQ(engine.searchStats.nodes, 0u);
    // With a smaller limit the search starts at the limit and still answers from the entry.
    resetSearchStats(engine.searchStats);
    EXPECT_EQ(run(4, score), stored);
    EXPECT_EQ(engine.searchStats.maxDepth, 4);
}

// One legal move: a single iteration.
TEST_F(RootSearchTest, SingleLegalMoveNeedsOneIteration) {
    setPosition("k7/8/1K6/8/8/8/8/7R b - - 0 1");
    int score = 0;
    EXPECT_EQ(run(20, score), legal(board, "a8b8"));
    EXPECT_EQ(engine.searchStats.maxDepth, 1);
}

// A found mate ends the iterations: mate in 2 needs no iteration beyond 3 plies.
TEST_F(RootSearchTest, FoundMateEndsTheIterations) {
    // The blocked pawns keep the position out of the bitbases: the mate is searched.
    setPosition("k7/8/2K5/8/p7/P7/8/7R w - - 0 1");
    int score = 0;
    EXPECT_EQ(run(30, score), legal(board, "c6b6"));
    EXPECT_EQ(score, MATE_SCORE - board.gamePly - 3);
    EXPECT_EQ(engine.searchStats.maxDepth, 3);
    EXPECT_EQ(ponderMoveText(*engine.pvRecord), "a8b8");
}

// "setoption name Hash": the table is clamped to 1..8192 MB and rounded down
// to a power of two; the option keeps the number given.
TEST_F(RootSearchTest, HashOptionSizesTheTable) {
    const struct {
        const char *value;
        int option;
        std::uint64_t megabytes;
    } cases[] = {
        {"100", 100, 64}, {"3", 3, 2}, {"3MB", 3, 2},   {"0", 0, 1},
        {"-5", -5, 1},    {"1", 1, 1}, {"x", 128, 128},
    };
    for (const auto &c : cases) {
        std::string line = std::string("setoption name Hash value ") + c.value;
        handleSetOption(engine, line);
        EXPECT_EQ(engine.options.hashMb, c.option) << c.value;
        EXPECT_EQ(engine.transTable.bucketCount, c.megabytes * 16384) << c.value;
    }
}

} // namespace
} // namespace zel
