#include "engine/trans_table.h"

#include "board_fixture.h"
#include "engine/info_lines.h"
#include "engine/search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace zel {
namespace {

constexpr std::uint64_t BUCKETS_PER_MB = 16384;

// A key of the given bucket whose high word picks the first slot tried (high & 3).
std::uint64_t keyOf(std::uint32_t bucket, std::uint32_t high) {
    return (static_cast<std::uint64_t>(high) << 32) | bucket;
}

int ageOf(const TTEntry &entry) {
    return static_cast<int>(entry.wordB >> 29);
}

// A block source that refuses everything above a limit and records each request.
std::size_t allocationLimit = 0;
std::vector<std::size_t> allocationRequests;
void *limitedBlock(std::size_t bytes) {
    allocationRequests.push_back(bytes);
    return bytes <= allocationLimit ? std::calloc(1, bytes) : nullptr;
}

class TransTableTest : public ::testing::Test {
  protected:
    TransTable table; // 1 MB: 16,384 buckets
};

TEST_F(TransTableTest, StartsAtOneMegabyteEmptyWithAges2And1) {
    EXPECT_EQ(table.bucketCount, BUCKETS_PER_MB);
    EXPECT_EQ(table.mask, BUCKETS_PER_MB - 1);
    EXPECT_EQ(table.age, 2);
    EXPECT_EQ(table.previousAge, 1);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(table.buckets) % 64, 0u);
    EXPECT_EQ(table.probeTT(keyOf(5, 9), 0).bound, 0);
    EXPECT_EQ(table.probeCounts[0], 1);
}

TEST_F(TransTableTest, ResizeClampsAndRoundsDownToAPowerOfTwo) {
    const struct {
        std::int64_t asked;
        int megabytes;
    } cases[] = {
        {1, 1},
        {2, 2},
        {3, 2},
        {100, 64},
        {128, 128},
        {0, 1},
        {-5, 1},
        {std::numeric_limits<std::int64_t>::min(), 1},
        {-4294967296LL, 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(table.resizeTT(c.asked), c.megabytes) << c.asked;
        EXPECT_EQ(table.bucketCount, static_cast<std::uint64_t>(c.megabytes) * BUCKETS_PER_MB)
            << c.asked;
        EXPECT_EQ(table.mask, table.bucketCount - 1);
    }
}

TEST_F(TransTableTest, HugeRequestsAreCappedAt8192Megabytes) {
    // The first block asked for shows the size the request was clamped to; no
    // block that large is handed out here, so the table falls back to 1 MB.
    allocationLimit = BUCKETS_PER_MB * 64 + 63;
    for (std::int64_t asked :
         {std::int64_t{8192}, std::int64_t{9000}, std::numeric_limits<std::int64_t>::max()}) {
        allocationRequests.clear();
        table.allocateBlock = &limitedBlock;
        testing::internal::CaptureStdout();
        EXPECT_EQ(table.resizeTT(asked), 1);
        const std::string output = testing::internal::GetCapturedStdout();
        ASSERT_FALSE(allocationRequests.empty());
        EXPECT_EQ(allocationRequests.front(), std::size_t{8192} * 1024 * 1024 + 63) << asked;
        EXPECT_EQ(output,
                  "info string Not enough memory for a hash table of 8192 MB, using 1 MB\n");
    }
}

TEST_F(TransTableTest, ResizingToTheSameSizeKeepsContentsAgesAndCounters) {
    table.storeTT(keyOf(7, 1), 3, 9, BOUND_EXACT, 42, 0x1234);
    table.advanceTTAge();
    table.probeTT(keyOf(8, 1), 3);
    EXPECT_EQ(table.resizeTT(1), 1);
    EXPECT_EQ(table.age, 3);
    EXPECT_EQ(table.probeCounts[0], 1);
    EXPECT_EQ(table.probeTT(keyOf(7, 1), 3).score, 42);

    // 3 MB rounds down to 2, and 2 MB is kept just the same.
    table.resizeTT(2);
    table.storeTT(keyOf(7, 1), 3, 9, BOUND_EXACT, 43, 0x1234);
    EXPECT_EQ(table.resizeTT(3), 2);
    EXPECT_EQ(table.probeTT(keyOf(7, 1), 3).score, 43);
}

TEST_F(TransTableTest, ResizingToAnotherSizeStartsAnEmptyTable) {
    table.storeTT(keyOf(7, 1), 3, 9, BOUND_EXACT, 42, 0x1234);
    table.advanceTTAge();
    table.probeTT(keyOf(7, 1), 3);
    EXPECT_EQ(table.resizeTT(4), 4);
    EXPECT_EQ(table.age, 2);
    EXPECT_EQ(table.previousAge, 1);
    EXPECT_EQ(table.probeCounts[BOUND_EXACT], 0);
    EXPECT_EQ(table.probeTT(keyOf(7, 1), 3).bound, 0);
}

TEST_F(TransTableTest, FailedAllocationHalvesUntilABlockIsHadAndSaysSo) {
    allocationLimit = 4 * BUCKETS_PER_MB * 64 + 63;
    allocationRequests.clear();
    table.allocateBlock = &limitedBlock;
    testing::internal::CaptureStdout();
    EXPECT_EQ(table.resizeTT(64), 4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "info string Not enough memory for a hash table of 64 MB, using 4 MB\n");
    EXPECT_EQ(allocationRequests.size(), 5u); // 64, 32, 16, 8, 4 MB
    EXPECT_EQ(table.bucketCount, 4 * BUCKETS_PER_MB);
    EXPECT_EQ(table.mask, 4 * BUCKETS_PER_MB - 1);

    // The smaller table works in full, up to its last bucket.
    const std::uint64_t key = keyOf(static_cast<std::uint32_t>(4 * BUCKETS_PER_MB - 1), 2);
    table.storeTT(key, 0, 5, BOUND_LOWER, 77, 0x55);
    EXPECT_EQ(table.probeTT(key, 0).score, 77);

    // Asking for 64 MB again tries again; a size that fits prints nothing.
    allocationLimit = 64 * BUCKETS_PER_MB * 64 + 63;
    testing::internal::CaptureStdout();
    EXPECT_EQ(table.resizeTT(64), 64);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(TransTableTest, WithNoMemoryAtAllTheBuiltInBucketServes) {
    allocationLimit = 0;
    table.allocateBlock = &limitedBlock;
    testing::internal::CaptureStdout();
    EXPECT_EQ(table.resizeTT(2), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "info string Not enough memory for a hash table of 2 MB, using 64 bytes\n");
    EXPECT_EQ(table.bucketCount, 1u);
    EXPECT_EQ(table.mask, 0u);
    // Every key lands in the one bucket, and the table still works.
    for (std::uint32_t i = 0; i < 4; ++i)
        table.storeTT(keyOf(1000 + i, i), 0, 1, BOUND_UPPER, int(i), i);
    for (std::uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(table.probeTT(keyOf(1000 + i, i), 0).move, i);
    table.clearTT();
    EXPECT_EQ(table.probeTT(keyOf(1000, 0), 0).bound, 0);
    EXPECT_EQ(table.hashfullText(), "0");
}

TEST_F(TransTableTest, StoreAndProbeRoundTrip) {
    const struct {
        int depth;
        int bound;
        int score;
        Move move;
        Move expectedMove;
    } cases[] = {
        {0, BOUND_LOWER, 0, 0, 0},
        {12, BOUND_UPPER, -250, 0x1A2B3C, 0x1A2B3C},
        {127, BOUND_EXACT, 31743, 0x7FFFFF, 0x7FFFFF},
        {1, BOUND_EXACT, -31743, 0x7FFFFF, 0x7FFFFF},
        {99, BOUND_LOWER, 32767, 0x12345, 0x12345},
        {5, BOUND_UPPER, -32767, 0x12345, 0x12345},
        // Ordering scores in the high bits are not part of the move.
        {30, BOUND_EXACT, 17, 0xFF812345, 0x012345},
    };
    std::uint32_t bucket = 0;
    for (const auto &c : cases) {
        ++bucket;
        const std::uint64_t key = keyOf(bucket, 0xABCD0000 + bucket);
        table.storeTT(key, 40, c.depth, c.bound, c.score, c.move);
        const TTProbeResult hit = table.probeTT(key, 40);
        EXPECT_EQ(hit.bound, c.bound) << bucket;
        EXPECT_EQ(hit.depth, c.depth) << bucket;
        EXPECT_EQ(hit.score, c.score) << bucket;
        EXPECT_EQ(hit.move, c.expectedMove) << bucket;
    }
    // Another key of a used bucket misses.
    EXPECT_EQ(table.probeTT(keyOf(1, 7), 40).bound, 0);
}

TEST_F(TransTableTest, FirstSlotTriedFollowsTheKeysHighBits) {
    for (std::uint32_t high = 0; high < 8; ++high) {
        const std::uint64_t key = keyOf(100 + high, high);
        table.storeTT(key, 0, 3, BOUND_LOWER, 0, 1);
        EXPECT_EQ(table.buckets[100 + high].entries[high & 3].key, key) << high;
    }
    // The bucket comes from the low 32 bits only.
    table.storeTT(0xFFFFFFFF00000123ULL, 0, 3, BOUND_LOWER, 0, 1);
    EXPECT_EQ(table.buckets[0x123].entries[3].key, 0xFFFFFFFF00000123ULL);
}

TEST_F(TransTableTest, NewEntriesCarryThePreviousAgeAndCountAsStored) {
    const std::uint64_t key = keyOf(3, 1);
    table.storeTT(key, 0, 4, BOUND_LOWER, 10, 5);
    EXPECT_EQ(ageOf(table.buckets[3].entries[1]), table.previousAge);
    EXPECT_EQ(table.storedCount, 1);
    EXPECT_EQ(table.replacedCount, 0);
}

TEST_F(TransTableTest, SameKeyOverwritesWhateverTheDepthAndStampsTheCurrentAge) {
    const std::uint64_t key = keyOf(3, 2);
    table.storeTT(key, 0, 20, BOUND_EXACT, 300, 7);
    table.storeTT(key, 0, 1, BOUND_UPPER, -5, 9);
    const TTEntry &entry = table.buckets[3].entries[2];
    EXPECT_EQ(ageOf(entry), table.age);
    EXPECT_EQ(table.storedCount, 1);
    EXPECT_EQ(table.replacedCount, 0);
    const TTProbeResult hit = table.probeTT(key, 0);
    EXPECT_EQ(hit.depth, 1);
    EXPECT_EQ(hit.bound, BOUND_UPPER);
    EXPECT_EQ(hit.score, -5);
    EXPECT_EQ(hit.move, 9u);
}

TEST_F(TransTableTest, ProbeHitRefreshesTheAgeAndCountsByBound) {
    table.storeTT(keyOf(4, 0), 0, 2, BOUND_EXACT, 0, 1);
    table.storeTT(keyOf(4, 1), 0, 2, BOUND_UPPER, 0, 1);
    table.storeTT(keyOf(4, 2), 0, 2, BOUND_LOWER, 0, 1);
    table.storeTT(keyOf(4, 3), 0, 2, BOUND_LOWER, 0, 1);
    EXPECT_EQ(ageOf(table.buckets[4].entries[1]), 1);
    table.probeTT(keyOf(4, 1), 0);
    EXPECT_EQ(ageOf(table.buckets[4].entries[1]), 2);
    table.probeTT(keyOf(4, 0), 0);
    table.probeTT(keyOf(4, 2), 0);
    table.probeTT(keyOf(4, 3), 0);
    table.probeTT(keyOf(4, 9), 0);
    EXPECT_EQ(table.probeCounts[0], 1);
    EXPECT_EQ(table.probeCounts[BOUND_EXACT], 1);
    EXPECT_EQ(table.probeCounts[BOUND_UPPER], 1);
    EXPECT_EQ(table.probeCounts[BOUND_LOWER], 2);
}

TEST_F(TransTableTest, ReplacementTakesTheLeastValuableSlot) {
    // Value of a slot: depth, +16 when touched in this search, +32 when exact;
    // the lowest value goes, the lower physical slot on a tie.
    struct Slot {
        int depth;
        int bound;
        bool touched;
    };
    const struct {
        Slot slots[4];
        int victim;
    } cases[] = {
        {{{5, BOUND_UPPER, false},
          {3, BOUND_UPPER, false},
          {7, BOUND_LOWER, false},
          {4, BOUND_UPPER, false}},
         1},
        {{{3, BOUND_LOWER, false},
          {3, BOUND_UPPER, false},
          {3, BOUND_LOWER, false},
          {3, BOUND_UPPER, false}},
         0},
        {{{10, BOUND_UPPER, false},
          {5, BOUND_UPPER, false},
          {5, BOUND_LOWER, false},
          {9, BOUND_UPPER, false}},
         1},
        {{{1, BOUND_EXACT, false},
          {20, BOUND_UPPER, false},
          {2, BOUND_LOWER, true},
          {19, BOUND_LOWER, false}},
         2},
        // All touched: the shallowest entry that is not exact goes.
        {{{1, BOUND_EXACT, true},
          {4, BOUND_UPPER, true},
          {2, BOUND_LOWER, true},
          {3, BOUND_UPPER, true}},
         2},
        {{{0, BOUND_EXACT, false},
          {33, BOUND_UPPER, false},
          {17, BOUND_LOWER, true},
          {40, BOUND_UPPER, false}},
         0},
    };
    std::uint32_t bucket = 500;
    for (const auto &c : cases) {
        ++bucket;
        for (std::uint32_t slot = 0; slot < 4; ++slot)
            table.storeTT(keyOf(bucket, slot), 0, c.slots[slot].depth, c.slots[slot].bound, 0,
                          slot + 1);
        for (std::uint32_t slot = 0; slot < 4; ++slot)
            if (c.slots[slot].touched) table.probeTT(keyOf(bucket, slot), 0);
        const std::int64_t replacedBefore = table.replacedCount;
        const std::int64_t storedBefore = table.storedCount;
        const std::uint64_t newcomer = keyOf(bucket, 4);
        table.storeTT(newcomer, 0, 0, BOUND_UPPER, 0, 99);
        EXPECT_EQ(table.replacedCount, replacedBefore + 1);
        EXPECT_EQ(table.storedCount, storedBefore);
        EXPECT_EQ(table.buckets[bucket].entries[c.victim].key, newcomer)
            << "case at bucket " << bucket;
        EXPECT_EQ(ageOf(table.buckets[bucket].entries[c.victim]), table.previousAge);
        for (std::uint32_t slot = 0; slot < 4; ++slot)
            EXPECT_EQ(table.probeTT(keyOf(bucket, slot), 0).bound != 0,
                      static_cast<int>(slot) != c.victim);
    }
}

TEST_F(TransTableTest, AgeAdvanceFreesUntouchedEntriesAtOnceAndTouchedOnesAtTheSecond) {
    const std::uint32_t bucket = 77;
    table.storeTT(keyOf(bucket, 0), 0, 10, BOUND_LOWER, 0, 1); // slot 0
    table.probeTT(keyOf(bucket, 0), 0);                        // touched: current age
    for (std::uint32_t slot = 1; slot < 4; ++slot)
        table.storeTT(keyOf(bucket, slot), 0, 10, BOUND_LOWER, 0, 1);

    table.advanceTTAge();
    EXPECT_EQ(table.age, 3);
    EXPECT_EQ(table.previousAge, 2);
    EXPECT_EQ(table.storedCount, 0);
    // Slots 1..3 are free now, slot 0 is not: the fourth newcomer must replace.
    for (std::uint32_t i = 4; i < 8; ++i)
        table.storeTT(keyOf(bucket, i), 0, 0, BOUND_UPPER, 0, 2);
    EXPECT_EQ(table.storedCount, 3);
    EXPECT_EQ(table.replacedCount, 1);
    EXPECT_NE(table.probeTT(keyOf(bucket, 0), 0).bound, 0); // the deep touched entry stayed

    // That probe touched it again; two more advances make it free.
    table.advanceTTAge();
    table.advanceTTAge();
    table.storeTT(keyOf(bucket, 8), 0, 0, BOUND_UPPER, 0, 3); // first choice: slot 0
    EXPECT_EQ(table.buckets[bucket].entries[0].key, keyOf(bucket, 8));
    EXPECT_EQ(table.storedCount, 1);
}

TEST_F(TransTableTest, AgeWrapsAtEightAndAZeroedSlotIsNotFreeWhileAnAgeIs0) {
    for (int i = 0; i < 6; ++i)
        table.advanceTTAge();
    EXPECT_EQ(table.age, 0);
    EXPECT_EQ(table.previousAge, 7);
    table.storeTT(keyOf(9, 0), 0, 1, BOUND_UPPER, 0, 1);
    EXPECT_EQ(table.storedCount, 0);
    EXPECT_EQ(table.replacedCount, 1);
    table.advanceTTAge();
    EXPECT_EQ(table.age, 1);
    EXPECT_EQ(table.previousAge, 0);
    table.storeTT(keyOf(10, 0), 0, 1, BOUND_UPPER, 0, 1);
    EXPECT_EQ(table.replacedCount, 2);
    table.advanceTTAge();
    table.storeTT(keyOf(11, 0), 0, 1, BOUND_UPPER, 0, 1);
    EXPECT_EQ(table.replacedCount, 2);
    EXPECT_EQ(table.storedCount, 1);
}

TEST_F(TransTableTest, BookEntriesAreExactDepth99AndDroppedOnlyFromAFullBucket) {
    table.clearTT();
    const std::uint64_t key = keyOf(12, 1);
    table.storeBookEntry(key, 0xFF800123);
    TTProbeResult hit = table.probeTT(key, 0);
    EXPECT_EQ(hit.bound, BOUND_EXACT);
    EXPECT_EQ(hit.depth, BOOK_DEPTH);
    EXPECT_EQ(hit.score, 0);
    EXPECT_EQ(hit.move, 0x123u);
    EXPECT_EQ(table.storedCount, 1);
    EXPECT_EQ(ageOf(table.buckets[12].entries[1]), table.age);
    EXPECT_EQ((table.buckets[12].entries[1].wordB >> 3) & 511, 1u); // store ply 1

    // The same position again: the later book wins, nothing more is counted.
    table.storeBookEntry(key, 0x456);
    EXPECT_EQ(table.probeTT(key, 0).move, 0x456u);
    EXPECT_EQ(table.storedCount, 1);

    // A bucket of four live entries drops the book move.
    for (std::uint32_t slot = 0; slot < 4; ++slot)
        table.storeTT(keyOf(13, slot), 0, 1, BOUND_UPPER, 0, 1);
    table.storeBookEntry(keyOf(13, 5), 0x789);
    EXPECT_EQ(table.replacedCount, 1);
    EXPECT_EQ(table.probeTT(keyOf(13, 5), 0).bound, 0);
    // Once they have aged out, the book move finds a slot.
    table.advanceTTAge();
    table.storeBookEntry(keyOf(13, 5), 0x789);
    EXPECT_EQ(table.probeTT(keyOf(13, 5), 0).move, 0x789u);
    EXPECT_EQ(table.replacedCount, 1);
}

TEST(RebaseMateScore, MovesMateScoresBetweenPliesAndLeavesOthersAlone) {
    const struct {
        int score;
        int storedPly;
        int currentPly;
        int expected;
    } cases[] = {
        {32767 - 10, 4, 6, 32767 - 12}, // the mate now lies 6 plies away from ply 6
        {-(32767 - 10), 4, 6, -(32767 - 12)},
        {32767 - 10, 10, 6, 32767 - 6},
        {31744, 0, 10, 31734},
        {-31744, 0, 10, -31734},
        {31743, 0, 10, 31743}, // the bound itself is no mate score
        {-31743, 0, 10, -31743},
        {250, 3, 90, 250},
        {0, 100, 0, 0},
        // Any distance between the plies, beyond 512 as well.
        {32757, 600, 602, 32755},
        {32767 - 1001, 1000, 0, 32766},
        {-(32767 - 1001), 1000, 0, -32766},
        {32766, 0, 1000, 31766},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rebaseMateScore(c.score, c.storedPly, c.currentPly), c.expected)
            << c.score << " " << c.storedPly << " " << c.currentPly;
}

TEST_F(TransTableTest, GamePliesOf512AndMoreStayOutOfTheScoreAndAgeBits) {
    const std::uint64_t plain = keyOf(20, 0);
    table.storeTT(plain, 1000, 6, BOUND_EXACT, 123, 4);
    EXPECT_EQ(ageOf(table.buckets[20].entries[0]), table.previousAge);
    EXPECT_EQ(table.probeTT(plain, 1000).score, 123);
    EXPECT_EQ(table.probeTT(plain, 3).score, 123);
}

// A mate found at one game ply and met again at another, any number of
// plies apart: the probe gives the score the same mate has at the probing
// ply, so the reported "mate N" is the one of a search at that ply.
TEST_F(TransTableTest, MateScoresKeepTheirDistanceAtAnyGamePly) {
    // Plies from the stored node to the mate: mate in 1, in 3, in 12, and a
    // long one near the mate bound.
    const int distances[] = {1, 5, 23, 600};
    const int apart[] = {0, 255, 256, 398, 511, 512, 600, 1000};
    const int plies[] = {0, 7}; // the nearer of the two game plies
    Board &board = sharedBoard();
    std::uint32_t bucket = 500;
    for (const int distance : distances) {
        for (const int gap : apart) {
            for (const int low : plies) {
                for (const bool later : {true, false}) {
                    const int storedPly = later ? low : low + gap;
                    const int probedPly = later ? low + gap : low;
                    // A win and a loss of that distance, as the search scores them.
                    const int win = MATE_SCORE - (storedPly + distance);
                    const int loss = (storedPly + distance) - MATE_SCORE;
                    const int winThere = MATE_SCORE - (probedPly + distance);
                    const int lossThere = (probedPly + distance) - MATE_SCORE;
                    for (const auto &[score, expected] :
                         {std::pair{win, winThere}, {loss, lossThere}}) {
                        // A mate further than the mate bound reaches is no mate score.
                        if (!isMateScore(score) || !isMateScore(expected)) continue;
                        const std::uint64_t key = keyOf(++bucket, 2);
                        table.storeTT(key, storedPly, 9, BOUND_EXACT, score, 1);
                        const int probed = table.probeTT(key, probedPly).score;
                        EXPECT_EQ(probed, expected)
                            << score << " stored at " << storedPly << " probed at " << probedPly;
                        board.gamePly = storedPly;
                        const std::string atStore = scoreToText(board, score);
                        board.gamePly = probedPly;
                        EXPECT_EQ(scoreToText(board, probed), atStore)
                            << score << " stored at " << storedPly << " probed at " << probedPly;
                    }
                }
            }
        }
    }
    board.gamePly = 0;
}

TEST_F(TransTableTest, PerftCountsComeBackExactlyAsStored) {
    const std::uint64_t counts[] = {
        0, 1, 20, 65535, 65536, 65537, 197281, 4865609, 119060324, (std::uint64_t{1} << 39) - 1,
    };
    std::uint32_t bucket = 300;
    for (std::uint64_t count : counts) {
        const std::uint64_t key = keyOf(++bucket, 3);
        // Stored at one game ply and read at another: counts are never re-based.
        table.storePerftCount(key, 700, 5, count);
        const TTProbeResult hit = table.probeTT(key, 3);
        EXPECT_EQ(hit.bound, BOUND_PERFT) << count;
        EXPECT_EQ(hit.depth, 5) << count;
        EXPECT_EQ(hit.perftCount(), count);
        EXPECT_EQ(ageOf(table.buckets[bucket].entries[3]), table.age) << count;
    }
    // Of a larger count only the low 39 bits are kept.
    table.storePerftCount(keyOf(400, 0), 0, 2, (std::uint64_t{1} << 39) + 12345);
    EXPECT_EQ(table.probeTT(keyOf(400, 0), 0).perftCount(), 12345u);
    EXPECT_EQ(table.probeCounts[BOUND_PERFT], 11);
}

TEST_F(TransTableTest, HashfullCountsStoresIntoFreeSlotsModuloTheEntries) {
    // 65,536 entries in 1 MB; key i goes to bucket i mod 16384, slot i / 16384
    // (high words from 4 on: a key of 0 would match an empty slot).
    const struct {
        int stores;
        const char *perMille;
    } cases[] = {
        {0, "0"}, {65, "0"}, {66, "1"}, {32768, "500"}, {65535, "999"}, {65536, "0"},
    };
    for (const auto &c : cases) {
        table.clearTT();
        for (int i = 0; i < c.stores; ++i)
            table.storeTT(keyOf(static_cast<std::uint32_t>(i % 16384),
                                static_cast<std::uint32_t>(i / 16384 + 4)),
                          0, 1, BOUND_UPPER, 0, 1);
        EXPECT_EQ(table.storedCount, c.stores);
        EXPECT_EQ(table.replacedCount, 0);
        EXPECT_EQ(table.hashfullText(), c.perMille) << c.stores;
    }
    // The fill counts only since the last age advance.
    table.advanceTTAge();
    EXPECT_EQ(table.hashfullText(), "0");
}

TEST_F(TransTableTest, StatisticsLineGroupsItsNumbers) {
    for (std::uint32_t i = 0; i < 1234; ++i)
        table.storeTT(keyOf(i, 4), 0, 1, BOUND_UPPER, 0, 1);
    table.storePerftCount(keyOf(2000, 0), 0, 3, 8902);
    table.probeTT(keyOf(2000, 0), 0); // a perft hit
    table.probeTT(keyOf(2000, 0), 0);
    table.probeTT(keyOf(5, 4), 0); // a search hit is not a perft hit
    table.probeTT(keyOf(3000, 0), 0);
    EXPECT_EQ(table.formatTTStats(), "TT Entries : 1.235   Hits : 2   Misses : 1");
}

TEST_F(TransTableTest, CountersDoNotOverflowIn32Bits) {
    table.probeCounts[0] = std::numeric_limits<std::int32_t>::max();
    table.storedCount = std::numeric_limits<std::int32_t>::max();
    table.probeTT(keyOf(1, 1), 0);
    table.storeTT(keyOf(1, 1), 0, 1, BOUND_UPPER, 0, 1);
    EXPECT_EQ(table.formatTTStats(),
              "TT Entries : 2.147.483.648   Hits : 0   Misses : 2.147.483.648");
}

TEST_F(TransTableTest, ClearEmptiesEverySlotAndResetTouchesOnlyCounters) {
    for (std::uint32_t i = 0; i < 100; ++i)
        table.storeTT(keyOf(i, i + 4), 0, 1, BOUND_LOWER, 5, 1);
    table.probeTT(keyOf(3, 7), 0);
    table.probeTT(keyOf(3, 8), 0);
    table.resetTTCounters();
    EXPECT_EQ(table.storedCount, 0);
    EXPECT_EQ(table.probeCounts[0], 0);
    EXPECT_EQ(table.probeCounts[BOUND_LOWER], 0);
    EXPECT_EQ(table.probeTT(keyOf(3, 7), 0).score, 5);

    table.advanceTTAge();
    table.clearTT();
    EXPECT_EQ(table.age, 2);
    EXPECT_EQ(table.previousAge, 1);
    EXPECT_EQ(table.probeCounts[BOUND_LOWER], 0);
    for (std::uint64_t b = 0; b < table.bucketCount; ++b)
        for (const TTEntry &entry : table.buckets[b].entries)
            ASSERT_TRUE(entry.key == 0 && entry.wordA == 0 && entry.wordB == 0) << b;
    EXPECT_EQ(table.probeTT(keyOf(3, 7), 0).bound, 0);
}

} // namespace
} // namespace zel
