// Small text helpers: numbers to text and back, digit grouping and padding,
// and the splitting of a line into words. Their exact output is part of what
// the console reports show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace zel {

// The int at the start of the text as a stream read takes it; 0 when none can be read.
int textToInt(const std::string &text);
// The int at the start of the text, or the fallback when none can be read.
int textToIntOr(const std::string &text, int fallback);
// Reads the int at the start of the text into value; false, with value
// unchanged, when none can be read (a number too large for an int included).
bool readInt(const std::string &text, int &value);
// Plain decimal text of a signed int.
std::string intToText(int value);
// Decimal text of an unsigned 64-bit number.
std::string uint64ToText(std::uint64_t value);
// General floating-point form with 6 significant digits.
std::string doubleToText(double value);
// Fixed-point text with the given digits after the point, right-aligned to the width.
std::string formatDouble(double value, int precision, int width);
// Decimal text with "." between groups of three digits: 1234567 -> 1.234.567.
std::string groupedNumber(std::int64_t value);
// groupedNumber right-aligned with blanks to the width.
std::string groupedNumberRight(std::int64_t value, int width);
// The text with blanks appended up to the width.
std::string padRight(const std::string &text, int width);
// intToText with a leading "0" for one-character results: 7 -> 07.
std::string twoDigitText(int value);

// Reads one line of a text file (LF or CR LF; the CR is cut) into line.
// A line longer than maxLength is read to its end but not kept: line is then
// empty and tooLong true. False at the end of the input with nothing read.
bool readBoundedLine(std::istream &in, std::string &line, std::size_t maxLength, bool &tooLong);

// Cuts the trailing blanks and tabs of the text (in place), then appends its
// pieces between delimiters to the vector; two delimiters in a row give an
// empty piece.
void splitText(std::vector<std::string> &pieces, std::string &text, const std::string &delimiter);

} // namespace zel
