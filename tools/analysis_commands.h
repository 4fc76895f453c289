// Console commands that drive the search directly: "analyze" scores every
// root move with a full-window search, "nps" measures search speed on a
// fixed position, "torv70" runs a classic pawn-ending test, and "profile"
// runs a fixed script of benchmark, evaluation and search commands.
#pragma once

#include <cstdint>
#include <string>

namespace zel {

class Engine;

// Depth of "analyze" when none is given, and its bounds.
constexpr int ANALYZE_DEFAULT_DEPTH = 6;
constexpr int ANALYZE_MIN_DEPTH = 1;
constexpr int ANALYZE_MAX_DEPTH = 100;
// Deeper analyses report each root move as it is done.
constexpr int ANALYZE_PROGRESS_DEPTH = 10;
// Blanks before the second and later lines of a variation.
constexpr int ANALYZE_PV_INDENT = 16;

// "nps": the position, depth and time of the speed measurement.
constexpr const char *NPS_FEN =
    "r1bqk2r/pp1p1ppp/2n2n2/4p3/1b2P3/1NN5/PPP2PPP/R1BQKB1R w KQkq - 2 7";
constexpr int NPS_DEPTH = 12;
constexpr int NPS_MAX_DEPTH = 20;
constexpr int NPS_MOVE_TIME_MS = 200;
// "info benchmark bm_nps" reports this many times the count of a 200 ms search.
constexpr std::uint64_t NPS_SCALE = 5;

// "torv70": the test position and its depth.
constexpr const char *TORV70_FEN = "8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - -";
constexpr int TORV70_DEPTH = 26;

// "analyze [move <move>] [depth <n>]".
void handleAnalyze(Engine &engine, std::string &line);
// "nps": the node count of a search of at most 200 ms; the board is left in
// the start position.
std::uint64_t handleNps(Engine &engine);
// "torv70".
void handleTorv70(Engine &engine, std::string &line);

// One command of the "profile" script.
struct ProfileStep {
    void (*handler)(Engine &engine, std::string &line);
    const char *line;
};
// Runs script steps in order through their handlers.
void runProfile(Engine &engine, const ProfileStep *steps, int count);
// "profile": benchmark, evaluation test, four searches and the bench, for
// minutes. The program goes on afterwards.
void handleProfile(Engine &engine, std::string &line);

} // namespace zel
