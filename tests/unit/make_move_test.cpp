// Making and unmaking moves: every field comes back, the incremental keys
// match keys computed from scratch and keys of the same position set up by
// FEN, and rights, en-passant square, clock, check and repetition flags follow
// the rules of the game.
#include "move_test_util.h"

#include <cstring>
#include <random>

namespace zel::movetest {
namespace {

// Everything a make and unmake may touch.
struct Snapshot {
    // Copied whole with memcpy, so any square left changed by a make and unmake pair shows up in
    // expectSame.
    int squares[64];
    Bitboard colorBoards[2];
    // Holds 14 boards, but expectSame compares only the codes from W_PAWN to B_KING, so the
    // remaining slots may differ without a failure.
    Bitboard pieceBoards[14];
    // Compared whole, so the summary counts kept in the same array (OFFICER_WHITE, OFFICER_BLACK,
    // MEN_COUNT, as the promotion test reads them) must come back too.
    int pieceCounts[16];
    Bitboard emptySquares, occupiedSquares;
    int kingSquares[2];
    // top is the depth of the state stack; the same top before and after shows that unmake pops
    // exactly what make pushed.
    int sideToMove, gamePly, top;
    // A StateEntry value, not a reference, so later makes that write the stack cannot change what
    // the snapshot holds.
    StateEntry state;
    // Kept so that a repetition slot that a make changes and its unmake does not restore is
    // caught.
    std::uint8_t repetitionCounts[REPETITION_SLOTS];

    // Takes every copy at once at construction; the snapshot keeps nothing that points back into
    // the board.
    explicit Snapshot(const Board &board) {
        std::memcpy(squares, board.squares, sizeof squares);
        std::memcpy(colorBoards, board.colorBoards, sizeof colorBoards);
        std::memcpy(pieceBoards, board.pieceBoards, sizeof pieceBoards);
        std::memcpy(pieceCounts, board.pieceCounts, sizeof pieceCounts);
        emptySquares = board.emptySquares;
        occupiedSquares = board.occupiedSquares;
        std::memcpy(kingSquares, board.kingSquares, sizeof kingSquares);
        sideToMove = board.sideToMove;
        gamePly = board.gamePly;
        top = board.stateStack->top;
        state = board.currentState();
        std::memcpy(repetitionCounts, board.stateStack->repetitionCounts, sizeof repetitionCounts);
    }
};

// Compares field by field rather than with one memcmp of the two snapshots, so padding and
// StateEntry fields not named here, such as lastMove, play no part; context names the position and
// move in each failure.
void expectSame(const Snapshot &a, const Snapshot &b, const std::string &context) {
    EXPECT_EQ(0, std::memcmp(a.squares, b.squares, sizeof a.squares)) << context;
    EXPECT_EQ(0, std::memcmp(a.colorBoards, b.colorBoards, sizeof a.colorBoards)) << context;
    for (int code = W_PAWN; code <= B_KING; ++code)
        EXPECT_EQ(a.pieceBoards[code], b.pieceBoards[code]) << context;
    EXPECT_EQ(0, std::memcmp(a.pieceCounts, b.pieceCounts, sizeof a.pieceCounts)) << context;
    EXPECT_EQ(a.emptySquares, b.emptySquares) << context;
    EXPECT_EQ(a.occupiedSquares, b.occupiedSquares) << context;
    EXPECT_EQ(a.kingSquares[0], b.kingSquares[0]) << context;
    EXPECT_EQ(a.kingSquares[1], b.kingSquares[1]) << context;
    EXPECT_EQ(a.sideToMove, b.sideToMove) << context;
    EXPECT_EQ(a.gamePly, b.gamePly) << context;
    EXPECT_EQ(a.top, b.top) << context;
    EXPECT_EQ(a.state.positionKey, b.state.positionKey) << context;
    EXPECT_EQ(a.state.pawnKingKey, b.state.pawnKingKey) << context;
    EXPECT_EQ(a.state.materialKey, b.state.materialKey) << context;
    EXPECT_EQ(a.state.halfmoveClock, b.state.halfmoveClock) << context;
    EXPECT_EQ(a.state.castlingRights, b.state.castlingRights) << context;
    EXPECT_EQ(a.state.epSquare, b.state.epSquare) << context;
    EXPECT_EQ(a.state.inCheck, b.state.inCheck) << context;
    EXPECT_EQ(a.state.repetitionFlag, b.state.repetitionFlag) << context;
    EXPECT_EQ(a.state.endgameId, b.state.endgameId) << context;
    EXPECT_EQ(0, std::memcmp(a.repetitionCounts, b.repetitionCounts, sizeof a.repetitionCounts))
        << context;
}

// A second board, for setting positions up from their FEN beside the played ones.
Board &referenceBoard() {
    // A static board apart from the played one, so setting up the FEN twin never disturbs the
    // position under test; it is reused by every call.
    static Board board;
    return board;
}

// The played position agrees with the same position set up by FEN: the same
// keys, rights, en-passant square, check flag and endgame id, and every
// derived field agrees with the square array.
void expectMatchesFenSetUp(const Board &board, const std::string &context) {
    // Only what a FEN round trip can carry is compared below: the halfmove clock, repetition flag
    // and stack depth are left out.
    const std::string fen = toFen(board);
    Board &reference = referenceBoard();
    ASSERT_EQ(setFen(reference, fen), 0) << fen;
    const StateEntry &played = board.currentState();
    const StateEntry &fresh = reference.currentState();
    EXPECT_EQ(played.positionKey, fresh.positionKey) << context << " " << fen;
    EXPECT_EQ(played.pawnKingKey, fresh.pawnKingKey) << context;
    EXPECT_EQ(played.materialKey, fresh.materialKey) << context;
    EXPECT_EQ(played.castlingRights, fresh.castlingRights) << context;
    EXPECT_EQ(played.epSquare, fresh.epSquare) << context;
    EXPECT_EQ(played.inCheck, fresh.inCheck) << context;
    EXPECT_EQ(played.endgameId, fresh.endgameId) << context;
    EXPECT_EQ(0, std::memcmp(board.pieceCounts, reference.pieceCounts, sizeof board.pieceCounts))
        << context;
    // Starts at index 1 and takes 12 boards, the piece codes, leaving slot 0 and the last slot
    // unchecked.
    EXPECT_EQ(0,
              std::memcmp(board.pieceBoards + 1, reference.pieceBoards + 1, 12 * sizeof(Bitboard)))
        << context;
    EXPECT_EQ(board.occupiedSquares, reference.occupiedSquares) << context;
    EXPECT_EQ(board.emptySquares, reference.emptySquares) << context;
    EXPECT_EQ(board.kingSquares[0], reference.kingSquares[0]) << context;
    EXPECT_EQ(board.kingSquares[1], reference.kingSquares[1]) << context;
}

// Every move is unmade against the one snapshot taken before the loop, so anything a move leaves
// behind fails at that move rather than at a later one.
TEST(MakeUnmake, EveryMoveOfEverySamplePositionIsTakenBackExactly) {
    for (const std::string &fen : samplePositions()) {
        Board &board = at(fen);
        const Snapshot before(board);
        for (const Move move : legalMoves(board)) {
            const std::string context = fen + " " + moveToText(move);
            board.makeMove(move);
            expectMatchesFenSetUp(board, context);
            board.unmakeMove(move);
            expectSame(before, Snapshot(board), context);
        }
    }
}

// The fixed seed makes every game repeatable, so a failing position can be replayed.
TEST(MakeUnmake, RandomGamesKeepKeysEqualToFreshSetUps) {
    // Long random games reach captures, promotions, castling, en passant and
    // small endings; every position is compared with its FEN twin, and the
    // whole game is then unmade back to the start.
    std::mt19937 random(20240611);
    for (const std::string &fen : samplePositions()) {
        Board &board = at(fen);
        const Snapshot start(board);
        std::vector<Move> played;
        for (int ply = 0; ply < 160; ++ply) {
            const std::vector<Move> moves = legalMoves(board);
            if (moves.empty()) break;
            const Move move = moves[random() % moves.size()];
            board.makeMove(move);
            played.push_back(move);
            // playedMovesText lists the moves played, so a failure names the exact line of play
            // that reached it.
            expectMatchesFenSetUp(board, fen + " after " + playedMovesText(board));
            // Stops at the first failure; once keys drift apart, every later position would fail
            // as well.
            if (HasFailure()) return;
        }
        // Unmakes newest first, because each unmake restores the state its own make pushed onto
        // the stack.
        while (!played.empty()) {
            board.unmakeMove(played.back());
            played.pop_back();
        }
        expectSame(start, Snapshot(board), fen);
    }
}

TEST(MakeMove, EnPassantSquareOnlyWhenAPawnCanTake) {
    Board &board = at("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    play(board, {"e2e4"});
    // After e2e4 no Black pawn stands beside e4, so no en-passant square is set.
    EXPECT_EQ(board.currentState().epSquare, NO_SQUARE);
    play(board, {"d7d5", "e4e5", "f7f5"});
    // After f7f5 the White pawn on e5 stands beside f5, so f6 (5 + 5 * 8 = 45) becomes the
    // en-passant square.
    EXPECT_EQ(board.currentState().epSquare, 45); // f6
    // The key holds the en-passant key: taking it out gives the key without it.
    const std::uint64_t withoutEp =
        board.currentState().positionKey ^ board.zobristKeys[EP_KEYS + 45];
    EXPECT_NE(withoutEp, board.currentState().positionKey);
    // The incremental key equals a key computed from scratch, so the en-passant key was added
    // exactly once.
    EXPECT_EQ(board.currentState().positionKey, board.computePositionKey());
    // The capture takes the pawn from f5, behind the to-square.
    play(board, {"e5f6"});
    // The taken pawn stands one rank behind the to-square from White's side: 45 - 8 = 37, f5.
    EXPECT_EQ(board.squares[37], NO_PIECE); // f5
    EXPECT_EQ(board.squares[45], W_PAWN);   // f6
    EXPECT_EQ(board.countOf(B_PAWN), 7);
    EXPECT_EQ(board.currentState().halfmoveClock, 0);
}

// O-O moves the king from e1 (4) to g1 (6) and the rook from h1 (7) to f1 (5); both White rights
// go, and Black's stay.
TEST(MakeMove, CastlingMovesTheRookAndGivesUpTheRights) {
    Board &board = at("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    play(board, {"e1g1"});
    EXPECT_EQ(board.squares[5], W_ROOK);
    EXPECT_EQ(board.squares[7], NO_PIECE);
    EXPECT_EQ(board.kingSquares[WHITE], 6);
    EXPECT_EQ(board.currentState().castlingRights, CASTLE_BLACK_KING | CASTLE_BLACK_QUEEN);
    expectMatchesFenSetUp(board, "after O-O");
    // O-O-O for Black takes the rook from a8 (56) to d8 (59), and the last rights go.
    play(board, {"e8c8"});
    EXPECT_EQ(board.squares[59], B_ROOK);
    EXPECT_EQ(board.squares[56], NO_PIECE);
    EXPECT_EQ(board.currentState().castlingRights, 0);
    expectMatchesFenSetUp(board, "after O-O-O");
}

// Rxh8 moves the h1 rook and captures the h8 rook, so each side loses its king-side right and
// keeps its queen-side right.
TEST(MakeMove, RookTakingRookOnTheCornerClearsBothRights) {
    Board &board = at("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    play(board, {"h1h8"});
    EXPECT_EQ(board.currentState().castlingRights, CASTLE_WHITE_QUEEN | CASTLE_BLACK_QUEEN);
    expectMatchesFenSetUp(board, "after Rxh8");
}

// Before the move White has king and pawn against king and rook; after gxh8=N three men are left,
// and Black's only right, k, goes with its rook.
TEST(MakeMove, PromotingCaptureUpdatesCountsMaterialAndEndgameId) {
    // Pawn takes the rook on h8 and becomes a knight: KN against K is left.
    Board &board = at("4k2r/6P1/8/8/8/8/8/4K3 w k - 0 1");
    const Move move = word(board, "g7h8n");
    // Checked against the generated moves first, so makeMove is only handed a real move.
    ASSERT_TRUE(board.isAmongLegalMoves(move));
    board.makeMove(move);
    EXPECT_EQ(board.squares[63], W_KNIGHT);
    EXPECT_EQ(board.countOf(W_PAWN), 0);
    EXPECT_EQ(board.countOf(W_KNIGHT), 1);
    EXPECT_EQ(board.countOf(B_ROOK), 0);
    EXPECT_EQ(board.pieceCounts[OFFICER_WHITE], 1);
    EXPECT_EQ(board.pieceCounts[OFFICER_BLACK], 0);
    EXPECT_EQ(board.pieceCounts[MEN_COUNT], 3);
    EXPECT_EQ(board.currentState().endgameId, KNK);
    EXPECT_EQ(board.currentState().castlingRights, 0);
    expectMatchesFenSetUp(board, "after gxh8=N");
    board.unmakeMove(move);
    // The id is KRKP even with the rook on Black's side and the pawn on White's, and unmake
    // restores it from the stack.
    EXPECT_EQ(board.currentState().endgameId, KRKP);
}

// Nf3 gives 1 and Nc6 gives 2; e4 resets to 0; Nd4 brings it back to 1 and the capture Nxd4 resets
// it to 0.
TEST(MakeMove, HalfmoveClockCountsQuietPliesAndRestartsOnPawnMovesAndCaptures) {
    Board &board = at("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    play(board, {"g1f3"});
    EXPECT_EQ(board.currentState().halfmoveClock, 1);
    play(board, {"b8c6"});
    EXPECT_EQ(board.currentState().halfmoveClock, 2);
    play(board, {"e2e4"});
    EXPECT_EQ(board.currentState().halfmoveClock, 0);
    play(board, {"c6d4", "f3d4"});
    EXPECT_EQ(board.currentState().halfmoveClock, 0);
}

TEST(MakeMove, KnightsOutAndBackRepeatThePosition) {
    Board &board = at("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    // After the three moves Black's knight still stands on f6, so no earlier position has recurred
    // yet.
    play(board, {"g1f3", "g8f6", "f3g1"});
    EXPECT_EQ(board.currentState().repetitionFlag, 0);
    play(board, {"f6g8"});
    // f6g8 brings back the starting placement with White to move, so the flag is set.
    EXPECT_EQ(board.currentState().repetitionFlag, 1);
    // After a pawn move the earlier positions are out of reach of the clock.
    play(board, {"e2e4", "e7e5", "g1f3", "g8f6", "f3g1"});
    // The pawn moves make these positions new, so the first knight trip out and back repeats
    // nothing until f6g8 recreates the position after e7e5.
    EXPECT_EQ(board.currentState().repetitionFlag, 0);
    play(board, {"f6g8"});
    EXPECT_EQ(board.currentState().repetitionFlag, 1);
    const Move back = board.currentState().lastMove;
    board.unmakeMove(back);
    // Unmaking the repeating move brings the flag back to 0, read from the restored stack entry.
    EXPECT_EQ(board.currentState().repetitionFlag, 0);
}

TEST(MakeMove, CheckFlagOfTheSideToMove) {
    Board &board = at("rnbqkbnr/ppppp2p/5p2/6p1/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 3");
    // Qh5 checks e8 along the diagonal opened by f6 and g5; the flag belongs to Black, now to
    // move.
    play(board, {"d1h5"});
    EXPECT_EQ(board.currentState().inCheck, 1);
    EXPECT_EQ(legalMoves(board).size(), 0u); // fool's mate the other way round
}

TEST(NullMove, PassesTheTurnAndComesBackExactly) {
    // White is to move here, so after the null move Black is.
    Board &board = at(samplePositions()[8]); // en-passant square f6 set
    const Snapshot before(board);
    board.makeNullMove();
    EXPECT_EQ(board.sideToMove, BLACK);
    EXPECT_EQ(board.currentState().epSquare, NO_SQUARE);
    EXPECT_EQ(board.currentState().lastMove, 0u);
    EXPECT_EQ(board.currentState().halfmoveClock, before.state.halfmoveClock + 1);
    // The null move clears the en-passant square and flips the side, and the incremental key must
    // still equal a key computed from scratch.
    EXPECT_EQ(board.currentState().positionKey, board.computePositionKey());
    EXPECT_EQ(board.gamePly, before.gamePly + 1);
    board.unmakeNullMove();
    expectSame(before, Snapshot(board), "null move");
}

} // namespace
} // namespace zel::movetest
