// Random legal positions of a given material for the endgame sweeps: every
// man on a random free square (pawns on ranks 2 to 7), a random side to move,
// kept when the side not to move is not in check.
#pragma once

#include "board/board.h"

#include <random>
#include <vector>

namespace zel {

// Sets the board to a random legal position with the men of the piece codes
// (kings included) and no castling or en-passant right.
inline void setRandomPosition(Board &board, std::mt19937_64 &random,
                              const std::vector<int> &pieceCodes) {
    for (;;) {
        for (int &square : board.squares)
            square = NO_PIECE;
        for (const int code : pieceCodes) {
            const bool pawn = code == W_PAWN || code == B_PAWN;
            int square;
            do {
                square =
                    pawn ? 8 + static_cast<int>(random() % 48) : static_cast<int>(random() % 64);
            } while (board.squares[square] != NO_PIECE);
            board.squares[square] = code;
        }
        board.sideToMove = static_cast<int>(random() & 1);
        board.gamePly = 0;
        board.initFromSquares(0, NO_SQUARE, 0);
        if (board.isValidPosition()) return;
    }
}

} // namespace zel
