// Every command that reads a file by name, given each kind of thing a name
// can stand for: only a regular file is read. A missing name, a directory, a
// named pipe and an endless device all get the reader's own "not found"
// text at once (a pipe must not block the engine, /dev/zero must not spin
// it); an empty file and a good small file read as files. After each case
// the engine still answers and still searches.
#include "board/board.h"
#include "board/move_text.h"
#include "engine/commands.h"
#include "engine/engine.h"
#include "scratch_directory.h"
#include "search_fixture.h"
#include "tools/evaltest_command.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zel {
namespace {

using Clock = std::chrono::steady_clock;

// The name every reader is given, in the test's own directory.
const std::string NAME = "file";

// A book of one record: the start position, a2a3, weight 100.
const std::string GOOD_BOOK("\x2f\x43\x51\xe8\x64\x9d\xfd\x5e\x81\x40\x00\x00\x64\x00\x00\x00", 16);
// One EPD line whose best move, a mate in one, a depth-1 search finds.
const std::string GOOD_EPD = "6k1/5ppp/8/8/8/8/8/R5K1 w - - bm Ra8; id \"mate\";\n";
// A benchmark result of one position: f4f5 in one second at depth 12.
const std::string GOOD_RESULT("\xd1\x95\x00\x00\xe8\x03\x00\x00\x90\x01\x00\x00\x80\x84\x1e\x00"
                              "\x0c\x00\x00\x00\x23\x00\x00\x00\x0a\x00\x00\x00",
                              28);

// One command that reads a file by name, and what it says of each kind of file.
struct Reader {
    const char *what;
    const char *setUp;      // run while a good file holds the name; may be empty
    std::string command;    // reads the file
    std::string notFound;   // the reader's own words for a name that is no regular file
    std::string good;       // the content of a good small file
    std::string emptyReply; // regular expressions of the whole output
    std::string goodReply;
};

const std::string EVALTEST_TAIL =
    "0 positions failed\n"
    "0 positions could not be flopped \\(casteling rights present\\)\n"
    "Writing results to evaltest\\.log\n";

const Reader READERS[] = {
    {"book at a new game", "setoption name BookName value file", "ucinewgame",
     "cannot open opening book file", GOOD_BOOK, "file is not a valid Zel opening book\n",
     "info book positions 1 moves 1\n"},
    {"runcmdfile", "", "runcmdfile file", "File file not found", "isready\n",
     "Running commands from file file \\.\\.\\.\nExecuted 0 commands\n",
     "Running commands from file file \\.\\.\\.\nreadyok\nExecuted 1 commands\n"},
    {"CommandFile option", "", "setoption name CommandFile value file", "File: file not found",
     "isready\n", "", "readyok\n"},
    {"runepd", "", "runepd file -q", "File file not found", GOOD_EPD, "0\n", "1\n"},
    {"loadepd", "", "loadepd file", "File file not found", GOOD_EPD, "0 positions loaded\n",
     "1 positions loaded\n"},
    {"evaltest", "", "evaltest file", "File file not found", GOOD_EPD,
     "Reading FEN positions from epd file file \\.\\.\\.\n0 valid FEN records read\n"
     "Wins : 0  Losses : 0  Draws : 0\n0 positions correct\n" +
         EVALTEST_TAIL + "0  entries written to logfile\n",
     "Reading FEN positions from epd file file \\.\\.\\.\n1 valid FEN records read\n"
     "Wins : 1  Losses : 0  Draws : 0\n1 positions correct\n" +
         EVALTEST_TAIL + "1  entries written to logfile\n"},
    {"benchmark -read", "", "benchmark -read file", "File file not found", GOOD_RESULT,
     "file is not a valid Zel benchmark result file\n",
     "\nSummary:\n[\\s\\S]*\nBenchmark run on 1 positions for 1\\.000 ms\n[\\s\\S]*"
     "\nSub Totals per Module\nModul 9   Solved : 1/1   \\(100%\\)\n\n"},
    {"benchmark -compare", "", "benchmark -compare file file", "File file not found", GOOD_RESULT,
     "file is not a valid Zel benchmark result file\n",
     "\nPositional Differences:\n[\\s\\S]*\nSpeed Differenz    : 0 nps\n"},
};

enum class Kind { MISSING, DIRECTORY, PIPE, DEVICE, EMPTY, GOOD };

const struct {
    const char *what;
    Kind kind;
} KINDS[] = {
    {"a missing name", Kind::MISSING}, {"a directory", Kind::DIRECTORY},
    {"a named pipe", Kind::PIPE},      {"/dev/zero", Kind::DEVICE},
    {"an empty file", Kind::EMPTY},    {"a good small file", Kind::GOOD},
};

// Time a case may take at most: each takes a few milliseconds, but a loaded
// machine or a sanitizer build may be slow, so the bound only catches a hang.
constexpr auto CASE_LIMIT = std::chrono::seconds(30);
// How long a reader may keep the pipe open before the watchdog lets it go; a
// reader that refuses the pipe closes it at once.
constexpr auto PIPE_GRACE = std::chrono::seconds(3);

// Frees a reader that a fault leaves waiting on the named pipe: past the
// grace period it opens the pipe for writing and closes it again, so a
// blocked open returns and its reads find the end. The case then fails on
// freed() instead of hanging the test.
class PipeWatchdog {
  public:
    explicit PipeWatchdog(const std::string &path)
        : thread_([this, path] {
              const auto start = Clock::now();
              while (!done_.load()) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
                  if (Clock::now() - start < PIPE_GRACE) continue;
                  // Opening for writing succeeds only while a reader has
                  // the pipe open: that reader is the fault.
                  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) {
                      freed_.store(true);
                      ::close(fd);
                  }
              }
          }) {}
    ~PipeWatchdog() {
        done_.store(true);
        thread_.join();
    }
    // True when a reader still held the pipe open after the grace period.
    bool freed() const { return freed_.load(); }
    PipeWatchdog(const PipeWatchdog &) = delete;
    PipeWatchdog &operator=(const PipeWatchdog &) = delete;

  private:
    std::atomic<bool> done_{false};
    std::atomic<bool> freed_{false};
    std::thread thread_;
};

class HostileFiles : public ::testing::Test {
  protected:
    Engine &engine = testing_support::sharedEngine();
    std::unique_ptr<testing_support::ScratchDirectory> scratch;

    void SetUp() override {
        scratch = std::make_unique<testing_support::ScratchDirectory>("zel-hostile-files");
        scratch->leaves(EVALTEST_LOG_NAME);
    }
    void TearDown() override {
        removeName();
        engine.options.bookName.clear();
        scratch.reset();
    }

    static void removeName() {
        std::error_code ec;
        std::filesystem::remove_all(NAME, ec);
    }
    static void writeName(const std::string &content) {
        removeName();
        std::ofstream(NAME, std::ios::binary) << content;
    }
    // Puts the kind of thing under the name.
    static void make(Kind kind, const Reader &reader) {
        removeName();
        switch (kind) {
        case Kind::MISSING:
            break;
        case Kind::DIRECTORY:
            std::filesystem::create_directory(NAME);
            break;
        case Kind::PIPE:
            ASSERT_EQ(::mkfifo(NAME.c_str(), 0600), 0);
            break;
        case Kind::DEVICE:
            std::filesystem::create_symlink("/dev/zero", NAME);
            break;
        case Kind::EMPTY:
            writeName("");
            break;
        case Kind::GOOD:
            writeName(reader.good);
            break;
        }
    }
    std::string run(const std::string &line) {
        testing::internal::CaptureStdout();
        dispatchCommand(engine, line);
        return testing::internal::GetCapturedStdout();
    }
    // The engine still answers and plays a legal move of its position.
    void expectAlive(const std::string &label) {
        EXPECT_EQ(run("isready"), "readyok\n") << label;
        Board &board = *engine.board;
        const std::string searched = run("go depth 3");
        std::smatch best;
        ASSERT_TRUE(std::regex_search(searched, best, std::regex("\nbestmove (\\S+)")))
            << label << ": " << searched;
        const Move move = textToMove(board.squares, best[1]);
        EXPECT_TRUE(move != 0 && board.isAmongLegalMoves(move)) << label << ": " << best[1];
    }
};

TEST_F(HostileFiles, OnlyRegularFilesAreReadByAnyReader) {
    for (const Reader &reader : READERS) {
        for (const auto &kind : KINDS) {
            const std::string label = std::string(reader.what) + " of " + kind.what;
            if (reader.setUp[0] != '\0') {
                writeName(reader.good);
                run(reader.setUp);
            }
            make(kind.kind, reader);
            const auto start = Clock::now();
            std::string printed;
            {
                const PipeWatchdog watchdog(NAME);
                printed = run(reader.command);
                EXPECT_FALSE(watchdog.freed()) << label << ": the reader waited on the pipe";
            }
            switch (kind.kind) {
            case Kind::EMPTY:
                EXPECT_TRUE(std::regex_match(printed, std::regex(reader.emptyReply)))
                    << label << ":\n"
                    << printed;
                break;
            case Kind::GOOD:
                EXPECT_TRUE(std::regex_match(printed, std::regex(reader.goodReply)))
                    << label << ":\n"
                    << printed;
                break;
            default:
                EXPECT_EQ(printed, reader.notFound + "\n") << label;
            }
            expectAlive(label);
            EXPECT_LT(Clock::now() - start, CASE_LIMIT) << label;
        }
        engine.options.bookName.clear();
    }
}

TEST_F(HostileFiles, TheBookAndCommandFileOptionsRefuseWhatIsNoRegularFile) {
    for (const auto &kind : KINDS) {
        if (kind.kind == Kind::EMPTY || kind.kind == Kind::GOOD) continue;
        make(kind.kind, READERS[0]);
        const PipeWatchdog watchdog(NAME);
        EXPECT_EQ(run("setoption name BookName value file"), "File: file not found\n") << kind.what;
        EXPECT_EQ(engine.options.bookName, "") << kind.what;
        EXPECT_EQ(run("setoption name CommandFile value file"), "File: file not found\n")
            << kind.what;
    }
    EXPECT_EQ(run("setoption name BookName value /dev/zero"), "File: /dev/zero not found\n");
    EXPECT_EQ(run("runepd /dev/zero -q"), "File /dev/zero not found\n");
}

} // namespace
} // namespace zel
