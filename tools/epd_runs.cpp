#include "tools/epd_runs.h"

#include "board/board.h"
#include "board/fen.h"
#include "board/move.h"
#include "board/text_utils.h"
#include "engine/commands.h"
#include "engine/engine.h"
#include "engine/go.h"
#include "engine/input_file.h"
#include "engine/output.h"
#include "engine/output_file.h"
#include "engine/search_stats.h"
#include "tools/epd.h"

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace zel {

namespace {

// A move's weight in a weighted score: quiet moves are the harder finds.
constexpr int CAPTURE_WEIGHT = 1;
constexpr int QUIET_WEIGHT = 2;

} // namespace

EpdFileAccess realEpdFileAccess() {
    return {[](const std::string &name) -> std::unique_ptr<std::istream> {
                auto file = std::make_unique<InputFile>(name);
                if (!file->is_open()) return nullptr;
                return file;
            },
            [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }};
}

int loadEpd(Engine &engine, std::string &line, const EpdFileAccess &access) {
    std::vector<std::string> words;
    splitText(words, line, " ");
    // 1. A file name is needed, and the file must be there.
    if (words.size() < 2) {
        printLine("usage: loadEPD <filename.epd>");
        return -1;
    }
    const std::string &name = words[1];
    if (!fileExists(name)) {
        printLine("File " + name + " not found");
        return -1;
    }
    // 2. A file another program still holds gets six tries a second apart.
    std::unique_ptr<std::istream> in;
    for (int attempt = 1; attempt <= LOAD_EPD_ATTEMPTS && !in; ++attempt) {
        in = access.open(name);
        if (in) break;
        printLine("Error opening file " + name + " " + intToText(LOAD_EPD_ATTEMPTS - attempt) +
                  " left ...");
        access.sleep(LOAD_EPD_RETRY_MS);
    }
    if (!in) {
        printLine("No tries left. Giving up!");
        return -1;
    }
    // 3. The lines that read as positions replace the stored list.
    std::vector<std::string> lines;
    readFenLines(*in, lines);
    engine.storedEpdList.swap(lines);
    printLine(uint64ToText(engine.storedEpdList.size()) + " positions loaded");
    return static_cast<int>(engine.storedEpdList.size());
}

int handleLoadEpd(Engine &engine, std::string &line) {
    return loadEpd(engine, line, realEpdFileAccess());
}

int runEpdDepth(const std::vector<std::string> &words) {
    int depth = 1;
    for (std::size_t i = 2; i < words.size(); ++i) {
        if (words[i] == "-d3") depth = 3;
        if (words[i] == "-d2" && depth < 2) depth = 2;
    }
    return depth;
}

int handleRunEpd(Engine &engine, std::string &line) {
    const std::uint32_t start = tickCount();
    std::vector<std::string> words;
    splitText(words, line, " ");
    if (words.size() < 2) {
        printLine("usage: runEPD <filename.epd | stored> [-q|-f|-s] [-dx]");
        printLine("  -q[x]: quiet  -f: output failed  -s: output solved");
        printLine("     x=0: score all equal, x=1: score quiets twice");
        printLine("     dx: search depth x");
        return -1;
    }

    // 1. Options: only the word after the source, exactly; the depth from
    //    the words after the source, so that no file name can change it.
    const std::string option = words.size() > 2 ? words[2] : "";
    const bool quiet = option == "-q" || option == "-q0" || option == "-q1";
    const bool writeFailed = option == "-f";
    const bool writeSolved = option == "-s";
    const bool weighted = option == "-q1" || option == "-1";
    const int depth = runEpdDepth(words);

    // 2. The positions: the stored list or a file.
    std::vector<std::string> fileLines;
    const std::vector<std::string> *lines = &engine.storedEpdList;
    if (words[1] != "stored") {
        const std::string &name = words[1];
        InputFile in(name);
        if (!in.is_open()) {
            printLine("File " + name + " not found");
            return -1;
        }
        if (!quiet) printLine("Reading FEN positions from epd file " + name + " ...");
        readFenLines(in, fileLines);
        lines = &fileLines;
    }

    // 3. The output file, emptied: a regular file only.
    const std::string outName = writeFailed ? "failed.epd" : "solved.epd";
    std::optional<OutputFile> out;
    if (writeFailed || writeSolved) {
        out.emplace(outName);
        if (!out->is_open()) {
            reportUnopenedFile(outName);
            return -1;
        }
    }
    if (!quiet)
        printLine(groupedNumber(static_cast<std::int64_t>(lines->size())) +
                  " valid FEN records read");

    // 4. One quiet search per position.
    engine.quietOutput = 1;
    int positions = 0, solved = 0, weightedTotal = 0, weightedSolved = 0;
    for (const std::string &epd : *lines) {
        const Move best = parseEpdBestMove(*engine.board, epd);
        // A line without a legal best move is never searched nor solved.
        bool isSolved = false;
        if (best != 0) {
            std::string go = "go depth " + intToText(depth);
            handleGo(engine, go);
            isSolved = (static_cast<Move>(engine.searchStats.bestMove) & MOVE_ID_MASK) == best;
        }
        const int weight = isCapture(best) ? CAPTURE_WEIGHT : QUIET_WEIGHT;
        ++positions;
        solved += isSolved;
        weightedTotal += weight;
        weightedSolved += isSolved ? weight : 0;
        if ((writeSolved && isSolved) || (writeFailed && !isSolved)) out->write(epd + '\n');
        if (!quiet && positions % RUN_EPD_PROGRESS_STEP == 0)
            printLine("Score: " + intToText(weighted ? weightedSolved : solved) + " / " +
                      intToText(weighted ? weightedTotal : positions));
    }
    engine.quietOutput = 0;
    const int score = weighted ? weightedSolved : solved;

    // 5. The score alone, then the time; a file that lost lines says so.
    printLine(intToText(score));
    if (!quiet) {
        const float seconds = static_cast<float>(tickCount() - start) / 1000.0f;
        printLine("Time: " + formatDouble(seconds, 3, 6) + " sec");
    }
    if (out && !out->close()) reportUnwrittenFile(outName);
    return score;
}

} // namespace zel
