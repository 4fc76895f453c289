// Making and unmaking moves: the men move on the square array and the
// bitboards, and the keys, counts, rights and history follow incrementally.
#include "board/board.h"

#include <cassert>

namespace zel {

namespace {

// The rook's part of castling, as move words of the rook.
constexpr Move WHITE_SHORT_ROOK = encodeMove(W_ROOK, 7, 5);   // h1-f1 (5236)
constexpr Move WHITE_LONG_ROOK = encodeMove(W_ROOK, 0, 3);    // a1-d1 (3076)
constexpr Move BLACK_SHORT_ROOK = encodeMove(B_ROOK, 63, 61); // h8-f8 (63482)
constexpr Move BLACK_LONG_ROOK = encodeMove(B_ROOK, 56, 59);  // a8-d8 (61322)
static_assert(WHITE_SHORT_ROOK == 5236 && WHITE_LONG_ROOK == 3076);
static_assert(BLACK_SHORT_ROOK == 63482 && BLACK_LONG_ROOK == 61322);

constexpr int H1 = 7, A1 = 0, H8 = 63, A8 = 56;

// True for a pawn code landing on rank 1 or 8 (squares 0-7 and 56-63: one
// unsigned comparison tells them from the 48 squares between).
inline bool promotes(int piece, int to) {
    return (piece == W_PAWN || piece == B_PAWN) && static_cast<unsigned>(to - 8) >= 48u;
}

#ifndef NDEBUG
// Debug check: the incremental keys and counts agree with a count from scratch.
bool matchesFromScratch(const Board &board) {
    const StateEntry &state = board.currentState();
    if (state.positionKey != board.computePositionKey()) return false;
    if (state.pawnKingKey != board.computePawnKingKey()) return false;
    if (state.materialKey != board.computeMaterialKey()) return false;
    int men = 0;
    for (int code = W_PAWN; code <= B_KING; ++code) {
        if (board.pieceCounts[PIECE_COUNT_BASE + code] != popCount(board.pieceBoards[code]))
            return false;
        men += board.pieceCounts[PIECE_COUNT_BASE + code];
    }
    if (men != board.pieceCounts[MEN_COUNT]) return false;
    if ((board.colorBoards[WHITE] | board.colorBoards[BLACK]) != board.occupiedSquares)
        return false;
    return board.squares[board.kingSquares[WHITE]] == W_KING &&
           board.squares[board.kingSquares[BLACK]] == B_KING;
}
#endif

} // namespace

void Board::movePiece(Move move) {
    const int mover = movingPiece(move);
    const int from = moveFrom(move);
    const int to = moveTo(move);
    StateEntry &state = currentState();
    int arriving = mover;

    if (promotes(mover, to)) {
        arriving = PROMOTION_PIECES[promotionField(move) + 4 * PIECE_COLOR[mover]];
        pieceCounts[PIECE_COLOR[arriving]] += IS_OFFICER[arriving];
        const int newCount = ++pieceCounts[PIECE_COUNT_BASE + arriving];
        const int oldCount = pieceCounts[PIECE_COUNT_BASE + mover]--;
        // The material key holds one key per man counted: the new piece adds
        // its next count key, the pawn gives back its last one.
        state.materialKey ^=
            zobristKeys[13 * newCount + arriving] ^ zobristKeys[13 * oldCount + mover];
        if (pieceCounts[MEN_COUNT] <= ENDGAME_MAX_MEN) state.endgameId = lookupEndgameId();
    }

    squares[from] = NO_PIECE;
    squares[to] = arriving;
    pieceBoards[mover] &= SQUARE_CLEAR_MASKS[from];
    pieceBoards[arriving] |= SQUARE_BITS[to];
    colorBoards[PIECE_COLOR[mover]] &= SQUARE_CLEAR_MASKS[from];
    colorBoards[PIECE_COLOR[arriving]] |= SQUARE_BITS[to];

    state.positionKey ^= zobristKeys[13 * from + mover] ^ zobristKeys[13 * to + arriving];
    state.pawnKingKey ^= zobristKeys[PAWN_KING_KEYS + 13 * from + mover] ^
                         zobristKeys[PAWN_KING_KEYS + 13 * to + arriving];
}

void Board::unmovePiece(Move move) {
    const int mover = movingPiece(move);
    const int from = moveFrom(move);
    const int to = moveTo(move);
    int arriving = mover;

    if (promotes(mover, to)) {
        arriving = PROMOTION_PIECES[promotionField(move) + 4 * PIECE_COLOR[mover]];
        pieceCounts[PIECE_COLOR[arriving]] -= IS_OFFICER[arriving];
        --pieceCounts[PIECE_COUNT_BASE + arriving];
        ++pieceCounts[PIECE_COUNT_BASE + mover];
    }

    squares[from] = mover;
    squares[to] = NO_PIECE;
    pieceBoards[arriving] &= SQUARE_CLEAR_MASKS[to];
    pieceBoards[mover] |= SQUARE_BITS[from];
    colorBoards[PIECE_COLOR[arriving]] &= SQUARE_CLEAR_MASKS[to];
    colorBoards[PIECE_COLOR[mover]] |= SQUARE_BITS[from];
}

void Board::makeMove(Move move) {
    const int mover = movingPiece(move);
    const int from = moveFrom(move);
    const int to = moveTo(move);
    const int captured = capturedPiece(move);

    // 1. A new history entry: the old en-passant key leaves the key, the
    //    clock restarts after a pawn move or a capture.
    ++gamePly;
    stateStack->pushState(move);
    StateEntry &state = currentState();

    // 2. The captured man leaves the board (for en passant from behind the to-square).
    if (captured != NO_PIECE) {
        const int square = isEnPassant(move) ? EP_CAPTURE_SQUARE[to] : to;
        const int countBefore = pieceCounts[PIECE_COUNT_BASE + captured];
        squares[square] = NO_PIECE;
        pieceBoards[captured] &= SQUARE_CLEAR_MASKS[square];
        colorBoards[PIECE_COLOR[captured]] &= SQUARE_CLEAR_MASKS[square];
        state.positionKey ^= zobristKeys[13 * square + captured];
        state.pawnKingKey ^= zobristKeys[PAWN_KING_KEYS + 13 * square + captured];
        state.materialKey ^= zobristKeys[13 * countBefore + captured];
        --pieceCounts[MEN_COUNT];
        pieceCounts[PIECE_COLOR[captured]] -= IS_OFFICER[captured];
        --pieceCounts[PIECE_COUNT_BASE + captured];
        if (pieceCounts[MEN_COUNT] <= ENDGAME_MAX_MEN) state.endgameId = lookupEndgameId();
    }

    // 3. The mover goes to its square (and becomes the promotion piece).
    movePiece(move);

    // 4. A double step sets the en-passant square only when an enemy pawn
    //    stands beside the pawn to take it.
    if (mover == W_PAWN && to == from + 16 &&
        (attackTables.besideSquares[to] & pieceBoards[B_PAWN]) != 0)
        state.epSquare = from + 8;
    else if (mover == B_PAWN && from == to + 16 &&
             (attackTables.besideSquares[to] & pieceBoards[W_PAWN]) != 0)
        state.epSquare = from - 8;
    state.positionKey ^= zobristKeys[EP_KEYS + state.epSquare];

    // 5. King moves: castling brings the rook along, and every king move
    //    gives up both of its side's rights.
    if (mover == W_KING) {
        kingSquares[WHITE] = to;
        const int held = state.castlingRights & (CASTLE_WHITE_KING | CASTLE_WHITE_QUEEN);
        if (held) {
            if (to == from + 2)
                movePiece(WHITE_SHORT_ROOK);
            else if (to == from - 2)
                movePiece(WHITE_LONG_ROOK);
            state.positionKey ^= zobristKeys.castlingKeys(held);
            state.castlingRights &= ~held;
        }
    } else if (mover == B_KING) {
        kingSquares[BLACK] = to;
        const int held = state.castlingRights & (CASTLE_BLACK_KING | CASTLE_BLACK_QUEEN);
        if (held) {
            if (to == from + 2)
                movePiece(BLACK_SHORT_ROOK);
            else if (to == from - 2)
                movePiece(BLACK_LONG_ROOK);
            state.positionKey ^= zobristKeys.castlingKeys(held);
            state.castlingRights &= ~held;
        }
    }

    // 6. A move from or to a corner takes that corner's right away: the rook
    //    has moved or has been captured.
    if (state.castlingRights != 0) {
        int lost = 0;
        if (from == H1 || to == H1) lost |= CASTLE_WHITE_KING;
        if (from == A1 || to == A1) lost |= CASTLE_WHITE_QUEEN;
        if (from == H8 || to == H8) lost |= CASTLE_BLACK_KING;
        if (from == A8 || to == A8) lost |= CASTLE_BLACK_QUEEN;
        lost &= state.castlingRights;
        if (lost) {
            state.positionKey ^= zobristKeys.castlingKeys(lost);
            state.castlingRights &= ~lost;
        }
    }

    // 7. The other side is to move.
    sideToMove = 1 - sideToMove;
    state.positionKey ^= zobristKeys[SIDE_KEY];

    // 8. Occupancy from the colour boards.
    occupiedSquares = colorBoards[WHITE] | colorBoards[BLACK];
    emptySquares = ~occupiedSquares;

    // 9. and 10. Check flag of the new side to move, then the repetition data.
    state.inCheck = static_cast<std::uint8_t>(isInCheck());
    stateStack->recordRepetition();

    assert(matchesFromScratch(*this));
}

void Board::unmakeMove(Move move) {
    const int mover = movingPiece(move);
    const int from = moveFrom(move);
    const int to = moveTo(move);
    const int captured = capturedPiece(move);

    unmovePiece(move);

    if (captured != NO_PIECE) {
        const int square = captureSquare(move);
        squares[square] = captured;
        pieceBoards[captured] |= SQUARE_BITS[square];
        colorBoards[PIECE_COLOR[captured]] |= SQUARE_BITS[square];
        ++pieceCounts[MEN_COUNT];
        pieceCounts[PIECE_COLOR[captured]] += IS_OFFICER[captured];
        ++pieceCounts[PIECE_COUNT_BASE + captured];
    }

    if (mover == W_KING) {
        kingSquares[WHITE] = from;
        if (to == from + 2)
            unmovePiece(WHITE_SHORT_ROOK);
        else if (to == from - 2)
            unmovePiece(WHITE_LONG_ROOK);
    } else if (mover == B_KING) {
        kingSquares[BLACK] = from;
        if (to == from + 2)
            unmovePiece(BLACK_SHORT_ROOK);
        else if (to == from - 2)
            unmovePiece(BLACK_LONG_ROOK);
    }

    // The entry below holds the keys, rights, en-passant square, clock and
    // flags of the position before the move.
    --gamePly;
    sideToMove = 1 - sideToMove;
    stateStack->popState();

    occupiedSquares = colorBoards[WHITE] | colorBoards[BLACK];
    emptySquares = ~occupiedSquares;

    assert(matchesFromScratch(*this));
}

void Board::makeNullMove() {
    ++gamePly;
    stateStack->pushState(0);
    StateEntry &state = currentState();
    state.positionKey ^= zobristKeys[SIDE_KEY];
    sideToMove = 1 - sideToMove;
    // The null move is tried only when not in check, and passing gives no check.
    state.inCheck = 0;
    stateStack->recordRepetition();
}

void Board::unmakeNullMove() {
    --gamePly;
    sideToMove = 1 - sideToMove;
    stateStack->popState();
}

} // namespace zel
