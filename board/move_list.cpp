// Move lists: the board's per-ply lists the generators append to, the
// complete legal move list, the membership test for moves read
// from text, and the sort used by move ordering.
#include "board/board.h"

#include <cassert>

namespace zel {

MoveList &Board::moveListFor(int ply) {
    // The board has PLY_LISTS lists; callers bound their plies below that.
    assert(ply >= 0 && ply < PLY_LISTS);
    return *plyMoveLists[ply];
}

void Board::appendCaptures(MoveList &list) const {
    if (sideToMove == WHITE)
        generateCapturesWhite(list);
    else
        generateCapturesBlack(list);
}

void Board::appendQuiets(MoveList &list) const {
    if (sideToMove == WHITE)
        generateQuietsWhite(list);
    else
        generateQuietsBlack(list);
}

void Board::appendEvasions(MoveList &list) const {
    if (sideToMove == WHITE)
        generateEvasionsWhite(list);
    else
        generateEvasionsBlack(list);
}

void Board::appendLegalMoves(MoveList &list) const {
    // In check the evasions are the whole list.
    if (currentState().inCheck) {
        appendEvasions(list);
        return;
    }
    appendCaptures(list);
    appendQuiets(list);
}

MoveList &Board::generateCaptureList(int ply) {
    MoveList &list = moveListFor(ply);
    appendCaptures(list);
    return list;
}

MoveList &Board::generateQuietList(int ply) {
    MoveList &list = moveListFor(ply);
    appendQuiets(list);
    return list;
}

MoveList &Board::generateEvasionList(int ply) {
    MoveList &list = moveListFor(ply);
    appendEvasions(list);
    return list;
}

MoveList &Board::singleMoveList(Move move, int ply) {
    MoveList &list = moveListFor(ply);
    list.moves[list.count++] = move;
    return list;
}

MoveList &Board::generateLegalMoves(int ply) {
    MoveList &list = moveListFor(ply);
    appendLegalMoves(list);
    return list;
}

MoveList Board::legalMoveList() const {
    MoveList list;
    appendLegalMoves(list);
    return list;
}

bool Board::isAmongLegalMoves(Move move) const {
    if (move == 0) return false;
    const MoveList list = legalMoveList();
    // The whole word is compared: generated words carry no score bits.
    for (int i = 0; i < list.count; ++i)
        if (list.moves[i] == move) return true;
    return false;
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
