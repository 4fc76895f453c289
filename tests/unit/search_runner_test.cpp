// The search runner: node counts of fixed searches through iterative
// deepening and the root search, "go" against a direct call, and the quiet
// output of the console tools.
#include "engine/search_runner.h"

#include "board/move_text.h"
#include "engine/commands.h"
#include "engine/engine.h"
#include "engine/go.h"
#include "engine/output.h"
#include "eval/evaluator.h"
#include "search_fixture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace zel {
namespace {

using testing_support::SearchFixture;

class SearchRunnerTest : public SearchFixture {
  protected:
    void SetUp() override {
        SearchFixture::SetUp();
        engine.quietOutput = 1;
    }
    void TearDown() override {
        engine.quietOutput = 0;
        SearchFixture::TearDown();
    }

    // The state of a new engine: nothing learned from earlier searches.
    void freshEngineState() {
        freshState();
        engine.evaluator->clearCaches();
    }

    // Limits of "go depth <depth>" for the side to move.
    SearchLimits depthLimits(int depth) {
        GoParameters go;
        go.depth = depth;
        return SearchLimits(go, sideToMove());
    }
};

// Recorded counts: any change to the search, its ordering or the evaluation
// shows here. Each search starts from an empty table and empty move-ordering
// tables, as in a new engine.
TEST_F(SearchRunnerTest, NodeCountsOfFixedSearches) {
    const struct {
        const char *fen;
        int depth;
        std::uint64_t nodes;
        const char *bestMove;
        const char *ponderMove;
        int score;
    } cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 10, 75515, "e2e4", "d7d5", 19},
        {"r1bqk2r/pp1p1ppp/2n2n2/4p3/1b2P3/1NN5/PPP2PPP/R1BQKB1R w KQkq - 2 7", 9, 31787, "c1g5",
         "h7h6", 8},
        {"r2q1rk1/1b1nbppp/p2ppn2/1p6/3NP3/1BN1BP2/PPPQ2PP/2KR3R b - - 3 11", 8, 27842, "d7c5",
         "a2a3", 56},
        {"8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - - 0 1", 20, 39118, "a1b1", "a7b7", 361},
        {"8/8/1p1k4/8/2PK4/8/8/8 w - - 0 1", 16, 1396, "c4c5", "b6c5", 0},
        {"3r2k1/5ppp/8/8/8/8/5PPP/2R3K1 w - - 0 1", 9, 40525, "g2g4", "g7g6", 3},
        // Mate in one: found at depth 1, which ends the search.
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 20, 17, "a1a8", "", MATE_SCORE - 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fen);
        setPosition(c.fen);
        freshEngineState();
        const SearchResult result = runSearch(engine, depthLimits(c.depth));
        EXPECT_EQ(result.nodes, c.nodes);
        EXPECT_EQ(moveToText(result.bestMove), c.bestMove);
        EXPECT_EQ(result.ponderMove == 0 ? "" : moveToText(result.ponderMove), c.ponderMove);
        EXPECT_EQ(result.score, c.score);
        // The result is the statistics of the search that the commands read.
        EXPECT_EQ(result.nodes, engine.searchStats.nodes);
        EXPECT_EQ(result.depth, engine.searchStats.maxDepth);
        EXPECT_EQ(static_cast<int>(result.bestMove & MOVE_ID_MASK), engine.searchStats.bestMove);
        EXPECT_EQ(result.score, engine.searchStats.score);
        EXPECT_EQ(result.timeMs, engine.searchStats.endTick - engine.searchStats.startTick);
    }
}

// "go" and a direct call of the runner with the limits of its words search
// alike: the same best move, reply and node count.
TEST_F(SearchRunnerTest, GoAndADirectCallGiveTheSameResult) {
    const struct {
        const char *fen;
        const char *go;
    } cases[] = {
        {"r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1Q1PPP/R3KB1R w KQ - 0 9", "go depth 7"},
        {"k7/8/2K5/8/8/8/8/7R w - - 0 1", "go mate 2"},
        {"8/8/1p1k4/8/2PK4/8/8/8 w - - 0 1", "go depth 12 wtime 600000 btime 600000"},
    };
    const std::regex finalLine(R"(info time \d+ nodes (\d+) nps \d+)");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.go);
        setPosition(c.fen);
        freshEngineState();
        engine.quietOutput = 0;
        ::testing::internal::CaptureStdout();
        dispatchCommand(engine, c.go);
        const std::string printed = ::testing::internal::GetCapturedStdout();
        engine.quietOutput = 1;
        EXPECT_EQ(engine.searchState, SearchState::IDLE);
        EXPECT_EQ(engine.searchLimits, nullptr);

        freshEngineState();
        std::string line = c.go;
        const SearchResult result =
            runSearch(engine, SearchLimits(parseGoParameters(line), sideToMove()));
        std::string bestLine = "bestmove " + moveToText(result.bestMove);
        if (result.ponderMove != 0) bestLine += " ponder " + moveToText(result.ponderMove);
        EXPECT_NE(printed.find("\n" + bestLine + "\n"), std::string::npos) << printed;
        std::smatch match;
        ASSERT_TRUE(std::regex_search(printed, match, finalLine)) << printed;
        EXPECT_EQ(match[1].str(), std::to_string(result.nodes));
    }
}

// The console tools search with the output quiet: not a line, not even
// "bestmove", whatever the info options ask for.
TEST_F(SearchRunnerTest, AQuietSearchPrintsNothing) {
    setPosition("r1bqk2r/pp1p1ppp/2n2n2/4p3/1b2P3/1NN5/PPP2PPP/R1BQKB1R w KQkq - 2 7");
    const int flags = engine.options.infoFlags;
    engine.options.infoFlags = OUT_SEARCH | OUT_CURRMOVE | OUT_STATS | OUT_SHORT_STATS;
    ::testing::internal::CaptureStdout();
    const SearchResult result = runSearch(engine, depthLimits(9));
    const std::string printed = ::testing::internal::GetCapturedStdout();
    engine.options.infoFlags = flags;
    EXPECT_EQ(printed, "");
    EXPECT_NE(result.bestMove, 0u);
    EXPECT_EQ(result.depth, 9);
    EXPECT_GT(result.nodes, 0u);
}

} // namespace
} // namespace zel
