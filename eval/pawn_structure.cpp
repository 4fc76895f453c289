#include "eval/pawn_structure.h"

#include "board/board.h"
#include "eval/evaluator.h"
#include "eval/weights.h"

#include <cstdint>
#include <cstring>

namespace zel {

namespace {

// d4, e4, d5 and e5: an isolated pawn there makes the minor pieces stronger.
constexpr Bitboard CENTRE_SQUARES = (Bitboard{0x18} << 24) | (Bitboard{0x18} << 32);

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
    constexpr int up = Own == WHITE ? 8 : -8;
    const Board &b = *board;
    const AttackTables &attacks = b.attackTables;
    const Bitboard ownPawns = b.pieceBoards[codeOf(KIND_PAWN, Own)];
    const Bitboard enemyPawns = b.pieceBoards[codeOf(KIND_PAWN, Enemy)];
    const Bitboard allPawns = ownPawns | enemyPawns;
    const int ownKing = b.kingSquares[Own];
    const int enemyKing = b.kingSquares[Enemy];
    int mg = 0;
    int eg = 0;

    // 1. A king with no pawn of its own next to it.
    if (!(attacks.kingAttacks[ownKing] & ownPawns)) {
        mg -= weight(KING_NO_PAWN_MG);
        eg -= weight(KING_NO_PAWN_EG);
    }

    // 2. Shelter of a king castled on its back rank (not on the d- or e-file):
    // pawns on the three files in front of it, at home or one step up.
    const int kingFile = SQUARE_FILE[ownKing];
    if (SQUARE_RANK[ownKing] == (Own == WHITE ? 1 : 8) && kingFile != 4 && kingFile != 5) {
        const int *shelter = tables.shelterSquares[ownKing];
        const int s0 = shelter[SHELTER_EDGE];
        const int s1 = shelter[SHELTER_DIAGONAL];
        const int s2 = shelter[SHELTER_INNER];
        const auto pawnOn = [&](int square) { return (ownPawns & SQUARE_BITS[square]) != 0; };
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
        if (!pawnOn(s0) && pawnOn(s0 + up)) score += weight(SHELTER_UNIT) / 2;
        if (!pawnOn(s2) && pawnOn(s2 + up)) score += weight(SHELTER_UNIT) / 2;
        entry.shelter[Own] = score;
    }

    // 3. Pawn storm: own pawns near the enemy king's files, away from the own
    // king, that have reached the block three ranks in front of the enemy king.
    const Bitboard stormZone =
        Own == WHITE ? tables.box3x3Behind[enemyKing] : tables.box3x3Ahead[enemyKing];
    const Bitboard stormers =
        ownPawns & (tables.fileSquares[enemyKing] | tables.adjacentFiles[enemyKing]) &
        ~(tables.fileSquares[ownKing] | tables.adjacentFiles[ownKing]) & stormZone;
    if (stormers) {
        int units = popCount(stormers);
        if (stormers & sideAttacks[Enemy].pawnAttacks) ++units;
        if (stormers & tables.box5x5[enemyKing]) ++units;
        entry.storm[Own] = weight(STORM_UNIT) * units;
    }

    // 4. Each pawn, lowest square first.
    Bitboard pawns = ownPawns;
    while (pawns) {
        const int square = popLsb(pawns);
        const Bitboard bit = SQUARE_BITS[square];
        const int file = SQUARE_FILE[square];
        const int rank = relativeRank(Own, square);
        const Bitboard fileBits = tables.fileSquares[square];
        const Bitboard ahead = tables.passedSpan[Own][square] & fileBits;
        const Bitboard neighbours = tables.adjacentFiles[square];
        const Bitboard inFront = Own == WHITE ? bit << 8 : bit >> 8;

        // 4.1 The file is no longer open.
        entry.halfOpen[Own] &= ~fileBits;
        entry.open &= ~fileBits;

        // 4.2 Doubled: scored once, on the front pawn of the file.
        const int onFile = popCount(ownPawns & fileBits);
        if (onFile >= 2 && !(ownPawns & ahead)) {
            entry.doubled |= bit;
            if (onFile >= 3) {
                mg -= 3 * weight(TRIPLED_MG);
                eg -= 3 * weight(TRIPLED_EG);
            }
            if (!(ownPawns & neighbours)) {
                mg -= weight(DOUBLED_ISOLATED_MG);
                eg -= weight(DOUBLED_ISOLATED_EG);
            }
            if (enemyPawns & inFront) {
                mg -= weight(DOUBLED_BLOCKED_MG);
                eg -= weight(DOUBLED_BLOCKED_EG);
            }
            if (attacks.pawnAttacks[Own][square] & ownPawns) {
                mg -= weight(DOUBLED_DEFENDING_MG);
                eg -= weight(DOUBLED_DEFENDING_EG);
            }
        }

        // 4.3 Isolated.
        if (!(ownPawns & neighbours)) {
            mg -= weight(ISOLATED_MG);
            eg -= weight(ISOLATED_EG);
            entry.weak |= bit;
            if (bit & CENTRE_SQUARES) entry.flags[Own] |= PAWN_FLAG_ISOLATED_CENTRE;
        }

        // 4.4 Backward: undefended, its stop square held by an enemy pawn,
        // and no own pawn beside or behind it on a neighbouring file.
        const Bitboard behindNeighbours =
            Own == WHITE ? tables.adjacentFilesSouth[square] : tables.adjacentFilesNorth[square];
        if (!(attacks.pawnAttacks[Enemy][square] & ownPawns) &&
            (enemyPawns & tables.pawnAttacksFromStop[Own][square]) &&
            !(ownPawns & attacks.besideSquares[square]) && !(ownPawns & behindNeighbours)) {
            entry.weak |= bit;
            mg -= weight(BACKWARD_MG);
            eg -= weight(BACKWARD_EG);
        }

        // 4.5 Blocked on its start rank.
        if (rank == 2 && (enemyPawns & inFront)) {
            mg += SECOND_RANK_BLOCKED[file].mg;
            eg += SECOND_RANK_BLOCKED[file].eg;
        }

        // 4.6 Candidate: a free file, and at least as many helpers as enemy
        // pawns in the way on the neighbouring files.
        if (!(enemyPawns & fileBits) && (enemyPawns & tables.passedSpan[Own][square])) {
            const Bitboard aheadNeighbours = Own == WHITE ? tables.adjacentFilesNorth[square]
                                                          : tables.adjacentFilesSouth[square];
            const int supporters = popCount(ownPawns & tables.supportSquares[Own][square]);
            const int attackers = popCount(enemyPawns & aheadNeighbours);
            if (supporters >= attackers) {
                entry.candidates |= bit;
                mg += weight(CANDIDATE_MG) * (rank - 2);
                eg += weight(CANDIDATE_EG) * (rank - 2);
            }
        }

        // 4.7 Passed (scored with the pieces), or its piece-square value.
        if (!(enemyPawns & tables.passedSpan[Own][square]) && !(ownPawns & ahead)) {
            entry.passed |= bit;
        } else {
            mg += PST[codeOf(KIND_PAWN, Own)][square].mg;
            eg += PST[codeOf(KIND_PAWN, Own)][square].eg;
        }
    }

    // 5. Islands: groups of neighbouring files holding own pawns.
    const int islands = islandCount(ownPawns);
    mg += PAWN_ISLANDS[islands].mg;
    eg += PAWN_ISLANDS[islands].eg;

    // 6. Queen-side majority against a king on the other wing.
    const Bitboard queenSide = FILE_MASK[1] | FILE_MASK[2] | FILE_MASK[3];
    const int enemyKingFile = SQUARE_FILE[enemyKing];
    if (!(allPawns & FILE_MASK[4]) && enemyKingFile >= 4) {
        const int files = popCount(occupiedFiles(ownPawns & queenSide));
        if (files > popCount(enemyPawns & queenSide) && (files != 2 || (ownPawns & FILE_MASK[2])))
            entry.flags[Own] |= PAWN_FLAG_QUEENSIDE_MAJORITY;
    }

    // 7. King-side majority against a king on the other wing.
    const Bitboard kingSide = FILE_MASK[6] | FILE_MASK[7] | FILE_MASK[8];
    if (!(allPawns & FILE_MASK[5]) && enemyKingFile <= 5) {
        const int files = popCount(occupiedFiles(ownPawns & kingSide));
        if (files > popCount(enemyPawns & kingSide) && (files != 2 || (ownPawns & FILE_MASK[7])))
            entry.flags[Own] |= PAWN_FLAG_KINGSIDE_MAJORITY;
    }

    // 8. All pawns on one wing.
    if (allPawns) {
        if (!(allPawns & FILES_A_TO_D)) entry.flags[Own] |= PAWN_FLAG_NO_QUEENSIDE_PAWNS;
        if (!(allPawns & FILES_E_TO_H)) entry.flags[Own] |= PAWN_FLAG_NO_KINGSIDE_PAWNS;
    }

    entry.mg[Own] = mg;
    entry.eg[Own] = eg;
}

template void Evaluator::evalPawnStructure<WHITE>(PawnEntry &);
template void Evaluator::evalPawnStructure<BLACK>(PawnEntry &);

} // namespace zel
