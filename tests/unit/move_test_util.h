// Helpers shared by the move tests: one board built once (its attack tables
// take a moment, also under the sanitizer), positions by FEN, and move lists
// as coordinate texts so that expected orders read like chess.
#pragma once

#include "board/board.h"
#include "board/fen.h"
#include "board/move_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zel::movetest {

inline Board &testBoard() {
    static Board board;
    return board;
}

// The board set to a FEN that must be accepted.
inline Board &at(const std::string &fen) {
    Board &board = testBoard();
    EXPECT_EQ(setFen(board, fen), 0) << fen;
    return board;
}

// Coordinate texts of a list, in list order.
inline std::vector<std::string> texts(const MoveList &list) {
    std::vector<std::string> result;
    for (int i = 0; i < list.count; ++i)
        result.push_back(moveToText(list.moves[i]));
    return result;
}

// The words of a list.
inline std::vector<Move> words(const MoveList &list) {
    std::vector<Move> result;
    for (int i = 0; i < list.count; ++i)
        result.push_back(list.moves[i]);
    return result;
}

// All legal moves of the board's position, in generation order.
inline std::vector<Move> legalMoves(Board &board) {
    return words(board.legalMoveList());
}

// The move word a coordinate text names on the board.
inline Move word(const Board &board, const std::string &text) {
    return textToMove(board.squares, text);
}

// Plays coordinate moves that must be legal.
inline void play(Board &board, std::initializer_list<const char *> moves) {
    for (const char *text : moves) {
        const Move move = word(board, text);
        ASSERT_TRUE(board.isAmongLegalMoves(move)) << text;
        board.makeMove(move);
    }
}

// Positions with castling, en passant, promotions, pins and checks of every kind.
inline const std::vector<std::string> &samplePositions() {
    static const std::vector<std::string> fens = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
        "8/8/1k6/2b5/2pP4/8/5K2/8 b - d3 0 1",
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
        "2K2r2/4P3/8/8/8/8/8/3k4 w - - 0 1",
        "8/8/2k5/5q2/5n2/8/5K2/8 b - - 0 1",
        "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1",
    };
    return fens;
}

// Visits every sample position and the positions of a short game played from
// each by a fixed pseudo-random choice among the legal moves: a few hundred
// varied positions (checks, pins, captures on crowded squares) for comparing
// a fast computation with a plain one. The visitor gets the board set up.
template <typename Visit>
void forEachWalkedPosition(Board &board, Visit visit, int pliesPerGame = 40) {
    std::uint64_t seed = 0x9E3779B97F4A7C15ull;
    for (const std::string &fen : samplePositions()) {
        ASSERT_EQ(setFen(board, fen), 0) << fen;
        for (int ply = 0; ply <= pliesPerGame; ++ply) {
            visit(board);
            const MoveList moves = board.legalMoveList();
            if (moves.count == 0) break;
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            board.makeMove(moves.moves[(seed >> 33) % static_cast<std::uint64_t>(moves.count)]);
        }
    }
}

} // namespace zel::movetest
