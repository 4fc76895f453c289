// Speed of the draw recognisers beside a normal evaluation of the same positions. Measured, never
// asserted: run with --gtest_also_run_disabled_tests --gtest_filter='*RecogniserSpeed*'.
#include "recogniser_fixture.h"

#include <chrono>
#include <cstdio>

namespace zel {
namespace {

// Times each draw recogniser against one evaluation of the same random positions of a material
// signature and prints the means and the share of drawn verdicts. measure places the men with
// loadRandom, keeping only positions that accept approves, times one evaluate call, then times
// REPEATS recogniser calls on that same context. The fixed seed makes a given men list produce the
// same positions on every run.
class RecogniserSpeedTest : public RecogniserTest {
  protected:
    // Mean nanoseconds of one recogniser call and of one evaluation (each
    // position new to the evaluation cache) over random positions of the men.
    static void measure(const char *name, const std::vector<RandomMan> &men, VerdictOf recognise,
                        const std::function<bool(const int *)> &accept = nullptr) {
        using Clock = std::chrono::steady_clock;
        constexpr int POSITIONS = 2000;
        constexpr int REPEATS = 200;
        std::mt19937 random(7);
        double recogniserNs = 0, evaluateNs = 0;
        int draws = 0;
        for (int n = 0; n < POSITIONS; ++n) {
            loadRandom(men, random, accept);
            const auto evaluateStart = Clock::now();
            // volatile keeps the score stored, so the evaluation's work cannot be dropped as
            // unused.
            volatile int score = evaluator->evaluate();
            (void)score;
            evaluateNs +=
                std::chrono::duration<double, std::nano>(Clock::now() - evaluateStart).count();
            const auto start = Clock::now();
            // A single recogniser call is repeated so each sample spans a longer interval; the
            // printed mean divides by POSITIONS * REPEATS, 400000 calls.
            for (int i = 0; i < REPEATS; ++i)
                draws += recognise(context()).draw ? 1 : 0;
            recogniserNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        }
        // The evaluation runs once per position, so its mean divides by POSITIONS alone.
        std::printf("%-8s recogniser %6.1f ns   evaluate %7.1f ns   drawn %5.1f%%\n", name,
                    recogniserNs / (POSITIONS * REPEATS), evaluateNs / POSITIONS,
                    100.0 * draws / (POSITIONS * REPEATS));
    }
};

TEST_F(RecogniserSpeedTest, DISABLED_MeanTimes) {
    const Bitboard rookFiles = FILE_A | FILE_H;
    measure("KPPKP", {{W_KING}, {W_PAWN}, {W_PAWN}, {B_KING}, {B_PAWN}}, &kppkpVerdict);
    // squares follows the men list: index 3 is the first White pawn and 2 the Black pawn, so the
    // White pawn stands one rank below the Black pawn, e.g. 24 under 32.
    measure("KPPKP/b", {{W_KING}, {B_KING}, {B_PAWN, rookFiles}, {W_PAWN}, {W_PAWN}}, &kppkpVerdict,
            [](const int *squares) { return squares[3] == squares[2] - 8; });
    measure("KBPKP", {{W_KING}, {W_BISHOP}, {W_PAWN, rookFiles}, {B_KING}, {B_PAWN}},
            &kbpkpVerdict);
    measure("KNKP", {{W_KING}, {W_PAWN}, {B_KING}, {B_KNIGHT}}, &knkpVerdict);
    measure("KBKP", {{W_KING}, {W_PAWN}, {B_KING}, {B_BISHOP}}, &kbkpVerdict);
    measure("KBPK", {{W_KING}, {W_BISHOP}, {W_PAWN, rookFiles}, {B_KING}}, &kbpkVerdict);
    // The two-pawn case goes through the same kbpkVerdict, with both pawns given FILE_A.
    measure("KBPPK", {{W_KING}, {W_BISHOP}, {W_PAWN, FILE_A}, {W_PAWN, FILE_A}, {B_KING}},
            &kbpkVerdict);
    measure("KRKN", {{W_KING}, {W_ROOK}, {B_KING}, {B_KNIGHT}}, &krknVerdict);
    measure("KRKB", {{W_KING}, {W_ROOK}, {B_KING}, {B_BISHOP}}, &krkbVerdict);
    measure("KPPKN", {{W_KING}, {W_PAWN}, {W_PAWN}, {B_KING}, {B_KNIGHT}}, &kppknVerdict);
    measure("KPPKB", {{W_KING}, {W_PAWN}, {W_PAWN}, {B_KING}, {B_BISHOP}}, &kppkbVerdict);
}

} // namespace
} // namespace zel
