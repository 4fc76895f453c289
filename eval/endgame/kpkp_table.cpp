/*
 * Loads and queries a king-and-pawn result table whose 16-bit words each pack two biased bytes:
 * the high one for White to move, the low one otherwise. The constructor stores words in the order
 * forEachKpkpPlacement yields placements, and readKpkpEntry mirrors boards into files a-d before
 * lookup.
 */
#include "eval/endgame/kpkp_table.h"

#include <cassert>
#include <cstring>

namespace zel {

void initKingAdjacency(Bitboard (&adjacency)[64]) {
    for (int a = 0; a < 64; ++a) {
        adjacency[a] = 0;
        for (int b = 0; b < 64; ++b)
            if (kingsAdjacent(a, b)) adjacency[a] |= Bitboard{1} << b;
    }
}

KpkpTable::KpkpTable(std::span<const std::uint16_t> words) {
    initKingAdjacency(kingAdjacency);
    std::memset(values, 0, sizeof values);
    assert(words.size() == KPKP_WORD_COUNT);
    std::size_t next = 0;
    forEachKpkpPlacement([&](int whiteKing, int blackKing, int pawn) {
        if (next >= words.size()) return; // short data: the rest reads as unfilled
        // Folds the White king square to rank*4+file; for c2, square 10, that is 1*4+2 = 6.
        const int k = (whiteKing >> 3) * 4 + (whiteKing & 7);
        values[k * 64 + blackKing][pawn] = words[next++];
    });
}

int readKpkpEntry(const KpkpTable &table, int whiteKing, int blackKing, int whitePawn,
                  int sideToMove) {
    // The table holds the White king on files a-d: mirror the board otherwise.
    if ((whiteKing & 7) >= 4) {
        // XOR with 7 flips only the file, so h1 (7) becomes a1 (0).
        whiteKing ^= 7;
        blackKing ^= 7;
        whitePawn ^= 7;
    }
    assert(whitePawn >= KPKP_FIRST_PAWN && whitePawn <= KPKP_LAST_PAWN);
    // Still rejects out-of-range pawns when assertions are compiled out.
    if (whitePawn < KPKP_FIRST_PAWN || whitePawn > KPKP_LAST_PAWN) return KPKP_UNFILLED;
    const int k = (whiteKing >> 3) * 4 + (whiteKing & 7);
    const unsigned word = table.values[k * 64 + blackKing][whitePawn];
    const unsigned byte = sideToMove == WHITE ? word >> 8 : word & 0xff;
    return static_cast<int>(byte) - KPKP_BIAS;
}

} // namespace zel
