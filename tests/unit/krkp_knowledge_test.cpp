// KRKP knowledge: the committed lists and draw codes, the rules and the
// recogniser seen from both colours, captures of the rook, the table hits,
// and the score.
#include "board/board.h"
#include "engine/engine.h"
#include "eval/endgame/endgame_scores.h"
#include "eval/endgame/endgame_tables.h"
#include "eval/endgame/krkp_table.h"
#include "eval/endgame/recognisers.h"
#include "eval/evaluator.h"
#include "eval/weights.h"

#include "board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace zel {
namespace {

constexpr int rankOf(int square) {
    return square / 8 + 1;
}

Engine &engine() {
    static Engine *built = new Engine();
    return *built;
}

// What the KRKP knowledge of the engine reads.
EndgameContext context() {
    return {*engine().board, engine().evaluator->tables, engine().endgameTables.get()};
}

// Puts the men on the engine's board; false when the position is not legal.
bool placeKrkp(int rk, int pk, int r, int p, int side) {
    if (rk == pk || rk == r || rk == p || pk == r || pk == p || r == p) return false;
    return placeMen(*engine().board, {{rk, W_KING}, {r, W_ROOK}, {pk, B_KING}, {p, B_PAWN}}, side);
}

std::vector<std::uint32_t> rookList() {
    return {KRKP_WINS_ROOK_TO_MOVE, KRKP_WINS_ROOK_TO_MOVE + KRKP_WINS_ROOK_TO_MOVE_COUNT};
}
std::vector<std::uint32_t> pawnList() {
    return {KRKP_WINS_PAWN_TO_MOVE, KRKP_WINS_PAWN_TO_MOVE + KRKP_WINS_PAWN_TO_MOVE_COUNT};
}

TEST(KrkpData, ListsAreSortedLegalAndInTheFrame) {
    EXPECT_EQ(KRKP_WINS_ROOK_TO_MOVE_COUNT, 6727);
    EXPECT_EQ(KRKP_WINS_PAWN_TO_MOVE_COUNT, 1559);
    EXPECT_EQ(KRKP_DRAW_CODES_COUNT, 2636);
    for (const auto &[list, side] : {std::pair{rookList(), WHITE}, std::pair{pawnList(), BLACK}}) {
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
        EXPECT_EQ(std::adjacent_find(list.begin(), list.end()), list.end());
        for (const std::uint32_t code : list) {
            const int rk = code >> 18, pk = (code >> 12) & 63, r = (code >> 6) & 63, p = code & 63;
            ASSERT_LT(rk & 7, 4) << code;
            ASSERT_EQ(rankOf(p), 2) << code;
            ASSERT_TRUE(placeKrkp(rk, pk, r, p, side)) << code;
            // Every listed position is a pawn-side win for the rules.
            ASSERT_TRUE(isKRKPPawnWin(context())) << code;
        }
    }
    for (int i = 0; i < KRKP_DRAW_CODES_COUNT; ++i) {
        const int w = KRKP_DRAW_CODES[i];
        const int rk = w >> 9, pk = (w >> 3) & 63, p = pk + KRKP_DIRECTIONS[w & 7];
        ASSERT_LT(rk & 7, 4) << w;
        ASSERT_TRUE(p >= 8 && p <= 55) << w;
        ASSERT_LE(std::abs((p & 7) - (pk & 7)), 1) << "wraps across an edge: " << w;
        ASSERT_TRUE(rk != pk && rk != p && !kingsAdjacent(rk, pk)) << w;
        ASSERT_TRUE(testKrkpBit(engine().endgameTables->krkpTable, rk, pk, p));
        ASSERT_TRUE(testKrkpBit(engine().endgameTables->krkpTable, rk ^ 7, pk ^ 7, p ^ 7));
    }
}

// The answers of the rules for the position on the board, and for its
// colour-flipped twin.
struct Answers {
    bool win, draw;
    int score;
};
Answers answers() {
    return {isKRKPPawnWin(context()), krkpVerdict(context()).draw, scoreKRKP(context())};
}

void expectSameForBothColours(const char *fen, bool win, bool draw) {
    SCOPED_TRACE(fen);
    Board &board = *engine().board;
    ASSERT_EQ(setFen(board, fen), 0);
    const Answers a = answers();
    EXPECT_EQ(a.win, win);
    EXPECT_EQ(a.draw, draw);
    ASSERT_TRUE(board.flipBoard());
    const Answers b = answers();
    EXPECT_EQ(b.win, win);
    EXPECT_EQ(b.draw, draw);
    EXPECT_EQ(b.score, a.score);
}

TEST(KrkpRules, DecisionsSeenFromBothColours) {
    // The pawn takes the rook into a drawn KPK: the White king stands in front.
    expectSameForBothColours("k7/8/8/8/1p6/2R5/8/3K4 b - - 0 1", false, true);
    // The pawn takes the rook on rank 1 and queens against a far king.
    expectSameForBothColours("8/8/8/8/8/7K/1p6/k1R5 b - - 0 1", true, false);
    // The king takes the unguarded rook and wins KPK.
    expectSameForBothColours("8/8/8/8/8/K7/2kp4/3R4 b - - 0 1", true, false);
    // Rook side to move, far pawn with the king in front: no table hit.
    expectSameForBothColours("8/8/8/3p4/3k4/8/8/K6R w - - 0 1", false, false);
}

TEST(KrkpRules, RandomPositionsAgreeUnderTheColourFlip) {
    Board &board = *engine().board;
    std::mt19937 random(14);
    int checked = 0;
    while (checked < 20000) {
        const int rk = random() % 64, pk = random() % 64, r = random() % 64;
        const int p = 8 + random() % 48, side = random() % 2;
        if (!placeKrkp(rk, pk, r, p, side)) continue;
        const Answers a = answers();
        ASSERT_TRUE(board.flipBoard());
        const Answers b = answers();
        ASSERT_EQ(a.win, b.win) << rk << " " << pk << " " << r << " " << p << " " << side;
        ASSERT_EQ(a.draw, b.draw) << rk << " " << pk << " " << r << " " << p << " " << side;
        ASSERT_EQ(a.score, b.score);
        ASSERT_FALSE(a.win && a.draw);
        ++checked;
    }
}

TEST(KrkpRules, TableHitsCountOnlySetBits) {
    EndgameTables &t = *engine().endgameTables;
    const int w = KRKP_DRAW_CODES[0];
    const int rk = w >> 9, pk = (w >> 3) & 63, p = pk + KRKP_DIRECTIONS[w & 7];
    t.probeHits = 0;
    EXPECT_TRUE(t.probeKrkpTable(rk, pk, p));
    EXPECT_EQ(t.probeHits, 1);
    // A placement with its pawn king far away is not marked and not counted.
    EXPECT_FALSE(t.probeKrkpTable(sq("a1"), sq("h8"), sq("d4")));
    EXPECT_EQ(t.probeHits, 1);
    // The list lookups never count.
    const std::uint32_t code = KRKP_WINS_ROOK_TO_MOVE[0];
    EXPECT_TRUE(findKRKPCode(code >> 18, (code >> 12) & 63, (code >> 6) & 63, code & 63,
                             t.krkpTable.winsRookToMove));
    EXPECT_EQ(t.probeHits, 1);
}

TEST(KrkpRules, TheRecogniserNeverReadsBelowTheTable) {
    // Pawn side to move with the pawn on rank 2 next to its king: the push
    // promotes, so the recogniser answers without the row of rank 1.
    int reached = 0;
    for (int pk = 8; pk < 24; ++pk)
        for (int rk = 0; rk < 64; ++rk)
            for (const int r : {sq("h8"), sq("a8"), sq("h5")})
                for (int p = 8; p < 16; ++p) {
                    if (!kingsAdjacent(pk, p) || !placeKrkp(rk, pk, r, p, BLACK)) continue;
                    krkpVerdict(context());
                    ++reached;
                }
    EXPECT_GT(reached, 0);
}

TEST(KrkpScore, WinAndRookSideScores) {
    Board &board = *engine().board;
    const int win =
        PIECE_VALUES[W_QUEEN].eg - PIECE_VALUES[W_ROOK].eg - PIECE_VALUES[W_PAWN].eg - 50;
    EXPECT_EQ(win, 469);
    ASSERT_EQ(setFen(board, "8/8/8/8/8/7K/1p6/k1R5 b - - 0 1"), 0);
    EXPECT_EQ(scoreKRKP(context()), 469);
    EXPECT_EQ(engine().evaluator->evaluate(), 469);
    // Rook side to move, not won by the pawn: rook - pawn and the terms.
    ASSERT_EQ(setFen(board, "8/8/8/3p4/3k4/8/8/K6R w - - 0 1"), 0);
    // On the pawn's rank? no; rook on q's rank (rank 1) 10; kings to d1:
    // pawn king 3, rook king 3; tempo 25; pawn king next to the pawn 10 - 10.
    const int expected = PIECE_VALUES[W_ROOK].eg - PIECE_VALUES[W_PAWN].eg + 10 + 0 + 25 + 0;
    EXPECT_EQ(scoreKRKP(context()), expected);
}

} // namespace
} // namespace zel
