#include "engine/engine.h"

#include "board/board.h"
#include "engine/output.h"

#include <fstream>

namespace zel {

Engine::Engine() {
    // The input thread runs from here on; lines typed during the rest of the
    // start-up wait in its mailbox and are handled once the command loop runs.
    board = new Board();
    options.bookName = fileExists("medium.zbk") ? "medium.zbk" : "";
    quietOutput = 0;
    printLine(buildEngineName() + " [" + VERSION_DATE + "]");
}

Engine::~Engine() {
    delete board;
    storedEpdList.clear();
    options.bookName.clear();
    // The input reader is destroyed last, as the last member declared first.
}

std::string buildEngineName() {
    std::string name = std::string(PRODUCT_NAME) + " " + std::to_string(VERSION_MAJOR) + "." +
                       std::to_string(VERSION_MINOR) + " v" + std::to_string(BUILD_NUMBER);
    const std::string tag = BUILD_TAG;
    if (tag == "DEBUG") name += " [DEBUG-VC]";
    else if (!tag.empty()) name += " [" + tag + "]";
    return name + BUILD_LABEL;
}

bool fileExists(const std::string &fileName) {
    std::ifstream file(fileName);
    return file.is_open();
}

} // namespace zel
