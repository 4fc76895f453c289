// Basic vocabulary shared by every part of the engine: squares, pieces,
// colours, castling rights, moves and scores.
#pragma once

#include <cstdint>

namespace zel {

// A set of squares; bit n stands for square n (a1 = 0, h1 = 7, a8 = 56, h8 = 63).
using Bitboard = std::uint64_t;

constexpr int NO_SQUARE = 64;

// Piece codes: White 1..6, Black 7..12, pawn to king.
enum PieceCode : int {
    NO_PIECE = 0,
    W_PAWN = 1,
    W_KNIGHT = 2,
    W_BISHOP = 3,
    W_ROOK = 4,
    W_QUEEN = 5,
    W_KING = 6,
    B_PAWN = 7,
    B_KNIGHT = 8,
    B_BISHOP = 9,
    B_ROOK = 10,
    B_QUEEN = 11,
    B_KING = 12,
};

// Piece kinds, the same for both colours: the White code of each kind.
enum PieceKind : int {
    KIND_PAWN = 1,
    KIND_KNIGHT = 2,
    KIND_BISHOP = 3,
    KIND_ROOK = 4,
    KIND_QUEEN = 5,
    KIND_KING = 6,
};

// The piece code of a kind for a colour (W_PAWN .. W_KING pass for their kinds).
constexpr int codeOf(int kind, int color) {
    return kind + 6 * color;
}

enum Color : int { WHITE = 0, BLACK = 1, NO_COLOR = 2 };

// Castling rights, one bit each; the start position has all four (15).
constexpr int CASTLE_WHITE_KING = 1;
constexpr int CASTLE_WHITE_QUEEN = 2;
constexpr int CASTLE_BLACK_KING = 4;
constexpr int CASTLE_BLACK_QUEEN = 8;

// A move word: bits 0-3 moving piece, 4-9 from, 10-15 to, 16-19 captured piece,
// 20-21 promotion (0 knight .. 3 queen), 22 en passant. The low 23 bits identify
// the move; higher bits carry ordering scores in move lists. 0 is no move.
using Move = std::uint32_t;

// Scores in centipawns from the side to move.
constexpr int MATE_SCORE = 32767;
constexpr int MATE_BOUND = 31743;
constexpr int NO_SCORE = -1000000;
constexpr int SCORE_BIAS = 65536;

} // namespace zel
