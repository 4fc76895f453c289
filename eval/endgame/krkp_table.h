// The KRKP data in the engine: the bit table of drawn placements of the two
// kings and the pawn (rook side to move, wherever the rook stands) and the
// two sorted lists of positions the pawn side wins.
//
// All of it lives in one frame: the rook side is White and the pawn is a
// Black pawn running toward rank 1.
#pragma once

#include "board/types.h"

#include <cstdint>
#include <span>

namespace zel {

// Rows of drawRows: folded rook-side king (32 squares of files a-d, indexed
// by square) times the pawn's square 8..55.
constexpr int KRKP_DRAW_ROWS = 64 * 48;
// Direction from the pawn-side king to its pawn, by the index a draw code holds.
inline constexpr int KRKP_DIRECTIONS[8] = {9, 8, 7, 1, -1, -7, -8, -9};

// A list code: rook-side king, pawn-side king (or a square standing in for
// it), rook and pawn, all mirrored left-right when the rook-side king stands
// on files e-h.
std::uint32_t krkpPositionCode(int rookKing, int pawnKing, int rook, int pawn);
// A draw code: rook-side king, pawn-side king and the direction to the pawn.
constexpr std::uint16_t krkpDrawCode(int rookKing, int pawnKing, int direction) {
    return static_cast<std::uint16_t>(rookKing << 9 | pawnKing << 3 | direction);
}

struct KrkpTable {
    // Sets the bit of every draw code; keeps the two lists for the rules.
    KrkpTable(std::span<const std::uint16_t> drawCodes, std::span<const std::uint32_t> rookToMove,
              std::span<const std::uint32_t> pawnToMove);

    Bitboard kingAdjacency[64];
    Bitboard drawRows[KRKP_DRAW_ROWS];
    std::span<const std::uint32_t> winsRookToMove; // KRKP_WINS_ROOK_TO_MOVE or a fresh list
    std::span<const std::uint32_t> winsPawnToMove; // KRKP_WINS_PAWN_TO_MOVE or a fresh list
};

// True when the placement (rook-side king a, pawn-side king b, pawn c) is
// marked drawn; folded by a. A pawn off ranks 2 to 7 is never marked.
bool testKrkpBit(const KrkpTable &table, int a, int b, int c);

// True when the position's code is in the sorted list.
bool findKRKPCode(int rookKing, int pawnKing, int rook, int pawn,
                  std::span<const std::uint32_t> list);

} // namespace zel
