// The engine object: the root of all run-time state. Every command and the
// whole search run as its methods on the main thread.
#pragma once

#include "engine/input_reader.h"
#include "engine/move_ordering.h"
#include "engine/options.h"
#include "engine/search_stats.h"
#include "engine/time_control.h"
#include "engine/trans_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zel {

class Board;
class EndgameTables;
class Evaluator;
struct PvRecord;

constexpr const char *PRODUCT_NAME = "Zel";
constexpr int VERSION_MAJOR = 2;
constexpr int VERSION_MINOR = 0;
constexpr int BUILD_NUMBER = 2240;
constexpr const char *VERSION_DATE = ZEL_VERSION_DATE;
constexpr const char *BUILD_TAG = "";
constexpr const char *BUILD_LABEL = ZEL_BUILD_LABEL;

class Engine {
  public:
    // Start-up: starts the input thread, builds every table and prints the banner.
    Engine();
    // Shut-down: frees the tables, the input side last.
    ~Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    InputReader input;
    TransTable transTable;
    // Move ordering: killers by ply, counter moves by the last two moves,
    // history by piece and to-square (see engine/move_ordering.h). The
    // evaluator keeps a pointer to the history table.
    Move killers[KILLER_PLIES][KILLER_SLOTS] = {};
    Move counterMoves[COUNTER_MOVE_SLOTS][COUNTER_MOVE_SLOTS] = {};
    int historyScores[HISTORY_PIECES][64] = {};
    SearchLimits *searchLimits = nullptr; // limits of the running search, owned by its driver
    Board *board = nullptr; // the one position, owned by the engine
    Evaluator *evaluator = nullptr; // owned by the engine
    EndgameTables *endgameTables = nullptr; // owned by the engine
    PvRecord *pvRecord = nullptr; // principal variation of the last search, owned by the engine
    IterationInfo *iterationInfo = nullptr; // the running iteration, owned by iterative deepening
    SearchStats searchStats;                // totals of the last "go"
    EngineOptions options;
    std::vector<std::string> storedEpdList;
    std::uint8_t stopSearch = 1;   // 1 while no search runs or a stop is requested
    int pollInterval = POLL_NODES_SHORT;  // nodes between two time checks and input polls
    int pollCountdown = POLL_NODES_SHORT; // nodes left until the next check
    int ponderActive = 0;          // 1 from "go ponder" until "stop" or "ponderhit"
    int quietOutput = 0;           // 1 while a benchmark or EPD run keeps output quiet
    // 1 for the whole of a "go", its ponder or infinite wait included: the
    // input poll then refuses every command that changes what the search holds.
    std::uint8_t goInProgress = 0;
    std::uint8_t infiniteActive = 0; // 1 from "go infinite" until "stop"
    std::uint8_t quitRequested = 0;  // "quit" arrived inside a "go": end once it returns
};

// The engine's name as "uci" and the banner show it: "Zel 2.0 v2240 x64".
std::string buildEngineName();
// True when a file of that name opens for reading.
bool fileExists(const std::string &fileName);

} // namespace zel
