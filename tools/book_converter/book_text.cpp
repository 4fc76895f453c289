#include "tools/book_converter/book_text.h"

#include "board/board.h"
#include "board/fen.h"
#include "board/move_text.h"

#include <algorithm>
#include <cstdio>
#include <istream>
#include <ostream>
#include <set>
#include <sstream>

namespace zel {

namespace {

constexpr int BOOK_WEIGHT_TOTAL = 100;

// Blank-separated words of a text.
std::vector<std::string> wordsOf(const std::string &text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// A weight word: digits only, 1..100; 0 when it is not one.
int readWeight(const std::string &word) {
    if (word.empty() || word.size() > 3) return 0;
    int value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value <= BOOK_WEIGHT_TOTAL ? value : 0;
}

// The legal move word a coordinate text names in the board's position, 0 if none.
Move legalMove(Board &board, const std::string &text) {
    const Move move = textToMove(board.squares, text);
    if (move == 0 || !board.canRecordMove() || !board.isAmongLegalMoves(move)) return 0;
    return move;
}

// Converts one line; false with the reason in error.
bool convertLine(const std::string &line, Board &board, Board &fenBoard,
                 std::set<std::uint64_t> &seenKeys, std::vector<BookEntry> &entries,
                 std::string &error) {
    const std::size_t colon = line.find(" : ");
    const std::size_t hash = line.find(" # ");
    if (colon == std::string::npos || hash == std::string::npos || hash < colon) {
        error = "not a book line";
        return false;
    }
    // 1. The path, replayed from the start position.
    board.resetHistory();
    board.setStartPosition();
    for (const std::string &word : wordsOf(line.substr(0, colon))) {
        const Move move = legalMove(board, word);
        if (move == 0) {
            error = "illegal path move " + word;
            return false;
        }
        board.makeMove(move);
    }
    const std::uint64_t key = board.currentState().positionKey;
    // 2. The FEN must name the position the path reaches.
    const std::string fen = line.substr(hash + 3);
    if (setFen(fenBoard, fen) != 0 || fenBoard.currentState().positionKey != key) {
        error = "the FEN is not the position of the path";
        return false;
    }
    if (!seenKeys.insert(key).second) {
        error = "repeated position";
        return false;
    }
    // 3. Move and weight pairs.
    const std::vector<std::string> words = wordsOf(line.substr(colon + 3, hash - colon - 3));
    const int moveCount = static_cast<int>(words.size() / 2);
    if (words.size() % 2 != 0 || moveCount < 1 || moveCount > MAX_BOOK_MOVES_PER_POSITION) {
        error = "bad number of moves";
        return false;
    }
    int sum = 0;
    for (int i = 0; i < moveCount; ++i) {
        const Move move = legalMove(board, words[2 * i]);
        if (move == 0) {
            error = "illegal book move " + words[2 * i];
            return false;
        }
        const int weight = readWeight(words[2 * i + 1]);
        if (weight == 0) {
            error = "bad weight " + words[2 * i + 1];
            return false;
        }
        sum += weight;
        entries.push_back(BookEntry{key, move & MOVE_ID_MASK, static_cast<std::uint32_t>(weight)});
    }
    if (sum != BOOK_WEIGHT_TOTAL) {
        error = "weights sum to " + std::to_string(sum);
        return false;
    }
    return true;
}

} // namespace

bool convertBookText(std::istream &in, Board &board, std::vector<BookEntry> &entries,
                     std::string &error) {
    Board fenBoard;
    std::set<std::uint64_t> seenKeys;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!convertLine(line, board, fenBoard, seenKeys, entries, error)) {
            error = "line " + std::to_string(number) + ": " + error;
            return false;
        }
    }
    return true;
}

void sortBookEntries(std::vector<BookEntry> &entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const BookEntry &a, const BookEntry &b) {
        return static_cast<std::int64_t>(a.key) < static_cast<std::int64_t>(b.key);
    });
}

void writeBookSource(std::ostream &out, const std::vector<BookEntry> &entries) {
    out << "// clang-format off\n"
           "// The built-in opening book: one record per book move, sorted by position key\n"
           "// read as a signed number, each position's moves highest weight first.\n"
           "// Generated from the opening book text by tools/book_converter; regenerate\n"
           "// with \"make book-data\". Do not edit.\n"
           "#include \"engine/opening_book.h\"\n\n"
           "namespace zel {\n\n"
           "constexpr BookEntry EMBEDDED_BOOK[EMBEDDED_BOOK_ENTRIES] = {\n";
    char text[64];
    for (const BookEntry &entry : entries) {
        std::snprintf(text, sizeof text, "{0x%016llxULL,0x%06xu,%u},\n",
                      static_cast<unsigned long long>(entry.key), entry.move, entry.weight);
        out << text;
    }
    out << "};\n\n"
           "static_assert(countBookRuns(EMBEDDED_BOOK, EMBEDDED_BOOK_ENTRIES) == "
           "EMBEDDED_BOOK_POSITIONS,\n"
           "              \"the book's positions are the counts \\\"uci\\\" announces\");\n\n"
           "} // namespace zel\n";
}

} // namespace zel
