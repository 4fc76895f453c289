// Static exchange evaluation: the material outcome of the captures that a
// move starts on its to-square, each side recapturing with its least
// valuable man and free to stop when going on would lose.
#pragma once

#include "board/types.h"

namespace zel {

class Board;

// Exchange values of the men: the mid-game material values, except that a
// bishop counts as much as a knight, and a king more than everything else.
constexpr int EXCHANGE_PAWN = 100;
constexpr int EXCHANGE_MINOR = 453;
constexpr int EXCHANGE_ROOK = 557;
constexpr int EXCHANGE_QUEEN = 1306;
constexpr int EXCHANGE_KING = 32000;

// Exchange value of each piece code, the same for both colours.
inline constexpr int seeValues[13] = {
    0,
    EXCHANGE_PAWN,
    EXCHANGE_MINOR,
    EXCHANGE_MINOR,
    EXCHANGE_ROOK,
    EXCHANGE_QUEEN,
    EXCHANGE_KING,
    EXCHANGE_PAWN,
    EXCHANGE_MINOR,
    EXCHANGE_MINOR,
    EXCHANGE_ROOK,
    EXCHANGE_QUEEN,
    EXCHANGE_KING,
};

// The expected material gain of the move for the side making it.
int exchangeValue(const Board &board, Move move);

} // namespace zel
