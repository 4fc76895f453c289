// The program's constant name tables: squares, pieces, colours, endgame ids
// and the letters of the move texts.
#pragma once

namespace zel {

extern const char *const COLOR_NAMES[2];
extern const char *const PIECE_SHORT_NAMES[13];
extern const char *const PIECE_NAMES[13];
extern const char *const SAN_PIECE_LETTERS[13];
extern const char *const PROMOTION_LETTERS[14];
extern const char *const SQUARE_NAMES[65];
extern const char *const ENDGAME_ID_NAMES[41];

// Piece kind of an upper-case piece letter: P 1, N 2, B 3, R 4, Q 5, K 6; 0 for any other.
int pieceKindOfLetter(char letter);

} // namespace zel
