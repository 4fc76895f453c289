#include "eval/weights.h"

#include "board/bitboard.h"

#include <algorithm>
#include <cmath>

namespace zel {

// clang-format off
const EvalWeightBlock DEFAULT_EVAL_WEIGHTS = {
    100, 100,       // pawn
    32000, 32000,   // king (exchange value)
    453, 409,       // knight
    453, 440,       // bishop
    557, 749,       // rook
    1306, 1368,     // queen
    71, 71,         // bishop pair
    -1, 3,          // pawnless advantage
    12, 18,         // queen and knight
    20, 14,         // rook and bishop
    11, 9,          // trade down when ahead
    11, 8,          // behind in material: the opponent's pawns
    -1, 11,         // own pawns on the bishop's colour
    10, 10,         // tempo
    46, 20,         // pawn push mobility
    63, 59,         // knight mobility
    62, 63,         // bishop mobility
    40, 63,         // rook mobility
    63, 63,         // queen mobility
    9, -1,          // pawn in the centre
    6, 12,          // knight piece-square
    0, 9,           // bishop piece-square
    4, -1,          // rook piece-square
    5, 10,          // queen piece-square
    14, 14,         // king piece-square
    11, -1,         // bishop on a long diagonal
    6, 6,           // doubled and isolated
    6, 6,           // doubled and blocked
    6, 6,           // doubled and defending
    10, 24,         // tripled
    0, 7,           // isolated
    6, 14,          // backward
    3, 8,           // weak pawn without own queen
    22, -1,         // weak square reached by an enemy knight
    13, -1,         // weak square of the missing bishop's colour
    14, 13,         // candidate passed pawn
    14, 3,          // pawn islands
    7, 3,           // pawn piece-square
    7, 7,           // pawn on its start rank blocked
    5, 8,           // majority and rook
    0, 4,           // majority and bishops
    4, -1,          // isolated centre pawn and minor pieces
    56, -1,         // knight outpost
    63, -1,         // bishop outpost
    31, 28,         // rook against a weak pawn
    15, 10,         // rook against a doubled pawn
    59, -1,         // rook on an open file
    8, -1,          // rook on a half-open file
    11, 10,         // passed pawn by rank
    -1, 3,          // passed pawn: enemy king distance
    -1, 1,          // passed pawn: own king distance
    -1, 10,         // passed pawn: free path
    -1, 5,          // passed pawn: contested path
    -1, 39,         // passed pawn: rook behind
    -1, 0,          // passed pawn: rook in front
    3, 3,           // passed pawn blockade
    65, -1,         // king safety scale
    15, -1,         // shelter unit
    7, -1,          // blocked bishop
    5, 31,          // rook on the seventh
    27, 19,         // king without a pawn next to it
    15, -1,         // storm unit
    12, -1,         // trapped rook
    14, -1,         // trapped bishop
    16, 11,         // trapped knight
    15, 4,          // piece attacked by a pawn
    3, 15,          // threat
    5, 5,           // back rank
    22, 25,         // bishop on a line to the enemy king
};
// clang-format on

namespace {

// Shape vectors of the piece-square tables, indexed by file or rank 1..8 (entry 0 unused).
constexpr int PAWN_FILE_SHAPE[9] = {0, -2, -1, 0, 1, 1, 0, -1, -2};
constexpr int ROOK_FILE_SHAPE[9] = {0, -2, -1, 0, 1, 1, 0, -1, -2};
constexpr int KNIGHT_SHAPE[9] = {0, -4, -2, 0, 1, 1, 0, -2, -4};
constexpr int KNIGHT_RANK_SHAPE[9] = {0, -2, -1, 0, 1, 2, 3, 2, 1};
constexpr int CENTRE_SHAPE[9] = {0, -3, -1, 0, 1, 1, 0, -1, -3}; // bishops, queens, kings
// The king's end-game file shapes when all pawns are on one wing: toward that wing.
constexpr int KING_QUEENSIDE_FILE_SHAPE[9] = {0, 1, 2, 1, 0, -1, -3, -5, -7};
constexpr int KING_KINGSIDE_FILE_SHAPE[9] = {0, -7, -5, -3, -1, 0, 1, 2, 1};

// Outpost shapes by rank and file 1..8: strongest in the centre of the 4th and 5th ranks.
constexpr int KNIGHT_OUTPOST_RANK[9] = {0, 0, 0, 1, 3, 4, 2, 0, 0};
constexpr int KNIGHT_OUTPOST_FILE[9] = {0, 0, 1, 3, 6, 6, 3, 1, 0};
constexpr int BISHOP_OUTPOST_RANK[9] = {0, 0, 0, 2, 5, 2, 1, 0, 0};
constexpr int BISHOP_OUTPOST_FILE[9] = {0, 0, 1, 2, 2, 2, 2, 1, 0};

// Threat multipliers by attacker kind (knight, bishop, rook, queen) and victim
// kind (pawn, knight, bishop, rook, queen).
constexpr int THREAT_SHAPE[4][5] = {
    {1, 0, 3, 5, 5},
    {1, 3, 0, 5, 5},
    {0, 2, 2, 0, 3},
    {2, 2, 2, 2, 0},
};

// Start-rank blocked pawn multipliers by file 1..8.
constexpr int SECOND_RANK_BLOCKED_SHAPE[9] = {0, -8, -3, -2, -1, -1, -2, -3, -8};

// One mobility table: entry n = (ln(n + 1) - c) times each weight, truncated.
void fillMobility(ScorePair *table, int count, double offset, int mgWeight, int egWeight) {
    for (int n = 0; n < count; ++n) {
        const double factor = std::log(static_cast<double>(n + 1)) - offset;
        table[n].mg = static_cast<int>(factor * mgWeight);
        table[n].eg = static_cast<int>(factor * egWeight);
    }
}

// The White piece-square tables from the shape vectors; Black copies mirror them.
void fillPieceSquareTables(const EvalWeightBlock &w, EvalParameters &out) {
    for (int square = 0; square < 64; ++square) {
        const int f = SQUARE_FILE[square];
        const int r = SQUARE_RANK[square];
        out.pst[NO_PIECE][square] = {0, 0};

        // Pawns: toward the centre files, with a bonus for the d- and e-pawns
        // that reach the centre squares.
        int pawnMg = w[PAWN_PST_MG] * PAWN_FILE_SHAPE[f];
        if ((f == 4 || f == 5) && (r == 3 || r == 5)) pawnMg += w[PAWN_CENTRE_MG];
        if ((f == 4 || f == 5) && r == 4) pawnMg += 2 * w[PAWN_CENTRE_MG];
        out.pst[W_PAWN][square] = {pawnMg, w[PAWN_PST_EG] * PAWN_FILE_SHAPE[f]};

        // Knights: centralised, and in the middle game advanced.
        out.pst[W_KNIGHT][square] = {w[KNIGHT_PST_MG] *
                                         (KNIGHT_SHAPE[f] + KNIGHT_SHAPE[r] + KNIGHT_RANK_SHAPE[r]),
                                     w[KNIGHT_PST_EG] * (KNIGHT_SHAPE[f] + KNIGHT_SHAPE[r])};

        // Bishops: centralised, with a bonus on the two long diagonals.
        int bishopMg = w[BISHOP_PST_MG] * (CENTRE_SHAPE[f] + CENTRE_SHAPE[r]);
        if (f == r || f + r == 9) bishopMg += w[BISHOP_LONG_DIAGONAL_MG];
        out.pst[W_BISHOP][square] = {bishopMg,
                                     w[BISHOP_PST_EG] * (CENTRE_SHAPE[f] + CENTRE_SHAPE[r])};

        // Rooks: the central files in the middle game only.
        out.pst[W_ROOK][square] = {w[ROOK_PST_MG] * ROOK_FILE_SHAPE[f], 0};

        out.pst[W_QUEEN][square] = {w[QUEEN_PST_MG] * (CENTRE_SHAPE[f] + CENTRE_SHAPE[r]),
                                    w[QUEEN_PST_EG] * (CENTRE_SHAPE[f] + CENTRE_SHAPE[r])};
        out.pst[W_KING][square] = {w[KING_PST_MG] * (CENTRE_SHAPE[f] + CENTRE_SHAPE[r]),
                                   w[KING_PST_EG] * (CENTRE_SHAPE[f] + CENTRE_SHAPE[r])};

        // With the pawns on one wing the end-game king heads for that wing.
        out.kingEgQueenside[square] =
            w[KING_PST_EG] * (KING_QUEENSIDE_FILE_SHAPE[f] + CENTRE_SHAPE[r]);
        out.kingEgKingside[square] =
            w[KING_PST_EG] * (KING_KINGSIDE_FILE_SHAPE[f] + CENTRE_SHAPE[r]);
    }
    for (int code = W_PAWN; code <= W_KING; ++code)
        for (int square = 0; square < 64; ++square)
            out.pst[code + 6][square] = out.pst[code][square ^ 56];
}

// Outpost penalties for the owner of the weak square (values are <= 0).
void fillOutposts(const EvalWeightBlock &w, EvalParameters &out) {
    for (int square = 0; square < 64; ++square) {
        const int f = SQUARE_FILE[square];
        const int r = SQUARE_RANK[square];
        out.knightOutpost[WHITE][square] =
            -(KNIGHT_OUTPOST_RANK[r] * KNIGHT_OUTPOST_FILE[f] / 2 * w[KNIGHT_OUTPOST_MG] / 8);
        out.bishopOutpost[WHITE][square] =
            -(BISHOP_OUTPOST_RANK[r] * BISHOP_OUTPOST_FILE[f] / 2 * w[BISHOP_OUTPOST_MG] / 8);
    }
    for (int square = 0; square < 64; ++square) {
        out.knightOutpost[BLACK][square] = out.knightOutpost[WHITE][square ^ 56];
        out.bishopOutpost[BLACK][square] = out.bishopOutpost[WHITE][square ^ 56];
    }
}

// Threats of officers against enemy men; kings and own men score nothing.
void fillThreats(const EvalWeightBlock &w, EvalParameters &out) {
    for (auto &row : out.threat)
        for (ScorePair &entry : row)
            entry = {0, 0};
    for (int attacker = 0; attacker < 4; ++attacker) {
        for (int victim = 0; victim < 5; ++victim) {
            const int m = THREAT_SHAPE[attacker][victim];
            const ScorePair value = {m * w[THREAT_MG], m * w[THREAT_EG]};
            out.threat[W_KNIGHT + attacker][B_PAWN + victim] = value;
            out.threat[B_KNIGHT + attacker][W_PAWN + victim] = value;
        }
    }
}

} // namespace

void deriveEvalParameters(const EvalWeightBlock &w, EvalParameters &out) {
    out.weights = w;

    // Piece values by code, the same for both colours.
    const ScorePair values[7] = {{0, 0},
                                 {w[PAWN_MG], w[PAWN_EG]},
                                 {w[KNIGHT_MG], w[KNIGHT_EG]},
                                 {w[BISHOP_MG], w[BISHOP_EG]},
                                 {w[ROOK_MG], w[ROOK_EG]},
                                 {w[QUEEN_MG], w[QUEEN_EG]},
                                 {w[KING_VALUE_MG], w[KING_VALUE_EG]}};
    out.pieceValues[NO_PIECE] = {0, 0};
    for (int kind = KIND_PAWN; kind <= KIND_KING; ++kind)
        out.pieceValues[kind] = out.pieceValues[kind + 6] = values[kind];

    // Material thresholds of the king and pawn-storm terms.
    out.pieceMaterialFull = w[QUEEN_MG] + 2 * (w[ROOK_MG] + w[BISHOP_MG] + w[KNIGHT_MG]);
    out.kingActivityMaterial = 2 * w[ROOK_MG] + w[BISHOP_MG] + 1;
    out.stormMaterial = 2 * w[KNIGHT_MG] + std::min(2 * w[ROOK_MG], w[QUEEN_MG]);

    fillPieceSquareTables(w, out);

    // Mobility: logarithmic in the number of reachable squares.
    fillMobility(out.pawnPushMobility, PAWN_PUSH_MOBILITY_SIZE, 1.5, w[PAWN_PUSH_MOBILITY_MG],
                 w[PAWN_PUSH_MOBILITY_EG]);
    fillMobility(out.knightMobility, KNIGHT_MOBILITY_SIZE, 1.5, w[KNIGHT_MOBILITY_MG],
                 w[KNIGHT_MOBILITY_EG]);
    fillMobility(out.bishopMobility, BISHOP_MOBILITY_SIZE, 1.7, w[BISHOP_MOBILITY_MG],
                 w[BISHOP_MOBILITY_EG]);
    fillMobility(out.rookMobility, ROOK_MOBILITY_SIZE, 1.5, w[ROOK_MOBILITY_MG],
                 w[ROOK_MOBILITY_EG]);
    // A queen gains nothing beyond 14 reachable squares.
    fillMobility(out.queenMobility, 15, 1.5, w[QUEEN_MOBILITY_MG], w[QUEEN_MOBILITY_EG]);
    for (int n = 15; n < QUEEN_MOBILITY_SIZE; ++n)
        out.queenMobility[n] = out.queenMobility[14];

    fillOutposts(w, out);
    fillThreats(w, out);

    // A piece attacked by a pawn: the more valuable, the worse.
    for (ScorePair &entry : out.attackedByPawn)
        entry = {0, 0};
    const int attackedMultiplier[7] = {0, 0, -5, -5, -7, -8, 0};
    for (int kind = 1; kind <= 6; ++kind) {
        const ScorePair value = {attackedMultiplier[kind] * w[ATTACKED_BY_PAWN_MG],
                                 attackedMultiplier[kind] * w[ATTACKED_BY_PAWN_EG]};
        out.attackedByPawn[kind] = out.attackedByPawn[kind + 6] = value;
    }

    for (int f = 0; f <= 8; ++f)
        out.secondRankBlocked[f] = {SECOND_RANK_BLOCKED_SHAPE[f] * w[SECOND_RANK_BLOCKED_MG],
                                    SECOND_RANK_BLOCKED_SHAPE[f] * w[SECOND_RANK_BLOCKED_EG]};

    // One island is good in the end game, more islands cost.
    const int islandsMg = w[PAWN_ISLANDS_MG];
    const int islandsEg = w[PAWN_ISLANDS_EG];
    out.pawnIslands[0] = {0, 0};
    out.pawnIslands[1] = {-islandsMg, islandsEg};
    out.pawnIslands[2] = {0, -islandsEg};
    out.pawnIslands[3] = {-islandsMg, -3 * islandsEg};
    out.pawnIslands[4] = {-3 * islandsMg, -5 * islandsEg};

    for (int k = 0; k < 5; ++k)
        out.isolatedCentreMinors[k] = k * w[ISOLATED_CENTRE_MINOR_MG];

    // King danger grows with the square of the danger index.
    out.kingSafety[0] = -2;
    for (int k = 1; k < KING_SAFETY_SIZE; ++k)
        out.kingSafety[k] =
            static_cast<int>(static_cast<double>(k * k) * w[KING_SAFETY_SCALE] / 64.0);
}

void installEvalWeights(const EvalWeightBlock &weights) {
    deriveEvalParameters(weights, ActiveEvalParameters::current);
}

void initEvalParameters() {
    installEvalWeights(DEFAULT_EVAL_WEIGHTS);
}

} // namespace zel
