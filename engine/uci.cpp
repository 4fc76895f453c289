#include "engine/uci.h"

#include "board/text_utils.h"
#include "engine/commands.h"
#include "engine/engine.h"
#include "engine/output.h"

#include <vector>

namespace zel {

namespace {

// "true" or "false" for a flag.
const char *boolText(bool value) {
    return value ? "true" : "false";
}

// Sets or clears one output class in the info flags.
void setInfoFlag(Engine &engine, int outputClass, bool on) {
    if (on)
        engine.options.infoFlags |= outputClass;
    else
        engine.options.infoFlags &= ~outputClass;
}

} // namespace

void handleUci(Engine &engine, std::string &) {
    const int flags = engine.options.infoFlags;
    printLine("id name " + buildEngineName());
    printLine("id author Marnovik");
    printLine("option name Ponder type check default true");
    printLine("option name Hash type spin default " + intToText(DEFAULT_HASH_MB) +
              " min 1 max 8192");
    printLine("option name OwnBook type check default true");
    printLine("option name BookName type string default medium.zbk");
    printLine("option name infoSearch type check default true");
    printLine("option name infoCurrMove type check default false");
    printLine("option name CommandFile type string default");
    printLine("option name UCI_AnalyseMode type check default false");
    printLine(std::string("option name infoStats type check default ") +
              boolText(flags & OUT_STATS));
    printLine(std::string("option name infoShortStats type check default ") +
              boolText(flags & OUT_SHORT_STATS));
    printLine("info book positions " + intToText(EMBEDDED_BOOK_POSITIONS) + " moves " +
              intToText(EMBEDDED_BOOK_ENTRIES));
    printLine("uciok");
}

void handleIsReady(Engine &, std::string &) {
    printLine("readyok");
}

void handleSetOption(Engine &engine, std::string &line) {
    std::vector<std::string> words;
    splitText(words, line, " ");
    if (words.size() < 5) {
        printLine("Usage: setoption name <name> value <value>");
        handleShowOption(engine, line);
        return;
    }
    if (words[1] != "name") return;
    // One word of name and one of value: a value cannot hold a blank.
    const std::string &name = words[2];
    const std::string &value = words[4];
    const bool isTrue = value == "true";

    if (name == "infoSearch") setInfoFlag(engine, OUT_SEARCH, isTrue);
    if (name == "infoCurrMove") setInfoFlag(engine, OUT_CURRMOVE, isTrue);
    if (name == "infoStats") setInfoFlag(engine, OUT_STATS, isTrue);
    if (name == "infoShortStats") setInfoFlag(engine, OUT_SHORT_STATS, isTrue);
    if (name == "Ponder") engine.options.ponder = isTrue;
    if (name == "Hash") {
        engine.options.hashMb = textToIntOr(value, DEFAULT_HASH_MB);
        // The table clamps the size to 1..8192 MB and rounds it down to a power of two.
        engine.transTable.resizeTT(engine.options.hashMb);
    }
    if (name == "OwnBook") engine.options.ownBook = isTrue;
    if (name == "BookName") {
        engine.options.bookName = fileExists(value) ? value : "";
        if (engine.options.bookName.empty()) printLine("File: " + value + " not found");
    }
    if (name == "CommandFile") {
        if (fileExists(value))
            dispatchCommand(engine, "runcmdfile " + value + " -q");
        else
            printLine("File: " + value + " not found");
    }
    if (name == "UCI_AnalyseMode") engine.options.analyseMode = isTrue;
}

void handleShowOption(Engine &engine, std::string &) {
    const EngineOptions &o = engine.options;
    printLine(std::string("option name Ponder type check default true value ") +
              boolText(o.ponder));
    printLine("option name Hash type spin default " + intToText(DEFAULT_HASH_MB) +
              " min 1 max 8192 value " + intToText(o.hashMb));
    printLine(std::string("option name OwnBook type check default true value ") +
              boolText(o.ownBook));
    printLine("option name BookName type string default medium.zbk value " + o.bookName);
    printLine(std::string("option name UCI_AnalyseMode type check default false value ") +
              boolText(o.analyseMode));
    printLine(std::string("option name infoSearch type check default true value ") +
              boolText(o.infoFlags & OUT_SEARCH));
    printLine(std::string("option name infoCurrMove type check default false value ") +
              boolText(o.infoFlags & OUT_CURRMOVE));
    printLine(std::string("option name infoStats type check default false value ") +
              boolText(o.infoFlags & OUT_STATS));
    printLine(std::string("option name infoShortStats type check default true value ") +
              boolText(o.infoFlags & OUT_SHORT_STATS));
}

} // namespace zel
