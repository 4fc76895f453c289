// Console commands about the evaluation: "eval" and "verify", and the
// tablebase words this build accepts without the tablebases.
#pragma once

#include <string>

namespace zel {

class Engine;

// "verify": dumps the run-time piece-square tables of the six White pieces.
void handleVerify(Engine &engine, std::string &line);
// "eval": the detailed evaluation report, which this build does not have.
void handleEval(Engine &engine, std::string &line);

} // namespace zel
