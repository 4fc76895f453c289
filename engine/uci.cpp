#include "engine/uci.h"

#include "board/text_utils.h"
#include "engine/commands.h"
#include "engine/engine.h"
#include "engine/input_file.h"
#include "engine/output.h"

#include <vector>

namespace zel {

namespace {

enum class OptionType { CHECK, SPIN, STRING };

// The place in the "showoption" listing of an option it does not list.
constexpr int NOT_LISTED = -1;

// One UCI option: how "uci" announces it, where "showoption" lists it with
// its value, and what "setoption" does with a value.
struct UciOption {
    const char *name;
    OptionType type;
    // The announced default; a spin option announces DEFAULT_HASH_MB.
    const char *defaultText;
    // The output class a check option switches in the info flags, 0 for none.
    int infoFlag;
    // "uci" announces the current state of the info flag as the default.
    bool uciShowsCurrentFlag;
    int listPosition; // line of the "showoption" listing, or NOT_LISTED
    // The current value as "showoption" gives it (info flags are read directly).
    std::string (*valueText)(const Engine &engine);
    // Applies a "setoption" value (info flags are set directly).
    void (*apply)(Engine &engine, const std::string &value);
};

// Spin bounds of the one spin option, Hash.
constexpr int HASH_MIN_MB = 1;
constexpr int HASH_MAX_MB = 8192;

// "true" or "false" for a flag.
std::string boolText(bool value) {
    return value ? "true" : "false";
}

// Every option, in the order "uci" announces them.
const UciOption OPTIONS[] = {
    {"Ponder", OptionType::CHECK, "true", 0, false, 0,
     [](const Engine &e) { return boolText(e.options.ponder); },
     [](Engine &e, const std::string &v) { e.options.ponder = v == "true"; }},
    {"Hash", OptionType::SPIN, nullptr, 0, false, 1,
     [](const Engine &e) { return intToText(e.options.hashMb); },
     [](Engine &e, const std::string &v) {
         e.options.hashMb = textToIntOr(v, DEFAULT_HASH_MB);
         // The table clamps the size to 1..8192 MB and rounds it down to a power of two.
         e.transTable.resizeTT(e.options.hashMb);
     }},
    {"OwnBook", OptionType::CHECK, "true", 0, false, 2,
     [](const Engine &e) { return boolText(e.options.ownBook); },
     [](Engine &e, const std::string &v) { e.options.ownBook = v == "true"; }},
    {"BookName", OptionType::STRING, "medium.zbk", 0, false, 3,
     [](const Engine &e) { return e.options.bookName; },
     [](Engine &e, const std::string &v) {
         // A name that is no file empties the option and says so.
         e.options.bookName = fileExists(v) ? v : "";
         if (e.options.bookName.empty()) printLine("File: " + v + " not found");
     }},
    {"infoSearch", OptionType::CHECK, "true", OUT_SEARCH, false, 5, nullptr, nullptr},
    {"infoCurrMove", OptionType::CHECK, "false", OUT_CURRMOVE, false, 6, nullptr, nullptr},
    {"CommandFile", OptionType::STRING, "", 0, false, NOT_LISTED, nullptr,
     [](Engine &e, const std::string &v) {
         if (fileExists(v))
             dispatchCommand(e, "runcmdfile " + v + " -q");
         else
             printLine("File: " + v + " not found");
     }},
    {"UCI_AnalyseMode", OptionType::CHECK, "false", 0, false, 4,
     [](const Engine &e) { return boolText(e.options.analyseMode); },
     [](Engine &e, const std::string &v) { e.options.analyseMode = v == "true"; }},
    {"infoStats", OptionType::CHECK, "false", OUT_STATS, true, 7, nullptr, nullptr},
    {"infoShortStats", OptionType::CHECK, "true", OUT_SHORT_STATS, true, 8, nullptr, nullptr},
};

// "option name <name> type <type> default[ <default>][ min 1 max 8192]", with
// the default given.
std::string optionLine(const UciOption &option, const std::string &defaultText) {
    static const char *const TYPE_NAMES[] = {"check", "spin", "string"};
    std::string line = std::string("option name ") + option.name + " type " +
                       TYPE_NAMES[static_cast<int>(option.type)] + " default";
    if (!defaultText.empty()) line += " " + defaultText;
    if (option.type == OptionType::SPIN)
        line += " min " + intToText(HASH_MIN_MB) + " max " + intToText(HASH_MAX_MB);
    return line;
}

// The default an option is announced with: the fixed one, or the current
// info flag where "uci" follows it.
std::string announcedDefault(const UciOption &option, const Engine &engine, bool forUci) {
    if (option.type == OptionType::SPIN) return intToText(DEFAULT_HASH_MB);
    if (forUci && option.uciShowsCurrentFlag)
        return boolText((engine.options.infoFlags & option.infoFlag) != 0);
    return option.defaultText;
}

// The current value of an option as text.
std::string currentValue(const UciOption &option, const Engine &engine) {
    if (option.infoFlag != 0) return boolText((engine.options.infoFlags & option.infoFlag) != 0);
    return option.valueText(engine);
}

// Applies a "setoption" value to one option.
void applyOption(const UciOption &option, Engine &engine, const std::string &value) {
    if (option.infoFlag == 0) {
        option.apply(engine, value);
    } else if (value == "true") {
        engine.options.infoFlags |= option.infoFlag;
    } else {
        engine.options.infoFlags &= ~option.infoFlag;
    }
}

} // namespace

void handleUci(Engine &engine, std::string &) {
    printLine("id name " + buildEngineName());
    printLine("id author Marnovik");
    for (const UciOption &option : OPTIONS)
        printLine(optionLine(option, announcedDefault(option, engine, true)));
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
    // One word of name and one of value: a value cannot hold a blank. An
    // unknown name changes nothing and prints nothing.
    for (const UciOption &option : OPTIONS)
        if (words[2] == option.name) applyOption(option, engine, words[4]);
}

void handleShowOption(Engine &engine, std::string &) {
    for (int position = 0;; ++position) {
        const UciOption *listed = nullptr;
        for (const UciOption &option : OPTIONS)
            if (option.listPosition == position) listed = &option;
        if (listed == nullptr) return;
        printLine(optionLine(*listed, announcedDefault(*listed, engine, false)) + " value " +
                  currentValue(*listed, engine));
    }
}

} // namespace zel
