// The KPKP table of head-on pawns: the figures of the committed data, the
// colour and mirror symmetries, every entry against its successors from the
// engine's own move generator, and the probe with its counter.
#include "board/board.h"
#include "board/move.h"
#include "eval/endgame/endgame_tables.h"
#include "eval/endgame/kpkp_table.h"

#include "board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zel {
namespace {

EndgameTables &tables() {
    static EndgameTables *built = new EndgameTables(&sharedBoard(), committedEndgameData());
    return *built;
}

int entry(int whiteKing, int blackKing, int pawn, int side) {
    return readKpkpEntry(tables().kpkpTable, whiteKing, blackKing, pawn, side);
}

// Places the two kings and the head-on pawns; false when the position is
// not legal for the side to move.
bool placeHeadOn(Board &board, int whiteKing, int blackKing, int pawn, int side) {
    for (int &square : board.squares)
        square = NO_PIECE;
    board.squares[whiteKing] = W_KING;
    board.squares[blackKing] = B_KING;
    board.squares[pawn] = W_PAWN;
    board.squares[pawn + 8] = B_PAWN;
    board.sideToMove = side;
    board.gamePly = 0;
    board.initFromSquares(0, NO_SQUARE, 0);
    return board.isValidPosition();
}

TEST(KpkpData, FiguresOfTheCommittedWords) {
    ASSERT_EQ(KPKP_DATA_COUNT, KPKP_WORD_COUNT);
    for (const int shift : {8, 0}) {
        int illegal = 0, draws = 0, minWin = 200, maxWin = 0, minLoss = 0, maxLoss = -200;
        for (int i = 0; i < KPKP_DATA_COUNT; ++i) {
            const int v = ((KPKP_DATA[i] >> shift) & 0xff) - KPKP_BIAS;
            ASSERT_NE(v, KPKP_UNFILLED);
            if (v == KPKP_ILLEGAL)
                ++illegal;
            else if (v == 0)
                ++draws;
            else if (v > 0)
                minWin = std::min(minWin, v), maxWin = std::max(maxWin, v);
            else
                minLoss = std::min(minLoss, v), maxLoss = std::max(maxLoss, v);
        }
        EXPECT_EQ(illegal, 1940) << shift;
        EXPECT_EQ(draws, 30463) << shift;
        EXPECT_EQ(minWin, 99);
        EXPECT_EQ(maxWin, 117);
        EXPECT_EQ(minLoss, -116);
        EXPECT_EQ(maxLoss, -99);
    }
}

TEST(KpkpData, ColourFlipAndMirrorAgree) {
    int checked = 0;
    for (int wk = 0; wk < 64; ++wk)
        for (int bk = 0; bk < 64; ++bk)
            for (int pawn = 8; pawn <= 47; ++pawn) {
                if (wk == bk || kingsAdjacent(wk, bk) || wk == pawn || wk == pawn + 8 ||
                    bk == pawn || bk == pawn + 8)
                    continue;
                const int white = entry(wk, bk, pawn, WHITE);
                // Black to move in the colour-flipped position.
                ASSERT_EQ(white, entry(bk ^ 56, wk ^ 56, (pawn + 8) ^ 56, BLACK));
                ASSERT_EQ(white, entry(wk ^ 7, bk ^ 7, pawn ^ 7, WHITE));
                ++checked;
            }
    EXPECT_EQ(checked, 2 * KPKP_WORD_COUNT);
    // The White king on f3 reads the table of its mirror on c3.
    EXPECT_EQ(entry(sq("f3"), sq("d5"), sq("g4"), BLACK),
              entry(sq("c3"), sq("e5"), sq("b4"), BLACK));
}

// The value of a legal position from its successors: king moves read back
// from the table, captures from the KPK bitbase.
int valueFromChildren(Board &board) {
    MoveList &list = board.generateLegalMoves(0);
    const std::vector<Move> moves(list.moves, list.moves + list.count);
    list.count = 0;
    if (moves.empty()) return board.currentState().inCheck ? BB_MATED : 0;
    int quickestLoss = 0, slowestWin = BB_MATE_IN_ONE + 1;
    bool draw = false;
    for (const Move move : moves) {
        board.makeMove(move);
        int child;
        if (board.pieceCounts[MEN_COUNT] == 3) {
            const Bitboard kings = board.pieceBoards[W_KING] | board.pieceBoards[B_KING];
            const int square = lsbIndex(board.occupiedSquares & ~kings);
            const int score =
                tables().probeBitbase(board.kingSquares[WHITE], board.kingSquares[BLACK], square,
                                      board.squares[square], board.sideToMove, 0);
            child = score == 0  ? 0
                    : score > 0 ? (score - TABLE_WIN_BASE) / 2
                                : (score + TABLE_LOSS_BASE) / 2;
        } else {
            child = entry(board.kingSquares[WHITE], board.kingSquares[BLACK],
                          lsbIndex(board.pieceBoards[W_PAWN]), board.sideToMove);
        }
        board.unmakeMove(move);
        if (child < 0) quickestLoss = std::min(quickestLoss, child);
        if (child == 0) draw = true;
        if (child > 0) slowestWin = std::min(slowestWin, child);
    }
    if (quickestLoss < 0) return -quickestLoss - 1;
    if (draw) return 0;
    return -slowestWin;
}

TEST(KpkpData, EveryEntryAgreesWithItsSuccessors) {
    Board &board = sharedBoard();
    int checked = 0;
    forEachKpkpPlacement([&](int wk, int bk, int pawn) {
        for (int side = WHITE; side <= BLACK; ++side) {
            const int stored = entry(wk, bk, pawn, side);
            if (!placeHeadOn(board, wk, bk, pawn, side)) {
                ASSERT_EQ(stored, KPKP_ILLEGAL) << wk << " " << bk << " " << pawn << " " << side;
                continue;
            }
            ASSERT_EQ(stored, valueFromChildren(board))
                << wk << " " << bk << " " << pawn << " side " << side;
            ++checked;
        }
    });
    EXPECT_EQ(checked, 2 * (KPKP_WORD_COUNT - 1940));
}

TEST(KpkpProbe, ScoresAndCountsEveryProbe) {
    EndgameTables &t = tables();
    t.probeHits = 0;
    // A draw counts too.
    const int drawn = entry(sq("a1"), sq("a8"), sq("d4"), WHITE);
    ASSERT_EQ(drawn, 0);
    EXPECT_EQ(t.probeKpkpTable(sq("a1"), sq("a8"), sq("d4"), WHITE, 5), 0);
    EXPECT_EQ(t.probeHits, 1);
    // White wins: the score of the same value in a bitbase.
    const int won = entry(sq("e5"), sq("b8"), sq("d4"), WHITE);
    ASSERT_GT(won, 0);
    EXPECT_EQ(t.probeKpkpTable(sq("e5"), sq("b8"), sq("d4"), WHITE, 7), tableScore(won, 7));
    EXPECT_EQ(t.probeKpkpTable(sq("e5"), sq("b8"), sq("d4"), BLACK, 7),
              tableScore(entry(sq("e5"), sq("b8"), sq("d4"), BLACK), 7));
    EXPECT_EQ(t.probeHits, 3);
    // The mirrored probe reads the same entry.
    EXPECT_EQ(t.probeKpkpTable(sq("d5"), sq("g8"), sq("e4"), WHITE, 7), tableScore(won, 7));
}

} // namespace
} // namespace zel
