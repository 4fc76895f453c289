// One board, one set of endgame tables and one evaluator for the draw
// recogniser tests, and the checks they share: a recogniser's verdict with
// its deciding rule, the same for the colour-flipped twin and the mirror
// image of the position.
#pragma once

#include "board/board.h"
#include "board/fen.h"
#include "eval/endgame/endgame_tables.h"
#include "eval/evaluator.h"
#include "eval/weights.h"
#include "random_endgame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace zel {

// The objects the recognisers read, built once per test process.
struct RecognizerRig {
    Board board;
    EndgameTables tables{&board};
    int history[13][64] = {};
    Evaluator evaluator{&board, &tables, history};

    // Sets the position of a FEN that must be accepted.
    void load(const std::string &fen) { ASSERT_EQ(setFen(board, fen), 0) << fen; }
};

inline RecognizerRig &recognizerRig() {
    static RecognizerRig *rig = [] {
        initEvalParameters();
        return new RecognizerRig;
    }();
    return *rig;
}

// One of the evaluator's recognisers with its deciding rule.
using VerdictMethod = DrawVerdict (Evaluator::*)();

// A position with the answer and the rule that must decide it.
struct RuleCase {
    const char *fen;
    bool draw;
    const char *rule;
};

// The verdict of the rig's current position.
inline DrawVerdict verdictOf(VerdictMethod method) {
    return (recognizerRig().evaluator.*method)();
}

// The verdict of the position equals the case's, and so do the verdicts of
// its colour-flipped twin and, when asked, of its mirror image.
inline void expectRuleCase(VerdictMethod method, const RuleCase &c, bool alsoMirror) {
    SCOPED_TRACE(c.fen);
    RecognizerRig &rig = recognizerRig();
    rig.load(c.fen);
    const DrawVerdict verdict = verdictOf(method);
    EXPECT_EQ(verdict.draw, c.draw);
    EXPECT_STREQ(verdict.rule, c.rule);
    rig.board.flipBoard();
    const DrawVerdict flipped = verdictOf(method);
    EXPECT_EQ(flipped.draw, c.draw) << "flipped " << toFen(rig.board);
    EXPECT_STREQ(flipped.rule, c.rule) << "flipped " << toFen(rig.board);
    if (alsoMirror) {
        rig.board.mirrorBoard(true, false);
        const DrawVerdict mirrored = verdictOf(method);
        EXPECT_EQ(mirrored.draw, c.draw) << "mirrored " << toFen(rig.board);
        EXPECT_STREQ(mirrored.rule, c.rule) << "mirrored " << toFen(rig.board);
    }
}

// What a symmetry sweep compares for the mirror image of a position.
enum class MirrorCheck {
    NONE,   // nothing: the rules are not left-right symmetric
    ANSWER, // the answer; the deciding rule may be the twin of the original's
    RULE,   // the answer and the deciding rule
};

// Random legal positions of the men (fixed seed): each verdict, rule
// included, equals the verdict of the colour-flipped twin, and the mirror
// image is compared as asked, except for positions that skipMirror names.
// Returns the number of draws seen.
inline int expectSymmetricVerdicts(VerdictMethod method, const std::vector<int> &pieceCodes,
                                   int count, unsigned seed, MirrorCheck mirror,
                                   bool (*skipMirror)(const Board &) = nullptr) {
    RecognizerRig &rig = recognizerRig();
    std::mt19937_64 random(seed);
    int draws = 0, mismatches = 0;
    for (int i = 0; i < count && mismatches < 10; ++i) {
        setRandomPosition(rig.board, random, pieceCodes);
        const std::string fen = toFen(rig.board);
        const DrawVerdict verdict = verdictOf(method);
        draws += verdict.draw;
        const bool checkMirror =
            mirror != MirrorCheck::NONE && (skipMirror == nullptr || !skipMirror(rig.board));
        rig.board.flipBoard();
        const DrawVerdict flipped = verdictOf(method);
        const bool flipOk =
            flipped.draw == verdict.draw && std::string(flipped.rule) == verdict.rule;
        bool mirrorOk = true;
        if (checkMirror) {
            rig.load(fen);
            rig.board.mirrorBoard(true, false);
            const DrawVerdict mirrored = verdictOf(method);
            mirrorOk =
                mirrored.draw == verdict.draw &&
                (mirror == MirrorCheck::ANSWER || std::string(mirrored.rule) == verdict.rule);
        }
        EXPECT_TRUE(flipOk) << fen << " rule " << verdict.rule << ", flipped " << flipped.rule;
        EXPECT_TRUE(mirrorOk) << fen << " rule " << verdict.rule << " differs from its mirror";
        mismatches += !flipOk || !mirrorOk;
    }
    return draws;
}

// One ending of a sweep: its men and its recogniser.
struct SweptEnding {
    std::vector<int> pieceCodes;
    bool (Evaluator::*recognizer)();
};

// Random legal positions of the endings in turn (fixed seed), both sides to
// move and both colours, through the recogniser, the known-draw test and the
// whole evaluation: the dispatch reaches the same answer, a draw scores 0 and
// no score is a mate score. Run under the sanitizers too.
inline void sweepThroughEvaluation(const std::vector<SweptEnding> &endings, int count,
                                   unsigned seed) {
    RecognizerRig &rig = recognizerRig();
    std::mt19937_64 random(seed);
    for (int i = 0; i < count; ++i) {
        const SweptEnding &ending = endings[i % endings.size()];
        setRandomPosition(rig.board, random, ending.pieceCodes);
        if ((i / endings.size()) % 2) rig.board.flipBoard();
        const bool draw = (rig.evaluator.*ending.recognizer)();
        ASSERT_EQ(rig.evaluator.isKnownDraw(), draw) << toFen(rig.board);
        const int score = rig.evaluator.evaluate();
        ASSERT_LT(std::abs(score), MATE_BOUND) << toFen(rig.board);
        if (draw) {
            ASSERT_EQ(score, 0) << toFen(rig.board);
        }
    }
}

} // namespace zel
