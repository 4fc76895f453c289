// Fixed numbers of the piece, passed-pawn and king-safety terms that are not
// tunable weights: danger counts of the king attack, race bonuses, the
// multipliers of the trapped-piece patterns and the end-game scale steps.
#pragma once

#include "board/types.h"

namespace zel {

// --- King safety ---

// Base danger of the White king's square (rank 1 first, files a..h); the
// Black king reads the same table mirrored by rank. A king off its back ranks
// stands in danger however well it is defended.
// clang-format off
inline constexpr int KING_BASE_DANGER[64] = {
     16,   0,  16,  32,  32,  16,   0,  16, // rank 1
     32,  16,  32,  48,  48,  32,  16,  32, // rank 2
     48,  48,  48,  48,  48,  48,  48,  48, // rank 3
     64,  64,  64,  64,  64,  64,  64,  64, // rank 4
     80,  80,  80,  80,  80,  80,  80,  80, // rank 5
     88,  88,  88,  88,  88,  88,  88,  88, // rank 6
     96,  96,  96,  96,  96,  96,  96,  96, // rank 7
    104, 104, 104, 104, 104, 104, 104, 104, // rank 8
};
// clang-format on

// Danger of one attacked square in front of the king, by attacker.
constexpr int ZONE_PAWN_DANGER = 17;
constexpr int ZONE_KNIGHT_DANGER = 20; // per knight slot
constexpr int ZONE_BISHOP_DANGER = 14;
constexpr int ZONE_ROOK_DANGER = 35; // per rook slot
constexpr int ZONE_QUEEN_DANGER = 22;
// A square hit by several strong attackers counts a little more.
constexpr int ZONE_MASS_ATTACK = 55;
constexpr int ZONE_MASS_BONUS = 6;
// What one defender of the square takes off again.
constexpr int ZONE_KNIGHT_DEFENCE = 17; // per knight slot
constexpr int ZONE_BISHOP_DEFENCE = 23;
constexpr int ZONE_ROOK_DEFENCE = 5; // per rook slot
constexpr int ZONE_QUEEN_DEFENCE = 7;
// Each attacked square of the rank behind the king and beside it.
constexpr int KING_BACK_SQUARE_DANGER = 13;
// Undefended squares next to the king hit by the queen (supported or alone).
constexpr int QUEEN_CONTACT_SUPPORTED = 63;
constexpr int QUEEN_CONTACT_ALONE = 19;
// The same for a rook (supported and on the king's lines, or else).
constexpr int ROOK_CONTACT_SUPPORTED = 43;
constexpr int ROOK_CONTACT_ALONE = 15;
// Safe checking squares.
constexpr int SAFE_QUEEN_CHECK = 19; // counted for straight and diagonal lines apart
constexpr int SAFE_ROOK_CHECK = 14;
constexpr int SAFE_BISHOP_CHECK = 15;
constexpr int SAFE_KNIGHT_CHECK = 4;
// A hole in the second shelter row.
constexpr int SHELTER_ROW2_DANGER = 20;
// Danger points per step of the KING_SAFETY table and its last index.
constexpr int DANGER_PER_INDEX = 8;
constexpr int DANGER_INDEX_MAX = 49;

// --- Passed pawns and races ---

// "No such move": more plies than any race can take.
constexpr int NO_RACE = 999;
// An unstoppable passer: BONUS - STEP x plies, at least MIN.
constexpr int UNSTOPPABLE_BONUS = 450;
constexpr int UNSTOPPABLE_MIN = 150;
constexpr int RACE_PLY_STEP = 32;
// A candidate that wins the race.
constexpr int CANDIDATE_RACE_BONUS = 400;
constexpr int CANDIDATE_RACE_MIN = 100;

// --- Patterns ---

constexpr int TRAPPED_BISHOP_DEEP = 10;   // bishop on a7/b8 behind b6/c7 (and mirrors)
constexpr int TRAPPED_BISHOP_SHALLOW = 7; // bishop on a6 behind b5 (and mirrors)
constexpr int TRAPPED_KNIGHT_FACTOR = 5;
constexpr int TRAPPED_ROOK_FACTOR = 10;

// End-game scales of bishop endings (SCALE_NORMAL = 128 is 1.0).
constexpr int SCALE_HALF = 64;
constexpr int SCALE_SAME_BISHOPS_ONE_PAWN = 115;
constexpr int SCALE_OPPOSITE_BISHOPS = 12;

} // namespace zel
