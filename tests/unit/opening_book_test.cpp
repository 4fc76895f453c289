// The opening books: the built-in book's data, the weighted draw that both
// books share, the book-file reader with its refusals, and the converter
// that makes the built-in book from its text.
#include "board/board.h"
#include "board/fen.h"
#include "board/move_text.h"
#include "engine/engine.h"
#include "engine/input_file.h"
#include "engine/new_game.h"
#include "engine/opening_book.h"
#include "engine/trans_table.h"
#include "scratch_directory.h"
#include "search_fixture.h"
#include "tools/book_converter/book_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace zel {
namespace {

// Tests the opening-book code in four groups: the consistency of the built-in EMBEDDED_BOOK
// records, the BookDraw that picks one move for each run of records sharing a key, the
// drawBookStream reader with its refusal messages, and convertBookText, which turns book text
// lines into BookEntry records. The draw tests take their random numbers from the queuedRandoms
// deque, so every pick is known in advance. The file tests write a book and go through
// handleUciNewGame on the shared engine. Tests that move the shared board set it back to the start
// position before they end, because other tests reuse that board.
constexpr std::uint64_t START_KEY = 0x5efd9d64e851432fULL;
constexpr std::uint64_t OTHER_KEY = 0x1111111111111111ULL;
constexpr Move A2A3 = 0x4081; // pawn a2-a3
constexpr Move B2B3 = 0x4491; // pawn b2-b3

// Thresholds handed to the draw in order: each new position takes the next
// value v as rand() and so draws t = v % 100 + 1.
std::deque<int> queuedRandoms;
// Each call consumes one queued value; the draw tests check afterwards that the deque is empty,
// which proves exactly one call per position.
int queuedRandom() {
    const int v = queuedRandoms.front();
    queuedRandoms.pop_front();
    return v;
}

// A draw that records what it stores.
struct RecordingDraw {
    // Pairs in the order the draw hands them over.
    std::vector<std::pair<std::uint64_t, Move>> stored;
    // The lambda captures this, so a RecordingDraw must stay where it was built: a copy's draw
    // would still write into the original's vector.
    BookDraw draw{[this](std::uint64_t key, Move move) { stored.emplace_back(key, move); },
                  queuedRandom};
};

// The bytes of records as a book file holds them (little-endian).
std::string bookBytes(const std::vector<BookEntry> &entries) {
    // Each record becomes 16 bytes: 8 of key, 4 of move and 4 of weight, lowest byte first; for
    // example, weight 100 gives the bytes 100, 0, 0, 0.
    std::string bytes;
    for (const BookEntry &e : entries) {
        for (int i = 0; i < 8; ++i)
            bytes += static_cast<char>((e.key >> (8 * i)) & 0xFF);
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((e.move >> (8 * i)) & 0xFF);
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((e.weight >> (8 * i)) & 0xFF);
    }
    return bytes;
}

TEST(BuiltInBook, RecordsAreSortedRunsOfWeightsSummingTo100) {
    int runs = 0;
    int runLength = 0;
    int runWeight = 0;
    for (int i = 0; i < EMBEDDED_BOOK_ENTRIES; ++i) {
        const BookEntry &e = EMBEDDED_BOOK[i];
        // A book move may carry no bits outside MOVE_ID_MASK.
        ASSERT_EQ(e.move & ~MOVE_ID_MASK, 0u) << i;
        ASSERT_GE(e.weight, 1u) << i;
        ASSERT_LE(e.weight, 100u) << i;
        // A new run begins wherever the key differs from the previous record's key.
        if (i == 0 || e.key != EMBEDDED_BOOK[i - 1].key) {
            if (i > 0) {
                // Keys rise as signed 64-bit values, the same order sortBookEntries gives (checked
                // again in the converter test).
                ASSERT_LT(static_cast<std::int64_t>(EMBEDDED_BOOK[i - 1].key),
                          static_cast<std::int64_t>(e.key))
                    << i;
                // The run just closed must sum to exactly 100, which is the range the thresholds
                // 1..100 are drawn from.
                ASSERT_EQ(runWeight, 100) << i;
                ASSERT_LE(runLength, MAX_BOOK_MOVES_PER_POSITION) << i;
            }
            ++runs;
            runLength = 0;
            runWeight = 0;
        }
        ++runLength;
        runWeight += static_cast<int>(e.weight);
    }
    // The last run has no successor to close it inside the loop, so its sum is checked here.
    EXPECT_EQ(runWeight, 100);
    EXPECT_EQ(runs, EMBEDDED_BOOK_POSITIONS);
}

// Walks the book breadth-first from the start position: every book move is
// legal where it stands, and every book position is reached.
TEST(BuiltInBook, EveryPositionIsReachedThroughLegalBookMoves) {
    // Groups the moves of each key in book order; the map's size is the number of distinct book
    // positions.
    std::map<std::uint64_t, std::vector<Move>> book;
    for (const BookEntry &e : EMBEDDED_BOOK)
        book[e.key].push_back(e.move);

    Board &board = *testing_support::sharedEngine().board;
    std::set<std::uint64_t> reached;
    // One empty path: the start position is the root of the walk.
    std::deque<std::vector<Move>> paths{{}};
    int illegal = 0;
    while (!paths.empty()) {
        const std::vector<Move> path = paths.front();
        paths.pop_front();
        // Each path is replayed from a fresh start position rather than undone move by move.
        board.resetHistory();
        board.setStartPosition();
        for (Move m : path)
            board.makeMove(m);
        const std::uint64_t key = board.currentState().positionKey;
        const auto it = book.find(key);
        // Positions outside the book end a path, and a position reached a second time through a
        // transposition is not expanded again.
        if (it == book.end() || !reached.insert(key).second) continue;
        for (Move m : it->second) {
            // An illegal move is counted and not followed, so the walk cannot reach an impossible
            // position.
            if (!board.isAmongLegalMoves(m)) {
                ++illegal;
                continue;
            }
            std::vector<Move> next = path;
            next.push_back(m);
            paths.push_back(std::move(next));
        }
    }
    board.resetHistory();
    board.setStartPosition();
    EXPECT_EQ(illegal, 0);
    // Equal sizes mean no book position is unreachable from the start.
    EXPECT_EQ(reached.size(), book.size());
}

TEST(BookDrawTest, OneThresholdPerRunAndTheFirstMoveReachingIt) {
    // (thresholds, records, expected stores, positions)
    struct Case {
        const char *name;
        std::vector<int> randoms;
        std::vector<BookEntry> records;
        std::vector<std::pair<std::uint64_t, Move>> stored;
        int positions;
    };
    // Worked thresholds: 59 gives t = 60, and the first record's weight 60 already reaches it; 60
    // gives t = 61, reached only when 60 + 40 = 100. Weight 0x164 keeps its low byte 0x64 = 100,
    // so 99 (t = 100) takes A2A3, while 0x100 keeps 0 and never reaches t = 1, yet it still counts
    // as a position. In the A, B, A case the keys are not adjacent, so there are three runs and
    // three draws.
    const std::vector<Case> cases = {
        {"one record of weight 100", {41}, {{START_KEY, A2A3, 100}}, {{START_KEY, A2A3}}, 1},
        {"60/40, t = 60 takes the first",
         {59},
         {{START_KEY, A2A3, 60}, {START_KEY, B2B3, 40}},
         {{START_KEY, A2A3}},
         1},
        {"60/40, t = 61 takes the second",
         {60},
         {{START_KEY, A2A3, 60}, {START_KEY, B2B3, 40}},
         {{START_KEY, B2B3}},
         1},
        {"A, B, A are three positions, the second A draws again",
         {0, 0, 99},
         {{START_KEY, A2A3, 100}, {OTHER_KEY, B2B3, 100}, {START_KEY, B2B3, 100}},
         {{START_KEY, A2A3}, {OTHER_KEY, B2B3}, {START_KEY, B2B3}},
         3},
        {"only the low byte of a weight counts",
         {99, 0},
         {{START_KEY, A2A3, 0x164}, {OTHER_KEY, B2B3, 0x100}},
         {{START_KEY, A2A3}},
         2},
        {"a run short of its threshold stores nothing", {59}, {{START_KEY, A2A3, 50}}, {}, 1},
        {"move bits above 22 are dropped",
         {0},
         {{START_KEY, 0xFF800000u | A2A3, 100}},
         {{START_KEY, A2A3}},
         1},
    };
    for (const Case &c : cases) {
        // The queue is refilled for each case so that no value carries over from one case to the
        // next.
        queuedRandoms.assign(c.randoms.begin(), c.randoms.end());
        RecordingDraw r;
        for (const BookEntry &e : c.records)
            r.draw.add(e);
        EXPECT_EQ(r.stored, c.stored) << c.name;
        EXPECT_EQ(r.draw.positions(), c.positions) << c.name;
        EXPECT_TRUE(queuedRandoms.empty()) << c.name << ": one random number per position";
    }
}

TEST(BookDrawTest, TheSameSeedDrawsTheSameMoves) {
    std::vector<std::pair<std::uint64_t, Move>> first, second;
    for (auto *out : {&first, &second}) {
        // Reseeding before each pass gives both passes the same rand() sequence.
        std::srand(12345);
        BookDraw draw([out](std::uint64_t key, Move move) { out->emplace_back(key, move); },
                      std::rand);
        drawEmbeddedBook(draw);
        EXPECT_EQ(draw.positions(), EMBEDDED_BOOK_POSITIONS);
    }
    // One store per book position, because every built-in run sums to 100 and so always reaches
    // its threshold.
    EXPECT_EQ(first.size(), static_cast<std::size_t>(EMBEDDED_BOOK_POSITIONS));
    EXPECT_EQ(first, second);
}

// A stream buffer that serves some bytes, then fails.
class FailingBuffer : public std::streambuf {
  public:
    explicit FailingBuffer(std::string bytes) : data(std::move(bytes)) {
        // The whole string is the get area; only once it is used up does the stream call
        // underflow, so exactly the given bytes are served before the failure.
        setg(data.data(), data.data(), data.data() + data.size());
    }

  protected:
    // The thrown failure stands for a device error in the middle of a read.
    int_type underflow() override { throw std::ios_base::failure("device error"); }

  private:
    std::string data;
};

class BookStreamTest : public ::testing::Test {
  protected:
    // Runs the stream reader; returns its result, fills what it printed.
    bool read(std::istream &in, std::string &printed, RecordingDraw &r, std::uint64_t &records) {
        testing::internal::CaptureStdout();
        // START_KEY is the key the reader requires the book to hold; a book without it is refused.
        const bool ok = drawBookStream(in, "test.zbk", START_KEY, r.draw, records);
        printed = testing::internal::GetCapturedStdout();
        return ok;
    }
};

TEST_F(BookStreamTest, ReadsWholeRecordsAndIgnoresATrailingPart) {
    // Two whole records of 16 bytes plus 5 trailing bytes; the count covers only whole records,
    // and no error is printed for the rest.
    std::istringstream in(bookBytes({{OTHER_KEY, B2B3, 100}, {START_KEY, A2A3, 100}}) + "12345");
    // Two distinct keys, so two random numbers.
    queuedRandoms = {0, 0};
    RecordingDraw r;
    std::string printed;
    std::uint64_t records = 0;
    ASSERT_TRUE(read(in, printed, r, records));
    EXPECT_EQ(printed, "");
    EXPECT_EQ(records, 2u);
    EXPECT_EQ(r.draw.positions(), 2);
}

TEST_F(BookStreamTest, RefusesBooksWithoutTheStartPosition) {
    // An empty stream and a book that lacks the start key are refused with the same message, and
    // nothing is stored.
    for (const std::string &bytes : {std::string(), bookBytes({{OTHER_KEY, B2B3, 100}})}) {
        std::istringstream in(bytes);
        RecordingDraw r;
        std::string printed;
        std::uint64_t records = 0;
        EXPECT_FALSE(read(in, printed, r, records));
        EXPECT_EQ(printed, "test.zbk is not a valid Zel opening book\n");
        EXPECT_TRUE(r.stored.empty());
    }
}

TEST_F(BookStreamTest, AStreamFailingHalfWayIsReported) {
    // The one start-key record is served whole before the failure, yet the test expects nothing
    // stored: a read that fails stores none of its moves.
    FailingBuffer buffer(bookBytes({{START_KEY, A2A3, 100}}));
    std::istream in(&buffer);
    RecordingDraw r;
    std::string printed;
    std::uint64_t records = 0;
    EXPECT_FALSE(read(in, printed, r, records));
    EXPECT_EQ(printed, "cannot read opening book test.zbk\n");
    EXPECT_TRUE(r.stored.empty());
}

// Each test writes its book in a directory of its own, so that test processes
// run side by side never share the file.
class BookFileTest : public ::testing::Test {
  protected:
    testing_support::ScratchDirectory scratch{"zel-book-file"};
    Engine &engine = testing_support::sharedEngine();
    const std::string name = "book_file_test.zbk";

    // Puts the shared engine back as the other tests expect it: no book file, OwnBook on and an
    // empty table.
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(name, ec);
        engine.options.bookName.clear();
        engine.options.ownBook = true;
        engine.transTable.clearTT();
    }
    std::string newGame() {
        std::string line = "ucinewgame";
        testing::internal::CaptureStdout();
        handleUciNewGame(engine, line);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(BookFileTest, AFileOverTheSizeLimitIsNotRead) {
    {
        std::ofstream out(name, std::ios::binary);
        out << bookBytes({{START_KEY, A2A3, 100}});
    }
    // Extends the file past MAX_BOOK_FILE_BYTES; the size is refused before any byte is read.
    std::filesystem::resize_file(name, MAX_BOOK_FILE_BYTES + 16); // sparse
    engine.options.bookName = name;
    EXPECT_EQ(newGame(), "opening book " + name + " is larger than 256 MB, not read\n");
}

TEST_F(BookFileTest, ADirectoryIsNoBook) {
    std::filesystem::create_directory(name);
    // A directory does not count as an existing file, so the book cannot be opened.
    EXPECT_FALSE(fileExists(name));
    engine.options.bookName = name;
    EXPECT_EQ(newGame(), "cannot open opening book " + name + "\n");
}

TEST_F(BookFileTest, AFileMoveReplacesTheBuiltInMove) {
    {
        std::ofstream out(name, std::ios::binary);
        out << bookBytes({{START_KEY, A2A3, 100}});
    }
    engine.options.bookName = name;
    // The info line reports one position and one move, and the file's move then stands in the
    // table at BOOK_DEPTH for the start key.
    EXPECT_EQ(newGame(), "info book positions 1 moves 1\n");
    const TTProbeResult hit = engine.transTable.probeTT(START_KEY, 0);
    EXPECT_EQ(hit.depth, BOOK_DEPTH);
    EXPECT_EQ(hit.move, A2A3);
    // With OwnBook off the built-in move stays.
    engine.options.ownBook = false;
    // With OwnBook off the file is not read, so nothing is printed.
    EXPECT_EQ(newGame(), "");
    EXPECT_NE(engine.transTable.probeTT(START_KEY, 0).move, A2A3);
}

// The converter refuses a broken line and names it.
TEST(BookConverter, RefusesBrokenLines) {
    const std::string start =
        " : e2e4 60 d2d4 40 # rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    // Twelve moves whose weights do sum to 100 are still refused for their count, just as an empty
    // move list is.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {" : e2e5 100 # rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         "line 1: illegal book move e2e5"},
        {"e2e5 : e7e5 100 # rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1",
         "line 1: illegal path move e2e5"},
        {" : e2e4 100 # rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1",
         "line 1: the FEN is not the position of the path"},
        {start + "\n" + start, "line 2: repeated position"},
        {" : e2e4 60 d2d4 30 # rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         "line 1: weights sum to 90"},
        {" : e2e4 0 d2d4 100 # rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         "line 1: bad weight 0"},
        {" : e2e4 x # rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         "line 1: bad weight x"},
        {" : # rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         "line 1: bad number of moves"},
        {" : a2a3 10 b2b3 10 c2c3 10 d2d3 10 e2e3 10 f2f3 10 g2g3 10 h2h3 10 a2a4 5 b2b4 5 "
         "c2c4 5 d2d4 5 # rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         "line 1: bad number of moves"},
        {"e2e4 e7e5", "line 1: not a book line"},
    };
    Board &board = *testing_support::sharedEngine().board;
    for (const auto &c : cases) {
        std::istringstream in(c.text);
        std::vector<BookEntry> entries;
        std::string error;
        EXPECT_FALSE(convertBookText(in, board, entries, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    // The converter plays moves on the shared board, so the board is set back to the start
    // position.
    board.resetHistory();
    board.setStartPosition();
}

// An en-passant FEN field follows the key rule: after 1.e4 no Black pawn
// stands beside e4, so the square is not part of the position.
TEST(BookConverter, ConvertsLinesWithTheEngineKeys) {
    // The second line plays e2e4 from the start; its FEN has '-' for en passant because, after
    // 1.e4, no Black pawn stands beside e4, as the key rule needs.
    const std::string text =
        " : e2e4 100 # rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n"
        "e2e4 : c7c5 70 e7e5 30 # rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1\n";
    Board &board = *testing_support::sharedEngine().board;
    std::istringstream in(text);
    std::vector<BookEntry> entries;
    std::string error;
    ASSERT_TRUE(convertBookText(in, board, entries, error)) << error;
    ASSERT_EQ(entries.size(), 3u);
    // The converter's key for the start position equals START_KEY, the engine's own key for it.
    EXPECT_EQ(entries[0].key, START_KEY);
    EXPECT_EQ(moveToText(entries[0].move), "e2e4");
    // The two moves of the second line share one key, in the order they were written.
    EXPECT_EQ(entries[1].key, entries[2].key);
    EXPECT_EQ(moveToText(entries[1].move), "c7c5");
    EXPECT_EQ(entries[2].weight, 30u);
    sortBookEntries(entries);
    // After sorting, the keys rise as signed values, the order the built-in book test checks.
    EXPECT_LT(static_cast<std::int64_t>(entries.front().key),
              static_cast<std::int64_t>(entries.back().key));
    board.resetHistory();
    board.setStartPosition();
}

} // namespace
} // namespace zel
