// What the three move generators share: the pieces of a side by colour and
// the safety test of a king's square. Internal to the generator sources.
#pragma once

#include "board/board.h"

namespace zel::movegen {

// The piece codes and fixed squares of one side.
template <int Side> struct SideCodes {
    static constexpr int PAWN = Side == WHITE ? W_PAWN : B_PAWN;
    static constexpr int KNIGHT = Side == WHITE ? W_KNIGHT : B_KNIGHT;
    static constexpr int BISHOP = Side == WHITE ? W_BISHOP : B_BISHOP;
    static constexpr int ROOK = Side == WHITE ? W_ROOK : B_ROOK;
    static constexpr int QUEEN = Side == WHITE ? W_QUEEN : B_QUEEN;
    static constexpr int KING = Side == WHITE ? W_KING : B_KING;
    // Promotion rank and the rank a pawn's double step lands on.
    static constexpr Bitboard LAST_RANK = Side == WHITE ? RANK_MASK[8] : RANK_MASK[1];
    static constexpr Bitboard DOUBLE_STEP_RANK = Side == WHITE ? RANK_MASK[4] : RANK_MASK[5];
    // One square forward for this side's pawns.
    static constexpr int FORWARD = Side == WHITE ? 8 : -8;
};

// Bishops and queens of the side.
template <int Side> inline Bitboard diagonalSliders(const Board &board) {
    return board.pieceBoards[SideCodes<Side>::BISHOP] | board.pieceBoards[SideCodes<Side>::QUEEN];
}

// Rooks and queens of the side.
template <int Side> inline Bitboard straightSliders(const Board &board) {
    return board.pieceBoards[SideCodes<Side>::ROOK] | board.pieceBoards[SideCodes<Side>::QUEEN];
}

// The squares one step forward of the men for the side's pawns.
template <int Side> inline Bitboard pushForward(Bitboard men) {
    return Side == WHITE ? men << 8 : men >> 8;
}

// True when the king of Side could stand on the square: not next to the enemy
// king, and attacked by no enemy knight, pawn or slider once the own king has
// left its square (so that it no longer shields the squares behind it).
template <int Side> inline bool isSafeKingStep(const Board &board, int square) {
    constexpr int Enemy = 1 - Side;
    const AttackTables &tables = board.attackTables;
    if (tables.kingAttacks[square] & board.pieceBoards[SideCodes<Enemy>::KING]) return false;
    if (tables.knightAttacks[square] & board.pieceBoards[SideCodes<Enemy>::KNIGHT]) return false;
    if (tables.pawnAttacks[Side][square] & board.pieceBoards[SideCodes<Enemy>::PAWN]) return false;
    const Bitboard occupancy = board.occupiedSquares & SQUARE_CLEAR_MASKS[board.kingSquares[Side]];
    if (board.rookAttacks(square, occupancy) & straightSliders<Enemy>(board)) return false;
    return (board.bishopAttacks(square, occupancy) & diagonalSliders<Enemy>(board)) == 0;
}

// Appends a move word at the list's count.
inline void append(MoveList &list, Move move) {
    list.moves[list.count++] = move;
}

// Appends the four promotions of a pawn move: queen, rook, bishop, knight.
inline void appendPromotions(MoveList &list, Move base) {
    append(list, base | Move{PROMOTE_QUEEN} << MOVE_PROMOTION_SHIFT);
    append(list, base | Move{PROMOTE_ROOK} << MOVE_PROMOTION_SHIFT);
    append(list, base | Move{PROMOTE_BISHOP} << MOVE_PROMOTION_SHIFT);
    append(list, base | Move{PROMOTE_KNIGHT} << MOVE_PROMOTION_SHIFT);
}

} // namespace zel::movegen
