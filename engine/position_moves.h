// The move list of the "position" command.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zel {

class Board;

// Plays words[first], words[first + 1], ... in turn: each legal coordinate
// move is made; an unreadable or illegal one, or one that the game's history
// has no room for, is reported with "Illegal move: " + word and skipped.
void playPositionMoves(Board &board, const std::vector<std::string> &words, std::size_t first);

} // namespace zel
