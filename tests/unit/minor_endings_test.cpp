// Minor-piece endings: two knights against a bare king, bishop and knight
// against a bishop, two bishops against a bishop, two knights against a
// knight or a bishop. Every case is also played colour-flipped and mirrored.
#include "recogniser_test_support.h"

namespace zel {
namespace {

using testing_support::Fingerprint;
using testing_support::RecogniserSuite;
using testing_support::VerdictMethod;

class MinorEndingsTest : public RecogniserSuite {};

TEST_F(MinorEndingsTest, TwoKnightsAgainstABareKing) {
    expectCases(&Evaluator::knnkVerdict, {
                                             // A king on the edge near the stronger king that a
                                             // knight can check at once.
                                             {"8/8/8/N7/8/3K4/5N2/2k5 b - - 0 1", false, "1"},
                                             {"8/2k5/8/K1n5/5n2/8/8/8 w - - 0 1", false, "1"},
                                             {"1K2N3/N7/8/8/2k5/8/8/8 w - - 0 1", true, "2"},
                                             {"K7/8/4k3/8/1N6/5N2/8/8 b - - 0 1", true, "2"},
                                             // In check with a flight square.
                                             {"8/3n4/8/4K3/8/8/3k2n1/8 w - - 0 1", true, "3"},
                                             {"8/8/8/8/2K5/2N5/4k3/2N5 b - - 0 1", true, "3"},
                                             // Mate.
                                             {"4K3/6k1/2n2n2/8/8/8/8/8 w - - 0 1", false, "4"},
                                         });
}

TEST_F(MinorEndingsTest, BishopAndKnightAgainstABishop) {
    expectCases(&Evaluator::kbnkbVerdict,
                {
                    // Not quiet: the side to move attacks a man or is in check.
                    {"8/8/3k3K/2b5/8/8/2n5/6B1 w - - 0 1", false, "1"},
                    {"8/8/3n4/4K3/8/3B4/3k4/5b2 b - - 0 1", false, "1"},
                    // The defending king cornered with the stronger king near.
                    {"8/2B5/5n2/8/8/b1K5/4k3/8 b - - 0 1", false, "3"},
                    {"8/8/8/4n3/8/2b1B3/4k3/2K5 w - - 0 1", false, "3"},
                    // The stronger side to move.
                    {"4K1b1/B7/8/8/2N5/8/4k3/8 w - - 0 1", true, "2.1.1.1.2.1.5"},
                    {"8/7B/8/8/3K3b/3N4/8/3k4 w - - 0 1", true, "2.1.1.1.2.1.5"},
                    {"8/6K1/2k5/8/4N3/3b4/6B1/8 w - - 0 1", false, "2.1.1.1.1.1"},
                    {"8/1K6/8/3n4/8/1B6/8/k6b b - - 0 1", false, "2.1.1.1.1.2.1"},
                    {"2B5/8/8/8/5N2/8/7b/3k1K2 w - - 0 1", false, "2.1.1.1.2.1.1.1"},
                    {"7B/4n1K1/8/5b2/8/8/4k3/8 b - - 0 1", false, "2.1.1.1.2.1.1.2"},
                    {"8/8/3B1K1k/8/8/8/b7/3N4 w - - 0 1", false, "2.1.1.1.2.1.2.1"},
                    {"8/8/8/2n5/2k5/K5b1/8/3B4 b - - 0 1", false, "2.1.1.1.2.1.2.2"},
                    {"1K6/8/8/8/B3N3/8/8/b6k w - - 0 1", false, "2.1.1.1.2.1.3.1.1"},
                    {"5k2/8/b2K4/8/8/8/3B4/2N5 w - - 0 1", false, "2.1.1.1.2.1.3.1.2"},
                    {"8/8/7B/8/4k3/6n1/b5K1/8 b - - 0 1", false, "2.1.1.1.2.1.3.1.3"},
                    {"8/8/8/2n5/8/6k1/8/4bBK1 b - - 0 1", false, "2.1.1.1.2.1.3.2.1"},
                    {"8/5k2/8/5N1b/7B/6K1/8/8 w - - 0 1", false, "2.1.1.1.2.1.3.3"},
                    {"2b5/8/3K4/k7/8/6B1/8/7N w - - 0 1", false, "2.1.1.1.2.1.3.4.1"},
                    {"8/8/4K2b/8/8/6N1/4B3/4k3 w - - 0 1", false, "2.1.1.1.2.1.3.4.2"},
                    // The e1 square behind the defending king on the a5-e1
                    // diagonal is covered by the g3 bishop: a skewer.
                    {"8/8/8/b7/5K2/6BN/3k4/8 w - - 0 1", false, "2.1.1.1.2.1.4.1"},
                    {"8/8/3k4/8/8/Kn3B2/8/1b6 b - - 0 1", false, "2.1.1.1.2.1.4.2.1"},
                    {"8/2N5/8/8/k2K4/2B5/7b/8 w - - 0 1", false, "2.1.1.1.2.1.4.2.2"},
                    {"1b6/4B1k1/8/8/1n6/8/8/1K6 b - - 0 1", false, "2.1.1.1.2.1.4.2.3"},
                    {"8/1k2K3/8/B7/5b2/8/3n4/8 b - - 0 1", false, "2.1.1.1.2.1.4.3.1"},
                    {"8/8/8/5B2/2k5/1n6/8/5b1K b - - 0 1", false, "2.1.1.1.2.1.4.4.1.1"},
                    {"4B3/7b/8/8/3k4/8/8/3n2K1 b - - 0 1", false, "2.1.1.1.2.1.4.4.2"},
                    // The defending side to move.
                    {"5K2/8/8/1k4N1/6b1/8/7B/8 b - - 0 1", true, "2.1.2.1.1.3.1.1.1"},
                    {"1Bb5/7K/8/k7/8/8/n7/8 w - - 0 1", true, "2.1.2.1.1.3.1.1.1"},
                    {"4B2b/8/8/7N/8/8/8/4k1K1 b - - 0 1", true, "2.1.2.1.1.3.1.1.2.1"},
                    {"8/1B4k1/8/K7/1N4b1/8/8/8 b - - 0 1", true, "2.1.2.1.1.3.2.1.2"},
                    {"2b2n2/8/4k3/8/8/8/8/1B2K3 w - - 0 1", true, "2.1.2.1.1.3.2.1.2"},
                    {"b7/8/8/8/8/4n3/1K6/3Bk3 w - - 0 1", false, "2.1.2.1.1.1.1"},
                    {"3B2bK/8/8/3k4/8/3N4/8/8 b - - 0 1", false, "2.1.2.1.1.2.1"},
                    // The defending bishop on e1 next to the stronger king, and
                    // a knight check on d5 or f5 forks king and bishop.
                    {"8/4K3/7b/8/8/4n3/4k3/4B3 w - - 0 1", false, "2.1.2.1.1.3.2.1.1"},
                    {"5b2/5K2/5N2/8/5k1B/8/8/8 b - - 0 1", false, "2.1.2.1.1.3.2.1.1"},
                });
}

TEST_F(MinorEndingsTest, TwoBishopsAgainstABishop) {
    expectCases(&Evaluator::kbbkbVerdict,
                {
                    // The defender to move takes a bishop of the split pair:
                    // no quiet test, the capture is the point.
                    {"8/8/8/3B4/2k5/3b4/7K/6B1 b - - 0 1", true, "1.1"},
                    {"5bB1/8/k6B/8/2K5/8/8/8 b - - 0 1", true, "1.2"},
                    // The stronger side to move.
                    {"8/8/2B5/8/2k5/1b6/1K6/3B4 w - - 0 1", false, "2.1.1.1.1"},
                    {"8/7B/8/2K5/8/1B6/1k6/1b6 w - - 0 1", false, "2.1.1.1.2"},
                    {"B7/6K1/7b/6k1/8/8/5B2/8 w - - 0 1", false, "2.1.1.1.3"},
                    {"1k1K4/1b6/8/8/8/8/3B4/5B2 w - - 0 1", false, "2.1.1.1.4"},
                    {"7B/2B5/k7/8/8/8/2b5/3K4 w - - 0 1", false, "2.1.1.2.1"},
                    {"8/8/8/6b1/8/1K3k2/3B4/1B6 w - - 0 1", false, "2.1.1.2.2"},
                    {"5k2/2b5/8/3K4/B3B3/8/8/8 w - - 0 1", false, "2.1.1.2.3"},
                    {"6Bk/8/8/8/8/3Bb1K1/8/8 w - - 0 1", false, "2.1.1.3"},
                    {"b7/8/8/8/8/7k/3B4/6BK w - - 0 1", false, "2.1.1.4"},
                    {"b7/8/B7/5K2/5B2/8/6k1/8 w - - 0 1", false, "2.1.1.5"},
                    {"8/8/3B4/4K3/4B3/4b3/7k/8 w - - 0 1", false, "2.1.1.6"},
                    {"8/2b5/8/8/B4K2/8/5B2/5k2 w - - 0 1", false, "2.1.1.7"},
                    {"5B2/3k1b2/8/8/7B/8/8/4K3 w - - 0 1", true, "2.1.2.1.2.2"},
                    {"8/8/8/b7/5K2/6BB/3k4/8 w - - 0 1", false, "3"},
                    {"5k2/8/b2K4/8/8/8/3B4/2B5 w - - 0 1", false, "3"},
                    {"6K1/8/B7/8/8/8/5k2/B5b1 w - - 0 1", true, "2.1.2.1.2.3.1"},
                    // The defending side to move.
                    {"8/7k/8/8/8/1b6/1B1b4/7K b - - 0 1", true, "2.1.2.1.1"},
                    {"3K4/8/8/1B6/1b6/2b1k3/8/8 b - - 0 1", true, "2.1.2.1.2.1"},
                    {"8/1B4k1/8/K7/1B4b1/8/8/8 b - - 0 1", true, "2.1.2.1.2.2"},
                    {"5b2/5B2/3k4/8/8/1KB5/8/8 b - - 0 1", true, "2.1.2.1.2.4.1"},
                    {"B3K3/7b/6k1/8/7B/8/8/8 b - - 0 1", true, "2.1.2.1.2.4.2"},
                    {"4B3/8/8/8/5B2/6b1/3k2K1/8 b - - 0 1", false, "3"},
                });
}

TEST_F(MinorEndingsTest, TwoKnightsAgainstAKnight) {
    expectCases(&Evaluator::knnknOrKnnkbVerdict,
                {
                    // Both kings off the edge: a draw whatever the rest, even
                    // with the defending king in check.
                    {"8/8/5k2/8/3KN3/8/8/1N4n1 b - - 0 1", true, "1"},
                    {"8/3nk3/3N4/4N3/8/8/2K5/8 w - - 0 1", true, "1"},
                    {"KN5N/8/2k2n2/8/8/8/8/8 b - - 0 1", false, "2.1.1"},
                    {"knK5/8/N7/8/5n2/8/8/8 b - - 0 1", false, "2.1.2"},
                    {"8/8/8/3N4/8/NK6/2n5/3k4 b - - 0 1", false, "2.2"},
                    {"6k1/4K2n/8/5N1N/8/8/8/8 w - - 0 1", false, "2.2"},
                    {"4K2N/8/7k/8/8/8/8/n5N1 b - - 0 1", false, "2.3.1"},
                    {"6n1/7N/8/8/8/N6K/8/7k w - - 0 1", false, "4.1.1"},
                    {"5n1k/8/N7/8/4K1N1/8/8/8 w - - 0 1", false, "4.1.2.1"},
                    {"8/3N3k/8/1n5K/8/8/N7/8 w - - 0 1", false, "4.1.3.1"},
                    {"2K3Nn/k7/8/7N/8/8/8/8 w - - 0 1", false, "4.1.3.2"},
                    {"8/n7/knN5/8/2K5/8/8/8 w - - 0 1", false, "5.1.2.1"},
                    {"8/8/8/8/8/3nk3/8/2NKN3 b - - 0 1", false, "5.1.2.1"},
                    {"2Nk4/4n3/1N6/8/1K6/8/8/8 b - - 0 1", true, "5.1.3.1"},
                    {"N5k1/1N6/8/8/8/3n4/4K3/8 b - - 0 1", true, "5.1.3.2"},
                    {"8/7k/4Kn2/8/4N3/8/1N6/8 b - - 0 1", true, "5.1.3.3"},
                    {"8/8/8/4n3/8/1N5K/8/6Nk b - - 0 1", false, "5.2"},
                    {"3K4/8/8/1N6/1n6/2n1k3/8/8 b - - 0 1", true, "6"},
                    {"5k2/8/n2K4/8/8/8/3N4/2N5 w - - 0 1", true, "6"},
                });
}

TEST_F(MinorEndingsTest, TwoKnightsAgainstABishop) {
    expectCases(&Evaluator::knnknOrKnnkbVerdict,
                {
                    {"8/3bk3/3N4/4N3/8/8/2K5/8 w - - 0 1", true, "1"},
                    {"KN5N/8/2k2b2/8/8/8/8/8 b - - 0 1", false, "3.1.1"},
                    {"2b5/8/8/8/8/7k/7N/N6K b - - 0 1", false, "3.1.2"},
                    {"8/1k6/8/3n1n2/8/8/6B1/7K b - - 0 1", false, "3.2.1"},
                    {"6b1/7N/8/8/8/N6K/8/7k w - - 0 1", false, "4.1.1"},
                    {"7k/8/2b5/8/3N1NK1/8/8/8 w - - 0 1", false, "4.1.2.1"},
                    {"8/3N3k/8/1b5K/8/8/N7/8 w - - 0 1", false, "4.1.3.1"},
                    {"2K3Nb/k7/8/7N/8/8/8/8 w - - 0 1", false, "4.1.3.2"},
                    {"8/5N2/8/N7/8/8/4K1b1/6k1 b - - 0 1", false, "5.1.1.1"},
                    {"8/1N4k1/8/K7/1N4b1/8/8/8 b - - 0 1", true, "5.1.3.1"},
                    {"8/k7/6N1/8/8/2K5/4b2N/8 b - - 0 1", true, "5.1.3.2"},
                    {"8/7k/4Kb2/8/4N3/8/1N6/8 b - - 0 1", true, "5.1.3.3"},
                    {"8/8/8/4b3/8/1N5K/8/6Nk b - - 0 1", false, "5.2"},
                    {"4K1b1/N7/8/8/2N5/8/4k3/8 w - - 0 1", true, "6"},
                });
}

TEST_F(MinorEndingsTest, AnswersMatchColourFlippedAndMirroredTwins) {
    expectSymmetricAnswers(&Evaluator::knnkVerdict, {W_KNIGHT, W_KNIGHT}, {}, 11, 4000);
    expectSymmetricAnswers(&Evaluator::kbnkbVerdict, {W_BISHOP, W_KNIGHT}, {W_BISHOP}, 28, 4000);
    expectSymmetricAnswers(&Evaluator::kbbkbVerdict, {W_BISHOP, W_BISHOP}, {W_BISHOP}, 30, 4000);
    expectSymmetricAnswers(&Evaluator::knnknOrKnnkbVerdict, {W_KNIGHT, W_KNIGHT}, {W_KNIGHT}, 24,
                           4000);
    expectSymmetricAnswers(&Evaluator::knnknOrKnnkbVerdict, {W_KNIGHT, W_KNIGHT}, {W_BISHOP}, 25,
                           4000);
}

// Recorded over 20,000 random positions of each signature: the draws found
// and a hash of the rules that decided, position by position.
TEST_F(MinorEndingsTest, RecordedVerdictsOfRandomPositions) {
    EXPECT_EQ(verdictFingerprint(&Evaluator::knnkVerdict, {W_KNIGHT, W_KNIGHT}, {}, 211, 20000),
              (Fingerprint{19527, 2364462966u}));
    EXPECT_EQ(
        verdictFingerprint(&Evaluator::kbnkbVerdict, {W_BISHOP, W_KNIGHT}, {W_BISHOP}, 228, 20000),
        (Fingerprint{9608, 602715698u}));
    EXPECT_EQ(
        verdictFingerprint(&Evaluator::kbbkbVerdict, {W_BISHOP, W_BISHOP}, {W_BISHOP}, 230, 20000),
        (Fingerprint{14093, 1585174487u}));
    const VerdictMethod twoKnights = &Evaluator::knnknOrKnnkbVerdict;
    EXPECT_EQ(verdictFingerprint(twoKnights, {W_KNIGHT, W_KNIGHT}, {W_KNIGHT}, 224, 20000),
              (Fingerprint{19359, 1277428439u}));
    EXPECT_EQ(verdictFingerprint(twoKnights, {W_KNIGHT, W_KNIGHT}, {W_BISHOP}, 225, 20000),
              (Fingerprint{19396, 2379412237u}));
}

TEST_F(MinorEndingsTest, EvaluationAndSearchDrawTestAgree) {
    expectEvaluationAgrees(&Evaluator::recognizeKNNKDraw, {W_KNIGHT, W_KNIGHT}, {}, 111, 3000);
    expectEvaluationAgrees(&Evaluator::recognizeKBNKBDraw, {W_BISHOP, W_KNIGHT}, {W_BISHOP}, 128,
                           3000);
    expectEvaluationAgrees(&Evaluator::recognizeKBBKBDraw, {W_BISHOP, W_BISHOP}, {W_BISHOP}, 130,
                           3000);
    const auto twoKnights = &Evaluator::recognizeKNNKNOrKNNKBDraw;
    expectEvaluationAgrees(twoKnights, {W_KNIGHT, W_KNIGHT}, {W_KNIGHT}, 124, 3000);
    expectEvaluationAgrees(twoKnights, {W_KNIGHT, W_KNIGHT}, {W_BISHOP}, 125, 3000);
}

} // namespace
} // namespace zel
