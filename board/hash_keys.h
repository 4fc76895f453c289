// Hash keys of positions and the state stack: the history of the game and of
// the search path with the counts of positions by key for repetition tests.
#pragma once

#include "board/move.h"
#include "board/types.h"

#include <cstdint>

namespace zel {

constexpr int ZOBRIST_KEY_COUNT = 1734;
// Offsets inside the key table. Piece-square keys sit at 13 x square + code;
// the same entries read as 13 x k + code are the material keys of the k-th man.
constexpr int PAWN_KING_KEYS = 832;
constexpr int SIDE_KEY = 1664;
constexpr int CASTLE_KEYS = 1665; // K, Q, k, q in that order
constexpr int EP_KEYS = 1669;     // + en-passant square; 0 outside ranks 3 and 6

constexpr int RANDOM_KEY_COUNT = 1000;
// The fixed list the keys are drawn from. The opening books are keyed with
// it, so it never changes.
extern const std::uint64_t RANDOM_KEY_LIST[RANDOM_KEY_COUNT];

// The 1,734 keys whose XOR sums make the position, pawn-and-king and material keys.
struct ZobristKeys {
    std::uint64_t keys[ZOBRIST_KEY_COUNT];

    std::uint64_t operator[](int index) const { return keys[index]; }
    std::uint64_t &operator[](int index) { return keys[index]; }

    // XOR of the castling keys of every right held in the rights word.
    std::uint64_t castlingKeys(int rights) const {
        std::uint64_t key = 0;
        for (int right = 0; right < 4; ++right)
            if (rights & (1 << right)) key ^= keys[CASTLE_KEYS + right];
        return key;
    }
};

// The next number of RANDOM_KEY_LIST at the shared list position; 0 once all are taken.
std::uint64_t nextRandomKey();
// Fills the keys from the list in their fixed order; run once by the board constructor.
void initZobristKeys(ZobristKeys &keys);

constexpr int STATE_STACK_SIZE = 1024;
constexpr int REPETITION_SLOTS = 16384;
constexpr int REPETITION_MASK = REPETITION_SLOTS - 1;
// A repetition count that reaches this stays there until the next set-up.
constexpr std::uint8_t REPETITION_COUNT_LIMIT = 255;

// What one ply of the game or search path keeps: the keys and the state a
// move cannot give back by itself.
struct StateEntry {
    std::uint64_t positionKey;
    std::uint64_t pawnKingKey;
    std::uint64_t materialKey;
    int halfmoveClock;    // plies since the last pawn move or capture
    int castlingRights;   // CASTLE_* bits
    int epSquare;         // en-passant target square, NO_SQUARE for none
    Move lastMove;        // the move that led here; 0 for the set-up and a null move
    std::uint8_t inCheck; // 1 when the side to move is in check
    int repetitionFlag;   // 1 when the position occurred before within the clock's reach
    int endgameId;        // EndgameId of the material
};

// History of the game and search path. Entry 0 is the set-up position.
struct StateStack {
    StateEntry entries[STATE_STACK_SIZE];
    int top;
    // How many of the entries 0..top share each value of the key's low 14 bits.
    std::uint8_t repetitionCounts[REPETITION_SLOTS];
    const ZobristKeys *keys;

    StateEntry &current() { return entries[top]; }
    const StateEntry &current() const { return entries[top]; }

    // Pushes an entry derived from the current one for the move: the old
    // en-passant key leaves the key, the clock restarts after a pawn move or a
    // capture. The caller completes the key, then fills inCheck and runs
    // recordRepetition.
    void pushState(Move move) {
        const StateEntry &previous = entries[top];
        StateEntry &next = entries[++top];
        next.positionKey = previous.positionKey ^ (*keys)[EP_KEYS + previous.epSquare];
        next.pawnKingKey = previous.pawnKingKey;
        next.materialKey = previous.materialKey;
        next.castlingRights = previous.castlingRights;
        next.endgameId = previous.endgameId;
        next.lastMove = move;
        next.epSquare = NO_SQUARE;
        const int piece = movingPiece(move);
        const bool resetsClock =
            move != 0 && (piece == W_PAWN || piece == B_PAWN || isCapture(move));
        next.halfmoveClock = resetsClock ? 0 : previous.halfmoveClock + 1;
    }

    // Counts the current entry's key and sets its repetition flag: an earlier
    // entry with the same side to move, within the reach of the halfmove clock,
    // holding the same key. The scan runs only when another entry shares the
    // key's low 14 bits.
    void recordRepetition() {
        StateEntry &entry = entries[top];
        std::uint8_t &count = repetitionCounts[entry.positionKey & REPETITION_MASK];
        if (count < REPETITION_COUNT_LIMIT) ++count;
        entry.repetitionFlag = 0;
        if (count == 1) return;
        const int lowest = top - entry.halfmoveClock > 0 ? top - entry.halfmoveClock : 0;
        for (int ply = top - 4; ply >= lowest; ply -= 2) {
            if (entries[ply].positionKey == entry.positionKey) {
                entry.repetitionFlag = 1;
                return;
            }
        }
    }

    // Takes the current entry's key out of the counts and makes the entry
    // below it current. A count that saturated stays saturated.
    void popState() {
        std::uint8_t &count = repetitionCounts[entries[top].positionKey & REPETITION_MASK];
        if (count < REPETITION_COUNT_LIMIT) --count;
        --top;
    }
};

} // namespace zel
