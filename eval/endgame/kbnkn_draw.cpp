// King, bishop and knight against king and knight: usually a draw, unless the
// defending knight or king is trapped, pinned, forked or cut off near an edge
// or a corner. The rule list below recognises the safe defences; every other
// position is left to the specialised score and the search.
//
// The position is read as it stands: every fixed set is symmetric under a
// top-bottom or left-right flip, and square colours are only ever compared
// with each other, so no normalisation is needed.
//
// The list is tried from the top and the first step that decides wins; its
// steps are grouped below by who is to move and by where the defending knight
// stands. Every verdict carries the outline number of the step that decided:
// the digits before the first dot number the steps from the top, each further
// part a test inside the one before, so "7.11.6.3" is the third test under
// the sixth test of step 11 within step 7; "0" is the filter before the list.
// Steps 1, 2, 5 and 6 hold for either side to move, 3 is the defender's and 4
// the stronger side's; step 7 with its tests is the defender to move, steps 8
// to 46 the stronger side to move.
//
// Words of the comments: "covered" squares are attacked by the stronger side;
// the "reach" of the stronger king is the 5 x 5 box around it, its "wider
// reach" the 7 x 7 box; "near the rim" is the outer band of two rings, "the
// rim" the edge itself; "nearer" and "steps behind" count in the race d of
// the kings to the knight, negative when the stronger king is nearer to it.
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
        const int strong = sideWithTwoPieces(pos);
        const int weak = strong ^ 1;
        K = pos.kingSquares[strong];
        B = manOf(pos, strong, W_BISHOP);
        N = manOf(pos, strong, W_KNIGHT);
        k = pos.kingSquares[weak];
        n = manOf(pos, weak, W_KNIGHT);
        weakToMove = pos.sideToMove == weak;
        sK = bit(K), sB = bit(B), sN = bit(N), sk = bit(k), sn = bit(n);
        bishopAttB = kit.bishopAtt(B, pos.occupiedSquares);
        bishopLineB = sB | bishopAttB;
        strongAtt = kit.kingAtt(K) | kit.knightAtt(N) | bishopAttB;
        d = kit.dist(K, n) - kit.dist(k, n);
        nJumps = kit.knightAtt(n);
        forkJumps = kit.knightAtt(N) & nJumps;
    }

    // The verdict of the list with the step that gave it.
    DrawVerdict verdict() const;

  private:
    MaybeVerdict cornerHunt() const;
    MaybeVerdict freeDefence() const;
    MaybeVerdict kingCaughtNearTheRim() const;

    DrawVerdict defenderToMove() const;
    MaybeVerdict defenderImmediateTraps() const;
    MaybeVerdict defenderEdgeKnightCornered() const;
    MaybeVerdict defenderEdgeKnightNetted() const;
    MaybeVerdict defenderKnightNearTheRim() const;
    MaybeVerdict defenderKnightHunted() const;
    MaybeVerdict defenderKnightCutOff() const;
    MaybeVerdict defenderLastTraps() const;
    DrawVerdict defenderRemainingDraws() const;

    DrawVerdict strongerToMove() const;
    MaybeVerdict strongerTactics() const;
    MaybeVerdict strongerEdgeKnightCornered() const;
    MaybeVerdict strongerEdgeKnightNetted() const;
    MaybeVerdict strongerKnightNearTheRim() const;
    MaybeVerdict strongerKingBoxedIn() const;
    MaybeVerdict strongerKnightHunted() const;
    DrawVerdict strongerLastChecks() const;
    MaybeVerdict knightNotTrappedOnTheRim() const;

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

// Steps 1 to 6 for either side to move, then the defender's or the stronger
// side's own steps.
DrawVerdict KbnknRules::verdict() const {
    MaybeVerdict verdict = cornerHunt();
    if (verdict) return *verdict;
    verdict = freeDefence();
    if (verdict) return *verdict;
    verdict = kingCaughtNearTheRim();
    if (verdict) return *verdict;
    return weakToMove ? defenderToMove() : strongerToMove();
}

// Steps 1 and 2: a defending man in a corner with the stronger king near.
MaybeVerdict KbnknRules::cornerHunt() const {
    // The defending king in a corner, the stronger king within four squares.
    if (in(k, CORNERS) && kit.dist(K, k) <= 4) return noDrawBy("1");
    // The defending knight in a corner, the stronger king within four squares.
    if (in(n, CORNERS) && kit.dist(K, n) <= 4) return noDrawBy("2");
    return std::nullopt;
}

// Steps 3 and 4: king and knight away from the corners and off the bishop's
// diagonals, neither forked by the bishop, and both with room: a draw.
MaybeVerdict KbnknRules::freeDefence() const {
    if (weakToMove) {
        // The defender to move: the stronger king has a straight step that is
        // free and away from the defending king, and the knight does not
        // stand beside it on c3, f3, c6 or f6 in line with the bishop; then
        // four safe squares for the knight off the bishop's diagonals and the
        // corner blocks (with the stronger king off the four centre squares,
        // or the knight near its king and not diagonally beside the stronger
        // king in the centre), and four free squares for the king.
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
        // The stronger side to move: the same freedom, with the four squares
        // of knight and king also out of the stronger king's reach.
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
    return std::nullopt;
}

// Steps 5 and 6: the defending king cut off in a corner block or caught near
// the rim by the stronger king.
MaybeVerdict KbnknRules::kingCaughtNearTheRim() const {
    // The stronger king on the central cross, the defending king in a corner
    // block within its reach of four and cut off from its knight.
    if (in(K, CROSS) && in(k, CORNER_BLOCKS) && kit.dist(k, K) <= 4 && kit.dist(k, n) >= 5)
        return noDrawBy("5");

    // The defending king near the rim with the stronger king two squares
    // away, out of the corner blocks.
    if (in(k, OUTER_BAND) && !in(K, CORNER_BLOCKS) && in(K, kit.zone2(k))) {
        // The kings on one rank or file: the opposition.
        if (in(K, kit.ortho(k))) return noDrawBy("6.1");
        // The kings a knight's jump apart: lost with the knight four squares
        // from its king, or next to the stronger king.
        if (in(k, kit.knightAtt(K))) {
            if (kit.dist(k, n) >= 4) return noDrawBy("6.2.1");
            if (in(n, kit.kingAtt(K))) return noDrawBy("6.2.2");
        }
        // The kings on a diagonal, the knight far from its king on the rim
        // in the stronger king's reach.
        if (in(k, kit.diag(K)) && kit.dist(k, n) >= 4 && in(n, kit.zone2(K)) && in(n, EDGE))
            return noDrawBy("6.3");
    }
    return std::nullopt;
}

// Step 7, the defender to move: the traps it must already be in to lose;
// every other position is a draw.
DrawVerdict KbnknRules::defenderToMove() const {
    MaybeVerdict verdict = defenderImmediateTraps();
    if (verdict) return *verdict;
    if (in(n, EDGE)) {
        verdict = defenderEdgeKnightCornered();
        if (verdict) return *verdict;
        verdict = defenderEdgeKnightNetted();
        if (verdict) return *verdict;
    }
    if (in(n, OUTER_BAND)) {
        verdict = defenderKnightNearTheRim();
        if (verdict) return *verdict;
    }
    verdict = defenderKnightHunted();
    if (verdict) return *verdict;
    verdict = defenderKnightCutOff();
    if (verdict) return *verdict;
    verdict = defenderLastTraps();
    if (verdict) return *verdict;
    return defenderRemainingDraws();
}

// Steps 7.1 to 7.10: a pin, a knight or king without squares, the knight far
// from its king, the king caught on the rim.
MaybeVerdict KbnknRules::defenderImmediateTraps() const {
    // The knight pinned by the bishop against its king.
    if (in(k, kit.behind(B, n) & kit.diag(B))) return noDrawBy("7.1");
    // The stronger king without a free straight step, and a safe square for
    // the knight from which it would check that king.
    if ((kit.kingAtt(K) & ~(sB | kit.diag(K) | kit.kingAtt(k) | sN)) == 0 &&
        (kit.knightAtt(K) & nJumps & ~strongAtt) != 0)
        return noDrawBy("7.2");
    // The knight six squares from its king, the stronger king nearer to it.
    if (kit.dist(k, n) >= 6 && d <= -1) return noDrawBy("7.3");
    // The knight near the rim, far from its king, next to the stronger king.
    if (in(n, OUTER_BAND) && kit.dist(k, n) >= 4 && in(n, kit.kingAtt(K))) return noDrawBy("7.4");
    // Every square of the knight covered or in the stronger king's reach:
    // lost with the stronger king at least as near, or the king in a corner.
    if ((nJumps & ~(strongAtt | kit.zone2(K))) == 0) {
        if (d <= 0) return noDrawBy("7.5.1");
        if (in(k, CORNERS)) return noDrawBy("7.5.2");
    }
    // The stronger king at least as near, the knight's squares all taken by
    // its reach, the bishop's diagonals and the stronger knight, and the
    // bishop with a check.
    if (d <= 0 &&
        (nJumps & ~(kit.zone2(K) | (colourOf(B) & kit.diag(k)) | kit.diag(B) | kit.knightAtt(N))) ==
            0 &&
        (kit.diag(k) & bishopAttB) != 0)
        return noDrawBy("7.6");
    // The stronger king nearer, and no safe square for the knight off the rim.
    if (d <= -1 && (nJumps & INNER & ~strongAtt) == 0) return noDrawBy("7.7");
    // The defending king on the rim, the stronger king off it with the knight
    // next to it and away from its own king.
    if (in(K, INNER) && in(k, EDGE) && in(n, kit.kingAtt(K)) && !in(n, kit.kingAtt(k)))
        return noDrawBy("7.8");
    // No safe square for the knight off the rim that is out of the stronger
    // king's way and off its king's diagonals; the knight far from its king,
    // which stands on the rim on the bishop's colour.
    if ((nJumps & INNER & ~(kit.diag(k) | kit.zone3(K) | strongAtt)) == 0 && kit.dist(k, n) >= 5 &&
        in(k, EDGE) && colour(k) == colour(B))
        return noDrawBy("7.9");
    // The defending king on the rim caught by the stronger king (condition A).
    if (conditionA()) return noDrawBy("7.10");
    return std::nullopt;
}

// Step 7.11, the knight on the edge, tests 1 to 6: the knight in a corner or
// the stronger king close to it.
MaybeVerdict KbnknRules::defenderEdgeKnightCornered() const {
    // In a corner across the board from its king, the stronger side covering
    // a square next to that king.
    if (in(n, CORNERS) && kit.dist(k, n) == 7 && (kit.kingAtt(k) & strongAtt & RING1) != 0)
        return noDrawBy("7.11.1");
    // Far from its king, the stronger king two squares away, the stronger
    // knight off the rim.
    if (kit.dist(k, n) >= 5 && kit.dist(K, n) <= 2 && in(N, INNER)) return noDrawBy("7.11.2");
    // Away from its king, the stronger king two squares away, and one of its
    // squares near that king on the bishop's rank or file three squares from
    // the bishop.
    if (kit.dist(k, n) >= 4 && kit.dist(K, n) <= 2 &&
        (kit.zone3(K) & kit.ortho(B) & kit.zone3(B) & nJumps & ~kit.zone2(B)) != 0)
        return noDrawBy("7.11.3");
    // Beside a corner, far from its king, the stronger king and knight near.
    if (in(n, CORNER_BLOCKS & EDGE) && kit.dist(k, n) >= 5 && kit.dist(K, n) <= 3 && in(N, INNER))
        return noDrawBy("7.11.4");
    // Both defenders on the rim off each other's lines, the stronger king
    // nearer to the knight and the stronger knight off the rim.
    if (in(k, EDGE) && !in(n, kit.ortho(k)) && kit.dist(K, n) <= 3 && d <= -1 && in(N, INNER))
        return noDrawBy("7.11.5");
    // The knight in a corner.
    if (in(n, CORNERS)) {
        // The stronger knight on the centre square nearest to it.
        if (in(N, kit.zone3(n) & LONG_DIAGONALS & RING3)) return noDrawBy("7.11.6.1");
        // The stronger king at least as near, the bishop covering one of its
        // squares and the stronger knight in line with one.
        if (d <= 0 && (nJumps & bishopAttB) != 0 && (nJumps & kit.ortho(N)) != 0)
            return noDrawBy("7.11.6.2");
        // Its king in a corner of the knight's colour, the bishop on that
        // colour too.
        if (in(k, colourOf(n) & CORNERS) && colour(B) == colour(n)) return noDrawBy("7.11.6.3");
        // The stronger king at least as near, the bishop attacking the knight
        // and the stronger knight covering one of its squares.
        if (d <= 0 && in(n, bishopAttB) && forkJumps != 0) return noDrawBy("7.11.6.4");
        // Across the board from its king, every square covered or on the
        // king's diagonals.
        if (kit.dist(k, n) == 7 && (nJumps & ~(strongAtt | kit.diag(k))) == 0)
            return noDrawBy("7.11.6.5");
    }
    return std::nullopt;
}

// Step 7.11, the knight on the edge, tests 7 to 16: bishop and stronger
// knight taking its squares.
MaybeVerdict KbnknRules::defenderEdgeKnightNetted() const {
    // The defending king in a corner block; the bishop three squares from the
    // knight on its rank or file off the rim, the stronger knight reaching a
    // square three away off the knight's colour.
    if (in(k, CORNER_BLOCKS) && in(B, kit.ortho(n) & kit.zone3(n) & INNER) &&
        !in(B, kit.zone2(n)) &&
        (kit.knightAtt(N) & kit.zone3(n) & ~(kit.zone2(n) | colourOf(n))) != 0)
        return noDrawBy("7.11.7");
    // The defending king in a corner block; the bishop covering a square three
    // from the knight on its rank or file, the stronger knight three away off
    // the knight's colour.
    if (in(k, CORNER_BLOCKS) && (bishopAttB & kit.ortho(n) & kit.zone3(n) & ~kit.zone2(n)) != 0 &&
        in(N, kit.zone3(n)) && !in(N, colourOf(n)) && !in(N, kit.zone2(n)))
        return noDrawBy("7.11.8");
    // The knight in the stronger king's reach and away from its king, the
    // bishop near the king on its rank or file, the stronger knight near
    // both on a diagonal of the king.
    if (in(n, kit.zone2(K)) && kit.dist(k, n) >= 4 && in(B, kit.ortho(k) & kit.zone2(k)) &&
        in(N, kit.zone2(B) & kit.diag(k) & kit.zone2(k)))
        return noDrawBy("7.11.9");
    // The stronger king at most one step behind in the race and within five,
    // the bishop on a diagonal of the knight within two squares, the stronger
    // knight near the bishop on its colour.
    if (d <= 1 && kit.dist(K, n) <= 5 && in(B, kit.diag(n) & kit.zone2(n)) &&
        in(N, colourOf(B) & kit.zone3(B)))
        return noDrawBy("7.11.10");
    // The knight next to the stronger king, the bishop near it on its rank
    // or file in the centre off the cross, the stronger knight on the cross
    // in the ring inside the rim.
    if (in(n, kit.kingAtt(K)) && in(B, kit.ortho(n) & kit.zone2(n) & CENTRE_BLOCK) &&
        !in(B, CROSS) && in(N, CROSS & RING1))
        return noDrawBy("7.11.11");
    // The bishop attacking the knight, the king behind the stronger knight
    // on the bishop's diagonal: a discovered check wins it.
    if (in(n, bishopAttB) && in(k, kit.behind(B, N) & kit.diag(B)) && in(N, kit.zone3(n)))
        return noDrawBy("7.11.12");
    // The stronger king near, the bishop next to the knight on its rank or
    // file inside the rim, and the stronger knight able to come to the
    // bishop's guard.
    if (kit.dist(K, n) <= 4 && in(B, kit.kingAtt(n) & kit.ortho(n) & RING1) &&
        (kit.knightAtt(N) & kit.knightAtt(B)) != 0)
        return noDrawBy("7.11.13");
    // The stronger knight on the knight's colour in line with it on the inner
    // cross, the stronger king nearer: lost with the bishop beside that knight
    // on the same colour, or the knight far from its king.
    if (in(N, colourOf(n) & kit.ortho(n) & CROSS & INNER) && d <= -1) {
        if (in(B, kit.zone2(N) & colourOf(n))) return noDrawBy("7.11.14.1");
        if (kit.dist(k, n) >= 5) return noDrawBy("7.11.14.2");
    }
    // The knight off the cross, the bishop three squares from it on its rank
    // or file, the defending king near the rim with the stronger knight
    // covering a square next to it.
    if (!in(n, CROSS) && in(B, kit.zone3(n) & kit.ortho(n) & INNER) && !in(B, kit.zone2(n)) &&
        in(k, OUTER_BAND) && (kit.knightAtt(N) & kit.kingAtt(k)) != 0)
        return noDrawBy("7.11.15");
    // The stronger king at most one step behind, the bishop attacking the
    // knight and a square next to its king, and no safe square for the knight
    // off the rim.
    if (d <= 1 && in(n, bishopAttB) && (kit.kingAtt(k) & bishopAttB) != 0 &&
        (nJumps & INNER & ~strongAtt) == 0)
        return noDrawBy("7.11.16");
    return std::nullopt;
}

// Step 7.12: the knight near the rim (on the edge too, after step 7.11).
MaybeVerdict KbnknRules::defenderKnightNearTheRim() const {
    // King and knight in corner blocks, the knight next to the stronger king
    // or the bishop.
    if (in(k, CORNER_BLOCKS) && in(n, CORNER_BLOCKS) && (kit.kingAtt(n) & (sK | sB)) != 0)
        return noDrawBy("7.12.1");
    // The knight away from its king, next to the stronger king, the stronger
    // knight covering one of its squares.
    if (kit.dist(k, n) >= 3 && in(n, kit.kingAtt(K)) && forkJumps != 0) return noDrawBy("7.12.2");
    // King and knight side by side in corner blocks, the stronger king near
    // the king and the bishop attacking the knight.
    if (in(n, CORNER_BLOCKS) && in(k, CORNER_BLOCKS & kit.kingAtt(n)) && kit.dist(K, k) <= 3 &&
        in(n, bishopAttB))
        return noDrawBy("7.12.3");
    // The stronger king at least as near, the stronger knight in the centre
    // on a diagonal of the knight: lost with the knight far from its king, or
    // bishop and stronger knight each covering a square next to the king.
    if (d <= 0 && in(N, kit.diag(n) & kit.zone3(n) & RING3)) {
        if (kit.dist(k, n) >= 6) return noDrawBy("7.12.4.1");
        if ((kit.kingAtt(k) & bishopAttB) != 0 && (kit.knightAtt(N) & kit.kingAtt(k)) != 0)
            return noDrawBy("7.12.4.2");
    }
    // The bishop next to the knight on its rank or file off the rim, the
    // stronger king near the knight and the defending king, the stronger
    // knight within four.
    if (in(B, kit.ortho(n) & kit.kingAtt(n) & INNER) && kit.dist(K, n) <= 4 &&
        in(k, kit.zone2(K)) && kit.dist(N, n) <= 4)
        return noDrawBy("7.12.5");
    // The stronger king near and nearer, the stronger knight in the centre,
    // the bishop two squares from the knight on a diagonal.
    if (kit.dist(K, n) <= 3 && d <= -1 && in(N, CENTRE_BLOCK) &&
        in(B, kit.zone2(n) & kit.diag(n)) && !in(B, kit.kingAtt(n)))
        return noDrawBy("7.12.6");
    // The knight in a corner block far from its king, the bishop between it
    // and the stronger knight on a diagonal.
    if (in(n, CORNER_BLOCKS) && d <= 1 && kit.dist(k, n) >= 6 &&
        in(n, kit.behind(N, B) & kit.diag(N)) && in(N, kit.zone3(n)))
        return noDrawBy("7.12.7");
    // The knight on the rim or in a corner block far from its king, the bishop
    // on the cross three squares from it on its rank or file, the stronger
    // knight near the bishop in line with it but not with the knight.
    if (in(n, CORNER_BLOCKS | EDGE) && in(B, CROSS & kit.zone3(n) & kit.ortho(n)) &&
        !in(B, kit.zone2(n)) && in(N, kit.ortho(B) & kit.zone2(B)) && !in(N, kit.ortho(n)) &&
        d <= 2 && kit.dist(k, n) >= 5)
        return noDrawBy("7.12.8");
    // The knight in a corner block, the stronger king nearer, stronger knight
    // and bishop on the cross on the knight's colour, the knight in line with
    // the stronger knight.
    if (in(n, CORNER_BLOCKS) && d <= -1 && in(N, CROSS & kit.ortho(n) & colourOf(n)) &&
        in(B, CROSS & kit.zone2(N) & colourOf(n)))
        return noDrawBy("7.12.9");
    // The stronger king at least as near: lost with the bishop attacking the
    // knight and the stronger knight three squares from it on a diagonal, or
    // the bishop next to it on its rank or file and no safe square for it
    // off the rim.
    if (d <= 0) {
        if (in(n, bishopAttB) && in(N, kit.diag(n) & kit.zone3(n)) && !in(N, kit.zone2(n)))
            return noDrawBy("7.12.10.1");
        if (in(B, kit.ortho(n) & kit.kingAtt(n) & INNER) && (nJumps & INNER & ~strongAtt) == 0)
            return noDrawBy("7.12.10.2");
    }
    // The stronger king nearer, the bishop three squares from the knight on
    // its rank or file.
    if (d <= -1 && in(B, kit.zone3(n) & kit.ortho(n)) && !in(B, kit.zone2(n)))
        return noDrawBy("7.12.11");
    // The knight in a corner block, the bishop two squares from it on a
    // diagonal, the stronger knight covering one of its squares.
    if (in(n, CORNER_BLOCKS) && d <= 1 && in(B, kit.diag(n) & kit.zone2(n)) &&
        !in(B, kit.kingAtt(n)) && forkJumps != 0)
        return noDrawBy("7.12.12");
    return std::nullopt;
}

// Steps 7.13 to 7.20: the knight or the king without squares, the king in a
// corner; a draw when the stronger king is on the rim or in a corner block.
MaybeVerdict KbnknRules::defenderKnightHunted() const {
    // The knight attacked with every square covered or taken by its king.
    if (in(n, strongAtt) && (nJumps & ~(strongAtt | sk)) == 0) return noDrawBy("7.13");
    // Every square next to the king off the rim covered or taken by its knight.
    if ((kit.kingAtt(k) & INNER & ~(sn | strongAtt)) == 0) return noDrawBy("7.14");
    // The stronger king at least as near, no safe square for the knight off
    // the rim, the knight far from its king.
    if (d <= 0 && (nJumps & INNER & ~strongAtt) == 0 && kit.dist(k, n) >= 5)
        return noDrawBy("7.15");
    // The stronger king two squares from the knight, the knight away from its
    // king with at most one safe square.
    if (kit.dist(K, n) <= 2 && kit.dist(k, n) >= 4 && popCount(nJumps & ~strongAtt) <= 1)
        return noDrawBy("7.16");
    // The knight next to the stronger king, the king behind the stronger
    // knight on the bishop's diagonal: a discovered check.
    if (in(n, kit.kingAtt(K)) && in(k, kit.behind(B, N) & kit.diag(B))) return noDrawBy("7.17");
    // The knight next to the stronger king with no safe square off the rim
    // but on the bishop's colour on its king's diagonals.
    if (in(n, kit.kingAtt(K)) &&
        (nJumps & INNER & ~((colourOf(B) & kit.diag(k)) | sk | strongAtt)) == 0)
        return noDrawBy("7.18");
    // The defending king in a corner: lost with the bishop attacking the
    // knight and the stronger knight covering a square next to the king, the
    // knight's squares all covered or in the corner blocks, or the stronger
    // knight covering a square next to the king.
    if (in(k, CORNERS)) {
        if (in(n, bishopAttB) && (kit.knightAtt(N) & kit.kingAtt(k)) != 0)
            return noDrawBy("7.19.1");
        if ((nJumps & ~(strongAtt | CORNER_BLOCKS)) == 0) return noDrawBy("7.19.2");
        if ((kit.knightAtt(N) & kit.kingAtt(k)) != 0) return noDrawBy("7.19.3");
    }
    // The stronger king on the rim or in a corner block: a draw.
    if (in(K, CORNER_BLOCKS | EDGE)) return drawBy("7.20");
    return std::nullopt;
}

// Steps 7.21 to 7.38: the knight cut off from its king near the rim; a draw
// when the stronger king stands near the rim itself.
MaybeVerdict KbnknRules::defenderKnightCutOff() const {
    // The knight near the rim with the bishop next to it, the stronger king
    // near and nearer.
    if (in(n, OUTER_BAND) && in(B, kit.kingAtt(n) & INNER) && kit.dist(K, n) <= 3 && d <= -1)
        return noDrawBy("7.21");
    // The stronger king two steps nearer, the knight near the rim, the
    // stronger knight in line with it on the knight's colour on the inner
    // cross.
    if (d <= -2 && in(n, OUTER_BAND) && in(N, colourOf(n) & kit.ortho(n) & CROSS & INNER))
        return noDrawBy("7.22");
    // The knight on the rim beside a corner, the stronger king at least as
    // near, no safe square off the rim.
    if (in(n, CORNER_BLOCKS & EDGE) && d <= 0 && (nJumps & INNER & ~strongAtt) == 0)
        return noDrawBy("7.23");
    // The knight near the rim off the cross and far from its king, the
    // stronger king two steps nearer, the stronger knight off the rim and the
    // bishop on the knight's colour.
    if (in(n, OUTER_BAND) && !in(n, CROSS) && kit.dist(k, n) >= 5 && d <= -2 && in(N, INNER) &&
        colour(B) == colour(n))
        return noDrawBy("7.24");
    // The knight on the rim or in a corner block off the cross, far from its
    // king, the stronger king two steps nearer.
    if (in(n, CORNER_BLOCKS | EDGE) && !in(n, CROSS) && kit.dist(k, n) >= 5 && d <= -2)
        return noDrawBy("7.25");
    // The knight near the rim off the cross, the bishop covering a square
    // next to it, both the stronger knight and its own king far away, the
    // stronger king nearer.
    if (in(n, OUTER_BAND) && !in(n, CROSS) && (kit.kingAtt(n) & bishopAttB) != 0 &&
        kit.dist(n, N) >= 5 && kit.dist(k, n) >= 4 && d <= -1)
        return noDrawBy("7.26");
    // The knight attacked, the king behind the stronger king on the bishop's
    // diagonal: a discovered check by the king.
    if (in(n, strongAtt) && in(k, kit.behind(B, K) & kit.diag(B))) return noDrawBy("7.27");
    // The knight on the rim beside a corner, the stronger king at least as
    // near, the bishop diagonally next to it and the stronger knight covering
    // one of its squares.
    if (in(n, CORNER_BLOCKS & EDGE) && d <= 0 && in(B, kit.kingAtt(n) & kit.diag(n)) &&
        forkJumps != 0)
        return noDrawBy("7.28");
    // The knight in a corner far from its king, which stands on a long
    // diagonal on the bishop's colour.
    if (in(n, CORNERS) && kit.dist(k, n) >= 6 && in(k, LONG_DIAGONALS & colourOf(B)))
        return noDrawBy("7.29");
    // The knight on the edge: lost far from its king with the stronger knight
    // three squares from it on a diagonal, or next to the stronger king with
    // the defending king in that king's reach.
    if (in(n, EDGE)) {
        if (kit.dist(n, k) >= 6 && in(N, kit.diag(n) & kit.zone3(n)) && !in(N, kit.zone2(n)))
            return noDrawBy("7.30.1");
        if (in(n, kit.kingAtt(K)) && in(k, kit.zone2(K))) return noDrawBy("7.30.2");
    }
    // The defending king in a corner block with the stronger knight near and
    // no safe square next to it off the rim out of the stronger king's reach.
    if (in(k, CORNER_BLOCKS) && kit.dist(k, N) <= 5 &&
        (kit.kingAtt(k) & INNER & ~(kit.zone2(K) | strongAtt)) == 0)
        return noDrawBy("7.31");
    // The knight attacked with at most one safe square off the rim.
    if (in(n, strongAtt) && popCount(nJumps & INNER & ~strongAtt) <= 1) return noDrawBy("7.32");
    // The knight near the rim in the stronger king's reach, far from its
    // king, with no safe square in the centre.
    if (in(n, OUTER_BAND) && in(n, kit.zone2(K)) && kit.dist(k, n) >= 5 &&
        (nJumps & CENTRE_BLOCK & ~strongAtt) == 0)
        return noDrawBy("7.33");
    // The knight in the stronger king's reach, three squares from the bishop
    // on the bishop's rank or file, away from its king.
    if (in(n, kit.zone2(K) & kit.ortho(B) & kit.zone3(B)) && !in(n, kit.zone2(B)) &&
        kit.dist(k, n) >= 4)
        return noDrawBy("7.34");
    // The stronger king two squares from the knight and two steps nearer,
    // the stronger knight covering one of its squares in the centre.
    if (kit.dist(K, n) <= 2 && d <= -2 && (forkJumps & CENTRE_BLOCK) != 0) return noDrawBy("7.35");
    // The defending king in a corner block away from its knight, the stronger
    // king nearer to it, the bishop attacking it next to the stronger knight.
    if (in(k, CORNER_BLOCKS) && d <= -1 && kit.dist(k, n) >= 4 && in(n, bishopAttB) &&
        in(N, kit.kingAtt(n)))
        return noDrawBy("7.36");
    // King and knight both on the rim far apart, the king in the stronger
    // king's wider reach.
    if (in(n, EDGE) && in(k, EDGE) && kit.dist(k, n) >= 5 && in(k, kit.zone3(K)))
        return noDrawBy("7.37");
    // The stronger king near the rim: a draw.
    if (in(K, OUTER_BAND)) return drawBy("7.38");
    return std::nullopt;
}

// Steps 7.39 to 7.53: the last traps, with the stronger king away from the
// rim.
MaybeVerdict KbnknRules::defenderLastTraps() const {
    // The knight three squares from the bishop on its rank or file in the
    // stronger king's wider reach, the stronger knight covering one of its
    // squares, the knight far from its king.
    if (in(n, kit.zone3(K) & kit.ortho(B) & kit.zone3(B)) && !in(n, kit.zone2(B)) &&
        forkJumps != 0 && kit.dist(k, n) >= 5)
        return noDrawBy("7.39");
    // The knight on the rim beside a corner far from its king, the stronger
    // king at least as near, the stronger knight covering one of its squares
    // and the bishop near on the knight's colour.
    if (in(n, CORNER_BLOCKS & EDGE) && d <= 0 && kit.dist(k, n) >= 5 && forkJumps != 0 &&
        in(B, colourOf(n) & kit.zone3(n)))
        return noDrawBy("7.40");
    // The defending king in a corner block, the knight on a central square in
    // line with the stronger king and attacked by the bishop, the stronger
    // knight on the rim between the corner blocks and the cross.
    if (in(k, CORNER_BLOCKS) && d <= -1 &&
        in(n, kit.ortho(K) & kit.zone3(K) & CROSS & bishopAttB & CENTRE_BLOCK) && in(N, EDGE) &&
        !in(N, CORNER_BLOCKS) && !in(N, CROSS))
        return noDrawBy("7.41");
    // The stronger king at least as near, the knight on the rim off the cross
    // with one of its squares covered.
    if (d <= 0) {
        if (in(n, EDGE) && !in(n, CROSS) && (strongAtt & nJumps) != 0) return noDrawBy("7.42.1");
    }
    // The knight in a corner: lost with every square covered and the stronger
    // king at most one step behind, or a bishop fork of king and knight with
    // the stronger king at least as near.
    if (in(n, CORNERS)) {
        if (d <= 1) {
            if ((nJumps & ~strongAtt) == 0) return noDrawBy("7.43.1.1");
        }
        if (d <= 0) {
            if ((bishopAttB & kit.diag(n) & kit.diag(k)) != 0) return noDrawBy("7.43.2.1");
        }
    }
    // The knight next to the stronger king, which is three steps nearer,
    // both knights on the long diagonals and on one colour.
    if (in(n, kit.kingAtt(K)) && d <= -3 && in(N, LONG_DIAGONALS) && in(n, LONG_DIAGONALS)) {
        if (colour(N) == colour(n)) return noDrawBy("7.44.1");
    }
    // The knight near the rim, the stronger king at least as near, the
    // stronger knight covering one of its squares with the king behind it on
    // the bishop's diagonal.
    if (in(n, OUTER_BAND) && d <= 0) {
        if (forkJumps != 0 && in(k, kit.behind(B, N) & kit.diag(B))) return noDrawBy("7.45.1");
    }
    // The knight on the edge, the stronger king two steps nearer and two
    // squares from the defending king, the stronger knight on c3, f3, c6 or
    // f6 and the bishop covering a square next to the knight.
    if (in(n, EDGE) && d <= -2) {
        if (kit.dist(k, K) == 2 && in(N, LONG_DIAGONALS & RING2) &&
            (kit.kingAtt(n) & bishopAttB) != 0)
            return noDrawBy("7.46.1");
    }
    // The knight near the rim, the stronger king at least as near, the bishop
    // near the rim in line with the knight and the stronger knight near the
    // rim too.
    if (in(n, OUTER_BAND) && d <= 0) {
        if (in(B, kit.ortho(n) & kit.zone3(n) & OUTER_BAND) && in(N, OUTER_BAND))
            return noDrawBy("7.47.1");
    }
    // The knight next to the stronger king, which is two steps nearer.
    if (in(n, kit.kingAtt(K)) && d <= -2) return noDrawBy("7.48");
    // The knight away from its king, the stronger king two steps nearer.
    if (kit.dist(k, n) >= 4 && d <= -2) return noDrawBy("7.49");
    // The knight near the rim away from its king, the stronger king nearer,
    // bishop and stronger knight each covering one of its squares.
    if (in(n, OUTER_BAND)) {
        if (d <= -1) {
            if (kit.dist(k, n) >= 4 && (bishopAttB & nJumps) != 0 && forkJumps != 0)
                return noDrawBy("7.50.1.1");
        }
    }
    // The stronger king nearer, the defending king on the rim, the stronger
    // knight covering one of the knight's squares.
    if (d <= -1 && in(k, EDGE) && forkJumps != 0) return noDrawBy("7.51");
    // King and knight on the rim apart, the stronger knight in the centre.
    if (kit.dist(k, n) >= 4 && in(k, EDGE) && in(n, EDGE) && in(N, CENTRE_BLOCK))
        return noDrawBy("7.52");
    // The king on the rim, the knight next to it inside the rim in the
    // stronger king's reach, the stronger knight in the centre covering one
    // of its squares.
    if (in(k, EDGE) && in(n, kit.zone2(K) & RING1) && in(n, kit.kingAtt(k)) && forkJumps != 0 &&
        in(N, CENTRE_BLOCK))
        return noDrawBy("7.53");
    return std::nullopt;
}

// Steps 7.54 to 7.56: every other position is a draw, but for one bishop
// fork with the knight on b2, g2, b7 or g7.
DrawVerdict KbnknRules::defenderRemainingDraws() const {
    // The defending king anywhere but c3, f3, c6 and f6: a draw.
    if (!in(k, LONG_DIAGONALS & RING2)) return drawBy("7.54");
    // The knight on b2, g2, b7 or g7: a draw unless the stronger knight
    // stands on c3, f3, c6 or f6 and the bishop forks king and knight.
    if (in(n, LONG_DIAGONALS & RING1)) {
        if (!in(N, LONG_DIAGONALS & RING2)) return drawBy("7.55.1");
        if ((bishopAttB & kit.diag(n) & kit.diag(k)) != 0) return noDrawBy("7.55.2");
        return drawBy("7.55.3");
    }
    return drawBy("7.56");
}

// Steps 8 to 46, the stronger side to move.
DrawVerdict KbnknRules::strongerToMove() const {
    MaybeVerdict verdict = strongerTactics();
    if (verdict) return *verdict;
    if (in(n, EDGE)) {
        verdict = strongerEdgeKnightCornered();
        if (verdict) return *verdict;
        verdict = strongerEdgeKnightNetted();
        if (verdict) return *verdict;
    }
    if (in(n, OUTER_BAND)) {
        verdict = strongerKnightNearTheRim();
        if (verdict) return *verdict;
    }
    verdict = strongerKingBoxedIn();
    if (verdict) return *verdict;
    verdict = strongerKnightHunted();
    if (verdict) return *verdict;
    return strongerLastChecks();
}

// Steps 8 to 18: the knight far from its king, forks, the opposition on the
// rim, and the knight short of squares.
MaybeVerdict KbnknRules::strongerTactics() const {
    // The knight six squares from its king, the stronger king nearer to it.
    if (kit.dist(k, n) >= 6 && d <= -1) return noDrawBy("8");
    // A bishop fork of king and knight.
    if ((bishopAttB & kit.diag(k) & kit.diag(n)) != 0) return noDrawBy("9");
    // The defending king on the rim, the stronger king able to step into the
    // opposition two squares in front of it.
    if (in(k, EDGE) && (kit.kingAtt(K) & kit.ortho(k) & kit.zone2(k) & ~kit.kingAtt(k)) != 0)
        return noDrawBy("10");
    // At most two safe squares for the knight off the rim, the stronger king
    // at most one step behind, the bishop next to it on its rank or file or
    // covering such a square.
    if (popCount(nJumps & INNER & ~strongAtt) <= 2 && d <= 1 &&
        (bishopLineB & kit.kingAtt(n) & kit.ortho(n)) != 0)
        return noDrawBy("11");
    // The knight off the four centre squares, the stronger king at least as
    // near, the bishop reaching the knight's rank or file three squares away.
    if (in(n, NOT_RING3) && d <= 0 &&
        (kit.zone3(n) & kit.ortho(n) & bishopLineB & ~kit.zone2(n)) != 0)
        return noDrawBy("12");
    // Every knight square off the corners covered, on the bishop's diagonals
    // or in the stronger king's reach, the stronger king at most one step
    // behind.
    if ((nJumps & NOT_CORNERS & ~(kit.diag(B) | kit.zone2(K) | strongAtt | sk)) == 0 && d <= 1)
        return noDrawBy("13");
    // Every knight square covered, in the stronger king's reach, or on the
    // bishop's colour on its king's diagonals.
    if ((nJumps & ~(sk | (kit.diag(k) & colourOf(B)) | kit.zone2(K) | strongAtt)) == 0)
        return noDrawBy("14");
    // The same for the knight's squares off the rim, the stronger king nearer.
    if ((nJumps & INNER & ~((kit.diag(k) & colourOf(B)) | kit.zone2(K) | strongAtt | sk)) == 0 &&
        d <= -1)
        return noDrawBy("15");
    // At most two knight squares off the rim out of the stronger king's and
    // knight's reach, all on the bishop's colour; the stronger king nearer.
    if (popCount(nJumps & INNER & ~(kit.knightAtt(N) | kit.kingAtt(K))) <= 2 &&
        (nJumps & INNER & ~(kit.knightAtt(N) | kit.kingAtt(K) | colourOf(B))) == 0 && d <= -1)
        return noDrawBy("16");
    // The knight's squares off the rim all taken away, its king's diagonals
    // passing near it, the stronger king at most one step behind.
    if ((nJumps & INNER &
         ~((kit.diag(k) & colourOf(B)) | kit.diag(B) | kit.zone2(K) | strongAtt | sk)) == 0 &&
        (kit.diag(k) & kit.zone2(n)) != 0 && d <= 1)
        return noDrawBy("17");
    // The defending king on the rim beside a corner, the stronger king near.
    if (in(k, CORNER_BLOCKS & EDGE) && kit.dist(K, k) <= 4) return noDrawBy("18");
    return std::nullopt;
}

// Step 19, the knight on the edge, tests 1 to 7: bishop checks, the stronger
// king close to it, the knight in a corner or far from its king.
MaybeVerdict KbnknRules::strongerEdgeKnightCornered() const {
    // A diagonal of the king crossing the knight's rank or file three squares
    // from the knight, and the bishop able to check from a distance.
    if ((kit.ortho(n) & kit.diag(k) & kit.zone3(n) & ~kit.zone2(n)) != 0 &&
        (bishopAttB & kit.diag(k) & ~kit.kingAtt(k)) != 0)
        return noDrawBy("19.1");
    // The knight off the cross far from its king, the stronger king two
    // squares from it out of the corner blocks.
    if (!in(n, CROSS) && in(K, kit.zone2(n)) && !in(K, CORNER_BLOCKS) && kit.dist(k, n) >= 5)
        return noDrawBy("19.2");
    // The knight in the stronger king's reach, the stronger king nearer.
    if (in(n, kit.zone2(K)) && d <= -1) return noDrawBy("19.3");
    // Unless the stronger knight stands on the inner cross in line with the
    // knight beyond three squares and the bishop on the cross two squares
    // from it on its line: the stronger king at least as near and within
    // three, bishop and knight both covering squares near the knight beyond
    // the king's reach. In that set-up: lost with the king at least as near.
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
    // The knight in a corner: lost away from its king, or with its king near
    // the stronger king, the bishop on the knight's colour and the stronger
    // knight covering one of its squares.
    if (in(n, CORNERS)) {
        if (kit.dist(k, n) >= 4) return noDrawBy("19.6.1");
        if (kit.dist(K, k) <= 3 && colour(B) == colour(n)) {
            if (forkJumps != 0) return noDrawBy("19.6.2.1");
        }
    }
    // The knight far from its king, which is in the stronger king's wider
    // reach and has no square next to the knight on its rank or file.
    if (kit.dist(k, n) >= 6 && d <= 1 && in(k, kit.zone3(K))) {
        if ((kit.ortho(k) & kit.kingAtt(n)) == 0) return noDrawBy("19.7.1");
    }
    return std::nullopt;
}

// Step 19, the knight on the edge, tests 8 to 14: bishop and stronger knight
// taking its squares.
MaybeVerdict KbnknRules::strongerEdgeKnightNetted() const {
    // The knight on the rim beside a corner, the bishop reaching its rank or
    // file three squares away near the king, the stronger knight covering a
    // square next to the king or a knight's jump from it.
    if (in(n, CORNER_BLOCKS & EDGE) && d <= 2 &&
        (bishopLineB & kit.zone3(k) & kit.zone3(n) & kit.ortho(n) & ~kit.zone2(n)) != 0 &&
        (kit.knightAtt(N) & (kit.kingAtt(k) | kit.knightAtt(k))) != 0)
        return noDrawBy("19.8");
    // The knight off the bishop's colour, the stronger king at least as near,
    // at most two knight squares out of the stronger king's and knight's reach.
    if (!in(n, colourOf(B)) && d <= 0 &&
        popCount(nJumps & ~(kit.knightAtt(N) | kit.kingAtt(K))) <= 2)
        return noDrawBy("19.9");
    // The knight off the stronger knight's colour, the stronger king at least
    // as near, the stronger knight on or reaching a square three from the
    // knight on its diagonal.
    if (!in(n, colourOf(N)) && d <= 0 &&
        ((kit.knightAtt(N) | sN) & kit.diag(n) & kit.zone3(n) & ~kit.zone2(n)) != 0)
        return noDrawBy("19.10");
    // The stronger king nearer: lost with the stronger knight on the knight's
    // colour in the centre or on the cross inside the rim, or the bishop
    // covering one of the knight's squares.
    if (d <= -1) {
        if (in(N, colourOf(n) & ((CROSS & RING1) | CENTRE_BLOCK))) return noDrawBy("19.11.1");
        if ((nJumps & bishopAttB) != 0) return noDrawBy("19.11.2");
    }
    // The knight on the rim beside a corner, the stronger knight reaching a
    // square near it from which it checks the king; the stronger king at
    // least as near.
    if (in(n, CORNER_BLOCKS & EDGE) && (kit.zone2(n) & kit.knightAtt(k) & kit.knightAtt(N)) != 0 &&
        d <= 0)
        return noDrawBy("19.12");
    // The stronger knight on the knight's colour in line with it on the inner
    // cross: lost with the king at least as near and the bishop's diagonal
    // near the knight, or with the bishop near the knight and bishop and
    // knight each covering a square next to the king.
    if (in(N, colourOf(n) & kit.ortho(n) & CROSS & INNER)) {
        if (d <= 0 && (kit.diag(B) & kit.zone2(n)) != 0) return noDrawBy("19.13.1");
        if (d <= 1 && (bishopAttB & kit.zone2(n)) != 0 &&
            (kit.knightAtt(N) & kit.kingAtt(k)) != 0 && (kit.kingAtt(k) & bishopAttB) != 0)
            return noDrawBy("19.13.2");
    }
    // A bishop's diagonal through one of the knight's squares, the stronger
    // knight on or reaching a square three from it on its colour off its
    // lines, the stronger king at least as near.
    if ((kit.diag(B) & nJumps) != 0 &&
        ((kit.knightAtt(N) | sN) & colourOf(n) & kit.zone3(n) &
         ~(kit.zone2(n) | kit.diag(n) | kit.ortho(n))) != 0 &&
        d <= 0)
        return noDrawBy("19.14");
    return std::nullopt;
}

// Step 20: the knight near the rim (on the edge too, after step 19).
MaybeVerdict KbnknRules::strongerKnightNearTheRim() const {
    // The knight off the cross away from its king, the stronger king two
    // squares from it out of the corner blocks and near the defending king.
    if (!in(n, CROSS) && in(K, kit.zone2(n)) && !in(K, CORNER_BLOCKS) && in(k, kit.zone2(K)) &&
        kit.dist(k, n) >= 4)
        return noDrawBy("20.1");
    // The stronger king at least as near and near the defending king, the
    // stronger knight on a centre square, the bishop on a long diagonal.
    if (d <= 0 && in(k, kit.zone3(K)) && in(N, RING3) && in(B, LONG_DIAGONALS))
        return noDrawBy("20.2");
    // The stronger knight three squares from the knight off its colour and
    // lines, the bishop reaching the knight's rank or file three away.
    if (d <= 1 && in(N, kit.zone3(n)) && !in(N, kit.zone2(n)) && !in(N, colourOf(n)) &&
        !in(N, kit.ortho(n)) && (bishopLineB & kit.zone3(n) & kit.ortho(n) & ~kit.zone2(n)) != 0)
        return noDrawBy("20.3");
    // The bishop reaching the knight's rank or file near the king, the
    // stronger knight next to the king.
    if (d <= 2 &&
        (bishopLineB & kit.zone2(k) & kit.zone3(n) & kit.ortho(n) &
         ~(kit.kingAtt(k) | kit.zone2(n))) != 0 &&
        in(N, kit.kingAtt(k)))
        return noDrawBy("20.4");
    // The knight on the rim or in a corner block far from its king, the
    // stronger knight near it off its colour, the bishop reaching its rank or
    // file three squares away.
    if (in(n, CORNER_BLOCKS | EDGE) && kit.dist(k, n) >= 5 &&
        (kit.zone3(n) & (sN | kit.knightAtt(N)) & ~colourOf(n)) != 0 &&
        (kit.zone3(n) & kit.ortho(n) & bishopLineB & ~kit.zone2(n)) != 0)
        return noDrawBy("20.5");
    // The stronger knight three squares from the knight on a diagonal, the
    // bishop on the knight's colour.
    if (d <= 1 && in(N, kit.diag(n) & kit.zone3(n)) && !in(N, kit.zone2(n)) &&
        colour(B) == colour(n))
        return noDrawBy("20.6");
    // The knight in a corner block, the stronger king nearer.
    if (in(n, CORNER_BLOCKS) && d <= -1) return noDrawBy("20.7");
    // The bishop on or covering a square next to the knight on its rank or
    // file off the rim and on a diagonal of the king; the stronger king
    // nearer.
    if ((kit.ortho(n) & kit.kingAtt(n) & kit.diag(k) & bishopLineB & INNER) != 0 && d <= -1)
        return noDrawBy("20.8");
    // The knight in a corner block, the stronger king at least as near, the
    // stronger knight on or reaching a square three from it on its colour off
    // its lines.
    if (in(n, CORNER_BLOCKS) && d <= 0 &&
        ((sN | kit.knightAtt(N)) & colourOf(n) & kit.zone3(n) &
         ~(kit.diag(n) | kit.zone2(n) | kit.ortho(n))) != 0)
        return noDrawBy("20.9");
    // The knight on b2, g2, b7 or g7 near the stronger king, the stronger
    // knight covering one of its squares, the bishop next to it on its rank
    // or file off the rim.
    if (in(n, CORNER_BLOCKS & INNER) && kit.dist(K, n) <= 4 && forkJumps != 0 &&
        (kit.ortho(n) & kit.kingAtt(n) & bishopLineB & INNER) != 0)
        return noDrawBy("20.10");
    // The stronger knight reaching the square beyond the bishop on the
    // knight's rank or file.
    if (d <= 0 && (kit.knightAtt(N) & kit.behind(n, B) & kit.kingAtt(B) & kit.ortho(n)) != 0)
        return noDrawBy("20.11");
    // The knight on b2, g2, b7 or g7 with its king next to it on the rim in
    // the stronger king's wider reach, the stronger knight two squares from
    // it on its rank or file.
    if (in(n, CORNER_BLOCKS & INNER) && in(N, kit.ortho(n) & kit.zone2(n)) &&
        !in(N, kit.kingAtt(n)) && in(k, kit.kingAtt(n) & EDGE) && in(k, kit.zone3(K)))
        return noDrawBy("20.12");
    return std::nullopt;
}

// Steps 21 to 30: the defending king boxed in, checks and discovered
// attacks.
MaybeVerdict KbnknRules::strongerKingBoxedIn() const {
    // The defending king in a corner.
    if (in(k, CORNERS)) return noDrawBy("21");
    // Every square next to the defending king covered, taken by its own men
    // or in the stronger king's reach.
    if ((kit.kingAtt(k) & ~(kit.zone2(K) | strongAtt | sk | sn)) == 0) return noDrawBy("22");
    // The defending king inside the rim off the cross near the stronger king,
    // the bishop covering a square next to it inside the rim and the stronger
    // knight able to check.
    if (in(k, RING1) && !in(k, CROSS) && (kit.kingAtt(k) & bishopAttB & RING1) != 0 &&
        (kit.knightAtt(N) & kit.knightAtt(k)) != 0 && in(k, kit.zone3(K)))
        return noDrawBy("23");
    // Every straight step of the defending king covered by the stronger king
    // or the bishop, and the stronger knight able to check.
    if ((kit.kingAtt(k) & ~(sk | sn | colourOf(k) | kit.kingAtt(K) | bishopAttB)) == 0 &&
        (kit.knightAtt(N) & kit.knightAtt(k)) != 0)
        return noDrawBy("24");
    // The bishop able to check, and every step of the defending king off its
    // diagonals covered by the stronger knight or in the stronger king's reach.
    if ((kit.diag(k) & bishopAttB) != 0 &&
        (kit.kingAtt(k) & ~(sk | sn | kit.diag(k) | kit.knightAtt(N) | kit.zone2(K))) == 0)
        return noDrawBy("25");
    // The defending king behind the stronger knight on the bishop's diagonal:
    // a discovered check wins the knight when the stronger knight covers one
    // of its squares or it stands in the stronger king's reach.
    if (in(k, kit.diag(B) & kit.behind(B, N))) {
        if (forkJumps != 0) return noDrawBy("26.1");
        if (in(n, kit.zone2(K))) return noDrawBy("26.2");
    }
    // The knight behind the stronger knight on the bishop's diagonal, the
    // stronger knight able to uncover it with check.
    if (in(n, kit.diag(B) & kit.behind(B, N)) && (kit.knightAtt(N) & kit.knightAtt(k)) != 0)
        return noDrawBy("27");
    // The defending king behind the stronger king on the bishop's diagonal,
    // the knight in the stronger king's reach: a discovered check.
    if (in(k, kit.behind(B, K) & kit.diag(B)) && in(n, kit.zone2(K))) return noDrawBy("28");
    // The stronger king nearer, every knight square in its reach, on the
    // bishop's rank or file three squares away, or covered by the stronger
    // knight.
    if (d <= -1 && (nJumps & ~(kit.zone2(K) | (kit.ortho(B) & kit.zone3(B) & ~kit.zone2(B)) |
                               kit.knightAtt(N))) == 0)
        return noDrawBy("29");
    // The stronger knight three squares from the knight on a diagonal, the
    // knight in the reach of the stronger king, which is two steps nearer.
    if (in(N, kit.diag(n) & kit.zone3(n)) && !in(N, kit.zone2(n)) && in(n, kit.zone2(K)) && d <= -2)
        return noDrawBy("30");
    return std::nullopt;
}

// Steps 31 to 40: the knight hunted far from its king or caught by the
// minors; a draw when the stronger king is on the rim or in a corner block.
MaybeVerdict KbnknRules::strongerKnightHunted() const {
    // The knight far from its king.
    if (kit.dist(k, n) >= 5) {
        // The stronger king nearer: lost with the knight on the rim, near the
        // rim with a square covered by the stronger knight or in the stronger
        // king's reach, or in the centre beside the stronger king with the
        // defending king on the rim beside a corner in line with that king.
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
        // No safe square for the defending king off the rim out of the
        // stronger king's reach.
        if (d <= 2 && (kit.kingAtt(k) & INNER & ~(kit.zone2(K) | strongAtt)) == 0)
            return noDrawBy("31.2");
    }
    // The knight near the rim or the stronger king, the stronger king nearer,
    // the bishop next to the knight on its rank or file beside the stronger
    // knight.
    if (in(n, kit.zone2(K) | OUTER_BAND) && d <= -1 &&
        (bishopLineB & kit.kingAtt(N) & kit.kingAtt(n) & kit.ortho(n)) != 0)
        return noDrawBy("32");
    // The same, with the stronger knight on or reaching the square beyond the
    // bishop on the knight's rank or file.
    if (in(n, kit.zone2(K) | OUTER_BAND) && d <= -1 &&
        ((kit.knightAtt(N) | sN) & kit.behind(n, B) & kit.kingAtt(B) & kit.ortho(n)) != 0)
        return noDrawBy("33");
    // The stronger knight on the knight's colour in line with it on the inner
    // cross, the knight in the stronger king's wider reach, that king nearer.
    if (in(N, colourOf(n) & kit.ortho(n) & CROSS & INNER) && in(n, kit.zone3(K)) && d <= -1)
        return noDrawBy("34");
    // The defending king on the rim near the stronger king, the stronger
    // knight able to check from a square next to that king, the knight on the
    // bishop's colour with a diagonal next to its king.
    if (in(k, kit.zone2(K) & EDGE) && (kit.kingAtt(K) & kit.knightAtt(k) & kit.knightAtt(N)) != 0 &&
        colour(n) == colour(B) && (kit.diag(n) & kit.kingAtt(k)) != 0)
        return noDrawBy("35");
    // The defending king in a corner block with its knight near, the stronger
    // king within five and the stronger knight in the centre near the king.
    if (in(k, CORNER_BLOCKS) && in(n, kit.zone2(k)) && kit.dist(K, k) <= 5 &&
        in(N, kit.zone3(k) & CENTRE_BLOCK))
        return noDrawBy("36");
    // The knight hunted with the defending king in a corner block (condition B).
    if (conditionB()) return noDrawBy("37");
    // The defending king on b2, g2, b7 or g7 near the stronger king, the
    // stronger knight two squares from it on its rank or file, the bishop
    // able to check, the knight on the bishop's colour.
    if (in(k, CORNER_BLOCKS & INNER) && in(N, kit.ortho(k) & kit.zone2(k)) &&
        !in(N, kit.kingAtt(k)) && in(K, kit.zone2(k)) && (kit.diag(k) & bishopAttB) != 0 &&
        colour(n) == colour(B))
        return noDrawBy("38");
    // The knight off the four centre squares near the stronger king with its
    // king next to it on the rim, the bishop reaching its rank or file three
    // squares away, the stronger knight near it on its colour.
    if (in(n, NOT_RING3) && in(n, kit.zone3(K)) && in(k, kit.kingAtt(n) & EDGE) &&
        (bishopLineB & kit.zone3(n) & kit.ortho(n) & ~kit.zone2(n)) != 0 &&
        in(N, colourOf(n) & kit.zone2(n)))
        return noDrawBy("39");
    // The stronger king on the rim or in a corner block: a draw.
    if (in(K, CORNER_BLOCKS | EDGE)) return drawBy("40");
    return std::nullopt;
}

// Steps 41 to 46: the stronger king nearer to the knight, the last checks on
// the rim, and the draws that remain.
DrawVerdict KbnknRules::strongerLastChecks() const {
    // The stronger king two steps nearer: lost with the knight far from its
    // king near the rim or the king in a corner block, or the knight near the
    // rim in the stronger king's reach.
    if (d <= -2) {
        if (kit.dist(k, n) >= 5) {
            if (in(n, OUTER_BAND)) return noDrawBy("41.1.1");
            if (in(k, CORNER_BLOCKS)) return noDrawBy("41.1.2");
        }
        if (in(n, OUTER_BAND) && in(n, kit.zone2(K))) return noDrawBy("41.2");
    }
    // The stronger king nearer.
    if (d <= -1) {
        // The defending king on the rim near the stronger king and far from
        // its knight, the bishop covering a square in line next to it inside
        // the rim, the stronger knight within four.
        if (in(k, kit.zone2(K) & EDGE) && kit.dist(k, n) >= 5 &&
            (kit.ortho(k) & kit.kingAtt(k) & bishopAttB & RING1) != 0 && kit.dist(k, N) <= 4)
            return noDrawBy("42.1");
        // The knight on the rim on the bishop's colour near the stronger king.
        if (in(n, kit.zone3(K) & colourOf(B) & EDGE)) return noDrawBy("42.2");
        // The knight on the inner cross in line with the stronger knight on
        // its colour, the king on the rim beside a corner: lost with the
        // stronger king two squares from the knight and the bishop reaching
        // its rank or file on the other colour.
        if (in(n, colourOf(N) & kit.ortho(N) & CROSS & INNER) && in(k, CORNER_BLOCKS & EDGE)) {
            if (kit.dist(K, n) <= 2 &&
                (kit.ortho(n) & bishopLineB & kit.zone3(n) & ~colourOf(n)) != 0)
                return noDrawBy("42.3.1");
        }
    }
    // The defending king near the rim, the stronger knight two squares from
    // it in line, the stronger king a knight's jump away, the bishop able to
    // check.
    if (in(k, OUTER_BAND)) {
        if (in(N, kit.zone2(k) & kit.ortho(k)) && !in(N, kit.kingAtt(k)) &&
            in(K, kit.knightAtt(k)) && (kit.diag(k) & bishopAttB) != 0)
            return noDrawBy("43.1");
    }
    // The knight on the edge, the stronger knight reaching a square two from
    // it in line from which it checks the king, the bishop off the king's
    // colour, the kings two squares apart in line.
    if (in(n, EDGE)) {
        if ((kit.zone2(n) & kit.knightAtt(k) & kit.knightAtt(N) & kit.ortho(n) & ~kit.kingAtt(n)) !=
                0 &&
            colour(B) != colour(k) && in(k, kit.ortho(K) & kit.zone2(K)))
            return noDrawBy("44.1");
    }
    const MaybeVerdict verdict = knightNotTrappedOnTheRim();
    if (verdict) return *verdict;
    // Nothing saves the defence.
    return noDrawBy("46");
}

// Step 45: unless the knight is caught on the rim beside a corner (the
// stronger king not two steps behind, the stronger knight next to it on the
// rim, the bishop reaching its rank or file three squares away).
MaybeVerdict KbnknRules::knightNotTrappedOnTheRim() const {
    if (d >= 2 || !in(n, CORNER_BLOCKS & EDGE) || !in(N, kit.kingAtt(n) & EDGE_NO_CORNERS) ||
        (bishopLineB & kit.zone3(n) & kit.ortho(n) & ~kit.zone2(n)) == 0) {
        // The stronger king nearer with the knight in its reach, the bishop on
        // the colour of the king and not of the knight.
        if (d <= -1 && in(n, kit.zone2(K)) && colour(B) == colour(k) && colour(B) != colour(n))
            return noDrawBy("45.1");
        // Unless the knight is far from its king with bishop and stronger
        // knight covering squares next to the king and one of the knight's
        // squares covered too.
        if (d >= 2 || kit.dist(k, n) <= 4 || (kit.kingAtt(k) & bishopAttB) == 0 ||
            (kit.knightAtt(N) & kit.kingAtt(k)) == 0 || forkJumps == 0) {
            // The stronger king near the rim: a draw.
            if (in(K, OUTER_BAND)) return drawBy("45.2.1");
            // The stronger king two steps nearer: lost with the knight far
            // from its king and the stronger knight reaching its colour in
            // line beyond three squares; with the knight in the stronger
            // king's reach next to the bishop and the stronger knight on or
            // reaching its colour three squares away; or with the king on the
            // rim near the stronger king and one of the knight's squares
            // covered by bishop or knight.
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
            // None of the known traps of the knight on the rim (condition D).
            if (conditionD()) {
                // A square near the knight in line with it, covered by the
                // bishop, from which the stronger knight checks the king.
                if (d <= 0 && kit.dist(k, n) >= 4) {
                    if ((bishopAttB & kit.knightAtt(k) & kit.knightAtt(N) & kit.ortho(n) &
                         kit.zone2(n)) != 0)
                        return noDrawBy("45.2.3.1.1");
                }
                // Out of three set-ups of the stronger king close to knight
                // and king in the centre: a draw, unless the stronger king
                // stands on a centre square three from the king, which is
                // near the rim off the cross, with the knight on the rim and
                // the stronger knight off it.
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
    return std::nullopt;
}

} // namespace

DrawVerdict kbnknVerdict(const EndgameContext &context) {
    // A capture or a check in the air: nothing is known.
    if (!isQuietPosition(context.board)) return noDrawBy("0");
    return KbnknRules(context.board, context.tables).verdict();
}

} // namespace zel
