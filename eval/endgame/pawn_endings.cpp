// Draw recognisers of pawn endings with a pawn on each side: two pawns
// against one, where one pair of rook pawns is blocked head-on (KPPKP), and
// bishop and rook pawn against a pawn, with the bishop of the wrong colour
// for the promotion square (KBPKP).
//
// Verdicts carry the number of the step that decided, its sub-steps written
// after it without dots: 61 is the first test of step 6 and 641 the first
// test of step 6.4; 0 is the filter before the KBPKP list (the bishop side to
// move).
#include "eval/endgame/endgame_tables.h"
#include "eval/endgame/recogniser_kit.h"
#include "eval/endgame/recognisers.h"

#include <algorithm>

namespace zel {

using namespace squares;

namespace {

// Two pawns against one: where the free pawn w2 stands when the defence
// fails, by the rank 2..4 of the blocked pawn w1 (the defending king cannot
// both hold the blocked rook pawn and stop the other one). Files a-c of every
// rank, widening toward the h-file on the low ranks.
constexpr Bitboard KPPKP_LOST_REGION[5] = {
    0,
    0,
    0x070707070f1f3f07ULL, // a1-c1, a2-f2, a3-e3, a4-d4, a5-c8
    0x0707070f1f3f7f07ULL, // a1-c1, a2-g2, a3-f3, a4-e4, a5-d5, a6-c8
    0x07070f1f3f7fff07ULL, // a1-c1, a2-h2, a3-g3, a4-f4, a5-e5, a6-d6, a7-c8
};

// Two pawns against one, steps 3 to 8, in the frame of steps 1 and 2: the
// two-pawn side is White, w1 its pawn right below the defending rook pawn b
// (on the a-file), w2 its free pawn; s is 0 with the two-pawn side to move.
class KppkpRules {
  public:
    KppkpRules(const EndgameContext &context, const Frame &pawnFrame)
        : kit(context.board.attackTables, context.tables), endgameTables(context.endgameTables),
          gamePly(context.board.gamePly) {
        K = pawnFrame.man(WHITE, W_KING);
        k = pawnFrame.man(BLACK, W_KING);
        b = pawnFrame.man(BLACK, W_PAWN);
        w1 = b - 8;
        w2 = lsbIndex(pawnFrame.men(WHITE, W_PAWN) & ~bit(w1));
        s = pawnFrame.whiteToMove() ? 0 : 1;
        kingHasSquareTwoAbove = rank(K) <= 6;
    }

    // The verdict of steps 3 to 8, with the step that decided.
    DrawVerdict verdict() const;

  private:
    RecogniserKit kit;
    EndgameTables *endgameTables; // the king and pawn table of step 3
    int gamePly;
    int K, k, b, w1, w2;
    int s; // 0: the two-pawn side moves
    // The square two ranks above the king, when the board has one.
    bool kingHasSquareTwoAbove;
};

// Two pawns against one. In the frame the two-pawn side is White and its
// pawn w1 stands right below the defending rook pawn b (mirrored onto the
// a-file); w2 is the free pawn. The defence holds when its king stays in front
// of w2 with the opposition-like placements below, and w2 is far enough from
// the blocked pair that the king can return to it.
DrawVerdict KppkpRules::verdict() const {
    // 3. A far advanced free pawn with the king at home: if that pawn alone
    // does not win against the bare king, the blocked pair adds nothing.
    if (rank(w2) >= 6 && file(w2) <= 6 && (rank(K) == 1 || (s == 1 && rank(K) == 2)) &&
        !in(b, kit.whitePawnAtt(w2)) &&
        endgameTables->probeBitbase(K, k, w2, W_PAWN, s, gamePly) == 0)
        return drawBy(3);

    // 4. The blocked pawn too far up, or the free pawn about to promote.
    if (rank(w1) > 4 || rank(w2) > 6) return noDrawBy(4);

    // 5. The pawn side's king behind or beside its free pawn, or else the
    // defending king right in front of that pawn with the other king near.
    const bool kingBehindPawn = in(K, kit.passedSpan(BLACK, w2) | kit.beside(w2));
    if (!kingBehindPawn && !(k == w2 + 8 && in(K, kit.zone2(w2)))) return noDrawBy(5);

    if (s == 1) {
        // 6. The defender to move must keep its king in front of the free pawn.
        if (k == w2 + 8 && rank(K) >= 7 && rank(b) == 3) return noDrawBy(61);
        if (rank(k) < rank(w2) - 1) return noDrawBy(62);
        if (!(kingHasSquareTwoAbove && kit.adjacent(k, K + 16)) && !kit.adjacent(k, w2 + 16))
            return noDrawBy(63);
        if (rank(w2) == 6) {
            if (k != w2 + 8) return noDrawBy(641);
            if (in(k, CROSS) && rank(b) == 4) return noDrawBy(642);
        }
    } else {
        // 7. The pawn side to move: the defending king must already hold the
        // opposition in front of the king or of the free pawn.
        if (rank(k) < rank(w2)) return noDrawBy(71);
        if (!(kingHasSquareTwoAbove && k == K + 16) && k != w2 + 16) return noDrawBy(72);
        if (rank(w2) == 6 && k == w2 + 16 && in(K, kit.beside(w2))) return noDrawBy(73);
    }

    // 8. The free pawn must stand far enough from the blocked pair.
    assert(rank(w1) >= 2 && rank(w1) <= 4);
    return in(w2, KPPKP_LOST_REGION[rank(w1)]) ? noDrawBy(8) : drawBy(8);
}

// Bishop and rook pawn against a pawn, after the filter of the bishop side
// to move: in the frame the bishop side is White, P its rook pawn promoting
// on Q, p the defending pawn promoting on q.
class KbpkpRules {
  public:
    KbpkpRules(const Board &position, const EvalTables &tables, int bishopSide)
        : kit(position.attackTables, tables), board(position), frame(position, bishopSide) {
        K = frame.man(WHITE, W_KING);
        B = frame.man(WHITE, W_BISHOP);
        P = frame.man(WHITE, W_PAWN);
        k = frame.man(BLACK, W_KING);
        p = frame.man(BLACK, W_PAWN);
        Q = 56 + file(P) - 1;
        q = file(p) - 1;
    }

    // The verdict of steps 1 to 10, with the step that decided.
    DrawVerdict verdict() const;

  private:
    RecogniserKit kit;
    const Board &board; // read for the quiet test of step 9
    Frame frame;
    int K, B, P, k, p;
    int Q; // P's promotion square
    int q; // p's promotion square
};

// Bishop and rook pawn against a pawn, only with the bishop side to move. In
// the frame the bishop side is White; P is its rook pawn promoting on Q, whose
// colour the bishop does not have, and p the defending pawn promoting on q.
// The defence holds when its king reaches the corner in front of P in time and
// the defending pawn keeps the bishop side busy enough.
DrawVerdict KbpkpRules::verdict() const {
    // 1. Only a rook pawn with the bishop of the wrong colour.
    if (!onRookFile(P) || colour(B) == colour(Q)) return noDrawBy(1);

    // 2. A defending pawn far down: the pawn side's king must be able to stop it.
    if (rank(p) <= 3 && (kit.dist(K, p) - rank(p) + 2 > kit.dist(k, p) || kit.dist(q, K) > rank(p)))
        return noDrawBy(2);

    // 3. The defending pawn on rank 4.
    if (rank(p) == 4) {
        if (onRookFile(p) && in(k, CENTRE_BLOCK) && in(B, OUTER_BAND)) return noDrawBy(3);
        if (in(B, EDGE & kit.zone2(K) & kit.diag(K))) return noDrawBy(3);
    }

    // 4. The defending pawn on rank 5.
    if (rank(p) == 5 && onRookFile(p) && in(k, RING3) && in(B, CORNERS)) return noDrawBy(4);

    // 5. The defending king already in the corner, its pawn safe and its way
    // there not cut by the bishop.
    if (rank(p) >= 3 && !in(p, kit.whitePawnAtt(P)) && !in(B, kit.behind(k, p))) {
        if (k == Q || kit.adjacent(k, Q)) return drawBy(5);
        if (rank(P) < 5 && rank(K) <= rank(P) && in(k, kit.knightAtt(Q))) return drawBy(5);
    }

    // 6. The defending king on the last rank, shut out of the corner by the bishop.
    if (rank(k) == 8 && in(k, kit.diag(P + 8)) && !in(k, CROSS | CORNER_BLOCKS) &&
        (kit.kingAtt(k) & kit.diag(B) & CORNER_BLOCKS) != 0)
        return noDrawBy(6);

    // 7. The defending king wedged between the two pawns on the bishop's colour.
    if (k == P + 8 && k == p - 8 && in(k, kit.zone2(K)) && colour(k) == colour(B))
        return noDrawBy(7);

    // 8. The defending pawn ahead of P on its file: a king race to the corner.
    const bool bishopSeesPawnOnSeventh = rank(p) == 7 && in(p, kit.diag(B));
    if (in(p, kit.ahead(P)) && rank(k) != 8 && !bishopSeesPawnOnSeventh) {
        const int margin = oneIf(k == p - 8) + oneIf(in(k, LONG_DIAGONALS)) + oneIf(rank(p) == 7);
        if (kit.dist(k, Q) < kit.dist(K, Q) - margin - 1) return drawBy(8);
    }

    // 9. Captures or checks in the air: no static verdict.
    if (!isQuietPosition(board)) return noDrawBy(9);

    // 10. The count rule: the defending king's race to the corner against the
    // pawn side's king, with tempi for the helps of the pawn side.
    const int c1 = oneIf(in(p, kit.zone3(Q)));
    const int c2 = oneIf(rank(K) >= 3 && rank(P) <= rank(K));
    const int c3 = oneIf(B == D8 || B == E8);
    const int c4 = oneIf(
        (kit.zone2(k) & kit.frontSpan(P) & kit.kingAtt(p) & kit.diag(B) & CORNER_BLOCKS) != 0);
    const int c5 = oneIf(B == p - 8 && rank(B) == 6 && in(B, kit.adjFiles(P)));
    const int helps = c1 + c2 + c3 + c4 + c5;
    const int tempi = std::min(helps + oneIf(rank(P) == 2), 2 + oneIf(rank(K) <= 2));
    if (kit.dist(k, Q) >= 8 - tempi - rank(P)) return noDrawBy(10);
    return kit.dist(k, Q) < kit.dist(K, Q) - std::min(helps, 2) ? drawBy(10) : noDrawBy(10);
}

} // namespace

// Two pawns against one: steps 1 and 2 set the frame, the rules the rest.
DrawVerdict kppkpVerdict(const EndgameContext &context) {
    Frame frame(context.board, context.board.countOf(W_PAWN) == 2 ? WHITE : BLACK);

    // 1. The single pawn must be a rook pawn blocked by a pawn of the other side.
    const int single = frame.man(BLACK, W_PAWN);
    if (rank(single) == 1 || !in(single - 8, frame.men(WHITE, W_PAWN))) return noDrawBy(1);
    if (!onRookFile(single)) return noDrawBy(1);
    // 2. Blocked pawns on the h-file are seen on the a-file.
    if (file(single) == 8) frame.mirror();
    return KppkpRules(context, frame).verdict();
}

// Bishop and rook pawn against a pawn: only with the bishop side to move.
DrawVerdict kbpkpVerdict(const EndgameContext &context) {
    const int bishopSide = context.board.pieceBoards[W_BISHOP] != 0 ? WHITE : BLACK;
    if (context.board.sideToMove != bishopSide) return noDrawBy(0);
    return KbpkpRules(context.board, context.tables, bishopSide).verdict();
}

} // namespace zel
