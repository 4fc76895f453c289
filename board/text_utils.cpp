/*
 * Converts numbers to text and back for the console reports, and reads and splits input lines. The
 * number readers share one stream read through readInt, and groupedNumberRight builds on
 * groupedNumber.
 */
#include "board/text_utils.h"

#include <iomanip>
#include <sstream>

namespace zel {

int textToInt(const std::string &text) {
    return textToIntOr(text, 0);
}

bool readInt(const std::string &text, int &value) {
    std::istringstream in(text);
    int read = 0;
    // The stream skips leading blanks and stops at the first non-digit, so " 42abc" gives 42. A
    // failed or overflowing read sets the fail state, and the caller's value stays as it was.
    if (!(in >> read)) return false;
    value = read;
    return true;
}

int textToIntOr(const std::string &text, int fallback) {
    int value = fallback;
    // The result is not needed: on failure, value still holds the fallback.
    readInt(text, value);
    return value;
}

std::string intToText(int value) {
    return std::to_string(value);
}

std::string uint64ToText(std::uint64_t value) {
    return std::to_string(value);
}

std::string doubleToText(double value) {
    std::ostringstream out;
    out << value; // the stream's general form, 6 significant digits
    return out.str();
}

std::string formatDouble(double value, int precision, int width) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(precision) << std::setw(width) << value;
    return out.str();
}

std::string groupedNumber(std::int64_t value) {
    const std::string plain = std::to_string(value);
    const int n = static_cast<int>(plain.size());
    std::string result;
    // Walks the digits from the right, building the result at its front. The index from the right,
    // n - c - 1, is 2, 5, and so on after each third digit. For -123456 a dot goes before the 4
    // but not before the 1, whose only predecessor is the sign, giving -123.456.
    for (int c = n - 1; c >= 0; --c) {
        result.insert(result.begin(), plain[c]);
        // A dot before every complete group of three digits that has a digit
        // in front of it; never one right after the sign.
        if ((n - c - 1) % 3 == 2 && ((c > 0 && plain[0] != '-') || c > 1))
            result.insert(result.begin(), '.');
    }
    return result;
}

std::string groupedNumberRight(std::int64_t value, int width) {
    std::string text = groupedNumber(value);
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string padRight(const std::string &text, int width) {
    std::string result = text;
    if (static_cast<int>(result.size()) < width) result.append(width - result.size(), ' ');
    return result;
}

std::string twoDigitText(int value) {
    const std::string text = intToText(value);
    return text.size() < 2 ? "0" + text : text;
}

bool readBoundedLine(std::istream &in, std::string &line, std::size_t maxLength, bool &tooLong) {
    line.clear();
    tooLong = false;
    bool readAny = false;
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        readAny = true;
        if (c == '\n') break;
        // Past the limit the rest of the line is skipped, not stored.
        if (line.size() > maxLength) continue;
        // Up to maxLength + 1 characters are kept. A line of exactly maxLength characters plus a
        // CR still fits and is cut below, while one real character more marks the line too long.
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > maxLength) {
        line.clear();
        tooLong = true;
    }
    // An empty line ended by a newline still counts as read.
    return readAny;
}

void splitText(std::vector<std::string> &pieces, std::string &text, const std::string &delimiter) {
    // Text of blanks only has no last non-blank character and is left as it is.
    const std::size_t last = text.find_last_not_of(" \t");
    if (last != std::string::npos) text.erase(last + 1);
    std::size_t start = 0;
    for (;;) {
        const std::size_t next = text.find(delimiter, start);
        // An empty delimiter yields the whole text as one piece instead of a loop that never
        // advances.
        if (next == std::string::npos || delimiter.empty()) {
            pieces.push_back(text.substr(start));
            return;
        }
        pieces.push_back(text.substr(start, next - start));
        start = next + delimiter.size();
    }
}

} // namespace zel
