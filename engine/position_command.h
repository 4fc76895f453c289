// The "position" command: the board from the start position or a FEN.
#pragma once

#include <string>

namespace zel {

class Engine;

// "position startpos|fen <FEN> [moves ...]"; prints its own messages.
void handlePosition(Engine &engine, std::string &line);

} // namespace zel
