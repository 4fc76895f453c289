#include "board/hash_keys.h"

#include "board/board.h"

#include <cstring>

namespace zel {

namespace {

// Position in RANDOM_KEY_LIST of the next number handed out.
int randomKeyPosition = 0;

} // namespace

std::uint64_t nextRandomKey() {
    if (randomKeyPosition >= RANDOM_KEY_COUNT) return 0;
    return RANDOM_KEY_LIST[randomKeyPosition++];
}

void initZobristKeys(ZobristKeys &keys) {
    randomKeyPosition = 0;
    std::memset(keys.keys, 0, sizeof keys.keys);

    // Piece-square keys; the number drawn for the empty square is dropped so
    // that an empty square adds nothing.
    for (int square = 0; square < 64; ++square) {
        for (int code = 0; code <= 12; ++code) {
            const std::uint64_t number = nextRandomKey();
            if (code != NO_PIECE) keys[13 * square + code] = number;
        }
    }
    // Pawns and kings again, for the pawn-and-king key.
    for (int square = 0; square < 64; ++square)
        for (int code : {W_PAWN, W_KING, B_PAWN, B_KING})
            keys[PAWN_KING_KEYS + 13 * square + code] = keys[13 * square + code];

    keys[SIDE_KEY] = nextRandomKey();
    for (int right = 0; right < 4; ++right)
        keys[CASTLE_KEYS + right] = nextRandomKey();

    // Only squares of ranks 3 and 6 can be en-passant targets.
    for (int square = 0; square < 64; ++square)
        if ((square >= 16 && square <= 23) || (square >= 40 && square <= 47))
            keys[EP_KEYS + square] = nextRandomKey();
}

std::uint64_t Board::computePositionKey() const {
    std::uint64_t key = 0;
    for (int square = 0; square < 64; ++square)
        key ^= zobristKeys[13 * square + squares[square]];
    if (sideToMove == WHITE) key ^= zobristKeys[SIDE_KEY];
    const StateEntry &state = currentState();
    key ^= zobristKeys.castlingKeys(state.castlingRights);
    key ^= zobristKeys[EP_KEYS + state.epSquare];
    return key;
}

std::uint64_t Board::computePawnKingKey() const {
    std::uint64_t key = 0;
    for (int square = 0; square < 64; ++square)
        key ^= zobristKeys[PAWN_KING_KEYS + 13 * square + squares[square]];
    return key;
}

std::uint64_t Board::computeMaterialKey() const {
    std::uint64_t key = 0;
    for (int code = W_PAWN; code <= B_KING; ++code)
        for (int k = 1; k <= pieceCounts[PIECE_COUNT_BASE + code]; ++k)
            key ^= zobristKeys[13 * k + code];
    return key;
}

void Board::resetHistory() {
    std::memset(static_cast<void *>(stateStack.get()), 0, sizeof(StateStack));
    stateStack->top = 0;
    stateStack->keys = &zobristKeys;
}

} // namespace zel
