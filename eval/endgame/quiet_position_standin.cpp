// Stand-in until the endgame dispatch brings its own: true when the side to
// move is not in check and attacks no man of the other side.
#include "board/board.h"
#include "eval/evaluator.h"

namespace zel {

bool Evaluator::isQuietPosition() {
    const Board &pos = *board;
    if (pos.currentState().inCheck)
        return false;
    const int us = pos.sideToMove;
    const Bitboard targets = pos.colorBoards[us ^ 1];
    const AttackTables &t = pos.attackTables;
    Bitboard men = pos.colorBoards[us];
    while (men) {
        const int square = popLsb(men);
        const int code = pos.squares[square];
        const int kind = code > 6 ? code - 6 : code;
        Bitboard attacks = 0;
        switch (kind) {
        case W_PAWN: attacks = t.pawnAttacks[us][square]; break;
        case W_KNIGHT: attacks = t.knightAttacks[square]; break;
        case W_BISHOP: attacks = t.bishopAttacks(square, pos.occupiedSquares); break;
        case W_ROOK: attacks = t.rookAttacks(square, pos.occupiedSquares); break;
        case W_QUEEN:
            attacks = t.bishopAttacks(square, pos.occupiedSquares) |
                      t.rookAttacks(square, pos.occupiedSquares);
            break;
        default: attacks = t.kingAttacks[square]; break;
        }
        if (attacks & targets)
            return false;
    }
    return true;
}

} // namespace zel
