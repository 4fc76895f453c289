#include "engine/position_command.h"

#include "board/board.h"
#include "board/fen.h"
#include "engine/commands.h"
#include "engine/engine.h"
#include "engine/output.h"
#include "engine/position_moves.h"

#include <vector>

namespace zel {

namespace {

// A FEN has at most six fields.
constexpr std::size_t MAX_FEN_WORDS = 6;

} // namespace

void handlePosition(Engine &engine, std::string &line) {
    std::vector<std::string> words;
    splitText(words, line, " ");
    if (words.size() < 2 || (words[1] != "startpos" && words[1] != "fen")) {
        printLine("Keywords startpos or fen expected");
        return;
    }
    const bool fromFen = words[1] == "fen";
    // Placement and side are tested before anything changes.
    if (fromFen && (words.size() < 4 || checkFen(words[2] + " " + words[3]) != 0)) {
        printLine("Invalid FEN string !");
        return;
    }
    // The table's statistics count from each new position on.
    engine.transTable.resetTTCounters();
    Board &board = *engine.board;
    std::size_t next = 2; // first word after the position
    if (fromFen) {
        std::string fen;
        while (next < words.size() && next < 2 + MAX_FEN_WORDS && words[next] != "moves")
            fen += words[next++] + " ";
        // A set-up starts a fresh history of its own, so the old history goes
        // only once the FEN is accepted; a rejected FEN leaves the previous
        // position with its rights, en-passant square, clock, the moves
        // played and their repetitions.
        if (setFen(board, fen) != 0) {
            printLine("Invalid FEN string !");
            return;
        }
    } else {
        board.resetHistory();
        board.setStartPosition();
    }
    if (next < words.size() && words[next] != "moves") {
        printLine("Missing keyword ''moves''! Ignoring the rest of the line");
        return;
    }
    playPositionMoves(board, words, next + 1);
    // A new position is a new search generation: entries of two positions ago
    // become free for the coming search.
    engine.transTable.advanceTTAge();
}

} // namespace zel
