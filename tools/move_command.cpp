#include "tools/move_command.h"

#include "board/board.h"
#include "board/move_text.h"
#include "board/names.h"
#include "board/text_utils.h"
#include "engine/output.h"

namespace zel {

namespace {

// White pawn b5 takes the Black pawn on c5 en passant, landing on c6.
constexpr Move SHOWN_MOVE = encodeMove(W_PAWN, 33, 42, B_PAWN, 0, true);
static_assert(SHOWN_MOVE == 4696593);

// A square number with its name in brackets: "33 [b5]".
std::string squareText(int square) {
    return intToText(square) + " [" + SQUARE_NAMES[square] + "]";
}

} // namespace

void handleMove(Engine &, std::string &) {
    const Move move = SHOWN_MOVE;
    printLine("Move (" + uint64ToText(move) + ") : " + moveToText(move));
    printLine("Moved Piece    : " + intToText(movingPiece(move)));
    printLine("Start Sq       : " + squareText(moveFrom(move)));
    printLine("To Sq          : " + squareText(moveTo(move)));
    printLine("Captured Piece : " + intToText(capturedPiece(move)));
    printLine("Captured Sq    : " + squareText(captureSquare(move)));
    printLine(
        "Promote To     : " +
        intToText(PROMOTION_PIECES[promotionField(move) + 4 * PIECE_COLOR[movingPiece(move)]]));
    printLine("Is Capture     : " + intToText(isCapture(move) ? 1 : 0));
    printLine("Is Promotion   : " + intToText(isPromotion(move) ? 1 : 0));
    printLine("");
}

} // namespace zel
