// Moves as text: coordinate notation (UCI), standard algebraic notation as
// EPD files give it, the short and long algebraic forms of the console
// reports, and the list of the game's moves.
#pragma once

#include "board/types.h"

#include <string>

namespace zel {

class Board;

// Coordinate notation: "e2e4", "e7e8q"; castling is the king's move "e1g1".
std::string moveToText(Move move);
// The move word a coordinate text names on the square array, 0 when the text
// is not a coordinate move. Legality is not tested.
Move textToMove(const int *squares, const std::string &text);
// The coordinate text of the move a SAN text names for the side to move, or
// the empty text when none is found. Pins and checks are not considered.
std::string sanToMoveText(const Board &board, const std::string &text);
// Short algebraic form: "Nf3", "Bxe5", "ed" for a pawn capture, "e8q".
std::string moveToShortSan(Move move);
// Long algebraic form: "Ng1 f3", "e4xd5", "e7 e8q", "O-O", "O-O-O".
std::string moveToLongAlgebraic(Move move);
// The moves of the history in coordinate notation, separated by blanks.
std::string playedMovesText(const Board &board);

} // namespace zel
