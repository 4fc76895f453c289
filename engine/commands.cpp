#include "engine/commands.h"

#include "board/board.h"
#include "board/move_text.h"
#include "board/text_utils.h"
#include "engine/command_file.h"
#include "engine/engine.h"
#include "engine/go.h"
#include "engine/new_game.h"
#include "engine/output.h"
#include "engine/position_command.h"
#include "engine/search_runner.h"
#include "engine/uci.h"
#include "tools/analysis_commands.h"
#include "tools/bench.h"
#include "tools/benchmark.h"
#include "tools/board_commands.h"
#include "tools/epd_runs.h"
#include "tools/eval_commands.h"
#include "tools/evaltest_command.h"
#include "tools/move_command.h"
#include "tools/passers.h"
#include "tools/perft.h"
#include "tools/perft_tt.h"
#include "tools/tablebase_commands.h"

#include <optional>

namespace zel {

namespace {

using CommandHandler = void (*)(Engine &engine, std::string &line);

// One command word. Handlers that take no arguments ignore the line.
struct CommandEntry {
    const char *word;
    CommandHandler handler; // null: not available in this build, answered as unknown
    bool endsProgram;
    // True when the command may run from the input poll of a running "go":
    // it only prints, or it touches nothing the search holds.
    bool allowedInSearch;
    // True for a run over many positions: one command, during which the
    // input waits (see InputHold).
    bool holdsInput;
};

// "stop": ends the running search and a ponder or infinite wait; outside a
// search it changes nothing that matters (the stop request is set already).
void handleStop(Engine &engine, std::string &) {
    engine.stopSearch = 1;
    if (engine.searchState != SearchState::IDLE) engine.searchState = SearchState::SEARCHING;
}

// "quit": ends the program. Taken inside a "go" it first stops the search as
// "stop" does; the command loop ends once "go" has sent its result.
void handleQuit(Engine &engine, std::string &line) {
    if (engine.searchState != SearchState::IDLE) {
        handleStop(engine, line);
        engine.quitRequested = true;
    }
}

// "runcmdfile": the runner's result is not used here.
void runCommandFile(Engine &engine, std::string &line) {
    handleRunCmdFile(engine, line);
}

// "loadepd" and "runepd": their results are not used here.
void loadEpdCommand(Engine &engine, std::string &line) {
    handleLoadEpd(engine, line);
}
void runEpdCommand(Engine &engine, std::string &line) {
    handleRunEpd(engine, line);
}

// "nps": the speed measurement's node count, scaled to a second.
void npsCommand(Engine &engine, std::string &) {
    printLine("info benchmark bm_nps " + uint64ToText(NPS_SCALE * handleNps(engine)));
}

// "setweight" and "setparam" are accepted and ignored.
void ignoreCommand(Engine &, std::string &) {}

// Every command word, in the order they are tested: word, handler, ends the
// program, may run inside a search, holds the input while it runs.
const CommandEntry COMMANDS[] = {
    {"quit", handleQuit, true, true, false},
    {"stop", handleStop, false, true, false},
    {"uci", handleUci, false, true, false},
    {"ucinewgame", handleUciNewGame, false, false, false},
    {"reset", handleReset, false, true, false},
    {"isready", handleIsReady, false, true, false},
    {"setoption", handleSetOption, false, false, false},
    {"showoption", handleShowOption, false, true, false},
    {"setweight", ignoreCommand, false, true, false},
    {"setparam", ignoreCommand, false, true, false},
    {"position", handlePosition, false, false, false},
    {"go", handleGo, false, false, false},
    {"ponderhit", handlePonderHit, false, true, false},
    {"analyze", handleAnalyze, false, false, false},
    {"move", handleMove, false, true, false},
    {"build-eg-epds", handleBuildEgEpds, false, true, false},
    {"print", handlePrint, false, true, false},
    {"eval", handleEval, false, true, false},
    {"verify", handleVerify, false, true, false},
    {"passers", handlePassers, false, false, true},
    {"flip", handleFlip, false, false, false},
    {"flop", handleFlop, false, false, false},
    {"evaltest", handleEvalTest, false, false, true},
    {"runepd", runEpdCommand, false, false, true},
    {"runwdlfen", ignoreTablebaseCommand, false, false, false},
    {"runcmdfile", runCommandFile, false, false, false},
    {"filterfen", ignoreTablebaseCommand, false, false, false},
    {"loadepd", loadEpdCommand, false, false, true},
    {"benchmark", handleBenchmark, false, false, true},
    {"bench", handleBench, true, false, true},
    {"nps", npsCommand, false, false, true},
    {"perft", handlePerft, false, false, false},
    {"perftTT", handlePerftTT, false, false, false},
    {"perfttt", handlePerftTT, false, false, false},
    {"ttperft", handlePerftTT, false, false, false},
    {"divide", handleDivide, false, false, false},
    {"torv70", handleTorv70, false, false, false},
    {"profile", handleProfile, false, false, true},
};

} // namespace

void reportUnknownCommand(const std::string &word) {
    printLine("Unknown command : " + word);
}

void reportIllegalMove(const std::string &word) {
    printLine("Illegal move : " + word);
}

bool refuseWhileSearching(const Engine &engine, const std::string &word) {
    if (engine.searchState == SearchState::IDLE) return false;
    printLine("Command " + word + " not supported when engine is searching ! Send stop first !");
    return true;
}

bool dispatchCommand(Engine &engine, std::string line) {
    std::vector<std::string> words;
    splitText(words, line, " ");
    const std::string &first = words[0];

    // A first word that reads as a coordinate move is played on the board.
    const Move move = textToMove(engine.board->squares, first);
    if (move != 0) {
        // Not inside a search: the board belongs to it.
        if (refuseWhileSearching(engine, first)) return true;
        Board &board = *engine.board;
        if (!board.isAmongLegalMoves(move)) {
            reportIllegalMove(first);
        } else if (!board.canRecordMove()) {
            // The game's history is full: refused with the words of the
            // "position" move list.
            printLine("Illegal move: " + first);
        } else {
            board.makeMove(move);
            // A move played by hand starts a new search generation, as "position" does.
            engine.transTable.advanceTTAge();
        }
        return true;
    }

    for (const CommandEntry &entry : COMMANDS) {
        if (first != entry.word) continue;
        // A command that changes what a running search holds never runs
        // nested inside it: the input poll of a "go" refuses it.
        if (!entry.allowedInSearch && refuseWhileSearching(engine, first)) return true;
        if (entry.handler == nullptr) break;
        std::optional<InputHold> hold;
        if (entry.holdsInput) hold.emplace(engine);
        entry.handler(engine, line);
        // A "quit" taken by a poll inside this command ends the program now.
        if (engine.quitRequested) return false;
        return !entry.endsProgram;
    }
    reportUnknownCommand(first);
    return true;
}

} // namespace zel
