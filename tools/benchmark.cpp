/*
 * Implements the "benchmark" console command. parseBenchmarkCommand turns the words into a
 * BenchmarkCommand with one action, and handleBenchmark dispatches on it. The action prints usage
 * or suite lines, reads or compares saved ".bin" results, or starts a run. A Benchmark picks its
 * entries from InternalEpdSuite, either spread evenly or from an index range, and parses each
 * entry's best move and scored alternatives on the board it is given. runBenchmark then searches
 * each entry for a fixed move time with the engine silenced, records the result with its points,
 * and prints rows, a summary and module lines. Saving writes ".txt" and ".bin" files.
 * engine.quietOutput is set for the run and cleared at its end.
 */
#include "tools/benchmark.h"

#include "board/board.h"
#include "board/text_utils.h"
#include "engine/commands.h"
#include "engine/engine.h"
#include "engine/go.h"
#include "engine/output.h"
#include "engine/search_stats.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace zel {

namespace {

// The run's name, also the base name of its result files.
std::string runNamePrefix() {
    // Major and minor are joined with no separator. Example: version 1.2, build 34 gives
    // "bm_v12-34".
    return "bm_v" + intToText(VERSION_MAJOR) + intToText(VERSION_MINOR) + "-" +
           intToText(BUILD_NUMBER);
}

const char *const USAGE_LINES[] = {
    "usage: benchmark [options] | -show <number> | -info | -read <fn> | -compare <fn1 fn2>",
    "  options:",
    "  -cnt  <number>      number of benchmark positions (default all)",
    "  -idx  <from to>     use benchmark positions from - to",
    "  -time <number>      time per position in ms (default 10.000 ms",
    "  -nosave             don't save the results to a file",
    "  -show <number>      tell the stored EPD for that position",
    "  -showall <count>    tell the stored EPDs that are processed",
    "  -info               tell the number of stored positions",
    "  -read <filename>    read/display a previous benchmark summary",
    "  -compare <fn1 fn2>  compare two filed benchmarks",
};

void printLines(const std::vector<std::string> &lines) {
    for (const std::string &line : lines)
        printLine(line);
}

// The message of a ".bin" file that could not be read; true when there was one.
bool reportFileProblem(int outcome, const std::string &fileName) {
    // At 877 this same test is applied to a position count, so any value other than the two codes
    // passes as a successful read.
    if (outcome == BENCHMARK_FILE_MISSING) {
        printLine("File " + fileName + " not found");
        return true;
    }
    if (outcome == BENCHMARK_FILE_INVALID) {
        printLine(fileName + " is not a valid Zel benchmark result file");
        return true;
    }
    return false;
}

// One run: every entry searched for the fixed time with quiet output.
void runBenchmark(Engine &engine, Benchmark &run, bool save) {
    // 1. Only the report prints, not even "bestmove".
    engine.quietOutput = 1;
    std::vector<std::string> lines;
    run.benchmarkHeaderLines(lines);
    printLines(lines);
    printLine(Benchmark::benchmarkTableHeader());

    // 2. No new game between positions: table and caches carry over.
    for (int i = 0; i < run.positionCount; ++i) {
        // Sets up the position on the engine's own board, which is the one the following "go"
        // searches.
        parseEpdBestMove(*engine.board, run.entries[i].epd);
        std::string go = "go movetime " + intToText(run.msPerPosition);
        handleGo(engine, go);
        const SearchStats &stats = engine.searchStats;
        // The time passed here comes from the search's start and end ticks, not from a clock
        // around handleGo.
        run.recordBenchmarkResult(i, static_cast<Move>(stats.bestMove),
                                  static_cast<int>(stats.endTick - stats.startTick),
                                  stats.bestMoveMs, stats.nodes, stats.maxDepth, stats.score);
        printLine(run.benchmarkResultRow(i));
    }

    // 3. Summary and modules, then the files.
    run.benchmarkSummaryLines(lines);
    printLines(lines);
    run.benchmarkModuleLines(lines);
    printLines(lines);
    if (save) {
        run.writeBenchmarkTxt();
        run.writeBenchmarkBin();
    }
    engine.quietOutput = 0;
}

} // namespace

Benchmark::Benchmark(Board &board_, int count, int ms)
    : msPerPosition(ms == 0 ? BENCHMARK_DEFAULT_MS : ms), board(&board_) {
    positionCount = count <= 0 ? BENCHMARK_MAX_ENTRIES : std::min(count, BENCHMARK_MAX_ENTRIES);
    const int step = INTERNAL_EPD_COUNT / positionCount;
    for (int i = 0; i < positionCount; ++i)
        attachSuiteLine(i, i * step);
    // Example name: "bm_v12-34_p10_t1000".
    name = runNamePrefix() + "_p" + intToText(positionCount) + "_t" + intToText(msPerPosition);
}

Benchmark::Benchmark(Board &board_, int from, int to, int ms)
    : msPerPosition(ms == 0 ? BENCHMARK_DEFAULT_MS : ms), board(&board_) {
    // "to" is clamped into the suite first and "from" is clamped to at most "to", so a reversed
    // range such as 9 to 2 becomes 2 to 2, one position. A range longer than the maximum keeps
    // only its first entries.
    toIndex = std::clamp(to, 0, INTERNAL_EPD_COUNT - 1);
    fromIndex = std::clamp(from, 0, toIndex);
    positionCount = std::min(toIndex - fromIndex + 1, BENCHMARK_MAX_ENTRIES);
    for (int i = 0; i < positionCount; ++i)
        attachSuiteLine(i, fromIndex + i);
    name = runNamePrefix() + "_pidx" + intToText(fromIndex) + "-" + intToText(toIndex) + "_t" +
           intToText(msPerPosition);
}

// Each call leaves *board on this EPD's position. The key is read from it right after parsing, so
// it belongs to this entry. Zeroing the alternatives first makes unused slots 0, and 0 can never
// match in movePoints because a zero move returns there before the loop.
void Benchmark::attachSuiteLine(int i, int line) {
    BenchmarkEntry &entry = entries[i];
    entry.epd = InternalEpdSuite[line];
    std::fill(std::begin(entry.alternatives), std::end(entry.alternatives), 0);
    entry.bestMove = parseEpdWithAlternatives(*board, entry.epd, entry.alternatives);
    entry.key = board->currentState().positionKey;
}

void Benchmark::recordBenchmarkResult(int index, Move found, int timeMs, int solutionMs,
                                      std::uint64_t nodes, int depth, int score) {
    // An index outside the run is ignored and nothing is recorded.
    if (index < 0 || index >= positionCount) return;
    BenchmarkEntry &entry = entries[index];
    entry.result.foundMove = static_cast<std::int32_t>(found);
    entry.result.timeMs = timeMs;
    entry.result.solutionMs = solutionMs;
    // A ".bin" record holds 32-bit counts: a longer search keeps the largest.
    entry.result.nodes = static_cast<std::int32_t>(std::min<std::uint64_t>(nodes, INT32_MAX));
    entry.result.depth = depth;
    entry.result.score = score;
    // Scored against this entry's own best move and alternatives.
    entry.result.points = movePoints(entry, found);
}

// An alternative holds its move in the bits of EPD_MOVE_MASK and its points above
// EPD_POINTS_SHIFT. The best move is tested first and earns EPD_BEST_MOVE_POINTS. A move matching
// neither earns 0.
int movePoints(const BenchmarkEntry &entry, Move move) {
    const Move id = move & EPD_MOVE_MASK;
    if (id == 0) return 0; // no move found earns nothing
    if (id == (entry.bestMove & EPD_MOVE_MASK)) return EPD_BEST_MOVE_POINTS;
    for (const Move alternative : entry.alternatives)
        if ((alternative & EPD_MOVE_MASK) == id)
            return static_cast<int>(alternative >> EPD_POINTS_SHIFT);
    return 0;
}

// Appends to lines without clearing them. n equal to the suite size gives step 1 and every line.
void selectSuiteLines(int n, std::vector<std::string> &lines) {
    if (n <= 0) return;
    // More lines than the suite has would repeat line 0 without end.
    n = std::min(n, INTERNAL_EPD_COUNT);
    const int step = INTERNAL_EPD_COUNT / n;
    for (int i = 0; i < n; ++i)
        lines.push_back(InternalEpdSuite[i * step]);
}

// words[0] is the command word itself, so parsing starts at 1. A repeated option overwrites the
// earlier value. -info, -show, -showall and a complete -read or -compare return at once, so later
// words and earlier errors are ignored.
BenchmarkCommand parseBenchmarkCommand(const std::vector<std::string> &words) {
    BenchmarkCommand c;
    const std::size_t n = words.size();
    bool unknownWord = false;
    bool missingFile = false;
    bool badValue = false;
    for (std::size_t i = 1; i < n;) {
        const std::string &w = words[i];
        if (w == "-cnt") {
            // A trailing -cnt or -idx without enough values is skipped without raising any error
            // flag.
            if (i + 1 >= n) {
                ++i;
                continue;
            }
            c.count = textToIntOr(words[i + 1], 0);
            badValue = badValue || c.count < 0;
            i += 2;
        } else if (w == "-idx") {
            if (i + 2 >= n) {
                ++i;
                continue;
            }
            c.from = textToIntOr(words[i + 1], 0);
            c.to = textToIntOr(words[i + 2], 0);
            badValue = badValue || c.from < 0 || c.to < 0;
            i += 3;
        } else if (w == "-time") {
            // A missing value takes the default time, and the step of 2 then ends the loop.
            c.timeMs = textToIntOr(i + 1 < n ? words[i + 1] : "", BENCHMARK_DEFAULT_MS);
            badValue = badValue || c.timeMs < 0;
            i += 2;
        } else if (w == "-nosave") {
            c.save = false;
            ++i;
        } else if (w == "-info") {
            c.action = BenchmarkAction::Info;
            return c;
        } else if (w == "-show") {
            // Without a number, the count set by an earlier -cnt is used. A number outside the
            // suite leads to the usage text.
            c.number = i + 1 < n ? textToIntOr(words[i + 1], -1) : c.count;
            const bool inSuite = c.number >= 0 && c.number < INTERNAL_EPD_COUNT;
            c.action = inSuite ? BenchmarkAction::Show : BenchmarkAction::Usage;
            return c;
        } else if (w == "-showall") {
            c.number = i + 1 < n ? textToIntOr(words[i + 1], 0) : c.count;
            c.action = c.number <= 0 ? BenchmarkAction::ShowAllUsage : BenchmarkAction::ShowAll;
            return c;
        } else if (w == "-read") {
            if (i + 1 < n) {
                c.file1 = words[i + 1];
                c.action = BenchmarkAction::Read;
                return c;
            }
            missingFile = true;
            ++i;
        } else if (w == "-compare") {
            if (i + 2 < n) {
                c.file1 = words[i + 1];
                c.file2 = words[i + 2];
                c.action = BenchmarkAction::Compare;
                return c;
            }
            missingFile = true;
            ++i;
        } else {
            unknownWord = true;
            ++i;
        }
    }
    // An explicit "-time 0" also means the default time.
    if (c.timeMs == 0) c.timeMs = BENCHMARK_DEFAULT_MS;
    const bool incompleteRange = c.count == -1 && (c.from == -1 || c.to == -1);
    // Any flagged problem, or a range that lacks a bound while no count was given, gives the usage
    // text instead of a run.
    c.action = unknownWord || missingFile || badValue || incompleteRange ? BenchmarkAction::Usage
                                                                         : BenchmarkAction::Run;
    return c;
}

void handleBenchmark(Engine &engine, std::string &line) {
    std::vector<std::string> words;
    splitText(words, line, " ");
    const BenchmarkCommand c = parseBenchmarkCommand(words);
    Board &board = *engine.board;
    std::vector<std::string> lines;
    switch (c.action) {
    case BenchmarkAction::Usage:
        for (const char *text : USAGE_LINES)
            printLine(text);
        return;
    case BenchmarkAction::Info:
        printLine(intToText(INTERNAL_EPD_COUNT) + " positions on file");
        return;
    case BenchmarkAction::Show:
        printLine("Pos " + intToText(c.number) + ": " + InternalEpdSuite[c.number]);
        return;
    case BenchmarkAction::ShowAllUsage:
        printLine("Usage: benchmark -showall <count>");
        return;
    case BenchmarkAction::ShowAll:
        selectSuiteLines(c.number, lines);
        for (std::size_t k = 0; k < lines.size(); ++k)
            printLine("Pos " + intToText(static_cast<int>(k)) + ": " + lines[k]);
        return;
    case BenchmarkAction::Read: {
        // The suite is set up for the file on a board of its own: the
        // engine's position and its history stay as they are.
        const auto suiteBoard = std::make_unique<Board>();
        // Counts of 0 make the constructor set up the full entry list, which the loaded results
        // are then matched against.
        Benchmark loaded(*suiteBoard, 0, 0);
        if (reportFileProblem(loaded.loadBenchmarkResults(c.file1), c.file1)) return;
        loaded.benchmarkSummaryLines(lines);
        printLines(lines);
        loaded.benchmarkModuleLines(lines);
        printLines(lines);
        return;
    }
    case BenchmarkAction::Compare: {
        const auto suiteBoard = std::make_unique<Board>();
        Benchmark first(*suiteBoard, 0, 0);
        if (reportFileProblem(first.loadBenchmarkResults(c.file1), c.file1)) return;
        // readBenchmarkBin returns either a count of entries read into this array or a file
        // problem code.
        BenchmarkEntry second[BENCHMARK_MAX_ENTRIES];
        const int secondCount = readBenchmarkBin(*suiteBoard, c.file2, second);
        if (reportFileProblem(secondCount, c.file2)) return;
        compareBenchmarks(first, second, secondCount, lines);
        printLines(lines);
        return;
    }
    case BenchmarkAction::Run: {
        // A count of -1 selects the range constructor, built from the -idx bounds.
        Benchmark run = c.count != -1 ? Benchmark(board, c.count, c.timeMs)
                                      : Benchmark(board, c.from, c.to, c.timeMs);
        runBenchmark(engine, run, c.save);
        return;
    }
    }
}

} // namespace zel
