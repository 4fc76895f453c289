// Draw recognisers of king and rook against king and knight (KRKN) and
// against king and bishop (KRKB).
//
// Both endings are usually drawn. The rook side wins when the minor piece is
// lost (forked, skewered, pinned or cut off from its king), or when the
// defending king is caught on the edge or in a corner. Each list below is
// tested in the order of its numbered steps and the first step that fires
// decides. The KRKN list must prove its draw (no step: no draw); the KRKB
// list must prove its loss (no step: a draw), its steps grouped by where the
// attacking king stands.
//
// A verdict carries the number of the step that decided, a sub-step's digits
// joined to its step's (step 4, sub-step 2 is 42; KRKN's step 4 and KRKB's
// step 3 add the number of the shared test that held to 40 and 30). Where a
// KRKB step has a list for the rook side to move and one for the defender
// to move, the rook side's items come under digit 1 and the defender's under
// 2 (step 6, the defender's third item is 623; step 10, the rook side's
// tenth is 10210); steps 9 and 10 open with an item for either side (91,
// 101), and step 11 numbers its four items plainly (111 to 114).
#include "board/board.h"
#include "eval/endgame/recogniser_kit.h"
#include "eval/endgame/recognisers.h"

namespace zel {

using namespace squares;

namespace {

// The rule lists of rook against knight and rook against bishop over one
// position, with the four men and the facts of the position that many rules
// ask about; the rook side is White when White has the rook.
class RookMinorRules {
  public:
    RookMinorRules(const Board &board, const EvalTables &tables, int minorKind)
        : kit(board.attackTables, tables) {
        const int rookSide = board.countOf(W_ROOK) == 1 ? WHITE : BLACK;
        const int defender = rookSide ^ 1;
        K = board.kingSquares[rookSide];
        R = manOf(board, rookSide, W_ROOK);
        D = board.kingSquares[defender];
        M = manOf(board, defender, minorKind);
        defenderMoves = board.sideToMove == defender;
        rookMoves = !defenderMoves;
        inCheck = board.currentState().inCheck != 0;
        occupancy = board.occupiedSquares;
        rookAttacks = kit.rookAtt(R, occupancy);
        kSteps = kit.kingAtt(K);
        kJumps = kit.knightAtt(K);
        kLines = kit.ortho(K);
        kDiagonals = kit.diag(K);
    }

    // The verdict of the knight's list (KRKN) and of the bishop's (KRKB),
    // with the step that decided.
    DrawVerdict knightVerdict() const;
    DrawVerdict bishopVerdict() const;

  private:
    // The steps of the knight's list.
    MaybeVerdict knightTactics() const;
    MaybeVerdict knightLostOrKingCaught() const;
    MaybeVerdict screenOrCentralKnight() const;
    MaybeVerdict mobileKnight() const;
    bool rookSideNetsFreeKnight() const;
    MaybeVerdict knightSideInOppositeQuarter() const;

    // The steps of the bishop's list, grouped by where the attacking king
    // stands.
    MaybeVerdict bishopTactics() const;
    MaybeVerdict defendingKingCaught() const;
    MaybeVerdict attackerOnEdgeFlank() const;
    MaybeVerdict attackerOnEdgeCross() const;
    MaybeVerdict attackerOnRing1Flank() const;
    MaybeVerdict attackerOnRing1Cross() const;
    MaybeVerdict attackerOnCentreDiagonal() const;
    MaybeVerdict attackerOnCentreCross() const;
    MaybeVerdict centreCrossRookSideToMove() const;
    MaybeVerdict centreCrossDefenderToMove() const;
    DrawVerdict attackerInCentreLastNets() const;

    // The king distance between two squares.
    int d(int x, int y) const { return kit.dist(x, y); }

    // The rook side to move skewers king and minor piece: R attacks a square
    // beyond D seen from the minor piece, on a rank or file of D, and the piece
    // is not next to its king or the attacking king guards it.
    bool skewerWins() const;
    // The rook wins the minor piece or the defending king is held in opposition
    // (the same five tests for knight and bishop); the number of the test that
    // holds, or 0.
    int lostMinorOrOpposition() const;
    // The defending king on the edge with its minor piece on the neighbouring
    // line, the defender to move only in check: the rook side mates or wins the
    // piece.
    bool minorOnLineBesideEdgeKing() const;
    // The rook side to move with the defending king beyond its own king seen
    // from the rook and the minor piece near that king.
    bool kingScreenedFromRook() const;
    // True when K and R are both within 2 of the first square and D and the minor
    // piece both within 2 of the second: the two sides stand in opposite quarters.
    bool sidesInOppositeQuarters(int first, int second) const;

    RecogniserKit kit;
    int K;                           // the rook side's king
    int R;                           // its rook
    int D;                           // the defending king
    int M;                           // the defending knight or bishop
    bool defenderMoves;              // the defender is to move
    bool rookMoves;                  // the rook side is to move
    bool inCheck;                    // the side to move is in check
    Bitboard occupancy, rookAttacks; // R's attacks through the occupancy
    // The squares next to K, a knight's move from K, on K's ranks and files
    // and on its diagonals: the bishop's list places the defence by them.
    Bitboard kSteps, kJumps, kLines, kDiagonals;
};

bool RookMinorRules::skewerWins() const {
    return (rookAttacks & kit.behind(M, D) & kit.ortho(D)) != 0 &&
           (kit.dist(D, M) > 1 || kit.adjacent(K, M));
}

int RookMinorRules::lostMinorOrOpposition() const {
    // The minor piece is far from its king or the attacking king is next to it.
    const bool minorLoose = kit.dist(D, M) > 2 || kit.dist(K, M) == 1;
    // 1. A rook move to a line of both the minor piece and its king forks
    //    them, unless the king guards that square and no attacker does.
    if ((rookAttacks & kit.ortho(M) & kit.ortho(D) & (~kit.kingAtt(D) | kit.kingAtt(K))) != 0)
        return 1;
    // 2. The minor piece is pinned against its king.
    if (defenderMoves && in(R, kit.behind(D, M)) && minorLoose) return 2;
    if (defenderMoves && inCheck) {
        // 3. In check with the minor piece attacked.
        if ((in(M, rookAttacks) || kit.adjacent(K, M)) && minorLoose) return 3;
        // 4. Checked by a rook that stands behind the king: a skewer.
        if (in(R, kit.behind(M, D)) && minorLoose) return 4;
    }
    // 5. The kings stand in opposition on a rank or file.
    if (kit.sharedSquares(K, D) == 3) return 5;
    return 0;
}

bool RookMinorRules::minorOnLineBesideEdgeKing() const {
    if (!rookMoves && !inCheck) return false;
    return (in(D, RANK_8) && in(M, RANK_7)) || (in(D, RANK_1) && in(M, RANK_2)) ||
           (in(D, FILE_A) && in(M, FILE_B)) || (in(D, FILE_H) && in(M, FILE_G));
}

bool RookMinorRules::kingScreenedFromRook() const {
    return rookMoves && in(D, kit.behind(R, K)) && kit.dist(K, M) < 3;
}

bool RookMinorRules::sidesInOppositeQuarters(int first, int second) const {
    const Bitboard near = kit.zone2(first), far = kit.zone2(second);
    return in(K, near) && in(R, near) && in(D, far) && in(M, far);
}

// The diagonal pairs of squares of the opposite-quarter tests, with the
// inner corner square beyond the first square of each.
struct QuarterPair {
    int first, second, cornerNearFirst;
};
constexpr QuarterPair QUARTER_PAIRS[4] = {{C3, F6, B2}, {F3, C6, G2}, {F6, C3, G7}, {C6, F3, B7}};

// Rule list of KRKN: steps 1 to 12 look for a proven draw; none, no draw.
DrawVerdict RookMinorRules::knightVerdict() const {
    if (const MaybeVerdict tactic = knightTactics()) return *tactic;
    if (const MaybeVerdict caught = knightLostOrKingCaught()) return *caught;
    if (const MaybeVerdict central = screenOrCentralKnight()) return *central;
    if (const MaybeVerdict mobile = mobileKnight()) return *mobile;
    if (const MaybeVerdict quarters = knightSideInOppositeQuarter()) return *quarters;
    // 13. Nothing proves the draw.
    return noDrawBy(13);
}

// Steps 1 to 3, the first blows: the knight attacks the rook or forks king
// and rook, or the rook side to move wins the knight at once.
MaybeVerdict RookMinorRules::knightTactics() const {
    const int N = M;
    const Bitboard knightSteps = kit.knightAtt(N);
    // 1. The knight attacks the rook, or the king takes an unguarded rook.
    if (defenderMoves && (in(R, knightSteps) || (kit.adjacent(D, R) && !kit.adjacent(K, R))))
        return drawBy(1);
    // 2. A knight fork of king and rook, the knight not pinned.
    if (defenderMoves && !inCheck && !in(R, kit.behind(D, N)) &&
        (kit.knightAtt(K) & knightSteps & kit.knightAtt(R) & ~bit(D)) != 0)
        return drawBy(2);
    if (rookMoves) {
        // 3.1 The rook side in check from a knight that also attacks the rook.
        if (inCheck && in(R, knightSteps)) return drawBy(31);
        // 3.2 The knight away from its king and attacked.
        if (!kit.adjacent(N, D) && (in(N, rookAttacks) || kit.adjacent(K, N))) return noDrawBy(32);
        // 3.3 A skewer of king and knight.
        if (skewerWins()) return noDrawBy(33);
    }
    return std::nullopt;
}

// Steps 4 and 5: the knight lost, the kings in opposition, or the defending
// king caught in its corner or on its edge.
MaybeVerdict RookMinorRules::knightLostOrKingCaught() const {
    // 4. The knight is lost or the kings stand in opposition.
    if (const int test = lostMinorOrOpposition()) return noDrawBy(40 + test);
    // 5.1 The defending king in a corner, held by the other king.
    if (in(D, CORNERS) && kit.sharedSquares(K, D) == 2) return noDrawBy(51);
    // 5.2 The king on the edge with its knight on the line beside it.
    if (minorOnLineBesideEdgeKing()) return noDrawBy(52);
    return std::nullopt;
}

// Steps 6 to 8: the attacking king screening the rook, or a central knight
// against an attacking king left on the edge.
MaybeVerdict RookMinorRules::screenOrCentralKnight() const {
    const int N = M;
    if (rookMoves) {
        // 6.1 The king screens the defending king from the rook, the knight close.
        if (kingScreenedFromRook()) return noDrawBy(61);
        // 6.2 A check beside a central knight by a king off the centre.
        if (inCheck && in(N, CENTRE_BLOCK) && kit.adjacent(N, D) && !in(K, RING3))
            return drawBy(62);
    }
    // 7. The defender to move with a central knight, the attacking king on
    //    the edge and the defending king off it.
    if (defenderMoves && in(N, CENTRE_BLOCK) && in(K, EDGE) && !in(D, EDGE)) return drawBy(7);
    // 8. The rook side to move with the knight and the defending king in
    //    the centre block, the attacking king on the edge.
    if (rookMoves && in(N, CENTRE_BLOCK) && in(K, EDGE) && in(D, CENTRE_BLOCK)) return drawBy(8);
    return std::nullopt;
}

// Steps 9 and 10: the knight beside its king in the centre, or a free
// defending king with a knight that has more than two safe squares.
MaybeVerdict RookMinorRules::mobileKnight() const {
    const int N = M;
    const Bitboard knightSteps = kit.knightAtt(N);
    // Squares the knight can go to without being taken or forked at once.
    const int safeKnightSquares =
        popCount(knightSteps & ~kit.kingAtt(K) & ~kit.ortho(D) & ~occupancy & ~rookAttacks & ~EDGE);
    if (defenderMoves) {
        // 9.1 The knight next to its king, one of them central.
        if (kit.adjacent(N, D) && (in(D, CENTRE_BLOCK) || in(N, CENTRE_BLOCK))) return drawBy(91);
        // 9.2 A free king with a mobile knight, except the listed mating nets.
        if (!in(D, EDGE) && safeKnightSquares > 2 && !(in(K, CENTRE_BLOCK) && in(D, RING1)) &&
            !(in(K, RING1_CROSS_SQUARES) && in(N, EDGE) && in(D, RING1) && kit.dist(N, D) == 6) &&
            !(in(K, RING3) && kit.dist(R, N) == 7 && kit.dist(R, D) == 2 && inCheck &&
              in(D, LONG_DIAGONALS)))
            return drawBy(92);
    } else if (!in(D, EDGE) && !kit.adjacent(K, N) && safeKnightSquares > 2 &&
               !rookSideNetsFreeKnight()) {
        // 10. The same with the rook side to move, except its own mating nets.
        return drawBy(10);
    }
    return std::nullopt;
}

// The mating nets of step 10, where the rook side to move wins even against
// a free king and a mobile knight, told by where the attacking king stands.
bool RookMinorRules::rookSideNetsFreeKnight() const {
    const int N = M;
    const bool kingCentral = in(K, CENTRE_BLOCK);
    return (kingCentral && in(D, RING1)) ||
           (in(K, RING3) && in(N, EDGE) && in(D, CENTRE_BLOCK) && in(D, kit.knightAtt(K))) ||
           (in(K, RING1_CROSS_SQUARES) && in(D, RING1)) ||
           (in(K, RING2_CROSS_SQUARES) && in(D, CENTRE_BLOCK) && in(N, EDGE)) ||
           (in(K, RING1_FLANK_SQUARES) && in(D, RING1) && !in(R, RING3) && !in(N, RING3)) ||
           (in(K, RING1_FLANK_SQUARES) && in(D, LONG_DIAGONALS & CENTRE_BLOCK) && in(N, EDGE) &&
            in(R, EDGE) && kit.adjacent(R, K)) ||
           (in(K, INNER_CORNER_SQUARES) && in(D, RING1) && in(N, EDGE)) ||
           (in(K, INNER_CORNER_SQUARES) && in(D, INNER_CORNER_SQUARES) && in(R, EDGE)) ||
           (in(K, EDGE_CROSS_SQUARES) && in(D, INNER_CORNER_SQUARES) && in(N, EDGE)) ||
           (in(K, EDGE_CROSS_SQUARES) && in(D, RING1) && in(R, CENTRE_BLOCK) &&
            kit.dist(K, D) <= 3) ||
           (in(K, EDGE_FLANK_SQUARES) && in(D, RING1) && in(N, EDGE)) ||
           (in(K, EDGE_FLANK_SQUARES) && in(D, kit.knightAtt(K) & RING1) &&
            in(N, RING1_CROSS_SQUARES | RING2_CROSS_SQUARES)) ||
           (in(K, EDGE_FLANK_SQUARES) && in(D, LONG_DIAGONALS & CENTRE_BLOCK) && in(N, EDGE) &&
            in(R, EDGE) && kit.dist(R, N) == 4 && kit.dist(K, N) == 2) ||
           (in(K, CORNER_SIDE_SQUARES) && in(D, RING1 & ~CROSS) &&
            in(N, EDGE_OUTSIDE_CORNER_BLOCKS) && kit.dist(R, N) == 4) ||
           (in(K, CORNERS) && in(D, INNER_CORNER_SQUARES) && in(N, EDGE_OUTSIDE_CORNER_BLOCKS) &&
            in(R, CENTRE_BLOCK) && kit.dist(R, N) == 4);
}

// Steps 11 and 12: the two sides in opposite quarters of the board, the
// knight and its king far from the attacking king and rook, but for the
// nets around an attacking king in the centre.
MaybeVerdict RookMinorRules::knightSideInOppositeQuarter() const {
    const int N = M;
    // 11. The defender to move, the attacking king off the four centre
    //     squares: a draw in opposite quarters unless the defending king is
    //     in a corner net or the attacking king central off the diagonals
    //     with the knight far.
    if (defenderMoves && !in(K, RING3)) {
        const bool cornerNet = in(D, CORNERS) && kit.dist(D, R) == 3 && in(R, RING3) &&
                               in(N, RING3) && in(N, kit.diag(R)) && in(K, CENTRE_BLOCK);
        const bool centralKingNet = in(K, CENTRE_BLOCK & ~LONG_DIAGONALS) && kit.dist(D, N) == 4 &&
                                    (inCheck || in(D, EDGE));
        if (!cornerNet && !centralKingNet)
            for (const QuarterPair &pair : QUARTER_PAIRS)
                if (sidesInOppositeQuarters(pair.first, pair.second)) return drawBy(11);
    }
    // 12. The rook side to move: a draw in opposite quarters with the
    //     attacking king near its own corner, but for the listed nets.
    if (rookMoves && !(in(D, CORNERS) && inCheck && in(N, RING3)) && !in(K, RING3)) {
        const bool allOnLongDiagonals =
            ((bit(K) | bit(R) | bit(D) | bit(N)) & ~LONG_DIAGONALS) == 0;
        const bool excluded =
            (in(K, INNER_CORNER_SQUARES) && in(D, CORNERS) && allOnLongDiagonals) ||
            (in(K, RING1_CROSS_SQUARES) && !inCheck && in(D, EDGE) && in(N, RING3) &&
             kit.dist(K, N) == 2 && kit.dist(R, K) == 3) ||
            (in(K, LONG_DIAGONALS & CENTRE_BLOCK) && in(D, RING3) && kit.adjacent(K, N)) ||
            (in(K, CENTRE_BLOCK & ~LONG_DIAGONALS) &&
             (in(N, RING3) || (in(D, EDGE) && kit.dist(D, N) == 4) || (in(D, EDGE) && inCheck)));
        if (!excluded)
            for (const QuarterPair &pair : QUARTER_PAIRS)
                if (sidesInOppositeQuarters(pair.first, pair.second) &&
                    in(K, kit.zone2(pair.cornerNearFirst)))
                    return drawBy(12);
    }
    return std::nullopt;
}

// Rule list of KRKB: steps 1 to 11 look for a loss, grouped by where the
// attacking king stands; none, a draw.
DrawVerdict RookMinorRules::bishopVerdict() const {
    if (const MaybeVerdict tactic = bishopTactics()) return *tactic;
    if (const MaybeVerdict caught = defendingKingCaught()) return *caught;
    if (const MaybeVerdict edgeFlank = attackerOnEdgeFlank()) return *edgeFlank;
    if (const MaybeVerdict edgeCross = attackerOnEdgeCross()) return *edgeCross;
    if (const MaybeVerdict ring1Flank = attackerOnRing1Flank()) return *ring1Flank;
    if (const MaybeVerdict ring1Cross = attackerOnRing1Cross()) return *ring1Cross;
    if (const MaybeVerdict diagonal = attackerOnCentreDiagonal()) return *diagonal;
    if (const MaybeVerdict cross = attackerOnCentreCross()) return *cross;
    return attackerInCentreLastNets();
}

// Steps 1 to 3: the bishop attacks the rook, or the rook wins the bishop,
// or the kings stand in opposition.
MaybeVerdict RookMinorRules::bishopTactics() const {
    const int B = M;
    // 1. The bishop attacks the rook along a free diagonal.
    if (defenderMoves && in(R, kit.bishopAtt(B, occupancy))) return drawBy(1);
    if (rookMoves) {
        // 2.1 The bishop attacked and away from its king.
        if ((kit.adjacent(B, K) && !kit.adjacent(B, D)) ||
            (in(B, rookAttacks) && (!kit.adjacent(B, D) || kit.adjacent(K, B))))
            return noDrawBy(21);
        // 2.2 A skewer of king and bishop.
        if (skewerWins()) return noDrawBy(22);
    }
    // 3. The bishop is lost or the kings stand in opposition.
    if (const int test = lostMinorOrOpposition()) return noDrawBy(30 + test);
    return std::nullopt;
}

// Step 4: the defending king caught on the edge or screened from the rook,
// or the attacking king in a corner block close to the defenders.
MaybeVerdict RookMinorRules::defendingKingCaught() const {
    const int B = M;
    // 4.1 The defending king on the edge, held by the other king.
    if (in(D, EDGE) && kit.sharedSquares(K, D) == 2) return noDrawBy(41);
    // 4.2 The king on the edge with its bishop on the line beside it.
    if (minorOnLineBesideEdgeKing()) return noDrawBy(42);
    // 4.3 The king screens the defending king from the rook, the bishop close.
    if (kingScreenedFromRook()) return noDrawBy(43);
    // 4.4 The attacking king in a corner block near both defenders.
    if (in(K, CORNER_BLOCKS) && d(K, D) < 4 && d(K, B) < 3) return noDrawBy(44);
    return std::nullopt;
}

// Step 5: the attacking king on an edge flank square (c1, f1, a3 ...) near
// the defending king, the bishop far along the edge or near the king.
MaybeVerdict RookMinorRules::attackerOnEdgeFlank() const {
    const int B = M;
    if (in(K, EDGE_FLANK_SQUARES) && d(K, D) < 4) {
        if (in(B, EDGE_CROSS_SQUARES) && d(D, B) > 5) return noDrawBy(51);
        if (in(B, EDGE_FLANK_SQUARES) && d(D, B) == 5) return noDrawBy(52);
        if (in(B, kit.zone2(K))) return noDrawBy(53);
    }
    return std::nullopt;
}

// Step 6: the attacking king on an edge cross square (d1, e1, a4 ...), the
// defending king driven to a corner; 6.1 lists the rook side to move, 6.2
// the defender to move.
MaybeVerdict RookMinorRules::attackerOnEdgeCross() const {
    if (!in(K, EDGE_CROSS_SQUARES)) return std::nullopt;
    const int B = M;
    if (rookMoves) {
        // 6.1 The rook side to move: DK in or near a corner within four of
        //     K, or the bishop in the outer band near K.
        if (in(D, CORNER_BLOCKS) && d(K, D) < 4) return noDrawBy(611);
        if (in(D, CORNERS) && d(K, D) == 4) return noDrawBy(612);
        if (in(B, OUTER_BAND) && d(K, D) < 4 && d(K, B) < 4) return noDrawBy(613);
        if (in(D, CORNER_SIDE_SQUARES) && d(K, D) == 4 && d(K, B) < 5 && !in(R, RING3))
            return noDrawBy(614);
    } else {
        // 6.2 The defender to move: DK in a corner or a corner block three
        //     off, or a knight's move off in the centre with the bishop on
        //     K's edge line; corner nets with rook and bishop close.
        if (in(D, CORNERS) && d(K, D) == 3) return noDrawBy(621);
        if (in(B, CORNERS) && kit.adjacent(B, D) && d(K, B) == 3) return noDrawBy(622);
        if (in(D, CORNER_BLOCKS & ~CORNERS) && d(K, D) == 3 && !kit.adjacent(R, K) &&
            !kit.adjacent(R, D) && !in(R, CORNERS | RING3) && !in(B, RING3) && d(K, B) < 5)
            return noDrawBy(623);
        if (in(D, kJumps & CENTRE_BLOCK) && in(B, kLines & EDGE)) return noDrawBy(624);
        if (in(D, CORNERS) && d(K, D) == 4 && in(R, RING1 & ~CROSS) && d(K, R) == 3 && d(K, B) > 4)
            return noDrawBy(625);
        if (in(D, kDiagonals & CENTRE_BLOCK) && in(B, CORNERS) && in(R, EDGE) &&
            in(R, kit.zone2(K) & kit.zone2(B)))
            return noDrawBy(626);
        if (in(D, EDGE_CROSS_SQUARES) && d(K, D) == 3 && in(R, CORNERS) &&
            in(B, kit.kingAtt(R) & EDGE))
            return noDrawBy(627);
    }
    return std::nullopt;
}

// Step 7: the attacking king on a ring-1 flank square (c2, f2, b3 ...); 7.1
// lists the rook side to move, 7.2 the defender to move.
MaybeVerdict RookMinorRules::attackerOnRing1Flank() const {
    if (!in(K, RING1_FLANK_SQUARES)) return std::nullopt;
    const int B = M;
    if (rookMoves) {
        // 7.1 The rook side to move: DK on the centre cross two or three
        //     off, the bishop near K on the edge.
        if (in(D, CROSS) && d(K, D) == 2) return noDrawBy(711);
        if (in(D, CROSS & CENTRE_BLOCK) && d(K, D) == 3 && in(B, EDGE_FLANK_SQUARES) &&
            d(K, B) == 2)
            return noDrawBy(712);
        if (in(D, RING1_CROSS_SQUARES) && d(K, D) == 3 && in(R, CORNERS) && d(K, R) == 2 &&
            in(B, EDGE_CROSS_SQUARES) && d(K, B) == 2)
            return noDrawBy(713);
    } else {
        // 7.2 The defender to move: DK close with the bishop on the edge or
        //     in a corner block on K's lines, the rook cutting it off.
        if (in(D, RING1) && d(K, D) == 2 && in(R, EDGE) && in(B, EDGE & kJumps) &&
            in(B, rookAttacks))
            return noDrawBy(721);
        if (in(D, kJumps & CENTRE_BLOCK) && in(B, kSteps & kLines & EDGE_OUTSIDE_CORNER_BLOCKS) &&
            !in(R, RING3))
            return noDrawBy(722);
        if (in(D, CROSS & kit.zone2(K) & ~kLines) && in(B, CORNER_BLOCKS & kLines & kit.zone2(K)) &&
            in(R, OUTER_BAND))
            return noDrawBy(723);
        if (in(D, kLines & CENTRE_BLOCK) && d(K, D) == 3 && in(B, kJumps & EDGE_FLANK_SQUARES) &&
            in(R, EDGE_CROSS_SQUARES) && in(R, kit.ortho(B)))
            return noDrawBy(724);
    }
    return std::nullopt;
}

// Step 8: the attacking king on a ring-1 cross square (d2, e2, b4 ...), the
// defending king near a corner; 8.1 lists the rook side to move, 8.2 the
// defender to move.
MaybeVerdict RookMinorRules::attackerOnRing1Cross() const {
    if (!in(K, RING1_CROSS_SQUARES)) return std::nullopt;
    const int B = M;
    if (rookMoves) {
        // 8.1 The rook side to move: DK in a corner within four of K, or
        //     within three, or four off beside a corner with rook and bishop
        //     near.
        if (in(D, CORNERS) && d(K, D) < 5) return noDrawBy(811);
        if (d(K, D) < 4) return noDrawBy(812);
        if (d(K, D) == 4 && in(D, CORNER_SIDE_SQUARES) && d(K, R) < 4 && d(K, B) < 5)
            return noDrawBy(813);
    } else {
        // 8.2 The defender to move: DK in or beside a corner three or four
        //     off, on the edge off K's diagonals, or a knight's move off in
        //     the centre with the bishop in the outer band.
        if (in(D, CORNERS) && d(K, D) == 3 && (!in(B, CORNERS) || !in(R, CORNERS)))
            return noDrawBy(821);
        if (in(D, CORNER_SIDE_SQUARES) && d(K, D) == 3 && d(K, B) == 3 &&
            in(B, CORNERS | RING1_FLANK_SQUARES))
            return noDrawBy(822);
        if (in(D, CORNERS) && d(K, D) == 4 && !in(R, RING3) && in(B, OUTER_BAND))
            return noDrawBy(823);
        if (in(D, EDGE & ~CORNERS & ~kDiagonals) && d(K, D) == 3 &&
            (in(B, OUTER_BAND) || in(R, OUTER_BAND)) && d(K, R) < 5 &&
            (d(D, R) > 4 || in(R, CORNERS)) && d(K, B) < 5)
            return noDrawBy(824);
        if (in(D, kJumps & CENTRE_BLOCK) && !in(R, RING3) && in(B, OUTER_BAND) && d(K, B) < 5 &&
            d(D, B) < 4)
            return noDrawBy(825);
    }
    return std::nullopt;
}

// Step 9: the attacking king on a long diagonal in the centre block; 9.1 the
// defending king in the corner of that diagonal, for either side to move,
// 9.2 lists the rook side to move, 9.3 the defender to move.
MaybeVerdict RookMinorRules::attackerOnCentreDiagonal() const {
    if (!in(K, LONG_DIAGONALS & CENTRE_BLOCK)) return std::nullopt;
    const int B = M;
    if (in(D, CORNERS) && d(K, D) == 2) return noDrawBy(91);
    // 9.1 DK in a corner two squares off, whoever is to move.
    if (rookMoves) {
        // 9.2 The rook side to move: DK two off with the bishop near K, or
        //     three off in the centre with bishop and rook on the edge, or on
        //     an edge cross square on K's diagonal with the rook beside both
        //     kings.
        if (d(K, D) == 2 && d(K, B) < 3) return noDrawBy(921);
        if (d(K, D) == 3 && in(D, CENTRE_BLOCK) && in(B, EDGE & kJumps) && in(R, EDGE))
            return noDrawBy(922);
        if (in(D, kDiagonals & EDGE_CROSS_SQUARES) && kit.adjacent(R, K) && kit.adjacent(R, D) &&
            in(B, CORNER_SIDE_SQUARES))
            return noDrawBy(923);
    } else {
        // 9.3 The defender to move: the rook in a corner with DK a knight's
        //     move off in ring 1; DK in a corner three from K and R; DK a
        //     knight's move off inside with rook and bishop in the outer band.
        if (in(R, CORNERS) && d(K, D) == 2 && in(D, kJumps & RING1) && in(B, EDGE & kJumps))
            return noDrawBy(931);
        if (in(D, CORNERS) && d(K, R) == 3 && d(D, R) == 3 && in(B, RING1 & ~CROSS))
            return noDrawBy(932);
        if (in(D, kJumps & INNER) && in(R, OUTER_BAND) &&
            in(B, OUTER_BAND & ~LONG_DIAGONALS & ~CROSS))
            return noDrawBy(933);
    }
    return std::nullopt;
}

// Step 10: the attacking king on the centre cross inside the centre block.
// 10.1 the defending king a knight's move off in a corner block; then 10.2
// lists the rook side to move, 10.3 the defender to move (also after 10.1
// with the bishop outside the corner blocks).
MaybeVerdict RookMinorRules::attackerOnCentreCross() const {
    if (!in(K, CROSS & CENTRE_BLOCK)) return std::nullopt;
    const int B = M;
    if (in(D, kJumps & CORNER_BLOCKS)) {
        // 10.1 A knight's move from the king into a corner block.
        if (in(B, CORNER_BLOCKS) || rookMoves) return noDrawBy(101);
    } else if (rookMoves) {
        return centreCrossRookSideToMove();
    }
    if (defenderMoves) return centreCrossDefenderToMove();
    return std::nullopt;
}

// Step 10.2: the rook side to move with its king on the centre cross: the
// defending king near the edge or a corner within its reach.
MaybeVerdict RookMinorRules::centreCrossRookSideToMove() const {
    const int B = M;
    const Bitboard kingZone = kit.zone2(K);
    if (in(D, CORNER_BLOCKS) && d(K, D) == 3) return noDrawBy(1021);
    if (in(D, EDGE & kingZone)) return noDrawBy(1022);
    if (in(D, CORNERS) && d(K, D) == 4) return noDrawBy(1023);
    if (in(D, RING1_FLANK_SQUARES) && d(K, D) == 2 && in(B, CENTRE_BLOCK) && kit.adjacent(B, K) &&
        kit.adjacent(B, D))
        return noDrawBy(1024);
    if (in(D, EDGE_FLANK_SQUARES) && d(K, D) == 3 && !in(B, RING3)) return noDrawBy(1025);
    if (in(D, EDGE_CROSS_SQUARES) && d(K, D) == 3) return noDrawBy(1026);
    if (in(D, CROSS & CENTRE_BLOCK) && in(B, kSteps & kLines & RING3)) return noDrawBy(1027);
    if (in(D, CORNER_SIDE_SQUARES & ~kDiagonals) && d(K, D) == 4 &&
        (in(R, kLines) || in(R, EDGE_CROSS_SQUARES)))
        return noDrawBy(1028);
    if (in(D, kLines & EDGE) && d(K, D) == 4 && in(B, EDGE & kingZone & ~kLines) && d(K, R) < 4)
        return noDrawBy(1029);
    if (in(D, kJumps & RING1_CROSS_SQUARES) && in(R, OUTER_BAND) && kit.adjacent(B, D) &&
        !in(B, CROSS | RING1))
        return noDrawBy(10210);
    if (in(D, kJumps & CROSS & CENTRE_BLOCK) && in(R, OUTER_BAND) && kit.adjacent(B, K) &&
        kit.adjacent(B, D) && !in(B, RING3))
        return noDrawBy(10211);
    if (in(D, kingZone & RING1_CROSS_SQUARES & ~kSteps & ~kJumps) && in(R, CORNERS) &&
        in(B, EDGE_CROSS_SQUARES) && d(K, B) == 3)
        return noDrawBy(10212);
    if (in(D, kJumps & CROSS & CENTRE_BLOCK) && in(R, OUTER_BAND) && in(B, CORNER_BLOCKS & EDGE) &&
        d(K, B) == 3)
        return noDrawBy(10213);
    if (in(D, kLines & CROSS & CENTRE_BLOCK) && d(K, D) == 3 && in(R, CORNER_BLOCKS & EDGE) &&
        in(B, kit.diag(D) & kJumps))
        return noDrawBy(10214);
    return std::nullopt;
}

// Step 10.3: the defender to move against a king on the centre cross: the
// defending king near a corner, or boxed in by king, rook and the line of
// its own bishop.
MaybeVerdict RookMinorRules::centreCrossDefenderToMove() const {
    const int B = M;
    if (in(D, CORNERS) && d(K, D) == 3) return noDrawBy(1031);
    if (in(D, CORNER_BLOCKS & ~CORNERS) && d(K, D) < 4 && !in(R, RING3) &&
        (in(B, EDGE) || d(K, B) < 4))
        return noDrawBy(1032);
    if (in(D, CORNERS) && d(K, D) == 4 && in(R, kit.knightAtt(D)) && in(B, OUTER_BAND))
        return noDrawBy(1033);
    if (in(R, CORNERS) && in(B, EDGE) && d(K, D) == 2 && in(B, kit.behind(R, D)))
        return noDrawBy(1034);
    if (in(D, kJumps & RING3) && in(B, kSteps & LONG_DIAGONALS & ~RING3) &&
        in(R, CORNER_BLOCKS & ~CORNERS))
        return noDrawBy(1035);
    if (in(D, kJumps & RING1 & ~LONG_DIAGONALS & ~CROSS) && in(R, kSteps & kLines & RING1) &&
        in(B, kLines & EDGE))
        return noDrawBy(1036);
    if (in(D, kJumps & CENTRE_BLOCK) && in(R, CORNERS) && d(K, R) == 3 && in(B, kLines & RING1))
        return noDrawBy(1037);
    if (in(D, EDGE_FLANK_SQUARES) && d(K, D) == 3 && in(D, kit.behind(K, R)) &&
        in(B, EDGE & kJumps))
        return noDrawBy(1038);
    if (in(D, EDGE_CROSS_SQUARES) && d(K, D) == 3 && in(R, EDGE_CROSS_SQUARES) && d(K, R) == 4 &&
        in(B, kSteps & RING2_CROSS_SQUARES))
        return noDrawBy(1039);
    return std::nullopt;
}

// Step 11: a draw, but for four mating nets around an attacking king in
// the centre.
DrawVerdict RookMinorRules::attackerInCentreLastNets() const {
    const int B = M;
    if (in(K, RING3)) {
        if (rookMoves) {
            // The rook side to move (111, 112): DK on an inner corner two off
            // with the bishop on K's diagonal on the edge, or the rook in a
            // corner with DK a knight's move off in ring 1.
            if (in(D, INNER_CORNER_SQUARES) && d(D, K) == 2 && in(B, kDiagonals & EDGE))
                return noDrawBy(111);
            if (in(R, CORNERS) && d(K, R) == 3 && in(B, kLines & EDGE) && in(D, kJumps & RING1))
                return noDrawBy(112);
        } else {
            // The defender to move (113, 114): DK in a corner off K's diagonals
            // with the rook on an edge flank square, or a knight's move off on
            // the centre cross with the rook in a corner block.
            if (in(D, CORNERS & ~kDiagonals) && in(R, EDGE_FLANK_SQUARES) &&
                in(B, kit.knightAtt(R) & RING1))
                return noDrawBy(113);
            if (in(D, kJumps & CROSS & CENTRE_BLOCK) && in(R, CORNER_BLOCKS & EDGE) &&
                in(B, kit.diag(D) & kSteps & ~RING3))
                return noDrawBy(114);
        }
    }
    return drawBy(11);
}

} // namespace

// The verdict of the knight's list on the context's position.
DrawVerdict krknVerdict(const EndgameContext &context) {
    return RookMinorRules(context.board, context.tables, W_KNIGHT).knightVerdict();
}

// The verdict of the bishop's list on the context's position.
DrawVerdict krkbVerdict(const EndgameContext &context) {
    return RookMinorRules(context.board, context.tables, W_BISHOP).bishopVerdict();
}

} // namespace zel
