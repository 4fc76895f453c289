/*
 * Runs a suite of positions one by one through the ordinary console handlers and reports them in a
 * table. For each position the engine is reset, given the FEN with "position fen", and searched
 * with "go depth". After each search, the node count, the best move and the score are read from
 * engine.searchStats, together with the wall time measured around the three calls. Once all
 * searches are done, one row per position is printed, marked solved when its move text occurs in
 * the expected text. A totals line follows, with nodes per second over the whole run.
 */
#include "tools/bench.h"

#include "board/board.h"
#include "board/move_text.h"
#include "board/text_utils.h"
#include "engine/engine.h"
#include "engine/go.h"
#include "engine/new_game.h"
#include "engine/output.h"
#include "engine/position_command.h"
#include "engine/search_stats.h"

#include <cstdint>
#include <vector>

namespace zel {

// Every row uses depth 15. A depth above 0 given to runBench overrides these values.
const BenchPosition BenchSuite[BENCH_POSITION_COUNT] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq", 15, "d4 e4 Nf3"},
    {"1k1r4/pp1b1R2/3q2pp/4p3/2B5/4Q3/PPP2B2/2K5 b", 15, "Qd1"},
    {"3r1k2/4npp1/1ppr3p/p6P/P2PPPP1/1NR5/5K2/2R5 w", 15, "d5"},
    {"rnbqkb1r/p3pppp/1p6/2ppP3/3N4/2P5/PPP1QPPP/R1B1KB1R w KQkq", 15, "e6"},
    {"2q1rr1k/3bbnnp/p2p1pp1/2pPp3/PpP1P1P1/1P2BNNP/2BQ1PRK/7R b", 15, "f5"},
    {"r1b2rk1/2q1b1pp/p2ppn2/1p6/3QP3/1BN1B3/PPP3PP/R4RK1 w", 15, "Nd5"},
    {"2r3k1/pppR1pp1/4p3/4P1P1/5P2/1P4K1/P1P5/8 w", 15, "g6"},
    {"1nk1r1r1/pp2n1pp/4p3/q2pPp1N/b1pP1P2/B1P2R2/2P1B1PP/R2Q2K1 w", 15, "Nf6"},
    {"4b3/p3kp2/6p1/3pP2p/2pP1P2/4K1P1/P3N2P/8 w", 15, "f5"},
    {"2kr1bnr/pbpq4/2n1pp2/3p3p/3P1P1B/2N2N1Q/PPP3PP/2KR1B1R w", 15, "f5"},
    {"3rr1k1/pp3pp1/1qn2np1/8/3p4/PP1R1P2/2P1NQPP/R1B3K1 b", 15, "Ne5"},
    {"2r1nrk1/p2q1ppp/bp1p4/n1pPp3/P1P1P3/2PBB1N1/4QPPP/R4RK1 w", 15, "f4"},
    {"r3r1k1/ppqb1ppp/8/4p1NQ/8/2P5/PP3PPP/R3R1K1 b", 15, "Bf5"},
    {"r2q1rk1/4bppp/p2p4/2pP4/3pP3/3Q4/PP1B1PPP/R3R1K1 w", 15, "b4"},
    {"rnb2r1k/pp2p2p/2pp2p1/q2P1p2/8/1Pb2NP1/PB2PPBP/R2Q1RK1 w", 15, "Qd2 Qe1"},
    {"2r3k1/1p2q1pp/2b1pr2/p1pp4/6Q1/1P1PP1R1/P1PN2PP/5RK1 w", 15, "Qxg7"},
    {"r2q1rk1/1ppnbppp/p2p1nb1/3Pp3/2P1P1P1/2N2N1P/PPB1QP2/R1B2RK1 b", 15, "h5"},
    {"r1bq1rk1/pp2ppbp/2np2p1/2n5/P3PP2/N1P2N2/1PB3PP/R1B1QRK1 b", 15, "Nb3"},
    {"3rr3/2pq2pk/p2p1pnp/8/2QBPP2/1P6/P5PP/4RRK1 b", 15, "Rxe4"},
    {"r4k2/pb2bp1r/1p1qp2p/3pNp2/3P1P2/2N3P1/PPP1Q2P/2KRR3 w", 15, "g4"},
    {"3rn2k/ppb2rpp/2ppqp2/5N2/2P1P3/1P5Q/PB3PPP/3RR1K1 w", 15, "Nh6"},
    {"2r2rk1/1bqnbpp1/1p1ppn1p/pP6/N1P1P3/P2B1N1P/1B2QPP1/R2R2K1 b", 15, "Bxe4"},
    {"r1bqk2r/pp2bppp/2p5/3pP3/P2Q1P2/2N1B3/1PP3PP/R4RK1 b kq", 15, "f6"},
    {"r2qnrnk/p2b2b1/1p1p2pp/2pPpp2/1PP1P3/PRNBB3/3QNPPP/5RK1 w", 15, "f4"},
    {"4k3/5b1p/7r/8/1B6/R7/1P6/3K4 w", 15, "Ra8"},
    {"8/1B4k1/5pn1/6N1/1P3rb1/P1K4p/3R4/8 w", 15, "Nxh3"},
    {"k2K4/1p4pN/P7/1p3P2/pP6/8/8/8 w", 15, "f6 Kc7"},
    {"8/1p3p2/p7/8/2k5/4P1pP/2P1K1P1/8 w", 15, "h4"},
    {"6k1/1p2p1bp/p5p1/4pb2/1q6/4Q3/1P2BPPP/2R3K1 w", 15, "Qa3"},
    {"8/p5pp/3k1p2/3p4/1P3P2/P1K5/5P1P/8 b", 15, "g5"},
};

namespace {

// Frames each position's heading line above and below.
const std::string RULE(78, '-');
// A blank, then 58 dashes.
const std::string SEPARATOR = std::string(1, ' ').append(58, '-');

// What one position's search gave.
struct BenchResult {
    std::uint64_t nodes;
    // Wall time of reset, position and go together, not only the search.
    std::uint32_t ms;
    Move move;
    int score;
};

} // namespace

// The expected text may list several moves: with "d4 e4 Nf3", a found e4 is solved.
bool benchMoveSolves(Move move, const std::string &expected) {
    return expected.find(moveToShortSan(move)) != std::string::npos;
}

void runBench(Engine &engine, const BenchPosition *suite, int count, int depth) {
    // 1. The elapsed time of the whole run counts from here.
    const std::uint32_t runStart = tickCount();
    printLine("Running Zel benchmark...");

    // 2. Each position from a reset engine, through the ordinary commands;
    //    the searches print their usual lines.
    std::vector<BenchResult> results;
    for (int i = 0; i < count; ++i) {
        const BenchPosition &p = suite[i];
        // A depth of 0 or less takes the position's own depth.
        const int searchDepth = depth > 0 ? depth : p.depth;
        printLine("");
        printLine(RULE);
        printLine("Pos. " + intToText(i + 1) + "/" + intToText(count) + "  " + p.fen +
                  "  depth : " + intToText(searchDepth));
        printLine(RULE);
        const std::uint32_t start = tickCount();
        std::string reset = "reset";
        // Resetting first means each search starts from the state "reset" leaves, not from
        // whatever the previous position's search left behind.
        handleReset(engine, reset);
        std::string position = std::string("position fen ") + p.fen;
        handlePosition(engine, position);
        std::string go = "go depth " + intToText(searchDepth);
        handleGo(engine, go);
        const std::uint32_t end = tickCount();
        // Reads the statistics right after handleGo returns, which relies on "go" having finished
        // its search by then.
        results.push_back({engine.searchStats.nodes, end - start,
                           static_cast<Move>(engine.searchStats.bestMove),
                           engine.searchStats.score});
    }

    // 3-4. The title and the table header.
    printLine("\nBenchmark results for " + buildEngineName() + "\n");
    printLine(SEPARATOR);
    printLine(" #          nodes           time      move    score  solved");
    printLine(SEPARATOR);

    // 5. One row per position.
    std::uint64_t totalNodes = 0;
    int solved = 0;
    for (int i = 0; i < count; ++i) {
        const BenchResult &r = results[i];
        const bool isSolved = benchMoveSolves(r.move, suite[i].expected);
        // The bool adds 1 or 0.
        solved += isSolved;
        totalNodes += r.nodes;
        printLine(" #  " + groupedNumberRight(i + 1, 2) + "   " +
                  groupedNumberRight(static_cast<std::int64_t>(r.nodes), 11) + "     " +
                  groupedNumberRight(r.ms, 7) + " ms   " + padRight(moveToShortSan(r.move), 5) +
                  "  " + groupedNumberRight(r.score, 6) + "     " + (isSolved ? "Yes" : "No "));
    }

    // 6. Totals; nodes per second over the whole run.
    const std::uint32_t elapsed = tickCount() - runStart;
    // The + 1 keeps the division defined when elapsed is 0 ms. Example: 3,000,000 nodes in 1,499
    // ms gives 3,000,000,000 / 1,500 = 2,000,000 nps. Elapsed covers the whole run, including
    // resets and printing.
    const std::uint64_t nps = totalNodes * 1000 / (static_cast<std::uint64_t>(elapsed) + 1);
    printLine(SEPARATOR);
    printLine(" Total   " + groupedNumberRight(static_cast<std::int64_t>(totalNodes), 11) +
              "     " + groupedNumberRight(elapsed, 7) + " ms  " +
              groupedNumberRight(static_cast<std::int64_t>(nps), 10) + " nps  " +
              groupedNumberRight(solved, 3) + "/" + twoDigitText(count));
    printLine(SEPARATOR);
}

void handleBench(Engine &engine, std::string &) {
    // Depth 0 makes every position use its own depth from the suite.
    runBench(engine, BenchSuite, BENCH_POSITION_COUNT, 0);
}

} // namespace zel
