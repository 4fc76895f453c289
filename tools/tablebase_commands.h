// Console commands that need endgame tablebases, which this build does not
// include: "build-eg-epds" says so, "runwdlfen" and "filterfen" are accepted
// and do nothing.
#pragma once

#include <string>

namespace zel {

class Engine;

// "build-eg-epds": would write EPD files of endgame positions scored by the
// tablebases; without them it only says that they are missing.
void handleBuildEgEpds(Engine &engine, std::string &line);
// "runwdlfen" and "filterfen": accepted without a word, so they are not
// reported as unknown commands.
void ignoreTablebaseCommand(Engine &engine, std::string &line);

} // namespace zel
