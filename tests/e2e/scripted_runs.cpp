// Runs over many positions (EPD runs, the evaluation test, benchmark in all
// its forms, passers, nps, profile) are one command each, as "perft" is: the
// lines sent after such a run wait until it has printed its last line and
// written its files, and then run in the order sent, none refused. Checked
// against the real engine over pipes, the two ways it is driven:
//   - a script piped in one write: the run, then "isready", "position
//     startpos moves e2e4", "print" and "go depth 1";
//   - the same lines sent one at a time once the run has printed its first
//     line, as a person types them while the run goes.
// Either way the run's whole output and its files come first, then
// "readyok", the board after e2e4, and a search with a legal best move, and
// no line says that a command is not supported. "quit" after a run ends the
// program once the run is complete; "go infinite" still answers "isready"
// at once. A file the engine writes whose name stands for a directory or a
// named pipe gets its "could not be opend" line and no claim of success.
//
// usage: zel_scripted_runs --engine PATH [--wrap RUNNER] [--profile]
// (--profile also checks "profile", which runs minutes of searches: only for
// a native optimised engine.)
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

#include "child_process.h"

namespace {

// Expected lines: "= TEXT" is exactly TEXT, "=~ REGEX" matches REGEX (whole
// line), "*~ REGEX" is any number of lines, none included, matching REGEX.
using Lines = std::vector<std::string>;

// A file a run writes: its content, or only its size (-1: any but empty).
struct WrittenFile {
    std::string name;
    std::string content;
    long size = -1;
};

// One run and everything it prints and writes.
struct RunCase {
    std::string run;
    Lines output;
    std::vector<WrittenFile> files;
};

// What the lines after a run are, and what they answer once the run is done.
const char *const TAIL_LINES[] = {"isready", "position startpos moves e2e4", "print", "go depth 1"};

// The EPD file of the runs: a mate in one whose best move is given, the
// same position with a wrong best move, and a line that is no position.
const std::string MATE_LINE = "6k1/5ppp/8/8/8/8/8/R5K1 w - - bm Ra8; id \"mate\";";
const std::string WRONG_LINE = "6k1/5ppp/8/8/8/8/8/R5K1 w - - bm Kf1; id \"not mate\";";
const std::string EPD_FILE = "t.epd";

const std::string RULE42(42, '-');
const std::string BENCHMARK_PREFIX = "bm_v20-2240_";

// A number as the reports group it: a "." every three digits.
std::string grouped(int n) {
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ".");
    return digits;
}

// The lines "runepd" prints for the file t.epd: one of its two positions solved.
Lines runEpdOutput(bool fromFile) {
    Lines lines;
    if (fromFile) lines.push_back("= Reading FEN positions from epd file t.epd ...");
    lines.insert(lines.end(), {"= 2 valid FEN records read", "= 1", R"(=~ Time: +\d+\.\d{3} sec)"});
    return lines;
}

// The summary of "evaltest": counts, then the log lines for a file.
Lines evalTestOutput(bool fromFile, bool logWritten) {
    Lines lines;
    if (fromFile) {
        lines = {"= Reading FEN positions from epd file t.epd ...", "= 2 valid FEN records read",
                 "= Wins : 2  Losses : 0  Draws : 0", "= 2 positions correct"};
    } else {
        lines = {"= usage: evaltest <filename.epd>",
                 "= No filename specified. Using internal set of 10 positions",
                 "= 10 valid FEN records read", "= Wins : 7  Losses : 3  Draws : 0",
                 "= 10 positions correct"};
    }
    lines.push_back("= 0 positions failed");
    lines.push_back(fromFile ? "= 0 positions could not be flopped (casteling rights present)"
                             : "= 2 positions could not be flopped (casteling rights present)");
    if (!fromFile) return lines;
    lines.push_back("= Writing results to evaltest.log");
    lines.push_back(logWritten ? "= 2  entries written to logfile"
                               : "= Output File evaltest.log could not be opend");
    return lines;
}

// The summary block of a benchmark report (its values depend on the speed).
Lines benchmarkSummary(int count, const std::string &msPattern) {
    const std::string n = std::to_string(count);
    return {"= ",
            "= Summary:",
            "= " + RULE42,
            "= ",
            "=~ Benchmark run on " + n + " positions for " + msPattern + " ms",
            R"(=~ Total Benchmark Time [\d.]+ sec)",
            R"(=~ Solved positions   : \d+/)" + n + R"(  \(\d+%\))",
            R"(=~ Awarded points     : \d+/)" + std::to_string(10 * count) + R"(  \(\d+%\))",
            R"(=~ Good moves \(1\+ pts\): \d+/)" + n + R"(  \(\d+%\))",
            R"(=~ Avg\. solution time : \d+ sec)",
            R"(=~ Total Nodes        : [\d.]+ kN)",
            R"(=~ Avg\. speed         : [\d.]+ nps)",
            R"(=~ Avg\. reached ply   : [\d.]+ ply)",
            "= "};
}

// The module lines of a count run of `count` positions: ten modules, each
// of the entries m * count / 10 .. (m + 1) * count / 10 - 1.
Lines benchmarkModules(int count) {
    Lines lines = {"= Sub Totals per Module"};
    for (int m = 0; m < 10; ++m) {
        const int entries = (m + 1) * count / 10 - m * count / 10;
        if (entries > 0)
            lines.push_back("=~ Modul " + std::to_string(m) + "   Solved : \\d+/" +
                            std::to_string(entries) + R"(   \([\d.]+%\))");
    }
    lines.push_back("= ");
    return lines;
}

// The whole report of "benchmark -cnt count -time ms", then what is said of
// its files when they cannot be written.
Lines benchmarkRun(int count, int ms, const Lines &fileLines = {}) {
    const std::string n = std::to_string(count);
    Lines lines = {R"(=~ Benchmark run \d+-\d+-\d+-\d+-\d+ with engine Zel 2\.0 v2240 .*)",
                   "= Running benchmark on " + n + " positions for " + grouped(ms) + " ms",
                   "=~ Estimated running time \\d\\d:\\d\\d:\\d\\d", "= ",
                   "=  Pos EPD bm   zel  Y/N      ms  ply      nodes   pts  score"};
    for (int i = 0; i < count; ++i)
        lines.push_back("=~  +" + std::to_string(i) + R"(  [a-h][1-8][a-h][1-8] .*)");
    for (const Lines &block :
         {benchmarkSummary(count, grouped(ms)), benchmarkModules(count), fileLines})
        lines.insert(lines.end(), block.begin(), block.end());
    return lines;
}

// "benchmark -compare" of a two-position run with itself.
Lines benchmarkComparison() {
    Lines lines = {"= ",
                   "= Positional Differences:",
                   "= " + RULE42,
                   "= ",
                   "= additional positions solved:",
                   "= ",
                   "= positions solved not any longer:",
                   "= ",
                   "= Comparison Summary:",
                   "= " + RULE42,
                   "= ",
                   R"(=~ Benchmark run on 2 positions for [\d.]+ ms)",
                   "= ",
                   "= \t\t     BM-1                BM-2"};
    for (const char *label :
         {"Solved positions   : ", "Awarded points     : ", "Good moves \\(1\\+ pts\\): ",
          "Avg\\. solution time : ", "Total Nodes        : ", "Avg\\. speed         : ",
          "Avg\\. reached ply   : "})
        lines.push_back(std::string("=~ ") + label + ".{20}.*");
    lines.push_back("= ");
    lines.push_back("= Speed Differenz    : 0 nps");
    return lines;
}

Lines joined(std::initializer_list<Lines> blocks) {
    Lines all;
    for (const Lines &block : blocks)
        all.insert(all.end(), block.begin(), block.end());
    return all;
}

// Every run over many positions, small: in this order, since "-read" and
// "-compare" read the files the run before them wrote.
std::vector<RunCase> runCases() {
    const std::string run2 = BENCHMARK_PREFIX + "p2_t200";
    return {
        {"runepd t.epd -f", runEpdOutput(true), {{"failed.epd", WRONG_LINE + "\n"}}},
        {"loadepd t.epd", {"= 2 positions loaded"}, {}},
        {"runepd stored -s", runEpdOutput(false), {{"solved.epd", MATE_LINE + "\n"}}},
        {"evaltest t.epd", evalTestOutput(true, true), {{"evaltest.log", "", -1}}},
        {"evaltest", evalTestOutput(false, false), {}},
        {"benchmark -cnt 2 -time 200",
         benchmarkRun(2, 200),
         {{run2 + ".txt", "", -1}, {run2 + ".bin", "", 2 * 28}}},
        {"benchmark -read " + run2 + ".bin",
         joined({benchmarkSummary(2, "[\\d.]+"), benchmarkModules(2)}),
         {}},
        {"benchmark -compare " + run2 + ".bin " + run2 + ".bin", benchmarkComparison(), {}},
        {"benchmark -info", {"= 10 positions on file"}, {}},
        {"benchmark -show 3",
         {"= Pos 3: 1nr5/1k5r/p3pqp1/3p4/1P1P1PP1/R4N2/3Q1PK1/R7 w - - bm b5; id "
          "\"Undermine.004\"; c0 \"b5=10, Kg3=4, Ng5=4, Qe3=4\";"},
         {}},
        {"benchmark -showall 2", {"=~ Pos 0: 1kr5/.*", "=~ Pos 1: 1q4k1/.*"}, {}},
        {"passers 1",
         {"= Looking for unstoppable passers in 2 positions",
          "=  Use: passers <POS_COUNT> [-a | -m] to change", "=   -a ... display all info",
          "=   -m ... display missed passers", "*~ (Symmetry Error with FEN: |E ).*",
          R"(=~    0: (\d+ +){4})", "= Found     Error     Missed    Not exist.",
          R"(=~ (\d+ +){4})"},
         {}},
        {"nps", {R"(=~ info benchmark bm_nps \d+)"}, {}},
        // Long enough (four searches of half a second) for the lines sent one
        // at a time to arrive while it runs.
        {"benchmark -cnt 4 -time 500 -nosave", benchmarkRun(4, 500), {}},
    };
}

// The legal replies to 1. e4: the best move of "go depth 1" must be one.
std::set<std::string> legalRepliesToE4() {
    std::set<std::string> moves;
    for (char file = 'a'; file <= 'h'; ++file) {
        moves.insert(std::string{file, '7', file, '6'});
        moves.insert(std::string{file, '7', file, '5'});
    }
    for (const char *knight : {"b8a6", "b8c6", "g8f6", "g8h6"})
        moves.insert(knight);
    return moves;
}

// What the lines after a run answer: "readyok", the board after 1. e4,
// then the search.
Lines tailAnswers() {
    Lines lines = {"= readyok", "=     A   B   C   D   E   F   G   H ", "= "};
    for (int i = 0; i < 24; ++i)
        lines.push_back("=~ .*");
    lines.insert(lines.end(),
                 {"= ", "=     A   B   C   D   E   F   G   H ", "= ",
                  "= FEN: rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1",
                  "= EndGame Id: UNKNOWN", "= ", "= Played moves : e2e4", "= ",
                  "= Current ply : 1   Side to move : Black     [King is NOT in Check !]",
                  "= Repetitions : 0", "= Piece count : 32  Major White : 7  Major Black : 7",
                  "=~ info depth 1 .*", "=~ bestmove ([a-h][1-8][a-h][1-8])( ponder .*)?",
                  R"(=~ info time \d+ nodes \d+ nps \d+)"});
    return lines;
}

// The engine as a child process, with a transcript for the failure report.
class Session {
  public:
    explicit Session(const std::vector<std::string> &command) {
        if (!child.start(command, 0)) fail("cannot start the engine");
        expect({"=~ Zel .*"});
    }
    ~Session() {
        if (!child.reap()) {
            kill(child.pid, SIGKILL);
            waitpid(child.pid, &child.status, 0);
        }
    }

    bool ok() const { return failure.empty(); }
    const std::string &whyNot() const { return failure; }
    const std::vector<std::string> &log() const { return transcript; }
    std::string unread() const { return child.outBuf; }
    std::string errors() {
        child.pump(0);
        return child.errText;
    }

    void fail(const std::string &why) {
        if (failure.empty()) failure = why;
    }

    void send(const std::string &text) {
        if (!ok()) return;
        transcript.push_back("> " + visible(text));
        child.send(text);
    }

    // Reads the lines the patterns describe, one after the other; no line of
    // them may say that a command was refused.
    void expect(const Lines &patterns) {
        std::string line;
        bool pending = false; // a line read but not yet matched
        for (const std::string &pattern : patterns) {
            if (!ok()) return;
            const bool many = pattern.rfind("*~ ", 0) == 0;
            const bool regex = many || pattern.rfind("=~ ", 0) == 0;
            const std::string body = pattern.substr(regex ? 3 : 2);
            const auto matches = [&](const std::string &text) {
                return regex ? std::regex_match(text, std::regex(body)) : text == body;
            };
            for (;;) {
                if (!pending && !next(line)) return fail("no line arrived, expected " + pattern);
                pending = false;
                if (!many) {
                    if (!matches(line))
                        return fail("expected " + pattern + "\n  got      " + visible(line));
                    break;
                }
                if (!matches(line)) {
                    pending = true; // the line belongs to the next pattern
                    break;
                }
            }
        }
        if (pending) fail("a line was left over: " + visible(line));
    }

    // Reads lines until one matches the pattern; none before may match `forbidden`.
    void skipUntil(const std::string &pattern, const std::string &forbidden) {
        std::string line;
        while (ok() && next(line)) {
            if (std::regex_match(line, std::regex(pattern))) return;
            if (std::regex_match(line, std::regex(forbidden)))
                return fail("unexpected line before " + pattern + ": " + visible(line));
        }
        fail("never saw " + pattern);
    }

    // The best move of the last "bestmove" line read.
    const std::string &lastBestMove() const { return bestMove; }

    // The engine ends: exitCode, or -signal for the end by a signal.
    void expectEnd(int how) {
        if (!ok()) return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_MS);
        while (!child.reap() && std::chrono::steady_clock::now() < deadline)
            child.pump(5);
        if (!child.exited) return fail("the engine did not end");
        for (std::string line; child.readLine(200, line);)
            transcript.push_back("< " + visible(line));
        const bool asWanted = how >= 0
                                  ? WIFEXITED(child.status) && WEXITSTATUS(child.status) == how
                                  : WIFSIGNALED(child.status) && WTERMSIG(child.status) == -how;
        if (!asWanted) fail("the engine ended with status " + std::to_string(child.status));
    }

    void interrupt() {
        transcript.push_back("> (interrupt)");
        kill(child.pid, SIGINT);
    }

  private:
    // Generous: an emulated engine on a loaded machine starts slowly.
    static constexpr int WAIT_MS = 120000;

    bool next(std::string &line) {
        if (!child.readLine(WAIT_MS, line)) return false;
        transcript.push_back("< " + visible(line));
        static const std::regex refused(".*not supported when engine is searching.*");
        if (std::regex_match(line, refused)) fail("a command was refused: " + visible(line));
        static const std::regex best("bestmove (\\S+).*");
        std::smatch found;
        if (std::regex_match(line, found, best)) bestMove = found[1];
        return true;
    }

    Child child;
    std::vector<std::string> transcript;
    std::string failure;
    std::string bestMove;
};

void removeFiles(const RunCase &c) {
    for (const WrittenFile &file : c.files) {
        std::error_code ec;
        std::filesystem::remove_all(file.name, ec);
    }
}

// The files the run wrote, as it must have written them.
void checkFiles(Session &session, const RunCase &c) {
    for (const WrittenFile &file : c.files) {
        std::ifstream in(file.name, std::ios::binary);
        if (!in) return session.fail(c.run + " wrote no " + file.name);
        const std::string content((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
        const bool right = !file.content.empty() ? content == file.content
                           : file.size >= 0      ? static_cast<long>(content.size()) == file.size
                                                 : !content.empty();
        if (!right) session.fail(c.run + " wrote " + file.name + " wrong: " + visible(content));
    }
}

// The run and the lines after it, in one write or one at a time while the run goes.
void runWithTail(Session &session, const RunCase &c, bool oneWrite) {
    removeFiles(c);
    if (oneWrite) {
        std::string script = c.run + "\n";
        for (const char *line : TAIL_LINES)
            script += std::string(line) + "\n";
        session.send(script);
        session.expect(c.output);
    } else {
        session.send(c.run + "\n");
        session.expect({c.output.front()});
        for (const char *line : TAIL_LINES)
            session.send(std::string(line) + "\n");
        session.expect(Lines(c.output.begin() + 1, c.output.end()));
    }
    session.expect(tailAnswers());
    static const std::set<std::string> legal = legalRepliesToE4();
    if (session.ok() && legal.count(session.lastBestMove()) == 0)
        session.fail("bestmove " + session.lastBestMove() + " is no legal reply to e2e4");
    checkFiles(session, c);
}

// "quit" after a run, in one write and while it runs: the whole run, then the end.
void quitAfterRun(Session &session, const RunCase &c, bool oneWrite) {
    removeFiles(c);
    if (oneWrite) {
        session.send(c.run + "\nquit\n");
        session.expect(c.output);
    } else {
        session.send(c.run + "\n");
        session.expect({c.output.front()});
        session.send("quit\n");
        session.expect(Lines(c.output.begin() + 1, c.output.end()));
    }
    session.expectEnd(0);
    checkFiles(session, c);
}

// A search a GUI steers keeps its live poll: "isready" during "go infinite"
// is answered before the search ends, and "stop" ends it.
void liveSearch(Session &session, bool oneWrite) {
    session.send("position startpos\n");
    if (oneWrite) {
        session.send("go infinite\nisready\nstop\n");
        session.skipUntil("readyok", "bestmove .*");
    } else {
        session.send("go infinite\n");
        session.skipUntil("info depth 1 .*", "bestmove .*");
        session.send("isready\n");
        session.skipUntil("readyok", "bestmove .*");
        session.send("stop\n");
    }
    session.skipUntil("bestmove [a-h][1-8][a-h][1-8].*", "readyok");
    session.expect({R"(=~ info time \d+ nodes \d+ nps \d+)"});
}

// A name the engine writes to that stands for a directory or a named pipe:
// the run says the file could not be opened and claims nothing, and the
// engine goes on.
struct UnwritableCase {
    std::string name;
    std::string run;
    Lines output;
};

std::vector<UnwritableCase> unwritableCases() {
    const std::string run1 = BENCHMARK_PREFIX + "p1_t100";
    return {
        {"failed.epd",
         "runepd t.epd -f",
         {"= Reading FEN positions from epd file t.epd ...",
          "= Output File failed.epd could not be opend"}},
        {"solved.epd",
         "runepd t.epd -s",
         {"= Reading FEN positions from epd file t.epd ...",
          "= Output File solved.epd could not be opend"}},
        {"evaltest.log", "evaltest t.epd", evalTestOutput(true, false)},
        {run1 + ".txt", "benchmark -cnt 1 -time 100",
         benchmarkRun(1, 100, {"= Output File " + run1 + ".txt could not be opend"})},
        {run1 + ".bin", "benchmark -cnt 1 -time 100",
         benchmarkRun(1, 100, {"= Output File " + run1 + ".bin could not be opend"})},
    };
}

void unwritableFile(Session &session, const UnwritableCase &c, bool directory) {
    std::error_code ec;
    std::filesystem::remove_all(c.name, ec);
    const bool made = directory ? std::filesystem::create_directory(c.name, ec)
                                : mkfifo(c.name.c_str(), 0600) == 0;
    if (!made) return session.fail("cannot make " + c.name);
    session.send(c.run + "\nisready\n");
    session.expect(c.output);
    session.expect({"= readyok"});
    std::filesystem::remove_all(c.name, ec);
}

// "profile" is one run too: "isready" sent with it is not answered during
// its benchmark, its evaluation test or its first search; the interrupt
// key ends it, and the process.
void profileHoldsInput(Session &session) {
    session.send("profile\nisready\nquit\n");
    Lines benchmark = benchmarkRun(10, 1000);
    session.expect(benchmark);
    session.expect(evalTestOutput(false, false));
    session.skipUntil("bestmove [a-h][1-8][a-h][1-8].*", "readyok");
    session.expect({R"(=~ info time \d+ nodes \d+ nps \d+)"});
    if (!session.ok()) return;
    session.interrupt();
    session.expectEnd(-SIGINT);
}

bool report(Session &session, const std::string &what) {
    std::string errors = session.errors();
    if (session.ok() && errors.empty()) {
        std::cout << "passed: " << what << "\n";
        return true;
    }
    std::cout << "FAILED " << what << ": "
              << (session.ok() ? "the engine wrote to standard error: " + visible(errors)
                               : session.whyNot())
              << "\n--- transcript ---\n";
    for (const std::string &t : session.log())
        std::cout << t << "\n";
    if (!session.unread().empty()) std::cout << "(unread) " << visible(session.unread()) << "\n";
    return false;
}

} // namespace

int main(int argc, char **argv) {
    std::string engine, wrap;
    bool profile = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--engine" && i + 1 < argc)
            engine = argv[++i];
        else if (a == "--wrap" && i + 1 < argc)
            wrap = argv[++i];
        else if (a == "--profile")
            profile = true;
    }
    if (engine.empty()) {
        std::cout << "usage: zel_scripted_runs --engine PATH [--wrap RUNNER] [--profile]\n";
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> command = engineCommand(engine, wrap);
    {
        std::ofstream epd(EPD_FILE, std::ios::trunc);
        epd << MATE_LINE << "\n" << WRONG_LINE << "\nno position here\n";
    }

    int failed = 0, passed = 0;
    const auto tally = [&](Session &session, const std::string &what) {
        (report(session, what) ? passed : failed) += 1;
    };
    const std::vector<RunCase> cases = runCases();
    for (const bool oneWrite : {true, false}) {
        const std::string way = oneWrite ? "in one write" : "one at a time";
        {
            Session session(command);
            for (const RunCase &c : cases)
                runWithTail(session, c, oneWrite);
            tally(session, "every run, then the lines after it " + way);
        }
        {
            Session session(command);
            quitAfterRun(session, oneWrite ? cases[3] : cases.back(), oneWrite);
            tally(session, "quit after a run " + way);
        }
        {
            Session session(command);
            liveSearch(session, oneWrite);
            tally(session, "go infinite answers isready at once " + way);
        }
    }
    {
        Session session(command);
        for (const UnwritableCase &c : unwritableCases())
            for (const bool directory : {true, false})
                unwritableFile(session, c, directory);
        tally(session, "files that cannot be written");
    }
    if (profile) {
        Session session(command);
        profileHoldsInput(session);
        tally(session, "profile");
    }
    std::cout << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}
