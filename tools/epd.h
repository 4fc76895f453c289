// Positions with an expected best move as EPD lines: the FEN without its two
// clock fields, then " bm " and the best move in SAN, then operations cut by
// ";", such as the id and a "c0" list of other moves with their points.
// The readers set the board from a line and give back its moves; the built-in
// suite is ten such lines.
#pragma once

#include "board/types.h"

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace zel {

class Board;

// One EPD line, as text.
using EpdRecord = std::string;

// Points given to the best move, whatever a c0 list says of it.
constexpr int EPD_BEST_MOVE_POINTS = 10;
// At most this many alternative moves are read from a c0 list.
constexpr int EPD_MAX_ALTERNATIVES = 5;
// Points sit above the 23 bits of the move in a move word with points.
constexpr int EPD_POINTS_SHIFT = 23;
constexpr Move EPD_MOVE_MASK = (Move{1} << EPD_POINTS_SHIFT) - 1;

// Longest EPD line read; a longer one is skipped (no FEN is that long).
constexpr std::size_t MAX_EPD_LINE = 65536;

constexpr int INTERNAL_EPD_COUNT = 10;
// Ten positions of the "Undermine" theme, each with its best move and three
// or four scored alternatives; used by "evaltest" without a file and by the
// benchmark.
extern const char *const InternalEpdSuite[INTERNAL_EPD_COUNT];

// Sets the board to the line's position and returns its best move (23 bits),
// or 0 when the line cannot be read or the best move is no legal move there.
Move parseEpdBestMove(Board &board, const EpdRecord &line);
// As parseEpdBestMove, with 10 points above the best move (also when it is 0);
// the c0 moves other than the best move go into alternatives, from its first
// element on, as points above the move (0 for a text that is no legal move).
// Elements not written keep their values. 0 when the line cannot be read.
Move parseEpdWithAlternatives(Board &board, const EpdRecord &line,
                              Move (&alternatives)[EPD_MAX_ALTERNATIVES]);
// The text of the line's id "..." operation; empty when it has none.
std::string epdIdText(const EpdRecord &line);

// Appends every line of the stream that reads as a position, unchanged but
// for a CR before its LF; a line longer than MAX_EPD_LINE is skipped without
// keeping its bytes.
void readFenLines(std::istream &in, std::vector<std::string> &lines);

} // namespace zel
