// The opening book as text, turned into book records with the engine's own
// keys and move words: each line's path is replayed from the start position.
#pragma once

#include "engine/opening_book.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace zel {

class Board;

// Most moves one book position may list.
constexpr int MAX_BOOK_MOVES_PER_POSITION = 11;

// Reads lines "<path> : <move> <weight> ... # <FEN>" and appends their
// records in line order. False, with the error naming the line, on an illegal
// move, a FEN whose key is not the replayed one, a repeated position, bad
// weights or a bad number of moves.
bool convertBookText(std::istream &in, Board &board, std::vector<BookEntry> &entries,
                     std::string &error);
// Orders the records by key read as a signed number; each position's moves
// keep their order.
void sortBookEntries(std::vector<BookEntry> &entries);
// The C++ source of the built-in book.
void writeBookSource(std::ostream &out, const std::vector<BookEntry> &entries);

} // namespace zel
