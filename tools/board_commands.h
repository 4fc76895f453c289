// Console commands that show and transform the board: "print", "flip", "flop".
#pragma once

#include <string>

namespace zel {

class Engine;

// "print": the board picture with the position's details.
void handlePrint(Engine &engine, std::string &line);
// "flip": the colour-swapped twin of the position.
void handleFlip(Engine &engine, std::string &line);
// "flop": the left-right mirrored twin of the position, without castling rights.
void handleFlop(Engine &engine, std::string &line);

} // namespace zel
