// King, bishop and knight against king and knight: the verdict and the
// deciding rule of positions on both sides of the rules, the same for the
// colour-flipped and the mirrored twin, and over random positions.
#include "draw_recogniser_fixture.h"

namespace zel {
namespace {

class KbnknDrawTest : public DrawRecogniserTest {
  protected:
    static DrawVerdict verdict() { return kbnknVerdict(context()); }
    static bool plain() { return kbnknVerdict(context()).draw; }
};

// Positions beside each other differ by one man moved one square, and fall
// on the two sides of a rule.
const RuleCase CASES[] = {
    // Not quiet: the defending knight attacks the bishop; the defending king
    // in check from the bishop.
    {"3n4/5B2/8/4N3/5K2/8/7k/8 b - - 0 1", false, "0"},
    {"7N/8/8/1n6/3k4/8/1B6/4K3 b - - 0 1", false, "0"},
    // The defending king in the corner with the stronger king near.
    {"k7/7N/2K5/8/6B1/8/2n5/8 b - - 0 1", false, "1"},
    {"1B6/8/8/8/N3K1k1/8/8/7n w - - 0 1", false, "2"},
    // Free king and knight, defender to move; with the stronger side to move
    // the same placement is drawn only near the end of the list.
    {"7N/8/8/1n6/3k4/1B6/8/4K3 b - - 0 1", true, "3.1.1.1"},
    {"7N/8/8/1n6/3k4/1B6/8/4K3 w - - 0 1", true, "40"},
    {"4k3/8/K7/8/8/2n5/5B2/N7 w - - 0 1", true, "4.1.1.1.1"},
    {"8/8/1n6/8/3N4/8/6B1/1k2K3 w - - 0 1", false, "5"},
    {"8/3k4/8/3K4/8/1B5n/8/7N w - - 0 1", false, "6.1"},
    {"8/3B4/2K5/k7/5n2/8/1N6/8 b - - 0 1", false, "6.2.1"},
    {"8/2KB4/8/k7/5n2/8/1N6/8 b - - 0 1", true, "7.38"},
    {"2B5/5n2/6K1/8/1N5k/8/8/8 b - - 0 1", false, "6.2.2"},
    {"2B5/5n1K/8/8/1N5k/8/8/8 b - - 0 1", true, "7.20"},
    {"8/8/3B4/n7/8/2K5/8/4k1N1 w - - 0 1", false, "6.3"},
    // Defender to move: the traps of rule 7 and its draws.
    {"7k/2K5/5n2/1N6/3B4/8/8/8 b - - 0 1", false, "7.1"},
    {"7k/2K5/5n2/1N6/2B5/8/8/8 b - - 0 1", true, "7.38"},
    {"8/8/1k5n/8/2B4N/7K/8/8 b - - 0 1", false, "7.3"},
    {"8/8/1k4B1/8/8/6K1/8/1N4n1 b - - 0 1", false, "7.5.1"},
    {"8/8/1k4B1/8/7K/8/8/1N4n1 b - - 0 1", true, "7.20"},
    {"1B6/2n5/5N2/8/8/1k6/8/3K4 b - - 0 1", false, "7.10"},
    {"1B6/2n5/5N2/8/8/1k6/8/4K3 b - - 0 1", true, "7.20"},
    {"k7/8/8/8/8/K6N/8/1B5n b - - 0 1", false, "7.11.6.3"},
    {"k7/8/8/8/8/K6N/8/2B4n b - - 0 1", true, "7.20"},
    {"8/7K/k7/8/3N1B2/8/8/6n1 b - - 0 1", false, "7.12.4.1"},
    {"8/7K/k7/8/3N1B2/8/5n2/8 b - - 0 1", true, "3.1.1.1"},
    {"8/3k4/8/8/3K3B/8/7n/4N3 b - - 0 1", false, "7.40"},
    {"8/3k4/8/8/3K3B/6n1/8/4N3 b - - 0 1", true, "7.54"},
    {"1B6/8/7N/3Kn3/8/8/1k6/8 b - - 0 1", false, "7.41"},
    {"1B6/8/7N/3Kn3/8/2k5/8/8 b - - 0 1", true, "7.56"},
    {"5B2/n1N5/8/4K3/8/8/3k4/8 b - - 0 1", false, "7.42.1"},
    {"5B2/2N5/1n6/4K3/8/8/3k4/8 b - - 0 1", true, "3.1.1.1"},
    {"8/8/8/6k1/3N4/2K5/8/4B2n b - - 0 1", false, "7.43.1.1"},
    {"8/8/8/6k1/3N4/2K5/8/5B1n b - - 0 1", true, "7.54"},
    {"7n/8/8/8/3B4/2K3k1/8/2N5 b - - 0 1", false, "7.43.2.1"},
    {"7n/8/8/8/3B4/1K4k1/8/2N5 b - - 0 1", true, "7.38"},
    {"8/8/2nK4/6B1/8/8/4k1N1/8 b - - 0 1", false, "7.44.1"},
    {"8/8/2nK4/5B2/8/8/4k1N1/8 b - - 0 1", true, "3.1.1.1"},
    {"8/8/2K5/5k2/8/1n6/2N5/1B6 b - - 0 1", false, "7.45.1"},
    {"8/8/2K5/5k2/2n5/8/2N5/1B6 b - - 0 1", true, "7.54"},
    {"8/8/3k1N1B/8/2K5/8/8/4n3 b - - 0 1", false, "7.46.1"},
    {"8/8/3k1N1B/8/1K6/8/8/4n3 b - - 0 1", true, "7.38"},
    {"8/1B6/1n3K2/1N6/8/8/8/k7 b - - 0 1", false, "7.47.1"},
    {"8/1B6/1nN2K2/8/8/8/8/k7 b - - 0 1", true, "7.54"},
    {"8/2k5/8/8/2Kn4/8/5N2/6B1 b - - 0 1", false, "7.48"},
    {"8/2k5/8/8/2Kn4/8/5N2/7B b - - 0 1", true, "3.1.1.1"},
    {"1k3BN1/8/8/8/1n1K4/8/8/8 b - - 0 1", false, "7.49"},
    {"8/6B1/8/1n6/2N1K3/8/8/5k2 b - - 0 1", false, "7.50.1.1"},
    {"8/6B1/8/1n6/1N2K3/8/8/5k2 b - - 0 1", true, "7.54"},
    {"B7/4n3/1N5k/4K3/8/8/8/8 b - - 0 1", false, "7.51"},
    {"8/k7/8/8/8/n3KN2/3B4/8 b - - 0 1", false, "7.52"},
    {"8/8/k3N3/1n1K4/8/8/8/6B1 b - - 0 1", false, "7.53"},
    {"8/8/k3N3/n2K4/8/8/8/6B1 b - - 0 1", true, "7.54"},
    {"8/1n6/2k5/5B2/5K2/4N3/8/8 b - - 0 1", true, "7.55.1"},
    {"8/1n6/2k5/5B2/5K2/5N2/8/8 b - - 0 1", false, "7.55.2"},
    {"8/1n6/5K2/8/8/2N2k2/8/2B5 b - - 0 1", true, "7.55.3"},
    {"4N3/8/5K2/8/8/2nB1k2/8/8 b - - 0 1", true, "7.56"},
    // The stronger side to move.
    {"6NB/1k6/8/8/8/8/7K/4n3 w - - 0 1", false, "8"},
    {"6NB/1k6/8/8/8/8/3n3K/8 w - - 0 1", true, "40"},
    {"8/2K5/4N3/8/2B5/5n2/8/7k w - - 0 1", false, "9"},
    {"8/2K5/4N3/8/2B5/5n2/8/6k1 w - - 0 1", true, "45.2.1"},
    {"6N1/5k2/8/8/7n/2B5/4K3/8 w - - 0 1", false, "19.4.1.1"},
    {"6N1/5k2/8/8/7n/2B5/3K4/8 w - - 0 1", true, "45.2.1"},
    {"8/8/8/2B1N1k1/2K5/8/8/4n3 w - - 0 1", false, "19.5.1"},
    {"8/5B2/8/8/8/2K4N/8/5k1n w - - 0 1", false, "19.6.2.1"},
    {"8/5B2/8/8/8/1K5N/8/5k1n w - - 0 1", true, "45.2.1"},
    {"8/8/8/K4N2/6k1/2B5/4n3/8 w - - 0 1", false, "20.4"},
    {"8/8/8/K4N2/6k1/2B5/5n2/8 w - - 0 1", true, "4.1.1.1.1"},
    {"N7/8/6B1/8/8/K1n5/8/6k1 w - - 0 1", false, "37"},
    {"N7/8/6B1/8/8/K1n5/8/5k2 w - - 0 1", true, "40"},
    {"8/8/1n6/6kN/8/2K5/8/4B3 w - - 0 1", false, "41.1.1"},
    {"8/8/1n6/6kN/8/8/2K5/4B3 w - - 0 1", true, "45.2.1"},
    {"4B3/8/6K1/8/4N3/5n2/k7/8 w - - 0 1", false, "41.1.2"},
    {"4B3/8/6K1/8/4N3/5n2/1k6/8 w - - 0 1", true, "45.2.1"},
    {"8/3K1n2/8/8/8/6k1/3N4/1B6 w - - 0 1", false, "41.2"},
    {"8/3K1n2/8/8/6k1/8/3N4/1B6 w - - 0 1", true, "45.2.1"},
    {"4k3/8/2N2BK1/8/8/3n4/8/8 w - - 0 1", false, "42.1"},
    {"4k3/8/2N2BK1/8/4n3/8/8/8 w - - 0 1", true, "45.2.1"},
    {"8/8/8/3k4/8/5K2/7B/2n2N2 w - - 0 1", false, "42.2"},
    {"8/8/8/3k4/8/5K2/2n4B/5N2 w - - 0 1", true, "45.2.3.2.1"},
    {"1k6/8/8/3n4/8/1K6/8/3N2B1 w - - 0 1", false, "42.3.1"},
    {"1k6/8/8/3n4/8/1K6/8/3N1B2 w - - 0 1", true, "45.2.1"},
    {"8/8/8/1n5B/8/4K3/N1k5/8 w - - 0 1", false, "43.1"},
    {"8/8/8/1n5B/8/4K3/1Nk5/8 w - - 0 1", true, "45.2.3.2.1"},
    {"B2Nn3/8/8/8/3k4/8/3K4/8 w - - 0 1", false, "44.1"},
    {"B2Nn3/8/8/8/3k4/8/4K3/8 w - - 0 1", true, "45.2.1"},
    {"8/8/1B5k/3n4/N7/5K2/8/8 w - - 0 1", false, "45.1"},
    {"8/8/1B5k/3n4/N7/8/5K2/8 w - - 0 1", true, "45.2.1"},
    {"8/8/8/2n1K3/8/5N1k/8/B7 w - - 0 1", false, "45.2.2.1"},
    {"8/8/4K3/4B3/k3n3/8/8/2N5 w - - 0 1", false, "45.2.2.2"},
    {"8/8/4K3/1k2B3/4n3/8/8/2N5 w - - 0 1", true, "45.2.3.2.1"},
    {"8/8/3K4/8/kB3n2/8/8/4N3 w - - 0 1", false, "45.2.2.3"},
    {"8/8/3K4/8/kB3n2/8/8/5N2 w - - 0 1", true, "45.2.3.2.1"},
    {"8/8/5K2/5B2/1k3N2/5n2/8/8 w - - 0 1", false, "45.2.3.1.1"},
    {"8/8/5K2/5B2/5N2/1k3n2/8/8 w - - 0 1", true, "45.2.3.2.1"},
    {"5B2/8/1n6/1k3N2/3K4/8/8/8 w - - 0 1", true, "45.2.3.2.2"},
    {"3B4/8/8/2NK4/6k1/7n/8/8 w - - 0 1", true, "45.2.3.2.3"},
    {"5B2/8/1n6/8/4K3/8/1k6/2N5 w - - 0 1", true, "45.2.3.2.4"},
    {"8/8/8/n3K3/6B1/8/2k5/1N6 w - - 0 1", true, "45.2.3.2.5"},
    {"8/8/8/n3K3/6B1/8/1Nk5/8 w - - 0 1", false, "45.2.3.2.6"},
    {"8/4B3/4K3/n7/3N4/8/8/1k6 w - - 0 1", false, "46"},
    {"8/4B3/4K3/n7/3N4/8/1k6/8 w - - 0 1", true, "45.2.3.2.1"},
};

TEST_F(KbnknDrawTest, RuleTableWithBothColoursAndBothWings) {
    expectRuleTable(CASES, verdict, plain);
}

// The defending king and knight on the h-file with the stronger king, bishop
// and knight close by: no draw. Only the answer is fixed here; the list
// decides it late.
TEST_F(KbnknDrawTest, TrappedKnightOnTheRimIsNoDraw) {
    const std::string example = "8/8/8/2N1K1B1/8/7k/7n/8 w - - 0 1";
    for (const std::string &fen : {example, flippedFen(example), mirroredFen(example)}) {
        load(fen);
        EXPECT_FALSE(kbnknVerdict(context()).draw) << fen;
    }
}

// Random positions of the signature answer as their colour-flipped twin and
// their mirror image, rule for rule.
TEST_F(KbnknDrawTest, SymmetrySweep) {
    std::mt19937 rng(20261214);
    int draws = 0;
    for (int i = 0; i < 4000; ++i) {
        loadRandomPosition(rng, {W_BISHOP, W_KNIGHT, B_KNIGHT});
        if (rng() & 1) board->flipBoard();
        draws += plain();
        expectTwinsAgree(verdict);
    }
    // The sweep meets both answers.
    EXPECT_GT(draws, 0);
    EXPECT_LT(draws, 4000);
}

TEST_F(KbnknDrawTest, SanitizerSweep) {
    sweepThroughEvaluation(19, {W_BISHOP, W_KNIGHT, B_KNIGHT}, 3000,
                           [] { return kbnknVerdict(context()).draw; });
}

} // namespace
} // namespace zel
