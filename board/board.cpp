/*
 * Sets up the position held by Board. The constructor builds the keys, attack tables and
 * endgame-id map. Each set-up path (start position, colour flip, mirror, piece lists) writes the
 * square array, side to move and game ply, then calls initFromSquares. That method derives
 * bitboards and counts from the squares, restarts the history with a single entry, and computes
 * keys, check flag and endgame id from scratch, so every set-up leaves the history one entry deep.
 * isValidPosition then checks a finished set-up using the counts and bitboards it produced.
 */
#include "board/board.h"

#include <cstring>
#include <utility>

namespace zel {

// setStartPosition ends in initFromSquares, which computes keys, the check flag and the endgame
// id, so the keys, attack tables and endgame-id map are built before it; the ply move lists are
// allocated afterwards because no set-up touches them.
Board::Board() : stateStack(std::make_unique<StateStack>()) {
    // The history links to the keys, which must exist before any set-up.
    resetHistory();
    initZobristKeys(zobristKeys);
    initAttackTables(attackTables);
    buildEndgameIdMap();
    setStartPosition();
    for (std::unique_ptr<MoveList> &list : plyMoveLists)
        list = std::make_unique<MoveList>();
}

Board::~Board() = default;

void Board::rebuildBitboards() {
    std::memset(pieceBoards, 0, sizeof pieceBoards);
    for (int square = 0; square < 64; ++square)
        pieceBoards[squares[square]] |= SQUARE_BITS[square];
    // The loop ORs every empty square into pieceBoards[NO_PIECE]; clearing that entry afterwards
    // keeps it empty.
    pieceBoards[NO_PIECE] = 0;
    colorBoards[WHITE] = pieceBoards[W_PAWN] | pieceBoards[W_KNIGHT] | pieceBoards[W_BISHOP] |
                         pieceBoards[W_ROOK] | pieceBoards[W_QUEEN] | pieceBoards[W_KING];
    colorBoards[BLACK] = pieceBoards[B_PAWN] | pieceBoards[B_KNIGHT] | pieceBoards[B_BISHOP] |
                         pieceBoards[B_ROOK] | pieceBoards[B_QUEEN] | pieceBoards[B_KING];
    occupiedSquares = colorBoards[WHITE] | colorBoards[BLACK];
    emptySquares = ~occupiedSquares;
}

int Board::countPieces(const int *squareArray) {
    int count = 0;
    for (int square = 0; square < 64; ++square)
        if (squareArray[square] != NO_PIECE) ++count;
    return count;
}

int Board::countMajors(const int *squareArray, int side) {
    const int first = side == WHITE ? W_KNIGHT : B_KNIGHT;
    int count = 0;
    for (int square = 0; square < 64; ++square)
        if (squareArray[square] >= first && squareArray[square] <= first + 3) ++count;
    return count;
}

int Board::initFromSquares(int castlingRights, int epSquare, int halfmoveClock) {
    rebuildBitboards();
    pieceCounts[MEN_COUNT] = countPieces(squares);
    pieceCounts[OFFICER_WHITE] = countMajors(squares, WHITE);
    pieceCounts[OFFICER_BLACK] = countMajors(squares, BLACK);
    // This slot sits before W_PAWN's and holds no men; the loop below fills the slots for codes
    // W_PAWN through B_KING.
    pieceCounts[PIECE_COUNT_BASE] = 0;
    // With no king the index is NO_SQUARE (64); with two kings it is the lower square.
    kingSquares[WHITE] = lsbIndex(pieceBoards[W_KING]);
    kingSquares[BLACK] = lsbIndex(pieceBoards[B_KING]);
    for (int code = W_PAWN; code <= B_KING; ++code)
        pieceCounts[PIECE_COUNT_BASE + code] = popCount(pieceBoards[code]);

    // The history starts again in place with the set-up as entry 0.
    StateStack &stack = *stateStack;
    stack.top = 0;
    // Only entry 0 is cleared; deeper entries are left stale, which is fine because top is 0.
    std::memset(static_cast<void *>(&stack.entries[0]), 0, sizeof(StateEntry));
    std::memset(stack.repetitionCounts, 0, sizeof stack.repetitionCounts);
    StateEntry &entry = stack.entries[0];
    entry.castlingRights = castlingRights;
    entry.epSquare = epSquare;
    entry.halfmoveClock = halfmoveClock;

    // The material key is computed from the counts, so they must be filled above first.
    entry.materialKey = computeMaterialKey();
    entry.pawnKingKey = computePawnKingKey();
    entry.positionKey = computePositionKey();
    // Marks the set-up as seen once for repetition detection.
    stack.repetitionCounts[entry.positionKey & REPETITION_MASK] = 1;

    // A square array without the mover's king (accepted here, rejected by the
    // validity test afterwards) has no check to look for.
    entry.inCheck =
        kingSquares[sideToMove] == NO_SQUARE ? 0 : static_cast<std::uint8_t>(isInCheck());
    entry.endgameId = lookupEndgameId();
    return entry.endgameId;
}

void Board::setStartPosition() {
    static const int BACK_RANK[8] = {W_ROOK, W_KNIGHT, W_BISHOP, W_QUEEN,
                                     W_KING, W_BISHOP, W_KNIGHT, W_ROOK};
    for (int file = 0; file < 8; ++file) {
        squares[file] = BACK_RANK[file];
        squares[8 + file] = W_PAWN;
        for (int rank = 2; rank < 6; ++rank)
            squares[8 * rank + file] = NO_PIECE;
        squares[48 + file] = B_PAWN;
        squares[56 + file] = PIECE_COLOR_SWAP[BACK_RANK[file]];
    }
    sideToMove = WHITE;
    gamePly = 0;
    initFromSquares(ALL_CASTLING, NO_SQUARE, 0);
}

bool Board::isValidPosition() const {
    // Kings are counted first so that kingSquares below holds a real square, not NO_SQUARE, before
    // it indexes the tables.
    if (pieceCounts[PIECE_COUNT_BASE + W_KING] != 1 || pieceCounts[PIECE_COUNT_BASE + B_KING] != 1)
        return false;
    // The king of the side that has just moved must not stand in check.
    const int passive = 1 - sideToMove;
    const int king = kingSquares[passive];
    // The mover's codes run pawn, knight, bishop, rook, queen, king upward from enemyBase, hence
    // the offsets +1 to +5 below.
    const int enemyBase = passive == WHITE ? B_PAWN : W_PAWN; // pawn code of the mover
    const AttackTables &t = attackTables;
    if (t.kingAttacks[king] & pieceBoards[enemyBase + 5]) return false;
    if (t.knightAttacks[king] & pieceBoards[enemyBase + 1]) return false;
    // A passive-coloured pawn on the king square would attack exactly the squares from which a
    // mover's pawn attacks the king.
    if (t.pawnAttacks[passive][king] & pieceBoards[enemyBase]) return false;
    if (t.rookAttacks(king, occupiedSquares) &
        (pieceBoards[enemyBase + 3] | pieceBoards[enemyBase + 4]))
        return false;
    if (t.bishopAttacks(king, occupiedSquares) &
        (pieceBoards[enemyBase + 2] | pieceBoards[enemyBase + 4]))
        return false;
    return true;
}

bool Board::flipBoard() {
    const StateEntry &state = currentState();
    // These values are copied out first because initFromSquares clears history entry 0, which this
    // reference may name.
    const int halfmoveClock = state.halfmoveClock;
    const int epSquare = state.epSquare == NO_SQUARE ? NO_SQUARE : state.epSquare ^ 56;
    const int oldRights = state.castlingRights;

    // Ranks 1-4 trade men with ranks 8-5, each man changing colour.
    for (int square = 0; square < 32; ++square) {
        // XOR 56 keeps the file and turns the rank over, e.g. 4 (e1) becomes 60 (e8); looping over
        // the lower half only swaps each pair once.
        const int mirrored = square ^ 56;
        const int lower = squares[square];
        squares[square] = PIECE_COLOR_SWAP[squares[mirrored]];
        squares[mirrored] = PIECE_COLOR_SWAP[lower];
    }
    sideToMove = 1 - sideToMove;

    // White's rights become Black's and the other way round.
    const int rights = ((oldRights & (CASTLE_WHITE_KING | CASTLE_WHITE_QUEEN)) << 2) |
                       ((oldRights & (CASTLE_BLACK_KING | CASTLE_BLACK_QUEEN)) >> 2);
    gamePly = 1;
    initFromSquares(rights, epSquare, halfmoveClock);
    return true;
}

bool Board::mirrorBoard(bool allowCastling, bool squaresAlreadySwapped) {
    const StateEntry &state = currentState();
    // When the caller has already swapped the squares, no castling check is made and the call
    // cannot return false.
    if (!squaresAlreadySwapped) {
        if (state.castlingRights != 0 && !allowCastling) return false;
        // Files a-d trade men with files h-e.
        for (int rank = 0; rank < 8; ++rank)
            for (int file = 0; file < 4; ++file)
                std::swap(squares[8 * rank + file], squares[8 * rank + (file ^ 7)]);
    }
    // XOR 7 keeps the rank and mirrors the file, e.g. 20 (e3) becomes 19 (d3).
    const int epSquare = state.epSquare == NO_SQUARE ? NO_SQUARE : state.epSquare ^ 7;
    const int halfmoveClock = state.halfmoveClock;
    gamePly = 1;
    // Castling is not symmetric under the mirror: every right is dropped.
    initFromSquares(0, epSquare, halfmoveClock);
    return true;
}

void Board::setFromPieceList(const PieceListSetup &setup) {
    for (int &square : squares)
        square = NO_PIECE;
    // A list ends at its first NO_SQUARE or after 17 men; a square listed twice keeps the last man
    // written, so Black's overrides White's.
    for (int i = 0; i < 17 && setup.whiteSquares[i] != NO_SQUARE; ++i)
        squares[setup.whiteSquares[i]] = PIECE_KIND_CODES[WHITE][setup.whiteKinds[i]];
    for (int i = 0; i < 17 && setup.blackSquares[i] != NO_SQUARE; ++i)
        squares[setup.blackSquares[i]] = PIECE_KIND_CODES[BLACK][setup.blackKinds[i]];
    gamePly = 0;
    sideToMove = setup.side == 0 ? WHITE : BLACK;
    initFromSquares(setup.castlingRights, setup.epSquare, 0);
}

} // namespace zel
