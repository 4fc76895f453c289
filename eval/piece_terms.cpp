// Piece terms of the evaluation: piece-square values and mobility (which
// also build the attack maps every later term reads), the terms that join the
// pawn structure with the pieces (weak squares, outposts, rooks on files, pawn
// majorities), and the patterns of trapped and blocked pieces with the
// end-game scale of bishop endings.
//
// Every term is written once for a side Us; the White and Black twins of the
// evaluator are its two instances, so the Black terms are the White ones
// mirrored by rank.
#include "board/bitboard.h"
#include "board/board.h"
#include "eval/eval_tables.h"
#include "eval/evaluator.h"
#include "eval/term_constants.h"
#include "eval/weights.h"

#include <algorithm>

namespace zel {
namespace {

// Files b-g on ranks 2-7: the squares a weak square matters on even far from the king.
constexpr Bitboard INNER_SQUARES = 0x007E7E7E7E7E7E00ULL;
constexpr Bitboard FILE_D_BITS = FILE_A_BITS << 3;
constexpr Bitboard FILE_E_BITS = FILE_A_BITS << 4;

// Piece codes of one side.
template <int Us> struct Pieces {
    static constexpr int them = 1 - Us;
    static constexpr int pawn = PIECE_KIND_CODES[Us][KIND_PAWN];
    static constexpr int knight = PIECE_KIND_CODES[Us][KIND_KNIGHT];
    static constexpr int bishop = PIECE_KIND_CODES[Us][KIND_BISHOP];
    static constexpr int rook = PIECE_KIND_CODES[Us][KIND_ROOK];
    static constexpr int queen = PIECE_KIND_CODES[Us][KIND_QUEEN];
    static constexpr int king = PIECE_KIND_CODES[Us][KIND_KING];
};

// The squares one rank ahead of a set, ahead being the side's direction of play.
template <int Us> constexpr Bitboard pushed(Bitboard bits) {
    return Us == WHITE ? bits << 8 : bits >> 8;
}

// Square as seen by White: the Black side's squares mirrored by rank.
template <int Us> constexpr int relativeSquare(int square) {
    return Us == WHITE ? square : square ^ 56;
}

// Adds one (mg, eg) pair to running sums.
inline void addPair(int &mg, int &eg, const ScorePair &pair) {
    mg += pair.mg;
    eg += pair.eg;
}

// Adds a pair once for each man of a set.
inline void addPairTimes(int &mg, int &eg, const ScorePair &pair, Bitboard men) {
    const int count = popCount(men);
    mg += count * pair.mg;
    eg += count * pair.eg;
}

// Piece-square values, mobility, pieces attacked by pawns and bishops aimed at
// the king; fills the side's piece attack maps and its whole attack set. The
// maps are gathered in locals and written once at the end.
template <int Us> void evalPieces(Evaluator &ev) {
    using P = Pieces<Us>;
    constexpr int Them = P::them;
    const Board &board = *ev.board;
    const AttackTables &at = board.attackTables;
    SideAttacks &own = ev.sideAttacks[Us];
    const Bitboard enemyPawnAttacks = ev.sideAttacks[Them].pawnAttacks;
    const Bitboard occupied = board.occupiedSquares;
    const Bitboard ownKnights = board.pieceBoards[P::knight];
    const Bitboard ownBishops = board.pieceBoards[P::bishop];
    const Bitboard ownRooks = board.pieceBoards[P::rook];
    const Bitboard ownQueens = board.pieceBoards[P::queen];
    const Bitboard enemyPawns = board.pieceBoards[Pieces<Them>::pawn];
    const Bitboard enemyOfficers =
        board.pieceBoards[Pieces<Them>::knight] | board.pieceBoards[Pieces<Them>::bishop] |
        board.pieceBoards[Pieces<Them>::rook] | board.pieceBoards[Pieces<Them>::queen];
    const int enemyKing = board.kingSquares[Them];

    // Squares worth reaching: not those the enemy pawns guard (unless an enemy
    // officer stands there to be hit), never the own pawns or king.
    const Bitboard mobilityArea = (ownKnights | ownBishops | ownRooks | ownQueens) |
                                  ((board.emptySquares | enemyPawns) & ~enemyPawnAttacks) |
                                  enemyOfficers;

    int mg = 0;
    int eg = 0;
    const int pawnPushes = popCount(pushed<Us>(board.pieceBoards[P::pawn]) & board.emptySquares);
    addPair(mg, eg, PAWN_PUSH_MOBILITY[pawnPushes]);

    // Pieces standing where an enemy pawn hits them (seldom any).
    if ((ownKnights | ownBishops | ownRooks | ownQueens) & enemyPawnAttacks) {
        addPairTimes(mg, eg, ATTACKED_BY_PAWN[P::queen], ownQueens & enemyPawnAttacks);
        addPairTimes(mg, eg, ATTACKED_BY_PAWN[P::bishop], ownBishops & enemyPawnAttacks);
        addPairTimes(mg, eg, ATTACKED_BY_PAWN[P::rook], ownRooks & enemyPawnAttacks);
        addPairTimes(mg, eg, ATTACKED_BY_PAWN[P::knight], ownKnights & enemyPawnAttacks);
    }

    // Queens: attacks seen through the own bishops and rooks behind them.
    Bitboard queenAttacks = 0;
    for (Bitboard bits = ownQueens; bits;) {
        const int square = popLsb(bits);
        addPair(mg, eg, PST[P::queen][square]);
        const Bitboard attacks = at.bishopAttacks(square, occupied & ~ownBishops) |
                                 at.rookAttacks(square, occupied & ~ownRooks);
        queenAttacks |= attacks;
        addPair(mg, eg, QUEEN_MOBILITY[popCount(attacks & mobilityArea)]);
    }

    // Bishops: attacks seen through the own queens.
    Bitboard bishopAttacks = 0;
    for (Bitboard bits = ownBishops; bits;) {
        const int square = popLsb(bits);
        addPair(mg, eg, PST[P::bishop][square]);
        const Bitboard attacks = at.bishopAttacks(square, occupied & ~ownQueens);
        bishopAttacks |= attacks;
        addPair(mg, eg, BISHOP_MOBILITY[popCount(attacks & mobilityArea)]);
    }
    // A bonus for each bishop on a diagonal of the enemy king with at most
    // one man in between (the bishops on the king's empty-board diagonals).
    for (Bitboard bits = ownBishops & at.bishopAttacksEmpty[enemyKing]; bits;) {
        const int square = popLsb(bits);
        if (popCount(at.betweenSquares[square][enemyKing] & occupied) <= 1) {
            mg += weight(BISHOP_KING_LINE_MG);
            eg += weight(BISHOP_KING_LINE_EG);
        }
    }

    // Rooks: attacks seen through the own queens and rooks; the first and
    // second rook (third again in the first slot) keep their own attack sets
    // for the king-safety count.
    Bitboard rookAttacks = 0;
    Bitboard rookSlots[2] = {0, 0};
    int rookIndex = 0;
    for (Bitboard bits = ownRooks; bits; ++rookIndex) {
        const int square = popLsb(bits);
        addPair(mg, eg, PST[P::rook][square]);
        const Bitboard attacks = at.rookAttacks(square, occupied & ~(ownQueens | ownRooks));
        rookAttacks |= attacks;
        rookSlots[rookIndex & 1] |= attacks;
        addPair(mg, eg, ROOK_MOBILITY[popCount(attacks & mobilityArea)]);
    }

    // Knights, with their slots like the rooks.
    Bitboard knightAttacks = 0;
    Bitboard knightSlots[2] = {0, 0};
    int knightIndex = 0;
    for (Bitboard bits = ownKnights; bits; ++knightIndex) {
        const int square = popLsb(bits);
        addPair(mg, eg, PST[P::knight][square]);
        const Bitboard attacks = at.knightAttacks[square];
        knightAttacks |= attacks;
        knightSlots[knightIndex & 1] |= attacks;
        addPair(mg, eg, KNIGHT_MOBILITY[popCount(attacks & mobilityArea)]);
    }

    own.pieceAttacks[QUEEN_ATTACKS] = queenAttacks;
    own.pieceAttacks[BISHOP_ATTACKS] = bishopAttacks;
    own.pieceAttacks[ROOK_ATTACKS] = rookAttacks;
    own.pieceAttacks[KNIGHT_ATTACKS] = knightAttacks;
    ev.attacksBySlot[ROOK_SLOTS + Us][0] = rookSlots[0];
    ev.attacksBySlot[ROOK_SLOTS + Us][1] = rookSlots[1];
    ev.attacksBySlot[KNIGHT_SLOTS + Us][0] = knightSlots[0];
    ev.attacksBySlot[KNIGHT_SLOTS + Us][1] = knightSlots[1];
    ev.mgScore[Us] += mg;
    ev.egScore[Us] += eg;
    ev.allAttacks[Us] =
        own.kingArea | knightAttacks | bishopAttacks | rookAttacks | queenAttacks | own.pawnAttacks;
}

// Penalty for enemy minor pieces planted on the side's weak squares: the full
// outpost value, half again when an enemy pawn guards the piece, and once more
// when nothing of ours can ever chase it (no knight, no bishop of its colour).
template <int Us>
int outpostPenalty(const Evaluator &ev, Bitboard invaders, const int (&outpost)[2][64],
                   Bitboard ownBishops, Bitboard ownKnights) {
    const Bitboard enemyPawnAttacks = ev.sideAttacks[1 - Us].pawnAttacks;
    int mg = 0;
    for (Bitboard bits = invaders; bits;) {
        const int square = popLsb(bits);
        const int value = outpost[Us][square];
        mg += value;
        if (enemyPawnAttacks & SQUARE_BITS[square]) {
            mg += value / 2;
            const Bitboard sameColour =
                (LIGHT_SQUARES & SQUARE_BITS[square]) ? LIGHT_SQUARES : DARK_SQUARES;
            if (!(ownBishops & sameColour) && !ownKnights) mg += value;
        }
    }
    return mg;
}

// Pawn-structure scores of the pawn entry plus the terms that join pawns and
// pieces; the side's passed pawns are scored from here too.
template <int Us> void evalPawnTerms(Evaluator &ev) {
    using P = Pieces<Us>;
    using E = Pieces<P::them>;
    constexpr int Them = P::them;
    const Board &board = *ev.board;
    const PawnEntry &entry = *ev.pawnEntry;
    const EvalTables &tables = ev.tables;

    ev.mgScore[Us] += entry.mg[Us];
    ev.egScore[Us] += entry.eg[Us];

    int mg = 0;
    int eg = 0;
    const Bitboard ownPawns = board.pieceBoards[P::pawn];
    const Bitboard ownKnights = board.pieceBoards[P::knight];
    const Bitboard ownBishops = board.pieceBoards[P::bishop];
    const Bitboard ownRooks = board.pieceBoards[P::rook];
    const Bitboard enemyBishops = board.pieceBoards[E::bishop];
    const SideAttacks &own = ev.sideAttacks[Us];
    const SideAttacks &enemy = ev.sideAttacks[Them];

    // Weak squares near the king or in the middle of the board: in front of
    // the side's weak pawns on its third and fourth ranks, and its holes there.
    const Bitboard holeRanks = tables.holeRanks[Us];
    Bitboard weakSquares =
        pushed<Us>(ownPawns & holeRanks & entry.weak) | (entry.holes & holeRanks);
    weakSquares &= tables.box7x7[board.kingSquares[Us]] | INNER_SQUARES;

    mg -=
        popCount(weakSquares & enemy.pieceAttacks[KNIGHT_ATTACKS]) * weight(WEAK_SQUARE_KNIGHT_MG);

    // Weak squares of a colour only the enemy's bishop can use.
    int colourHoles = 0;
    if (!(ownBishops & LIGHT_SQUARES) && (enemyBishops & LIGHT_SQUARES))
        colourHoles += popCount(weakSquares & LIGHT_SQUARES);
    if (!(ownBishops & DARK_SQUARES) && (enemyBishops & DARK_SQUARES))
        colourHoles += popCount(weakSquares & DARK_SQUARES);
    mg -= colourHoles * weight(WEAK_SQUARE_COLOUR_MG);

    // Enemy minor pieces sitting on those squares.
    mg += outpostPenalty<Us>(ev, board.pieceBoards[E::knight] & weakSquares, KNIGHT_OUTPOST,
                             ownBishops, ownKnights);
    mg +=
        outpostPenalty<Us>(ev, enemyBishops & weakSquares, BISHOP_OUTPOST, ownBishops, ownKnights);

    // Weak pawns are harder to hold once the own queen is gone.
    if (!board.pieceBoards[P::queen]) {
        const int weakPawns = popCount(ownPawns & entry.weak);
        mg -= weakPawns * weight(WEAK_PAWN_NO_QUEEN_MG);
        eg -= weakPawns * weight(WEAK_PAWN_NO_QUEEN_EG);
    }

    // Rooks hitting weak enemy pawns along files the side has opened.
    const Bitboard rookAttacks = own.pieceAttacks[ROOK_ATTACKS];
    const Bitboard *rookSlots = ev.attacksBySlot[ROOK_SLOTS + Us];
    for (Bitboard bits = rookAttacks & entry.weak & entry.halfOpen[Us]; bits;) {
        const Bitboard target = SQUARE_BITS[popLsb(bits)];
        for (int slot = 0; slot < 2; ++slot) {
            if (rookSlots[slot] & target) {
                mg += weight(ROOK_ON_WEAK_PAWN_MG);
                eg += weight(ROOK_ON_WEAK_PAWN_EG);
            }
        }
    }
    // ... and doubled enemy pawns that no enemy pawn guards.
    for (Bitboard bits = entry.doubled & rookAttacks & entry.halfOpen[Us] & ~enemy.pawnAttacks;
         bits;) {
        const Bitboard target = SQUARE_BITS[popLsb(bits)];
        for (int slot = 0; slot < 2; ++slot) {
            if (rookSlots[slot] & target) {
                mg += weight(ROOK_ON_DOUBLED_PAWN_MG);
                eg += weight(ROOK_ON_DOUBLED_PAWN_EG);
            }
        }
    }

    const Bitboard passers = ownPawns & entry.passed;
    if (passers) {
        if constexpr (Us == WHITE)
            ev.evalPassedPawnsWhite(passers);
        else
            ev.evalPassedPawnsBlack(passers);
    }

    // The pawn race is counted once, from White's side, whenever one side
    // has only king and pawns; a positive result favours Black.
    if constexpr (Us == WHITE) {
        if (board.pieceCounts[OFFICER_WHITE] == 0 || board.pieceCounts[OFFICER_BLACK] == 0)
            ev.egScore[BLACK] += ev.evalUnstoppablePassers();
    }

    // Rooks on open and half-open files (the two masks never overlap).
    mg += popCount(entry.open & ownRooks) * weight(ROOK_OPEN_FILE_MG);
    mg += popCount(entry.halfOpen[Us] & ownRooks) * weight(ROOK_HALF_OPEN_FILE_MG);

    // A pawn majority wants bishops, and a rook on the file beside it.
    const int bishops = board.countOf(P::bishop);
    const int flags = entry.flags[Us];
    if (flags & PAWN_FLAG_QUEENSIDE_MAJORITY) {
        mg += bishops * weight(MAJORITY_BISHOP_MG);
        eg += bishops * weight(MAJORITY_BISHOP_EG);
        if (ownRooks & FILE_D_BITS) {
            mg += weight(MAJORITY_ROOK_MG);
            eg += weight(MAJORITY_ROOK_EG);
        }
    }
    if (flags & PAWN_FLAG_KINGSIDE_MAJORITY) {
        mg += bishops * weight(MAJORITY_BISHOP_MG);
        eg += bishops * weight(MAJORITY_BISHOP_EG);
        if (ownRooks & FILE_E_BITS) {
            mg += weight(MAJORITY_ROOK_MG);
            eg += weight(MAJORITY_ROOK_EG);
        }
    }
    // An isolated centre pawn gives the minor pieces squares to work from.
    if (flags & PAWN_FLAG_ISOLATED_CENTRE) {
        const int minors = board.countOf(P::knight) + bishops;
        mg += ISOLATED_CENTRE_MINORS[std::min(minors, 4)];
    }

    ev.mgScore[Us] += mg;
    ev.egScore[Us] += eg;
}

// A bishop shut in behind an enemy pawn that is guarded: the bishop's square
// and the pawn's (White bishop, Black pawn; Black mirrors by rank).
struct TrappedBishopPattern {
    int bishopSquare;
    int pawnSquare;
    int factor;
};
// a7/b6, b8/c7, h7/g6, g8/f7, a6/b5, h6/g5.
constexpr TrappedBishopPattern TRAPPED_BISHOP_PATTERNS[] = {
    {48, 41, TRAPPED_BISHOP_DEEP},    {57, 50, TRAPPED_BISHOP_DEEP},
    {55, 46, TRAPPED_BISHOP_DEEP},    {62, 53, TRAPPED_BISHOP_DEEP},
    {40, 33, TRAPPED_BISHOP_SHALLOW}, {47, 38, TRAPPED_BISHOP_SHALLOW},
};
// Squares on which a White bishop is looked at: a6, h6, a7, h7, b8, c8, f8, g8.
constexpr Bitboard TRAPPED_BISHOP_SQUARES = (1ULL << 40) | (1ULL << 47) | (1ULL << 48) |
                                            (1ULL << 55) | (1ULL << 57) | (1ULL << 58) |
                                            (1ULL << 61) | (1ULL << 62);

// Corner blocks where a White knight can be caught (a7 b7 a8 b8 and g7 h7 g8 h8)
// and the corner square whose 7 x 7 box it must find a way out to.
constexpr Bitboard KNIGHT_CORNER_QUEENSIDE =
    (1ULL << 48) | (1ULL << 49) | (1ULL << 56) | (1ULL << 57);
constexpr Bitboard KNIGHT_CORNER_KINGSIDE =
    (1ULL << 54) | (1ULL << 55) | (1ULL << 62) | (1ULL << 63);
constexpr int SQUARE_A8 = 56;
constexpr int SQUARE_H8 = 63;

// White rook squares shut in by the own king (a1 b1 a2 with the king on b1/c1;
// g1 h1 h2 with the king on f1/g1).
constexpr Bitboard KING_QUEENSIDE_SQUARES = (1ULL << 1) | (1ULL << 2);
constexpr Bitboard ROOK_QUEENSIDE_TRAP = (1ULL << 0) | (1ULL << 1) | (1ULL << 8);
constexpr Bitboard KING_KINGSIDE_SQUARES = (1ULL << 5) | (1ULL << 6);
constexpr Bitboard ROOK_KINGSIDE_TRAP = (1ULL << 6) | (1ULL << 7) | (1ULL << 15);

// Trapped bishops, knights and rooks and bishops blocked by their own pawn,
// for the side Us (White squares mirrored by rank for Black).
template <int Us> void evalTrappedPieces(Evaluator &ev) {
    using P = Pieces<Us>;
    constexpr int Them = P::them;
    const Board &board = *ev.board;
    const PawnEntry &entry = *ev.pawnEntry;
    const Bitboard enemyPawns = board.pieceBoards[Pieces<Them>::pawn];
    const Bitboard enemyDefended = ev.allAttacks[Them];
    const auto mirror = [](Bitboard bits) { return Us == WHITE ? bits : flipRanks(bits); };

    // Bishops that took a rook pawn or went for the corner and are walled in.
    const Bitboard bishops = board.pieceBoards[P::bishop];
    for (Bitboard bits = bishops & mirror(TRAPPED_BISHOP_SQUARES); bits;) {
        const int square = relativeSquare<Us>(popLsb(bits));
        for (const TrappedBishopPattern &pattern : TRAPPED_BISHOP_PATTERNS) {
            if (pattern.bishopSquare != square) continue;
            const Bitboard pawn = SQUARE_BITS[relativeSquare<Us>(pattern.pawnSquare)];
            if ((enemyPawns & pawn) && (enemyDefended & pawn)) {
                ev.mgScore[Us] -= pattern.factor * weight(TRAPPED_BISHOP);
                ev.egScore[Us] -= pattern.factor * weight(TRAPPED_BISHOP);
            }
        }
    }

    // Knights in the enemy's corner with no safe square in reach.
    const Bitboard knights = board.pieceBoards[P::knight];
    const Bitboard knightReach = ev.sideAttacks[Us].pieceAttacks[KNIGHT_ATTACKS];
    const struct {
        Bitboard corner;
        int cornerSquare;
    } knightCorners[2] = {{KNIGHT_CORNER_QUEENSIDE, SQUARE_A8},
                          {KNIGHT_CORNER_KINGSIDE, SQUARE_H8}};
    for (const auto &c : knightCorners) {
        if (!(knights & mirror(c.corner))) continue;
        const Bitboard box = ev.tables.box7x7[relativeSquare<Us>(c.cornerSquare)];
        if (!(box & ~enemyDefended & knightReach)) {
            ev.mgScore[Us] -= TRAPPED_KNIGHT_FACTOR * weight(TRAPPED_KNIGHT_MG);
            ev.egScore[Us] -= TRAPPED_KNIGHT_FACTOR * weight(TRAPPED_KNIGHT_EG);
        }
    }

    // Rooks shut in by their own uncastled king, unless a file lets them out.
    const Bitboard king = board.pieceBoards[P::king];
    const Bitboard rooks = board.pieceBoards[P::rook];
    const Bitboard freeFiles = entry.open | entry.halfOpen[Us];
    const struct {
        Bitboard kingSquares;
        Bitboard rookSquares;
    } rookTraps[2] = {{KING_QUEENSIDE_SQUARES, ROOK_QUEENSIDE_TRAP},
                      {KING_KINGSIDE_SQUARES, ROOK_KINGSIDE_TRAP}};
    for (const auto &trap : rookTraps) {
        const Bitboard trapped = rooks & mirror(trap.rookSquares);
        if ((king & mirror(trap.kingSquares)) && trapped && !(trapped & freeFiles))
            ev.mgScore[Us] -= TRAPPED_ROOK_FACTOR * weight(TRAPPED_ROOK);
    }

    // Bishops on c1/f1 behind a pawn on d2/e2 that cannot advance.
    const Bitboard pawns = board.pieceBoards[P::pawn];
    const Bitboard occupied = board.occupiedSquares;
    const struct {
        int bishop, pawn, front;
    } blocks[2] = {{2, 11, 19}, {5, 12, 20}}; // c1 d2 d3, f1 e2 e3
    for (const auto &block : blocks) {
        if ((bishops & SQUARE_BITS[relativeSquare<Us>(block.bishop)]) &&
            (pawns & SQUARE_BITS[relativeSquare<Us>(block.pawn)]) &&
            (occupied & SQUARE_BITS[relativeSquare<Us>(block.front)]))
            ev.mgScore[Us] -= weight(BLOCKED_BISHOP);
    }
}

} // namespace

// White's piece terms and attack maps.
void Evaluator::evalPiecesWhite() {
    evalPieces<WHITE>(*this);
}

// Black's piece terms and attack maps.
void Evaluator::evalPiecesBlack() {
    evalPieces<BLACK>(*this);
}

// White's pawn-and-piece terms, its passed pawns and the race of both sides.
void Evaluator::evalPawnTermsWhite() {
    evalPawnTerms<WHITE>(*this);
}

// Black's pawn-and-piece terms and its passed pawns.
void Evaluator::evalPawnTermsBlack() {
    evalPawnTerms<BLACK>(*this);
}

// Trapped and blocked pieces of both sides, then the end-game scale of
// endings with one bishop each.
void Evaluator::evalPatterns() {
    evalTrappedPieces<WHITE>(*this);
    evalTrappedPieces<BLACK>(*this);

    if (materialFlag == MATERIAL_ONE_BISHOP_EACH) {
        const Bitboard whiteBishop = board->pieceBoards[W_BISHOP];
        const Bitboard blackBishop = board->pieceBoards[B_BISHOP];
        const int whitePawns = board->countOf(W_PAWN);
        const int blackPawns = board->countOf(B_PAWN);
        const int pawnGap =
            whitePawns > blackPawns ? whitePawns - blackPawns : blackPawns - whitePawns;
        const bool whiteOnLight = (whiteBishop & LIGHT_SQUARES) != 0;
        const bool blackOnLight = (blackBishop & LIGHT_SQUARES) != 0;
        if (whiteOnLight == blackOnLight) {
            // Same-coloured bishops: pawns off the bishops' colour are safe
            // from the enemy bishop; an even pawn count is hard to win.
            const Bitboard otherColour = whiteOnLight ? DARK_SQUARES : LIGHT_SQUARES;
            egScore[WHITE] +=
                weight(BISHOP_COLOUR_PAWN_EG) * popCount(board->pieceBoards[W_PAWN] & otherColour);
            egScore[BLACK] +=
                weight(BISHOP_COLOUR_PAWN_EG) * popCount(board->pieceBoards[B_PAWN] & otherColour);
            if (pawnGap == 0)
                scale = SCALE_HALF;
            else if (pawnGap == 1)
                scale = SCALE_SAME_BISHOPS_ONE_PAWN;
        } else {
            // Bishops of opposite colours draw even a pawn or two down.
            if (pawnGap <= 1)
                scale = SCALE_OPPOSITE_BISHOPS;
            else if (pawnGap == 2)
                scale = SCALE_HALF;
        }
    } else if (materialFlag == MATERIAL_PAWNLESS_CLOSE) {
        scale = SCALE_HALF;
    }
}

} // namespace zel
