// The recogniser fixture as the tests of two minors against a rook and of the
// minor-piece endings use it: tables whose cases mix signatures, a sweep for
// a list whose tie rule may name the other of two twin rules in the mirrored
// position, and a recorded fingerprint of the verdicts of random positions.
#pragma once

#include "recogniser_fixture.h"

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace zel {

// The draws and a hash of the deciding rules, in order, over a run of positions.
struct VerdictFingerprint {
    int draws;
    std::uint32_t rules;
    bool operator==(const VerdictFingerprint &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const VerdictFingerprint &f) {
    return out << "{" << f.draws << ", " << f.rules << "u}";
}

class MinorRecogniserTest : public RecogniserTest {
  protected:
    // Each case checked with its twins under the endgame id of its own men.
    static void expectCases(VerdictOf verdictOf, std::initializer_list<RuleCase> cases) {
        for (const RuleCase &c : cases) {
            load(fenOf(c.men, c.side));
            expectCase(c, board->currentState().endgameId, verdictOf);
        }
    }

    // Random positions of the men answer as their colour-flipped twin and
    // its mirror, whatever rule decides; the known-draw test agrees and a
    // draw evaluates to 0.
    static void sweepAnswers(const std::vector<RandomMan> &men, VerdictOf verdictOf, int positions,
                             std::uint32_t seed) {
        std::mt19937 random(seed);
        for (int n = 0; n < positions; ++n) {
            loadRandom(men, random);
            const std::string fen = toFen(*board);
            const bool draw = verdictOf(context()).draw;
            ASSERT_EQ(isKnownDraw(context()), draw) << fen;
            if (draw) {
                ASSERT_EQ(evaluator->evaluate(), 0) << fen;
            }
            flip();
            ASSERT_EQ(verdictOf(context()).draw, draw) << "colour-flipped " << fen;
            mirror();
            ASSERT_EQ(verdictOf(context()).draw, draw) << "flipped and mirrored " << fen;
        }
    }

    // The draws and the deciding rules over random positions of the men.
    static VerdictFingerprint fingerprint(const std::vector<RandomMan> &men, VerdictOf verdictOf,
                                          int positions, std::uint32_t seed) {
        constexpr std::uint32_t FNV_OFFSET = 2166136261u, FNV_PRIME = 16777619u;
        std::mt19937 random(seed);
        VerdictFingerprint result{0, FNV_OFFSET};
        for (int n = 0; n < positions; ++n) {
            loadRandom(men, random);
            const DrawVerdict found = verdictOf(context());
            result.draws += found.draw ? 1 : 0;
            result.rules =
                (result.rules ^ static_cast<std::uint32_t>(found.rule.number())) * FNV_PRIME;
        }
        return result;
    }
};

} // namespace zel
