// The "move" console command: how a move word is packed.
#pragma once

#include <string>

namespace zel {

class Engine;

// "move": the fields of one fixed move word (an en-passant capture b5xc6),
// whatever follows the word on the line.
void handleMove(Engine &engine, std::string &line);

} // namespace zel
