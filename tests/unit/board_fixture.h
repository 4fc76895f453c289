// A board shared by the board tests: building the attack tables once keeps
// the suite quick, also under the sanitizer. Every test sets up its own
// position first.
#pragma once

#include "board/bitboard.h"
#include "board/board.h"
#include "board/fen.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace zel {

inline Board &sharedBoard() {
    static Board board;
    return board;
}

// Square number of a name such as "e4".
inline int sq(const char *name) {
    return (name[0] - 'a') + 8 * (name[1] - '1');
}

// Set of the named squares, for example squares({"a2", "b1"}).
inline Bitboard squareSet(std::initializer_list<const char *> names) {
    Bitboard set = 0;
    for (const char *name : names)
        set |= SQUARE_BITS[sq(name)];
    return set;
}

// Sets the board from a FEN that must be accepted.
inline Board &boardAt(const std::string &fen) {
    Board &board = sharedBoard();
    EXPECT_EQ(setFen(board, fen), 0) << fen;
    return board;
}

// Sets up a position of a few men, given as (square, piece) pairs, with no
// castling, no en-passant square and a fresh clock; false when the board would
// not accept it (two men on a square, kings touching, the side not to move in
// check). The caller keeps the squares distinct.
inline bool placeMen(Board &board, std::initializer_list<std::pair<int, int>> men, int side) {
    for (int &square : board.squares)
        square = NO_PIECE;
    for (const auto &[square, piece] : men)
        board.squares[square] = piece;
    board.sideToMove = side;
    board.gamePly = 0;
    board.initFromSquares(0, NO_SQUARE, 0);
    return board.isValidPosition();
}

// Every derived field agrees with the square array and the keys agree with a
// computation from scratch.
inline void expectConsistent(const Board &board) {
    Bitboard pieces[13] = {};
    int counts[13] = {};
    for (int square = 0; square < 64; ++square) {
        pieces[board.squares[square]] |= SQUARE_BITS[square];
        ++counts[board.squares[square]];
    }
    Bitboard white = 0, black = 0;
    for (int code = W_PAWN; code <= B_KING; ++code) {
        EXPECT_EQ(board.pieceBoards[code], pieces[code]) << "code " << code;
        EXPECT_EQ(board.countOf(code), counts[code]) << "code " << code;
        (code <= W_KING ? white : black) |= pieces[code];
    }
    EXPECT_EQ(board.colorBoards[WHITE], white);
    EXPECT_EQ(board.colorBoards[BLACK], black);
    EXPECT_EQ(board.occupiedSquares, white | black);
    EXPECT_EQ(board.emptySquares, ~(white | black));
    EXPECT_EQ(board.pieceCounts[MEN_COUNT], 64 - counts[NO_PIECE]);
    EXPECT_EQ(board.pieceCounts[OFFICER_WHITE],
              counts[W_KNIGHT] + counts[W_BISHOP] + counts[W_ROOK] + counts[W_QUEEN]);
    EXPECT_EQ(board.pieceCounts[OFFICER_BLACK],
              counts[B_KNIGHT] + counts[B_BISHOP] + counts[B_ROOK] + counts[B_QUEEN]);
    EXPECT_EQ(board.kingSquares[WHITE], lsbIndex(pieces[W_KING]));
    EXPECT_EQ(board.kingSquares[BLACK], lsbIndex(pieces[B_KING]));
    const StateEntry &state = board.currentState();
    EXPECT_EQ(state.positionKey, board.computePositionKey());
    EXPECT_EQ(state.pawnKingKey, board.computePawnKingKey());
    EXPECT_EQ(state.materialKey, board.computeMaterialKey());
}

} // namespace zel
