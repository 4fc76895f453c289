// Attack, check and exposure tests on the current position. None changes the board.
#include "board/board.h"

namespace zel {

namespace {

// Square a castling rook lands on: beside the king's to-square, toward the centre.
inline int castlingRookSquare(int kingTo) {
    return SQUARE_FILE[kingTo] == 3 ? kingTo + 1 : kingTo - 1;
}

// Both colours share one routine: the own piece codes start at ownPawn.
int givesCheck(const Board &board, Move move, int color);

} // namespace

int Board::isInCheck() const {
    const int side = sideToMove;
    const int king = kingSquares[side];
    const int enemyPawn = side == WHITE ? B_PAWN : W_PAWN; // the other piece codes follow it
    const AttackTables &t = attackTables;
    if (t.knightAttacks[king] & pieceBoards[enemyPawn + 1]) return 1;
    if (t.pawnAttacks[side][king] & pieceBoards[enemyPawn]) return 1;
    // A slider can check only from a line of the king: without one there,
    // the lookup through the occupancy is not needed.
    const Bitboard straight = pieceBoards[enemyPawn + 3] | pieceBoards[enemyPawn + 4];
    if ((t.rookAttacksEmpty[king] & straight) && (t.rookAttacks(king, occupiedSquares) & straight))
        return 1;
    const Bitboard diagonal = pieceBoards[enemyPawn + 2] | pieceBoards[enemyPawn + 4];
    if ((t.bishopAttacksEmpty[king] & diagonal) &&
        (t.bishopAttacks(king, occupiedSquares) & diagonal))
        return 1;
    return 0;
}

namespace {

int givesCheck(const Board &board, Move move, int color) {
    const AttackTables &t = board.attackTables;
    const int ownPawn = color == WHITE ? W_PAWN : B_PAWN;
    const int enemyKing = board.kingSquares[1 - color];
    const int piece = movingPiece(move);
    const int from = moveFrom(move);
    const int to = moveTo(move);
    const Bitboard occupancy = board.occupiedSquares;

    // Direct check from the to-square, on the occupancy before the move. A
    // promotion counts as the pawn; castling as the rook on its new square.
    Bitboard attacks = 0;
    switch (piece - ownPawn) {
    case 0:
        attacks = t.pawnAttacks[color][to];
        break;
    case 1:
        attacks = t.knightAttacks[to];
        break;
    case 2:
        attacks = t.bishopAttacks(to, occupancy);
        break;
    case 3:
        attacks = t.rookAttacks(to, occupancy);
        break;
    case 4:
        attacks = t.rookAttacks(to, occupancy) | t.bishopAttacks(to, occupancy);
        break;
    case 5:
        if (isCastling(move)) attacks = t.rookAttacks(castlingRookSquare(to), occupancy);
        break;
    default:
        break;
    }
    if (attacks & SQUARE_BITS[enemyKing]) return 1;

    // Discovered check: only a man leaving a line of the king can uncover one;
    // en passant also takes a second man off the board.
    if (!isEnPassant(move) && !(t.queenAttacksEmpty[enemyKing] & SQUARE_BITS[from])) return 0;
    Bitboard after = occupancy & SQUARE_CLEAR_MASKS[from];
    if (isCapture(move)) after &= SQUARE_CLEAR_MASKS[captureSquare(move)];
    after |= SQUARE_BITS[to];
    const Bitboard queens = board.pieceBoards[ownPawn + 4];
    if (t.bishopAttacks(enemyKing, after) & (board.pieceBoards[ownPawn + 2] | queens)) return 2;
    if (t.rookAttacks(enemyKing, after) & (board.pieceBoards[ownPawn + 3] | queens)) return 2;
    return 0;
}

} // namespace

int Board::givesCheckWhite(Move move) const {
    return givesCheck(*this, move, WHITE);
}

int Board::givesCheckBlack(Move move) const {
    return givesCheck(*this, move, BLACK);
}

bool Board::moveAttacksSquare(Move move, int square) const {
    const AttackTables &t = attackTables;
    const int piece = movingPiece(move);
    const int from = moveFrom(move);
    const int to = moveTo(move);

    // The moved piece's attacks from its to-square, on the occupancy before the move.
    Bitboard attacks = 0;
    switch (piece) {
    case W_PAWN:
        attacks = t.pawnAttacks[WHITE][to];
        break;
    case B_PAWN:
        attacks = t.pawnAttacks[BLACK][to];
        break;
    case W_KNIGHT:
    case B_KNIGHT:
        attacks = t.knightAttacks[to];
        break;
    case W_BISHOP:
    case B_BISHOP:
        attacks = t.bishopAttacks(to, occupiedSquares);
        break;
    case W_ROOK:
    case B_ROOK:
        attacks = t.rookAttacks(to, occupiedSquares);
        break;
    case W_QUEEN:
    case B_QUEEN:
        attacks = t.rookAttacks(to, occupiedSquares) | t.bishopAttacks(to, occupiedSquares);
        break;
    case W_KING:
    case B_KING:
        attacks = t.kingAttacks[to];
        if (isCastling(move)) attacks |= t.rookAttacks(castlingRookSquare(to), occupiedSquares);
        break;
    default:
        break;
    }
    if (attacks & SQUARE_BITS[square]) return true;

    // A slider of either colour beyond the from-square, on a line through the
    // square, now bears on it (the squares in between are not looked at).
    const Bitboard beyond = t.behindSquares[square][from];
    const Bitboard queens = pieceBoards[W_QUEEN] | pieceBoards[B_QUEEN];
    const Bitboard diagonal = pieceBoards[W_BISHOP] | pieceBoards[B_BISHOP] | queens;
    const Bitboard straight = pieceBoards[W_ROOK] | pieceBoards[B_ROOK] | queens;
    return (beyond & diagonal & t.bishopAttacksEmpty[square]) ||
           (beyond & straight & t.rookAttacksEmpty[square]);
}

} // namespace zel
