#include "tools/evaltest_command.h"

#include "board/board.h"
#include "board/fen.h"
#include "board/text_utils.h"
#include "engine/commands.h"
#include "engine/engine.h"
#include "engine/info_lines.h"
#include "engine/input_file.h"
#include "engine/output.h"
#include "engine/output_file.h"
#include "eval/evaluator.h"
#include "tools/epd.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace zel {

namespace {

// Width of the star rules framing the log's title.
constexpr int LOG_RULE_WIDTH = 74;
// Width of the entry numbers in the log.
constexpr int LOG_NUMBER_WIDTH = 4;

// What the test found, position by position.
struct EvalTestResults {
    std::vector<std::string> correct;
    std::vector<std::string> failed;
    std::vector<std::string> flopFailed;
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::int64_t draws = 0;
};

// Files a-d trade men with files h-e (square number XOR 7).
void swapWings(Board &board) {
    for (int rank = 0; rank < 8; ++rank)
        for (int file = 0; file < 4; ++file)
            std::swap(board.squares[8 * rank + file], board.squares[8 * rank + (file ^ 7)]);
}

// Mirrors the board left to right (file a to h, b to g ...). Castling rights
// must be gone already: a king and rook on mirrored files cannot castle.
// False when the board could not be set up, and then it is unchanged.
bool flopBoard(Board &board) {
    swapWings(board);
    const StateEntry &state = board.currentState();
    if (state.epSquare == NO_SQUARE) {
        board.gamePly = 1;
        board.initFromSquares(0, NO_SQUARE, state.halfmoveClock);
        return true;
    }
    // The en-passant square moves to the mirrored file as well; the mirror
    // set-up takes it over from the current state.
    if (board.mirrorBoard(false, true)) return true;
    swapWings(board);
    return false;
}

// Scores one position as it stands, flipped, and flipped and flopped, and
// files it under correct, failed and flop failed. A line whose position the
// board rejects is skipped: there is nothing of it to score.
void testPosition(Engine &engine, const std::string &line, EvalTestResults &results) {
    Board &board = *engine.board;
    Evaluator &evaluator = *engine.evaluator;
    if (setFen(board, line) != 0) return;

    // 1. The position as it stands decides win, loss or draw.
    const int asIs = evaluator.evaluate();
    if (asIs > 0)
        ++results.wins;
    else if (asIs < 0)
        ++results.losses;
    else
        ++results.draws;
    const std::string asIsText = scoreToText(board, asIs);

    // 2. Colours exchanged: the side to move changes too, so the score must not.
    board.flipBoard();
    const int flipped = evaluator.evaluate();
    const std::string flippedText = scoreToText(board, flipped);

    // 3. Castling rights do not survive a mirror: such a position is judged
    // by the flip alone.
    if (board.currentState().castlingRights != 0 || !flopBoard(board)) {
        results.flopFailed.push_back(line + "   flop failed");
        if (asIs != flipped)
            results.failed.push_back(line + "     scores = " + asIsText + " : " + flippedText +
                                     " : NO VALUE");
        else
            results.correct.push_back(line + "  score = " + asIsText);
        return;
    }

    // 4. Flipped and mirrored: a third view that must agree with both.
    const int flopped = evaluator.evaluate();
    if (asIs == flipped && asIs == flopped)
        results.correct.push_back(line + "  score = " + asIsText);
    else
        results.failed.push_back(line + "     scores = " + asIsText + " : " + flippedText + " : " +
                                 scoreToText(board, flopped));
}

// "Wins : w  Losses : l  Draws : d".
std::string outcomeLine(const EvalTestResults &results) {
    return "Wins : " + groupedNumber(results.wins) + "  Losses : " + groupedNumber(results.losses) +
           "  Draws : " + groupedNumber(results.draws);
}

// The entries of one list, numbered from 1.
void appendEntries(std::string &log, const std::vector<std::string> &entries) {
    std::int64_t number = 0;
    for (const std::string &entry : entries)
        log += groupedNumberRight(++number, LOG_NUMBER_WIDTH) + "  " + entry + '\n';
}

// evaltest.log: title, outcome, then the failed, correct and flop-failed
// lists. False when the log could not be written, after the line that says so.
bool writeLog(const std::string &epdName, const EvalTestResults &results) {
    const std::string rule(LOG_RULE_WIDTH, '*');
    std::string log =
        rule + '\n' + " Evaluation Test on epd file " + epdName + '\n' + rule + "\n\n";
    log += outcomeLine(results) + "\n\n";
    log += " Eval Errors : " + uint64ToText(results.failed.size()) + "\n\n";
    appendEntries(log, results.failed);
    log += "\n Correct Evaluations : " + uint64ToText(results.correct.size()) + "\n\n";
    appendEntries(log, results.correct);
    log += "\n Failed flop positions : " + uint64ToText(results.flopFailed.size()) + "\n\n";
    appendEntries(log, results.flopFailed);
    return saveFile(EVALTEST_LOG_NAME, log);
}

} // namespace

void handleEvalTest(Engine &engine, std::string &line) {
    std::vector<std::string> words;
    splitText(words, line, " ");

    // 1. The positions: the built-in suite, or the FEN lines of the file.
    std::vector<std::string> positions;
    if (words.size() == 1) {
        printLine("usage: evaltest <filename.epd>");
        printLine("No filename specified. Using internal set of " + intToText(INTERNAL_EPD_COUNT) +
                  " positions");
        positions.assign(InternalEpdSuite, InternalEpdSuite + INTERNAL_EPD_COUNT);
    } else if (words.size() == 2) {
        InputFile file(words[1]);
        if (!file.is_open()) {
            printLine("File " + words[1] + " not found");
            return;
        }
        printLine("Reading FEN positions from epd file " + words[1] + " ...");
        readFenLines(file, positions);
    }
    // With more words there is nothing to test.
    printLine(groupedNumber(static_cast<std::int64_t>(positions.size())) +
              " valid FEN records read");

    // 2. Each position in its three views.
    EvalTestResults results;
    for (const std::string &position : positions)
        testPosition(engine, position, results);

    // 3. The summary.
    printLine(outcomeLine(results));
    printLine(groupedNumber(static_cast<std::int64_t>(results.correct.size())) +
              " positions correct");
    printLine(groupedNumber(static_cast<std::int64_t>(results.failed.size())) +
              " positions failed");
    printLine(groupedNumber(static_cast<std::int64_t>(results.flopFailed.size())) +
              " positions could not be flopped (casteling rights present)");

    // 4. Only a file's run is logged, and only a log written is claimed.
    if (words.size() != 2) return;
    printLine(std::string("Writing results to ") + EVALTEST_LOG_NAME);
    if (!writeLog(words[1], results)) return;
    const std::size_t entries =
        results.correct.size() + results.failed.size() + results.flopFailed.size();
    printLine(groupedNumber(static_cast<std::int64_t>(entries)) + "  entries written to logfile");
}

} // namespace zel
