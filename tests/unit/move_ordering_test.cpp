// Staged move ordering: the order and scores of each stage, the killer and
// counter-move picks, the evasion order, and the history and killer updates.
#include "move_test_util.h"
#include "search_fixture.h"

#include "engine/move_ordering.h"
#include "engine/search_params.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace zel {
namespace {

using testing_support::SearchFixture;

constexpr int PLY = 5;

// The ordering score a move list keeps above the move's identity.
constexpr int orderScore(Move move) {
    return static_cast<int>(move >> MOVE_SCORE_SHIFT);
}

// Squares by name for readable move words.
constexpr int A1 = 0, B1 = 1, C1 = 2, D1 = 3, F1 = 5, G1 = 6, H1 = 7, C2 = 10, B2 = 9, E2 = 12,
              E3 = 20, F3 = 21, A4 = 24, E4 = 28, E5 = 36, F5 = 37, F6 = 45, B6 = 41, B7 = 49,
              D7 = 51;

// The current list of the ply, score bits included.
std::vector<Move> plyList(Board &board) {
    const MoveList &list = *board.plyMoveLists[PLY];
    return std::vector<Move>(list.moves, list.moves + list.count);
}

class MoveOrderingTest : public SearchFixture {
  protected:
    // White: Kg1, Qd1, Rb1, Pe4. Black: Ke8, Nb7, Pd7, Pf5, Pg6.
    // Rxb7 wins a knight, exf5 is met by gxf5, Qxd7+ loses the queen to the king.
    void SetUp() override {
        SearchFixture::SetUp();
        setPosition("4k3/1n1p4/6p1/5p2/4P3/8/8/1R1Q2K1 w - - 0 1");
        board.plyMoveLists[PLY]->count = 0;
    }
    // The engine is shared by every test: its ply lists are left empty, as
    // every user of them must leave them.
    void TearDown() override {
        board.plyMoveLists[PLY]->count = 0;
        SearchFixture::TearDown();
    }
    const Move rookTakesKnight = encodeMove(W_ROOK, B1, B7, B_KNIGHT);
    const Move pawnTakesPawn = encodeMove(W_PAWN, E4, F5, B_PAWN);
    const Move queenTakesPawn = encodeMove(W_QUEEN, D1, D7, B_PAWN);
    const Move killer1 = encodeMove(W_ROOK, B1, B2);
    const Move killer2 = encodeMove(W_KING, G1, H1);
    const Move counter = encodeMove(W_QUEEN, D1, E2);
    const Move hashMove = encodeMove(W_PAWN, E4, E5);
};

TEST_F(MoveOrderingTest, StagesComeInOrderWithTheirScores) {
    engine.killers[PLY][0] = killer1;
    engine.killers[PLY][1] = killer2;
    engine.counterMoves[0][0] = counter;     // no move before the set-up position
    engine.historyScores[W_KING][F1] = 1023; // would score 511: clamped to 510
    engine.historyScores[W_ROOK][B6] = 40;   // 40 / 4 + 256
    engine.historyScores[W_QUEEN][A4] = -9;  // -9 / 4 + 255 (toward zero)

    NodeMoves node;
    node.hashMove = hashMove;
    buildHashMoveStage(engine, PLY, node);
    EXPECT_EQ(plyList(board), (std::vector<Move>{hashMove}));
    board.plyMoveLists[PLY]->count = 0;

    buildCaptureStage(engine, PLY, node);
    EXPECT_EQ(plyList(board), (std::vector<Move>{
                                  withOrderScore(rookTakesKnight, 453 / 16 + 384),
                                  withOrderScore(pawnTakesPawn, B_PAWN + 256),
                                  withOrderScore(killer1, 131),
                                  withOrderScore(counter, 130),
                                  withOrderScore(killer2, 129),
                                  withOrderScore(queenTakesPawn, (100 - 1306) / 16 + 128),
                              }));
    board.plyMoveLists[PLY]->count = 0;

    buildQuietStage(engine, PLY, node);
    const std::vector<Move> quiets = plyList(board);
    ASSERT_GE(quiets.size(), 4u);
    EXPECT_EQ(quiets[0], withOrderScore(encodeMove(W_KING, G1, F1), 510));
    EXPECT_EQ(quiets[1], withOrderScore(encodeMove(W_ROOK, B1, B6), 266));
    EXPECT_EQ(quiets.back(), withOrderScore(encodeMove(W_QUEEN, D1, A4), 253));
    for (std::size_t i = 2; i + 1 < quiets.size(); ++i)
        EXPECT_EQ(orderScore(quiets[i]), 256) << i;
    // Every quiet move but the four tried earlier, each once.
    std::vector<Move> legalQuiets;
    for (const Move move : legalMoves())
        if (isQuietMove(move) && move != hashMove && move != killer1 && move != killer2 &&
            move != counter)
            legalQuiets.push_back(move);
    std::vector<Move> ids;
    for (const Move move : quiets)
        ids.push_back(moveIdentity(move));
    std::sort(ids.begin(), ids.end());
    std::sort(legalQuiets.begin(), legalQuiets.end());
    EXPECT_EQ(ids, legalQuiets);
}

TEST_F(MoveOrderingTest, KillersAndCounterMoveAreTriedOnceAndOnlyWhenLegal) {
    const Move illegal = encodeMove(W_ROOK, B1, B7); // b7 holds a knight: not a quiet move here
    const struct {
        Move k1, k2, c, hash;
        std::vector<Move> expected; // the non-captures appended to the capture stage
    } cases[] = {
        {killer1, killer2, counter, 0, {killer1, counter, killer2}},
        {illegal, killer2, counter, 0, {counter, killer2}},
        {killer1, killer2, killer1, 0, {killer1, killer2}},       // counter move = killer 1
        {killer1, killer2, counter, counter, {killer1, killer2}}, // counter move = hash move
        {killer1, 0, 0, killer1, {}},
    };
    for (const auto &c : cases) {
        engine.killers[PLY][0] = c.k1;
        engine.killers[PLY][1] = c.k2;
        engine.counterMoves[0][0] = c.c;
        NodeMoves node;
        node.hashMove = c.hash;
        buildCaptureStage(engine, PLY, node);
        std::vector<Move> appended;
        for (const Move move : plyList(board))
            if (!isCapture(move)) appended.push_back(moveIdentity(move));
        EXPECT_EQ(appended, c.expected);
        board.plyMoveLists[PLY]->count = 0;
    }
}

TEST_F(MoveOrderingTest, KillersAreReadOnlyUpToPly99) {
    for (const int ply : {99, 100}) {
        engine.killers[ply][0] = killer1;
        NodeMoves node;
        buildCaptureStage(engine, ply, node);
        EXPECT_EQ(node.killer1, ply == 99 ? killer1 : 0) << ply;
        board.plyMoveLists[ply]->count = 0;
    }
}

TEST_F(MoveOrderingTest, AnIllegalHashMoveIsDroppedWithoutOutput) {
    NodeMoves node;
    node.hashMove = encodeMove(W_KNIGHT, G1, F3); // no knight on g1
    ::testing::internal::CaptureStdout();
    buildHashMoveStage(engine, PLY, node);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(node.hashMove, 0u);
    EXPECT_EQ(board.plyMoveLists[PLY]->count, 0);
}

TEST_F(SearchFixture, EvasionsPutTheHashMoveFirstAndNeverWrapNegativeHistory) {
    // White Kg1 in check from Ra1: Bxa1 wins the rook, Nd1 and Rc1 interpose
    // and are lost, Nf1 interposes and is taken back by the king.
    setPosition("4k3/8/5B2/8/8/4N3/2R2PPP/r5K1 w - - 0 1");
    engine.historyScores[W_KNIGHT][F1] = -1020; // -255 + 128 is below 0: clamped to 0
    const Move rookBlocks = encodeMove(W_ROOK, C2, C1);
    MoveList &list = board.generateEvasionList(PLY);
    ASSERT_EQ(list.count, 4);
    orderEvasions(engine, list.moves, list.count, rookBlocks);
    EXPECT_EQ(std::vector<Move>(list.moves, list.moves + list.count),
              (std::vector<Move>{
                  withOrderScore(rookBlocks, 511),
                  withOrderScore(encodeMove(W_BISHOP, F6, A1, B_ROOK), B_ROOK - W_BISHOP + 396),
                  withOrderScore(encodeMove(W_KNIGHT, E3, D1), -453 / 16 + 128),
                  withOrderScore(encodeMove(W_KNIGHT, E3, F1), 0),
              }));
    list.count = 0;
}

TEST(MoveOrderingSort, StableAndDescendingByTheWholeUnsignedWord) {
    const Move low = withOrderScore(encodeMove(W_KNIGHT, 1, 18), 1);
    const Move top = withOrderScore(encodeMove(W_PAWN, 12, 28), 511); // bit 31 set
    const Move a = withOrderScore(encodeMove(W_ROOK, 0, 8), 5);
    const Move b = withOrderScore(encodeMove(W_ROOK, 0, 16), 5);
    Move moves[] = {low, a, top, b, a};
    sortByOrderScore(moves, 5);
    // Equal scores: the larger identity first, equal words keep their order.
    EXPECT_EQ(std::vector<Move>(moves, moves + 5), (std::vector<Move>{top, b, a, a, low}));
}

TEST_F(MoveOrderingTest, FailHighRewardsTheMoveAndPenalisesQuietMovesBeforeIt) {
    initSearchParameters();
    ASSERT_EQ(historyLimit, 1024);
    const Move quietA = encodeMove(W_ROOK, B1, B6);
    const Move quietB = encodeMove(W_QUEEN, D1, A4);
    const Move cutter = encodeMove(W_KING, G1, F1);
    const Move before[] = {quietA, pawnTakesPawn, withOrderScore(quietB, 300), cutter};
    for (const int depth : {10, 30}) {
        freshState();
        engine.killers[PLY][0] = killer1;
        recordFailHigh(engine, PLY, depth, withOrderScore(cutter, 256), before, 3);
        const int change = depth == 10 ? 100 : 512;
        EXPECT_EQ(engine.historyScores[W_KING][F1], change) << depth;
        EXPECT_EQ(engine.historyScores[W_ROOK][B6], -change) << depth;
        EXPECT_EQ(engine.historyScores[W_QUEEN][A4], -change) << depth;
        EXPECT_EQ(engine.historyScores[W_PAWN][F5], 0) << depth; // a capture is no quiet move
        EXPECT_EQ(engine.killers[PLY][0], cutter);
        EXPECT_EQ(engine.killers[PLY][1], killer1);
        EXPECT_EQ(engine.killers[PLY][KILLER_LAST_CUTOFF], cutter);
        EXPECT_EQ(engine.counterMoves[0][0], cutter);
    }
}

TEST_F(MoveOrderingTest, ACaptureFailingHighOnlyBecomesTheLastCutoffMove) {
    engine.killers[PLY][0] = killer1;
    recordFailHigh(engine, PLY, 10, rookTakesKnight, nullptr, 0);
    EXPECT_EQ(engine.killers[PLY][0], killer1);
    EXPECT_EQ(engine.killers[PLY][KILLER_LAST_CUTOFF], rookTakesKnight);
    EXPECT_EQ(engine.counterMoves[0][0], 0u);
    EXPECT_EQ(engine.historyScores[W_ROOK][B7], 0);
}

TEST_F(MoveOrderingTest, HistoryOverflowHalvesTheWholeTable) {
    initSearchParameters();
    engine.historyScores[W_KING][F1] = 930;
    engine.historyScores[W_PAWN][E5] = 301;
    engine.historyScores[B_QUEEN][A1] = -301;
    recordFailHigh(engine, PLY, 10, encodeMove(W_KING, G1, F1), nullptr,
                   0); // 930 + 100 reaches 1024
    EXPECT_EQ(engine.historyScores[W_KING][F1], 515);
    EXPECT_EQ(engine.historyScores[W_PAWN][E5], 150);
    EXPECT_EQ(engine.historyScores[B_QUEEN][A1], -150);
    // The same at the negative end.
    engine.historyScores[W_ROOK][B6] = -1000;
    addHistory(engine, encodeMove(W_ROOK, B1, B6), -24);
    EXPECT_EQ(engine.historyScores[W_ROOK][B6], -512);
    EXPECT_EQ(engine.historyScores[W_KING][F1], 257);
}

TEST_F(MoveOrderingTest, AlphaRaiseAndTableCutoffUpdateTheKillers) {
    engine.killers[PLY][0] = killer1;
    recordAlphaRaise(engine, PLY, killer1); // already killer 1: no shift
    EXPECT_EQ(engine.killers[PLY][1], 0u);
    EXPECT_EQ(engine.killers[PLY][KILLER_LAST_CUTOFF], killer1);
    recordAlphaRaise(engine, PLY, queenTakesPawn); // a capture: no shift
    EXPECT_EQ(engine.killers[PLY][0], killer1);
    EXPECT_EQ(engine.killers[PLY][KILLER_LAST_CUTOFF], queenTakesPawn);
    recordTableCutoff(engine, PLY, killer2);
    EXPECT_EQ(engine.killers[PLY][0], killer2);
    EXPECT_EQ(engine.killers[PLY][1], killer1);
    EXPECT_EQ(engine.killers[PLY][KILLER_LAST_CUTOFF], killer2);
    EXPECT_EQ(engine.counterMoves[0][0], 0u); // counter moves only from fail-highs
}

TEST_F(SearchFixture, QuietStageMatchesAPlainBuildInManyPositions) {
    // Varied history of both signs; the tried moves are legal quiet moves of
    // the position where there are enough, so that they have to be left out.
    std::uint64_t seed = 99;
    const auto next = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return seed >> 33;
    };
    for (auto &row : engine.historyScores)
        for (int &entry : row)
            entry = static_cast<int>(next() % 2047) - 1023;
    const int q = historyLimit / 256;
    int built = 0;
    movetest::forEachWalkedPosition(board, [&](Board &walked) {
        ASSERT_EQ(&walked, &board);
        if (board.currentState().inCheck) return;
        MoveList &list = board.generateQuietList(PLY);
        std::vector<Move> plain(list.moves, list.moves + list.count);
        list.count = 0;
        NodeMoves node;
        Move *slots[] = {&node.hashMove, &node.killer1, &node.killer2, &node.counterMove};
        for (Move *slot : slots)
            if (!plain.empty() && next() % 3 != 0) {
                *slot = plain[next() % plain.size()];
                plain.erase(std::find(plain.begin(), plain.end(), *slot));
            }
        for (Move &move : plain) {
            const int h = engine.historyScores[movingPiece(move)][moveTo(move)];
            const int score = h >= 0 ? h / q + QUIET_HISTORY_BASE : h / q + QUIET_HISTORY_BASE - 1;
            move = withOrderScore(move, clampOrderScore(score));
        }
        std::sort(plain.begin(), plain.end(), std::greater<Move>());
        buildQuietStage(engine, PLY, node);
        const std::vector<Move> fast(list.moves, list.moves + list.count);
        list.count = 0;
        if (plain.size() <= 1) {
            ASSERT_EQ(fast.size(), plain.size());
            if (!fast.empty()) {
                EXPECT_EQ(moveIdentity(fast[0]), moveIdentity(plain[0]));
            }
            return;
        }
        EXPECT_EQ(fast, plain) << toFen(board);
        ++built;
    });
    EXPECT_GT(built, 300);
}

} // namespace
} // namespace zel
