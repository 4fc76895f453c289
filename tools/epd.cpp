#include "tools/epd.h"

#include "board/board.h"
#include "board/fen.h"
#include "board/move_text.h"
#include "board/text_utils.h"
#include "engine/commands.h"

#include <vector>

namespace zel {

// clang-format off
const char *const InternalEpdSuite[INTERNAL_EPD_COUNT] = {
    "1kr5/3n4/q3p2p/p2n2p1/PppB1P2/5BP1/1P2Q2P/3R2K1 w - - bm f5; id \"Undermine.001\"; c0 \"f5=10, Be5+=2, Bf2=3, Bg4=2\";",
    "1n5k/3q3p/pp1p2pB/5r2/1PP1Qp2/P6P/6P1/2R3K1 w - - bm c5; id \"Undermine.002\"; c0 \"c5=10, Qd4+=4, b5=4, g4=3\";",
    "1n6/4bk1r/1p2rp2/pP2pN1p/K1P1N2P/8/P5R1/3R4 w - - bm c5; id \"Undermine.003\"; c0 \"c5=10, Rd3=7, Rdd2=7, Rg3=7 Rd5=9\";",
    "1nr5/1k5r/p3pqp1/3p4/1P1P1PP1/R4N2/3Q1PK1/R7 w - - bm b5; id \"Undermine.004\"; c0 \"b5=10, Kg3=4, Ng5=4, Qe3=4\";",
    "1q2r1k1/1b2bpp1/p2ppn1p/2p5/P3PP1B/2PB1RP1/2P1Q2P/2KR4 b - - bm c4; id \"Undermine.005\"; c0 \"c4=10, Bc6=7, Qa8=7, Qc8=7\";",
    "1q4k1/5p1p/p1rprnp1/3R4/N1P1P3/1P6/P5PP/3Q1R1K w - - bm e5; id \"Undermine.006\"; c0 \"e5=10, Nc3=3, Qd3=1, Qf3=2\";",
    "1qr1k2r/1p2bp2/pBn1p3/P2pPbpp/5P2/2P1QBPP/1P1N3R/R4K2 b k - bm h4; id \"Undermine.007\"; c0 \"h4=10, Bd8=1, Bf8=1, Rh7=1\";",
    "1r1b2k1/2r2ppp/p1qp4/3R1NPP/1pn1PQB1/8/PPP3R1/1K6 w - - bm g6; id \"Undermine.008\"; c0 \"g6=10, Ka1=2, Nd4=2, Rd3=2\";",
    "1r1qk1nr/p3ppbp/3p2p1/1pp5/2bPP3/4B1P1/2PQNPBP/R2R2K1 w k - bm e5; id \"Undermine.009\"; c0 \"e5=10, Bf3=5, Nc1=5, Rxa7=4\";",
    "1r1r2k1/p3n2p/b1nqpbp1/2pp4/1p3PP1/2PP1N2/PPN3BP/R1BRQ2K w - - bm d4; id \"Undermine.010\"; c0 \"d4=10, Ng5=6, a4=6, h3=6\";",
};
// clang-format on

namespace {

// True when every file letter and rank digit that a SAN text gives before
// its target square fits the from-square.
bool fitsSanHints(const std::string &san, int from) {
    std::string coordinates;
    for (const char c : san)
        if ((c >= 'a' && c <= 'h') || (c >= '1' && c <= '8')) coordinates += c;
    if (coordinates.size() < 2) return false;
    coordinates.resize(coordinates.size() - 2);
    for (const char c : coordinates) {
        if (c >= 'a' && c <= 'h' && SQUARE_FILE[from] != c - 'a' + 1) return false;
        if (c >= '1' && c <= '8' && SQUARE_RANK[from] != c - '0') return false;
    }
    return true;
}

// The legal move a SAN text names. The SAN reader takes the lowest square of
// the pieces that can go there; when that piece is pinned, the move is the
// one legal move of the same kind to the same square that the text's hints
// allow, and 0 when there is none or more than one.
Move legalMoveOfSan(Board &board, const std::string &san) {
    const std::string text = sanToMoveText(board, san);
    if (text.empty()) return 0;
    const Move first = textToMove(board.squares, text);
    if (first == 0 || board.isAmongLegalMoves(first)) return first & EPD_MOVE_MASK;
    const MoveList list = board.legalMoveList();
    Move found = 0;
    int count = 0;
    for (int i = 0; i < list.count; ++i) {
        const Move move = list.moves[i] & EPD_MOVE_MASK;
        if (movingPiece(move) != movingPiece(first) || moveTo(move) != moveTo(first) ||
            moveToText(move).substr(4) != text.substr(4) || !fitsSanHints(san, moveFrom(move)))
            continue;
        found = move;
        ++count;
    }
    return count == 1 ? found : 0;
}

// The line cut at ";" into its parts, and the first part at blanks into words.
void splitEpd(const EpdRecord &line, std::vector<std::string> &parts,
              std::vector<std::string> &words) {
    std::string text = line;
    splitText(parts, text, ";");
    splitText(words, parts[0], " ");
}

// Steps shared by both readers: the position is set from words 1 to 4 when
// word 5 is "bm"; false when the line cannot be read.
bool setEpdPosition(Board &board, const std::vector<std::string> &words) {
    if (words.size() < 6) return false;
    const std::string fen = words[0] + " " + words[1] + " " + words[2] + " " + words[3];
    if (checkFen(fen) != 0) return false;
    // Only a best-move line is read ("am", the move to avoid, is not).
    if (words[4] != "bm") return false;
    return setFen(board, fen) == 0;
}

} // namespace

Move parseEpdBestMove(Board &board, const EpdRecord &line) {
    std::vector<std::string> parts;
    std::vector<std::string> words;
    splitEpd(line, parts, words);
    if (!setEpdPosition(board, words)) return 0;
    // A second best move after the first is not read.
    return legalMoveOfSan(board, words[5]);
}

Move parseEpdWithAlternatives(Board &board, const EpdRecord &line,
                              Move (&alternatives)[EPD_MAX_ALTERNATIVES]) {
    std::vector<std::string> parts;
    std::vector<std::string> words;
    splitEpd(line, parts, words);
    if (!setEpdPosition(board, words)) return 0;
    const Move best = legalMoveOfSan(board, words[5]);
    const Move result = best | (Move{EPD_BEST_MOVE_POINTS} << EPD_POINTS_SHIFT);

    // The c0 operation: the first part after the position that mentions it.
    const std::string *c0 = nullptr;
    for (std::size_t i = 1; i < parts.size() && c0 == nullptr; ++i)
        if (parts[i].find("c0") != std::string::npos) c0 = &parts[i];
    if (c0 == nullptr) return result;
    const std::size_t quote = c0->find('"');
    if (quote == std::string::npos) return result;

    // Its list runs from the first quotation mark to the part's last
    // character (the closing mark), items cut at blanks: "SAN=points,".
    const std::size_t start = quote + 1;
    const std::size_t end = c0->size() - 1;
    std::string list = start < end ? c0->substr(start, end - start) : std::string();
    std::vector<std::string> items;
    splitText(items, list, " ");

    int written = 0;
    for (const std::string &item : items) {
        if (written == EPD_MAX_ALTERNATIVES) break;
        const std::size_t firstEquals = item.find('=');
        const std::size_t lastEquals = item.rfind('=');
        const std::string san = item.substr(0, firstEquals);
        std::string pointsText =
            lastEquals == std::string::npos ? item : item.substr(lastEquals + 1);
        pointsText = pointsText.substr(0, pointsText.find(','));
        const int points = textToIntOr(pointsText, 0);
        if (sanToMoveText(board, san).empty()) continue;
        const Move move = legalMoveOfSan(board, san);
        // The best move is scored already; it is no alternative to itself.
        if (move == best) continue;
        alternatives[written++] = (static_cast<Move>(points) << EPD_POINTS_SHIFT) | move;
    }
    return result;
}

std::string epdIdText(const EpdRecord &line) {
    const std::string marker = "id \"";
    const std::size_t found = line.find(marker);
    if (found == std::string::npos) return std::string();
    const std::size_t start = found + marker.size();
    const std::size_t close = line.find('"', start);
    return close == std::string::npos ? line.substr(start) : line.substr(start, close - start);
}

void readFenLines(std::istream &in, std::vector<std::string> &lines) {
    std::string line;
    bool tooLong = false;
    while (readBoundedLine(in, line, MAX_EPD_LINE, tooLong))
        if (!tooLong && checkFen(line) == 0) lines.push_back(line);
}

} // namespace zel
