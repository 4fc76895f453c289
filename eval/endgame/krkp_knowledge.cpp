// King and rook against king and pawn: when the pawn side wins, when the
// position is a known draw, and the score otherwise.
//
// Everything is read in one frame: the rook side is White and the pawn a
// Black pawn running toward rank 1, where q is its promotion square. The
// pawn-side wins with the pawn one step from promotion come from two lists
// made by an exact analysis; the rules below decide what they can from the
// geometry of the queening (the rook checking the new queen, the king
// shielding it, the pawn king boxed at the edge) and ask the lists the rest.
//
// Both lists are numbered in their own outline. The draw test's verdicts
// carry the number of the step that decided, 1 to 7; the win rules number
// their steps 1 to 12 and letter the push rules of step 10 from a to j.
#include "board/board.h"
#include "eval/endgame/endgame_scores.h"
#include "eval/endgame/endgame_tables.h"
#include "eval/endgame/recogniser_kit.h"
#include "eval/endgame/recognisers.h"
#include "eval/eval_tables.h"
#include "eval/weights.h"

#include <cassert>
#include <cstdlib>

namespace zel {

namespace {

// The pawn side's edge over a bare rook, minus this margin, when it wins.
constexpr int KRKP_WIN_MARGIN = 50;
// The rook side's score terms.
constexpr int KRKP_ROOK_ON_PAWN_FILE = 20;
constexpr int KRKP_ROOK_ON_QUEENING_RANK = 10;
constexpr int KRKP_KING_IN_FRONT = 100;
constexpr int KRKP_KING_RACE = 50;
constexpr int KRKP_TEMPO = 25;
constexpr int KRKP_PAWN_KING_DISTANCE = 10;

// Files b-g of ranks 1 to 7: the pawn king is not at the edge there.
constexpr Bitboard KRKP_INSIDE = 0x007e7e7e7e7e7e7eULL;
// The pawns one step from promotion that the b- and g-file block covers.
constexpr int C2 = 10, F2 = 13, A2 = 8, H2 = 15;

// The position seen with the rook side as White and the pawn running down.
struct KrkpFrame {
    int rk, pk, r, p, q;
    bool pawnToMove;
    bool inCheck;      // of the side to move
    Bitboard men;      // the four squares
    Bitboard rookSees; // RA: the rook's attacks through the four men

    KrkpFrame(const Board &board) {
        const bool whiteRook = board.pieceBoards[W_ROOK] != 0;
        const int flip = whiteRook ? 0 : 56;
        rk = board.kingSquares[whiteRook ? WHITE : BLACK] ^ flip;
        pk = board.kingSquares[whiteRook ? BLACK : WHITE] ^ flip;
        r = lsbIndex(board.pieceBoards[whiteRook ? W_ROOK : B_ROOK]) ^ flip;
        p = lsbIndex(board.pieceBoards[whiteRook ? B_PAWN : W_PAWN]) ^ flip;
        q = p & 7;
        pawnToMove = (board.sideToMove == WHITE) != whiteRook;
        inCheck = board.currentState().inCheck != 0;
        men = bit(rk) | bit(pk) | bit(r) | bit(p);
        rookSees = board.attackTables.rookAttacks(r, men);
    }
};

// The answer of a win rule that decides by itself.
KrkpWinAnswer wonIf(bool won) {
    return won ? KrkpWinAnswer::WON : KrkpWinAnswer::NOT_WON;
}

// The KRKP rules over one position, read in the frame above, with the king
// steps and the rook's attacks the steps share.
class KrkpRules {
  public:
    explicit KrkpRules(const EndgameContext &endgameContext)
        : context(endgameContext), at(endgameContext.board.attackTables), f(endgameContext.board),
          RA(f.rookSees), kingSteps(at.kingAttacks[f.pk]), rookKingSteps(at.kingAttacks[f.rk]) {}

    // The pawn-side win rules up to their last lookup, the list of wins with
    // the pawn side to move, which the answer asks for instead of reading.
    KrkpWinAnswer pawnWinByRules() const;
    // True when the pawn side wins by the rules and the two win lists.
    bool pawnWins() const;
    // The draw test, with the step that decided.
    DrawVerdict verdict() const;

  private:
    // The patterns of the queening with the pawn on rank 2 (win step 7).
    struct Queening {
        bool qOpen;    // the rook king on an open line to the queening square
        bool edgeNet;  // the pawn king boxed in at the edge
        bool fileTrap; // the pawn king on the pawn's file caught near the rook king
        bool bgBlock;  // the rook king blocking on the b- or g-file beside a c- or f-pawn
    };

    bool captureOfRookWins() const;
    bool pawnPinned() const;
    KrkpWinAnswer pawnOnSecondRank(bool canPush) const;
    Queening queeningPatterns() const;
    bool newQueenSurvives(bool qOpen) const;
    bool pushLeavesDoubt(const Queening &queening) const;
    bool rookChecksOnTheWay() const;
    bool kingStepWins() const;

    // True when the squares are a king step apart.
    bool nextTo(int a, int b) const { return (at.kingAttacks[a] & bit(b)) != 0; }
    // True when the list of wins with the rook side to move holds the position
    // with the pawn king on `king` and the pawn on `pawn`, the rook king and
    // the rook where they stand.
    bool rookToMoveWin(int king, int pawn) const {
        return findKRKPCode(f.rk, king, f.r, pawn, context.endgameTables->krkpTable.winsRookToMove);
    }

    const EndgameContext &context;
    const AttackTables &at;
    KrkpFrame f;
    Bitboard RA;            // the rook's attacks through the four men
    Bitboard kingSteps;     // the pawn king's steps
    Bitboard rookKingSteps; // the rook king's steps
};

// The win rules, steps 1 to 6 here and the queening from rank 2 in
// pawnOnSecondRank.
KrkpWinAnswer KrkpRules::pawnWinByRules() const {
    const int pk = f.pk, p = f.p;

    // 1. Rook side to move: only the list knows.
    if (!f.pawnToMove) return wonIf(rank(p) == 2 && rookToMoveWin(pk, p));

    // 2. and 3. The pawn or the king takes the rook into a won ending.
    if (captureOfRookWins()) return KrkpWinAnswer::WON;

    // 4. Further from promotion the rules know nothing.
    if (rank(p) > 3 || (rank(p) == 3 && f.inCheck)) return KrkpWinAnswer::NOT_WON;

    // 5. The pawn can step forward unless it shields its king on its rank.
    const bool canPush = !f.inCheck && !(f.men & bit(p - 8)) && !pawnPinned();

    // 6. One step from the seventh: the list of the position after the push.
    if (rank(p) == 3) return wonIf(canPush && rookToMoveWin(pk, p - 8));

    return pawnOnSecondRank(canPush);
}

// Win steps 2 and 3: a capture of the rook that the bitbases score as won
// for the pawn side.
bool KrkpRules::captureOfRookWins() const {
    const int rk = f.rk, pk = f.pk, r = f.r, p = f.p;
    const int ply = context.board.gamePly;
    EndgameTables &eg = *context.endgameTables;

    // 2. The pawn takes the rook (promoting on rank 1) into a won ending.
    if (at.pawnAttacks[BLACK][p] & bit(r)) {
        if (rank(p) == 2) {
            if (eg.probeBitbase(rk, pk, r, B_QUEEN, WHITE, ply) != 0 ||
                eg.probeBitbase(rk, pk, r, B_ROOK, WHITE, ply) != 0)
                return true;
        } else if (eg.probeBitbase(rk, pk, r, B_PAWN, WHITE, ply) != 0) {
            return true;
        }
    }
    // 3. The king takes the unguarded rook into a won KPK.
    return nextTo(pk, r) && !nextTo(rk, r) && eg.probeBitbase(rk, r, p, B_PAWN, WHITE, ply) != 0;
}

// True when the pawn shields its king from the rook along its rank: the
// pawn king stands beyond the pawn seen from the rook, the rook king not
// between them.
bool KrkpRules::pawnPinned() const {
    const Bitboard pawnRank = RANK_MASK[rank(f.p)];
    return (at.behindSquares[f.r][f.p] & pawnRank & bit(f.pk)) != 0 &&
           (at.betweenSquares[f.r][f.pk] & pawnRank & bit(f.rk)) == 0;
}

// Win steps 7 to 12: the pawn on rank 2, one step from promotion.
KrkpWinAnswer KrkpRules::pawnOnSecondRank(bool canPush) const {
    // 7. The patterns of the queening.
    const Queening queening = queeningPatterns();

    // 8. The pawn queens, and the new queen is not lost at once to a rook
    //    check.
    if (canPush && newQueenSurvives(queening.qOpen)) return KrkpWinAnswer::WON;

    // 9. The pawn side in check, or its pawn unable to move: only a king
    //    step can win (step 12).
    if (f.inCheck || !canPush) return wonIf(kingStepWins());

    // 10. The push wins unless one of the push rules sends the question on
    //     to the lists.
    if (!pushLeavesDoubt(queening)) return KrkpWinAnswer::WON;

    // 11. With a rook check on the way, a king step the list wins with;
    //     then the list of the wins the rules do not show.
    if (rookChecksOnTheWay() && kingStepWins()) return KrkpWinAnswer::WON;
    return KrkpWinAnswer::ASK_PAWN_LIST;
}

// Win step 7: the patterns of the queening that the later steps read.
KrkpRules::Queening KrkpRules::queeningPatterns() const {
    const int rk = f.rk, pk = f.pk, r = f.r, p = f.p, q = f.q;
    const Bitboard pawnFile = FILE_MASK[file(p)];
    Queening queening{};
    // The rook king on a line of the queening square with only the pawn
    // between them.
    queening.qOpen = (at.queenAttacksEmpty[q] & bit(rk)) != 0 &&
                     (at.betweenSquares[q][rk] & f.men & ~bit(p)) == 0;
    // The pawn king's free steps all at the edge, and the rook and its king
    // cutting it off along an edge line, or the rook king next to the pawn.
    if (!queening.qOpen && (kingSteps & ~rookKingSteps & KRKP_INSIDE) == 0) {
        const Bitboard cut = at.rookAttacksEmpty[pk] & at.rookAttacksEmpty[r] &
                             ~at.behindSquares[pk][rk] & ~at.behindSquares[pk][r] &
                             ~at.queenAttacksEmpty[q] & ~kingSteps & ~bit(rk);
        queening.edgeNet = (cut & EDGE) != 0 || nextTo(rk, p);
    }
    // The pawn king on the pawn's file and the rook king close: on the edge
    // with the rook covering a knight-step square of the pawn's file, or in a
    // corner off the neighbouring files with the rook on the file near it.
    if (pawnFile & bit(pk)) {
        const bool nearEdge =
            (EDGE & bit(rk)) && (context.tables.box5x5[pk] & bit(rk)) &&
            (RA & pawnFile & context.tables.box5x5[rk] & at.knightAttacks[rk] & ~kingSteps) != 0;
        const bool nearCorner = (CORNERS & bit(rk)) && (context.tables.box5x5[pk] & bit(rk)) &&
                                !(context.tables.adjacentFiles[pk] & bit(rk)) &&
                                (RA & pawnFile & context.tables.box7x7[rk] & CROSS) != 0;
        queening.fileTrap = nearEdge || nearCorner;
    }
    // A c- or f-pawn, the rook king beside it on the b- or g-file, the pawn
    // king on or next to that file and the rook one rank below the rook king.
    queening.bgBlock = (p == C2 || p == F2) && (file(rk) == 2 || file(rk) == 7) &&
                       (context.tables.adjacentFiles[p] & bit(rk)) &&
                       std::abs(file(pk) - file(rk)) <= 1 && rank(r) == rank(rk) - 1;
    return queening;
}

// Win step 8: the pushed pawn queens safely. The rook does not watch the
// queening square, and with the queening line open to the rook king (or the
// rook king on rank 1 with no rook check along it) the new queen is neither
// attacked by the rook king alone, nor skewered along rank 1, nor attacked by
// a rook behind the pawn.
bool KrkpRules::newQueenSurvives(bool qOpen) const {
    const int rk = f.rk, pk = f.pk, r = f.r, p = f.p, q = f.q;
    const Bitboard rank1 = RANK_MASK[1];
    bool queenTest = false;
    if (!(RA & bit(q)) && rank(pk) + rank(r) > 2) {
        if (qOpen) {
            queenTest = true;
        } else if (rank(rk) == 1) {
            const Bitboard line =
                rank1 & at.behindSquares[q][pk] & ~at.behindSquares[pk][rk] & ~bit(rk);
            queenTest = (line & (bit(r) | RA)) == 0;
        }
    }
    if (!queenTest) return false;
    const bool shielded = nextTo(q, rk) && !nextTo(q, pk);
    const Bitboard skewer = rank1 & at.behindSquares[pk][q] & ~at.behindSquares[q][rk] & ~bit(rk);
    const bool skewered = (skewer & (bit(r) | (RA & rookKingSteps))) != 0;
    const bool rookBehind =
        (at.behindSquares[q][p] & bit(r)) && !(at.behindSquares[p][rk] & bit(r));
    return !shielded && !skewered && !rookBehind;
}

// Win step 10, the push rules: true when any of them holds, which sends the
// question on to the lists.
bool KrkpRules::pushLeavesDoubt(const Queening &queening) const {
    const int rk = f.rk, pk = f.pk, r = f.r, p = f.p, q = f.q;
    const Bitboard rank1 = RANK_MASK[1];
    const Bitboard pawnFile = FILE_MASK[file(p)];
    const Bitboard aboveRookKing = FILE_MASK[file(rk)] & ~((bit(rk) << 1) - 1);
    const Bitboard pkFile = FILE_MASK[file(pk)];
    bool doubtful = false;
    // a. The rook behind the pawn.
    doubtful = (at.behindSquares[q][p] & bit(r)) && !(at.behindSquares[p][rk] & bit(r));
    // b. The rook watches the queening square.
    doubtful = doubtful || (RA & bit(q));
    // c. A rook check along rank 1 or the pawn file behind the king.
    if (!doubtful) {
        const Bitboard checks = (~kingSteps | rookKingSteps) & ((RA & ~aboveRookKing) | bit(r)) &
                                at.behindSquares[q][pk] & at.rookAttacksEmpty[q] & ~bit(rk);
        doubtful = checks != 0;
    }
    // d. The rook king beside the queening square.
    doubtful = doubtful || (nextTo(q, rk) && !nextTo(q, pk));
    // e. The pawn king cut off from its pawn.
    if (!doubtful && (std::abs(rank(r) - rank(pk)) > 2 || (RA & pawnFile & rookKingSteps) != 0)) {
        const bool escapes = (kingSteps & ~rookKingSteps & ~pawnFile & ~pkFile) != 0 ||
                             (RA & (at.behindSquares[pk][rk] | bit(rk)) & pkFile) != 0 ||
                             (RA & pkFile) == 0;
        if (!escapes) doubtful = rank(pk) < 6 || (RA & rookKingSteps & pawnFile) != 0;
    }
    // f. The pawn king boxed in at the edge, caught on the pawn's file, or
    //    blocked beside a c- or f-pawn (the patterns of step 7).
    doubtful = doubtful || queening.edgeNet || queening.fileTrap || queening.bgBlock;
    // g. The rook holds the pawn file next to its king.
    doubtful = doubtful || ((pawnFile & bit(pk)) && (RA & rookKingSteps & pawnFile) != 0);
    // h. The pawn king on rank 1 with a rook square beside the rook king.
    doubtful =
        doubtful || (rank(pk) == 1 && (rank1 & ~kingSteps & (bit(r) | RA) & rookKingSteps) != 0);
    // i. The pawn king beside its pawn on rank 2, the rook king close above or
    //    below it on its file, and the rook's file crossing rank 2 beyond the
    //    pawn king, out of its reach.
    doubtful = doubtful ||
               (rank(pk) == 2 && file(pk) == file(rk) && (context.tables.box5x5[rk] & bit(pk)) &&
                (FILE_MASK[file(r)] & at.behindSquares[p][pk] & RANK_MASK[2] &
                 ~context.tables.box5x5[pk]) != 0);
    // j. The rook king a knight step from both the queening square and pk.
    doubtful = doubtful || ((rk == A2 || rk == H2) && rank(rk) != rank(r) &&
                            (at.knightAttacks[rk] & bit(q)) && (at.knightAttacks[rk] & bit(pk)));
    return doubtful;
}

// Win step 11: the rook can check on the queening square's lines behind the
// pawn king, close to that king and away from its own king.
bool KrkpRules::rookChecksOnTheWay() const {
    return (RA & at.behindSquares[f.q][f.pk] & context.tables.box5x5[f.pk] &
            at.rookAttacksEmpty[f.q] & ~rookKingSteps) != 0;
}

// Win step 12: the pawn king steps to a free square, off the rook king's
// steps and the rook's attacks, where the list of wins with the rook side to
// move holds the position.
bool KrkpRules::kingStepWins() const {
    Bitboard to = kingSteps & ~rookKingSteps & ~bit(f.p) & ~RA;
    while (to)
        if (rookToMoveWin(popLsb(to), f.p)) return true;
    return false;
}

bool KrkpRules::pawnWins() const {
    const KrkpWinAnswer v = pawnWinByRules();
    if (v != KrkpWinAnswer::ASK_PAWN_LIST) return v == KrkpWinAnswer::WON;
    return findKRKPCode(f.rk, f.pk, f.r, f.p, context.endgameTables->krkpTable.winsPawnToMove);
}

DrawVerdict KrkpRules::verdict() const {
    const int rk = f.rk, pk = f.pk, r = f.r, p = f.p;
    EndgameTables &eg = *context.endgameTables;

    // 1. Rook side to move: a pawn-side win first, then the table.
    if (!f.pawnToMove) {
        if (rank(p) == 2 && pawnWins()) return noDrawBy(1);
        return {eg.probeKrkpTable(rk, pk, p), 1};
    }
    // 2. Pawn side to move: a pawn-side win is no draw.
    if (pawnWins()) return noDrawBy(2);

    // 3. Captures of the rook that only draw.
    const int ply = context.board.gamePly;
    const bool canPawn = (at.pawnAttacks[BLACK][p] & bit(r)) != 0;
    const bool canKing = nextTo(pk, r) && !nextTo(rk, r);
    if (canPawn) {
        int result = 0;
        if (rank(p) == 2) {
            result = eg.probeBitbase(rk, pk, r, B_QUEEN, WHITE, ply);
            if (result == 0) result = eg.probeBitbase(rk, pk, r, B_ROOK, WHITE, ply);
        } else {
            result = eg.probeBitbase(rk, pk, r, B_PAWN, WHITE, ply);
        }
        if (result == 0) {
            if (!canKing) return drawBy(3);
            if (eg.probeBitbase(rk, r, p, B_PAWN, WHITE, ply) == 0) return drawBy(3);
        }
    } else if (canKing) {
        if (eg.probeBitbase(rk, r, p, B_PAWN, WHITE, ply) == 0) return drawBy(3);
    }

    // 4. The placement is drawn as it stands.
    if (eg.probeKrkpTable(rk, pk, p)) return drawBy(4);

    // 5. The pawn king's distance to its pawn: more than three steps, no
    //    draw is known; three steps, step 7; closer, step 6.
    const int d = context.tables.distanceTable[pk][p];
    if (d > 3) return noDrawBy(5);
    const bool pinned = pawnPinned();

    // 7. Three steps away, the pawn on its starting square: the double step.
    if (d == 3) {
        if (rank(p) != 7 || rank(rk) < 7) return noDrawBy(7);
        if ((f.men & (bit(p - 8) | bit(p - 16))) || f.inCheck || pinned) return noDrawBy(7);
        return {eg.probeKrkpTable(rk, pk, p - 16), 7};
    }

    // 6. Close to the pawn: a king step into a drawn placement, or the push.
    const Bitboard guarded = RA | (at.behindSquares[r][pk] & at.rookAttacksEmpty[r]);
    Bitboard steps = at.kingAttacks[p] & kingSteps & ~rookKingSteps & ~guarded;
    while (steps)
        if (eg.probeKrkpTable(rk, popLsb(steps), p)) return drawBy(6);
    if (f.inCheck || (f.men & bit(p - 8)) || pinned) return noDrawBy(6);
    // A push to rank 1 promotes: the table holds no such placement.
    if (rank(p) == 2) return noDrawBy(6);
    return {eg.probeKrkpTable(rk, pk, p - 8), 6};
}

} // namespace

// The pawn-side win rules of the context's position.
KrkpWinAnswer krkpPawnWinByRules(const EndgameContext &context) {
    return KrkpRules(context).pawnWinByRules();
}

// The pawn-side win test of the context's position.
bool isKRKPPawnWin(const EndgameContext &context) {
    return KrkpRules(context).pawnWins();
}

// The draw test of the context's position.
DrawVerdict krkpVerdict(const EndgameContext &context) {
    return KrkpRules(context).verdict();
}

int scoreKRKP(const EndgameContext &context) {
    const Board &b = context.board;
    const int pawnValue = PIECE_VALUES[W_PAWN].eg;
    const int rookValue = PIECE_VALUES[W_ROOK].eg;
    const bool whiteRook = b.pieceBoards[W_ROOK] != 0;
    const int rookSide = whiteRook ? WHITE : BLACK;
    const bool rookToMove = b.sideToMove == rookSide;

    // 1. A won pawn: the queen it makes, less the rook.
    if (isKRKPPawnWin(context)) {
        const int value = PIECE_VALUES[W_QUEEN].eg - rookValue - pawnValue - KRKP_WIN_MARGIN;
        return rookToMove ? -value : value;
    }

    // 2. On the real board: the rook against the pawn and the race of the kings.
    const int pawnSide = 1 - rookSide;
    const int rook = lsbIndex(b.pieceBoards[whiteRook ? W_ROOK : B_ROOK]);
    const int pawn = lsbIndex(b.pieceBoards[whiteRook ? B_PAWN : W_PAWN]);
    const int rookKing = b.kingSquares[rookSide];
    const int pawnKing = b.kingSquares[pawnSide];
    const int queening = pawnSide == WHITE ? 56 + (pawn & 7) : (pawn & 7);
    const Bitboard inFront = pawnSide == WHITE ? b.attackTables.rays[RAY_NORTH][pawn]
                                               : b.attackTables.rays[RAY_SOUTH][pawn];
    int value = rookValue - pawnValue;
    if ((FILE_MASK[file(pawn)] & bit(rook)) && !(inFront & bit(rook)))
        value += KRKP_ROOK_ON_PAWN_FILE;
    if (rank(rook) == rank(queening)) value += KRKP_ROOK_ON_QUEENING_RANK;
    if (inFront & bit(rookKing)) value += KRKP_KING_IN_FRONT;
    value += KRKP_KING_RACE * (context.tables.distanceTable[pawnKing][queening] -
                               context.tables.distanceTable[rookKing][queening]);
    value += rookToMove ? KRKP_TEMPO : -KRKP_TEMPO;
    value += KRKP_PAWN_KING_DISTANCE * context.tables.distanceTable[pawnKing][pawn] -
             KRKP_PAWN_KING_DISTANCE;
    return rookToMove ? value : -value;
}

} // namespace zel
