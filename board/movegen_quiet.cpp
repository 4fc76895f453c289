// Generation of the legal quiet moves of a position not in check, in a fixed
// order: king steps, castling short then long, single then double pawn
// pushes, knight moves, then diagonal and straight slider moves.
#include "board/movegen_common.h"

#include <initializer_list>

namespace zel {

using namespace movegen;

namespace {

// Castling words of the king and the squares each needs empty and safe.
struct CastlingRule {
    int right;
    Move word;
    Bitboard mustBeEmpty;
    int safeA, safeB; // squares the king crosses or lands on (b-file may be attacked)
};

constexpr Bitboard bitsOf(std::initializer_list<int> squareList) {
    Bitboard bits = 0;
    for (const int square : squareList)
        bits |= Bitboard{1} << square;
    return bits;
}

// e1g1 (6214), e1c1 (2118), e8g8 (64460), e8c8 (60364).
constexpr CastlingRule CASTLING_RULES[2][2] = {
    {{CASTLE_WHITE_KING, encodeMove(W_KING, 4, 6), bitsOf({5, 6}), 5, 6},
     {CASTLE_WHITE_QUEEN, encodeMove(W_KING, 4, 2), bitsOf({1, 2, 3}), 2, 3}},
    {{CASTLE_BLACK_KING, encodeMove(B_KING, 60, 62), bitsOf({61, 62}), 61, 62},
     {CASTLE_BLACK_QUEEN, encodeMove(B_KING, 60, 58), bitsOf({57, 58, 59}), 58, 59}},
};
static_assert(CASTLING_RULES[0][0].word == 6214 && CASTLING_RULES[0][1].word == 2118);
static_assert(CASTLING_RULES[1][0].word == 64460 && CASTLING_RULES[1][1].word == 60364);

// Appends the pawn pushes onto the targets, each from `to - distance`.
template <int Side>
void appendPushes(const Board &board, MoveList &list, Bitboard targets, int distance,
                  bool checkPins) {
    while (targets) {
        const int to = popLsb(targets);
        const Move move = encodeMove(SideCodes<Side>::PAWN, to - distance, to);
        if (!checkPins ||
            (Side == WHITE ? board.isLegalQuietWhite(move) : board.isLegalQuietBlack(move)))
            append(list, move);
    }
}

// Appends the moves of a slider group to empty squares, pieces lowest square
// first and targets lowest first.
template <int Side, typename AttackFn>
void appendSliderMoves(const Board &board, MoveList &list, Bitboard pieces, bool checkPins,
                       AttackFn attacksFrom) {
    while (pieces) {
        const int from = popLsb(pieces);
        const int piece = board.squares[from];
        Bitboard targets = attacksFrom(from) & board.emptySquares;
        while (targets) {
            const Move move = encodeMove(piece, from, popLsb(targets));
            if (!checkPins ||
                (Side == WHITE ? board.isLegalQuietWhite(move) : board.isLegalQuietBlack(move)))
                append(list, move);
        }
    }
}

template <int Side> void generateQuiets(const Board &board, MoveList &list) {
    constexpr int Pawn = SideCodes<Side>::PAWN;
    constexpr int Forward = SideCodes<Side>::FORWARD;
    const AttackTables &tables = board.attackTables;
    const int king = board.kingSquares[Side];
    const Bitboard empty = board.emptySquares;
    const Bitboard occupancy = board.occupiedSquares;
    const bool checkPins = !board.noPinPossible(Side);

    // 1. King steps, always tested.
    Bitboard targets = tables.kingAttacks[king] & empty;
    while (targets) {
        const int to = popLsb(targets);
        if (isSafeKingStep<Side>(board, to))
            append(list, encodeMove(SideCodes<Side>::KING, king, to));
    }

    // 2. and 3. Castling short, then long. The rights stand for king and rook
    //    on their squares, and the side is not in check when this runs.
    const int rights = board.currentState().castlingRights;
    for (const CastlingRule &rule : CASTLING_RULES[Side]) {
        if (!(rights & rule.right) || (occupancy & rule.mustBeEmpty)) continue;
        const bool attacked =
            Side == WHITE
                ? board.isAttackedByBlack(rule.safeA) || board.isAttackedByBlack(rule.safeB)
                : board.isAttackedByWhite(rule.safeA) || board.isAttackedByWhite(rule.safeB);
        if (!attacked) append(list, rule.word);
    }

    // 4. Single pushes (not onto the last rank: those are promotions), then
    // 5. double pushes over an empty square from the pawns' home rank.
    const Bitboard singles = pushForward<Side>(board.pieceBoards[Pawn]) & empty;
    appendPushes<Side>(board, list, singles & ~SideCodes<Side>::LAST_RANK, Forward, checkPins);
    const Bitboard doubles = pushForward<Side>(singles) & empty & SideCodes<Side>::DOUBLE_STEP_RANK;
    appendPushes<Side>(board, list, doubles, 2 * Forward, checkPins);

    // 6. Knight moves.
    Bitboard knights = board.pieceBoards[SideCodes<Side>::KNIGHT];
    while (knights) {
        const int from = popLsb(knights);
        Bitboard jumps = tables.knightAttacks[from] & empty;
        while (jumps) {
            const Move move = encodeMove(SideCodes<Side>::KNIGHT, from, popLsb(jumps));
            if (!checkPins || board.isLegalNonKingMove(king, move)) append(list, move);
        }
    }

    // 7. Bishop and queen moves on diagonals; 8. rook and queen moves on
    //    ranks and files.
    appendSliderMoves<Side>(board, list, diagonalSliders<Side>(board), checkPins,
                            [&](int from) { return board.bishopAttacks(from, occupancy); });
    appendSliderMoves<Side>(board, list, straightSliders<Side>(board), checkPins,
                            [&](int from) { return board.rookAttacks(from, occupancy); });
}

} // namespace

void Board::generateQuietsWhite(MoveList &list) const {
    generateQuiets<WHITE>(*this, list);
}

void Board::generateQuietsBlack(MoveList &list) const {
    generateQuiets<BLACK>(*this, list);
}

} // namespace zel
