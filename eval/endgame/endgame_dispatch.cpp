// Endgame knowledge by endgame id: known draws and specialised scores that
// replace the normal evaluation.
//
// Not written yet: every endgame goes on to the normal evaluation until it is.
#include "eval/evaluator.h"

namespace zel {

// True when the endgame knowledge decides the evaluation; never for now.
bool Evaluator::probeEndgameKnowledge(int &) { return false; }

} // namespace zel
