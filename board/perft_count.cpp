// Move counting: the leaves of the legal move tree below the position, the
// check of move generation and of making and unmaking moves.
#include "board/board.h"

namespace zel {

std::uint64_t Board::perftCount(int depth) {
    if (depth <= 0) return 0;
    return sumOverLegalMoves(depth, [this](int below) { return perftCount(below); });
}

} // namespace zel
