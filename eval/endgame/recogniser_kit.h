// The shared vocabulary of the endgame draw recognisers: the fixed square
// sets their rules name, small helpers named as the rules read (kingAtt,
// diag, behind, zone2, dist ...), and a frame that brings a position into a
// recogniser's own orientation (the stronger side as White, a pawn on the
// left half ...).
//
// Everything here is a lookup or a few bit operations: the recognisers run at
// every node of both searches in their endings.
#pragma once

#include "board/attack_tables.h"
#include "board/bitboard.h"
#include "board/board.h"
#include "eval/endgame/draw_verdict.h"
#include "eval/eval_tables.h"

#include <array>
#include <cassert>

namespace zel {

// --- squares ---

// Debug check that a square index names a square of the board (0..63).
constexpr void assertSquare([[maybe_unused]] int square) {
    assert(square >= 0 && square < 64);
}

// The square as a one-square set.
constexpr Bitboard bit(int square) {
    assertSquare(square);
    return Bitboard{1} << square;
}

// True when the square is in the set.
constexpr bool in(int square, Bitboard set) {
    return (bit(square) & set) != 0;
}

// Rank 1..8 of the square.
constexpr int rank(int square) {
    assertSquare(square);
    return square / 8 + 1;
}

// File 1..8 of the square (file a = 1).
constexpr int file(int square) {
    assertSquare(square);
    return square % 8 + 1;
}

// True on the a- and h-files, the files of the rook pawns.
constexpr bool onRookFile(int square) {
    return file(square) == 1 || file(square) == 8;
}

// The bracket [condition] of the counting rules: 1 when it holds, else 0.
constexpr int oneIf(bool condition) {
    return condition ? 1 : 0;
}

// Squares of rank n and of file x.
constexpr Bitboard RANK_1 = RANK_MASK[1];
constexpr Bitboard RANK_2 = RANK_MASK[2];
constexpr Bitboard RANK_3 = RANK_MASK[3];
constexpr Bitboard RANK_4 = RANK_MASK[4];
constexpr Bitboard RANK_5 = RANK_MASK[5];
constexpr Bitboard RANK_6 = RANK_MASK[6];
constexpr Bitboard RANK_7 = RANK_MASK[7];
constexpr Bitboard RANK_8 = RANK_MASK[8];
constexpr Bitboard FILE_A = FILE_MASK[1];
constexpr Bitboard FILE_B = FILE_MASK[2];
constexpr Bitboard FILE_C = FILE_MASK[3];
constexpr Bitboard FILE_D = FILE_MASK[4];
constexpr Bitboard FILE_E = FILE_MASK[5];
constexpr Bitboard FILE_F = FILE_MASK[6];
constexpr Bitboard FILE_G = FILE_MASK[7];
constexpr Bitboard FILE_H = FILE_MASK[8];

// All squares of the square's file, of its rank.
constexpr Bitboard fileOf(int square) {
    return FILE_MASK[file(square)];
}
constexpr Bitboard rankOf(int square) {
    return RANK_MASK[rank(square)];
}

// 1 for a dark square, 0 for a light one.
constexpr int colour(int square) {
    assertSquare(square);
    return SQUARE_COLOUR[square];
}

// The 32 squares of the square's colour.
constexpr Bitboard colourOf(int square) {
    return colour(square) ? DARK_SQUARES : LIGHT_SQUARES;
}

// Squares by name, a1 = 0 .. h8 = 63, in a namespace of their own so that
// they meet no other names: a rule file says `using namespace squares;`.
namespace squares {
enum SquareName : int {
    A1,
    B1,
    C1,
    D1,
    E1,
    F1,
    G1,
    H1,
    A2,
    B2,
    C2,
    D2,
    E2,
    F2,
    G2,
    H2,
    A3,
    B3,
    C3,
    D3,
    E3,
    F3,
    G3,
    H3,
    A4,
    B4,
    C4,
    D4,
    E4,
    F4,
    G4,
    H4,
    A5,
    B5,
    C5,
    D5,
    E5,
    F5,
    G5,
    H5,
    A6,
    B6,
    C6,
    D6,
    E6,
    F6,
    G6,
    H6,
    A7,
    B7,
    C7,
    D7,
    E7,
    F7,
    G7,
    H7,
    A8,
    B8,
    C8,
    D8,
    E8,
    F8,
    G8,
    H8,
};
} // namespace squares

// --- fixed square sets ---
//
// The board in rings around the centre: ring 0 is the edge (EDGE), ring 3
// the four centre squares, rings 2 and 3 the centre block. EDGE, CORNERS,
// CORNER_BLOCKS, CENTRE_BLOCK, OUTER_BAND (rings 0 and 1), BORDER_SIDES,
// CROSS, LONG_DIAGONALS, the square colours and SQUARE_COLOUR come with the
// evaluation's own sets (eval/eval_tables.h).

constexpr Bitboard INNER = ~EDGE;                                 // b2-g7, rings 1 to 3
constexpr Bitboard RING3 = (FILE_D | FILE_E) & (RANK_4 | RANK_5); // d4, e4, d5, e5
constexpr Bitboard RING2 = CENTRE_BLOCK & ~RING3;
constexpr Bitboard RING1 = INNER & ~CENTRE_BLOCK;
constexpr Bitboard EDGE_NO_CORNERS = EDGE & ~CORNERS;
constexpr Bitboard NOT_CORNERS = ~CORNERS;
constexpr Bitboard NOT_RING3 = ~RING3;
constexpr Bitboard OUTER_BAND_NO_CORNERS = OUTER_BAND & ~CORNERS;

// Named groups of the rook and minor-piece endings.
// b1, g1, a2, h2, a7, h7, b8, g8: edge squares inside a corner block.
constexpr Bitboard CORNER_SIDE_SQUARES = CORNER_BLOCKS & EDGE & ~CORNERS;
// b2, g2, b7, g7: ring 1 inside a corner block, also ring 1 on the long diagonals.
constexpr Bitboard INNER_CORNER_SQUARES = CORNER_BLOCKS & RING1;
// d1, e1, a4, h4, a5, h5, d8, e8.
constexpr Bitboard EDGE_CROSS_SQUARES = EDGE & CROSS;
// d2, e2, b4, g4, b5, g5, d7, e7.
constexpr Bitboard RING1_CROSS_SQUARES = RING1 & CROSS;
// d3, e3, c4, f4, c5, f5, d6, e6.
constexpr Bitboard RING2_CROSS_SQUARES = RING2 & CROSS;
// c1, f1, a3, h3, a6, h6, c8, f8: edge squares off the corner blocks and the cross.
constexpr Bitboard EDGE_FLANK_SQUARES = EDGE & ~CORNER_BLOCKS & ~CROSS;
// c2, f2, b3, g3, b6, g6, c7, f7.
constexpr Bitboard RING1_FLANK_SQUARES = RING1 & ~CORNER_BLOCKS & ~CROSS;
// c3, f3, c6, f6.
constexpr Bitboard RING2_DIAGONAL_SQUARES = RING2 & LONG_DIAGONALS;
// c1-f1, c8-f8, a3-a6, h3-h6: the edge outside the corner blocks.
constexpr Bitboard EDGE_OUTSIDE_CORNER_BLOCKS = EDGE & ~CORNER_BLOCKS;

// --- table helpers ---

// The board's attack tables and the evaluator's square masks, read under the
// names the rule lists use. Empty-board sets (diag, ortho, lines) and king and
// knight steps exclude the square itself; zone2 and zone3 include it; the
// occupancy lookups stop at and include the first man on each line.
class RecogniserKit {
  public:
    RecogniserKit(const AttackTables &attackTables, const EvalTables &evalTables)
        : attacks(attackTables), masks(evalTables) {}

    // King steps and knight steps of x.
    Bitboard kingAtt(int x) const { return attacks.kingAttacks[checked(x)]; }
    Bitboard knightAtt(int x) const { return attacks.knightAttacks[checked(x)]; }
    // Squares a White, a Black pawn on x attacks (one rank up, one rank down).
    Bitboard whitePawnAtt(int x) const { return attacks.pawnAttacks[WHITE][checked(x)]; }
    Bitboard blackPawnAtt(int x) const { return attacks.pawnAttacks[BLACK][checked(x)]; }
    Bitboard pawnAtt(int colour, int x) const {
        return attacks.pawnAttacks[checkedColour(colour)][checked(x)];
    }

    // Empty-board lines through x: the diagonals, the rank and file, both.
    Bitboard diag(int x) const { return attacks.bishopAttacksEmpty[checked(x)]; }
    Bitboard ortho(int x) const { return attacks.rookAttacksEmpty[checked(x)]; }
    Bitboard lines(int x) const { return attacks.queenAttacksEmpty[checked(x)]; }

    // Slider attacks from x through the occupancy.
    Bitboard bishopAtt(int x, Bitboard occupancy) const {
        return attacks.bishopAttacks(checked(x), occupancy);
    }
    Bitboard rookAtt(int x, Bitboard occupancy) const {
        return attacks.rookAttacks(checked(x), occupancy);
    }
    Bitboard queenAtt(int x, Bitboard occupancy) const {
        return bishopAtt(x, occupancy) | rookAtt(x, occupancy);
    }

    // Squares beyond y on the line from x through y, up to the edge (y excluded).
    Bitboard behind(int x, int y) const { return attacks.behindSquares[checked(x)][checked(y)]; }
    // Squares strictly between x and y on their common line.
    Bitboard between(int x, int y) const { return attacks.betweenSquares[checked(x)][checked(y)]; }
    // The ray from x (excluded) to the edge in one direction.
    Bitboard ray(int direction, int x) const {
        assert(direction >= RAY_WEST && direction <= RAY_SOUTH_EAST);
        return attacks.rays[direction][checked(x)];
    }
    // Squares above x on its file, up to rank 8.
    Bitboard ahead(int x) const { return ray(RAY_NORTH, x); }

    // Squares within king distance 2, 3 of x, x included.
    Bitboard zone2(int x) const { return masks.box5x5[checked(x)]; }
    Bitboard zone3(int x) const { return masks.box7x7[checked(x)]; }
    // King distance 0..7.
    int dist(int x, int y) const { return masks.distanceTable[checked(x)][checked(y)]; }

    // Higher ranks than x on its own and the two neighbouring files (White's view).
    Bitboard frontSpan(int x) const { return masks.passedSpan[WHITE][checked(x)]; }
    // The same for a pawn of the colour: higher ranks for White, lower for Black.
    Bitboard passedSpan(int colour, int x) const {
        return masks.passedSpan[checkedColour(colour)][checked(x)];
    }
    // The whole files beside x's file.
    Bitboard adjFiles(int x) const { return masks.adjacentFiles[checked(x)]; }
    // Squares above x's rank on the neighbouring files.
    Bitboard adjFilesNorth(int x) const { return masks.adjacentFilesNorth[checked(x)]; }
    // The evaluator's diagonal shadows and lower rays of x.
    Bitboard diagonalShadow(int index, int x) const {
        assert(index == 0 || index == 1);
        return masks.diagonalShadow[index][checked(x)];
    }
    Bitboard lowerLeftRays(int x) const { return masks.lowerLeftRays[checked(x)]; }
    Bitboard lowerRightRays(int x) const { return masks.lowerRightRays[checked(x)]; }

    // The left and right neighbours of x on its rank.
    Bitboard beside(int x) const { return attacks.besideSquares[checked(x)]; }
    // True when x and y are one king step apart.
    bool adjacent(int x, int y) const { return in(y, kingAtt(x)); }
    // Number of squares next to both kings ("the kings share k squares").
    int sharedSquares(int x, int y) const { return popCount(kingAtt(x) & kingAtt(y)); }

  private:
    // The square, checked in debug builds: an index past 63 into a table of
    // the board stays inside its object, where no sanitizer would see it.
    static int checked(int square) {
        assertSquare(square);
        return square;
    }
    // The colour, checked in debug builds to be White or Black.
    static int checkedColour(int colour) {
        assert(colour == WHITE || colour == BLACK);
        return colour;
    }

    const AttackTables &attacks;
    const EvalTables &masks;
};

// --- the frame ---

// A position seen in a recogniser's orientation. The side named on
// construction plays White: when it is Black every square is flipped
// (XOR 56), the colours of the men swap and so does the side to move. A
// later mirror() also turns every square left to right (XOR 7). Squares and
// sets read through the frame are normalised; the occupancy is rebuilt in the
// frame.
class Frame {
  public:
    Frame(const Board &board, int whiteSide)
        : source(board), realWhite(whiteSide), squareXor(whiteSide == WHITE ? 0 : 56) {
        assert(whiteSide == WHITE || whiteSide == BLACK);
        occupancy = toFrame(board.occupiedSquares);
    }

    // Turns the frame left to right (again: back).
    void mirror() {
        squareXor ^= 7;
        occupancy = mirrorFiles(occupancy);
    }

    bool flipped() const { return (squareXor & 56) != 0; }
    bool mirrored() const { return (squareXor & 7) != 0; }

    // A real square, a real set in the frame.
    int toFrame(int square) const {
        assertSquare(square);
        return square ^ squareXor;
    }
    Bitboard toFrame(Bitboard set) const {
        if (flipped()) set = flipRanks(set);
        return mirrored() ? mirrorFiles(set) : set;
    }

    // The real colour playing the frame colour.
    int realColour(int frameColour) const { return frameColour ^ realWhite; }
    // Kinds are named by their White piece codes, W_PAWN .. W_KING.
    // The real piece code of a kind of a frame colour.
    int pieceCode(int frameColour, int kind) const {
        assert(kind >= 1 && kind <= 6);
        return PIECE_KIND_CODES[realColour(frameColour)][kind];
    }
    // All men of a kind of a frame colour, in the frame.
    Bitboard men(int frameColour, int kind) const {
        return toFrame(source.pieceBoards[pieceCode(frameColour, kind)]);
    }
    // The man of a kind of a frame colour: the lowest set square of its real
    // bitboard, then brought into the frame. There must be one.
    int man(int frameColour, int kind) const {
        const Bitboard set = source.pieceBoards[pieceCode(frameColour, kind)];
        assert(set != 0);
        return toFrame(lsbIndex(set));
    }
    // Every man of a frame colour, in the frame.
    Bitboard side(int frameColour) const {
        return toFrame(source.colorBoards[realColour(frameColour)]);
    }
    // The occupied squares in the frame.
    Bitboard occupied() const { return occupancy; }

    // Frame colour to move.
    int sideToMove() const { return source.sideToMove ^ realWhite; }
    bool whiteToMove() const { return sideToMove() == WHITE; }
    // 1 when the side to move is in check.
    bool inCheck() const { return source.currentState().inCheck != 0; }

  private:
    const Board &source;
    int realWhite; // the real colour that plays White in the frame
    int squareXor; // 0, 56 (flipped), 7 (mirrored) or 63
    Bitboard occupancy;
};

} // namespace zel

// --- the men of an ending ---

namespace zel {

// The side that holds two pieces in an ending of two pieces against one or
// none (KBNKN, KNNK, two minors against a rook, KRBKR ...): White when White
// has them, else Black.
inline int sideWithTwoPieces(const Board &board) {
    return board.pieceCounts[OFFICER_WHITE] == 2 ? WHITE : BLACK;
}

// The square of a side's man of a kind, the kind named by its White piece
// code: the lowest square when there are two. There must be one.
inline int manOf(const Board &board, int side, int whiteCode) {
    return lsbIndex(board.pieceBoards[PIECE_KIND_CODES[side][whiteCode]]);
}

} // namespace zel

// --- rook endings: the men of rook and minor piece against rook ---

namespace zel {

// King, rook and a minor piece against king and rook, on the real board: the
// strong side is White when White has both officers, else Black.
struct RookAndMinorMen {
    RookAndMinorMen(const Board &board, int minorWhiteCode)
        : strong(sideWithTwoPieces(board)), strongKing(board.kingSquares[strong]),
          strongRook(manOf(board, strong, W_ROOK)), minor(manOf(board, strong, minorWhiteCode)),
          defendingKing(board.kingSquares[strong ^ 1]),
          defendingRook(manOf(board, strong ^ 1, W_ROOK)),
          strongToMove(board.sideToMove == strong) {
        assertSquare(strongRook);
        assertSquare(minor);
        assertSquare(defendingRook);
    }

    int strong;
    int strongKing, strongRook, minor;
    int defendingKing, defendingRook;
    bool strongToMove;
};

} // namespace zel
