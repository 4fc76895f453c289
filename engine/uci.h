// The UCI identification block and the option commands: "uci", "isready",
// "setoption" and the console listing "showoption".
#pragma once

#include "engine/options.h"

#include <string>

namespace zel {

class Engine;

// Counts of the built-in opening book, announced by "uci".
constexpr int EMBEDDED_BOOK_POSITIONS = 46387;
constexpr int EMBEDDED_BOOK_ENTRIES = 70067;

// "uci": name, author, the option list, the book size and "uciok".
void handleUci(Engine &engine, std::string &line);
// "isready": "readyok", at once, also in the middle of a search.
void handleIsReady(Engine &engine, std::string &line);
// "setoption name <name> value <value>": applies one option.
void handleSetOption(Engine &engine, std::string &line);
// "showoption": the current value of every option.
void handleShowOption(Engine &engine, std::string &line);

} // namespace zel
