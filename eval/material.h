// The material table: material balance and imbalance terms cached by the
// material key, since they depend only on how many men of each kind stand on
// the board.
#pragma once

#include "eval/weights.h"

#include <algorithm>
#include <cstdint>

namespace zel {

constexpr int MATERIAL_HASH_ENTRIES = 512;
constexpr std::uint64_t MATERIAL_HASH_MASK = MATERIAL_HASH_ENTRIES - 1;

// materialFlag values.
constexpr int MATERIAL_NORMAL = 0;
constexpr int MATERIAL_ONE_BISHOP_EACH = 1; // each side's only officer is a bishop
constexpr int MATERIAL_PAWNLESS_CLOSE = 2;  // no pawns, materials less than 400 apart

// Fixed numbers of the material terms.
constexpr int MATERIAL_PAWN_UNIT = 100;    // pawn value taken out of the piece material
constexpr int PAWNLESS_CLOSE_MARGIN = 400; // "close" material without pawns
constexpr int MATERIAL_AHEAD_MARGIN = 100; // a pawn's worth ahead (or behind)
constexpr int TRADE_DOWN_DIVISOR = 256;
constexpr int PAWNLESS_MINOR_FACTOR = -15; // a minor piece alone cannot win
constexpr int PAWNLESS_DIVISOR = 16;
constexpr int QUEEN_AGAINST_TWO_ROOKS = 37; // queen side's loss against two rooks and minors
constexpr int QUEEN_AGAINST_MINORS = 79;    // queen side's gain against minors only

// Phase weights by piece kind: the full starting material makes 78 - 14 = 64.
constexpr int PHASE_PAWN = 1;
constexpr int PHASE_KNIGHT = 3;
constexpr int PHASE_BISHOP = 3;
constexpr int PHASE_ROOK = 5;
constexpr int PHASE_QUEEN = 9;
constexpr int PHASE_OFFSET = 14;

// What the material of a position contributes, kept per material key.
struct MaterialEntry {
    std::uint64_t key;
    int mgBalance;     // Black's mid-game material and imbalance terms minus White's
    int egBalance;     // the same for the end game
    int whiteMaterial; // White's mid-game material, pawns included
    int blackMaterial;
    int flag;  // materialFlag
    int phase; // 0..PHASE_MAX
};

// Game phase of the piece counts of both sides together (inline: every
// evaluation needs it before its cache probe).
inline int computePhase(int pawns, int knights, int bishops, int rooks, int queens) {
    const int phase = PHASE_PAWN * pawns + PHASE_KNIGHT * knights + PHASE_BISHOP * bishops +
                      PHASE_ROOK * rooks + PHASE_QUEEN * queens - PHASE_OFFSET;
    return std::clamp(phase, 0, PHASE_MAX);
}

} // namespace zel
