// The evaluation weights and every static table derived from them.
//
// All numbers of the evaluation come from one block of 69 weight pairs, a
// mid-game and an end-game value each. The engine copies the defaults into the
// run-time block once at start-up and derives the piece values, piece-square
// tables, mobility, outpost, threat and king-safety tables from it; after that
// everything here is only read.
#pragma once

#include "board/see.h"
#include "board/types.h"

namespace zel {

// A mid-game and an end-game value.
struct ScorePair {
    int mg;
    int eg;
};

inline bool operator==(const ScorePair &a, const ScorePair &b) {
    return a.mg == b.mg && a.eg == b.eg;
}

// Index of a weight in the run-time block: pair k holds 2k (mid-game) and
// 2k + 1 (end-game). Halves no term reads are named UNUSED_*.
// clang-format off
enum EvalWeight : int {
    PAWN_MG, PAWN_EG,                                       // 0
    KING_VALUE_MG, KING_VALUE_EG,                           // 1
    KNIGHT_MG, KNIGHT_EG,                                   // 2
    BISHOP_MG, BISHOP_EG,                                   // 3
    ROOK_MG, ROOK_EG,                                       // 4
    QUEEN_MG, QUEEN_EG,                                     // 5
    BISHOP_PAIR_MG, BISHOP_PAIR_EG,                         // 6
    UNUSED_7_MG, PAWNLESS_ADVANTAGE_EG,                     // 7
    QUEEN_KNIGHT_MG, QUEEN_KNIGHT_EG,                       // 8
    ROOK_BISHOP_MG, ROOK_BISHOP_EG,                         // 9
    TRADE_DOWN_MG, TRADE_DOWN_EG,                           // 10
    BEHIND_PAWNS_MG, BEHIND_PAWNS_EG,                       // 11
    UNUSED_12_MG, BISHOP_COLOUR_PAWN_EG,                    // 12
    TEMPO_MG, TEMPO_EG,                                     // 13
    PAWN_PUSH_MOBILITY_MG, PAWN_PUSH_MOBILITY_EG,           // 14
    KNIGHT_MOBILITY_MG, KNIGHT_MOBILITY_EG,                 // 15
    BISHOP_MOBILITY_MG, BISHOP_MOBILITY_EG,                 // 16
    ROOK_MOBILITY_MG, ROOK_MOBILITY_EG,                     // 17
    QUEEN_MOBILITY_MG, QUEEN_MOBILITY_EG,                   // 18
    PAWN_CENTRE_MG, UNUSED_19_EG,                           // 19
    KNIGHT_PST_MG, KNIGHT_PST_EG,                           // 20
    BISHOP_PST_MG, BISHOP_PST_EG,                           // 21
    ROOK_PST_MG, UNUSED_22_EG,                              // 22
    QUEEN_PST_MG, QUEEN_PST_EG,                             // 23
    KING_PST_MG, KING_PST_EG,                               // 24
    BISHOP_LONG_DIAGONAL_MG, UNUSED_25_EG,                  // 25
    DOUBLED_ISOLATED_MG, DOUBLED_ISOLATED_EG,               // 26
    DOUBLED_BLOCKED_MG, DOUBLED_BLOCKED_EG,                 // 27
    DOUBLED_DEFENDING_MG, DOUBLED_DEFENDING_EG,             // 28
    TRIPLED_MG, TRIPLED_EG,                                 // 29
    ISOLATED_MG, ISOLATED_EG,                               // 30
    BACKWARD_MG, BACKWARD_EG,                               // 31
    WEAK_PAWN_NO_QUEEN_MG, WEAK_PAWN_NO_QUEEN_EG,           // 32
    WEAK_SQUARE_KNIGHT_MG, UNUSED_33_EG,                    // 33
    WEAK_SQUARE_COLOUR_MG, UNUSED_34_EG,                    // 34
    CANDIDATE_MG, CANDIDATE_EG,                             // 35
    PAWN_ISLANDS_MG, PAWN_ISLANDS_EG,                       // 36
    PAWN_PST_MG, PAWN_PST_EG,                               // 37
    SECOND_RANK_BLOCKED_MG, SECOND_RANK_BLOCKED_EG,         // 38
    MAJORITY_ROOK_MG, MAJORITY_ROOK_EG,                     // 39
    MAJORITY_BISHOP_MG, MAJORITY_BISHOP_EG,                 // 40
    ISOLATED_CENTRE_MINOR_MG, UNUSED_41_EG,                 // 41
    KNIGHT_OUTPOST_MG, UNUSED_42_EG,                        // 42
    BISHOP_OUTPOST_MG, UNUSED_43_EG,                        // 43
    ROOK_ON_WEAK_PAWN_MG, ROOK_ON_WEAK_PAWN_EG,             // 44
    ROOK_ON_DOUBLED_PAWN_MG, ROOK_ON_DOUBLED_PAWN_EG,       // 45
    ROOK_OPEN_FILE_MG, UNUSED_46_EG,                        // 46
    ROOK_HALF_OPEN_FILE_MG, UNUSED_47_EG,                   // 47
    PASSED_RANK_MG, PASSED_RANK_EG,                         // 48
    UNUSED_49_MG, PASSED_ENEMY_KING_EG,                     // 49
    UNUSED_50_MG, PASSED_OWN_KING_EG,                       // 50
    UNUSED_51_MG, PASSED_FREE_EG,                           // 51
    UNUSED_52_MG, PASSED_CONTESTED_EG,                      // 52
    UNUSED_53_MG, PASSED_ROOK_BEHIND_EG,                    // 53
    UNUSED_54_MG, PASSED_ROOK_IN_FRONT_EG,                  // 54
    PASSED_BLOCKADE_MG, PASSED_BLOCKADE_EG,                 // 55
    KING_SAFETY_SCALE, UNUSED_56_EG,                        // 56
    SHELTER_UNIT, UNUSED_57_EG,                             // 57
    BLOCKED_BISHOP, UNUSED_58_EG,                           // 58
    ROOK_SEVENTH_MG, ROOK_SEVENTH_EG,                       // 59
    KING_NO_PAWN_MG, KING_NO_PAWN_EG,                       // 60
    STORM_UNIT, UNUSED_61_EG,                               // 61
    TRAPPED_ROOK, UNUSED_62_EG,                             // 62
    TRAPPED_BISHOP, UNUSED_63_EG,                           // 63
    TRAPPED_KNIGHT_MG, TRAPPED_KNIGHT_EG,                   // 64
    ATTACKED_BY_PAWN_MG, ATTACKED_BY_PAWN_EG,               // 65
    THREAT_MG, THREAT_EG,                                   // 66
    BACK_RANK_MG, BACK_RANK_EG,                             // 67
    BISHOP_KING_LINE_MG, BISHOP_KING_LINE_EG,               // 68
    EVAL_WEIGHT_COUNT                                       // 138
};
// clang-format on

static_assert(EVAL_WEIGHT_COUNT == 138, "69 weight pairs");

// The default block, in the order of EvalWeight.
extern const int DEFAULT_EVAL_WEIGHTS[EVAL_WEIGHT_COUNT];

// The run-time weights every term reads.
extern int evalWeights[EVAL_WEIGHT_COUNT];

// The run-time value of one weight.
inline int weight(EvalWeight index) {
    return evalWeights[index];
}

// Game phase of the full starting material; 0 is a pure end game.
constexpr int PHASE_MAX = 64;
// End-game scale factor of 1.0.
constexpr int SCALE_NORMAL = 128;

// Lengths of the mobility tables (number of reachable squares + 1).
constexpr int PAWN_PUSH_MOBILITY_SIZE = 9;
constexpr int KNIGHT_MOBILITY_SIZE = 9;
constexpr int BISHOP_MOBILITY_SIZE = 14;
constexpr int ROOK_MOBILITY_SIZE = 15;
constexpr int QUEEN_MOBILITY_SIZE = 28;
constexpr int KING_SAFETY_SIZE = 50;

// Derived tables (filled by deriveEvalParameters, which also writes the
// exchange values seeValues of the exchange evaluator). Black copies of
// square tables are the White ones mirrored by rank (square XOR 56).
extern ScorePair PIECE_VALUES[13]; // by piece code; 0 for no piece
extern int PIECE_MATERIAL_FULL;    // one side's full piece material
extern int KING_ACTIVITY_MATERIAL; // below this the king comes out
extern int STORM_MATERIAL;         // from this a pawn storm counts
extern ScorePair PST[13][64];      // piece-square tables by piece code
extern int KING_EG_QUEENSIDE[64];  // end-game king table, pawns on a-d only
extern int KING_EG_KINGSIDE[64];   // end-game king table, pawns on e-h only
extern ScorePair PAWN_PUSH_MOBILITY[PAWN_PUSH_MOBILITY_SIZE];
extern ScorePair KNIGHT_MOBILITY[KNIGHT_MOBILITY_SIZE];
extern ScorePair BISHOP_MOBILITY[BISHOP_MOBILITY_SIZE];
extern ScorePair ROOK_MOBILITY[ROOK_MOBILITY_SIZE];
extern ScorePair QUEEN_MOBILITY[QUEEN_MOBILITY_SIZE];
extern int KNIGHT_OUTPOST[2][64]; // by side of the weak square's owner
extern int BISHOP_OUTPOST[2][64];
extern ScorePair THREAT[13][13];          // by attacker code and victim code
extern ScorePair ATTACKED_BY_PAWN[13];    // by piece code
extern ScorePair SECOND_RANK_BLOCKED[9];  // by file 1..8
extern ScorePair PAWN_ISLANDS[5];         // by number of islands
extern int ISOLATED_CENTRE_MINORS[5];     // by number of minor pieces
extern int KING_SAFETY[KING_SAFETY_SIZE]; // danger index to penalty

// Copies the default weights into the run-time block and derives every table.
void initEvalParameters();
// Copies the 138 default weights into the run-time block.
void loadDefaultEvalWeights();
// Fills every derived table from the run-time weights.
void deriveEvalParameters();

} // namespace zel
