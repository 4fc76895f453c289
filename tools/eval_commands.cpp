/*
 * Handlers for evaluation console commands. "verify" prints each White piece's middle-game and
 * end-game piece-square tables as brace lists, one line per phase with a blank line after each
 * piece. The other handlers print a fixed message or nothing.
 */
#include "tools/eval_commands.h"

#include "board/names.h"
#include "board/text_utils.h"
#include "board/types.h"
#include "engine/output.h"
#include "eval/weights.h"

namespace zel {

namespace {

// One table line: "W_PAWN_mg = {v1, v2, ..., v64}; ".
std::string tableLine(int code, bool endGame) {
    std::string text = std::string(PIECE_NAMES[code]) + (endGame ? "_eg = {" : "_mg = {");
    for (int square = 0; square < 64; ++square) {
        if (square > 0) text += ", ";
        const ScorePair &value = PST[code][square];
        // Squares are listed in order 0 to 63, comma-separated; the caller adds the closing "}; ".
        text += intToText(endGame ? value.eg : value.mg);
    }
    return text + "}; ";
}

} // namespace

void handleVerify(Engine &, std::string &) {
    printLine("Gaviota TableBase Support not compiled");
    // The loop relies on the White piece codes from W_PAWN to W_KING being consecutive.
    for (int code = W_PAWN; code <= W_KING; ++code) {
        printLine(tableLine(code, false));
        printLine(tableLine(code, true));
        printLine("");
    }
}

void handleEval(Engine &, std::string &) {
    printLine("Detailed evaluation information not available!");
}

void handleBuildEgEpds(Engine &, std::string &) {
    printLine("Gaviota TableBase Support required but not compiled");
}

// The body is empty, so the command line is accepted and ignored.
void ignoreTablebaseCommand(Engine &, std::string &) {}

} // namespace zel
