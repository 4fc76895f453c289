/*
 * Unit tests for the text helpers: numbers grouped with a dot every three digits, padding and
 * right alignment, double formatting, integer parsing with a fallback, and the edge entries of the
 * name tables. Each test compares exact output strings.
 */
#include "board/names.h"
#include "board/text_utils.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

// The cases reach both int64 extremes; INT64_MIN has no positive counterpart, so it checks that
// the sign stays out of the groups even there.
TEST(GroupedNumber, GroupsThreeDigitsNeverAfterSign) {
    const struct {
        std::int64_t value;
        const char *text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.000"},
        {1234567, "1.234.567"},
        {-123, "-123"},
        {-1234, "-1.234"},
        {-12345, "-12.345"},
        {-123456, "-123.456"},
        {100000, "100.000"},
        {INT64_MAX, "9.223.372.036.854.775.807"},
        {INT64_MIN, "-9.223.372.036.854.775.808"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(groupedNumber(c.value), c.text) << c.value;
}

TEST(Padding, RightAlignedNumbersAndPaddedTexts) {
    // A width narrower than the text leaves it whole, as padRight does with "abcdef" at width 3.
    EXPECT_EQ(groupedNumberRight(1234567, 5), "1.234.567");
    EXPECT_EQ(groupedNumberRight(42, 5), "   42");
    EXPECT_EQ(padRight("ab", 5), "ab   ");
    EXPECT_EQ(padRight("abcdef", 3), "abcdef");
    // Only one-character results get a leading zero: -5 and 123 already fill two or more and come
    // back unchanged.
    EXPECT_EQ(twoDigitText(7), "07");
    EXPECT_EQ(twoDigitText(12), "12");
    EXPECT_EQ(twoDigitText(-5), "-5");
    EXPECT_EQ(twoDigitText(123), "123");
    EXPECT_EQ(twoDigitText(0), "00");
}

TEST(NumberTexts, DoublesInFixedAndGeneralForm) {
    // The arguments are decimals then width: 3.14159 becomes "3.14" with four spaces in front to
    // reach 8; a smaller width, as 3 for "12345.68", never cuts the text.
    EXPECT_EQ(formatDouble(3.14159, 2, 8), "    3.14");
    EXPECT_EQ(formatDouble(-2.5, 1, 0), "-2.5");
    EXPECT_EQ(formatDouble(12345.678, 2, 3), "12345.68");
    EXPECT_EQ(doubleToText(0.5), "0.5");
    EXPECT_EQ(doubleToText(2.0), "2");
    EXPECT_EQ(doubleToText(1234567.0), "1.23457e+06");
    EXPECT_EQ(doubleToText(0.00001), "1e-05");
    EXPECT_EQ(doubleToText(0.0001), "0.0001");
    EXPECT_EQ(intToText(-42), "-42");
    EXPECT_EQ(uint64ToText(18446744073709551615ull), "18446744073709551615");
}

TEST(TextToInt, ReadsLeadingNumberOrFallsBack) {
    EXPECT_EQ(textToInt("12abc"), 12);
    EXPECT_EQ(textToInt("   42"), 42);
    EXPECT_EQ(textToInt("abc"), 0);
    EXPECT_EQ(textToInt(""), 0);
    // A value beyond the int range reads as 0, and textToIntOr gives its fallback, as for
    // 2147483648, while -2147483648 still fits.
    EXPECT_EQ(textToInt("99999999999"), 0);
    EXPECT_EQ(textToInt("-2147483648"), -2147483648);
    EXPECT_EQ(textToIntOr("abc", 128), 128);
    EXPECT_EQ(textToIntOr("-3", 128), -3);
    EXPECT_EQ(textToIntOr("99999999999", 7), 7);
    EXPECT_EQ(textToIntOr("2147483648", 7), 7);
}

TEST(NameTables, EdgesOfTheTables) {
    EXPECT_STREQ(SQUARE_NAMES[0], "a1");
    EXPECT_STREQ(SQUARE_NAMES[7], "h1");
    EXPECT_STREQ(SQUARE_NAMES[56], "a8");
    EXPECT_STREQ(SQUARE_NAMES[63], "h8");
    EXPECT_STREQ(SQUARE_NAMES[64], "er");
    for (int code : {0, 1, 6, 7, 12, 13})
        EXPECT_STREQ(PROMOTION_LETTERS[code], "x") << code;
    EXPECT_STREQ(PROMOTION_LETTERS[5], "q");
    EXPECT_STREQ(PROMOTION_LETTERS[8], "n");
    EXPECT_STREQ(PIECE_SHORT_NAMES[0], "  ");
    EXPECT_STREQ(SAN_PIECE_LETTERS[0], " ");
    EXPECT_STREQ(SAN_PIECE_LETTERS[7], "");
    EXPECT_STREQ(ENDGAME_ID_NAMES[0], "UNKNOWN");
    EXPECT_STREQ(ENDGAME_ID_NAMES[40], "KPPKB");
}

} // namespace
} // namespace zel
