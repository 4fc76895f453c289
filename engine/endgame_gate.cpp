#include "engine/endgame_gate.h"

namespace zel {

bool probeEndgameGate(Engine &, bool, int &) {
    // The bitbase, table and draw-recogniser probes are not wired yet: every
    // endgame is searched like any other position.
    return false;
}

} // namespace zel
