// Move lists: the sort of move ordering, the membership test for moves read
// from text, the side-free key and the move-word field tests.
#include "move_test_util.h"

namespace zel::movetest {
namespace {

MoveList listOf(std::initializer_list<Move> moves) {
    MoveList list;
    for (const Move move : moves)
        list.moves[list.count++] = move;
    return list;
}

TEST(MoveList, SortIsDescendingByScoreThenWordAndStable) {
    const Move low = 100, high = 5000;
    MoveList list = listOf({low, high | 1u << 23, high, low | 2u << 23, low, high | 1u << 23});
    // The sort orders by the whole word, so bits from 23 up outrank any identity: 100|2<<23 comes
    // before 5000|1<<23, which comes before a bare 5000.
    Board::sortMoveList(list);
    EXPECT_EQ(words(list), (std::vector<Move>{low | 2u << 23, high | 1u << 23, high | 1u << 23,
                                              high, low, low}));
    MoveList empty;
    Board::sortMoveList(empty);
    EXPECT_EQ(empty.count, 0);
}

TEST(MoveList, MembershipComparesTheWholeWord) {
    Board &board = at("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    const Move push = word(board, "e2e4");
    EXPECT_TRUE(board.isAmongLegalMoves(push));
    // Bit 23 makes the word differ from the generated e2e4, and membership compares whole words,
    // so it is not found.
    EXPECT_FALSE(board.isAmongLegalMoves(push | 1u << 23));
    EXPECT_FALSE(board.isAmongLegalMoves(0));
    EXPECT_FALSE(board.isAmongLegalMoves(word(board, "e2e5")));
    EXPECT_FALSE(board.isAmongLegalMoves(word(board, "e7e5"))); // the other side's move
}

TEST(MoveList, SideFreeKeyIgnoresSideAndEnPassant) {
    Board &board = at("rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3");
    const std::uint64_t withEp = board.sideFreeKey();
    // Black to move and no en passant square, yet the key matches, so side and en passant square
    // stay out of it.
    Board &same = at("rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3");
    EXPECT_EQ(same.sideFreeKey(), withEp);
    // Dropping the castling rights changes the key, so the rights are part of it.
    Board &noRights = at("rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w - - 0 3");
    EXPECT_NE(noRights.sideFreeKey(), withEp);
}

TEST(MoveWord, FieldTests) {
    // Squares count from a1 = 0 by rank, so 36 is e5 and 43 is d6; the en passant victim sits one
    // rank behind the target, 43 - 8 = 35.
    const Move enPassant = encodeMove(W_PAWN, 36, 43, B_PAWN, 0, true); // e5xd6
    EXPECT_TRUE(isCapture(enPassant));
    EXPECT_EQ(captureSquare(enPassant), 35);                                   // d5
    // For Black the victim is one rank ahead instead: 20 + 8 = 28.
    EXPECT_EQ(captureSquare(encodeMove(B_PAWN, 27, 20, W_PAWN, 0, true)), 28); // d4xe3 takes e4
    EXPECT_EQ(captureSquare(encodeMove(W_ROOK, 0, 56, B_ROOK)), 56);
    EXPECT_TRUE(isCastling(encodeMove(W_KING, 4, 6)));
    EXPECT_TRUE(isCastling(encodeMove(B_KING, 60, 58)));
    EXPECT_FALSE(isCastling(encodeMove(W_KING, 4, 5)));
    // A pawn reaching the last rank promotes, whatever the promotion field holds.
    EXPECT_TRUE(isPromotion(encodeMove(W_PAWN, 48, 56)));        // a7-a8, knight field 0
    EXPECT_FALSE(isPromotion(encodeMove(W_PAWN, 40, 48, 0, 3))); // a6-a7 whatever the field
    EXPECT_TRUE(isPromotion(encodeMove(B_PAWN, 8, 0, W_ROOK, 2)));
}

} // namespace
} // namespace zel::movetest
