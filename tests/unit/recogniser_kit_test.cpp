// The recognisers' square sets, helpers and frame against definitions of
// their own: rings from the distance to the edge, colours from file + rank,
// lines by walking the board.
#include "eval/endgame/recogniser_kit.h"

#include "board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace zel {
namespace {

// 0-based file and rank of a square.
int fileIndex(int square) {
    // Squares are numbered 0 to 63 from a1, eight to a rank, so the file is the remainder and the
    // rank the quotient; e4 (28) gives file 4, rank 3.
    return square % 8;
}
int rankIndex(int square) {
    return square / 8;
}

// The square of the other half of the board (rank r becoming 9 - r), and of
// the other wing (file f becoming 9 - f).
int flipSquare(int square) {
    // XOR with 56 reverses the rank bits only, so b2 (9) becomes 49, b7, and the file stays put.
    return square ^ 56;
}
int mirrorSquare(int square) {
    // XOR with 7 reverses the file bits only: b2 (9) becomes 14, g2.
    return square ^ 7;
}

// Steps from the square to the nearest edge: 0 on the edge, 3 in the centre.
int edgeDistance(int square) {
    // The smallest of the four distances to the files a and h and the ranks 1 and 8. For d4 that
    // is min(3, 4, 3, 4) = 3; for b7 it is min(1, 6, 6, 1) = 1.
    const int f = fileIndex(square), r = rankIndex(square);
    return std::min({f, 7 - f, r, 7 - r});
}

// The squares for which the predicate holds.
Bitboard setOf(const std::function<bool(int)> &predicate) {
    // Bit n of the result stands for square n, the same layout the kit's constants are compared
    // in.
    Bitboard set = 0;
    for (int square = 0; square < 64; ++square)
        if (predicate(square)) set |= Bitboard{1} << square;
    return set;
}

// Indices 0, 1, 6 and 7 are the two lines nearest either edge; when both file and rank qualify,
// the square lies in one of the four 2x2 corner blocks.
bool isCornerFileOrRank(int index) {
    return index <= 1 || index >= 6;
}
// Index 3 or 4 is the d or e file, or the fourth or fifth rank.
bool isCentreLine(int index) {
    return index == 3 || index == 4;
}

// Each fixed set is checked three ways: the kit's value, a literal mask, and a set built here from
// distances and coordinates. The population count catches a literal and a definition that are
// wrong in the same way.
struct SetCase {
    const char *name;
    Bitboard kitValue;
    Bitboard hexValue;
    int population;
    Bitboard independent;
};

TEST(RecogniserKit, FixedSetsMatchTheirDefinitions) {
    // Ring n holds the squares at edge distance n: 28, 20, 12 and 4 squares for n from 0 to 3.
    auto ring = [](int n) { return setOf([n](int s) { return edgeDistance(s) == n; }); };
    const Bitboard corners = setOf([](int s) {
        return (fileIndex(s) == 0 || fileIndex(s) == 7) && (rankIndex(s) == 0 || rankIndex(s) == 7);
    });
    const Bitboard cornerBlocks = setOf(
        [](int s) { return isCornerFileOrRank(fileIndex(s)) && isCornerFileOrRank(rankIndex(s)); });
    // Two centre files plus two centre ranks give 16 + 16 squares, less the 4 counted twice, which
    // makes 28.
    const Bitboard cross =
        setOf([](int s) { return isCentreLine(fileIndex(s)) || isCentreLine(rankIndex(s)); });
    // No square is on both diagonals, because file == rank and file + rank == 7 would need 2·file
    // == 7. The two lines of eight therefore give 16 squares.
    const Bitboard longDiagonals = setOf(
        [](int s) { return fileIndex(s) == rankIndex(s) || fileIndex(s) + rankIndex(s) == 7; });
    // Rings 0 and 1 hold 48 squares and rings 2 and 3 hold 16; the band and block sets below are
    // built from these two.
    const Bitboard outerBand = ring(0) | ring(1);
    const Bitboard centreBlock = ring(2) | ring(3);

    const SetCase cases[] = {
        {"EDGE", EDGE, 0xff818181818181ffULL, 28, ring(0)},
        {"RING1", RING1, 0x007e424242427e00ULL, 20, ring(1)},
        {"RING2", RING2, 0x00003c24243c0000ULL, 12, ring(2)},
        {"RING3", RING3, 0x0000001818000000ULL, 4, ring(3)},
        {"INNER", INNER, 0x007e7e7e7e7e7e00ULL, 36, ring(1) | ring(2) | ring(3)},
        {"CENTRE_BLOCK", CENTRE_BLOCK, 0x00003c3c3c3c0000ULL, 16, centreBlock},
        {"OUTER_BAND", OUTER_BAND, 0xffffc3c3c3c3ffffULL, 48, outerBand},
        {"CORNERS", CORNERS, 0x8100000000000081ULL, 4, corners},
        {"CORNER_BLOCKS", CORNER_BLOCKS, 0xc3c300000000c3c3ULL, 16, cornerBlocks},
        {"CROSS", CROSS, 0x181818ffff181818ULL, 28, cross},
        {"LONG_DIAGONALS", LONG_DIAGONALS, 0x8142241818244281ULL, 16, longDiagonals},
        {"BORDER_SIDES", BORDER_SIDES, 0x3c3cc3c3c3c33c3cULL, 32, outerBand & ~cornerBlocks},
        {"EDGE_NO_CORNERS", EDGE_NO_CORNERS, 0x7e8181818181817eULL, 24, ring(0) & ~corners},
        {"NOT_CORNERS", NOT_CORNERS, 0x7effffffffffff7eULL, 60, ~corners},
        {"NOT_RING3", NOT_RING3, 0xffffffe7e7ffffffULL, 60, ~ring(3)},
        {"OUTER_BAND_NO_CORNERS", OUTER_BAND_NO_CORNERS, 0x7effc3c3c3c3ff7eULL, 44,
         outerBand & ~corners},
        {"CORNER_SIDE_SQUARES", CORNER_SIDE_SQUARES, 0x4281000000008142ULL, 8,
         squareSet({"b1", "g1", "a2", "h2", "a7", "h7", "b8", "g8"})},
        {"INNER_CORNER_SQUARES", INNER_CORNER_SQUARES, 0x0042000000004200ULL, 4,
         squareSet({"b2", "g2", "b7", "g7"})},
        {"EDGE_CROSS_SQUARES", EDGE_CROSS_SQUARES, 0x1800008181000018ULL, 8,
         squareSet({"d1", "e1", "a4", "h4", "a5", "h5", "d8", "e8"})},
        {"RING1_CROSS_SQUARES", RING1_CROSS_SQUARES, 0x0018004242001800ULL, 8,
         squareSet({"d2", "e2", "b4", "g4", "b5", "g5", "d7", "e7"})},
        {"RING2_CROSS_SQUARES", RING2_CROSS_SQUARES, 0x0000182424180000ULL, 8,
         squareSet({"d3", "e3", "c4", "f4", "c5", "f5", "d6", "e6"})},
        {"EDGE_FLANK_SQUARES", EDGE_FLANK_SQUARES, 0x2400810000810024ULL, 8,
         squareSet({"c1", "f1", "a3", "h3", "a6", "h6", "c8", "f8"})},
        {"RING1_FLANK_SQUARES", RING1_FLANK_SQUARES, 0x0024420000422400ULL, 8,
         squareSet({"c2", "f2", "b3", "g3", "b6", "g6", "c7", "f7"})},
        {"RING2_DIAGONAL_SQUARES", RING2_DIAGONAL_SQUARES, 0x0000240000240000ULL, 4,
         squareSet({"c3", "f3", "c6", "f6"})},
        {"EDGE_OUTSIDE_CORNER_BLOCKS", EDGE_OUTSIDE_CORNER_BLOCKS, 0x3c0081818181003cULL, 16,
         ring(0) & ~cornerBlocks},
        {"DARK_SQUARES", DARK_SQUARES, 0xaa55aa55aa55aa55ULL, 32,
         setOf([](int s) { return (fileIndex(s) + rankIndex(s)) % 2 == 0; })},
        {"LIGHT_SQUARES", LIGHT_SQUARES, 0x55aa55aa55aa55aaULL, 32,
         setOf([](int s) { return (fileIndex(s) + rankIndex(s)) % 2 == 1; })},
    };
    // A failure names the set, so the message shows which constant disagrees.
    for (const SetCase &c : cases) {
        EXPECT_EQ(c.kitValue, c.hexValue) << c.name;
        EXPECT_EQ(c.kitValue, c.independent) << c.name;
        EXPECT_EQ(popCount(c.kitValue), c.population) << c.name;
    }
}

TEST(RecogniserKit, SquareNumbersAndColours) {
    for (int s = 0; s < 64; ++s) {
        // The kit's rank and file are 1-based, one more than the 0-based indices here.
        EXPECT_EQ(rank(s), rankIndex(s) + 1);
        EXPECT_EQ(file(s), fileIndex(s) + 1);
        // The kit's colour is 1 when the 0-based file plus rank is even, as on a1; the colour of a
        // square is not the low bit of its number.
        EXPECT_EQ(colour(s), (fileIndex(s) + rankIndex(s)) % 2 == 0 ? 1 : 0) << s;
        // Each colour class has 32 squares, and the square's own class contains it.
        EXPECT_EQ(popCount(colourOf(s)), 32);
        EXPECT_TRUE(in(s, colourOf(s)));
        EXPECT_EQ(fileOf(s), setOf([s](int t) { return fileIndex(t) == fileIndex(s); }));
        EXPECT_EQ(rankOf(s), setOf([s](int t) { return rankIndex(t) == rankIndex(s); }));
        // On a single bit, flipRanks and mirrorFiles must move it exactly as the XOR maps above
        // move the square.
        EXPECT_EQ(flipRanks(bit(s)), bit(flipSquare(s)));
        EXPECT_EQ(mirrorFiles(bit(s)), bit(mirrorSquare(s)));
    }
    // a1 is dark, so is h8; b1 and a2 are light; colour is not the low bit.
    EXPECT_EQ(colour(sq("a1")), 1);
    EXPECT_EQ(colour(sq("h8")), 1);
    EXPECT_EQ(colour(sq("b1")), 0);
    EXPECT_EQ(colour(sq("a2")), 0);
    EXPECT_EQ(colour(sq("h1")), 0);
    EXPECT_EQ(flipSquare(sq("b2")), sq("b7"));
    EXPECT_EQ(mirrorSquare(sq("b2")), sq("g2"));
    // Rank 3 and file c share c3, so the union has 8 + 8 − 1 = 15 squares.
    EXPECT_EQ(RANK_3 | FILE_C, setOf([](int s) { return rankIndex(s) == 2 || fileIndex(s) == 2; }));
}

// The helpers against a walk over the board.
class RecogniserKitTables : public ::testing::Test {
  protected:
    // The masks are static and filled once for the suite. Each test's kit is built after that,
    // from the shared board's attack tables and these masks.
    static void SetUpTestSuite() { fillEvalTables(masks); }
    RecogniserKit kit{sharedBoard().attackTables, masks};
    static EvalTables masks;
};
EvalTables RecogniserKitTables::masks;

// Squares reached from x by steps (df, dr) until the edge or a blocker (included).
Bitboard walk(int x, int df, int dr, Bitboard occupancy) {
    // The start square is never included, and a blocker ends the ray but is kept. With c3
    // occupied, walk(a1, 1, 1) gives b2 and c3.
    Bitboard set = 0;
    int f = fileIndex(x) + df, r = rankIndex(x) + dr;
    while (f >= 0 && f < 8 && r >= 0 && r < 8) {
        set |= Bitboard{1} << (8 * r + f);
        if (occupancy & (Bitboard{1} << (8 * r + f))) break;
        f += df;
        r += dr;
    }
    return set;
}

TEST_F(RecogniserKitTables, HelpersMatchTheirDefinitions) {
    // Six blockers make the slider rays stop short on many squares, which a walk on an empty board
    // would not test.
    const Bitboard occupancy = squareSet({"c3", "e5", "f2", "b6", "d7", "g4"});
    for (int x = 0; x < 64; ++x) {
        // Squares within king distance n, the centre included: kingAtt leaves x out, while zone2
        // and zone3 keep it.
        const auto within = [x](int n) {
            return setOf([x, n](int s) { return squareDistance(x, s) <= n; });
        };
        EXPECT_EQ(kit.kingAtt(x), within(1) & ~bit(x)) << x;
        EXPECT_EQ(kit.zone2(x), within(2)) << x;
        EXPECT_EQ(kit.zone3(x), within(3)) << x;
        // With no occupancy, diag and ortho are the full rays to the edge.
        const Bitboard diagonal =
            walk(x, 1, 1, 0) | walk(x, -1, 1, 0) | walk(x, 1, -1, 0) | walk(x, -1, -1, 0);
        const Bitboard straight =
            walk(x, 1, 0, 0) | walk(x, -1, 0, 0) | walk(x, 0, 1, 0) | walk(x, 0, -1, 0);
        EXPECT_EQ(kit.diag(x), diagonal) << x;
        EXPECT_EQ(kit.ortho(x), straight) << x;
        EXPECT_EQ(kit.lines(x), diagonal | straight) << x;
        EXPECT_EQ(kit.bishopAtt(x, occupancy),
                  walk(x, 1, 1, occupancy) | walk(x, -1, 1, occupancy) | walk(x, 1, -1, occupancy) |
                      walk(x, -1, -1, occupancy))
            << x;
        EXPECT_EQ(kit.rookAtt(x, occupancy), walk(x, 1, 0, occupancy) | walk(x, -1, 0, occupancy) |
                                                 walk(x, 0, 1, occupancy) |
                                                 walk(x, 0, -1, occupancy))
            << x;
        EXPECT_EQ(kit.queenAtt(x, occupancy),
                  kit.bishopAtt(x, occupancy) | kit.rookAtt(x, occupancy));
        // ahead is the file in front of x toward rank 8, x left out.
        EXPECT_EQ(kit.ahead(x), walk(x, 0, 1, 0)) << x;
        EXPECT_EQ(kit.knightAtt(x), setOf([x](int s) {
                      const int df = std::abs(fileIndex(s) - fileIndex(x));
                      const int dr = std::abs(rankIndex(s) - rankIndex(x));
                      // A knight step is one file and two ranks, or two files and one rank; only
                      // these give a product of 2.
                      return df * dr == 2;
                  }))
            << x;
        // Every one of the 4096 pairs is checked against the board's own distance.
        for (int y = 0; y < 64; ++y)
            EXPECT_EQ(kit.dist(x, y), squareDistance(x, y));
    }
}

TEST_F(RecogniserKitTables, BehindAndBetweenExcludeTheirEnds) {
    // behind gives the squares past the second square on the line from the first. There are none
    // past a1, and none for squares off a common line.
    EXPECT_EQ(kit.behind(sq("a1"), sq("c3")), squareSet({"d4", "e5", "f6", "g7", "h8"}));
    EXPECT_EQ(kit.behind(sq("c3"), sq("a1")), 0u);
    EXPECT_EQ(kit.behind(sq("a1"), sq("b3")), 0u); // no common line
    EXPECT_EQ(kit.behind(sq("e2"), sq("e4")), squareSet({"e5", "e6", "e7", "e8"}));
    // between leaves out both ends, so neighbours and squares off a line give 0.
    EXPECT_EQ(kit.between(sq("a1"), sq("d4")), squareSet({"b2", "c3"}));
    EXPECT_EQ(kit.between(sq("a1"), sq("b2")), 0u);
    EXPECT_EQ(kit.between(sq("a1"), sq("b3")), 0u);
    EXPECT_TRUE(kit.adjacent(sq("e4"), sq("f5")));
    EXPECT_FALSE(kit.adjacent(sq("e4"), sq("e4")));
    // The count is of squares next to both: d5, e5 and f5 for e4 and e6, and b1 and b2 for a1 and
    // c1.
    EXPECT_EQ(kit.sharedSquares(sq("e4"), sq("e6")), 3);
    EXPECT_EQ(kit.sharedSquares(sq("a1"), sq("c1")), 2);
    EXPECT_EQ(kit.whitePawnAtt(sq("a2")), squareSet({"b3"}));
    EXPECT_EQ(kit.blackPawnAtt(sq("e5")), squareSet({"d4", "f4"}));
    // The span is the ranks ahead on the pawn's file and both neighbours. For Black it runs toward
    // rank 1.
    EXPECT_EQ(kit.frontSpan(sq("b6")), squareSet({"a7", "b7", "c7", "a8", "b8", "c8"}));
    EXPECT_EQ(kit.passedSpan(BLACK, sq("b3")), squareSet({"a2", "b2", "c2", "a1", "b1", "c1"}));
    // The a-file has no neighbour on its left, so only the b-file is returned.
    EXPECT_EQ(kit.adjFiles(sq("a5")), FILE_B);
}

TEST(RecogniserKitFrame, FlipSwapsColoursSquaresAndTheSideToMove) {
    // Black has the two pawns, White to move: in the frame White has them and
    // Black is to move.
    Board &board = boardAt("8/8/8/8/1p6/1pk5/8/1K5N w - - 0 1");
    // Asking for Black's side flips the board, so b3/b4 become b6/b5, the king c3 becomes c6, and
    // b1 and h1 become b8 and h8; real White to move becomes Black to move.
    Frame frame(board, BLACK);
    EXPECT_TRUE(frame.flipped());
    EXPECT_FALSE(frame.mirrored());
    EXPECT_EQ(frame.sideToMove(), BLACK);
    EXPECT_FALSE(frame.whiteToMove());
    EXPECT_EQ(frame.man(WHITE, 6), sq("c6"));
    EXPECT_EQ(frame.man(BLACK, 6), sq("b8"));
    EXPECT_EQ(frame.man(BLACK, 2), sq("h8"));
    // The lowest real pawn is b3, the most advanced one in the frame.
    EXPECT_EQ(frame.man(WHITE, 1), sq("b6"));
    EXPECT_EQ(frame.men(WHITE, 1), squareSet({"b5", "b6"}));
    EXPECT_EQ(frame.side(WHITE), squareSet({"b5", "b6", "c6"}));
    EXPECT_EQ(frame.occupied(), squareSet({"b5", "b6", "c6", "b8", "h8"}));
    EXPECT_EQ(frame.pieceCode(WHITE, 1), B_PAWN);
    EXPECT_EQ(frame.realColour(WHITE), BLACK);

    // Mirroring after the flip changes each file f to h−f: c6 to f6, b8 to g8 and h8 to a8.
    frame.mirror();
    EXPECT_TRUE(frame.mirrored());
    EXPECT_EQ(frame.man(WHITE, 6), sq("f6"));
    EXPECT_EQ(frame.men(WHITE, 1), squareSet({"g5", "g6"}));
    EXPECT_EQ(frame.occupied(), squareSet({"g5", "g6", "f6", "g8", "a8"}));
    // The map of squares is its own inverse: a frame square back on the board.
    EXPECT_EQ(frame.toFrame(sq("f6")), sq("c3"));
}

TEST(RecogniserKitFrame, WhiteSideKeepsTheBoard) {
    Board &board = boardAt("8/8/8/8/1p6/1pk5/8/1K5N b - - 0 1");
    // With White as the side, the frame neither flips nor swaps colours, so squares and the
    // occupancy are the board's own.
    Frame frame(board, WHITE);
    EXPECT_FALSE(frame.flipped());
    EXPECT_EQ(frame.sideToMove(), BLACK);
    EXPECT_EQ(frame.man(WHITE, 6), sq("b1"));
    EXPECT_EQ(frame.occupied(), board.occupiedSquares);
}

} // namespace
} // namespace zel
