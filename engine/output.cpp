#include "engine/output.h"

#include "engine/engine.h"

#include <cstdio>

namespace zel {

void printLine(const std::string &text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void sendOutput(const Engine &engine, int outputClass, const std::string &text) {
    if (engine.quietOutput) return;
    if (outputClass == OUT_BESTMOVE || (outputClass & engine.options.infoFlags) != 0)
        printLine(text);
}

} // namespace zel
