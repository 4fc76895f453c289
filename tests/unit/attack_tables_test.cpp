/*
 * Checks the board's precomputed attack and geometry tables against independent computations and
 * hand-picked squares. The slider test compares both the magic lookups and the ray lookups with
 * walkedAttacks, for every subset of each square's mask, with random men placed outside the mask.
 * The other tests pin down the step tables, the rays, the behind and between tables, the bit
 * scans, the square tables, the rank flip, the piece codes and pawnAttackSet. Every test reads the
 * one AttackTables built on sharedBoard(). Squares are numbered 8 * rank + file from a1, so
 * squares 56..63 form the eighth rank.
 */
#include "board_fixture.h"

#include "board/attack_tables.h"

#include <random>

namespace zel {
namespace {

// Slider attacks by stepping square by square: an oracle that shares nothing
// with the tables.
Bitboard walkedAttacks(int square, Bitboard occupancy, const int (*steps)[2]) {
    Bitboard attacks = 0;
    for (int d = 0; d < 4; ++d) {
        // The walk starts one step away from the square, so a man on the square itself never
        // blocks. For example, square 28 (file 4, rank 3) with step {1, 1} starts at file 5, rank
        // 4, which is square 37.
        int file = square % 8 + steps[d][0];
        int rank = square / 8 + steps[d][1];
        while (file >= 0 && file < 8 && rank >= 0 && rank < 8) {
            const int target = 8 * rank + file;
            // The blocker's square is added before the break, so the first man met on a line is
            // attacked, whatever its colour.
            attacks |= SQUARE_BITS[target];
            if (occupancy & SQUARE_BITS[target]) break;
            file += steps[d][0];
            rank += steps[d][1];
        }
    }
    return attacks;
}

const int ROOK_STEPS[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
const int BISHOP_STEPS[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

TEST(MagicLookups, AgreeWithARayWalkForEveryMaskSubset) {
    const AttackTables &tables = sharedBoard().attackTables;
    // A fixed seed gives the same occupancy outside the mask on every run, so a failure repeats.
    std::mt19937_64 random(20140904);
    for (int square = 0; square < 64; ++square) {
        for (const bool rook : {true, false}) {
            const Bitboard mask = rook ? tables.rookMasks[square] : tables.bishopMasks[square];
            Bitboard subset = 0;
            // Only the first three mismatches for each square and piece are reported, which keeps
            // a broken table from flooding the output.
            int failures = 0;
            // A do-while, so the empty subset is tested first.
            do {
                // Men outside the mask (the edge squares, the square itself,
                // other lines) must not change the result.
                const Bitboard occupancy = subset | (random() & ~mask);
                const Bitboard expected =
                    walkedAttacks(square, occupancy, rook ? ROOK_STEPS : BISHOP_STEPS);
                const Bitboard found = rook ? tables.rookAttacks(square, occupancy)
                                            : tables.bishopAttacks(square, occupancy);
                const Bitboard byRays = rook ? tables.rookAttacksByRays(square, occupancy)
                                             : tables.bishopAttacksByRays(square, occupancy);
                if ((found != expected || byRays != expected) && ++failures <= 3)
                    ADD_FAILURE() << (rook ? "rook" : "bishop") << " on " << square << " occupancy "
                                  << std::hex << occupancy;
                // This steps through every subset of mask and returns to 0 after the full mask.
                // For mask 1010 the sequence is 0, 0010, 1000, 1010 and then 0, which ends the
                // loop.
                subset = (subset - mask) & mask;
            } while (subset);
        }
    }
}

TEST(MagicLookups, MasksLeaveOutTheEdgeSquareOfEachRay) {
    const AttackTables &tables = sharedBoard().attackTables;
    // Neither a8 nor h1 is in the mask, because a man on the last square of a ray cannot block
    // anything further.
    EXPECT_EQ(tables.rookMasks[sq("a1")],
              squareSet({"a2", "a3", "a4", "a5", "a6", "a7", "b1", "c1", "d1", "e1", "f1", "g1"}));
    // FILE_MASK and RANK_MASK are indexed from 1 (index 0 is empty), so inner is the 6-by-6 block
    // of non-edge squares. Every diagonal ray ends on an edge, so removing all edge squares gives
    // the bishop mask.
    const Bitboard inner = ~(FILE_MASK[1] | FILE_MASK[8] | RANK_MASK[1] | RANK_MASK[8]);
    for (int square = 0; square < 64; ++square) {
        EXPECT_EQ(tables.bishopMasks[square], tables.bishopAttacksEmpty[square] & inner);
        EXPECT_EQ(tables.queenAttacksEmpty[square],
                  tables.rookAttacksEmpty[square] | tables.bishopAttacksEmpty[square]);
    }
}

TEST(AttackTables, StepAttacksStayOnTheBoard) {
    const AttackTables &t = sharedBoard().attackTables;
    for (int file = 0; file < 8; ++file) {
        // White pawns on the eighth rank and Black pawns on the first rank have no squares to
        // attack.
        EXPECT_EQ(t.pawnAttacks[WHITE][56 + file], 0u);
        EXPECT_EQ(t.pawnAttacks[BLACK][file], 0u);
    }
    // An a-file pawn has one capture square and does not wrap round to the h-file.
    EXPECT_EQ(t.pawnAttacks[WHITE][sq("a1")], squareSet({"b2"}));
    EXPECT_EQ(t.pawnAttacks[WHITE][sq("e4")], squareSet({"d5", "f5"}));
    EXPECT_EQ(t.pawnAttacks[BLACK][sq("h5")], squareSet({"g4"}));
    EXPECT_EQ(t.knightAttacks[sq("a1")], squareSet({"b3", "c2"}));
    // From d4 none of the eight knight jumps leaves the board.
    EXPECT_EQ(popCount(t.knightAttacks[sq("d4")]), 8);
    EXPECT_EQ(t.kingAttacks[sq("h8")], squareSet({"g8", "g7", "h7"}));
    // besideSquares holds only the neighbours on the same rank, so an edge-file square has one.
    EXPECT_EQ(t.besideSquares[sq("a5")], squareSet({"b5"}));
    EXPECT_EQ(t.besideSquares[sq("e4")], squareSet({"d4", "f4"}));
}

TEST(AttackTables, RaysBehindAndBetween) {
    const AttackTables &t = sharedBoard().attackTables;
    // A ray excludes its origin and runs to the board edge.
    EXPECT_EQ(t.rays[RAY_NORTH_EAST][sq("e4")], squareSet({"f5", "g6", "h7"}));
    EXPECT_EQ(t.rays[RAY_WEST][sq("c3")], squareSet({"b3", "a3"}));
    EXPECT_EQ(t.rays[RAY_SOUTH_EAST][sq("h1")], 0u);
    // Index 64 is the no-square entry and is empty in every direction.
    for (int direction = 0; direction < 8; ++direction)
        EXPECT_EQ(t.rays[direction][64], 0u);

    // behindSquares[from][to] holds the squares beyond `to` on the line from `from`. It is empty
    // when both squares are the same, when they share no line (a1, b3), or when nothing lies past
    // `to`.
    EXPECT_EQ(t.behindSquares[sq("a1")][sq("c3")], squareSet({"d4", "e5", "f6", "g7", "h8"}));
    EXPECT_EQ(t.behindSquares[sq("c3")][sq("a1")], 0u);
    EXPECT_EQ(t.behindSquares[sq("e4")][sq("e4")], 0u);
    EXPECT_EQ(t.behindSquares[sq("a1")][sq("b3")], 0u);
    EXPECT_EQ(t.behindSquares[sq("h4")][sq("f4")], squareSet({"e4", "d4", "c4", "b4", "a4"}));
    // betweenSquares excludes both ends, is the same in either order, and is empty for unaligned
    // or adjacent squares.
    EXPECT_EQ(t.betweenSquares[sq("a1")][sq("h8")],
              squareSet({"b2", "c3", "d4", "e5", "f6", "g7"}));
    EXPECT_EQ(t.betweenSquares[sq("h8")][sq("a1")], t.betweenSquares[sq("a1")][sq("h8")]);
    EXPECT_EQ(t.betweenSquares[sq("a1")][sq("b3")], 0u);
    EXPECT_EQ(t.betweenSquares[sq("d4")][sq("d5")], 0u);
    EXPECT_EQ(t.betweenSquares[sq("b7")][sq("g2")], squareSet({"c6", "d5", "e4", "f3"}));
}

TEST(AttackTables, RookLookupStopsAtTheFirstBlockerOfEitherColour) {
    const AttackTables &t = sharedBoard().attackTables;
    // The blockers a4 and d1 are in the result, and the rook's own square a1 in the occupancy
    // changes nothing.
    EXPECT_EQ(t.rookAttacks(sq("a1"), squareSet({"a4", "d1", "a1"})),
              squareSet({"a2", "a3", "a4", "b1", "c1", "d1"}));
    // g1 is both a blocker and an edge square, and it is still reached.
    EXPECT_EQ(t.bishopAttacks(sq("d4"), squareSet({"f6", "b2", "g1"})),
              squareSet({"e5", "f6", "c3", "b2", "c5", "b6", "a7", "e3", "f2", "g1"}));
}

TEST(BitScans, EmptySetGives64AndPopLsbClearsTheLowestBit) {
    // Empty sets give 64, the same index as the no-square entries. popLsb leaves an empty set
    // empty.
    EXPECT_EQ(lsbIndex(0), 64);
    EXPECT_EQ(msbIndex(0), 64);
    EXPECT_EQ(popCount(0), 0);
    Bitboard empty = 0;
    EXPECT_EQ(popLsb(empty), 64);
    EXPECT_EQ(empty, 0u);

    const Bitboard set = SQUARE_BITS[3] | SQUARE_BITS[40] | SQUARE_BITS[63];
    EXPECT_EQ(lsbIndex(set), 3);
    EXPECT_EQ(msbIndex(set), 63);
    EXPECT_EQ(popCount(set), 3);
    EXPECT_EQ(popCount(~Bitboard{0}), 64);
    Bitboard bits = set;
    EXPECT_EQ(popLsb(bits), 3);
    EXPECT_EQ(popLsb(bits), 40);
    EXPECT_EQ(bits, SQUARE_BITS[63]);
}

TEST(SquareTables, GeometryAndMasks) {
    // Index 64 has no bit and a clear mask of all ones, so or-ing or and-ing with it has no
    // effect.
    EXPECT_EQ(SQUARE_BITS[64], 0u);
    EXPECT_EQ(SQUARE_CLEAR_MASKS[64], ~Bitboard{0});
    // Files and ranks both count from 1, so c7 is file 3, rank 7.
    EXPECT_EQ(SQUARE_FILE[sq("c7")], 3);
    EXPECT_EQ(SQUARE_RANK[sq("c7")], 7);
    // An en-passant target square on rank 3 or 6 maps to the square of the pawn taken, one rank
    // nearer the centre. Every other square gives NO_SQUARE.
    EXPECT_EQ(EP_CAPTURE_SQUARE[sq("d3")], sq("d4"));
    EXPECT_EQ(EP_CAPTURE_SQUARE[sq("f6")], sq("f5"));
    EXPECT_EQ(EP_CAPTURE_SQUARE[sq("e4")], NO_SQUARE);
    EXPECT_EQ(FILE_MASK[0], 0u);
    EXPECT_EQ(RANK_MASK[0], 0u);
    EXPECT_EQ(FILE_MASK[2], squareSet({"b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8"}));
    // The eighth rank is the top byte.
    EXPECT_EQ(RANK_MASK[8] >> 56, 0xFFu);
    // This is king distance, the larger of the file and rank gaps. From e4 to f6 the gaps are 1
    // and 2, giving 2.
    EXPECT_EQ(squareDistance(sq("a1"), sq("h8")), 7);
    EXPECT_EQ(squareDistance(sq("e4"), sq("f6")), 2);
}

TEST(SquareTables, RanksAsEachSideSeesThem) {
    const struct {
        const char *square;
        int white;
        int black;
    } cases[] = {{"a1", 1, 8}, {"h2", 2, 7}, {"e4", 4, 5},
                 {"d5", 5, 4}, {"b7", 7, 2}, {"g8", 8, 1}};
    for (const auto &c : cases) {
        // Black's rank is 9 minus the board rank.
        EXPECT_EQ(relativeRank(WHITE, sq(c.square)), c.white) << c.square;
        EXPECT_EQ(relativeRank(BLACK, sq(c.square)), c.black) << c.square;
    }
    for (int rank = 1; rank <= 8; ++rank) {
        EXPECT_EQ(relativeRankMask(WHITE, rank), RANK_MASK[rank]) << rank;
        EXPECT_EQ(relativeRankMask(BLACK, rank), RANK_MASK[9 - rank]) << rank;
    }
}

TEST(SquareTables, FlipVerticalMovesEverySquareToItsRankMirror) {
    for (int square = 0; square < 64; ++square)
        EXPECT_EQ(flipRanks(SQUARE_BITS[square]), SQUARE_BITS[square ^ 56]) << square;
    std::mt19937_64 random(11);
    for (int round = 0; round < 100; ++round) {
        const Bitboard set = random();
        Bitboard expected = 0;
        for (int square = 0; square < 64; ++square)
            if (set & SQUARE_BITS[square]) expected |= SQUARE_BITS[square ^ 56];
        EXPECT_EQ(flipRanks(set), expected);
        // Flipping twice gives back the original set.
        EXPECT_EQ(flipRanks(flipRanks(set)), set);
    }
}

TEST(SquareTables, PieceCodesOfKindsAndColours) {
    for (int kind = KIND_PAWN; kind <= KIND_KING; ++kind) {
        EXPECT_EQ(codeOf(kind, WHITE), PIECE_KIND_CODES[WHITE][kind]) << kind;
        EXPECT_EQ(codeOf(kind, BLACK), PIECE_KIND_CODES[BLACK][kind]) << kind;
    }
    EXPECT_EQ(codeOf(KIND_KNIGHT, BLACK), B_KNIGHT);
    EXPECT_EQ(codeOf(KIND_KING, WHITE), W_KING);
}

TEST(AttackTables, PawnAttackSetIsTheUnionOfTheSquareTables) {
    const AttackTables &t = sharedBoard().attackTables;
    std::mt19937_64 random(7);
    for (int round = 0; round < 2000; ++round) {
        // Single pawns on every square first (edge files included), then
        // random sets of a few to many pawns.
        const Bitboard pawns =
            round < 64 ? SQUARE_BITS[round] : random() & random() & (round % 2 ? random() : ~0ull);
        for (const int color : {WHITE, BLACK}) {
            Bitboard expected = 0;
            for (Bitboard rest = pawns; rest;)
                expected |= t.pawnAttacks[color][popLsb(rest)];
            EXPECT_EQ(pawnAttackSet(color, pawns), expected) << color << " " << pawns;
        }
    }
}

} // namespace
} // namespace zel
