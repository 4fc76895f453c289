/*
 * Turns a benchmark run's entries into text and binary results, and reads those results back.
 * Results are saved as 28-byte records of seven little-endian 32-bit fields. writeBenchmarkBin
 * writes them, and readBenchmarkBin checks them and reads them back, attaching suite lines as a
 * count run of the same size would. sumEntries totals the entries and summaryValues formats those
 * totals; both a run's summary and the side-by-side comparison of two runs print them. The text
 * report is built as header, summary, per-module subtotals and one row per position, in that
 * order.
 */
#include "tools/benchmark_report.h"

#include "board/board.h"
#include "board/move_text.h"
#include "board/text_utils.h"
#include "engine/engine.h"
#include "engine/info_lines.h"
#include "engine/input_file.h"
#include "engine/output_file.h"
#include "engine/search_params.h"
#include "tools/benchmark.h"

#include <algorithm>

namespace zel {

namespace {

// Underline printed below the headings of the summary and the comparison.
const std::string RULE(42, '-');
// Width of the BM-1 column of a comparison.
constexpr int COMPARE_COLUMN = 20;
// The best move's points; count times this is the ceiling shown on the points line.
constexpr int POINTS_PER_POSITION = EPD_BEST_MOVE_POINTS;
// Fields of a result record, each a signed 32-bit integer.
constexpr int BENCHMARK_RECORD_FIELDS = 7;
// A run's time per position read back from its first search, in steps of this.
constexpr std::int64_t READ_BACK_MS_STEP = 500;

// True when the entry's search found its best move.
bool isSolved(const BenchmarkEntry &entry) {
    // Both moves are masked to EPD_MOVE_MASK before comparing, so bits above the move word are
    // ignored; an entry with no best move (0) is never solved.
    const Move best = entry.bestMove & EPD_MOVE_MASK;
    return best != 0 && (static_cast<Move>(entry.result.foundMove) & EPD_MOVE_MASK) == best;
}

// The totals a summary and a comparison print.
struct BenchmarkSums {
    // Starts at 1 so that even a default sum never divides by zero; sumEntries sets it to
    // max(count, 1).
    int count = 1; // positions; 0 counts as 1 in every division
    int solved = 0;
    int points = 0;
    int good = 0;
    std::int64_t totalMs = 0;
    std::int64_t solutionMs = 0;
    std::int64_t nodes = 0;
    std::int64_t depth = 0;
};

BenchmarkSums sumEntries(const BenchmarkEntry *entries, int count) {
    BenchmarkSums s;
    s.count = std::max(count, 1);
    for (int i = 0; i < count; ++i) {
        const BenchmarkEntry &e = entries[i];
        const bool solved = isSolved(e);
        // Points come from matching the found move against the best move and the alternatives, so
        // a position can earn points without being solved; good counts every position with any
        // points.
        const int points = movePoints(e, static_cast<Move>(e.result.foundMove));
        s.solved += solved;
        s.points += points;
        s.good += points > 0;
        s.totalMs += e.result.timeMs;
        // An unsolved position adds its whole search time, so misses raise the average: one solved
        // at 2,000 ms plus one unsolved at 10,000 ms adds 12,000.
        s.solutionMs += solved ? e.result.solutionMs : e.result.timeMs;
        s.nodes += e.result.nodes;
        s.depth += e.result.depth;
    }
    return s;
}

// a * 100 / b in integers, printed in the floating-point text form; 0 when b is 0.
std::string percentText(std::int64_t a, std::int64_t b) {
    // The division is done in integers before the conversion, so 2 of 3 gives 66, not 66.67.
    return doubleToText(b == 0 ? 0.0 : static_cast<double>(a * 100 / b));
}

// The values of the summary lines 4 to 10, without their labels.
struct SummaryValues {
    std::string solved, points, good, solutionTime, nodes, speed, ply;
    // Raw nodes per second, kept as a number so compareBenchmarks can subtract one run's value
    // from the other's.
    std::int64_t speedValue;
};

SummaryValues summaryValues(const BenchmarkSums &s) {
    SummaryValues v;
    v.solved = intToText(s.solved) + "/" + intToText(s.count) + "  (" +
               percentText(s.solved, s.count) + "%)";
    const int maxPoints = s.count * POINTS_PER_POSITION;
    v.points = intToText(s.points) + "/" + intToText(maxPoints) + "  (" +
               percentText(s.points, maxPoints) + "%)";
    v.good =
        intToText(s.good) + "/" + intToText(s.count) + "  (" + percentText(s.good, s.count) + "%)";
    // Integer division at each step drops fractions: 25,600 ms over 4 positions gives 6,400, then
    // 6 sec.
    v.solutionTime = doubleToText(static_cast<double>(s.solutionMs / s.count / 1000)) + " sec";
    v.nodes = groupedNumber(s.nodes / 1000) + " kN";
    // Example: 5,000,000 nodes in 2,000 ms give 2,500,000 nps; a total time of 0 gives 0.
    v.speedValue = s.totalMs == 0 ? 0 : s.nodes * 1000 / s.totalMs;
    v.speed = groupedNumber(v.speedValue) + " nps";
    // Float division keeps the fraction: 37 plies over 4 positions give 9.25.
    v.ply = doubleToText(static_cast<float>(s.depth) / static_cast<float>(s.count)) + " ply";
    return v;
}

// Appends a 32-bit integer little-endian.
void appendInt32(std::string &out, std::int32_t value) {
    // Bytes are taken from the unsigned copy, lowest first, so a negative value keeps its
    // two's-complement bits; readInt32 reverses this order.
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

// True when every field of a result read from a file is one a run can
// write: a move word of 23 bits, times and nodes not below 0, a depth the
// search can reach, a score within the mate scores and the points of one
// position.
bool isPlausibleResult(const BenchmarkResult &r) {
    // Rejects records a run could not have written, such as a negative time or more points than
    // the best move earns.
    return r.foundMove >= 0 && static_cast<Move>(r.foundMove) <= EPD_MOVE_MASK && r.timeMs >= 0 &&
           r.solutionMs >= 0 && r.nodes >= 0 && r.depth >= 0 && r.depth <= MAX_DEPTH &&
           r.score >= -MATE_SCORE && r.score <= MATE_SCORE && r.points >= 0 &&
           r.points <= EPD_BEST_MOVE_POINTS;
}

// Reads a 32-bit little-endian integer from four bytes.
std::int32_t readInt32(const unsigned char *bytes) {
    std::uint32_t u = 0;
    // Starting at the highest byte and shifting left leaves byte 0 lowest: bytes 10 27 00 00 (hex)
    // give 10,000.
    for (int i = 3; i >= 0; --i)
        u = (u << 8) | bytes[i];
    return static_cast<std::int32_t>(u);
}

} // namespace

std::string utcDateText(std::time_t when) {
    const std::tm *t = std::gmtime(&when);
    // gmtime yields null for a time it cannot represent, and the text is then empty.
    if (t == nullptr) return "";
    // tm_mon counts from 0 and tm_year from 1900, hence the two adjustments.
    return intToText(t->tm_mday) + "-" + intToText(t->tm_mon + 1) + "-" +
           intToText(t->tm_year + 1900) + "-" + intToText(t->tm_hour) + "-" + intToText(t->tm_min);
}

std::string utcDateText() {
    return utcDateText(std::time(nullptr));
}

std::string rightAlignedCount(std::uint64_t value) {
    return groupedNumberRight(static_cast<std::int64_t>(value), 4);
}

void Benchmark::benchmarkHeaderLines(std::vector<std::string> &lines) const {
    // Appends without clearing, unlike the summary and module builders, which is why
    // writeBenchmarkTxt puts it first into an empty vector.
    lines.push_back("Benchmark run " + utcDateText() + " with engine " + buildEngineName());
    lines.push_back("Running benchmark on " + intToText(positionCount) + " positions for " +
                    groupedNumber(msPerPosition) + " ms");
    // Multiplied in 64 bits before the division: 10,000 ms over 300 positions is 3,000 s, printed
    // as 00:50:00.
    const std::int64_t seconds = static_cast<std::int64_t>(msPerPosition) * positionCount / 1000;
    lines.push_back("Estimated running time " + twoDigitText(static_cast<int>(seconds / 3600)) +
                    ":" + twoDigitText(static_cast<int>(seconds / 60 % 60)) + ":" +
                    twoDigitText(static_cast<int>(seconds % 60)));
    lines.push_back("");
}

std::string Benchmark::benchmarkTableHeader() {
    return " Pos EPD bm   zel  Y/N      ms  ply      nodes   pts  score";
}

std::string Benchmark::benchmarkResultRow(int index) const {
    // An index outside the run gives an empty row.
    if (index < 0 || index >= positionCount) return "";
    const BenchmarkEntry &e = entries[index];
    const BenchmarkResult &r = e.result;
    const bool solved = isSolved(e);
    // A solved row shows the time to the solution, an unsolved one the whole search time; nodes
    // are shown in thousands.
    return groupedNumberRight(index, 4) + "  " +
           padRight(moveToText(e.bestMove & EPD_MOVE_MASK), 6) + " " +
           padRight(moveToText(static_cast<Move>(r.foundMove) & EPD_MOVE_MASK), 5) + " " +
           (solved ? "Yes " : "No  ") + groupedNumberRight(solved ? r.solutionMs : r.timeMs, 7) +
           "  " + groupedNumberRight(r.depth, 3) + " " + groupedNumberRight(r.nodes / 1000, 7) +
           " kN  " + groupedNumberRight(r.points, 4) + "  " + scoreToText(*board, r.score);
}

void Benchmark::benchmarkSummaryLines(std::vector<std::string> &lines) const {
    // Clears the vector first, so it cannot append to earlier lines; writeBenchmarkTxt passes it a
    // separate block.
    lines.clear();
    const BenchmarkSums s = sumEntries(entries, positionCount);
    const SummaryValues v = summaryValues(s);
    lines.insert(lines.end(), {"", "Summary:", RULE, ""});
    // s.count is at least 1, so an empty run reports 1 position.
    lines.push_back("Benchmark run on " + intToText(s.count) + " positions for " +
                    groupedNumber(msPerPosition) + " ms");
    lines.push_back("Total Benchmark Time " + groupedNumber(s.totalMs / 1000) + " sec");
    lines.push_back("Solved positions   : " + v.solved);
    lines.push_back("Awarded points     : " + v.points);
    lines.push_back("Good moves (1+ pts): " + v.good);
    lines.push_back("Avg. solution time : " + v.solutionTime);
    lines.push_back("Total Nodes        : " + v.nodes);
    lines.push_back("Avg. speed         : " + v.speed);
    lines.push_back("Avg. reached ply   : " + v.ply);
    lines.push_back("");
}

void Benchmark::benchmarkModuleLines(std::vector<std::string> &lines) const {
    lines.clear();
    lines.push_back("Sub Totals per Module");
    // One line per module: its solved entries against its entries.
    auto moduleLine = [&lines](int module, int solved, int count) {
        lines.push_back("Modul " + intToText(module) + "   Solved : " + intToText(solved) + "/" +
                        intToText(count) + "   (" +
                        doubleToText(static_cast<float>(solved * 100) / static_cast<float>(count)) +
                        "%)");
    };
    const int n = positionCount;
    // At most ten modules. For a count run of n = 25, the slices are 0-1, 2-4, 5-6, 7-9 and so on.
    for (int m = 0; m < 10; ++m) {
        int solved = 0;
        int count = 0;
        if (fromIndex == -1 && toIndex == -1) {
            // A count run: the entries in ten equal slices.
            for (int i = m * n / 10; i < (m + 1) * n / 10; ++i) {
                ++count;
                solved += isSolved(entries[i]);
            }
        } else {
            // An index run: suite indices by hundreds.
            for (int i = 0; i < n; ++i) {
                // Entry i holds suite index fromIndex + i. With from 150 to 260, indices 150-199
                // fall in module 1 and 200-260 in module 2; an index of 1000 or more falls in no
                // module.
                const int index = fromIndex + i;
                if (index < m * BENCHMARK_MODULE_SPAN || index >= (m + 1) * BENCHMARK_MODULE_SPAN ||
                    index > toIndex)
                    continue;
                ++count;
                solved += isSolved(entries[i]);
            }
        }
        // An empty module prints no line, which also keeps count from becoming a zero divisor.
        if (count > 0) moduleLine(m, solved, count);
    }
    lines.push_back("");
}

bool Benchmark::writeBenchmarkBin() const {
    std::string out;
    for (int i = 0; i < positionCount; ++i) {
        const BenchmarkResult &r = entries[i].result;
        // This field order must match the fields array in readBenchmarkBin: seven fields of four
        // bytes make up the 28-byte record.
        for (std::int32_t field :
             {r.foundMove, r.timeMs, r.solutionMs, r.nodes, r.depth, r.score, r.points})
            appendInt32(out, field);
    }
    return saveFile(name + ".bin", out);
}

bool Benchmark::writeBenchmarkTxt() const {
    std::vector<std::string> lines;
    benchmarkHeaderLines(lines);
    // The summary and module builders clear their vector, so they fill a separate block that is
    // then appended after the header lines.
    std::vector<std::string> block;
    benchmarkSummaryLines(block);
    lines.insert(lines.end(), block.begin(), block.end());
    benchmarkModuleLines(block);
    lines.insert(lines.end(), block.begin(), block.end());
    lines.push_back(benchmarkTableHeader());
    for (int i = 0; i < positionCount; ++i)
        lines.push_back(benchmarkResultRow(i));
    std::string out;
    for (const std::string &line : lines)
        out += line + '\n';
    return saveFile(name + ".txt", out);
}

int readBenchmarkBin(Board &board, const std::string &fileName,
                     BenchmarkEntry (&entries)[BENCHMARK_MAX_ENTRIES]) {
    InputFile in(fileName);
    if (!in.is_open()) return BENCHMARK_FILE_MISSING;
    // 1. A whole number of records, one at least and no more than the suite
    //    holds; the size is known before a byte is read.
    const std::uint64_t size = in.size();
    // The size is checked before any byte is read: 56 bytes give 2 records, while 0 or 57 bytes
    // are invalid.
    if (size == 0 || size % BENCHMARK_RECORD_BYTES != 0 ||
        size / BENCHMARK_RECORD_BYTES > static_cast<std::uint64_t>(BENCHMARK_MAX_ENTRIES))
        return BENCHMARK_FILE_INVALID;
    const int count = static_cast<int>(size / BENCHMARK_RECORD_BYTES);

    // 2. Every record whole and every field in its range.
    BenchmarkResult results[BENCHMARK_MAX_ENTRIES];
    unsigned char bytes[BENCHMARK_RECORD_BYTES];
    for (int i = 0; i < count; ++i) {
        // A short read still makes the file invalid, even though the size check passed.
        if (!in.read(reinterpret_cast<char *>(bytes), BENCHMARK_RECORD_BYTES))
            return BENCHMARK_FILE_INVALID;
        BenchmarkResult &r = results[i];
        std::int32_t *fields[] = {&r.foundMove, &r.timeMs, &r.solutionMs, &r.nodes,
                                  &r.depth,     &r.score,  &r.points};
        for (int f = 0; f < BENCHMARK_RECORD_FIELDS; ++f)
            *fields[f] = readInt32(bytes + 4 * f);
        if (!isPlausibleResult(r)) return BENCHMARK_FILE_INVALID;
    }

    // 3. The suite is attached as a count run of this size does, whatever
    //    range the saved run used.
    const Benchmark attached(board, count, BENCHMARK_DEFAULT_MS);
    for (int i = 0; i < count; ++i) {
        entries[i] = attached.entries[i];
        // The suite part of each entry comes from the count run and the result from the file.
        entries[i].result = results[i];
    }
    return count;
}

int Benchmark::loadBenchmarkResults(const std::string &fileName) {
    const int count = readBenchmarkBin(*board, fileName, entries);
    if (count < 0) return count;
    positionCount = count;
    // A loaded run is treated as a count run, so its module report splits it into tenths.
    fromIndex = toIndex = -1;
    // A timed search stops a little before its time: the nearest multiple of
    // 500 ms gives back the time the run was made with.
    const std::int64_t firstMs = entries[0].result.timeMs;
    // Example: a first time of 9,980 ms gives (9,980 + 250) / 500 = 20, so 10,000 ms. Entry 0
    // exists because count is at least 1 here.
    msPerPosition =
        static_cast<int>((firstMs + READ_BACK_MS_STEP / 2) / READ_BACK_MS_STEP * READ_BACK_MS_STEP);
    return count;
}

void compareBenchmarks(const Benchmark &first, const BenchmarkEntry *second, int secondCount,
                       std::vector<std::string> &lines) {
    lines.clear();
    // Entries are paired by position, so differing counts end the comparison after this message.
    if (first.positionCount != secondCount) {
        lines.push_back("");
        lines.push_back("Number of positions do not match!. Benchmarks are not comparable!");
        return;
    }
    const int n = secondCount;
    const SummaryValues v1 = summaryValues(sumEntries(first.entries, n));
    const SummaryValues v2 = summaryValues(sumEntries(second, n));
    lines.insert(lines.end(),
                 {"", "Positional Differences:", RULE, "", "additional positions solved:"});
    // "Additional" means solved in the second file but not in the loaded run.
    for (int i = 0; i < n; ++i)
        if (isSolved(second[i]) && !isSolved(first.entries[i]))
            lines.push_back(epdIdText(second[i].epd));
    lines.push_back("");
    lines.push_back("positions solved not any longer:");
    for (int i = 0; i < n; ++i)
        if (isSolved(first.entries[i]) && !isSolved(second[i]))
            lines.push_back(epdIdText(first.entries[i].epd));
    lines.insert(lines.end(), {"", "Comparison Summary:", RULE, ""});
    lines.push_back("Benchmark run on " + intToText(n) + " positions for " +
                    groupedNumber(first.msPerPosition) + " ms");
    lines.push_back("");
    lines.push_back("\t\t     BM-1                BM-2");
    // Each row pairs a label with a pointer to a SummaryValues member, so one loop prints both
    // runs' values.
    const std::pair<const char *, std::string SummaryValues::*> rows[] = {
        {"Solved positions   : ", &SummaryValues::solved},
        {"Awarded points     : ", &SummaryValues::points},
        {"Good moves (1+ pts): ", &SummaryValues::good},
        {"Avg. solution time : ", &SummaryValues::solutionTime},
        {"Total Nodes        : ", &SummaryValues::nodes},
        {"Avg. speed         : ", &SummaryValues::speed},
        {"Avg. reached ply   : ", &SummaryValues::ply},
    };
    for (const auto &[label, field] : rows)
        lines.push_back(std::string(label) + padRight(v1.*field, COMPARE_COLUMN) + v2.*field);
    lines.push_back("");
    // Positive when the second file's run searched faster.
    lines.push_back("Speed Differenz    : " + groupedNumber(v2.speedValue - v1.speedValue) +
                    " nps");
}

} // namespace zel
