#include "eval/pawn_structure.h"

#include "board/bitboard.h"
#include "board/board.h"
#include "eval/eval_tables.h"
#include "eval/evaluator.h"
#include "eval/weights.h"

#include <cstdint>
#include <cstring>

namespace zel {

namespace {

// d4, e4, d5 and e5: an isolated pawn there makes the minor pieces stronger.
constexpr Bitboard CENTRE_SQUARES = (Bitboard{0x18} << 24) | (Bitboard{0x18} << 32);

// What the steps of one side's pawn structure read: the men that matter and
// the precomputed square sets.
struct PawnSide {
    const EvalTables &tables;
    const AttackTables &attacks;
    Bitboard ownPawns;
    Bitboard enemyPawns;
    Bitboard enemyPawnAttacks;
    int ownKing;
    int enemyKing;
};

// A running mid-game and end-game sum.
struct PawnScore {
    int mg = 0;
    int eg = 0;
    // Adds a mid-game and an end-game part.
    void add(int mgPart, int egPart) {
        mg += mgPart;
        eg += egPart;
    }
    // Takes off the installed values of a weight pair (a penalty).
    void subtract(EvalWeight mgWeight, EvalWeight egWeight) {
        add(-weight(mgWeight), -weight(egWeight));
    }
};

// Shelter of a king castled on its back rank (not on the d- or e-file): pawns
// on the three files in front of it, at home or one step up; 0 elsewhere.
template <int Own> int kingShelter(const PawnSide &side) {
    constexpr int up = Own == WHITE ? 8 : -8;
    const int king = side.ownKing;
    const int kingFile = SQUARE_FILE[king];
    if (relativeRank(Own, king) != 1 || kingFile == 4 || kingFile == 5) return 0;
    const int *shelter = side.tables.shelterSquares[king];
    const int s0 = shelter[SHELTER_EDGE];
    const int s1 = shelter[SHELTER_DIAGONAL];
    const int s2 = shelter[SHELTER_INNER];
    const auto pawnOn = [&](int square) { return (side.ownPawns & SQUARE_BITS[square]) != 0; };
    const int count = pawnOn(s0) + pawnOn(s1) + pawnOn(s2);
    int units = count + (count == 3 ? 1 : 0) + (pawnOn(s2) && pawnOn(s2 + up) ? 1 : 0);
    // The knight-file pawn guards the long diagonal: best at home.
    if (pawnOn(s1) && pawnOn(s1 + up))
        units -= 1;
    else if (pawnOn(s1 + up))
        units += 1;
    else if (!pawnOn(s1))
        units -= 3;
    int score = weight(SHELTER_UNIT) * units;
    // A rook or bishop pawn one step up still covers the king a little.
    if (!pawnOn(s0) && pawnOn(s0 + up)) score += weight(SHELTER_UNIT) / 2;
    if (!pawnOn(s2) && pawnOn(s2 + up)) score += weight(SHELTER_UNIT) / 2;
    return score;
}

// Pawn storm: own pawns near the enemy king's files, away from the own king,
// that have reached the block three ranks in front of the enemy king; more
// when one of them is already in contact with the enemy pawns or the king.
template <int Own> int pawnStorm(const PawnSide &side) {
    const EvalTables &t = side.tables;
    const Bitboard stormZone =
        Own == WHITE ? t.box3x3Behind[side.enemyKing] : t.box3x3Ahead[side.enemyKing];
    const Bitboard stormers =
        side.ownPawns & (t.fileSquares[side.enemyKing] | t.adjacentFiles[side.enemyKing]) &
        ~(t.fileSquares[side.ownKing] | t.adjacentFiles[side.ownKing]) & stormZone;
    if (!stormers) return 0;
    int units = popCount(stormers);
    if (stormers & side.enemyPawnAttacks) ++units;
    if (stormers & t.box5x5[side.enemyKing]) ++units;
    return weight(STORM_UNIT) * units;
}

// Doubled pawns, scored once, on the front pawn of the file: worse when
// tripled, when the pair has no neighbour, when an enemy pawn blocks it, and
// when the front pawn is defended by another pawn (it guards nothing new).
template <int Own>
void scoreDoubled(const PawnSide &side, int square, PawnEntry &entry, PawnScore &score) {
    const Bitboard bit = SQUARE_BITS[square];
    const Bitboard fileBits = side.tables.fileSquares[square];
    const Bitboard ahead = side.tables.passedSpan[Own][square] & fileBits;
    const int onFile = popCount(side.ownPawns & fileBits);
    if (onFile < 2 || (side.ownPawns & ahead)) return;
    entry.doubled |= bit;
    if (onFile >= 3) score.add(-3 * weight(TRIPLED_MG), -3 * weight(TRIPLED_EG));
    if (!(side.ownPawns & side.tables.adjacentFiles[square]))
        score.subtract(DOUBLED_ISOLATED_MG, DOUBLED_ISOLATED_EG);
    const Bitboard inFront = Own == WHITE ? bit << 8 : bit >> 8;
    if (side.enemyPawns & inFront) score.subtract(DOUBLED_BLOCKED_MG, DOUBLED_BLOCKED_EG);
    if (side.attacks.pawnAttacks[Own][square] & side.ownPawns)
        score.subtract(DOUBLED_DEFENDING_MG, DOUBLED_DEFENDING_EG);
}

// Weak pawns: isolated (no own pawn on a neighbouring file), or backward
// (undefended, its stop square held by an enemy pawn, and no own pawn beside
// or behind it on a neighbouring file to come up and support it).
template <int Own>
void scoreWeakness(const PawnSide &side, int square, PawnEntry &entry, PawnScore &score) {
    constexpr int Enemy = 1 - Own;
    const EvalTables &t = side.tables;
    const Bitboard bit = SQUARE_BITS[square];
    if (!(side.ownPawns & t.adjacentFiles[square])) {
        score.subtract(ISOLATED_MG, ISOLATED_EG);
        entry.weak |= bit;
        if (bit & CENTRE_SQUARES) entry.flags[Own] |= PAWN_FLAG_ISOLATED_CENTRE;
    }
    const Bitboard behindNeighbours =
        Own == WHITE ? t.adjacentFilesSouth[square] : t.adjacentFilesNorth[square];
    if (!(side.attacks.pawnAttacks[Enemy][square] & side.ownPawns) &&
        (side.enemyPawns & t.pawnAttacksFromStop[Own][square]) &&
        !(side.ownPawns & side.attacks.besideSquares[square]) &&
        !(side.ownPawns & behindNeighbours)) {
        entry.weak |= bit;
        score.subtract(BACKWARD_MG, BACKWARD_EG);
    }
}

// Candidate passed pawn: a file free of enemy pawns, and at least as many own
// helpers as enemy pawns in the way on the neighbouring files; worth more the
// further it has come.
template <int Own>
void scoreCandidate(const PawnSide &side, int square, PawnEntry &entry, PawnScore &score) {
    const EvalTables &t = side.tables;
    if ((side.enemyPawns & t.fileSquares[square]) || !(side.enemyPawns & t.passedSpan[Own][square]))
        return;
    const Bitboard aheadNeighbours =
        Own == WHITE ? t.adjacentFilesNorth[square] : t.adjacentFilesSouth[square];
    const int supporters = popCount(side.ownPawns & t.supportSquares[Own][square]);
    const int attackers = popCount(side.enemyPawns & aheadNeighbours);
    if (supporters < attackers) return;
    const int rank = relativeRank(Own, square);
    entry.candidates |= SQUARE_BITS[square];
    score.add(weight(CANDIDATE_MG) * (rank - 2), weight(CANDIDATE_EG) * (rank - 2));
}

// One pawn: its file is no longer open, then its defects, a blocked start,
// its chances to pass, and either the passed mark (scored later with the
// pieces) or its piece-square value.
template <int Own>
void scorePawn(const PawnSide &side, int square, PawnEntry &entry, PawnScore &score) {
    const EvalTables &t = side.tables;
    const Bitboard bit = SQUARE_BITS[square];
    const Bitboard fileBits = t.fileSquares[square];
    entry.halfOpen[Own] &= ~fileBits;
    entry.open &= ~fileBits;

    scoreDoubled<Own>(side, square, entry, score);
    scoreWeakness<Own>(side, square, entry, score);

    // Still on its start rank with an enemy pawn right in front: it blocks
    // its own pieces, worst on the rook files.
    const Bitboard inFront = Own == WHITE ? bit << 8 : bit >> 8;
    if (relativeRank(Own, square) == 2 && (side.enemyPawns & inFront)) {
        const ScorePair &blocked = SECOND_RANK_BLOCKED[SQUARE_FILE[square]];
        score.add(blocked.mg, blocked.eg);
    }

    scoreCandidate<Own>(side, square, entry, score);

    const Bitboard ahead = t.passedSpan[Own][square] & fileBits;
    if (!(side.enemyPawns & t.passedSpan[Own][square]) && !(side.ownPawns & ahead)) {
        entry.passed |= bit;
    } else {
        const ScorePair &value = PST[codeOf(KIND_PAWN, Own)][square];
        score.add(value.mg, value.eg);
    }
}

// Wing flags: a majority on the queen's or the king's wing against an enemy
// king on the other one, and all pawns of the board on one wing.
template <int Own> int wingFlags(const PawnSide &side) {
    const Bitboard allPawns = side.ownPawns | side.enemyPawns;
    const int enemyKingFile = SQUARE_FILE[side.enemyKing];
    int flags = 0;

    const Bitboard queenSide = FILE_MASK[1] | FILE_MASK[2] | FILE_MASK[3];
    if (!(allPawns & FILE_MASK[4]) && enemyKingFile >= 4) {
        const int files = popCount(occupiedFiles(side.ownPawns & queenSide));
        if (files > popCount(side.enemyPawns & queenSide) &&
            (files != 2 || (side.ownPawns & FILE_MASK[2])))
            flags |= PAWN_FLAG_QUEENSIDE_MAJORITY;
    }

    const Bitboard kingSide = FILE_MASK[6] | FILE_MASK[7] | FILE_MASK[8];
    if (!(allPawns & FILE_MASK[5]) && enemyKingFile <= 5) {
        const int files = popCount(occupiedFiles(side.ownPawns & kingSide));
        if (files > popCount(side.enemyPawns & kingSide) &&
            (files != 2 || (side.ownPawns & FILE_MASK[7])))
            flags |= PAWN_FLAG_KINGSIDE_MAJORITY;
    }

    if (allPawns) {
        if (!(allPawns & FILES_A_TO_D)) flags |= PAWN_FLAG_NO_QUEENSIDE_PAWNS;
        if (!(allPawns & FILES_E_TO_H)) flags |= PAWN_FLAG_NO_KINGSIDE_PAWNS;
    }
    return flags;
}

} // namespace

PawnHash::PawnHash() {
    if (block.allocate(PAWN_HASH_ENTRIES, sizeof(PawnEntry)) != 0) {
        entries = static_cast<PawnEntry *>(block.data());
        entryCount = block.entries();
    } else {
        entries = &fallbackEntry;
        entryCount = 1;
    }
    mask = entryCount - 1;
    clear();
}

void PawnHash::clear() {
    std::memset(static_cast<void *>(entries), 0, entryCount * sizeof(PawnEntry));
    probes = hits = 0;
}

PawnEntry *PawnHash::findPawnEntry(std::uint64_t pawnKingKey) {
    ++probes;
    PawnEntry &entry = slot(pawnKingKey);
    if (entry.key != pawnKingKey) return nullptr;
    ++hits;
    return &entry;
}

PawnEntry *Evaluator::probePawnHash() {
    const std::uint64_t key = board->currentState().pawnKingKey;
    PawnEntry *entry = pawnHash.findPawnEntry(key);
    if (entry != nullptr) return entry;
    entry = &pawnHash.slot(key);
    fillPawnEntry(*entry, key);
    return entry;
}

void Evaluator::fillPawnEntry(PawnEntry &entry, std::uint64_t key) {
    // 1. A clean entry in which every file starts open.
    std::memset(static_cast<void *>(&entry), 0, sizeof entry);
    entry.key = key;
    entry.halfOpen[WHITE] = entry.halfOpen[BLACK] = entry.open = ~Bitboard{0};

    // 2. Each side's structure; each pawn takes its file out of the open and
    // its own side's half-open files.
    evalPawnStructureWhite(entry);
    evalPawnStructureBlack(entry);

    // 3. Half-open files hold enemy pawns: files without any pawn are open.
    entry.halfOpen[WHITE] &= ~entry.open;
    entry.halfOpen[BLACK] &= ~entry.open;

    // 4. Holes: squares of ranks 3-4 (White) and 5-6 (Black) that the own
    // pawns no longer guard and cannot guard after a single step.
    const Bitboard whitePawns = board->pieceBoards[W_PAWN];
    const Bitboard blackPawns = board->pieceBoards[B_PAWN];
    const Bitboard whiteGuard = sideAttacks[WHITE].pawnAttacks;
    const Bitboard blackGuard = sideAttacks[BLACK].pawnAttacks;
    entry.holes = (RANK_MASK[4] & ~(whiteGuard << 8) & ~whitePawns & ~whiteGuard) |
                  (RANK_MASK[3] & ~whitePawns & ~whiteGuard) |
                  (RANK_MASK[5] & ~(blackGuard >> 8) & ~blackPawns & ~blackGuard) |
                  (RANK_MASK[6] & ~blackPawns & ~blackGuard);
}

void Evaluator::evalPawnStructureWhite(PawnEntry &entry) {
    evalPawnStructure<WHITE>(entry);
}

void Evaluator::evalPawnStructureBlack(PawnEntry &entry) {
    evalPawnStructure<BLACK>(entry);
}

template <int Own> void Evaluator::evalPawnStructure(PawnEntry &entry) {
    constexpr int Enemy = 1 - Own;
    const Board &b = *board;
    const PawnSide side{tables,
                        b.attackTables,
                        b.pieceBoards[codeOf(KIND_PAWN, Own)],
                        b.pieceBoards[codeOf(KIND_PAWN, Enemy)],
                        sideAttacks[Enemy].pawnAttacks,
                        b.kingSquares[Own],
                        b.kingSquares[Enemy]};
    PawnScore score;

    // A king with no pawn of its own next to it.
    if (!(side.attacks.kingAttacks[side.ownKing] & side.ownPawns))
        score.subtract(KING_NO_PAWN_MG, KING_NO_PAWN_EG);

    // The king's cover and the attack on the enemy king, both kept apart for
    // the king-safety terms.
    entry.shelter[Own] = kingShelter<Own>(side);
    entry.storm[Own] = pawnStorm<Own>(side);

    // Each pawn, lowest square first.
    for (Bitboard pawns = side.ownPawns; pawns;)
        scorePawn<Own>(side, popLsb(pawns), entry, score);

    // Islands: groups of neighbouring files holding own pawns.
    const ScorePair &islands = PAWN_ISLANDS[islandCount(side.ownPawns)];
    score.add(islands.mg, islands.eg);

    entry.flags[Own] |= wingFlags<Own>(side);
    entry.mg[Own] = score.mg;
    entry.eg[Own] = score.eg;
}

template void Evaluator::evalPawnStructure<WHITE>(PawnEntry &);
template void Evaluator::evalPawnStructure<BLACK>(PawnEntry &);

} // namespace zel
