#include "eval/eval_tables.h"

#include "board/bitboard.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zel {

namespace {

// The bit of file 1..8 and rank 1..8; empty off the board.
Bitboard bitAt(int file, int rank) {
    if (file < 1 || file > 8 || rank < 1 || rank > 8) return 0;
    return Bitboard{1} << ((rank - 1) * 8 + (file - 1));
}

// Every square of file f strictly between two ranks (exclusive bounds).
Bitboard fileBetweenRanks(int file, int rankLow, int rankHigh) {
    Bitboard set = 0;
    for (int r = rankLow + 1; r < rankHigh; ++r)
        set |= bitAt(file, r);
    return set;
}

// Squares of files f-1..f+1 on one rank.
Bitboard threeOnRank(int file, int rank) {
    return bitAt(file - 1, rank) | bitAt(file, rank) | bitAt(file + 1, rank);
}

// Squares within king distance d of (file, rank), the centre included.
Bitboard boxAround(int file, int rank, int d) {
    Bitboard set = 0;
    for (int f = file - d; f <= file + d; ++f)
        for (int r = rank - d; r <= rank + d; ++r)
            set |= bitAt(f, r);
    return set;
}

// The squares from which the own king best supports a White pawn on (f, r).
Bitboard whitePawnSupportZone(int f, int r) {
    if (r == 1 || r == 8) return 0;
    if (f == 1) return bitAt(2, 7) | bitAt(2, 8);
    if (f == 8) return bitAt(7, 7) | bitAt(7, 8);
    if (r <= 4) return threeOnRank(f, r + 2);
    if (r <= 6) return threeOnRank(f, r + 1) | threeOnRank(f, r + 2);
    return bitAt(f - 1, r) | bitAt(f + 1, r) | threeOnRank(f, r + 1);
}

// The squares below each square of a diagonal on rank 4 or higher, along
// the diagonal through (f, r) with file step df per rank.
Bitboard shadowOfDiagonal(int f, int r, int df) {
    Bitboard set = 0;
    for (int step = -7; step <= 7; ++step) {
        const int df2 = f + step * df;
        const int dr = r + step;
        if (!bitAt(df2, dr) || dr < 4) continue;
        set |= fileBetweenRanks(df2, 0, dr);
    }
    return set;
}

// The diagonal ray from (f, r) downward with file step df, the start excluded.
Bitboard lowerRay(int f, int r, int df) {
    Bitboard set = 0;
    for (int k = 1; k < 8; ++k)
        set |= bitAt(f + k * df, r - k);
    return set;
}

} // namespace

void fillEvalTables(EvalTables &tables) {
    std::memset(&tables, 0, sizeof tables);

    for (int s = 0; s < 64; ++s) {
        const int f = SQUARE_FILE[s];
        const int r = SQUARE_RANK[s];

        // King neighbourhood rows for both colours ("up" is +1 for White, -1 for Black).
        for (int color = WHITE; color <= BLACK; ++color) {
            const int up = color == WHITE ? 1 : -1;
            Bitboard *rows = tables.kingRows[color][s];
            rows[KING_ROW_TWO_AHEAD] = threeOnRank(f, r + 2 * up);
            rows[KING_ROW_AHEAD] = threeOnRank(f, r + up);
            rows[KING_ROW_BEHIND] = threeOnRank(f, r - up) | bitAt(f - 1, r) | bitAt(f + 1, r);
            rows[KING_ROW_ALL] = rows[0] | rows[1] | rows[2];
        }

        tables.box5x5[s] = boxAround(f, r, 2);
        tables.box7x7[s] = boxAround(f, r, 3);
        tables.box3x3Ahead[s] = r <= 5 ? boxAround(f, r + 3, 1) : 0;
        tables.box3x3Behind[s] = r >= 4 ? boxAround(f, r - 3, 1) : 0;

        tables.fileSquares[s] = fileBetweenRanks(f, 0, 9);
        for (int x = 1; x <= 8; ++x)
            tables.rankSquares[s] |= bitAt(x, r);
        tables.leftFile[s] = f > 1 ? fileBetweenRanks(f - 1, 0, 9) : 0;
        tables.rightFile[s] = f < 8 ? fileBetweenRanks(f + 1, 0, 9) : 0;
        tables.adjacentFiles[s] = tables.leftFile[s] | tables.rightFile[s];
        if (f >= 2 && f <= 4) tables.outerFile[s] = tables.leftFile[s];
        if (f >= 5 && f <= 7) tables.outerFile[s] = tables.rightFile[s];

        // Pawn spans: ahead on the three files, behind on the two neighbours.
        Bitboard northOfNeighbours = 0;
        Bitboard southOfNeighbours = 0;
        for (int x = f - 1; x <= f + 1; x += 2) {
            northOfNeighbours |= fileBetweenRanks(x, r, 9);
            southOfNeighbours |= fileBetweenRanks(x, 0, r);
        }
        const Bitboard beside = bitAt(f - 1, r) | bitAt(f + 1, r);
        tables.adjacentFilesNorth[s] = northOfNeighbours;
        tables.adjacentFilesSouth[s] = southOfNeighbours;
        tables.passedSpan[WHITE][s] = northOfNeighbours | fileBetweenRanks(f, r, 9);
        tables.passedSpan[BLACK][s] = southOfNeighbours | fileBetweenRanks(f, 0, r);
        tables.supportSquares[WHITE][s] = southOfNeighbours | beside;
        tables.supportSquares[BLACK][s] = northOfNeighbours | beside;
        tables.pawnAttacksFromStop[WHITE][s] =
            r <= 6 ? bitAt(f - 1, r + 2) | bitAt(f + 1, r + 2) : 0;
        tables.pawnAttacksFromStop[BLACK][s] =
            r >= 3 ? bitAt(f - 1, r - 2) | bitAt(f + 1, r - 2) : 0;

        for (int t = 0; t < 64; ++t)
            tables.distanceTable[s][t] =
                std::max(std::abs(SQUARE_FILE[t] - f), std::abs(SQUARE_RANK[t] - r));

        tables.pawnSupportZone[WHITE][s] = whitePawnSupportZone(f, r);
        tables.pawnSupportZone[BLACK][s] = flipRanks(whitePawnSupportZone(f, 9 - r));

        tables.diagonalShadow[0][s] = shadowOfDiagonal(f, r, 1);
        tables.diagonalShadow[1][s] = shadowOfDiagonal(f, r, -1);

        // Diagonal lines that reach down toward the square's rank from the
        // squares above it, for squares of rank 5 and higher.
        if (r >= 5) {
            const int lastAbove = r == 5 ? 3 : r == 6 ? 2 : 1;
            for (int k = 1; k <= lastAbove; ++k) {
                if (r + k > 8) break;
                tables.lowerLeftRays[s] |= lowerRay(f, r + k, -1);
                tables.lowerRightRays[s] |= lowerRay(f, r + k, 1);
            }
        }
    }

    tables.holeRanks[WHITE] = (RANK_1_BITS << 16) | (RANK_1_BITS << 24);
    tables.holeRanks[BLACK] = (RANK_1_BITS << 32) | (RANK_1_BITS << 40);

    // King shelter: the corners' rows, copied to every square of the corner's
    // 7 x 7 box on that side's two back ranks (for a1: a1-d1 and a2-d2).
    for (int s = 0; s < 64; ++s) {
        for (int slot = 0; slot < 3; ++slot)
            tables.shelterSquares[s][slot] = NO_SQUARE;
    }
    const int corners[4] = {0, 7, 56, 63}; // a1, h1, a8, h8
    for (int corner : corners) {
        const int f = SQUARE_FILE[corner];
        const int r = SQUARE_RANK[corner];
        const int inward = f == 1 ? 1 : -1;
        const int up = r == 1 ? 1 : -1;
        Bitboard row1 = 0;
        Bitboard row2 = 0;
        for (int k = 0; k < 3; ++k) {
            row1 |= bitAt(f + k * inward, r + up);
            row2 |= bitAt(f + k * inward, r + 2 * up);
        }
        for (int s = 0; s < 64; ++s) {
            const bool inBox = tables.box7x7[corner] & (Bitboard{1} << s);
            const bool backRanks = SQUARE_RANK[s] == r || SQUARE_RANK[s] == r + up;
            if (!inBox || !backRanks) continue;
            tables.shelterRow1[s] = row1;
            tables.shelterRow2[s] = row2;
        }
    }
    for (int s = 0; s < 64; ++s) {
        Bitboard row = tables.shelterRow1[s];
        while (row) {
            int square = 0;
            while (!(row & (Bitboard{1} << square)))
                ++square;
            row &= row - 1;
            const int f = SQUARE_FILE[square];
            const int slot = (f == 1 || f == 8)   ? SHELTER_EDGE
                             : (f == 2 || f == 7) ? SHELTER_DIAGONAL
                                                  : SHELTER_INNER;
            tables.shelterSquares[s][slot] = square;
        }
    }
}

} // namespace zel
