// The current values of the engine's UCI options.
#pragma once

#include <string>

namespace zel {

struct EngineOptions {
    int hashMb = 128;
    int infoFlags = 18; // OUT_SEARCH and OUT_SHORT_STATS
    bool ponder = false;
    bool ownBook = true;
    bool analyseMode = false;
    std::string bookName;
};

} // namespace zel
