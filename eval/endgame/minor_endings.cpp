// Minor-piece endings beside KBNKN: two knights against a bare king, bishop
// and knight against a bishop, two bishops against a bishop, and two knights
// against a knight or a bishop.
//
// The two-knights lists call everything a draw unless the defending king can
// be mated or its minor lost at once; the bishop lists ask that the defending
// king and bishop be safe and mobile. Each reads the position as it stands,
// without a frame; the stronger side comes from the piece counts. With two
// men of one kind the first is the one on the lower square. A verdict names
// its rule by the digits of the rule's place in its list: 2.1.3 is 213.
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
struct KbnkbPosition {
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

    KbnkbPosition(const Board &board, const EvalTables &tables) : kit(board.attackTables, tables) {
        const int strong = board.pieceCounts[OFFICER_WHITE] == 2 ? WHITE : BLACK;
        const int weak = strong ^ 1;
        K = board.kingSquares[strong];
        k = board.kingSquares[weak];
        B = lsbIndex(board.pieceBoards[PIECE_KIND_CODES[strong][W_BISHOP]]);
        N = lsbIndex(board.pieceBoards[PIECE_KIND_CODES[strong][W_KNIGHT]]);
        b = lsbIndex(board.pieceBoards[PIECE_KIND_CODES[weak][W_BISHOP]]);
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
};

// 2.1.1.1.2.1.3: bishops of opposite colours, stronger side to move.
MaybeVerdict kbnkbOppositeBishops(const KbnkbPosition &p) {
    const RecogniserKit &kit = p.kit;
    const int K = p.K, B = p.B, N = p.N, k = p.k, b = p.b;
    if (in(k, CORNER_BLOCKS | EDGE)) {
        if (in(k, colourOf(B) & CORNERS) && (kit.dist(N, k) <= 4 || in(B, LONG_DIAGONALS)))
            return noDrawBy(211121311);
        if (((p.zonek | bit(k)) & colourOf(B) & CORNERS) != 0 &&
            (p.kingk & ~(p.zoneK | bit(b) | CORNER_BLOCKS | p.pieceAttacks)) == 0)
            return noDrawBy(211121312);
        if (in(b, EDGE) && kit.dist(b, k) == 4 && p.knightReaches(b) &&
            in(k, CORNER_BLOCKS & p.zoneK))
            return noDrawBy(211121313);
        if (in(K, kit.knightAtt(k) & CENTRE_BLOCK) && in(b, kit.ortho(k) & p.kingk) &&
            in(N, p.kingK & kit.diag(K)))
            return noDrawBy(211121314);
    }
    if (in(k, EDGE) && in(K, p.zonek) && p.conditionB()) return noDrawBy(211121321);
    if ((in(b, CORNERS) && in(k, kit.diag(B) & kit.behind(B, N)) && kit.dist(b, k) <= 4) ||
        (in(b, p.zoneK & EDGE) && in(k, kit.diag(b) & kit.zone2(b)) && p.knightReaches(k)))
        return noDrawBy(21112133);
    if (in(k, EDGE) && in(b, EDGE)) {
        if (in(k, kit.behind(B, N)) || in(k, kit.behind(B, K)) ||
            ((p.kingK & kit.kingAtt(b) & kit.ortho(b) & INNER) != 0 &&
             (kit.diag(k) & p.bishopB) != 0))
            return noDrawBy(211121341);
        if (in(B, p.kingk & INNER) && in(B, p.knightN) && in(K, kit.ortho(k) & CROSS & INNER))
            return noDrawBy(211121342);
    }
    return std::nullopt;
}

// 2.1.1.1.2.1.4: bishops of one colour, stronger side to move.
MaybeVerdict kbnkbSameColourBishops(const KbnkbPosition &p) {
    const RecogniserKit &kit = p.kit;
    const int K = p.K, B = p.B, N = p.N, k = p.k, b = p.b;
    if ((kit.behind(b, k) & p.bishopB) != 0) return noDrawBy(21112141);
    if (in(k, EDGE)) {
        if (kit.dist(K, k) <= 3 && in(N, kit.ortho(k) & p.zonek & INNER) && p.knightReaches(b))
            return noDrawBy(211121421);
        if (((p.kingK & p.zonek & kit.ortho(k) & INNER) != 0 &&
             ((bit(B) | p.bishopB) & kit.ortho(k) & p.kingk & INNER) != 0) ||
            (in(B, p.knightN & p.kingk & INNER) && in(b, kit.ortho(k) & INNER)))
            return noDrawBy(211121422);
        if (in(B, kit.behind(k, N)) && in(b, p.zoneK & RING1)) return noDrawBy(211121423);
    }
    if (in(b, p.zoneK) && in(b, OUTER_BAND) && colour(N) == colour(b) &&
        (p.knightReaches(k) || p.knightReaches(b)))
        return noDrawBy(211121431);
    if ((colourOf(B) & (p.kingk | bit(k)) & CORNERS) != 0) {
        if (in(k, CORNERS) &&
            ((in(N, LONG_DIAGONALS & p.zonek) && p.knightReaches(b)) || in(B, p.zonek)))
            return noDrawBy(2111214411);
        if (kit.dist(k, K) <= 3 && (p.pieceAttacks & p.kingk) != 0) return noDrawBy(211121442);
    }
    return std::nullopt;
}

// 2.1.1: the stronger side to move.
MaybeVerdict kbnkbStrongToMove(const KbnkbPosition &p) {
    const RecogniserKit &kit = p.kit;
    const int K = p.K, B = p.B, N = p.N, k = p.k, b = p.b;
    // 2.1.1.1: no knight square forks the defending king and bishop.
    if ((p.knightN & kit.knightAtt(k) & kit.knightAtt(b)) != 0) return std::nullopt;
    // 2.1.1.1.1: the knight stands between the bishop and the defending king.
    if (in(B, kit.diag(k) & kit.behind(k, N))) {
        if (p.knightReaches(b)) return noDrawBy(211111);
        if (in(b, p.zoneK) && colour(b) == colour(N) && colour(k) == colour(N) &&
            popCount(p.bishopb & ~(p.zoneK | bit(k) | p.pieceAttacks)) <= 4)
            return noDrawBy(2111121);
    }
    // 2.1.1.1.2
    if (in(b, kit.diag(B) & kit.behind(B, N) & ~p.kingk) && p.knightReaches(k)) return std::nullopt;
    // 2.1.1.1.2.1
    if (in(k, kit.behind(B, K) & kit.diag(B)) && in(b, p.zoneK)) return std::nullopt;
    // 2.1.1.1.2.1.1: the defending bishop is short of squares.
    if (popCount(p.bishopb & NOT_CORNERS & ~(bit(k) | p.pieceAttacks | p.zoneK)) <= 1) {
        if ((p.kingK & kit.kingAtt(b) & ~p.bishopb) != 0) return noDrawBy(21112111);
        if (p.knightReaches(b)) return noDrawBy(21112112);
    }
    // 2.1.1.1.2.1.2: the defending king on the edge near the stronger king.
    if (in(k, EDGE) && in(K, p.zonek)) {
        if (p.conditionA()) return noDrawBy(21112121);
        if (in(N, p.kingK & p.zonek & INNER) && (kit.diag(k) & p.bishopB) != 0)
            return noDrawBy(21112122);
    }
    const MaybeVerdict verdict =
        colour(B) != colour(b) ? kbnkbOppositeBishops(p) : kbnkbSameColourBishops(p);
    if (verdict) return *verdict;
    return drawBy(2111215);
}

// 2.1.2: the defending side to move.
MaybeVerdict kbnkbWeakToMove(const KbnkbPosition &p) {
    const RecogniserKit &kit = p.kit;
    const int K = p.K, B = p.B, N = p.N, k = p.k, b = p.b;
    const Bitboard officers = bit(B) | bit(N);
    // 2.1.2.1
    if (in(k, kit.behind(B, N) & kit.diag(B)) && in(b, p.kingK)) return std::nullopt;
    if (in(K, colourOf(b) & CORNERS) && (p.kingK & officers & EDGE) != 0 && in(k, p.zoneK))
        return std::nullopt;
    // 2.1.2.1.1: the defending bishop has room.
    if (popCount(p.bishopFreedom) < 2) return std::nullopt;
    if (!in(K, CORNERS)) {
        if (in(K, EDGE) && in(b, OUTER_BAND) && (p.bishopb & p.zonek & kit.zone2(b)) != 0 &&
            in(K, kit.kingAtt(b)))
            return noDrawBy(2121111);
    } else if (in(b, CORNER_BLOCKS & p.kingK) && in(k, kit.diag(b)) && kit.dist(k, b) <= 4) {
        return noDrawBy(2121121);
    }
    // 2.1.2.1.1.3
    if (in(k, CORNER_BLOCKS & EDGE) && in(N, kit.ortho(k) & p.zonek & p.kingK)) return std::nullopt;
    if (colour(B) != colour(b)) {
        // 2.1.2.1.1.3.1.1
        if (in(k, colourOf(B) & CORNERS) &&
            ((p.kingk & ~p.pieceAttacks) == 0 || (p.zonek & officers) != 0))
            return std::nullopt;
        if (!in(k, p.zoneK & EDGE)) return drawBy(212113111);
        if ((!in(K, kit.ortho(k) & INNER) || !p.knightReaches(k)) &&
            (!in(N, p.zonek & p.kingK & INNER) || (kit.diag(k) & p.bishopB) == 0)) {
            const Bitboard flight = p.kingk & ~(p.kingK | bit(b) | p.pieceAttacks);
            if ((flight & NOT_CORNERS) != 0 && ((flight & INNER) != 0 || !in(b, p.kingK)))
                return drawBy(2121131121);
        }
        return std::nullopt;
    }
    // 2.1.2.1.1.3.2
    if (p.conditionD()) {
        if (in(b, kit.zone2(N) & kit.ortho(N) & p.kingK & EDGE) && p.knightReaches(k))
            return noDrawBy(212113211);
        return drawBy(212113212);
    }
    return std::nullopt;
}

// --- two bishops against a bishop ---

struct KbbkbPosition {
    RecogniserKit kit;
    int K, B1, B2, k, b;
    bool weakToMove;
    bool inCheck;
    Bitboard occupied;
    Bitboard bishops;
    Bitboard bishopAttacks; // both bishops' attacks
    Bitboard kingK, kingk, zoneK, zonek;
    Bitboard bishopb;       // the defending bishop's attacks
    Bitboard bishopFreedom; // its squares out of reach of the stronger men

    KbbkbPosition(const Board &board, const EvalTables &tables) : kit(board.attackTables, tables) {
        const int strong = board.pieceCounts[2 + W_BISHOP] == 2 ? WHITE : BLACK;
        const int weak = strong ^ 1;
        K = board.kingSquares[strong];
        k = board.kingSquares[weak];
        bishops = board.pieceBoards[PIECE_KIND_CODES[strong][W_BISHOP]];
        twoMenSquares(bishops, B1, B2);
        b = lsbIndex(board.pieceBoards[PIECE_KIND_CODES[weak][W_BISHOP]]);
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
};

// 2.1.1: two bishops, stronger side to move.
MaybeVerdict kbbkbStrongToMove(const KbbkbPosition &p) {
    const RecogniserKit &kit = p.kit;
    const int K = p.K, k = p.k, b = p.b;
    if (in(b, p.kingk)) {
        if (in(b, p.kingK) && in(b, p.bishopAttacks)) return noDrawBy(21111);
        if (in(b, p.kingK | p.bishopAttacks) && colour(k) != colour(b) &&
            (kit.kingAtt(b) & p.kingk & ~(p.bishopAttacks | colourOf(k) | p.kingK | bit(b))) == 0)
            return noDrawBy(21112);
        if (in(b, EDGE) && in(b, p.zoneK)) return noDrawBy(21113);
        if (popCount((kit.kingAtt(b) | bit(b)) & (p.kingk | bit(k)) & (p.kingK | bit(K))) >= 2)
            return noDrawBy(21114);
    } else {
        if (in(b, p.kingK)) return noDrawBy(21121);
        if (in(b, p.bishopAttacks)) return noDrawBy(21122);
        if (in(K, CROSS & INNER) && in(k, EDGE) && !in(k, CORNER_BLOCKS) && kit.dist(K, k) <= 3 &&
            kit.dist(k, b) <= 3)
            return noDrawBy(21123);
    }
    if (in(k, EDGE) && popCount(p.kingRoom()) <= 2) return noDrawBy(2113);
    if (p.inCheck && (p.kingK & ~(p.bishops | p.kingk | p.bishopb)) == 0) return noDrawBy(2114);
    if (in(k, CORNER_BLOCKS) && (p.kingK & p.zonek & ~p.bishopb) != 0) return noDrawBy(2115);
    if ((p.kingK & kit.kingAtt(b)) != 0 && (p.bishops & kit.behind(k, K) & kit.diag(k)) != 0)
        return noDrawBy(2116);
    if (in(k, EDGE) && !in(k, CORNER_BLOCKS) && (p.kingK & p.zonek & kit.ortho(k)) != 0 &&
        in(K, CROSS) && (kit.ortho(k) & p.kingk & p.bishops & INNER) != 0)
        return noDrawBy(2117);
    return std::nullopt;
}

// 2.1.2: two bishops, the defending bishop and king safe and mobile.
MaybeVerdict kbbkbDefenderSafe(const KbbkbPosition &p) {
    const RecogniserKit &kit = p.kit;
    const int K = p.K, k = p.k, b = p.b;
    if (p.bishopFreedom == 0) return std::nullopt;
    if (in(k, CORNERS) && in(b, LONG_DIAGONALS & colourOf(b))) return drawBy(21211);
    if (in(k, CORNER_BLOCKS & EDGE) && kit.dist(k, K) == 2) return std::nullopt;
    if (in(k, EDGE)) return drawBy(212121);
    if ((p.bishopAttacks & kit.diag(k) & kit.behind(b, k)) == 0) return drawBy(212122);
    if (!p.weakToMove) {
        if (in(b, p.kingk) && !in(b, p.kingK) &&
            (kit.kingAtt(b) & p.kingk & ~(p.bishopAttacks | p.kingK | bit(b))) != 0)
            return drawBy(2121231);
        return std::nullopt;
    }
    if (!in(b, CORNER_BLOCKS & EDGE)) return drawBy(2121241);
    if (kit.dist(K, b) >= 3) return drawBy(2121242);
    return std::nullopt;
}

// --- two knights against a knight or a bishop ---

struct KnnkmPosition {
    RecogniserKit kit;
    int K, N1, N2, k, m;
    bool minorIsKnight;
    bool weakToMove;
    bool inCheck;
    Bitboard knights;
    Bitboard knightAttacks; // both knights' steps
    Bitboard kingK, kingk, zoneK, zonek;

    KnnkmPosition(const Board &board, const EvalTables &tables) : kit(board.attackTables, tables) {
        const int strong = board.pieceCounts[2 + W_KNIGHT] == 2 ? WHITE : BLACK;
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

    // Both knights within the distance of the defending king.
    bool knightsNear(int distance) const {
        return kit.dist(k, N1) <= distance && kit.dist(k, N2) <= distance;
    }
};

} // namespace

// The verdict with its deciding rule.
DrawVerdict knnkVerdict(const EndgameContext &context) {
    const Board &pos = context.board;
    const RecogniserKit kit(pos.attackTables, context.tables);
    const int strong = pos.pieceCounts[OFFICER_WHITE] == 2 ? WHITE : BLACK;
    const int K = pos.kingSquares[strong], k = pos.kingSquares[strong ^ 1];
    int N1, N2;
    twoMenSquares(pos.pieceBoards[PIECE_KIND_CODES[strong][W_KNIGHT]], N1, N2);
    const Bitboard knightAttacks = kit.knightAtt(N1) | kit.knightAtt(N2);
    // 1. A king on the edge near the stronger king that a knight can check.
    if (in(k, kit.zone2(K) & EDGE) && (kit.knightAtt(k) & knightAttacks) != 0) return noDrawBy(1);
    // 2.
    if (pos.currentState().inCheck == 0) return drawBy(2);
    // 3. In check with a flight square.
    if ((kit.kingAtt(k) & ~(kit.kingAtt(K) | knightAttacks)) != 0) return drawBy(3);
    // 4. Mate.
    return noDrawBy(4);
}

// The verdict with its deciding rule.
DrawVerdict kbnkbVerdict(const EndgameContext &context) {
    // 1. Checks and attacked men are settled by the search.
    if (!isQuietPosition(context.board)) return noDrawBy(1);
    const KbnkbPosition p(context.board, context.tables);
    // 2. Not a defending king cornered near the stronger king.
    if (!in(p.k, CORNERS) || p.kit.dist(p.k, p.K) >= 4) {
        // 2.1: the defending king off the edge near K, or opposite bishops.
        if (!in(p.k, p.zoneK & EDGE) || colour(p.B) != colour(p.b)) {
            const MaybeVerdict verdict = p.weakToMove ? kbnkbWeakToMove(p) : kbnkbStrongToMove(p);
            if (verdict) return *verdict;
        }
    }
    // 3.
    return noDrawBy(3);
}

// The verdict with its deciding rule.
DrawVerdict kbbkbVerdict(const EndgameContext &context) {
    const KbbkbPosition p(context.board, context.tables);
    // 1. The defender to move against a split pair: a bishop falls.
    if (p.weakToMove && colour(p.B1) != colour(p.B2) && !in(p.K, CORNERS)) {
        if ((p.bishops & p.kingk & ~p.kingK) != 0) return drawBy(11);
        if (!p.inCheck && (p.bishops & p.bishopb) != 0) return drawBy(12);
    }
    // 2. Not a defending king cornered with the stronger king close.
    if ((!in(p.k, CORNERS) || !in(p.K, p.zonek)) && p.conditionE()) {
        if (!p.weakToMove) {
            const MaybeVerdict verdict = kbbkbStrongToMove(p);
            if (verdict) return *verdict;
        }
        if (p.conditionF()) {
            const MaybeVerdict verdict = kbbkbDefenderSafe(p);
            if (verdict) return *verdict;
        }
    }
    // 3.
    return noDrawBy(3);
}

// The verdict with its deciding rule.
DrawVerdict knnknOrKnnkbVerdict(const EndgameContext &context) {
    const KnnkmPosition p(context.board, context.tables);
    const RecogniserKit &kit = p.kit;
    const int K = p.K, k = p.k, m = p.m;
    // 1. Both kings off the edge, the defender out of the corner blocks.
    if (in(k, INNER & ~CORNER_BLOCKS) && in(K, INNER)) return drawBy(1);
    // The stronger king cornered beside a knight on the edge, the defender near.
    const bool cornered = in(K, CORNERS) && (p.kingK & p.knights & EDGE) != 0 && in(k, p.zoneK);
    if (p.minorIsKnight) {
        // 2.
        if (cornered) {
            if (p.inCheck) return noDrawBy(211);
            if ((kit.knightAtt(K) & kit.knightAtt(m)) != 0) return noDrawBy(212);
        }
        if (in(k, EDGE) && in(m, p.kingk) && !in(m, kit.ortho(k)) && kit.dist(K, k) <= 3 &&
            p.knightsNear(4))
            return noDrawBy(22);
        if (in(k, CORNER_BLOCKS | EDGE) && !in(k, CROSS) && in(m, CORNERS) && !in(m, p.kingk) &&
            kit.dist(K, k) <= 3 && p.knightsNear(5))
            return noDrawBy(231);
    } else {
        // 3.
        if (cornered) {
            if (p.inCheck) return noDrawBy(311);
            if ((kit.diag(K) & kit.diag(m)) != 0) return noDrawBy(312);
        }
        if (in(k, CORNERS) && in(m, LONG_DIAGONALS & p.kingk) && p.knightsNear(4))
            return noDrawBy(321);
    }
    if (!p.weakToMove) {
        // 4. The stronger side to move.
        if (in(k, EDGE)) {
            if (popCount(p.kingk & ~(p.kingK | bit(m) | p.knightAttacks)) <= 1)
                return noDrawBy(411);
            if (in(k, CORNERS) && kit.dist(K, k) <= 4 && (p.zonek & p.knightAttacks) != 0)
                return noDrawBy(4121);
            if (in(k, CORNER_BLOCKS & EDGE_NO_CORNERS) &&
                ((p.kingK | bit(K)) & p.zonek & INNER) != 0) {
                if ((p.knightAttacks & p.zonek) != 0) return noDrawBy(4131);
                if (in(m, CORNERS)) return noDrawBy(4132);
            }
        }
        if (p.minorIsKnight && p.inCheck &&
            (p.kingK & ~(p.knights | kit.knightAtt(m) | p.kingk)) == 0)
            return noDrawBy(42);
        // 6.
        return drawBy(6);
    }
    // 5. The defending side to move: a draw unless mated or losing its minor.
    if (!p.inCheck || (p.kingk & ~(p.knightAttacks | p.kingK | bit(m))) != 0) {
        if (!p.minorIsKnight) {
            if (in(k, CORNER_BLOCKS & EDGE) && in(m, p.kingk & INNER) && kit.dist(K, k) <= 2)
                return noDrawBy(5111);
        } else if (in(K, p.zonek & EDGE) && (p.knights & ~(p.kingK & kit.ortho(K))) == 0 &&
                   (kit.knightAtt(K) & kit.knightAtt(m)) != 0) {
            return noDrawBy(5121);
        }
        if ((!in(k, CORNERS) || (p.kingk & p.kingK) == 0) &&
            (!in(k, CORNER_BLOCKS & EDGE) || !p.inCheck || kit.dist(K, k) >= 5 ||
             !in(m, OUTER_BAND) || (p.knights & CENTRE_BLOCK) == 0)) {
            if (!in(k, CORNER_BLOCKS & EDGE_NO_CORNERS)) return drawBy(5131);
            if (((p.kingK | bit(K)) & kit.ortho(k) & p.zonek & INNER) == 0) return drawBy(5132);
            if ((p.kingk & p.knightAttacks) == 0) return drawBy(5133);
        }
    }
    return noDrawBy(52);
}

} // namespace zel
