// The new-game commands: "ucinewgame" starts a game from the start position
// with an empty transposition table and empty evaluation caches; "reset" does
// the same and leaves the table empty even of book moves.
#pragma once

#include <string>

namespace zel {

class Engine;

// "ucinewgame": start position, fresh history, cleared table and caches, the
// random generator seeded for the book draw. Refused while a search runs.
void handleUciNewGame(Engine &engine, std::string &line);
// "reset": "ucinewgame" (refusal included), then the table cleared again in
// any case, so that no book move is left in it.
void handleReset(Engine &engine, std::string &line);

} // namespace zel
