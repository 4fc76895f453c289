#include "board/names.h"

namespace zel {

const char *const COLOR_NAMES[2] = {"White", "Black"};

const char *const PIECE_SHORT_NAMES[13] = {"  ", "WP", "WN", "WB", "WR", "WQ", "WK",
                                           "BP", "BN", "BB", "BR", "BQ", "BK"};

const char *const PIECE_NAMES[13] = {"  ",      "W_PAWN",  "W_KNIGHT", "W_BISHOP", "W_ROOK",
                                     "W_QUEEN", "W_KING",  "B_PAWN",   "B_KNIGHT", "B_BISHOP",
                                     "B_ROOK",  "B_QUEEN", "B_KING"};

// Pawns have no letter in SAN; an empty square prints as one blank.
const char *const SAN_PIECE_LETTERS[13] = {" ", "",  "N", "B", "R", "Q", "K",
                                           "",  "N", "B", "R", "Q", "K"};

// Indexed by the code of the piece a pawn promotes to; "x" where no promotion exists.
const char *const PROMOTION_LETTERS[14] = {"x", "x", "n", "b", "r", "q", "x",
                                           "x", "n", "b", "r", "q", "x", "x"};

const char *const SQUARE_NAMES[65] = {
    "a1", "b1", "c1", "d1", "e1", "f1", "g1", "h1", "a2", "b2", "c2", "d2", "e2",
    "f2", "g2", "h2", "a3", "b3", "c3", "d3", "e3", "f3", "g3", "h3", "a4", "b4",
    "c4", "d4", "e4", "f4", "g4", "h4", "a5", "b5", "c5", "d5", "e5", "f5", "g5",
    "h5", "a6", "b6", "c6", "d6", "e6", "f6", "g6", "h6", "a7", "b7", "c7", "d7",
    "e7", "f7", "g7", "h7", "a8", "b8", "c8", "d8", "e8", "f8", "g8", "h8", "er"};

// The names are also the material signatures the endgame-id map is built from:
// the men up to the second "K" are one side's, the rest the other side's.
const char *const ENDGAME_ID_NAMES[41] = {
    "UNKNOWN", "KK",    "KNK",   "KBK",   "KRK",   "KQK",   "KPK",   "KNKN",  "KPKP",
    "KBKN",    "KBKB",  "KNNK",  "KBNK",  "KBBK",  "KRKP",  "KRKN",  "KRKB",  "KRKR",
    "KBKP",    "KNKP",  "KBPK",  "KQKP",  "KQKR",  "KQKQ",  "KNNKN", "KNNKB", "KBPKP",
    "KBNKN",   "KBNKB", "KBBKN", "KBBKB", "KNNKR", "KBNKR", "KBBKR", "KRNKR", "KRBKR",
    "KRPKR",   "KBPPK", "KPPKP", "KPPKN", "KPPKB"};

int pieceKindOfLetter(char letter) {
    switch (letter) {
    case 'P':
        return 1;
    case 'N':
        return 2;
    case 'B':
        return 3;
    case 'R':
        return 4;
    case 'Q':
        return 5;
    case 'K':
        return 6;
    default:
        return 0;
    }
}

} // namespace zel
