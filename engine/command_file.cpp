#include "engine/command_file.h"

#include "board/text_utils.h"
#include "engine/commands.h"
#include "engine/engine.h"
#include "engine/input_file.h"
#include "engine/output.h"

#include <vector>

namespace zel {

namespace {

// Command files being run right now, one inside the other.
int runningDepth = 0;

// Counts a command file as running for the lifetime of the guard.
struct DepthGuard {
    DepthGuard() { ++runningDepth; }
    ~DepthGuard() { --runningDepth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;
};

} // namespace

int handleRunCmdFile(Engine &engine, std::string &line) {
    std::vector<std::string> words;
    splitText(words, line, " ");
    // 1. A file name is needed.
    if (words.size() < 2) {
        printLine("usage: runCmdFile <filename> [-q]");
        return -1;
    }
    const std::string &name = words[1];
    const bool quiet = words.size() == 3 && words[2] == "-q";
    // 2. A file that runs itself, directly or through others, stops here.
    if (runningDepth >= MAX_COMMAND_FILE_DEPTH) {
        printLine("Command files nested too deep, not running " + name);
        return -1;
    }
    InputFile file(name);
    if (!file.is_open()) {
        printLine("File " + name + " not found");
        return -1;
    }
    if (!quiet) printLine("Running commands from file " + name + " ...");

    // 3. Every line of three or more characters goes to the dispatcher as if
    //    typed; its verdict is ignored, so "quit" or "bench" in a file do not
    //    end the program. A "quit" taken by a search the file started does:
    //    the run ends here and the program after it.
    const DepthGuard guard;
    int executed = 0;
    std::string command;
    bool tooLong = false;
    while (readBoundedLine(file, command, MAX_COMMAND_FILE_LINE, tooLong)) {
        if (tooLong) {
            printLine("Command file line too long: only lines of up to " +
                      std::to_string(MAX_COMMAND_FILE_LINE) + " characters are run !");
            continue;
        }
        if (command.size() <= SKIPPED_COMMAND_LENGTH) continue;
        ++executed;
        dispatchCommand(engine, command);
        if (engine.quitRequested) break;
    }
    if (!quiet && !engine.quitRequested) printLine("Executed " + intToText(executed) + " commands");
    return 0;
}

} // namespace zel
