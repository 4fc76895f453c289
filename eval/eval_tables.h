// The evaluator's block of precomputed square masks: king neighbourhoods,
// pawn spans, files, king shelter rows and the distance table. They depend
// only on the geometry of the board and are filled once per evaluator.
#pragma once

#include "board/types.h"

#include <array>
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

// Square sets of the endgame knowledge.
constexpr Bitboard EDGE = 0xFF818181818181FFULL;               // files a and h, ranks 1 and 8
constexpr Bitboard CORNERS = 0x8100000000000081ULL;            // a1, h1, a8, h8
constexpr Bitboard OUTER_BAND = 0xFFFFC3C3C3C3FFFFULL;         // everything outside c3-f6
constexpr Bitboard BORDER_SIDES = OUTER_BAND & ~CORNER_BLOCKS; // c1-f2, c7-f8, a3-b6, g3-h6
constexpr Bitboard CENTRE_BLOCK = 0x00003C3C3C3C0000ULL;       // c3-f6

// 1 for squares of a1's colour (dark), 0 for light squares.
inline constexpr std::array<int, 64> SQUARE_COLOUR = [] {
    std::array<int, 64> table{};
    for (int square = 0; square < 64; ++square)
        table[square] = (DARK_SQUARES >> square) & 1 ? 1 : 0;
    return table;
}();

// How far a square lies toward the edge, for driving a king there: 100 in
// the corners, 20 in the centre; symmetric in all four directions.
// clang-format off
inline constexpr std::array<int, 64> EDGE_TABLE = {
    100, 90, 80, 70, 70, 80, 90, 100, // rank 1
     90, 70, 60, 50, 50, 60, 70,  90,
     80, 60, 40, 30, 30, 40, 60,  80,
     70, 50, 30, 20, 20, 30, 50,  70,
     70, 50, 30, 20, 20, 30, 50,  70,
     80, 60, 40, 30, 30, 40, 60,  80,
     90, 70, 60, 50, 50, 60, 70,  90,
    100, 90, 80, 70, 70, 80, 90, 100, // rank 8
};

// Toward the corners a bishop of one colour can cover, by the colour of the
// bishop's square (SQUARE_COLOUR) and the king's square: row [0], the light
// bishop, is highest on h1 and a8; row [1] is its left-right mirror.
inline constexpr std::array<int, 64> LIGHT_CORNER_ROW = {
     60,  70,  80,  90, 100, 110, 120, 130, // rank 1
     70,  50,  60,  70,  80,  90, 100, 120,
     80,  60,  50,  60,  70,  80,  90, 110,
     90,  70,  60,  30,  40,  70,  80, 100,
    100,  80,  70,  40,  30,  60,  70,  90,
    110,  90,  80,  70,  60,  50,  60,  80,
    120, 100,  90,  80,  70,  60,  50,  70,
    130, 120, 110, 100,  90,  80,  70,  60, // rank 8
};
// clang-format on
inline constexpr std::array<std::array<int, 64>, 2> CORNER_TABLE = [] {
    std::array<std::array<int, 64>, 2> table{};
    for (int square = 0; square < 64; ++square) {
        table[0][square] = LIGHT_CORNER_ROW[square];
        table[1][square] = LIGHT_CORNER_ROW[square ^ 7];
    }
    return table;
}();

} // namespace zel
