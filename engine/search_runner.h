// The one way to run a search of the current position: "go" and the console
// tools hand it their limits and read the result it returns.
#pragma once

#include "board/types.h"
#include "engine/engine.h"
#include "engine/time_control.h"

#include <cstdint>

namespace zel {

class Engine;

// The engine's view of a running search: its limits and its state, from the
// start of the search to its last line however the driver leaves. The
// runner holds it for a "go", "analyze" and "nps" for their searches, so
// that the input poll refuses what would change the position under them.
class SearchScope {
  public:
    SearchScope(Engine &engine, SearchLimits &limits) : engine_(engine) {
        engine_.searchLimits = &limits;
        engine_.searchState = limits.pondering  ? SearchState::PONDERING
                              : limits.infinite ? SearchState::INFINITE_WAIT
                                                : SearchState::SEARCHING;
    }
    ~SearchScope() {
        engine_.searchLimits = nullptr;
        engine_.searchState = SearchState::IDLE;
    }
    SearchScope(const SearchScope &) = delete;
    SearchScope &operator=(const SearchScope &) = delete;

  private:
    Engine &engine_;
};

// A run over many positions is one command, as "perft" is: while it goes on
// its searches check only their clocks and take no input line, not even
// "isready" or "quit". What a script sends after it is run once the run has
// printed its last line and written its files, in the order sent. Runs nest
// ("profile" runs "benchmark" and "bench"), so the hold is a count.
class InputHold {
  public:
    explicit InputHold(Engine &engine) : engine_(engine) { ++engine_.inputHeld; }
    ~InputHold() { --engine_.inputHeld; }
    InputHold(const InputHold &) = delete;
    InputHold &operator=(const InputHold &) = delete;

  private:
    Engine &engine_;
};

// What a search found, and what it took.
struct SearchResult {
    Move bestMove = 0;   // 0 when the side to move has no legal move
    Move ponderMove = 0; // the expected reply, 0 when the variation has none
    int score = 0;       // of the last iteration, from the side to move
    int depth = 0;       // deepest iteration
    std::uint64_t nodes = 0;
    std::uint32_t timeMs = 0;
};

// Searches the current position within the limits: the poll interval, the
// statistics, iterative deepening, then the wait of a ponder or infinite
// search for "ponderhit" or "stop", "bestmove" and the final statistics line.
// Lines go out through the output gate only, so a quiet run prints nothing;
// a position without a legal move is the exception: it says that the game is
// over and answers "bestmove 0000".
SearchResult runSearch(Engine &engine, SearchLimits limits);

// Holds the result of a ponder or infinite search back until "ponderhit" or
// "stop" arrives, handling the input meanwhile.
void waitWhilePondering(Engine &engine);

} // namespace zel
