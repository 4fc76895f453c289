// The evaluator's block of precomputed square masks: king neighbourhoods,
// pawn spans, files, king shelter rows and the distance table. They depend
// only on the geometry of the board and are filled once per evaluator.
#pragma once

#include "board/types.h"

#include <cstdint>

namespace zel {

// Roles of the three king-shelter squares on the rank in front of a castled king.
enum ShelterSlot : int {
    SHELTER_EDGE = 0,     // the a- or h-file square
    SHELTER_DIAGONAL = 1, // the b- or g-file square, on a long diagonal
    SHELTER_INNER = 2,    // the c- or f-file square
};

// The rows of kingRows.
enum KingRow : int {
    KING_ROW_TWO_AHEAD = 0, // three squares two ranks ahead
    KING_ROW_AHEAD = 1,     // three squares one rank ahead
    KING_ROW_BEHIND = 2,    // three squares one rank behind and the two beside
    KING_ROW_ALL = 3,       // the union of the three
};

// "Ahead" is toward rank 8 for the White copy, toward rank 1 for the Black copy.
struct EvalTables {
    Bitboard kingRows[2][64][4];
    Bitboard box5x5[64];       // king distance <= 2, the square included
    Bitboard box7x7[64];       // king distance <= 3, the square included
    Bitboard box3x3Ahead[64];  // 3 x 3 block centred three ranks up; empty above rank 5
    Bitboard box3x3Behind[64]; // 3 x 3 block centred three ranks down; empty below rank 4
    Bitboard fileSquares[64];
    Bitboard rankSquares[64];
    Bitboard adjacentFiles[64]; // the whole files to the left and right
    Bitboard leftFile[64];
    Bitboard rightFile[64];
    Bitboard outerFile[64];         // b-d: the file to the left, e-g: to the right, a and h: none
    Bitboard passedSpan[2][64];     // ahead on the own and the adjacent files
    Bitboard supportSquares[2][64]; // behind on the adjacent files, and beside
    Bitboard adjacentFilesSouth[64];
    Bitboard adjacentFilesNorth[64];
    Bitboard pawnAttacksFromStop[2][64];
    int distanceTable[64][64];
    Bitboard holeRanks[2];     // ranks 3-4 (White), 5-6 (Black)
    Bitboard shelterRow1[64];  // shelter pawns' home rank in front of a castled king
    Bitboard shelterRow2[64];  // the rank beyond it
    int shelterSquares[64][3]; // the squares of shelterRow1 by ShelterSlot, 64 for none
    Bitboard pawnSupportZone[2][64];
    Bitboard diagonalShadow[2][64];
    Bitboard lowerLeftRays[64];
    Bitboard lowerRightRays[64];
};

// Clears the block and fills every mask.
void fillEvalTables(EvalTables &tables);

// Constant square sets of the evaluation.
constexpr Bitboard FILE_A_BITS = 0x0101010101010101ULL;
constexpr Bitboard RANK_1_BITS = 0xFFULL;
constexpr Bitboard LIGHT_SQUARES = 0x55AA55AA55AA55AAULL;
constexpr Bitboard DARK_SQUARES = ~LIGHT_SQUARES;
constexpr Bitboard FILES_A_TO_D = 0x0F0F0F0F0F0F0F0FULL;
constexpr Bitboard FILES_E_TO_H = 0xF0F0F0F0F0F0F0F0ULL;
constexpr Bitboard CORNER_BLOCKS = 0xC3C3000000000000ULL | 0xC3C3ULL;
constexpr Bitboard CROSS =
    (FILE_A_BITS << 3) | (FILE_A_BITS << 4) | (RANK_1_BITS << 24) | (RANK_1_BITS << 32);
constexpr Bitboard LONG_DIAGONALS = 0x8040201008040201ULL | 0x0102040810204080ULL;

} // namespace zel
