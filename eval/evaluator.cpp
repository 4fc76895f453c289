#include "eval/evaluator.h"

#include "board/board.h"
#include "eval/endgame/endgame_knowledge.h"
#include "eval/weights.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace zel {

namespace {

// Squares White pawns attack: up-right from files a-g, up-left from files b-h.
Bitboard whitePawnAttackSet(Bitboard pawns) {
    return ((pawns & ~FILE_MASK[8]) << 9) | ((pawns & ~FILE_MASK[1]) << 7);
}

// Squares Black pawns attack: down-right from files a-g, down-left from files b-h.
Bitboard blackPawnAttackSet(Bitboard pawns) {
    return ((pawns & ~FILE_MASK[8]) >> 7) | ((pawns & ~FILE_MASK[1]) >> 9);
}

} // namespace

Evaluator::Evaluator(Board *board_, EndgameTables *endgameTables_)
    : board(board_), endgameTables(endgameTables_), evalCacheProbes(0), evalCacheHits(0),
      materialProbes(0), materialHits(0) {
    if (evalCacheBlock.allocate(EVAL_CACHE_ENTRIES, sizeof(std::uint64_t)) != 0)
        evalCache = {static_cast<std::uint64_t *>(evalCacheBlock.data()),
                     static_cast<std::size_t>(evalCacheBlock.entries())};
    else
        evalCache = {&evalCacheFallback, 1};
    evalCacheMask = evalCache.size() - 1;
    std::memset(static_cast<void *>(materialHash), 0, sizeof materialHash);
    initEvalTables();
    evaluatedKey = 0;
    std::memset(sideAttacks, 0, sizeof sideAttacks);
    std::memset(allAttacks, 0, sizeof allAttacks);
    std::memset(attacksBySlot, 0, sizeof attacksBySlot);
    pawnCount = 0;
    material[WHITE] = material[BLACK] = 0;
    pieceMaterial[WHITE] = pieceMaterial[BLACK] = 0;
    pawnEntry = nullptr;
    materialEntry = nullptr;
    materialFlag = MATERIAL_NORMAL;
    scale = SCALE_NORMAL;
    phase = 0;
    mgScore[WHITE] = mgScore[BLACK] = 0;
    egScore[WHITE] = egScore[BLACK] = 0;
}

void Evaluator::initEvalTables() {
    fillEvalTables(tables);
}

void Evaluator::clearCaches() {
    std::fill(evalCache.begin(), evalCache.end(), 0);
    evalCacheProbes = evalCacheHits = 0;
    pawnHash.clear();
    std::memset(static_cast<void *>(materialHash), 0, sizeof materialHash);
    materialProbes = materialHits = 0;
    // pawnEntry and materialEntry stay: their entries no longer match any key.
}

void Evaluator::prefetchCaches() const {
    bool whiteView = false;
    prefetchLine(&evalCache[cacheKey(whiteView) & evalCacheMask]);
    prefetchLine(&pawnHash.slot(board->currentState().pawnKingKey));
}

std::uint64_t Evaluator::cacheKey(bool &whiteView) const {
    // With an officer on each side the score is kept from White's view under
    // a key without the side to move, so both sides to move share the entry.
    // Otherwise the side to move and the en-passant square matter (pawn races).
    whiteView = board->pieceCounts[OFFICER_WHITE] != 0 && board->pieceCounts[OFFICER_BLACK] != 0;
    return whiteView ? board->sideFreeKey() : board->currentState().positionKey;
}

void Evaluator::prepareEvaluation() {
    prepareEvaluation(board->sideFreeKey());
}

void Evaluator::prepareEvaluation(std::uint64_t sideFreeKey) {
    mgScore[WHITE] = mgScore[BLACK] = 0;
    egScore[WHITE] = egScore[BLACK] = 0;
    evaluatedKey = sideFreeKey;
    for (SideAttacks &side : sideAttacks)
        for (Bitboard &map : side.pieceAttacks)
            map = 0;
    std::memset(attacksBySlot, 0, sizeof attacksBySlot);
    scale = SCALE_NORMAL;

    // Pawn attacks and king areas change only with the pawns and kings, so they
    // are kept as long as the pawn entry matches.
    if (pawnEntry == nullptr || pawnEntry->key != board->currentState().pawnKingKey) {
        pawnEntry = nullptr;
        pawnCount = board->countOf(W_PAWN) + board->countOf(B_PAWN);
        sideAttacks[WHITE].pawnAttacks = whitePawnAttackSet(board->pieceBoards[W_PAWN]);
        sideAttacks[BLACK].pawnAttacks = blackPawnAttackSet(board->pieceBoards[B_PAWN]);
        sideAttacks[WHITE].kingArea = board->attackTables.kingAttacks[board->kingSquares[WHITE]];
        sideAttacks[BLACK].kingArea = board->attackTables.kingAttacks[board->kingSquares[BLACK]];
    }
}

int Evaluator::evaluate() {
    const StateEntry &state = board->currentState();

    // 1. Endgame knowledge: a known draw or a specialised score decides at once.
    if (state.endgameId != UNKNOWN) {
        int decided = 0;
        if (probeEndgameKnowledge({*board, tables, endgameTables}, decided)) return decided;
    }

    // 2. Phase from the men on the board: 64 with the full starting material.
    phase = computePhase(board->countOf(W_PAWN) + board->countOf(B_PAWN),
                         board->countOf(W_KNIGHT) + board->countOf(B_KNIGHT),
                         board->countOf(W_BISHOP) + board->countOf(B_BISHOP),
                         board->countOf(W_ROOK) + board->countOf(B_ROOK),
                         board->countOf(W_QUEEN) + board->countOf(B_QUEEN));

    // 3. Tempo for the side to move, never stored in the cache.
    const int tempo =
        (phase * weight(TEMPO_MG) + (PHASE_MAX - phase) * weight(TEMPO_EG)) / PHASE_MAX;

    // 4. Cache probe.
    bool whiteView = false;
    const std::uint64_t key = cacheKey(whiteView);
    ++evalCacheProbes;
    const std::uint64_t entry = evalCache[key & evalCacheMask];
    if (((entry ^ key) >> EVAL_CACHE_SCORE_BITS) == 0) {
        ++evalCacheHits;
        const int stored = static_cast<int>(entry & EVAL_CACHE_SCORE_MASK) - SCORE_BIAS;
        if (whiteView && board->sideToMove == BLACK) return tempo - stored;
        return tempo + stored;
    }

    // With officers on both sides the cache key is already the side-free key.
    const int score = computeEvaluation(whiteView ? key : board->sideFreeKey());

    // 17. Store without the tempo: White's view under the side-free key, else
    // the side to move's view under the full key.
    const int stored = whiteView && board->sideToMove == BLACK ? -score : score;
    assert(stored + SCORE_BIAS >= 0 &&
           stored + SCORE_BIAS <= static_cast<int>(EVAL_CACHE_SCORE_MASK));
    evalCache[key & evalCacheMask] =
        (key & ~EVAL_CACHE_SCORE_MASK) | static_cast<std::uint64_t>(stored + SCORE_BIAS);
    return tempo + score;
}

int Evaluator::computeEvaluation(std::uint64_t sideFreeKey) {
    // 5. Set-up of the sums, attack maps and pawn fields.
    prepareEvaluation(sideFreeKey);

    // 6. Material and imbalance (kept in Black's sums).
    evalMaterial();

    // 7. Pieces: piece-square values, mobility and the attack maps.
    evalPiecesWhite();
    evalPiecesBlack();

    // 8. The pawn entry of the current pawns and kings.
    if (pawnEntry == nullptr) pawnEntry = probePawnHash();
    assert(pawnEntry->key == board->currentState().pawnKingKey);
    assert(materialEntry != nullptr && materialEntry->key == board->currentState().materialKey);

    // 9. Pawn entry scores and the terms combining pawns and pieces.
    evalPawnTermsWhite();
    evalPawnTermsBlack();

    // 10. King safety, a mid-game term.
    mgScore[WHITE] += evalKingSafetyWhite();
    mgScore[BLACK] += evalKingSafetyBlack();

    // 11. King activity, rooks on the seventh and the pawn storm.
    evalKingAndSeventh<WHITE>();
    evalKingAndSeventh<BLACK>();

    // 12. Trapped and blocked pieces and the end-game scale.
    evalPatterns();

    // 13.-15. Threats against loose men and weak back ranks.
    evalThreatsAndBackRank<WHITE>();
    evalThreatsAndBackRank<BLACK>();

    // 16. Taper between the mid-game and the scaled end-game sums.
    const int mg = mgScore[BLACK] - mgScore[WHITE];
    const int eg = egScore[BLACK] - egScore[WHITE];
    int score = (phase * mg + (eg * (PHASE_MAX - phase) * scale) / SCALE_NORMAL) / PHASE_MAX;
    if (board->sideToMove == WHITE) score = -score;
    return score;
}

template <int Own> void Evaluator::evalKingAndSeventh() {
    constexpr int Enemy = 1 - Own;
    const Board &b = *board;
    const int kingSquare = b.kingSquares[Own];
    int mg = 0;
    int eg = 0;

    // With little enemy material left the king is a fighting piece; with the
    // pawns on one wing it heads for that wing.
    if (pieceMaterial[Enemy] < KING_ACTIVITY_MATERIAL) {
        const ScorePair &value = PST[codeOf(KIND_KING, Own)][kingSquare];
        mg = value.mg;
        const int flags = pawnEntry->flags[Own];
        if (flags & PAWN_FLAG_NO_KINGSIDE_PAWNS)
            eg = KING_EG_QUEENSIDE[kingSquare];
        else if (flags & PAWN_FLAG_NO_QUEENSIDE_PAWNS)
            eg = KING_EG_KINGSIDE[kingSquare];
        else
            eg = value.eg;
    }

    // Rooks on the seventh: against pawns still at home or a king cut off on
    // its back rank.
    const Bitboard seventh = relativeRankMask(Own, 7);
    const Bitboard eighth = relativeRankMask(Own, 8);
    const Bitboard rooksOnSeventh = b.pieceBoards[codeOf(KIND_ROOK, Own)] & seventh;
    if (rooksOnSeventh) {
        const int pawnsAtHome = popCount(b.pieceBoards[codeOf(KIND_PAWN, Enemy)] & seventh);
        int count = (pawnsAtHome >= 1) + (pawnsAtHome >= 2);
        if (SQUARE_BITS[b.kingSquares[Enemy]] & eighth) {
            ++count;
            const Bitboard kingExits =
                sideAttacks[Enemy].kingArea & ~allAttacks[Own] & ~b.colorBoards[Enemy];
            if ((kingExits & ~eighth) == 0) ++count;
        }
        if (popCount(rooksOnSeventh) >= 2) count *= 2;
        mg += count * weight(ROOK_SEVENTH_MG);
        eg += count * weight(ROOK_SEVENTH_EG);
    }

    // A pawn storm needs pieces behind it.
    if (pieceMaterial[Own] >= STORM_MATERIAL) mg += pawnEntry->storm[Own];

    mgScore[Own] += mg;
    egScore[Own] += eg;
}

template <int Own> void Evaluator::evalThreatsAndBackRank() {
    constexpr int Enemy = 1 - Own;
    const Board &b = *board;
    const SideAttacks &own = sideAttacks[Own];
    const SideAttacks &enemy = sideAttacks[Enemy];

    // Threats: enemy men that Own's officers attack and no enemy pawn guards.
    Bitboard victims = b.colorBoards[Enemy] & allAttacks[Own] & ~enemy.pawnAttacks;
    while (victims) {
        const int square = popLsb(victims);
        const int victim = b.squares[square];
        for (int map = KNIGHT_ATTACKS; map <= QUEEN_ATTACKS; ++map) {
            if (!(own.pieceAttacks[map] & SQUARE_BITS[square])) continue;
            const ScorePair &threat = THREAT[codeOf(KIND_KNIGHT + map, Own)][victim];
            mgScore[Own] += threat.mg;
            egScore[Own] += threat.eg;
        }
    }

    // Back rank: the king cannot leave its first rank while enemy rooks or
    // queens are about.
    const Bitboard backRank = relativeRankMask(Own, 1);
    const Bitboard enemyHeavy =
        enemy.pieceAttacks[ROOK_ATTACKS] | enemy.pieceAttacks[QUEEN_ATTACKS];
    if ((SQUARE_BITS[b.kingSquares[Own]] & backRank) && enemyHeavy) {
        const Bitboard free = own.kingArea & ~allAttacks[Enemy] & ~b.colorBoards[Own];
        if ((free & ~backRank) == 0) {
            int penalties = 1;
            if ((enemyHeavy & backRank) && !(b.pieceBoards[codeOf(KIND_ROOK, Own)] & backRank))
                penalties = 3;
            mgScore[Own] -= penalties * weight(BACK_RANK_MG);
            egScore[Own] -= penalties * weight(BACK_RANK_EG);
        }
    }
}

template void Evaluator::evalKingAndSeventh<WHITE>();
template void Evaluator::evalKingAndSeventh<BLACK>();
template void Evaluator::evalThreatsAndBackRank<WHITE>();
template void Evaluator::evalThreatsAndBackRank<BLACK>();

} // namespace zel
