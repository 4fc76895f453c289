// The opening books: the built-in book and the optional book file. At every
// new game one move per book position is drawn by the moves' weights and
// stored in the transposition table as an exact entry of book depth; the root
// search plays such an entry at once. There is no book lookup during a game.
#pragma once

#include "board/types.h"
#include "engine/uci.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace zel {

class Engine;

// One book record, 16 bytes little-endian in the file: the key of the
// position before the move, the move word and the move's share in percent.
struct BookEntry {
    std::uint64_t key;
    std::uint32_t move;   // only bits 0..22 count
    std::uint32_t weight; // only the low 8 bits count
};
static_assert(sizeof(BookEntry) == 16, "book records are 16 bytes");

// The built-in book: runs of one key each, sorted by key read as a signed number.
extern const BookEntry EMBEDDED_BOOK[EMBEDDED_BOOK_ENTRIES];

// Number of runs of equal consecutive keys, the book's positions.
constexpr int countBookRuns(const BookEntry *entries, int count) {
    int runs = 0;
    for (int i = 0; i < count; ++i)
        if (i == 0 || entries[i].key != entries[i - 1].key) ++runs;
    return runs;
}

// A book file above this size is not read.
constexpr std::uint64_t MAX_BOOK_FILE_BYTES = 256ULL * 1024 * 1024;
// Records read from a book file at a time.
constexpr std::size_t BOOK_READ_RECORDS = 4096;

// The weighted draw both books share. Records come in book order; a change of
// key starts a new position (a key that comes back after another one starts
// a new position too). Each position draws one threshold t in 1..100 and the
// first move whose running weight sum reaches t is stored.
class BookDraw {
  public:
    using Store = std::function<void(std::uint64_t key, Move move)>;
    using Random = int (*)();

    BookDraw(Store store, Random random);
    // Takes the next record of the book.
    void add(const BookEntry &entry);
    // Positions (runs of one key) seen so far.
    int positions() const { return positionCount; }

  private:
    Store store;
    Random random;
    std::uint64_t runKey = 0;
    bool started = false;
    bool stored = false;
    int threshold = 0;
    int sum = 0;
    int positionCount = 0;
};

// Runs the draw over the built-in book.
void drawEmbeddedBook(BookDraw &draw);
// Streams a book file through the draw: a first pass looks for the start
// position's key, the second draws. Prints a message and returns false when
// the file cannot be read or is no valid book; records counts the records.
bool drawBookStream(std::istream &in, const std::string &name, std::uint64_t startKey,
                    BookDraw &draw, std::uint64_t &records);

// Stores one drawn move per position of the built-in book.
void loadEmbeddedBook(Engine &engine);
// Stores one drawn move per position of the BookName file when OwnBook is on,
// and prints "info book positions P moves R".
void loadBookFile(Engine &engine);

} // namespace zel
