/*
 * Checks the search parameter tables: the default margin rows and history limit, how they are
 * worked out again after parameters change, sample rows and value ranges of the two late-move
 * reduction tables, and how the readers keep out-of-range indices inside the table. SetUp and
 * TearDown both load the defaults, so a test that edits `searchParameters` leaves nothing behind
 * for the next test.
 */
#include "engine/search_params.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

class SearchParamsTest : public ::testing::Test {
  protected:
    void SetUp() override { initSearchParameters(); }
    void TearDown() override { initSearchParameters(); }
};

TEST_F(SearchParamsTest, DefaultMarginsAndHistoryLimit) {
    const int staticNull[MARGIN_DEPTHS] = {-1, 83, 194, 257, 394, 531, 668};
    const int futility[MARGIN_DEPTHS] = {-1, 95, 128, 128, 253, 356, 426};
    for (int depth = 0; depth < MARGIN_DEPTHS; ++depth) {
        EXPECT_EQ(staticNullMargins[depth], staticNull[depth]) << depth;
        EXPECT_EQ(futilityMargins[depth], futility[depth]) << depth;
    }
    EXPECT_EQ(historyLimit, 1024);
}

TEST_F(SearchParamsTest, MarginsFollowTheirParameters) {
    // The depth-1 futility margin is its own parameter; each step adds to the one before.
    searchParameters.futilityMargin1 = 50;
    searchParameters.futilityMarginStep6 = 1;
    searchParameters.staticNullMarginStep4 = 10;
    searchParameters.historyLimitExponent = 0;
    // The margin rows and history limit are globals that only change once `deriveSearchParameters`
    // runs after the edits.
    deriveSearchParameters();
    // Lowering futilityMargin1 from 95 to 50 shifts every later depth down by 45 (128 becomes 83,
    // 356 becomes 311), and futilityMarginStep6 of 1 makes depth 6 311 + 1 = 312.
    const int futility[MARGIN_DEPTHS] = {-1, 50, 83, 83, 208, 311, 312};
    // A staticNullMarginStep4 of 10 adds 10 per depth from depth 4 on (257 + 10 = 267, then 277,
    // 287), while depths 1 to 3 keep their defaults.
    const int staticNull[MARGIN_DEPTHS] = {-1, 83, 194, 257, 267, 277, 287};
    for (int depth = 0; depth < MARGIN_DEPTHS; ++depth) {
        EXPECT_EQ(futilityMargins[depth], futility[depth]) << depth;
        EXPECT_EQ(staticNullMargins[depth], staticNull[depth]) << depth;
    }
    EXPECT_EQ(historyLimit, 256);
    // Loading the defaults again restores everything.
    initSearchParameters();
    EXPECT_EQ(futilityMargins[1], 95);
    EXPECT_EQ(historyLimit, 1024);
}

TEST_F(SearchParamsTest, ReductionTablesMatchTheirSampleRows) {
    // Sampled move indices; each row below gives the table values at these columns for one depth.
    const int columns[10] = {3, 4, 6, 8, 10, 16, 20, 32, 48, 63};
    const struct {
        bool active;
        int depth;
        int values[10];
    } rows[] = {
        {true, 3, {16, 17, 18, 19, 20, 21, 22, 23, 25, 25}},
        {true, 10, {19, 21, 23, 24, 25, 28, 29, 31, 34, 35}},
        {true, 63, {24, 26, 30, 32, 34, 38, 40, 44, 47, 50}},
        {false, 3, {29, 30, 31, 31, 32, 32, 33, 34, 34, 35}},
        {false, 10, {28, 29, 30, 31, 32, 33, 34, 35, 36, 37}},
        {false, 63, {25, 27, 29, 30, 32, 34, 35, 37, 39, 41}},
    };
    for (const auto &row : rows) {
        for (int k = 0; k < 10; ++k) {
            const int value = row.active ? lmrReductionsActive[row.depth][columns[k]]
                                         : lmrReductionsQuiet[row.depth][columns[k]];
            EXPECT_EQ(value, row.values[k]) << (row.active ? "active" : "quiet") << " ["
                                            << row.depth << "][" << columns[k] << "]";
        }
    }
}

TEST_F(SearchParamsTest, ReductionTablesRangeAndShape) {
    for (int depth = 0; depth < LMR_SIZE; ++depth) {
        for (int move = 0; move < LMR_SIZE; ++move) {
            const int active = lmrReductionsActive[depth][move];
            const int quiet = lmrReductionsQuiet[depth][move];
            // The first three depths and the first three move indices hold 0 in both tables, so no
            // reduction applies there.
            if (depth <= 2 || move <= 2) {
                ASSERT_EQ(active, 0) << depth << " " << move;
                ASSERT_EQ(quiet, 0) << depth << " " << move;
                continue;
            }
            ASSERT_GE(active, 16);
            ASSERT_LE(active, 50);
            ASSERT_GE(quiet, 25);
            ASSERT_LE(quiet, 41);
            // The quiet table's move factor 0 makes move 10 neutral for every depth.
            if (move == 10) {
                ASSERT_EQ(quiet, 32) << depth;
            }
        }
    }
}

TEST_F(SearchParamsTest, ReaderIndicesAreLimitedToTheTable) {
    // Between the edges a reader returns the entry itself, as the [10][10] values 25 and 32 show.
    EXPECT_EQ(activeReduction(10, 10), 25);
    EXPECT_EQ(quietReduction(10, 10), 32);
    const struct {
        int depth;
        int move;
        int tableDepth;
        int tableMove;
    } cases[] = {
        {0, 30, 0, 30},   {2, 30, 2, 30},     {30, 1, 30, 1},  {64, 10, 63, 10},
        {10, 64, 10, 63}, {500, 900, 63, 63}, {-4, 10, 0, 10}, {10, -1, 10, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(activeReduction(c.depth, c.move), lmrReductionsActive[c.tableDepth][c.tableMove])
            << c.depth << " " << c.move;
        EXPECT_EQ(quietReduction(c.depth, c.move), lmrReductionsQuiet[c.tableDepth][c.tableMove])
            << c.depth << " " << c.move;
    }
    // Depth 1 and move 2 fall in the zero rows and columns, so both readers give 0.
    EXPECT_EQ(activeReduction(1, 40), 0);
    EXPECT_EQ(quietReduction(40, 2), 0);
    // (200, 200) reads [63][63], which holds the top of each table's range: 50 and 41.
    EXPECT_EQ(activeReduction(200, 200), 50);
    EXPECT_EQ(quietReduction(200, 200), 41);
}

} // namespace
} // namespace zel
