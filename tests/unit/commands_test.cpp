/*
 * Tests splitText, which cuts trailing blanks from its text in place, then appends each piece
 * between single delimiters, so adjacent delimiters give empty pieces.
 */
#include "engine/commands.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(SplitText, SingleBlanksSeparateWordsAfterTrailingCut) {
    const struct {
        const char *line;
        std::vector<std::string> pieces;
        const char *cut;
    } cases[] = {
        {"", {""}, ""},
        {"uci", {"uci"}, "uci"},
        {"uci  \t ", {"uci"}, "uci"},
        {"go  depth 5", {"go", "", "depth", "5"}, "go  depth 5"},
        {"   ", {"", "", "", ""}, "   "},
        {" uci", {"", "uci"}, " uci"},
        {"a\tb c", {"a\tb", "c"}, "a\tb c"},
    };
    // A line of blanks only stays uncut and gives four empty pieces; a tab is cut only at the end
    // and never splits.
    for (const auto &c : cases) {
        std::string text = c.line;
        std::vector<std::string> pieces;
        splitText(pieces, text, " ");
        EXPECT_EQ(pieces, c.pieces) << '"' << c.line << '"';
        EXPECT_EQ(text, c.cut);
    }
}

TEST(SplitText, AppendsWithoutClearingAndTakesOtherDelimiters) {
    std::vector<std::string> pieces{"kept"};
    std::string text = "bm e4; id \"x\";";
    // "kept" stays first, and the closing ";" adds one empty piece.
    splitText(pieces, text, ";");
    EXPECT_EQ(pieces, (std::vector<std::string>{"kept", "bm e4", " id \"x\"", ""}));
}

} // namespace
} // namespace zel
