#include "board_fixture.h"
#include "move_test_util.h"

namespace zel {
namespace {

Move whiteMove(const Board &board, const char *from, const char *to, int promotion = 0) {
    return encodeMove(board.squares[sq(from)], sq(from), sq(to), board.squares[sq(to)], promotion);
}

TEST(AttackTests, SquareBehindTheKingOnASliderLineIsAttacked) {
    Board &board = boardAt("4k3/8/8/8/8/8/8/r3K3 w - - 0 1");
    EXPECT_TRUE(board.isAttackedByBlack(sq("f1")));
    EXPECT_TRUE(board.isAttackedByBlack(sq("d1")));
    EXPECT_FALSE(board.isAttackedByBlack(sq("f2")));
    EXPECT_EQ(board.isInCheck(), 1);

    Board &mirror = boardAt("4k2R/8/8/8/8/8/8/4K3 b - - 0 1");
    EXPECT_TRUE(mirror.isAttackedByWhite(sq("d8")));
    EXPECT_TRUE(mirror.isAttackedByWhite(sq("a8")));
    EXPECT_FALSE(mirror.isAttackedByWhite(sq("d7")));
}

TEST(AttackTests, EachAttackerKind) {
    const struct {
        const char *fen;
        const char *square;
        bool byWhite;
        bool byBlack;
    } cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e2", true, false}, // king
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e7", false, true},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e5", false, false},
        {"4k3/8/8/8/3N4/8/8/4K3 w - - 0 1", "e6", true, false}, // knight
        {"4k3/8/8/8/3P4/8/8/4K3 w - - 0 1", "e5", true, false}, // pawn, forward only
        {"4k3/8/8/8/3P4/8/8/4K3 w - - 0 1", "d5", false, false},
        {"4k3/8/8/8/3P4/8/8/4K3 w - - 0 1", "e3", false, false},
        {"4k3/8/8/3p4/8/8/8/4K3 w - - 0 1", "e4", false, true},
        {"4k3/8/8/3p4/8/8/8/4K3 w - - 0 1", "e6", false, false},
        {"4k3/8/8/8/8/8/1B6/4K3 w - - 0 1", "g7", true, false},    // bishop
        {"4k3/8/8/8/3P4/8/1B6/4K3 w - - 0 1", "g7", false, false}, // blocked
        {"4k3/8/8/8/8/8/8/Q3K3 w - - 0 1", "a8", true, false},     // queen as rook
        {"4k3/8/8/8/8/8/8/Q3K3 w - - 0 1", "h8", true, false},     // queen as bishop
        {"4k3/8/8/8/q7/8/8/4K3 w - - 0 1", "d7", false, true},
    };
    for (const auto &c : cases) {
        const Board &board = boardAt(c.fen);
        EXPECT_EQ(board.isAttackedByWhite(sq(c.square)), c.byWhite) << c.fen << " " << c.square;
        EXPECT_EQ(board.isAttackedByBlack(sq(c.square)), c.byBlack) << c.fen << " " << c.square;
    }
}

TEST(AttackTests, CheckIgnoresTheEnemyKing) {
    const struct {
        const char *fen;
        int inCheck;
    } cases[] = {
        {"8/8/8/8/8/8/8/K6k w - - 0 1", 0},      {"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", 1},
        {"4k3/8/8/8/8/8/4p3/4K3 w - - 0 1", 0}, // a pawn in front gives no check
        {"4k3/8/8/8/8/5n2/8/4K3 w - - 0 1", 1},  {"4k3/8/8/8/7b/8/8/4K3 w - - 0 1", 1},
        {"4k3/8/8/8/7b/6P1/8/4K3 w - - 0 1", 0}, {"4k3/4r3/8/8/8/8/8/4K3 w - - 0 1", 1},
        {"4k3/8/8/8/8/8/8/4K2q w - - 0 1", 1},   {"4k3/8/8/8/8/8/8/4K2Q b - - 0 1", 0},
        {"4k3/8/8/8/8/8/8/Q3K3 b - - 0 1", 0},   {"4k3/8/8/8/8/8/8/4Q1K1 b - - 0 1", 1},
        {"4k3/8/3P4/8/8/8/8/4K3 b - - 0 1", 0},  {"4k3/3P4/8/8/8/8/8/4K3 b - - 0 1", 1},
    };
    for (const auto &c : cases) {
        const Board &board = boardAt(c.fen);
        EXPECT_EQ(board.isInCheck(), c.inCheck) << c.fen;
        EXPECT_EQ(board.currentState().inCheck, c.inCheck) << c.fen;
    }
}

TEST(AttackTests, TheEnemyKingGivesNoCheck) {
    // Kings side by side: no FEN is accepted for it, so the men are put down directly.
    Board &board = boardAt("8/8/8/8/8/8/8/K6k w - - 0 1");
    board.squares[sq("h1")] = NO_PIECE;
    board.squares[sq("b1")] = B_KING;
    board.initFromSquares(0, NO_SQUARE, 0);
    EXPECT_EQ(board.isInCheck(), 0);
    EXPECT_EQ(board.currentState().inCheck, 0);
    EXPECT_TRUE(board.isAttackedByBlack(sq("a2")));
    board.setStartPosition();
}

TEST(AttackTests, ExposureToSliders) {
    // White king e1, White knight e2 pinned by the rook on e8.
    const Board &board = boardAt("k3r3/8/8/8/8/8/4N3/4K3 w - - 0 1");
    EXPECT_TRUE(board.isExposedToBlackSliders(sq("e1"), sq("e2"), sq("c3")));
    EXPECT_FALSE(board.isExposedToBlackSliders(sq("e1"), sq("e2"), sq("e5"))); // stays on the line
    // A piece landing on the slider's own square does not count it.
    EXPECT_FALSE(board.isExposedToBlackSliders(sq("e1"), sq("e2"), sq("e8")));

    const Board &black = boardAt("4k3/3p4/8/1B6/8/8/8/4K3 b - - 0 1");
    EXPECT_TRUE(black.isExposedToWhiteSliders(sq("e8"), sq("d7"), sq("d6")));
    EXPECT_TRUE(black.isExposedToWhiteSliders(sq("e8"), sq("d7"), sq("d5")));
    EXPECT_FALSE(black.isExposedToWhiteSliders(sq("e8"), sq("d7"), sq("c6")));
}

TEST(GivesCheck, DirectDiscoveredAndTheBlindSpots) {
    {
        // Promotion is tested as a pawn: e8=Q would check along the rank, but 0.
        const Board &board = boardAt("k7/4P3/8/8/8/8/8/4K3 w - - 0 1");
        EXPECT_EQ(board.givesCheckWhite(whiteMove(board, "e7", "e8", PROMOTE_QUEEN)), 0);
    }
    {
        // A knight move uncovers the rook on the king's file.
        const Board &board = boardAt("4k3/8/8/8/4N3/8/8/K3R3 w - - 0 1");
        EXPECT_EQ(board.givesCheckWhite(whiteMove(board, "e4", "c3")), 2);
        // The knight landing on f6 checks directly: 1 comes first.
        EXPECT_EQ(board.givesCheckWhite(whiteMove(board, "e4", "f6")), 1);
        EXPECT_EQ(board.givesCheckWhite(whiteMove(board, "a1", "b1")), 0);
    }
    {
        const Board &board = boardAt("4k3/8/8/8/8/8/8/4KB2 w - - 0 1");
        EXPECT_EQ(board.givesCheckWhite(whiteMove(board, "f1", "b5")), 1);
        EXPECT_EQ(board.givesCheckWhite(whiteMove(board, "f1", "c4")), 0);
    }
    {
        // Castling short: the rook's attack is taken from f1 on the occupancy
        // before the move, where the king on e1 still blocks the way to b1.
        const Board &board = boardAt("8/8/8/8/8/8/8/1k2K2R w K - 0 1");
        EXPECT_EQ(board.givesCheckWhite(encodeMove(W_KING, sq("e1"), sq("g1"))), 0);
        const Board &up = boardAt("5k2/8/8/8/8/8/8/4K2R w K - 0 1");
        EXPECT_EQ(up.givesCheckWhite(encodeMove(W_KING, sq("e1"), sq("g1"))), 1);
        const Board &queenSide = boardAt("3k4/8/8/8/8/8/8/R3K3 w Q - 0 1");
        EXPECT_EQ(queenSide.givesCheckWhite(encodeMove(W_KING, sq("e1"), sq("c1"))), 1);
    }
    {
        // En passant takes two men off the fifth rank and uncovers the rook,
        // although the from-square lies on no line of the king.
        const Board &board = boardAt("8/8/8/R2pP2k/8/8/8/K7 w - d6 0 1");
        const Move ep = encodeMove(W_PAWN, sq("e5"), sq("d6"), B_PAWN, 0, true);
        EXPECT_EQ(board.givesCheckWhite(ep), 2);
        EXPECT_EQ(board.givesCheckWhite(whiteMove(board, "e5", "e6")), 0);
    }
    {
        // Black: the knight on c3 shields the White king from the queen on a5.
        const Board &board = boardAt("4k3/8/8/q7/8/2n5/8/4K3 b - - 0 1");
        EXPECT_EQ(board.givesCheckBlack(encodeMove(B_KNIGHT, sq("c3"), sq("e4"))), 2);
        EXPECT_EQ(board.givesCheckBlack(encodeMove(B_QUEEN, sq("a5"), sq("a6"))), 0);
        EXPECT_EQ(board.givesCheckBlack(encodeMove(B_QUEEN, sq("a5"), sq("e5"))), 1);
        EXPECT_EQ(board.givesCheckBlack(encodeMove(B_PAWN, sq("e3"), sq("e2"))), 0);
    }
}

TEST(MoveAttacksSquare, FromItsToSquareOrByOpeningALine) {
    {
        const Board &board = boardAt("4k3/8/8/8/8/8/8/2B1K3 w - - 0 1");
        EXPECT_TRUE(board.moveAttacksSquare(whiteMove(board, "c1", "e3"), sq("h6")));
        EXPECT_TRUE(board.moveAttacksSquare(whiteMove(board, "c1", "e3"), sq("a7")));
        EXPECT_FALSE(board.moveAttacksSquare(whiteMove(board, "c1", "e3"), sq("e4")));
    }
    {
        // The from-square lies between the square and a rook on the file; the
        // men in between are not looked at.
        const Board &board = boardAt("r3k3/8/8/n7/8/N7/8/R3K3 w - - 0 1");
        EXPECT_TRUE(board.moveAttacksSquare(whiteMove(board, "a3", "c4"), sq("a1")));
        EXPECT_TRUE(board.moveAttacksSquare(whiteMove(board, "a3", "c4"), sq("a8")));
        EXPECT_FALSE(board.moveAttacksSquare(whiteMove(board, "a3", "c4"), sq("h3")));
    }
    {
        // Castling: the king's steps from g1 and the rook from f1.
        const Board &board = boardAt("4k3/8/8/8/8/8/8/4K2R w K - 0 1");
        const Move castle = encodeMove(W_KING, sq("e1"), sq("g1"));
        EXPECT_TRUE(board.moveAttacksSquare(castle, sq("h2")));
        EXPECT_TRUE(board.moveAttacksSquare(castle, sq("f7")));
        EXPECT_FALSE(board.moveAttacksSquare(castle, sq("e7")));
        const Board &black = boardAt("r3k3/8/8/8/8/8/8/4K3 b q - 0 1");
        const Move castleLong = encodeMove(B_KING, sq("e8"), sq("c8"));
        EXPECT_TRUE(black.moveAttacksSquare(castleLong, sq("d2")));
        EXPECT_TRUE(black.moveAttacksSquare(castleLong, sq("b7")));
    }
    {
        const Board &board = boardAt("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
        EXPECT_FALSE(board.moveAttacksSquare(encodeMove(0, sq("a1"), sq("b2")), sq("c3")));
        EXPECT_TRUE(board.moveAttacksSquare(encodeMove(B_PAWN, sq("d5"), sq("d4")), sq("e3")));
        EXPECT_FALSE(board.moveAttacksSquare(encodeMove(B_PAWN, sq("d5"), sq("d4")), sq("e5")));
    }
}

TEST(AttackTests, CheckFlagAgreesWithTheAttackTestOnTheKingSquare) {
    // The check test skips the slider lookups when no enemy slider shares a
    // line with the king; the attack test on the king's square always looks.
    movetest::forEachWalkedPosition(sharedBoard(), [](Board &board) {
        const int king = board.kingSquares[board.sideToMove];
        const bool attacked = board.sideToMove == WHITE ? board.isAttackedByBlack(king)
                                                        : board.isAttackedByWhite(king);
        EXPECT_EQ(board.isInCheck(), attacked ? 1 : 0) << toFen(board);
    });
}

} // namespace
} // namespace zel
