/*
 * Console handlers for print, flip and flop. Each ignores its line argument, works on the engine's
 * board and reports through printLine; print first collects the board picture into lines, then
 * prints them one by one.
 */
#include "tools/board_commands.h"

#include "board/board.h"
#include "board/board_print.h"
#include "engine/engine.h"
#include "engine/output.h"

#include <vector>

namespace zel {

void handlePrint(Engine &engine, std::string &) {
    std::vector<std::string> lines;
    printBoard(*engine.board, lines);
    for (const std::string &text : lines)
        printLine(text);
}

void handleFlip(Engine &engine, std::string &) {
    printLine("Flipping board along the horizontally line between 4th and 5th rank !");
    engine.board->flipBoard();
    printLine("Resetting board history!");
    printLine("Done !");
}

void handleFlop(Engine &engine, std::string &) {
    printLine("Mirroring board along the vertical line between d and e rank !");
    // The warning is printed before mirrorBoard runs, while the castling rights can still be read
    // from the current state.
    if (engine.board->currentState().castlingRights != 0)
        printLine("Casteling rights are present! Removing them while flopping ...");
    engine.board->mirrorBoard(true, false);
    printLine("Resetting board history!");
    printLine("Done !");
}

} // namespace zel
