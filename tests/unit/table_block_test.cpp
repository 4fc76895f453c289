#include "board/table_block.h"

#include "engine/output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace zel {
namespace {

// A block source that refuses every request above a limit and records each one.
std::size_t byteLimit = 0;
std::vector<std::size_t> requests;
void *limitedBlock(std::size_t bytes) {
    requests.push_back(bytes);
    return bytes <= byteLimit ? std::calloc(1, bytes) : nullptr;
}

struct Entry {
    std::uint64_t words[3]; // 24 bytes: entries need not fill whole lines
};

TEST(TableBlock, HalvesUntilABlockIsHadAndHandsItOutZeroedAndAligned) {
    const struct {
        std::size_t limit;
        std::uint64_t wanted;
        std::uint64_t got;
        std::size_t tries;
    } cases[] = {
        {1 << 20, 1024, 1024, 1},       // enough memory: one request
        {1000 * 24 + 63, 1024, 512, 2}, // 1024 refused, 512 taken
        {24 + 63, 1024, 1, 11},         // down to one entry
        {0, 1024, 0, 11},               // not even one entry
        {1 << 20, 1, 1, 1},
    };
    for (const auto &c : cases) {
        byteLimit = c.limit;
        requests.clear();
        TableBlock block;
        EXPECT_EQ(block.allocate(c.wanted, sizeof(Entry), &limitedBlock), c.got) << c.limit;
        EXPECT_EQ(block.entries(), c.got);
        EXPECT_EQ(requests.size(), c.tries) << c.limit;
        if (c.got == 0) {
            EXPECT_EQ(block.data(), nullptr);
            continue;
        }
        // Each request leaves room to move the entries onto a line boundary.
        EXPECT_EQ(requests.back(), c.got * sizeof(Entry) + 63);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.data()) % 64, 0u);
        const auto *entries = static_cast<const Entry *>(block.data());
        for (std::uint64_t i = 0; i < c.got; ++i)
            for (const std::uint64_t word : entries[i].words)
                ASSERT_EQ(word, 0u);
    }
}

TEST(TableBlock, ASizeBeyondTheAddressSpaceIsHalvedToo) {
    byteLimit = (1 << 20) + 63;
    requests.clear();
    TableBlock block;
    EXPECT_EQ(block.allocate(std::uint64_t{1} << 62, 64, &limitedBlock), 16384u);
    block.release();
    EXPECT_EQ(block.entries(), 0u);
    EXPECT_EQ(block.data(), nullptr);
}

TEST(TableBlock, SizesReadInMegabytesKilobytesOrBytes) {
    EXPECT_EQ(memorySizeText(std::uint64_t{128} << 20), "128 MB");
    EXPECT_EQ(memorySizeText(14680064), "14 MB");
    EXPECT_EQ(memorySizeText(3670016), "3 MB");
    EXPECT_EQ(memorySizeText(917504), "896 KB");
    EXPECT_EQ(memorySizeText(64), "64 bytes");
}

// Start-up notes come after the banner, in the order they were printed.
TEST(HeldOutput, TheFirstLineLeadsTheLinesHeldBack) {
    testing::internal::CaptureStdout();
    holdOutput();
    reportTableShortfall("an evaluation cache", std::uint64_t{64} << 20, std::uint64_t{8} << 20);
    reportTableShortfall("a pawn table", 14680064, 14680064); // got it all: no line
    printLine("second note");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    testing::internal::CaptureStdout();
    releaseOutput("banner");
    printLine("after");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "banner\n"
              "info string Not enough memory for an evaluation cache of 64 MB, using 8 MB\n"
              "second note\n"
              "after\n");
}

} // namespace
} // namespace zel
