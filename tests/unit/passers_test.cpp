// "passers": the drawing of its random positions, the fixed positions of its
// seed, and the counts and texts of short runs.
#include "board/board.h"
#include "board/fen.h"
#include "engine/engine.h"
#include "search_fixture.h"
#include "tools/passers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

namespace zel {
namespace {

// Holds the values scriptedRandom hands out, front first; each case loads its whole sequence of
// draws, including the ones the drawing must refuse.
std::deque<int> scripted;
// Has the same shape as std::rand, so drawPassersPosition takes it in the same place as the real
// generator in the tests below; each call consumes one scripted value.
int scriptedRandom() {
    const int v = scripted.front();
    scripted.pop_front();
    return v;
}

// r % 48 + 8 gives the square; these give back r for a wanted square.
int pawnDraw(int square) {
    // The inverse holds only for squares 8 to 55, where r stays below 48: pawnDraw(20) gives 12,
    // and 12 % 48 + 8 is 20 again.
    return square - 8;
}

// Each draw list runs White king, Black king, then the pawn draws in order. In the first case
// White takes 0, Black's 0, 1 and 9 are refused as the same square or beside it, and 2 is kept; in
// the second, 27 and 29 are dropped and the repeated 16 is drawn again.
TEST(PassersDraw, RedrawsByTheRules) {
    const struct {
        const char *name;
        std::vector<int> draws;
        PassersPosition want;
    } cases[] = {
        {"the Black king is drawn again on the White king and beside it",
         {0, 0, 1, 9, 2, pawnDraw(20), pawnDraw(21), pawnDraw(22), pawnDraw(23), pawnDraw(40),
          pawnDraw(41), pawnDraw(42), pawnDraw(43)},
         {0, 2, {20, 21, 22, 23}, {40, 41, 42, 43}}},
        {"a White pawn never checks the Black king and never shares a square with a White man",
         {63, 36, pawnDraw(27), pawnDraw(29), pawnDraw(16), pawnDraw(16), pawnDraw(17),
          pawnDraw(18), pawnDraw(19), pawnDraw(48), pawnDraw(49), pawnDraw(50), pawnDraw(51)},
         {63, 36, {16, 17, 18, 19}, {48, 49, 50, 51}}},
        {"a White pawn may stand on the Black king's square",
         {0, 36, pawnDraw(36), pawnDraw(17), pawnDraw(18), pawnDraw(19), pawnDraw(48), pawnDraw(49),
          pawnDraw(50), pawnDraw(51)},
         {0, 36, {36, 17, 18, 19}, {48, 49, 50, 51}}},
        {"Black's pawns avoid every man and never check the White king",
         {0, 63, pawnDraw(16), pawnDraw(17), pawnDraw(18), pawnDraw(19), pawnDraw(9), pawnDraw(16),
          pawnDraw(17), pawnDraw(40), pawnDraw(40), pawnDraw(41), pawnDraw(42), pawnDraw(43)},
         {0, 63, {16, 17, 18, 19}, {40, 41, 42, 43}}},
    };
    for (const auto &c : cases) {
        // Loaded fresh per case, so a case that leaves values behind cannot shift the next one.
        scripted.assign(c.draws.begin(), c.draws.end());
        const PassersPosition p = drawPassersPosition(scriptedRandom);
        EXPECT_EQ(p.whiteKing, c.want.whiteKing) << c.name;
        EXPECT_EQ(p.blackKing, c.want.blackKing) << c.name;
        EXPECT_EQ(std::vector<int>(p.whitePawns, p.whitePawns + 4),
                  std::vector<int>(c.want.whitePawns, c.want.whitePawns + 4))
            << c.name;
        EXPECT_EQ(std::vector<int>(p.blackPawns, p.blackPawns + 4),
                  std::vector<int>(c.want.blackPawns, c.want.blackPawns + 4))
            << c.name;
        // An empty queue shows every listed draw was taken, refused ones included, so the refusals
        // happened exactly where the list puts them.
        EXPECT_TRUE(scripted.empty()) << c.name;
    }
}

// Many draws from the real generator: kings apart, pawns on ranks 2-7, no
// pawn giving check.
TEST(PassersDraw, PositionsAreLegalSetUps) {
    // Seeding makes the 2000 draws the same on every run.
    std::srand(PASSERS_SEED);
    for (int i = 0; i < 2000; ++i) {
        const PassersPosition p = drawPassersPosition(std::rand);
        // File is square % 8 and rank is square / 8; both differing by at most one means same or
        // adjacent squares, e.g. 0 and 9 differ by 1 in file and rank.
        EXPECT_FALSE(std::abs(p.whiteKing % 8 - p.blackKing % 8) <= 1 &&
                     std::abs(p.whiteKing / 8 - p.blackKing / 8) <= 1);
        for (int k = 0; k < PASSERS_PAWNS; ++k) {
            EXPECT_GE(p.whitePawns[k], 8);
            EXPECT_LT(p.whitePawns[k], 56);
            EXPECT_GE(p.blackPawns[k], 8);
            EXPECT_LT(p.blackPawns[k], 56);
            // Only a side's own king is compared here; a White pawn on the Black king's square is
            // allowed, as the third scripted case shows.
            EXPECT_NE(p.blackPawns[k], p.blackKing);
            EXPECT_NE(p.whitePawns[k], p.whiteKing);
        }
    }
}

#ifdef __GLIBC__
// The first positions of the seed with the GNU C library's generator.
TEST(PassersDraw, SeedSixGivesTheSamePositions) {
    Board &board = *testing_support::sharedEngine().board;
    // The expected FENs hold only for the rand sequence of the GNU C library, hence the guard
    // around this test.
    std::srand(PASSERS_SEED);
    std::vector<std::string> fens;
    for (int i = 0; i < 3; ++i) {
        const PassersPosition p = drawPassersPosition(std::rand);
        PieceListSetup setup{};
        setup.side = WHITE;
        setup.epSquare = NO_SQUARE;
        setup.whiteSquares[0] = p.whiteKing;
        setup.whiteKinds[0] = 6;
        setup.blackSquares[0] = p.blackKing;
        setup.blackKinds[0] = 6;
        for (int k = 0; k < PASSERS_PAWNS; ++k) {
            setup.whiteSquares[k + 1] = p.whitePawns[k];
            setup.whiteKinds[k + 1] = 1;
            setup.blackSquares[k + 1] = p.blackPawns[k];
            setup.blackKinds[k + 1] = 1;
        }
        // With the king in slot 0 and the four pawns in slots 1 to 4, slot 5 is the first unused
        // one and gets NO_SQUARE for both colours.
        setup.whiteSquares[5] = setup.blackSquares[5] = NO_SQUARE;
        board.setFromPieceList(setup);
        fens.push_back(toFen(board));
    }
    EXPECT_EQ(fens, (std::vector<std::string>{
                        "1k3K2/4P2p/2p5/8/1P4P1/2p5/3p1P2/8 w - - 0 1",
                        "8/p7/2PK3p/5k2/8/P3p2p/P4P2/8 w - - 0 1",
                        "8/8/3Pk3/6P1/2p3K1/4P2p/4Pp1p/8 w - - 0 1",
                    }));
}
#endif

// Runs "passers" with short searches and returns its lines.
std::vector<std::string> passersLines(const std::string &command) {
    Engine &engine = testing_support::sharedEngine();
    std::string line = command;
    // Saved before the run so the check below sees whether runPassers put the info flags back.
    const int flags = engine.options.infoFlags;
    testing::internal::CaptureStdout();
    runPassers(engine, line, 20);
    // Splits the captured output on newlines; the line texts keep no newline.
    std::istringstream in(testing::internal::GetCapturedStdout());
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    EXPECT_EQ(engine.options.infoFlags, flags) << "info flags restored";
    return lines;
}

// The announced count is not always the number given: "passers 7" is run as 6 positions, and no
// count or an unreadable one as 2.
TEST(PassersRun, CountsAndHelp) {
    const struct {
        const char *command;
        const char *first;
        int positions;
    } cases[] = {
        {"passers", "Looking for unstoppable passers in 2 positions", 2},
        {"passers x", "Looking for unstoppable passers in 2 positions", 2},
        {"passers 7", "Looking for unstoppable passers in 6 positions", 6},
        {"passers 4 -a", "Looking for unstoppable passers in 4 positions", 4},
    };
    for (const auto &c : cases) {
        const std::vector<std::string> lines = passersLines(c.command);
        ASSERT_GE(lines.size(), 4u) << c.command;
        EXPECT_EQ(lines[0], c.first) << c.command;
        // The next-to-last line is the counter heading; the last holds the four numbers under it.
        EXPECT_EQ(lines[lines.size() - 2], "Found     Error     Missed    Not exist.") << c.command;
        // The four counters add up to the positions searched.
        std::istringstream totals(lines.back());
        int sum = 0;
        // Reads integers until the stream fails, so the sum takes all four counters.
        for (int value; totals >> value;)
            sum += value;
        EXPECT_EQ(sum, c.positions) << c.command;
        const bool all = std::string(c.command).find("-a") != std::string::npos;
        int fenLines = 0;
        for (const std::string &l : lines)
            fenLines += l.rfind("FEN: ", 0) == 0;
        EXPECT_EQ(fenLines, all ? c.positions : 0) << c.command;
    }
    const std::vector<std::string> help = passersLines("passers");
    EXPECT_EQ(help[1], " Use: passers <POS_COUNT> [-a | -m] to change");
    EXPECT_EQ(help[2], "  -a ... display all info");
    EXPECT_EQ(help[3], "  -m ... display missed passers");
    const std::vector<std::string> counted = passersLines("passers 7");
    EXPECT_EQ(counted[1], "") << "the announcement ends with an empty line";
    EXPECT_EQ(counted[2].substr(0, 6), "   0: ");
}

} // namespace
} // namespace zel
