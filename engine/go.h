// "go": reads the search limits, runs iterative deepening and reports the
// result with "bestmove"; "ponderhit" during a ponder search.
#pragma once

#include "engine/search.h"

#include <string>

namespace zel {

class Engine;

// Value of "movestogo" and "movetime" when the word after them is no number.
constexpr int GO_NO_VALUE = 9999999;
// Depth taken when the word after "depth" is no number.
constexpr int GO_UNREADABLE_DEPTH = 4;

// What the words of a "go" line ask for.
struct GoParameters {
    int wtime = 0;
    int btime = 0;
    int winc = 0;
    int binc = 0;
    int movesToGo = 0;
    int moveTime = -1; // none
    int depth = MAX_DEPTH;
    int mate = -1; // none
    bool ponder = false;
    bool infinite = false;

    // Iteration limit: twice the mate distance for "mate" above 0, else the
    // depth, never above MAX_DEPTH.
    int maximumDepth() const;
    // True when "mate" gave any value.
    bool mateSearch() const { return mate != -1; }
};

// Reads the words of a "go" line after the command word.
GoParameters parseGoParameters(std::string &line);

// "go": searches the current position and sends "bestmove".
void handleGo(Engine &engine, std::string &line);
// "ponderhit": the running ponder search goes on as a normal timed search.
void handlePonderHit(Engine &engine, std::string &line);
// Holds the result of a ponder or infinite search back until "ponderhit" or
// "stop" arrives.
void waitWhilePondering(Engine &engine);

} // namespace zel
