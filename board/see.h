// Static exchange evaluation: the material outcome of the captures that a
// move starts on its to-square, each side recapturing with its least
// valuable man and free to stop when going on would lose.
#pragma once

#include "board/types.h"

#include <array>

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
inline constexpr std::array<int, 13> seeValues = [] {
    constexpr int byKind[7] = {0,
                               EXCHANGE_PAWN,
                               EXCHANGE_MINOR,
                               EXCHANGE_MINOR,
                               EXCHANGE_ROOK,
                               EXCHANGE_QUEEN,
                               EXCHANGE_KING};
    std::array<int, 13> table{};
    for (int kind = KIND_PAWN; kind <= KIND_KING; ++kind) {
        table[codeOf(kind, WHITE)] = byKind[kind];
        table[codeOf(kind, BLACK)] = byKind[kind];
    }
    return table;
}();

// The expected material gain of the move for the side making it.
int exchangeValue(const Board &board, Move move);

} // namespace zel
