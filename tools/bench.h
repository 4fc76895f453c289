// "bench": the engine's fixed speed and sanity test. Thirty positions are
// searched to a fixed depth, each from a reset engine, through the ordinary
// "position" and "go" commands; the total node count of a run in a fresh
// process is the engine's signature.
#pragma once

#include "board/types.h"

#include <string>

namespace zel {

class Engine;

// One position of the suite: FEN without clocks, depth, expected moves in
// short algebraic form separated by blanks.
struct BenchPosition {
    const char *fen;
    int depth;
    const char *expected;
};

constexpr int BENCH_POSITION_COUNT = 30;
constexpr int BENCH_DEPTH = 15;
extern const BenchPosition BenchSuite[BENCH_POSITION_COUNT];

// True when the move's short algebraic text occurs in the expected text: a
// plain substring test, so a pawn move to d5 also "solves" an expected Nd5.
bool benchMoveSolves(Move move, const std::string &expected);

// Runs the positions and prints the report. depth 0 takes each position's own
// depth.
void runBench(Engine &engine, const BenchPosition *suite, int count, int depth);

// "bench": the whole suite at its depth; arguments are ignored.
void handleBench(Engine &engine, std::string &line);

} // namespace zel
