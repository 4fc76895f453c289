/*
 * Tablebase commands without tablebase support: one reports the lack, the other silently accepts
 * its line.
 */
#include "tools/tablebase_commands.h"

#include "engine/output.h"

namespace zel {

void handleBuildEgEpds(Engine &, std::string &) {
    printLine("Gaviota TableBase Support required but not compiled");
}

void ignoreTablebaseCommand(Engine &, std::string &) {}

} // namespace zel
