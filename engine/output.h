// The one line writer and the output gate for the search's own lines.
#pragma once

#include <cstdint>
#include <string>

namespace zel {

class Engine;

// Classes of search output; a class is printed when its bit is set in the info flags.
enum OutputClass : int {
    OUT_BESTMOVE = 1, // always printed
    OUT_SEARCH = 2,
    OUT_CURRMOVE = 4,
    OUT_STATS = 8,
    OUT_SHORT_STATS = 16,
};

// Writes the text and a line end to standard output and flushes at once;
// while output is held, keeps the line for later instead.
void printLine(const std::string &text);
// Holds back every line printed from now on (the start-up notes, which must
// not come before the banner).
void holdOutput();
// Prints the first line, then the lines held back in their order, and ends the hold.
void releaseOutput(const std::string &firstLine);
// "info string Not enough memory for " + table + " of " + wanted + ", using "
// + used, when a table got less memory than it wanted.
void reportTableShortfall(const std::string &table, std::uint64_t wantedBytes,
                          std::uint64_t usedBytes);

// Prints a line of the search when its class is enabled and output is not quiet.
void sendOutput(const Engine &engine, int outputClass, const std::string &text);

} // namespace zel
