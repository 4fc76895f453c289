#include "board/see.h"

#include "board/board.h"

#include <algorithm>

namespace zel {

namespace {

// Piece kinds as the exchange walks them, least valuable first.
enum Kind : int { PAWN = 1, KNIGHT, BISHOP, ROOK, QUEEN, KING, PAST_KING };

// Longest possible exchange on one square.
constexpr int MAX_ATTACKERS = 32;

} // namespace

int Board::exchangeAttackers(Move move, int *attackers) const {
    const int mover = movingPiece(move);
    if (mover == W_KING || mover == B_KING) return 0;
    const int target = moveTo(move);
    const Bitboard targetBit = SQUARE_BITS[target];
    const AttackTables &tables = attackTables;

    // The mover is thought to stand on the target: its square empties, and
    // whatever stood on the target stays in the occupancy.
    Bitboard occupancy = occupiedSquares & SQUARE_CLEAR_MASKS[moveFrom(move)];
    int pointer[2] = {PAWN, PAWN}; // each side's next kind to look for
    int side = 1 - PIECE_COLOR[mover];
    int count = 0;

    // True when the man of `side` on `square` is a piece (not the king) that
    // may not leave its square: an enemy slider still in play sees the own
    // king once the man stands on the target instead. A king with no enemy
    // slider on its empty-board lines cannot be exposed, which settles most
    // tests without a lookup.
    auto isPinned = [&](int square) {
        const int enemy = 1 - side;
        const Bitboard enemyLive = occupancy & ~targetBit;
        const Bitboard diagonal = (pieceBoards[PIECE_KIND_CODES[enemy][BISHOP]] |
                                   pieceBoards[PIECE_KIND_CODES[enemy][QUEEN]]) &
                                  enemyLive;
        const Bitboard straight = (pieceBoards[PIECE_KIND_CODES[enemy][ROOK]] |
                                   pieceBoards[PIECE_KIND_CODES[enemy][QUEEN]]) &
                                  enemyLive;
        const int king = kingSquares[side];
        const bool diagonalRisk = (tables.bishopAttacksEmpty[king] & diagonal) != 0;
        const bool straightRisk = (tables.rookAttacksEmpty[king] & straight) != 0;
        if (!diagonalRisk && !straightRisk) return false;
        const Bitboard after = (occupancy | targetBit) & SQUARE_CLEAR_MASKS[square];
        return (diagonalRisk && (bishopAttacks(king, after) & diagonal) != 0) ||
               (straightRisk && (rookAttacks(king, after) & straight) != 0);
    };

    // True when a man of the code stands on the line beyond `square` seen
    // from the target, on a line of the given empty-board set.
    auto standsBehind = [&](int code, int square, const Bitboard *lineSet) {
        return (tables.behindSquares[target][square] & pieceBoards[code] & occupancy &
                lineSet[target]) != 0;
    };

    // The men of both colours that reach the target. Pawns, knights and kings
    // reach it whatever the occupancy; the sliders' reach through the current
    // occupancy changes only when a man leaves a square of it, so the lookups
    // are redone only then, and never when no slider stands on the lines.
    const Bitboard diagonalSliders =
        pieceBoards[W_BISHOP] | pieceBoards[W_QUEEN] | pieceBoards[B_BISHOP] | pieceBoards[B_QUEEN];
    const Bitboard straightSliders =
        pieceBoards[W_ROOK] | pieceBoards[W_QUEEN] | pieceBoards[B_ROOK] | pieceBoards[B_QUEEN];
    const bool diagonalLive = (diagonalSliders & tables.bishopAttacksEmpty[target]) != 0;
    const bool straightLive = (straightSliders & tables.rookAttacksEmpty[target]) != 0;
    const Bitboard steppers =
        (pieceBoards[W_PAWN] & tables.pawnAttacks[BLACK][target]) |
        (pieceBoards[B_PAWN] & tables.pawnAttacks[WHITE][target]) |
        ((pieceBoards[W_KNIGHT] | pieceBoards[B_KNIGHT]) & tables.knightAttacks[target]) |
        ((pieceBoards[W_KING] | pieceBoards[B_KING]) & tables.kingAttacks[target]);
    Bitboard diagonalReach = diagonalLive ? bishopAttacks(target, occupancy) : 0;
    Bitboard straightReach = straightLive ? rookAttacks(target, occupancy) : 0;

    while (count < MAX_ATTACKERS) {
        // Every man of the side that reaches the target through the current
        // occupancy; when there is none the exchange is over without walking
        // the kinds.
        const int *codes = PIECE_KIND_CODES[side];
        const Bitboard reaching =
            occupancy & colorBoards[side] &
            (steppers | (diagonalSliders & diagonalReach) | (straightSliders & straightReach));
        if (reaching == 0) return count;

        // The side's least valuable usable attacker, from its pointer upward
        // (the piece boards are disjoint, so a kind's share of `reaching` is
        // exactly its men that reach the target).
        int found = NO_SQUARE;
        for (; pointer[side] <= KING; ++pointer[side]) {
            const int kind = pointer[side];
            Bitboard candidates = pieceBoards[codes[kind]] & reaching;
            if (candidates == 0) continue;
            if (kind == KING) {
                found = lsbIndex(candidates); // the king is taken without a pin test
            } else {
                while (candidates) {
                    const int square = popLsb(candidates);
                    if (!isPinned(square)) {
                        found = square;
                        break;
                    }
                }
            }
            if (found != NO_SQUARE) break;
        }
        if (found == NO_SQUARE) return count;

        // The attacker captures: it leaves its square, and the pointer stays
        // at its kind for the next man of the same kind.
        const int kind = pointer[side];
        attackers[count++] = PIECE_KIND_CODES[side][kind];
        occupancy &= SQUARE_CLEAR_MASKS[found];
        if (diagonalReach & SQUARE_BITS[found]) diagonalReach = bishopAttacks(target, occupancy);
        if (straightReach & SQUARE_BITS[found]) straightReach = rookAttacks(target, occupancy);

        // Men uncovered behind the capturer: the pointers go back to the kind
        // that may now reach the target, by this engine's own rules for each colour.
        const Bitboard *diagonalLine = tables.bishopAttacksEmpty;
        const Bitboard *straightLine = tables.rookAttacksEmpty;
        if (side == WHITE) {
            if (kind == QUEEN && standsBehind(W_BISHOP, found, diagonalLine))
                pointer[WHITE] = BISHOP;
            const int other = pointer[BLACK];
            if ((other == ROOK || other == QUEEN) &&
                (kind == PAWN || kind == BISHOP || kind == QUEEN))
                pointer[BLACK] = BISHOP;
            else if (other == QUEEN && kind == ROOK)
                pointer[BLACK] = ROOK;
        } else {
            int counted = kind;
            if (kind == QUEEN && standsBehind(B_BISHOP, found, diagonalLine)) {
                pointer[BLACK] = BISHOP;
                counted = BISHOP;
            }
            const int other = pointer[WHITE];
            if ((other == ROOK || other == QUEEN) &&
                (counted == PAWN || counted == BISHOP || counted == QUEEN) &&
                standsBehind(W_BISHOP, found, diagonalLine))
                pointer[WHITE] = BISHOP;
            else if (other == QUEEN && (counted == ROOK || counted == QUEEN) &&
                     standsBehind(W_ROOK, found, straightLine))
                pointer[WHITE] = ROOK;
        }
        side = 1 - side;
    }
    return count;
}

int exchangeValue(const Board &board, Move move) {
    const int mover = movingPiece(move);
    const int captured = capturedPiece(move);
    if (mover == W_KING || mover == B_KING) return seeValues[captured];

    int attackers[MAX_ATTACKERS];
    const int count = board.exchangeAttackers(move, attackers);
    if (count == 0) return seeValues[captured];
    if (count == 1) return seeValues[captured] - seeValues[mover];

    // The swap list: what each side has won if the exchange stops after it,
    // then folded back from the end, each side choosing to stop or go on.
    int gain[MAX_ATTACKERS + 1];
    gain[0] = seeValues[captured];
    gain[1] = seeValues[mover] - gain[0];
    for (int i = 1; i < count; ++i)
        gain[i + 1] = seeValues[attackers[i - 1]] - gain[i];
    for (int i = count - 1; i >= 0; --i)
        gain[i] = -std::max(-gain[i], gain[i + 1]);
    return gain[0];
}

} // namespace zel
