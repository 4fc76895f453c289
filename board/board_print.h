// The board picture with the position's details, as the "print" command shows it.
#pragma once

#include <string>
#include <vector>

namespace zel {

class Board;

// Appends the lines of the picture and the details to the list.
void printBoard(const Board &board, std::vector<std::string> &lines);

} // namespace zel
