// King, bishop and knight against king and knight: usually a draw, unless the
// defending knight or king is trapped, pinned, forked or cut off near an edge
// or a corner. The rule list below recognises the safe defences; every other
// position is left to the specialised score and the search.
//
// The position is read as it stands: every fixed set is symmetric under a
// top-bottom or left-right flip, and square colours are only ever compared
// with each other, so no normalisation is needed.
#include "board/board.h"
#include "eval/endgame/recogniser_kit.h"
#include "eval/endgame/recognisers.h"

namespace zel {

namespace {

// The rule list over one position. Squares: K, B, N of the stronger side's
// king, bishop and knight; k, n of the defending king and knight.
class KbnknRules {
  public:
    KbnknRules(const Board &pos, const EvalTables &tables) : kit(pos.attackTables, tables) {
        const int strong = pos.pieceCounts[OFFICER_WHITE] == 2 ? WHITE : BLACK;
        const int weak = strong ^ 1;
        K = pos.kingSquares[strong];
        B = lsbIndex(pos.pieceBoards[PIECE_KIND_CODES[strong][W_BISHOP]]);
        N = lsbIndex(pos.pieceBoards[PIECE_KIND_CODES[strong][W_KNIGHT]]);
        k = pos.kingSquares[weak];
        n = lsbIndex(pos.pieceBoards[PIECE_KIND_CODES[weak][W_KNIGHT]]);
        weakToMove = pos.sideToMove == weak;
        sK = bit(K), sB = bit(B), sN = bit(N), sk = bit(k), sn = bit(n);
        bishopAttB = kit.bishopAtt(B, pos.occupiedSquares);
        bishopLineB = sB | bishopAttB;
        strongAtt = kit.kingAtt(K) | kit.knightAtt(N) | bishopAttB;
        d = kit.dist(K, n) - kit.dist(k, n);
        nJumps = kit.knightAtt(n);
        forkJumps = kit.knightAtt(N) & nJumps;
    }

    // The verdict of the list with the rule that gave it.
    DrawVerdict verdict() const;

  private:
    bool conditionA() const;
    bool conditionB() const;
    bool conditionD() const;

    RecogniserKit kit;
    int K, B, N, k, n;
    bool weakToMove;
    Bitboard sK, sB, sN, sk, sn; // the men's squares as sets
    Bitboard bishopAttB;         // what the bishop attacks on the board
    Bitboard bishopLineB;        // the bishop and what it attacks
    Bitboard strongAtt;          // every square the stronger side attacks
    // The race of the kings to the knight: negative when the stronger king
    // is nearer to it.
    int d;
    Bitboard nJumps;    // the defending knight's squares
    Bitboard forkJumps; // those the stronger knight reaches as well
};

// Condition A: the defending king on the rim, the stronger king a knight's
// jump or a diagonal step of two away, and the defence short of squares.
bool KbnknRules::conditionA() const {
    if (in(k, OUTER_BAND) && !in(K, CORNER_BLOCKS) && in(K, kit.zone2(k))) {
        if (in(k, kit.knightAtt(K)) &&
            ((kit.kingAtt(k) & INNER & ~(sk | sn | strongAtt)) == 0 || in(n, strongAtt) ||
             (kit.behind(k, n) & bishopAttB) != 0 || in(n, kit.zone3(k) & EDGE) ||
             in(n, kit.ortho(K) & kit.zone2(K))))
            return true;
        if (in(k, kit.diag(K)) &&
            (in(n, strongAtt) || (nJumps & INNER & ~(strongAtt | CORNER_BLOCKS)) == 0 ||
             (in(n, kit.zone2(K)) && (kit.kingAtt(n) & bishopAttB) != 0)))
            return true;
    }
    return in(k, EDGE) && (kit.ortho(k) & kit.zone2(k) & kit.kingAtt(K) & INNER) != 0 &&
           in(n, strongAtt);
}

// Condition B: the stronger king two squares from the knight on a line,
// the defending king in a corner block, and the knight about to be hunted.
bool KbnknRules::conditionB() const {
    return in(K, (kit.diag(n) | kit.ortho(n)) & kit.zone2(n)) && !in(K, kit.kingAtt(n)) &&
           ((kit.kingAtt(n) & bishopLineB & kit.ortho(n)) != 0 ||
            ((kit.kingAtt(n) & kit.diag(k) & kit.ortho(n)) != 0 && colour(B) == colour(k))) &&
           in(k, CORNER_BLOCKS) &&
           ((kit.knightAtt(N) | sN) & colourOf(n) & kit.zone3(n) &
            ~(kit.zone2(n) | kit.ortho(n))) != 0;
}

// Condition D: none of the known traps of the knight on the rim.
bool KbnknRules::conditionD() const {
    return (d >= 1 || kit.dist(k, n) <= 4 || !in(n, CORNER_BLOCKS & EDGE) ||
            (CROSS & bishopAttB & EDGE & ~colourOf(n)) == 0) &&
           (d >= 0 || ((!in(n, OUTER_BAND) || !in(k, EDGE)) &&
                       (!in(n, CROSS & RING2) ||
                        (nJumps & CENTRE_BLOCK & ~(kit.zone2(K) | strongAtt)) != 0))) &&
           (!in(n, EDGE) || d >= 1 || kit.dist(k, K) <= 3 || forkJumps == 0 ||
            colour(B) != colour(n)) &&
           (!in(n, EDGE) || (nJumps & ~(strongAtt | CORNER_BLOCKS)) != 0) &&
           (!in(k, EDGE) || !in(n, kit.ortho(K) & CENTRE_BLOCK)) &&
           (d >= 2 || !in(n, EDGE & ~CROSS) || kit.dist(k, n) <= 3 ||
            (kit.kingAtt(K) & kit.ortho(k)) == 0);
}

DrawVerdict KbnknRules::verdict() const {
    // 1-2. The defending king or knight in a corner with the stronger king near.
    if (in(k, CORNERS) && kit.dist(K, k) <= 4) return noDrawBy("1");
    if (in(n, CORNERS) && kit.dist(K, n) <= 4) return noDrawBy("2");

    // 3. Defender to move: king and knight away from the corners, off the
    // bishop's lines, and both with room.
    if (weakToMove) {
        if ((CORNER_BLOCKS & (sk | sn)) == 0 && (kit.diag(B) & (sk | sn)) == 0 &&
            (bishopAttB & kit.diag(n) & kit.diag(k)) == 0 &&
            (kit.kingAtt(K) & ~(kit.diag(K) | sN | kit.kingAtt(k) | sB)) != 0 &&
            !in(n, kit.ortho(K) & kit.ortho(B) & kit.zone3(N) & kit.zone2(B) & kit.kingAtt(K) &
                       LONG_DIAGONALS & RING2)) {
            if (popCount(nJumps & ~((colourOf(B) & kit.diag(k)) | kit.diag(B) | sk | CORNER_BLOCKS |
                                    strongAtt)) >= 4 &&
                (in(K, NOT_RING3) ||
                 (kit.dist(k, n) <= 5 && !in(n, kit.kingAtt(K) & LONG_DIAGONALS & CENTRE_BLOCK)))) {
                if (popCount(kit.kingAtt(k) & ~(sn | strongAtt)) >= 4) return drawBy("3.1.1.1");
            }
        }
    } else {
        // 4. Stronger side to move: the same freedom, kept out of its king's reach.
        if ((CORNER_BLOCKS & (sk | sn)) == 0 && (kit.diag(B) & (sk | sn)) == 0 &&
            (bishopAttB & kit.diag(k) & kit.diag(n)) == 0) {
            if ((kit.kingAtt(K) & ~(sB | kit.diag(K) | kit.kingAtt(k) | sN)) != 0) {
                if (popCount(nJumps & ~(kit.diag(B) | sk | CORNER_BLOCKS | kit.zone2(K) |
                                        strongAtt | sN | sB)) >= 4) {
                    if (popCount(kit.kingAtt(k) & ~(sn | kit.zone2(K) | strongAtt)) >= 4)
                        return drawBy("4.1.1.1.1");
                }
            }
        }
    }

    // 5. The stronger king in the centre, the defending king cornered and
    // cut off from its knight.
    if (in(K, CROSS) && in(k, CORNER_BLOCKS) && kit.dist(k, K) <= 4 && kit.dist(k, n) >= 5)
        return noDrawBy("5");

    // 6. The defending king on the rim in opposition or at a knight's jump.
    if (in(k, OUTER_BAND) && !in(K, CORNER_BLOCKS) && in(K, kit.zone2(k))) {
        if (in(K, kit.ortho(k))) return noDrawBy("6.1");
        if (in(k, kit.knightAtt(K))) {
            if (kit.dist(k, n) >= 4) return noDrawBy("6.2.1");
            if (in(n, kit.kingAtt(K))) return noDrawBy("6.2.2");
        }
        if (in(k, kit.diag(K)) && kit.dist(k, n) >= 4 && in(n, kit.zone2(K)) && in(n, EDGE))
            return noDrawBy("6.3");
    }

    // 7. Defender to move: the traps it must already be in to lose; every
    // other position is a draw.
    if (weakToMove) {
        if (in(k, kit.behind(B, n) & kit.diag(B))) return noDrawBy("7.1"); // the knight pinned
        if ((kit.kingAtt(K) & ~(sB | kit.diag(K) | kit.kingAtt(k) | sN)) == 0 &&
            (kit.knightAtt(K) & nJumps & ~strongAtt) != 0)
            return noDrawBy("7.2");
        if (kit.dist(k, n) >= 6 && d <= -1) return noDrawBy("7.3");
        if (in(n, OUTER_BAND) && kit.dist(k, n) >= 4 && in(n, kit.kingAtt(K)))
            return noDrawBy("7.4");
        if ((nJumps & ~(strongAtt | kit.zone2(K))) == 0) {
            if (d <= 0) return noDrawBy("7.5.1");
            if (in(k, CORNERS)) return noDrawBy("7.5.2");
        }
        if (d <= 0 &&
            (nJumps &
             ~(kit.zone2(K) | (colourOf(B) & kit.diag(k)) | kit.diag(B) | kit.knightAtt(N))) == 0 &&
            (kit.diag(k) & bishopAttB) != 0)
            return noDrawBy("7.6");
        if (d <= -1 && (nJumps & INNER & ~strongAtt) == 0) return noDrawBy("7.7");
        if (in(K, INNER) && in(k, EDGE) && in(n, kit.kingAtt(K)) && !in(n, kit.kingAtt(k)))
            return noDrawBy("7.8");
        if ((nJumps & INNER & ~(kit.diag(k) | kit.zone3(K) | strongAtt)) == 0 &&
            kit.dist(k, n) >= 5 && in(k, EDGE) && colour(k) == colour(B))
            return noDrawBy("7.9");
        if (conditionA()) return noDrawBy("7.10");
        if (in(n, EDGE)) {
            if (in(n, CORNERS) && kit.dist(k, n) == 7 && (kit.kingAtt(k) & strongAtt & RING1) != 0)
                return noDrawBy("7.11.1");
            if (kit.dist(k, n) >= 5 && kit.dist(K, n) <= 2 && in(N, INNER))
                return noDrawBy("7.11.2");
            if (kit.dist(k, n) >= 4 && kit.dist(K, n) <= 2 &&
                (kit.zone3(K) & kit.ortho(B) & kit.zone3(B) & nJumps & ~kit.zone2(B)) != 0)
                return noDrawBy("7.11.3");
            if (in(n, CORNER_BLOCKS & EDGE) && kit.dist(k, n) >= 5 && kit.dist(K, n) <= 3 &&
                in(N, INNER))
                return noDrawBy("7.11.4");
            if (in(k, EDGE) && !in(n, kit.ortho(k)) && kit.dist(K, n) <= 3 && d <= -1 &&
                in(N, INNER))
                return noDrawBy("7.11.5");
            if (in(n, CORNERS)) {
                if (in(N, kit.zone3(n) & LONG_DIAGONALS & RING3)) return noDrawBy("7.11.6.1");
                if (d <= 0 && (nJumps & bishopAttB) != 0 && (nJumps & kit.ortho(N)) != 0)
                    return noDrawBy("7.11.6.2");
                if (in(k, colourOf(n) & CORNERS) && colour(B) == colour(n))
                    return noDrawBy("7.11.6.3");
                if (d <= 0 && in(n, bishopAttB) && forkJumps != 0) return noDrawBy("7.11.6.4");
                if (kit.dist(k, n) == 7 && (nJumps & ~(strongAtt | kit.diag(k))) == 0)
                    return noDrawBy("7.11.6.5");
            }
            if (in(k, CORNER_BLOCKS) && in(B, kit.ortho(n) & kit.zone3(n) & INNER) &&
                !in(B, kit.zone2(n)) &&
                (kit.knightAtt(N) & kit.zone3(n) & ~(kit.zone2(n) | colourOf(n))) != 0)
                return noDrawBy("7.11.7");
            if (in(k, CORNER_BLOCKS) &&
                (bishopAttB & kit.ortho(n) & kit.zone3(n) & ~kit.zone2(n)) != 0 &&
                in(N, kit.zone3(n)) && !in(N, colourOf(n)) && !in(N, kit.zone2(n)))
                return noDrawBy("7.11.8");
            if (in(n, kit.zone2(K)) && kit.dist(k, n) >= 4 && in(B, kit.ortho(k) & kit.zone2(k)) &&
                in(N, kit.zone2(B) & kit.diag(k) & kit.zone2(k)))
                return noDrawBy("7.11.9");
            if (d <= 1 && kit.dist(K, n) <= 5 && in(B, kit.diag(n) & kit.zone2(n)) &&
                in(N, colourOf(B) & kit.zone3(B)))
                return noDrawBy("7.11.10");
            if (in(n, kit.kingAtt(K)) && in(B, kit.ortho(n) & kit.zone2(n) & CENTRE_BLOCK) &&
                !in(B, CROSS) && in(N, CROSS & RING1))
                return noDrawBy("7.11.11");
            if (in(n, bishopAttB) && in(k, kit.behind(B, N) & kit.diag(B)) && in(N, kit.zone3(n)))
                return noDrawBy("7.11.12");
            if (kit.dist(K, n) <= 4 && in(B, kit.kingAtt(n) & kit.ortho(n) & RING1) &&
                (kit.knightAtt(N) & kit.knightAtt(B)) != 0)
                return noDrawBy("7.11.13");
            if (in(N, colourOf(n) & kit.ortho(n) & CROSS & INNER) && d <= -1) {
                if (in(B, kit.zone2(N) & colourOf(n))) return noDrawBy("7.11.14.1");
                if (kit.dist(k, n) >= 5) return noDrawBy("7.11.14.2");
            }
            if (!in(n, CROSS) && in(B, kit.zone3(n) & kit.ortho(n) & INNER) &&
                !in(B, kit.zone2(n)) && in(k, OUTER_BAND) &&
                (kit.knightAtt(N) & kit.kingAtt(k)) != 0)
                return noDrawBy("7.11.15");
            if (d <= 1 && in(n, bishopAttB) && (kit.kingAtt(k) & bishopAttB) != 0 &&
                (nJumps & INNER & ~strongAtt) == 0)
                return noDrawBy("7.11.16");
        }
        if (in(n, OUTER_BAND)) {
            if (in(k, CORNER_BLOCKS) && in(n, CORNER_BLOCKS) && (kit.kingAtt(n) & (sK | sB)) != 0)
                return noDrawBy("7.12.1");
            if (kit.dist(k, n) >= 3 && in(n, kit.kingAtt(K)) && forkJumps != 0)
                return noDrawBy("7.12.2");
            if (in(n, CORNER_BLOCKS) && in(k, CORNER_BLOCKS & kit.kingAtt(n)) &&
                kit.dist(K, k) <= 3 && in(n, bishopAttB))
                return noDrawBy("7.12.3");
            if (d <= 0 && in(N, kit.diag(n) & kit.zone3(n) & RING3)) {
                if (kit.dist(k, n) >= 6) return noDrawBy("7.12.4.1");
                if ((kit.kingAtt(k) & bishopAttB) != 0 && (kit.knightAtt(N) & kit.kingAtt(k)) != 0)
                    return noDrawBy("7.12.4.2");
            }
            if (in(B, kit.ortho(n) & kit.kingAtt(n) & INNER) && kit.dist(K, n) <= 4 &&
                in(k, kit.zone2(K)) && kit.dist(N, n) <= 4)
                return noDrawBy("7.12.5");
            if (kit.dist(K, n) <= 3 && d <= -1 && in(N, CENTRE_BLOCK) &&
                in(B, kit.zone2(n) & kit.diag(n)) && !in(B, kit.kingAtt(n)))
                return noDrawBy("7.12.6");
            if (in(n, CORNER_BLOCKS) && d <= 1 && kit.dist(k, n) >= 6 &&
                in(n, kit.behind(N, B) & kit.diag(N)) && in(N, kit.zone3(n)))
                return noDrawBy("7.12.7");
            if (in(n, CORNER_BLOCKS | EDGE) && in(B, CROSS & kit.zone3(n) & kit.ortho(n)) &&
                !in(B, kit.zone2(n)) && in(N, kit.ortho(B) & kit.zone2(B)) &&
                !in(N, kit.ortho(n)) && d <= 2 && kit.dist(k, n) >= 5)
                return noDrawBy("7.12.8");
            if (in(n, CORNER_BLOCKS) && d <= -1 && in(N, CROSS & kit.ortho(n) & colourOf(n)) &&
                in(B, CROSS & kit.zone2(N) & colourOf(n)))
                return noDrawBy("7.12.9");
            if (d <= 0) {
                if (in(n, bishopAttB) && in(N, kit.diag(n) & kit.zone3(n)) && !in(N, kit.zone2(n)))
                    return noDrawBy("7.12.10.1");
                if (in(B, kit.ortho(n) & kit.kingAtt(n) & INNER) &&
                    (nJumps & INNER & ~strongAtt) == 0)
                    return noDrawBy("7.12.10.2");
            }
            if (d <= -1 && in(B, kit.zone3(n) & kit.ortho(n)) && !in(B, kit.zone2(n)))
                return noDrawBy("7.12.11");
            if (in(n, CORNER_BLOCKS) && d <= 1 && in(B, kit.diag(n) & kit.zone2(n)) &&
                !in(B, kit.kingAtt(n)) && forkJumps != 0)
                return noDrawBy("7.12.12");
        }
        if (in(n, strongAtt) && (nJumps & ~(strongAtt | sk)) == 0) return noDrawBy("7.13");
        if ((kit.kingAtt(k) & INNER & ~(sn | strongAtt)) == 0) return noDrawBy("7.14");
        if (d <= 0 && (nJumps & INNER & ~strongAtt) == 0 && kit.dist(k, n) >= 5)
            return noDrawBy("7.15");
        if (kit.dist(K, n) <= 2 && kit.dist(k, n) >= 4 && popCount(nJumps & ~strongAtt) <= 1)
            return noDrawBy("7.16");
        if (in(n, kit.kingAtt(K)) && in(k, kit.behind(B, N) & kit.diag(B))) return noDrawBy("7.17");
        if (in(n, kit.kingAtt(K)) &&
            (nJumps & INNER & ~((colourOf(B) & kit.diag(k)) | sk | strongAtt)) == 0)
            return noDrawBy("7.18");
        if (in(k, CORNERS)) {
            if (in(n, bishopAttB) && (kit.knightAtt(N) & kit.kingAtt(k)) != 0)
                return noDrawBy("7.19.1");
            if ((nJumps & ~(strongAtt | CORNER_BLOCKS)) == 0) return noDrawBy("7.19.2");
            if ((kit.knightAtt(N) & kit.kingAtt(k)) != 0) return noDrawBy("7.19.3");
        }
        if (in(K, CORNER_BLOCKS | EDGE)) return drawBy("7.20");
        if (in(n, OUTER_BAND) && in(B, kit.kingAtt(n) & INNER) && kit.dist(K, n) <= 3 && d <= -1)
            return noDrawBy("7.21");
        if (d <= -2 && in(n, OUTER_BAND) && in(N, colourOf(n) & kit.ortho(n) & CROSS & INNER))
            return noDrawBy("7.22");
        if (in(n, CORNER_BLOCKS & EDGE) && d <= 0 && (nJumps & INNER & ~strongAtt) == 0)
            return noDrawBy("7.23");
        if (in(n, OUTER_BAND) && !in(n, CROSS) && kit.dist(k, n) >= 5 && d <= -2 && in(N, INNER) &&
            colour(B) == colour(n))
            return noDrawBy("7.24");
        if (in(n, CORNER_BLOCKS | EDGE) && !in(n, CROSS) && kit.dist(k, n) >= 5 && d <= -2)
            return noDrawBy("7.25");
        if (in(n, OUTER_BAND) && !in(n, CROSS) && (kit.kingAtt(n) & bishopAttB) != 0 &&
            kit.dist(n, N) >= 5 && kit.dist(k, n) >= 4 && d <= -1)
            return noDrawBy("7.26");
        if (in(n, strongAtt) && in(k, kit.behind(B, K) & kit.diag(B))) return noDrawBy("7.27");
        if (in(n, CORNER_BLOCKS & EDGE) && d <= 0 && in(B, kit.kingAtt(n) & kit.diag(n)) &&
            forkJumps != 0)
            return noDrawBy("7.28");
        if (in(n, CORNERS) && kit.dist(k, n) >= 6 && in(k, LONG_DIAGONALS & colourOf(B)))
            return noDrawBy("7.29");
        if (in(n, EDGE)) {
            if (kit.dist(n, k) >= 6 && in(N, kit.diag(n) & kit.zone3(n)) && !in(N, kit.zone2(n)))
                return noDrawBy("7.30.1");
            if (in(n, kit.kingAtt(K)) && in(k, kit.zone2(K))) return noDrawBy("7.30.2");
        }
        if (in(k, CORNER_BLOCKS) && kit.dist(k, N) <= 5 &&
            (kit.kingAtt(k) & INNER & ~(kit.zone2(K) | strongAtt)) == 0)
            return noDrawBy("7.31");
        if (in(n, strongAtt) && popCount(nJumps & INNER & ~strongAtt) <= 1) return noDrawBy("7.32");
        if (in(n, OUTER_BAND) && in(n, kit.zone2(K)) && kit.dist(k, n) >= 5 &&
            (nJumps & CENTRE_BLOCK & ~strongAtt) == 0)
            return noDrawBy("7.33");
        if (in(n, kit.zone2(K) & kit.ortho(B) & kit.zone3(B)) && !in(n, kit.zone2(B)) &&
            kit.dist(k, n) >= 4)
            return noDrawBy("7.34");
        if (kit.dist(K, n) <= 2 && d <= -2 && (forkJumps & CENTRE_BLOCK) != 0)
            return noDrawBy("7.35");
        if (in(k, CORNER_BLOCKS) && d <= -1 && kit.dist(k, n) >= 4 && in(n, bishopAttB) &&
            in(N, kit.kingAtt(n)))
            return noDrawBy("7.36");
        if (in(n, EDGE) && in(k, EDGE) && kit.dist(k, n) >= 5 && in(k, kit.zone3(K)))
            return noDrawBy("7.37");
        if (in(K, OUTER_BAND)) return drawBy("7.38");
        if (in(n, kit.zone3(K) & kit.ortho(B) & kit.zone3(B)) && !in(n, kit.zone2(B)) &&
            forkJumps != 0 && kit.dist(k, n) >= 5)
            return noDrawBy("7.39");
        if (in(n, CORNER_BLOCKS & EDGE) && d <= 0 && kit.dist(k, n) >= 5 && forkJumps != 0 &&
            in(B, colourOf(n) & kit.zone3(n)))
            return noDrawBy("7.40");
        if (in(k, CORNER_BLOCKS) && d <= -1 &&
            in(n, kit.ortho(K) & kit.zone3(K) & CROSS & bishopAttB & CENTRE_BLOCK) && in(N, EDGE) &&
            !in(N, CORNER_BLOCKS) && !in(N, CROSS))
            return noDrawBy("7.41");
        if (d <= 0) {
            if (in(n, EDGE) && !in(n, CROSS) && (strongAtt & nJumps) != 0)
                return noDrawBy("7.42.1");
        }
        if (in(n, CORNERS)) {
            if (d <= 1) {
                if ((nJumps & ~strongAtt) == 0) return noDrawBy("7.43.1.1");
            }
            if (d <= 0) {
                if ((bishopAttB & kit.diag(n) & kit.diag(k)) != 0) return noDrawBy("7.43.2.1");
            }
        }
        if (in(n, kit.kingAtt(K)) && d <= -3 && in(N, LONG_DIAGONALS) && in(n, LONG_DIAGONALS)) {
            if (colour(N) == colour(n)) return noDrawBy("7.44.1");
        }
        if (in(n, OUTER_BAND) && d <= 0) {
            if (forkJumps != 0 && in(k, kit.behind(B, N) & kit.diag(B))) return noDrawBy("7.45.1");
        }
        if (in(n, EDGE) && d <= -2) {
            if (kit.dist(k, K) == 2 && in(N, LONG_DIAGONALS & RING2) &&
                (kit.kingAtt(n) & bishopAttB) != 0)
                return noDrawBy("7.46.1");
        }
        if (in(n, OUTER_BAND) && d <= 0) {
            if (in(B, kit.ortho(n) & kit.zone3(n) & OUTER_BAND) && in(N, OUTER_BAND))
                return noDrawBy("7.47.1");
        }
        if (in(n, kit.kingAtt(K)) && d <= -2) return noDrawBy("7.48");
        if (kit.dist(k, n) >= 4 && d <= -2) return noDrawBy("7.49");
        if (in(n, OUTER_BAND)) {
            if (d <= -1) {
                if (kit.dist(k, n) >= 4 && (bishopAttB & nJumps) != 0 && forkJumps != 0)
                    return noDrawBy("7.50.1.1");
            }
        }
        if (d <= -1 && in(k, EDGE) && forkJumps != 0) return noDrawBy("7.51");
        if (kit.dist(k, n) >= 4 && in(k, EDGE) && in(n, EDGE) && in(N, CENTRE_BLOCK))
            return noDrawBy("7.52");
        if (in(k, EDGE) && in(n, kit.zone2(K) & RING1) && in(n, kit.kingAtt(k)) && forkJumps != 0 &&
            in(N, CENTRE_BLOCK))
            return noDrawBy("7.53");
        if (!in(k, LONG_DIAGONALS & RING2)) return drawBy("7.54");
        if (in(n, LONG_DIAGONALS & RING1)) {
            if (!in(N, LONG_DIAGONALS & RING2)) return drawBy("7.55.1");
            if ((bishopAttB & kit.diag(n) & kit.diag(k)) != 0) return noDrawBy("7.55.2");
            return drawBy("7.55.3");
        }
        return drawBy("7.56");
    }

    // From here on the stronger side is to move.
    if (kit.dist(k, n) >= 6 && d <= -1) return noDrawBy("8");
    if ((bishopAttB & kit.diag(k) & kit.diag(n)) != 0)
        return noDrawBy("9"); // a bishop fork of king and knight
    if (in(k, EDGE) && (kit.kingAtt(K) & kit.ortho(k) & kit.zone2(k) & ~kit.kingAtt(k)) != 0)
        return noDrawBy("10");
    if (popCount(nJumps & INNER & ~strongAtt) <= 2 && d <= 1 &&
        (bishopLineB & kit.kingAtt(n) & kit.ortho(n)) != 0)
        return noDrawBy("11");
    if (in(n, NOT_RING3) && d <= 0 &&
        (kit.zone3(n) & kit.ortho(n) & bishopLineB & ~kit.zone2(n)) != 0)
        return noDrawBy("12");
    if ((nJumps & NOT_CORNERS & ~(kit.diag(B) | kit.zone2(K) | strongAtt | sk)) == 0 && d <= 1)
        return noDrawBy("13");
    if ((nJumps & ~(sk | (kit.diag(k) & colourOf(B)) | kit.zone2(K) | strongAtt)) == 0)
        return noDrawBy("14");
    if ((nJumps & INNER & ~((kit.diag(k) & colourOf(B)) | kit.zone2(K) | strongAtt | sk)) == 0 &&
        d <= -1)
        return noDrawBy("15");
    if (popCount(nJumps & INNER & ~(kit.knightAtt(N) | kit.kingAtt(K))) <= 2 &&
        (nJumps & INNER & ~(kit.knightAtt(N) | kit.kingAtt(K) | colourOf(B))) == 0 && d <= -1)
        return noDrawBy("16");
    if ((nJumps & INNER &
         ~((kit.diag(k) & colourOf(B)) | kit.diag(B) | kit.zone2(K) | strongAtt | sk)) == 0 &&
        (kit.diag(k) & kit.zone2(n)) != 0 && d <= 1)
        return noDrawBy("17");
    if (in(k, CORNER_BLOCKS & EDGE) && kit.dist(K, k) <= 4) return noDrawBy("18");
    if (in(n, EDGE)) {
        if ((kit.ortho(n) & kit.diag(k) & kit.zone3(n) & ~kit.zone2(n)) != 0 &&
            (bishopAttB & kit.diag(k) & ~kit.kingAtt(k)) != 0)
            return noDrawBy("19.1");
        if (!in(n, CROSS) && in(K, kit.zone2(n)) && !in(K, CORNER_BLOCKS) && kit.dist(k, n) >= 5)
            return noDrawBy("19.2");
        if (in(n, kit.zone2(K)) && d <= -1) return noDrawBy("19.3");
        if (!in(N, kit.ortho(n) & CROSS & INNER & ~kit.zone3(n)) ||
            !in(B, CROSS & kit.ortho(N) & kit.zone2(N) & ~kit.kingAtt(N))) {
            if (d <= 0 && in(K, kit.zone3(n))) {
                if ((kit.zone2(n) & kit.knightAtt(N) & ~kit.zone3(K)) != 0 &&
                    (bishopAttB & kit.zone2(n) & ~kit.zone3(K)) != 0)
                    return noDrawBy("19.4.1.1");
            }
        } else {
            if (d <= 0) return noDrawBy("19.5.1");
        }
        if (in(n, CORNERS)) {
            if (kit.dist(k, n) >= 4) return noDrawBy("19.6.1");
            if (kit.dist(K, k) <= 3 && colour(B) == colour(n)) {
                if (forkJumps != 0) return noDrawBy("19.6.2.1");
            }
        }
        if (kit.dist(k, n) >= 6 && d <= 1 && in(k, kit.zone3(K))) {
            if ((kit.ortho(k) & kit.kingAtt(n)) == 0) return noDrawBy("19.7.1");
        }
        if (in(n, CORNER_BLOCKS & EDGE) && d <= 2 &&
            (bishopLineB & kit.zone3(k) & kit.zone3(n) & kit.ortho(n) & ~kit.zone2(n)) != 0 &&
            (kit.knightAtt(N) & (kit.kingAtt(k) | kit.knightAtt(k))) != 0)
            return noDrawBy("19.8");
        if (!in(n, colourOf(B)) && d <= 0 &&
            popCount(nJumps & ~(kit.knightAtt(N) | kit.kingAtt(K))) <= 2)
            return noDrawBy("19.9");
        if (!in(n, colourOf(N)) && d <= 0 &&
            ((kit.knightAtt(N) | sN) & kit.diag(n) & kit.zone3(n) & ~kit.zone2(n)) != 0)
            return noDrawBy("19.10");
        if (d <= -1) {
            if (in(N, colourOf(n) & ((CROSS & RING1) | CENTRE_BLOCK))) return noDrawBy("19.11.1");
            if ((nJumps & bishopAttB) != 0) return noDrawBy("19.11.2");
        }
        if (in(n, CORNER_BLOCKS & EDGE) &&
            (kit.zone2(n) & kit.knightAtt(k) & kit.knightAtt(N)) != 0 && d <= 0)
            return noDrawBy("19.12");
        if (in(N, colourOf(n) & kit.ortho(n) & CROSS & INNER)) {
            if (d <= 0 && (kit.diag(B) & kit.zone2(n)) != 0) return noDrawBy("19.13.1");
            if (d <= 1 && (bishopAttB & kit.zone2(n)) != 0 &&
                (kit.knightAtt(N) & kit.kingAtt(k)) != 0 && (kit.kingAtt(k) & bishopAttB) != 0)
                return noDrawBy("19.13.2");
        }
        if ((kit.diag(B) & nJumps) != 0 &&
            ((kit.knightAtt(N) | sN) & colourOf(n) & kit.zone3(n) &
             ~(kit.zone2(n) | kit.diag(n) | kit.ortho(n))) != 0 &&
            d <= 0)
            return noDrawBy("19.14");
    }
    if (in(n, OUTER_BAND)) {
        if (!in(n, CROSS) && in(K, kit.zone2(n)) && !in(K, CORNER_BLOCKS) && in(k, kit.zone2(K)) &&
            kit.dist(k, n) >= 4)
            return noDrawBy("20.1");
        if (d <= 0 && in(k, kit.zone3(K)) && in(N, RING3) && in(B, LONG_DIAGONALS))
            return noDrawBy("20.2");
        if (d <= 1 && in(N, kit.zone3(n)) && !in(N, kit.zone2(n)) && !in(N, colourOf(n)) &&
            !in(N, kit.ortho(n)) &&
            (bishopLineB & kit.zone3(n) & kit.ortho(n) & ~kit.zone2(n)) != 0)
            return noDrawBy("20.3");
        if (d <= 2 &&
            (bishopLineB & kit.zone2(k) & kit.zone3(n) & kit.ortho(n) &
             ~(kit.kingAtt(k) | kit.zone2(n))) != 0 &&
            in(N, kit.kingAtt(k)))
            return noDrawBy("20.4");
        if (in(n, CORNER_BLOCKS | EDGE) && kit.dist(k, n) >= 5 &&
            (kit.zone3(n) & (sN | kit.knightAtt(N)) & ~colourOf(n)) != 0 &&
            (kit.zone3(n) & kit.ortho(n) & bishopLineB & ~kit.zone2(n)) != 0)
            return noDrawBy("20.5");
        if (d <= 1 && in(N, kit.diag(n) & kit.zone3(n)) && !in(N, kit.zone2(n)) &&
            colour(B) == colour(n))
            return noDrawBy("20.6");
        if (in(n, CORNER_BLOCKS) && d <= -1) return noDrawBy("20.7");
        if ((kit.ortho(n) & kit.kingAtt(n) & kit.diag(k) & bishopLineB & INNER) != 0 && d <= -1)
            return noDrawBy("20.8");
        if (in(n, CORNER_BLOCKS) && d <= 0 &&
            ((sN | kit.knightAtt(N)) & colourOf(n) & kit.zone3(n) &
             ~(kit.diag(n) | kit.zone2(n) | kit.ortho(n))) != 0)
            return noDrawBy("20.9");
        if (in(n, CORNER_BLOCKS & INNER) && kit.dist(K, n) <= 4 && forkJumps != 0 &&
            (kit.ortho(n) & kit.kingAtt(n) & bishopLineB & INNER) != 0)
            return noDrawBy("20.10");
        if (d <= 0 && (kit.knightAtt(N) & kit.behind(n, B) & kit.kingAtt(B) & kit.ortho(n)) != 0)
            return noDrawBy("20.11");
        if (in(n, CORNER_BLOCKS & INNER) && in(N, kit.ortho(n) & kit.zone2(n)) &&
            !in(N, kit.kingAtt(n)) && in(k, kit.kingAtt(n) & EDGE) && in(k, kit.zone3(K)))
            return noDrawBy("20.12");
    }
    if (in(k, CORNERS)) return noDrawBy("21");
    if ((kit.kingAtt(k) & ~(kit.zone2(K) | strongAtt | sk | sn)) == 0) return noDrawBy("22");
    if (in(k, RING1) && !in(k, CROSS) && (kit.kingAtt(k) & bishopAttB & RING1) != 0 &&
        (kit.knightAtt(N) & kit.knightAtt(k)) != 0 && in(k, kit.zone3(K)))
        return noDrawBy("23");
    if ((kit.kingAtt(k) & ~(sk | sn | colourOf(k) | kit.kingAtt(K) | bishopAttB)) == 0 &&
        (kit.knightAtt(N) & kit.knightAtt(k)) != 0)
        return noDrawBy("24");
    if ((kit.diag(k) & bishopAttB) != 0 &&
        (kit.kingAtt(k) & ~(sk | sn | kit.diag(k) | kit.knightAtt(N) | kit.zone2(K))) == 0)
        return noDrawBy("25");
    if (in(k, kit.diag(B) & kit.behind(B, N))) {
        if (forkJumps != 0) return noDrawBy("26.1");
        if (in(n, kit.zone2(K))) return noDrawBy("26.2");
    }
    if (in(n, kit.diag(B) & kit.behind(B, N)) && (kit.knightAtt(N) & kit.knightAtt(k)) != 0)
        return noDrawBy("27");
    if (in(k, kit.behind(B, K) & kit.diag(B)) && in(n, kit.zone2(K))) return noDrawBy("28");
    if (d <= -1 && (nJumps & ~(kit.zone2(K) | (kit.ortho(B) & kit.zone3(B) & ~kit.zone2(B)) |
                               kit.knightAtt(N))) == 0)
        return noDrawBy("29");
    if (in(N, kit.diag(n) & kit.zone3(n)) && !in(N, kit.zone2(n)) && in(n, kit.zone2(K)) && d <= -2)
        return noDrawBy("30");
    if (kit.dist(k, n) >= 5) {
        if (d <= -1) {
            if (in(n, EDGE)) return noDrawBy("31.1.1");
            if (in(n, OUTER_BAND)) {
                if (forkJumps != 0) return noDrawBy("31.1.2.1");
                if (in(n, kit.zone2(K))) return noDrawBy("31.1.2.2");
            }
            if (in(n, CENTRE_BLOCK) && in(n, kit.zone2(K)) &&
                in(k, kit.ortho(K) & CORNER_BLOCKS & EDGE) &&
                (kit.kingAtt(K) & kit.kingAtt(n) & kit.ortho(n) & bishopLineB) != 0)
                return noDrawBy("31.1.3");
        }
        if (d <= 2 && (kit.kingAtt(k) & INNER & ~(kit.zone2(K) | strongAtt)) == 0)
            return noDrawBy("31.2");
    }
    if (in(n, kit.zone2(K) | OUTER_BAND) && d <= -1 &&
        (bishopLineB & kit.kingAtt(N) & kit.kingAtt(n) & kit.ortho(n)) != 0)
        return noDrawBy("32");
    if (in(n, kit.zone2(K) | OUTER_BAND) && d <= -1 &&
        ((kit.knightAtt(N) | sN) & kit.behind(n, B) & kit.kingAtt(B) & kit.ortho(n)) != 0)
        return noDrawBy("33");
    if (in(N, colourOf(n) & kit.ortho(n) & CROSS & INNER) && in(n, kit.zone3(K)) && d <= -1)
        return noDrawBy("34");
    if (in(k, kit.zone2(K) & EDGE) && (kit.kingAtt(K) & kit.knightAtt(k) & kit.knightAtt(N)) != 0 &&
        colour(n) == colour(B) && (kit.diag(n) & kit.kingAtt(k)) != 0)
        return noDrawBy("35");
    if (in(k, CORNER_BLOCKS) && in(n, kit.zone2(k)) && kit.dist(K, k) <= 5 &&
        in(N, kit.zone3(k) & CENTRE_BLOCK))
        return noDrawBy("36");
    if (conditionB()) return noDrawBy("37");
    if (in(k, CORNER_BLOCKS & INNER) && in(N, kit.ortho(k) & kit.zone2(k)) &&
        !in(N, kit.kingAtt(k)) && in(K, kit.zone2(k)) && (kit.diag(k) & bishopAttB) != 0 &&
        colour(n) == colour(B))
        return noDrawBy("38");
    if (in(n, NOT_RING3) && in(n, kit.zone3(K)) && in(k, kit.kingAtt(n) & EDGE) &&
        (bishopLineB & kit.zone3(n) & kit.ortho(n) & ~kit.zone2(n)) != 0 &&
        in(N, colourOf(n) & kit.zone2(n)))
        return noDrawBy("39");
    if (in(K, CORNER_BLOCKS | EDGE)) return drawBy("40");
    if (d <= -2) {
        if (kit.dist(k, n) >= 5) {
            if (in(n, OUTER_BAND)) return noDrawBy("41.1.1");
            if (in(k, CORNER_BLOCKS)) return noDrawBy("41.1.2");
        }
        if (in(n, OUTER_BAND) && in(n, kit.zone2(K))) return noDrawBy("41.2");
    }
    if (d <= -1) {
        if (in(k, kit.zone2(K) & EDGE) && kit.dist(k, n) >= 5 &&
            (kit.ortho(k) & kit.kingAtt(k) & bishopAttB & RING1) != 0 && kit.dist(k, N) <= 4)
            return noDrawBy("42.1");
        if (in(n, kit.zone3(K) & colourOf(B) & EDGE)) return noDrawBy("42.2");
        if (in(n, colourOf(N) & kit.ortho(N) & CROSS & INNER) && in(k, CORNER_BLOCKS & EDGE)) {
            if (kit.dist(K, n) <= 2 &&
                (kit.ortho(n) & bishopLineB & kit.zone3(n) & ~colourOf(n)) != 0)
                return noDrawBy("42.3.1");
        }
    }
    if (in(k, OUTER_BAND)) {
        if (in(N, kit.zone2(k) & kit.ortho(k)) && !in(N, kit.kingAtt(k)) &&
            in(K, kit.knightAtt(k)) && (kit.diag(k) & bishopAttB) != 0)
            return noDrawBy("43.1");
    }
    if (in(n, EDGE)) {
        if ((kit.zone2(n) & kit.knightAtt(k) & kit.knightAtt(N) & kit.ortho(n) & ~kit.kingAtt(n)) !=
                0 &&
            colour(B) != colour(k) && in(k, kit.ortho(K) & kit.zone2(K)))
            return noDrawBy("44.1");
    }
    if (d >= 2 || !in(n, CORNER_BLOCKS & EDGE) || !in(N, kit.kingAtt(n) & EDGE_NO_CORNERS) ||
        (bishopLineB & kit.zone3(n) & kit.ortho(n) & ~kit.zone2(n)) == 0) {
        if (d <= -1 && in(n, kit.zone2(K)) && colour(B) == colour(k) && colour(B) != colour(n))
            return noDrawBy("45.1");
        if (d >= 2 || kit.dist(k, n) <= 4 || (kit.kingAtt(k) & bishopAttB) == 0 ||
            (kit.knightAtt(N) & kit.kingAtt(k)) == 0 || forkJumps == 0) {
            if (in(K, OUTER_BAND)) return drawBy("45.2.1");
            if (d <= -2) {
                if (kit.dist(k, n) >= 5 && colour(B) == colour(n) &&
                    (colourOf(n) & kit.knightAtt(N) & kit.ortho(n) & ~kit.zone3(n)) != 0)
                    return noDrawBy("45.2.2.1");
                if (in(n, kit.zone2(K)) && in(B, kit.kingAtt(n)) &&
                    ((kit.knightAtt(N) | sN) & colourOf(n) & kit.zone3(n) &
                     ~(kit.zone2(n) | kit.diag(n))) != 0)
                    return noDrawBy("45.2.2.2");
                if (kit.dist(N, n) <= 4 && in(k, EDGE) &&
                    (nJumps & (kit.knightAtt(N) | bishopAttB)) != 0 && in(k, kit.zone3(K)) &&
                    in(n, kit.zone2(K)))
                    return noDrawBy("45.2.2.3");
            }
            if (conditionD()) {
                if (d <= 0 && kit.dist(k, n) >= 4) {
                    if ((bishopAttB & kit.knightAtt(k) & kit.knightAtt(N) & kit.ortho(n) &
                         kit.zone2(n)) != 0)
                        return noDrawBy("45.2.3.1.1");
                }
                if ((d >= -1 || kit.dist(K, n) >= 4 || !in(n, LONG_DIAGONALS & CENTRE_BLOCK)) &&
                    ((d >= 2 || kit.dist(K, n) >= 5 || !in(k, CROSS) || !in(N, kit.zone2(n))) &&
                     (!in(K, kit.zone2(k) & CROSS & CENTRE_BLOCK) ||
                      !in(n, CORNER_BLOCKS | EDGE)))) {
                    if (!in(K, RING3)) return drawBy("45.2.3.2.1");
                    if (kit.dist(K, k) != 3) return drawBy("45.2.3.2.2");
                    if (!in(k, OUTER_BAND & ~CROSS)) return drawBy("45.2.3.2.3");
                    if (!in(n, EDGE)) return drawBy("45.2.3.2.4");
                    if (!in(N, INNER)) return drawBy("45.2.3.2.5");
                    return noDrawBy("45.2.3.2.6");
                }
            }
        }
    }
    return noDrawBy("46");
}

} // namespace

DrawVerdict kbnknVerdict(const EndgameContext &context) {
    // 0. A capture or a check in the air: nothing is known.
    if (!isQuietPosition(context.board)) return noDrawBy("0");
    return KbnknRules(context.board, context.tables).verdict();
}

} // namespace zel
