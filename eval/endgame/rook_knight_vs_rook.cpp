// Draw recogniser of king, rook and knight against king and rook.
//
// The ending is drawn in most positions. The strong side wins when it takes
// the defending rook (a fork, a skewer, a rook left without a safe square) or
// mates the defending king on the edge or in a corner; the rule list names
// those patterns by the placement of the five men and declares every other
// position a draw. Its steps are grouped below by who is to move and where
// the defending king stands.
//
// The steps are tested in the order of their numbers and the first that
// fires decides. A verdict carries the number of that step; a sub-step joins
// its digits to its step's, so 8.1 (the knight check against a king in ring
// 1) is 81 and 18.3 is 183.
#include "board/board.h"
#include "eval/endgame/recogniser_kit.h"
#include "eval/endgame/recognisers.h"

namespace zel {

namespace {

// The rule list of rook and knight against rook after its first two steps:
// SK, SR and N the strong side's king, rook and knight, DK and DR the
// defender's, all on the real board, with the sets the steps share.
class KrnkrRules {
  public:
    KrnkrRules(const Board &b, const EvalTables &tables)
        : kit(b.attackTables, tables), men(b, W_KNIGHT) {
        sk = men.strongKing;
        sr = men.strongRook;
        n = men.minor;
        dk = men.defendingKing;
        dr = men.defendingRook;
        occupancy = b.occupiedSquares;
        skAround = kit.kingAtt(sk);
        dkAround = kit.kingAtt(dk);
        nJumps = kit.knightAtt(n);
        srAttacks = kit.rookAtt(sr, occupancy);
        drAttacks = kit.rookAtt(dr, occupancy);
        covered = nJumps | skAround | srAttacks;
        knightChecks = nJumps & kit.knightAtt(dk);
        knightHitsRook = nJumps & kit.knightAtt(dr);
        drHitsDkSteps = (drAttacks & dkAround) != 0;
        srHitsDkSteps = (srAttacks & dkAround) != 0;
        dkBehindKnight = in(dk, kit.behind(sr, n) & kit.ortho(sr));
    }

    // The verdict of steps 3 to 20, with the step that decided.
    DrawVerdict verdict() const;

  private:
    DrawVerdict strongToMove() const;
    MaybeVerdict strongWinsRook() const;
    MaybeVerdict strongDkInRing1() const;
    MaybeVerdict strongDkOnEdge() const;
    bool knightNetsEdgeKing() const;
    MaybeVerdict strongDkCornerOrCentre() const;
    MaybeVerdict strongDkNearSk() const;
    DrawVerdict defenderToMove() const;
    MaybeVerdict defenderDkOnEdge() const;

    RecogniserKit kit;
    RookAndMinorMen men;
    int sk, sr, n, dk, dr;
    Bitboard occupancy, skAround, dkAround, nJumps, srAttacks, drAttacks;
    // Squares the strong side holds: knight jumps, king steps, rook attacks.
    Bitboard covered;
    // Squares from which the knight would check DK, or attack DR.
    Bitboard knightChecks, knightHitsRook;
    bool drHitsDkSteps, srHitsDkSteps;
    // DK behind the knight on a line of SR: the knight moves with check from
    // the rook.
    bool dkBehindKnight;
};

// Steps 3 to 14 for the strong side to move, 15 to 20 for the defender.
DrawVerdict KrnkrRules::verdict() const {
    return men.strongToMove ? strongToMove() : defenderToMove();
}

// Steps 3 to 14, the strong side to move: the rook won at once, then the
// mating nets by where DK stands; none of them, a draw.
DrawVerdict KrnkrRules::strongToMove() const {
    if (const MaybeVerdict rookWon = strongWinsRook()) return *rookWon;
    if (const MaybeVerdict ring1 = strongDkInRing1()) return *ring1;
    if (const MaybeVerdict edge = strongDkOnEdge()) return *edge;
    if (const MaybeVerdict cornerOrCentre = strongDkCornerOrCentre()) return *cornerOrCentre;
    if (const MaybeVerdict nearSk = strongDkNearSk()) return *nearSk;
    // 14. No winning pattern.
    return drawBy(14);
}

// Steps 3 to 7: DK cornered, or DK or DR won by an attack, a fork, a
// discovered attack, a skewer, or a rook left without a safe square.
MaybeVerdict KrnkrRules::strongWinsRook() const {
    // 3. DK in a corner, or DK or DR attacked.
    if (in(dk, CORNERS) || ((bit(dk) | bit(dr)) & covered)) return noDrawBy(3);
    // 4. A knight fork of DK and DR.
    if (knightChecks & kit.knightAtt(dr)) return noDrawBy(4);
    // 5. DK or DR behind the knight on a line of SR, and the knight can
    //    jump with an attack on one of them.
    if (((bit(dk) | bit(dr)) & kit.behind(sr, n) & kit.ortho(sr)) &&
        (nJumps & (kit.knightAtt(dk) | kit.knightAtt(dr))))
        return noDrawBy(5);
    // 6. A rook skewer of DK and DR.
    if (srAttacks & kit.behind(dr, dk) & kit.ortho(dr)) return noDrawBy(6);
    // 7. DR has no safe square away from SK.
    if (!(drAttacks & ~covered & ~bit(dk) & ~kit.zone2(sk))) return noDrawBy(7);
    return std::nullopt;
}

// Step 8: DK in ring 1, one step from the edge, netted by a knight check,
// by SR on the edge with DR tied to the kings, or by SK close in the centre.
MaybeVerdict KrnkrRules::strongDkInRing1() const {
    if (!in(dk, RING1)) return std::nullopt;
    // 8.1 The knight can check: DK with a step on a line of SR; or DR
    //     guarding an edge step of DK, SR hitting DK's steps and SK three
    //     away; or every free square of DR off DK's lines on the colour
    //     of the knight's square.
    if (knightChecks &&
        ((dkAround & kit.ortho(sr)) ||
         ((drAttacks & EDGE & dkAround) && srHitsDkSteps && kit.dist(sk, dk) == 3) ||
         !(drAttacks & ~colourOf(n) & ~kit.ortho(dk) & ~bit(n) & ~bit(sr) & ~covered)))
        return noDrawBy(81);
    // 8.2 SR on the edge, N near SK on its colour, DR held to a square
    //     next to both kings.
    if (in(sr, EDGE) && in(n, colourOf(sk) & kit.zone2(sk)) && (drAttacks & dkAround & skAround))
        return noDrawBy(82);
    // 8.3 SK in the centre close to DK, with DR on the edge or the knight
    //     near SK, or DR on a ring-2 cross square of SK's colour away from SK.
    if (in(sk, CENTRE_BLOCK & kit.zone2(dk))) {
        if (in(dr, EDGE) || kit.dist(sk, n) < 3) return noDrawBy(83);
        if (in(dr, RING2_CROSS_SQUARES & colourOf(sk) & ~kit.zone2(sk))) return noDrawBy(83);
    }
    // 8.4 DK in a corner block with DR beside it on the edge, a knight
    //     check ready and SK on the centre cross in the centre.
    if (in(dk, CORNER_BLOCKS) && in(dr, dkAround & EDGE) && knightChecks &&
        in(sk, CROSS & CENTRE_BLOCK))
        return noDrawBy(84);
    return std::nullopt;
}

// Step 9: DK on the edge, mated or losing its rook to the knight or to SR.
MaybeVerdict KrnkrRules::strongDkOnEdge() const {
    if (!in(dk, EDGE)) return std::nullopt;
    // 9.1 The knight near DK or able to check it, and the net closes.
    if ((knightChecks || kit.dist(n, dk) < 4) && knightNetsEdgeKing()) return noDrawBy(91);
    // 9.2 SK holds an inner square on DK's lines next to DK; or DR
    //     guards DK's steps and the knight can attack DR.
    if (((skAround & kit.ortho(dk) & kit.zone2(dk) & INNER) && kit.dist(dk, n) < 6) ||
        (drHitsDkSteps && knightHitsRook))
        return noDrawBy(92);
    // 9.3 DR guards DK's steps and the knight can check.
    if (drHitsDkSteps && knightChecks) return noDrawBy(93);
    // 9.4 SR near DK, DR guarding DK's steps with N beside DR on its line.
    if ((srAttacks & kit.zone2(dk)) && drHitsDkSteps && in(n, kit.kingAtt(dr) & kit.ortho(dr)))
        return noDrawBy(94);
    // 9.5 DK in the middle of its edge with none of the men in the centre.
    if (in(dk, EDGE_CROSS_SQUARES) && !((bit(dk) | bit(dr) | bit(n) | bit(sr)) & CENTRE_BLOCK))
        return noDrawBy(95);
    return std::nullopt;
}

// The tests of step 9.1, the knight near the king on the edge: the knight
// can attack DR; SR hits DK's steps with SK close; DK has no free inner
// step; DR hits DK's steps with no free diagonal step of DK near DR; the
// knight can discover a check from SR; the knight between DR and DK with SR
// on that line; SR near DK with DR on DK's steps; DK boxed in its corner
// block, or there with SK three and DR five away; knight and DR both on the
// edge near DK.
bool KrnkrRules::knightNetsEdgeKing() const {
    if (knightHitsRook || (srHitsDkSteps && kit.dist(sk, dk) < 4) ||
        !(dkAround & INNER & ~covered & ~kit.zone2(sk)) ||
        (!(dkAround & kit.diag(dk) & ~covered & kit.zone2(dr)) && drHitsDkSteps) || dkBehindKnight)
        return true;
    if (in(dk, kit.behind(dr, n)) && (srAttacks & kit.behind(dr, n))) return true;
    if ((srAttacks & kit.zone2(dk)) && drHitsDkSteps) return true;
    if (in(dk, CORNER_BLOCKS)) {
        if (!(dkAround & ~CORNER_BLOCKS & ~covered)) return true;
        if (kit.dist(sk, dk) == 3 && kit.dist(dk, dr) == 5) return true;
    }
    return in(n, EDGE & kit.zone2(dk)) && in(dr, EDGE & kit.zone2(dk));
}

// Steps 10 to 12: DK in a corner block with a step on SR's line, DK in the
// outer band against SK on an inner corner, DK in the centre block checked.
MaybeVerdict KrnkrRules::strongDkCornerOrCentre() const {
    // 10. DK in a corner block with a step on a line of SR.
    if (in(dk, CORNER_BLOCKS) && (dkAround & kit.ortho(sr))) return noDrawBy(10);
    // 11. SK on an inner corner with SR beside it on the edge, DK in the
    //     outer band and N on a ring-1 cross square.
    if (!in(dk, CENTRE_BLOCK) && in(sk, INNER_CORNER_SQUARES) && in(sr, skAround & EDGE) &&
        in(dk, OUTER_BAND) && in(n, RING1_CROSS_SQUARES))
        return noDrawBy(11);
    // 12. DK in the centre block with a knight check ready: both rooks
    //     hitting DK's steps with SK three away, or SK near with the knight
    //     on a line of SR.
    if (in(dk, CENTRE_BLOCK)) {
        if (drHitsDkSteps && srHitsDkSteps && kit.dist(sk, dk) == 3 && knightChecks)
            return noDrawBy(12);
        if (kit.dist(sk, dk) < 4 && knightChecks && in(n, kit.ortho(sr))) return noDrawBy(12);
    }
    return std::nullopt;
}

// Step 13: DK within two squares of SK, where the knight and the two kings
// box DK in or win DR.
MaybeVerdict KrnkrRules::strongDkNearSk() const {
    if (!in(dk, kit.zone2(sk))) return std::nullopt;
    // 13.1 N beyond DR seen from DK on a diagonal of DK, near DK.
    if (in(n, kit.behind(dk, dr) & kit.diag(dk) & kit.zone2(dk))) return noDrawBy(131);
    // 13.2 Knight checks, discovered attacks and a knight on the edge
    //      beside DK on an inner corner.
    if ((knightChecks && srHitsDkSteps && kit.dist(dk, dr) < 6) ||
        (kit.dist(n, dk) < 4 && knightHitsRook) || (dkBehindKnight && colour(dr) != colour(n)) ||
        ((drAttacks & kit.kingAtt(n)) && !(drAttacks & skAround) && (dkAround & nJumps)) ||
        (in(dk, INNER_CORNER_SQUARES) && in(n, dkAround & kit.ortho(dk) & EDGE) && !srHitsDkSteps &&
         !(drAttacks & kit.zone2(dk))))
        return noDrawBy(132);
    // 13.3 DR on a rank next to DK's: every step of DK off those two
    //      ranks is covered.
    if ((rank(dk) - rank(dr) == 1 || rank(dr) - rank(dk) == 1) &&
        !(dkAround & ~(rankOf(dk) | rankOf(dr)) & ~covered))
        return noDrawBy(133);
    // 13.4 The same with files.
    if ((file(dk) - file(dr) == 1 || file(dr) - file(dk) == 1) &&
        !(dkAround & ~(fileOf(dk) | fileOf(dr)) & ~covered))
        return noDrawBy(134);
    return std::nullopt;
}

// Steps 15 to 20, the defender to move: a strong man hanging, DK with no
// free step, DK cornered or on the edge in a net, SK on the edge with the
// knight beside it; none of them, a draw.
DrawVerdict KrnkrRules::defenderToMove() const {
    // 15. DR attacks the knight or SR.
    if (drAttacks & (bit(n) | bit(sr))) return noDrawBy(15);
    // 16. DK has no free step.
    if (!(dkAround & ~covered)) return noDrawBy(16);
    // 17. DK in a corner with SK near, and the knight near or attacking DR.
    if (in(dk, CORNERS) && kit.dist(dk, sk) < 4 && (kit.dist(dk, n) < 5 || in(dr, nJumps)))
        return noDrawBy(17);
    if (const MaybeVerdict edge = defenderDkOnEdge()) return *edge;
    // 19. SK on the edge with the knight beside it and DK near; SK in a
    //     corner with SR on the edge.
    if (in(sk, EDGE) && in(n, skAround) && kit.dist(sk, dk) < 3) return noDrawBy(19);
    if (in(sk, CORNERS) && in(sr, EDGE) &&
        (in(n, kit.kingAtt(sr) & kit.ortho(sr)) ||
         ((dkAround & kit.zone2(sk)) && (srAttacks & kit.kingAtt(n)))))
        return noDrawBy(19);
    // 20. No winning pattern.
    return drawBy(20);
}

// Step 18: the defender to move with DK on the edge, caught by SK close and
// the knight near, or boxed beside or in its corner.
MaybeVerdict KrnkrRules::defenderDkOnEdge() const {
    if (!in(dk, EDGE)) return std::nullopt;
    const int dn = kit.dist(dk, n);
    // 18.1 The knight near or able to check, SK close: DK with no free
    //      inner step, DR attacked by the knight or in a corner, or none of
    //      DR, N and SR off the outer band.
    if ((dn < 4 || knightChecks) && in(sk, kit.zone2(dk))) {
        if (!(dkAround & INNER & ~covered & ~bit(dr)) || in(dr, nJumps) || in(dr, CORNERS))
            return noDrawBy(181);
        if (!((bit(dr) | bit(n) | bit(sr)) & INNER)) return noDrawBy(181);
    }
    // 18.2 DK in a corner block beside the corner.
    if (in(dk, CORNER_BLOCKS & ~CORNERS)) {
        if (in(sr, CORNER_BLOCKS) && in(n, srAttacks)) return noDrawBy(182);
        if (kit.dist(dk, sk) < 4 && in(dr, nJumps) && in(sk, nJumps) &&
            in(sr, kit.ortho(sk) & kit.ortho(dk) & kit.zone2(sk)))
            return noDrawBy(182);
        if ((kit.knightAtt(dk) & LONG_DIAGONALS) && dn >= 3 && dn <= 5) return noDrawBy(182);
    }
    // 18.3 DK in the corner.
    if (in(dk, CORNERS)) {
        if (dn == 3 && kit.dist(dk, sr) == 4 && kit.dist(dk, sk) == 4 &&
            !((bit(sk) | bit(dr) | bit(n) | bit(sr)) & CENTRE_BLOCK))
            return noDrawBy(183);
        if (in(sk, RING3) && (drAttacks & kit.ortho(sk) & kit.ortho(dk)) && in(dr, nJumps) &&
            knightChecks && srHitsDkSteps)
            return noDrawBy(183);
    }
    // 18.4 SK on a ring-2 cross square with the knight near.
    if (in(sk, RING2_CROSS_SQUARES) && in(n, kit.zone2(sk)) && kit.dist(sk, dk) < 5 &&
        kit.dist(dk, dr) < 6 && (dkAround & kit.ortho(sr)) && in(dr, OUTER_BAND))
        return noDrawBy(184);
    return std::nullopt;
}

} // namespace

// Steps 1 and 2 here, the rest by the rules.
DrawVerdict krnkrVerdict(const EndgameContext &context) {
    // 1. The side to move is in check.
    if (context.board.currentState().inCheck) return noDrawBy(1);
    // 2. The rook duel itself is lost.
    if (!krkrVerdict(context).draw) return noDrawBy(2);
    return KrnkrRules(context.board, context.tables).verdict();
}

} // namespace zel
