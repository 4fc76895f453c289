// The current values of the engine's UCI options.
#pragma once

#include "engine/output.h"

#include <string>

namespace zel {

// The Hash size at start-up, also announced as its default, in megabytes.
constexpr int DEFAULT_HASH_MB = 128;
// Output classes printed at start-up: the iteration lines and the final statistics.
constexpr int DEFAULT_INFO_FLAGS = OUT_SEARCH | OUT_SHORT_STATS;

struct EngineOptions {
    int hashMb = DEFAULT_HASH_MB;
    int infoFlags = DEFAULT_INFO_FLAGS; // bit set of the OutputClass values printed
    bool ponder = false;
    bool ownBook = true;
    bool analyseMode = false;
    std::string bookName;
};

} // namespace zel
