// The KPKP table: the exact result of every king and pawn against king and
// pawn position whose pawns stand head-on (the Black pawn directly in front
// of the White pawn), with either side to move.
#pragma once

#include "board/types.h"

#include <cstdint>
#include <span>

namespace zel {

// Rows by folded White king (32) and Black king (64); columns by the White
// pawn's square, of which 8..47 are used (ranks 2 to 6).
constexpr int KPKP_ROWS = 32 * 64;
constexpr int KPKP_COLUMNS = 48;
constexpr int KPKP_FIRST_PAWN = 8;
constexpr int KPKP_LAST_PAWN = 47;
// A byte holds the value plus this bias; a word never filled reads -128.
constexpr int KPKP_BIAS = 128;
constexpr int KPKP_UNFILLED = -128;
constexpr int KPKP_ILLEGAL = -127;
// Words of the data: one per placement of the fill order.
constexpr int KPKP_WORD_COUNT = 67780;

// The king-step sets of every square, the square itself excluded.
void initKingAdjacency(Bitboard (&adjacency)[64]);

// Squares of the folded White king in fill order: a1, b1, c1, d1, a2, ... d8.
constexpr int kpkpKingSquare(int k) {
    return (k / 4) * 8 + k % 4;
}

// True when the two squares are one king step apart.
constexpr bool kingsAdjacent(int a, int b) {
    const int df = (a & 7) - (b & 7), dr = (a >> 3) - (b >> 3);
    return a != b && df >= -1 && df <= 1 && dr >= -1 && dr <= 1;
}

// Calls visit(white king, black king, white pawn) for every placement that
// takes a word, in the order of the data: folded White king, Black king
// 0..63, White pawn 8..47 (the Black pawn one square in front of it).
template <typename Visit> void forEachKpkpPlacement(Visit visit) {
    for (int k = 0; k < 32; ++k) {
        const int whiteKing = kpkpKingSquare(k);
        for (int blackKing = 0; blackKing < 64; ++blackKing) {
            if (blackKing == whiteKing || kingsAdjacent(whiteKing, blackKing)) continue;
            for (int pawn = KPKP_FIRST_PAWN; pawn <= KPKP_LAST_PAWN; ++pawn) {
                const int blackPawn = pawn + 8;
                if (whiteKing == pawn || whiteKing == blackPawn || blackKing == pawn ||
                    blackKing == blackPawn)
                    continue;
                visit(whiteKing, blackKing, pawn);
            }
        }
    }
}

struct KpkpTable {
    // Fills the table from the words, in the fill order above.
    explicit KpkpTable(std::span<const std::uint16_t> words);

    Bitboard kingAdjacency[64];
    std::uint16_t values[KPKP_ROWS][KPKP_COLUMNS];
};

// Value of a head-on position for the side to move on the bitbase scale:
// 0 draw, v > 0 mate in 126 - v moves, v < 0 mated after 126 + v moves,
// -127 illegal, -128 never filled.
int readKpkpEntry(const KpkpTable &table, int whiteKing, int blackKing, int whitePawn,
                  int sideToMove);

} // namespace zel
