// Queen endings: king and queen against king and pawn, and king and queen
// against king and queen.
//
// Against a pawn on its seventh rank the queen often cannot win: the rook
// pawn and the bishop pawn draw when the defending king shelters beside the
// promotion square and the stronger king is far, and a free pawn with its king
// near draws unless the queen can stop it at once (a list of known wins that
// the general rule would miss). When the queen can be taken at once, the
// three-man tables of the position after the capture decide.
//
// Queen against queen is a draw unless a queen hangs at once or one king is
// caught in a checking net near the edge.
//
// Each list is tried from the top and the first step that decides wins.
// Every verdict carries the outline number of the step that decided: the
// first part numbers the step, each further part a test inside the one
// before, so "1.2.1.1.2" is the second test under the first test under the
// first test of the second test of step 1. Against the pawn, step 1 is the
// pawn side to move (1.1 the queen out of the pawn's reach, 1.2 the pawn able
// to take it) and steps 2 to 5 the queen side to move; queen against queen
// has steps 1 to 5 for the side to move.
#include "board/board.h"
#include "eval/endgame/endgame_tables.h"
#include "eval/endgame/kqkp_exceptions.h"
#include "eval/endgame/recogniser_kit.h"
#include "eval/endgame/recognisers.h"

#include <cassert>

namespace zel {

namespace {

// Squares the queen-against-pawn rules name.
constexpr int C6_SQUARE = 42;
constexpr int D6_SQUARE = 43;

// The queen-against-pawn rules over one position, in the frame where the
// queen side is White with its king on files a-d and the Black pawn runs to
// rank 1. Squares: K and Q of the queen side, k and P of the pawn side.
class KqkpRules {
  public:
    KqkpRules(const Board &pos, const EvalTables &evalTables, EndgameTables *endgameTables)
        : kit(pos.attackTables, evalTables), frame(pos, queenSide(pos)), tables(endgameTables),
          gamePly(pos.gamePly) {
        if (file(frame.man(WHITE, W_KING)) >= 5) frame.mirror();
        K = frame.man(WHITE, W_KING);
        Q = frame.man(WHITE, W_QUEEN);
        k = frame.man(BLACK, W_KING);
        P = frame.man(BLACK, W_PAWN);
        ps = P & 7;
        occupied = frame.occupied();
        inCheck = frame.inCheck();
        kingTakesQ = in(Q, kit.kingAtt(k) & ~kit.kingAtt(K));
    }

    // The verdict with the step that gave it; the list of known wins may be
    // left out.
    DrawVerdict verdict(bool useExceptionList) const;

  private:
    // The side that has the queen.
    static int queenSide(const Board &pos) { return pos.pieceBoards[W_QUEEN] ? WHITE : BLACK; }

    // The three-man value after a capture, with the queen side to move: its
    // king on whiteKing, the pawn side's king on blackKing and its man (of the
    // piece code) on square.
    int probe(int whiteKing, int blackKing, int square, int code) const {
        assert(tables != nullptr);
        return tables->probeBitbase(whiteKing, blackKing, square, code, WHITE, gamePly);
    }
    // The queen's reach through the four men.
    Bitboard queenAttacks() const { return kit.queenAtt(Q, occupied); }
    // The squares the queen reaches that the pawn side cannot contest: not
    // attacked by the pawn, and not by its king unless the queen side's king
    // guards them too.
    Bitboard safeSquares(Bitboard queenAttacks) const {
        return queenAttacks & ~(kit.kingAtt(k) & ~kit.kingAtt(K)) & ~kit.blackPawnAtt(P) & ~bit(K);
    }
    DrawVerdict pawnSideToMove(bool useExceptionList) const;
    MaybeVerdict queenOutOfThePawnsReach(bool useExceptionList) const;
    MaybeVerdict pawnTakesTheQueen() const;
    DrawVerdict queenSideToMove() const;

    bool canAdvance() const;
    bool rookPawnDraw(bool pawnSideToMove) const;
    bool bishopPawnDraw(Bitboard queenAtt, Bitboard safeQ) const;
    bool freePawnDraw(Bitboard queenAtt, Bitboard safeQ) const;

    RecogniserKit kit;
    Frame frame;
    EndgameTables *tables; // the three-man tables, probed after a capture
    int gamePly;
    int K, Q, k, P;
    int ps;            // the pawn's promotion square
    Bitboard occupied; // the four men in the frame
    bool inCheck;      // the side to move is in check
    bool kingTakesQ;   // the pawn side's king attacks the unguarded queen
};

// The pawn may step forward: no check, its next square empty, and no pin
// against its king unless the queen side's king blocks the line.
bool KqkpRules::canAdvance() const {
    assert(rank(P) >= 2);
    return !inCheck && !in(P - 8, occupied) &&
           (!in(k, kit.behind(Q, P)) || in(K, kit.between(Q, k)));
}

// The rook pawn: the defending king beside the corner and the stronger king
// at least five squares from it; with the pawn side to move the queen must not
// stand behind the king on the corner's diagonal either.
bool KqkpRules::rookPawnDraw(bool pawnSideToMove) const {
    return (file(P) == 1 || file(P) == 8) && in(ps, kit.kingAtt(k)) &&
           !in(k, kit.behind(Q, K) & kit.ortho(K)) &&
           (!pawnSideToMove || !in(Q, kit.behind(ps, K) & kit.diag(ps))) && kit.dist(ps, K) >= 5;
}

// The core of the bishop pawn draw, for either side to move: the stronger king
// four squares from the defending king, the queen not yet on the promotion
// square, and a free square for the defending king beside it.
bool KqkpRules::bishopPawnDraw(Bitboard queenAtt, Bitboard safeQ) const {
    return (file(P) == 3 || file(P) == 6) && kit.dist(K, k) >= 4 && !in(ps, safeQ) &&
           (kit.kingAtt(ps) & kit.kingAtt(k) & ~(queenAtt | bit(P))) != 0 &&
           (rank(K) != 5 || !in(k, kit.blackPawnAtt(P))) &&
           (K != D6_SQUARE || !in(k, kit.behind(Q, K) & FILE_D)) &&
           !in(Q, kit.behind(k, P) & RANK_2);
}

// The general rule with the pawn side to move: the pawn promotes unless the
// queen side has one of the known tricks (a mating net, a skewer, a check
// from the edge, a queen on the promotion square ...).
bool KqkpRules::freePawnDraw(Bitboard queenAtt, Bitboard safeQ) const {
    // The queen side's king on an open line to the promotion square (only the
    // pawn may stand between).
    const bool kingEyesPromotion =
        in(K, kit.lines(ps)) && (kit.between(ps, K) & occupied & ~bit(P)) == 0;
    // A square next to both kings on a line of the queen: a check there is
    // guarded by the king.
    const bool sharedSquareOnQueenLine = (kit.kingAtt(K) & kit.lines(Q) & kit.kingAtt(k)) != 0;
    // The defending king held to its seventh rank and the promotion square
    // by the other king, with a guarded queen check ready.
    const bool kingHeldByKing = !kingEyesPromotion &&
                                (kit.kingAtt(k) & ~(kit.kingAtt(K) | bit(ps) | RANK_2)) == 0 &&
                                sharedSquareOnQueenLine;
    // Every step of the defending king off the rim covered by king or queen,
    // and a safe queen check from the rim (or the defending king on its
    // seventh rank behind the other king on a line of the queen).
    const bool checkFromTheRim =
        !kingEyesPromotion && (kit.kingAtt(k) & INNER & ~(kit.kingAtt(K) | queenAtt)) == 0 &&
        ((kit.lines(k) & safeQ & EDGE) != 0 || in(k, kit.behind(Q, K) & RANK_2));
    // The defending king on the rim with a safe queen check along its rank
    // or file from the next ring.
    const bool checkAlongTheRim =
        !kingEyesPromotion && (kit.ortho(k) & safeQ & RING1) != 0 && in(k, EDGE);
    // The defending king on the rim a knight's jump from the other king, and
    // a safe queen check on the rim two squares from it in line.
    const bool checkBesideTheKnightsJump =
        in(k, kit.knightAtt(K) & EDGE) && (kit.ortho(k) & kit.zone2(k) & safeQ & EDGE) != 0;
    // The queen side's king off its first two ranks close to the defending
    // king (that king in front of the pawn, or on the first rank beside the
    // king's file), with a guarded queen check ready.
    const bool kingsCloseWithGuardedCheck =
        rank(K) >= 3 &&
        (in(k, kit.zone2(K) & kit.blackPawnAtt(P)) || in(k, kit.adjFiles(K) & RANK_1)) &&
        sharedSquareOnQueenLine;
    // The queen side's king on the rim facing the promotion square, the
    // defending king two squares away, or three with the queen beside its
    // king in the corner; the pawn side not in check.
    const int fileGap = file(K) > file(k) ? file(K) - file(k) : file(k) - file(K);
    const bool kingOnTheRimFacingPromotion =
        kingEyesPromotion && !inCheck && in(K, EDGE) &&
        (kit.dist(K, k) == 2 ||
         (kit.dist(K, k) == 3 && fileGap <= 1 && in(Q, kit.kingAtt(K) & CORNERS)));
    if (kingHeldByKing || checkFromTheRim || checkAlongTheRim || checkBesideTheKnightsJump ||
        kingsCloseWithGuardedCheck || kingOnTheRimFacingPromotion)
        return false;
    const Bitboard aheadSafe = kit.ahead(k) & safeQ;
    return !in(ps, safeQ) && !in(ps, kit.behind(Q, P) & fileOf(P)) &&
           !in(ps, kit.kingAtt(K) & ~kit.kingAtt(k)) &&
           ((kit.behind(ps, k) & safeQ) == 0 || kit.dist(k, P) == 1) &&
           (!in(ps, kit.behind(Q, K)) || in(ps, kit.kingAtt(K) & ~kit.kingAtt(k))) &&
           (rank(k) != 1 || kit.dist(k, P) <= 2 || kit.dist(k, K) >= 4) &&
           (kingEyesPromotion ||
            ((!in(k, kit.frontSpan(P) & EDGE) || aheadSafe == 0) &&
             (!in(P, kit.adjFiles(k) & EDGE) || aheadSafe == 0 || kit.dist(k, K) >= 3))) &&
           !in(Q, kit.behind(P, K) & EDGE & ~kit.zone2(K)) &&
           (kit.kingAtt(k) & ~(RANK_1 | rankOf(k) | kit.kingAtt(K))) != 0 &&
           (!in(k, kit.adjFiles(P)) || aheadSafe == 0 ||
            (kit.kingAtt(k) & ~(fileOf(P) | fileOf(k) | kit.kingAtt(K))) != 0) &&
           (!in(Q, kit.adjFiles(K) & kit.adjFiles(P) & ~kit.zone3(K)) ||
            (kit.adjFiles(K) & kit.kingAtt(K) & ~(fileOf(Q) | kit.kingAtt(ps) | kit.kingAtt(k))) !=
                0) &&
           (!in(P, kit.kingAtt(k) & EDGE) || kit.dist(K, k) >= 4) &&
           (file(P) != file(k) || (kit.kingAtt(k) & safeQ & RING1) == 0) &&
           (rank(k) != 2 || !in(K, kit.knightAtt(k) & RANK_4) ||
            (kit.zone3(K) & safeQ & RANK_2 & ~kit.zone2(K)) == 0) &&
           (rank(K) != 1 || rank(Q) != 2 || kit.dist(K, Q) <= 3 ||
            kit.dist(ps, Q) < kit.dist(ps, K)) &&
           !in(k, kit.behind(Q, K) & kit.zone2(K) & EDGE) &&
           !in(k, kit.ortho(K) & kit.behind(Q, K) & kit.zone3(K) & CORNERS);
}

// The pawn side or the queen side to move.
DrawVerdict KqkpRules::verdict(bool useExceptionList) const {
    return frame.sideToMove() == BLACK ? pawnSideToMove(useExceptionList) : queenSideToMove();
}

// Step 1, the pawn side to move: the queen out of the pawn's reach, or the
// pawn able to take it; no draw when neither decides.
DrawVerdict KqkpRules::pawnSideToMove(bool useExceptionList) const {
    const MaybeVerdict verdict = !in(Q, kit.blackPawnAtt(P))
                                     ? queenOutOfThePawnsReach(useExceptionList)
                                     : pawnTakesTheQueen();
    if (verdict) return *verdict;
    return noDrawBy("1.3");
}

// Step 1.1: the queen out of the pawn's reach.
MaybeVerdict KqkpRules::queenOutOfThePawnsReach(bool useExceptionList) const {
    // The king takes the queen: king and pawn against king decides.
    if (kingTakesQ) {
        if (probe(K, Q, P, B_PAWN) == 0) return drawBy("1.1.1.1");
        return noDrawBy("1.1.1.2");
    }
    // Only a pawn on its seventh rank can hold.
    if (rank(P) != 2) return noDrawBy("1.1.2");
    // The rook pawn with its king beside the promotion square.
    if (rookPawnDraw(true)) return drawBy("1.1.3");
    // A known win that the general rule below would call a draw.
    if (useExceptionList && isKqkpException(K, k, Q, P)) return noDrawBy("1.1.4");
    // The pawn free to advance: the general rule, then the bishop pawn with
    // the defending king beside it, out of the queen side's reach.
    if (canAdvance()) {
        const Bitboard queenAtt = queenAttacks();
        const Bitboard safeQ = safeSquares(queenAtt);
        if (freePawnDraw(queenAtt, safeQ)) return drawBy("1.1.5.1");
        if (bishopPawnDraw(queenAtt, safeQ) && !in(Q, kit.behind(ps, K) & ~kit.kingAtt(K)) &&
            (kit.kingAtt(P) & kit.kingAtt(k) & ~(queenAtt | kit.zone3(K) | kit.whitePawnAtt(P))) !=
                0 &&
            (file(K) != 2 || file(k) != 6) && (rank(K) != 5 || file(Q) != file(P)))
            return drawBy("1.1.5.2");
    }
    return std::nullopt;
}

// Step 1.2: the pawn takes the queen, and promotes when it stands on rank 2
// (to a queen or, when that loses, to a rook); the three-man tables of the
// position after the capture decide.
MaybeVerdict KqkpRules::pawnTakesTheQueen() const {
    // Only the pawn can take.
    if (!kingTakesQ) {
        if (rank(P) <= 2) {
            if (probe(K, k, Q, B_QUEEN) != 0) return noDrawBy("1.2.1.1.1");
            if (probe(K, k, Q, B_ROOK) == 0) return drawBy("1.2.1.1.2");
        } else if (probe(K, k, Q, B_PAWN) == 0) {
            return drawBy("1.2.1.2.1");
        }
        return std::nullopt;
    }
    // The king could take instead: that capture must draw as well.
    if (rank(P) <= 2) {
        if (probe(K, k, Q, B_QUEEN) == 0 && probe(K, k, Q, B_ROOK) == 0) {
            if (probe(K, Q, P, B_PAWN) == 0) return drawBy("1.2.2.1.1.1");
            return noDrawBy("1.2.2.1.1.2");
        }
    } else if (probe(K, k, Q, B_PAWN) == 0) {
        if (probe(K, Q, P, B_PAWN) == 0) return drawBy("1.2.2.2.1.1");
        return noDrawBy("1.2.2.2.1.2");
    }
    return std::nullopt;
}

// Steps 2 to 5, the queen side to move: only the pawn on its seventh rank can
// hold, as a bishop pawn or a rook pawn.
DrawVerdict KqkpRules::queenSideToMove() const {
    // The pawn short of its seventh rank.
    if (rank(P) != 2) return noDrawBy("2");
    // The bishop pawn free to advance, the defending king beside its pawn (or
    // near it on the last two ranks with the queen side's king far).
    if (canAdvance()) {
        const Bitboard queenAtt = queenAttacks();
        const Bitboard safeQ = safeSquares(queenAtt);
        if (bishopPawnDraw(queenAtt, safeQ) &&
            ((in(k, kit.kingAtt(P) & ~kit.whitePawnAtt(P)) && (file(K) != 2 || file(k) != 6)) ||
             (in(k, kit.zone2(P) & (RANK_1 | RANK_2)) && kit.dist(K, P) >= 4 && !in(P, safeQ) &&
              !in(ps, kit.behind(Q, K)) && (K != C6_SQUARE || !in(P, kit.behind(Q, K) & FILE_C)))))
            return drawBy("3");
    }
    // The rook pawn with its king beside the promotion square.
    if (rookPawnDraw(false)) return drawBy("4");
    // Nothing holds.
    return noDrawBy("5");
}

// The queen-against-queen rules over one position, read as it stands: K and Q
// of the side to move, k and q of the other side.
class KqkqRules {
  public:
    KqkqRules(const Board &pos, const EvalTables &evalTables) : kit(pos.attackTables, evalTables) {
        const int us = pos.sideToMove, them = us ^ 1;
        K = pos.kingSquares[us];
        k = pos.kingSquares[them];
        Q = manOf(pos, us, W_QUEEN);
        q = manOf(pos, them, W_QUEEN);
        inCheck = pos.currentState().inCheck != 0;
    }

    // The verdict with the step that gave it.
    DrawVerdict verdict() const;

  private:
    bool distantKingsDraw() const;
    bool freeKingDraw() const;

    RecogniserKit kit;
    int K, Q, k, q;
    bool inCheck;
};

// The kings far apart, each with a flight square off the queens' ranks and
// files, and no skewer along the lines.
bool KqkqRules::distantKingsDraw() const {
    return (kit.kingAtt(k) & ~(kit.ortho(k) | kit.ortho(q))) != 0 &&
           (!inCheck || (kit.kingAtt(K) & ~(kit.ortho(K) | kit.ortho(Q))) != 0) &&
           (!in(k, CORNER_BLOCKS & EDGE) || kit.dist(K, k) >= 4) &&
           (!in(k, kit.zone2(q) & kit.ortho(q) & EDGE) || kit.dist(K, k) >= 4) &&
           (kit.zone2(K) & kit.behind(q, k) & EDGE) == 0 &&
           (!inCheck || (kit.behind(Q, K) & kit.zone2(k) & EDGE) == 0) &&
           (!in(Q, CORNERS) ||
            !in(K, kit.zone3(Q) & kit.zone3(k) & kit.ortho(Q) & kit.lines(q) & EDGE)) &&
           !in(Q, kit.behind(q, K)) && (kit.lines(Q) & kit.behind(q, k)) == 0 &&
           kit.dist(K, k) >= 3;
}

// The other king has a flight square in the inner board and no known
// checking net closes around either king.
bool KqkqRules::freeKingDraw() const {
    // A square from which the queen of the side to move checks the other
    // king, off the other queen's lines and not next to the other king.
    const bool freeCheck = (kit.lines(Q) & kit.lines(k) & ~(kit.lines(q) | kit.kingAtt(k))) != 0;
    return (kit.kingAtt(k) & INNER & ~kit.kingAtt(K)) != 0 &&
           (!in(k, EDGE) || (kit.kingAtt(k) & INNER & ~(kit.knightAtt(K) | kit.kingAtt(K))) != 0 ||
            (kit.zone2(k) & kit.ortho(k) & kit.lines(Q) & EDGE & ~kit.kingAtt(k)) == 0) &&
           (!inCheck || (kit.kingAtt(K) & INNER & ~kit.kingAtt(k)) != 0) &&
           (!inCheck || !in(Q, kit.kingAtt(K) & CORNERS) || !in(k, kit.zone3(K))) &&
           (!in(K, EDGE) || (kit.kingAtt(k) & kit.kingAtt(K) & kit.lines(q)) == 0) &&
           (freeCheck || (kit.kingAtt(K) & INNER & ~kit.kingAtt(k)) != 0 ||
            (kit.ortho(K) & kit.lines(q) & EDGE & ~(kit.kingAtt(K) | kit.lines(Q))) == 0) &&
           (!inCheck || !in(Q, CORNERS) || !in(k, kit.zone3(K)) || !in(q, kit.zone2(K))) &&
           (!inCheck || !in(Q, CORNERS) || !in(k, kit.zone2(K) & kit.ortho(K)) ||
            !in(K, kit.ortho(q))) &&
           (!in(k, EDGE) || (kit.kingAtt(k) & kit.kingAtt(K) & kit.lines(Q)) == 0) &&
           (kit.behind(q, k) & (kit.lines(Q) | bit(Q))) == 0 && !in(Q, kit.behind(q, K)) &&
           (!inCheck || !in(K, ((kit.knightAtt(k) & CROSS & OUTER_BAND) | EDGE) & kit.zone2(k)) ||
            (kit.lines(Q) & kit.kingAtt(K)) == 0) &&
           (!inCheck || in(Q, kit.zone3(K)) ||
            (kit.kingAtt(K) & ~(kit.lines(Q) | kit.lines(q) | kit.kingAtt(k))) != 0) &&
           (!in(k, kit.zone2(K) & EDGE) || (kit.kingAtt(k) & kit.lines(q)) == 0) &&
           (inCheck || !freeCheck || !in(k, EDGE & ~kit.zone3(q)) ||
            (kit.ortho(q) & kit.kingAtt(k) & INNER) == 0) &&
           !in(k, kit.behind(Q, K) & kit.ortho(Q) & EDGE) &&
           (!in(k, kit.zone3(K) & EDGE) ||
            (kit.kingAtt(k) & INNER & ~(kit.lines(Q) | kit.zone2(K))) != 0 ||
            (kit.lines(Q) & kit.zone2(k)) == 0) &&
           (!in(q, kit.ortho(k) & CORNERS & ~kit.zone3(k)) ||
            (kit.zone2(k) & kit.ortho(k) & kit.lines(Q) & CENTRE_BLOCK) == 0) &&
           (!freeCheck || !in(q, kit.zone3(k) & kit.zone3(K) & CORNERS) ||
            !in(k, kit.knightAtt(K) & CROSS & RING1)) &&
           ((kit.lines(q) & kit.lines(K) & ~(kit.kingAtt(K) | kit.lines(Q))) != 0 ||
            (kit.kingAtt(K) & kit.zone2(k) & kit.ortho(k)) == 0 ||
            (kit.kingAtt(k) & ~(kit.zone2(K) | kit.lines(Q))) != 0) &&
           (!in(k, kit.ortho(K) & kit.zone2(K)) ||
            (kit.kingAtt(k) & ~(kit.ortho(k) | kit.ortho(q) | kit.kingAtt(K))) != 0 ||
            !freeCheck) &&
           (!in(k, kit.ortho(K) & kit.ortho(q) & kit.zone2(K) & CROSS & RING1 & ~kit.zone3(q)) ||
            (kit.zone3(K) & kit.diag(k) & kit.lines(Q) & kit.zone3(k)) == 0) &&
           (!freeCheck || !in(K, CROSS & kit.knightAtt(k) & ~kit.zone3(q)) ||
            (kit.kingAtt(k) & kit.ortho(q) & ~kit.kingAtt(K)) == 0) &&
           (inCheck || !in(k, kit.knightAtt(K) & RING1) || !in(q, kit.knightAtt(k) & CORNERS)) &&
           (!in(K, RING1 & ~CORNER_BLOCKS) || !in(k, kit.knightAtt(Q) & kit.zone2(K) & RING1) ||
            !in(q, kit.ortho(k) & kit.knightAtt(Q)));
}

DrawVerdict KqkqRules::verdict() const {
    // The other queen unguarded on a line of the side to move's queen (on the
    // empty board): it hangs.
    if (!in(q, kit.kingAtt(k)) && in(q, kit.lines(Q))) return noDrawBy("1");
    // The other queen next to the king of the side to move: it hangs.
    if (in(q, kit.kingAtt(K))) return noDrawBy("2");
    // The kings far apart and both free.
    if (distantKingsDraw()) return drawBy("3");
    // The other king free and no checking net.
    if (freeKingDraw()) return drawBy("4");
    // Neither draw applies.
    return noDrawBy("5");
}

} // namespace

DrawVerdict kqkpVerdict(const EndgameContext &context) {
    return kqkpVerdict(context, true);
}

DrawVerdict kqkpVerdict(const EndgameContext &context, bool useExceptionList) {
    return KqkpRules(context.board, context.tables, context.endgameTables)
        .verdict(useExceptionList);
}

DrawVerdict kqkqVerdict(const EndgameContext &context) {
    return KqkqRules(context.board, context.tables).verdict();
}

} // namespace zel
