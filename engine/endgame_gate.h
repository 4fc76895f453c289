// The endgame knowledge consulted by both searches before they search a node
// whose material has a known endgame id.
#pragma once

namespace zel {

class Engine;

// True, with the node's score in `score`, when the endgame knowledge decides
// the current position (a draw, a table score); false when the node is to be
// searched. The main search and quiescence take the same steps.
bool probeEndgameGate(Engine &engine, int &score);

} // namespace zel
