/*
 * Turns the KRKP data into lookups. The constructor unpacks each draw code into one bit of
 * drawRows, with a row per folded rook-side king and pawn square and the pawn-side king as the
 * bit. testKrkpBit folds a query the same way before reading that bit. findKRKPCode packs a
 * position with krkpPositionCode and binary-searches a sorted win list.
 */
#include "eval/endgame/krkp_table.h"

#include "eval/endgame/kpkp_table.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace zel {

namespace {

// The pawn's squares that have a row: ranks 2 to 7.
constexpr int KRKP_FIRST_PAWN = 8;
constexpr int KRKP_LAST_PAWN = 55;

} // namespace

std::uint32_t krkpPositionCode(int rookKing, int pawnKing, int rook, int pawn) {
    // XOR with 7 flips only the file, mirroring files e-h onto a-d; for example f1 (5) becomes c1
    // (2).
    const int mirror = (rookKing & 7) >= 4 ? 7 : 0;
    return static_cast<std::uint32_t>((rookKing ^ mirror) << 18 | (pawnKing ^ mirror) << 12 |
                                      (rook ^ mirror) << 6 | (pawn ^ mirror));
}

KrkpTable::KrkpTable(std::span<const std::uint16_t> drawCodes,
                     std::span<const std::uint32_t> rookToMove,
                     std::span<const std::uint32_t> pawnToMove)
    : winsRookToMove(rookToMove), winsPawnToMove(pawnToMove) {
    initKingAdjacency(kingAdjacency);
    std::memset(drawRows, 0, sizeof drawRows);
    for (const std::uint16_t word : drawCodes) {
        // A word holds the direction index in bits 0-2, the pawn king in bits 3-8 and the rook
        // king above them.
        const int pawnKing = (word >> 3) & 63;
        const int pawn = pawnKing + KRKP_DIRECTIONS[word & 7];
        // For example, rook king 3, pawn king 20 and direction index 1 (+8) give pawn 28 and row
        // 3*48+20=164.
        const int row = (word >> 9) * 48 + pawn - 8;
        assert(pawn >= KRKP_FIRST_PAWN && pawn <= KRKP_LAST_PAWN && row < KRKP_DRAW_ROWS);
        // With asserts compiled out, a code outside the ranges is skipped instead of writing out
        // of bounds.
        if (pawn < KRKP_FIRST_PAWN || pawn > KRKP_LAST_PAWN || row >= KRKP_DRAW_ROWS) continue;
        drawRows[row] |= Bitboard{1} << pawnKing;
    }
}

bool testKrkpBit(const KrkpTable &table, int a, int b, int c) {
    if ((a & 7) >= 4) {
        a ^= 7;
        b ^= 7;
        c ^= 7;
    }
    assert(c >= KRKP_FIRST_PAWN && c <= KRKP_LAST_PAWN);
    if (c < KRKP_FIRST_PAWN || c > KRKP_LAST_PAWN) return false;
    return (table.drawRows[a * 48 + c - 8] >> b) & 1;
}

bool findKRKPCode(int rookKing, int pawnKing, int rook, int pawn,
                  std::span<const std::uint32_t> list) {
    // The list must be sorted ascending, or binary_search may miss a code.
    return std::binary_search(list.begin(), list.end(),
                              krkpPositionCode(rookKing, pawnKing, rook, pawn));
}

} // namespace zel
