// Minor-piece endings beside KBNKN: two knights against a bare king, bishop
// and knight against a bishop, two bishops against a bishop, and two knights
// against a knight or a bishop.
//
// The two-knights lists call everything a draw unless the defending king can
// be mated or its minor lost at once; the bishop lists ask that the defending
// king and bishop be safe and mobile. Each reads the position as it stands,
// without a frame; the stronger side comes from the piece counts. With two
// men of one kind the first is the one on the lower square.
//
// Each list is an outline tried from the top. The tests of a step are its
// sub-steps, numbered after a dot (2.1 is the first test of step 2), and are
// tried only when the step's own condition holds; the first test that
// decides ends the list, and a step that decides nothing hands on to the next
// step of its level, or at the end of a level to the step after the one
// above it. A verdict carries the place of the step that decided with the
// dots dropped: 2.1.3 is 213. The two bishop lists end in step 3, "not a
// draw", which also takes every position that leaves their outline early.
#include "board/board.h"
#include "eval/endgame/recogniser_kit.h"
#include "eval/endgame/recognisers.h"

namespace zel {
namespace {
// The squares of a side's two men of one kind, the lower one first.
void twoMenSquares(Bitboard men, int &first, int &second) {
    assert(popCount(men) == 2);
    first = popLsb(men);
    second = lsbIndex(men);
}

// --- king, bishop and knight against king and bishop ---

// The men and attack sets of KBNKB, computed once per call. Upper-case
// names are the stronger side's men, lower-case the defender's.
class KbnkbRules {
  public:
    KbnkbRules(const Board &board, const EvalTables &tables) : kit(board.attackTables, tables) {
        const int strong = sideWithTwoPieces(board);
        const int weak = strong ^ 1;
        K = board.kingSquares[strong];
        k = board.kingSquares[weak];
        B = manOf(board, strong, W_BISHOP);
        N = manOf(board, strong, W_KNIGHT);
        b = manOf(board, weak, W_BISHOP);
        weakToMove = board.sideToMove == weak;
        const Bitboard occupied = board.occupiedSquares;
        kingK = kit.kingAtt(K);
        kingk = kit.kingAtt(k);
        zoneK = kit.zone2(K);
        zonek = kit.zone2(k);
        knightN = kit.knightAtt(N);
        bishopB = kit.bishopAtt(B, occupied);
        pieceAttacks = knightN | bishopB;
        bishopb = kit.bishopAtt(b, occupied);
        bishopFreedom = bishopb & ~(kingK | kit.behind(k, b) | pieceAttacks | bit(k));
    }

    // The verdict of the list, with the step that decided.
    DrawVerdict verdict() const;

  private:
    MaybeVerdict oppositeBishops() const;
    MaybeVerdict sameColourBishops() const;
    MaybeVerdict strongToMove() const;
    MaybeVerdict defenderToMove() const;

    // The knight can reach a square a knight's move from x (fork or check).
    bool knightReaches(int x) const { return (knightN & kit.knightAtt(x)) != 0; }

    // Condition A: a knight fork or a net on the defending king's colour.
    bool conditionA() const {
        if (colour(k) == colour(B) && knightReaches(b)) return true;
        if (colour(k) == colour(N) && colour(b) != colour(N) && knightReaches(k)) return true;
        return (zonek & kit.ortho(k) & (knightN | bit(N)) & colourOf(k) & kingK & ~kingk) != 0 &&
               colour(B) == colour(k);
    }

    // Condition B: the defending king is caught on the edge.
    bool conditionB() const {
        if (colour(k) == colour(B) && in(k, kit.diag(B) & kit.behind(B, N)) &&
            colour(N) != colour(b))
            return true;
        if ((kit.ortho(k) & colourOf(B) & kingK & kingk & INNER) != 0 && knightReaches(k))
            return true;
        if ((kingk & ~(bit(b) | kingK | bishopB)) == 0 && knightReaches(k)) return true;
        return popCount(kingk & NOT_CORNERS & ~(kingK | bit(b) | pieceAttacks)) <= 1;
    }

    // Condition D: the defending bishop safe or free and the king mobile.
    bool conditionD() const {
        if (in(b, CORNER_BLOCKS & EDGE) && (bishopB & kit.behind(b, k) & kit.diag(b)) != 0)
            return false;
        if (in(k, colourOf(B) & CORNERS) && in(B, kit.behind(k, N) & kit.diag(k)) &&
            knightReaches(b))
            return false;
        const bool bishopSafe = !in(b, kingK | pieceAttacks);
        const bool bishopFree =
            (bishopb & ~(kit.diag(k) | kingK | pieceAttacks | bit(k))) != 0 &&
            (popCount(bishopFreedom) >= 5 || !knightReaches(k)) &&
            (!in(k, CORNER_BLOCKS & EDGE) || ((bit(B) | bit(N)) & ~CROSS) != 0 ||
             !in(K, kit.ortho(k) & CROSS & INNER));
        if (!bishopSafe && !bishopFree) return false;
        return popCount(kingk & ~(kingK | pieceAttacks)) >= 2;
    }

    RecogniserKit kit;
    int K, B, N, k, b;
    bool weakToMove;
    Bitboard kingK, kingk;  // the kings' steps
    Bitboard zoneK, zonek;  // squares within 2 of each king
    Bitboard knightN;       // the knight's steps
    Bitboard bishopB;       // the stronger bishop's attacks
    Bitboard pieceAttacks;  // knight and bishop attacks together
    Bitboard bishopb;       // the defending bishop's attacks
    Bitboard bishopFreedom; // the defending bishop's safe squares off the king's line
};

// 2.1.1.1.2.1.3: bishops of opposite colours, stronger side to move.
MaybeVerdict KbnkbRules::oppositeBishops() const {
    if (in(k, CORNER_BLOCKS | EDGE)) {
        // 2.1.1.1.2.1.3.1 The defending king on the edge or in a corner block:
        //   .1 in a corner of the bishop's colour, the knight within 4 or the
        //      bishop on a long diagonal;
        //   .2 beside a corner of the bishop's colour with every step taken;
        //   .3 in a corner block near the stronger king, its bishop on the edge
        //      four squares off and open to a knight attack;
        //   .4 the stronger king a knight's move off in the centre, the defending
        //      bishop beside its king on its line, the knight beside the stronger
        //      king on its diagonal.
        if (in(k, colourOf(B) & CORNERS) && (kit.dist(N, k) <= 4 || in(B, LONG_DIAGONALS)))
            return noDrawBy(211121311);
        if (((zonek | bit(k)) & colourOf(B) & CORNERS) != 0 &&
            (kingk & ~(zoneK | bit(b) | CORNER_BLOCKS | pieceAttacks)) == 0)
            return noDrawBy(211121312);
        if (in(b, EDGE) && kit.dist(b, k) == 4 && knightReaches(b) && in(k, CORNER_BLOCKS & zoneK))
            return noDrawBy(211121313);
        if (in(K, kit.knightAtt(k) & CENTRE_BLOCK) && in(b, kit.ortho(k) & kingk) &&
            in(N, kingK & kit.diag(K)))
            return noDrawBy(211121314);
    }
    // 2.1.1.1.2.1.3.2 The defending king caught on the edge near the stronger king.
    if (in(k, EDGE) && in(K, zonek) && conditionB()) return noDrawBy(211121321);
    // 2.1.1.1.2.1.3.3 The defending bishop cornered with its king behind the
    //                 knight on the bishop's diagonal, or on the edge near the
    //                 stronger king with its own king on its diagonal and a
    //                 knight check to come.
    if ((in(b, CORNERS) && in(k, kit.diag(B) & kit.behind(B, N)) && kit.dist(b, k) <= 4) ||
        (in(b, zoneK & EDGE) && in(k, kit.diag(b) & kit.zone2(b)) && knightReaches(k)))
        return noDrawBy(21112133);
    // 2.1.1.1.2.1.3.4 The defending king and bishop both on the edge:
    //   .1 the knight or the stronger king masking a bishop check, or the
    //      stronger king beside an inner square on the defending bishop's line
    //      while the bishop bears on a diagonal of the defending king;
    //   .2 the bishop beside the defending king off the edge, guarded by the
    //      knight, the stronger king on its line on the cross off the edge.
    if (in(k, EDGE) && in(b, EDGE)) {
        if (in(k, kit.behind(B, N)) || in(k, kit.behind(B, K)) ||
            ((kingK & kit.kingAtt(b) & kit.ortho(b) & INNER) != 0 && (kit.diag(k) & bishopB) != 0))
            return noDrawBy(211121341);
        if (in(B, kingk & INNER) && in(B, knightN) && in(K, kit.ortho(k) & CROSS & INNER))
            return noDrawBy(211121342);
    }
    return std::nullopt;
}

// 2.1.1.1.2.1.4: bishops of one colour, stronger side to move.
MaybeVerdict KbnkbRules::sameColourBishops() const {
    // 2.1.1.1.2.1.4.1 The bishop hits a square beyond the defending king on the
    //                 line from the defending bishop.
    if ((kit.behind(b, k) & bishopB) != 0) return noDrawBy(21112141);
    if (in(k, EDGE)) {
        // 2.1.1.1.2.1.4.2 The defending king on the edge:
        //   .1 the stronger king within 3, the knight near the defending king on
        //      its line off the edge, able to attack the defending bishop;
        //   .2 the stronger king holding an inner square on the defending king's
        //      line while the bishop holds its inner step on that line, or the
        //      bishop guarded by the knight beside the defending king off the edge
        //      with the defending bishop on the king's line off the edge;
        //   .3 the bishop beyond the knight seen from the defending king, the
        //      defending bishop in ring 1 near the stronger king.
        if (kit.dist(K, k) <= 3 && in(N, kit.ortho(k) & zonek & INNER) && knightReaches(b))
            return noDrawBy(211121421);
        if (((kingK & zonek & kit.ortho(k) & INNER) != 0 &&
             ((bit(B) | bishopB) & kit.ortho(k) & kingk & INNER) != 0) ||
            (in(B, knightN & kingk & INNER) && in(b, kit.ortho(k) & INNER)))
            return noDrawBy(211121422);
        if (in(B, kit.behind(k, N)) && in(b, zoneK & RING1)) return noDrawBy(211121423);
    }
    // 2.1.1.1.2.1.4.3 The defending bishop near the stronger king in the outer
    //                 band on the knight's colour, and the knight able to attack
    //                 it or the defending king.
    if (in(b, zoneK) && in(b, OUTER_BAND) && colour(N) == colour(b) &&
        (knightReaches(k) || knightReaches(b)))
        return noDrawBy(211121431);
    // 2.1.1.1.2.1.4.4 The defending king in or beside a corner of the bishop's
    //                 colour: in it, with the knight near on a long diagonal able
    //                 to attack the defending bishop or with the bishop near (.1.1);
    //                 or the stronger king within 3 and a step of the defending
    //                 king attacked (.2).
    if ((colourOf(B) & (kingk | bit(k)) & CORNERS) != 0) {
        if (in(k, CORNERS) && ((in(N, LONG_DIAGONALS & zonek) && knightReaches(b)) || in(B, zonek)))
            return noDrawBy(2111214411);
        if (kit.dist(k, K) <= 3 && (pieceAttacks & kingk) != 0) return noDrawBy(211121442);
    }
    return std::nullopt;
}

// 2.1.1: the stronger side to move.
MaybeVerdict KbnkbRules::strongToMove() const {
    // 2.1.1.1 Only without a knight fork of the defending king and bishop.
    if ((knightN & kit.knightAtt(k) & kit.knightAtt(b)) != 0) return std::nullopt;
    // 2.1.1.1.1 The knight stands between the bishop and the defending king: a
    //           discovered check that also attacks the defending bishop (.1),
    //           or the defending bishop near the stronger king, all on the
    //           knight's colour, with at most four squares to go to (.2.1).
    if (in(B, kit.diag(k) & kit.behind(k, N))) {
        if (knightReaches(b)) return noDrawBy(211111);
        if (in(b, zoneK) && colour(b) == colour(N) && colour(k) == colour(N) &&
            popCount(bishopb & ~(zoneK | bit(k) | pieceAttacks)) <= 4)
            return noDrawBy(2111121);
    }
    // 2.1.1.1.2 Only when no knight check uncovers the bishop's attack on the
    //           defending bishop, unguarded by its king.
    if (in(b, kit.diag(B) & kit.behind(B, N) & ~kingk) && knightReaches(k)) return std::nullopt;
    // 2.1.1.1.2.1 Only when the stronger king does not mask a bishop check on
    //             the defending king with the defending bishop near it.
    if (in(k, kit.behind(B, K) & kit.diag(B)) && in(b, zoneK)) return std::nullopt;
    // 2.1.1.1.2.1.1 The defending bishop short of squares: the stronger king
    //               can attack it (.1), or the knight can (.2).
    if (popCount(bishopb & NOT_CORNERS & ~(bit(k) | pieceAttacks | zoneK)) <= 1) {
        if ((kingK & kit.kingAtt(b) & ~bishopb) != 0) return noDrawBy(21112111);
        if (knightReaches(b)) return noDrawBy(21112112);
    }
    // 2.1.1.1.2.1.2 The defending king on the edge near the stronger king: a
    //               knight fork or a net on its colour (.1), or the knight beside
    //               the stronger king off the edge with the bishop bearing on a
    //               diagonal of the defending king (.2).
    if (in(k, EDGE) && in(K, zonek)) {
        if (conditionA()) return noDrawBy(21112121);
        if (in(N, kingK & zonek & INNER) && (kit.diag(k) & bishopB) != 0) return noDrawBy(21112122);
    }
    // 2.1.1.1.2.1.3 and .4 by the colours of the bishops; 2.1.1.1.2.1.5 a draw.
    const MaybeVerdict verdict = colour(B) != colour(b) ? oppositeBishops() : sameColourBishops();
    if (verdict) return *verdict;
    return drawBy(2111215);
}

// 2.1.2: the defending side to move.
MaybeVerdict KbnkbRules::defenderToMove() const {
    const Bitboard officers = bit(B) | bit(N);
    // 2.1.2.1 Only when the defending king is not behind the knight on the
    //         bishop's diagonal with its bishop next to the stronger king, and
    //         the stronger king is not cornered on the defending bishop's colour
    //         beside a piece of its own on the edge with the defending king near.
    if (in(k, kit.behind(B, N) & kit.diag(B)) && in(b, kingK)) return std::nullopt;
    if (in(K, colourOf(b) & CORNERS) && (kingK & officers & EDGE) != 0 && in(k, zoneK))
        return std::nullopt;
    // 2.1.2.1.1 Only with room for the defending bishop. Lost when the stronger
    //           king, on the edge (.1.1), stands next to the defending bishop
    //           in the outer band that covers a square near both itself and its
    //           king; or when the stronger king, in a corner (.2.1), has the
    //           defending bishop beside it in the corner block on a diagonal of
    //           the defending king within 4.
    if (popCount(bishopFreedom) < 2) return std::nullopt;
    if (!in(K, CORNERS)) {
        if (in(K, EDGE) && in(b, OUTER_BAND) && (bishopb & zonek & kit.zone2(b)) != 0 &&
            in(K, kit.kingAtt(b)))
            return noDrawBy(2121111);
    } else if (in(b, CORNER_BLOCKS & kingK) && in(k, kit.diag(b)) && kit.dist(k, b) <= 4) {
        return noDrawBy(2121121);
    }
    // 2.1.2.1.1.3 Only when the defending king is not on the edge of a corner
    //             block with the knight beside the stronger king on its line.
    if (in(k, CORNER_BLOCKS & EDGE) && in(N, kit.ortho(k) & zonek & kingK)) return std::nullopt;
    if (colour(B) != colour(b)) {
        // 2.1.2.1.1.3.1.1 Bishops of opposite colours: not when the defending
        //                  king sits in a corner of the bishop's colour with
        //                  every step attacked or a stronger piece near. Then a
        //                  draw away from the stronger king or off the edge (.1),
        //                  or, with no knight check and no net of knight and
        //                  bishop at hand, with a free step off the corners that
        //                  is inside or keeps clear of its bishop beside the
        //                  stronger king (.2.1).
        if (in(k, colourOf(B) & CORNERS) &&
            ((kingk & ~pieceAttacks) == 0 || (zonek & officers) != 0))
            return std::nullopt;
        if (!in(k, zoneK & EDGE)) return drawBy(212113111);
        if ((!in(K, kit.ortho(k) & INNER) || !knightReaches(k)) &&
            (!in(N, zonek & kingK & INNER) || (kit.diag(k) & bishopB) == 0)) {
            const Bitboard flight = kingk & ~(kingK | bit(b) | pieceAttacks);
            if ((flight & NOT_CORNERS) != 0 && ((flight & INNER) != 0 || !in(b, kingK)))
                return drawBy(2121131121);
        }
        return std::nullopt;
    }
    // 2.1.2.1.1.3.2 Bishops of one colour: the defending king and bishop safe
    //               and mobile hold (.1.2), unless the defending bishop beside
    //               the stronger king on the edge, near the knight on its line,
    //               falls to a knight check (.1.1).
    if (conditionD()) {
        if (in(b, kit.zone2(N) & kit.ortho(N) & kingK & EDGE) && knightReaches(k))
            return noDrawBy(212113211);
        return drawBy(212113212);
    }
    return std::nullopt;
}

// Steps 2 and 3, once the position is quiet.
DrawVerdict KbnkbRules::verdict() const {
    // 2. Not a defending king cornered near the stronger king.
    if (!in(k, CORNERS) || kit.dist(k, K) >= 4) {
        // 2.1 The defending king not on the edge near the stronger king, or the
        //     bishops of opposite colours: by who is to move.
        if (!in(k, zoneK & EDGE) || colour(B) != colour(b)) {
            const MaybeVerdict verdict = weakToMove ? defenderToMove() : strongToMove();
            if (verdict) return *verdict;
        }
    }
    // 3. Anything else: not a draw.
    return noDrawBy(3);
}

// --- two bishops against a bishop ---

// The men and attack sets of KBBKB: K and k the stronger and the defending
// king, B1 and B2 the bishops (B1 on the lower square), b the defending bishop.
class KbbkbRules {
  public:
    KbbkbRules(const Board &board, const EvalTables &tables) : kit(board.attackTables, tables) {
        const int strong = board.countOf(W_BISHOP) == 2 ? WHITE : BLACK;
        const int weak = strong ^ 1;
        K = board.kingSquares[strong];
        k = board.kingSquares[weak];
        bishops = board.pieceBoards[PIECE_KIND_CODES[strong][W_BISHOP]];
        twoMenSquares(bishops, B1, B2);
        b = manOf(board, weak, W_BISHOP);
        weakToMove = board.sideToMove == weak;
        inCheck = board.currentState().inCheck != 0;
        occupied = board.occupiedSquares;
        bishopAttacks = kit.bishopAtt(B1, occupied) | kit.bishopAtt(B2, occupied);
        kingK = kit.kingAtt(K);
        kingk = kit.kingAtt(k);
        zoneK = kit.zone2(K);
        zonek = kit.zone2(k);
        bishopb = kit.bishopAtt(b, occupied);
        bishopFreedom = bishopb & ~(kingK | bit(k) | bishopAttacks);
    }

    // The verdict of the list, with the step that decided.
    DrawVerdict verdict() const;

  private:
    MaybeVerdict strongToMove() const;
    MaybeVerdict defenderSafe() const;

    // The defending king's free squares.
    Bitboard kingRoom() const { return kingk & ~(kingK | bit(b) | bishopAttacks); }

    // Condition E: none of three lost patterns with the defending king on the edge.
    bool conditionE() const {
        if (in(k, EDGE & ~CORNER_BLOCKS) && in(K, kit.diag(k) & zonek) &&
            in(b, kingk & EDGE & ~CORNER_BLOCKS))
            return false;
        const bool bishopsOut = in(b, OUTER_BAND) && (bishops & OUTER_BAND) != 0;
        if (in(K, LONG_DIAGONALS & RING2) && in(k, zoneK & EDGE) && bishopsOut) return false;
        return !(in(K, CROSS & CENTRE_BLOCK) && in(k, zoneK & EDGE & ~CORNER_BLOCKS) && bishopsOut);
    }

    // The weak-to-move half of condition F.
    bool defenderHolds() const {
        if (inCheck) {
            if (!in(b, kingk) && (kit.diag(k) & kit.behind(b, k) & bishops) != 0) return false;
            if (in(b, kingK | bishopAttacks)) return false;
            if (in(k, EDGE) && popCount(kingRoom()) < 2) return false;
            if (in(K, CROSS & EDGE) && (zoneK & CORNER_BLOCKS & INNER) != 0 &&
                (kingk & EDGE & ~(kingK | CORNER_BLOCKS)) != 0)
                return false;
        }
        if (in(K, EDGE) && (kingK & bishops) != 0 && in(K, zonek) && colour(b) == colour(K))
            return false;
        if (in(K, CORNERS) && popCount(kingK & ~(kingk | bishops)) < 2 && colour(b) == colour(K))
            return false;
        if (in(b, CORNER_BLOCKS & EDGE) && in(b, kingK) && popCount(bishopFreedom) < 2)
            return false;
        if (in(b, kingK) && (bishopFreedom & ~(kit.bishopAtt(k, occupied) & bishopb) &
                             ~(kit.behind(k, b) & kit.diag(b))) == 0)
            return false;
        if (in(k, EDGE & ~CORNER_BLOCKS) && in(b, CORNER_BLOCKS | EDGE) &&
            in(K, kit.knightAtt(k)) && (zonek & bishops) != 0)
            return false;
        if (in(K, CROSS & RING1) && in(k, zoneK & LONG_DIAGONALS & OUTER_BAND_NO_CORNERS) &&
            in(b, kingk & EDGE & ~(CROSS | CORNER_BLOCKS)))
            return false;
        return !(in(k, EDGE & ~CORNER_BLOCKS) && kit.sharedSquares(K, k) == 3 &&
                 (kit.ortho(k) & kingk & bishops & INNER) != 0);
    }

    // Condition F: the defending bishop and king are safe.
    bool conditionF() const {
        if (in(k, EDGE) && in(b, kingK | bishopAttacks)) return false;
        if (weakToMove && !defenderHolds()) return false;
        return (kit.diag(k) & bishops & kit.behind(b, k)) == 0;
    }

    RecogniserKit kit;
    int K, B1, B2, k, b;
    bool weakToMove, inCheck;
    Bitboard occupied, bishops;
    Bitboard bishopAttacks; // both bishops' attacks
    Bitboard kingK, kingk, zoneK, zonek;
    Bitboard bishopb;       // the defending bishop's attacks
    Bitboard bishopFreedom; // its squares out of reach of the stronger men
};

// 2.1.1: two bishops, stronger side to move.
MaybeVerdict KbbkbRules::strongToMove() const {
    // 2.1.1.1 The defending bishop beside its king: lost when it is next to the
    //         stronger king and attacked by a bishop (.1); when it is next to the
    //         stronger king or attacked, off its king's colour, with no free
    //         square beside both (.2); when it stands on the edge near the
    //         stronger king (.3); or when it and its neighbours give two squares
    //         that both kings reach (.4).
    // 2.1.1.2 The defending bishop away from its king: lost when it is next to
    //         the stronger king (.1) or attacked by a bishop (.2), or when the
    //         stronger king on the cross off the edge has the defending king on
    //         the edge outside the corner blocks within 3 of it and of its
    //         bishop (.3).
    if (in(b, kingk)) {
        if (in(b, kingK) && in(b, bishopAttacks)) return noDrawBy(21111);
        if (in(b, kingK | bishopAttacks) && colour(k) != colour(b) &&
            (kit.kingAtt(b) & kingk & ~(bishopAttacks | colourOf(k) | kingK | bit(b))) == 0)
            return noDrawBy(21112);
        if (in(b, EDGE) && in(b, zoneK)) return noDrawBy(21113);
        if (popCount((kit.kingAtt(b) | bit(b)) & (kingk | bit(k)) & (kingK | bit(K))) >= 2)
            return noDrawBy(21114);
    } else {
        if (in(b, kingK)) return noDrawBy(21121);
        if (in(b, bishopAttacks)) return noDrawBy(21122);
        if (in(K, CROSS & INNER) && in(k, EDGE) && !in(k, CORNER_BLOCKS) && kit.dist(K, k) <= 3 &&
            kit.dist(k, b) <= 3)
            return noDrawBy(21123);
    }
    // 2.1.1.3 The defending king on the edge with at most two free steps.
    if (in(k, EDGE) && popCount(kingRoom()) <= 2) return noDrawBy(2113);
    // 2.1.1.4 The stronger king in check with no free step.
    if (inCheck && (kingK & ~(bishops | kingk | bishopb)) == 0) return noDrawBy(2114);
    // 2.1.1.5 The defending king in a corner block and the stronger king with a
    //         step near it out of the defending bishop's reach.
    if (in(k, CORNER_BLOCKS) && (kingK & zonek & ~bishopb) != 0) return noDrawBy(2115);
    // 2.1.1.6 The stronger king masks a bishop check on the defending king and
    //         can step next to the defending bishop.
    if ((kingK & kit.kingAtt(b)) != 0 && (bishops & kit.behind(k, K) & kit.diag(k)) != 0)
        return noDrawBy(2116);
    // 2.1.1.7 The defending king on the edge outside the corner blocks, the
    //         stronger king on the cross with a step near it on its line, and a
    //         bishop beside the defending king off the edge on its line.
    if (in(k, EDGE) && !in(k, CORNER_BLOCKS) && (kingK & zonek & kit.ortho(k)) != 0 &&
        in(K, CROSS) && (kit.ortho(k) & kingk & bishops & INNER) != 0)
        return noDrawBy(2117);
    return std::nullopt;
}

// 2.1.2: two bishops, the defending bishop and king safe and mobile.
MaybeVerdict KbbkbRules::defenderSafe() const {
    // 2.1.2.1 Only with a free square for the defending bishop.
    if (bishopFreedom == 0) return std::nullopt;
    // 2.1.2.1.1 The defending king in a corner, its bishop on a long diagonal.
    if (in(k, CORNERS) && in(b, LONG_DIAGONALS & colourOf(b))) return drawBy(21211);
    // 2.1.2.1.2 Not with the defending king on the edge of a corner block two
    //           squares from the stronger king. Then a draw with the defending
    //           king on the edge (.1), or with no bishop hitting a square beyond
    //           it on its diagonal from its bishop (.2).
    if (in(k, CORNER_BLOCKS & EDGE) && kit.dist(k, K) == 2) return std::nullopt;
    if (in(k, EDGE)) return drawBy(212121);
    if ((bishopAttacks & kit.diag(k) & kit.behind(b, k)) == 0) return drawBy(212122);
    // 2.1.2.1.2.3 The stronger side to move: a draw with the defending bishop
    //             beside its king, away from the stronger king, with a free
    //             square next to both (.1).
    // 2.1.2.1.2.4 The defender to move: a draw with its bishop off the edge of
    //             the corner blocks (.1), or three or more squares from the
    //             stronger king (.2).
    if (!weakToMove) {
        if (in(b, kingk) && !in(b, kingK) &&
            (kit.kingAtt(b) & kingk & ~(bishopAttacks | kingK | bit(b))) != 0)
            return drawBy(2121231);
        return std::nullopt;
    }
    if (!in(b, CORNER_BLOCKS & EDGE)) return drawBy(2121241);
    if (kit.dist(K, b) >= 3) return drawBy(2121242);
    return std::nullopt;
}

// The whole list.
DrawVerdict KbbkbRules::verdict() const {
    // 1. The defender to move against bishops of both colours, the stronger
    //    king out of the corners: a draw when its king can take a bishop the
    //    stronger king does not guard (.1), or, out of check, its bishop can take
    //    one (.2).
    if (weakToMove && colour(B1) != colour(B2) && !in(K, CORNERS)) {
        if ((bishops & kingk & ~kingK) != 0) return drawBy(11);
        if (!inCheck && (bishops & bishopb) != 0) return drawBy(12);
    }
    // 2. Not a defending king cornered with the stronger king near. 2.1 None of
    //    the lost edge patterns (condition E): the stronger side's threats when
    //    it is to move (2.1.1), then the defence holding with king and bishop
    //    safe (condition F, 2.1.2).
    if ((!in(k, CORNERS) || !in(K, zonek)) && conditionE()) {
        if (!weakToMove) {
            const MaybeVerdict verdict = strongToMove();
            if (verdict) return *verdict;
        }
        if (conditionF()) {
            const MaybeVerdict verdict = defenderSafe();
            if (verdict) return *verdict;
        }
    }
    // 3. Anything else: not a draw.
    return noDrawBy(3);
}

// --- two knights against a knight or a bishop ---

// The men and attack sets of KNNKN and KNNKB: K and k the stronger and the
// defending king, N1 and N2 the knights (N1 on the lower square), m the
// defending knight or bishop.
class KnnkmRules {
  public:
    KnnkmRules(const Board &board, const EvalTables &tables) : kit(board.attackTables, tables) {
        const int strong = board.countOf(W_KNIGHT) == 2 ? WHITE : BLACK;
        const int weak = strong ^ 1;
        K = board.kingSquares[strong];
        k = board.kingSquares[weak];
        knights = board.pieceBoards[PIECE_KIND_CODES[strong][W_KNIGHT]];
        twoMenSquares(knights, N1, N2);
        const Bitboard weakKnight = board.pieceBoards[PIECE_KIND_CODES[weak][W_KNIGHT]];
        minorIsKnight = weakKnight != 0;
        m = lsbIndex(minorIsKnight ? weakKnight
                                   : board.pieceBoards[PIECE_KIND_CODES[weak][W_BISHOP]]);
        weakToMove = board.sideToMove == weak;
        inCheck = board.currentState().inCheck != 0;
        knightAttacks = kit.knightAtt(N1) | kit.knightAtt(N2);
        kingK = kit.kingAtt(K);
        kingk = kit.kingAtt(k);
        zoneK = kit.zone2(K);
        zonek = kit.zone2(k);
    }

    // The verdict of the list, with the step that decided.
    DrawVerdict verdict() const;

  private:
    MaybeVerdict againstKnight() const;
    MaybeVerdict againstBishop() const;
    DrawVerdict strongToMove() const;
    DrawVerdict defenderToMove() const;

    // Both knights within the distance of the defending king.
    bool knightsNear(int distance) const {
        return kit.dist(k, N1) <= distance && kit.dist(k, N2) <= distance;
    }

    // The stronger king in a corner beside a knight on the edge, the
    // defending king near.
    bool strongKingCornered() const {
        return in(K, CORNERS) && (kingK & knights & EDGE) != 0 && in(k, zoneK);
    }

    RecogniserKit kit;
    int K, N1, N2, k, m;
    bool minorIsKnight, weakToMove, inCheck;
    Bitboard knights;
    Bitboard knightAttacks; // both knights' steps
    Bitboard kingK, kingk, zoneK, zonek;
};

// The whole list: step 1, the nets against the knight (2) or the bishop (3),
// then by who is to move.
DrawVerdict KnnkmRules::verdict() const {
    // 1. Both kings off the edge, the defender out of the corner blocks.
    if (in(k, INNER & ~CORNER_BLOCKS) && in(K, INNER)) return drawBy(1);
    const MaybeVerdict verdict = minorIsKnight ? againstKnight() : againstBishop();
    if (verdict) return *verdict;
    return weakToMove ? defenderToMove() : strongToMove();
}

// Step 2: the nets against a defending knight; none when no test decides.
MaybeVerdict KnnkmRules::againstKnight() const {
    // 2.1 The stronger king cornered: lost in check (.1), or when the
    //     defending knight can check it (.2).
    if (strongKingCornered()) {
        if (inCheck) return noDrawBy(211);
        if ((kit.knightAtt(K) & kit.knightAtt(m)) != 0) return noDrawBy(212);
    }
    // 2.2 The defending king on the edge with its knight diagonally beside it,
    //     the stronger king within 3 and both knights within 4.
    if (in(k, EDGE) && in(m, kingk) && !in(m, kit.ortho(k)) && kit.dist(K, k) <= 3 &&
        knightsNear(4))
        return noDrawBy(22);
    // 2.3 The defending king on the edge or in a corner block off the cross,
    //     its knight in a corner away from it, the stronger king within 3 and
    //     both knights within 5.
    if (in(k, CORNER_BLOCKS | EDGE) && !in(k, CROSS) && in(m, CORNERS) && !in(m, kingk) &&
        kit.dist(K, k) <= 3 && knightsNear(5))
        return noDrawBy(231);
    return std::nullopt;
}

// Step 3: the nets against a defending bishop; none when no test decides.
MaybeVerdict KnnkmRules::againstBishop() const {
    // 3.1 The stronger king cornered: lost in check (.1), or when the bishop's
    //     diagonals cross the stronger king's (.2).
    if (strongKingCornered()) {
        if (inCheck) return noDrawBy(311);
        if ((kit.diag(K) & kit.diag(m)) != 0) return noDrawBy(312);
    }
    // 3.2 The defending king in a corner with its bishop beside it on the long
    //     diagonal and both knights within 4.
    if (in(k, CORNERS) && in(m, LONG_DIAGONALS & kingk) && knightsNear(4)) return noDrawBy(321);
    return std::nullopt;
}

// Steps 4 and 6: the stronger side to move.
DrawVerdict KnnkmRules::strongToMove() const {
    // 4.1 The defending king on the edge: lost with at most one free step
    //     (.1); in a corner with the stronger king within 4 and a knight
    //     bearing on a square near it (.2.1); on a corner-side square with the
    //     stronger king or one of its steps near it off the edge (.3), and a
    //     knight bearing on a square near it (.3.1) or the defending minor in
    //     a corner (.3.2).
    if (in(k, EDGE)) {
        if (popCount(kingk & ~(kingK | bit(m) | knightAttacks)) <= 1) return noDrawBy(411);
        if (in(k, CORNERS) && kit.dist(K, k) <= 4 && (zonek & knightAttacks) != 0)
            return noDrawBy(4121);
        if (in(k, CORNER_BLOCKS & EDGE_NO_CORNERS) && ((kingK | bit(K)) & zonek & INNER) != 0) {
            if ((knightAttacks & zonek) != 0) return noDrawBy(4131);
            if (in(m, CORNERS)) return noDrawBy(4132);
        }
    }
    // 4.2 Against a knight, the stronger king in check with no free step.
    if (minorIsKnight && inCheck && (kingK & ~(knights | kit.knightAtt(m) | kingk)) == 0)
        return noDrawBy(42);
    // 6. No net: a draw.
    return drawBy(6);
}

// Step 5: the defending side to move, a draw unless mated or losing its minor.
DrawVerdict KnnkmRules::defenderToMove() const {
    // 5.1 Out of check, or in check with a free step. Lost against a bishop
    //     with the defending king on a corner-side square or in the corner,
    //     its bishop beside it off the edge and the stronger king within 2
    //     (.1.1); lost against a knight with the stronger king on the edge near
    //     the defending king, both knights beside it on its lines and the
    //     defending knight able to check it (.2.1). Then a draw unless the
    //     defending king is cornered next to the stronger king, or stands in
    //     check in a corner block on the edge within 4 of it with its minor in
    //     the outer band and a knight in the centre: a draw off the
    //     corner-side squares (.3.1), with no square near it on its line off
    //     the edge held by the stronger king (.3.2), or with no knight on its
    //     steps (.3.3).
    if (!inCheck || (kingk & ~(knightAttacks | kingK | bit(m))) != 0) {
        if (!minorIsKnight) {
            if (in(k, CORNER_BLOCKS & EDGE) && in(m, kingk & INNER) && kit.dist(K, k) <= 2)
                return noDrawBy(5111);
        } else if (in(K, zonek & EDGE) && (knights & ~(kingK & kit.ortho(K))) == 0 &&
                   (kit.knightAtt(K) & kit.knightAtt(m)) != 0) {
            return noDrawBy(5121);
        }
        if ((!in(k, CORNERS) || (kingk & kingK) == 0) &&
            (!in(k, CORNER_BLOCKS & EDGE) || !inCheck || kit.dist(K, k) >= 5 ||
             !in(m, OUTER_BAND) || (knights & CENTRE_BLOCK) == 0)) {
            if (!in(k, CORNER_BLOCKS & EDGE_NO_CORNERS)) return drawBy(5131);
            if (((kingK | bit(K)) & kit.ortho(k) & zonek & INNER) == 0) return drawBy(5132);
            if ((kingk & knightAttacks) == 0) return drawBy(5133);
        }
    }
    // 5.2 Mate, or the minor lost: not a draw.
    return noDrawBy(52);
}

// --- two knights against a bare king ---

// Two knights against a bare king: K and k the stronger and the defending
// king, N1 and N2 the knights.
class KnnkRules {
  public:
    KnnkRules(const Board &board, const EvalTables &tables) : kit(board.attackTables, tables) {
        const int strong = sideWithTwoPieces(board);
        K = board.kingSquares[strong];
        k = board.kingSquares[strong ^ 1];
        twoMenSquares(board.pieceBoards[PIECE_KIND_CODES[strong][W_KNIGHT]], N1, N2);
        knightAttacks = kit.knightAtt(N1) | kit.knightAtt(N2);
        inCheck = board.currentState().inCheck != 0;
    }

    // The verdict of the list, with the step that decided.
    DrawVerdict verdict() const;

  private:
    RecogniserKit kit;
    int K, k, N1, N2;
    Bitboard knightAttacks;
    bool inCheck;
};

// The verdict with its deciding rule.
DrawVerdict KnnkRules::verdict() const {
    // 1. A king on the edge near the stronger king that a knight can check.
    if (in(k, kit.zone2(K) & EDGE) && (kit.knightAtt(k) & knightAttacks) != 0) return noDrawBy(1);
    // 2. The side to move not in check: draw.
    if (!inCheck) return drawBy(2);
    // 3. In check with a flight square.
    if ((kit.kingAtt(k) & ~(kit.kingAtt(K) | knightAttacks)) != 0) return drawBy(3);
    // 4. Mate.
    return noDrawBy(4);
}

} // namespace

// The verdict of the rules on the context's position.
DrawVerdict knnkVerdict(const EndgameContext &context) {
    return KnnkRules(context.board, context.tables).verdict();
}

// The verdict with its deciding rule.
DrawVerdict kbnkbVerdict(const EndgameContext &context) {
    // 1. Checks and attacked men are settled by the search.
    if (!isQuietPosition(context.board)) return noDrawBy(1);
    return KbnkbRules(context.board, context.tables).verdict();
}

// The verdict with its deciding rule.
DrawVerdict kbbkbVerdict(const EndgameContext &context) {
    return KbbkbRules(context.board, context.tables).verdict();
}

// The verdict with its deciding rule.
DrawVerdict knnknOrKnnkbVerdict(const EndgameContext &context) {
    return KnnkmRules(context.board, context.tables).verdict();
}

} // namespace zel
