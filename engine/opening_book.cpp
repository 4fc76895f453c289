#include "engine/opening_book.h"

#include "board/board.h"
#include "board/text_utils.h"
#include "engine/engine.h"
#include "engine/input_file.h"
#include "engine/output.h"

#include <cstdlib>
#include <istream>
#include <utility>
#include <vector>

namespace zel {

namespace {

// Percent points of a record: only the low byte of the weight word counts.
constexpr std::uint32_t BOOK_WEIGHT_MASK = 0xFF;
constexpr int BOOK_PERCENT = 100;

// Reads up to max records; the count read, 0 at the end. A trailing part
// shorter than a record is ignored. Sets failed on a read error.
std::size_t readRecords(std::istream &in, BookEntry *buffer, std::size_t max, bool &failed) {
    in.read(reinterpret_cast<char *>(buffer),
            static_cast<std::streamsize>(max * sizeof(BookEntry)));
    const std::size_t bytes = static_cast<std::size_t>(in.gcount());
    if (in.bad()) failed = true;
    return bytes / sizeof(BookEntry);
}

// The stored form of a record: the little-endian fields as numbers.
BookEntry fromLittleEndian(const BookEntry &raw) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(&raw);
    BookEntry entry{0, 0, 0};
    for (int i = 7; i >= 0; --i)
        entry.key = (entry.key << 8) | bytes[i];
    for (int i = 11; i >= 8; --i)
        entry.move = (entry.move << 8) | bytes[i];
    for (int i = 15; i >= 12; --i)
        entry.weight = (entry.weight << 8) | bytes[i];
    return entry;
}

// The draw's store into the engine's table.
BookDraw::Store tableStore(Engine &engine) {
    return [&engine](std::uint64_t key, Move move) { engine.transTable.storeBookEntry(key, move); };
}

} // namespace

BookDraw::BookDraw(Store store_, Random random_) : store(std::move(store_)), random(random_) {}

void BookDraw::add(const BookEntry &entry) {
    // 1. A new key starts a position with a fresh threshold, drawn also for
    //    positions that end up with no move.
    if (!started || entry.key != runKey) {
        started = true;
        runKey = entry.key;
        threshold = random() % BOOK_PERCENT + 1;
        sum = 0;
        stored = false;
        ++positionCount;
    }
    // 2. One move per position.
    if (stored) return;
    // 3. The first move whose running sum reaches the threshold is the one.
    sum += static_cast<int>(entry.weight & BOOK_WEIGHT_MASK);
    if (sum >= threshold) {
        store(entry.key, entry.move & MOVE_ID_MASK);
        stored = true;
    }
}

void drawEmbeddedBook(BookDraw &draw) {
    for (const BookEntry &entry : EMBEDDED_BOOK)
        draw.add(entry);
}

bool drawBookStream(std::istream &in, const std::string &name, std::uint64_t startKey,
                    BookDraw &draw, std::uint64_t &records) {
    std::vector<BookEntry> buffer(BOOK_READ_RECORDS);
    bool failed = false;

    // 1. The first pass only looks for the start position: a file without it
    //    is no book of this engine and stores nothing.
    bool hasStart = false;
    for (;;) {
        const std::size_t n = readRecords(in, buffer.data(), buffer.size(), failed);
        for (std::size_t i = 0; i < n && !hasStart; ++i)
            hasStart = fromLittleEndian(buffer[i]).key == startKey;
        if (failed || n < buffer.size()) break;
    }
    if (failed) {
        printLine("cannot read opening book " + name);
        return false;
    }
    if (!hasStart) {
        printLine(name + " is not a valid Zel opening book");
        return false;
    }

    // 2. The second pass draws, record by record in file order.
    in.clear();
    in.seekg(0);
    records = 0;
    for (;;) {
        const std::size_t n = readRecords(in, buffer.data(), buffer.size(), failed);
        for (std::size_t i = 0; i < n; ++i)
            draw.add(fromLittleEndian(buffer[i]));
        records += n;
        if (failed || n < buffer.size()) break;
    }
    if (failed || !in.eof()) {
        // Some moves may already be stored; they are legal-checked at the root.
        printLine("cannot read opening book " + name);
        return false;
    }
    return true;
}

void loadEmbeddedBook(Engine &engine) {
    BookDraw draw(tableStore(engine), std::rand);
    drawEmbeddedBook(draw);
}

void loadBookFile(Engine &engine) {
    const std::string &name = engine.options.bookName;
    // 1. Only with OwnBook on and a book named.
    if (!engine.options.ownBook || name.empty()) return;
    // 2. The file may have gone since the option was set, or something that
    //    is no regular file may have taken its name.
    InputFile in(name);
    if (!in.is_open()) {
        printLine("cannot open opening book " + name);
        return;
    }
    // 3. A book is streamed, but a huge file would still take minutes.
    if (in.size() > MAX_BOOK_FILE_BYTES) {
        printLine("opening book " + name + " is larger than 256 MB, not read");
        return;
    }
    // 4. The start key is the engine's: the board was just set to the start position.
    const std::uint64_t startKey = engine.board->currentState().positionKey;
    BookDraw draw(tableStore(engine), std::rand);
    std::uint64_t records = 0;
    if (!drawBookStream(in, name, startKey, draw, records)) return;
    printLine("info book positions " + intToText(draw.positions()) + " moves " +
              uint64ToText(records));
}

} // namespace zel
