// Positions as FEN text: the shape test, the set-up from text and the text of
// the board's position.
#pragma once

#include <string>

namespace zel {

class Board;

// 0 when the text has the shape of a FEN, -1 otherwise. Changes nothing.
int checkFen(const std::string &text);
// 0 when the board now holds the position of the text with a history of one
// entry; -1 when the text was rejected and the previous position stands with
// its whole history (the moves played and their repetitions).
int setFen(Board &board, const std::string &text);
// FEN of the board's position.
std::string toFen(const Board &board);

} // namespace zel
