// King and rook against king and pawn: when the pawn side wins, when the
// position is a known draw, and the score otherwise.
//
// Everything is read in one frame: the rook side is White and the pawn a
// Black pawn running toward rank 1, where q is its promotion square. The
// pawn-side wins with the pawn one step from promotion come from two lists
// made by an exact analysis; the rules below decide what they can from the
// geometry of the queening (the rook checking the new queen, the king
// shielding it, the pawn king boxed at the edge) and ask the lists the rest.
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

// The KRKP rules over one position, read in the frame above.
class KrkpRules {
  public:
    explicit KrkpRules(const EndgameContext &endgameContext)
        : context(endgameContext), f(endgameContext.board) {}

    // The pawn-side win rules up to their last lookup, the list of wins with
    // the pawn side to move, which the answer asks for instead of reading.
    KrkpWinAnswer pawnWinByRules() const;
    // True when the pawn side wins by the rules and the two win lists.
    bool pawnWins() const;
    // The draw test, with the step that decided.
    DrawVerdict verdict() const;

  private:
    const EndgameContext &context;
    KrkpFrame f;
};

KrkpWinAnswer KrkpRules::pawnWinByRules() const {
    const AttackTables &at = context.board.attackTables;
    const KrkpTable &krkp = context.endgameTables->krkpTable;
    const Bitboard RA = f.rookSees;
    const int rk = f.rk, pk = f.pk, r = f.r, p = f.p, q = f.q;
    auto verdict = [](bool won) { return won ? KrkpWinAnswer::WON : KrkpWinAnswer::NOT_WON; };
    auto next = [&](int a, int b) { return (at.kingAttacks[a] & bit(b)) != 0; };
    auto rookToMoveWin = [&](int king, int pawn) {
        return findKRKPCode(rk, king, r, pawn, krkp.winsRookToMove);
    };

    // 1. Rook side to move: only the list knows.
    if (!f.pawnToMove) return verdict(rank(p) == 2 && rookToMoveWin(pk, p));

    // 2. The pawn takes the rook (promoting on rank 1) into a won ending.
    const int ply = context.board.gamePly;
    if (at.pawnAttacks[BLACK][p] & bit(r)) {
        if (rank(p) == 2) {
            if (context.endgameTables->probeBitbase(rk, pk, r, B_QUEEN, WHITE, ply) != 0 ||
                context.endgameTables->probeBitbase(rk, pk, r, B_ROOK, WHITE, ply) != 0)
                return KrkpWinAnswer::WON;
        } else if (context.endgameTables->probeBitbase(rk, pk, r, B_PAWN, WHITE, ply) != 0) {
            return KrkpWinAnswer::WON;
        }
    }
    // 3. The king takes the unguarded rook into a won KPK.
    if (next(pk, r) && !next(rk, r) &&
        context.endgameTables->probeBitbase(rk, r, p, B_PAWN, WHITE, ply) != 0)
        return KrkpWinAnswer::WON;

    // 4. Further from promotion the rules know nothing.
    if (rank(p) > 3 || (rank(p) == 3 && f.inCheck)) return KrkpWinAnswer::NOT_WON;

    // 5. The pawn can step forward unless it shields its king on its rank.
    const Bitboard pawnRank = RANK_MASK[rank(p)];
    const bool pinned = (at.behindSquares[r][p] & pawnRank & bit(pk)) != 0 &&
                        (at.betweenSquares[r][pk] & pawnRank & bit(rk)) == 0;
    const bool canPush = !f.inCheck && !(f.men & bit(p - 8)) && !pinned;

    // 6. One step from the seventh: the list of the position after the push.
    if (rank(p) == 3) return verdict(canPush && rookToMoveWin(pk, p - 8));

    // 7. The pawn on rank 2: the patterns of the queening.
    const Bitboard rank1 = RANK_MASK[1];
    const Bitboard pawnFile = FILE_MASK[file(p)];
    const Bitboard kingSteps = at.kingAttacks[pk];
    const Bitboard rookKingSteps = at.kingAttacks[rk];
    const bool qOpen = (at.queenAttacksEmpty[q] & bit(rk)) != 0 &&
                       (at.betweenSquares[q][rk] & f.men & ~bit(p)) == 0;
    bool edgeNet = false;
    if (!qOpen && (kingSteps & ~rookKingSteps & KRKP_INSIDE) == 0) {
        const Bitboard cut = at.rookAttacksEmpty[pk] & at.rookAttacksEmpty[r] &
                             ~at.behindSquares[pk][rk] & ~at.behindSquares[pk][r] &
                             ~at.queenAttacksEmpty[q] & ~kingSteps & ~bit(rk);
        edgeNet = (cut & EDGE) != 0 || next(rk, p);
    }
    bool fileTrap = false;
    if (pawnFile & bit(pk)) {
        const bool nearEdge =
            (EDGE & bit(rk)) && (context.tables.box5x5[pk] & bit(rk)) &&
            (RA & pawnFile & context.tables.box5x5[rk] & at.knightAttacks[rk] & ~kingSteps) != 0;
        const bool nearCorner = (CORNERS & bit(rk)) && (context.tables.box5x5[pk] & bit(rk)) &&
                                !(context.tables.adjacentFiles[pk] & bit(rk)) &&
                                (RA & pawnFile & context.tables.box7x7[rk] & CROSS) != 0;
        fileTrap = nearEdge || nearCorner;
    }
    const bool bgBlock = (p == C2 || p == F2) && (file(rk) == 2 || file(rk) == 7) &&
                         (context.tables.adjacentFiles[p] & bit(rk)) &&
                         std::abs(file(pk) - file(rk)) <= 1 && rank(r) == rank(rk) - 1;

    // 8. The new queen is lost at once to a rook check.
    bool queenTest = false;
    if (canPush && !(RA & bit(q)) && rank(pk) + rank(r) > 2) {
        if (qOpen) {
            queenTest = true;
        } else if (rank(rk) == 1) {
            const Bitboard line =
                rank1 & at.behindSquares[q][pk] & ~at.behindSquares[pk][rk] & ~bit(rk);
            queenTest = (line & (bit(r) | RA)) == 0;
        }
    }
    if (queenTest) {
        const bool shielded = next(q, rk) && !next(q, pk);
        const Bitboard skewer =
            rank1 & at.behindSquares[pk][q] & ~at.behindSquares[q][rk] & ~bit(rk);
        const bool skewered = (skewer & (bit(r) | (RA & rookKingSteps))) != 0;
        const bool rookBehind =
            (at.behindSquares[q][p] & bit(r)) && !(at.behindSquares[p][rk] & bit(r));
        if (!shielded && !skewered && !rookBehind) return KrkpWinAnswer::WON;
    }

    // 12. The pawn cannot move: the king steps the list wins with.
    auto kingStepWins = [&]() {
        Bitboard to = kingSteps & ~rookKingSteps & ~bit(p) & ~RA;
        while (to)
            if (rookToMoveWin(popLsb(to), p)) return true;
        return false;
    };

    // 9.
    if (f.inCheck || !canPush) return verdict(kingStepWins());

    // 10. The push rules: any of them sends the question on to the lists.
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
    doubtful = doubtful || (next(q, rk) && !next(q, pk));
    // e. The pawn king cut off from its pawn.
    if (!doubtful && (std::abs(rank(r) - rank(pk)) > 2 || (RA & pawnFile & rookKingSteps) != 0)) {
        const bool escapes = (kingSteps & ~rookKingSteps & ~pawnFile & ~pkFile) != 0 ||
                             (RA & (at.behindSquares[pk][rk] | bit(rk)) & pkFile) != 0 ||
                             (RA & pkFile) == 0;
        if (!escapes) doubtful = rank(pk) < 6 || (RA & rookKingSteps & pawnFile) != 0;
    }
    // f.
    doubtful = doubtful || edgeNet || fileTrap || bgBlock;
    // g. The rook holds the pawn file next to its king.
    doubtful = doubtful || ((pawnFile & bit(pk)) && (RA & rookKingSteps & pawnFile) != 0);
    // h. The pawn king on rank 1 with a rook square beside the rook king.
    doubtful =
        doubtful || (rank(pk) == 1 && (rank1 & ~kingSteps & (bit(r) | RA) & rookKingSteps) != 0);
    // i.
    doubtful = doubtful ||
               (rank(pk) == 2 && file(pk) == file(rk) && (context.tables.box5x5[rk] & bit(pk)) &&
                (FILE_MASK[file(r)] & at.behindSquares[p][pk] & RANK_MASK[2] &
                 ~context.tables.box5x5[pk]) != 0);
    // j. The rook king a knight step from both the queening square and pk.
    doubtful = doubtful || ((rk == A2 || rk == H2) && rank(rk) != rank(r) &&
                            (at.knightAttacks[rk] & bit(q)) && (at.knightAttacks[rk] & bit(pk)));
    if (!doubtful) return KrkpWinAnswer::WON;

    // 11. With a rook check on the way, a king step the list wins with;
    //     then the list of the wins the rules do not show.
    if ((RA & at.behindSquares[q][pk] & context.tables.box5x5[pk] & at.rookAttacksEmpty[q] &
         ~rookKingSteps) != 0 &&
        kingStepWins())
        return KrkpWinAnswer::WON;
    return KrkpWinAnswer::ASK_PAWN_LIST;
}

bool KrkpRules::pawnWins() const {
    const KrkpWinAnswer v = pawnWinByRules();
    if (v != KrkpWinAnswer::ASK_PAWN_LIST) return v == KrkpWinAnswer::WON;
    return findKRKPCode(f.rk, f.pk, f.r, f.p, context.endgameTables->krkpTable.winsPawnToMove);
}

DrawVerdict KrkpRules::verdict() const {
    const AttackTables &at = context.board.attackTables;
    const int rk = f.rk, pk = f.pk, r = f.r, p = f.p;
    EndgameTables &eg = *context.endgameTables;
    auto next = [&](int a, int b) { return (at.kingAttacks[a] & bit(b)) != 0; };

    // 1. Rook side to move: a pawn-side win first, then the table.
    if (!f.pawnToMove) {
        if (rank(p) == 2 && pawnWins()) return noDrawBy(1);
        return {eg.probeKrkpTable(rk, pk, p), 1};
    }
    // 2.
    if (pawnWins()) return noDrawBy(2);

    // 3. Captures of the rook that only draw.
    const int ply = context.board.gamePly;
    const bool canPawn = (at.pawnAttacks[BLACK][p] & bit(r)) != 0;
    const bool canKing = next(pk, r) && !next(rk, r);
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

    // 5. The pawn king's distance to its pawn.
    const int d = context.tables.distanceTable[pk][p];
    if (d > 3) return noDrawBy(5);
    const Bitboard pawnRank = RANK_MASK[rank(p)];
    const bool pinned = (at.behindSquares[r][p] & pawnRank & bit(pk)) != 0 &&
                        (at.betweenSquares[r][pk] & pawnRank & bit(rk)) == 0;

    // 7. Three steps away, the pawn on its starting square: the double step.
    if (d == 3) {
        if (rank(p) != 7 || rank(rk) < 7) return noDrawBy(7);
        if ((f.men & (bit(p - 8) | bit(p - 16))) || f.inCheck || pinned) return noDrawBy(7);
        return {eg.probeKrkpTable(rk, pk, p - 16), 7};
    }

    // 6. Close to the pawn: a king step into a drawn placement, or the push.
    const Bitboard RA = f.rookSees;
    const Bitboard guarded = RA | (at.behindSquares[r][pk] & at.rookAttacksEmpty[r]);
    Bitboard steps = at.kingAttacks[p] & at.kingAttacks[pk] & ~at.kingAttacks[rk] & ~guarded;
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
