/*
 * Builds a text picture of the board and appends it, with a report on the position, to the
 * caller's list of lines; nothing already in the list is removed. Each rank, from 8 down to 1,
 * becomes three lines: an edge, a middle holding the pieces, and the edge again. Light squares are
 * filled with the shading character. The report below the picture covers the FEN, the endgame id
 * name, the moves in the state stack's history, the ply, the side to move, whether the king is in
 * check, the repetition flag and the piece counts.
 */
#include "board/board_print.h"

#include "board/board.h"
#include "board/fen.h"
#include "board/names.h"
#include "board/text_utils.h"

namespace zel {

namespace {

// Fill of the light squares: the console's shading character.
constexpr char LIGHT_FILL = static_cast<char>(0xB0);
const char *const FILE_LINE = "    A   B   C   D   E   F   G   H ";

// Coordinate text of a move of the history: from, to and the promotion letter.
std::string historyMoveText(Move move) {
    std::string text = std::string(SQUARE_NAMES[moveFrom(move)]) + SQUARE_NAMES[moveTo(move)];
    // Promotion letters come from PROMOTION_PIECES, where each colour of the moving piece has its
    // own block of four entries offset by 4.
    if (isPromotion(move))
        text += PROMOTION_LETTERS[PROMOTION_PIECES[promotionField(move) +
                                                   4 * PIECE_COLOR[movingPiece(move)]]];
    return text;
}

// The moves that led from the set-up to the position, separated by blanks.
std::string historyMovesText(const Board &board) {
    std::string text;
    // Entry 0 is skipped and entries 1 to top each give their lastMove, so an empty history (top
    // 0) prints an empty list.
    for (int ply = 1; ply <= board.stateStack->top; ++ply) {
        if (ply > 1) text += ' ';
        text += historyMoveText(board.stateStack->entries[ply].lastMove);
    }
    return text;
}

} // namespace

void printBoard(const Board &board, std::vector<std::string> &lines) {
    lines.emplace_back(FILE_LINE);
    lines.emplace_back("");
    // Each rank yields three lines, so the picture is 24 lines tall between the two file-letter
    // lines.
    for (int rank = 8; rank >= 1; --rank) {
        const char digit = static_cast<char>('0' + rank);
        std::string edge = "   ";
        std::string middle = std::string(" ") + digit + " ";
        for (int file = 1; file <= 8; ++file) {
            // Light squares are those whose file and rank sum to an odd number.
            const char fill = (file + rank) % 2 == 1 ? LIGHT_FILL : ' ';
            // Squares are indexed from a1 = 0 to h8 = 63; for example, file 1 on rank 8 reads
            // index 56.
            const int piece = board.squares[8 * (rank - 1) + (file - 1)];
            // Each square is four characters wide: one fill, two characters of piece name or fill,
            // then one more fill, so the edge matches the middle.
            edge += std::string(4, fill);
            middle += fill;
            middle +=
                piece == NO_PIECE ? std::string(2, fill) : std::string(PIECE_SHORT_NAMES[piece]);
            middle += fill;
        }
        edge += ' ';
        middle += std::string(" ") + digit;
        lines.push_back(edge);
        lines.push_back(middle);
        lines.push_back(edge);
    }
    lines.emplace_back("");
    lines.emplace_back(FILE_LINE);
    lines.emplace_back("");

    const StateEntry &state = board.currentState();
    lines.push_back("FEN: " + toFen(board));
    lines.push_back(std::string("EndGame Id: ") + ENDGAME_ID_NAMES[state.endgameId]);
    lines.emplace_back("");
    lines.push_back("Played moves : " + historyMovesText(board));
    lines.emplace_back("");
    lines.push_back(
        "Current ply : " + intToText(board.gamePly) +
        "   Side to move : " + COLOR_NAMES[board.sideToMove] +
        (board.isInCheck() ? "     [King is in Check !]" : "     [King is NOT in Check !]"));
    lines.push_back("Repetitions : " + intToText(state.repetitionFlag));
    lines.push_back("Piece count : " + intToText(board.pieceCounts[MEN_COUNT]) +
                    "  Major White : " + intToText(board.pieceCounts[OFFICER_WHITE]) +
                    "  Major Black : " + intToText(board.pieceCounts[OFFICER_BLACK]));
}

} // namespace zel
