// King, bishop and knight against king and knight: the verdict and the
// deciding rule of positions on both sides of the rules, the same for the
// colour-flipped and the mirrored twin, and over random positions.
#include "recogniser_fixture.h"

namespace zel {
namespace {

class KbnknDrawTest : public RecogniserTest {
  protected:
    // The men of the signature, kings included.
    static std::vector<RandomMan> men() {
        return {{W_KING}, {W_BISHOP}, {W_KNIGHT}, {B_KING}, {B_KNIGHT}};
    }
};

// Positions beside each other differ by one man moved one square, and fall
// on the two sides of a rule.
const RuleCase CASES[] = {
    // Not quiet: the defending knight attacks the bishop; the defending king
    // in check from the bishop.
    {"nd8 Bf7 Ne5 Kf4 kh2", 'b', false, "0", 0},
    {"Nh8 nb5 kd4 Bb2 Ke1", 'b', false, "0", 0},
    // The defending king in the corner with the stronger king near.
    {"ka8 Nh7 Kc6 Bg4 nc2", 'b', false, "1", 0},
    {"Bb8 Na4 Ke4 kg4 nh1", 'w', false, "2", 0},
    // Free king and knight, defender to move; with the stronger side to move
    // the same placement is drawn only near the end of the list.
    {"Nh8 nb5 kd4 Bb3 Ke1", 'b', true, "3.1.1.1", 0},
    {"Nh8 nb5 kd4 Bb3 Ke1", 'w', true, "40", 0},
    {"ke8 Ka6 nc3 Bf2 Na1", 'w', true, "4.1.1.1.1", 0},
    {"nb6 Nd4 Bg2 kb1 Ke1", 'w', false, "5", 0},
    {"kd7 Kd5 Bb3 nh3 Nh1", 'w', false, "6.1", 0},
    {"Bd7 Kc6 ka5 nf4 Nb2", 'b', false, "6.2.1", 0},
    {"Kc7 Bd7 ka5 nf4 Nb2", 'b', true, "7.38", 0},
    {"Bc8 nf7 Kg6 Nb4 kh4", 'b', false, "6.2.2", 0},
    {"Bc8 nf7 Kh7 Nb4 kh4", 'b', true, "7.20", 0},
    {"Bd6 na5 Kc3 ke1 Ng1", 'w', false, "6.3", 0},
    // Defender to move: the traps of rule 7 and its draws.
    {"kh8 Kc7 nf6 Nb5 Bd4", 'b', false, "7.1", 0},
    {"kh8 Kc7 nf6 Nb5 Bc4", 'b', true, "7.38", 0},
    {"kb6 nh6 Bc4 Nh4 Kh3", 'b', false, "7.3", 0},
    {"kb6 Bg6 Kg3 Nb1 ng1", 'b', false, "7.5.1", 0},
    {"kb6 Bg6 Kh4 Nb1 ng1", 'b', true, "7.20", 0},
    {"Bb8 nc7 Nf6 kb3 Kd1", 'b', false, "7.10", 0},
    {"Bb8 nc7 Nf6 kb3 Ke1", 'b', true, "7.20", 0},
    {"ka8 Ka3 Nh3 Bb1 nh1", 'b', false, "7.11.6.3", 0},
    {"ka8 Ka3 Nh3 Bc1 nh1", 'b', true, "7.20", 0},
    {"Kh7 ka6 Nd4 Bf4 ng1", 'b', false, "7.12.4.1", 0},
    {"Kh7 ka6 Nd4 Bf4 nf2", 'b', true, "3.1.1.1", 0},
    {"kd7 Kd4 Bh4 nh2 Ne1", 'b', false, "7.40", 0},
    {"kd7 Kd4 Bh4 ng3 Ne1", 'b', true, "7.54", 0},
    {"Bb8 Nh6 Kd5 ne5 kb2", 'b', false, "7.41", 0},
    {"Bb8 Nh6 Kd5 ne5 kc3", 'b', true, "7.56", 0},
    {"Bf8 na7 Nc7 Ke5 kd2", 'b', false, "7.42.1", 0},
    {"Bf8 Nc7 nb6 Ke5 kd2", 'b', true, "3.1.1.1", 0},
    {"kg5 Nd4 Kc3 Be1 nh1", 'b', false, "7.43.1.1", 0},
    {"kg5 Nd4 Kc3 Bf1 nh1", 'b', true, "7.54", 0},
    {"nh8 Bd4 Kc3 kg3 Nc1", 'b', false, "7.43.2.1", 0},
    {"nh8 Bd4 Kb3 kg3 Nc1", 'b', true, "7.38", 0},
    {"nc6 Kd6 Bg5 ke2 Ng2", 'b', false, "7.44.1", 0},
    {"nc6 Kd6 Bf5 ke2 Ng2", 'b', true, "3.1.1.1", 0},
    {"Kc6 kf5 nb3 Nc2 Bb1", 'b', false, "7.45.1", 0},
    {"Kc6 kf5 nc4 Nc2 Bb1", 'b', true, "7.54", 0},
    {"kd6 Nf6 Bh6 Kc4 ne1", 'b', false, "7.46.1", 0},
    {"kd6 Nf6 Bh6 Kb4 ne1", 'b', true, "7.38", 0},
    {"Bb7 nb6 Kf6 Nb5 ka1", 'b', false, "7.47.1", 0},
    {"Bb7 nb6 Nc6 Kf6 ka1", 'b', true, "7.54", 0},
    {"kc7 Kc4 nd4 Nf2 Bg1", 'b', false, "7.48", 0},
    {"kc7 Kc4 nd4 Nf2 Bh1", 'b', true, "3.1.1.1", 0},
    {"kb8 Bf8 Ng8 nb4 Kd4", 'b', false, "7.49", 0},
    {"Bg7 nb5 Nc4 Ke4 kf1", 'b', false, "7.50.1.1", 0},
    {"Bg7 nb5 Nb4 Ke4 kf1", 'b', true, "7.54", 0},
    {"Ba8 ne7 Nb6 kh6 Ke5", 'b', false, "7.51", 0},
    {"ka7 na3 Ke3 Nf3 Bd2", 'b', false, "7.52", 0},
    {"ka6 Ne6 nb5 Kd5 Bg1", 'b', false, "7.53", 0},
    {"ka6 Ne6 na5 Kd5 Bg1", 'b', true, "7.54", 0},
    {"nb7 kc6 Bf5 Kf4 Ne3", 'b', true, "7.55.1", 0},
    {"nb7 kc6 Bf5 Kf4 Nf3", 'b', false, "7.55.2", 0},
    {"nb7 Kf6 Nc3 kf3 Bc1", 'b', true, "7.55.3", 0},
    {"Ne8 Kf6 nc3 Bd3 kf3", 'b', true, "7.56", 0},
    // The stronger side to move.
    {"Ng8 Bh8 kb7 Kh2 ne1", 'w', false, "8", 0},
    {"Ng8 Bh8 kb7 nd2 Kh2", 'w', true, "40", 0},
    {"Kc7 Ne6 Bc4 nf3 kh1", 'w', false, "9", 0},
    {"Kc7 Ne6 Bc4 nf3 kg1", 'w', true, "45.2.1", 0},
    {"Ng8 kf7 nh4 Bc3 Ke2", 'w', false, "19.4.1.1", 0},
    {"Ng8 kf7 nh4 Bc3 Kd2", 'w', true, "45.2.1", 0},
    {"Bc5 Ne5 kg5 Kc4 ne1", 'w', false, "19.5.1", 0},
    {"Bf7 Kc3 Nh3 kf1 nh1", 'w', false, "19.6.2.1", 0},
    {"Bf7 Kb3 Nh3 kf1 nh1", 'w', true, "45.2.1", 0},
    {"Ka5 Nf5 kg4 Bc3 ne2", 'w', false, "20.4", 0},
    {"Ka5 Nf5 kg4 Bc3 nf2", 'w', true, "4.1.1.1.1", 0},
    {"Na8 Bg6 Ka3 nc3 kg1", 'w', false, "37", 0},
    {"Na8 Bg6 Ka3 nc3 kf1", 'w', true, "40", 0},
    {"nb6 kg5 Nh5 Kc3 Be1", 'w', false, "41.1.1", 0},
    {"nb6 kg5 Nh5 Kc2 Be1", 'w', true, "45.2.1", 0},
    {"Be8 Kg6 Ne4 nf3 ka2", 'w', false, "41.1.2", 0},
    {"Be8 Kg6 Ne4 nf3 kb2", 'w', true, "45.2.1", 0},
    {"Kd7 nf7 kg3 Nd2 Bb1", 'w', false, "41.2", 0},
    {"Kd7 nf7 kg4 Nd2 Bb1", 'w', true, "45.2.1", 0},
    {"ke8 Nc6 Bf6 Kg6 nd3", 'w', false, "42.1", 0},
    {"ke8 Nc6 Bf6 Kg6 ne4", 'w', true, "45.2.1", 0},
    {"kd5 Kf3 Bh2 nc1 Nf1", 'w', false, "42.2", 0},
    {"kd5 Kf3 nc2 Bh2 Nf1", 'w', true, "45.2.3.2.1", 0},
    {"kb8 nd5 Kb3 Nd1 Bg1", 'w', false, "42.3.1", 0},
    {"kb8 nd5 Kb3 Nd1 Bf1", 'w', true, "45.2.1", 0},
    {"nb5 Bh5 Ke3 Na2 kc2", 'w', false, "43.1", 0},
    {"nb5 Bh5 Ke3 Nb2 kc2", 'w', true, "45.2.3.2.1", 0},
    {"Ba8 Nd8 ne8 kd4 Kd2", 'w', false, "44.1", 0},
    {"Ba8 Nd8 ne8 kd4 Ke2", 'w', true, "45.2.1", 0},
    {"Bb6 kh6 nd5 Na4 Kf3", 'w', false, "45.1", 0},
    {"Bb6 kh6 nd5 Na4 Kf2", 'w', true, "45.2.1", 0},
    {"nc5 Ke5 Nf3 kh3 Ba1", 'w', false, "45.2.2.1", 0},
    {"Ke6 Be5 ka4 ne4 Nc1", 'w', false, "45.2.2.2", 0},
    {"Ke6 kb5 Be5 ne4 Nc1", 'w', true, "45.2.3.2.1", 0},
    {"Kd6 ka4 Bb4 nf4 Ne1", 'w', false, "45.2.2.3", 0},
    {"Kd6 ka4 Bb4 nf4 Nf1", 'w', true, "45.2.3.2.1", 0},
    {"Kf6 Bf5 kb4 Nf4 nf3", 'w', false, "45.2.3.1.1", 0},
    {"Kf6 Bf5 Nf4 kb3 nf3", 'w', true, "45.2.3.2.1", 0},
    {"Bf8 nb6 kb5 Nf5 Kd4", 'w', true, "45.2.3.2.2", 0},
    {"Bd8 Nc5 Kd5 kg4 nh3", 'w', true, "45.2.3.2.3", 0},
    {"Bf8 nb6 Ke4 kb2 Nc1", 'w', true, "45.2.3.2.4", 0},
    {"na5 Ke5 Bg4 kc2 Nb1", 'w', true, "45.2.3.2.5", 0},
    {"na5 Ke5 Bg4 Nb2 kc2", 'w', false, "45.2.3.2.6", 0},
    {"Be7 Ke6 na5 Nd4 kb1", 'w', false, "46", 0},
    {"Be7 Ke6 na5 Nd4 kb2", 'w', true, "45.2.3.2.1", 0},
};

TEST_F(KbnknDrawTest, RuleTableWithBothColoursAndBothWings) {
    expectCases(&kbnknVerdict, CASES);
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
    const int draws = sweepSymmetry(men(), KBNKN, &kbnknVerdict, 4000, 20261214);
    // The sweep meets both answers.
    EXPECT_GT(draws, 0);
    EXPECT_LT(draws, 4000);
}

TEST_F(KbnknDrawTest, SanitizerSweep) {
    sweepThroughEvaluation(men(), &kbnknVerdict, 3000, 19);
}

} // namespace
} // namespace zel
