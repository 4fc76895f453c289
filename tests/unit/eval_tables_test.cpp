/*
 * Checks the precomputed evaluation tables filled by fillEvalTables against values the test
 * rebuilds on its own: king distances and boxes, rows around a king, file and rank masks, pawn
 * spans, shelter squares, pawn support zones and diagonal shadows. One EvalTables and one Board
 * are built once for the whole suite and only read by the tests, the Board supplying the attack
 * tables and rays that many expected values are rebuilt from. Squares run from a1 = 0 to h8 = 63,
 * file first, so s % 8 gives the file and s / 8 the rank.
 */
#include "board/board.h"
#include "eval/eval_tables.h"

#include "square_sets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <sstream>

namespace zel {
namespace {

using testing_support::set;
using testing_support::sq;

// The squares as names, for failure messages.
std::string names(Bitboard bits) {
    // Walks the bits in ascending square order and prints each as a name with a trailing space,
    // e.g. bit 18 gives 'a' + 2 and '1' + 2, "c3 ".
    std::ostringstream out;
    for (int s = 0; s < 64; ++s)
        if (bits & (Bitboard{1} << s)) out << char('a' + s % 8) << char('1' + s / 8) << ' ';
    return out.str();
}

// Files and ranks are 1-based here (s = 0 gives file 1), matching how FILE_MASK and RANK_MASK are
// indexed below with 1 to 8.
int fileOf(int s) {
    return s % 8 + 1;
}
int rankOf(int s) {
    return s / 8 + 1;
}

class EvalTablesTest : public ::testing::Test {
  protected:
    // Runs once before the suite's first test, so every test sees filled tables; because they are
    // shared, no test may change them.
    static void SetUpTestSuite() {
        tables = new EvalTables;
        fillEvalTables(*tables);
        board = new Board;
    }
    static void TearDownTestSuite() {
        delete tables;
        delete board;
    }
    static EvalTables *tables;
    static Board *board;
};

// Static members stay null until SetUpTestSuite runs.
EvalTables *EvalTablesTest::tables = nullptr;
Board *EvalTablesTest::board = nullptr;

TEST_F(EvalTablesTest, BoxesAndDistanceByKingDistance) {
    for (int s = 0; s < 64; ++s) {
        for (int t = 0; t < 64; ++t) {
            // King (Chebyshev) distance: a1 to h8 has file and rank differences of 7 each, so 7;
            // box5x5 must hold exactly the squares at distance 2 or less, box7x7 those at 3 or
            // less.
            const int d =
                std::max(std::abs(fileOf(s) - fileOf(t)), std::abs(rankOf(s) - rankOf(t)));
            const Bitboard bit = Bitboard{1} << t;
            // ASSERT stops the test at the first bad entry instead of reporting up to 4096
            // failures.
            ASSERT_EQ(tables->distanceTable[s][t], d);
            ASSERT_EQ((tables->box5x5[s] & bit) != 0, d <= 2) << s << " " << t;
            ASSERT_EQ((tables->box7x7[s] & bit) != 0, d <= 3) << s << " " << t;
        }
    }
    EXPECT_EQ(tables->distanceTable[sq("a1")][sq("h8")], 7);
}

TEST_F(EvalTablesTest, BoxesMatchTheUnionsOfKingSteps) {
    // box5x5: the king steps of the square and of its diagonal neighbours;
    // box7x7: box5x5 of the square and of its diagonal neighbours.
    const AttackTables &at = board->attackTables;
    for (int s = 0; s < 64; ++s) {
        Bitboard five = at.kingAttacks[s];
        Bitboard seven = tables->box5x5[s];
        // The four diagonal neighbours; the file test drops wraps, e.g. h1 (7) + 9 = 16 is a3,
        // seven files away.
        for (int step : {-9, -7, 7, 9}) {
            const int t = s + step;
            if (t < 0 || t > 63 || std::abs(fileOf(t) - fileOf(s)) != 1) continue;
            five |= at.kingAttacks[t];
            seven |= tables->box5x5[t];
        }
        EXPECT_EQ(tables->box5x5[s], five) << s;
        EXPECT_EQ(tables->box7x7[s], seven) << s;
    }
}

TEST_F(EvalTablesTest, BlocksThreeRanksAway) {
    // The block spans two to four ranks ahead of the square; a5 keeps only its part on ranks 7 and
    // 8, while a6 is expected to have no block at all.
    EXPECT_EQ(tables->box3x3Ahead[sq("g1")],
              set({"f3", "g3", "h3", "f4", "g4", "h4", "f5", "g5", "h5"}));
    EXPECT_EQ(tables->box3x3Ahead[sq("a5")], set({"a7", "b7", "a8", "b8"}));
    EXPECT_EQ(tables->box3x3Ahead[sq("a6")], 0u);
    // Behind mirrors this toward rank 1: g8 gives ranks 4 to 6, c4 keeps ranks 1 and 2, c3 gets
    // nothing.
    EXPECT_EQ(tables->box3x3Behind[sq("g8")],
              set({"f4", "g4", "h4", "f5", "g5", "h5", "f6", "g6", "h6"}));
    EXPECT_EQ(tables->box3x3Behind[sq("c4")], set({"b1", "c1", "d1", "b2", "c2", "d2"}));
    EXPECT_EQ(tables->box3x3Behind[sq("c3")], 0u);
}

// Ahead follows the colour's direction: for White g1 it means ranks 2 and 3, for Black e5 ranks 4
// and 3; BEHIND also holds the squares beside the king, and ALL is the union of the three rows.
TEST_F(EvalTablesTest, KingRowsPerColour) {
    const int g1 = sq("g1");
    EXPECT_EQ(tables->kingRows[WHITE][g1][KING_ROW_TWO_AHEAD], set({"f3", "g3", "h3"}));
    EXPECT_EQ(tables->kingRows[WHITE][g1][KING_ROW_AHEAD], set({"f2", "g2", "h2"}));
    EXPECT_EQ(tables->kingRows[WHITE][g1][KING_ROW_BEHIND], set({"f1", "h1"}));
    const int e5 = sq("e5");
    EXPECT_EQ(tables->kingRows[BLACK][e5][KING_ROW_TWO_AHEAD], set({"d3", "e3", "f3"}));
    EXPECT_EQ(tables->kingRows[BLACK][e5][KING_ROW_AHEAD], set({"d4", "e4", "f4"}));
    EXPECT_EQ(tables->kingRows[BLACK][e5][KING_ROW_BEHIND], set({"d6", "e6", "f6", "d5", "f5"}));
    EXPECT_EQ(tables->kingRows[BLACK][e5][KING_ROW_ALL],
              set({"d3", "e3", "f3", "d4", "e4", "f4", "d6", "e6", "f6", "d5", "f5"}));
}

TEST_F(EvalTablesTest, FilesAndPawnSpans) {
    const AttackTables &at = board->attackTables;
    for (int s = 0; s < 64; ++s) {
        const int f = fileOf(s);
        EXPECT_EQ(tables->fileSquares[s], FILE_MASK[f]);
        EXPECT_EQ(tables->rankSquares[s], RANK_MASK[rankOf(s)]);
        // Edge files have no neighbour on one side, so the a-file has no left file and the h-file
        // no right file.
        EXPECT_EQ(tables->leftFile[s], f > 1 ? FILE_MASK[f - 1] : 0);
        EXPECT_EQ(tables->rightFile[s], f < 8 ? FILE_MASK[f + 1] : 0);
        EXPECT_EQ(tables->adjacentFiles[s], tables->leftFile[s] | tables->rightFile[s]);

        // Spans built from the board's rays of the square and its neighbours.
        Bitboard northSides = 0, southSides = 0;
        // The squares to either side; the file test rejects wraps such as a2 - 1 landing on h1.
        for (int side : {s - 1, s + 1}) {
            if (side < 0 || side > 63 || std::abs(fileOf(side) - f) != 1) continue;
            northSides |= at.rays[RAY_NORTH][side];
            southSides |= at.rays[RAY_SOUTH][side];
        }
        EXPECT_EQ(tables->adjacentFilesNorth[s], northSides) << s;
        EXPECT_EQ(tables->adjacentFilesSouth[s], southSides) << s;
        // A passed span is the square's own forward ray plus the forward rays of both neighbouring
        // files; support squares are the neighbours' rays backwards plus the squares beside it.
        EXPECT_EQ(tables->passedSpan[WHITE][s], northSides | at.rays[RAY_NORTH][s]) << s;
        EXPECT_EQ(tables->passedSpan[BLACK][s], southSides | at.rays[RAY_SOUTH][s]) << s;
        EXPECT_EQ(tables->supportSquares[WHITE][s], southSides | at.besideSquares[s]) << s;
        EXPECT_EQ(tables->supportSquares[BLACK][s], northSides | at.besideSquares[s]) << s;

        // The attacks from the square one step ahead; a White square on rank 8 or a Black one on
        // rank 1 has no such square and gets 0.
        const Bitboard whiteStop = s + 8 < 64 ? at.pawnAttacks[WHITE][s + 8] : 0;
        const Bitboard blackStop = s - 8 >= 0 ? at.pawnAttacks[BLACK][s - 8] : 0;
        EXPECT_EQ(tables->pawnAttacksFromStop[WHITE][s], whiteStop) << s;
        EXPECT_EQ(tables->pawnAttacksFromStop[BLACK][s], blackStop) << s;
    }
    // The outer file is the neighbouring file away from the centre: c3 gives the b-file, e2 the
    // f-file; the edge files a and h have none.
    EXPECT_EQ(tables->outerFile[sq("a3")], 0u);
    EXPECT_EQ(tables->outerFile[sq("c3")], FILE_MASK[2]);
    EXPECT_EQ(tables->outerFile[sq("d7")], FILE_MASK[3]);
    EXPECT_EQ(tables->outerFile[sq("e2")], FILE_MASK[6]);
    EXPECT_EQ(tables->outerFile[sq("g5")], FILE_MASK[8]);
    EXPECT_EQ(tables->outerFile[sq("h5")], 0u);
    // White's hole ranks are 3 and 4, Black's 5 and 6.
    EXPECT_EQ(tables->holeRanks[WHITE], RANK_MASK[3] | RANK_MASK[4]);
    EXPECT_EQ(tables->holeRanks[BLACK], RANK_MASK[5] | RANK_MASK[6]);
}

TEST_F(EvalTablesTest, ShelterRowsCoverEachCornersBackRanks) {
    // The corner's rows are copied to every square of its 7 x 7 box on the two
    // back ranks: d1, e1, d2, e2 and their Black twins included.
    struct Case {
        // Slots list the three second-rank squares starting from the edge file; row2 is the three
        // squares one rank further ahead.
        const char *square;
        const char *slots[3];
        Bitboard row2;
    };
    const Case cases[] = {
        {"g1", {"h2", "g2", "f2"}, set({"f3", "g3", "h3"})},
        {"e1", {"h2", "g2", "f2"}, set({"f3", "g3", "h3"})},
        {"e2", {"h2", "g2", "f2"}, set({"f3", "g3", "h3"})},
        {"h2", {"h2", "g2", "f2"}, set({"f3", "g3", "h3"})},
        {"a1", {"a2", "b2", "c2"}, set({"a3", "b3", "c3"})},
        {"b1", {"a2", "b2", "c2"}, set({"a3", "b3", "c3"})},
        {"d1", {"a2", "b2", "c2"}, set({"a3", "b3", "c3"})},
        {"d2", {"a2", "b2", "c2"}, set({"a3", "b3", "c3"})},
        {"c8", {"a7", "b7", "c7"}, set({"a6", "b6", "c6"})},
        {"d7", {"a7", "b7", "c7"}, set({"a6", "b6", "c6"})},
        {"e8", {"h7", "g7", "f7"}, set({"f6", "g6", "h6"})},
        {"g8", {"h7", "g7", "f7"}, set({"f6", "g6", "h6"})},
    };
    for (const Case &c : cases) {
        const int s = sq(c.square);
        Bitboard row1 = 0;
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(tables->shelterSquares[s][slot], sq(c.slots[slot])) << c.square << slot;
            row1 |= Bitboard{1} << sq(c.slots[slot]);
        }
        EXPECT_EQ(tables->shelterRow1[s], row1)
            << c.square << ": " << names(tables->shelterRow1[s]);
        EXPECT_EQ(tables->shelterRow2[s], c.row2)
            << c.square << ": " << names(tables->shelterRow2[s]);
    }
    // Anywhere else the rows are empty and the slots hold 64.
    for (const char *name : {"a3", "e3", "h6", "d4", "e5", "b6", "g3"}) {
        const int s = sq(name);
        EXPECT_EQ(tables->shelterRow1[s], 0u) << name;
        EXPECT_EQ(tables->shelterRow2[s], 0u) << name;
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(tables->shelterSquares[s][slot], 64) << name;
    }
}

TEST_F(EvalTablesTest, PawnSupportZones) {
    // Only the White zone is listed; the Black one is derived from it below.
    const struct {
        const char *pawn;
        Bitboard white;
    } cases[] = {
        {"a3", set({"b7", "b8"})},
        {"h7", set({"g7", "g8"})},
        {"d2", set({"c4", "d4", "e4"})},
        {"e4", set({"d6", "e6", "f6"})},
        {"c5", set({"b6", "c6", "d6", "b7", "c7", "d7"})},
        {"f6", set({"e7", "f7", "g7", "e8", "f8", "g8"})},
        {"b7", set({"a7", "c7", "a8", "b8", "c8"})},
        {"e1", 0},
        {"e8", 0},
        {"a1", 0},
    };
    for (const auto &c : cases) {
        const int s = sq(c.pawn);
        EXPECT_EQ(tables->pawnSupportZone[WHITE][s], c.white) << c.pawn;
        // The Black zone is the White one of the rank-mirrored square, mirrored.
        Bitboard mirrored = 0;
        for (int t = 0; t < 64; ++t)
            if (c.white & (Bitboard{1} << t)) mirrored |= Bitboard{1} << (t ^ 56);
        EXPECT_EQ(tables->pawnSupportZone[BLACK][s ^ 56], mirrored) << c.pawn;
    }
}

TEST_F(EvalTablesTest, DiagonalShadowsAndLowerRays) {
    // The a3-f8 diagonal through c5: b4, c5, d6, e7 and f8 lie on rank 4 or
    // higher, a3 does not.
    Bitboard expected = 0;
    for (const char *d : {"b4", "c5", "d6", "e7", "f8"}) {
        const int s = sq(d);
        // Steps down the file one rank at a time until it passes rank 1.
        for (int below = s - 8; below >= 0; below -= 8)
            expected |= Bitboard{1} << below;
    }
    EXPECT_EQ(tables->diagonalShadow[0][sq("c5")], expected)
        << names(tables->diagonalShadow[0][sq("c5")]);
    // h1-a8 direction through e4: e4, d5, c6, b7, a8 (f3, g2, h1 are too low).
    expected = 0;
    for (const char *d : {"e4", "d5", "c6", "b7", "a8"}) {
        const int s = sq(d);
        for (int below = s - 8; below >= 0; below -= 8)
            expected |= Bitboard{1} << below;
    }
    EXPECT_EQ(tables->diagonalShadow[1][sq("e4")], expected);
    // The only square on h1's a1-h8 diagonal is h1 itself, below rank 4, so the shadow is empty.
    EXPECT_EQ(tables->diagonalShadow[0][sq("h1")], 0u); // h1 alone, below rank 4

    const AttackTables &at = board->attackTables;
    const int e5 = sq("e5");
    // The union of the south-west rays from the squares above e5 on its file (e6, e7, e8); c6 has
    // two such squares, b7 one, d8 none, and d4, on rank 4, is expected to have none.
    EXPECT_EQ(tables->lowerLeftRays[e5], at.rays[RAY_SOUTH_WEST][e5 + 8] |
                                             at.rays[RAY_SOUTH_WEST][e5 + 16] |
                                             at.rays[RAY_SOUTH_WEST][e5 + 24]);
    const int c6 = sq("c6");
    EXPECT_EQ(tables->lowerRightRays[c6],
              at.rays[RAY_SOUTH_EAST][c6 + 8] | at.rays[RAY_SOUTH_EAST][c6 + 16]);
    const int b7 = sq("b7");
    EXPECT_EQ(tables->lowerLeftRays[b7], at.rays[RAY_SOUTH_WEST][b7 + 8]);
    EXPECT_EQ(tables->lowerLeftRays[sq("d8")], 0u);
    EXPECT_EQ(tables->lowerRightRays[sq("d4")], 0u);
}

} // namespace
} // namespace zel
