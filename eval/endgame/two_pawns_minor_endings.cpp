// Draw recognisers of two pawns against a knight (KPPKN) and against a
// bishop (KPPKB).
//
// Both work in a frame where the pawns are White and run up the board. The
// minor piece draws when it, or its king, stops both pawns in time; the lists
// first weed out the positions where the pawns break through (a pawn near
// promotion, a knight that is trapped or short of squares, kings that
// shoulder the defender away) and then compare the defending king's distance
// to the pawns or their promotion squares with the attacking king's. Each
// list is tested in order and the first rule that decides wins.
#include "board/board.h"
#include "eval/endgame/endgame_tables.h"
#include "eval/endgame/recogniser_kit.h"
#include "eval/endgame/recognisers.h"

#include <algorithm>
#include <cstdlib>

namespace zel {

using namespace squares;

namespace {
// 1 when the condition holds, else 0: the counts of the rules add these up.
constexpr int one(bool condition) {
    return condition ? 1 : 0;
}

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
        rankK = rank(K);
        lowRank = rank(b);
        highRank = rank(c);
        neighbourFiles = in(c, kit.adjFiles(b));
        pawnOnEdge = (P & EDGE) != 0;
    }

    // The verdict of steps 2 onwards, with the step that decided.
    DrawVerdict verdict() const;

  private:
    RecogniserKit kit;
    Frame frame;
    EndgameTables *endgameTables; // the king and pawn table
    int gamePly;
    int K, k, n;
    Bitboard P;
    int b, c; // b never stands above c
    bool knightMoves, pawnsMove;
    Bitboard PA, KA, steps;
    int rankK, lowRank, highRank;
    bool neighbourFiles, pawnOnEdge;
};

// Rule list of KPPKN; its two KPK probes are the only change it makes.
DrawVerdict KppknRules::verdict() const {
    // 2. and 3. The king shut in a corner by its own pawn.
    if (pawnsMove && in(K, A1_H1) && in(K + 8, P) && n == K + 16 && in(k, kit.zone2(K)))
        return noDrawBy(2);
    if (knightMoves) {
        if (in(K, A1_H1) && in(K + 8, P) && in(k, kit.zone3(K))) return noDrawBy(31);
        if (within(KA & ~kit.kingAtt(k), P) && (steps & kit.knightAtt(K)) != 0) return noDrawBy(32);
        if (in(K, A8_H8) && in(K, kit.zone3(k)) && (P & EDGE & kit.ortho(K)) != 0 &&
            in(n, B5_G5 & kit.zone3(k)))
            return noDrawBy(33);
    }
    // 4. The king in a top corner behind a rook pawn.
    if (in(K, A8_H8) && (P & EDGE & kit.ortho(K)) != 0 && (P & FILES_B_D_E_G) == 0 &&
        in(k, kit.zone3(K)))
        return noDrawBy(4);
    // 5. The knight behind the pawns, or a pawn too far advanced.
    if (in(n, kit.adjFilesNorth(b) | kit.adjFilesNorth(c))) return noDrawBy(51);
    if ((P & RANK_7) != 0 || within(P, RANK_6)) return noDrawBy(52);
    // 6. Advanced pawns side by side, or a rook pawn with a central one.
    if (pawnsMove) {
        if ((P & A6_H6) != 0 && (P & RING3) != 0) return noDrawBy(61);
        if (neighbourFiles && lowRank + highRank >= 10) return noDrawBy(62);
    } else if (neighbourFiles) {
        if (lowRank + highRank >= 11) return noDrawBy(63);
        if (lowRank + highRank == 10 && pawnOnEdge) return noDrawBy(64);
    }
    // 7. The knight next to the king or attacked by a pawn.
    if (in(n, KA) || in(n, PA)) return noDrawBy(7);

    // 8. and 9. The knight short of squares.
    if (pawnsMove) {
        if ((steps & ~kit.zone3(K) & ~bit(k) & ~PA & ~CORNERS) == 0) return noDrawBy(81);
        if (in(n, CORNERS & kit.zone2(K))) return noDrawBy(82);
        // A square below a rank-1 square does not exist: it is never attacked.
        if ((steps & ~KA & ~PA & ~(PA << 8)) == 0) return noDrawBy(83);
    } else {
        const Bitboard free = steps & ~KA & ~PA & ~bit(k);
        if ((free & ~CORNERS) == 0) return noDrawBy(91);
        if ((free & ~CORNER_BLOCKS) == 0 && file(K) == file(n) && rankK == 6) return noDrawBy(92);
        if (in(n, CORNERS & kit.zone3(K))) return noDrawBy(93);
        if (in(n, EDGE) && within(P, kit.kingAtt(n))) return noDrawBy(94);
        if (in(n, CORNERS) && (kit.whitePawnAtt(n) & P) != 0) return noDrawBy(95);
        if (rankK >= 3 && (P & A6_H6) != 0 && in(k, CORNERS) && in(n, A7_H7)) return noDrawBy(96);
    }
    // 10. The king on the third rank under its own rook pawn.
    if (in(K, A3_H3) && in(K + 16, P) && in(n, C5_TO_F5 & kit.zone2(K)) && (P & C5_TO_F6) != 0)
        return noDrawBy(101);
    if (pawnsMove && in(K, A3_H3) && n == K + 16 && (P & RANK_6) != 0) return noDrawBy(102);
    // 11. The king on rank 3, or on rank 4 on the edge.
    if (rankK == 3 || in(K, RANK_4 & EDGE)) {
        if (pawnsMove) {
            if (in(k, EDGE)) return noDrawBy(111);
            if (in(K, CENTRE_BLOCK & kit.zone2(n)) && (P & RANK_6) != 0) return noDrawBy(112);
        } else {
            if (in(k, EDGE) && (P & A6_H6) != 0) return noDrawBy(113);
            if (in(K, CENTRE_BLOCK) && in(n, EDGE) && in(k, OUTER_BAND)) {
                if (pawnOnEdge) return noDrawBy(114);
                if (within(P, RING3)) return noDrawBy(115);
            }
            if (in(K, CENTRE_BLOCK & CROSS)) {
                if (in(n, B1_G1) && (P & A2_H2) != 0) return noDrawBy(116);
                if (in(n, RANK_8 & ~CORNER_BLOCKS) && within(P, RANK_5)) return noDrawBy(117);
            }
        }
        if (in(K, A4_H4) && in(n, RANK_6 & ~CROSS)) {
            if ((P & RANK_6) != 0) return noDrawBy(118);
            if (within(P, RANK_5)) return noDrawBy(119);
        }
    }

    // 12. and 13. The defending king in front of the pawns, the attacking
    // king behind them.
    const Bitboard spans = kit.frontSpan(b) | kit.frontSpan(c);
    if (neighbourFiles) {
        if (in(k, kit.frontSpan(b) & kit.frontSpan(c)) && rankK <= lowRank) return drawBy(121);
        if (in(k, spans) && rankK < lowRank && rank(k) > highRank) return drawBy(122);
    }
    if (std::abs(file(b) - file(c)) <= 2 && in(k, spans) && rankK < lowRank && rankK < 4 &&
        rank(k) > highRank && (knightMoves || highRank < 6))
        return drawBy(13);
    // 14. The knight blocks one pawn and watches the other, its king closer.
    const Bitboard knightReach = bit(n) | steps;
    if ((in(n, kit.ahead(b)) && (knightReach & kit.ahead(c)) != 0) ||
        (in(n, kit.ahead(c)) && (knightReach & kit.ahead(b)) != 0)) {
        if (kit.dist(n, k) < kit.dist(n, K) - one(pawnsMove)) return drawBy(14);
    }
    // 15. Doubled pawns: the defending king reaches the promotion square.
    if (file(b) == file(c)) {
        const int q = promotionSquare(c), h = 8 - highRank;
        const int tempo = rankK >= 5 ? one(pawnsMove) : 0;
        if (kit.dist(q, k) < std::min(h, kit.dist(q, K)) - tempo) return drawBy(15);
    }
    // 16. The knight holds one pawn while the other is a drawn KPK ending.
    // The cover flags: a rook pawn is held on its stop square, another pawn
    // anywhere on its way.
    const bool coverB = (knightReach & (pawnOnEdge ? bit(b + 8) : kit.ahead(b))) != 0;
    const bool coverC = (knightReach & (pawnOnEdge ? bit(c + 8) : kit.ahead(c))) != 0;
    if (rankK < 4 || in(K, A4_H4)) {
        const int side = frame.sideToMove();
        if (endgameTables->probeBitbase(K, k, b, W_PAWN, side, gamePly) == 0 && coverC)
            return drawBy(161);
        if (endgameTables->probeBitbase(K, k, c, W_PAWN, side, gamePly) == 0 && coverB)
            return drawBy(162);
    }

    // 17. and 18. Knight traps and mating nets of each side to move.
    if (pawnsMove) {
        if (in(n, INNER_CORNER_SQUARES) && (steps & ~kit.zone2(K) & ~PA & INNER) == 0)
            return noDrawBy(171);
        if ((P & ROOK_PAWN_HOME_AND_SEVENTH) != 0 && in(n, RANK_2) && in(K, RANK_5) &&
            in(K, kit.ortho(n)))
            return noDrawBy(172);
        if (in(n, EIGHTH_RANK_CORNER_BLOCKS & kit.zone3(K)) && (P & kit.ray(RAY_SOUTH, n)) != 0)
            return noDrawBy(173);
        if (pawnOnEdge && in(K, PA & kit.ortho(n) & RING1) && in(n, kit.zone2(K) & RING1))
            return noDrawBy(174);
        if ((P & ROOK_PAWN_HOME_AND_SEVENTH) != 0 && in(n, RANK_1) &&
            in(K, B6_TO_G7 & kit.adjFiles(n)))
            return noDrawBy(175);
        if (in(K, C6_TO_F6) && (P & kit.diag(n) & kit.diag(k) & kit.diag(K)) != 0 &&
            (P & RANK_2) != 0)
            return noDrawBy(176);
        if (in(K, B8_TO_G8)) {
            if ((P & kit.zone2(K) & RANK_6) != 0) return noDrawBy(177);
            if (within(P, RANK_5) && in(n, RANK_8)) return noDrawBy(178);
        }
    } else {
        if (in(n, INNER_CORNER_SQUARES) && (steps & ~KA & ~PA & INNER) == 0) return noDrawBy(181);
        if (in(K, C6_F6 & kit.ortho(n)) && in(n, RANK_8) && (P & A6_H6) != 0) return noDrawBy(182);
        if (in(K, D6_E6) && in(n, EIGHTH_RANK_CORNER_BLOCKS) &&
            (P & kit.diag(n) & kit.diag(K)) != 0 && in(k, RANK_5))
            return noDrawBy(183);
        if (pawnOnEdge) {
            if (in(K, kit.ortho(n) & PA & RING1) && in(n, kit.zone2(K) & RING1) && (P & RING3) != 0)
                return noDrawBy(184);
            if ((PA & kit.ortho(K) & kit.ortho(n)) != 0 && in(n, kit.zone2(K) & EDGE))
                return noDrawBy(185);
        }
        if (in(K, B8_TO_G8) && (P & kit.zone2(K) & RANK_6) != 0 && (P & D5_E5) != 0)
            return noDrawBy(186);
    }
    // 19. The king on the back rank in front of its pawns.
    if (in(K, C8_TO_F8) && pawnOnEdge && (P & RING3) != 0 && in(k, RANK_8)) return noDrawBy(191);
    if (in(K, A8_H8) && (P & kit.zone2(K) & RANK_6) != 0) return noDrawBy(192);
    // 20. The king in front of one pawn, the knight holding the other.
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
        rankK = rank(K);
        rankk = rank(k);
        rank1 = rank(p1);
        rank2 = rank(p2);
        oneFile = file(p1) == file(p2);
        stop1 = p1 + 8;
        stop2 = p2 + 8;
    }

    // The verdict of steps 1 onwards, with the step that decided.
    DrawVerdict verdict() const;

  private:
    RecogniserKit kit;
    Frame frame;
    int K, k, B;
    Bitboard P;
    // The rear pawn: the lower rank, on one rank the one nearer the a-file.
    int p1, p2;
    Bitboard A, PA, push, KA, ka, BA;
    int rankK, rankk, rank1, rank2;
    bool oneFile;
    int stop1, stop2; // pawns stand below rank 8
};

// Rule list of KPPKB; only with the two pawns to move.
DrawVerdict KppkbRules::verdict() const {
    auto d = [this](int x, int y) { return kit.dist(x, y); };

    // 1. Doubled rook pawns with the defending king near the corner of the
    //    bishop's colour.
    if (oneFile &&
        (CORNERS & fileOf(p1) & colourOf(B) & kit.zone2(k) & kit.zone2(p1) & kit.zone2(p2)) != 0)
        return noDrawBy(1);
    // 2. The bishop on the edge under its king and a pawn push beside the
    //    attacking king cuts its diagonal.
    if (in(B, EDGE & kit.blackPawnAtt(k)) && (push & KA & kit.blackPawnAtt(B)) != 0)
        return noDrawBy(2);

    if (in(p2, kit.adjFiles(p1))) {
        // 3. Pawns on neighbouring files. Y counts what helps the pawns.
        int Y = one(in(B, RANK_8)) + one(in(k, EDGE)) + one(in(k, kit.zone3(K)) && rankk < rankK) +
                one(rankK >= 5 && (P & RANK_2) != 0 && in(k, OUTER_BAND));
        if (rankK >= 5 && (P & RANK_5) != 0 && (P & RANK_6) != 0) Y += 1 + one(in(k, OUTER_BAND));
        Y += one(rankK >= 6 && rankk <= rankK - 4 && rank2 >= 5 && in(B, kit.zone3(K))) +
             one(rankK >= 6 && (P & kit.adjFiles(K)) != 0) +
             one(rankK >= 6 && in(B, kit.zone2(K))) +
             one(in(K, C6_TO_F6 & kit.frontSpan(k)) && (P & EDGE) != 0) +
             one(rankK >= 7 && (in(k, kit.passedSpan(BLACK, K)) || rankk == 1) && rank2 >= 5) +
             one(rankK == 8 && in(k, OUTER_BAND) && in(B, OUTER_BAND)) +
             one(rankK == 8 && in(k, C6_F6) && in(B, RANK_7)) +
             one((P & A6_H6) != 0 && in(K, D8_E8));
        // 3.2 The bishop blocks the front pawn.
        if (B == stop2 && (d(k, p1) < d(K, p1) - Y || d(k, p2) < d(K, p2) - Y)) return drawBy(32);
        // 3.3 Pawns that do not defend each other.
        if ((P & PA) == 0) return noDrawBy(33);
        Y += one(rankK >= 6 && in(k, kit.adjFiles(K)) && rank2 == 7);
        // 3.5 The bishop blocks the rear pawn.
        if (B == stop1 && d(k, p1) < d(K, p1) - Y) return drawBy(35);
        // 3.6 The bishop holds both stop squares.
        if (within(bit(stop1) | bit(stop2), A | bit(B)) && d(k, p1) < d(K, p1) - std::min(Y + 1, 2))
            return drawBy(36);
        // 3.7 The defending king blocks the rear pawn.
        if (k != stop1) return noDrawBy(371);
        if (rankK >= 4 && rank2 >= 7 && (A & P) == 0) return noDrawBy(372);
        if (rankK >= 5 && rank2 >= 5) {
            if (in(B, EDGE)) return noDrawBy(373);
            if (in(stop2, KA)) return noDrawBy(374);
        }
        if (rankK <= 5 || rank2 <= 5) return drawBy(375);
        return (KA & kit.kingAtt(stop2)) == 0 ? drawBy(376) : noDrawBy(376);
    }

    // 4. Pawns on one file or two or more files apart. The bishop's two
    //    diagonals: j = 0 runs a1-h8-wise, j = 1 h1-a8-wise.
    const Bitboard northEast = kit.ray(RAY_NORTH_EAST, B), northWest = kit.ray(RAY_NORTH_WEST, B);
    const Bitboard diagonal[2] = {northEast | kit.ray(RAY_SOUTH_WEST, B),
                                  northWest | kit.ray(RAY_SOUTH_EAST, B)};
    // A pawn push next to the attacking king blocks the diagonal ahead of the front pawn.
    const bool stopped[2] = {(push & KA & northEast & kit.lowerLeftRays(p2)) != 0,
                             (push & KA & northWest & kit.lowerRightRays(p2)) != 0};
    // The bishop's diagonal j stops every pawn of the set, the king off that diagonal.
    auto shadow = [&](int j, Bitboard pawns) {
        return !stopped[j] && within(pawns, kit.diagonalShadow(j, B)) && !in(k, diagonal[j]);
    };
    auto shadowEither = [&](Bitboard pawns) { return shadow(0, pawns) || shadow(1, pawns); };
    const int queen1 = promotionSquare(p1), queen2 = promotionSquare(p2);
    const Bitboard nextToBoth = KA & BA; // squares next to the attacking king and the bishop
    const Bitboard kingRank8Corners = EIGHTH_RANK_CORNER_BLOCKS;

    // 4.1 The bishop stops both pawns; the defending king races to the
    //     nearer promotion square.
    if (shadowEither(P)) {
        const int q = d(k, queen1) < d(k, queen2) ? queen1 : queen2;
        const Bitboard kingWay =
            KA & ~ka & ~A & ~P & ((rankOf(B) & kit.zone2(B)) | kit.frontSpan(K));
        const int E = one(rankK != 8 && kingWay == 0);
        const int T = one(in(B, kit.adjFilesNorth(p1) | kit.adjFilesNorth(p2))) +
                      one(d(B, K) < d(B, k)) + one(in(k, FILE_A | FILE_H)) +
                      one((push & KA & kit.blackPawnAtt(k)) != 0) +
                      one((nextToBoth & kit.frontSpan(K) & ~ka & ~A) != 0) +
                      one(in(q, kit.diag(k)) && !in(q, CORNERS)) +
                      one((kit.ahead(k) & KA & kit.zone2(k)) != 0) +
                      one((P & EDGE & kit.zone2(K)) != 0 && (P & (RANK_6 | RANK_7)) != 0) +
                      one(rankK >= 4 && rank2 == 7 && !kit.adjacent(k, p2) &&
                          (push & ~bit(stop2) & KA & A) != 0) +
                      one(in(stop2, KA & ~CROSS & (RANK_7 | RANK_8)) && rankk >= 7) +
                      one(rank2 == 7 && oneFile && rank1 + rank2 > 11 && rankk == 8) +
                      one(rank2 == 6 && oneFile && rank1 + rank2 == 11 && rankK >= 7) +
                      one((P & kit.knightAtt(p2) & RANK_5 & OFF_CENTRE_FILES) != 0) +
                      one(rankK >= 4 && (P & A4_H4 & kit.zone3(p2) & KA) != 0) +
                      one(rank2 == 7 && rankK >= 5 && (P & C4_TO_F4 & kit.zone3(K)) != 0) +
                      one(rankK >= 5 && within(P, RANK_5) && (P & EDGE & KA) != 0) +
                      one(rankK >= 6 && in(p2, A5_H5_A6_H6) && (KA & fileOf(k)) != 0) +
                      one(rankK >= 7 && rank2 == 6 && nextToBoth != 0) +
                      one(rankK == 8 && rank2 == 7 && B == stop2 && in(B, kit.zone2(K)));
        if (d(k, q) < d(K, q) + E - std::min(T, 2)) return drawBy(41);
    }
    // 4.2 A rook pawn on the sixth takes the bishop's corner diagonal.
    if ((P & A6_H6 & kit.knightAtt(B)) != 0 && in(B, kingRank8Corners & kit.zone3(K)))
        return noDrawBy(42);
    // 4.3 The attacking king guards every square the bishop attacks.
    if (rankK >= 6 && rank1 >= 5 && within(A, bit(k) | kit.zone2(K))) return noDrawBy(43);
    // 4.4 The bishop stops the rear pawn; the defending king catches the front one.
    if (shadowEither(bit(p1))) {
        const int F =
            one(rankK >= 4 && rank2 >= 4 && (nextToBoth & ~A) != 0) +
            one(rankK >= 5 && rank2 >= 4 && (P & EDGE & KA) != 0) +
            one(rankK >= 5 && rank2 >= 6 && in(B, kingRank8Corners)) +
            one(rankK >= 5 && within(kit.kingAtt(p2) & ka, PA)) +
            one(rankK >= 5 && rank2 >= 5 && in(B, D8_E8)) +
            one(rankK >= 5 && rank2 >= 5 && in(B, LONG_DIAGONALS & colourOf(p2) & ~RING3)) +
            (rankK == 6 ? 2 : 1) *
                one(rankK >= 5 && rank2 == 2 && (P & RANK_2 & kit.knightAtt(k)) != 0) +
            one(rankK >= 6 && rank2 >= 4 && in(B, kingRank8Corners & kit.zone2(K))) +
            one(rankK >= 7 && rank2 >= 5 && (P & kit.zone2(K) & kit.knightAtt(k)) != 0) +
            one(rankK >= 7 && rank2 <= 5 && (P & EDGE) != 0) +
            one(rankK >= 7 && (P & CROSS & CENTRE_BLOCK & kit.knightAtt(k)) != 0) +
            one(rankK == 8 && (P & B5_G5 & kit.knightAtt(k)) != 0) +
            one(rankK == 8 && in(B, EDGE & ~CORNER_BLOCKS) && rank2 >= 5 &&
                (P & kit.adjFiles(K) & RING1) != 0) +
            one(rankK == 8 && (P & C5_TO_F5 & kit.knightAtt(k) & kit.whitePawnAtt(B)) != 0);
        const int cappedF = std::min(F, 2);
        if (d(k, queen2) < 8 - rank2 && d(k, p2) < d(K, p2) - cappedF) return drawBy(441);
        const int race = 8 - rank2 - one(rankK >= 7 && in(k, OUTER_BAND)) -
                         one(rankK >= 6 && rank2 == 2 && (P & EDGE) != 0 && in(k, EDGE)) -
                         one(rankK >= 5) - cappedF;
        if (d(k, queen2) < race && d(k, p2) < d(K, p2)) return drawBy(442);
    }
    // 4.5 The bishop attacks the front pawn's path and stops it; the
    //     defending king catches the rear pawn.
    if ((A & kit.ahead(p2)) != 0 && shadowEither(bit(p2))) {
        const int G = std::min(
            std::max(rankK + one(rankK == 6) - 4, 0) +
                2 * (one(rankK >= 4 && rank2 >= 6 && in(B, kingRank8Corners)) +
                     one(rankK >= 4 && rank2 >= 4 && (nextToBoth & ~A) != 0)) +
                one(in(K, KING_A2_H2_A4_H4) && rank2 == 7 && (P & A2_H2 & A) != 0 && rankk == 3) +
                one(rank1 == 2),
            4);
        if (d(k, queen1) < 8 - rank1 && d(k, p1) < d(K, p1) - G) return drawBy(45);
    }
    // 4.6 The bishop beside the front pawn, the defending king ahead.
    if (rank2 <= 6 && rank(B) == rank2 && rankK < rank2 &&
        in(k, kit.frontSpan(p1) | kit.frontSpan(p2)) && in(B, kit.zone2(p1) & kit.zone2(p2))) {
        if (rankK < 5) return drawBy(461);
        if (nextToBoth == 0) return drawBy(462);
    }
    return noDrawBy(47);
}

} // namespace

// Step 1 here, the rest by the rules.
DrawVerdict kppknVerdict(const EndgameContext &context) {
    // 1. Only a quiet position: no check and nothing attacked.
    if (!isQuietPosition(context.board)) return noDrawBy(1);

    const int pawnSide = context.board.pieceCounts[2 + W_PAWN] == 2 ? WHITE : BLACK;
    return KppknRules(context, pawnSide).verdict();
}

// Step 0 here: only with the pawn side to move, in a quiet position.
DrawVerdict kppkbVerdict(const EndgameContext &context) {
    const int pawnSide = context.board.pieceCounts[2 + W_PAWN] == 2 ? WHITE : BLACK;
    if (context.board.sideToMove != pawnSide) return noDrawBy(0);
    if (!isQuietPosition(context.board)) return noDrawBy(0);
    return KppkbRules(context, pawnSide).verdict();
}

} // namespace zel
