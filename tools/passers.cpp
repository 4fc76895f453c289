#include "tools/passers.h"

#include "board/board.h"
#include "board/fen.h"
#include "board/names.h"
#include "board/text_utils.h"
#include "engine/commands.h"
#include "engine/engine.h"
#include "engine/info_lines.h"
#include "engine/iterative_deepening.h"
#include "engine/output.h"
#include "engine/search_stats.h"
#include "eval/evaluator.h"
#include "tools/benchmark_report.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace zel {

namespace {

// Squares of the pawns' ranks 2 to 7.
constexpr int PAWN_SQUARES = 48;
constexpr int FIRST_PAWN_SQUARE = 8;
// Piece kinds of the board's piece lists.
constexpr std::uint8_t PAWN_KIND = 1;
constexpr std::uint8_t KING_KIND = 6;
// Width of each counter's column.
constexpr int COUNTER_WIDTH = 10;

// The four counters of a run.
struct PassersCounts {
    int found = 0;    // the detector names a side and the search confirms it
    int errors = 0;   // the detector names a side the search does not confirm
    int missed = 0;   // the detector names none, the search finds a decisive score
    int notExist = 0; // neither finds anything
};

// The counters as one line of columns.
std::string countsText(const PassersCounts &c) {
    std::string text;
    for (const int value : {c.found, c.errors, c.missed, c.notExist})
        text += padRight(groupedNumber(value), COUNTER_WIDTH);
    return text;
}

bool contains(const int *squares, int count, int square) {
    for (int i = 0; i < count; ++i)
        if (squares[i] == square) return true;
    return false;
}

// The position as the board's piece lists, with the side to move.
PieceListSetup pieceListOf(const PassersPosition &p, Color side) {
    PieceListSetup setup{};
    setup.side = side;
    setup.epSquare = NO_SQUARE;
    setup.castlingRights = 0;
    setup.whiteSquares[0] = p.whiteKing;
    setup.whiteKinds[0] = KING_KIND;
    setup.blackSquares[0] = p.blackKing;
    setup.blackKinds[0] = KING_KIND;
    for (int i = 0; i < PASSERS_PAWNS; ++i) {
        setup.whiteSquares[i + 1] = p.whitePawns[i];
        setup.whiteKinds[i + 1] = PAWN_KIND;
        setup.blackSquares[i + 1] = p.blackPawns[i];
        setup.blackKinds[i + 1] = PAWN_KIND;
    }
    setup.whiteSquares[PASSERS_PAWNS + 1] = NO_SQUARE;
    setup.blackSquares[PASSERS_PAWNS + 1] = NO_SQUARE;
    return setup;
}

// "M" or "E", a right-aligned number and the FEN, padded to 30 characters.
std::string numberedFen(char letter, int number, const std::string &fen) {
    std::string text(1, letter);
    text += rightAlignedCount(static_cast<std::uint64_t>(number));
    text += ": ";
    text += fen;
    return padRight(text, 30);
}

// True when two squares touch (kings may never stand so).
bool touching(int a, int b) {
    return std::abs(a % 8 - b % 8) <= 1 && std::abs(a / 8 - b / 8) <= 1;
}

// True when a pawn of the colour on `pawn` attacks `target`.
bool pawnAttacks(Color colour, int pawn, int target) {
    const int ahead = colour == WHITE ? pawn + 8 : pawn - 8;
    return target / 8 == ahead / 8 && std::abs(target % 8 - pawn % 8) == 1;
}

} // namespace

PassersPosition drawPassersPosition(int (*random)()) {
    PassersPosition p{};
    // 1. The kings, never side by side.
    p.whiteKing = random() % 64;
    do {
        p.blackKing = random() % 64;
    } while (p.blackKing == p.whiteKing || touching(p.whiteKing, p.blackKing));
    // 2. White's pawns: not on the White king nor on each other, never giving
    //    check. One may land on the Black king, who then takes the square.
    for (int i = 0; i < PASSERS_PAWNS; ++i) {
        int square;
        do {
            square = random() % PAWN_SQUARES + FIRST_PAWN_SQUARE;
        } while (square == p.whiteKing || contains(p.whitePawns, i, square) ||
                 pawnAttacks(WHITE, square, p.blackKing));
        p.whitePawns[i] = square;
    }
    // 3. Black's pawns on free squares, never giving check.
    for (int i = 0; i < PASSERS_PAWNS; ++i) {
        int square;
        do {
            square = random() % PAWN_SQUARES + FIRST_PAWN_SQUARE;
        } while (square == p.whiteKing || contains(p.whitePawns, PASSERS_PAWNS, square) ||
                 square == p.blackKing || contains(p.blackPawns, i, square) ||
                 pawnAttacks(BLACK, square, p.whiteKing));
        p.blackPawns[i] = square;
    }
    return p;
}

void runPassers(Engine &engine, std::string &line, int searchMs) {
    std::vector<std::string> words;
    splitText(words, line, " ");
    // 1. Pairs of positions (one per side to move) and the display mode.
    int pairs = words.size() > 1 ? textToIntOr(words[1], 0) / 2 : 0;
    const std::string modeWord = words.size() > 2 ? words[2] : "";
    const bool showAll = modeWord == "-a";
    const bool showMissed = modeWord == "-m";
    if (pairs > 0) {
        printLine("Looking for unstoppable passers in " + intToText(pairs * 2) + " positions\n");
    } else {
        printLine("Looking for unstoppable passers in 2 positions");
        printLine(" Use: passers <POS_COUNT> [-a | -m] to change");
        printLine("  -a ... display all info");
        printLine("  -m ... display missed passers");
        pairs = 1;
    }

    // 2. Silent searches; the same positions at every run.
    const int savedFlags = engine.options.infoFlags;
    engine.options.infoFlags = 0;
    std::srand(PASSERS_SEED);
    Board &board = *engine.board;
    Evaluator &evaluator = *engine.evaluator;
    PassersCounts counts;
    int lastScore[2] = {0, 0}; // a side without a legal move keeps its last score

    for (int p = 0; p < pairs; ++p) {
        const PassersPosition position = drawPassersPosition(std::rand);
        for (const Color side : {WHITE, BLACK}) {
            board.setFromPieceList(pieceListOf(position, side));
            // 3. The evaluation must not depend on the colours.
            const int e1 = evaluator.evaluate();
            board.flipBoard();
            const int e2 = evaluator.evaluate();
            board.flipBoard();
            if (e1 != e2) printLine("Symmetry Error with FEN: " + toFen(board));
            // 4. The detector's verdict: below 0 White, above 0 Black.
            const int verdict = evaluator.detectUnstoppablePassers();
            const Color named = verdict < 0 ? WHITE : verdict > 0 ? BLACK : NO_COLOR;
            // 5. The search's verdict.
            GoParameters go;
            go.moveTime = searchMs;
            go.depth = PASSERS_MAX_DEPTH;
            SearchLimits limits(go, side);
            engine.searchLimits = &limits;
            engine.pollInterval = engine.pollCountdown = limits.computePollInterval();
            resetSearchStats(engine.searchStats);
            int score = lastScore[side];
            if (iterativeDeepening(engine, score) != 0) lastScore[side] = score;
            score = lastScore[side];
            engine.searchLimits = nullptr;
            const std::string fen = toFen(board);
            const std::string namedText = named == NO_COLOR ? "NONE" : COLOR_NAMES[named];
            if (showAll)
                printLine("FEN: " + fen + " USP: " + namedText +
                          "  S: " + scoreToText(board, score));
            // 6. Agreement.
            if (named == NO_COLOR) {
                if (std::abs(score) < PASSERS_DECISIVE_SCORE) {
                    ++counts.notExist;
                } else {
                    ++counts.missed;
                    if (showMissed)
                        printLine(numberedFen('M', counts.missed, fen) +
                                  " S: " + scoreToText(board, score));
                }
            } else {
                const bool refuted = (named == side && score < PASSERS_DECISIVE_SCORE) ||
                                     (named != side && score > -PASSERS_DECISIVE_SCORE);
                if (!refuted) {
                    ++counts.found;
                } else {
                    ++counts.errors;
                    printLine(numberedFen('E', p, fen) + " USP: " + namedText +
                              " S: " + scoreToText(board, score));
                }
            }
        }
        if (p % PASSERS_PROGRESS_STEP == 0)
            printLine(groupedNumberRight(2 * p, 4) + ": " + countsText(counts));
    }

    // 7. The totals.
    printLine(padRight("Found", COUNTER_WIDTH) + padRight("Error", COUNTER_WIDTH) +
              padRight("Missed", COUNTER_WIDTH) + padRight("Not exist.", COUNTER_WIDTH));
    printLine(countsText(counts));
    engine.options.infoFlags = savedFlags;
    engine.stopSearch = 1;
}

void handlePassers(Engine &engine, std::string &line) {
    runPassers(engine, line, PASSERS_SEARCH_MS);
}

} // namespace zel
