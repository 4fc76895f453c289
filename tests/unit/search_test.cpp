// The main and quiescence searches: mates at the right depth with the right
// score, draws by stalemate, repetition and the fifty-move rule, the stop and
// table rules, and node counts of fixed searches from a fresh state, recorded
// so that any change to the search shows.
#include "search_fixture.h"

#include "board/fen.h"
#include "board/move_text.h"
#include "engine/move_ordering.h"
#include "engine/trans_table.h"
#include "eval/evaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zel {
namespace {

using testing_support::SearchFixture;

// The legal moves of the position, taken from the list of a spare ply.
std::vector<Move> movesAt(Board &board, int level) {
    MoveList &list = board.generateLegalMoves(PLY_LISTS - 1 - level);
    std::vector<Move> moves(list.moves, list.moves + list.count);
    list.count = 0;
    return moves;
}

// Plain minimax oracle: true when the side to move mates within n moves
// whatever the defence.
bool forcesMate(Board &board, int n, int level = 0) {
    for (const Move move : movesAt(board, level)) {
        board.makeMove(move);
        bool mates;
        const std::vector<Move> replies = movesAt(board, level + 1);
        if (replies.empty()) {
            mates = board.currentState().inCheck != 0;
        } else if (n == 1) {
            mates = false;
        } else {
            mates = true;
            for (const Move reply : replies) {
                board.makeMove(reply);
                const bool stillMates = forcesMate(board, n - 1, level + 2);
                board.unmakeMove(reply);
                if (!stillMates) {
                    mates = false;
                    break;
                }
            }
        }
        board.unmakeMove(move);
        if (mates) return true;
    }
    return false;
}

// The move of the list whose coordinate text is given.
Move findMove(const std::vector<Move> &moves, const std::string &text) {
    for (const Move move : moves)
        if (moveToText(move) == text) return move;
    return 0;
}

class SearchTest : public SearchFixture {};

TEST_F(SearchTest, MatesAreFoundAtTheirDepthWithTheExactScore) {
    // The depth at which this search first sees each mate is recorded: a
    // mate in n needs at least 2n - 1 plies (the reductions of quiet moves
    // could push a mate one ply further).
    const struct {
        const char *fen;
        int mateInMoves;
        int foundAtDepth;
    } cases[] = {
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 1, 1}, // back-rank mate
        {"7k/8/8/8/8/8/R7/1R4K1 w - - 0 1", 2, 3},   // the rook ladder
        {"6k1/8/8/5K2/8/8/P7/1R6 w - - 0 1", 3, 5},  // king and rook drive the king to the edge
    };
    for (const auto &c : cases) {
        setPosition(c.fen);
        freshState();
        const int n = c.mateInMoves;
        // The oracle: a plain minimax over all legal moves.
        ASSERT_TRUE(forcesMate(board, n)) << c.fen;
        if (n > 1) {
            ASSERT_FALSE(forcesMate(board, n - 1)) << c.fen;
        }
        const int expected = MATE_SCORE - (board.gamePly + 2 * n - 1);
        for (int depth = 1; depth <= c.foundAtDepth; ++depth) {
            std::memset(engine.historyScores, 0, sizeof(engine.historyScores));
            const auto result = searchRootMoves(depth);
            if (depth < c.foundAtDepth) {
                // No mate this short yet (a longer one through the bitbases may show).
                EXPECT_LT(result.score, expected) << c.fen << " depth " << depth;
                continue;
            }
            EXPECT_EQ(result.score, expected) << c.fen;
            EXPECT_EQ(mateDistanceLimit(board, result.score), 2 * n);
            // The chosen move keeps the mate within the remaining moves.
            board.makeMove(result.bestMove);
            bool forced = true;
            if (n > 1) {
                for (const Move reply : movesAt(board, 0)) {
                    board.makeMove(reply);
                    forced = forced && forcesMate(board, n - 1, 1);
                    board.unmakeMove(reply);
                }
            } else {
                forced = movesAt(board, 0).empty() && board.currentState().inCheck != 0;
            }
            board.unmakeMove(result.bestMove);
            EXPECT_TRUE(forced) << c.fen << " " << moveToText(result.bestMove);
        }
    }
}

TEST_F(SearchTest, AStalematedSideScoresZero) {
    // Black to move has no legal move and is not in check.
    setPosition("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
    int pv[MAX_PV_MOVES] = {};
    EXPECT_EQ(search(engine, 1, 3, 0, -MATE_SCORE, MATE_SCORE, 0, pv), 0);
    // White, a queen up, mates with Qe8 instead of stalemating with Qf7.
    setPosition("7k/4Q3/6K1/8/8/8/8/8 w - - 0 1");
    freshState();
    EXPECT_EQ(rootMoveScore(findMove(legalMoves(), "e7f7"), 3), 0);
    const auto result = iterate(3);
    EXPECT_EQ(result.score, MATE_SCORE - (board.gamePly + 1));
    EXPECT_NE(moveToText(result.bestMove), "e7f7");
}

TEST_F(SearchTest, RepetitionOnTheSearchPathIsADraw) {
    // After Nf3 Nf6 Ng1, the knight's return to g8 repeats the start position.
    setPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    for (const char *text : {"g1f3", "g8f6", "f3g1"})
        board.makeMove(findMove(legalMoves(), text));
    const Move back = findMove(legalMoves(), "f6g8");
    EXPECT_EQ(rootMoveScore(back, 4), 0);
    board.makeMove(back);
    ASSERT_NE(board.currentState().repetitionFlag, 0);
    info = IterationInfo{};
    int pv[MAX_PV_MOVES] = {};
    EXPECT_EQ(search(engine, 1, 5, 0, 30, 60, 1, pv), 0); // the draw, even outside the window
    EXPECT_EQ(info.nodes, 1u);
    board.unmakeMove(back);
}

TEST_F(SearchTest, TheFiftyMoveRuleDrawsOnlyAfterAHundredAndOnePlies) {
    // A queen up with the clock at 100: every quiet piece move makes it 101
    // and draws; a pawn move resets the clock and keeps the win.
    setPosition("4k3/8/8/8/8/8/4P3/Q3K3 w - - 100 80");
    int pv[MAX_PV_MOVES] = {};
    EXPECT_GT(search(engine, 1, 1, 0, -MATE_SCORE, MATE_SCORE, 0, pv), 500);
    EXPECT_EQ(rootMoveScore(findMove(legalMoves(), "a1a2"), 3), 0);
    const auto result = iterate(3);
    EXPECT_EQ(movingPiece(result.bestMove), W_PAWN);
    EXPECT_GT(result.score, 500);
}

TEST_F(SearchTest, MateDistancePruningCutsAtTheGamePly) {
    setPosition("4k3/8/8/8/8/8/4P3/Q3K3 w - - 0 6"); // game ply 10
    ASSERT_EQ(board.gamePly, 10);
    int pv[MAX_PV_MOVES] = {};
    // Nothing can beat a mate at once: an alpha at 32757 or above is returned as it is.
    EXPECT_EQ(search(engine, 1, 4, 0, MATE_SCORE - 10, MATE_SCORE, 1, pv), MATE_SCORE - 10);
    EXPECT_EQ(search(engine, 1, 4, 0, MATE_SCORE - 5, MATE_SCORE, 1, pv), MATE_SCORE - 5);
}

TEST_F(SearchTest, AStopRequestReturnsAlphaAtOnce) {
    setPosition("r1bqk2r/pp1p1ppp/2n2n2/4p3/1b2P3/1NN5/PPP2PPP/R1BQKB1R w KQkq - 2 7");
    engine.stopSearch = 1;
    int pv[MAX_PV_MOVES] = {};
    EXPECT_EQ(search(engine, 1, 6, 0, -123, 456, 1, pv), -123);
    EXPECT_EQ(info.nodes, 1u);
    EXPECT_EQ(engine.transTable.probeTT(board.currentState().positionKey, board.gamePly).bound, 0);
}

TEST_F(SearchTest, NodeCountsGoOnPast32Bits) {
    // Both searches count into a 64-bit counter: a long analysis passes 2^32 nodes.
    setPosition("r1bqk2r/pp1p1ppp/2n2n2/4p3/1b2P3/1NN5/PPP2PPP/R1BQKB1R w KQkq - 2 7");
    engine.stopSearch = 1;
    info.nodes = 0xFFFFFFFFull;
    int pv[MAX_PV_MOVES] = {};
    search(engine, 1, 6, 0, -123, 456, 1, pv);
    EXPECT_EQ(info.nodes, 0x100000000ull);
    quiescence(engine, 1, -1, -123, 456, pv);
    EXPECT_EQ(info.nodes, 0x100000001ull);
}

TEST_F(SearchTest, TheClockStopsADeepSearch) {
    // A move time of 1 ms with a check every 1,000 nodes stops a search that
    // would otherwise run to depth 100.
    setPosition("r1bqk2r/pp1p1ppp/2n2n2/4p3/1b2P3/1NN5/PPP2PPP/R1BQKB1R w KQkq - 2 7");
    GoParameters go;
    go.moveTime = 1;
    limits = std::make_unique<SearchLimits>(go, sideToMove());
    engine.searchLimits = limits.get();
    engine.pollInterval = engine.pollCountdown = 1000;
    int pv[MAX_PV_MOVES] = {};
    for (int depth = 1; depth <= MAX_DEPTH && engine.stopSearch == 0; ++depth)
        search(engine, 1, depth, 0, -MATE_SCORE, MATE_SCORE, 0, pv);
    EXPECT_EQ(engine.stopSearch, 1);
}

TEST_F(SearchTest, TableDepthsAreCappedAtTheMaximumDepth) {
    // An exact entry of depth 100 answers a node asked for any greater depth,
    // because the node's depth never exceeds 100.
    setPosition("r1bqk2r/pp1p1ppp/2n2n2/4p3/1b2P3/1NN5/PPP2PPP/R1BQKB1R w KQkq - 2 7");
    const std::uint64_t key = board.currentState().positionKey;
    engine.transTable.storeTT(key, board.gamePly, MAX_DEPTH, BOUND_EXACT, 77, 0);
    int pv[MAX_PV_MOVES] = {};
    EXPECT_EQ(search(engine, 1, 250, 0, -MATE_SCORE, MATE_SCORE, 1, pv), 77);
}

TEST_F(SearchTest, APerftCountInTheTableGivesNoMove) {
    // A "perftTT" count of the position whose low bits would read as a move
    // word: the search neither cuts on it nor takes a move from it.
    const char *fen = "r1bqk2r/pp1p1ppp/2n2n2/4p3/1b2P3/1NN5/PPP2PPP/R1BQKB1R w KQkq - 2 7";
    setPosition(fen);
    int pv[MAX_PV_MOVES] = {};
    const int reference = search(engine, 1, 5, 0, -MATE_SCORE, MATE_SCORE, 0, pv);
    const std::uint64_t referenceNodes = info.nodes;
    freshState();
    const std::uint64_t key = board.currentState().positionKey;
    engine.transTable.storePerftCount(key, board.gamePly, 99, 0x7FFFFFFFFFull);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(search(engine, 1, 5, 0, -MATE_SCORE, MATE_SCORE, 0, pv), reference);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(info.nodes, referenceNodes);
}

TEST_F(SearchTest, AnIllegalTableMoveIsSkippedSilently) {
    // As after a key collision: the entry's move is no move of this position.
    setPosition("r1bqk2r/pp1p1ppp/2n2n2/4p3/1b2P3/1NN5/PPP2PPP/R1BQKB1R w KQkq - 2 7");
    const std::uint64_t key = board.currentState().positionKey;
    engine.transTable.storeTT(key, board.gamePly, 1, BOUND_UPPER, 5000, encodeMove(W_QUEEN, 0, 63));
    int pv[MAX_PV_MOVES] = {};
    ::testing::internal::CaptureStdout();
    const int score = search(engine, 1, 5, 0, -MATE_SCORE, MATE_SCORE, 0, pv);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_GT(info.nodes, 100u);
    EXPECT_FALSE(isMateScore(score));
    EXPECT_TRUE(board.isAmongLegalMoves(static_cast<Move>(pv[0])));
}

TEST_F(SearchTest, QuiescenceStandsPatAndPrunesHopelessPositions) {
    // White to move, a queen and a rook up.
    setPosition("4k3/8/8/8/8/8/4P3/QR2K3 w - - 0 1");
    int pv[MAX_PV_MOVES] = {};
    const int evaluation = engine.evaluator->evaluate();
    // Stand pat at or above beta: beta, without a node counted at the entry level.
    EXPECT_EQ(quiescence(engine, 1, 0, evaluation - 50, evaluation - 10, pv), evaluation - 10);
    // 1,515 below alpha: alpha.
    EXPECT_EQ(quiescence(engine, 1, 0, evaluation + 1515, evaluation + 1600, pv),
              evaluation + 1515);
    EXPECT_EQ(info.nodes, 0u);
    // An inner level counts its node.
    quiescence(engine, 1, -1, evaluation - 50, evaluation - 10, pv);
    EXPECT_EQ(info.nodes, 1u);
}

TEST_F(SearchTest, QuiescenceWinsHangingMaterialAndFindsMatesInCheck) {
    // The Black queen on d5 hangs to the e4 pawn (enough men left after the
    // capture to stay out of the endgame tables).
    setPosition("4k3/6pp/8/3q4/4P3/8/6PP/4K3 w - - 0 1");
    int pv[MAX_PV_MOVES] = {};
    const int score = quiescence(engine, 1, 0, -MATE_SCORE, MATE_SCORE, pv);
    EXPECT_EQ(moveToText(static_cast<Move>(pv[0])), "e4d5");
    const Move capture = findMove(legalMoves(), "e4d5");
    board.makeMove(capture);
    const int after = -engine.evaluator->evaluate(); // Black has no capture back
    board.unmakeMove(capture);
    EXPECT_EQ(score, after);
    // Checkmated: the evasion stage finds no move.
    setPosition("R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1");
    EXPECT_EQ(quiescence(engine, 1, 0, -MATE_SCORE, MATE_SCORE, pv), board.gamePly - MATE_SCORE);
}

TEST_F(SearchTest, SearchLeavesTheBoardAsItFoundIt) {
    setPosition("r1bqk2r/pp1p1ppp/2n2n2/4p3/1b2P3/1NN5/PPP2PPP/R1BQKB1R w KQkq - 2 7");
    const std::string before = toFen(board);
    const std::uint64_t key = board.currentState().positionKey;
    const int top = board.stateStack->top;
    iterate(5);
    EXPECT_EQ(toFen(board), before);
    EXPECT_EQ(board.currentState().positionKey, key);
    EXPECT_EQ(board.stateStack->top, top);
    for (int ply = 0; ply < PLY_LISTS; ++ply)
        EXPECT_EQ(board.plyMoveLists[ply]->count, 0) << ply;
}

TEST_F(SearchTest, NodeCountsOfFixedSearchesFromAFreshState) {
    // Recorded counts: any change to the search, its ordering or the
    // evaluation shows here. Depths 1..d, history cleared before each.
    const struct {
        const char *fen;
        int depth;
        std::uint64_t nodes;
        const char *bestMove;
        int score;
    } cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 10, 203909, "d2d4", 43},
        {"r1bqk2r/pp1p1ppp/2n2n2/4p3/1b2P3/1NN5/PPP2PPP/R1BQKB1R w KQkq - 2 7", 10, 244348, "c1g5",
         -17},
        {"8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - - 0 1", 20, 40341, "a1b1", 381},
    };
    for (const auto &c : cases) {
        setPosition(c.fen);
        freshState();
        const auto result = iterate(c.depth);
        EXPECT_EQ(info.nodes, c.nodes) << c.fen;
        EXPECT_EQ(moveToText(result.bestMove), c.bestMove) << c.fen;
        EXPECT_EQ(result.score, c.score) << c.fen;
    }
}

} // namespace
} // namespace zel
