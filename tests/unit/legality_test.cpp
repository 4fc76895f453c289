// The validity test of move words from elsewhere (hash, killer and counter
// moves), checked against the generators over many positions, and the
// single legality tests on the cases they are built for.
#include "move_test_util.h"

#include <algorithm>
#include <random>
#include <set>

namespace zel::movetest {
namespace {

bool isAttackedBy(const Board &board, int side, int square) {
    return side == WHITE ? board.isAttackedByWhite(square) : board.isAttackedByBlack(square);
}

TEST(MoveValidity, AgreesWithTheGeneratorsOnWordsFromOtherPositions) {
    // Words generated anywhere in a set of random games are tried in every
    // position of those games: a word is valid exactly when it is legal there.
    std::mt19937 random(77);
    for (const std::string &fen : samplePositions()) {
        Board &board = at(fen);
        std::set<Move> pool;
        std::vector<Move> played;
        for (int ply = 0; ply < 60; ++ply) {
            const std::vector<Move> moves = legalMoves(board);
            pool.insert(moves.begin(), moves.end());
            if (moves.empty()) break;
            const Move move = moves[random() % moves.size()];
            board.makeMove(move);
            played.push_back(move);
        }
        for (std::size_t depth = played.size() + 1; depth-- > 0;) {
            const std::vector<Move> legal = legalMoves(board);
            for (const Move move : pool) {
                const bool isLegal = std::find(legal.begin(), legal.end(), move) != legal.end();
                EXPECT_EQ(board.isMoveValid(move) == move, isLegal)
                    << toFen(board) << " " << moveToText(move) << " word " << move;
                EXPECT_TRUE(board.isMoveValid(move) == 0 || board.isMoveValid(move) == move);
            }
            if (HasFailure()) return;
            if (depth > 0) board.unmakeMove(played[depth - 1]);
        }
    }
}

TEST(MoveValidity, GeneratedMovesNeverLeaveTheKingAttacked) {
    // Independent of the generators' own tests: make each move and look at the
    // mover's king from scratch.
    std::mt19937 random(5);
    for (const std::string &fen : samplePositions()) {
        Board &board = at(fen);
        for (int ply = 0; ply < 80; ++ply) {
            const std::vector<Move> moves = legalMoves(board);
            if (moves.empty()) break;
            const int mover = board.sideToMove;
            for (const Move move : moves) {
                board.makeMove(move);
                EXPECT_FALSE(isAttackedBy(board, board.sideToMove, board.kingSquares[mover]))
                    << fen << " " << moveToText(move);
                board.unmakeMove(move);
            }
            board.makeMove(moves[random() % moves.size()]);
        }
    }
}

TEST(MoveValidity, RefusesWordsThatDoNotFitThePosition) {
    Board &board = at("r3k2r/8/8/8/8/8/4P3/R3K1NR w KQkq - 0 1");
    EXPECT_EQ(board.isMoveValid(0), 0u);
    EXPECT_EQ(board.isMoveValid(encodeMove(B_ROOK, 56, 48)), 0u);  // side not to move
    EXPECT_EQ(board.isMoveValid(encodeMove(W_BISHOP, 6, 21)), 0u); // g1 holds a knight
    EXPECT_EQ(board.isMoveValid(encodeMove(W_ROOK, 7, 6)), 0u);    // quiet word onto an own piece
    EXPECT_EQ(board.isMoveValid(encodeMove(W_ROOK, 0, 56, B_KNIGHT)),
              0u); // a8 holds a rook, not a knight
    EXPECT_EQ(board.isMoveValid(encodeMove(W_ROOK, 0, 56, B_ROOK)),
              encodeMove(W_ROOK, 0, 56, B_ROOK));
    EXPECT_EQ(board.isMoveValid(encodeMove(W_PAWN, 12, 28)), encodeMove(W_PAWN, 12, 28)); // e2e4
    // Piece or captured codes beyond 12 are refused before they index a table.
    EXPECT_EQ(board.isMoveValid(encodeMove(W_PAWN, 12, 28) | 0xF), 0u);
    EXPECT_EQ(board.isMoveValid(encodeMove(13, 12, 28)), 0u);
    EXPECT_EQ(board.isMoveValid(encodeMove(W_ROOK, 0, 56, 15)), 0u);
    EXPECT_EQ(board.isMoveValid(encodeMove(W_ROOK, 0, 56, 13)), 0u);
    // Only the low bits identify a move; a word with more is no move.
    EXPECT_EQ(board.isMoveValid(0xFFFFFFFFu), 0u);
}

TEST(MoveValidity, DoublePushNeedsTheSquareInBetweenEmpty) {
    Board &board = at("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    const Move push = encodeMove(W_PAWN, 12, 28);
    EXPECT_EQ(board.isMoveValid(push), push);
    Board &blocked = at("4k3/8/8/8/8/4n3/4P3/4K3 w - - 0 1");
    EXPECT_EQ(blocked.isMoveValid(push), 0u);
}

TEST(MoveValidity, CastlingNeedsRightEmptyPathAndSafeSquares) {
    const Move shortCastle = encodeMove(W_KING, 4, 6);
    const Move longCastle = encodeMove(W_KING, 4, 2);
    Board &board = at("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    EXPECT_EQ(board.isMoveValid(shortCastle), shortCastle);
    EXPECT_EQ(board.isMoveValid(longCastle), longCastle);
    EXPECT_EQ(at("r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1").isMoveValid(shortCastle), 0u); // no right
    EXPECT_EQ(at("r3k2r/8/8/8/8/8/8/R3KN1R w KQkq - 0 1").isMoveValid(shortCastle),
              0u); // f1 occupied
    EXPECT_EQ(at("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1").isMoveValid(encodeMove(B_KING, 60, 62)),
              0u);
    EXPECT_EQ(at("r3k2r/4r3/8/8/8/8/8/R3K2R w KQq - 0 1").isMoveValid(shortCastle), 0u); // in check
    EXPECT_EQ(at("r3k2r/5r2/8/8/8/8/8/R3K2R w KQq - 0 1").isMoveValid(shortCastle),
              0u); // f1 attacked
    EXPECT_EQ(at("r3k2r/6r1/8/8/8/8/8/R3K2R w KQq - 0 1").isMoveValid(shortCastle),
              0u); // g1 attacked
    EXPECT_EQ(at("1r2k2r/8/8/8/8/8/8/R3K2R w KQk - 0 1").isMoveValid(longCastle),
              longCastle);                                                            // b1 attacked
    EXPECT_EQ(at("r2rk3/8/8/8/8/8/8/R3K2R w KQq - 0 1").isMoveValid(longCastle), 0u); // d1 attacked
}

TEST(MoveValidity, EnPassantOnlyOntoTheEnPassantSquare) {
    Board &board = at("rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3");
    const Move onF6 = encodeMove(W_PAWN, 36, 45, B_PAWN, 0, true);
    const Move onD6 = encodeMove(W_PAWN, 36, 43, B_PAWN, 0, true);
    EXPECT_EQ(board.isMoveValid(onF6), onF6);
    EXPECT_EQ(board.isMoveValid(onD6), 0u);
    // With the captured pawn shielding the king on a diagonal the capture is illegal.
    Board &shielded = at("8/5b2/8/3pP3/8/1K6/8/7k w - d6 0 1");
    EXPECT_EQ(shielded.isMoveValid(encodeMove(W_PAWN, 36, 43, B_PAWN, 0, true)), 0u);
}

TEST(MoveValidity, PinnedKnightMayNotTakeButAFreeOneMay) {
    const Move take = encodeMove(W_KNIGHT, 11, 17, B_PAWN); // Nd2xb3
    EXPECT_EQ(at("7k/8/8/b7/8/1p6/3N4/4K3 w - - 0 1").isMoveValid(take), 0u);
    EXPECT_EQ(at("7k/8/8/8/8/1p6/3N4/4K3 w - - 0 1").isMoveValid(take), take);
}

TEST(LegalityTests, PinnedPieceMayTakeItsPinner) {
    Board &board = at("4k3/8/8/8/1b6/8/3B4/4K3 w - - 0 1");
    EXPECT_TRUE(board.isLegalCaptureWhite(encodeMove(W_BISHOP, 11, 25, B_BISHOP)));
    EXPECT_FALSE(board.isLegalQuietWhite(encodeMove(W_BISHOP, 11, 20))); // d2-e3 leaves the line
    EXPECT_TRUE(board.isLegalQuietWhite(encodeMove(W_BISHOP, 11, 18)));  // d2-c3 stays on it
}

TEST(LegalityTests, InCheckAQuietMoveOffTheKingsLinesIsRejected) {
    // Rook e8 checks e1; the knight's step to b3 lies on no line from e1.
    Board &board = at("4r2k/8/8/8/8/8/3N4/4K3 w - - 0 1");
    EXPECT_FALSE(board.isLegalNonKingMove(4, encodeMove(W_KNIGHT, 11, 17)));
    EXPECT_TRUE(board.isLegalNonKingMove(4, encodeMove(W_KNIGHT, 11, 28)));  // Nd2-e4 blocks
    EXPECT_FALSE(board.isLegalNonKingMove(4, encodeMove(W_KNIGHT, 11, 26))); // Nd2-c4 does not
}

TEST(LegalityTests, BlackTwinsMirrorWhite) {
    Board &board = at("4k3/3b4/8/1B6/8/8/8/4K3 b - - 0 1");
    EXPECT_TRUE(board.isLegalCaptureBlack(encodeMove(B_BISHOP, 51, 33, W_BISHOP)));
    EXPECT_FALSE(board.isLegalQuietBlack(encodeMove(B_BISHOP, 51, 44)));
    EXPECT_TRUE(board.isLegalQuietBlack(encodeMove(B_BISHOP, 51, 42)));
    Board &rank = at("8/8/8/8/k2pP2R/8/8/4K3 b - e3 0 1");
    EXPECT_FALSE(rank.isLegalEnPassantBlack(encodeMove(B_PAWN, 27, 20, W_PAWN, 0, true)));
}

// The pin test written plainly: both lookups on every line, whatever stands there.
bool plainNoPinPossible(const Board &board, int side) {
    const int king = board.kingSquares[side];
    const Bitboard own = board.colorBoards[side];
    const int enemy = 1 - side;
    const Bitboard queens = board.pieceBoards[PIECE_KIND_CODES[enemy][5]];
    const Bitboard diagonal = board.pieceBoards[PIECE_KIND_CODES[enemy][3]] | queens;
    const Bitboard straight = board.pieceBoards[PIECE_KIND_CODES[enemy][4]] | queens;
    const Bitboard occupied = board.occupiedSquares;
    const Bitboard diagonalShield = board.bishopAttacks(king, occupied) & own;
    if (board.bishopAttacks(king, occupied & ~diagonalShield) & diagonal) return false;
    const Bitboard straightShield = board.rookAttacks(king, occupied) & own;
    if (board.rookAttacks(king, occupied & ~straightShield) & straight) return false;
    const int epRank = side == WHITE ? 5 : 4;
    return board.currentState().epSquare == NO_SQUARE || SQUARE_RANK[king] != epRank;
}

TEST(LegalityTests, NoPinTestAgreesWithThePlainOneForBothSides) {
    forEachWalkedPosition(testBoard(), [](Board &board) {
        for (const int side : {WHITE, BLACK})
            EXPECT_EQ(board.noPinPossible(side), plainNoPinPossible(board, side))
                << side << " " << toFen(board);
    });
}

} // namespace
} // namespace zel::movetest
