// "benchmark": timed searches over the built-in EPD suite, scored by the
// moves found, with a report on the console and in result files that can be
// read back and compared.
#pragma once

#include "board/types.h"
#include "tools/epd.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zel {

class Board;
class Engine;

// Most positions of a run: the size of the suite.
constexpr int BENCHMARK_MAX_ENTRIES = INTERNAL_EPD_COUNT;
// Time per position when none (or 0, or no number) is given.
constexpr int BENCHMARK_DEFAULT_MS = 10000;
// Suite indices at a time in one module of an index run's report.
constexpr int BENCHMARK_MODULE_SPAN = 100;

// The result of one position; one 28-byte record of a ".bin" file.
struct BenchmarkResult {
    std::int32_t foundMove = 0;
    std::int32_t timeMs = 0;
    std::int32_t solutionMs = 0; // ms to the last change of the best move
    std::int32_t nodes = 0;
    std::int32_t depth = 0;
    std::int32_t score = 0;
    std::int32_t points = 0;
};
constexpr int BENCHMARK_RECORD_BYTES = 28;

// One position of a run.
struct BenchmarkEntry {
    std::uint64_t key = 0;
    EpdRecord epd;
    Move bestMove = 0;                            // with 10 points above the move
    Move alternatives[EPD_MAX_ALTERNATIVES] = {}; // points above the move
    BenchmarkResult result;
};

// Outcomes of reading a ".bin" file besides its record count: no regular
// file of that name, or a file that is no result file of a run (no whole
// number of records, none, more than the suite, a field out of its range).
constexpr int BENCHMARK_FILE_MISSING = -1;
constexpr int BENCHMARK_FILE_INVALID = -2;

class Benchmark {
  public:
    // A count run: count positions spread over the suite (0 = all ten).
    Benchmark(Board &board, int count, int ms);
    // An index run over suite lines from..to.
    Benchmark(Board &board, int from, int to, int ms);

    // Fills an entry's result and points; nothing for an index past the run.
    void recordBenchmarkResult(int index, Move found, int timeMs, int solutionMs,
                               std::uint64_t nodes, int depth, int score);

    // --- reports and files (tools/benchmark_report.cpp) ---

    // Write the run's name followed by ".bin" or ".txt", replacing what it
    // held; false, after the line that says why, when it could not be written.
    bool writeBenchmarkBin() const;
    bool writeBenchmarkTxt() const;
    // Reads a ".bin" file into this run: its record count, or one of the
    // BENCHMARK_FILE_ outcomes (nothing read then).
    int loadBenchmarkResults(const std::string &fileName);
    void benchmarkHeaderLines(std::vector<std::string> &lines) const;
    void benchmarkSummaryLines(std::vector<std::string> &lines) const;
    void benchmarkModuleLines(std::vector<std::string> &lines) const;
    std::string benchmarkResultRow(int index) const;
    static std::string benchmarkTableHeader();

    std::string name;
    int fromIndex = -1;
    int toIndex = -1;
    BenchmarkEntry entries[BENCHMARK_MAX_ENTRIES];
    int msPerPosition = BENCHMARK_DEFAULT_MS;
    int positionCount = 0;
    Board *board;

  private:
    // Sets the board to suite line `line` and takes its moves into entry i.
    void attachSuiteLine(int i, int line);
};

// Points the move earns in the entry: 10 for the best move, else those of
// the first alternative with that move, else 0.
int movePoints(const BenchmarkEntry &entry, Move move);
// Appends suite lines 0, 10/n, 2*(10/n) ... (n lines; none for n <= 0;
// every one line 0 for n > 10).
void selectSuiteLines(int n, std::vector<std::string> &lines);

// Reads the records of a result file into the entries and attaches suite
// lines as a count run of their number does, setting the board to each in
// turn: the count, or a BENCHMARK_FILE_ outcome (the entries and the board
// untouched then).
int readBenchmarkBin(Board &board, const std::string &fileName,
                     BenchmarkEntry (&entries)[BENCHMARK_MAX_ENTRIES]);
// The comparison of a loaded run with the entries of a second file.
void compareBenchmarks(const Benchmark &first, const BenchmarkEntry *second, int secondCount,
                       std::vector<std::string> &lines);

// What the words of a "benchmark" line ask for.
enum class BenchmarkAction { Usage, Run, Info, Show, ShowAll, ShowAllUsage, Read, Compare };
struct BenchmarkCommand {
    int count = -1;
    int from = -1;
    int to = -1;
    int timeMs = BENCHMARK_DEFAULT_MS;
    bool save = true;
    BenchmarkAction action = BenchmarkAction::Usage;
    int number = 0; // the line of "-show", the count of "-showall"
    std::string file1;
    std::string file2;
};
// Reads the words (word 0 is "benchmark").
BenchmarkCommand parseBenchmarkCommand(const std::vector<std::string> &words);

// "benchmark [options]": runs, lists, reads back or compares.
void handleBenchmark(Engine &engine, std::string &line);

} // namespace zel
