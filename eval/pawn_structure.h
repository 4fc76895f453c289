// The pawn table: everything that depends only on the pawns and the two king
// squares, computed once per pawn-and-king key.
#pragma once

#include "board/bitboard.h"
#include "board/table_block.h"
#include "board/types.h"

#include <cstdint>

namespace zel {

// Entries of the pawn table (14 MB), fewer when memory is short.
constexpr int PAWN_HASH_ENTRIES = 131072;

// Bits of PawnEntry::flags.
constexpr int PAWN_FLAG_QUEENSIDE_MAJORITY = 1;
constexpr int PAWN_FLAG_KINGSIDE_MAJORITY = 2;
constexpr int PAWN_FLAG_ISOLATED_CENTRE = 4;
constexpr int PAWN_FLAG_NO_KINGSIDE_PAWNS = 8;   // no pawn on files e-h
constexpr int PAWN_FLAG_NO_QUEENSIDE_PAWNS = 16; // no pawn on files a-d

// The files that hold at least one of the squares, one bit per file: bit 0
// for the a-file up to bit 7 for the h-file (the ranks folded onto rank 1).
inline unsigned occupiedFiles(Bitboard squares) {
    squares |= squares >> 32;
    squares |= squares >> 16;
    squares |= squares >> 8;
    return static_cast<unsigned>(squares & 0xFF);
}

// Groups of neighbouring files holding a square: the files whose left-hand
// neighbour is empty start one each.
inline int islandCount(Bitboard squares) {
    const unsigned files = occupiedFiles(squares);
    return popCount(files & ~(files << 1));
}

// One pawn-table entry; colour-indexed pairs are White then Black.
struct PawnEntry {
    std::uint64_t key; // pawn-and-king key
    int mg[2];         // pawn-structure scores
    int eg[2];
    Bitboard passed;      // front pawns with no enemy pawn ahead on their own or an adjacent file
    Bitboard weak;        // isolated or backward pawns
    Bitboard doubled;     // the front pawn of each file holding two or more pawns of one colour
    Bitboard holes;       // squares no own pawn can ever defend
    Bitboard candidates;  // candidate passed pawns
    Bitboard halfOpen[2]; // files without own pawns but with enemy pawns (whole files)
    Bitboard open;        // files without any pawn (whole files)
    int shelter[2];       // king shelter score
    int storm[2];         // pawn storm against the enemy king
    int flags[2];         // PAWN_FLAG_* bits
};

// The table: 131,072 entries on a 64-byte boundary inside one block (half as
// many, or fewer, when memory is short), one entry per index, overwritten on
// a miss.
class PawnHash {
  public:
    // Allocates the block (halving it while memory is short, down to one
    // built-in entry) and zeroes every entry and the counters.
    PawnHash();
    PawnHash(const PawnHash &) = delete;
    PawnHash &operator=(const PawnHash &) = delete;

    // The entry of the key, or null when its slot holds another key; counts a
    // probe and, when found, a hit.
    PawnEntry *findPawnEntry(std::uint64_t pawnKingKey);
    // The slot the key maps to.
    PawnEntry &slot(std::uint64_t pawnKingKey) const { return entries[pawnKingKey & mask]; }
    // Zeroes every entry and both counters.
    void clear();

    TableBlock block;          // the entries, unless not even one could be had
    PawnEntry fallbackEntry{}; // the table of last resort: it needs no allocation
    PawnEntry *entries;        // first entry, on a 64-byte boundary inside the block
    std::uint64_t entryCount;  // a power of two
    std::uint64_t mask;        // entryCount - 1
    std::uint64_t probes = 0;
    std::uint64_t hits = 0;
};

} // namespace zel
