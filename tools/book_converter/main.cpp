// Book converter: turns the opening book text into the built-in book's C++
// data file. Usage: zel_book_converter <book text> <output .cpp>
#include "board/board.h"
#include "tools/book_converter/book_text.h"

#include <fstream>
#include <iostream>

int main(int argc, char **argv) {
    // Exit status 2 signals wrong usage; any failure to read, convert or write returns 1.
    if (argc != 3) {
        std::cerr << "usage: zel_book_converter <book text> <output .cpp>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in.is_open()) {
        std::cerr << "cannot open " << argv[1] << "\n";
        return 1;
    }
    zel::Board board;
    std::vector<zel::BookEntry> entries;
    std::string error;
    if (!zel::convertBookText(in, board, entries, error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    // This check comes before the output file is opened, so a mismatch leaves no file written, and
    // a written array always matches the size the engine declares.
    if (entries.size() != static_cast<std::size_t>(zel::EMBEDDED_BOOK_ENTRIES)) {
        std::cerr << argv[1] << ": " << entries.size() << " moves, the engine expects "
                  << zel::EMBEDDED_BOOK_ENTRIES << "\n";
        return 1;
    }
    zel::sortBookEntries(entries);
    // Binary mode writes the newlines exactly as generated.
    std::ofstream out(argv[2], std::ios::binary);
    zel::writeBookSource(out, entries);
    // Closing first makes a failure while flushing show in the stream state that is checked next.
    out.close();
    if (!out) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
