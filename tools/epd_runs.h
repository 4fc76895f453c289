// EPD test runs: "loadepd" reads a file of EPD lines into the engine's stored
// list; "runepd" searches every position of a file (or of the stored list)
// to a small fixed depth and counts how often the line's best move is found.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace zel {

class Engine;

// Attempts to open an EPD file before "loadepd" gives up.
constexpr int LOAD_EPD_ATTEMPTS = 6;
// Pause after each failed attempt.
constexpr int LOAD_EPD_RETRY_MS = 1000;
// Positions between two progress lines of "runepd".
constexpr int RUN_EPD_PROGRESS_STEP = 1000;

// How "loadepd" reaches the file system: the opener gives a stream or null,
// the sleeper waits between attempts. Tests replace both.
struct EpdFileAccess {
    std::function<std::unique_ptr<std::istream>(const std::string &)> open;
    std::function<void(int ms)> sleep;
};
// Opens files for reading and sleeps for real.
EpdFileAccess realEpdFileAccess();

// "loadepd <file>": the number of lines stored, or -1.
int loadEpd(Engine &engine, std::string &line, const EpdFileAccess &access);
int handleLoadEpd(Engine &engine, std::string &line);
// The search depth of "runepd": 3 with a word "-d3" after the source, else 2
// with "-d2", else 1; the words are the whole command line's.
int runEpdDepth(const std::vector<std::string> &words);
// "runepd <file | stored> [-q|-q0|-q1|-1|-f|-s] [-d2|-d3]": the score, or -1.
int handleRunEpd(Engine &engine, std::string &line);

} // namespace zel
