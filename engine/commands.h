// The one command dispatcher for standard input and command files. The
// handlers split their lines with splitText (board/text_utils.h).
#pragma once

#include "board/text_utils.h"

#include <string>
#include <vector>

namespace zel {

class Engine;

// Runs one input line; false means the program is to end.
bool dispatchCommand(Engine &engine, std::string line);

// While a "go" runs (its ponder or infinite wait included) prints
// "Command " + word + " not supported when engine is searching ! Send stop first !"
// and returns true; otherwise prints nothing and returns false.
bool refuseWhileSearching(const Engine &engine, const std::string &word);

// "Unknown command : " + word.
void reportUnknownCommand(const std::string &word);
// "Illegal move : " + word.
void reportIllegalMove(const std::string &word);

} // namespace zel
