// Draw recognisers of two pawns against a knight (KPPKN) and against a
// bishop (KPPKB).
//
// Both work in a frame where the pawns are White and run up the board. The
// minor piece draws when it, or its king, stops both pawns in time; the lists
// first weed out the positions where the pawns break through (a pawn near
// promotion, a knight that is trapped or short of squares, kings that
// shoulder the defender away) and then compare the defending king's distance
// to the pawns or their promotion squares with the attacking king's. Each
// list is tested in order and the first step that decides wins.
//
// Verdicts carry the number of the step that decided, with its test and
// sub-test written after it without dots: in the knight's list 31 is the
// first test of step 3, 101 the first of step 10 and 203 the end of the list
// after step 20; in the bishop's list 32 is the second test of step 3, 371 to
// 376 the six tests of step 3.7 and 47 the end of the list; 0 is the
// bishop's filter before its list (the pawns to move in a quiet position).
#include "board/board.h"
#include "eval/endgame/endgame_tables.h"
#include "eval/endgame/recogniser_kit.h"
#include "eval/endgame/recognisers.h"

#include <algorithm>
#include <cstdlib>

namespace zel {

using namespace squares;

namespace {

// Square sets the two lists name.
constexpr Bitboard A1_H1 = bit(A1) | bit(H1);
constexpr Bitboard A8_H8 = bit(A8) | bit(H8);
constexpr Bitboard A2_H2 = bit(A2) | bit(H2);
constexpr Bitboard A3_H3 = bit(A3) | bit(H3);
constexpr Bitboard A4_H4 = bit(A4) | bit(H4);
constexpr Bitboard A6_H6 = bit(A6) | bit(H6);
constexpr Bitboard A7_H7 = bit(A7) | bit(H7);
constexpr Bitboard B1_G1 = bit(B1) | bit(G1);
constexpr Bitboard B5_G5 = bit(B5) | bit(G5);
constexpr Bitboard C6_F6 = bit(C6) | bit(F6);
constexpr Bitboard D5_E5 = bit(D5) | bit(E5);
constexpr Bitboard D6_E6 = bit(D6) | bit(E6);
constexpr Bitboard D8_E8 = bit(D8) | bit(E8);
constexpr Bitboard ROOK_PAWN_HOME_AND_SEVENTH = A2_H2 | A7_H7;         // a2, h2, a7, h7
constexpr Bitboard EIGHTH_RANK_CORNER_BLOCKS = RANK_8 & CORNER_BLOCKS; // a8, b8, g8, h8
constexpr Bitboard FILES_C_TO_F = FILE_C | FILE_D | FILE_E | FILE_F;
constexpr Bitboard C4_TO_F4 = RANK_4 & FILES_C_TO_F;
constexpr Bitboard C5_TO_F5 = RANK_5 & FILES_C_TO_F;
constexpr Bitboard C5_TO_F6 = (RANK_5 | RANK_6) & FILES_C_TO_F;
constexpr Bitboard C6_TO_F6 = RANK_6 & FILES_C_TO_F;
constexpr Bitboard B8_TO_G8 = RANK_8 & ~FILE_A & ~FILE_H;
constexpr Bitboard C8_TO_F8 = RANK_8 & FILES_C_TO_F;
constexpr Bitboard B6_TO_G7 = (RANK_6 | RANK_7) & ~FILE_A & ~FILE_H;
constexpr Bitboard A5_H5_A6_H6 = bit(A5) | bit(H5) | A6_H6;
constexpr Bitboard KING_A2_H2_A4_H4 = A2_H2 | A4_H4;
constexpr Bitboard OFF_CENTRE_FILES = ~(FILE_D | FILE_E); // files a-c and f-h
constexpr Bitboard FILES_B_D_E_G = FILE_B | FILE_D | FILE_E | FILE_G;

// The promotion square of the square's file.
constexpr int promotionSquare(int square) {
    return A8 + file(square) - 1;
}

// True when every square of the set lies in the other set.
constexpr bool within(Bitboard set, Bitboard other) {
    return (set & ~other) == 0;
}

// Two pawns against a knight after the quiet filter, in the frame where the
// pawn side is White: K and P its king and pawns (b the lower, c the higher),
// k and n the defending king and knight, with the sets the steps share.
class KppknRules {
  public:
    KppknRules(const EndgameContext &context, int pawnSide)
        : kit(context.board.attackTables, context.tables), frame(context.board, pawnSide),
          endgameTables(context.endgameTables), gamePly(context.board.gamePly),
          K(frame.man(WHITE, W_KING)), k(frame.man(BLACK, W_KING)), n(frame.man(BLACK, W_KNIGHT)),
          P(frame.men(WHITE, W_PAWN)), b(lsbIndex(P)), c(msbIndex(P)) {
        knightMoves = frame.sideToMove() == BLACK;
        pawnsMove = !knightMoves;
        PA = kit.whitePawnAtt(b) | kit.whitePawnAtt(c);
        KA = kit.kingAtt(K);
        steps = kit.knightAtt(n);
        knightReach = bit(n) | steps;
        rankK = rank(K);
        lowRank = rank(b);
        highRank = rank(c);
        neighbourFiles = in(c, kit.adjFiles(b));
        pawnOnEdge = (P & EDGE) != 0;
        // A rook pawn is held on its stop square, another pawn anywhere on its way.
        coverB = (knightReach & (pawnOnEdge ? bit(b + 8) : kit.ahead(b))) != 0;
        coverC = (knightReach & (pawnOnEdge ? bit(c + 8) : kit.ahead(c))) != 0;
    }

    // The verdict of steps 2 onwards, with the step that decided.
    DrawVerdict verdict() const;

  private:
    MaybeVerdict kingShutInCorner() const;
    MaybeVerdict pawnsBreakThrough() const;
    MaybeVerdict knightShortOfSquaresPawnsToMove() const;
    MaybeVerdict knightShortOfSquaresKnightToMove() const;
    MaybeVerdict kingLowBesideRookPawn() const;
    MaybeVerdict kingOnThirdRank() const;
    MaybeVerdict defendingKingInFront() const;
    MaybeVerdict knightOrKingStopsPawns() const;
    MaybeVerdict knightHoldsOnePawnOtherDrawn() const;
    MaybeVerdict knightCaughtPawnsToMove() const;
    MaybeVerdict knightCaughtKnightToMove() const;
    DrawVerdict kingOnBackRankOrBlockade() const;

    RecogniserKit kit;
    Frame frame;
    EndgameTables *endgameTables; // the king and pawn table
    int gamePly;
    int K, k, n;
    Bitboard P;
    int b, c; // b never stands above c
    bool knightMoves, pawnsMove;
    Bitboard PA, KA, steps;
    Bitboard knightReach; // the knight's square and its steps
    int rankK, lowRank, highRank;
    bool neighbourFiles, pawnOnEdge;
    bool coverB, coverC; // the knight reaches the way of pawn b, of pawn c
};

// Rule list of KPPKN after its quiet filter; its two KPK probes are the only
// change it makes.
DrawVerdict KppknRules::verdict() const {
    if (const MaybeVerdict v = kingShutInCorner()) return *v;
    if (const MaybeVerdict v = pawnsBreakThrough()) return *v;
    if (const MaybeVerdict v =
            pawnsMove ? knightShortOfSquaresPawnsToMove() : knightShortOfSquaresKnightToMove())
        return *v;
    if (const MaybeVerdict v = kingLowBesideRookPawn()) return *v;
    if (const MaybeVerdict v = kingOnThirdRank()) return *v;
    if (const MaybeVerdict v = defendingKingInFront()) return *v;
    if (const MaybeVerdict v = knightOrKingStopsPawns()) return *v;
    if (const MaybeVerdict v = knightHoldsOnePawnOtherDrawn()) return *v;
    if (const MaybeVerdict v = pawnsMove ? knightCaughtPawnsToMove() : knightCaughtKnightToMove())
        return *v;
    return kingOnBackRankOrBlockade();
}

// Steps 2 to 4: the pawn side's king shut in a corner, where the knight and
// the defending king can trap it.
MaybeVerdict KppknRules::kingShutInCorner() const {
    // 2. Pawns to move: the king on a1 or h1 under its own rook pawn, the
    //    knight blockading that pawn and the defending king near.
    if (pawnsMove && in(K, A1_H1) && in(K + 8, P) && n == K + 16 && in(k, kit.zone2(K)))
        return noDrawBy(2);
    // 3. The knight to move.
    if (knightMoves) {
        // The king on a1 or h1 under its own rook pawn, the defending king near.
        if (in(K, A1_H1) && in(K + 8, P) && in(k, kit.zone3(K))) return noDrawBy(31);
        // Every free step of the king holds its own pawn, and the knight is
        // one jump from checking it: the king smothered by its pawns.
        if (within(KA & ~kit.kingAtt(k), P) && (steps & kit.knightAtt(K)) != 0) return noDrawBy(32);
        // The king on a8 or h8 above a rook pawn on its file, the defending
        // king near and the knight on b5 or g5 close to its king.
        if (in(K, A8_H8) && in(K, kit.zone3(k)) && (P & EDGE & kit.ortho(K)) != 0 &&
            in(n, B5_G5 & kit.zone3(k)))
            return noDrawBy(33);
    }
    // 4. The king on a8 or h8 above a rook pawn on its file, no pawn on the
    //    b-, d-, e- or g-file, and the defending king near.
    if (in(K, A8_H8) && (P & EDGE & kit.ortho(K)) != 0 && (P & FILES_B_D_E_G) == 0 &&
        in(k, kit.zone3(K)))
        return noDrawBy(4);
    return std::nullopt;
}

// Steps 5 to 7: pawns too far advanced for the knight, or a knight that is
// lost or passed at once.
MaybeVerdict KppknRules::pawnsBreakThrough() const {
    // 5. The knight ahead of a pawn on a neighbouring file, where the pawn
    //    passes it; a pawn on the seventh rank, or both pawns on the sixth.
    if (in(n, kit.adjFilesNorth(b) | kit.adjFilesNorth(c))) return noDrawBy(51);
    if ((P & RANK_7) != 0 || within(P, RANK_6)) return noDrawBy(52);
    // 6. Advanced pawns side by side (on neighbouring files, their ranks
    //    adding up to 10 or more), or a rook pawn on the sixth with a pawn in
    //    the centre; with the knight to move a tempo later.
    if (pawnsMove) {
        if ((P & A6_H6) != 0 && (P & RING3) != 0) return noDrawBy(61);
        if (neighbourFiles && lowRank + highRank >= 10) return noDrawBy(62);
    } else if (neighbourFiles) {
        if (lowRank + highRank >= 11) return noDrawBy(63);
        if (lowRank + highRank == 10 && pawnOnEdge) return noDrawBy(64);
    }
    // 7. The knight next to the king or attacked by a pawn.
    if (in(n, KA) || in(n, PA)) return noDrawBy(7);
    return std::nullopt;
}

// Step 8: the pawns to move and the knight short of safe squares.
MaybeVerdict KppknRules::knightShortOfSquaresPawnsToMove() const {
    // No knight step away from the king, the defending king, the pawns'
    // attacks and the corners.
    if ((steps & ~kit.zone3(K) & ~bit(k) & ~PA & ~CORNERS) == 0) return noDrawBy(81);
    // The knight in a corner near the king.
    if (in(n, CORNERS & kit.zone2(K))) return noDrawBy(82);
    // No knight step safe from the king and from the pawns, now and after a
    // push. A square below a rank-1 square does not exist: it is never attacked.
    if ((steps & ~KA & ~PA & ~(PA << 8)) == 0) return noDrawBy(83);
    return std::nullopt;
}

// Step 9: the knight to move but short of safe squares.
MaybeVerdict KppknRules::knightShortOfSquaresKnightToMove() const {
    // The knight's free steps: not next to the king, not attacked by a pawn,
    // not on its own king.
    const Bitboard free = steps & ~KA & ~PA & ~bit(k);
    // Only corners free.
    if ((free & ~CORNERS) == 0) return noDrawBy(91);
    // Only corner blocks free, the king on the sixth rank on the knight's file.
    if ((free & ~CORNER_BLOCKS) == 0 && file(K) == file(n) && rankK == 6) return noDrawBy(92);
    // The knight in a corner near the king.
    if (in(n, CORNERS & kit.zone3(K))) return noDrawBy(93);
    // The knight on the edge next to both pawns.
    if (in(n, EDGE) && within(P, kit.kingAtt(n))) return noDrawBy(94);
    // The knight in a corner with a pawn diagonally in front of it.
    if (in(n, CORNERS) && (kit.whitePawnAtt(n) & P) != 0) return noDrawBy(95);
    // A rook pawn on the sixth, the defending king in a corner and the knight
    // on a7 or h7, the king off the first two ranks.
    if (rankK >= 3 && (P & A6_H6) != 0 && in(k, CORNERS) && in(n, A7_H7)) return noDrawBy(96);
    return std::nullopt;
}

// Step 10: the king on a3 or h3, two squares below its rook pawn or the knight.
MaybeVerdict KppknRules::kingLowBesideRookPawn() const {
    // The rook pawn two squares above the king, the knight on c5-f5 near the
    // king, and the other pawn on c5-f6.
    if (in(K, A3_H3) && in(K + 16, P) && in(n, C5_TO_F5 & kit.zone2(K)) && (P & C5_TO_F6) != 0)
        return noDrawBy(101);
    // Pawns to move, the knight two squares above the king and a pawn on the
    // sixth rank.
    if (pawnsMove && in(K, A3_H3) && n == K + 16 && (P & RANK_6) != 0) return noDrawBy(102);
    return std::nullopt;
}

// Step 11: the king on the third rank, or on a4 or h4.
MaybeVerdict KppknRules::kingOnThirdRank() const {
    if (rankK != 3 && !in(K, RANK_4 & EDGE)) return std::nullopt;
    if (pawnsMove) {
        // The defending king on the edge.
        if (in(k, EDGE)) return noDrawBy(111);
        // The king in the centre near the knight, a pawn on the sixth.
        if (in(K, CENTRE_BLOCK & kit.zone2(n)) && (P & RANK_6) != 0) return noDrawBy(112);
    } else {
        // The defending king on the edge, a rook pawn on the sixth.
        if (in(k, EDGE) && (P & A6_H6) != 0) return noDrawBy(113);
        // The king in the centre, the knight on the edge and the defending
        // king outside the centre: with a rook pawn, or both pawns in the
        // four centre squares.
        if (in(K, CENTRE_BLOCK) && in(n, EDGE) && in(k, OUTER_BAND)) {
            if (pawnOnEdge) return noDrawBy(114);
            if (within(P, RING3)) return noDrawBy(115);
        }
        // The king on d3 or e3: the knight on b1 or g1 against a rook pawn on
        // its second rank, or on the back rank off the corners with both pawns
        // on the fifth.
        if (in(K, CENTRE_BLOCK & CROSS)) {
            if (in(n, B1_G1) && (P & A2_H2) != 0) return noDrawBy(116);
            if (in(n, RANK_8 & ~CORNER_BLOCKS) && within(P, RANK_5)) return noDrawBy(117);
        }
    }
    // The king on a4 or h4, the knight on the sixth rank off the d- and
    // e-files: a pawn on the sixth, or both pawns on the fifth.
    if (in(K, A4_H4) && in(n, RANK_6 & ~CROSS)) {
        if ((P & RANK_6) != 0) return noDrawBy(118);
        if (within(P, RANK_5)) return noDrawBy(119);
    }
    return std::nullopt;
}

// Steps 12 and 13: the defending king in front of the pawns, the attacking
// king behind them.
MaybeVerdict KppknRules::defendingKingInFront() const {
    const Bitboard spans = kit.frontSpan(b) | kit.frontSpan(c);
    // 12. Pawns on neighbouring files: the defending king ahead of both with
    //     the king not above the lower pawn, or ahead of them beyond the
    //     higher pawn with the king below the lower one.
    if (neighbourFiles) {
        if (in(k, kit.frontSpan(b) & kit.frontSpan(c)) && rankK <= lowRank) return drawBy(121);
        if (in(k, spans) && rankK < lowRank && rank(k) > highRank) return drawBy(122);
    }
    // 13. Pawns at most two files apart, the defending king ahead of them
    //     beyond the higher pawn and the king low behind them; with the pawns
    //     to move only while the higher pawn is below the sixth rank.
    if (std::abs(file(b) - file(c)) <= 2 && in(k, spans) && rankK < lowRank && rankK < 4 &&
        rank(k) > highRank && (knightMoves || highRank < 6))
        return drawBy(13);
    return std::nullopt;
}

// Steps 14 and 15: the knight or the defending king stops the pawns in time.
MaybeVerdict KppknRules::knightOrKingStopsPawns() const {
    // 14. The knight blocks one pawn and watches the other's way, its king
    //     nearer to it than the attacking king (a tempo nearer with the pawns
    //     to move).
    if ((in(n, kit.ahead(b)) && (knightReach & kit.ahead(c)) != 0) ||
        (in(n, kit.ahead(c)) && (knightReach & kit.ahead(b)) != 0)) {
        if (kit.dist(n, k) < kit.dist(n, K) - oneIf(pawnsMove)) return drawBy(14);
    }
    // 15. Doubled pawns: the defending king reaches the promotion square
    //     before the front pawn and before the attacking king.
    if (file(b) == file(c)) {
        const int q = promotionSquare(c), h = 8 - highRank;
        const int tempo = rankK >= 5 ? oneIf(pawnsMove) : 0;
        if (kit.dist(q, k) < std::min(h, kit.dist(q, K)) - tempo) return drawBy(15);
    }
    return std::nullopt;
}

// Step 16: the king low on the board, the knight holds one pawn while the
// other alone is a drawn king and pawn ending.
MaybeVerdict KppknRules::knightHoldsOnePawnOtherDrawn() const {
    if (rankK < 4 || in(K, A4_H4)) {
        const int side = frame.sideToMove();
        if (endgameTables->probeBitbase(K, k, b, W_PAWN, side, gamePly) == 0 && coverC)
            return drawBy(161);
        if (endgameTables->probeBitbase(K, k, c, W_PAWN, side, gamePly) == 0 && coverB)
            return drawBy(162);
    }
    return std::nullopt;
}

// Step 17: the pawns to move trap the knight or net the defending king.
MaybeVerdict KppknRules::knightCaughtPawnsToMove() const {
    // The knight on b2, g2, b7 or g7 with no step inside the board away from
    // the king and the pawns' attacks.
    if (in(n, INNER_CORNER_SQUARES) && (steps & ~kit.zone2(K) & ~PA & INNER) == 0)
        return noDrawBy(171);
    // A rook pawn on its second or seventh rank, the knight on the second
    // rank and the king straight above it on the fifth.
    if ((P & ROOK_PAWN_HOME_AND_SEVENTH) != 0 && in(n, RANK_2) && in(K, RANK_5) &&
        in(K, kit.ortho(n)))
        return noDrawBy(172);
    // The knight on a8, b8, g8 or h8 near the king, a pawn straight below it.
    if (in(n, EIGHTH_RANK_CORNER_BLOCKS & kit.zone3(K)) && (P & kit.ray(RAY_SOUTH, n)) != 0)
        return noDrawBy(173);
    // With a rook pawn: the king guarded by a pawn on ring 1, on a line of
    // the knight, the knight near it on ring 1.
    if (pawnOnEdge && in(K, PA & kit.ortho(n) & RING1) && in(n, kit.zone2(K) & RING1))
        return noDrawBy(174);
    // A rook pawn on its second or seventh rank, the knight on the first rank
    // and the king on b6-g7 on a file next to the knight's.
    if ((P & ROOK_PAWN_HOME_AND_SEVENTH) != 0 && in(n, RANK_1) && in(K, B6_TO_G7 & kit.adjFiles(n)))
        return noDrawBy(175);
    // The king on c6-f6, a pawn on a diagonal of the knight, the defending
    // king and the king, and a pawn still on its second rank.
    if (in(K, C6_TO_F6) && (P & kit.diag(n) & kit.diag(k) & kit.diag(K)) != 0 && (P & RANK_2) != 0)
        return noDrawBy(176);
    // The king on b8-g8 in front of its pawns: a pawn near it on the sixth,
    // or both pawns on the fifth with the knight on the back rank.
    if (in(K, B8_TO_G8)) {
        if ((P & kit.zone2(K) & RANK_6) != 0) return noDrawBy(177);
        if (within(P, RANK_5) && in(n, RANK_8)) return noDrawBy(178);
    }
    return std::nullopt;
}

// Step 18: the knight to move, but trapped or its king netted.
MaybeVerdict KppknRules::knightCaughtKnightToMove() const {
    // The knight on b2, g2, b7 or g7 with no step inside the board away from
    // the king's steps and the pawns' attacks.
    if (in(n, INNER_CORNER_SQUARES) && (steps & ~KA & ~PA & INNER) == 0) return noDrawBy(181);
    // The king on c6 or f6 straight below the knight on the back rank, a
    // rook pawn on the sixth.
    if (in(K, C6_F6 & kit.ortho(n)) && in(n, RANK_8) && (P & A6_H6) != 0) return noDrawBy(182);
    // The king on d6 or e6, the knight on a8, b8, g8 or h8, a pawn on a
    // diagonal of both, and the defending king on the fifth.
    if (in(K, D6_E6) && in(n, EIGHTH_RANK_CORNER_BLOCKS) && (P & kit.diag(n) & kit.diag(K)) != 0 &&
        in(k, RANK_5))
        return noDrawBy(183);
    // With a rook pawn: the king guarded by a pawn on ring 1, on a line of
    // the knight near it on ring 1, and a pawn in the centre; or a pawn
    // guarding a square on a rank or file of both king and knight, the
    // knight near the king on the edge.
    if (pawnOnEdge) {
        if (in(K, kit.ortho(n) & PA & RING1) && in(n, kit.zone2(K) & RING1) && (P & RING3) != 0)
            return noDrawBy(184);
        if ((PA & kit.ortho(K) & kit.ortho(n)) != 0 && in(n, kit.zone2(K) & EDGE))
            return noDrawBy(185);
    }
    // The king on b8-g8, a pawn near it on the sixth and a pawn on d5 or e5.
    if (in(K, B8_TO_G8) && (P & kit.zone2(K) & RANK_6) != 0 && (P & D5_E5) != 0)
        return noDrawBy(186);
    return std::nullopt;
}

// Steps 19 and 20, the end of the list: the king on the back rank in front of
// its pawns, else the blockade of one pawn while the knight holds the other.
DrawVerdict KppknRules::kingOnBackRankOrBlockade() const {
    // 19. The king on c8-f8 with a rook pawn and a centre pawn, the defending
    //     king on the back rank; the king on a8 or h8 with a pawn near it on
    //     the sixth.
    if (in(K, C8_TO_F8) && pawnOnEdge && (P & RING3) != 0 && in(k, RANK_8)) return noDrawBy(191);
    if (in(K, A8_H8) && (P & kit.zone2(K) & RANK_6) != 0) return noDrawBy(192);
    // 20. The defending king in front of one pawn, the knight holding the
    //     other; else no draw is known.
    if (in(k, kit.ahead(b)) && coverC) return drawBy(201);
    if (in(k, kit.ahead(c)) && coverB) return drawBy(202);
    return noDrawBy(203);
}

// Two pawns against a bishop after the filters of the pawn side to move and
// a quiet position, in the frame where the pawn side is White: K and P its
// king and pawns (p1 the rear one), k and B the defending king and bishop,
// with the sets the steps share.
class KppkbRules {
  public:
    KppkbRules(const EndgameContext &context, int pawnSide)
        : kit(context.board.attackTables, context.tables), frame(context.board, pawnSide),
          K(frame.man(WHITE, W_KING)), k(frame.man(BLACK, W_KING)), B(frame.man(BLACK, W_BISHOP)),
          P(frame.men(WHITE, W_PAWN)), p1(lsbIndex(P)), p2(msbIndex(P)) {
        A = kit.bishopAtt(B, frame.occupied());
        PA = kit.whitePawnAtt(p1) | kit.whitePawnAtt(p2);
        push = (P << 8) | ((P & RANK_2) << 16);
        KA = kit.kingAtt(K);
        ka = kit.kingAtt(k);
        BA = kit.kingAtt(B);
        nextToBoth = KA & BA;
        rankK = rank(K);
        rankk = rank(k);
        rank1 = rank(p1);
        rank2 = rank(p2);
        oneFile = file(p1) == file(p2);
        stop1 = p1 + 8;
        stop2 = p2 + 8;
        queen1 = promotionSquare(p1);
        queen2 = promotionSquare(p2);
        // The bishop's two diagonals: j = 0 runs a1-h8-wise, j = 1 h1-a8-wise.
        const Bitboard northEast = kit.ray(RAY_NORTH_EAST, B);
        const Bitboard northWest = kit.ray(RAY_NORTH_WEST, B);
        diagonal[0] = northEast | kit.ray(RAY_SOUTH_WEST, B);
        diagonal[1] = northWest | kit.ray(RAY_SOUTH_EAST, B);
        // A pawn push next to the attacking king blocks the diagonal ahead of
        // the front pawn.
        stopped[0] = (push & KA & northEast & kit.lowerLeftRays(p2)) != 0;
        stopped[1] = (push & KA & northWest & kit.lowerRightRays(p2)) != 0;
    }

    // The verdict of steps 1 onwards, with the step that decided.
    DrawVerdict verdict() const;

  private:
    DrawVerdict neighbouringFiles() const;
    int connectedPawnHelps() const;
    DrawVerdict pawnsApart() const;
    bool bishopStops(Bitboard pawns) const;
    bool kingRacesToNearerCorner() const;
    int raceHelps(int q) const;
    MaybeVerdict kingCatchesFrontPawn() const;
    int frontPawnHelps() const;
    bool kingCatchesRearPawn() const;

    // King distance, as the rules write it.
    int d(int x, int y) const { return kit.dist(x, y); }

    RecogniserKit kit;
    Frame frame;
    int K, k, B;
    Bitboard P;
    // The rear pawn: the lower rank, on one rank the one nearer the a-file.
    int p1, p2;
    Bitboard A, PA, push, KA, ka, BA;
    Bitboard nextToBoth; // squares next to the attacking king and the bishop
    int rankK, rankk, rank1, rank2;
    bool oneFile;
    int stop1, stop2;     // pawns stand below rank 8
    int queen1, queen2;   // the pawns' promotion squares
    Bitboard diagonal[2]; // the bishop's diagonal j, both rays
    bool stopped[2];      // a push beside the king blocks diagonal j
};

// Rule list of KPPKB after its filter; only with the two pawns to move.
DrawVerdict KppkbRules::verdict() const {
    // 1. Doubled rook pawns with the defending king near the corner of the
    //    bishop's colour.
    if (oneFile &&
        (CORNERS & fileOf(p1) & colourOf(B) & kit.zone2(k) & kit.zone2(p1) & kit.zone2(p2)) != 0)
        return noDrawBy(1);
    // 2. The bishop on the edge under its king and a pawn push beside the
    //    attacking king cuts its diagonal.
    if (in(B, EDGE & kit.blackPawnAtt(k)) && (push & KA & kit.blackPawnAtt(B)) != 0)
        return noDrawBy(2);
    return in(p2, kit.adjFiles(p1)) ? neighbouringFiles() : pawnsApart();
}

// Step 3: pawns on neighbouring files, blocked by the bishop or the
// defending king, or defending each other.
DrawVerdict KppkbRules::neighbouringFiles() const {
    // 3.1 Y counts what helps the pawns in the kings' race.
    int Y = connectedPawnHelps();
    // 3.2 The bishop blocks the front pawn.
    if (B == stop2 && (d(k, p1) < d(K, p1) - Y || d(k, p2) < d(K, p2) - Y)) return drawBy(32);
    // 3.3 Pawns that do not defend each other.
    if ((P & PA) == 0) return noDrawBy(33);
    // 3.4 One more help: the attacking king high up beside the defending king,
    //     the front pawn on the seventh.
    Y += oneIf(rankK >= 6 && in(k, kit.adjFiles(K)) && rank2 == 7);
    // 3.5 The bishop blocks the rear pawn.
    if (B == stop1 && d(k, p1) < d(K, p1) - Y) return drawBy(35);
    // 3.6 The bishop holds both stop squares.
    if (within(bit(stop1) | bit(stop2), A | bit(B)) && d(k, p1) < d(K, p1) - std::min(Y + 1, 2))
        return drawBy(36);
    // 3.7 Else only the defending king on the rear pawn's stop square holds.
    if (k != stop1) return noDrawBy(371);
    // Not with the front pawn on the seventh and the bishop attacking neither
    // pawn.
    if (rankK >= 4 && rank2 >= 7 && (A & P) == 0) return noDrawBy(372);
    // Not against an advanced king and front pawn with the bishop on the edge
    // or the king next to the front pawn's stop square.
    if (rankK >= 5 && rank2 >= 5) {
        if (in(B, EDGE)) return noDrawBy(373);
        if (in(stop2, KA)) return noDrawBy(374);
    }
    // A draw with the king or the front pawn not beyond the fifth rank, and
    // beyond it while the king cannot reach a square beside that stop square.
    if (rankK <= 5 || rank2 <= 5) return drawBy(375);
    return (KA & kit.kingAtt(stop2)) == 0 ? drawBy(376) : noDrawBy(376);
}

// The count Y of step 3.1: the bishop on the back rank, the defending king on
// the edge or below the attacking king, and the placements of an advanced
// attacking king that speed the pawns up.
int KppkbRules::connectedPawnHelps() const {
    int Y = oneIf(in(B, RANK_8)) + oneIf(in(k, EDGE)) +
            oneIf(in(k, kit.zone3(K)) && rankk < rankK) +
            oneIf(rankK >= 5 && (P & RANK_2) != 0 && in(k, OUTER_BAND));
    if (rankK >= 5 && (P & RANK_5) != 0 && (P & RANK_6) != 0) Y += 1 + oneIf(in(k, OUTER_BAND));
    Y += oneIf(rankK >= 6 && rankk <= rankK - 4 && rank2 >= 5 && in(B, kit.zone3(K))) +
         oneIf(rankK >= 6 && (P & kit.adjFiles(K)) != 0) +
         oneIf(rankK >= 6 && in(B, kit.zone2(K))) +
         oneIf(in(K, C6_TO_F6 & kit.frontSpan(k)) && (P & EDGE) != 0) +
         oneIf(rankK >= 7 && (in(k, kit.passedSpan(BLACK, K)) || rankk == 1) && rank2 >= 5) +
         oneIf(rankK == 8 && in(k, OUTER_BAND) && in(B, OUTER_BAND)) +
         oneIf(rankK == 8 && in(k, C6_F6) && in(B, RANK_7)) +
         oneIf((P & A6_H6) != 0 && in(K, D8_E8));
    return Y;
}

// Step 4: pawns on one file or two or more files apart. The bishop holds a
// pawn from one of its diagonals (the pawn in that diagonal's shadow) while
// its king races for the other pawn or the promotion square.
DrawVerdict KppkbRules::pawnsApart() const {
    // 4.1 The bishop stops both pawns; the defending king races to the
    //     nearer promotion square.
    if (bishopStops(P) && kingRacesToNearerCorner()) return drawBy(41);
    // 4.2 A rook pawn on the sixth takes the bishop's corner diagonal.
    if ((P & A6_H6 & kit.knightAtt(B)) != 0 && in(B, EIGHTH_RANK_CORNER_BLOCKS & kit.zone3(K)))
        return noDrawBy(42);
    // 4.3 The attacking king guards every square the bishop attacks.
    if (rankK >= 6 && rank1 >= 5 && within(A, bit(k) | kit.zone2(K))) return noDrawBy(43);
    // 4.4 The bishop stops the rear pawn; the defending king catches the
    //     front one.
    if (bishopStops(bit(p1))) {
        if (const MaybeVerdict v = kingCatchesFrontPawn()) return *v;
    }
    // 4.5 The bishop attacks the front pawn's path and stops it; the
    //     defending king catches the rear pawn.
    if ((A & kit.ahead(p2)) != 0 && bishopStops(bit(p2)) && kingCatchesRearPawn())
        return drawBy(45);
    // 4.6 The bishop beside the front pawn, the defending king ahead.
    if (rank2 <= 6 && rank(B) == rank2 && rankK < rank2 &&
        in(k, kit.frontSpan(p1) | kit.frontSpan(p2)) && in(B, kit.zone2(p1) & kit.zone2(p2))) {
        if (rankK < 5) return drawBy(461);
        if (nextToBoth == 0) return drawBy(462);
    }
    // 4.7 None of the bishop's holds works.
    return noDrawBy(47);
}

// True when one of the bishop's diagonals stops every pawn of the set from
// behind, unblocked by a push and with the defending king off that diagonal.
bool KppkbRules::bishopStops(Bitboard pawns) const {
    const auto shadow = [&](int j) {
        return !stopped[j] && within(pawns, kit.diagonalShadow(j, B)) && !in(k, diagonal[j]);
    };
    return shadow(0) || shadow(1);
}

// Step 4.1: the defending king reaches the nearer promotion square first,
// the attacking king a step slower when it is boxed in (E) and faster by up
// to two helps (T).
bool KppkbRules::kingRacesToNearerCorner() const {
    const int q = d(k, queen1) < d(k, queen2) ? queen1 : queen2;
    const Bitboard kingWay = KA & ~ka & ~A & ~P & ((rankOf(B) & kit.zone2(B)) | kit.frontSpan(K));
    const int E = oneIf(rankK != 8 && kingWay == 0);
    const int T = raceHelps(q);
    return d(k, q) < d(K, q) + E - std::min(T, 2);
}

// The count T of step 4.1: the bishop ahead beside the pawns or nearer the
// attacking king, the defending king on a rook file, pushes and king steps
// that cut its way, and the placements of advanced pawns that speed them up.
int KppkbRules::raceHelps(int q) const {
    return oneIf(in(B, kit.adjFilesNorth(p1) | kit.adjFilesNorth(p2))) + oneIf(d(B, K) < d(B, k)) +
           oneIf(in(k, FILE_A | FILE_H)) + oneIf((push & KA & kit.blackPawnAtt(k)) != 0) +
           oneIf((nextToBoth & kit.frontSpan(K) & ~ka & ~A) != 0) +
           oneIf(in(q, kit.diag(k)) && !in(q, CORNERS)) +
           oneIf((kit.ahead(k) & KA & kit.zone2(k)) != 0) +
           oneIf((P & EDGE & kit.zone2(K)) != 0 && (P & (RANK_6 | RANK_7)) != 0) +
           oneIf(rankK >= 4 && rank2 == 7 && !kit.adjacent(k, p2) &&
                 (push & ~bit(stop2) & KA & A) != 0) +
           oneIf(in(stop2, KA & ~CROSS & (RANK_7 | RANK_8)) && rankk >= 7) +
           oneIf(rank2 == 7 && oneFile && rank1 + rank2 > 11 && rankk == 8) +
           oneIf(rank2 == 6 && oneFile && rank1 + rank2 == 11 && rankK >= 7) +
           oneIf((P & kit.knightAtt(p2) & RANK_5 & OFF_CENTRE_FILES) != 0) +
           oneIf(rankK >= 4 && (P & A4_H4 & kit.zone3(p2) & KA) != 0) +
           oneIf(rank2 == 7 && rankK >= 5 && (P & C4_TO_F4 & kit.zone3(K)) != 0) +
           oneIf(rankK >= 5 && within(P, RANK_5) && (P & EDGE & KA) != 0) +
           oneIf(rankK >= 6 && in(p2, A5_H5_A6_H6) && (KA & fileOf(k)) != 0) +
           oneIf(rankK >= 7 && rank2 == 6 && nextToBoth != 0) +
           oneIf(rankK == 8 && rank2 == 7 && B == stop2 && in(B, kit.zone2(K)));
}

// Step 4.4, the bishop holding the rear pawn: the defending king catches the
// front pawn before it promotes and before the attacking king defends it,
// the helps F of the attacking king counted up to two.
MaybeVerdict KppkbRules::kingCatchesFrontPawn() const {
    const int cappedF = std::min(frontPawnHelps(), 2);
    if (d(k, queen2) < 8 - rank2 && d(k, p2) < d(K, p2) - cappedF) return drawBy(441);
    const int race = 8 - rank2 - oneIf(rankK >= 7 && in(k, OUTER_BAND)) -
                     oneIf(rankK >= 6 && rank2 == 2 && (P & EDGE) != 0 && in(k, EDGE)) -
                     oneIf(rankK >= 5) - cappedF;
    if (d(k, queen2) < race && d(k, p2) < d(K, p2)) return drawBy(442);
    return std::nullopt;
}

// The count F of step 4.4: the placements of an advanced attacking king,
// its pawns and the bishop that help the front pawn through.
int KppkbRules::frontPawnHelps() const {
    return oneIf(rankK >= 4 && rank2 >= 4 && (nextToBoth & ~A) != 0) +
           oneIf(rankK >= 5 && rank2 >= 4 && (P & EDGE & KA) != 0) +
           oneIf(rankK >= 5 && rank2 >= 6 && in(B, EIGHTH_RANK_CORNER_BLOCKS)) +
           oneIf(rankK >= 5 && within(kit.kingAtt(p2) & ka, PA)) +
           oneIf(rankK >= 5 && rank2 >= 5 && in(B, D8_E8)) +
           oneIf(rankK >= 5 && rank2 >= 5 && in(B, LONG_DIAGONALS & colourOf(p2) & ~RING3)) +
           (rankK == 6 ? 2 : 1) *
               oneIf(rankK >= 5 && rank2 == 2 && (P & RANK_2 & kit.knightAtt(k)) != 0) +
           oneIf(rankK >= 6 && rank2 >= 4 && in(B, EIGHTH_RANK_CORNER_BLOCKS & kit.zone2(K))) +
           oneIf(rankK >= 7 && rank2 >= 5 && (P & kit.zone2(K) & kit.knightAtt(k)) != 0) +
           oneIf(rankK >= 7 && rank2 <= 5 && (P & EDGE) != 0) +
           oneIf(rankK >= 7 && (P & CROSS & CENTRE_BLOCK & kit.knightAtt(k)) != 0) +
           oneIf(rankK == 8 && (P & B5_G5 & kit.knightAtt(k)) != 0) +
           oneIf(rankK == 8 && in(B, EDGE & ~CORNER_BLOCKS) && rank2 >= 5 &&
                 (P & kit.adjFiles(K) & RING1) != 0) +
           oneIf(rankK == 8 && (P & C5_TO_F5 & kit.knightAtt(k) & kit.whitePawnAtt(B)) != 0);
}

// Step 4.5, the bishop holding the front pawn: the defending king catches the
// rear pawn before it promotes and before the attacking king, which gains G
// (up to four) the higher it stands.
bool KppkbRules::kingCatchesRearPawn() const {
    const int G = std::min(
        std::max(rankK + oneIf(rankK == 6) - 4, 0) +
            2 * (oneIf(rankK >= 4 && rank2 >= 6 && in(B, EIGHTH_RANK_CORNER_BLOCKS)) +
                 oneIf(rankK >= 4 && rank2 >= 4 && (nextToBoth & ~A) != 0)) +
            oneIf(in(K, KING_A2_H2_A4_H4) && rank2 == 7 && (P & A2_H2 & A) != 0 && rankk == 3) +
            oneIf(rank1 == 2),
        4);
    return d(k, queen1) < 8 - rank1 && d(k, p1) < d(K, p1) - G;
}

} // namespace

// Step 1 here, the rest by the rules.
DrawVerdict kppknVerdict(const EndgameContext &context) {
    // 1. Only a quiet position: no check and nothing attacked.
    if (!isQuietPosition(context.board)) return noDrawBy(1);

    const int pawnSide = context.board.countOf(W_PAWN) == 2 ? WHITE : BLACK;
    return KppknRules(context, pawnSide).verdict();
}

// Step 0 here: only with the pawn side to move, in a quiet position.
DrawVerdict kppkbVerdict(const EndgameContext &context) {
    const int pawnSide = context.board.countOf(W_PAWN) == 2 ? WHITE : BLACK;
    if (context.board.sideToMove != pawnSide) return noDrawBy(0);
    if (!isQuietPosition(context.board)) return noDrawBy(0);
    return KppkbRules(context, pawnSide).verdict();
}

} // namespace zel
