// Input latency of the engine as a GUI sees it, measured over pipes:
//   1. "isready" to "readyok", one line at a time;
//   2. ten "isready" in one write, to the tenth "readyok";
//   3. "position startpos moves e2e4 e7e5" and "go wtime 100 btime 100" in
//      one write, to "bestmove", less the time the search itself reports on
//      its final "info time" line.
// Prints the median, the 90th percentile and the largest value of each in
// milliseconds. A measurement, not a test: nothing is asserted.
//
// usage: input_latency --engine PATH [--wrap RUNNER] [--rounds N]
#include "child_process.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The next output line of the engine, or false after the time allowed.
bool nextLine(Child &child, std::string &line, int timeoutMs = 30000) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const std::size_t end = child.outBuf.find('\n');
        if (end != std::string::npos) {
            line = child.outBuf.substr(0, end);
            child.outBuf.erase(0, end + 1);
            return true;
        }
        if (child.outClosed || Clock::now() >= deadline) return false;
        child.pump(1);
    }
}

// Reads lines until one starts with the prefix; false when none comes.
bool waitFor(Child &child, const std::string &prefix, std::string &line) {
    while (nextLine(child, line))
        if (line.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

// "median 0.052  p90 0.071  max 0.300" of the samples, in ms.
std::string summary(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double share) {
        return samples[static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1))];
    };
    char text[128];
    std::snprintf(text, sizeof text, "median %.3f  p90 %.3f  max %.3f ms (%zu rounds)", at(0.5),
                  at(0.9), samples.back(), samples.size());
    return text;
}

} // namespace

int main(int argc, char **argv) {
    std::string engine, wrap;
    int rounds = 200;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--engine")
            engine = argv[i + 1];
        else if (option == "--wrap")
            wrap = argv[i + 1];
        else if (option == "--rounds")
            rounds = std::max(1, std::stoi(argv[i + 1]));
    }
    if (engine.empty()) {
        std::cout << "usage: input_latency --engine PATH [--wrap RUNNER] [--rounds N]\n";
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> command = engineCommand(engine, wrap);
    Child child;
    if (!child.start(command, 0)) {
        std::cout << "cannot start " << engine << "\n";
        return 2;
    }
    std::string line;
    // The banner: the start-up is over.
    if (!nextLine(child, line, 120000)) {
        std::cout << "the engine did not start\n";
        return 1;
    }
    child.send("setoption name Hash value 16\nisready\n");
    waitFor(child, "readyok", line);

    std::vector<double> single;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        child.send("isready\n");
        if (!waitFor(child, "readyok", line)) return 1;
        single.push_back(msSince(start));
    }
    std::cout << "isready -> readyok:             " << summary(single) << "\n";

    std::vector<double> batch;
    for (int i = 0; i < std::max(1, rounds / 10); ++i) {
        const auto start = Clock::now();
        std::string ten;
        for (int k = 0; k < 10; ++k)
            ten += "isready\n";
        child.send(ten);
        for (int k = 0; k < 10; ++k)
            if (!waitFor(child, "readyok", line)) return 1;
        batch.push_back(msSince(start));
    }
    std::cout << "10 x isready -> 10th readyok:   " << summary(batch) << "\n";

    std::vector<double> overhead;
    std::vector<double> searchTime;
    for (int i = 0; i < std::max(1, rounds / 5); ++i) {
        const auto start = Clock::now();
        child.send("position startpos moves e2e4 e7e5\ngo wtime 100 btime 100\n");
        if (!waitFor(child, "bestmove", line)) return 1;
        const double answered = msSince(start);
        if (!waitFor(child, "info time ", line)) return 1;
        const double searched = std::stod(line.substr(10));
        overhead.push_back(answered - searched);
        searchTime.push_back(searched);
    }
    std::cout << "position + go wtime 100, search: " << summary(searchTime) << "\n";
    std::cout << "  answered beyond the search:     " << summary(overhead) << "\n";

    child.send("quit\n");
    for (int i = 0; i < 200 && !child.reap(); ++i)
        child.pump(10);
    if (!child.reap()) kill(child.pid, SIGKILL);
    return 0;
}
