// The text of the lines that report a running search: the "info depth" line,
// its score and PV texts, and the readable form used in analysis mode.
#pragma once

#include "board/types.h"
#include "engine/principal_variation.h"
#include "engine/search_stats.h"

#include <string>
#include <vector>

namespace zel {

class Board;

// Blanks in front of the continuation lines of a readable line, so that
// they start under the PV.
constexpr int READABLE_INDENT = 19;
// A PV line of the readable form is closed once longer than this.
constexpr std::size_t PV_LINE_LENGTH = 50;
// The node count stays on the last PV line while it fits in this width.
constexpr std::size_t READABLE_NODES_WIDTH = 55;

// "info depth D seldepth S score ... nodes N nps P time T pv ... hashfull H tbhits B".
std::string buildInfoLine(const IterationInfo &info, const std::string &scoreText,
                          const std::string &pvText, const std::string &tbhitsText,
                          const std::string &hashfullText);
// "mate N", "mate -N" or "cp N" of a score at the board's game ply.
std::string scoreToText(const Board &board, int score);
// The reported PV as coordinate moves joined by blanks.
std::string pvToText(PvRecord &record);
// The readable analysis line: depth, time, score, numbered PV lines, nodes.
std::string buildReadableInfoLine(const IterationInfo &info, const std::string &scoreText,
                                  const std::vector<std::string> &pvLines);
// Splits the reported PV into numbered lines of short algebraic moves.
void formatPvLines(PvRecord &record, std::vector<std::string> &lines, int gamePly);
// "h:mm:ss" or "m:ss" of milliseconds.
std::string elapsedText(std::uint32_t ms);

// The same texts from a 0-ended move array.
std::string movesToText(const int *moves);
void formatMoveLines(const int *moves, std::vector<std::string> &lines, int gamePly);

} // namespace zel
