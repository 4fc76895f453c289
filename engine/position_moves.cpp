/*
 * Turns each word of the position command's move list into a move and plays it on the board,
 * reporting the ones it cannot play.
 */
#include "engine/position_moves.h"

#include "board/board.h"
#include "board/move_text.h"
#include "engine/output.h"

namespace zel {

void playPositionMoves(Board &board, const std::vector<std::string> &words, std::size_t first) {
    for (std::size_t i = first; i < words.size(); ++i) {
        const Move move = textToMove(board.squares, words[i]);
        // A skipped word leaves the board unchanged, so the later words apply to the earlier
        // position.
        if (move != 0 && board.canRecordMove() && board.isAmongLegalMoves(move))
            board.makeMove(move);
        else
            printLine("Illegal move: " + words[i]);
    }
}

} // namespace zel
