// Files the engine writes by name: a regular file, new or old, is written
// from empty; a name that stands for a directory, a named pipe (with or
// without a reader) or a device is not opened and is left as it was, and the
// open never waits. A write that does not reach the file is not reported as
// written.
#include "engine/output_file.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zel {
namespace {

namespace fs = std::filesystem;

const std::string NAME = "out.txt";

std::string contentOf(const std::string &name) {
    std::ifstream in(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Empties the scratch directory so that it can be removed.
void clearDirectory(const std::string &path) {
    for (const fs::directory_entry &entry : fs::directory_iterator(path))
        fs::remove_all(entry.path());
}

// What the name stands for before the open.
enum class Kind { MISSING, OLD_FILE, LINK_TO_FILE, DIRECTORY, PIPE, PIPE_WITH_READER, DEVICE };

struct KindCase {
    const char *what;
    Kind kind;
    bool written; // opened and written as a regular file
};

const KindCase KIND_CASES[] = {
    {"a new file", Kind::MISSING, true},
    {"an old file, emptied first", Kind::OLD_FILE, true},
    {"a link to a regular file", Kind::LINK_TO_FILE, true},
    {"a directory", Kind::DIRECTORY, false},
    {"a named pipe nobody reads", Kind::PIPE, false},
    {"a named pipe with a reader", Kind::PIPE_WITH_READER, false},
    {"a device", Kind::DEVICE, false},
};

TEST(OutputFileTest, OnlyARegularFileIsWrittenAndNothingElseIsTouched) {
    for (const KindCase &c : KIND_CASES) {
        SCOPED_TRACE(c.what);
        testing_support::ScratchDirectory scratch("zel-output-file");
        int reader = -1;
        switch (c.kind) {
        case Kind::MISSING:
            break;
        case Kind::OLD_FILE:
            std::ofstream(NAME) << "an older and much longer content\n";
            break;
        case Kind::LINK_TO_FILE:
            std::ofstream("target.txt") << "old\n";
            fs::create_symlink("target.txt", NAME);
            break;
        case Kind::DIRECTORY:
            fs::create_directory(NAME);
            break;
        case Kind::PIPE:
        case Kind::PIPE_WITH_READER:
            ASSERT_EQ(mkfifo(NAME.c_str(), 0600), 0);
            if (c.kind == Kind::PIPE_WITH_READER)
                reader = open(NAME.c_str(), O_RDONLY | O_NONBLOCK);
            break;
        case Kind::DEVICE:
            fs::create_symlink("/dev/null", NAME);
            break;
        }

        {
            OutputFile file(NAME);
            EXPECT_EQ(file.is_open(), c.written);
            file.write("first line\n");
            file.write("second line\n");
            EXPECT_EQ(file.close(), c.written);
        }

        if (c.written) {
            EXPECT_EQ(contentOf(NAME), "first line\nsecond line\n");
            if (c.kind == Kind::LINK_TO_FILE) {
                EXPECT_TRUE(fs::is_symlink(NAME));
            }
        } else if (c.kind == Kind::DIRECTORY) {
            EXPECT_TRUE(fs::is_directory(NAME));
        } else if (c.kind == Kind::DEVICE) {
            EXPECT_TRUE(fs::is_character_file(NAME));
        } else {
            EXPECT_TRUE(fs::is_fifo(NAME));
            // Nothing reached a reader.
            if (reader >= 0) {
                char byte = 0;
                EXPECT_LE(read(reader, &byte, 1), 0);
                close(reader);
            }
        }
        clearDirectory(scratch.path());
    }
}

TEST(OutputFileTest, LargeWritesArriveWhole) {
    testing_support::ScratchDirectory scratch("zel-output-file");
    scratch.leaves(NAME);
    std::string expected;
    {
        OutputFile file(NAME);
        for (int i = 0; i < 5000; ++i) {
            const std::string line = "line " + std::to_string(i) + "\n";
            file.write(line);
            expected += line;
        }
        // Closed by the destructor.
    }
    EXPECT_GT(expected.size(), 2 * OUTPUT_FILE_BUFFER_BYTES);
    EXPECT_EQ(contentOf(NAME), expected);
}

TEST(OutputFileTest, SaveFileSaysWhyAFileWasNotWritten) {
    testing_support::ScratchDirectory scratch("zel-output-file");
    fs::create_directory("log");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(saveFile("log", "text\n"));
    EXPECT_TRUE(saveFile(NAME, "text\n"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Output File log could not be opend\n");
    EXPECT_EQ(contentOf(NAME), "text\n");
    clearDirectory(scratch.path());
}

// A file size limit stands for a full disk: the bytes past it never reach
// the file, and the file is not claimed as written. Run in a child process
// of its own, which the limit then binds (the captured output goes to a
// file as well, so the limit leaves room for its line); 0 when all went as
// it should.
constexpr rlim_t SIZE_LIMIT = 256;

int saveBeyondTheSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = SIZE_LIMIT;
    setrlimit(RLIMIT_FSIZE, &limit);
    testing::internal::CaptureStdout();
    const bool saved = saveFile(NAME, std::string(4 * SIZE_LIMIT, 'x'));
    const std::string said = testing::internal::GetCapturedStdout();
    return !saved && said == "Output File " + NAME + " could not be written\n" ? 0 : 1;
}

TEST(OutputFileTest, AWriteThatDoesNotReachTheFileIsNoSuccess) {
    testing_support::ScratchDirectory scratch("zel-output-file");
    scratch.leaves(NAME);
    EXPECT_EXIT(std::exit(saveBeyondTheSizeLimit()), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace zel
