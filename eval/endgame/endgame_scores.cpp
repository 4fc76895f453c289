// Specialised endgame scores: short formulas that replace the whole
// evaluation in endings where what matters is known (drive the king to the
// edge or to the right corner, keep the own king close, keep the pieces
// together, push the pawn). Each gives a value V for the side it names; the
// score is V with that side to move and -V otherwise.
#include "eval/endgame/endgame_scores.h"
#include "board/board.h"
#include "eval/endgame/recogniser_kit.h"
#include "eval/eval_tables.h"
#include "eval/weights.h"

#include <cassert>
#include <cstdlib>

namespace zel {

namespace {

// KBNK: closeness of the kings.
constexpr int KBNK_KING_CLOSENESS = 8;

// Rook against a minor piece.
constexpr int ROOK_MINOR_DIVISOR = 8;     // a fraction of the material difference
constexpr int MINOR_IN_CORNER_BLOCK = 15; // the minor piece stuck in a corner
constexpr int MINOR_ON_BORDER_SIDE = 7;   // or near an edge
constexpr int DEFENDING_KING_ON_EDGE = 7;
constexpr int ROOK_SIDE_KING_ON_EDGE = 10; // a penalty
constexpr int KRKN_KNIGHT_SEPARATION = 4;  // knight far from its king

// A minor piece against a pawn, for the pawn side.
constexpr int MINOR_PAWN_RANK_STEP = 10;
constexpr int MINOR_PAWN_SUPPORTED = 10;

// Queen against a pawn.
constexpr int KQKP_BASE = 235;
constexpr int KQKP_PAWN_RANK = 10;
constexpr int KQKP_KING_DISTANCE = 5;
constexpr int KQKP_DRAWISH_FILE = 100; // rook and bishop pawns can stalemate
constexpr Bitboard KQKP_DRAWISH_FILES =
    FILE_A_BITS | (FILE_A_BITS << 2) | (FILE_A_BITS << 5) | (FILE_A_BITS << 7);

// Queen against rook.
constexpr int KQKR_KING_CLOSENESS = 20;

// Two knights against a minor piece: only the defending king's place.
constexpr int KNN_EDGE_DIVISOR = 4;

// KBNKN: chase and trap the defending knight.
constexpr int KBNKN_DISTANCE = 4;
constexpr int KBNKN_BASE = 24;
constexpr int KBNKN_KNIGHT_IN_CORNER = 8;
constexpr int KBNKN_MOBILITY_BASE = 48;
constexpr int KBNKN_KNIGHT_ESCAPE = 4;
constexpr int KBNKN_KING_ESCAPE = 2;

// KBNKB.
constexpr int KBNKB_EDGE_DIVISOR = 4;

// KBBKN: the knight kept from its king and short of squares.
constexpr int KBBKN_KNIGHT_UNIT = 8;
constexpr int KBBKN_SEPARATION = 4;
constexpr int KBBKN_KING_DISTANCE = 20;
constexpr int KBBKN_BASE = 172;

// KBBKB.
constexpr int KBBKB_EDGE_DIVISOR = 4;
constexpr int KBBKB_KING_CLOSENESS = 3;
constexpr int KBBKB_BISHOP_ON_KING_DIAGONAL = 10;

// Two minor pieces against a rook.
constexpr int TWO_MINORS_CORNER_DIVISOR = 8;
constexpr int TWO_MINORS_EDGE_DIVISOR = 4;
constexpr int TWO_MINORS_BASE = 7;

// KRNKR.
constexpr int KRNKR_KNIGHT_DIVISOR = 8;
constexpr int KRNKR_EDGE_DIVISOR = 2;
constexpr int KRNKR_CLOSENESS_UNIT = 2;
constexpr int KRNKR_CLOSENESS_BASE = 14;

// KRBKR.
constexpr int KRBKR_KING_CLOSENESS = 2;
constexpr int KRBKR_BISHOP_CLOSENESS_BASE = 7;
constexpr int KRBKR_BISHOP_IN_CENTRE = 20;
constexpr int KRBKR_OPPOSITION_DIVISOR = 4;

// KRPKR.
constexpr int KRPKR_PAWN_RANK = 15;
constexpr int KRPKR_PATTERN_BASE = 100;
constexpr int KRPKR_ROOK_ON_FOURTH = 25;
constexpr int KRPKR_KING_OFF_QUEENING_SQUARE = 10;
constexpr int KRPKR_DEFENDER_DISTANCE = 8;
constexpr int KRPKR_OWN_KING_DISTANCE = 4;
constexpr int KRPKR_BASE = 28;
constexpr int KRPKR_ROOK_BEHIND_DEFENCE = 20;

// Greatest king distance on the board.
constexpr int MAX_DISTANCE = 7;

// The board's view needed by every score: kings and piece squares by colour.
struct ScoreFrame {
    const Board &board;
    int strong; // the side the formula is for
    int weak;   // the other side
    int sK, dK; // their kings

    ScoreFrame(const Board &b, int strongSide)
        : board(b), strong(strongSide), weak(1 - strongSide), sK(b.kingSquares[strongSide]),
          dK(b.kingSquares[1 - strongSide]) {}

    // Square of the (first) piece of a White code for one side.
    int square(int whiteCode, int color) const {
        const int found = lsbIndex(board.pieceBoards[codeOf(whiteCode, color)]);
        assert(found < 64); // the material matches the endgame id
        return found;
    }
    // V for the strong side, turned to the side to move's view.
    int forSideToMove(int value) const { return board.sideToMove == strong ? value : -value; }
};

// The side that has a piece of this kind (White when both or neither).
int sideWith(const Board &board, int whiteCode) {
    return board.pieceBoards[whiteCode] != 0 ? WHITE : BLACK;
}

// Endgame piece values of the run-time weights.
int pawnValue() {
    return PIECE_VALUES[W_PAWN].eg;
}
int knightValue() {
    return PIECE_VALUES[W_KNIGHT].eg;
}
int bishopValue() {
    return PIECE_VALUES[W_BISHOP].eg;
}
int rookValue() {
    return PIECE_VALUES[W_ROOK].eg;
}
int queenValue() {
    return PIECE_VALUES[W_QUEEN].eg;
}

// The terms KRKN and KRKB share: the defending piece and both kings on the edge.
int rookAgainstMinorTerms(const ScoreFrame &f, int minor, int minorValue) {
    int value = (rookValue() - minorValue) / ROOK_MINOR_DIVISOR;
    if (in(minor, CORNER_BLOCKS)) value += MINOR_IN_CORNER_BLOCK;
    if (in(minor, BORDER_SIDES)) value += MINOR_ON_BORDER_SIDE;
    if (in(f.dK, EDGE)) value += DEFENDING_KING_ON_EDGE;
    if (in(f.sK, EDGE)) value -= ROOK_SIDE_KING_ON_EDGE;
    return value;
}

} // namespace

int scoreKBNK(const EndgameContext &context, int strongIsBlack) {
    const int strong =
        strongIsBlack == 0 && sideWithTwoPieces(context.board) == WHITE ? WHITE : BLACK;
    const ScoreFrame f(context.board, strong);
    const int bishop = f.square(W_BISHOP, strong);
    // Mate comes only in a corner of the bishop's colour.
    const int value =
        knightValue() + bishopValue() + CORNER_TABLE[SQUARE_COLOUR[bishop]][f.dK] +
        KBNK_KING_CLOSENESS * (MAX_DISTANCE - context.tables.distanceTable[f.sK][f.dK]);
    return f.forSideToMove(value);
}

int scoreKRKN(const EndgameContext &context) {
    const ScoreFrame f(context.board, sideWith(context.board, W_ROOK));
    const int knight = f.square(W_KNIGHT, f.weak);
    // A knight cut off from its king is lost sooner.
    const int value = rookAgainstMinorTerms(f, knight, knightValue()) +
                      KRKN_KNIGHT_SEPARATION * context.tables.distanceTable[f.dK][knight];
    return f.forSideToMove(value);
}

int scoreKRKB(const EndgameContext &context) {
    const ScoreFrame f(context.board, sideWith(context.board, W_ROOK));
    return f.forSideToMove(rookAgainstMinorTerms(f, f.square(W_BISHOP, f.weak), bishopValue()));
}

int scoreKBKP(const EndgameContext &context) {
    // Only the pawn counts: how far it has come and whether its king escorts it.
    const ScoreFrame f(context.board, sideWith(context.board, W_PAWN));
    const int pawn = f.square(W_PAWN, f.strong);
    int value = 2 * pawnValue() + MINOR_PAWN_RANK_STEP * relativeRank(f.strong, pawn);
    if (in(f.sK, context.tables.pawnSupportZone[f.strong][pawn])) value += MINOR_PAWN_SUPPORTED;
    return f.forSideToMove(value);
}

int scoreKNKP(const EndgameContext &context) {
    // The knight and the bishop are scored alike.
    return scoreKBKP(context);
}

int scoreKQKP(const EndgameContext &context) {
    const ScoreFrame f(context.board, sideWith(context.board, W_QUEEN));
    const int pawn = f.square(W_PAWN, f.weak);
    int value = queenValue() - pawnValue() + KQKP_BASE -
                KQKP_PAWN_RANK * relativeRank(f.weak, pawn) -
                KQKP_KING_DISTANCE * context.tables.distanceTable[pawn][f.sK];
    if (in(pawn, KQKP_DRAWISH_FILES)) value -= KQKP_DRAWISH_FILE;
    return f.forSideToMove(value);
}

int scoreKQKR(const EndgameContext &context) {
    const ScoreFrame f(context.board, sideWith(context.board, W_QUEEN));
    const int value =
        queenValue() - rookValue() + EDGE_TABLE[f.dK] +
        KQKR_KING_CLOSENESS * (MAX_DISTANCE - context.tables.distanceTable[f.sK][f.dK]);
    return f.forSideToMove(value);
}

int scoreKNNKNOrKNNKB(const EndgameContext &context) {
    // No material: two knights cannot force mate, they can only hope.
    const ScoreFrame f(context.board, sideWithTwoPieces(context.board));
    return f.forSideToMove(EDGE_TABLE[f.dK] / KNN_EDGE_DIVISOR);
}

int scoreKBNKN(const EndgameContext &context) {
    const ScoreFrame f(context.board, sideWithTwoPieces(context.board));
    const AttackTables &attacks = context.board.attackTables;
    const int knight = f.square(W_KNIGHT, f.weak);
    // The squares the strong side covers.
    const Bitboard covered =
        attacks.bishopAttacks(f.square(W_BISHOP, f.strong), context.board.occupiedSquares) |
        attacks.knightAttacks[f.square(W_KNIGHT, f.strong)] | attacks.kingAttacks[f.sK];
    const int knightEscapes =
        popCount(attacks.knightAttacks[knight] & ~SQUARE_BITS[f.dK] & ~covered);
    const int kingEscapes = popCount(attacks.kingAttacks[knight] & ~covered);
    int value = KBNKN_DISTANCE * context.tables.distanceTable[f.dK][knight] -
                KBNKN_DISTANCE * context.tables.distanceTable[f.sK][knight] + KBNKN_BASE;
    if (in(knight, CORNER_BLOCKS)) value += KBNKN_KNIGHT_IN_CORNER;
    value +=
        KBNKN_MOBILITY_BASE - KBNKN_KNIGHT_ESCAPE * knightEscapes - KBNKN_KING_ESCAPE * kingEscapes;
    return f.forSideToMove(value);
}

int scoreKBNKB(const EndgameContext &context) {
    const ScoreFrame f(context.board, sideWithTwoPieces(context.board));
    const int ownBishop = f.square(W_BISHOP, f.strong);
    const int otherBishop = f.square(W_BISHOP, f.weak);
    int value = knightValue() + EDGE_TABLE[f.dK] / KBNKB_EDGE_DIVISOR;
    // With bishops of different colours the defending bishop cannot cover the mating corner.
    if (SQUARE_COLOUR[ownBishop] != SQUARE_COLOUR[otherBishop])
        value += CORNER_TABLE[SQUARE_COLOUR[ownBishop]][f.dK];
    return f.forSideToMove(value);
}

int scoreKBBKN(const EndgameContext &context) {
    const ScoreFrame f(context.board, sideWithTwoPieces(context.board));
    const int knight = f.square(W_KNIGHT, f.weak);
    const int knightSteps =
        popCount(context.board.attackTables.knightAttacks[knight] & ~SQUARE_BITS[f.dK]);
    const int value =
        2 * bishopValue() - knightValue() +
        KBBKN_KNIGHT_UNIT *
            (KBBKN_SEPARATION * context.tables.distanceTable[f.dK][knight] - knightSteps) -
        KBBKN_KING_DISTANCE * context.tables.distanceTable[f.sK][f.dK] + KBBKN_BASE;
    return f.forSideToMove(value);
}

int scoreKBBKB(const EndgameContext &context) {
    const ScoreFrame f(context.board, sideWithTwoPieces(context.board));
    int value = pawnValue() + EDGE_TABLE[f.dK] / KBBKB_EDGE_DIVISOR +
                KBBKB_KING_CLOSENESS * (MAX_DISTANCE - context.tables.distanceTable[f.sK][f.dK]);
    if (in(f.square(W_BISHOP, f.weak), context.board.attackTables.bishopAttacksEmpty[f.dK]))
        value += KBBKB_BISHOP_ON_KING_DIAGONAL;
    return f.forSideToMove(value);
}

int scoreTwoMinorsKR(const EndgameContext &context) {
    // The bishop side plays for the corner or the edge; against two knights
    // the rook side does.
    const int minorSide = context.board.pieceBoards[W_ROOK] != 0 ? BLACK : WHITE;
    const Bitboard minorBishops = context.board.pieceBoards[codeOf(W_BISHOP, minorSide)];
    const int x = minorBishops != 0 ? minorSide : 1 - minorSide;
    const ScoreFrame f(context.board, x);
    const Bitboard ownBishops = context.board.pieceBoards[codeOf(W_BISHOP, x)];
    int value;
    if (popCount(ownBishops) == 1)
        value = CORNER_TABLE[SQUARE_COLOUR[lsbIndex(ownBishops)]][f.dK] / TWO_MINORS_CORNER_DIVISOR;
    else
        value = EDGE_TABLE[f.dK] / TWO_MINORS_EDGE_DIVISOR -
                context.tables.distanceTable[f.sK][f.dK] + TWO_MINORS_BASE;
    return f.forSideToMove(value);
}

int scoreKRNKR(const EndgameContext &context, int strongIsBlack) {
    const int strong =
        strongIsBlack == 0 && sideWithTwoPieces(context.board) == WHITE ? WHITE : BLACK;
    const ScoreFrame f(context.board, strong);
    const int knight = f.square(W_KNIGHT, strong);
    const int value =
        knightValue() / KRNKR_KNIGHT_DIVISOR + EDGE_TABLE[f.dK] / KRNKR_EDGE_DIVISOR +
        KRNKR_CLOSENESS_UNIT * (KRNKR_CLOSENESS_BASE - context.tables.distanceTable[knight][f.dK] -
                                context.tables.distanceTable[f.sK][f.dK]);
    return f.forSideToMove(value);
}

int scoreKRBKR(const EndgameContext &context) {
    const ScoreFrame f(context.board, sideWithTwoPieces(context.board));
    const AttackTables &attacks = context.board.attackTables;
    const int bishop = f.square(W_BISHOP, f.strong);
    int value = EDGE_TABLE[f.dK] +
                KRBKR_KING_CLOSENESS * (MAX_DISTANCE - context.tables.distanceTable[f.sK][f.dK]) +
                KRBKR_BISHOP_CLOSENESS_BASE - context.tables.distanceTable[f.sK][bishop];
    if (in(bishop, CENTRE_BLOCK)) value += KRBKR_BISHOP_IN_CENTRE;
    // The kings in opposition on a rank or file.
    const bool opposition = (attacks.kingAttacks[f.sK] & attacks.kingAttacks[f.dK]) != 0 &&
                            in(f.dK, attacks.rookAttacksEmpty[f.sK]);
    if (opposition) value += EDGE_TABLE[f.dK] / KRBKR_OPPOSITION_DIVISOR;
    return f.forSideToMove(value);
}

int scoreKRPKR(const EndgameContext &context) {
    // Seen with the pawn side as White: Black's men are turned over.
    const int pawnSide = sideWith(context.board, W_PAWN);
    const int flip = pawnSide == WHITE ? 0 : 56;
    const ScoreFrame f(context.board, pawnSide);
    const int ownKing = f.sK ^ flip;
    const int defendingKing = f.dK ^ flip;
    const int ownRook = f.square(W_ROOK, pawnSide) ^ flip;
    const int pawn = f.square(W_PAWN, pawnSide) ^ flip;
    const int defendingRook = f.square(W_ROOK, 1 - pawnSide) ^ flip;
    const int side = context.board.sideToMove == pawnSide ? 0 : 1;

    const int pawnRank = rank(pawn);
    const int queening = 56 + pawn % 8;
    const int(&distance)[64][64] = context.tables.distanceTable;
    int value;
    if (testKRPKRPattern(context, ownKing, defendingKing, ownRook, pawn, defendingRook, side)) {
        value = KRPKR_PAWN_RANK * pawnRank + KRPKR_PATTERN_BASE;
        if (rank(ownRook) == 4) value += KRPKR_ROOK_ON_FOURTH;
        if (ownKing != queening) value += KRPKR_KING_OFF_QUEENING_SQUARE;
    } else {
        value = KRPKR_PAWN_RANK * pawnRank +
                KRPKR_DEFENDER_DISTANCE * distance[defendingKing][queening] -
                KRPKR_OWN_KING_DISTANCE * distance[ownKing][queening] - KRPKR_BASE;
        // The defending rook behind the pawn with the king in front holds.
        const bool kingInFront = distance[defendingKing][queening] <= 1;
        const int rookRank = rank(defendingRook);
        if (pawnRank == 6 && rookRank <= 2 && kingInFront) value -= KRPKR_ROOK_BEHIND_DEFENCE;
        if (pawnRank == 5 && rookRank == 1 && kingInFront) value -= KRPKR_ROOK_BEHIND_DEFENCE;
    }
    return f.forSideToMove(value);
}

bool testKRPKRPattern(const EndgameContext &context, int ownKing, int defendingKing, int ownRook,
                      int pawn, int defendingRook, int side) {
    const AttackTables &attacks = context.board.attackTables;
    const Bitboard *kingSteps = attacks.kingAttacks;
    const Bitboard *rookLines = attacks.rookAttacksEmpty;
    const int(&distance)[64][64] = context.tables.distanceTable;
    const int K = ownKing, k = defendingKing, Rw = ownRook, Pw = pawn, r = defendingRook;
    const bool pawnSideToMove = side == 0;
    const int queening = 56 + Pw % 8;
    const int pawnFile = file(Pw);
    const Bitboard occupied =
        SQUARE_BITS[K] | SQUARE_BITS[k] | SQUARE_BITS[Rw] | SQUARE_BITS[Pw] | SQUARE_BITS[r];
    // Only the defending rook can give check.
    const bool inCheck = pawnSideToMove && in(K, attacks.rookAttacks(r, occupied));
    const bool pawnOnSeventh = rank(Pw) == 7;
    const bool pawnOnBToG = pawnFile >= 2 && pawnFile <= 7;
    const bool pawnOnBToH = pawnFile >= 2;

    // 1. The defence to move wins the rook, checks from behind or stops the pawn.
    if (!pawnSideToMove) {
        if (in(Rw, rookLines[r]) || in(Rw, kingSteps[k])) return false;
        if (rank(r) == 8 && distance[k][Rw] <= 2) return false;
        if ((kingSteps[k] & context.tables.adjacentFiles[Pw] & ~rookLines[Rw]) &&
            in(k, context.tables.box5x5[Pw]))
            return false;
        const Bitboard shelterGaps = attacks.behindSquares[Rw][K] & (~kingSteps[K] | kingSteps[k]);
        if (shelterGaps & rookLines[r]) return false;
        if (rank(K) == 7 && in(K, attacks.behindSquares[r][k]) && in(K, rookLines[r]) &&
            distance[k][Rw] <= 2)
            return false;
    }

    // 2. In check, the rook next to the defending king or in the checking line far away.
    if (pawnSideToMove && inCheck) {
        if (distance[k][Rw] == 1) return false;
        if (in(Rw, attacks.behindSquares[r][K]) && !in(Rw, context.tables.box5x5[K])) return false;
    }

    // 3. The defending king near the own king in a corner block, the rook on a short side.
    const int rookFile = file(r);
    if (in(k, context.tables.box5x5[K]) && in(k, CORNER_BLOCKS) && !in(k, CORNERS) &&
        (rookFile == 3 || rookFile == 6) && rookFile != pawnFile)
        return false;

    // 4. A rook pawn on the seventh, pawn side to move.
    if (pawnSideToMove && pawnOnSeventh && !pawnOnBToG) {
        const bool rookOffAdjacentFiles = !in(r, context.tables.adjacentFiles[Pw]);
        if (K == queening && !inCheck && distance[k][Rw] > 1 && rookOffAdjacentFiles &&
            !in(k, context.tables.box7x7[K]))
            return true;
        if (!inCheck && distance[K][queening] == 1 && distance[k][Rw] > 1 && rookOffAdjacentFiles &&
            !(in(Rw, CORNERS) && in(Rw, rookLines[K])) && !in(k, context.tables.box5x5[K]))
            return true;
    }

    // 5. The defending king cut off by the rook on its side of the pawn.
    const int kingFile = file(k);
    const int ownRookFile = file(Rw);
    if (kingFile > pawnFile) {
        if (!(ownRookFile > pawnFile && ownRookFile <= kingFile)) return false;
    } else if (kingFile < pawnFile) {
        if (!(ownRookFile < pawnFile && ownRookFile >= kingFile)) return false;
    } else {
        return false;
    }

    // 6. The defending rook far off on the other side checks from the flank.
    const bool rookOnFarSide = (kingFile > pawnFile && rookFile < pawnFile) ||
                               (kingFile < pawnFile && rookFile > pawnFile);
    if (rookOnFarSide && std::abs(rookFile - pawnFile) > 3) return false;

    // 7. The defending king close to the pawn's file.
    if (std::abs(kingFile - pawnFile) <= 1) return false;

    // 8. The own king on the queening square in front of a seventh-rank pawn.
    if (pawnOnSeventh && pawnOnBToG && K == queening) return true;

    if (pawnSideToMove) {
        // 9. The king next to the queening square, not in check, the rook safe.
        if (!inCheck && rank(Pw) == 6 && pawnOnBToG && distance[k][Rw] > 1 && K == queening)
            return true;
        if (!inCheck && distance[k][Rw] > 1) {
            if (!(pawnOnSeventh && pawnOnBToH)) return false;
            if (pawnFile != 8 && distance[K][queening] <= 1) return true;
        }
    } else {
        // 10. The same with the defence to move, unless its king hides in the
        //     rook pawn's corner.
        if (!(pawnOnSeventh && pawnOnBToH)) return false;
        const bool kingInRookPawnCorner =
            (k == 48 || k == 55) && in(k, context.tables.box5x5[Pw]) && in(k, CORNER_BLOCKS) &&
            !in(k, attacks.pawnAttacks[WHITE][Pw]);
        if (pawnFile != 8 && distance[K][queening] <= 1 && file(Rw) != file(K) &&
            !kingInRookPawnCorner)
            return true;
    }

    // 11. The own king in front of the pawn on the sixth, the rook on the fourth.
    if (pawnOnSeventh && pawnOnBToG && file(K) == pawnFile && rank(K) >= 5 &&
        distance[k][Pw] >= 2 && rank(Rw) == 4)
        return rank(K) == 6 || pawnSideToMove || rank(r) <= 6;
    return false;
}

} // namespace zel
