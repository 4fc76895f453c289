// Legality tests for the generators and the validity test for move words
// that come from elsewhere (transposition table, killers, counter moves).
#include "board/movegen_common.h"

namespace zel {

using namespace movegen;

namespace {

// The ray test: a man leaving `from` can uncover an attack on the king only
// when an enemy slider stands on the line beyond `from` seen from the king.
template <int Enemy> bool mayUncoverSlider(const Board &board, int kingSquare, int from) {
    const Bitboard sliders =
        diagonalSliders<Enemy>(board) | board.pieceBoards[SideCodes<Enemy>::ROOK];
    return (board.attackTables.behindSquares[kingSquare][from] & sliders) != 0;
}

// True when an enemy knight or pawn attacks the king; the man on `ignored`
// (a piece being captured) is not counted.
template <int Enemy> bool isHitByLeaper(const Board &board, int kingSquare, Bitboard ignored) {
    constexpr int Own = 1 - Enemy;
    const AttackTables &tables = board.attackTables;
    if (tables.knightAttacks[kingSquare] & board.pieceBoards[SideCodes<Enemy>::KNIGHT] & ~ignored)
        return true;
    return (tables.pawnAttacks[Own][kingSquare] & board.pieceBoards[SideCodes<Enemy>::PAWN] &
            ~ignored) != 0;
}

// True when an enemy slider reaches the king through the occupancy; the man on
// `ignored` is not counted.
template <int Enemy>
bool isHitBySlider(const Board &board, int kingSquare, Bitboard occupancy, Bitboard ignored) {
    if (board.rookAttacks(kingSquare, occupancy) & straightSliders<Enemy>(board) & ~ignored)
        return true;
    return (board.bishopAttacks(kingSquare, occupancy) & diagonalSliders<Enemy>(board) &
            ~ignored) != 0;
}

template <int Side> bool isLegalCapture(const Board &board, Move move) {
    constexpr int Enemy = 1 - Side;
    const int king = board.kingSquares[Side];
    const int from = moveFrom(move);
    if (!mayUncoverSlider<Enemy>(board, king, from)) return true;
    // The captured man stays in the occupancy (the mover takes its square)
    // but no longer attacks.
    const Bitboard occupancy =
        (board.occupiedSquares & SQUARE_CLEAR_MASKS[from]) | SQUARE_BITS[moveTo(move)];
    const Bitboard taken = SQUARE_BITS[captureSquare(move)];
    return !isHitByLeaper<Enemy>(board, king, taken) &&
           !isHitBySlider<Enemy>(board, king, occupancy, taken);
}

template <int Side> bool isLegalQuiet(const Board &board, Move move) {
    constexpr int Enemy = 1 - Side;
    const int king = board.kingSquares[Side];
    const int from = moveFrom(move);
    if (!mayUncoverSlider<Enemy>(board, king, from)) return true;
    if (isHitByLeaper<Enemy>(board, king, 0)) return false;
    const Bitboard occupancy =
        (board.occupiedSquares & SQUARE_CLEAR_MASKS[from]) | SQUARE_BITS[moveTo(move)];
    return !isHitBySlider<Enemy>(board, king, occupancy, 0);
}

// En passant takes two men off their squares at once: the captured pawn can
// shield the king on a rank (both pawns beside the king) and on a diagonal,
// where no line from the king through the capturing pawn shows it. So the
// full slider test is always made; the capture is rare.
template <int Side> bool isLegalEnPassant(const Board &board, Move move) {
    constexpr int Enemy = 1 - Side;
    const int king = board.kingSquares[Side];
    if (isHitByLeaper<Enemy>(board, king, 0)) return false;
    const Bitboard occupancy = (board.occupiedSquares & SQUARE_CLEAR_MASKS[moveFrom(move)] &
                                SQUARE_CLEAR_MASKS[captureSquare(move)]) |
                               SQUARE_BITS[moveTo(move)];
    return !isHitBySlider<Enemy>(board, king, occupancy, 0);
}

template <int Side> bool isLegalNonKing(const Board &board, int king, Move move) {
    constexpr int Enemy = 1 - Side;
    const int from = moveFrom(move);
    const int to = moveTo(move);
    const bool inCheck = board.currentState().inCheck != 0;

    // 1. Out of check only an uncovered slider can make the move illegal
    //    (en passant excepted: its captured pawn may be the shield).
    if (!inCheck && !isEnPassant(move) && !mayUncoverSlider<Enemy>(board, king, from)) return true;
    // 2. In check a non-capture must land on a line from the king to block.
    if (inCheck && !isCapture(move) &&
        !(board.attackTables.queenAttacksEmpty[king] & SQUARE_BITS[to]))
        return false;

    // 3. The full test on the occupancy after the move.
    Bitboard occupancy = board.occupiedSquares & SQUARE_CLEAR_MASKS[from];
    Bitboard taken = 0;
    if (isCapture(move)) {
        const int square = captureSquare(move);
        occupancy &= SQUARE_CLEAR_MASKS[square];
        taken = SQUARE_BITS[square];
    }
    occupancy |= SQUARE_BITS[to];
    return !isHitByLeaper<Enemy>(board, king, taken) &&
           !isHitBySlider<Enemy>(board, king, occupancy, taken);
}

template <int Side> Move validKingMove(const Board &board, Move move) {
    constexpr bool White = Side == WHITE;
    const int from = moveFrom(move);
    const int to = moveTo(move);
    if (!isSafeKingStep<Side>(board, to)) return 0;
    const StateEntry &state = board.currentState();
    const int base = White ? 0 : 56; // first square of the home rank
    if (to == from + 2) {
        const int right = White ? CASTLE_WHITE_KING : CASTLE_BLACK_KING;
        if (!(state.castlingRights & right) || state.inCheck) return 0;
        if (board.squares[base + 5] != NO_PIECE || board.squares[base + 6] != NO_PIECE) return 0;
        const bool attacked =
            White ? board.isAttackedByBlack(base + 5) : board.isAttackedByWhite(base + 5);
        return attacked ? 0 : move;
    }
    if (to == from - 2) {
        const int right = White ? CASTLE_WHITE_QUEEN : CASTLE_BLACK_QUEEN;
        if (!(state.castlingRights & right) || state.inCheck) return 0;
        if (board.squares[base + 1] != NO_PIECE || board.squares[base + 2] != NO_PIECE ||
            board.squares[base + 3] != NO_PIECE)
            return 0;
        const bool attacked =
            White ? board.isAttackedByBlack(base + 3) : board.isAttackedByWhite(base + 3);
        return attacked ? 0 : move;
    }
    return move;
}

} // namespace

bool Board::isLegalCaptureWhite(Move move) const {
    return isLegalCapture<WHITE>(*this, move);
}
bool Board::isLegalCaptureBlack(Move move) const {
    return isLegalCapture<BLACK>(*this, move);
}
bool Board::isLegalQuietWhite(Move move) const {
    return isLegalQuiet<WHITE>(*this, move);
}
bool Board::isLegalQuietBlack(Move move) const {
    return isLegalQuiet<BLACK>(*this, move);
}
bool Board::isLegalEnPassantWhite(Move move) const {
    return isLegalEnPassant<WHITE>(*this, move);
}
bool Board::isLegalEnPassantBlack(Move move) const {
    return isLegalEnPassant<BLACK>(*this, move);
}

bool Board::isLegalNonKingMove(int kingSquare, Move move) const {
    return sideToMove == WHITE ? isLegalNonKing<WHITE>(*this, kingSquare, move)
                               : isLegalNonKing<BLACK>(*this, kingSquare, move);
}

Move Board::isMoveValid(Move move) const {
    // 1. and 2. A word of the side to move. Codes above 12 never index a table.
    if (move == 0) return 0;
    const int piece = movingPiece(move);
    const int captured = capturedPiece(move);
    if (piece > B_KING || captured > B_KING) return 0;
    if (PIECE_COLOR[piece] != sideToMove) return 0;
    const int from = moveFrom(move);
    const int to = moveTo(move);

    // 3. The piece stands on its from-square.
    if (squares[from] != piece) return 0;

    // 4. The captured man is where the word says, or the to-square is empty.
    if (captured != NO_PIECE) {
        const int square = captureSquare(move);
        if (square == NO_SQUARE || squares[square] != captured) return 0;
    } else if (squares[to] != NO_PIECE) {
        return 0;
    }

    // 5. En passant only onto the current en-passant square.
    if (isEnPassant(move) && to != currentState().epSquare) return 0;

    // 6. The move fits the position for its piece.
    const Bitboard target = SQUARE_BITS[to];
    switch (piece) {
    case W_PAWN:
        if (captured == NO_PIECE) {
            const bool single = to == from + 8;
            const bool twice =
                to == from + 16 && squares[from + 8] == NO_PIECE && SQUARE_RANK[from] == 2;
            if (!single && !twice) return 0;
        } else if (!(attackTables.pawnAttacks[WHITE][from] & target)) {
            return 0;
        }
        break;
    case B_PAWN:
        if (captured == NO_PIECE) {
            const bool single = to == from - 8;
            const bool twice =
                to == from - 16 && squares[from - 8] == NO_PIECE && SQUARE_RANK[from] == 7;
            if (!single && !twice) return 0;
        } else if (!(attackTables.pawnAttacks[BLACK][from] & target)) {
            return 0;
        }
        break;
    case W_BISHOP:
    case B_BISHOP:
        if (!(bishopAttacks(from, occupiedSquares) & target)) return 0;
        break;
    case W_ROOK:
    case B_ROOK:
        if (!(rookAttacks(from, occupiedSquares) & target)) return 0;
        break;
    case W_QUEEN:
    case B_QUEEN:
        if (!((bishopAttacks(from, occupiedSquares) | rookAttacks(from, occupiedSquares)) & target))
            return 0;
        break;
    case W_KING:
        return validKingMove<WHITE>(*this, move);
    case B_KING:
        return validKingMove<BLACK>(*this, move);
    default: // knights: only generated words arrive, so the jump has its shape
        break;
    }

    // 7. The own king is not left attacked.
    return isLegalNonKingMove(kingSquares[sideToMove], move) ? move : 0;
}

} // namespace zel
