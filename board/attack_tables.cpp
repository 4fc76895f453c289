#include "board/attack_tables.h"

#include <cstring>

namespace zel {

namespace {

// File and rank steps of the eight ray directions, in RayDirection order.
constexpr int RAY_FILE_STEP[8] = {-1, 1, 0, 0, 1, -1, -1, 1};
constexpr int RAY_RANK_STEP[8] = {0, 0, 1, -1, 1, 1, -1, -1};

// The set of squares reached from the square by the given steps, staying on the board.
Bitboard stepTargets(int square, const int (*steps)[2], int stepCount) {
    Bitboard targets = 0;
    const int file = square % 8;
    const int rank = square / 8;
    for (int i = 0; i < stepCount; ++i) {
        const int toFile = file + steps[i][0];
        const int toRank = rank + steps[i][1];
        if (toFile >= 0 && toFile < 8 && toRank >= 0 && toRank < 8)
            targets |= SQUARE_BITS[8 * toRank + toFile];
    }
    return targets;
}

// The squares of one ray from the square (excluded) to the edge.
Bitboard walkRay(int square, int direction) {
    Bitboard ray = 0;
    int file = square % 8 + RAY_FILE_STEP[direction];
    int rank = square / 8 + RAY_RANK_STEP[direction];
    while (file >= 0 && file < 8 && rank >= 0 && rank < 8) {
        ray |= SQUARE_BITS[8 * rank + file];
        file += RAY_FILE_STEP[direction];
        rank += RAY_RANK_STEP[direction];
    }
    return ray;
}

// The ray without its last square (the edge square), as the magic masks need it.
Bitboard rayWithoutEdge(int square, int direction) {
    const Bitboard ray = walkRay(square, direction);
    if (!ray) return 0;
    // The last square is the one farthest from the start: the highest for
    // rising directions, the lowest for falling ones.
    const bool rising = direction == RAY_EAST || direction == RAY_NORTH ||
                        direction == RAY_NORTH_EAST || direction == RAY_NORTH_WEST;
    return ray & SQUARE_CLEAR_MASKS[rising ? msbIndex(ray) : lsbIndex(ray)];
}

// The part of one ray that a slider reaches through the occupancy: up to the
// first blocker, which stays in the set.
Bitboard rayUntilBlocker(const AttackTables &tables, int square, Bitboard occupancy, int direction,
                         bool lowestFirst) {
    const Bitboard ray = tables.rays[direction][square];
    const Bitboard blockers = occupancy & ray;
    const int blocker = lowestFirst ? lsbIndex(blockers) : msbIndex(blockers);
    return ray & ~tables.rays[direction][blocker];
}

// Every subset of the mask, one after the other (carry-rippler), handed to the visitor.
template <typename Visit> void forEachSubset(Bitboard mask, Visit visit) {
    Bitboard subset = 0;
    do {
        visit(subset);
        subset = (subset - mask) & mask;
    } while (subset);
}

} // namespace

Bitboard AttackTables::rookAttacksByRays(int square, Bitboard occupancy) const {
    return rayUntilBlocker(*this, square, occupancy, RAY_EAST, true) |
           rayUntilBlocker(*this, square, occupancy, RAY_NORTH, true) |
           rayUntilBlocker(*this, square, occupancy, RAY_WEST, false) |
           rayUntilBlocker(*this, square, occupancy, RAY_SOUTH, false);
}

Bitboard AttackTables::bishopAttacksByRays(int square, Bitboard occupancy) const {
    return rayUntilBlocker(*this, square, occupancy, RAY_NORTH_EAST, true) |
           rayUntilBlocker(*this, square, occupancy, RAY_NORTH_WEST, true) |
           rayUntilBlocker(*this, square, occupancy, RAY_SOUTH_WEST, false) |
           rayUntilBlocker(*this, square, occupancy, RAY_SOUTH_EAST, false);
}

void initAttackTables(AttackTables &tables) {
    std::memset(static_cast<void *>(&tables), 0, sizeof tables);

    static const int KNIGHT_STEPS[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                           {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
    static const int KING_STEPS[8][2] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                         {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    static const int WHITE_PAWN_STEPS[2][2] = {{-1, 1}, {1, 1}};
    static const int BLACK_PAWN_STEPS[2][2] = {{-1, -1}, {1, -1}};
    static const int BESIDE_STEPS[2][2] = {{-1, 0}, {1, 0}};

    // Rays first: every later table is built from them.
    for (int direction = 0; direction < 8; ++direction)
        for (int square = 0; square < 64; ++square)
            tables.rays[direction][square] = walkRay(square, direction);

    for (int square = 0; square < 64; ++square) {
        tables.pawnAttacks[WHITE][square] = stepTargets(square, WHITE_PAWN_STEPS, 2);
        tables.pawnAttacks[BLACK][square] = stepTargets(square, BLACK_PAWN_STEPS, 2);
        tables.knightAttacks[square] = stepTargets(square, KNIGHT_STEPS, 8);
        tables.kingAttacks[square] = stepTargets(square, KING_STEPS, 8);

        tables.rookAttacksEmpty[square] =
            tables.rays[RAY_WEST][square] | tables.rays[RAY_EAST][square] |
            tables.rays[RAY_NORTH][square] | tables.rays[RAY_SOUTH][square];
        tables.bishopAttacksEmpty[square] =
            tables.rays[RAY_NORTH_EAST][square] | tables.rays[RAY_NORTH_WEST][square] |
            tables.rays[RAY_SOUTH_WEST][square] | tables.rays[RAY_SOUTH_EAST][square];
        tables.queenAttacksEmpty[square] =
            tables.rookAttacksEmpty[square] | tables.bishopAttacksEmpty[square];

        tables.rookMasks[square] =
            rayWithoutEdge(square, RAY_WEST) | rayWithoutEdge(square, RAY_EAST) |
            rayWithoutEdge(square, RAY_NORTH) | rayWithoutEdge(square, RAY_SOUTH);
        tables.bishopMasks[square] =
            rayWithoutEdge(square, RAY_NORTH_EAST) | rayWithoutEdge(square, RAY_NORTH_WEST) |
            rayWithoutEdge(square, RAY_SOUTH_WEST) | rayWithoutEdge(square, RAY_SOUTH_EAST);

        tables.besideSquares[square] = stepTargets(square, BESIDE_STEPS, 2);
    }

    // Between and behind: for every square and direction, walk the ray; each
    // square b met has the walked squares before it between, and the rest of
    // the ray beyond it behind.
    for (int a = 0; a < 64; ++a) {
        for (int direction = 0; direction < 8; ++direction) {
            Bitboard between = 0;
            Bitboard ray = tables.rays[direction][a];
            const bool rising = direction == RAY_EAST || direction == RAY_NORTH ||
                                direction == RAY_NORTH_EAST || direction == RAY_NORTH_WEST;
            while (ray) {
                const int b = rising ? lsbIndex(ray) : msbIndex(ray);
                ray &= SQUARE_CLEAR_MASKS[b];
                tables.betweenSquares[a][b] = between;
                tables.behindSquares[a][b] = tables.rays[direction][b];
                between |= SQUARE_BITS[b];
            }
        }
    }

    // The magic tables: the attack set of every subset of each mask at its slot.
    for (int square = 0; square < 64; ++square) {
        forEachSubset(tables.rookMasks[square], [&](Bitboard occupancy) {
            const auto index =
                static_cast<std::int32_t>((occupancy * ROOK_MAGICS[square]) >> ROOK_SHIFTS[square]);
            tables.rookMagicTable[ROOK_OFFSETS[square] + index] =
                tables.rookAttacksByRays(square, occupancy);
        });
        forEachSubset(tables.bishopMasks[square], [&](Bitboard occupancy) {
            const auto index = static_cast<std::int32_t>((occupancy * BISHOP_MAGICS[square]) >>
                                                         BISHOP_SHIFTS[square]);
            tables.bishopMagicTable[BISHOP_OFFSETS[square] + index] =
                tables.bishopAttacksByRays(square, occupancy);
        });
    }
}

} // namespace zel
