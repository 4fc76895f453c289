// The three-man bitbases: the figures of a correct build, every entry checked
// against the engine's own move generator, and the probe with its colour
// flip, mirror, counter and score formulas.
#include "board/board.h"
#include "board/move.h"
#include "eval/endgame/bitbase.h"
#include "eval/endgame/endgame_tables.h"

#include "board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace zel {
namespace {

// The tables are built once per test process, on the shared board.
EndgameTables &tables() {
    static EndgameTables *built = new EndgameTables(&sharedBoard(), committedEndgameData());
    return *built;
}

// The table value behind a probe score taken at game ply 0.
int valueOfScore(int score) {
    if (score == 0) return 0;
    return score > 0 ? (score - TABLE_WIN_BASE) / 2 : (score + TABLE_LOSS_BASE) / 2;
}

// The value of a position with a White piece, read through the probe.
int probedValue(int whiteKing, int blackKing, int square, int code, int side) {
    return valueOfScore(tables().probeBitbase(whiteKing, blackKing, square, code, side, 0));
}

// --- the build ---

TEST(BitbaseBuild, FiguresOfACorrectBuild) {
    const struct {
        const Bitbase *table;
        int kind, entries, cycles, mateInOne, mated, longestWin;
    } cases[] = {
        {tables().krkBitbase.get(), BITBASE_KRK, 81920, 17, 224, 32, 110},
        {tables().kqkBitbase.get(), BITBASE_KQK, 81920, 11, 375, 55, 116},
        {tables().kpkBitbase.get(), BITBASE_KPK, 262144, 29, 40, 42, 98},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        const Bitbase &table = *c.table;
        EXPECT_EQ(table.kind, c.kind);
        ASSERT_EQ(table.entryCount(), c.entries);
        EXPECT_EQ(table.cycleCount, c.cycles);
        int mateInOne = 0, mated = 0, undecided = 0;
        int longestWin = BB_MATE_IN_ONE, longestLoss = BB_MATED;
        for (int i = 0; i < table.entryCount(); ++i) {
            const int value = table.values[i];
            mateInOne += value == BB_MATE_IN_ONE;
            mated += value == BB_MATED;
            undecided += value == BB_UNDECIDED;
            if (value > 0 && value < BB_UNDECIDED) longestWin = std::min(longestWin, value);
            if (value < 0 && value > BB_INVALID) longestLoss = std::max(longestLoss, value);
        }
        EXPECT_EQ(mateInOne, c.mateInOne);
        EXPECT_EQ(mated, c.mated);
        EXPECT_EQ(undecided, 0);
        EXPECT_EQ(longestWin, c.longestWin);
        EXPECT_EQ(longestLoss, -c.longestWin);
        EXPECT_GE(table.buildMs, 0);
    }
    // The pawn table's promotions read the other two.
    EXPECT_EQ(tables().kpkBitbase->promotionRookBitbase, tables().krkBitbase.get());
    EXPECT_EQ(tables().kpkBitbase->promotionQueenBitbase, tables().kqkBitbase.get());
}

// A measurement, not a test: the build time of each table (printed by
// tests/perf/startup-time.sh).
TEST(BitbaseBuild, DISABLED_BuildTimes) {
    const EndgameTables &t = tables();
    for (const Bitbase *table : {t.krkBitbase.get(), t.kqkBitbase.get(), t.kpkBitbase.get()})
        std::printf("bitbase %s: built in %d ms, %d cycles\n",
                    table->kind == BITBASE_KRK   ? "KRK"
                    : table->kind == BITBASE_KQK ? "KQK"
                                                 : "KPK",
                    table->buildMs, table->cycleCount);
}

TEST(BitbaseBuild, IllegalPositionsKeepTheInvalidValue) {
    const Bitbase &krk = *tables().krkBitbase;
    const Bitbase &kpk = *tables().kpkBitbase;
    const struct {
        const char *what;
        const Bitbase &table;
        const char *strongKing, *loneKing, *piece;
        int side;
    } cases[] = {
        {"kings side by side", krk, "c3", "d4", "h8", BB_LONE_TO_MOVE},
        {"piece on a king", krk, "c3", "e6", "e6", BB_LONE_TO_MOVE},
        {"kings on one square", krk, "c3", "c3", "h8", BB_STRONG_TO_MOVE},
        {"rook gives check, rook to move", krk, "c1", "e8", "e2", BB_STRONG_TO_MOVE},
        {"queen gives check, queen to move", *tables().kqkBitbase, "a1", "h8", "d4",
         BB_STRONG_TO_MOVE},
        {"pawn on rank 1", kpk, "a3", "h6", "c1", BB_LONE_TO_MOVE},
        {"pawn on rank 8, pawn side to move", kpk, "a3", "h6", "c8", BB_STRONG_TO_MOVE},
        {"pawn gives check, pawn side to move", kpk, "a3", "e6", "d5", BB_STRONG_TO_MOVE},
    };
    for (const auto &c : cases) {
        const BitbaseCode code = makeBitbaseCode(sq(c.strongKing), sq(c.loneKing), sq(c.piece),
                                                 c.side, c.table.pieceKind);
        EXPECT_FALSE(c.table.isLegalBitbaseCode(code)) << c.what;
        EXPECT_EQ(c.table.valueOf(code), BB_INVALID) << c.what;
    }
    // A pawn on rank 8 with the lone king to move is the position right after
    // promoting, and has a value.
    EXPECT_NE(
        kpk.valueOf(makeBitbaseCode(sq("a3"), sq("h6"), sq("c8"), BB_LONE_TO_MOVE, BB_PIECE_PAWN)),
        BB_INVALID);
}

TEST(BitbaseBuild, IndexAndFoldAgreeOnEveryKingSquare) {
    // Folding changes nothing the index sees, and a folded code's king stands
    // where the table stores it without a symmetry.
    std::mt19937 random(2024);
    for (const int kind : {BB_PIECE_ROOK, BB_PIECE_QUEEN, BB_PIECE_PAWN})
        for (int king = 0; king < 64; ++king)
            for (int trial = 0; trial < 20; ++trial) {
                const BitbaseCode code =
                    makeBitbaseCode(king, static_cast<int>(random() % 64),
                                    static_cast<int>(random() % 64), trial % 2, kind);
                const BitbaseCode folded = canonicalCode(code);
                EXPECT_EQ(bitbaseIndex(code), storageIndex(folded));
                EXPECT_EQ(canonicalCode(folded), folded);
                EXPECT_EQ(codeSide(folded), codeSide(code));
                EXPECT_EQ(codePieceKind(folded), kind);
                // The symmetry keeps distances, so legality too.
                EXPECT_EQ(squareDistance(codeStrongKing(folded), codeLoneKing(folded)),
                          squareDistance(king, codeLoneKing(code)));
            }
}

// --- every entry against the move generator ---

// Canonical strong-king squares, written out again for the check.
const std::vector<int> &canonicalKings(int pieceKind) {
    static const std::vector<int> triangle = {sq("a1"), sq("b1"), sq("c1"), sq("d1"), sq("b2"),
                                              sq("c2"), sq("d2"), sq("c3"), sq("d3"), sq("d4")};
    static const std::vector<int> leftHalf = [] {
        std::vector<int> squares;
        for (int square = 0; square < 64; ++square)
            if (square % 8 < 4) squares.push_back(square);
        return squares;
    }();
    return pieceKind == BB_PIECE_PAWN ? leftHalf : triangle;
}

// Sets the three men on the board; false when the board would not accept the
// position (two men on a square, kings touching, the side not to move in check).
bool placeMen(Board &board, int whiteKing, int blackKing, int square, int code, int side) {
    if (whiteKing == blackKing || square == whiteKing || square == blackKing) return false;
    return placeMen(board, {{whiteKing, W_KING}, {blackKing, B_KING}, {square, code}}, side);
}

// The value the position on the board must have by the values of its
// children: the quickest mate among losing children, a draw when one draws,
// else the slowest loss. Knight and bishop promotions are left out.
int valueFromChildren(Board &board) {
    MoveList &list = board.generateLegalMoves(0);
    const std::vector<Move> moves(list.moves, list.moves + list.count);
    list.count = 0;
    if (moves.empty()) return board.currentState().inCheck ? BB_MATED : 0;
    int quickestLoss = 0; // most negative child value
    bool draw = false;
    int slowestWin = BB_MATE_IN_ONE + 1; // smallest positive child value
    bool anyCounted = false;
    for (const Move move : moves) {
        if (isPromotion(move) && promotionField(move) < PROMOTE_ROOK) continue;
        board.makeMove(move);
        int child = 0;
        if (board.pieceCounts[MEN_COUNT] == 3) {
            const Bitboard kings = board.pieceBoards[W_KING] | board.pieceBoards[B_KING];
            const int square = lsbIndex(board.occupiedSquares & ~kings);
            child = probedValue(board.kingSquares[WHITE], board.kingSquares[BLACK], square,
                                board.squares[square], board.sideToMove);
        }
        board.unmakeMove(move);
        anyCounted = true;
        if (child < 0) quickestLoss = std::min(quickestLoss, child);
        if (child == 0) draw = true;
        if (child > 0) slowestWin = std::min(slowestWin, child);
    }
    EXPECT_TRUE(anyCounted);
    if (quickestLoss < 0) return -quickestLoss - 1;
    if (draw) return 0;
    return -slowestWin;
}

// Checks every entry of one table with a White piece of the given code.
void checkEveryEntry(const Bitbase &table, int pieceCode) {
    Board &board = sharedBoard();
    int checked = 0;
    for (const int strongKing : canonicalKings(table.pieceKind))
        for (int loneKing = 0; loneKing < 64; ++loneKing)
            for (int square = 0; square < 64; ++square)
                for (int side = WHITE; side <= BLACK; ++side) {
                    const BitbaseCode code =
                        makeBitbaseCode(strongKing, loneKing, square, side, table.pieceKind);
                    const int stored = table.valueOf(code);
                    const bool pawnOnEdge = pieceCode == W_PAWN && (square < 8 || square >= 56);
                    if (pawnOnEdge && square >= 56 && side == BLACK &&
                        squareDistance(strongKing, loneKing) > 1 && strongKing != square &&
                        loneKing != square) {
                        // Just promoted: the better of a queen and a rook.
                        const int queen = probedValue(strongKing, loneKing, square, W_QUEEN, side);
                        const int rook = probedValue(strongKing, loneKing, square, W_ROOK, side);
                        EXPECT_EQ(stored, std::min(queen, rook)) << "promoted on " << square;
                        continue;
                    }
                    if (pawnOnEdge ||
                        !placeMen(board, strongKing, loneKing, square, pieceCode, side)) {
                        ASSERT_EQ(stored, BB_INVALID)
                            << strongKing << " " << loneKing << " " << square << " side " << side;
                        continue;
                    }
                    ++checked;
                    ASSERT_EQ(stored, valueFromChildren(board))
                        << strongKing << " " << loneKing << " " << square << " side " << side;
                }
    EXPECT_GT(checked, 0);
}

TEST(BitbaseEntries, KrkAgreesWithTheMoves) {
    checkEveryEntry(*tables().krkBitbase, W_ROOK);
}
TEST(BitbaseEntries, KqkAgreesWithTheMoves) {
    checkEveryEntry(*tables().kqkBitbase, W_QUEEN);
}
TEST(BitbaseEntries, KpkAgreesWithTheMoves) {
    checkEveryEntry(*tables().kpkBitbase, W_PAWN);
}

// --- probes ---

// Sign of a value: 1 a win, 0 a draw, -1 a loss.
int outcome(int value) {
    return (value > 0) - (value < 0);
}

TEST(BitbaseProbe, KnownPositions) {
    constexpr int WIN = 1000, LOSS = -1000; // only the outcome is known
    const struct {
        const char *what;
        const char *whiteKing, *blackKing, *square;
        int code, side, value;
    } cases[] = {
        {"rook mates on the back rank", "b6", "a8", "h1", W_ROOK, WHITE, BB_MATE_IN_ONE},
        {"mated by the rook", "b6", "a8", "h8", W_ROOK, BLACK, BB_MATED},
        {"lone king takes the unguarded rook", "a1", "e5", "d4", W_ROOK, BLACK, 0},
        {"the guarded rook stays", "c3", "e5", "d4", W_ROOK, BLACK, LOSS},
        {"queen stalemates", "c6", "a8", "b6", W_QUEEN, BLACK, 0},
        {"queen mates next move", "c6", "a8", "b1", W_QUEEN, WHITE, BB_MATE_IN_ONE},
        {"queen and lone king, queen to move", "e1", "e8", "h4", W_QUEEN, WHITE, WIN},
        {"king before the pawn, opposition held", "e5", "e7", "e4", W_PAWN, WHITE, 0},
        {"king before the pawn, opposition won", "e5", "e7", "e4", W_PAWN, BLACK, LOSS},
        {"rook pawn, king in the corner", "a6", "a8", "a5", W_PAWN, WHITE, 0},
        {"Black queen mates", "a1", "c3", "b8", B_QUEEN, BLACK, BB_MATE_IN_ONE},
        {"Black pawn outruns the king", "h1", "a4", "b4", B_PAWN, BLACK, WIN},
        {"Black pawn, White to move and lost", "h1", "a4", "b4", B_PAWN, WHITE, LOSS},
    };
    for (const auto &c : cases) {
        const int value = valueOfScore(tables().probeBitbase(sq(c.whiteKing), sq(c.blackKing),
                                                             sq(c.square), c.code, c.side, 0));
        if (c.value == WIN || c.value == LOSS)
            EXPECT_EQ(outcome(value), outcome(c.value)) << c.what;
        else
            EXPECT_EQ(value, c.value) << c.what;
    }
}

TEST(BitbaseProbe, QueenStalematesSoTheRookPromotes) {
    // White Kc6, pawn just promoted on c8, Black Ka7 to move: a queen there
    // stalemates, a rook wins, and the pawn table keeps the rook.
    const int queen = probedValue(sq("c6"), sq("a7"), sq("c8"), W_QUEEN, BLACK);
    const int rook = probedValue(sq("c6"), sq("a7"), sq("c8"), W_ROOK, BLACK);
    EXPECT_EQ(queen, 0);
    EXPECT_LT(rook, 0);
    EXPECT_EQ(probedValue(sq("c6"), sq("a7"), sq("c8"), W_PAWN, BLACK), rook);
    // One move earlier the pawn on c7 wins.
    EXPECT_GT(probedValue(sq("c6"), sq("a7"), sq("c7"), W_PAWN, WHITE), 0);
}

TEST(BitbaseProbe, ColourFlipAndPawnMirrorAgree) {
    std::mt19937 random(77);
    Board &board = sharedBoard();
    int compared = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const int code = std::array<int, 3>{W_ROOK, W_QUEEN, W_PAWN}[trial % 3];
        const int whiteKing = static_cast<int>(random() % 64);
        const int blackKing = static_cast<int>(random() % 64);
        const int square = static_cast<int>(random() % 64);
        const int side = static_cast<int>(random() % 2);
        if (code == W_PAWN && (square < 8 || square >= 56)) continue;
        if (!placeMen(board, whiteKing, blackKing, square, code, side)) continue;
        ++compared;
        const int score = tables().probeBitbase(whiteKing, blackKing, square, code, side, 40);
        // The same position with the colours exchanged and the board turned over.
        EXPECT_EQ(tables().probeBitbase(blackKing ^ 56, whiteKing ^ 56, square ^ 56, code + 6,
                                        side ^ 1, 40),
                  score);
        // Every table is symmetric left to right (the pawn table stores only
        // the left half of the strong king's squares).
        EXPECT_EQ(tables().probeBitbase(whiteKing ^ 7, blackKing ^ 7, square ^ 7, code, side, 40),
                  score);
    }
    EXPECT_GT(compared, 5000);
}

TEST(BitbaseProbe, CountsOnlyTableProbes) {
    EndgameTables &t = tables();
    const struct {
        int code;
        int counted;
    } cases[] = {
        {W_KNIGHT, 0}, {B_KNIGHT, 0}, {W_BISHOP, 0}, {B_BISHOP, 0}, {W_ROOK, 1},   {B_ROOK, 1},
        {W_QUEEN, 1},  {B_QUEEN, 1},  {W_PAWN, 1},   {B_PAWN, 1},   {NO_PIECE, 1}, {W_KING, 1},
    };
    for (const auto &c : cases) {
        const int before = t.probeHits;
        const int score = t.probeBitbase(sq("a1"), sq("h7"), sq("d4"), c.code, WHITE, 0);
        EXPECT_EQ(t.probeHits - before, c.counted) << c.code;
        if (c.code == W_KNIGHT || c.code == B_BISHOP || c.code == NO_PIECE || c.code == W_KING) {
            EXPECT_EQ(score, 0) << c.code;
        }
    }
}

TEST(BitbaseProbe, ScoresCountFromTheGamePly) {
    // KPK's longest win and loss, v = 98 and -98, and a mate in one.
    const int win = 98, loss = -98;
    const struct {
        int value, ply, score;
    } cases[] = {
        {win, 0, 32713},      {loss, 0, -32711},           {win, 967, 31746},
        {loss, 967, -31744},  {win, 968, 31745},           {loss, 968, -31744},
        {win, 969, 31744},    {win, 970, 31744},           {win, 1007, 31744},
        {loss, 1007, -31744}, {BB_MATE_IN_ONE, 10, 32757}, {BB_MATED, 10, -32757},
        {0, 500, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tableScore(c.value, c.ply), c.score) << c.value << " at ply " << c.ply;
    // A loss is the search's exact mate score, a win one point above it.
    EXPECT_EQ(tableScore(BB_MATED, 10), 10 - MATE_SCORE);
    EXPECT_EQ(tableScore(BB_MATE_IN_ONE, 10), MATE_SCORE - 10);
    // And through a probe: the rook mates in one at ply 967.
    EXPECT_EQ(tables().probeBitbase(sq("b6"), sq("a8"), sq("h1"), W_ROOK, WHITE, 967),
              MATE_SCORE - 967);
}

TEST(BitbaseProbe, AnEmptyEntryDecidesNothing) {
    // The rook gives check with its own side to move: no game reaches this.
    // A debug build stops at the assertion; a release build answers "no
    // information", so that the search goes on.
#ifdef NDEBUG
    EXPECT_EQ(tables().probeBitbase(sq("c1"), sq("e8"), sq("e2"), W_ROOK, WHITE, 0),
              TABLE_NO_INFORMATION);
#else
    EXPECT_DEATH(tables().probeBitbase(sq("c1"), sq("e8"), sq("e2"), W_ROOK, WHITE, 0), "");
#endif
}

} // namespace
} // namespace zel
