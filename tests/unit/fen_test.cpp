#include "board_fixture.h"

#include "board/move_text.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace zel {
namespace {

const char *const START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

TEST(Fen, RoundTripsThroughTheBoard) {
    const char *const fens[] = {
        START_FEN,
        "r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6 0 1",
        "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k3/8/8/8/8/8/8/4K2R w Kq - 12 40",
        "4k3/8/8/8/8/8/8/R3K3 b Q - 3 57",
        "8/8/8/8/8/8/8/K6k b - - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "8/P7/8/8/8/8/7p/K6k w - - 0 300",
    };
    Board &board = sharedBoard();
    for (const char *fen : fens) {
        ASSERT_EQ(setFen(board, fen), 0) << fen;
        EXPECT_EQ(toFen(board), fen);
        EXPECT_EQ(board.stateStack->top, 0);
        expectConsistent(board);
    }
}

TEST(Fen, StartFenSetsUpTheStartPosition) {
    Board &board = boardAt(START_FEN);
    const StateEntry &state = board.currentState();
    EXPECT_EQ(state.castlingRights, 15);
    EXPECT_EQ(state.epSquare, NO_SQUARE);
    EXPECT_EQ(state.halfmoveClock, 0);
    EXPECT_EQ(board.gamePly, 0);
    const std::uint64_t key = state.positionKey;
    board.setStartPosition();
    EXPECT_EQ(board.currentState().positionKey, key);
}

TEST(Fen, ShapeTest) {
    const struct {
        const char *text;
        int result;
    } cases[] = {
        {START_FEN, 0},
        {"8/8/8/8/8/8/8/K6k w", 0},
        {"8/8/8/8/8/8/8/K6k b", 0},
        {"", -1},
        {"8/8/8/8/8/8/8/K6k", -1},   // one field
        {"8/8/8/8/8/8/8/K6k x", -1}, // side neither w nor b
        {"8/8/8/8/8/8/8/K6k W", -1},
        {"8/8/8/8/8/8/8/K6k ww", -1},
        {"8/8/8/8/8/8/K6k w", -1},     // six "/"
        {"8/8/8/8/8/8/8/8/K6k w", -1}, // eight "/"
        {"8/8/8/8/8/8/8/K5Kk w", -1},  // two White kings
        {"8/8/8/8/8/8/8/K5kk w", -1},  // two Black kings
        {"8/8/8/8/8/8/8/7K w", -1},    // no Black king
        {"8/8/8/8/8/8/8/K6kx w", 0},   // nothing after the 64th square is looked at
        {"8/8/8/8/8/8/8/K5k w", 0},    // one square short: passes the shape test
        {"8/8/8/8/8/8/8/K5X1k w", -1}, // not a FEN character
        {"8/8/8/8/8/8/8/K0k5 w", -1},  // "0" is no count
        {"rnb/qkbnrpppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", -1}, // "/" after the third square
        {"/8/8/8/8/8/8/K6k w", 0}, // "/" at a rank's start; the walk ends short
    };
    for (const auto &c : cases)
        EXPECT_EQ(checkFen(c.text), c.result) << '"' << c.text << '"';
}

TEST(Fen, TwoFieldsAreEnough) {
    Board &board = boardAt("8/8/8/8/8/8/8/K6k w");
    const StateEntry &state = board.currentState();
    EXPECT_EQ(state.castlingRights, 0);
    EXPECT_EQ(state.epSquare, NO_SQUARE);
    EXPECT_EQ(state.halfmoveClock, 0);
    EXPECT_EQ(board.gamePly, 0);
    EXPECT_EQ(toFen(board), "8/8/8/8/8/8/8/K6k w - - 0 1");
    EXPECT_EQ(boardAt("8/8/8/8/8/8/8/K6k b").gamePly, 0);
}

TEST(Fen, MoveNumberAndClock) {
    const struct {
        const char *fen;
        int gamePly;
        int clock;
    } cases[] = {
        {"8/8/8/8/8/8/8/K6k w - - 40 10", 18, 18}, // the clock is at most the game ply
        {"8/8/8/8/8/8/8/K6k w - - 40 30", 58, 40},
        {"8/8/8/8/8/8/8/K6k b - - 3 10", 19, 3},
        {"8/8/8/8/8/8/8/K6k w - - 5", 0, 0}, // without a move number the clock is 0
        {"8/8/8/8/8/8/8/K6k w - - -4 10", 18, 0},
        {"8/8/8/8/8/8/8/K6k w - - x 10", 18, 0},
        {"8/8/8/8/8/8/8/K6k w - - 0 0", 0, 0},
        {"8/8/8/8/8/8/8/K6k b - - 0 -7", 1, 0},
        {"8/8/8/8/8/8/8/K6k w - - 7 300", 598, 7},
        {"8/8/8/8/8/8/8/K6k w - - 7 301", 600, 7},
        {"8/8/8/8/8/8/8/K6k w - - 700 5000", 600, 600}, // capped
        {"8/8/8/8/8/8/8/K6k b - - 0 2147483647", 600, 0},
        {"8/8/8/8/8/8/8/K6k b - - 0 99999999999", 0, 0}, // not a number: absent
        {"8/8/8/8/8/8/8/K6k b - - 4 abc", 0, 0},
        {"8/8/8/8/8/8/8/K6k b - - 4 12abc", 23, 4},
    };
    for (const auto &c : cases) {
        Board &board = boardAt(c.fen);
        EXPECT_EQ(board.gamePly, c.gamePly) << c.fen;
        EXPECT_EQ(board.currentState().halfmoveClock, c.clock) << c.fen;
    }
}

TEST(Fen, CastlingRightsNeedKingAndRookAtHome) {
    const struct {
        const char *fen;
        int rights;
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 15},
        {"r3k2r/8/8/8/8/8/8/R3K2R w qkQK - 0 1", 15}, // any order
        {"r3k2r/8/8/8/8/8/8/R3K2R w -KxQ - 0 1", 3},  // other characters add nothing
        {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", 0},
        {"r3k2r/8/8/8/8/8/8/R3K1R1 w KQkq - 0 1", 14}, // no rook on h1
        {"r3k2r/8/8/8/8/8/8/1R2K2R w KQkq - 0 1", 13}, // no rook on a1
        {"r3k2r/8/8/8/8/8/8/R2K3R w KQkq - 0 1", 12},  // king off e1
        {"r3k3/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 11},   // no rook on h8
        {"4k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 7},    // no rook on a8
        {"r4k1r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 3},   // king off e8
        {"r3k2r/8/8/8/8/8/8/R3K2B w KQkq - 0 1", 14},  // a bishop is no rook
        {"r3k2R/8/8/8/8/8/8/R3K3 b KQkq - 0 1", 10},   // a White rook on h8 is not Black's
    };
    for (const auto &c : cases)
        EXPECT_EQ(boardAt(c.fen).currentState().castlingRights, c.rights) << c.fen;
}

TEST(Fen, EnPassantSquareOnlyWhereAPawnCanTake) {
    const struct {
        const char *fen;
        const char *expected; // the en-passant field toFen writes
    } cases[] = {
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "d6"},
        {"4k3/8/8/2Pp4/8/8/8/4K3 w - d6 0 1", "d6"},  // the taker on the other side
        {"4k3/8/8/3p4/8/8/8/4K3 w - d6 0 1", "-"},    // no White pawn beside
        {"4k3/8/8/3pN3/8/8/8/4K3 w - d6 0 1", "-"},   // a knight beside is no taker
        {"4k3/8/8/3Pp3/8/8/8/4K3 w - d6 0 1", "-"},   // the pawn on d5 is White's
        {"4k3/3p4/8/3pP3/8/8/8/4K3 w - d6 0 1", "-"}, // d7 occupied: no double step
        {"4k3/8/3n4/3pP3/8/8/8/4K3 w - d6 0 1", "-"}, // d6 occupied
        {"4k3/8/8/3pP3/8/8/8/4K3 b - d6 0 1", "-"},   // rank 6 with Black to move
        {"4k3/8/8/8/3pP3/8/8/4K3 w - e3 0 1", "-"},   // rank 3 with White to move
        {"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", "e3"},
        {"4k3/8/8/8/4Pp2/8/8/4K3 b - e3 0 1", "e3"},
        {"4k3/8/8/8/P6p/8/8/4K3 b - a3 0 1", "-"}, // h4 is no neighbour of a4
        {"4k3/8/8/Pp6/8/8/8/4K3 w - b6 0 1", "b6"},
        {"4k3/8/8/pP6/8/8/8/4K3 w - a6 0 1", "a6"},
        {"4k3/8/8/6pP/8/8/8/4K3 w - g6 0 1", "g6"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", "-"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d 0 1", "-"},      // shorter than two characters
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6xyz 0 1", "d6"}, // further characters ignored
    };
    Board &board = sharedBoard();
    for (const auto &c : cases) {
        ASSERT_EQ(setFen(board, c.fen), 0) << c.fen;
        const std::string fen = toFen(board);
        const std::size_t field = fen.find(' ', fen.find(' ', fen.find(' ') + 1) + 1) + 1;
        EXPECT_EQ(fen.substr(field, fen.find(' ', field) - field), c.expected) << c.fen;
        expectConsistent(board);
    }
    // An en-passant square no pawn can use leaves the key of the same position without it.
    const std::uint64_t without =
        boardAt("4k3/8/8/3p4/8/8/8/4K3 w - - 0 1").currentState().positionKey;
    EXPECT_EQ(boardAt("4k3/8/8/3p4/8/8/8/4K3 w - d6 0 1").currentState().positionKey, without);
}

// The position every rejection must leave standing: rights, en-passant
// square, clock, move number and the moves played since included.
const char *const PREVIOUS_FEN = "r3k2r/8/8/8/3pP3/8/8/R3K2R b Kq e3 7 21";

TEST(Fen, RejectedTextsLeaveThePreviousPositionWhole) {
    const char *const rejected[] = {
        // Shape.
        "",
        "8/8/8/8/8/8/8/K6k",
        "8/8/8/8/8/8/8/K5Kk w",
        // Placement one square short.
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN w KQkq - 0 1",
        "/8/8/8/8/8/8/K6k w",
        // En-passant field of another shape.
        "4k3/8/8/3pP3/8/8/8/4K3 w - e4 0 1",
        "4k3/8/8/3pP3/8/8/8/4K3 w - x6 0 1",
        "4k3/8/8/3pP3/8/8/8/4K3 w - 66 0 1",
        "4k3/8/8/3pP3/8/8/8/4K3 w - D6 0 1",
        // The side not to move in check.
        "4k3/8/8/8/8/8/8/4R1K1 w - - 0 1",
        "4k3/8/8/8/1q6/8/8/4K3 b - - 0 1",
        // A king written after the 64th square is never placed.
        "8/8/8/8/8/8/8/7Kk w - - 0 1",
        "8/8/8/8/8/8/8/K7k w - - 0 1",
        "k7/8/8/8/8/8/8/8K w - - 0 1",
        // Material no game can reach.
        "4k3/8/8/8/8/P7/PPPPPPPP/RNBQKBNR w - - 0 1",  // nine pawns
        "rnbqkbnr/pppppppp/p7/8/8/8/8/4K3 w - - 0 1",  // nine Black pawns
        "4k3/8/8/8/8/N7/PPPPPPPP/RNBQKBNR w - - 0 1",  // 17 men
        "4k3/8/8/8/8/QQ6/PPPPPPP1/RNBQKBNR w - - 0 1", // two promoted queens, one pawn missing
        "P3k3/8/8/8/8/8/8/4K3 w - - 0 1",              // pawn on rank 8
        "p3k3/8/8/8/8/8/8/4K3 w - - 0 1",
        "4k3/8/8/8/8/8/8/4K2p w - - 0 1", // pawn on rank 1
        "4k3/8/8/8/8/8/8/P3K3 b - - 0 1",
    };
    // Rook moves played after the set-up: the position after the first move
    // comes back after the fifth, so the history holds a repetition.
    const char *const played[] = {"h8g8", "a1b1", "g8h8", "b1a1", "h8g8"};
    Board &board = sharedBoard();
    for (const char *fen : rejected) {
        ASSERT_EQ(setFen(board, PREVIOUS_FEN), 0);
        std::vector<Move> moves;
        for (const char *text : played) {
            moves.push_back(textToMove(board.squares, text));
            board.makeMove(moves.back());
        }
        const std::string before = toFen(board);
        std::vector<std::uint64_t> keys;
        for (int i = 0; i <= board.stateStack->top; ++i)
            keys.push_back(board.stateStack->entries[i].positionKey);
        const std::vector<std::uint8_t> counts(std::begin(board.stateStack->repetitionCounts),
                                               std::end(board.stateStack->repetitionCounts));
        ASSERT_NE(board.currentState().repetitionFlag, 0);

        EXPECT_EQ(setFen(board, fen), -1) << fen;
        EXPECT_EQ(toFen(board), before) << fen;
        EXPECT_EQ(board.gamePly, 46) << fen;
        ASSERT_EQ(board.stateStack->top, 5) << fen;
        for (int i = 0; i <= 5; ++i)
            EXPECT_EQ(board.stateStack->entries[i].positionKey, keys[i]) << fen << " " << i;
        EXPECT_TRUE(std::equal(counts.begin(), counts.end(), board.stateStack->repetitionCounts))
            << fen;
        EXPECT_NE(board.currentState().repetitionFlag, 0) << fen;
        expectConsistent(board);
        // The history goes on from there: taking the moves back reaches the set-up.
        for (auto move = moves.rbegin(); move != moves.rend(); ++move)
            board.unmakeMove(*move);
        EXPECT_EQ(toFen(board), PREVIOUS_FEN) << fen;
    }
}

TEST(Fen, MaterialAGameCanReachIsAccepted) {
    const char *const accepted[] = {
        "4k3/8/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1",  // 16 men
        "4k3/8/8/8/8/8/8/RRRK1RRR w - - 0 1",         // four promoted rooks, eight pawns missing
        "4k3/8/8/8/8/QQ6/PPPPPP2/RNBQKBNR w - - 0 1", // two promoted queens, two pawns missing
        "4k3/8/8/8/8/8/1PBB4/2B1K3 w - - 0 1",        // a third bishop, seven pawns missing
        "rnbqkbnr/pppppppp/8/8/8/8/8/4K3 b - - 0 1",
    };
    for (const char *fen : accepted)
        EXPECT_EQ(setFen(sharedBoard(), fen), 0) << fen;
}

} // namespace
} // namespace zel
