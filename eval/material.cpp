#include "eval/material.h"

#include "board/board.h"
#include "eval/evaluator.h"
#include "eval/weights.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zel {

void Evaluator::evalMaterial() {
    const Board &b = *board;
    const std::uint64_t key = b.currentState().materialKey;
    const int *counts = b.pieceCounts;

    // 1. Same material as the last evaluation: only the balances are added.
    if (materialEntry != nullptr && materialEntry->key == key) {
        mgScore[BLACK] += materialEntry->mgBalance;
        egScore[BLACK] += materialEntry->egBalance;
        return;
    }

    // 2. Table probe.
    ++materialProbes;
    MaterialEntry &entry = materialHash[key & MATERIAL_HASH_MASK];
    if (entry.key == key) {
        ++materialHits;
        materialEntry = &entry;
        mgScore[BLACK] += entry.mgBalance;
        egScore[BLACK] += entry.egBalance;
        material[WHITE] = entry.whiteMaterial;
        material[BLACK] = entry.blackMaterial;
        pieceMaterial[WHITE] = material[WHITE] - MATERIAL_PAWN_UNIT * board->countOf(W_PAWN);
        pieceMaterial[BLACK] = material[BLACK] - MATERIAL_PAWN_UNIT * board->countOf(B_PAWN);
        materialFlag = entry.flag;
        phase = entry.phase;
        return;
    }

    // 3. Miss: the plain material of each side.
    for (int side = WHITE; side <= BLACK; ++side) {
        const int *own = board->sideCounts(side); // own[KIND_PAWN] .. own[KIND_QUEEN]
        mgScore[side] += own[KIND_PAWN] * weight(PAWN_MG) + own[KIND_KNIGHT] * weight(KNIGHT_MG) +
                         own[KIND_BISHOP] * weight(BISHOP_MG) + own[KIND_ROOK] * weight(ROOK_MG) +
                         own[KIND_QUEEN] * weight(QUEEN_MG);
        egScore[side] += own[KIND_PAWN] * weight(PAWN_EG) + own[KIND_KNIGHT] * weight(KNIGHT_EG) +
                         own[KIND_BISHOP] * weight(BISHOP_EG) + own[KIND_ROOK] * weight(ROOK_EG) +
                         own[KIND_QUEEN] * weight(QUEEN_EG);
        material[side] = mgScore[side];
        pieceMaterial[side] = material[side] - MATERIAL_PAWN_UNIT * own[KIND_PAWN];
    }

    // 4. Flag: a lone bishop each (scaled by the bishops' colours later), or
    // a pawnless position with close material.
    const bool loneBishops = counts[OFFICER_WHITE] == 1 && board->countOf(W_BISHOP) == 1 &&
                             counts[OFFICER_BLACK] == 1 && board->countOf(B_BISHOP) == 1;
    const bool pawnless = board->countOf(W_PAWN) == 0 && board->countOf(B_PAWN) == 0;
    if (loneBishops)
        materialFlag = MATERIAL_ONE_BISHOP_EACH;
    else if (pawnless && std::abs(material[WHITE] - material[BLACK]) < PAWNLESS_CLOSE_MARGIN)
        materialFlag = MATERIAL_PAWNLESS_CLOSE;
    else
        materialFlag = MATERIAL_NORMAL;

    // 5. Imbalance.
    evalImbalanceWhite();
    evalImbalanceBlack();

    // 6. Phase.
    phase = computePhase(board->countOf(W_PAWN) + board->countOf(B_PAWN),
                         board->countOf(W_KNIGHT) + board->countOf(B_KNIGHT),
                         board->countOf(W_BISHOP) + board->countOf(B_BISHOP),
                         board->countOf(W_ROOK) + board->countOf(B_ROOK),
                         board->countOf(W_QUEEN) + board->countOf(B_QUEEN));

    // 7. Fold White's sums into Black's: the balance is kept as Black minus White.
    mgScore[BLACK] -= mgScore[WHITE];
    mgScore[WHITE] = 0;
    egScore[BLACK] -= egScore[WHITE];
    egScore[WHITE] = 0;

    // 8. Store.
    std::memset(static_cast<void *>(&entry), 0, sizeof entry);
    entry.key = key;
    entry.mgBalance = mgScore[BLACK];
    entry.egBalance = egScore[BLACK];
    entry.whiteMaterial = material[WHITE];
    entry.blackMaterial = material[BLACK];
    entry.flag = materialFlag;
    entry.phase = phase;
    materialEntry = &entry;
}

void Evaluator::evalImbalanceWhite() {
    evalImbalance<WHITE>();
}

void Evaluator::evalImbalanceBlack() {
    evalImbalance<BLACK>();
}

template <int Own> void Evaluator::evalImbalance() {
    constexpr int Enemy = 1 - Own;
    const int *counts = board->pieceCounts;
    const int *own = board->sideCounts(Own); // own[KIND_PAWN] .. own[KIND_QUEEN]
    const int *enemy = board->sideCounts(Enemy);
    const int ownOfficers = counts[OFFICER_WHITE + Own];
    const int enemyOfficers = counts[OFFICER_WHITE + Enemy];
    const int diff = material[Own] - material[Enemy];
    int mg = 0;
    int eg = 0;

    // 1. Ahead in material with pawns: trade pieces.
    if (own[KIND_PAWN] > 0 && diff >= MATERIAL_AHEAD_MARGIN) {
        const int traded = PIECE_MATERIAL_FULL - pieceMaterial[Enemy];
        mg += traded * weight(TRADE_DOWN_MG) / TRADE_DOWN_DIVISOR;
        eg += traded * weight(TRADE_DOWN_EG) / TRADE_DOWN_DIVISOR;
    }

    // 2. Ahead without pawns: a minor piece alone cannot win, and a small
    // edge is hard to convert.
    if (own[KIND_PAWN] == 0 && diff > 0) {
        if (material[Own] < weight(ROOK_MG))
            eg += diff * PAWNLESS_MINOR_FACTOR / PAWNLESS_DIVISOR;
        else if (diff < PAWNLESS_CLOSE_MARGIN)
            eg += diff * -weight(PAWNLESS_ADVANTAGE_EG) / PAWNLESS_DIVISOR;
    }

    // 3. Behind in material: pieces are worth more the fewer enemy pawns are left.
    if (diff <= -MATERIAL_AHEAD_MARGIN && ownOfficers > 0) {
        mg += (8 - enemy[KIND_PAWN]) * weight(BEHIND_PAWNS_MG);
        eg += (8 - enemy[KIND_PAWN]) * weight(BEHIND_PAWNS_EG);
    }

    // 4. The bishop pair.
    if (own[KIND_BISHOP] == 2) {
        mg += weight(BISHOP_PAIR_MG);
        eg += weight(BISHOP_PAIR_EG);
    }

    // 5. Queen and knight work well together, 6. so do rook and bishop.
    if (own[KIND_QUEEN] > 0 && own[KIND_KNIGHT] > 0) {
        mg += weight(QUEEN_KNIGHT_MG);
        eg += weight(QUEEN_KNIGHT_EG);
    }
    if (own[KIND_ROOK] > 0 && own[KIND_BISHOP] > 0) {
        mg += weight(ROOK_BISHOP_MG);
        eg += weight(ROOK_BISHOP_EG);
    }

    // 7. A queen against many minor pieces: bad with two enemy rooks beside
    // them, good without any enemy rook.
    if (own[KIND_QUEEN] > 0 && enemyOfficers >= ownOfficers + 2 &&
        enemy[KIND_KNIGHT] + enemy[KIND_BISHOP] >= own[KIND_KNIGHT] + own[KIND_BISHOP] + 3) {
        if (enemy[KIND_ROOK] == 2) {
            mg -= QUEEN_AGAINST_TWO_ROOKS;
            eg -= QUEEN_AGAINST_TWO_ROOKS;
        }
        if (enemy[KIND_ROOK] == 0) {
            mg += QUEEN_AGAINST_MINORS;
            eg += QUEEN_AGAINST_MINORS;
        }
    }

    mgScore[Own] += mg;
    egScore[Own] += eg;
}

template void Evaluator::evalImbalance<WHITE>();
template void Evaluator::evalImbalance<BLACK>();

} // namespace zel
