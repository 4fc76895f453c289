/*
 * Checks the hashing of the board: that the fixed random list is the SplitMix64 output from its
 * seed, where each part of the Zobrist table is drawn from that list, how real positions build
 * their position, material and pawn-and-king keys, and how StateStack counts and flags repeated
 * positions. The repetition tests use a zeroed stack of their own and set each entry's key by
 * hand, so they depend on the keys alone and not on real moves.
 */
#include "board_fixture.h"

#include "board/hash_keys.h"

#include <cstring>
#include <memory>
#include <set>

namespace zel {
namespace {

// SplitMix64 from the seed the list was made with ("ZEL-KEYS" in ASCII).
std::uint64_t splitMix64(std::uint64_t &state) {
    // Each call advances the state by one fixed step and mixes the new state, so entry i matches
    // only if the same state variable is used for every call from the seed on.
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

TEST(RandomKeyList, IsTheGeneratorOutputAndDistinct) {
    std::uint64_t state = 0x5A454C2D4B455953ull;
    std::set<std::uint64_t> seen;
    for (int i = 0; i < RANDOM_KEY_COUNT; ++i) {
        // ASSERT ends the test at the first differing entry instead of reporting each later one.
        ASSERT_EQ(RANDOM_KEY_LIST[i], splitMix64(state)) << "entry " << i;
        EXPECT_NE(RANDOM_KEY_LIST[i], 0u);
        seen.insert(RANDOM_KEY_LIST[i]);
    }
    // Nonzero entries and a set as large as the list together show that no two keys are equal and
    // none is zero.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(RANDOM_KEY_COUNT));
}

TEST(ZobristKeys, AreDrawnInTheirFixedOrder) {
    const ZobristKeys &keys = sharedBoard().zobristKeys;
    for (int square = 0; square < 64; ++square) {
        // Piece keys take 13 slots per square, slot 0 being the empty square; a man with code 3 on
        // square 2 uses slot 29.
        EXPECT_EQ(keys[13 * square], 0u); // the empty square adds nothing
        for (int code = 1; code <= 12; ++code)
            EXPECT_EQ(keys[13 * square + code], RANDOM_KEY_LIST[13 * square + code]);
        for (int code = 0; code <= 12; ++code) {
            const bool pawnOrKing =
                code == W_PAWN || code == W_KING || code == B_PAWN || code == B_KING;
            // The pawn-and-king block repeats the piece keys for pawns and kings only and holds
            // zero elsewhere, so XORing it over the board keys those men alone.
            EXPECT_EQ(keys[PAWN_KING_KEYS + 13 * square + code],
                      pawnOrKing ? keys[13 * square + code] : 0u);
        }
    }
    // The 64 x 13 = 832 piece slots come first, so the side key is list entry 832 and the four
    // castling keys are entries 833 to 836.
    EXPECT_EQ(keys[SIDE_KEY], RANDOM_KEY_LIST[832]);
    for (int right = 0; right < 4; ++right)
        EXPECT_EQ(keys[CASTLE_KEYS + right], RANDOM_KEY_LIST[833 + right]);
    // Only squares 16 to 23 and 40 to 47 draw en passant keys, 16 in all (837 up to 853); index 64
    // and every other square hold zero, so XORing with them changes nothing.
    int drawn = 837;
    for (int square = 0; square <= 64; ++square) {
        const bool epRank = (square >= 16 && square <= 23) || (square >= 40 && square <= 47);
        EXPECT_EQ(keys[EP_KEYS + square], epRank ? RANDOM_KEY_LIST[drawn++] : 0u) << square;
    }
    EXPECT_EQ(drawn, 853);
    EXPECT_EQ(EP_KEYS + 64, ZOBRIST_KEY_COUNT - 1);
}

TEST(ZobristKeys, ListRunsOutWithZero) {
    ZobristKeys keys;
    // Initialisation leaves the shared draw position after the 853 keys it takes.
    initZobristKeys(keys); // 853 numbers taken
    for (int i = 853; i < RANDOM_KEY_COUNT; ++i)
        EXPECT_EQ(nextRandomKey(), RANDOM_KEY_LIST[i]);
    // Once the list runs out, zero comes back again and again.
    EXPECT_EQ(nextRandomKey(), 0u);
    EXPECT_EQ(nextRandomKey(), 0u);
}

TEST(PositionKeys, StartPositionHoldsSideAndAllCastlingKeys) {
    Board &board = sharedBoard();
    board.setStartPosition();
    const ZobristKeys &keys = board.zobristKeys;
    std::uint64_t men = 0;
    for (int square = 0; square < 64; ++square)
        men ^= keys[13 * square + board.squares[square]];
    // The side key is in the key when white is to move, and each of the four castling rights adds
    // its own key.
    const std::uint64_t expected = men ^ keys[SIDE_KEY] ^ keys[CASTLE_KEYS] ^
                                   keys[CASTLE_KEYS + 1] ^ keys[CASTLE_KEYS + 2] ^
                                   keys[CASTLE_KEYS + 3];
    EXPECT_EQ(board.currentState().positionKey, expected);
    expectConsistent(board);
}

TEST(PositionKeys, SideRightsAndEnPassantEachChangeTheKey) {
    const std::uint64_t base =
        boardAt("4k3/8/8/3pP3/8/8/8/R3K2R w - - 0 1").currentState().positionKey;
    const ZobristKeys &keys = sharedBoard().zobristKeys;
    EXPECT_EQ(boardAt("4k3/8/8/3pP3/8/8/8/R3K2R w K - 0 1").currentState().positionKey,
              base ^ keys[CASTLE_KEYS]);
    EXPECT_EQ(boardAt("4k3/8/8/3pP3/8/8/8/R3K2R w - d6 0 1").currentState().positionKey,
              base ^ keys[EP_KEYS + sq("d6")]);
    EXPECT_EQ(boardAt("4k3/8/8/3pP3/8/8/8/R3K2R b - - 0 1").currentState().positionKey,
              base ^ keys[SIDE_KEY]);
    // The clock and the move number are not part of the key.
    EXPECT_EQ(boardAt("4k3/8/8/3pP3/8/8/8/R3K2R w - - 9 30").currentState().positionKey, base);
}

TEST(MaterialKeys, DependOnlyOnTheMen) {
    const StateEntry a = boardAt("4k3/8/8/8/8/8/8/R3K3 w - - 0 1").currentState();
    const StateEntry b = boardAt("8/8/2k5/8/8/5R2/1K6/8 b - - 0 1").currentState();
    // Both positions hold one white rook and two kings on other squares with another side to move,
    // so only the material key may agree.
    EXPECT_EQ(a.materialKey, b.materialKey);
    EXPECT_NE(a.positionKey, b.positionKey);
    EXPECT_NE(a.pawnKingKey, b.pawnKingKey);

    const ZobristKeys &keys = sharedBoard().zobristKeys;
    // The i-th man of a kind adds the piece key of square i and its code, so two lone kings use
    // two slots of square 1's row, and a second rook uses 13 * 2 + W_ROOK.
    EXPECT_EQ(boardAt("8/8/8/8/8/8/8/K6k w - - 0 1").currentState().materialKey,
              keys[19] ^ keys[25]);
    // A second rook adds the key of the second rook, not the first one again.
    EXPECT_EQ(boardAt("4k3/8/8/8/8/8/8/R3K2R w - - 0 1").currentState().materialKey,
              a.materialKey ^ keys[13 * 2 + W_ROOK]);
    // Pieces other than pawns and kings leave the pawn-and-king key alone.
    EXPECT_EQ(boardAt("4k3/8/8/8/8/8/8/4K3 w - - 0 1").currentState().pawnKingKey, a.pawnKingKey);
}

// A stack with entries whose keys the test chooses.
class RepetitionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        stack = std::make_unique<StateStack>();
        // Zeroing the whole stack clears every count and entry before the root is set.
        std::memset(static_cast<void *>(stack.get()), 0, sizeof(StateStack));
        stack->keys = &sharedBoard().zobristKeys;
        stack->entries[0].positionKey = keyOf(0);
        stack->entries[0].epSquare = NO_SQUARE;
        // The root's key is counted once in its slot, as a fresh history has it.
        stack->repetitionCounts[keyOf(0) & REPETITION_MASK] = 1;
    }
    // Keys that differ in their low 14 bits unless the numbers are equal.
    static std::uint64_t keyOf(int n) { return 0x1234000000000000ull + 7 * n + 1; }
    // Plays a move word and gives the new entry the key.
    void push(Move move, std::uint64_t key) {
        // The key is set after pushState and before recordRepetition, so the comparison and the
        // count use the chosen key.
        stack->pushState(move);
        stack->current().positionKey = key;
        stack->recordRepetition();
    }
    std::unique_ptr<StateStack> stack;
};

const Move KNIGHT_OUT = encodeMove(W_KNIGHT, 6, 21);
const Move PAWN_PUSH = encodeMove(W_PAWN, 12, 20);
const Move CAPTURE = encodeMove(W_KNIGHT, 21, 36, B_PAWN);

TEST_F(RepetitionTest, SamePositionFourPliesLaterIsFlagged) {
    push(KNIGHT_OUT, keyOf(1));
    push(KNIGHT_OUT, keyOf(2));
    push(KNIGHT_OUT, keyOf(3));
    // The fourth ply returns to the root's key and the clock of 4 still reaches it, so it is
    // flagged and its slot counts 2.
    push(KNIGHT_OUT, keyOf(0));
    EXPECT_EQ(stack->current().repetitionFlag, 1);
    EXPECT_EQ(stack->current().halfmoveClock, 4);
    EXPECT_EQ(stack->repetitionCounts[keyOf(0) & REPETITION_MASK], 2);
}

TEST_F(RepetitionTest, PositionTwoPliesBackIsNeverCompared) {
    push(KNIGHT_OUT, keyOf(1));
    // A position two plies back is not looked at, so this return stays unflagged.
    push(KNIGHT_OUT, keyOf(0));
    EXPECT_EQ(stack->current().repetitionFlag, 0);
}

TEST_F(RepetitionTest, PawnMoveOrCaptureInBetweenEndsTheReach) {
    for (const Move reset : {PAWN_PUSH, CAPTURE}) {
        // Calling SetUp again gives each move its own fresh stack.
        SetUp();
        push(KNIGHT_OUT, keyOf(1));
        // The pawn move or capture sets the clock to 0, so the later search stops there and never
        // reaches the root.
        push(reset, keyOf(2));
        EXPECT_EQ(stack->current().halfmoveClock, 0);
        push(KNIGHT_OUT, keyOf(3));
        push(KNIGHT_OUT, keyOf(0));
        EXPECT_EQ(stack->current().repetitionFlag, 0);
    }
}

TEST_F(RepetitionTest, SharedLowBitsAloneAreNoRepetition) {
    push(KNIGHT_OUT, keyOf(1));
    push(KNIGHT_OUT, keyOf(2));
    push(KNIGHT_OUT, keyOf(3));
    // Flipping bit 40 keeps the low 14 bits and thus the count slot, but the full keys differ and
    // no repetition is found.
    push(KNIGHT_OUT, keyOf(0) ^ (std::uint64_t{1} << 40)); // same slot, other key
    EXPECT_EQ(stack->current().repetitionFlag, 0);
}

TEST_F(RepetitionTest, PushCarriesStateAndRemovesTheOldEnPassantKey) {
    StateEntry &first = stack->entries[0];
    first.epSquare = sq("e3");
    first.castlingRights = 5;
    first.endgameId = KRK;
    first.halfmoveClock = 7;
    first.materialKey = 11;
    first.pawnKingKey = 13;
    const std::uint64_t before = first.positionKey;
    stack->pushState(KNIGHT_OUT);
    const StateEntry &next = stack->current();
    // The old en passant square lapses, so its key leaves the position key.
    EXPECT_EQ(next.positionKey, before ^ sharedBoard().zobristKeys[EP_KEYS + sq("e3")]);
    EXPECT_EQ(next.epSquare, NO_SQUARE);
    EXPECT_EQ(next.castlingRights, 5);
    EXPECT_EQ(next.endgameId, KRK);
    EXPECT_EQ(next.halfmoveClock, 8);
    EXPECT_EQ(next.materialKey, 11u);
    EXPECT_EQ(next.pawnKingKey, 13u);
    EXPECT_EQ(next.lastMove, KNIGHT_OUT);
    // A null move counts neither as a pawn move nor as a capture.
    stack->pushState(0);
    EXPECT_EQ(stack->current().halfmoveClock, 9);
}

TEST_F(RepetitionTest, CountsSaturateInsteadOfWrapping) {
    const std::uint64_t key = keyOf(0);
    // 300 pushes of one key would go past what an 8-bit count can hold.
    for (int i = 0; i < 300; ++i)
        push(KNIGHT_OUT, key);
    std::uint8_t &count = stack->repetitionCounts[key & REPETITION_MASK];
    EXPECT_EQ(count, REPETITION_COUNT_LIMIT);
    EXPECT_EQ(stack->current().repetitionFlag, 1);
    for (int i = 0; i < 300; ++i)
        stack->popState();
    EXPECT_EQ(stack->top, 0);
    // Still marked as shared: the count never wraps to a small number that
    // would hide a repetition.
    EXPECT_EQ(count, REPETITION_COUNT_LIMIT);
    // After the pops the root again holds the key, so the fourth push below finds it four plies
    // back.
    push(KNIGHT_OUT, keyOf(1));
    push(KNIGHT_OUT, keyOf(2));
    push(KNIGHT_OUT, keyOf(3));
    push(KNIGHT_OUT, key);
    EXPECT_EQ(stack->current().repetitionFlag, 1);
}

TEST_F(RepetitionTest, PopTakesTheCountBack) {
    push(KNIGHT_OUT, keyOf(1));
    EXPECT_EQ(stack->repetitionCounts[keyOf(1) & REPETITION_MASK], 1);
    stack->popState();
    // Popping takes back the count that recordRepetition added.
    EXPECT_EQ(stack->repetitionCounts[keyOf(1) & REPETITION_MASK], 0);
    EXPECT_EQ(stack->top, 0);
}

TEST(History, SetUpStartsAFreshHistoryOfOneEntry) {
    Board &board = sharedBoard();
    board.setStartPosition();
    board.stateStack->pushState(KNIGHT_OUT);
    board.stateStack->recordRepetition();
    // A new set-up drops the pushed entry and its count, leaving only the root counted.
    board.setStartPosition();
    EXPECT_EQ(board.stateStack->top, 0);
    int total = 0;
    for (const std::uint8_t count : board.stateStack->repetitionCounts)
        total += count;
    EXPECT_EQ(total, 1);
    EXPECT_EQ(
        board.stateStack->repetitionCounts[board.currentState().positionKey & REPETITION_MASK], 1);

    // resetHistory empties the stack to a zero root key but keeps the link to the board's key
    // table, so a later set-up gives a consistent board again.
    board.resetHistory();
    EXPECT_EQ(board.stateStack->top, 0);
    EXPECT_EQ(board.currentState().positionKey, 0u);
    EXPECT_EQ(board.stateStack->keys, &board.zobristKeys);
    board.setStartPosition();
    expectConsistent(board);
}

} // namespace
} // namespace zel
