// Generation of every legal move of a side in check: captures of a single
// checker, en passant against a checking pawn, interpositions against a
// checking slider, and king steps, whose captures go to the front.
#include "board/movegen_common.h"

namespace zel {

using namespace movegen;

namespace {

// Appends the four promotions of a pawn capturing a checker on the last rank,
// in the evasions' own order: queen, knight, rook, bishop.
void appendCheckerPromotions(MoveList &list, Move base) {
    append(list, base | Move{PROMOTE_QUEEN} << MOVE_PROMOTION_SHIFT);
    append(list, base | Move{PROMOTE_KNIGHT} << MOVE_PROMOTION_SHIFT);
    append(list, base | Move{PROMOTE_ROOK} << MOVE_PROMOTION_SHIFT);
    append(list, base | Move{PROMOTE_BISHOP} << MOVE_PROMOTION_SHIFT);
}

// Puts the move at the head of the list, moving every entry up one place.
void prepend(MoveList &list, Move move) {
    for (int i = list.count; i > 0; --i)
        list.moves[i] = list.moves[i - 1];
    list.moves[0] = move;
    ++list.count;
}

// True when an enemy slider reaches the king through the occupancy; a man
// on `ignored` does not count.
template <int Enemy>
bool sliderHitsKing(const Board &board, int king, Bitboard occupancy, Bitboard ignored) {
    if (board.bishopAttacks(king, occupancy) & diagonalSliders<Enemy>(board) & ~ignored)
        return true;
    return (board.rookAttacks(king, occupancy) & straightSliders<Enemy>(board) & ~ignored) != 0;
}

// True when the pawn step from-to would open an enemy slider line onto the king.
template <int Side> bool isExposed(const Board &board, int king, int from, int to) {
    return Side == WHITE ? board.isExposedToBlackSliders(king, from, to)
                         : board.isExposedToWhiteSliders(king, from, to);
}

template <int Side> void generateEvasions(const Board &board, MoveList &list) {
    constexpr int Enemy = 1 - Side;
    constexpr int Pawn = SideCodes<Side>::PAWN;
    constexpr int Forward = SideCodes<Side>::FORWARD;
    const AttackTables &tables = board.attackTables;
    const int king = board.kingSquares[Side];
    const Bitboard occupancy = board.occupiedSquares;
    int takenByKing = NO_SQUARE; // the checker's square once the king has captured it

    // 1. The checkers.
    const Bitboard checkers =
        (board.rookAttacks(king, occupancy) & straightSliders<Enemy>(board)) |
        (board.bishopAttacks(king, occupancy) & diagonalSliders<Enemy>(board)) |
        (tables.pawnAttacks[Side][king] & board.pieceBoards[SideCodes<Enemy>::PAWN]) |
        (tables.knightAttacks[king] & board.pieceBoards[SideCodes<Enemy>::KNIGHT]) |
        (tables.kingAttacks[king] & board.pieceBoards[SideCodes<Enemy>::KING]);

    if (popCount(checkers) == 1) {
        const int checker = lsbIndex(checkers);
        const int checkerPiece = board.squares[checker];
        const Bitboard checkerBit = SQUARE_BITS[checker];

        // 2. Captures of the checker, by every kind in one loop, lowest square first.
        Bitboard capturers =
            (tables.pawnAttacks[Enemy][checker] & board.pieceBoards[Pawn]) |
            (tables.knightAttacks[checker] & board.pieceBoards[SideCodes<Side>::KNIGHT]) |
            (board.bishopAttacks(checker, occupancy) & diagonalSliders<Side>(board)) |
            (board.rookAttacks(checker, occupancy) & straightSliders<Side>(board)) |
            (tables.kingAttacks[checker] & board.pieceBoards[SideCodes<Side>::KING]);
        while (capturers) {
            const int from = popLsb(capturers);
            // A capturer pinned by another slider may not leave its line.
            if (sliderHitsKing<Enemy>(board, king, occupancy & SQUARE_CLEAR_MASKS[from],
                                      checkerBit))
                continue;
            const int piece = board.squares[from];
            const Move move = encodeMove(piece, from, checker, checkerPiece);
            if (piece == SideCodes<Side>::KING) {
                const bool defended = Side == WHITE ? board.isAttackedByBlack(checker)
                                                    : board.isAttackedByWhite(checker);
                if (defended) continue;
                append(list, move);
                takenByKing = checker;
            } else if (piece == Pawn && (checkerBit & SideCodes<Side>::LAST_RANK)) {
                appendCheckerPromotions(list, move);
            } else {
                append(list, move);
            }
        }

        // 3. En passant, when the checker is the pawn that has just stepped two squares.
        const int epSquare = board.currentState().epSquare;
        const int checkerRank = Side == WHITE ? 5 : 4;
        if (checkerPiece == SideCodes<Enemy>::PAWN && SQUARE_RANK[checker] == checkerRank &&
            epSquare != NO_SQUARE) {
            Bitboard takers = tables.pawnAttacks[Enemy][epSquare] & board.pieceBoards[Pawn];
            while (takers) {
                const Move move =
                    encodeMove(Pawn, popLsb(takers), epSquare, SideCodes<Enemy>::PAWN, 0, true);
                if (board.isLegalNonKingMove(king, move)) append(list, move);
            }
        }

        // 4. Interpositions against a checking slider, square by square from
        //    the lowest square between checker and king.
        const bool sliderCheck =
            checkerBit & (diagonalSliders<Enemy>(board) | straightSliders<Enemy>(board));
        if (sliderCheck) {
            Bitboard blocks = tables.betweenSquares[checker][king];
            while (blocks) {
                const int block = popLsb(blocks);
                const Bitboard blockBit = SQUARE_BITS[block];

                // Pieces that reach the square, lowest square first.
                Bitboard blockers =
                    (tables.knightAttacks[block] & board.pieceBoards[SideCodes<Side>::KNIGHT]) |
                    (board.bishopAttacks(block, occupancy) & diagonalSliders<Side>(board)) |
                    (board.rookAttacks(block, occupancy) & straightSliders<Side>(board));
                while (blockers) {
                    const int from = popLsb(blockers);
                    const Bitboard after = (occupancy & SQUARE_CLEAR_MASKS[from]) | blockBit;
                    if (!sliderHitsKing<Enemy>(board, king, after, 0))
                        append(list, encodeMove(board.squares[from], from, block));
                }

                // Pawn pushes onto the square: a promotion onto the last rank,
                // a single step onto the ranks between, a double step from home.
                const int rank = Side == WHITE ? SQUARE_RANK[block] : 9 - SQUARE_RANK[block];
                if (rank >= 3) {
                    const int oneBack = block - Forward;
                    if (board.squares[oneBack] == Pawn) {
                        if (!isExposed<Side>(board, king, oneBack, block)) {
                            if (rank == 8)
                                appendPromotions(list, encodeMove(Pawn, oneBack, block));
                            else
                                append(list, encodeMove(Pawn, oneBack, block));
                        }
                    } else if (rank == 4 && board.squares[oneBack] == NO_PIECE &&
                               board.squares[oneBack - Forward] == Pawn) {
                        const int twoBack = oneBack - Forward;
                        if (!isExposed<Side>(board, king, twoBack, block))
                            append(list, encodeMove(Pawn, twoBack, block));
                    }
                }
            }
        }
    }

    // 5. King steps, always; a capture goes to the head of the list.
    Bitboard steps =
        tables.kingAttacks[king] & ~board.colorBoards[Side] & SQUARE_CLEAR_MASKS[takenByKing];
    while (steps) {
        const int to = popLsb(steps);
        if (!isSafeKingStep<Side>(board, to)) continue;
        const int captured = board.squares[to];
        const Move move = encodeMove(SideCodes<Side>::KING, king, to, captured);
        if (captured == NO_PIECE)
            append(list, move);
        else
            prepend(list, move);
    }
}

} // namespace

void Board::generateEvasionsWhite(MoveList &list) const {
    generateEvasions<WHITE>(*this, list);
}

void Board::generateEvasionsBlack(MoveList &list) const {
    generateEvasions<BLACK>(*this, list);
}

} // namespace zel
