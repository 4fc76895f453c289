// The generators' lists, move by move in their fixed order: the order feeds
// move ordering and "divide", so a generator that only finds the right set
// of moves is not enough.
#include "move_test_util.h"

#include <algorithm>

namespace zel::movetest {
namespace {

using Texts = std::vector<std::string>;

Texts captureList(Board &board) {
    MoveList list;
    board.appendCaptures(list);
    return texts(list);
}

Texts quietList(Board &board) {
    MoveList list;
    board.appendQuiets(list);
    return texts(list);
}

Texts evasionList(Board &board) {
    MoveList list;
    board.appendEvasions(list);
    return texts(list);
}

bool contains(const Texts &list, const std::string &move) {
    return std::find(list.begin(), list.end(), move) != list.end();
}

TEST(CaptureGeneration, StartPositionHasNone) {
    EXPECT_TRUE(
        captureList(at("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1")).empty());
}

TEST(CaptureGeneration, PromotionsComeAsQueenRookBishopKnightCapturesFirst) {
    Board &board = at("r1r1k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(captureList(board), (Texts{"b7a8q", "b7a8r", "b7a8b", "b7a8n", "b7c8q", "b7c8r",
                                         "b7c8b", "b7c8n", "b7b8q", "b7b8r", "b7b8b", "b7b8n"}));
}

TEST(CaptureGeneration, BlackPawnsAlsoCaptureTowardTheAFileFirst) {
    // The pawn on c4 can take b3 (toward the a-file) and d3; the pawn on e4 takes d3 and f3.
    Board &board = at("4k3/8/8/8/2p1p3/1N1N1N2/8/4K3 b - - 0 1");
    EXPECT_EQ(captureList(board), (Texts{"c4b3", "e4d3", "c4d3", "e4f3"}));
}

TEST(CaptureGeneration, OrderIsKingEnPassantPawnsPushPromotionsKnightsDiagonalsStraights) {
    // King takes f2, e5 takes d6 en passant, b5 takes a6 then c6, a7 promotes,
    // the knight takes d4, then the queen (a1) and the bishop (h1) on their
    // diagonals, and last the queen on its file.
    Board &board = at("4k3/P7/n1n5/1P1pP3/3p4/1N3b2/5n2/Q3K2B w - d6 0 1");
    EXPECT_EQ(captureList(board), (Texts{"e1f2", "e5d6", "b5a6", "b5c6", "a7a8q", "a7a8r", "a7a8b",
                                         "a7a8n", "b3d4", "a1d4", "h1f3", "a1a6"}));
}

TEST(CaptureGeneration, QueenCapturesComeInTheDiagonalAndTheStraightGroup) {
    Board &board = at("k7/3r4/8/6nn/8/8/8/2BQ3K w - - 0 1");
    EXPECT_EQ(captureList(board), (Texts{"c1g5", "d1h5", "d1d7"}));
}

TEST(CaptureGeneration, EnPassantThatEmptiesTheKingsRankIsNotGenerated) {
    EXPECT_TRUE(captureList(at("4k3/8/8/K2pP2r/8/8/8/8 w - d6 0 1")).empty());
    EXPECT_EQ(captureList(at("4k3/8/7r/K2pP3/8/8/8/8 w - d6 0 1")), Texts{"e5d6"});
}

TEST(CaptureGeneration, EnPassantWhoseCapturedPawnShieldsTheKingDiagonallyIsNotGenerated) {
    // The d5 pawn stands between the bishop on f7 and the king on b3.
    EXPECT_FALSE(contains(captureList(at("8/5b2/8/3pP3/8/1K6/8/7k w - d6 0 1")), "e5d6"));
    EXPECT_TRUE(contains(captureList(at("8/8/8/3pP3/8/1K6/8/7k w - d6 0 1")), "e5d6"));
    // Black's twin: the e4 pawn shields b7 from the bishop on g2.
    EXPECT_FALSE(contains(captureList(at("8/1k6/8/8/3pP3/8/6B1/K7 b - e3 0 1")), "d4e3"));
    EXPECT_TRUE(contains(captureList(at("8/1k6/8/8/3pP3/8/8/K7 b - e3 0 1")), "d4e3"));
}

TEST(CaptureGeneration, PinnedKnightCapturesNothing) {
    Board &board = at("7k/8/8/b7/8/1p6/3N4/4K3 w - - 0 1");
    EXPECT_TRUE(captureList(board).empty());
    for (const std::string &move : quietList(board))
        EXPECT_NE(move.substr(0, 2), "d2");
}

TEST(CaptureGeneration, KingTakesOnlyUndefendedMen) {
    // The knight on d2 is defended by the pawn on c3; the rook on f2 is not.
    EXPECT_EQ(captureList(at("4k3/8/8/8/8/2p5/3n1r2/4K3 w - - 0 1")), Texts{"e1f2"});
}

TEST(QuietGeneration, StartPositionOrder) {
    EXPECT_EQ(
        quietList(at("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1")),
        (Texts{"a2a3", "b2b3", "c2c3", "d2d3", "e2e3", "f2f3", "g2g3", "h2h3", "a2a4", "b2b4",
               "c2c4", "d2d4", "e2e4", "f2f4", "g2g4", "h2h4", "b1a3", "b1c3", "g1f3", "g1h3"}));
    EXPECT_EQ(
        quietList(at("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1")),
        (Texts{"a7a6", "b7b6", "c7c6", "d7d6", "e7e6", "f7f6", "g7g6", "h7h6", "a7a5", "b7b5",
               "c7c5", "d7d5", "e7e5", "f7f5", "g7g5", "h7h5", "b8a6", "b8c6", "g8f6", "g8h6"}));
}

TEST(QuietGeneration, KingStepsThenCastlingShortThenLongThenPawnsThenPieces) {
    EXPECT_EQ(quietList(at("4k3/8/8/8/8/8/PPPPPPPP/R3K2R w KQ - 0 1")),
              (Texts{"e1d1", "e1f1", "e1g1", "e1c1", "a2a3", "b2b3", "c2c3", "d2d3", "e2e3",
                     "f2f3", "g2g3", "h2h3", "a2a4", "b2b4", "c2c4", "d2d4", "e2e4", "f2f4",
                     "g2g4", "h2h4", "a1b1", "a1c1", "a1d1", "h1f1", "h1g1"}));
    EXPECT_EQ(quietList(at("r3k2r/pppppppp/8/8/8/8/8/4K3 b kq - 0 1")),
              (Texts{"e8d8", "e8f8", "e8g8", "e8c8", "a7a6", "b7b6", "c7c6", "d7d6", "e7e6",
                     "f7f6", "g7g6", "h7h6", "a7a5", "b7b5", "c7c5", "d7d5", "e7e5", "f7f5",
                     "g7g5", "h7h5", "a8b8", "a8c8", "a8d8", "h8f8", "h8g8"}));
}

TEST(QuietGeneration, CastlingNeedsTheKingsPathSafeButNotTheRooks) {
    // b1 attacked by the rook on b8: long castling stands.
    EXPECT_TRUE(contains(quietList(at("1r2k3/8/8/8/8/8/8/R3K2R w KQ - 0 1")), "e1c1"));
    // d1 attacked by the bishop on g4: no long castling; short castling stands.
    const Texts list = quietList(at("4k3/8/8/8/6b1/8/8/R3K2R w KQ - 0 1"));
    EXPECT_FALSE(contains(list, "e1c1"));
    EXPECT_TRUE(contains(list, "e1g1"));
    // g1 attacked: no short castling; a piece on b1 blocks long castling.
    const Texts blocked = quietList(at("4k3/8/8/8/8/6r1/8/RN2K2R w KQ - 0 1"));
    EXPECT_FALSE(contains(blocked, "e1g1"));
    EXPECT_FALSE(contains(blocked, "e1c1"));
}

TEST(QuietGeneration, PinnedPiecesMoveOnlyAlongThePin) {
    // The rook on d2 is pinned on a diagonal by the bishop on b4: no move.
    for (const std::string &move : quietList(at("4k3/8/8/8/1b6/8/3R4/4K3 w - - 0 1")))
        EXPECT_NE(move.substr(0, 2), "d2");
    // A bishop pinned on that diagonal steps along it and takes the pinner.
    Board &board = at("4k3/8/8/8/1b6/8/3B4/4K3 w - - 0 1");
    Texts bishopMoves;
    for (const std::string &move : quietList(board))
        if (move.substr(0, 2) == "d2") bishopMoves.push_back(move);
    EXPECT_EQ(bishopMoves, Texts{"d2c3"});
    EXPECT_EQ(captureList(board), Texts{"d2b4"});
}

TEST(QuietGeneration, PawnOnTheSeventhRankHasNoQuietMove) {
    Board &board = at("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
    for (const std::string &move : quietList(board))
        EXPECT_NE(move.substr(0, 2), "b7");
    EXPECT_EQ(captureList(board), (Texts{"b7b8q", "b7b8r", "b7b8b", "b7b8n"}));
}

TEST(EvasionGeneration, DoubleCheckGivesKingStepsOnly) {
    EXPECT_EQ(evasionList(at("4r2k/8/8/8/8/R2n4/8/4K3 w - - 0 1")),
              (Texts{"e1d1", "e1f1", "e1d2"}));
}

TEST(EvasionGeneration, KingCapturesFirstThenCheckerCapturesThenBlocksThenSteps) {
    EXPECT_EQ(evasionList(at("1k2r3/R7/8/7Q/8/2N5/3n4/4K3 w - - 0 1")),
              (Texts{"e1d2", "h5e8", "c3e2", "h5e2", "c3e4", "h5e5", "a7e7", "e1d1", "e1f2"}));
}

TEST(EvasionGeneration, SeveralKingCapturesStandAtTheHeadInReverseOrder) {
    // Rook a1 checks; the king may take e2 and f2 (found in that order, each
    // put in front) or step to d2; d1 and f1 lie on the rook's line.
    EXPECT_EQ(evasionList(at("4k3/8/8/8/8/8/4nn2/r3K3 w - - 0 1")),
              (Texts{"e1f2", "e1e2", "e1d2"}));
}

TEST(EvasionGeneration, PinnedPieceCannotTakeTheCheckerAndTheKingsCaptureComesOnce) {
    EXPECT_EQ(evasionList(at("4k3/8/8/8/8/8/3p4/r1B1K3 w - - 0 1")),
              (Texts{"e1d2", "e1d1", "e1f1", "e1e2", "e1f2"}));
}

TEST(EvasionGeneration, EnPassantTakesTheCheckingPawnAfterTheOrdinaryCaptures) {
    EXPECT_EQ(evasionList(at("7k/8/8/3pP3/2P1K3/8/8/8 w - d6 0 1")),
              (Texts{"c4d5", "e4d5", "e5d6", "e4d3", "e4e3", "e4f3", "e4d4", "e4f4", "e4f5"}));
}

TEST(EvasionGeneration, PromotingCaptureOfTheCheckerComesAsQueenKnightRookBishop) {
    EXPECT_EQ(evasionList(at("1r5k/2P5/8/8/8/8/8/1K6 w - - 0 1")),
              (Texts{"c7b8q", "c7b8n", "c7b8r", "c7b8b", "b1a1", "b1c1", "b1a2", "b1c2"}));
}

TEST(EvasionGeneration, PawnsBlockBySingleDoubleAndPromotingPush) {
    // Blocks square by square from the lowest: d2 (no pawn can reach it),
    // c3 by a single step, b4 by a double step.
    EXPECT_EQ(evasionList(at("4k3/8/8/b7/8/8/1PP5/4K3 w - - 0 1")),
              (Texts{"c2c3", "b2b4", "e1d1", "e1f1", "e1e2", "e1f2"}));
    EXPECT_EQ(evasionList(at("4k3/1pp5/8/8/B7/8/8/4K3 b - - 0 1")),
              (Texts{"b7b5", "c7c6", "e8e7", "e8f7", "e8d8", "e8f8"}));
    // A push onto the last rank blocks with all four promotions.
    EXPECT_EQ(evasionList(at("K6r/4P3/8/8/8/8/8/7k w - - 0 1")),
              (Texts{"e7e8q", "e7e8r", "e7e8b", "e7e8n", "a8a7", "a8b7"}));
}

TEST(EvasionGeneration, KingDoesNotStepAlongTheCheckingLine) {
    // The knight on f2 is undefended but lies behind the king on the rook's rank.
    EXPECT_FALSE(contains(evasionList(at("4k3/8/8/8/8/8/r3Kn2/8 w - - 0 1")), "e2f2"));
}

TEST(LegalMoves, InCheckTheListIsTheEvasionList) {
    Board &board = at("1k2r3/R7/8/7Q/8/2N5/3n4/4K3 w - - 0 1");
    MoveList evasions;
    board.appendEvasions(evasions);
    EXPECT_EQ(legalMoves(board), words(evasions));
    MoveList &plyList = board.generateLegalMoves(3);
    EXPECT_EQ(words(plyList), words(evasions));
    plyList.count = 0;
}

TEST(LegalMoves, OutOfCheckTheListIsCapturesThenQuietMoves) {
    Board &board = at(samplePositions()[1]);
    MoveList captures;
    board.appendCaptures(captures);
    MoveList quiets;
    board.appendQuiets(quiets);
    std::vector<Move> expected = words(captures);
    for (const Move move : words(quiets))
        expected.push_back(move);
    EXPECT_EQ(legalMoves(board), expected);
    EXPECT_EQ(expected.size(), 48u);
}

TEST(LegalMoves, PlyListsKeepTheirCountUntilTheUserEmptiesThem) {
    Board &board = at("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    MoveList &list = board.generateQuietList(5);
    EXPECT_EQ(&list, board.plyMoveLists[5].get());
    EXPECT_EQ(&list, &board.generateQuietList(5));
    ASSERT_EQ(list.count, 40);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(list.moves[i], list.moves[20 + i]);
    list.count = 0;
    MoveList &single = board.singleMoveList(word(board, "e2e4"), 7);
    EXPECT_EQ(texts(single), Texts{"e2e4"});
    single.count = 0;
}

} // namespace
} // namespace zel::movetest
