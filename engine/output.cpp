/*
 * Every line goes through printLine, which writes and flushes it to standard output at once, or
 * queues it while output is held; releaseOutput prints its first line ahead of the queue, then
 * drains it. sendOutput filters search lines by the quiet flag and the info flags.
 */
#include "engine/output.h"

#include "board/table_block.h"
#include "engine/engine.h"

#include <cstdio>
#include <vector>

namespace zel {

namespace {

// Lines printed while output is held, in order.
bool outputHeld = false;
// Only releaseOutput empties this queue, so held lines wait until a release.
std::vector<std::string> heldLines;

// The line and its end on standard output, at once.
void writeLine(const std::string &text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

void printLine(const std::string &text) {
    if (outputHeld)
        heldLines.push_back(text);
    else
        writeLine(text);
}

void holdOutput() {
    outputHeld = true;
}

void releaseOutput(const std::string &firstLine) {
    outputHeld = false;
    writeLine(firstLine);
    for (const std::string &line : heldLines)
        writeLine(line);
    heldLines.clear();
}

void reportTableShortfall(const std::string &table, std::uint64_t wantedBytes,
                          std::uint64_t usedBytes) {
    if (usedBytes >= wantedBytes) return;
    printLine("info string Not enough memory for " + table + " of " + memorySizeText(wantedBytes) +
              ", using " + memorySizeText(usedBytes));
}

void sendOutput(const Engine &engine, int outputClass, const std::string &text) {
    // Quiet output drops every class, even the best move.
    if (engine.quietOutput) return;
    // With the default flags 18 (OUT_SEARCH | OUT_SHORT_STATS), classes 2 and 16 print while 4 and
    // 8 are dropped; OUT_BESTMOVE passes whatever the flags are.
    if (outputClass == OUT_BESTMOVE || (outputClass & engine.options.infoFlags) != 0)
        printLine(text);
}

} // namespace zel
