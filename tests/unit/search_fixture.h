// A shared fixture for the search tests: one engine per test process, put
// into a fresh state (empty table and ordering tables, no time limit, no
// input polls) before each test, with helpers to set positions and to run a
// plain fixed-depth search over the root moves.
#pragma once

#include "board/board.h"
#include "board/fen.h"
#include "engine/engine.h"
#include "engine/principal_variation.h"
#include "engine/search.h"
#include "engine/search_stats.h"
#include "engine/time_control.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zel::testing_support {

// The engine is built once per process: its start-up is long (tables, bitbases).
inline Engine &sharedEngine() {
    static Engine *engine = new Engine();
    return *engine;
}

class SearchFixture : public ::testing::Test {
  protected:
    Engine &engine = sharedEngine();
    Board &board = *sharedEngine().board;
    IterationInfo info;
    std::unique_ptr<SearchLimits> limits;

    void SetUp() override { freshState(); }
    void TearDown() override {
        // Every user of the per-ply move lists leaves them empty, also a
        // search that was stopped half-way.
        for (int ply = 0; ply < PLY_LISTS; ++ply)
            EXPECT_EQ(board.plyMoveLists[ply]->count, 0) << "ply list " << ply;
        engine.iterationInfo = nullptr;
        engine.searchLimits = nullptr;
        engine.stopSearch = 1;
    }

    // Empty table, killers, counter moves and history; no clock; no polls.
    void freshState() {
        engine.transTable.clearTT();
        std::memset(engine.killers, 0, sizeof(engine.killers));
        std::memset(engine.counterMoves, 0, sizeof(engine.counterMoves));
        std::memset(engine.historyScores, 0, sizeof(engine.historyScores));
        info = IterationInfo{};
        engine.iterationInfo = &info;
        limits = std::make_unique<SearchLimits>(GoParameters{}, sideToMove());
        engine.searchLimits = limits.get();
        engine.stopSearch = 0;
        engine.pollInterval = 1 << 30;
        engine.pollCountdown = 1 << 30;
    }

    Color sideToMove() const { return board.sideToMove == WHITE ? WHITE : BLACK; }

    void setPosition(const std::string &fen) {
        ASSERT_EQ(setFen(board, fen), 0) << fen;
        limits->side = sideToMove();
    }

    // The legal moves of the current position, in generation order.
    std::vector<Move> legalMoves() {
        MoveList &list = board.generateLegalMoves(0);
        std::vector<Move> moves;
        for (int i = 0; i < list.count; ++i)
            moves.push_back(list.moves[i]);
        list.count = 0;
        return moves;
    }

    struct RootResult {
        Move bestMove = 0;
        int score = -MATE_SCORE;
    };

    // Score of one root move searched to the depth with a full window.
    int rootMoveScore(Move move, int depth) {
        int childPv[MAX_PV_MOVES] = {};
        board.makeMove(move);
        const int v = -search(engine, 1, depth - 1, 0, -MATE_SCORE, MATE_SCORE, 0, childPv);
        board.unmakeMove(move);
        return v;
    }

    // A plain root search: every root move with the window above the best so
    // far, no reductions, nullAllowed 0 as the root's children have it.
    RootResult searchRootMoves(int depth) {
        RootResult result;
        int alpha = -MATE_SCORE;
        for (const Move move : legalMoves()) {
            int childPv[MAX_PV_MOVES] = {};
            board.makeMove(move);
            const int v = -search(engine, 1, depth - 1, 0, -MATE_SCORE, -alpha, 0, childPv);
            board.unmakeMove(move);
            if (v > alpha) {
                alpha = v;
                result.bestMove = move;
                result.score = v;
            }
        }
        return result;
    }

    // Depths 1..depth with the history cleared before each; the nodes of all
    // iterations are counted in `info`.
    RootResult iterate(int depth) {
        RootResult result;
        for (int d = 1; d <= depth; ++d) {
            std::memset(engine.historyScores, 0, sizeof(engine.historyScores));
            result = searchRootMoves(d);
        }
        return result;
    }
};

} // namespace zel::testing_support
