// The one command dispatcher for standard input and command files, and the
// line splitter that the handlers share.
#pragma once

#include <string>
#include <vector>

namespace zel {

class Engine;

// Cuts the trailing blanks and tabs of the text (in place), then appends its
// pieces between delimiters to the vector; two delimiters in a row give an
// empty piece.
void splitText(std::vector<std::string> &pieces, std::string &text, const std::string &delimiter);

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
