#include "engine/engine.h"

#include "board/board.h"
#include "engine/output.h"
#include "engine/principal_variation.h"
#include "engine/search_params.h"
#include "eval/endgame/endgame_tables.h"
#include "eval/evaluator.h"
#include "eval/weights.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace zel {

Engine::Engine() {
    // The input thread runs from here on; lines typed during the rest of the
    // start-up wait in its mailbox and are handled once the command loop runs.
    // The transposition table starts at 1 MB (its constructor).
    std::memset(historyScores, 0, sizeof historyScores);
    board = new Board();
    // The three-man bitbases: the long step of the start-up.
    endgameTables = new EndgameTables(board);
    evaluator = new Evaluator(board, endgameTables, historyScores);
    pvRecord = new PvRecord();
    initEvalParameters();
    initSearchParameters();
    options.bookName = fileExists("medium.zbk") ? "medium.zbk" : "";
    transTable.resizeTT(options.hashMb);
    quietOutput = 0;
    printLine(buildEngineName() + " [" + VERSION_DATE + "]");
}

Engine::~Engine() {
    delete endgameTables;
    delete pvRecord;
    delete evaluator;
    delete board;
    storedEpdList.clear();
    options.bookName.clear();
    // The transposition table's block is freed next, and the input reader last,
    // as the members declared first.
}

std::string buildEngineName() {
    std::string name = std::string(PRODUCT_NAME) + " " + std::to_string(VERSION_MAJOR) + "." +
                       std::to_string(VERSION_MINOR) + " v" + std::to_string(BUILD_NUMBER);
    const std::string tag = BUILD_TAG;
    if (tag == "DEBUG")
        name += " [DEBUG-VC]";
    else if (!tag.empty())
        name += " [" + tag + "]";
    return name + BUILD_LABEL;
}

bool fileExists(const std::string &fileName) {
    // A directory opens for reading on some systems but holds no lines.
    std::error_code error;
    if (std::filesystem::is_directory(fileName, error)) return false;
    std::ifstream file(fileName);
    return file.is_open();
}

} // namespace zel
