// "benchmark": the parser, the points of a move, the suite lines of a count
// run, the report's module lines, and the result files read back and compared.
#include "board/board.h"
#include "board/text_utils.h"
#include "search_fixture.h"
#include "tools/benchmark.h"
#include "tools/benchmark_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zel {
namespace {

// Splits on whitespace, so runs of spaces give no empty words.
std::vector<std::string> wordsOf(const std::string &line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

TEST(BenchmarkParser, WordsGiveLimitsActionsOrTheUsage) {
    using A = BenchmarkAction;
    // The rows show the defaults: -1 for count, from and to when not given, 10000 ms, and saving
    // on. A non-numeric -cnt is read as 0, while a non-numeric or zero -time keeps 10000. A
    // negative count or time, a missing value, or -idx with fewer than two numbers gives Usage.
    const struct {
        const char *line;
        int count, from, to, time;
        bool save;
        A action;
        int number;
    } cases[] = {
        {"benchmark", -1, -1, -1, 10000, true, A::Usage, 0},
        {"benchmark -cnt 3 -time 100", 3, -1, -1, 100, true, A::Run, 0},
        {"benchmark -cnt x", 0, -1, -1, 10000, true, A::Run, 0},
        {"benchmark -cnt 3 -time x", 3, -1, -1, 10000, true, A::Run, 0},
        {"benchmark -cnt 3 -time 0", 3, -1, -1, 10000, true, A::Run, 0},
        {"benchmark -cnt 3 -time -5", 3, -1, -1, -5, true, A::Usage, 0},
        {"benchmark -cnt -2", -2, -1, -1, 10000, true, A::Usage, 0},
        {"benchmark -idx 7 3 -time 100 -nosave", -1, 7, 3, 100, false, A::Run, 0},
        {"benchmark -idx -1 3", -1, -1, 3, 10000, true, A::Usage, 0},
        {"benchmark -idx 2", -1, -1, -1, 10000, true, A::Usage, 0},
        {"benchmark -cnt", -1, -1, -1, 10000, true, A::Usage, 0},
        {"benchmark -cnt 3 -foo", 3, -1, -1, 10000, true, A::Usage, 0},
        // Listing options end the command at once, even after an unknown word.
        {"benchmark -foo -info", -1, -1, -1, 10000, true, A::Info, 0},
        {"benchmark -show 4", -1, -1, -1, 10000, true, A::Show, 4},
        {"benchmark -show 10", -1, -1, -1, 10000, true, A::Usage, 10},
        {"benchmark -show -1", -1, -1, -1, 10000, true, A::Usage, -1},
        {"benchmark -show x", -1, -1, -1, 10000, true, A::Usage, -1},
        {"benchmark -show", -1, -1, -1, 10000, true, A::Usage, -1},
        {"benchmark -cnt 5 -show", 5, -1, -1, 10000, true, A::Show, 5},
        {"benchmark -showall 3", -1, -1, -1, 10000, true, A::ShowAll, 3},
        {"benchmark -showall", -1, -1, -1, 10000, true, A::ShowAllUsage, -1},
        {"benchmark -showall 0", -1, -1, -1, 10000, true, A::ShowAllUsage, 0},
        {"benchmark -cnt 4 -showall", 4, -1, -1, 10000, true, A::ShowAll, 4},
        {"benchmark -read", -1, -1, -1, 10000, true, A::Usage, 0},
        {"benchmark -read a.bin", -1, -1, -1, 10000, true, A::Read, 0},
        {"benchmark -compare a.bin", -1, -1, -1, 10000, true, A::Usage, 0},
        {"benchmark -compare a.bin b.bin", -1, -1, -1, 10000, true, A::Compare, 0},
    };
    for (const auto &c : cases) {
        const BenchmarkCommand got = parseBenchmarkCommand(wordsOf(c.line));
        EXPECT_EQ(got.action, c.action) << c.line;
        EXPECT_EQ(got.count, c.count) << c.line;
        EXPECT_EQ(got.from, c.from) << c.line;
        EXPECT_EQ(got.to, c.to) << c.line;
        EXPECT_EQ(got.timeMs, c.time) << c.line;
        EXPECT_EQ(got.save, c.save) << c.line;
        // The number field is compared only for Show and ShowAll rows.
        if (c.action == A::Show || c.action == A::ShowAll) {
            EXPECT_EQ(got.number, c.number) << c.line;
        }
    }
}

// The rows fit a step of 10 / n in integer division. For example, n = 4 steps by 2, giving 0, 2,
// 4, 6. Zero and negative counts select nothing, and counts above ten act as ten.
TEST(BenchmarkLines, CountRunsSpreadOverTheSuite) {
    const struct {
        int n;
        std::vector<int> lines;
    } cases[] = {
        {0, {}},
        {-3, {}},
        {1, {0}},
        {3, {0, 3, 6}},
        {4, {0, 2, 4, 6}},
        {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        // Above ten: the ten lines of a count of ten.
        {1000000, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto &c : cases) {
        std::vector<std::string> lines;
        selectSuiteLines(c.n, lines);
        std::vector<std::string> want;
        for (int i : c.lines)
            want.push_back(InternalEpdSuite[i]);
        EXPECT_EQ(lines, want) << c.n;
    }
}

TEST(BenchmarkLines, UtcDateAndCounts) {
    // 2026-12-13 09:05:00 UTC.
    EXPECT_EQ(utcDateText(1797152700), "13-12-2026-9-5");
    // Counts are right-aligned to four characters, and thousands are grouped with a dot.
    EXPECT_EQ(rightAlignedCount(7), "   7");
    EXPECT_EQ(rightAlignedCount(1234), "1.234");
}

class BenchmarkFiles : public ::testing::Test {
  protected:
    Board &board = *testing_support::sharedEngine().board;
    // Files a test writes are listed here and removed in TearDown.
    std::vector<std::string> made;

    void TearDown() override {
        for (const std::string &name : made)
            std::filesystem::remove(name);
    }
    // A run of n positions whose entry i found `found(i)` after `ms` ms.
    Benchmark runOf(int n, int ms, bool solveAll) {
        Benchmark run(board, n, ms);
        for (int i = 0; i < run.positionCount; ++i) {
            // The mask drops the points bits above EPD_POINTS_SHIFT, leaving the plain move.
            const Move best = run.entries[i].bestMove & EPD_MOVE_MASK;
            // Entry 0 always gets its best move, and with solveAll every entry does; the others
            // record move 0. Solution time is ms / 2, nodes are 123456 + i, depth is 9 + i and
            // score is -37 - i.
            run.recordBenchmarkResult(i, solveAll || i == 0 ? best : 0, ms, ms / 2, 123456 + i,
                                      9 + i, -37 - i);
        }
        return run;
    }
    std::vector<std::string> summary(const Benchmark &run) {
        std::vector<std::string> lines;
        run.benchmarkSummaryLines(lines);
        return lines;
    }
};

TEST_F(BenchmarkFiles, PointsOfTheBestMoveAndOfAlternatives) {
    Benchmark run(board, 1, 100);
    const BenchmarkEntry &e = run.entries[0]; // f5=10, Be5+=2, Bf2=3, Bg4=2
    EXPECT_EQ(movePoints(e, e.bestMove), 10);
    for (const Move alternative : e.alternatives)
        if (alternative != 0) {
            EXPECT_EQ(movePoints(e, alternative & EPD_MOVE_MASK),
                      static_cast<int>(alternative >> EPD_POINTS_SHIFT));
        }
    // A null move, or one the entry does not list, is worth nothing.
    EXPECT_EQ(movePoints(e, 0), 0);
    EXPECT_EQ(movePoints(e, 0x1234), 0);
}

TEST_F(BenchmarkFiles, ModuleLinesForEveryCount) {
    for (int n = 1; n <= 10; ++n) {
        Benchmark run = runOf(n, 100, true);
        std::vector<std::string> lines;
        run.benchmarkModuleLines(lines);
        // Every entry lies in exactly one module; each listed module is solved.
        int entries = 0;
        // The first line is the heading and the last is blank; each line between them is one
        // module.
        for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
            int module = 0, solved = 0, count = 0;
            ASSERT_EQ(std::sscanf(lines[i].c_str(), "Modul %d   Solved : %d/%d", &module, &solved,
                                  &count),
                      3)
                << lines[i];
            // Module m covers entries m * n / 10 up to (m + 1) * n / 10. For example, with n = 4,
            // module 7 starts at 28 / 10 = 2 and ends at 32 / 10 = 3, so it holds one entry.
            EXPECT_EQ(module * n / 10 + count, (module + 1) * n / 10) << n;
            EXPECT_EQ(solved, count);
            entries += count;
        }
        // The counts sum to n, so no entry is missed or counted twice.
        EXPECT_EQ(entries, n);
        EXPECT_EQ(lines.front(), "Sub Totals per Module");
        EXPECT_EQ(lines.back(), "");
    }
}

TEST_F(BenchmarkFiles, BinaryRecordsRoundTrip) {
    Benchmark run = runOf(3, 1000, false);
    // A score near mate must also survive the round trip.
    run.entries[1].result.score = -31000;
    run.writeBenchmarkBin();
    made.push_back(run.name + ".bin");
    EXPECT_EQ(run.name, "bm_v20-2240_p3_t1000");
    // Three records of seven 4-byte fields make 84 bytes.
    EXPECT_EQ(std::filesystem::file_size(run.name + ".bin"), 84u);

    Benchmark back(board, 0, 0);
    // The load returns the number of records it read.
    ASSERT_EQ(back.loadBenchmarkResults(run.name + ".bin"), 3);
    // The time per position is not stored directly; it is derived from the records' times when
    // they are read.
    EXPECT_EQ(back.msPerPosition, 1000);
    for (int i = 0; i < 3; ++i) {
        const BenchmarkResult &a = run.entries[i].result;
        const BenchmarkResult &b = back.entries[i].result;
        EXPECT_EQ(std::vector<int>(
                      {a.foundMove, a.timeMs, a.solutionMs, a.nodes, a.depth, a.score, a.points}),
                  std::vector<int>(
                      {b.foundMove, b.timeMs, b.solutionMs, b.nodes, b.depth, b.score, b.points}));
        EXPECT_EQ(back.entries[i].epd, run.entries[i].epd);
    }
    // Equal summaries show that every field feeding them came back.
    EXPECT_EQ(summary(back), summary(run));
}

TEST_F(BenchmarkFiles, TimesReadBackToTheNearestHalfSecond) {
    const struct {
        int ms;
        int read;
    } cases[] = {{990, 1000}, {1000, 1000}, {1249, 1000}, {1250, 1500}, {0, 0}};
    for (const auto &c : cases) {
        Benchmark run = runOf(1, c.ms, true);
        run.entries[0].result.timeMs = c.ms;
        run.writeBenchmarkBin();
        made.push_back(run.name + ".bin");
        Benchmark back(board, 0, 0);
        ASSERT_EQ(back.loadBenchmarkResults(run.name + ".bin"), 1);
        EXPECT_EQ(back.msPerPosition, c.read) << c.ms;
    }
}

TEST_F(BenchmarkFiles, ZeroTimesAndNoRecordsPrintZeroes) {
    Benchmark run = runOf(2, 100, true);
    for (BenchmarkEntry &e : run.entries)
        e.result.timeMs = 0;
    const std::vector<std::string> lines = summary(run);
    // A total time of zero prints 0 nps instead of dividing.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Avg. speed         : 0 nps"), lines.end());
    run.positionCount = 0;
    const std::vector<std::string> empty = summary(run);
    EXPECT_NE(std::find(empty.begin(), empty.end(), "Solved positions   : 0/1  (0%)"), empty.end());
}

TEST_F(BenchmarkFiles, ComparisonListsDifferencesAndSpeed) {
    Benchmark first = runOf(3, 1000, false); // solves entry 0 only
    Benchmark second = runOf(3, 1000, true); // solves all three
    for (BenchmarkEntry &e : second.entries)
        e.result.nodes *= 2;
    std::vector<std::string> lines;
    // A run compared with itself shows no speed difference.
    compareBenchmarks(first, first.entries, 3, lines);
    EXPECT_EQ(lines.back(), "Speed Differenz    : 0 nps");
    compareBenchmarks(first, second.entries, 3, lines);
    const auto additional = std::find(lines.begin(), lines.end(), "additional positions solved:");
    ASSERT_NE(additional, lines.end());
    // Entries 1 and 2 are solved only by the second run and are listed by their EPD id text, in
    // order.
    EXPECT_EQ(*(additional + 1), epdIdText(first.entries[1].epd));
    EXPECT_EQ(*(additional + 2), epdIdText(first.entries[2].epd));
    EXPECT_EQ(*(additional + 3), "");
    EXPECT_EQ(*(additional + 4), "positions solved not any longer:");
    EXPECT_EQ(*(additional + 5), "");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Solved positions   : 1/3  (33%)          3/3  (100%)"),
              lines.end());
    // The first run has 370371 nodes in 3000 ms, which is 123457 nps. Doubling the nodes gives
    // 246914 nps, a difference of 123457, printed with dot grouping.
    EXPECT_EQ(lines.back(), "Speed Differenz    : 123.457 nps");
    // A count that differs from the first run's positions replaces the whole output with the blank
    // line and the refusal, so lines is overwritten rather than appended to.
    compareBenchmarks(first, second.entries, 2, lines);
    EXPECT_EQ(lines,
              std::vector<std::string>(
                  {"", "Number of positions do not match!. Benchmarks are not comparable!"}));
}

} // namespace
} // namespace zel
