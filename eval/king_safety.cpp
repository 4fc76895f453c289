// King safety: the pawn shelter from the pawn table against a danger count of
// the enemy's attack on the squares around the king, turned into a penalty by
// the KING_SAFETY table and scaled by how much attacking material is left.
#include "board/bitboard.h"
#include "board/board.h"
#include "eval/eval_tables.h"
#include "eval/evaluator.h"
#include "eval/term_constants.h"
#include "eval/weights.h"

#include <algorithm>

namespace zel {
namespace {

// Mid-game safety of the side's king (to be added to its mid-game sum).
template <int Us> int kingSafety(const Evaluator &ev) {
    constexpr int Them = 1 - Us;
    const Board &board = *ev.board;
    const AttackTables &at = board.attackTables;
    const EvalTables &tables = ev.tables;

    // Without a queen and a second officer, or a heavy rook battery, there is
    // no attack worth counting.
    const int officers = board.pieceCounts[Them == WHITE ? OFFICER_WHITE : OFFICER_BLACK];
    if (officers <= 1) return 0;
    const int queens = board.countOf(PIECE_KIND_CODES[Them][KIND_QUEEN]);
    const int rooks = board.countOf(PIECE_KIND_CODES[Them][KIND_ROOK]);
    if (queens == 0 && (rooks < 2 || (rooks == 2 && officers < 3))) return 0;

    const int king = board.kingSquares[Us];
    const SideAttacks &own = ev.sideAttacks[Us];
    const SideAttacks &enemy = ev.sideAttacks[Them];
    const Bitboard *enemyKnightSlots = ev.attacksBySlot[KNIGHT_SLOTS + Them];
    const Bitboard *enemyRookSlots = ev.attacksBySlot[ROOK_SLOTS + Them];
    const Bitboard *ownKnightSlots = ev.attacksBySlot[KNIGHT_SLOTS + Us];
    const Bitboard *ownRookSlots = ev.attacksBySlot[ROOK_SLOTS + Us];
    const Bitboard enemyAttacks = ev.allAttacks[Them];
    const Bitboard ownAttacks = ev.allAttacks[Us];

    int danger = KING_BASE_DANGER[Us == WHITE ? king : king ^ 56];

    // 1. The squares in front of the king (and the own pawns beside it) that
    //    no own pawn guards: each attacked one counts by its attackers, less
    //    what the own pieces defend it with.
    const Bitboard ownPawns = board.pieceBoards[PIECE_KIND_CODES[Us][KIND_PAWN]];
    const Bitboard zone =
        ((at.besideSquares[king] & ownPawns) | tables.kingRows[Us][king][KING_ROW_AHEAD]) &
        ~own.pawnAttacks & enemyAttacks;
    for (Bitboard bits = zone; bits;) {
        const Bitboard square = SQUARE_BITS[popLsb(bits)];
        int count = (enemy.pawnAttacks & square) ? ZONE_PAWN_DANGER : 0;
        for (int slot = 0; slot < 2; ++slot) {
            if (enemyKnightSlots[slot] & square) count += ZONE_KNIGHT_DANGER;
        }
        if (enemy.pieceAttacks[BISHOP_ATTACKS] & square) count += ZONE_BISHOP_DANGER;
        for (int slot = 0; slot < 2; ++slot) {
            if (enemyRookSlots[slot] & square) count += ZONE_ROOK_DANGER;
        }
        if (enemy.pieceAttacks[QUEEN_ATTACKS] & square) count += ZONE_QUEEN_DANGER;
        if (count >= ZONE_MASS_ATTACK) count += ZONE_MASS_BONUS;
        for (int slot = 0; slot < 2; ++slot) {
            if (ownKnightSlots[slot] & square) count -= ZONE_KNIGHT_DEFENCE;
        }
        if (own.pieceAttacks[BISHOP_ATTACKS] & square) count -= ZONE_BISHOP_DEFENCE;
        for (int slot = 0; slot < 2; ++slot) {
            if (ownRookSlots[slot] & square) count -= ZONE_ROOK_DEFENCE;
        }
        if (own.pieceAttacks[QUEEN_ATTACKS] & square) count -= ZONE_QUEEN_DEFENCE;
        danger += std::max(count, 0);
    }

    // 2. The rank behind the king and the squares beside it.
    danger += KING_BACK_SQUARE_DANGER *
              popCount(tables.kingRows[Us][king][KING_ROW_BEHIND] & enemyAttacks);

    // 3. Squares next to the king that only the king defends: contact
    //    squares for the enemy queen and rooks.
    const Bitboard undefended =
        own.kingArea &
        ~(own.pawnAttacks | own.pieceAttacks[KNIGHT_ATTACKS] | own.pieceAttacks[BISHOP_ATTACKS] |
          own.pieceAttacks[ROOK_ATTACKS] | own.pieceAttacks[QUEEN_ATTACKS]);
    const Bitboard enemyMinorsAndRooks = enemy.pieceAttacks[KNIGHT_ATTACKS] |
                                         enemy.pieceAttacks[BISHOP_ATTACKS] |
                                         enemy.pieceAttacks[ROOK_ATTACKS];
    for (Bitboard bits = undefended & enemy.pieceAttacks[QUEEN_ATTACKS]; bits;) {
        const Bitboard square = SQUARE_BITS[popLsb(bits)];
        danger += (enemyMinorsAndRooks & square) ? QUEEN_CONTACT_SUPPORTED : QUEEN_CONTACT_ALONE;
    }
    const Bitboard kingLines = at.rookAttacksEmpty[king];
    for (int slot = 0; slot < 2; ++slot) {
        const Bitboard support = enemyRookSlots[1 - slot] | enemy.pieceAttacks[BISHOP_ATTACKS] |
                                 enemy.pieceAttacks[KNIGHT_ATTACKS];
        for (Bitboard bits = undefended & enemyRookSlots[slot]; bits;) {
            const Bitboard square = SQUARE_BITS[popLsb(bits)];
            danger += ((support & square) && (kingLines & square)) ? ROOK_CONTACT_SUPPORTED
                                                                   : ROOK_CONTACT_ALONE;
        }
    }

    // 4. Checks from squares the own side does not guard.
    const Bitboard occupied = board.occupiedSquares;
    const Bitboard straightChecks = at.rookAttacks(king, occupied) & ~ownAttacks;
    const Bitboard diagonalChecks = at.bishopAttacks(king, occupied) & ~ownAttacks;
    if (enemy.pieceAttacks[QUEEN_ATTACKS] & straightChecks) danger += SAFE_QUEEN_CHECK;
    if (enemy.pieceAttacks[QUEEN_ATTACKS] & diagonalChecks) danger += SAFE_QUEEN_CHECK;
    if (enemy.pieceAttacks[ROOK_ATTACKS] & straightChecks) danger += SAFE_ROOK_CHECK;
    if (enemy.pieceAttacks[BISHOP_ATTACKS] & diagonalChecks) danger += SAFE_BISHOP_CHECK;
    if (enemy.pieceAttacks[KNIGHT_ATTACKS] & at.knightAttacks[king] & ~ownAttacks)
        danger += SAFE_KNIGHT_CHECK;

    // 5. A gap in the second shelter row that neither pawns nor bishops cover.
    if (tables.shelterRow2[king] & ~(own.pawnAttacks | own.pieceAttacks[BISHOP_ATTACKS]))
        danger += SHELTER_ROW2_DANGER;

    const int index = std::clamp(danger / DANGER_PER_INDEX, 0, DANGER_INDEX_MAX);
    const int pieceMaterial = ev.pieceMaterial[Them];
    return (ev.pawnEntry->shelter[Us] - KING_SAFETY[index]) * pieceMaterial / PIECE_MATERIAL_FULL;
}

} // namespace

// Safety of the White king.
int Evaluator::evalKingSafetyWhite() {
    return kingSafety<WHITE>(*this);
}

// Safety of the Black king.
int Evaluator::evalKingSafetyBlack() {
    return kingSafety<BLACK>(*this);
}

} // namespace zel
