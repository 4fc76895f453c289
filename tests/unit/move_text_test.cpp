// Move texts: coordinate and SAN round trips over every legal move of the
// sample positions, the readers' refusals, and the console forms.
#include "move_test_util.h"

#include "board/names.h"

namespace zel::movetest {
namespace {

// SAN as a reader that ignores pins must see it: a file, rank or square is
// added when another man of the same kind also reaches the target.
std::string sanOf(const Board &board, Move move, bool promotionWithEquals = true) {
    const int piece = movingPiece(move);
    const int from = moveFrom(move);
    const int to = moveTo(move);
    if (isCastling(move)) return to > from ? "O-O" : "O-O-O";
    const std::string target = SQUARE_NAMES[to];
    std::string text;
    if (piece == W_PAWN || piece == B_PAWN) {
        text = isCapture(move) ? std::string(1, static_cast<char>('a' + from % 8)) + "x" + target
                               : target;
        if (isPromotion(move)) {
            const char letter = "NBRQ"[promotionField(move)];
            text += promotionWithEquals ? std::string("=") + letter : std::string(1, letter);
        }
        return text;
    }
    Bitboard reach = 0;
    const AttackTables &tables = board.attackTables;
    switch (piece) {
    case W_KNIGHT:
    case B_KNIGHT:
        reach = tables.knightAttacks[to];
        break;
    case W_BISHOP:
    case B_BISHOP:
        reach = board.bishopAttacks(to, board.occupiedSquares);
        break;
    case W_ROOK:
    case B_ROOK:
        reach = board.rookAttacks(to, board.occupiedSquares);
        break;
    case W_QUEEN:
    case B_QUEEN:
        reach = board.bishopAttacks(to, board.occupiedSquares) |
                board.rookAttacks(to, board.occupiedSquares);
        break;
    default:
        reach = tables.kingAttacks[to];
        break;
    }
    const Bitboard others = reach & board.pieceBoards[piece] & ~SQUARE_BITS[from];
    text = SAN_PIECE_LETTERS[piece];
    if (others) {
        if (!(others & FILE_MASK[from % 8 + 1]))
            text += static_cast<char>('a' + from % 8);
        else if (!(others & RANK_MASK[from / 8 + 1]))
            text += static_cast<char>('1' + from / 8);
        else
            text += SQUARE_NAMES[from];
    }
    return text + (isCapture(move) ? "x" : "") + target + "+";
}

TEST(MoveText, CoordinateRoundTripOverEveryLegalMove) {
    for (const std::string &fen : samplePositions()) {
        Board &board = at(fen);
        for (const Move move : legalMoves(board)) {
            const std::string text = moveToText(move);
            EXPECT_EQ(textToMove(board.squares, text), move) << fen << " " << text;
            EXPECT_EQ(textToMove(board.squares, text + "\r\n"), move) << text;
            EXPECT_EQ(textToMove(board.squares, text + " \t "), move) << text;
        }
    }
}

TEST(MoveText, SanRoundTripOverEveryLegalMove) {
    for (const std::string &fen : samplePositions()) {
        Board &board = at(fen);
        for (const Move move : legalMoves(board)) {
            const std::string san = sanOf(board, move);
            EXPECT_EQ(sanToMoveText(board, san), moveToText(move)) << fen << " " << san;
            if (isPromotion(move)) {
                EXPECT_EQ(sanToMoveText(board, sanOf(board, move, false)), moveToText(move)) << fen;
            }
        }
    }
}

TEST(MoveText, CoordinateReaderCases) {
    Board &board = at("4k3/4P3/8/3pP3/8/8/4P3/4K3 w - d6 0 1");
    EXPECT_EQ(moveToText(word(board, "e7e8")), "e7e8q");
    EXPECT_EQ(moveToText(word(board, "e7e8n")), "e7e8n");
    EXPECT_EQ(moveToText(word(board, "e7e8x")), "e7e8q"); // another letter keeps the queen
    // A promotion letter on a move that does not promote stays in the word,
    // which then matches no generated move.
    const Move odd = word(board, "e2e4q");
    EXPECT_EQ(promotionField(odd), PROMOTE_QUEEN);
    EXPECT_FALSE(board.isAmongLegalMoves(odd));
    // A pawn moving sideways onto an empty square takes en passant.
    EXPECT_EQ(word(board, "e5d6"), encodeMove(W_PAWN, 36, 43, B_PAWN, 0, true));
    EXPECT_EQ(word(board, ""), 0u);
    EXPECT_EQ(word(board, "E2E4"), 0u);
    EXPECT_EQ(word(board, "e2e"), 0u);
    EXPECT_EQ(word(board, "e2e4qq"), 0u);
    EXPECT_EQ(word(board, "e9e4"), 0u);
    EXPECT_EQ(word(board, "i2e4"), 0u);
}

TEST(MoveText, SanReaderPicksThePieceTheTextNames) {
    Board &board = at("rn2k3/8/5n2/8/8/8/8/R3K2R b KQq - 0 1");
    EXPECT_EQ(sanToMoveText(board, "Nbd7"), "b8d7");
    EXPECT_EQ(sanToMoveText(board, "Nd7"), "f6d7"); // two knights reach d7: the lower square
    EXPECT_EQ(sanToMoveText(board, "0-0"), "e8g8");
    EXPECT_EQ(sanToMoveText(board, "O-O-O"), "e8c8");
    Board &white = at("k7/8/8/8/4R3/8/8/4RK2 w - - 0 1");
    EXPECT_EQ(sanToMoveText(white, "R1e2"), "e1e2");
    EXPECT_EQ(sanToMoveText(white, "R4e2"), "e4e2");
    EXPECT_EQ(sanToMoveText(white, "Re1e3"), "e1e3"); // a named from-square is taken as it is
    EXPECT_EQ(sanToMoveText(white, "O-O-O+"), "e1c1");
    Board &pawns = at("4k3/4P3/8/3p4/2P1P3/8/8/4K3 w - - 0 1");
    EXPECT_EQ(sanToMoveText(pawns, "exd5"), "e4d5");
    EXPECT_EQ(sanToMoveText(pawns, "cxd5"), "c4d5");
    EXPECT_EQ(sanToMoveText(pawns, "e8=Q"), "e7e8q");
    EXPECT_EQ(sanToMoveText(pawns, "e8=N+"), "e7e8n");
    EXPECT_EQ(sanToMoveText(pawns, "e8Q"), "e7e8q");
    EXPECT_EQ(sanToMoveText(pawns, "e8N"), "e7e8n");
    EXPECT_EQ(sanToMoveText(pawns, "e8"), "e7e8");
}

TEST(MoveText, SanReaderFindsThePawnThatCanPush) {
    // With pawns on e2 and e3 only the front one can go to e4.
    EXPECT_EQ(sanToMoveText(at("4k3/8/8/8/8/4P3/4P3/4K3 w - - 0 1"), "e4"), "e3e4");
    EXPECT_EQ(sanToMoveText(at("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1"), "e4"), "e2e4");
    EXPECT_EQ(sanToMoveText(at("4k3/4p3/4p3/8/8/8/8/4K3 b - - 0 1"), "e5"), "e6e5");
    EXPECT_EQ(sanToMoveText(at("4k3/4p3/8/8/8/8/8/4K3 b - - 0 1"), "e5"), "e7e5");
    // A push to the own first rank has no square behind it.
    EXPECT_EQ(sanToMoveText(at("4k3/8/8/8/8/8/8/4K3 w - - 0 1"), "a1"), "");
    EXPECT_EQ(sanToMoveText(at("4k3/8/8/8/8/8/8/4K3 b - - 0 1"), "h8"), "");
}

TEST(MoveText, SanReaderRefusals) {
    Board &board = at("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_EQ(sanToMoveText(board, ""), "");
    EXPECT_EQ(sanToMoveText(board, "K"), "");
    EXPECT_EQ(sanToMoveText(board, "Kx"), "");
    EXPECT_EQ(sanToMoveText(board, "Nd4"), "");  // no knight reaches d4
    EXPECT_EQ(sanToMoveText(board, "e5"), "");   // no pawn behind e5
    EXPECT_EQ(sanToMoveText(board, "Nf3e"), ""); // the last two are no square
    EXPECT_EQ(sanToMoveText(board, "Nz9f3"),
              "g1f3"); // characters that are no coordinates are skipped
    EXPECT_EQ(sanToMoveText(board, "N1f3"), "g1f3");
    EXPECT_EQ(sanToMoveText(board, "N2f3"), "");  // no knight on the second rank
    EXPECT_EQ(sanToMoveText(board, "Nh2f3"), ""); // the named square holds no knight
}

TEST(MoveText, ShortAndLongForms) {
    Board &board = at("r5k1/4P3/8/3p4/4P3/8/8/R3K1N1 w Q - 0 1");
    EXPECT_EQ(moveToShortSan(word(board, "e4d5")), "ed");
    EXPECT_EQ(moveToShortSan(word(board, "e4e5")), "e5");
    EXPECT_EQ(moveToShortSan(word(board, "g1f3")), "Nf3");
    EXPECT_EQ(moveToShortSan(word(board, "a1a8")), "Rxa8");
    EXPECT_EQ(moveToShortSan(word(board, "e1c1")), "Kc1");
    EXPECT_EQ(moveToShortSan(word(board, "e7e8")), "e8q");
    EXPECT_EQ(moveToLongAlgebraic(word(board, "g1f3")), "Ng1 f3");
    EXPECT_EQ(moveToLongAlgebraic(word(board, "e4d5")), "e4xd5");
    EXPECT_EQ(moveToLongAlgebraic(word(board, "e7e8n")), "e7 e8n");
    EXPECT_EQ(moveToLongAlgebraic(word(board, "a1a8")), "Ra1xa8");
    EXPECT_EQ(moveToLongAlgebraic(word(board, "e1c1")), "O-O-O");
    EXPECT_EQ(moveToLongAlgebraic(encodeMove(W_KING, 4, 6)), "O-O");
    EXPECT_EQ(moveToLongAlgebraic(word(board, "e1f1")), "Ke1 f1");
}

TEST(MoveText, PlayedMovesOfTheHistory) {
    Board &board = at("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_EQ(playedMovesText(board), "");
    play(board, {"e2e4", "e7e5", "g1f3"});
    EXPECT_EQ(playedMovesText(board), "e2e4 e7e5 g1f3");
}

} // namespace
} // namespace zel::movetest
