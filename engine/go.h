// "go": reads the search limits from its words and runs the search;
// "ponderhit" during a ponder search.
#pragma once

#include "engine/time_control.h"

#include <string>

namespace zel {

class Engine;

// Value of "movestogo" and "movetime" when the word after them is no number.
constexpr int GO_NO_VALUE = 9999999;
// Depth taken when the word after "depth" is no number.
constexpr int GO_UNREADABLE_DEPTH = 4;

// Reads the words of a "go" line after the command word.
GoParameters parseGoParameters(std::string &line);

// "go": searches the current position and sends "bestmove".
void handleGo(Engine &engine, std::string &line);
// "ponderhit": the running ponder search goes on as a normal timed search.
void handlePonderHit(Engine &engine, std::string &line);

} // namespace zel
