// "ucinewgame" and "reset" empty the transposition table and the evaluator's
// caches and set up the start position; "position" and a typed move keep the
// table's counters and age as a new search generation needs them.
#include "board/board.h"
#include "board/fen.h"
#include "board/move_text.h"
#include "engine/commands.h"
#include "engine/engine.h"
#include "engine/new_game.h"
#include "engine/opening_book.h"
#include "engine/position_command.h"
#include "engine/trans_table.h"
#include "eval/evaluator.h"
#include "search_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zel {
namespace {

constexpr const char *START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char *MIDDLEGAME_FEN =
    "r1bqk2r/pp1p1ppp/2n2n2/4p3/1b2P3/1NN5/PPP2PPP/R1BQKB1R w KQkq - 2 7";
constexpr std::uint64_t STORED_KEY = 0x123456789ABCDEF0ull;
constexpr const char *REFUSAL =
    "Command ucinewgame not supported when engine is searching ! Send stop first !\n";

class NewGameTest : public ::testing::Test {
  protected:
    Engine &engine = testing_support::sharedEngine();
    Board &board = *engine.board;
    Evaluator &evaluator = *engine.evaluator;
    TransTable &table = engine.transTable;

    void SetUp() override {
        engine.stopSearch = 1;
        engine.searchState = SearchState::IDLE;
        table.clearTT();
    }
    void TearDown() override {
        engine.stopSearch = 1;
        engine.searchState = SearchState::IDLE;
    }

    // Runs a handler and returns what it printed.
    template <typename Handler> std::string run(Handler handler, std::string line) {
        testing::internal::CaptureStdout();
        handler(engine, line);
        return testing::internal::GetCapturedStdout();
    }

    // A game in progress: a position with moves played, a table entry, ages
    // moved on, counters raised, and every evaluator cache holding entries.
    void playSomeGame() {
        ASSERT_EQ(setFen(board, MIDDLEGAME_FEN), 0);
        board.makeMove(textToMove(board.squares, "f1d3"));
        table.storeTT(STORED_KEY, 12, 7, BOUND_LOWER, 55, 0x1234);
        table.advanceTTAge();
        table.probeTT(STORED_KEY, 12);
        table.probeTT(STORED_KEY + 1, 12);
        table.storeTT(STORED_KEY + 2, 12, 3, BOUND_UPPER, -5, 0);
        evaluator.evaluate();
        ASSERT_NE(evaluator.evalCacheProbes, 0u);
        ASSERT_NE(evaluator.pawnHash.slot(board.currentState().pawnKingKey).key, 0u);
        ASSERT_NE(evaluator.materialHash[board.currentState().materialKey & MATERIAL_HASH_MASK].key,
                  0u);
    }

    // The table as "clearTT" leaves it: nothing stored, ages 2 and 1, counters 0.
    void expectEmptyTable() {
        EXPECT_EQ(table.age, 2);
        EXPECT_EQ(table.previousAge, 1);
        EXPECT_EQ(table.storedCount, 0);
        EXPECT_EQ(table.replacedCount, 0);
        for (const std::int64_t count : table.probeCounts)
            EXPECT_EQ(count, 0);
        TTBucket *end = table.buckets + table.bucketCount;
        EXPECT_TRUE(std::all_of(table.buckets, end, [](const TTBucket &bucket) {
            return std::all_of(
                std::begin(bucket.entries), std::end(bucket.entries),
                [](const TTEntry &e) { return e.key == 0 && e.wordA == 0 && e.wordB == 0; });
        }));
        EXPECT_EQ(table.probeTT(STORED_KEY, 12).bound, 0);
    }

    void expectEmptyCaches() {
        EXPECT_EQ(evaluator.evalCacheProbes, 0u);
        EXPECT_EQ(evaluator.evalCacheHits, 0u);
        EXPECT_TRUE(std::all_of(evaluator.evalCache.begin(), evaluator.evalCache.end(),
                                [](std::uint64_t entry) { return entry == 0; }));
        EXPECT_EQ(evaluator.pawnHash.probes, 0u);
        EXPECT_EQ(evaluator.pawnHash.hits, 0u);
        EXPECT_TRUE(std::all_of(evaluator.pawnHash.entries,
                                evaluator.pawnHash.entries + evaluator.pawnHash.entryCount,
                                [](const PawnEntry &entry) { return entry.key == 0; }));
        EXPECT_EQ(evaluator.materialProbes, 0u);
        EXPECT_EQ(evaluator.materialHits, 0u);
        EXPECT_TRUE(std::all_of(std::begin(evaluator.materialHash),
                                std::end(evaluator.materialHash),
                                [](const MaterialEntry &entry) { return entry.key == 0; }));
    }

    void expectStartPosition() {
        EXPECT_EQ(toFen(board), START_FEN);
        EXPECT_EQ(board.stateStack->top, 0); // a fresh history
        EXPECT_EQ(board.gamePly, 0);
    }
};

TEST_F(NewGameTest, UciNewGameEmptiesTableAndCachesAndSetsTheStartPosition) {
    playSomeGame();
    EXPECT_EQ(run(handleUciNewGame, "ucinewgame"), "");
    expectStartPosition();
    expectEmptyCaches();
    // Nothing of the old game is left: the table holds only the built-in
    // book's moves, one per book position.
    EXPECT_EQ(table.probeTT(STORED_KEY, 12).bound, 0);
    EXPECT_EQ(table.storedCount, EMBEDDED_BOOK_POSITIONS);
    // Each book position answers with one of its own book moves.
    int answered = 0;
    for (int i = 0; i < EMBEDDED_BOOK_ENTRIES; ++i) {
        const BookEntry &first = EMBEDDED_BOOK[i];
        if (i > 0 && first.key == EMBEDDED_BOOK[i - 1].key) continue;
        const TTProbeResult hit = table.probeTT(first.key, 0);
        bool ownMove = false;
        for (int j = i; j < EMBEDDED_BOOK_ENTRIES && EMBEDDED_BOOK[j].key == first.key; ++j)
            ownMove = ownMove || EMBEDDED_BOOK[j].move == hit.move;
        answered += hit.bound == BOUND_EXACT && hit.depth == BOOK_DEPTH && ownMove;
    }
    EXPECT_EQ(answered, EMBEDDED_BOOK_POSITIONS);
    // The evaluation after the clearing is computed afresh and is the same as
    // before any game.
    EXPECT_EQ(evaluator.evaluate(), evaluator.evaluate());
    EXPECT_EQ(evaluator.evalCacheHits, 1u);
}

TEST_F(NewGameTest, ResetLeavesTheTableEmpty) {
    playSomeGame();
    EXPECT_EQ(run(handleReset, "reset"), "");
    expectStartPosition();
    expectEmptyCaches();
    expectEmptyTable();
}

TEST_F(NewGameTest, RefusedWhileASearchRunsButResetStillClearsTheTable) {
    playSomeGame();
    const std::string fen = toFen(board);
    const int top = board.stateStack->top;
    const std::uint64_t probes = evaluator.evalCacheProbes;
    engine.searchState = SearchState::SEARCHING; // a "go" runs, or waits for "ponderhit" or "stop"

    EXPECT_EQ(run(handleUciNewGame, "ucinewgame"), REFUSAL);
    EXPECT_EQ(toFen(board), fen);
    EXPECT_EQ(board.stateStack->top, top);
    EXPECT_EQ(evaluator.evalCacheProbes, probes);
    EXPECT_EQ(table.probeTT(STORED_KEY, 12).bound, BOUND_LOWER);

    // "reset" is refused in the same words, and the table is cleared anyway;
    // the board and the caches stay as the search holds them.
    EXPECT_EQ(run(handleReset, "reset"), REFUSAL);
    EXPECT_EQ(toFen(board), fen);
    EXPECT_EQ(board.stateStack->top, top);
    EXPECT_EQ(evaluator.evalCacheProbes, probes);
    expectEmptyTable();
}

// "position" sets the counters to 0 once the FEN's shape has passed, and
// advances the age once the position (and its moves) is set.
TEST_F(NewGameTest, PositionResetsTheCountersAndAdvancesTheAge) {
    const struct {
        const char *line;
        bool countersReset;
        bool ageAdvanced;
        const char *output;
    } cases[] = {
        {"position startpos", true, true, ""},
        {"position startpos moves", true, true, ""},
        {"position startpos moves e2e4 e7e5", true, true, ""},
        {"position startpos moves e2e4 e2e4", true, true, "Illegal move: e2e4\n"},
        {"position fen 8/8/8/8/8/2k5/8/K7 b - - 0 1", true, true, ""},
        // The position is set, its moves are not played, and the age stays.
        {"position startpos e2e4", true, false,
         "Missing keyword ''moves''! Ignoring the rest of the line\n"},
        // The FEN's shape passes but its position is illegal.
        {"position fen 4k3/8/8/8/8/8/8/4R1K1 w - - 0 1", true, false, "Invalid FEN string !\n"},
        // Nothing changes at all.
        {"position fen 8/8/8 w", false, false, "Invalid FEN string !\n"},
        {"position fen", false, false, "Invalid FEN string !\n"},
        {"position", false, false, "Keywords startpos or fen expected\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        table.clearTT();
        table.advanceTTAge();
        table.advanceTTAge(); // age 4, previous 3
        table.probeTT(STORED_KEY, 0);
        table.storeTT(STORED_KEY, 0, 4, BOUND_EXACT, 0, 0);
        table.storeTT(STORED_KEY + 1, 0, 4, BOUND_EXACT, 0, 0);
        table.probeTT(STORED_KEY, 0);
        EXPECT_EQ(run(handlePosition, c.line), c.output);
        EXPECT_EQ(table.probeCounts[0], c.countersReset ? 0 : 1);
        EXPECT_EQ(table.probeCounts[BOUND_EXACT], c.countersReset ? 0 : 1);
        EXPECT_EQ(table.storedCount, c.countersReset || c.ageAdvanced ? 0 : 2);
        EXPECT_EQ(table.age, c.ageAdvanced ? 5 : 4);
        EXPECT_EQ(table.previousAge, c.ageAdvanced ? 4 : 3);
        // The entries themselves stay.
        EXPECT_EQ(table.probeTT(STORED_KEY + 1, 0).bound, BOUND_EXACT);
    }
}

// A legal move typed as a command is a new search generation, as "position" is.
TEST_F(NewGameTest, ATypedMoveAdvancesTheAge) {
    ASSERT_EQ(setFen(board, START_FEN), 0);
    table.storeTT(STORED_KEY, 0, 4, BOUND_EXACT, 0, 0);
    table.probeTT(STORED_KEY + 1, 0);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(dispatchCommand(engine, "e2e4"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(table.age, 3);
    EXPECT_EQ(table.previousAge, 2);
    EXPECT_EQ(table.storedCount, 0);
    EXPECT_EQ(table.probeCounts[0], 1); // only the age and the stored count change

    testing::internal::CaptureStdout();
    EXPECT_TRUE(dispatchCommand(engine, "e2e4")); // no pawn on e2 any more
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Illegal move : e2e4\n");
    EXPECT_EQ(table.age, 3);
    EXPECT_EQ(board.gamePly, 1);
}

} // namespace
} // namespace zel
