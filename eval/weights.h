// The evaluation weights and every static table derived from them.
//
// All numbers of the evaluation come from one block of 69 weight pairs, a
// mid-game and an end-game value each. The engine installs the default block
// once at start-up, and the piece values, piece-square tables, mobility,
// outpost, threat and king-safety tables are derived from it in the same
// step; after that everything here is only read.
#pragma once

#include "board/types.h"

#include <array>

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

// A full block of weights, in the order of EvalWeight.
using EvalWeightBlock = std::array<int, EVAL_WEIGHT_COUNT>;

// The default block.
extern const EvalWeightBlock DEFAULT_EVAL_WEIGHTS;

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

// A block of weights with every table derived from it. Black copies of square
// tables are the White ones mirrored by rank (square XOR 56).
struct EvalParameters {
    EvalWeightBlock weights;
    ScorePair pieceValues[13]; // by piece code; 0 for no piece
    int pieceMaterialFull;     // one side's full piece material
    int kingActivityMaterial;  // below this the king comes out
    int stormMaterial;         // from this a pawn storm counts
    ScorePair pst[13][64];     // piece-square tables by piece code
    int kingEgQueenside[64];   // end-game king table, pawns on a-d only
    int kingEgKingside[64];    // end-game king table, pawns on e-h only
    ScorePair pawnPushMobility[PAWN_PUSH_MOBILITY_SIZE];
    ScorePair knightMobility[KNIGHT_MOBILITY_SIZE];
    ScorePair bishopMobility[BISHOP_MOBILITY_SIZE];
    ScorePair rookMobility[ROOK_MOBILITY_SIZE];
    ScorePair queenMobility[QUEEN_MOBILITY_SIZE];
    int knightOutpost[2][64]; // by side of the weak square's owner
    int bishopOutpost[2][64];
    ScorePair threat[13][13];         // by attacker code and victim code
    ScorePair attackedByPawn[13];     // by piece code
    ScorePair secondRankBlocked[9];   // by file 1..8
    ScorePair pawnIslands[5];         // by number of islands
    int isolatedCentreMinors[5];      // by number of minor pieces
    int kingSafety[KING_SAFETY_SIZE]; // danger index to penalty
};

// Builds the whole parameter set from a block of weights: the one place the
// derived tables are computed.
void deriveEvalParameters(const EvalWeightBlock &weights, EvalParameters &out);

// Makes a block of weights the one the evaluation reads, with its tables.
void installEvalWeights(const EvalWeightBlock &weights);

// The parameter set the evaluation reads. It is zero until the engine installs
// the default weights at start-up and only read after that; tests that measure
// one term install variants of the defaults.
class ActiveEvalParameters {
  public:
    // The installed set, read-only.
    static constexpr const EvalParameters &get() { return current; }

  private:
    static inline EvalParameters current{};
    friend void installEvalWeights(const EvalWeightBlock &weights);
};

// Read-only names of the installed weights and tables.
inline constexpr const auto &evalWeights = ActiveEvalParameters::get().weights;
inline constexpr const auto &PIECE_VALUES = ActiveEvalParameters::get().pieceValues;
inline constexpr const auto &PIECE_MATERIAL_FULL = ActiveEvalParameters::get().pieceMaterialFull;
inline constexpr const auto &KING_ACTIVITY_MATERIAL =
    ActiveEvalParameters::get().kingActivityMaterial;
inline constexpr const auto &STORM_MATERIAL = ActiveEvalParameters::get().stormMaterial;
inline constexpr const auto &PST = ActiveEvalParameters::get().pst;
inline constexpr const auto &KING_EG_QUEENSIDE = ActiveEvalParameters::get().kingEgQueenside;
inline constexpr const auto &KING_EG_KINGSIDE = ActiveEvalParameters::get().kingEgKingside;
inline constexpr const auto &PAWN_PUSH_MOBILITY = ActiveEvalParameters::get().pawnPushMobility;
inline constexpr const auto &KNIGHT_MOBILITY = ActiveEvalParameters::get().knightMobility;
inline constexpr const auto &BISHOP_MOBILITY = ActiveEvalParameters::get().bishopMobility;
inline constexpr const auto &ROOK_MOBILITY = ActiveEvalParameters::get().rookMobility;
inline constexpr const auto &QUEEN_MOBILITY = ActiveEvalParameters::get().queenMobility;
inline constexpr const auto &KNIGHT_OUTPOST = ActiveEvalParameters::get().knightOutpost;
inline constexpr const auto &BISHOP_OUTPOST = ActiveEvalParameters::get().bishopOutpost;
inline constexpr const auto &THREAT = ActiveEvalParameters::get().threat;
inline constexpr const auto &ATTACKED_BY_PAWN = ActiveEvalParameters::get().attackedByPawn;
inline constexpr const auto &SECOND_RANK_BLOCKED = ActiveEvalParameters::get().secondRankBlocked;
inline constexpr const auto &PAWN_ISLANDS = ActiveEvalParameters::get().pawnIslands;
inline constexpr const auto &ISOLATED_CENTRE_MINORS =
    ActiveEvalParameters::get().isolatedCentreMinors;
inline constexpr const auto &KING_SAFETY = ActiveEvalParameters::get().kingSafety;

// The installed value of one weight.
inline int weight(EvalWeight index) {
    return evalWeights[index];
}

// Installs the default weights and their tables (the engine does it once at start-up).
void initEvalParameters();

} // namespace zel
