// Draw recogniser of king, rook and bishop against king and rook.
//
// A theoretical draw but for the rook lost at once (pins, forks, skewers, a
// rook with no safe square) and the defending king caught in a mating net,
// mostly on the edge (the Philidor-type positions). The steps below tell the
// safe defensive set-ups from the lost ones by the placement of the five men;
// they are grouped by who is to move, where the defending king stands and the
// distance d between the two kings.
//
// The steps are numbered in the order they are tried: 1 to 4 for either side
// to move, 10 to 53 with the strong side to move, 70 to 98 with the defender
// to move; the gaps between the numbers separate the groups. The tests of one
// step are numbered after a dot, and a verdict carries the number of the test
// that decided with the dot dropped: 26.2, the second test of step 26, is 262,
// and 29.10 is 2910. The first step that decides ends the list; a step that
// says "no draw unless" declares no draw when its condition fails. Squares
// next to a king are its steps; "near" is within two squares, "far" outside
// that 5 x 5 box; the rings count inwards from the edge (ring 0) to the four
// centre squares (ring 3), as the kit's square sets name them.
#include "board/board.h"
#include "eval/endgame/recogniser_kit.h"
#include "eval/endgame/recognisers.h"

namespace zel {

namespace {

// The position's men and the sets the steps share. SK, SR and B are the
// strong side's king, rook and bishop, DK and DR the defender's.
class KrbkrRules {
  public:
    KrbkrRules(const Board &board, const EvalTables &tables)
        : kit(board.attackTables, tables), men(board, W_BISHOP), sk(men.strongKing),
          sr(men.strongRook), b(men.minor), dk(men.defendingKing), dr(men.defendingRook),
          d(kit.dist(sk, dk)) {
        const Bitboard occupancy = board.occupiedSquares;
        skAround = kit.kingAtt(sk);
        dkAround = kit.kingAtt(dk);
        drAround = kit.kingAtt(dr);
        srAttacks = kit.rookAtt(sr, occupancy);
        drAttacks = kit.rookAtt(dr, occupancy);
        bAttacks = kit.bishopAtt(b, occupancy);
        covered = skAround | bAttacks | srAttacks;
        farFromSk = ~kit.zone2(sk);
        srHitsDkSteps = (srAttacks & dkAround) != 0;
        drHitsDkSteps = (drAttacks & dkAround) != 0;
    }

    // 3. The bishop pins DR against DK.
    bool bishopPinsRook() const { return in(b, kit.behind(dk, dr) & kit.diag(dk)); }

    bool strongSideToMove() const { return men.strongToMove; }
    DrawVerdict strongToMove() const;
    DrawVerdict defenderToMove() const;

  private:
    MaybeVerdict strongCommon() const;
    DrawVerdict strongDkOffEdge() const;
    MaybeVerdict strongDkOnInnerCorner() const;
    MaybeVerdict strongDkOffEdgeNear() const;
    DrawVerdict strongDkOffEdgeDistanceTwo() const;
    DrawVerdict strongDkOnEdge() const;
    MaybeVerdict strongDkOnEdgeNear() const;
    DrawVerdict strongDkOnEdgeDistanceFour() const;
    MaybeVerdict defenderDkOnEdge() const;
    MaybeVerdict defenderDistanceTwo() const;
    MaybeVerdict defenderDistanceThree() const;
    MaybeVerdict defenderDistanceThreeSkOnRing2Cross() const;
    MaybeVerdict defenderDistanceThreeSkInCentre() const;
    MaybeVerdict defenderDistanceFour() const;
    MaybeVerdict defenderDkOffEdge() const;

    // True when the square stands beyond y seen from x on a line of x's kind:
    // a rank or file for a rook at x, a diagonal for a bishop at x.
    bool beyondOnRookLine(int square, int x, int y) const {
        return in(square, kit.behind(x, y) & kit.ortho(x));
    }
    bool beyondOnBishopLine(int square, int x, int y) const {
        return in(square, kit.behind(x, y) & kit.diag(x));
    }

    RecogniserKit kit;
    RookAndMinorMen men;
    int sk, sr, b, dk, dr;
    int d; // king distance between SK and DK
    Bitboard skAround, dkAround, drAround;
    Bitboard srAttacks, drAttacks, bAttacks;
    Bitboard covered;   // next to SK, or attacked by B or SR
    Bitboard farFromSk; // outside SK's 5 x 5 box
    bool srHitsDkSteps, drHitsDkSteps;
};

// Steps 10 to 53: the strong side to move.
DrawVerdict KrbkrRules::strongToMove() const {
    const MaybeVerdict verdict = strongCommon();
    if (verdict) return *verdict;
    // 18. DK on the edge: step 40, else step 20.
    return in(dk, EDGE) ? strongDkOnEdge() : strongDkOffEdge();
}

// Steps 10 to 17, the tactics of the strong side; none when no step decides.
MaybeVerdict KrbkrRules::strongCommon() const {
    // 10. SK in the centre.
    if (in(sk, RING3)) {
        // 10.1 DK near outside the centre block.
        if ((d < 3 || (d == 3 && in(dk, EDGE))) && !in(dk, CENTRE_BLOCK)) return noDrawBy(101);
        // 10.2 SK has a step on a line of DK, the bishop near.
        if ((skAround & kit.ortho(dk)) && in(b, kit.zone2(sk))) return noDrawBy(102);
        // 10.3 DR a knight's move from SK in the centre next to the bishop's
        //      line, DK on an edge flank or inner corner square.
        if (in(dr, kit.knightAtt(sk) & CENTRE_BLOCK) &&
            in(b, CENTRE_BLOCK & ~LONG_DIAGONALS & ~skAround) &&
            in(dr, kit.zone2(b) & kit.ortho(b)) && in(sr, (LONG_DIAGONALS & ~RING3) | OUTER_BAND) &&
            in(dk, EDGE_FLANK_SQUARES | INNER_CORNER_SQUARES))
            return noDrawBy(103);
    }
    // 11. No draw unless the bishop neither attacks DR, nor forks DK and DR,
    //     nor skewers one of them behind SR.
    if (in(dr, bAttacks) ||
        (bAttacks & kit.diag(dr) & kit.diag(dk) & ~(bit(sk) | bit(b) | bit(sr))) ||
        ((bit(dk) | bit(dr)) & kit.behind(b, sr) & kit.diag(b)))
        return noDrawBy(11);
    // 12. DK or DR behind the bishop on a line of SR: a discovered attack.
    const Bitboard behindBishop = kit.behind(sr, b) & kit.ortho(sr);
    if ((bit(dk) | bit(dr)) & behindBishop) {
        if (((bit(dk) | bit(dr)) & colourOf(b)) || (in(dk, behindBishop) && in(dr, behindBishop)))
            return noDrawBy(12);
    }
    // 13. DK behind SK on a line of SR: a discovered check by the king.
    if (beyondOnRookLine(dk, sr, sk)) {
        if (!(dkAround & ~(bAttacks | drAttacks | kit.zone2(sk))) &&
            (bAttacks & dkAround & drAttacks))
            return noDrawBy(13);
        if (beyondOnBishopLine(dr, b, sk)) return noDrawBy(13);
    }
    // 14. DK behind SK on a diagonal of the bishop.
    if (beyondOnBishopLine(dk, b, sk)) {
        if (beyondOnBishopLine(dr, b, dk) || (drAround & skAround)) return noDrawBy(14);
        if (in(dr, srAttacks) &&
            !(dkAround & drAround &
              ~(srAttacks | (kit.behind(b, sk) & kit.diag(b)) | kit.zone2(sk))))
            return noDrawBy(14);
    }
    // 15-16. A rook skewer of DK and DR that is guarded, or that wins DR
    //        standing two squares off on the bishop's colour.
    const Bitboard skewer = srAttacks & kit.behind(dr, dk) & kit.ortho(dr);
    if (skewer & (skAround | bAttacks)) return noDrawBy(15);
    if (skewer && kit.dist(dr, dk) == 2 && colour(b) == colour(dr)) return noDrawBy(16);
    // 17. DR has no free square away from SK.
    if (!(drAttacks & ~covered & farFromSk & ~bit(dk))) return noDrawBy(17);
    return std::nullopt;
}

// Steps 20 to 29: the strong side to move, DK off the edge.
DrawVerdict KrbkrRules::strongDkOffEdge() const {
    // 20. DK in ring 1 a knight's move from SK, caught between rook, DR and
    //     the bishop.
    if (in(dk, RING1 & kit.knightAtt(sk)) && (dkAround & INNER & kit.ortho(sr)) &&
        in(dr, dkAround & kit.ortho(dk) & farFromSk) &&
        (bAttacks & dkAround & kit.diag(dk) & kit.zone2(sk) & INNER))
        return noDrawBy(20);
    // 21. SR attacks DR and covers, with SK, every square that guards it.
    if (in(dr, srAttacks) && (bAttacks & kit.diag(dk)) &&
        !(dkAround & drAround & ~(srAttacks | skAround)))
        return noDrawBy(21);
    // 22. DK in ring 1 beside DR with no room away from SK.
    if (in(dk, RING1 & drAround & kit.ortho(dr)) && (bAttacks & kit.diag(dk)) && in(dr, INNER) &&
        !(dkAround & farFromSk & ~(bit(dr) | kit.ortho(dr) | kit.ortho(sr))))
        return noDrawBy(22);
    // 23. DR guards DK's last free steps and the bishop hits DR's diagonal.
    if (drHitsDkSteps && (bAttacks & kit.diag(dr)) && in(dk, kit.zone2(sk)) &&
        !(dkAround & ~covered & ~kit.ortho(dk) & ~kit.diag(dr) & ~drAttacks))
        return noDrawBy(23);
    // 24. SK near DK, SR on a line next to DK, DR far on a line off SK's box.
    if (in(sk, kit.zone2(dk)) && (dkAround & kit.ortho(sr)) &&
        (dkAround & farFromSk & kit.ortho(dr)) && kit.dist(dk, dr) > 4)
        return noDrawBy(24);
    // 25. DK on the centre cross with the rooks a board apart.
    if (in(dk, CROSS) && (dkAround & farFromSk & kit.ortho(dr)) && kit.dist(sr, dr) == 7 &&
        (bAttacks & dkAround & kit.diag(dk) & ~kit.ortho(dr) & ~skAround))
        return noDrawBy(25);
    // 26. DK on an inner corner square.
    if (in(dk, INNER_CORNER_SQUARES)) {
        const MaybeVerdict verdict = strongDkOnInnerCorner();
        if (verdict) return *verdict;
    }
    // 27. SK within 3 of DK.
    if (d < 4) {
        const MaybeVerdict verdict = strongDkOffEdgeNear();
        if (verdict) return *verdict;
    }
    // 28. d not 2: a draw.
    if (d != 2) return drawBy(28);
    return strongDkOffEdgeDistanceTwo();
}

// Step 26: the strong side to move, DK on an inner corner square; none when
// no test decides.
MaybeVerdict KrbkrRules::strongDkOnInnerCorner() const {
    // 26.1 DK boxed in towards the centre.
    if (!(dkAround & INNER & ~(covered | bit(dr)))) return noDrawBy(261);
    // 26.2 SK near DK: DR on a step of DK; DK behind the bishop seen from DR,
    //      far from it, with SR next to the bishop; the bishop beside SK on the
    //      cross off SK's colour with DR far from DK and on a line next to SK; the
    //      bishop near SK on the cross on SK's colour with DR a knight's move from
    //      SK there; or SK on a ring-2 cross square.
    if (in(sk, kit.zone2(dk))) {
        if (drHitsDkSteps) return noDrawBy(262);
        if (in(dk, kit.behind(dr, b)) && kit.dist(dk, b) > 3 && (srAttacks & kit.kingAtt(b)))
            return noDrawBy(262);
        if (in(b, skAround & CROSS) && colour(b) != colour(sk) && (skAround & kit.ortho(dr)) &&
            kit.dist(dk, dr) > 4 && kit.dist(dk, sr) > 3)
            return noDrawBy(262);
        if (in(b, CROSS & colourOf(sk) & kit.zone2(sk)) && in(dr, kit.knightAtt(sk) & CROSS) &&
            (kit.zone2(dk) & kit.ortho(sr)))
            return noDrawBy(262);
        if (in(sk, RING2_CROSS_SQUARES)) return noDrawBy(262);
    }
    // 26.3 DR beside DK on a corner-side square with the bishop near it
    //      on the edge.
    if (in(dr, dkAround & CORNER_SIDE_SQUARES) && d == 3 && in(b, kit.zone2(dr) & EDGE) &&
        in(b, drAttacks))
        return noDrawBy(263);
    // 26.4 SK three squares from DK: the bishop beside DK masking SR's line with
    //      DR beside SR on the edge, or SK masking SR's line while the bishop
    //      bears on a square beyond DK; then, when SR's line passes no step of
    //      DK or of SK, DR out of the centre; otherwise DR in a corner block, on a
    //      ring-1 flank square, or beside a centre square a knight's move from DK.
    if (d == 3) {
        if (in(dk, kit.behind(sr, b)) && in(b, dkAround) && in(dr, kit.kingAtt(sr) & EDGE))
            return noDrawBy(264);
        if (beyondOnRookLine(dk, sr, sk) && (bAttacks & kit.behind(sk, dk) & kit.ortho(dk)))
            return noDrawBy(264);
        if (!(dkAround & kit.ortho(sr)) || !(skAround & kit.ortho(sr))) {
            if (!in(dr, CENTRE_BLOCK)) return noDrawBy(264);
        } else if (in(dr, CORNER_BLOCKS) || (kit.knightAtt(dk) & drAround & CENTRE_BLOCK) ||
                   in(dr, RING1_FLANK_SQUARES)) {
            return noDrawBy(264);
        }
    }
    return std::nullopt;
}

// Step 27: the strong side to move, DK off the edge within 3 of SK; none when
// no test decides.
MaybeVerdict KrbkrRules::strongDkOffEdgeNear() const {
    // 27.1 DK behind SK seen from SR, the bishop on a long diagonal.
    if (in(sk, RING1 & ~INNER_CORNER_SQUARES) && in(b, LONG_DIAGONALS) && colour(b) != colour(dk) &&
        in(dk, kit.behind(sr, sk)) && (drAttacks & dkAround & INNER))
        return noDrawBy(271);
    // 27.2 SK and B on ring-2 cross squares, DK on an inner corner, DR
    //      attacking the bishop from a ring-2 cross square.
    if (in(sk, RING2_CROSS_SQUARES) && in(dk, INNER_CORNER_SQUARES) && kit.dist(sr, dk) > 3 &&
        in(b, kit.knightAtt(sk) & RING2_CROSS_SQUARES) && in(b, drAttacks) &&
        in(dr, RING2_CROSS_SQUARES))
        return noDrawBy(272);
    // 27.3 DK on a ring-1 flank square, SR and B in a corner, DR on a
    //      corner-side square.
    if (in(sk, RING2_CROSS_SQUARES) && in(dk, RING1_FLANK_SQUARES) && in(sr, CORNER_BLOCKS) &&
        in(b, RING1 & kit.zone2(sr)) && in(dr, CORNER_SIDE_SQUARES))
        return noDrawBy(273);
    // 27.4 SK in the centre: DK on a ring-1 flank square of SK's colour with DR
    //      beside it in the corner block, the bishop on a ring-1 flank square off
    //      SK's colour and SR beside the corner on DK's line; or DK on an inner
    //      corner off SK's colour, SR beside SK on its line, the bishop in the
    //      centre beyond SK, and DR beside the bishop on the cross.
    if (in(sk, RING3)) {
        if (in(dk, RING1_FLANK_SQUARES & colourOf(sk)) && in(dr, dkAround & EDGE & CORNER_BLOCKS) &&
            in(b, RING1_FLANK_SQUARES & ~colourOf(sk)) &&
            in(sr, CORNER_BLOCKS & ~CORNERS & kit.ortho(dk)))
            return noDrawBy(274);
        if (in(dk, INNER_CORNER_SQUARES & ~colourOf(sk)) && in(sr, skAround & kit.ortho(sk)) &&
            in(b, CENTRE_BLOCK & kit.behind(sr, sk)) &&
            in(dr, kit.kingAtt(b) & CROSS & CENTRE_BLOCK))
            return noDrawBy(274);
    }
    return std::nullopt;
}

// Step 29: the strong side to move, DK off the edge two squares from SK.
DrawVerdict KrbkrRules::strongDkOffEdgeDistanceTwo() const {
    // 29.1 SK in ring 1 and DK a knight's move off on the centre cross, DR beside
    //      DK on its line there: SR takes a step of DK that SK does not, and the
    //      bishop bears on a diagonal of DK.
    if (in(sk, RING1) && in(dk, kit.knightAtt(sk) & CROSS & CENTRE_BLOCK) &&
        in(dr, dkAround & kit.ortho(dk) & CROSS) && (srAttacks & dkAround & ~skAround) &&
        (bAttacks & kit.diag(dk)))
        return noDrawBy(291);
    // 29.2 The bishop beside SK in the centre block, SK off the edge, SR on a step
    //      of DK, and DR on a line of DK but attacking nothing next to SK.
    if (in(b, skAround & CENTRE_BLOCK) && in(dr, kit.ortho(dk)) && !(drAttacks & skAround) &&
        srHitsDkSteps && in(sk, INNER))
        return noDrawBy(292);
    // 29.3-29.4 SR and B both hit a step of DK on its lines away from SK.
    const Bitboard sharedHit = srAttacks & dkAround & kit.ortho(dk) & ~skAround & bAttacks;
    if (in(b, CROSS & kit.ortho(sk)) && in(dr, kit.zone2(dk) & kit.ortho(dk)) && sharedHit)
        return noDrawBy(293);
    if (in(sk, RING1 & ~INNER_CORNER_SQUARES) && in(b, skAround & CROSS & CENTRE_BLOCK) &&
        in(dr, dkAround & EDGE) && sharedHit)
        return noDrawBy(294);
    // 29.5 SK on a ring-1 cross square and DK a knight's move away in ring 1.
    if (in(sk, RING1_CROSS_SQUARES) && in(dk, kit.knightAtt(sk) & RING1)) return noDrawBy(295);
    // 29.6 SK and DK near each other on ring-1 cross squares: the bishop beside
    //      SK in ring 1 off the cross with DR next to it on an inner corner, or DK
    //      beyond SK seen from the bishop with both rooks on steps of DK.
    if (in(sk, RING1_CROSS_SQUARES) && in(dk, kit.zone2(sk) & RING1_CROSS_SQUARES)) {
        if (in(b, skAround & RING1 & ~CROSS) && in(dr, kit.kingAtt(b) & INNER_CORNER_SQUARES))
            return noDrawBy(296);
        if (in(dk, kit.behind(b, sk)) && srHitsDkSteps && drHitsDkSteps) return noDrawBy(296);
    }
    // 29.7 SK on a ring-2 diagonal square, DK near it on a ring-1 cross square, a
    //      ring-1 step of DK off the cross hit by both SR and the bishop, and DR
    //      away in the outer band.
    if (in(sk, RING2_DIAGONAL_SQUARES) && in(dk, kit.zone2(sk) & RING1_CROSS_SQUARES) &&
        (dkAround & RING1 & ~CROSS & bAttacks & srAttacks) && in(dr, OUTER_BAND) &&
        kit.dist(sk, dr) > 3)
        return noDrawBy(297);
    // 29.8 SK on a ring-2 cross square and DK a knight's move off on a ring-1
    //      flank square: the bishop on a long diagonal of SK's colour, or SR on the
    //      edge and DR on a ring-2 cross square attacking the bishop, which stands
    //      a knight's move from SK on another.
    if (in(sk, RING2_CROSS_SQUARES) && in(dk, kit.knightAtt(sk) & RING1_FLANK_SQUARES)) {
        if (in(b, LONG_DIAGONALS & colourOf(sk))) return noDrawBy(298);
        if (in(sr, EDGE) && in(b, kit.knightAtt(sk) & RING2_CROSS_SQUARES) && in(b, drAttacks) &&
            in(dr, RING2_CROSS_SQUARES))
            return noDrawBy(298);
    }
    // 29.9 SK on a ring-2 cross square and DK a knight's move off on a ring-1
    //      cross square: the bishop on a long diagonal, DR on the edge, or the
    //      bishop bearing on a centre square beside SK of DK's colour while SR
    //      stands on the edge near SK, or in ring 1 on a line next to SK.
    if (in(sk, RING2_CROSS_SQUARES) && in(dk, kit.knightAtt(sk) & RING1_CROSS_SQUARES)) {
        const Bitboard centreStep = skAround & RING3 & colourOf(dk) & kit.diag(b);
        if (in(b, LONG_DIAGONALS) || in(dr, EDGE) ||
            (in(sr, EDGE) && kit.dist(sk, sr) < 5 && centreStep))
            return noDrawBy(299);
        if (centreStep && in(sr, RING1) && (skAround & kit.ortho(sr))) return noDrawBy(299);
    }
    // 29.10 SK on a ring-2 cross square, DK diagonally off on a ring-1 cross
    //       square, DR in the outer band, SR away from SK, the bishop within 3 of SK.
    if (in(sk, RING2_CROSS_SQUARES) && in(dk, kit.diag(sk) & RING1_CROSS_SQUARES) &&
        in(dr, OUTER_BAND) && !in(sr, kit.zone2(sk)) && kit.dist(sk, b) < 4)
        return noDrawBy(2910);
    // 29.11 SK in the centre with SR on its line: DK on a long diagonal in the
    //       centre block with the bishop beside SR on the edge and DR on an inner
    //       corner, or DK a knight's move off on the cross with DR on a corner-side
    //       square on a diagonal of SK.
    if (in(sk, RING3)) {
        if (in(dk, LONG_DIAGONALS & CENTRE_BLOCK & ~colourOf(sk)) &&
            in(sr, RING1_CROSS_SQUARES & kit.zone2(sk) & kit.ortho(sk)) &&
            in(b, kit.kingAtt(sr) & EDGE_CROSS_SQUARES) && in(dr, INNER_CORNER_SQUARES))
            return noDrawBy(2911);
        if (in(dk, kit.knightAtt(sk) & CROSS & CENTRE_BLOCK) &&
            in(sr, kit.ortho(sk) & CENTRE_BLOCK) && (kit.knightAtt(dk) & CROSS) &&
            in(dr, kit.diag(sk) & CORNER_SIDE_SQUARES))
            return noDrawBy(2911);
    }
    // 29.12 No net around DK: a draw.
    return drawBy(2912);
}

// Steps 40 to 53: the strong side to move, DK on the edge.
DrawVerdict KrbkrRules::strongDkOnEdge() const {
    // 40. No draw unless DK has a free inner step away from SK and the
    //     bishop, and a step far from SK off SR's lines.
    if (!(dkAround & INNER & ~skAround & ~bit(dr) & ~bAttacks) ||
        !(dkAround & farFromSk & ~kit.ortho(sr) & ~bit(dr) & ~bAttacks))
        return noDrawBy(40);
    // 41. DR and B both on DK's steps and the rooks meeting on the outer band.
    if (drHitsDkSteps && (bAttacks & dkAround) && (srAttacks & drAttacks & OUTER_BAND))
        return noDrawBy(41);
    // 42. DR near DK on the edge in a corner block with the bishop beside it.
    if (in(dr, kit.zone2(dk) & EDGE & CORNER_BLOCKS) && in(b, drAround & CORNER_BLOCKS))
        return noDrawBy(42);
    // 43. DR on the edge near DK attacking the bishop beside it, and SR
    //     hitting a square beyond DK far from it.
    if (in(dk, kit.zone2(dr) & CROSS) && in(dr, EDGE) && in(b, drAround & INNER) &&
        in(b, drAttacks) && (srAttacks & kit.behind(dr, dk) & ~kit.zone2(dk)))
        return noDrawBy(43);
    // 44. DK in the corner: lost when SK holds a square near DK that DR does not
    //     guard, or when DR beside DK on the edge of the bishop's colour leaves a
    //     step of DK on SR's line.
    if (in(dk, CORNERS)) {
        if ((skAround & kit.zone2(dk) & ~drAttacks) ||
            (colour(dk) == colour(b) && in(dr, dkAround & EDGE) && (dkAround & kit.ortho(sr))))
            return noDrawBy(44);
        // 44.1 The bishop takes an edge step of DK from three squares off, SR's line
        //      runs next to DK, and DR stands near the bishop on its rank or file.
        if ((bAttacks & EDGE & dkAround) && kit.dist(b, dk) == 3 && (dkAround & kit.ortho(sr)) &&
            in(dr, kit.zone2(b) & kit.ortho(b)))
            return noDrawBy(441);
        // 44.2 SR on a step of DK, DR far off on the centre cross, and the bishop
        //      near SK on the other colour than DK's corner.
        if (srHitsDkSteps && in(dr, CROSS & ~kit.zone2(dk)) && in(b, kit.zone2(sk) & ~colourOf(dk)))
            return noDrawBy(442);
        // 44.3 SK on a long diagonal in the centre, four or more from DK; SR near SK
        //      takes DK's ring-1 step, the bishop beside SR on a ring-2 cross square,
        //      DR on a ring-2 diagonal square.
        if (in(sk, LONG_DIAGONALS & CENTRE_BLOCK) && d >= 4 && (srAttacks & dkAround & RING1) &&
            in(sr, kit.zone2(sk) & ~CROSS & ~CORNER_BLOCKS) &&
            in(b, kit.kingAtt(sr) & RING2_CROSS_SQUARES) && in(dr, RING2_DIAGONAL_SQUARES))
            return noDrawBy(443);
        // 44.4 SK and the bishop on ring-2 cross squares, SR on a step of DK, and DR
        //      off the centre cross and out of the corner blocks.
        if (in(sk, RING2_CROSS_SQUARES) && srHitsDkSteps && in(b, RING2_CROSS_SQUARES) &&
            !in(dr, CROSS | CORNER_BLOCKS))
            return noDrawBy(444);
    }
    // 45. Three edge patterns with the rooks.
    const Bitboard drEdgeDiagonalSteps = drAround & EDGE & kit.diag(b) & kit.diag(dr);
    if ((in(dr, EDGE & kit.ortho(dk)) && (dkAround & kit.ortho(sr)) &&
         (drAround & kit.ortho(sr))) ||
        (in(dr, kit.zone2(dk) & EDGE & kit.ortho(dk)) && in(dk, CROSS) &&
         in(b, drAround & kit.ortho(dr) & INNER) && (skAround & kit.ortho(sr))) ||
        (drHitsDkSteps && (srAttacks & EDGE & kit.ortho(dk) & (skAround | ~kit.zone2(dk))) &&
         kit.dist(dk, dr) == 3 && colour(dr) == colour(b) && drEdgeDiagonalSteps))
        return noDrawBy(45);
    // 46. DK on the centre cross of its edge with both rooks active.
    if (in(dk, CROSS) && drHitsDkSteps && (srAttacks & skAround & INNER) &&
        (drAttacks & EDGE & skAround) && drEdgeDiagonalSteps)
        return noDrawBy(46);
    // 47. DK in a corner block with SK within 4.
    if (in(dk, CORNER_BLOCKS) && d < 5) return noDrawBy(47);
    // 48. d more than 3: step 52.
    if (d <= 3) {
        const MaybeVerdict verdict = strongDkOnEdgeNear();
        if (verdict) return *verdict;
    }
    // 52. d not 4: a draw.
    if (d != 4) return drawBy(52);
    return strongDkOnEdgeDistanceFour();
}

// Steps 49 to 51: DK on the edge within 3 of SK; none when no step decides.
MaybeVerdict KrbkrRules::strongDkOnEdgeNear() const {
    // 49. No draw unless (SR attacks no step of DK, or DR is near DK) and
    //     (SR is not near DK, or DR is near SK).
    if (!((!srHitsDkSteps || kit.dist(dk, dr) < 4) &&
          (!in(sr, kit.zone2(dk)) || kit.dist(sk, dr) < 4)))
        return noDrawBy(49);
    // 50. SK on the centre cross with an inner step near DK.
    if ((skAround & kit.zone2(dk) & INNER) && in(sk, CROSS)) {
        // 50.1 The bishop beside SK on its line on the cross, SR holding a square
        //      next to SK near DK, and DR five or more squares from DK.
        if (in(b, skAround & kit.ortho(sk) & CROSS) && (srAttacks & skAround & kit.zone2(dk)) &&
            kit.dist(dk, dr) >= 5)
            return noDrawBy(501);
        // 50.2 SR near SK on its line, the bishop near both kings, DR on a step of DK.
        if (in(sk, kit.ortho(sr)) && in(sr, kit.zone2(sk)) &&
            in(b, kit.zone2(dk) & kit.zone2(sk)) && drHitsDkSteps)
            return noDrawBy(502);
        // 50.3 The bishop on the cross near SR, SR's line next to DK, and DR
        //      attacking a square next to both the bishop and SR.
        if (in(b, CROSS & kit.zone2(sr)) && (dkAround & kit.ortho(sr)) &&
            (drAttacks & kit.kingAtt(b) & kit.kingAtt(sr)))
            return noDrawBy(503);
        // 50.4 SK has a step off the edge on its own line near DK, and DK is neither
        //      on the centre cross nor in a corner block.
        if ((skAround & kit.ortho(sk) & kit.zone2(dk) & INNER) && !in(dk, CROSS | CORNER_BLOCKS))
            return noDrawBy(504);
    }
    // 51. By SK's square. On a ring-1 cross square: SR in the outer band cutting
    //     along a line next to SK, SR on the edge in a corner block near SK, or
    //     DR in a corner while SR guards the bishop beside it. On a ring-2 cross
    //     square: lost. On a ring-2 diagonal square: DK far on an edge flank,
    //     hemmed in by the bishop, SR and DR, each on its square.
    if (in(sk, RING1_CROSS_SQUARES)) {
        if (in(sr, OUTER_BAND & ~CORNERS) && (skAround & kit.ortho(sr) & OUTER_BAND) &&
            in(dr, EDGE) && kit.dist(sk, sr) < 4)
            return noDrawBy(51);
        if (in(sr, kit.zone2(sk) & EDGE & CORNER_BLOCKS) && kit.dist(dk, dr) == 3 && in(b, INNER))
            return noDrawBy(51);
        if (in(dr, CORNERS) && in(b, kit.kingAtt(sr) & CENTRE_BLOCK) && in(b, srAttacks))
            return noDrawBy(51);
    }
    if (in(sk, RING2_CROSS_SQUARES)) return noDrawBy(51);
    if (in(sk, RING2_DIAGONAL_SQUARES) && in(dk, farFromSk & EDGE_FLANK_SQUARES) &&
        in(b, RING3 & colourOf(dk) & drAttacks) && in(dr, EDGE_CROSS_SQUARES & ~colourOf(dk)) &&
        kit.dist(dk, dr) == 3 && in(sr, kit.zone2(sk) & ~CROSS) &&
        (srAttacks & dkAround & ~CORNER_BLOCKS))
        return noDrawBy(51);
    return std::nullopt;
}

// Step 53: DK on the edge four squares from SK.
DrawVerdict KrbkrRules::strongDkOnEdgeDistanceFour() const {
    // 53.1 SK on the centre cross with an inner square near both kings: SR cuts
    //      DK's inner step with the bishop near on the other colour than DK and DR
    //      far or behind the bishop on SR's line; or DR beside DK on the edge
    //      attacks the bishop off the edge while SR takes a step of DK.
    if ((kit.zone2(dk) & kit.zone2(sk) & INNER) && in(sk, CROSS)) {
        if ((dkAround & INNER & kit.ortho(sr)) && kit.dist(dk, b) < 4 && colour(b) != colour(dk) &&
            (kit.dist(dk, dr) > 4 || in(dr, kit.ortho(sr) & kit.behind(sr, b))))
            return noDrawBy(531);
        if (in(dr, dkAround & EDGE) && srHitsDkSteps && in(b, INNER & drAttacks))
            return noDrawBy(531);
    }
    // 53.2 SK on a ring-1 cross square, DK on an edge flank: the bishop near SK
    //      off the edge, or SR cutting DK's step straight off the edge.
    if (in(sk, RING1_CROSS_SQUARES) && !in(dk, CROSS | CORNER_BLOCKS) &&
        (in(b, kit.zone2(sk) & INNER) || (dkAround & INNER & kit.ortho(sr) & kit.ortho(dk))))
        return noDrawBy(532);
    // 53.3 SK on a ring-1 cross square, DK on the centre cross on SK's colour,
    //      the bishop a knight's move from DK on a long diagonal in the centre, DR
    //      a knight's move from SK on the edge out of the corner blocks.
    if (in(sk, RING1_CROSS_SQUARES) && in(dk, CROSS & colourOf(sk)) &&
        in(b, kit.knightAtt(dk) & LONG_DIAGONALS & CENTRE_BLOCK) &&
        in(dr, kit.knightAtt(sk) & EDGE & ~CORNER_BLOCKS))
        return noDrawBy(533);
    // 53.4 SK on a ring-2 cross square, DK on an edge flank square: the bishop
    //      near DK and off the edge, or, further away, SR in the outer band.
    if (in(sk, RING2_CROSS_SQUARES) && in(dk, EDGE_FLANK_SQUARES)) {
        if (kit.dist(dk, b) < 4 ? in(b, INNER) : in(sr, OUTER_BAND)) return noDrawBy(534);
    }
    // 53.5 SK on a ring-2 cross square, DK on the centre cross off SK's colour:
    //      the bishop near SK in the centre, or DR beside a corner on DK's colour
    //      with SR on SK's colour and the bishop, both in the outer band.
    if (in(sk, RING2_CROSS_SQUARES) && in(dk, CROSS & ~colourOf(sk))) {
        if (in(b, kit.zone2(sk) & CENTRE_BLOCK)) return noDrawBy(535);
        if (in(dr, CORNER_BLOCKS & ~CORNERS & colourOf(dk)) && in(sr, OUTER_BAND & colourOf(sk)) &&
            in(b, OUTER_BAND))
            return noDrawBy(535);
    }
    // 53.6 SK on a ring-2 cross square, DK on the centre cross on SK's colour,
    //      the bishop a knight's move from SK on the cross in the centre, DR near
    //      SK, and SR far from SK in the outer band off the corners.
    if (in(sk, RING2_CROSS_SQUARES) && in(dk, CROSS & colourOf(sk)) &&
        in(b, kit.knightAtt(sk) & CROSS & CENTRE_BLOCK) && in(dr, kit.zone2(sk)) &&
        in(sr, OUTER_BAND & ~CORNERS & farFromSk))
        return noDrawBy(536);
    // 53.7 SK in the centre, DK on an edge flank on SK's colour, the bishop in
    //      the centre block, DR on the edge or a knight's move from DK in ring 1,
    //      and in a corner or off SK's colour.
    if (in(sk, RING3) && in(dk, ~(CROSS | CORNER_BLOCKS) & colourOf(sk)) && in(b, CENTRE_BLOCK) &&
        (in(dr, EDGE) || in(dr, kit.knightAtt(dk) & RING1)) &&
        (in(dr, CORNERS) || colour(dr) != colour(sk)))
        return noDrawBy(537);
    // 53.8 No net around DK: a draw.
    return drawBy(538);
}

// Steps 70 to 98: the defender to move.
DrawVerdict KrbkrRules::defenderToMove() const {
    // 70. The bishop attacks DR and skewers DK or DR behind SR.
    if (in(dr, bAttacks) && ((bit(dk) | bit(dr)) & kit.behind(b, sr) & kit.diag(b)))
        return noDrawBy(70);
    // 71. DK off the edge: step 95.
    const MaybeVerdict verdict = in(dk, EDGE) ? defenderDkOnEdge() : defenderDkOffEdge();
    if (verdict) return *verdict;
    // 97. SK and SR on two corners of one line, the bishop beside SR on the
    //     edge, and a knight's move from SK next to DK.
    if (in(sk, CORNERS) && in(sr, CORNERS) && in(sk, srAttacks) && in(b, kit.kingAtt(sr) & EDGE) &&
        (dkAround & kit.knightAtt(sk)))
        return noDrawBy(97);
    // 98. A draw.
    return drawBy(98);
}

// Steps 72 to 90: the defender to move with DK on the edge; none goes on with
// step 97.
MaybeVerdict KrbkrRules::defenderDkOnEdge() const {
    // 72. DK on the edge and lost: no free step while DR is in the outer band;
    //     DR on the edge beside the bishop while SR hits steps of both DK and DR;
    //     DR cornered beside DK with SK on a ring-2 cross square; DK in a corner
    //     with SK within 3, or within 4 with SR or the bishop closing the net.
    if ((!(dkAround & ~covered & ~bit(dr)) && in(dr, OUTER_BAND)) ||
        (in(dr, EDGE & ~CROSS) && (in(dr, kit.zone2(dk)) || in(dr, CORNERS)) &&
         in(b, drAround & ~CROSS) && srHitsDkSteps && (srAttacks & drAround)) ||
        (in(dr, CORNERS) && in(sk, RING2_CROSS_SQUARES) && in(dk, drAround) &&
         in(b, kit.ortho(dk) & RING1 & ~INNER_CORNER_SQUARES) && srHitsDkSteps) ||
        (in(dk, CORNERS) && d <= 3) ||
        (in(dk, CORNERS) && d == 4 &&
         (((kit.zone2(dk) & kit.ortho(sr)) && kit.dist(dk, b) <= 5) ||
          (in(b, skAround & RING2_CROSS_SQUARES) && in(sr, CROSS & OUTER_BAND & ~kit.ortho(sk)) &&
           in(dr, RING2_CROSS_SQUARES)))))
        return noDrawBy(72);
    // 73. DR on the edge in a corner block near DK, the bishop near DR.
    if (d < 4 && kit.dist(dk, dr) < 4 && in(dr, EDGE & CORNER_BLOCKS) && in(b, kit.zone2(dr)))
        return noDrawBy(73);
    // 74. d more than 3: step 90.
    if (d > 3) return defenderDistanceFour();
    // 75. SK on the centre cross off the edge.
    if (in(sk, CROSS & INNER)) {
        if (in(dr, kit.diag(b)) && colour(b) == colour(dk)) return noDrawBy(75);
        if (kit.dist(dk, b) < 5 && colour(b) != colour(dk) && !in(sr, EDGE)) return noDrawBy(75);
        if (in(dk, CORNER_BLOCKS) && kit.dist(sk, b) < 5 && (in(dr, EDGE) || kit.dist(sk, dr) < 4))
            return noDrawBy(75);
    }
    // 76. SK beside a centre square a knight's move from DK, the bishop attacking
    //     DR close by, SR on a step of DK that SK does not guard, and a square
    //     next to both kings on a rank or file of the bishop.
    if ((skAround & kit.knightAtt(dk) & CENTRE_BLOCK) && in(dr, bAttacks & kit.zone2(b)) &&
        (srAttacks & dkAround & ~skAround) && (dkAround & skAround & kit.ortho(b)))
        return noDrawBy(76);
    // 77. No draw unless DK has a free inner step, or SR attacks no edge
    //     square on DK's lines.
    if (!(dkAround & INNER & ~skAround & ~bit(dr) & ~bAttacks) &&
        (srAttacks & EDGE & kit.ortho(dk)))
        return noDrawBy(77);
    // 78. SK in ring 1 off the cross, diagonally or a knight's move from DK near
    //     it outside the corner blocks; then a step of DK on SR's line, the bishop
    //     attacking DR, or DR in a corner near DK while SR masks a bishop check.
    if (in(dk, kit.zone2(sk) & ~CORNER_BLOCKS) && in(sk, RING1 & ~CROSS) &&
        in(sk, kit.diag(dk) | kit.knightAtt(dk)) &&
        ((dkAround & kit.ortho(sr)) || in(dr, bAttacks) ||
         (in(dr, CORNERS & kit.zone2(dk)) && beyondOnBishopLine(dk, b, sr))))
        return noDrawBy(78);
    // 79. DK on the centre cross of its edge, SK on a ring-1 flank square, DR
    //     near DK on the edge on DK's line, the bishop beside SK on DR's line on
    //     the cross, and SR holding a square next to SK near DK.
    if (in(dk, CROSS) && in(sk, RING1_FLANK_SQUARES) &&
        in(dr, kit.zone2(dk) & kit.ortho(dk) & EDGE) &&
        in(b, skAround & kit.ortho(dr) & CROSS & INNER) && (srAttacks & skAround & kit.zone2(dk)))
        return noDrawBy(79);
    // 80. d not 2: step 84.
    if (d == 2) {
        const MaybeVerdict verdict = defenderDistanceTwo();
        if (verdict) return *verdict;
    }
    // 84. d not 3: step 90.
    if (d == 3) {
        const MaybeVerdict verdict = defenderDistanceThree();
        if (verdict) return *verdict;
    }
    return defenderDistanceFour();
}

// Steps 81 to 83: DK on the edge two squares from SK; none goes on with step 84.
MaybeVerdict KrbkrRules::defenderDistanceTwo() const {
    // 81. DK in a corner block: the bishop masks a rook check on DK while DR is
    //     tied to the kings, or the bishop stands on DK's colour while DR guards
    //     no inner step of DK.
    if (in(dk, CORNER_BLOCKS)) {
        if (beyondOnRookLine(dk, sr, b) && (drAttacks & (skAround | dkAround))) return noDrawBy(81);
        if (colour(b) == colour(dk) && !(drAttacks & dkAround & INNER)) return noDrawBy(81);
    }
    // 82. SK on a ring-2 diagonal square.
    if (in(sk, RING2_DIAGONAL_SQUARES)) {
        // 82.1 DK a knight's move from SK: lost.
        if (in(dk, kit.knightAtt(sk))) return noDrawBy(821);
        // 82.2 DK on a diagonal of SK off the long diagonals: SR and the bishop share
        //      an edge step of DK off the cross, or a ring-1 step on DK's line on the
        //      cross that DR cannot cover; or SR cuts DK while DR stands on a
        //      corner-side square on DK's line, or near SK on the cross with the
        //      bishop beside it.
        if (in(dk, kit.diag(sk) & ~LONG_DIAGONALS)) {
            if (dkAround & EDGE & ~CROSS & bAttacks & srAttacks) return noDrawBy(822);
            if ((dkAround & kit.ortho(dk) & CROSS & RING1 & bAttacks & srAttacks) &&
                !(drAttacks & kit.ortho(dk) & INNER & ~bAttacks))
                return noDrawBy(822);
            if (in(dk, kit.behind(b, sk)) && (srAttacks & skAround & dkAround) && !in(sr, CROSS) &&
                in(dr, CORNER_SIDE_SQUARES & kit.ortho(dk)))
                return noDrawBy(822);
            if ((srAttacks & dkAround & ~CROSS) && in(dr, kit.zone2(sk) & CROSS & OUTER_BAND) &&
                in(b, drAround & OUTER_BAND))
                return noDrawBy(822);
        }
    }
    // 83. SK not on a ring-2 cross square: step 84. On one, DK a knight's move
    //     from SK is lost.
    if (!in(sk, RING2_CROSS_SQUARES)) return std::nullopt;
    if (in(dk, kit.knightAtt(sk))) return noDrawBy(83);
    // 83.1 DK beside a corner.
    if (in(dk, kit.zone2(sk) & CORNER_BLOCKS & ~CORNERS)) {
        if (in(dr, RING1 & ~CROSS) && (dkAround & kit.ortho(dr)) && kit.dist(sk, dr) == 4 &&
            ((bAttacks & EDGE & dkAround) || in(b, EDGE & ~CORNER_BLOCKS)))
            return noDrawBy(831);
        if (in(dr, CROSS | CORNERS) && in(b, EDGE & ~CROSS) && kit.dist(sk, b) == 5)
            return noDrawBy(831);
    }
    // 83.2 DK on an edge flank square.
    if (in(dk, kit.zone2(sk) & ~CORNER_BLOCKS & ~CROSS)) {
        if (srHitsDkSteps &&
            ((dkAround & RING1 & kit.diag(b)) || in(b, skAround & kit.ortho(sk) & RING1)))
            return noDrawBy(832);
        if (in(sr, EDGE) && (kit.dist(sk, sr) == 4 || in(sr, CORNERS)) && kit.dist(dk, sr) > 3 &&
            in(b, CROSS & CENTRE_BLOCK) &&
            in(dr, kit.knightAtt(sk) & ~CROSS & (EDGE | INNER_CORNER_SQUARES)))
            return noDrawBy(832);
    }
    // 83.3 No net: on with step 84.
    return std::nullopt;
}

// Steps 85 to 87: DK on the edge three squares from SK; none goes on with step 90.
MaybeVerdict KrbkrRules::defenderDistanceThree() const {
    // 85.1 DK in a corner block on the bishop's colour: a step of DK on a line of
    //      either rook, or the bishop near DK with DR out of the centre.
    if (in(dk, CORNER_BLOCKS) && colour(b) == colour(dk) &&
        ((dkAround & (kit.ortho(sr) | kit.ortho(dr))) ||
         (kit.dist(dk, b) < 4 && !in(dr, CENTRE_BLOCK))))
        return noDrawBy(851);
    // 85.2 DK on an edge flank: SR on the edge with the bishop near SK and DR on
    //      the edge or SR on a step of DK; DR in a corner near DK; or the bishop
    //      beside SK attacking DR close by with SR beside SK on the edge.
    if (!in(dk, CORNER_BLOCKS | CROSS)) {
        if (in(sr, EDGE) && kit.dist(sk, b) < 5 && (in(dr, EDGE) || srHitsDkSteps))
            return noDrawBy(852);
        if (in(dr, CORNERS & kit.zone2(dk))) return noDrawBy(852);
        if (in(dr, bAttacks & kit.zone2(b)) && in(sr, skAround & EDGE & ~CROSS) && in(b, skAround))
            return noDrawBy(852);
    }
    // 85.3 SK on a ring-1 cross square, DK on the centre cross of its edge: off
    //      SK's colour with DR beside DK on the edge and the bishop beside SK on
    //      its line in the centre; on SK's colour with SR on a corner-side square,
    //      the bishop beside SK on the cross and DR on DK's edge line.
    if (in(sk, RING1_CROSS_SQUARES)) {
        if (in(dk, CROSS & ~colourOf(sk)) && in(dr, dkAround & EDGE & ~CORNER_BLOCKS) &&
            in(b, skAround & kit.ortho(sk) & CENTRE_BLOCK))
            return noDrawBy(853);
        if (in(dk, CROSS & colourOf(sk)) && in(sr, CORNER_SIDE_SQUARES) &&
            in(b, skAround & CROSS) && in(dr, kit.ortho(dk) & EDGE))
            return noDrawBy(853);
    }
    // 85.4 SK not on a ring-2 cross square: step 87.
    if (in(sk, RING2_CROSS_SQUARES)) {
        const MaybeVerdict verdict = defenderDistanceThreeSkOnRing2Cross();
        if (verdict) return *verdict;
    }
    return defenderDistanceThreeSkInCentre();
}

// Step 86: DK on the edge three squares from SK on a ring-2 cross square; none
// goes on with step 87.
MaybeVerdict KrbkrRules::defenderDistanceThreeSkOnRing2Cross() const {
    // 86.1 DK beside the corner, SR on a step of DK inside the corner block, an
    //      edge step of DK on the bishop's diagonal, and DR in the outer band.
    if (in(dk, CORNER_BLOCKS & ~CORNERS) && (srAttacks & dkAround & CORNER_BLOCKS) &&
        (dkAround & EDGE & kit.diag(b)) && in(dr, OUTER_BAND))
        return noDrawBy(861);
    // 86.2 DK in a corner block or on the centre cross: step 86.5.
    if (!in(dk, CORNER_BLOCKS | CROSS)) {
        // 86.3 DK on an edge flank: SR on a step of DK and a step of DK on the
        //      bishop's diagonal, or the bishop beside SK on its line with DR near
        //      DK on the edge.
        if (srHitsDkSteps && (dkAround & kit.diag(b))) return noDrawBy(863);
        if (in(b, skAround & kit.ortho(sk)) && in(dr, kit.zone2(dk) & EDGE)) return noDrawBy(863);
        // 86.4 No draw when the bishop can check DK from a centre square a
        //      knight's move from SK while DR stands on an inner corner or the
        //      cross, or when DR guards DK from an edge cross square while SR, on a
        //      diagonal of DK in the centre, masks a bishop check.
        const bool noCentreCheck = !(CENTRE_BLOCK & kit.knightAtt(sk) & kit.diag(b) & kit.diag(dk));
        const bool drAway = !in(dr, INNER_CORNER_SQUARES | CROSS);
        const bool noEdgeCrossGuard = !in(dr, dkAround & EDGE_CROSS_SQUARES);
        const bool srOffDkDiagonal = !in(sr, kit.diag(dk) & CROSS & CENTRE_BLOCK);
        const bool dkNotBehindSr = !beyondOnBishopLine(dk, b, sr);
        if (!((noCentreCheck || drAway) && (noEdgeCrossGuard || srOffDkDiagonal || dkNotBehindSr)))
            return noDrawBy(864);
    }
    // 86.5 DK on the centre cross of its edge on SK's colour: SR in a corner
    //      block cutting DK's steps, with the bishop near SK and DR out of the
    //      centre or a knight's move from SK; or SR on the edge with SK beside a
    //      long-diagonal centre square and DR off the cross.
    if (in(dk, CROSS & colourOf(sk))) {
        if (in(sr, CORNER_BLOCKS & ~kit.ortho(dk)) && (dkAround & kit.ortho(sr)) &&
            in(b, kit.zone2(sk) & INNER) && (!in(dr, CENTRE_BLOCK) || in(dr, kit.knightAtt(sk))))
            return noDrawBy(865);
        if (in(sr, EDGE) && (skAround & LONG_DIAGONALS & CENTRE_BLOCK) && !in(dr, CROSS))
            return noDrawBy(865);
    }
    return std::nullopt;
}

// Step 87: DK on the edge three squares from SK in the centre; none goes on
// with step 90.
MaybeVerdict KrbkrRules::defenderDistanceThreeSkInCentre() const {
    // 87. SK not in ring 3: step 90.
    if (!in(sk, RING3)) return std::nullopt;
    // 87.1 The bishop beside SK with both rooks in the outer band, DR off the
    //      cross; or DK off SK's lines with the bishop off the edge near DR.
    if (in(b, skAround) && in(dr, OUTER_BAND & ~CROSS) && in(sr, OUTER_BAND)) return noDrawBy(871);
    if (!in(dk, kit.ortho(sk)) && in(b, INNER) && kit.dist(b, dr) <= 2) return noDrawBy(871);
    // 87.2 DK on a line of SK: the bishop beside SK with SR's line near DK; or
    //      DR on DK's edge line off the cross, SR on an inner corner and the
    //      bishop in ring 1 or 2, all on DK's colour.
    if (in(dk, kit.ortho(sk))) {
        if (in(b, skAround) && (kit.zone2(dk) & kit.ortho(sr))) return noDrawBy(872);
        if (in(dr, EDGE & ~CROSS & kit.ortho(dk) & colourOf(dk)) &&
            in(sr, INNER_CORNER_SQUARES & colourOf(dk)) && in(b, (RING1 | RING2) & colourOf(dk)))
            return noDrawBy(872);
    }
    // 87.3 DK on the centre cross of its edge on SK's colour, SR on a corner-side
    //      square on a step of DK, DR in the outer band; or DK on an edge flank,
    //      SR in the outer band, the bishop and DR both within 3 of SK.
    if (in(dk, CROSS & colourOf(sk)) && in(sr, CORNER_SIDE_SQUARES) && srHitsDkSteps &&
        in(dr, OUTER_BAND))
        return noDrawBy(873);
    if (!in(dk, CORNER_BLOCKS | CROSS) && in(sr, OUTER_BAND) && kit.dist(sk, b) <= 3 &&
        kit.dist(sk, dr) <= 3)
        return noDrawBy(873);
    // 87.4 DK on an edge flank off SK's colour, SR near SK in ring 1, the bishop
    //      in the centre, and DR on SK's line on the edge on SK's colour.
    if (!in(dk, CORNER_BLOCKS | CROSS) && colour(dk) != colour(sk) &&
        in(sr, kit.zone2(sk) & RING1) && in(b, RING3) &&
        in(dr, kit.ortho(sk) & EDGE & colourOf(sk)))
        return noDrawBy(874);
    // 87.5 No net: on with step 90.
    return std::nullopt;
}

// Step 90: DK on the edge four squares from SK; other distances and no net go on
// with step 97.
MaybeVerdict KrbkrRules::defenderDistanceFour() const {
    if (d != 4) return std::nullopt;
    // 90.1 SK on a ring-1 cross square, DK in a corner block with DR beside it on
    //      the edge, SR a knight's move from DK on a ring-1 cross square, and the
    //      bishop beside SK on the cross in the centre.
    if (in(sk, RING1_CROSS_SQUARES) && in(dk, CORNER_BLOCKS) &&
        in(dr, dkAround & EDGE & ~CORNERS) && in(sr, kit.knightAtt(dk) & RING1_CROSS_SQUARES) &&
        in(b, skAround & CROSS & CENTRE_BLOCK))
        return noDrawBy(901);
    // 90.2 SK on a ring-1 cross square, DK on an edge flank, DR in the corner
    //      near DK, the bishop a knight's move from SK in the centre guarding SR
    //      in ring 1, three squares from DK.
    if (in(sk, RING1_CROSS_SQUARES) && !in(dk, CORNER_BLOCKS | CROSS) &&
        in(dr, CORNERS & kit.zone2(dk)) && in(b, kit.knightAtt(sk) & RING3) &&
        in(sr, RING1 & bAttacks) && kit.dist(dk, sr) == 3)
        return noDrawBy(902);
    // 90.3 SK in the centre, DK on its edge off the cross: DR in the corner
    //      beside DK with the bishop in ring 1 and SR in the outer band; or the
    //      bishop and SR off SK's colour while DR stands on the edge off the cross.
    if (in(sk, RING3)) {
        if (!in(dk, CROSS | CORNERS) && in(dr, dkAround & CORNERS) &&
            in(b, RING1 & ~LONG_DIAGONALS & ~CROSS) && in(sr, OUTER_BAND & ~CROSS))
            return noDrawBy(903);
        if (!in(dk, CORNER_BLOCKS | CROSS) && in(b, CENTRE_BLOCK & ~colourOf(sk)) &&
            in(sr, OUTER_BAND & ~colourOf(sk)) && kit.dist(sr, b) < 4 && in(dr, EDGE & ~CROSS) &&
            kit.dist(sk, dr) == 4)
            return noDrawBy(903);
        if (!in(dk, CORNER_BLOCKS | CROSS) && in(sr, OUTER_BAND & ~CROSS & ~colourOf(sk)) &&
            in(b, CROSS & CENTRE_BLOCK & ~colourOf(sk)) && in(dr, EDGE & ~CROSS & ~colourOf(sk)))
            return noDrawBy(903);
    }
    // 90.4 No net: on with step 97.
    return std::nullopt;
}

// Step 95: the defender to move with DK off the edge; none goes on with step 97.
MaybeVerdict KrbkrRules::defenderDkOffEdge() const {
    // 95.1 SK on a ring-2 cross square, DK near it on an inner corner: DR near
    //      DK, or DR two squares from SK on the cross with the bishop beside SK
    //      near DK or sharing a centre diagonal square with DK.
    if (in(sk, RING2_CROSS_SQUARES) && in(dk, kit.zone2(sk) & INNER_CORNER_SQUARES)) {
        if (in(dr, kit.zone2(dk))) return noDrawBy(951);
        if (in(dr, kit.zone2(sk) & ~skAround & CROSS & INNER)) {
            if (in(b, skAround & kit.zone2(dk) & CROSS & CENTRE_BLOCK)) return noDrawBy(951);
            if (RING3 & kit.diag(b) & kit.diag(dk)) return noDrawBy(951);
        }
    }
    // 95.2 SK in the centre, DK near it on an inner corner, DR near SK on a
    //      ring-1 cross square, and the bishop near SK on the cross in ring 1 or 2
    //      off SK's colour.
    if (in(sk, RING3) && in(dk, kit.zone2(sk) & INNER_CORNER_SQUARES) &&
        in(dr, kit.zone2(sk) & RING1_CROSS_SQUARES) &&
        in(b, kit.zone2(sk) & CROSS & (RING1 | RING2) & ~colourOf(sk)))
        return noDrawBy(952);
    return std::nullopt;
}

} // namespace

// Steps 1 to 4 here, the rest by who is to move.
DrawVerdict krbkrVerdict(const EndgameContext &context) {
    // 1. The side to move is in check.
    if (context.board.currentState().inCheck) return noDrawBy(1);
    // 2. The rook duel itself is lost.
    if (!krkrVerdict(context).draw) return noDrawBy(2);
    const KrbkrRules rules(context.board, context.tables);
    // 3. The bishop pins DR against DK.
    if (rules.bishopPinsRook()) return noDrawBy(3);
    // 4. Strong side to move: step 10; defender to move: step 70.
    return rules.strongSideToMove() ? rules.strongToMove() : rules.defenderToMove();
}

} // namespace zel
