/*
 * Builds the text of search reports: the "info" line from an iteration's counters plus ready-made
 * score, PV, hashfull and tbhits texts, and a readable multi-line form for analysis. scoreToText
 * and pvToText make the score and PV texts that callers pass in. formatPvLines breaks the reported
 * PV into numbered lines of short algebraic moves, which buildReadableInfoLine joins with an
 * indent. Both line builders take the elapsed time from the iteration's start tick.
 */
#include "engine/info_lines.h"

#include "board/board.h"
#include "board/move_text.h"
#include "board/text_utils.h"
#include "engine/principal_variation.h"

namespace zel {

std::string buildInfoLine(const IterationInfo &info, const std::string &scoreText,
                          const std::string &pvText, const std::string &tbhitsText,
                          const std::string &hashfullText) {
    const std::uint32_t ms = tickCount() - info.startTick;
    return "info depth " + intToText(info.depth) + " seldepth " + intToText(info.selDepth) +
           " score " + scoreText + " nodes " + std::to_string(info.nodes) + " nps " +
           std::to_string(nodesPerSecond(info.nodes, ms)) + " time " + std::to_string(ms) + " pv " +
           pvText + " hashfull " + hashfullText + " tbhits " + tbhitsText;
}

std::string scoreToText(const Board &board, int score) {
    const int g = board.gamePly;
    // NO_SCORE is never read as a mate. With a mate score of MATE_SCORE minus the mate's game ply,
    // d plies to the mate give d/2+1 moves when winning (d=1 is mate 1, d=3 is mate 2) and
    // (d-1)/2+1 when losing (d=2 is mate -1, d=4 is mate -2).
    if (score != NO_SCORE && (score > MATE_BOUND || score < -MATE_BOUND)) {
        // Mate scores count from the game ply of the mate; the text counts
        // moves from the current position: mate 1 mates with the next move.
        if (score > 0) return "mate " + intToText((MATE_SCORE - g - score) / 2 + 1);
        return "mate -" + intToText((score - g + MATE_SCORE - 1) / 2 + 1);
    }
    return "cp " + intToText(score);
}

std::string movesToText(const int *moves) {
    std::string text;
    // The PV ends at the first 0 or after MAX_PV_MOVES moves. The mask keeps only the move id bits
    // before the move is turned into text.
    for (int i = 0; i < MAX_PV_MOVES && moves[i] != 0; ++i) {
        if (i > 0) text += ' ';
        text += moveToText(static_cast<Move>(moves[i]) & MOVE_ID_MASK);
    }
    return text;
}

std::string pvToText(PvRecord &record) {
    return movesToText(pvToReport(record));
}

void formatMoveLines(const int *moves, std::vector<std::string> &lines, int gamePly) {
    auto san = [&](int i) { return moveToShortSan(static_cast<Move>(moves[i]) & MOVE_ID_MASK); };
    std::string text;
    int i = 0;
    int ply = gamePly;
    // An odd game ply means Black moves first. For example, ply 5 gives "3. ... Nf6 " and then "4.
    // " for White's next move.
    if (moves[0] != 0 && (gamePly & 1)) {
        // Black to move: the first pair has only Black's half.
        text = intToText(ply / 2 + 1) + ". ... " + san(0) + " ";
        i = 1;
        ++ply;
    }
    while (i < MAX_PV_MOVES && moves[i] != 0) {
        text += intToText(ply / 2 + 1) + ". " + san(i) + " ";
        ++i;
        ++ply;
        if (i < MAX_PV_MOVES && moves[i] != 0) {
            text += san(i) + " ";
            ++i;
            ++ply;
        }
        // A line is closed only after a full pair, so it may run past PV_LINE_LENGTH by that pair.
        // An empty PV gives no lines.
        if (text.size() > PV_LINE_LENGTH) {
            lines.push_back(text);
            text.clear();
        }
    }
    if (!text.empty()) lines.push_back(text);
}

void formatPvLines(PvRecord &record, std::vector<std::string> &lines, int gamePly) {
    formatMoveLines(pvToReport(record), lines, gamePly);
}

std::string buildReadableInfoLine(const IterationInfo &info, const std::string &scoreText,
                                  const std::vector<std::string> &pvLines) {
    const std::string indent(READABLE_INDENT, ' ');
    std::string text = groupedNumberRight(info.depth, 2) + "/" +
                       groupedNumberRight(info.selDepth, 2) + " " +
                       elapsedText(tickCount() - info.startTick) + " ";
    if (scoreText.find("mate") != std::string::npos) {
        text += scoreText + " ";
    } else {
        // "cp -37" is read as -37 and shown as -0.37, with two decimals in a width of 6.
        const int centipawns = textToInt(scoreText.substr(3)); // after "cp "
        text += formatDouble(static_cast<float>(centipawns) / 100.0f, 2, 6) + "  ";
    }
    for (std::size_t i = 0; i < pvLines.size(); ++i) {
        text += pvLines[i];
        if (i + 1 < pvLines.size()) text += "\n" + indent;
    }
    const std::string nodes = groupedNumber(static_cast<std::int64_t>(info.nodes));
    const std::size_t lastLength = pvLines.empty() ? 0 : pvLines.back().size();
    // The 3 is for " (" and ")". A last PV line of 40 characters with a 9-character count gives
    // 52, which stays on that line; 53 or more moves the count to an indented line of its own.
    if (nodes.size() + lastLength + 3 < READABLE_NODES_WIDTH)
        text += " (" + nodes + ")";
    else
        text += "\n" + indent + "(" + nodes + ")";
    return text;
}

std::string elapsedText(std::uint32_t ms) {
    const std::uint32_t hours = ms / 3600000;
    const std::uint32_t minutes = (ms % 3600000) / 60000;
    // 3725000 ms gives 1:02:05 and 65000 ms gives 1:05.
    const std::uint32_t seconds = (ms % 3600000 % 60000) / 1000;
    if (hours > 0)
        return std::to_string(hours) + ":" + twoDigitText(static_cast<int>(minutes)) + ":" +
               twoDigitText(static_cast<int>(seconds));
    return std::to_string(minutes) + ":" + twoDigitText(static_cast<int>(seconds));
}

} // namespace zel
