// The EPD readers: the position and best move of a line, the scored
// alternatives of its c0 list, its id, and the ten lines of the built-in suite.
#include "tools/epd.h"

#include "board/fen.h"
#include "board/move_text.h"
#include "board_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zel {
namespace {

constexpr const char *START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";
// A mark that no reader writes, to see which alternatives were left alone.
constexpr Move UNTOUCHED = 0xDEADBEEF;

// Points of a move word with points.
int pointsOf(Move word) {
    return static_cast<int>(word >> EPD_POINTS_SHIFT);
}
// Coordinate text of the move part of a move word with points.
std::string moveOf(Move word) {
    const Move move = word & EPD_MOVE_MASK;
    return move == 0 ? "none" : moveToText(move);
}

struct Alternatives {
    Move best = 0;
    Move words[EPD_MAX_ALTERNATIVES] = {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED};

    // "move=points" of each written alternative, in order.
    std::vector<std::string> written() const {
        std::vector<std::string> texts;
        for (const Move word : words)
            if (word != UNTOUCHED)
                texts.push_back(moveOf(word) + "=" + std::to_string(pointsOf(word)));
        return texts;
    }
};

Alternatives readAlternatives(const std::string &line) {
    Alternatives result;
    result.best = parseEpdWithAlternatives(sharedBoard(), line, result.words);
    return result;
}

TEST(EpdSuite, EveryLineGivesItsPositionBestMoveAndId) {
    const char *expectedBest[INTERNAL_EPD_COUNT] = {"f4f5", "c4c5", "c4c5", "b4b5", "c5c4",
                                                    "e4e5", "h5h4", "g5g6", "e4e5", "d3d4"};
    Board &board = sharedBoard();
    for (int i = 0; i < INTERNAL_EPD_COUNT; ++i) {
        const std::string line = InternalEpdSuite[i];
        SCOPED_TRACE(line);
        const Move best = parseEpdBestMove(board, line);
        EXPECT_EQ(moveToText(best), expectedBest[i]);
        // The board now holds the line's position: its FEN starts with the
        // line's four fields.
        const std::string fields = line.substr(0, line.find(" bm "));
        EXPECT_EQ(toFen(board).substr(0, fields.size()), fields);
        const std::string number = std::to_string(i + 1);
        EXPECT_EQ(epdIdText(line), "Undermine." + std::string(3 - number.size(), '0') + number);
        // Every suite line scores three or four alternatives besides its best move.
        const Alternatives read = readAlternatives(line);
        EXPECT_EQ(read.best, best | (Move{10} << EPD_POINTS_SHIFT));
        const std::size_t count = read.written().size();
        EXPECT_TRUE(count == 3 || count == 4) << count;
        for (const Move word : read.words)
            if (word != UNTOUCHED) {
                EXPECT_NE(word & EPD_MOVE_MASK, 0u);
            }
    }
}

TEST(EpdSuite, LinesFollowTheirRowsExactly) {
    // Built as: FEN fields, " bm ", move, "; id ", quoted id, "; c0 ", quoted list, ";".
    EXPECT_EQ(std::string(InternalEpdSuite[0]),
              std::string("1kr5/3n4/q3p2p/p2n2p1/PppB1P2/5BP1/1P2Q2P/3R2K1 w - -") + " bm " + "f5" +
                  "; id " + "\"Undermine.001\"" + "; c0 " + "\"f5=10, Be5+=2, Bf2=3, Bg4=2\"" +
                  ";");
    // Row 2 has no comma between its last two items.
    EXPECT_NE(std::string(InternalEpdSuite[2]).find("Rg3=7 Rd5=9\";"), std::string::npos);
}

TEST(EpdReaders, AlternativesOfTheSuiteAndOfMadeUpLines) {
    const struct {
        std::string line;
        const char *best; // coordinate text, "none" for a best move that is no legal move
        std::vector<std::string> alternatives;
    } cases[] = {
        // The best move's own item is not an alternative.
        {InternalEpdSuite[0], "f4f5", {"d4e5=2", "d4f2=3", "f3g4=2"}},
        // Items need no comma between them; "Rdd2" names the rook of the d-file.
        {InternalEpdSuite[2], "c4c5", {"d1d3=7", "d1d2=7", "g2g3=7", "d1d5=9"}},
        // Seven items besides the best move: only the first five are written.
        {std::string(START_FEN) +
             " bm e4; c0 \"e4=10, d4=9, Nf3=8, c4=7, g3=6, b3=5, f4=4, Nc3=3\";",
         "e2e4",
         {"d2d4=9", "g1f3=8", "c2c4=7", "g2g3=6", "b2b3=5"}},
        // Items that name no move are skipped; one that names an illegal
        // move is written with move 0; an item without "=" has 0 points.
        {std::string(START_FEN) + " bm e4; c0 \"Kx=3 e5=1 Ke2=4, Nf3\";",
         "e2e4",
         {"none=4", "g1f3=0"}},
        // Points are read after the last "=", up to a comma.
        {std::string(START_FEN) + " bm d4; c0 \"e8=Q=6,x d4=10\";", "d2d4", {}},
        // The c0 operation is found anywhere after the first part.
        {std::string(START_FEN) + " bm d4; id \"x\"; xx c0 \"e4=3\" ;", "d2d4", {"e2e4=3"}},
        // A best move that is no legal move: 10 points on move 0, and an
        // illegal alternative equals it and is skipped.
        {"4k3/4r3/8/8/8/8/4B3/4K3 w - - bm Bd3; c0 \"Bd3=10, Bf3=5, Kd2=2\";", "none", {"e1d2=2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const Alternatives read = readAlternatives(c.line);
        EXPECT_EQ(pointsOf(read.best), 10);
        EXPECT_EQ(moveOf(read.best), c.best);
        EXPECT_EQ(read.written(), c.alternatives);
        EXPECT_EQ(moveOf(parseEpdBestMove(sharedBoard(), c.line)), c.best);
        EXPECT_EQ(parseEpdBestMove(sharedBoard(), c.line) >> EPD_POINTS_SHIFT, 0u);
    }
}

TEST(EpdReaders, UnreadableLinesGiveZeroAndLeaveTheAlternatives) {
    // None of them changes the board's position.
    const std::string cases[] = {
        // "am" (a move to avoid) is not read, and the board is not touched.
        "4k3/8/8/8/8/8/4P3/4K3 w - - am e4; c0 \"e3=5\";",
        // Only the four FEN fields.
        "4k3/8/8/8/8/8/4P3/4K3 w - -",
        "4k3/8/8/8/8/8/4P3/4K3 w - - bm",
        // The FEN's shape is wrong (no white king).
        "4k3/8/8/8/8/8/4P3/8 w - - bm e4;",
        // The shape passes but the position is illegal (the side not to move
        // is in check): the board is restored.
        "4k3/8/8/8/8/8/8/4R1K1 w - - bm Re2; c0 \"Rd1=5\";",
        // An en-passant field that is no en-passant square.
        "4k3/8/8/8/8/8/4P3/4K3 w - e4 bm e4;",
        // Blanks in front of the FEN shift the words.
        " 4k3/8/8/8/8/8/4P3/4K3 w - - bm e4;",
    };
    Board &board = sharedBoard();
    for (const std::string &c : cases) {
        SCOPED_TRACE(c);
        ASSERT_EQ(setFen(board, "8/8/8/8/8/2k5/8/K7 b - - 3 40"), 0);
        const std::string before = toFen(board);
        EXPECT_EQ(parseEpdBestMove(board, c), 0u);
        Alternatives read;
        read.best = parseEpdWithAlternatives(board, c, read.words);
        EXPECT_EQ(read.best, 0u);
        EXPECT_TRUE(read.written().empty());
        EXPECT_EQ(toFen(board), before);
    }
}

TEST(EpdReaders, ACZeroWithoutListLeavesTheAlternatives) {
    for (const std::string &line :
         {std::string(START_FEN) + " bm e4;", std::string(START_FEN) + " bm e4; c0 e3=5;",
          std::string(START_FEN) + " bm e4 d4; id \"a\";"}) {
        SCOPED_TRACE(line);
        const Alternatives read = readAlternatives(line);
        EXPECT_EQ(moveOf(read.best), "e2e4"); // a second best move is not read
        EXPECT_TRUE(read.written().empty());
    }
    // An en-passant square in the FEN fields is part of the position.
    Board &board = sharedBoard();
    EXPECT_EQ(moveToText(parseEpdBestMove(board, "4k3/8/8/3pP3/8/8/8/4K3 w - d6 bm exd6;")),
              "e5d6");
    EXPECT_EQ(board.currentState().epSquare, sq("d6"));
}

TEST(EpdReaders, IdText) {
    const struct {
        const char *line;
        const char *id;
    } cases[] = {
        {"8/8/8/8/8/8/8/K6k w - - bm Kb1; id \"WAC.001\"; c0 \"Kb1=1\";", "WAC.001"},
        {"8/8/8/8/8/8/8/K6k w - - bm Kb1;", ""},
        {"8/8/8/8/8/8/8/K6k w - - bm Kb1; id WAC.001;", ""},           // no quotation mark
        {"8/8/8/8/8/8/8/K6k w - - bm Kb1; id \"open end", "open end"}, // no closing mark
        {"8/8/8/8/8/8/8/K6k w - - bm Kb1; id \"\";", ""},
        {"8/8/8/8/8/8/8/K6k w - - bm Kb1; id \"first\"; id \"second\";", "first"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(epdIdText(c.line), c.id) << c.line;
}

} // namespace
} // namespace zel
