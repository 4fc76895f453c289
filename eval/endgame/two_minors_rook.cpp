// Two minor pieces against a rook (two knights, bishop and knight, two
// bishops): mostly a draw, because the minors hold a fortress around their
// king. The rules look for what breaks it: a king caught on the edge, a fork
// or a pin that wins a piece, a checking rook that scatters the minors.
//
// The position is read as it stands, without a frame: the minor side is the
// one with two officers. With two men of one kind, m1 is the one on the lower
// square; with bishop and knight, m1 is the bishop and m2 the knight. The
// rook's king is RK and the minors' king MK.
//
// The rules are numbered in the order they are tried: 1 for every position,
// 2 to 4 for two knights with either side to move, 5 to 34 with the minor
// side to move, 40 to 64 with the rook side to move; the gaps separate the
// groups. A verdict carries the number of the rule that decided, a sub-rule
// adding its place as a digit: rule 33, sub-rule 1 is 331. The first rule
// that decides ends the list. "Near" is within two squares, "far" outside
// that 5 x 5 box; the rings count inwards from the edge (ring 0) to the four
// centre squares (ring 3), as the kit's square sets name them.
#include "board/board.h"
#include "eval/endgame/recogniser_kit.h"
#include "eval/endgame/recognisers.h"

namespace zel {
namespace {

// The men and the attack sets the rules share, computed once per call.
class TwoMinorsRules {
  public:
    TwoMinorsRules(const Board &board, const EvalTables &tables) : kit(board.attackTables, tables) {
        minorSide = sideWithTwoPieces(board);
        const int rookSide = minorSide ^ 1;
        minorToMove = board.sideToMove == minorSide;
        mk = board.kingSquares[minorSide];
        rk = board.kingSquares[rookSide];
        rook = manOf(board, rookSide, W_ROOK);
        knights = board.pieceBoards[PIECE_KIND_CODES[minorSide][W_KNIGHT]];
        bishops = board.pieceBoards[PIECE_KIND_CODES[minorSide][W_BISHOP]];
        minors = knights | bishops;
        occupied = board.occupiedSquares;
        twoKnights = bishops == 0;
        twoBishops = knights == 0;
        bishopAndKnight = !twoKnights && !twoBishops;
        if (bishopAndKnight) {
            m1 = lsbIndex(bishops);
            m2 = lsbIndex(knights);
        } else {
            m1 = lsbIndex(minors);
            m2 = msbIndex(minors);
        }
        knightAttacks = 0;
        bishopAttacks = 0;
        for (Bitboard rest = knights; rest;)
            knightAttacks |= kit.knightAtt(popLsb(rest));
        for (Bitboard rest = bishops; rest;)
            bishopAttacks |= kit.bishopAtt(popLsb(rest), occupied);
        minorAttacks = knightAttacks | bishopAttacks;
        rookAttacks = kit.rookAtt(rook, occupied);
    }

    // The verdict of the list, with the step that decided.
    DrawVerdict verdict() const;

  private:
    MaybeVerdict twoKnightsEitherToMove() const;
    DrawVerdict twoBishopsMinorToMove() const;
    MaybeVerdict bishopKnightMinorToMove() const;
    DrawVerdict twoKnightsMinorToMove() const;
    DrawVerdict minorSideToMove() const;
    MaybeVerdict bishopPairRookToMove() const;
    DrawVerdict bishopKnightRookToMove() const;
    DrawVerdict twoKnightsRookToMove() const;
    DrawVerdict rookSideToMove() const;

    int kingDistance() const { return kit.dist(mk, rk); }

    // Squares next to RK that the rook side's king could step to: not next
    // to MK, not the rook's square, not attacked by a minor.
    Bitboard rookKingRoom() const {
        return kit.kingAtt(rk) & ~(kit.kingAtt(mk) | bit(rook) | minorAttacks);
    }

    // Squares the rook attacks on a rank or file of both MK and the man.
    Bitboard rookAttacksOnLinesOf(int man) const {
        return rookAttacks & kit.ortho(mk) & kit.ortho(man);
    }

    // The bishop (m1) in a corner beside the knight (m2) on a long diagonal,
    // away from its own king, with RK in the centre.
    bool bishopCorneredByKnight() const {
        return in(m1, CORNERS & kit.kingAtt(m2) & ~kit.kingAtt(mk)) && in(m2, LONG_DIAGONALS) &&
               in(rk, RING3);
    }

    RecogniserKit kit;
    int minorSide;
    int mk;     // the minor side's king
    int rk;     // the rook side's king
    int rook;   // the rook
    int m1, m2; // the two minors
    Bitboard knights, bishops, minors, occupied;
    Bitboard knightAttacks; // squares the knights attack
    Bitboard bishopAttacks; // squares the bishops attack through the occupancy
    Bitboard minorAttacks;  // squares either minor attacks
    Bitboard rookAttacks;   // squares the rook attacks through the occupancy
    bool twoKnights, twoBishops, bishopAndKnight, minorToMove;
};

// 2-4: two knights, either side to move.
MaybeVerdict TwoMinorsRules::twoKnightsEitherToMove() const {
    // 2. A knight can fork king and rook and the rook side's king has room.
    if (minorToMove && (knightAttacks & ~bit(mk) & kit.knightAtt(rk) & kit.knightAtt(rook)) != 0 &&
        !in(rook, kit.ortho(mk)) && popCount(rookKingRoom()) > 1)
        return drawBy(2);
    // 3. A knight far out of play while the other is far from its king.
    if ((knights & (EDGE | CORNER_BLOCKS)) != 0 && kit.dist(mk, m1) + kit.dist(mk, m2) > 8)
        return noDrawBy(3);
    // 4. The minor king has no free square.
    if ((kit.kingAtt(mk) & ~(rookAttacks | kit.kingAtt(rk) | knights)) == 0) return noDrawBy(4);
    return std::nullopt;
}

// 12-21: two bishops, minor side to move.
DrawVerdict TwoMinorsRules::twoBishopsMinorToMove() const {
    // 12. The rook side's king cornered by the bishops.
    if (in(rk, CORNERS) && popCount(kit.kingAtt(rk) & ~(bishopAttacks | kit.zone2(mk))) < 2)
        return noDrawBy(12);
    // 13. Both kings on the edge and the rook covers a flight square diagonally.
    if (in(rk, EDGE) && !in(rook, RING3) && in(mk, EDGE) &&
        (kit.kingAtt(rk) & ~kit.kingAtt(mk) & ~minorAttacks & kit.diag(rook)) != 0)
        return noDrawBy(13);
    // 14. RK in the middle of its edge with MK diagonally near it, and the
    //     rook's diagonals crossing more than one square near RK.
    if (in(rk, EDGE_CROSS_SQUARES) && in(mk, kit.diag(rk) & kit.zone2(rk)) &&
        popCount(kit.zone2(rk) & kit.diag(rook)) > 1)
        return noDrawBy(14);
    // 15. MK on a corner-side square, RK near it outside the centre, and the
    //     rook a knight's move from MK on the edge.
    if (in(mk, CORNER_SIDE_SQUARES) && !in(rk, RING3) && kingDistance() < 4 &&
        in(rook, kit.knightAtt(mk) & EDGE))
        return noDrawBy(15);
    // 16. MK anywhere but on an edge flank square: the bishops hold.
    if (!in(mk, EDGE_FLANK_SQUARES)) return drawBy(16);
    // 17. The rook beside its king on a rank or file, close to MK on the edge.
    if (in(rk, kit.kingAtt(rook) & ~colourOf(rook)) &&
        in(rook, kit.diag(mk) & kit.zone2(mk) & EDGE))
        return noDrawBy(17);
    // 18. RK not diagonally near MK on the edge: draw.
    if (!in(rk, kit.diag(mk) & kit.zone2(mk) & EDGE)) return drawBy(18);
    // 19. The rook not a knight's move from MK in the centre block: draw.
    if (!in(rook, kit.knightAtt(mk) & CENTRE_BLOCK)) return drawBy(19);
    // 20. No minor on a line of MK on a long diagonal in the centre: draw.
    if ((minors & kit.ortho(mk) & LONG_DIAGONALS & CENTRE_BLOCK) == 0) return drawBy(20);
    // 21. MK on an edge flank with RK diagonally near on the edge, the rook a
    //     knight's move off in the centre and a minor on MK's line on a long
    //     diagonal there: lost.
    return noDrawBy(21);
}

// 22-30: bishop (m1) and knight (m2), minor side to move.
MaybeVerdict TwoMinorsRules::bishopKnightMinorToMove() const {
    const Bitboard knightSteps = kit.knightAtt(m2);
    const Bitboard maskedDiagonal = kit.behind(m1, m2) & kit.diag(m1);
    // 22. The knight masks a bishop check: a discovered check with a knight
    // move onto a square that forks the rook.
    if (in(rk, maskedDiagonal) &&
        (knightSteps & (~kit.kingAtt(rk) | kit.kingAtt(mk)) & kit.knightAtt(rook)) != 0)
        return noDrawBy(22);
    // 23. A knight fork of king and rook.
    if ((knightSteps & kit.knightAtt(rook) & kit.knightAtt(rk)) != 0) return noDrawBy(23);
    // 24. The knight masks the bishop's attack on the rook: a knight check
    // uncovers it.
    if (in(rook, maskedDiagonal)) {
        const Bitboard checkSquares = kit.knightAtt(rk) & knightSteps;
        if (checkSquares != 0) {
            if ((checkSquares & kit.kingAtt(mk)) != 0) return noDrawBy(24);
            // The king's escapes from the lowest check square near MK; with
            // no check square near MK there is no escape to count.
            const Bitboard near = checkSquares & kit.zone2(mk);
            const Bitboard escapes = near == 0 ? 0
                                               : kit.kingAtt(rk) & kit.kingAtt(lsbIndex(near)) &
                                                     ~kit.diag(m1) & ~kit.kingAtt(mk);
            if (escapes == 0 &&
                (in(rook, EDGE) || in(rook, kit.knightAtt(mk) & OUTER_BAND & ~CROSS) ||
                 in(m1, CORNERS)))
                return noDrawBy(24);
        }
    }
    // 25. MK in a corner with RK within 4: both minors in corner blocks, or RK
    //     in the centre off the long diagonals, the bishop on the edge on MK's
    //     colour and the knight far away in the outer band.
    if (in(mk, CORNERS) && kingDistance() < 5) {
        if (in(m1, CORNER_BLOCKS) && in(m2, CORNER_BLOCKS)) return noDrawBy(25);
        if (in(rk, CENTRE_BLOCK & ~LONG_DIAGONALS) && in(m1, EDGE & colourOf(mk)) &&
            kit.dist(mk, m1) < 7 && in(m2, OUTER_BAND) && kit.dist(mk, m2) > 5)
            return noDrawBy(25);
    }
    // 26. The bishop cornered beside the knight on a long diagonal, away from
    //     MK, with RK in the centre and the rook on the edge.
    if (bishopCorneredByKnight() && in(rook, EDGE)) return noDrawBy(26);
    // 27. The kings in opposition (three shared squares) with MK and the knight
    //     on the edge: the knight far from MK, both minors in corners, or the
    //     knight in a corner and the bishop beside MK on the edge.
    if (kit.sharedSquares(mk, rk) == 3 && in(mk, EDGE) && in(m2, EDGE)) {
        if (kit.dist(mk, m2) > 5) return noDrawBy(27);
        if (in(m2, CORNERS) && in(m1, CORNERS)) return noDrawBy(27);
        if (in(m2, CORNERS) && in(m1, kit.kingAtt(mk) & EDGE)) return noDrawBy(27);
    }
    // 28. MK on the edge outside the corner blocks: RK near it on an edge flank
    //     square, the rook a knight's move from MK off the edge, the bishop on
    //     the edge and the knight in the centre, both on diagonals of RK; or RK
    //     on a corner-side square three away with the rook on its line on
    //     another, the knight beside MK on the cross and the bishop on MK's line
    //     in the centre.
    if (in(mk, EDGE_OUTSIDE_CORNER_BLOCKS)) {
        if (in(rk, EDGE_FLANK_SQUARES & kit.zone2(mk)) && in(rook, kit.knightAtt(mk) & INNER) &&
            in(m1, kit.diag(rk) & EDGE) && in(m2, kit.diag(rk) & CENTRE_BLOCK))
            return noDrawBy(28);
        if (in(rk, CORNER_SIDE_SQUARES) && kingDistance() == 3 &&
            in(m2, kit.kingAtt(mk) & CROSS & INNER) && in(m1, kit.ortho(mk) & CENTRE_BLOCK) &&
            in(rook, kit.ortho(rk) & CORNER_SIDE_SQUARES))
            return noDrawBy(28);
    }
    // 29. MK on a ring-1 flank square, the rook a knight's move off in the
    //     centre, RK on an edge cross square two knight's moves from the knight,
    //     and the bishop on an edge cross square.
    if (in(mk, RING1_FLANK_SQUARES) && in(rook, kit.knightAtt(mk) & CENTRE_BLOCK) &&
        in(rk, EDGE_CROSS_SQUARES) && (kit.knightAtt(rk) & knightSteps) != 0 &&
        in(m1, EDGE_CROSS_SQUARES))
        return noDrawBy(29);
    // 30. MK on a ring-1 or ring-2 cross square, RK on a corner-side square three
    //     away, the knight beside MK on RK's line, the rook on a corner-side
    //     square, and the bishop on MK's line in the centre.
    if (in(mk, RING1_CROSS_SQUARES | RING2_CROSS_SQUARES) && in(rk, CORNER_SIDE_SQUARES) &&
        kingDistance() == 3 && in(m2, kit.kingAtt(mk) & kit.ortho(rk)) &&
        in(rook, CORNER_SIDE_SQUARES) && in(m1, kit.ortho(mk) & CENTRE_BLOCK))
        return noDrawBy(30);
    return std::nullopt;
}

// 33-34: two knights, minor side to move, after the common rules.
DrawVerdict TwoMinorsRules::twoKnightsMinorToMove() const {
    // 33. The minor king near the edge.
    if (in(mk, CORNER_BLOCKS | EDGE)) {
        if (in(rook, kit.ortho(m1) & kit.ortho(m2))) return noDrawBy(331);
        if (in(m1, CORNERS) && in(m2, CORNERS) && kingDistance() < 5) return noDrawBy(332);
        const bool rookKingOnNearDiagonal = in(rk, kit.zone2(mk) & LONG_DIAGONALS);
        if (rookKingOnNearDiagonal && (knights & kit.kingAtt(mk) & CORNERS) != 0)
            return noDrawBy(333);
        if (in(mk, kit.ortho(m1) & kit.ortho(m2)) && rookKingOnNearDiagonal &&
            in(rook, RING1_FLANK_SQUARES))
            return noDrawBy(334);
        if (in(mk, CROSS) && in(rk, kit.zone2(mk) & CROSS & colourOf(mk)) &&
            (knights & ~(RING1 & ~LONG_DIAGONALS & ~colourOf(mk))) == 0)
            return noDrawBy(335);
    }
    // 34. The one lost formation: MK in the centre, both knights cornered.
    if (in(mk, RING3) && in(rk, LONG_DIAGONALS & INNER) && (knights & CORNERS) != 0 &&
        (knights & ~CORNER_BLOCKS) == 0 && in(rook, RING1 & ~CROSS))
        return noDrawBy(34);
    return drawBy(34);
}

// 5-34: the minor side to move.
DrawVerdict TwoMinorsRules::minorSideToMove() const {
    const bool rookAttacksMinor = (rookAttacks & minors) != 0;
    // 5. The minor king pushed to the edge.
    if ((kit.kingAtt(mk) & ~kit.kingAtt(rk) & INNER) == 0 && (in(mk, CORNERS) || rookAttacksMinor))
        return noDrawBy(5);
    // 6. The rook attacks a minor and would check the king with the minors gone.
    if (rookAttacksMinor && in(rook, kit.rookAtt(mk, occupied & ~minors))) return noDrawBy(6);
    // 7. The rook side's king is short of room.
    if (popCount(rookKingRoom()) < 4) return noDrawBy(7);
    if (!twoKnights) {
        // 8. A bishop fork of king and rook.
        if ((bishopAttacks & kit.diag(rk) & kit.diag(rook)) != 0) return noDrawBy(8);
        // 9. The rook has no safe square.
        if ((rookAttacks & ~(minorAttacks | kit.diag(rk) | bit(rk) | kit.zone2(mk))) == 0)
            return noDrawBy(9);
        // 10. A bishop would skewer the rook side's king behind MK.
        if (in(mk, bishopAttacks) && in(rook, kit.zone2(mk)) &&
            (bishops & kit.behind(rk, mk) & kit.diag(rk)) != 0)
            return noDrawBy(10);
        // 11. RK short of room: fewer than two steps that are neither next to MK
        //     nor on a diagonal of the rook.
        if (popCount(kit.kingAtt(rk) & ~(kit.kingAtt(mk) | kit.diag(rook))) < 2)
            return noDrawBy(11);
    }
    if (twoBishops) return twoBishopsMinorToMove();
    if (bishopAndKnight) {
        const MaybeVerdict verdict = bishopKnightMinorToMove();
        if (verdict) return *verdict;
    }
    // 31. The minor king on the edge with a minor attacked.
    if (in(mk, EDGE) && kingDistance() < 4 && ((kit.kingAtt(rk) | rookAttacks) & minors) != 0)
        return noDrawBy(31);
    // 32. Bishop and knight with none of these: draw.
    if (bishopAndKnight) return drawBy(32);
    return twoKnightsMinorToMove();
}

// 42-48: two bishops or bishop and knight, rook side to move.
MaybeVerdict TwoMinorsRules::bishopPairRookToMove() const {
    // 42. The rook is pinned to its king or skewered.
    if (in(rook, bishopAttacks) && (bishops & kit.bishopAtt(rk, occupied & ~bit(rook))) != 0)
        return noDrawBy(42);
    // 43. The rook has no safe square.
    if ((rookAttacks & ~(minorAttacks | kit.diag(rk) | kit.kingAtt(mk) | bit(rk))) == 0)
        return noDrawBy(43);
    // 44. Everything on the edge and the minors huddled beside their king.
    if (in(mk, EDGE) && in(rk, EDGE) && in(rook, EDGE) && in(rook, kit.ortho(mk)) &&
        (minors & ~(kit.kingAtt(mk) & INNER)) == 0)
        return noDrawBy(44);
    if (!twoBishops) return std::nullopt;
    // 45. No bishop on a ring-2 cross square off MK's colour: draw.
    if ((bishops & RING2_CROSS_SQUARES & ~colourOf(mk)) == 0) return drawBy(45);
    // 46. MK not on an edge flank square: draw.
    if (!in(mk, EDGE_FLANK_SQUARES)) return drawBy(46);
    // 47. RK not in a corner near MK: draw.
    if (!in(rk, CORNERS & kit.zone2(mk))) return drawBy(47);
    // 48. MK on an edge flank, RK in the corner near it, and a bishop on a
    //     ring-2 cross square off MK's colour: lost.
    return noDrawBy(48);
}

// 49-57: bishop (m1) and knight (m2), rook side to move.
DrawVerdict TwoMinorsRules::bishopKnightRookToMove() const {
    // 49. The minor king in a corner.
    if (in(mk, CORNERS)) {
        if (in(m2, CORNERS)) return noDrawBy(49);
        if (in(m2, OUTER_BAND & ~CROSS) && kingDistance() < 5) return noDrawBy(49);
        if (in(rk, CROSS & CENTRE_BLOCK) && kingDistance() < 5 &&
            in(m2, EDGE_CROSS_SQUARES & ~colourOf(mk)) && kit.dist(mk, m2) == 7 &&
            in(m1, EDGE & colourOf(mk)))
            return noDrawBy(49);
    }
    // 50. A rook check on a line of the bishop, with the knight far away.
    if (kit.dist(mk, m2) > 3 && (rookAttacksOnLinesOf(m1) & ~kit.kingAtt(mk)) != 0)
        return noDrawBy(50);
    // 51. The bishop cornered beside the knight on a long diagonal, away from
    //     MK, with RK in the centre.
    if (bishopCorneredByKnight()) return noDrawBy(51);
    // 52. The minor king on the edge with its bishop on the line in front:
    // a rook check along the edge.
    if (in(mk, EDGE)) {
        Bitboard edgeLine = 0;
        if (rank(mk) == 8 && rank(m1) == 7)
            edgeLine = RANK_8;
        else if (rank(mk) == 1 && rank(m1) == 2)
            edgeLine = RANK_1;
        else if (file(mk) == 1 && file(m1) == 2)
            edgeLine = FILE_A;
        else if (file(mk) == 8 && file(m1) == 7)
            edgeLine = FILE_H;
        if ((rookAttacks & edgeLine & (~kit.kingAtt(mk) | kit.kingAtt(rk))) != 0)
            return noDrawBy(52);
    }
    // 53. The kings in opposition with the knight on the edge: the bishop in a
    //     corner with the rook on a square a knight's move from it, the knight in
    //     a corner with the bishop on an edge flank square, or the bishop on a
    //     corner-side square with the knight on a diagonal of RK.
    if (kit.sharedSquares(mk, rk) == 3 && in(m2, EDGE)) {
        if (in(m1, CORNERS) && (rookAttacks & kit.knightAtt(m1)) != 0) return noDrawBy(53);
        if (in(m2, CORNERS) && in(m1, EDGE_FLANK_SQUARES)) return noDrawBy(53);
        if (in(m1, CORNER_SIDE_SQUARES) && in(m2, kit.diag(rk))) return noDrawBy(53);
    }
    // 54. The rook checks from behind its own king, the bishop near RK.
    if (in(mk, kit.behind(rook, rk) & kit.ortho(rook)) && in(m1, kit.zone2(rk)) &&
        !in(m1, kit.kingAtt(mk)))
        return noDrawBy(54);
    // 55. MK off the edge, the kings close and the knight in the outer band: a
    //     rook check on the lines of MK and the bishop, out of the knight's reach,
    //     on a square MK cannot take on or RK guards.
    if (in(mk, INNER) &&
        (rookAttacksOnLinesOf(m1) & ~kit.knightAtt(m2) & (~kit.kingAtt(mk) | kit.kingAtt(rk))) !=
            0 &&
        in(m2, OUTER_BAND) && kingDistance() < 3)
        return noDrawBy(55);
    // 56. MK on the edge off the corners: RK within 3 with the knight far or in a
    //     corner block; or a rook check on the lines of MK and the bishop out of
    //     MK's and the knight's reach, RK a knight's move from MK and the knight
    //     in the centre.
    if (in(mk, EDGE & ~CORNERS)) {
        if (kingDistance() < 4 && (kit.dist(mk, m2) > 5 || in(m2, CORNER_BLOCKS)))
            return noDrawBy(56);
        if ((rookAttacksOnLinesOf(m1) & ~kit.kingAtt(mk) & ~kit.knightAtt(m2)) != 0 &&
            in(rk, kit.knightAtt(mk)) && in(m2, RING3))
            return noDrawBy(56);
    }
    // 57. Draw unless the minor king is cornered on a long diagonal with both
    // minors in corners.
    if (in(mk, LONG_DIAGONALS & CORNER_BLOCKS) && in(m1, CORNERS) && in(m2, CORNERS) &&
        in(rk, kit.zone2(mk) & colourOf(mk)))
        return noDrawBy(57);
    return drawBy(57);
}

// 60-64: two knights, rook side to move.
DrawVerdict TwoMinorsRules::twoKnightsRookToMove() const {
    const Bitboard edgeCornerBlocks = EDGE & CORNER_BLOCKS;
    // Squares on a rank or file of MK and of one of the knights.
    const Bitboard knightLinesOfKing = kit.ortho(mk) & (kit.ortho(m1) | kit.ortho(m2));
    // Rook checks that MK cannot answer by taking the rook.
    const Bitboard safeRookAttacks = rookAttacks & (~kit.kingAtt(mk) | kit.kingAtt(rk));
    // A rook check on a knight's line while a knight is stranded on the edge.
    const bool checkWithKnightOnEdge =
        (rookAttacks & knightLinesOfKing & ~kit.kingAtt(mk)) != 0 && (knights & EDGE) != 0;
    // 60. The minor king on the edge.
    if (in(mk, EDGE)) {
        if (in(m1, edgeCornerBlocks)) {
            if (in(m2, edgeCornerBlocks)) return noDrawBy(601);
            if (rookAttacksOnLinesOf(m2) != 0) return noDrawBy(601);
        }
        if (in(m2, edgeCornerBlocks) && rookAttacksOnLinesOf(m1) != 0) return noDrawBy(602);
        if (in(rk, RING3) && (kit.dist(mk, m1) > 5 || kit.dist(mk, m2) > 5)) return noDrawBy(603);
        if ((safeRookAttacks & kit.ortho(m1) & kit.ortho(m2)) != 0) return noDrawBy(604);
        if ((safeRookAttacks & knightLinesOfKing) != 0) return noDrawBy(605);
        if (in(rk, CROSS & ~RING3) && kingDistance() == 4 && in(rook, OUTER_BAND))
            return noDrawBy(606);
        if ((knights & CENTRE_BLOCK) == 0 && kingDistance() == 3) return noDrawBy(607);
        if (in(mk, EDGE_FLANK_SQUARES) && in(rook, EDGE_CROSS_SQUARES) &&
            (kit.kingAtt(rk) & LONG_DIAGONALS & kit.zone2(mk)) != 0 &&
            (knights & (LONG_DIAGONALS | EDGE | RING3)) == 0)
            return noDrawBy(608);
    }
    // 61. The minor king in ring 1.
    if (in(mk, RING1)) {
        if ((knights & ~RING1) == 0 && (knights & kit.ortho(mk)) != 0) return noDrawBy(611);
        if (kingDistance() < 4 && in(rk, RING1 | RING2)) return noDrawBy(612);
        if (!in(mk, CORNER_BLOCKS)) {
            const bool knightOnEdge = (knights & EDGE) != 0;
            if ((knights & ~colourOf(mk) & kit.ortho(mk) & INNER & ~kit.zone2(mk) &
                 ~CORNER_BLOCKS) != 0 &&
                knightOnEdge)
                return noDrawBy(613);
            if ((knights & RING2_DIAGONAL_SQUARES & ~kit.zone2(mk)) != 0 &&
                (knights & RING1 & ~CROSS) != 0)
                return noDrawBy(613);
            if ((knights & EDGE_FLANK_SQUARES & colourOf(mk)) != 0 &&
                (knights & kit.ortho(mk) & CENTRE_BLOCK & colourOf(mk)) != 0)
                return noDrawBy(613);
        }
        if (in(mk, RING1_CROSS_SQUARES)) {
            if (in(rk, RING3) && (knights & CORNER_BLOCKS) != 0) return noDrawBy(614);
            if (in(rk, RING1_FLANK_SQUARES) && (knights & ~CORNER_BLOCKS) == 0)
                return noDrawBy(614);
            const Bitboard crossLinesOfKing = CROSS & kit.ortho(mk);
            if (in(rk, crossLinesOfKing) && in(rook, crossLinesOfKing) && !in(rk, EDGE) &&
                (knights & EDGE) != 0)
                return noDrawBy(614);
        }
    }
    // 62. The minor king in ring 2.
    if (in(mk, RING2)) {
        if ((knights & ~LONG_DIAGONALS) == 0 && (knights & CORNERS) != 0) return noDrawBy(62);
        if (checkWithKnightOnEdge) return noDrawBy(62);
        if (in(rk, kit.zone2(mk) & CENTRE_BLOCK)) return noDrawBy(62);
        if (!in(mk, LONG_DIAGONALS) && in(rk, kit.zone2(mk) & RING1 & ~LONG_DIAGONALS) &&
            (knights & ~(RING1 & colourOf(mk))) == 0)
            return noDrawBy(62);
    }
    // 63. The minor king in the centre.
    if (in(mk, RING3)) {
        if (checkWithKnightOnEdge) return noDrawBy(63);
        if ((knights & ~(CORNERS | CORNER_SIDE_SQUARES)) == 0) return noDrawBy(63);
        if (in(rk, LONG_DIAGONALS & CENTRE_BLOCK) && (knights & CORNERS) != 0 &&
            (knights & EDGE_CROSS_SQUARES) != 0 && in(rook, CROSS))
            return noDrawBy(63);
    }
    // 64. None of the nets: draw.
    return drawBy(64);
}

// 40-64: the rook side to move.
DrawVerdict TwoMinorsRules::rookSideToMove() const {
    // 40. The minor king is short of squares away from RK.
    if (popCount(kit.kingAtt(mk) & ~kit.zone2(rk) & ~minors) < 2) return noDrawBy(40);
    // 41. The rook side's king is boxed in: a rook check may win.
    if (popCount(kit.kingAtt(rk) & INNER & ~(kit.kingAtt(mk) | minorAttacks | bit(rook))) < 2) {
        if (in(rook, kit.kingAtt(mk) | minorAttacks)) return noDrawBy(41);
        const Bitboard checkSquares = rookAttacks & kit.rookAtt(mk, occupied);
        if ((checkSquares & ~(bit(rk) | kit.kingAtt(mk) | minorAttacks)) == 0) return noDrawBy(41);
    }
    if (!twoKnights) {
        const MaybeVerdict verdict = bishopPairRookToMove();
        if (verdict) return *verdict;
        return bishopKnightRookToMove();
    }
    return twoKnightsRookToMove();
}

// Steps 2 onwards, once the position is quiet: the two knights first,
// then by who is to move.
DrawVerdict TwoMinorsRules::verdict() const {
    if (twoKnights) {
        const MaybeVerdict verdict = twoKnightsEitherToMove();
        if (verdict) return *verdict;
    }
    return minorToMove ? minorSideToMove() : rookSideToMove();
}

} // namespace

// The verdict with its deciding rule.
DrawVerdict twoMinorsKRVerdict(const EndgameContext &context) {
    // 1. Checks and attacked men are settled by the search.
    if (!isQuietPosition(context.board)) return noDrawBy(1);
    return TwoMinorsRules(context.board, context.tables).verdict();
}

} // namespace zel
