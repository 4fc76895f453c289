// Move counting: the leaves of the legal move tree below the position, the
// check of move generation and of making and unmaking moves.
#include "board/board.h"

namespace zel {

std::uint64_t Board::perftCount(int depth) {
    if (depth <= 0) return 0;
    // The list of the remaining depth; in check it holds the evasions.
    MoveList &list = generateLegalMoves(depth);
    std::uint64_t nodes = 0;
    if (depth == 1) {
        nodes = static_cast<std::uint64_t>(list.count);
    } else {
        for (int i = 0; i < list.count; ++i) {
            const Move move = list.moves[i];
            makeMove(move);
            nodes += perftCount(depth - 1);
            unmakeMove(move);
        }
    }
    list.count = 0;
    return nodes;
}

} // namespace zel
