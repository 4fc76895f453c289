// Precomputed attack sets and geometry of the board, with magic lookups for
// rook and bishop attacks through any occupancy.
#pragma once

#include "board/bitboard.h"

#include <array>
#include <cstdint>

namespace zel {

// The eight ray directions, in table order.
enum RayDirection : int {
    RAY_WEST = 0,       // file - 1
    RAY_EAST = 1,       // file + 1
    RAY_NORTH = 2,      // rank + 1
    RAY_SOUTH = 3,      // rank - 1
    RAY_NORTH_EAST = 4, // +9
    RAY_NORTH_WEST = 5, // +7
    RAY_SOUTH_WEST = 6, // -9
    RAY_SOUTH_EAST = 7, // -7
};

constexpr int ROOK_MAGIC_TABLE_SIZE = 89600;
constexpr int BISHOP_MAGIC_TABLE_SIZE = 4800;

// clang-format off
// Index bits of each square's magic block, a1..h1 first, h8 last. Several
// squares use fewer bits than their mask has squares: their multipliers map
// occupancies with equal attack sets to shared slots.
inline constexpr int ROOK_INDEX_BITS[64] = {
    12, 11, 11, 11, 11, 11, 11, 12, // rank 1
    11, 10, 10, 10, 10, 10, 10, 11, // rank 2
    11, 10, 10, 10, 10, 10, 10, 11, // rank 3
    11, 10, 10, 10, 10, 10, 10, 11, // rank 4
    11, 10, 10, 10, 10, 10, 10, 11, // rank 5
    11, 10, 10, 10, 10, 10, 10, 11, // rank 6
    10, 9,  9,  9,  9,  9,  10, 10, // rank 7
    11, 10, 10, 10, 10, 11, 11, 11, // rank 8
};
inline constexpr int BISHOP_INDEX_BITS[64] = {
    5, 4, 5, 5, 5, 5, 4, 5, // rank 1
    4, 4, 5, 5, 5, 5, 4, 4, // rank 2
    4, 4, 7, 7, 7, 7, 4, 4, // rank 3
    5, 5, 7, 9, 9, 7, 5, 5, // rank 4
    5, 5, 7, 9, 9, 7, 5, 5, // rank 5
    4, 4, 7, 7, 7, 7, 4, 4, // rank 6
    4, 4, 5, 5, 5, 5, 4, 4, // rank 7
    5, 4, 5, 5, 5, 5, 4, 5, // rank 8
};

inline constexpr std::uint64_t ROOK_MAGICS[64] = {
    0x0080001020400080, 0x0040001000200040, 0x0080081000200080, 0x0080040800100080,
    0x0080020400080080, 0x0080010200040080, 0x0080008001000200, 0x0080002040800100,
    0x0000800020400080, 0x0000400020005000, 0x0000801000200080, 0x0000800800100080,
    0x0000800400080080, 0x0000800200040080, 0x0000800100020080, 0x0000800040800100,
    0x0000208000400080, 0x0000404000201000, 0x0000808010002000, 0x0000808008001000,
    0x0000808004000800, 0x0000808002000400, 0x0000010100020004, 0x0000020000408104,
    0x0000208080004000, 0x0000200040005000, 0x0000100080200080, 0x0000080080100080,
    0x0000040080080080, 0x0000020080040080, 0x0000010080800200, 0x0000800080004100,
    0x0000204000800080, 0x0000200040401000, 0x0000100080802000, 0x0000080080801000,
    0x0000040080800800, 0x0000020080800400, 0x0000020001010004, 0x0000800040800100,
    0x0000204000808000, 0x0000200040008080, 0x0000100020008080, 0x0000080010008080,
    0x0000040008008080, 0x0000020004008080, 0x0000010002008080, 0x0000004081020004,
    0x48fffe99fecfaa00, 0x48fffe99fecfaa00, 0x497fffadff9c2e00, 0x613fffddffce9200,
    0xffffffe9ffe7ce00, 0xfffffff5fff3e600, 0x0000800100020080, 0x510ffff5f63c96a0,
    0xebffffb9ff9fc526, 0x61fffeddfeedaeae, 0x53bfffedffdeb1a2, 0x127fffb9ffdfb5f6,
    0x411fffddffdbf4d6, 0x0001000204000801, 0x0001000082000401, 0x7645fffecbfea79e,
};

inline constexpr std::uint64_t BISHOP_MAGICS[64] = {
    0xffedf9fd7cfcffff, 0xfc0962854a77f576, 0x0004010202000000, 0x0004040080000000,
    0x0001104000000000, 0x0000821040000000, 0xfc0a66c64a7ef576, 0x7ffdfdfcbd79ffff,
    0xfc0846a64a34fff6, 0xfc087a874a3cf7f6, 0x0000040102020000, 0x0000040400800000,
    0x0000011040000000, 0x0000008210400000, 0xfc0864ae59b4ff76, 0x3c0860af4b35ff76,
    0x73c01af56cf4cffb, 0x41a01cfad64aaffc, 0x0001000202020200, 0x0000800802004000,
    0x0000800400a00000, 0x0000200100884000, 0x7c0c028f5b34ff76, 0xfc0a028e5ab4df76,
    0x0002080010101000, 0x0001040008080800, 0x0000208004010400, 0x0000404004010200,
    0x0000840000802000, 0x0000404002011000, 0x0000808001041000, 0x0000404000820800,
    0x0001041000202000, 0x0000820800101000, 0x0000104400080800, 0x0000020080080080,
    0x0000404040040100, 0x0000808100020100, 0x0001010100020800, 0x0000808080010400,
    0xdcefd9b54bfcc09f, 0xf95ffa765afd602b, 0x0000082088001000, 0x0000002011000800,
    0x0000080100400400, 0x0001010101000200, 0x43ff9a5cf4ca0c01, 0x4bffcd8e7c587601,
    0xfc0ff2865334f576, 0xfc0bf6ce5924f576, 0x0000002084100000, 0x0000000020880000,
    0x0000001002020000, 0x0000040408020000, 0xc3ffb7dc36ca8c89, 0xc3ff8a54f4ca2c89,
    0xfffffcfcfd79edff, 0xfc0863fccb147576, 0x0000000020841000, 0x0000000000208800,
    0x0000000010020200, 0x0000000404080200, 0xfc087e8e4bb2f736, 0x43ff9e4ef4ca2c89,
};

// clang-format on

// Right shift of each square's magic product: 64 minus its index bits.
inline constexpr std::array<unsigned, 64> ROOK_SHIFTS = [] {
    std::array<unsigned, 64> table{};
    for (int square = 0; square < 64; ++square)
        table[square] = 64u - ROOK_INDEX_BITS[square];
    return table;
}();
inline constexpr std::array<unsigned, 64> BISHOP_SHIFTS = [] {
    std::array<unsigned, 64> table{};
    for (int square = 0; square < 64; ++square)
        table[square] = 64u - BISHOP_INDEX_BITS[square];
    return table;
}();

// Start of each square's block: the block sizes of all lower squares summed.
inline constexpr std::array<std::int32_t, 64> ROOK_OFFSETS = [] {
    std::array<std::int32_t, 64> table{};
    std::int32_t offset = 0;
    for (int square = 0; square < 64; ++square) {
        table[square] = offset;
        offset += std::int32_t{1} << ROOK_INDEX_BITS[square];
    }
    return table;
}();
inline constexpr std::array<std::int32_t, 64> BISHOP_OFFSETS = [] {
    std::array<std::int32_t, 64> table{};
    std::int32_t offset = 0;
    for (int square = 0; square < 64; ++square) {
        table[square] = offset;
        offset += std::int32_t{1} << BISHOP_INDEX_BITS[square];
    }
    return table;
}();
static_assert(ROOK_OFFSETS[63] + (1 << ROOK_INDEX_BITS[63]) == ROOK_MAGIC_TABLE_SIZE);
static_assert(BISHOP_OFFSETS[63] + (1 << BISHOP_INDEX_BITS[63]) == BISHOP_MAGIC_TABLE_SIZE);

// The block of precomputed sets, built once with the board and only read afterwards.
struct AttackTables {
    Bitboard pawnAttacks[2][64]; // squares a White / Black pawn on the square attacks
    Bitboard knightAttacks[64];
    Bitboard bishopAttacksEmpty[64];
    Bitboard rookAttacksEmpty[64];
    Bitboard queenAttacksEmpty[64];
    Bitboard kingAttacks[64];
    Bitboard bishopMasks[64];        // empty-board bishop set without the last square of each ray
    Bitboard rookMasks[64];          // empty-board rook set without the last square of each ray
    Bitboard rays[8][65];            // from the square (excluded) to the edge; entry 64 empty
    Bitboard besideSquares[64];      // left and right neighbours on the rank
    Bitboard behindSquares[64][64];  // [a][b]: beyond b on the line from a through b
    Bitboard betweenSquares[64][64]; // [a][b]: strictly between a and b on a common line
    Bitboard rookMagicTable[ROOK_MAGIC_TABLE_SIZE];
    Bitboard bishopMagicTable[BISHOP_MAGIC_TABLE_SIZE];

    // Rook attacks through the occupancy, first blocker of either colour included.
    Bitboard rookAttacks(int square, Bitboard occupancy) const {
        return rookMagicTable[ROOK_OFFSETS[square] +
                              static_cast<std::int32_t>(
                                  ((occupancy & rookMasks[square]) * ROOK_MAGICS[square]) >>
                                  ROOK_SHIFTS[square])];
    }

    // Bishop attacks through the occupancy, first blocker of either colour included.
    Bitboard bishopAttacks(int square, Bitboard occupancy) const {
        return bishopMagicTable[BISHOP_OFFSETS[square] +
                                static_cast<std::int32_t>(
                                    ((occupancy & bishopMasks[square]) * BISHOP_MAGICS[square]) >>
                                    BISHOP_SHIFTS[square])];
    }

    // Rook attacks found by walking the rays (fills the magic table; a test oracle).
    Bitboard rookAttacksByRays(int square, Bitboard occupancy) const;
    // Bishop attacks found by walking the rays.
    Bitboard bishopAttacksByRays(int square, Bitboard occupancy) const;
};

// Squares the given pawns of the colour attack, found for all of them at once
// by shifting the set (the same squares as the union of their pawnAttacks).
inline Bitboard pawnAttackSet(int color, Bitboard pawns) {
    const Bitboard notFileA = ~FILE_MASK[1];
    const Bitboard notFileH = ~FILE_MASK[8];
    if (color == WHITE) return ((pawns & notFileA) << 7) | ((pawns & notFileH) << 9);
    return ((pawns & notFileA) >> 9) | ((pawns & notFileH) >> 7);
}

// Fills every table of the block; run once by the board constructor.
void initAttackTables(AttackTables &tables);

} // namespace zel
