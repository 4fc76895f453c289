// Random legal positions of the four rook endings (fixed seeds): each answers
// as its colour-flipped twin and as the mirror of that twin by the same rule,
// the endgame dispatch gives the recogniser's answer, and a known draw
// evaluates to 0. In the sanitizer build the same sweep runs every position
// through the recognisers and evaluate with the square checks on.
#include "recogniser_fixture.h"

namespace zel {
namespace {

class RookEndingSweep : public RecogniserTest {
  protected:
    static constexpr int POSITIONS = 4000;

    struct Signature {
        const char *name;
        std::vector<RandomMan> men;
        int endgameId;
        VerdictOf verdictOf;
    };

    static std::vector<Signature> signatures() {
        return {
            {"KRKR", {{W_KING}, {W_ROOK}, {B_KING}, {B_ROOK}}, KRKR, &krkrVerdict},
            {"KRPKR", {{W_KING}, {W_ROOK}, {W_PAWN}, {B_KING}, {B_ROOK}}, KRPKR, &krpkrVerdict},
            {"KRNKR", {{W_KING}, {W_ROOK}, {W_KNIGHT}, {B_KING}, {B_ROOK}}, KRNKR, &krnkrVerdict},
            {"KRBKR", {{W_KING}, {W_ROOK}, {W_BISHOP}, {B_KING}, {B_ROOK}}, KRBKR, &krbkrVerdict},
        };
    }
};

TEST_F(RookEndingSweep, TwinsAndMirrorsAnswerAlike) {
    std::uint32_t seed = 1801;
    for (const Signature &signature : signatures()) {
        SCOPED_TRACE(signature.name);
        const int draws = sweepSymmetry(signature.men, signature.endgameId, signature.verdictOf,
                                        POSITIONS, seed++);
        // Both answers occur: neither list collapses to one verdict.
        EXPECT_GT(draws, 0);
        EXPECT_LT(draws, POSITIONS);
    }
}

TEST_F(RookEndingSweep, TheDispatchAnswersWithTheRecogniser) {
    std::mt19937 random(2301);
    for (const Signature &signature : signatures()) {
        SCOPED_TRACE(signature.name);
        for (int n = 0; n < POSITIONS; ++n) {
            loadRandom(signature.men, random);
            const bool draw = signature.verdictOf(context()).draw;
            EXPECT_EQ(isKnownDraw(context()), draw) << toFen(*board);
            const int score = evaluator->evaluate();
            if (draw) {
                EXPECT_EQ(score, 0) << toFen(*board);
            }
            if (::testing::Test::HasFailure()) break;
        }
    }
}

} // namespace
} // namespace zel
