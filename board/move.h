// The move word and the move list: how a move is packed into 32 bits and the
// small tests that read its fields.
#pragma once

#include "board/types.h"

namespace zel {

// A list holds the legal moves of one position: at most 218, within 219 places.
constexpr int MAX_MOVES = 219;
// One preallocated list per search ply.
constexpr int PLY_LISTS = 128;

// Field positions of the move word.
constexpr int MOVE_FROM_SHIFT = 4;
constexpr int MOVE_TO_SHIFT = 10;
constexpr int MOVE_CAPTURE_SHIFT = 16;
constexpr int MOVE_PROMOTION_SHIFT = 20;
constexpr Move MOVE_EP_FLAG = Move{1} << 22;
constexpr int MOVE_SCORE_SHIFT = 23;
// The low 23 bits identify a move; the bits above carry ordering scores.
constexpr Move MOVE_ID_MASK = 0x7FFFFF;

// Promotion field values (bits 20-21).
constexpr int PROMOTE_KNIGHT = 0;
constexpr int PROMOTE_BISHOP = 1;
constexpr int PROMOTE_ROOK = 2;
constexpr int PROMOTE_QUEEN = 3;

// Moves in generation order; nothing checks the capacity.
struct MoveList {
    int count = 0;
    Move moves[MAX_MOVES];
};

// Code of the moving piece (1..12).
constexpr int movingPiece(Move move) {
    return static_cast<int>(move & 0xF);
}
// From-square 0..63.
constexpr int moveFrom(Move move) {
    return static_cast<int>((move >> MOVE_FROM_SHIFT) & 0x3F);
}
// To-square 0..63.
constexpr int moveTo(Move move) {
    return static_cast<int>((move >> MOVE_TO_SHIFT) & 0x3F);
}
// Code of the captured piece, 0 for none (the taken pawn for en passant).
constexpr int capturedPiece(Move move) {
    return static_cast<int>((move >> MOVE_CAPTURE_SHIFT) & 0xF);
}
// Promotion field: 0 knight, 1 bishop, 2 rook, 3 queen.
constexpr int promotionField(Move move) {
    return static_cast<int>((move >> MOVE_PROMOTION_SHIFT) & 0x3);
}
// True for an en-passant capture.
constexpr bool isEnPassant(Move move) {
    return (move & MOVE_EP_FLAG) != 0;
}

// Packs the fields into a move word.
constexpr Move encodeMove(int piece, int from, int to, int captured = 0, int promotion = 0,
                          bool enPassant = false) {
    return static_cast<Move>(piece) | static_cast<Move>(from) << MOVE_FROM_SHIFT |
           static_cast<Move>(to) << MOVE_TO_SHIFT |
           static_cast<Move>(captured) << MOVE_CAPTURE_SHIFT |
           static_cast<Move>(promotion) << MOVE_PROMOTION_SHIFT | (enPassant ? MOVE_EP_FLAG : 0);
}

// True when the move takes a man (en passant included).
constexpr bool isCapture(Move move) {
    return capturedPiece(move) != 0;
}

// True when a pawn reaches the last rank of either side: whatever bits 20-21
// hold, such a move promotes (a knight promotion carries 0 there).
constexpr bool isPromotion(Move move) {
    const int piece = movingPiece(move);
    const int toRank = moveTo(move) >> 3;
    return (piece == W_PAWN || piece == B_PAWN) && (toRank == 0 || toRank == 7);
}

// True for the king's step of two files, which is how castling is written.
constexpr bool isCastling(Move move) {
    const int piece = movingPiece(move);
    const int from = moveFrom(move);
    const int to = moveTo(move);
    return (piece == W_KING || piece == B_KING) && (to == from + 2 || to == from - 2);
}

// Square of the man taken: the to-square, except en passant, where the pawn
// taken stands one rank back toward the mover.
constexpr int captureSquare(Move move) {
    const int to = moveTo(move);
    if (!isEnPassant(move)) return to;
    const int toRank = to >> 3;
    if (toRank == 5) return to - 8;
    if (toRank == 2) return to + 8;
    return NO_SQUARE;
}

} // namespace zel
