// Draw recognisers of the rook endings: king and rook against king and rook,
// and king, rook and pawn against king and rook.
//
// KRKR is a draw unless the side to move wins the other rook at once or the
// other king is caught in a mating net; the same test, on the two kings and
// the two rooks alone, is the first filter of every rook ending with one more
// man. KRPKR is a draw only when the defence stands in one of the classic
// set-ups: the king on or next to the queening square with the rook cutting
// the pawn side along a rank, the king in front of the pawn, or the attacking
// king shut in the corner in front of its rook pawn.
//
// Both lists are tested in the order of their numbered steps and the first
// step that fires decides. A verdict carries the number of that step; a
// sub-step joins its digits to its step's, so in KRPKR 9.1 (the first of the
// set-ups known to win) is 91 and 12.3 is 123.
#include "board/board.h"
#include "eval/endgame/recogniser_kit.h"
#include "eval/endgame/recognisers.h"

namespace zel {

using namespace squares;

namespace {
// True when the king stands on an edge square other than a corner and the
// rook on the line next to that edge (rank 2 for rank 1, file g for file h
// ...): the king can be mated on its edge. Each edge is its own test.
bool rookBesideKingsEdge(int king, int rook) {
    if (in(king, CORNERS)) return false;
    return (rank(king) == 1 && rank(rook) == 2) || (rank(king) == 8 && rank(rook) == 7) ||
           (file(king) == 1 && file(rook) == 2) || (file(king) == 8 && file(rook) == 7);
}

// The rule list of rook against rook over one position, in the side to
// move's view: "my" men are the side to move's, "other" the opponent's; the
// rest of the board only blocks lines.
class KrkrRules {
  public:
    KrkrRules(const Board &b, const EvalTables &tables) : kit(b.attackTables, tables) {
        me = b.sideToMove;
        other = me ^ 1;
        myKing = b.kingSquares[me];
        otherKing = b.kingSquares[other];
        myRook = manOf(b, me, W_ROOK);
        otherRook = manOf(b, other, W_ROOK);
        occupancy = b.occupiedSquares;
        inCheck = b.currentState().inCheck != 0;
    }

    // The verdict of the list, with the step that decided.
    DrawVerdict verdict() const;

  private:
    RecogniserKit kit;
    int me, other, myKing, otherKing, myRook, otherRook;
    Bitboard occupancy;
    bool inCheck;
};

// Steps 1 to 12 look for a rook won at once or a king caught in a mating
// net, from the side to move's view; none of them, a draw.
DrawVerdict KrkrRules::verdict() const {
    // 1. The other rook hangs: undefended and attacked.
    if (!kit.adjacent(otherKing, otherRook) && in(otherRook, kit.rookAtt(myRook, occupancy)))
        return noDrawBy(1);
    // 2. Our king can take the other rook.
    if (kit.adjacent(myKing, otherRook)) return noDrawBy(2);
    // 3. Our rook behind our king on a line from the other king, the other
    //    rook close: the king steps aside with a discovered attack.
    if (in(myRook, kit.behind(otherKing, myKing) & kit.ortho(myKing)) &&
        kit.dist(myKing, otherRook) < 3)
        return noDrawBy(3);
    // 4. The other rook on a line through our king beyond it, our rook far:
    //    the king shields while the rook skewers.
    if (kit.dist(myKing, myRook) > 2 &&
        in(otherRook, kit.behind(myRook, myKing) & kit.ortho(myKing)))
        return noDrawBy(4);
    // 5. The other king attacks our rook.
    if (kit.adjacent(otherKing, myRook)) return noDrawBy(5);
    // 6. We are checked with our king on its edge and our rook far on the
    //    line next to it.
    if (inCheck && kit.dist(myKing, myRook) > 3 && rookBesideKingsEdge(myKing, myRook))
        return noDrawBy(6);
    // 7. The same picture for the other side, with no check needed.
    if (kit.dist(otherKing, otherRook) > 3 && rookBesideKingsEdge(otherKing, otherRook))
        return noDrawBy(7);
    // 8. A rook check beyond the other king, seen from its rook, would skewer
    //    king and rook (whether our rook gets there is not asked).
    if (kit.dist(otherKing, otherRook) > 2 &&
        (kit.behind(otherRook, otherKing) & kit.rookAtt(otherKing, occupancy) &
         (~kit.kingAtt(otherKing) | kit.kingAtt(myKing))))
        return noDrawBy(8);
    // 9. The kings in opposition on a rank or file.
    if (kit.sharedSquares(myKing, otherKing) == 3) return noDrawBy(9);
    // 10. The other king on the edge with our king near.
    if (in(otherKing, EDGE) &&
        ((kit.dist(myKing, otherRook) < 4 && kit.dist(myKing, otherKing) < 4) ||
         kit.dist(myKing, otherKing) < 3))
        return noDrawBy(10);
    // 11. Our king checked on the edge with the other king near.
    if (in(myKing, EDGE) && kit.dist(myKing, otherKing) < 3 && inCheck) return noDrawBy(11);
    // 12. Our king in a corner with the other king near.
    if (in(myKing, CORNERS) && kit.dist(myKing, otherKing) < 3) return noDrawBy(12);
    // 13. Nothing is lost: a draw.
    return drawBy(13);
}

// The rule list of rook and pawn against rook over one position, in the
// frame where the pawn side plays White toward rank 8: P the pawn, PK and PR
// its king and rook, DK and DR the defender's, with the sets the steps share.
// "Pawn side to move" is the real side to move; the rook duel of step 16
// reads the real position.
class KrpkrRules {
  public:
    explicit KrpkrRules(const EndgameContext &endgameContext)
        : context(endgameContext), kit(endgameContext.board.attackTables, endgameContext.tables),
          frame(endgameContext.board, endgameContext.board.pieceBoards[W_PAWN] ? WHITE : BLACK) {
        p = frame.man(WHITE, W_PAWN);
        pk = frame.man(WHITE, W_KING);
        pr = frame.man(WHITE, W_ROOK);
        dk = frame.man(BLACK, W_KING);
        dr = frame.man(BLACK, W_ROOK);
        pawnSideToMove = frame.whiteToMove();
        inCheck = frame.inCheck();
        promo = A8 + file(p) - 1;
        pre = promo - 8;
        pawnFile = fileOf(p);
        pAttacks = kit.whitePawnAtt(p);
        pkAround = kit.kingAtt(pk);
        dkAround = kit.kingAtt(dk);
        prLines = kit.ortho(pr);
        drLines = kit.ortho(dr);
        dkLines = kit.ortho(dk);
        covered = pAttacks | prLines | pkAround;
        skewerBehindPk = prLines & kit.behind(pr, pk) & ~pkAround & drLines;
        dkInFrontShouldered =
            in(dk, kit.ahead(p) & kit.zone2(p)) && in(pk, kit.zone2(dk) & ~kit.ahead(dk));
    }

    // The verdict of the list, with the step that decided.
    DrawVerdict verdict() const;

  private:
    MaybeVerdict defenderFirstLook() const;
    MaybeVerdict pawnSideFirstLook() const;
    MaybeVerdict pawnSideTactics() const;
    MaybeVerdict pawnSideWinningSetUps() const;
    MaybeVerdict pawnSideKingFarAhead() const;
    MaybeVerdict defenceOutOfPlace() const;
    bool attackingKingShutInCorner() const;
    DrawVerdict defenderToMove() const;
    MaybeVerdict pawnSideThreats() const;
    MaybeVerdict classicDefences() const;
    bool kingRaceExcepted() const;
    DrawVerdict pawnSideToMoveLast() const;

    const EndgameContext &context; // the rook duel of step 16 reads the real position
    RecogniserKit kit;
    Frame frame;
    int p, pk, pr, dk, dr;
    bool pawnSideToMove, inCheck;
    int promo; // the queening square
    int pre;   // the square before it
    Bitboard pawnFile, pAttacks, pkAround, dkAround, prLines, drLines, dkLines;
    // What the pawn side holds: the pawn's attacks, the rook's lines on an
    // empty board and the king's steps.
    Bitboard covered;
    // Squares beyond PK on a line of PR, out of PK's reach and on a line of
    // DR: a rook check there skewers king and rook.
    Bitboard skewerBehindPk;
    // DK ahead of P on its file within 2 of it, PK within 2 of DK but not
    // ahead of DK on its file: the defending king in front of the pawn is
    // pushed aside.
    bool dkInFrontShouldered;
};

// Steps 1 to 14 by who is to move, the corner trap and the rook duel, then
// the defences (steps 17 to 31) or the last tactics (32 to 37).
DrawVerdict KrpkrRules::verdict() const {
    const MaybeVerdict firstLook = pawnSideToMove ? pawnSideFirstLook() : defenderFirstLook();
    if (firstLook) return *firstLook;
    // 15. The attacking king shut in the corner in front of its rook pawn.
    if (attackingKingShutInCorner()) return drawBy(15);
    // 16. The rook duel itself is lost (read on the real board).
    if (!krkrVerdict(context).draw) return noDrawBy(16);
    return pawnSideToMove ? pawnSideToMoveLast() : defenderToMove();
}

// Steps 1 and 2, the defender to move: the king already on the queening
// square in front of a pawn on the seventh, or a defending man en prise.
MaybeVerdict KrpkrRules::defenderFirstLook() const {
    // 1. The pawn on the seventh with the defending king on the queening
    //    square and no tactic for the pawn side.
    if (!inCheck && rank(p) == 7 && dk == promo && rank(pk) <= 5 &&
        !(in(pk, CORNERS) && kit.dist(pk, dk) <= 3) && !skewerBehindPk && !kit.adjacent(dk, pr) &&
        !in(pr, drLines) &&
        !(in(pk, EDGE_CROSS_SQUARES) && (in(dr, EDGE) || rank(dr) == 7) && in(pr, EDGE) &&
          (pkAround & prLines)))
        return drawBy(1);
    // 2. The defending king attacked, or next to the pawn or the rook, or
    //    the pawn or the rook on a line of the defending rook.
    if (in(dk, covered) || ((bit(p) | bit(pr)) & (dkAround | drLines))) return noDrawBy(2);
    return std::nullopt;
}

// Steps 3 to 14, the pawn side to move: its tactics, the set-ups known to
// win, its king far up the board, and a defence standing out of place.
MaybeVerdict KrpkrRules::pawnSideFirstLook() const {
    if (const MaybeVerdict tactic = pawnSideTactics()) return tactic;
    if (const MaybeVerdict setUp = pawnSideWinningSetUps()) return setUp;
    if (const MaybeVerdict kingAhead = pawnSideKingFarAhead()) return kingAhead;
    return defenceOutOfPlace();
}

// Steps 3 to 8: a defending man is won, PK is caught in a mating net, or the
// defending king and rook stand where a rook check or a pawn move wins.
MaybeVerdict KrpkrRules::pawnSideTactics() const {
    // 3. The defending king or rook attacked.
    if ((bit(dk) | bit(dr)) & covered) return noDrawBy(3);
    // 4. PK on a line of DR with no flight square: every step is next
    //    to DK, on P or PR, or on a line of DR.
    if (in(pk, drLines) && !(pkAround & ~(dkAround | bit(p) | bit(pr) | drLines)))
        return noDrawBy(4);
    // 5. The defender's king and rook side by side with a covered square
    //    diagonally below both; or the defending king exposed (edge, or PK
    //    close on its lines or a knight's move off on P's rank next to P)
    //    with a square next to DR on a line of DK.
    const bool besideOverPawn = rank(dk) == rank(dr) && in(p, kit.adjFiles(dk)) &&
                                in(p, kit.adjFiles(dr)) && rank(p) < rank(dk) &&
                                (kit.blackPawnAtt(dk) & kit.blackPawnAtt(dr) & covered);
    const bool dkExposed = in(dk, EDGE) || in(pk, kit.zone2(dk) & dkLines) ||
                           (rank(pk) == rank(p) && in(pk, kit.knightAtt(dk)) &&
                            kit.adjacent(pk, p) && in(pk, kit.zone2(dk)));
    if (besideOverPawn || (dkExposed && (kit.kingAtt(dr) & dkLines))) return noDrawBy(5);
    // 6. P right below DK and guarded by PK, DR on the rank above DK.
    if (p + 8 == dk && kit.adjacent(p, pk) && rank(dr) == rank(dk) + 1) return noDrawBy(6);
    // 7. DR near PK and the pawn next to DR on its line, off the edge.
    if (in(dr, kit.zone2(pk)) && in(p, INNER & kit.kingAtt(dr) & drLines)) return noDrawBy(7);
    // 8. DR on the edge beside DK on its line: no draw when PK has a step
    //    on a line of both rooks.
    if (in(dr, EDGE) && in(dk, kit.kingAtt(dr) & drLines) && (pkAround & drLines & prLines))
        return noDrawBy(8);
    return std::nullopt;
}

// Step 9: set-ups the pawn side is known to win, told by the placement of
// the men.
MaybeVerdict KrpkrRules::pawnSideWinningSetUps() const {
    // 9.1 DR on the edge beside the pawn, the pawn supported, DK off its file.
    if (in(dr, EDGE) && in(p, INNER & kit.kingAtt(dr) & drLines) && in(p, kit.zone2(pk)) &&
        file(dk) != file(p))
        return noDrawBy(91);
    // 9.2 PK and PR side by side on rank 1, the pawn above PR, DR on rank 2.
    if (rank(pk) == 1 && rank(pr) == 1 && kit.adjacent(pk, pr) && p == pr + 8 && rank(dr) == 2)
        return noDrawBy(92);
    // 9.3 PK and PR on the edge, DK in the centre close to all three.
    if (in(pk, EDGE) && in(pr, EDGE & kit.zone2(pk)) &&
        in(dk, CENTRE_BLOCK & kit.zone3(p) & kit.zone3(pr) & kit.zone2(pk)) &&
        rank(pr) == rank(p) && (pkAround & drLines))
        return noDrawBy(93);
    // 9.4 DK a knight's move ahead of P while PK holds a square P attacks
    //     or a knight's move from P that DK does not reach.
    if (in(dk, kit.frontSpan(p) & kit.knightAtt(p)) &&
        ((pAttacks | kit.knightAtt(p)) & (bit(pk) | pkAround) & ~dkAround) &&
        (rank(dr) <= rank(pk) + 3 || rank(pk) > 2))
        return noDrawBy(94);
    // 9.5 DK at distance 3 of P on a neighbouring file while PK holds a
    //     square a knight's move from P that DK does not reach.
    if (in(dk, kit.zone3(p) & ~kit.zone2(p) & kit.adjFiles(p)) &&
        (kit.knightAtt(p) & (bit(pk) | pkAround) & ~dkAround) && rank(dr) <= 2 * rank(pk))
        return noDrawBy(95);
    // 9.6 The pawn at home with PK far up: DK right in front of the pawn
    //     and shouldered aside, or DK on rank 6 with DR on rank 7, away from
    //     PK and far from PR.
    if (rank(pk) > 3 && rank(p) == 2 &&
        ((dk == p + 8 && in(pk, kit.zone2(dk) & ~kit.ahead(dk))) ||
         (rank(dk) == 6 && rank(dr) == 7 && !in(dr, kit.zone2(pk)) && kit.dist(pr, dr) > 3)))
        return noDrawBy(96);
    // 9.7 PK on rank 5 shouldering DK on rank 4 in front of the pawn.
    if (rank(pk) == 5 && rank(p) < 4 && rank(dk) == 4 && dkInFrontShouldered) return noDrawBy(97);
    // 9.8 PK beyond rank 5 with the pawn low: DK in front of the pawn
    //     shouldered aside, or DK near PK with the pawn lower still.
    if (rank(pk) > 5 && rank(p) < 5 &&
        (dkInFrontShouldered ||
         (rank(p) < 4 && (rank(pr) < 7 || rank(dr) == 8) && in(dk, kit.zone3(pk)))))
        return noDrawBy(98);
    // 9.9 PK on rank 5 ahead of its pawn: the pawn at home with DK on rank 6
    //     and DR above rank 3, or DK a knight's move ahead of PK with DR on
    //     rank 4, 5 or 8.
    if (rank(pk) == 5 &&
        ((rank(p) == 2 && rank(dk) == 6 && rank(dr) > 3) ||
         (!in(pk, EDGE) && rank(p) < 6 && in(dk, kit.frontSpan(pk) & kit.knightAtt(pk)) &&
          (rank(dr) == 4 || rank(dr) == 5 || rank(dr) == 8))))
        return noDrawBy(99);
    return std::nullopt;
}

// Steps 10 to 12: PK on rank 6, 7 or 8, far ahead of its pawn, keeping the
// defending king away while the pawn walks up.
MaybeVerdict KrpkrRules::pawnSideKingFarAhead() const {
    // 10. PK on rank 6: the pawn at home with PR high, or DK on the back
    //     rank with the pawn low.
    if (rank(pk) == 6 && ((rank(p) == 2 && rank(pr) > 5) || (rank(dk) == 8 && rank(p) < 5)))
        return noDrawBy(10);
    // 11. PK on rank 7: the pawn low with DK high, or the pawn lower still
    //     with PR high.
    if (rank(pk) == 7 && ((rank(p) < 5 && rank(dk) > 5) || (rank(p) < 4 && rank(pr) > 5)))
        return noDrawBy(11);
    // 12. PK on the back rank.
    if (rank(pk) == 8) {
        // 12.1 The pawn on rank 4 with DK high, or with DK on rank 6 off the
        //      pawn's file and PR on rank 5 or 8.
        if (rank(p) == 4) {
            if (rank(dk) > 6) return noDrawBy(121);
            if (rank(dk) == 6 && file(dk) != file(p) && (rank(pr) == 5 || rank(pr) == 8))
                return noDrawBy(121);
        }
        // 12.2 The pawn on rank 5, PR on 6, DK on 8 off the pawn's file, DR
        //      on 5.
        if (rank(p) == 5 && rank(pr) == 6 && rank(dk) == 8 && rank(dr) == 5 && file(p) != file(dk))
            return noDrawBy(122);
        // 12.3 DK a knight's move from PK on d6 or e6 with DR on rank 5; or
        //      PK beside its corner with DK and the pawn close to each other.
        if ((!in(pk, CORNERS) && rank(p) < 6 && in(dk, kit.knightAtt(pk) & CROSS & RANK_6) &&
             rank(dr) == 5) ||
            (in(pk, CORNER_BLOCKS & ~CORNERS) && in(dk, kit.zone2(pk)) &&
             (rank(p) == 4 || rank(p) == 5) && rank(dr) >= 4 && rank(dr) <= 6 &&
             in(p, kit.zone2(dk))))
            return noDrawBy(123);
    }
    return std::nullopt;
}

// Steps 13 and 14: the defending king and rook badly placed against a
// supported pawn.
MaybeVerdict KrpkrRules::defenceOutOfPlace() const {
    // 13. A knight pawn with DR on the edge next to its file and DK high.
    if ((file(p) == 2 || file(p) == 7) && in(dr, EDGE & kit.adjFiles(p)) && rank(dk) > 6 &&
        rank(dr) < 6 && in(p, kit.zone2(pk)))
        return noDrawBy(13);
    // 14. DR right above DK on the pawn's file near PK, or PK on rank 5
    //     with DK on the back rank and DR off rank 6.
    if ((rank(dr) == rank(dk) + 1 && in(dk, kit.zone2(pk)) && file(dk) == file(p)) ||
        (rank(pk) == 5 && rank(dk) == 8 && rank(dr) != 6))
        return noDrawBy(14);
    return std::nullopt;
}

// Step 15, the defender to move: a rook pawn on rank 4 or higher with PK
// shut in the corner of its file, DK guarding its way out along rank 7.
bool KrpkrRules::attackingKingShutInCorner() const {
    return !pawnSideToMove && (file(p) == 1 || file(p) == 8) && rank(p) >= 4 &&
           in(pk, CORNERS & pawnFile) && !in(dk, kit.zone2(pk)) && rank(dr) != 8 &&
           !(pkAround & INNER & prLines) &&
           (RANK_7 & dkAround & ~bit(dr) & kit.knightAtt(pk) & ~prLines);
}

// Steps 17 to 31, the defender to move after the rook duel: the pawn side's
// threats first, then the classic defences; none of them, no draw.
DrawVerdict KrpkrRules::defenderToMove() const {
    if (const MaybeVerdict threat = pawnSideThreats()) return *threat;
    if (const MaybeVerdict defence = classicDefences()) return *defence;
    // 31. No known defence.
    return noDrawBy(31);
}

// Steps 17 to 22: the pawn side wins though the defender is to move (PK
// safe from checks, a skewer, the knight pawn and sixth-rank patterns).
MaybeVerdict KrpkrRules::pawnSideThreats() const {
    // 17. PK on the edge with no free inner step, or PR on the edge on a
    //     line of P and PK guarding the pawn.
    if (in(pk, EDGE)) {
        if (!(pkAround & INNER & ~kit.zone2(dk) & ~bit(p) & ~bit(pr))) return noDrawBy(17);
        if (in(pr, EDGE & kit.ortho(p) & kit.ortho(pk)) && in(p, kit.zone2(pr)))
            return noDrawBy(17);
    }
    // 18. PK in ring 1 with PR and P diagonally next to it, DK close in
    //     the centre: no draw when DR has a line with PK beyond its reach.
    if (in(pk, RING1) && in(pr, pkAround & kit.diag(pk)) && in(p, pkAround & kit.diag(pk)) &&
        in(dk, kit.zone2(pk) & CENTRE_BLOCK) && (~pkAround & drLines & kit.ortho(pk)))
        return noDrawBy(18);
    // 19. A skewer square beyond PK: no draw unless PR has a guard square
    //     next to PK off their common lines.
    if (skewerBehindPk && !(kit.kingAtt(pr) & pkAround & ~bit(p) & ~(kit.ortho(pk) & prLines)))
        return noDrawBy(19);
    // 20. The rooks a board apart and PK with no step but on P, the files
    //     of PR and PK, or next to DK.
    if (kit.dist(pr, dr) == 7 && kit.dist(pk, pr) == 4 && kit.dist(pk, dr) >= 3 &&
        !(pkAround & ~(bit(p) | fileOf(pr) | fileOf(pk) | dkAround)))
        return noDrawBy(20);
    // 21. A knight pawn on b5 or g5 with PK beside it in the centre and DK
    //     off its file: DR in a corner near the pawn with PR on the seventh,
    //     or DR on the edge with a line through the edge square beside P.
    if (p == B5 || p == G5) {
        const int edgeBeside = p == B5 ? A5 : H5;
        if (((pkAround & kit.kingAtt(p) & kit.ortho(p) & CENTRE_BLOCK) &&
             in(dr, CORNERS & kit.zone3(p)) && file(dk) != file(p) && rank(pr) == 7) ||
            (in(pk, kit.kingAtt(p) & kit.ortho(p) & CENTRE_BLOCK) && in(dr, EDGE) &&
             file(dk) != file(p) && in(edgeBeside, drLines)))
            return noDrawBy(21);
    }
    // 22. The pawn on rank 6 guarded from below attacks DR.
    if (rank(p) == 6 && pk + 8 == p && rank(pr) == 6 && in(dr, pAttacks) && file(dk) != file(p))
        return noDrawBy(22);
    return std::nullopt;
}

// Steps 23 to 30: the known drawing set-ups (the Philidor defence, the king
// in front of the pawn, the king nearer the pawn, the king at the queening
// square).
MaybeVerdict KrpkrRules::classicDefences() const {
    // 23. The Philidor defence: DK at the queening square (or the one
    //     before) with DR free on the third rank from the pawn side's view.
    if ((rank(p) < 7 && rank(pk) < 6 && kit.dist(dk, promo) < 2 && (RANK_6 & drLines & ~covered)) ||
        (rank(p) < 5 && rank(pk) < 5 && kit.dist(dk, pre) < 2 && (RANK_5 & drLines & ~covered)))
        return drawBy(23);
    // 24. DK in front of the pawn: a draw when the pawn does not attack
    //     DR and DK's square or a step of DK on the pawn's file is free.
    if (rank(p) < 6 && rank(pk) < 5 && in(dk, kit.frontSpan(p)) && !in(dr, pAttacks) &&
        ((bit(dk) | (dkAround & pawnFile)) & ~covered))
        return drawBy(24);
    // 25. PK far behind, DK nearer the pawn than PK, PR off the pawn's
    //     file, and no pawn attack square on a rook line behind DR.
    if (rank(pk) < 3 && rank(p) < 5 && kit.dist(dk, p) < kit.dist(pk, p) && file(pr) != file(p) &&
        !(pAttacks & kit.behind(dk, dr) & prLines) && !in(dr, pAttacks) &&
        !in(pk, CORNERS & kit.zone3(p) & kit.zone3(pr) & kit.diag(pr)))
        return drawBy(25);
    // 26. DK well ahead of PK in the race to the pawn, but for four
    //     known exceptions.
    if (rank(p) < 5 && rank(pk) < 5 && kit.dist(dk, p) < kit.dist(pk, p) - 1 && !kingRaceExcepted())
        return drawBy(26);
    // 27-30. DK at the queening square (or the one before) with PK not
    //     ahead of the pawn.
    if (rank(p) == 6 && rank(pk) < 6 && kit.dist(dk, promo) < 2) return drawBy(27);
    if (rank(p) == 5 && rank(pk) < 5 && kit.dist(dk, pre) < 2) return drawBy(28);
    if (rank(p) == 6 && rank(pk) == 6 && rank(dr) < 3 && kit.dist(dk, promo) < 2) return drawBy(29);
    if (rank(p) == 5 && rank(pk) == 5 && rank(dr) == 1 && kit.dist(dk, pre) < 2) return drawBy(30);
    return std::nullopt;
}

// The four exceptions of step 26, where DK wins the race to the pawn and
// still loses: DK on the edge off the corners against a pawn on rank 4; a
// rook pawn in the middle beside PR with DK boxed next to DR; PK on a ring-1
// cross square behind a knight pawn on the third; DK in a back corner with
// DR beside it on the second rank.
bool KrpkrRules::kingRaceExcepted() const {
    const Bitboard rookPawnMiddle = bit(A4) | bit(A5) | bit(H4) | bit(H5);
    const Bitboard knightPawnThird = bit(B3) | bit(G3);
    const Bitboard backCorners = bit(A1) | bit(B1) | bit(G1) | bit(H1);
    const Bitboard secondCorners = bit(A2) | bit(B2) | bit(G2) | bit(H2);
    return (in(dk, EDGE & ~CORNER_BLOCKS) && rank(p) == 4) ||
           (in(p, rookPawnMiddle & colourOf(dk)) && in(p, kit.kingAtt(pr) & prLines) &&
            in(dk, RING1_CROSS_SQUARES & kit.kingAtt(dr))) ||
           (in(pk, colourOf(p) & kit.diag(dr) & prLines & RING1_CROSS_SQUARES) &&
            in(p, knightPawnThird & kit.knightAtt(pr))) ||
           (in(dk, backCorners & kit.ortho(pk)) && in(dr, dkAround & secondCorners));
}

// Steps 32 to 37, the pawn side to move after the rook duel: forks and
// skewers, kings on the edge, then the defences that hold even so.
DrawVerdict KrpkrRules::pawnSideToMoveLast() const {
    // 32. A fork square of the pawn or PK on the lines of PR, DK and DR; or
    //     a skewer square beyond DK seen from DR on a line of PR.
    if (((pAttacks | pkAround) & prLines & dkLines & drLines) ||
        (prLines & kit.behind(dr, dk) & ~dkAround & drLines))
        return noDrawBy(32);
    // 33. Both kings on the edge on one line, PK with a step on the lines of
    //     PK, DK and PR.
    if (in(dk, EDGE) && in(pk, EDGE & dkLines) && (pkAround & kit.ortho(pk) & dkLines & prLines))
        return noDrawBy(33);
    // 34. DK on the edge with a ring-1 step on a line of DR: no draw when PK
    //     has a step on the lines of both rooks.
    if (in(dk, EDGE) && (RING1 & dkAround & drLines) && (pkAround & drLines & prLines))
        return noDrawBy(34);
    // 35. DR behind on the pawn's file with PK up and near it; or the pawn on
    //     rank 5 with DK on d7/e7 a knight's move off and PK guarding the
    //     square in front of the pawn.
    if ((in(dr, pawnFile) && (kit.zone2(pk) & pawnFile) && rank(pk) >= 4) ||
        (rank(p) == 5 && in(dk, kit.knightAtt(p) & CROSS & RANK_7) && kit.adjacent(pk, p + 8)))
        return noDrawBy(35);
    // 36. The Philidor set-ups with the pawn side to move, and DK in front.
    if ((rank(p) < 6 && rank(pk) < 6 && kit.dist(dk, promo) < 2 && rank(dr) == 6) ||
        (rank(p) < 5 && rank(pk) < 5 && kit.dist(dk, pre) < 2 && rank(dr) == 5) ||
        (rank(p) == 6 && rank(pk) < 6 && inCheck && rank(dr) < 3 && kit.dist(dk, promo) < 2) ||
        (rank(p) == 5 && rank(pk) < 5 && inCheck && rank(dr) == 1 && kit.dist(dk, pre) < 2) ||
        (rank(p) < 6 && in(dk, kit.frontSpan(p))))
        return drawBy(36);
    // 37. No known defence.
    return noDrawBy(37);
}

} // namespace

// The verdict of the rules on the context's position.
DrawVerdict krkrVerdict(const EndgameContext &context) {
    return KrkrRules(context.board, context.tables).verdict();
}

// The verdict of the rules on the context's position.
DrawVerdict krpkrVerdict(const EndgameContext &context) {
    return KrpkrRules(context).verdict();
}

} // namespace zel
