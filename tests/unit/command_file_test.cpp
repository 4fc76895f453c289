// Command files: lines are read with a bound, CR LF endings are cut before
// the length test, and an over-long line is skipped with one message.
#include "board/text_utils.h"
#include "engine/command_file.h"
#include "engine/engine.h"
#include "search_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zel {
namespace {

TEST(ReadBoundedLine, CutsCrAndSkipsLinesOverTheLimit) {
    const struct {
        std::string input;
        std::vector<std::string> lines; // "!" marks a line that was too long
    } cases[] = {
        {"a\nbb\r\n\nccc", {"a", "bb", "", "ccc"}},
        {"abcd\r\nabcde\r\nabcdef\n", {"abcd", "!", "!"}}, // limit 4: the CR is not counted
        {"\r\n", {""}},
        {"", {}},
    };
    for (const auto &c : cases) {
        std::istringstream in(c.input);
        std::vector<std::string> got;
        std::string line;
        bool tooLong = false;
        while (readBoundedLine(in, line, 4, tooLong))
            got.push_back(tooLong ? "!" : line);
        EXPECT_EQ(got, c.lines) << c.input;
    }
}

TEST(CommandFileTest, AnOverLongLineIsSkippedAndTheRestRuns) {
    const std::string name = "command_file_test.txt";
    {
        std::ofstream out(name, std::ios::binary);
        out << std::string(MAX_COMMAND_FILE_LINE + 1, 'x') << "\nisready\n";
    }
    Engine &engine = testing_support::sharedEngine();
    std::string line = "runcmdfile " + name;
    testing::internal::CaptureStdout();
    EXPECT_EQ(handleRunCmdFile(engine, line), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    std::filesystem::remove(name);
    EXPECT_EQ(printed, "Running commands from file " + name +
                           " ...\n"
                           "Command file line too long: only lines of up to 65536 characters are "
                           "run !\n"
                           "readyok\n"
                           "Executed 1 commands\n");
}

} // namespace
} // namespace zel
