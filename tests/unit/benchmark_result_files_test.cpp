// "benchmark -read" and "-compare" of result files that no run wrote: each
// is refused with one line naming the file, nothing else is printed from it,
// and the engine's position with its history stays as it was, as it does for
// the listing options and for files that read well.
#include "board/board.h"
#include "engine/commands.h"
#include "engine/engine.h"
#include "scratch_directory.h"
#include "search_fixture.h"
#include "tools/benchmark.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zel {
namespace {

using Record = std::vector<std::int32_t>; // the seven fields in file order

// A record a run of one second could have written for suite line 0: f4f5
// found (its best move), in 1,000 ms, at depth 12, worth 10 points.
const Record GOOD_RECORD = {0x95d1, 1000, 400, 2000000, 12, 35, 10};

// Field positions in a record.
enum Field { MOVE, TIME, SOLUTION, NODES, DEPTH, SCORE, POINTS };

Record with(Field field, std::int32_t value) {
    Record r = GOOD_RECORD;
    r[field] = value;
    return r;
}

// The file's bytes: the records little-endian, then `extra` bytes more.
std::string bytesOf(const std::vector<Record> &records, std::size_t extra = 0) {
    std::string bytes;
    for (const Record &r : records)
        for (const std::int32_t field : r)
            for (int i = 0; i < 4; ++i)
                bytes.push_back(
                    static_cast<char>((static_cast<std::uint32_t>(field) >> (8 * i)) & 0xFF));
    bytes.append(extra, '\0');
    return bytes;
}

class BenchmarkResultFiles : public ::testing::Test {
  protected:
    Engine &engine = testing_support::sharedEngine();
    std::unique_ptr<testing_support::ScratchDirectory> scratch;
    std::vector<std::string> written;

    void SetUp() override {
        scratch = std::make_unique<testing_support::ScratchDirectory>("zel-benchmark-files");
        // A position with a history: three moves played from the start.
        run("position startpos moves e2e4 e7e5 g1f3");
    }
    void TearDown() override {
        for (const std::string &name : written)
            std::filesystem::remove(name);
        scratch.reset();
    }

    void write(const std::string &name, const std::string &bytes) {
        std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
        written.push_back(name);
    }
    std::string run(const std::string &line) {
        testing::internal::CaptureStdout();
        dispatchCommand(engine, line);
        return testing::internal::GetCapturedStdout();
    }
    // What "print" shows, and the history behind it: every position key and
    // move back to the set-up, and the repetition counts.
    std::string positionAndHistory() {
        const Board &board = *engine.board;
        std::string text = run("print");
        const StateStack &stack = *board.stateStack;
        std::ostringstream history;
        for (int i = 0; i <= stack.top; ++i)
            history << ' ' << stack.entries[i].positionKey << '/' << stack.entries[i].lastMove;
        for (const std::uint8_t count : stack.repetitionCounts)
            history << static_cast<int>(count);
        return text + history.str();
    }
};

TEST_F(BenchmarkResultFiles, FilesNoRunWroteAreRefusedWithOneLine) {
    const std::vector<Record> ten(10, GOOD_RECORD);
    const struct {
        const char *what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut short", bytesOf({GOOD_RECORD, GOOD_RECORD}, 5)},
        {"a partial record only", bytesOf({}, 27)},
        {"more records than the suite", bytesOf(std::vector<Record>(11, GOOD_RECORD))},
        {"all bits but the sign", bytesOf(std::vector<Record>(10, Record(7, INT32_MAX)))},
        {"a move word past 23 bits", bytesOf({GOOD_RECORD, with(MOVE, 1 << 23)})},
        {"a negative time", bytesOf({with(TIME, -1)})},
        {"a negative solution time", bytesOf({with(SOLUTION, INT32_MIN)})},
        {"negative nodes", bytesOf({with(NODES, -5)})},
        {"a depth past the search's", bytesOf({with(DEPTH, 101)})},
        {"a negative depth", bytesOf({with(DEPTH, -1)})},
        {"a score past mate", bytesOf({with(SCORE, 32768)})},
        {"a score below mate", bytesOf({with(SCORE, -32768)})},
        {"points past a best move's", bytesOf({with(POINTS, 11)})},
        {"negative points", bytesOf({with(POINTS, -1)})},
        {"one bad record among good ones", bytesOf({GOOD_RECORD, GOOD_RECORD, with(DEPTH, 999)})},
    };
    write("good.bin", bytesOf(ten));
    for (const auto &c : cases) {
        write("bad.bin", c.bytes);
        const std::string before = positionAndHistory();
        const std::string refusal = "bad.bin is not a valid Zel benchmark result file\n";
        EXPECT_EQ(run("benchmark -read bad.bin"), refusal) << c.what;
        EXPECT_EQ(run("benchmark -compare bad.bin good.bin"), refusal) << c.what;
        EXPECT_EQ(run("benchmark -compare good.bin bad.bin"), refusal) << c.what;
        EXPECT_EQ(positionAndHistory(), before) << c.what;
    }
    const std::string before = positionAndHistory();
    EXPECT_EQ(run("benchmark -read missing.bin"), "File missing.bin not found\n");
    EXPECT_EQ(run("benchmark -compare good.bin missing.bin"), "File missing.bin not found\n");
    EXPECT_EQ(positionAndHistory(), before);
}

TEST_F(BenchmarkResultFiles, TheLargestFieldsAddUpWithoutOverflow) {
    // Ten records of the longest time and the most nodes a record holds, at
    // the deepest depth and with a mate score: accepted, and summed in 64 bits.
    write("large.bin", bytesOf(std::vector<Record>(
                           10, {0x95d1, INT32_MAX, INT32_MAX, INT32_MAX, 100, -32767, 10})));
    const std::string printed = run("benchmark -read large.bin");
    for (const char *line :
         {"Benchmark run on 10 positions for 2.147.483.500 ms",
          "Total Benchmark Time 21.474.836 sec", "Total Nodes        : 21.474.836 kN",
          "Avg. speed         : 1.000 nps", "Avg. reached ply   : 100 ply"})
        EXPECT_NE(printed.find(std::string(line) + "\n"), std::string::npos) << line;
    const std::string compared = run("benchmark -compare large.bin large.bin");
    EXPECT_NE(compared.find("Speed Differenz    : 0 nps\n"), std::string::npos) << compared;
}

TEST_F(BenchmarkResultFiles, ListingsAndReadingsLeaveThePositionAsItWas) {
    write("good.bin", bytesOf({GOOD_RECORD, GOOD_RECORD, GOOD_RECORD}));
    for (const char *line :
         {"benchmark -info", "benchmark -show 8", "benchmark -showall 10", "benchmark -showall 0",
          "benchmark -read good.bin", "benchmark -compare good.bin good.bin",
          "benchmark -read nothere.bin", "benchmark -compare nothere.bin good.bin", "benchmark"}) {
        const std::string before = positionAndHistory();
        const std::string printed = run(line);
        EXPECT_FALSE(printed.empty()) << line;
        EXPECT_EQ(positionAndHistory(), before) << line;
    }
    EXPECT_EQ(engine.board->stateStack->top, 3);
}

} // namespace
} // namespace zel
