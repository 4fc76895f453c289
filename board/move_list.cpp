// Move lists: where generated moves go (the board's per-ply lists or a new
// list), the complete legal move list, the membership test for moves read
// from text, and the sort used by move ordering.
#include "board/board.h"

#include <cassert>
#include <memory>

namespace zel {

MoveList *Board::moveListFor(int ply, bool fresh) {
    if (fresh || ply < 0) return new MoveList();
    // The board has PLY_LISTS lists; callers bound their plies below that.
    assert(ply < PLY_LISTS);
    return plyMoveLists[ply];
}

MoveList *Board::generateCaptureList(int ply, bool fresh) {
    MoveList *list = moveListFor(ply, fresh);
    if (sideToMove == WHITE)
        generateCapturesWhite(*list);
    else
        generateCapturesBlack(*list);
    return list;
}

MoveList *Board::generateQuietList(int ply, bool fresh) {
    MoveList *list = moveListFor(ply, fresh);
    if (sideToMove == WHITE)
        generateQuietsWhite(*list);
    else
        generateQuietsBlack(*list);
    return list;
}

MoveList *Board::generateEvasionList(int ply, bool fresh) {
    MoveList *list = moveListFor(ply, fresh);
    if (sideToMove == WHITE)
        generateEvasionsWhite(*list);
    else
        generateEvasionsBlack(*list);
    return list;
}

MoveList *Board::singleMoveList(Move move, int ply, bool fresh) {
    MoveList *list = moveListFor(ply, fresh);
    list->moves[list->count++] = move;
    return list;
}

MoveList *Board::generateLegalMoves(int ply) {
    // In check the evasions are the whole list.
    if (currentState().inCheck) return generateEvasionList(ply, false);
    MoveList *list = moveListFor(ply, false);
    if (sideToMove == WHITE) {
        generateCapturesWhite(*list);
        generateQuietsWhite(*list);
    } else {
        generateCapturesBlack(*list);
        generateQuietsBlack(*list);
    }
    return list;
}

bool Board::isAmongLegalMoves(Move move) {
    if (move == 0) return false;
    const std::unique_ptr<MoveList> list(generateLegalMoves(-1));
    // The whole word is compared: generated words carry no score bits.
    for (int i = 0; i < list->count; ++i)
        if (list->moves[i] == move) return true;
    return false;
}

std::uint64_t Board::sideFreeKey() const {
    const StateEntry &state = currentState();
    std::uint64_t key = state.positionKey ^ zobristKeys[EP_KEYS + state.epSquare];
    if (sideToMove == WHITE) key ^= zobristKeys[SIDE_KEY];
    return key;
}

void Board::sortMoveList(MoveList &list) {
    // Stable insertion sort into descending order of the unsigned word: the
    // score in bits 23-31 decides first, equal words keep their order.
    for (int i = 1; i < list.count; ++i) {
        const Move taken = list.moves[i];
        int gap = i;
        while (gap > 0 && list.moves[gap - 1] < taken) {
            list.moves[gap] = list.moves[gap - 1];
            --gap;
        }
        list.moves[gap] = taken;
    }
}

} // namespace zel
