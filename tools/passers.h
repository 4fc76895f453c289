// "passers": the self-test of the evaluator's detector of unstoppable passed
// pawns. Random positions of two kings and four pawns a side are checked for
// colour symmetry, judged by the detector, then searched; the counts say how
// often detector and search agree.
#pragma once

#include <string>

namespace zel {

class Engine;

// Seed of the random positions, so that a run repeats with the same C library.
constexpr unsigned PASSERS_SEED = 6;
// Pawns per side in each position.
constexpr int PASSERS_PAWNS = 4;
// Time of each search.
constexpr int PASSERS_SEARCH_MS = 5000;
constexpr int PASSERS_MAX_DEPTH = 99;
// A search score this far from 0 counts as decisive.
constexpr int PASSERS_DECISIVE_SCORE = 500;
// Pairs between two progress lines.
constexpr int PASSERS_PROGRESS_STEP = 100;

// Squares of one drawn position: each side's king, then its pawns.
struct PassersPosition {
    int whiteKing;
    int blackKing;
    int whitePawns[PASSERS_PAWNS];
    int blackPawns[PASSERS_PAWNS];
};

// Draws a position from the random source as the test does.
PassersPosition drawPassersPosition(int (*random)());

// Runs the test over the given number of positions with searches of the given
// time; the command line's other words as "passers" reads them.
void runPassers(Engine &engine, std::string &line, int searchMs);
// "passers [count] [-a | -m]".
void handlePassers(Engine &engine, std::string &line);

} // namespace zel
