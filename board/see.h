// Static exchange evaluation: the material outcome of the captures that a
// move starts on its to-square, each side recapturing with its least
// valuable man and free to stop when going on would lose.
#pragma once

#include "board/types.h"

namespace zel {

class Board;

// Exchange value of each piece code, the same for both colours. Filled with
// these defaults; the evaluation set-up writes them from its weights.
extern int seeValues[13];

// The expected material gain of the move for the side making it.
int exchangeValue(const Board &board, Move move);

} // namespace zel
