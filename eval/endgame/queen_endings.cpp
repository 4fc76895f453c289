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
class KqkpRules : RecogniserKit {
  public:
    KqkpRules(const Board &pos, const EvalTables &evalTables, EndgameTables *endgameTables)
        : RecogniserKit(pos.attackTables, evalTables), frame(pos, queenSide(pos)),
          tables(endgameTables), gamePly(pos.gamePly) {
        if (file(frame.man(WHITE, W_KING)) >= 5) frame.mirror();
        K = frame.man(WHITE, W_KING);
        Q = frame.man(WHITE, W_QUEEN);
        k = frame.man(BLACK, W_KING);
        P = frame.man(BLACK, W_PAWN);
        ps = P & 7;
        occupied = frame.occupied();
        inCheck = frame.inCheck();
        kingTakesQ = in(Q, kingAtt(k) & ~kingAtt(K));
    }

    // The verdict with the rule that gave it; the list of known wins may be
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
    Bitboard queenAttacks() const { return queenAtt(Q, occupied); }
    // The squares the queen reaches that the pawn side cannot contest: not
    // attacked by the pawn, and not by its king unless the queen side's king
    // guards them too.
    Bitboard safeSquares(Bitboard queenAttacks) const {
        return queenAttacks & ~(kingAtt(k) & ~kingAtt(K)) & ~blackPawnAtt(P) & ~bit(K);
    }
    bool canAdvance() const;
    bool rookPawnDraw(bool pawnSideToMove) const;
    bool bishopPawnDraw(Bitboard queenAtt, Bitboard safeQ) const;
    bool freePawnDraw(Bitboard queenAtt, Bitboard safeQ) const;

    Frame frame;
    EndgameTables *tables; // the three-man tables, probed after a capture
    int gamePly;
    int K, Q, k, P;
    int ps;            // the pawn's promotion square
    Bitboard occupied; // the four men in the frame
    bool inCheck;
    bool kingTakesQ; // the pawn side's king attacks the unguarded queen
};

// The pawn may step forward: no check, its next square empty, and no pin
// against its king unless the queen side's king blocks the line.
bool KqkpRules::canAdvance() const {
    assert(rank(P) >= 2);
    return !inCheck && !in(P - 8, occupied) && (!in(k, behind(Q, P)) || in(K, between(Q, k)));
}

// The rook pawn: the defending king beside the corner and the stronger king
// at least five squares from it; with the pawn side to move the queen must not
// stand behind the king on the corner's diagonal either.
bool KqkpRules::rookPawnDraw(bool pawnSideToMove) const {
    return (file(P) == 1 || file(P) == 8) && in(ps, kingAtt(k)) &&
           !in(k, behind(Q, K) & ortho(K)) &&
           (!pawnSideToMove || !in(Q, behind(ps, K) & diag(ps))) && dist(ps, K) >= 5;
}

// The core of the bishop pawn draw, for either side to move: the stronger king
// four squares from the defending king, the queen not yet on the promotion
// square, and a free square for the defending king beside it.
bool KqkpRules::bishopPawnDraw(Bitboard queenAtt, Bitboard safeQ) const {
    return (file(P) == 3 || file(P) == 6) && dist(K, k) >= 4 && !in(ps, safeQ) &&
           (kingAtt(ps) & kingAtt(k) & ~(queenAtt | bit(P))) != 0 &&
           (rank(K) != 5 || !in(k, blackPawnAtt(P))) &&
           (K != D6_SQUARE || !in(k, behind(Q, K) & FILE_D)) && !in(Q, behind(k, P) & RANK_2);
}

// The general rule with the pawn side to move: the pawn promotes unless the
// queen side has one of the known tricks (a mating net, a skewer, a check
// from the edge, a queen on the promotion square ...).
bool KqkpRules::freePawnDraw(Bitboard queenAtt, Bitboard safeQ) const {
    const bool lineKP = in(K, lines(ps)) && (between(ps, K) & occupied & ~bit(P)) == 0;
    const bool sharedSquareOnQueenLine = (kingAtt(K) & lines(Q) & kingAtt(k)) != 0;
    const bool flagA =
        !lineKP && (kingAtt(k) & ~(kingAtt(K) | bit(ps) | RANK_2)) == 0 && sharedSquareOnQueenLine;
    const bool flagB = !lineKP && (kingAtt(k) & INNER & ~(kingAtt(K) | queenAtt)) == 0 &&
                       ((lines(k) & safeQ & EDGE) != 0 || in(k, behind(Q, K) & RANK_2));
    const bool flagC = !lineKP && (ortho(k) & safeQ & RING1) != 0 && in(k, EDGE);
    const bool flagD = in(k, knightAtt(K) & EDGE) && (ortho(k) & zone2(k) & safeQ & EDGE) != 0;
    const bool flagE = rank(K) >= 3 &&
                       (in(k, zone2(K) & blackPawnAtt(P)) || in(k, adjFiles(K) & RANK_1)) &&
                       sharedSquareOnQueenLine;
    const int fileGap = file(K) > file(k) ? file(K) - file(k) : file(k) - file(K);
    const bool flagF =
        lineKP && !inCheck && in(K, EDGE) &&
        (dist(K, k) == 2 || (dist(K, k) == 3 && fileGap <= 1 && in(Q, kingAtt(K) & CORNERS)));
    if (flagA || flagB || flagC || flagD || flagE || flagF) return false;
    const Bitboard aheadSafe = ahead(k) & safeQ;
    return !in(ps, safeQ) && !in(ps, behind(Q, P) & fileOf(P)) &&
           !in(ps, kingAtt(K) & ~kingAtt(k)) && ((behind(ps, k) & safeQ) == 0 || dist(k, P) == 1) &&
           (!in(ps, behind(Q, K)) || in(ps, kingAtt(K) & ~kingAtt(k))) &&
           (rank(k) != 1 || dist(k, P) <= 2 || dist(k, K) >= 4) &&
           (lineKP || ((!in(k, frontSpan(P) & EDGE) || aheadSafe == 0) &&
                       (!in(P, adjFiles(k) & EDGE) || aheadSafe == 0 || dist(k, K) >= 3))) &&
           !in(Q, behind(P, K) & EDGE & ~zone2(K)) &&
           (kingAtt(k) & ~(RANK_1 | rankOf(k) | kingAtt(K))) != 0 &&
           (!in(k, adjFiles(P)) || aheadSafe == 0 ||
            (kingAtt(k) & ~(fileOf(P) | fileOf(k) | kingAtt(K))) != 0) &&
           (!in(Q, adjFiles(K) & adjFiles(P) & ~zone3(K)) ||
            (adjFiles(K) & kingAtt(K) & ~(fileOf(Q) | kingAtt(ps) | kingAtt(k))) != 0) &&
           (!in(P, kingAtt(k) & EDGE) || dist(K, k) >= 4) &&
           (file(P) != file(k) || (kingAtt(k) & safeQ & RING1) == 0) &&
           (rank(k) != 2 || !in(K, knightAtt(k) & RANK_4) ||
            (zone3(K) & safeQ & RANK_2 & ~zone2(K)) == 0) &&
           (rank(K) != 1 || rank(Q) != 2 || dist(K, Q) <= 3 || dist(ps, Q) < dist(ps, K)) &&
           !in(k, behind(Q, K) & zone2(K) & EDGE) &&
           !in(k, ortho(K) & behind(Q, K) & zone3(K) & CORNERS);
}

DrawVerdict KqkpRules::verdict(bool useExceptionList) const {
    if (frame.sideToMove() == BLACK) {
        // 1. The pawn side to move.
        if (!in(Q, blackPawnAtt(P))) {
            // The king takes the queen: king and pawn against king decides.
            if (kingTakesQ) {
                if (probe(K, Q, P, B_PAWN) == 0) return drawBy("1.1.1.1");
                return noDrawBy("1.1.1.2");
            }
            if (rank(P) != 2) return noDrawBy("1.1.2");
            if (rookPawnDraw(true)) return drawBy("1.1.3");
            if (useExceptionList && isKqkpException(K, k, Q, P)) return noDrawBy("1.1.4");
            if (canAdvance()) {
                const Bitboard queenAtt = queenAttacks();
                const Bitboard safeQ = safeSquares(queenAtt);
                if (freePawnDraw(queenAtt, safeQ)) return drawBy("1.1.5.1");
                if (bishopPawnDraw(queenAtt, safeQ) && !in(Q, behind(ps, K) & ~kingAtt(K)) &&
                    (kingAtt(P) & kingAtt(k) & ~(queenAtt | zone3(K) | whitePawnAtt(P))) != 0 &&
                    (file(K) != 2 || file(k) != 6) && (rank(K) != 5 || file(Q) != file(P)))
                    return drawBy("1.1.5.2");
            }
        } else {
            // The pawn takes the queen, and promotes when it stands on rank 2
            // (to a queen or, when that loses, to a rook).
            if (!kingTakesQ) {
                if (rank(P) <= 2) {
                    if (probe(K, k, Q, B_QUEEN) != 0) return noDrawBy("1.2.1.1.1");
                    if (probe(K, k, Q, B_ROOK) == 0) return drawBy("1.2.1.1.2");
                } else if (probe(K, k, Q, B_PAWN) == 0) {
                    return drawBy("1.2.1.2.1");
                }
            } else {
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
            }
        }
        return noDrawBy("1.3");
    }

    // The queen side to move: only the pawn on its seventh rank can hold.
    if (rank(P) != 2) return noDrawBy("2");
    if (canAdvance()) {
        // 3. The bishop pawn, the defending king beside its pawn.
        const Bitboard queenAtt = queenAttacks();
        const Bitboard safeQ = safeSquares(queenAtt);
        if (bishopPawnDraw(queenAtt, safeQ) &&
            ((in(k, kingAtt(P) & ~whitePawnAtt(P)) && (file(K) != 2 || file(k) != 6)) ||
             (in(k, zone2(P) & (RANK_1 | RANK_2)) && dist(K, P) >= 4 && !in(P, safeQ) &&
              !in(ps, behind(Q, K)) && (K != C6_SQUARE || !in(P, behind(Q, K) & FILE_C)))))
            return drawBy("3");
    }
    if (rookPawnDraw(false)) return drawBy("4");
    return noDrawBy("5");
}

// The queen-against-queen rules over one position, read as it stands: K and Q
// of the side to move, k and q of the other side.
class KqkqRules : RecogniserKit {
  public:
    KqkqRules(const Board &pos, const EvalTables &evalTables)
        : RecogniserKit(pos.attackTables, evalTables) {
        const int us = pos.sideToMove, them = us ^ 1;
        K = pos.kingSquares[us];
        k = pos.kingSquares[them];
        Q = lsbIndex(pos.pieceBoards[PIECE_KIND_CODES[us][W_QUEEN]]);
        q = lsbIndex(pos.pieceBoards[PIECE_KIND_CODES[them][W_QUEEN]]);
        inCheck = pos.currentState().inCheck != 0;
    }

    // The verdict with the rule that gave it.
    DrawVerdict verdict() const;

  private:
    bool distantKingsDraw() const;
    bool freeKingDraw() const;

    int K, Q, k, q;
    bool inCheck;
};

// 3. The kings far apart, each with a flight square off the queens' ranks and
// files, and no skewer along the lines.
bool KqkqRules::distantKingsDraw() const {
    return (kingAtt(k) & ~(ortho(k) | ortho(q))) != 0 &&
           (!inCheck || (kingAtt(K) & ~(ortho(K) | ortho(Q))) != 0) &&
           (!in(k, CORNER_BLOCKS & EDGE) || dist(K, k) >= 4) &&
           (!in(k, zone2(q) & ortho(q) & EDGE) || dist(K, k) >= 4) &&
           (zone2(K) & behind(q, k) & EDGE) == 0 &&
           (!inCheck || (behind(Q, K) & zone2(k) & EDGE) == 0) &&
           (!in(Q, CORNERS) || !in(K, zone3(Q) & zone3(k) & ortho(Q) & lines(q) & EDGE)) &&
           !in(Q, behind(q, K)) && (lines(Q) & behind(q, k)) == 0 && dist(K, k) >= 3;
}

// 4. The other king has a flight square in the inner board and no known
// checking net closes around either king.
bool KqkqRules::freeKingDraw() const {
    // A square from which the queen of the side to move checks the other
    // king, off the other queen's lines and not next to the other king.
    const bool freeCheck = (lines(Q) & lines(k) & ~(lines(q) | kingAtt(k))) != 0;
    return (kingAtt(k) & INNER & ~kingAtt(K)) != 0 &&
           (!in(k, EDGE) || (kingAtt(k) & INNER & ~(knightAtt(K) | kingAtt(K))) != 0 ||
            (zone2(k) & ortho(k) & lines(Q) & EDGE & ~kingAtt(k)) == 0) &&
           (!inCheck || (kingAtt(K) & INNER & ~kingAtt(k)) != 0) &&
           (!inCheck || !in(Q, kingAtt(K) & CORNERS) || !in(k, zone3(K))) &&
           (!in(K, EDGE) || (kingAtt(k) & kingAtt(K) & lines(q)) == 0) &&
           (freeCheck || (kingAtt(K) & INNER & ~kingAtt(k)) != 0 ||
            (ortho(K) & lines(q) & EDGE & ~(kingAtt(K) | lines(Q))) == 0) &&
           (!inCheck || !in(Q, CORNERS) || !in(k, zone3(K)) || !in(q, zone2(K))) &&
           (!inCheck || !in(Q, CORNERS) || !in(k, zone2(K) & ortho(K)) || !in(K, ortho(q))) &&
           (!in(k, EDGE) || (kingAtt(k) & kingAtt(K) & lines(Q)) == 0) &&
           (behind(q, k) & (lines(Q) | bit(Q))) == 0 && !in(Q, behind(q, K)) &&
           (!inCheck || !in(K, ((knightAtt(k) & CROSS & OUTER_BAND) | EDGE) & zone2(k)) ||
            (lines(Q) & kingAtt(K)) == 0) &&
           (!inCheck || in(Q, zone3(K)) ||
            (kingAtt(K) & ~(lines(Q) | lines(q) | kingAtt(k))) != 0) &&
           (!in(k, zone2(K) & EDGE) || (kingAtt(k) & lines(q)) == 0) &&
           (inCheck || !freeCheck || !in(k, EDGE & ~zone3(q)) ||
            (ortho(q) & kingAtt(k) & INNER) == 0) &&
           !in(k, behind(Q, K) & ortho(Q) & EDGE) &&
           (!in(k, zone3(K) & EDGE) || (kingAtt(k) & INNER & ~(lines(Q) | zone2(K))) != 0 ||
            (lines(Q) & zone2(k)) == 0) &&
           (!in(q, ortho(k) & CORNERS & ~zone3(k)) ||
            (zone2(k) & ortho(k) & lines(Q) & CENTRE_BLOCK) == 0) &&
           (!freeCheck || !in(q, zone3(k) & zone3(K) & CORNERS) ||
            !in(k, knightAtt(K) & CROSS & RING1)) &&
           ((lines(q) & lines(K) & ~(kingAtt(K) | lines(Q))) != 0 ||
            (kingAtt(K) & zone2(k) & ortho(k)) == 0 ||
            (kingAtt(k) & ~(zone2(K) | lines(Q))) != 0) &&
           (!in(k, ortho(K) & zone2(K)) ||
            (kingAtt(k) & ~(ortho(k) | ortho(q) | kingAtt(K))) != 0 || !freeCheck) &&
           (!in(k, ortho(K) & ortho(q) & zone2(K) & CROSS & RING1 & ~zone3(q)) ||
            (zone3(K) & diag(k) & lines(Q) & zone3(k)) == 0) &&
           (!freeCheck || !in(K, CROSS & knightAtt(k) & ~zone3(q)) ||
            (kingAtt(k) & ortho(q) & ~kingAtt(K)) == 0) &&
           (inCheck || !in(k, knightAtt(K) & RING1) || !in(q, knightAtt(k) & CORNERS)) &&
           (!in(K, RING1 & ~CORNER_BLOCKS) || !in(k, knightAtt(Q) & zone2(K) & RING1) ||
            !in(q, ortho(k) & knightAtt(Q)));
}

DrawVerdict KqkqRules::verdict() const {
    // 1-2. A queen that hangs: the other queen on a line of the side to
    // move's queen (on the empty board) with its king away, or next to the
    // king of the side to move.
    if (!in(q, kingAtt(k)) && in(q, lines(Q))) return noDrawBy("1");
    if (in(q, kingAtt(K))) return noDrawBy("2");
    if (distantKingsDraw()) return drawBy("3");
    if (freeKingDraw()) return drawBy("4");
    return noDrawBy("5");
}

} // namespace

DrawVerdict kqkpVerdict(const EndgameContext &context) {
    return kqkpVerdict(context, true);
}

DrawVerdict kqkpVerdict(const EndgameContext &context, bool useExceptionList) {
    return KqkpRules(context.board, context.tables, &context.endgameTables)
        .verdict(useExceptionList);
}

DrawVerdict kqkqVerdict(const EndgameContext &context) {
    return KqkqRules(context.board, context.tables).verdict();
}

} // namespace zel
