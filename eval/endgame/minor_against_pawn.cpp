// Draw recognisers of a minor piece against pawns: knight against pawn
// (KNKP), bishop against pawn (KBKP), and bishop with one or two rook pawns
// of the wrong colour against the bare king (KBPK, KBPPK).
//
// The pawn side is always seen as White, its pawn going up the board. Knight
// and bishop against a pawn lean on the king and pawn table: a pawn that
// cannot win against the bare king does not win against king and minor
// piece either.
//
// Verdicts carry the number of the step that decided, its sub-steps written
// after it without dots: in the knight's list 111 is the first test of step
// 1.1, 411 the draw of step 4.1.1 and 49 the last test of step 4; in the
// bishop's list 311 is the test of step 3.1.1, and 92 and 93 the draws of the
// final step 9, 94 its end; the rook-pawn list counts its steps 1 to 10.
#include "eval/endgame/endgame_tables.h"
#include "eval/endgame/recogniser_kit.h"
#include "eval/endgame/recognisers.h"

#include <cstdlib>

namespace zel {

using namespace squares;

namespace {

// The frame of these endings: the pawn side plays White.
Frame pawnSideFrame(const Board &board) {
    return Frame(board, board.pieceBoards[W_PAWN] != 0 ? WHITE : BLACK);
}

// The b- and g-pawn squares of the knight's rank-5 and rank-4 exceptions.
constexpr Bitboard B5_G5 = bit(B5) | bit(G5);
constexpr Bitboard B4_G4 = bit(B4) | bit(G4);
constexpr Bitboard B3_G3 = bit(B3) | bit(G3);
constexpr Bitboard A8_H8 = bit(A8) | bit(H8);
constexpr Bitboard A6_H6 = bit(A6) | bit(H6);
constexpr Bitboard A7_H7 = bit(A7) | bit(H7);
constexpr Bitboard B6_G6 = bit(B6) | bit(G6);
constexpr Bitboard RANK_5_OFF_CENTRE = RANK_5 & ~(FILE_D | FILE_E); // a5-c5, f5-h5
constexpr Bitboard RANK_4_OFF_CENTRE = RANK_4 & ~(FILE_D | FILE_E); // a4-c4, f4-h4
constexpr Bitboard C5_TO_F6 = (RANK_5 | RANK_6) & (FILE_C | FILE_D | FILE_E | FILE_F);

// The rule lists of knight and of bishop against a pawn over one position,
// in the pawn side's frame: K and P the pawn side's king and pawn, k and
// minor the defending king and piece; blackToMove is 1 with the defending
// side to move.
class MinorAgainstPawnRules {
  public:
    MinorAgainstPawnRules(const EndgameContext &context, int minorKind)
        : kit(context.board.attackTables, context.tables), frame(pawnSideFrame(context.board)),
          endgameTables(context.endgameTables), gamePly(context.board.gamePly),
          K(frame.man(WHITE, W_KING)), P(frame.man(WHITE, W_PAWN)), k(frame.man(BLACK, W_KING)),
          minor(frame.man(BLACK, minorKind)), blackToMove(frame.sideToMove()) {}

    // The verdict of the knight's list (KNKP) and of the bishop's (KBKP),
    // with the step that decided.
    DrawVerdict knightVerdict() const;
    DrawVerdict bishopVerdict() const;

  private:
    bool kingAndPawnAloneDraw() const;
    bool knightHoldsPawnOnFourth() const;
    DrawVerdict knightPawnSideToMove() const;
    DrawVerdict knightSideToMove() const;

    // The pawn's promotion square.
    int queeningSquare() const { return 56 + file(P) - 1; }

    RecogniserKit kit;
    Frame frame;
    EndgameTables *endgameTables; // the king and pawn table, probed last
    int gamePly;
    int K, P, k, minor, blackToMove;
};

// Knight against pawn. In the frame K and P are the pawn side's king and
// pawn, k and n the defending king and knight, q the promotion square;
// blackToMove is 1 with the knight side to move. The knight draws when it
// takes or blocks the pawn in time, or when the pawn alone would not win.
DrawVerdict MinorAgainstPawnRules::knightVerdict() const {
    const int n = minor;
    const Bitboard knightReach = kit.knightAtt(n);

    if (blackToMove == 1) {
        // 1. The knight attacks the pawn, and the pawn side cannot keep it.
        if (in(P, knightReach)) {
            if (!in(K, CORNER_BLOCKS)) return drawBy(111);
            if (!in(P, kit.zone2(K) & EDGE)) return drawBy(112);
            if (kit.dist(K, k) >= 4) return drawBy(113);
        }
    } else {
        // 2. The knight forks king and pawn, and no corner mate is in the air.
        if (in(K, knightReach) && in(P, knightReach) &&
            (!in(K, CORNERS) || !in(k, kit.zone2(K) & EDGE) || !in(P, kit.zone2(K) & EDGE)))
            return drawBy(21);
    }

    // 3. The knight not in the pawn's attack, and king and pawn alone draw.
    if (!in(n, kit.whitePawnAtt(P)) && kingAndPawnAloneDraw()) return drawBy(31);

    return blackToMove == 0 ? knightPawnSideToMove() : knightSideToMove();
}

// Condition A of step 3: the defending king near enough, no trap for the
// knight, and the pawn does not win against the bare king (probed last).
bool MinorAgainstPawnRules::kingAndPawnAloneDraw() const {
    const int n = minor;
    if (kit.dist(K, k) < 3) return false;
    if (rank(n) > 6 && std::abs(file(n) - file(P)) == 1) return false;
    if (blackToMove == 1 && in(K, CORNER_BLOCKS & EDGE) &&
        in(P, kit.zone3(K) & EDGE & ~CORNER_BLOCKS) && kit.dist(K, k) == 3 && kit.dist(P, k) == 3)
        return false;
    if (blackToMove == 0 && !(in(k, CORNERS) && !in(P, kit.knightAtt(k))) && in(K, RANK_8) &&
        kit.dist(K, k) == 3)
        return false;
    return endgameTables->probeBitbase(K, k, P, W_PAWN, blackToMove, gamePly) == 0;
}

// Condition B of step 4.1: none of the knight's losing set-ups against a b-
// or g-pawn on rank 4, and the knight not en prise.
bool MinorAgainstPawnRules::knightHoldsPawnOnFourth() const {
    const int n = minor;
    const bool pawnB4G4 = in(P, B4_G4);
    if ((K == C5 || K == F5) && pawnB4G4 && in(n, RANK_5_OFF_CENTRE)) return false;
    if (in(K, LONG_DIAGONALS & RANK_6) && pawnB4G4 && in(n, RANK_6 & ~CROSS)) return false;
    if (in(K, CROSS & RANK_6) && pawnB4G4 && in(n, RANK_4_OFF_CENTRE) && in(k, CROSS & RANK_3))
        return false;
    if (in(K, CROSS & RANK_7) && pawnB4G4 && in(n, RANK_5_OFF_CENTRE) && in(k, B3_G3)) return false;
    return !in(n, kit.kingAtt(K) | kit.whitePawnAtt(P));
}

// Step 4, the pawn side to move: the knight holds a pawn not yet far from
// the centre, else the pawn's advance, the king's escort and the knight's
// reach of the promotion square decide.
DrawVerdict MinorAgainstPawnRules::knightPawnSideToMove() const {
    const int n = minor, q = queeningSquare();
    const Bitboard knightReach = kit.knightAtt(n);
    // 4.1 A pawn off the edge not beyond rank 4, the knight in the centre
    //     off the third rank, and condition B.
    if (rank(P) <= 4 && !in(P, EDGE) && !in(n, RANK_3) && in(n, CENTRE_BLOCK) &&
        knightHoldsPawnOnFourth())
        return drawBy(411);
    // 4.2 The pawn on the sixth rank or beyond.
    if (rank(P) >= 6) return noDrawBy(42);
    // 4.3 The knight next to the king or attacked by the pawn.
    if (in(n, kit.kingAtt(K) | kit.whitePawnAtt(P))) return noDrawBy(43);
    // 4.4 The king off its first two ranks: a rook pawn; the king on the
    //     seventh or eighth with the knight in a corner block; the king near a
    //     pawn beyond rank 4.
    if (rank(K) >= 3) {
        if (in(P, EDGE)) return noDrawBy(441);
        if (rank(K) >= 7 && in(n, CORNER_BLOCKS)) return noDrawBy(442);
        if (in(K, kit.zone2(P)) && !in(P, RANK_2 | RANK_3 | RANK_4)) return noDrawBy(443);
    }
    // 4.5 The king from rank 5 up, the knight on the back rank off the d- and
    //     e-files.
    if (rank(K) >= 5 && rank(n) == 8 && !in(n, CROSS)) return noDrawBy(45);
    // 4.6 The king on c8 or f8, the pawn on b5 or g5 and the knight a jump
    //     from it on d4 or e4.
    if (rank(K) == 8 && rank(P) == 5 && rank(n) == 4 && in(P, RING1) &&
        in(n, kit.knightAtt(P) & RING3) && in(K, EDGE) && !in(K, CROSS) && !in(K, CORNER_BLOCKS))
        return noDrawBy(46);
    // 4.7 The defending king in a corner, the pawn on b5 or g5 and the
    //     knight on b4 or g4.
    if (in(k, CORNERS) && rank(P) == 5 && rank(n) == 4 && in(P, RING1) && in(n, RING1))
        return noDrawBy(47);
    // 4.8 The knight cannot reach a square guarding the promotion square that
    //     the king does not guard.
    if ((kit.knightAtt(q) & knightReach & ~kit.kingAtt(K)) == 0) return noDrawBy(48);
    // 4.9 Otherwise the knight gets there in time.
    return drawBy(49);
}

// Steps 5 to 8, the knight side to move.
DrawVerdict MinorAgainstPawnRules::knightSideToMove() const {
    const int n = minor, q = queeningSquare();
    const Bitboard knightReach = kit.knightAtt(n);

    // 5. The knight in the centre against a pawn off the edge not beyond
    //    rank 5: a draw but for the set-ups below against a b- or g-pawn on
    //    rank 5, where the king and knight stand on fixed squares around it.
    if (rank(P) <= 5 && !in(P, EDGE) && in(n, CENTRE_BLOCK) &&
        (!in(P, B5_G5) || !in(n, FILE_C | FILE_F) || !in(K, kit.zone2(P) & C5_TO_F6))) {
        if (!in(P, bit(B5) | bit(C5) | bit(F5) | bit(G5)) || !in(K, kit.kingAtt(P) & RANK_5) ||
            !in(n, kit.diag(K) & RANK_3) || !in(k, knightReach & RANK_4)) {
            if (!in(P, B5_G5)) return drawBy(511);
            if (!in(k, B3_G3)) return drawBy(512);
            if (!in(K, kit.diag(P) & RANK_7)) return drawBy(513);
            if (!in(n, kit.diag(K) & RANK_5)) return drawBy(514);
        }
    }

    // 6. The knight reaches a square that forks king and pawn.
    if (!in(k, kit.whitePawnAtt(P)) &&
        (!in(K, A8_H8) || !in(P, kit.zone2(K) & A6_H6) || (knightReach & kit.knightAtt(K)) == 0 ||
         kit.dist(K, k) >= 4) &&
        (kit.knightAtt(K) & kit.knightAtt(P) & knightReach & ~bit(k)) != 0)
        return drawBy(6);

    // 7. The knight reaches a square that covers the promotion square.
    if (rank(P) <= 6) {
        if ((rank(K) != 6 || rank(P) != 5 || rank(n) != 8 ||
             !in(n, CORNER_BLOCKS & EDGE_NO_CORNERS) || !in(P, RING1) || in(k, CENTRE_BLOCK)) &&
            (rank(K) <= 2 || (!in(P, EDGE) && (rank(K) <= 6 || !in(n, CORNER_BLOCKS))))) {
            if (in(K, kit.zone2(P)) && !in(P, RANK_2 | RANK_3 | RANK_4)) return noDrawBy(711);
            if ((knightReach & kit.knightAtt(q) & ~kit.kingAtt(K)) != 0) return drawBy(712);
        }
    }

    // 8. None of the knight's defences holds: not a draw.
    return noDrawBy(8);
}

// Bishop against pawn. In the frame K and P are the pawn side's king and
// pawn, k and b the defending king and bishop; blackToMove is 1 with the
// bishop side to move. The bishop draws when it takes the pawn, when the pawn
// alone would not win, or when it can still reach a diagonal through the
// pawn's path.
DrawVerdict MinorAgainstPawnRules::bishopVerdict() const {
    const int b = minor;
    const Bitboard bishopReach = kit.bishopAtt(b, frame.occupied());

    if (blackToMove == 1) {
        // 1. The bishop takes the pawn.
        if (in(P, bishopReach)) return drawBy(11);
    } else {
        // 2. The pawn takes the bishop and the king and pawn ending is not drawn.
        if (in(b, kit.whitePawnAtt(P)) &&
            endgameTables->probeBitbase(K, k, b, W_PAWN, 1, gamePly) != 0)
            return noDrawBy(21);
    }

    const bool kingInCornerBesidePawn =
        in(K, CORNERS) && in(P, kit.kingAtt(K) & EDGE) && in(k, kit.zone2(K));
    if (!kingInCornerBesidePawn) {
        // 3. The defending king in the corner with its bishop shut in by the pawn.
        if (blackToMove == 0 && in(k, CORNERS) && in(b, kit.kingAtt(k) & A7_H7) &&
            in(P, kit.zone2(k) & B6_G6))
            return noDrawBy(311);
    } else {
        // 4. The pawn side's king in the corner beside its pawn: a mate threat.
        if (blackToMove == 0) {
            if (frame.inCheck()) return noDrawBy(411);
        } else if (colour(b) == colour(K)) {
            return noDrawBy(421);
        }
    }

    // 5. The defending king in the corner, the bishop beside it on the last
    // rank, the pawn close.
    if (in(k, CORNERS) && in(b, kit.kingAtt(k) & RANK_8) && in(P, kit.zone2(k) & RING1))
        return noDrawBy(5);

    // 6. King and pawn alone draw, and the defending king is not boxed in.
    if (endgameTables->probeBitbase(K, k, P, W_PAWN, blackToMove, gamePly) == 0 &&
        (blackToMove == 0 || (kit.kingAtt(k) & ~(kit.whitePawnAtt(P) | kit.kingAtt(K))) != 0)) {
        if (blackToMove == 1) return drawBy(61);
        if (!in(k, A8_H8)) return drawBy(62);
        if (!in(P, kit.zone2(k) & B6_G6)) return drawBy(63);
        if (!in(b, EDGE)) return drawBy(64);
        if (!in(K, kit.zone2(P))) return drawBy(65);
    }

    if (blackToMove == 1) {
        // 7. The bishop side to move but lost all the same.
        if (rank(P) >= 6 && rank(K) >= 7 && in(P, kit.kingAtt(K)) && in(k, kit.whitePawnAtt(P)))
            return noDrawBy(71);
        if (in(P, kit.blackPawnAtt(K) & kit.knightAtt(b) & A6_H6)) return noDrawBy(72);
        if (in(K, A8_H8) && in(P, kit.kingAtt(K) & CORNER_BLOCKS & INNER) &&
            in(b, kit.kingAtt(K) & A7_H7))
            return noDrawBy(73);
    } else {
        // 8. The pawn side to move wins the bishop or escorts the pawn.
        if (in(b, kit.kingAtt(K)) && !in(b, kit.kingAtt(k))) return noDrawBy(81);
        if (rank(P) >= 5 && rank(K) >= 7 && in(k, kit.knightAtt(P) & kit.frontSpan(P)) &&
            (kit.kingAtt(K) & kit.ahead(P) & kit.kingAtt(P)) != 0)
            return noDrawBy(82);
    }

    // 9. Can the bishop still control the pawn's path? The path is the
    // squares of the bishop's colour ahead of the pawn, without the next one
    // when the pawn moves now.
    Bitboard path = colourOf(b) & kit.ahead(P);
    if (blackToMove == 0) path &= ~kit.kingAtt(P);
    if ((bishopReach & path) != 0) return drawBy(92);
    // The squares where the pawn side's king takes a diagonal away.
    const Bitboard kingCover = blackToMove == 1 ? (kit.zone2(K) & CORNER_BLOCKS & EDGE) |
                                                      (kit.kingAtt(K) & ~kit.kingAtt(k))
                                                : kit.zone2(K) & ~kit.kingAtt(k);
    for (Bitboard rest = path; rest != 0;) {
        const int square = popLsb(rest);
        const Bitboard control = kit.diag(square) & ~(kit.behind(square, k) | bit(k)) & ~kingCover;
        if ((bishopReach & control) != 0) return drawBy(93);
    }
    return noDrawBy(94);
}

// The rule list of bishop and one or two rook pawns against the bare king,
// in the pawn side's frame: P the most advanced pawn, q its promotion
// corner.
class KbpkRules {
  public:
    KbpkRules(const Board &board, const EvalTables &tables)
        : kit(board.attackTables, tables), frame(pawnSideFrame(board)) {
        // 3. The most advanced pawn P and the squares the pawns attack.
        K = frame.man(WHITE, W_KING);
        B = frame.man(WHITE, W_BISHOP);
        k = frame.man(BLACK, W_KING);
        const Bitboard ownPawns = frame.men(WHITE, W_PAWN);
        P = msbIndex(ownPawns);
        pawnBehind = rank(P) >= 2 && in(P - 8, ownPawns);
        pawnAtt = kit.whitePawnAtt(P) | (pawnBehind ? kit.whitePawnAtt(P - 8) : 0);
        blackToMove = frame.sideToMove();
        menCount = board.pieceCounts[MEN_COUNT];
    }

    // Steps 4 to 10, once the pawns are rook pawns on one side.
    DrawVerdict verdict() const;

  private:
    RecogniserKit kit;
    Frame frame;
    int K, B, k, P;
    bool pawnBehind; // a second pawn right behind P
    Bitboard pawnAtt;
    int blackToMove, menCount;
};

// Bishop and one or two rook pawns against the bare king, the bishop not
// of the promotion square's colour: a draw when the defending king reaches
// the corner before the pawn side's king or pawn shuts it out.
DrawVerdict KbpkRules::verdict() const {
    // 4-5. The promotion corner; a bishop of its colour wins.
    const int q = file(P) == 1 ? A8 : H8;
    if (colour(B) == colour(q)) return noDrawBy(5);

    // 6. The defending king in or next to the corner.
    const int kingToCorner = kit.dist(k, q);
    if (kingToCorner <= 1) return drawBy(6);

    // 7. The defending king to move steps next to the corner at once.
    int tempo = 0;
    if (blackToMove == 1) {
        if (rank(P) <= 5 && kit.dist(K, q) >= 3 &&
            ((kit.kingAtt(q) | bit(q)) & kit.kingAtt(k) & ~(pawnAtt | kit.kingAtt(K))) != 0)
            return drawBy(7);
    } else {
        tempo = 1;
    }

    // 8. Tempi the pawn side gains in the race.
    const int men = menCount;
    tempo += oneIf(men == 4 && rank(P) == 2);
    tempo += oneIf(men == 5 && rank(P) == 6 && pawnBehind);
    tempo += oneIf((kit.diag(B) & (kit.knightAtt(q) | pawnAtt)) != 0);
    tempo += oneIf(rank(K) >= 3);
    if (men == 5 && tempo > 2) tempo = 2;

    // 9. The race: the pawn side's king or pawn comes first.
    if (kit.dist(K, q) - tempo < kingToCorner) return noDrawBy(9);
    if (kit.dist(P, q) - tempo < kingToCorner) return noDrawBy(9);
    // 10. The defending king wins the race to the corner: a draw.
    return drawBy(10);
}

} // namespace

// Knight against a pawn.
DrawVerdict knkpVerdict(const EndgameContext &context) {
    return MinorAgainstPawnRules(context, W_KNIGHT).knightVerdict();
}

// Bishop against a pawn.
DrawVerdict kbkpVerdict(const EndgameContext &context) {
    return MinorAgainstPawnRules(context, W_BISHOP).bishopVerdict();
}

// Bishop and rook pawns: steps 1 and 2 here, the rest by the rules.
DrawVerdict kbpkVerdict(const EndgameContext &context) {
    // 1-2. Only rook pawns, all on one side.
    const Bitboard pawns = context.board.pieceBoards[W_PAWN] | context.board.pieceBoards[B_PAWN];
    if ((pawns & ~(FILE_A | FILE_H)) != 0) return noDrawBy(1);
    if ((pawns & FILE_A) != 0 && (pawns & FILE_H) != 0) return noDrawBy(2);
    return KbpkRules(context.board, context.tables).verdict();
}

} // namespace zel
