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
#include <memory>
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

// Where the engine is with "go": no search, a search running, or a search
// whose result waits for "ponderhit" or "stop" ("go ponder"), or for "stop"
// alone ("go infinite").
enum class SearchState : std::uint8_t { IDLE, SEARCHING, PONDERING, INFINITE_WAIT };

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
    // history by piece and to-square (see engine/move_ordering.h).
    Move killers[KILLER_PLIES][KILLER_SLOTS] = {};
    Move counterMoves[COUNTER_MOVE_SLOTS][COUNTER_MOVE_SLOTS] = {};
    int historyScores[HISTORY_PIECES][64] = {};
    // Limits of the running search, held by the search runner while it runs.
    SearchLimits *searchLimits = nullptr;
    // The objects the engine owns, created in this order by the constructor:
    // the endgame tables before the evaluator that points at them.
    std::unique_ptr<Board> board;                 // the one position
    std::unique_ptr<EndgameTables> endgameTables; // the bitbases and endgame tables
    std::unique_ptr<Evaluator> evaluator;
    std::unique_ptr<PvRecord> pvRecord; // principal variation of the last search
    // The running iteration, held by iterative deepening while it runs.
    IterationInfo *iterationInfo = nullptr;
    SearchStats searchStats; // totals of the last "go"
    EngineOptions options;
    std::vector<std::string> storedEpdList;
    std::uint8_t stopSearch = 1; // the stop request: 1 while no search runs or a stop is requested
    int pollInterval = POLL_NODES_SHORT;  // nodes between two time checks and input polls
    int pollCountdown = POLL_NODES_SHORT; // nodes left until the next check
    int quietOutput = 0;                  // 1 while a benchmark or EPD run keeps output quiet
    // Not IDLE for the whole of a "go", its ponder or infinite wait included:
    // the input poll then refuses every command that changes what the search holds.
    SearchState searchState = SearchState::IDLE;
    bool quitRequested = false; // "quit" arrived inside a "go": end once it returns
    // Above 0 while a run over many positions (bench, benchmark, an EPD run
    // ...) goes on: its searches take no input line, so every line sent
    // after the command waits, in order, until the run has finished.
    int inputHeld = 0;
};

// The engine's name as "uci" and the banner show it: "Zel 2.0 v2240 x64".
std::string buildEngineName();

} // namespace zel
