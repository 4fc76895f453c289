// Minor-piece endings: two knights against a bare king, bishop and knight
// against a bishop, two bishops against a bishop, two knights against a
// knight or a bishop. Every case is also played colour-flipped and mirrored.
#include "recogniser_fixture.h"

namespace zel {
namespace {

// Extends the shared recogniser fixture with one lookup from endgame id to the men that the random
// sweep and the fingerprint test place. The case tests below give their positions directly and
// never call it.
class MinorEndingsTest : public RecogniserTest {
  protected:
    // Each list is a function-local static built once on first use, so the returned reference
    // stays valid for the whole run and both random tests get the same object for the same id.
    // Each list puts the two kings first, then the white pair of minors, then the black minor if
    // there is one.
    static const std::vector<RandomMan> &men(int endgameId) {
        // No defending piece here: four men, two white knights against the lone black king.
        static const std::vector<RandomMan> knnk{{W_KING}, {B_KING}, {W_KNIGHT}, {W_KNIGHT}};
        static const std::vector<RandomMan> kbnkb{
            {W_KING}, {B_KING}, {W_BISHOP}, {W_KNIGHT}, {B_BISHOP}};
        static const std::vector<RandomMan> kbbkb{
            {W_KING}, {B_KING}, {W_BISHOP}, {W_BISHOP}, {B_BISHOP}};
        static const std::vector<RandomMan> knnkn{
            {W_KING}, {B_KING}, {W_KNIGHT}, {W_KNIGHT}, {B_KNIGHT}};
        static const std::vector<RandomMan> knnkb{
            {W_KING}, {B_KING}, {W_KNIGHT}, {W_KNIGHT}, {B_BISHOP}};
        // In every list white holds the pair. Both random tests receive only these white-stronger
        // lists.
        switch (endgameId) {
        case KNNK:
            return knnk;
        case KBNKB:
            return kbnkb;
        case KBBKB:
            return kbbkb;
        case KNNKN:
            return knnkn;
        // Any id not matched above, KNNKB included, lands here, so an id outside these five still
        // yields the two knights against a bishop list instead of failing.
        default:
            return knnkb;
        }
    }
};

// The cases put the knights on white and on black, with either side to move, so knnkVerdict cannot
// assume which colour holds the pair. The mate case expects false with code 4.
TEST_F(MinorEndingsTest, TwoKnightsAgainstABareKing) {
    // Each tuple holds the position, the side to move, whether a draw is expected, the expected
    // rule code and a last field that is 0 in every case of this file.
    expectCases(&knnkVerdict, {
                                  // A king on the edge near the stronger king that a
                                  // knight can check at once.
                                  {"Kd3 Nf2 Na5 kc1", 'b', false, 1, 0},
                                  {"Ka5 kc7 nf4 nc5", 'w', false, 1, 0},
                                  {"Kb8 Na7 Ne8 kc4", 'w', true, 2, 0},
                                  {"Ka8 Nf3 Nb4 ke6", 'b', true, 2, 0},
                                  // In check with a flight square.
                                  {"Ke5 kd2 ng2 nd7", 'w', true, 3, 0},
                                  {"Kc4 Nc1 Nc3 ke2", 'b', true, 3, 0},
                                  // Mate.
                                  {"Ke8 kg7 nc6 nf6", 'w', false, 4, 0},
                              });
}

// The rule codes here run to nine or ten digits. Each tuple pins one exact code, so renumbering a
// branch of kbnkbVerdict means editing every case that reaches it. The same code can be reached
// with either colour stronger: 212113111 is expected for "Kf8 Bh2 Ng5 kb5 bg4" with black to move
// and for "Kh7 Bb8 ka5 bc8 na2" with white to move.
TEST_F(MinorEndingsTest, BishopAndKnightAgainstABishop) {
    // The first four cases expect no draw under codes 1 and 3 before any of the longer codes
    // applies.
    expectCases(&kbnkbVerdict, {
                                   // Not quiet: the side to move attacks a man or is in check.
                                   {"Kh6 Bg1 kd6 bc5 nc2", 'w', false, 1, 0},
                                   {"Ke5 Bd3 kd2 bf1 nd6", 'b', false, 1, 0},
                                   // The defending king cornered with the stronger king near.
                                   {"Kc3 Bc7 ke2 ba3 nf6", 'b', false, 3, 0},
                                   {"Kc1 Be3 ke2 bc3 ne5", 'w', false, 3, 0},
                                   // The stronger side to move.
                                   {"Ke8 Ba7 Nc4 ke2 bg8", 'w', true, 2111215, 0},
                                   {"Kd4 Bh7 Nd3 kd1 bh4", 'w', true, 2111215, 0},
                                   {"Kg7 Bg2 Ne4 kc6 bd3", 'w', false, 211111, 0},
                                   {"Kb7 Bb3 ka1 bh1 nd5", 'b', false, 2111121, 0},
                                   {"Kf1 Bc8 Nf4 kd1 bh2", 'w', false, 21112111, 0},
                                   {"Kg7 Bh8 ke2 bf5 ne7", 'b', false, 21112112, 0},
                                   {"Kf6 Bd6 Nd1 kh6 ba2", 'w', false, 21112121, 0},
                                   {"Ka3 Bd1 kc4 bg3 nc5", 'b', false, 21112122, 0},
                                   {"Kb8 Ba4 Ne4 kh1 ba1", 'w', false, 211121311, 0},
                                   {"Kd6 Bd2 Nc1 kf8 ba6", 'w', false, 211121312, 0},
                                   {"Kg2 Bh6 ke4 ba2 ng3", 'b', false, 211121313, 0},
                                   {"Kg1 Bf1 kg3 be1 nc5", 'b', false, 211121321, 0},
                                   {"Kg3 Bh4 Nf5 kf7 bh5", 'w', false, 21112133, 0},
                                   {"Kd6 Bg3 Nh1 ka5 bc8", 'w', false, 211121341, 0},
                                   {"Ke6 Be2 Ng3 ke1 bh6", 'w', false, 211121342, 0},
                                   // The e1 square behind the defending king on the a5-e1
                                   // diagonal is covered by the g3 bishop: a skewer.
                                   {"Kf4 Bg3 Nh3 kd2 ba5", 'w', false, 21112141, 0},
                                   {"Ka3 Bf3 kd6 bb1 nb3", 'b', false, 211121421, 0},
                                   {"Kd4 Bc3 Nc7 ka4 bh2", 'w', false, 211121422, 0},
                                   {"Kb1 Be7 kg7 bb8 nb4", 'b', false, 211121423, 0},
                                   {"Ke7 Ba5 kb7 bf4 nd2", 'b', false, 211121431, 0},
                                   {"Kh1 Bf5 kc4 bf1 nb3", 'b', false, 2111214411, 0},
                                   {"Kg1 Be8 kd4 bh7 nd1", 'b', false, 211121442, 0},
                                   // The defending side to move.
                                   {"Kf8 Bh2 Ng5 kb5 bg4", 'b', true, 212113111, 0},
                                   {"Kh7 Bb8 ka5 bc8 na2", 'w', true, 212113111, 0},
                                   {"Kg1 Be8 Nh5 ke1 bh8", 'b', true, 2121131121, 0},
                                   {"Ka5 Bb7 Nb4 kg7 bg4", 'b', true, 212113212, 0},
                                   {"Ke1 Bb1 ke6 bc8 nf8", 'w', true, 212113212, 0},
                                   {"Kb2 Bd1 ke1 ba8 ne3", 'w', false, 2121111, 0},
                                   {"Kh8 Bd8 Nd3 kd5 bg8", 'b', false, 2121121, 0},
                                   // The defending bishop on e1 next to the stronger king, and
                                   // a knight check on d5 or f5 forks king and bishop.
                                   {"Ke7 Be1 ke2 bh6 ne3", 'w', false, 212113211, 0},
                                   {"Kf7 Bh4 Nf6 kf4 bf8", 'b', false, 212113211, 0},
                               });
}

// Some positions repeat a bishop and knight case with the knight swapped for a bishop. "Kf4 Bg3
// Nh3 kd2 ba5" gives 21112141 above, while "Kf4 Bg3 Bh3 kd2 ba5" here gives code 3. "Kd6 Bd2 Nc1
// kf8 ba6" gives 211121312, while "Kd6 Bc1 Bd2 kf8 ba6" gives 3. Every code 3 case expects no
// draw, whichever side moves.
TEST_F(MinorEndingsTest, TwoBishopsAgainstABishop) {
    // Codes 11 and 12 are the only draws expected with the defender to move before the longer
    // codes. "Kh1 Bb2 kh7 bd2 bb3" puts the pair on black, so the defending side to move there is
    // white.
    expectCases(&kbbkbVerdict, {
                                   // The defender to move takes a bishop of the split pair:
                                   // no quiet test, the capture is the point.
                                   {"Kh2 Bg1 Bd5 kc4 bd3", 'b', true, 11, 0},
                                   {"Kc4 Bh6 Bg8 ka6 bf8", 'b', true, 12, 0},
                                   // The stronger side to move.
                                   {"Kb2 Bd1 Bc6 kc4 bb3", 'w', false, 21111, 0},
                                   {"Kc5 Bb3 Bh7 kb2 bb1", 'w', false, 21112, 0},
                                   {"Kg7 Bf2 Ba8 kg5 bh6", 'w', false, 21113, 0},
                                   {"Kd8 Bf1 Bd2 kb8 bb7", 'w', false, 21114, 0},
                                   {"Kd1 Bc7 Bh8 ka6 bc2", 'w', false, 21121, 0},
                                   {"Kb3 Bb1 Bd2 kf3 bg5", 'w', false, 21122, 0},
                                   {"Kd5 Ba4 Be4 kf8 bc7", 'w', false, 21123, 0},
                                   {"Kg3 Bd3 Bg8 kh8 be3", 'w', false, 2113, 0},
                                   {"Kh1 Bg1 Bd2 kh3 ba8", 'w', false, 2114, 0},
                                   {"Kf5 Bf4 Ba6 kg2 ba8", 'w', false, 2115, 0},
                                   {"Ke5 Be4 Bd6 kh2 be3", 'w', false, 2116, 0},
                                   {"Kf4 Bf2 Ba4 kf1 bc7", 'w', false, 2117, 0},
                                   {"Ke1 Bh4 Bf8 kd7 bf7", 'w', true, 212122, 0},
                                   {"Kf4 Bg3 Bh3 kd2 ba5", 'w', false, 3, 0},
                                   {"Kd6 Bc1 Bd2 kf8 ba6", 'w', false, 3, 0},
                                   {"Kg8 Ba1 Ba6 kf2 bg1", 'w', true, 2121231, 0},
                                   // The defending side to move.
                                   {"Kh1 Bb2 kh7 bd2 bb3", 'b', true, 21211, 0},
                                   {"Kd8 Bb5 ke3 bc3 bb4", 'b', true, 212121, 0},
                                   {"Ka5 Bb4 Bb7 kg7 bg4", 'b', true, 212122, 0},
                                   {"Kb3 Bc3 Bf7 kd6 bf8", 'b', true, 2121241, 0},
                                   {"Ke8 Bh4 Ba8 kg6 bh7", 'b', true, 2121242, 0},
                                   {"Kg2 Bf4 Be8 kd2 bg3", 'b', false, 3, 0},
                               });
}

// This test and the next share one verdict function for both signatures. The men here are a
// knight, there a bishop, and each case carries its own position, so the function has to tell the
// defending piece apart from the position alone.
TEST_F(MinorEndingsTest, TwoKnightsAgainstAKnight) {
    // "Kc8 Na6 ka8 nf4 nb8" and "Kd8 Nb5 ke3 nc3 nb4" put the knight pair on black, so these cases
    // also cover the colour-reversed signature directly.
    expectCases(&knnknOrKnnkbVerdict, {
                                          // Both kings off the edge: a draw whatever the rest, even
                                          // with the defending king in check.
                                          {"Kd4 Nb1 Ne4 kf6 ng1", 'b', true, 1, 0},
                                          {"Kc2 Ne5 Nd6 ke7 nd7", 'w', true, 1, 0},
                                          {"Ka8 Nb8 Nh8 kc6 nf6", 'b', false, 211, 0},
                                          {"Kc8 Na6 ka8 nf4 nb8", 'b', false, 212, 0},
                                          {"Kb3 Na3 Nd5 kd1 nc2", 'b', false, 22, 0},
                                          {"Ke7 Nf5 Nh5 kg8 nh7", 'w', false, 22, 0},
                                          {"Ke8 Ng1 Nh8 kh6 na1", 'b', false, 231, 0},
                                          {"Kh3 Na3 Nh7 kh1 ng8", 'w', false, 411, 0},
                                          {"Ke4 Ng4 Na6 kh8 nf8", 'w', false, 4121, 0},
                                          {"Kh5 Na2 Nd7 kh7 nb5", 'w', false, 4131, 0},
                                          {"Kc8 Nh5 Ng8 ka7 nh8", 'w', false, 4132, 0},
                                          {"Kc4 Nc6 ka6 nb6 na7", 'w', false, 5121, 0},
                                          {"Kd1 Nc1 Ne1 ke3 nd3", 'b', false, 5121, 0},
                                          {"Kb4 Nb6 Nc8 kd8 ne7", 'b', true, 5131, 0},
                                          {"Ke2 Nb7 Na8 kg8 nd3", 'b', true, 5132, 0},
                                          {"Ke6 Nb2 Ne4 kh7 nf6", 'b', true, 5133, 0},
                                          {"Kh3 Ng1 Nb3 kh1 ne5", 'b', false, 52, 0},
                                          {"Kd8 Nb5 ke3 nc3 nb4", 'b', true, 6, 0},
                                          {"Kd6 Nc1 Nd2 kf8 na6", 'w', true, 6, 0},
                                      });
}

// Several positions match the previous test with only the defending knight swapped for a bishop.
// "Kc2 Ne5 Nd6 ke7" stays code 1 and a draw, "Kh3 Na3 Nh7 kh1" stays 411 and "Kh3 Ng1 Nb3 kh1"
// stays 52. "Ka8 Nb8 Nh8 kc6" moves from 211 to 311, so the two signatures part only in the second
// group of rules.
TEST_F(MinorEndingsTest, TwoKnightsAgainstABishop) {
    // Code 321 is reached with black holding the knights and white's bishop on g2 beside its king.
    expectCases(&knnknOrKnnkbVerdict, {
                                          {"Kc2 Ne5 Nd6 ke7 bd7", 'w', true, 1, 0},
                                          {"Ka8 Nb8 Nh8 kc6 bf6", 'b', false, 311, 0},
                                          {"Kh1 Na1 Nh2 kh3 bc8", 'b', false, 312, 0},
                                          {"Kh1 Bg2 kb7 nd5 nf5", 'b', false, 321, 0},
                                          {"Kh3 Na3 Nh7 kh1 bg8", 'w', false, 411, 0},
                                          {"Kg4 Nd4 Nf4 kh8 bc6", 'w', false, 4121, 0},
                                          {"Kh5 Na2 Nd7 kh7 bb5", 'w', false, 4131, 0},
                                          {"Kc8 Nh5 Ng8 ka7 bh8", 'w', false, 4132, 0},
                                          {"Ke2 Na5 Nf7 kg1 bg2", 'b', false, 5111, 0},
                                          {"Ka5 Nb4 Nb7 kg7 bg4", 'b', true, 5131, 0},
                                          {"Kc3 Nh2 Ng6 ka7 be2", 'b', true, 5132, 0},
                                          {"Ke6 Nb2 Ne4 kh7 bf6", 'b', true, 5133, 0},
                                          {"Kh3 Ng1 Nb3 kh1 be5", 'b', false, 52, 0},
                                          {"Ke8 Nc4 Na7 ke2 bg8", 'w', true, 6, 0},
                                      });
}

// Random positions answer as their twins by the same rule; the known-draw
// test and the evaluation follow the answer.
TEST_F(MinorEndingsTest, SweepOfRandomPositions) {
    // Each sweep places 4000 random positions from a fixed seed, so a failure reproduces. The
    // returned value is discarded here, whereas the pawn sweeps require it to be above zero. Only
    // the checks made inside the call can fail this test.
    sweepSymmetry(men(KNNK), KNNK, &knnkVerdict, 4000, 11);
    sweepSymmetry(men(KBNKB), KBNKB, &kbnkbVerdict, 4000, 28);
    sweepSymmetry(men(KBBKB), KBBKB, &kbbkbVerdict, 4000, 30);
    // Both signatures that share knnknOrKnnkbVerdict are swept separately, each with its own list
    // of men.
    sweepSymmetry(men(KNNKN), KNNKN, &knnknOrKnnkbVerdict, 4000, 24);
    sweepSymmetry(men(KNNKB), KNNKB, &knnknOrKnnkbVerdict, 4000, 25);
}

// Recorded over 20,000 random positions of each signature: the draws found
// and a hash of the rules that decided, position by position.
TEST_F(MinorEndingsTest, RecordedVerdictsOfRandomPositions) {
    // Each seed is its sweep seed plus 200 (11 becomes 211, 28 becomes 228), so these 20,000
    // positions differ from the swept ones. The braced expected value is wrapped in parentheses
    // because a macro argument splits at the commas inside bare braces. The pair is the expected
    // number of draws, then the expected hash. A change to any rule that alters even one deciding
    // rule, or to the position generator, changes the hash.
    EXPECT_EQ(fingerprint(men(KNNK), &knnkVerdict, 20000, 211),
              (VerdictFingerprint{19561, 1444121668u}));
    // 9746 of 20,000 draws is under half, against 19,561 for the bare king above.
    EXPECT_EQ(fingerprint(men(KBNKB), &kbnkbVerdict, 20000, 228),
              (VerdictFingerprint{9746, 4238151864u}));
    EXPECT_EQ(fingerprint(men(KBBKB), &kbbkbVerdict, 20000, 230),
              (VerdictFingerprint{14173, 3435021161u}));
    // Two knights against a knight expects 19,391 draws and against a bishop 19,451, both close to
    // the bare king count.
    EXPECT_EQ(fingerprint(men(KNNKN), &knnknOrKnnkbVerdict, 20000, 224),
              (VerdictFingerprint{19391, 3712265775u}));
    EXPECT_EQ(fingerprint(men(KNNKB), &knnknOrKnnkbVerdict, 20000, 225),
              (VerdictFingerprint{19451, 875538181u}));
}

} // namespace
} // namespace zel
