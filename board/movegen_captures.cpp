// Generation of the legal captures and promotions of a position not in
// check, in a fixed order: king captures, en passant, pawn captures toward
// the a-file then toward the h-file, push promotions, knight captures, then
// diagonal and straight slider captures (a queen appears in both groups).
#include "board/movegen_common.h"

namespace zel {

using namespace movegen;

bool Board::noPinPossible(int side) const {
    const int king = kingSquares[side];
    const Bitboard own = colorBoards[side];
    const int enemy = 1 - side;
    const Bitboard enemyDiagonal =
        enemy == WHITE ? diagonalSliders<WHITE>(*this) : diagonalSliders<BLACK>(*this);
    const Bitboard enemyStraight =
        enemy == WHITE ? straightSliders<WHITE>(*this) : straightSliders<BLACK>(*this);

    // An enemy slider that sees the king once the first own man on each line
    // is lifted off may pin that man.
    // No enemy slider on the king's lines at all: no lookup is needed.
    const AttackTables &t = attackTables;
    if (t.bishopAttacksEmpty[king] & enemyDiagonal) {
        const Bitboard diagonalShield = bishopAttacks(king, occupiedSquares) & own;
        if (bishopAttacks(king, occupiedSquares & ~diagonalShield) & enemyDiagonal) return false;
    }
    if (t.rookAttacksEmpty[king] & enemyStraight) {
        const Bitboard straightShield = rookAttacks(king, occupiedSquares) & own;
        if (rookAttacks(king, occupiedSquares & ~straightShield) & enemyStraight) return false;
    }

    // An en-passant capture can take two pawns off the king's rank at once.
    const int epRank = side == WHITE ? 5 : 4;
    return currentState().epSquare == NO_SQUARE || SQUARE_RANK[king] != epRank;
}

namespace {

// Appends the pawn captures onto the targets, each from `to - step`, lowest
// to-square first; captures onto the last rank come as four promotions.
template <int Side>
void appendPawnCaptures(const Board &board, MoveList &list, Bitboard targets, int step,
                        bool checkPins) {
    constexpr int Pawn = SideCodes<Side>::PAWN;
    while (targets) {
        const int to = popLsb(targets);
        const int from = to - step;
        const Move move = encodeMove(Pawn, from, to, board.squares[to]);
        if (SQUARE_BITS[to] & SideCodes<Side>::LAST_RANK) {
            // The queen promotion stands for all four: the pawn leaves the same way.
            const Move queen = move | Move{PROMOTE_QUEEN} << MOVE_PROMOTION_SHIFT;
            if (checkPins && !(Side == WHITE ? board.isLegalCaptureWhite(queen)
                                             : board.isLegalCaptureBlack(queen)))
                continue;
            appendPromotions(list, move);
        } else if (!checkPins || (Side == WHITE ? board.isLegalCaptureWhite(move)
                                                : board.isLegalCaptureBlack(move))) {
            append(list, move);
        }
    }
}

// Appends the captures of each piece of `pieces` onto enemy men in its attack
// set, pieces lowest square first and targets lowest first.
template <int Side, typename AttackFn>
void appendPieceCaptures(const Board &board, MoveList &list, Bitboard pieces, bool checkPins,
                         AttackFn attacksFrom) {
    const Bitboard enemies = board.colorBoards[1 - Side];
    while (pieces) {
        const int from = popLsb(pieces);
        const int piece = board.squares[from];
        Bitboard targets = attacksFrom(from) & enemies;
        while (targets) {
            const int to = popLsb(targets);
            const Move move = encodeMove(piece, from, to, board.squares[to]);
            if (!checkPins ||
                (Side == WHITE ? board.isLegalCaptureWhite(move) : board.isLegalCaptureBlack(move)))
                append(list, move);
        }
    }
}

// Appends the captures and promotions of Side in the fixed order.
template <int Side> void generateCaptures(const Board &board, MoveList &list) {
    constexpr int Enemy = 1 - Side;
    constexpr int Pawn = SideCodes<Side>::PAWN;
    const AttackTables &tables = board.attackTables;
    const int king = board.kingSquares[Side];
    const Bitboard enemies = board.colorBoards[Enemy];
    const Bitboard occupancy = board.occupiedSquares;
    const bool checkPins = !board.noPinPossible(Side);

    // 1. King captures, always tested.
    Bitboard targets = tables.kingAttacks[king] & enemies;
    while (targets) {
        const int to = popLsb(targets);
        if (isSafeKingStep<Side>(board, to))
            append(list, encodeMove(SideCodes<Side>::KING, king, to, board.squares[to]));
    }

    // 2. En passant, always with the full test (the captured pawn may shield the king).
    const int epSquare = board.currentState().epSquare;
    if (epSquare != NO_SQUARE) {
        Bitboard takers = tables.pawnAttacks[Enemy][epSquare] & board.pieceBoards[Pawn];
        while (takers) {
            const int from = popLsb(takers);
            const Move move = encodeMove(Pawn, from, epSquare, SideCodes<Enemy>::PAWN, 0, true);
            if (Side == WHITE ? board.isLegalEnPassantWhite(move)
                              : board.isLegalEnPassantBlack(move))
                append(list, move);
        }
    }

    // 3. and 4. Pawn captures toward the a-file, then toward the h-file
    //    (for both colours).
    const Bitboard pawns = board.pieceBoards[Pawn];
    const Bitboard notFileA = ~FILE_MASK[1];
    const Bitboard notFileH = ~FILE_MASK[8];
    if (Side == WHITE) {
        appendPawnCaptures<Side>(board, list, ((pawns & notFileA) << 7) & enemies, 7, checkPins);
        appendPawnCaptures<Side>(board, list, ((pawns & notFileH) << 9) & enemies, 9, checkPins);
    } else {
        appendPawnCaptures<Side>(board, list, ((pawns & notFileA) >> 9) & enemies, -9, checkPins);
        appendPawnCaptures<Side>(board, list, ((pawns & notFileH) >> 7) & enemies, -7, checkPins);
    }

    // 5. Push promotions.
    Bitboard pushes = pushForward<Side>(pawns) & board.emptySquares & SideCodes<Side>::LAST_RANK;
    while (pushes) {
        const int to = popLsb(pushes);
        const Move move = encodeMove(Pawn, to - SideCodes<Side>::FORWARD, to);
        const Move queen = move | Move{PROMOTE_QUEEN} << MOVE_PROMOTION_SHIFT;
        if (!checkPins ||
            (Side == WHITE ? board.isLegalQuietWhite(queen) : board.isLegalQuietBlack(queen)))
            appendPromotions(list, move);
    }

    // 6. Knight captures.
    appendPieceCaptures<Side>(board, list, board.pieceBoards[SideCodes<Side>::KNIGHT], checkPins,
                              [&](int from) { return tables.knightAttacks[from]; });
    // 7. Bishop and queen captures on diagonals.
    appendPieceCaptures<Side>(board, list, diagonalSliders<Side>(board), checkPins,
                              [&](int from) { return board.bishopAttacks(from, occupancy); });
    // 8. Rook and queen captures on ranks and files.
    appendPieceCaptures<Side>(board, list, straightSliders<Side>(board), checkPins,
                              [&](int from) { return board.rookAttacks(from, occupancy); });
}

} // namespace

void Board::generateCapturesWhite(MoveList &list) const {
    generateCaptures<WHITE>(*this, list);
}

void Board::generateCapturesBlack(MoveList &list) const {
    generateCaptures<BLACK>(*this, list);
}

} // namespace zel
