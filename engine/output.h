// The one line writer and the output gate for the search's own lines.
#pragma once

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

// Writes the text and a line end to standard output and flushes at once.
void printLine(const std::string &text);

// Prints a line of the search when its class is enabled and output is not quiet.
void sendOutput(const Engine &engine, int outputClass, const std::string &text);

} // namespace zel
