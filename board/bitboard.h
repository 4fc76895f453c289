// Bit scans, population count and the constant square tables that all code of
// the engine uses.
#pragma once

#include "board/types.h"

#include <array>
#include <bit>

namespace zel {

// Asks the processor to start loading the cache line at the address; only a
// hint, it changes no value (a no-op for compilers without the builtin).
inline void prefetchLine(const void *address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// Index of the lowest set bit; 64 for the empty set.
inline int lsbIndex(Bitboard bits) {
    return std::countr_zero(bits);
}

// Index of the highest set bit; 64 for the empty set.
inline int msbIndex(Bitboard bits) {
    return bits ? 63 - std::countl_zero(bits) : NO_SQUARE;
}

// Number of set bits.
inline int popCount(Bitboard bits) {
#ifdef ZEL_USE_POPCNT
    return std::popcount(bits); // the processor's population-count instruction
#else
    // Portable form without branches: sums of bit pairs, then of nibbles, then
    // of bytes, the last gathered into the top byte by one multiplication.
    bits -= (bits >> 1) & 0x5555555555555555ULL;
    bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((bits * 0x0101010101010101ULL) >> 56);
#endif
}

// Index of the lowest set bit, which is cleared; 64 and no change for the empty set.
inline int popLsb(Bitboard &bits) {
    const int square = lsbIndex(bits);
    bits &= bits - 1;
    return square;
}

// 1 shifted left by the square; 0 for NO_SQUARE.
inline constexpr std::array<Bitboard, 65> SQUARE_BITS = [] {
    std::array<Bitboard, 65> table{};
    for (int square = 0; square < 64; ++square)
        table[square] = Bitboard{1} << square;
    return table;
}();

// Complement of SQUARE_BITS; all ones for NO_SQUARE.
inline constexpr std::array<Bitboard, 65> SQUARE_CLEAR_MASKS = [] {
    std::array<Bitboard, 65> table{};
    for (int square = 0; square < 65; ++square)
        table[square] = ~SQUARE_BITS[square];
    return table;
}();

// File 1..8 of each square.
inline constexpr std::array<int, 64> SQUARE_FILE = [] {
    std::array<int, 64> table{};
    for (int square = 0; square < 64; ++square)
        table[square] = square % 8 + 1;
    return table;
}();

// Rank 1..8 of each square.
inline constexpr std::array<int, 64> SQUARE_RANK = [] {
    std::array<int, 64> table{};
    for (int square = 0; square < 64; ++square)
        table[square] = square / 8 + 1;
    return table;
}();

// For an en-passant target square, the square of the pawn taken (the pawn that
// stepped over it); NO_SQUARE for every other square.
inline constexpr std::array<int, 64> EP_CAPTURE_SQUARE = [] {
    std::array<int, 64> table{};
    for (int square = 0; square < 64; ++square) {
        if (square >= 16 && square <= 23)
            table[square] = square + 8;
        else if (square >= 40 && square <= 47)
            table[square] = square - 8;
        else
            table[square] = NO_SQUARE;
    }
    return table;
}();

// Squares of file f = 1..8; [0] empty.
inline constexpr std::array<Bitboard, 9> FILE_MASK = [] {
    std::array<Bitboard, 9> table{};
    for (int file = 1; file <= 8; ++file)
        table[file] = Bitboard{0x0101010101010101} << (file - 1);
    return table;
}();

// Squares of rank r = 1..8; [0] empty.
inline constexpr std::array<Bitboard, 9> RANK_MASK = [] {
    std::array<Bitboard, 9> table{};
    for (int rank = 1; rank <= 8; ++rank)
        table[rank] = Bitboard{0xFF} << (8 * (rank - 1));
    return table;
}();

// Rank 1..8 of a square as the side sees it: 1 is its back rank, 8 the rank
// on which its pawns promote.
constexpr int relativeRank(int side, int square) {
    return side == WHITE ? square / 8 + 1 : 8 - square / 8;
}

// The squares of the side's own rank 1..8 (1 its back rank).
constexpr Bitboard relativeRankMask(int side, int rank) {
    return RANK_MASK[side == WHITE ? rank : 9 - rank];
}

// A square set turned over between the 4th and 5th ranks: square s goes to
// s XOR 56, so the bytes (the ranks) come in reverse order.
constexpr Bitboard flipRanks(Bitboard set) {
    set = ((set >> 8) & 0x00FF00FF00FF00FFULL) | ((set & 0x00FF00FF00FF00FFULL) << 8);
    set = ((set >> 16) & 0x0000FFFF0000FFFFULL) | ((set & 0x0000FFFF0000FFFFULL) << 16);
    return (set >> 32) | (set << 32);
}

// A square set seen in a mirror: square s goes to s XOR 7, file f becoming
// file 9 - f.
constexpr Bitboard mirrorFiles(Bitboard set) {
    set = ((set >> 1) & 0x5555555555555555ULL) | ((set & 0x5555555555555555ULL) << 1);
    set = ((set >> 2) & 0x3333333333333333ULL) | ((set & 0x3333333333333333ULL) << 2);
    return ((set >> 4) & 0x0F0F0F0F0F0F0F0FULL) | ((set & 0x0F0F0F0F0F0F0F0FULL) << 4);
}

// King distance: the larger of the file and rank differences.
constexpr int squareDistance(int a, int b) {
    const int fileGap = a % 8 > b % 8 ? a % 8 - b % 8 : b % 8 - a % 8;
    const int rankGap = a / 8 > b / 8 ? a / 8 - b / 8 : b / 8 - a / 8;
    return fileGap > rankGap ? fileGap : rankGap;
}

} // namespace zel
