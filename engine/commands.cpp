#include "engine/commands.h"

#include "board/board.h"
#include "board/move_text.h"
#include "engine/engine.h"
#include "engine/output.h"
#include "engine/position_command.h"
#include "tools/board_commands.h"
#include "tools/eval_commands.h"
#include "tools/move_command.h"
#include "tools/perft.h"

namespace zel {

namespace {

using CommandHandler = void (*)(Engine &engine, std::string &line);

// One command word. Handlers that take no arguments ignore the line.
struct CommandEntry {
    const char *word;
    CommandHandler handler; // null: not available in this build, answered as unknown
    bool endsProgram;
};

// "stop": ends the running search; outside a search it only clears pondering.
void handleStop(Engine &engine, std::string &) {
    engine.stopSearch = 1;
    engine.ponderActive = 0;
}

// "setweight" and "setparam" are accepted and ignored.
void ignoreCommand(Engine &, std::string &) {}

// "ponderhit" outside a search does nothing.
void handlePonderHit(Engine &engine, std::string &) { engine.ponderActive = 0; }

// Every command word, in the order they are tested.
const CommandEntry COMMANDS[] = {
    {"quit", ignoreCommand, true},
    {"stop", handleStop, false},
    {"uci", nullptr, false},
    {"ucinewgame", nullptr, false},
    {"reset", nullptr, false},
    {"isready", nullptr, false},
    {"setoption", nullptr, false},
    {"showoption", nullptr, false},
    {"setweight", ignoreCommand, false},
    {"setparam", ignoreCommand, false},
    {"position", handlePosition, false},
    {"go", nullptr, false},
    {"ponderhit", handlePonderHit, false},
    {"analyze", nullptr, false},
    {"move", handleMove, false},
    {"build-eg-epds", nullptr, false},
    {"print", handlePrint, false},
    {"eval", handleEval, false},
    {"verify", handleVerify, false},
    {"passers", nullptr, false},
    {"flip", handleFlip, false},
    {"flop", handleFlop, false},
    {"evaltest", nullptr, false},
    {"runepd", nullptr, false},
    {"runwdlfen", ignoreCommand, false},
    {"runcmdfile", nullptr, false},
    {"filterfen", ignoreCommand, false},
    {"loadepd", nullptr, false},
    {"benchmark", nullptr, false},
    {"bench", nullptr, true},
    {"nps", nullptr, false},
    {"perft", handlePerft, false},
    {"perftTT", nullptr, false},
    {"perfttt", nullptr, false},
    {"ttperft", nullptr, false},
    {"divide", handleDivide, false},
    {"torv70", nullptr, false},
    {"profile", nullptr, false},
};

} // namespace

void splitText(std::vector<std::string> &pieces, std::string &text, const std::string &delimiter) {
    const std::size_t last = text.find_last_not_of(" \t");
    if (last != std::string::npos) text.erase(last + 1);
    std::size_t start = 0;
    for (;;) {
        const std::size_t next = text.find(delimiter, start);
        if (next == std::string::npos || delimiter.empty()) {
            pieces.push_back(text.substr(start));
            return;
        }
        pieces.push_back(text.substr(start, next - start));
        start = next + delimiter.size();
    }
}

void reportUnknownCommand(const std::string &word) { printLine("Unknown command : " + word); }

void reportIllegalMove(const std::string &word) { printLine("Illegal move : " + word); }

bool dispatchCommand(Engine &engine, std::string line) {
    std::vector<std::string> words;
    splitText(words, line, " ");
    const std::string &first = words[0];

    // A first word that reads as a coordinate move is played on the board.
    const Move move = textToMove(engine.board->squares, first);
    if (move != 0) {
        Board &board = *engine.board;
        if (!board.isAmongLegalMoves(move)) {
            reportIllegalMove(first);
        } else if (!board.canRecordMove()) {
            // The game's history is full: refused with the words of the
            // "position" move list.
            printLine("Illegal move: " + first);
        } else {
            board.makeMove(move);
            // The transposition table's age advances here once the table exists.
        }
        return true;
    }

    for (const CommandEntry &entry : COMMANDS) {
        if (first != entry.word) continue;
        if (entry.handler == nullptr) break;
        entry.handler(engine, line);
        return !entry.endsProgram;
    }
    reportUnknownCommand(first);
    return true;
}

} // namespace zel
