// The UCI options: what "uci" announces, what "showoption" lists and what
// "setoption" changes, option by option.
#include "engine/engine.h"
#include "engine/uci.h"
#include "search_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace zel {
namespace {

// Works on the one engine that the test suite shares, so each test starts and ends with the start
// options restored. Otherwise a change made here would show up in later tests that use the same
// engine.
class UciOptionsTest : public ::testing::Test {
  protected:
    Engine &engine = testing_support::sharedEngine();

    void SetUp() override { startOptions(); }
    // Restoring after the test as well as before it leaves the shared engine at its defaults for
    // whichever test runs next.
    void TearDown() override { startOptions(); }

    // The options as the engine starts with them (without a "medium.zbk").
    void startOptions() {
        engine.options = EngineOptions{};
        // The table is a separate member from the options, so assigning fresh options does not
        // undo a resize made by "setoption name Hash"; it has to be resized back with its own
        // call.
        engine.transTable.resizeTT(DEFAULT_HASH_MB);
    }

    // The lines a handler prints.
    std::vector<std::string> run(void (*handler)(Engine &, std::string &), std::string line) {
        ::testing::internal::CaptureStdout();
        // The handler takes the line by non-const reference, which is why run takes its own copy.
        // The captured text is split at newlines, so the lines carry no newline characters and a
        // final newline adds no empty line.
        handler(engine, line);
        std::istringstream printed(::testing::internal::GetCapturedStdout());
        std::vector<std::string> lines;
        for (std::string text; std::getline(printed, text);)
            lines.push_back(text);
        return lines;
    }

    // The option lines of "uci" and "showoption" whose name is given.
    std::string optionLineOf(const std::vector<std::string> &lines, const std::string &name) {
        // Ending the prefix with " type " makes the name match whole: asking for "info" does not
        // pick up "infoSearch". rfind from position 0 only tests whether the line starts with the
        // prefix. The empty result when nothing matches is what the table expects for the
        // CommandFile row of "showoption".
        const std::string head = "option name " + name + " type ";
        for (const std::string &line : lines)
            if (line.rfind(head, 0) == 0) return line;
        return "";
    }
};

TEST_F(UciOptionsTest, EachOptionAnnouncedListedAndSet) {
    // Each row takes one option through a whole cycle: both listings at start, one setoption, then
    // both listings again.
    const struct {
        const char *name;
        const char *uciLine;   // at start
        const char *showLine;  // at start; "" when not listed
        const char *value;     // given to "setoption"
        const char *printed;   // by "setoption"
        const char *uciAfter;  // "uci" after the change
        const char *showAfter; // "showoption" after the change
        // Inspects the engine itself, so a row fails when only the printed text changes. For Hash,
        // 100 is expected to give 64 × 16384 = 1,048,576 buckets. "True" for OwnBook and "1" for
        // infoShortStats are both expected to switch the option off.
        std::function<bool(const Engine &)> changed;
    } cases[] = {
        {"Ponder", "option name Ponder type check default true",
         "option name Ponder type check default true value false", "true", "",
         "option name Ponder type check default true",
         "option name Ponder type check default true value true",
         [](const Engine &e) { return e.options.ponder; }},
        {"Hash", "option name Hash type spin default 128 min 1 max 8192",
         "option name Hash type spin default 128 min 1 max 8192 value 128", "100", "",
         "option name Hash type spin default 128 min 1 max 8192",
         "option name Hash type spin default 128 min 1 max 8192 value 100",
         [](const Engine &e) { return e.transTable.bucketCount == 64u * 16384u; }},
        {"OwnBook", "option name OwnBook type check default true",
         "option name OwnBook type check default true value true", "True", "",
         "option name OwnBook type check default true",
         "option name OwnBook type check default true value false",
         [](const Engine &e) { return !e.options.ownBook; }},
        {"BookName", "option name BookName type string default medium.zbk",
         "option name BookName type string default medium.zbk value ", "uci_options_test.zbk", "",
         "option name BookName type string default medium.zbk",
         "option name BookName type string default medium.zbk value uci_options_test.zbk",
         [](const Engine &e) { return e.options.bookName == "uci_options_test.zbk"; }},
        {"infoSearch", "option name infoSearch type check default true",
         "option name infoSearch type check default true value true", "false", "",
         "option name infoSearch type check default true",
         "option name infoSearch type check default true value false",
         [](const Engine &e) { return e.options.infoFlags == OUT_SHORT_STATS; }},
        {"infoCurrMove", "option name infoCurrMove type check default false",
         "option name infoCurrMove type check default false value false", "true", "",
         "option name infoCurrMove type check default false",
         "option name infoCurrMove type check default false value true",
         [](const Engine &e) {
             // The info rows compare the whole flag word with ==, so a row also fails if any other
             // info bit moves. Turning infoCurrMove on adds OUT_CURRMOVE to the defaults, while
             // turning infoSearch or infoShortStats off leaves only OUT_SHORT_STATS or OUT_SEARCH.
             return e.options.infoFlags == (DEFAULT_INFO_FLAGS | OUT_CURRMOVE);
         }},
        {"CommandFile", "option name CommandFile type string default", "", "missing.txt",
         "File: missing.txt not found\n", "option name CommandFile type string default", "",
         [](const Engine &e) { return e.options.infoFlags == DEFAULT_INFO_FLAGS; }},
        {"UCI_AnalyseMode", "option name UCI_AnalyseMode type check default false",
         "option name UCI_AnalyseMode type check default false value false", "true", "",
         "option name UCI_AnalyseMode type check default false",
         "option name UCI_AnalyseMode type check default false value true",
         [](const Engine &e) { return e.options.analyseMode; }},
        // "uci" announces these two with their current state as the default.
        {"infoStats", "option name infoStats type check default false",
         "option name infoStats type check default false value false", "true", "",
         "option name infoStats type check default true",
         "option name infoStats type check default false value true",
         [](const Engine &e) { return e.options.infoFlags == (DEFAULT_INFO_FLAGS | OUT_STATS); }},
        {"infoShortStats", "option name infoShortStats type check default true",
         "option name infoShortStats type check default true value true", "1", "",
         "option name infoShortStats type check default false",
         "option name infoShortStats type check default true value false",
         [](const Engine &e) { return e.options.infoFlags == OUT_SEARCH; }},
    };
    // The book name must be a regular file to be taken.
    const std::string bookFile = "uci_options_test.zbk";
    // Creates the file, or empties it if it exists, in the working directory. The temporary stream
    // closes at the end of the statement, before any setoption looks for the file.
    std::ofstream(bookFile) << "";
    for (const auto &c : cases) {
        // All rows run the same EXPECT lines, so the option name is attached to any failure in
        // this pass.
        SCOPED_TRACE(c.name);
        // Each row restarts from the defaults, so its "at start" strings hold whatever the order
        // of the rows.
        startOptions();
        EXPECT_EQ(optionLineOf(run(handleUci, "uci"), c.name), c.uciLine);
        EXPECT_EQ(optionLineOf(run(handleShowOption, "showoption"), c.name), c.showLine);
        ::testing::internal::CaptureStdout();
        std::string line = std::string("setoption name ") + c.name + " value " + c.value;
        handleSetOption(engine, line);
        // Compared as one string, newline included, instead of through run. Most rows expect
        // nothing at all, and CommandFile expects exactly its not-found line.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_TRUE(c.changed(engine));
        EXPECT_EQ(optionLineOf(run(handleUci, "uci"), c.name), c.uciAfter);
        EXPECT_EQ(optionLineOf(run(handleShowOption, "showoption"), c.name), c.showAfter);
    }
    // Still reached when expectations fail, because EXPECT failures do not leave the test.
    std::filesystem::remove(bookFile);
}

// The order of both listings, and what frames them.
TEST_F(UciOptionsTest, ListingOrder) {
    // Of the 14 lines, index 1 is the author id, indexes 2 to 11 hold the ten options in uciOrder,
    // and index 13 is uciok. Indexes 0 and 12 are not checked.
    const std::vector<std::string> uci = run(handleUci, "uci");
    ASSERT_EQ(uci.size(), 14u);
    EXPECT_EQ(uci[1], "id author Marnovik");
    const char *const uciOrder[] = {"Ponder",     "Hash",          "OwnBook",     "BookName",
                                    "infoSearch", "infoCurrMove",  "CommandFile", "UCI_AnalyseMode",
                                    "infoStats",  "infoShortStats"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(uci[2 + i].rfind(std::string("option name ") + uciOrder[i] + " type ", 0), 0u)
            << uci[2 + i];
    EXPECT_EQ(uci[13], "uciok");

    // "showoption" prints only option lines, nine of them. CommandFile is left out, and
    // UCI_AnalyseMode comes fifth, ahead of the info options.
    const std::vector<std::string> listed = run(handleShowOption, "showoption");
    ASSERT_EQ(listed.size(), 9u);
    const char *const showOrder[] = {"Ponder",          "Hash",       "OwnBook",      "BookName",
                                     "UCI_AnalyseMode", "infoSearch", "infoCurrMove", "infoStats",
                                     "infoShortStats"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(listed[i].rfind(std::string("option name ") + showOrder[i] + " type ", 0), 0u)
            << listed[i];
}

// Too few words print the usage and the listing; unknown names, a missing
// "name" word and names of another case change nothing.
TEST_F(UciOptionsTest, MalformedSetOptionChangesNothing) {
    // The line has no value after "value". The expected output is the usage line followed by
    // exactly what "showoption" prints, 1 + 9 = 10 lines.
    const std::vector<std::string> usage = run(handleSetOption, "setoption name OwnBook value");
    ASSERT_EQ(usage.size(), 10u);
    EXPECT_EQ(usage[0], "Usage: setoption name <name> value <value>");
    EXPECT_EQ(std::vector<std::string>(usage.begin() + 1, usage.end()),
              run(handleShowOption, "showoption"));
    // Ponder starts false, so checking it after each line catches any of them being taken as a
    // Ponder change. The last line differs from the real name only by case.
    for (const char *line :
         {"setoption name Nonsense value true", "setoption nome Ponder value true",
          "setoption name ponder value true"}) {
        EXPECT_TRUE(run(handleSetOption, line).empty()) << line;
        EXPECT_FALSE(engine.options.ponder) << line;
    }
}

} // namespace
} // namespace zel
