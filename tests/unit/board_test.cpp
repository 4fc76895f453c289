/*
 * Tests the board's construction, derived counts, castling-right helpers, colour flip, left-right
 * mirror, piece-list set-up and position validity, mostly on the one shared board from the
 * fixture, which each test sets to its own position first. After a change of position,
 * expectConsistent rebuilds bitboards, counts, king squares and keys from the square array and
 * compares them with the board's fields. placeRaw fills the squares straight from a FEN placement
 * with no checks, so positions with missing, doubled or touching kings can be put down and judged
 * by isValidPosition. Tests that leave such a board behind restore the start position before they
 * end.
 */
#include "board_fixture.h"

#include <cstring>
#include <memory>

namespace zel {
namespace {

TEST(Board, ConstructionSetsUpTheStartPosition) {
    // A board of its own, on the heap like the engine's: construction is what is tested.
    const auto owned = std::make_unique<Board>();
    const Board &board = *owned;
    // The start position has 32 men and 7 officers a side (two knights, two bishops, two rooks and
    // a queen), and sq puts e1 at 4 and e8 at ('e'-'a') + 8*7 = 60.
    EXPECT_EQ(board.pieceCounts[MEN_COUNT], 32);
    EXPECT_EQ(board.pieceCounts[OFFICER_WHITE], 7);
    EXPECT_EQ(board.pieceCounts[OFFICER_BLACK], 7);
    EXPECT_EQ(board.kingSquares[WHITE], 4);
    EXPECT_EQ(board.kingSquares[BLACK], 60);
    EXPECT_EQ(board.sideToMove, WHITE);
    EXPECT_EQ(board.gamePly, 0);
    const StateEntry &state = board.currentState();
    EXPECT_EQ(state.endgameId, UNKNOWN);
    EXPECT_EQ(state.castlingRights, ALL_CASTLING);
    EXPECT_EQ(state.epSquare, NO_SQUARE);
    EXPECT_EQ(state.halfmoveClock, 0);
    EXPECT_EQ(state.inCheck, 0);
    EXPECT_EQ(state.lastMove, 0u);
    // The state stack starts at entry 0 and points at this board's own Zobrist keys, not at
    // another board's.
    EXPECT_EQ(board.stateStack->top, 0);
    EXPECT_EQ(board.stateStack->keys, &board.zobristKeys);
    EXPECT_EQ(toFen(board), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    // Construction allocates every ply's move list, and each starts empty.
    for (const auto &list : board.plyMoveLists) {
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count, 0);
    }
    expectConsistent(board);
}

TEST(Board, CountsByCodeAndBySide) {
    const Board &board = boardAt("4k3/pp3ppp/2n5/8/8/2B5/P4PPP/R2QK1N1 w - - 0 1");
    // White pawns stand on a2, f2, g2 and h2, giving 4; Black's on a7, b7, f7, g7 and h7 give 5.
    EXPECT_EQ(board.countOf(W_PAWN), 4);
    EXPECT_EQ(board.countOf(B_PAWN), 5);
    EXPECT_EQ(board.countOf(B_KNIGHT), 1);
    EXPECT_EQ(board.countOf(W_QUEEN), 1);
    EXPECT_EQ(board.countOf(B_QUEEN), 0);
    // Each side's counts are indexed by kind, the same for both colours.
    for (int side = WHITE; side <= BLACK; ++side)
        for (int kind = KIND_PAWN; kind <= KIND_KING; ++kind)
            EXPECT_EQ(board.sideCounts(side)[kind], board.countOf(codeOf(kind, side)))
                << side << " " << kind;
}

TEST(Board, CastlingRightTests) {
    EXPECT_TRUE(Board::hasWhiteKingside(CASTLE_WHITE_KING));
    EXPECT_FALSE(Board::hasWhiteKingside(ALL_CASTLING ^ CASTLE_WHITE_KING));
    // The literal values fix the bit layout: White queenside 2, Black kingside 4, Black queenside
    // 8; 7 holds the three lower bits but not 8, so the last check is false.
    EXPECT_TRUE(Board::hasWhiteQueenside(2));
    EXPECT_TRUE(Board::hasBlackKingside(4));
    EXPECT_TRUE(Board::hasBlackQueenside(8));
    EXPECT_FALSE(Board::hasBlackQueenside(7));
}

TEST(Board, FlipSwapsColoursSideRightsAndEnPassant) {
    Board &board = boardAt("rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3");
    const StateEntry before = board.currentState();
    int squaresBefore[64];
    std::memcpy(squaresBefore, board.squares, sizeof squaresBefore);
    ASSERT_EQ(before.epSquare, sq("e3"));

    // Flipping turns the White pawn on e4 into a Black pawn on e5 and the en-passant square e3
    // into e6; with all four rights set, the swapped rights are again 15.
    EXPECT_TRUE(board.flipBoard());
    EXPECT_EQ(board.sideToMove, WHITE);
    EXPECT_EQ(board.currentState().epSquare, sq("e6"));
    EXPECT_EQ(board.currentState().castlingRights, 15);
    EXPECT_EQ(board.gamePly, 1);
    EXPECT_EQ(board.squares[sq("e5")], B_PAWN);
    EXPECT_EQ(board.squares[sq("d1")], W_QUEEN);
    EXPECT_EQ(board.squares[sq("e8")], B_KING);
    expectConsistent(board);

    // A second flip restores the square array, the side, the en-passant square and the position
    // key exactly, while gamePly stays at 1.
    EXPECT_TRUE(board.flipBoard());
    EXPECT_EQ(0, std::memcmp(squaresBefore, board.squares, sizeof squaresBefore));
    EXPECT_EQ(board.sideToMove, BLACK);
    EXPECT_EQ(board.currentState().epSquare, sq("e3"));
    EXPECT_EQ(board.currentState().castlingRights, 15);
    EXPECT_EQ(board.currentState().positionKey, before.positionKey);
    EXPECT_EQ(board.gamePly, 1);
}

TEST(Board, FlipMapsEachRightToTheOtherSide) {
    const struct {
        const char *fen;
        int flipped;
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w K - 0 1", CASTLE_BLACK_KING},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Q - 0 1", CASTLE_BLACK_QUEEN},
        {"r3k2r/8/8/8/8/8/8/R3K2R w k - 0 1", CASTLE_WHITE_KING},
        {"r3k2r/8/8/8/8/8/8/R3K2R w q - 0 1", CASTLE_WHITE_QUEEN},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1", CASTLE_BLACK_KING | CASTLE_WHITE_QUEEN},
    };
    // Each case resets the shared board through boardAt; only the swapped rights are checked, not
    // flipBoard's return value.
    for (const auto &c : cases) {
        Board &board = boardAt(c.fen);
        board.flipBoard();
        EXPECT_EQ(board.currentState().castlingRights, c.flipped) << c.fen;
    }
}

TEST(Board, MirrorNeedsLeaveToDropCastlingRights) {
    Board &board = sharedBoard();
    board.setStartPosition();
    const std::uint64_t key = board.currentState().positionKey;
    // With castling rights present and the first argument false, mirrorBoard returns false and
    // leaves the key, the ply and the squares as they were.
    EXPECT_FALSE(board.mirrorBoard(false, false));
    EXPECT_EQ(board.currentState().positionKey, key);
    EXPECT_EQ(board.gamePly, 0);
    EXPECT_EQ(board.squares[sq("e1")], W_KING);

    // Passing true lets it swap the files, a with h and e with d, so the king goes from e1 to d1
    // and the queen from d1 to e1; the rights drop to 0, the side stays White and gamePly becomes
    // 1.
    EXPECT_TRUE(board.mirrorBoard(true, false));
    EXPECT_EQ(board.squares[sq("d1")], W_KING);
    EXPECT_EQ(board.squares[sq("e1")], W_QUEEN);
    EXPECT_EQ(board.squares[sq("d8")], B_KING);
    EXPECT_EQ(board.squares[sq("e8")], B_QUEEN);
    EXPECT_EQ(board.currentState().castlingRights, 0);
    EXPECT_EQ(board.sideToMove, WHITE);
    EXPECT_EQ(board.gamePly, 1);
    expectConsistent(board);
}

TEST(Board, MirrorMovesTheEnPassantSquareAndKeepsTheSide) {
    Board &board = boardAt("4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1");
    EXPECT_TRUE(board.mirrorBoard(false, false)); // no rights: allowed anyway
    // Files e and d swap: the Black pawn on d4 goes to e4, the White pawn on e4 to d4, the
    // en-passant square e3 to d3, and Black stays to move.
    EXPECT_EQ(toFen(board), "3k4/8/8/8/3Pp3/8/8/3K4 b - d3 0 1");

    // With the squares already exchanged by the caller only the set-up runs.
    Board &again = boardAt("r3k3/8/8/8/8/8/8/4K3 w q - 5 20");
    // With the second argument true the squares are left as given, the q right is dropped, the
    // halfmove clock 5 is kept and the move number goes from 20 to 1.
    EXPECT_TRUE(again.mirrorBoard(false, true));
    EXPECT_EQ(toFen(again), "r3k3/8/8/8/8/8/8/4K3 w - - 5 1");
}

TEST(Board, SetFromPieceListReadsAtMostSeventeenMen) {
    PieceListSetup setup{};
    setup.side = 5; // any value but 0: Black
    setup.epSquare = NO_SQUARE;
    setup.castlingRights = 0;
    // White: king and sixteen more men, no end marker.
    const int whiteSquares[17] = {4, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 5, 6, 7, 16};
    const std::uint8_t whiteKinds[17] = {6, 1, 1, 1, 1, 1, 1, 1, 1, 4, 2, 3, 5, 3, 2, 4, 2};
    for (int i = 0; i < 17; ++i) {
        setup.whiteSquares[i] = whiteSquares[i];
        setup.whiteKinds[i] = whiteKinds[i];
    }
    setup.blackSquares[0] = sq("e8");
    setup.blackKinds[0] = 6;
    setup.blackSquares[1] = sq("a7");
    setup.blackKinds[1] = 1;
    // NO_SQUARE ends Black's list, so only the king and the a7 pawn are read.
    setup.blackSquares[2] = NO_SQUARE;
    setup.blackSquares[3] = sq("h7"); // after the end marker: not read
    setup.blackKinds[3] = 5;

    Board &board = sharedBoard();
    board.setFromPieceList(setup);
    // Seventeen White men plus two Black make 19; square 16 is a3 (0 + 8*2), and its kind 2 comes
    // out as W_KNIGHT.
    EXPECT_EQ(board.pieceCounts[MEN_COUNT], 19);
    EXPECT_EQ(board.squares[sq("a3")], W_KNIGHT);
    EXPECT_EQ(board.squares[sq("h7")], NO_PIECE);
    EXPECT_EQ(board.sideToMove, BLACK);
    EXPECT_EQ(board.gamePly, 0);
    expectConsistent(board);

    // A later entry on a filled square overwrites it.
    setup.side = 0;
    setup.blackSquares[1] = sq("a3");
    board.setFromPieceList(setup);
    EXPECT_EQ(board.squares[sq("a3")], B_PAWN);
    // A side of 0 reads as White.
    EXPECT_EQ(board.sideToMove, WHITE);
}

// Puts the men of the FEN placement on the board without any check.
void placeRaw(Board &board, const char *placement, int side) {
    for (int &square : board.squares)
        square = NO_PIECE;
    int counted = 0;
    // counted is the square's place in FEN order, 0 at a8 and 63 at h1; stopping at 64 keeps
    // over-long text from writing past the array.
    for (const char *c = placement; *c && counted < 64; ++c) {
        if (*c == '/') continue;
        if (*c >= '1' && *c <= '8') {
            counted += *c - '0';
            continue;
        }
        static const std::string LETTERS = " PNBRQKpnbrqk";
        // counted 0 maps to 8*7 + 0 = 56 (a8) and 63 to 8*0 + 7 = 7 (h1); the letter's place in
        // LETTERS becomes the piece code, P giving 1 and k giving 12.
        board.squares[8 * (7 - counted / 8) + counted % 8] = static_cast<int>(LETTERS.find(*c));
        ++counted;
    }
    board.sideToMove = side;
    board.gamePly = 0;
    // Derived fields are rebuilt as in placeMen, with no rights, no en-passant square and a clock
    // of 0.
    board.initFromSquares(0, NO_SQUARE, 0);
}

TEST(Board, ValidityNeedsOneKingEachAndNoCheckOnTheSideNotToMove) {
    const struct {
        const char *placement;
        int side;
        bool valid;
    } cases[] = {
        {"4k3/8/8/8/8/8/8/4K3", WHITE, true},
        {"4k3/8/8/8/8/8/8/3KK3", WHITE, false},  // two White kings
        {"8/8/8/8/8/8/8/4K3", WHITE, false},     // no Black king
        {"4k3/8/8/8/8/8/8/8", BLACK, false},     // no White king
        {"4k3/8/8/8/8/8/8/4K2R", WHITE, true},   // rook does not reach e8
        {"4k3/8/8/8/8/8/8/4R1K1", WHITE, false}, // Black king attacked, White to move
        {"4k3/8/8/8/8/8/8/4R1K1", BLACK, true},  // the side to move may be in check
        {"4k3/8/8/8/8/8/8/4RK2", WHITE, false},
        {"4k3/3P4/8/8/8/8/8/4K3", WHITE, false}, // pawn check
        {"4k3/8/8/1B6/8/8/8/4K3", WHITE, false}, // bishop check
        {"4k3/8/2N5/8/8/8/8/4K3", WHITE, true},  // this knight does not reach e8
        {"4k3/8/3N4/8/8/8/8/4K3", WHITE, false}, // knight check
        {"4k3/8/8/8/8/8/8/Q3K3", WHITE, true},   // a1-e8 is no line
        {"4k3/4K3/8/8/8/8/8/8", WHITE, false},   // kings side by side
        {"4k3/8/8/8/1q6/8/8/4K3", WHITE, true},  // White in check with White to move
        {"4k3/8/8/8/1q6/8/8/4K3", BLACK, false}, // ... but not with Black to move
    };
    // The cases cover missing and doubled kings, touching kings, a check from each attacker kind,
    // and the same placement judged with each side to move.
    Board &board = sharedBoard();
    for (const auto &c : cases) {
        placeRaw(board, c.placement, c.side);
        EXPECT_EQ(board.isValidPosition(), c.valid) << c.placement << " side " << c.side;
    }
    // The shared board is left in a valid position, because the last case may have set up one that
    // is not.
    board.setStartPosition();
}

TEST(Board, SetUpWithoutAKingRaisesNoCheckAndFindsNoKing) {
    Board &board = sharedBoard();
    placeRaw(board, "8/8/8/8/8/8/8/4K3", BLACK);
    // With no Black king, the king square reads NO_SQUARE and no check is flagged, although Black
    // is to move.
    EXPECT_EQ(board.kingSquares[BLACK], NO_SQUARE);
    EXPECT_EQ(board.currentState().inCheck, 0);
    EXPECT_FALSE(board.isValidPosition());
    board.setStartPosition();
}

} // namespace
} // namespace zel
