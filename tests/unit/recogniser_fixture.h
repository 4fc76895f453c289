// One board, one set of endgame tables and one evaluator for the tests of
// the draw recognisers (the tables take a while to build), with helpers to
// load a position, read a recogniser's verdict, check a table of cases on a
// position and its twins, turn a position into its colour-flipped twin or
// its mirror, draw random legal positions of a material signature, sweep
// them, and fingerprint the verdicts of a run of them.
#pragma once

#include "board/board.h"
#include "board/fen.h"
#include "eval/endgame/endgame_tables.h"
#include "eval/endgame/recogniser_kit.h"
#include "eval/endgame/recognisers.h"
#include "eval/evaluator.h"
#include "eval/weights.h"

#include "endgame_objects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace zel {

// The FEN of men written as "Ke1 Pe2 ke4 nh8" (White upper case, Black lower
// case) with the side to move 'w' or 'b'.
inline std::string fenOf(const std::string &men, char side) {
    char squares[64];
    for (char &square : squares)
        square = ' ';
    for (std::size_t i = 0; i + 2 < men.size(); ++i) {
        if (men[i] == ' ') continue;
        squares[(men[i + 1] - 'a') + 8 * (men[i + 2] - '1')] = men[i];
        i += 2;
    }
    std::string fen;
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const char man = squares[8 * rank + file];
            if (man == ' ') {
                ++empty;
                continue;
            }
            if (empty > 0) fen += static_cast<char>('0' + empty);
            empty = 0;
            fen += man;
        }
        if (empty > 0) fen += static_cast<char>('0' + empty);
        if (rank > 0) fen += '/';
    }
    return fen + ' ' + side + " - - 0 1";
}

// A rule label in a test message: its number or its dotted text.
inline void PrintTo(const RuleLabel &label, std::ostream *out) {
    if (label.text() != nullptr)
        *out << '"' << label.text() << '"';
    else
        *out << label.number();
}

// One line of a recogniser's table: the men as fenOf reads them, the side
// to move, and the verdict with its rule and the table probes it takes.
struct RuleCase {
    const char *men;
    char side;
    bool draw;
    RuleLabel rule;
    int probes;
};

// The draws and a hash of the deciding rules, in order, over a run of positions.
struct VerdictFingerprint {
    int draws;
    std::uint32_t rules;
    bool operator==(const VerdictFingerprint &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const VerdictFingerprint &f) {
    return out << "{" << f.draws << ", " << f.rules << "u}";
}

class RecogniserTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        testing_support::EndgameObjects &objects = testing_support::endgameObjects();
        board = objects.board.get();
        endgameTables = objects.tables.get();
        evaluator = objects.evaluator.get();
    }

    // One recogniser.
    using VerdictOf = DrawVerdict (*)(const EndgameContext &);

    // What the recognisers read: the board, the evaluator's tables and the
    // endgame tables.
    static EndgameContext context() { return {*board, evaluator->tables, endgameTables}; }

    // Sets the position from a FEN that must be accepted.
    static void load(const std::string &fen) { ASSERT_EQ(setFen(*board, fen), 0) << fen; }

    // The recogniser's verdict on the board's position and the table probes it made.
    static DrawVerdict verdictWithProbes(VerdictOf verdictOf, int &probes) {
        const int before = endgameTables->probeHits;
        const DrawVerdict verdict = verdictOf(context());
        probes = endgameTables->probeHits - before;
        return verdict;
    }
    static DrawVerdict verdict(VerdictOf verdictOf) {
        int probes = 0;
        return verdictWithProbes(verdictOf, probes);
    }

    // Checks a case, its colour-flipped twin, the mirror of that twin and
    // the mirror of the case: the same verdict by the same rule with the same
    // probes, the known-draw test of the endgame id agreeing, and a draw
    // evaluated to 0.
    static void expectCase(const RuleCase &c, int endgameId, VerdictOf verdictOf) {
        const std::string fen = fenOf(c.men, c.side);
        load(fen);
        ASSERT_EQ(board->currentState().endgameId, endgameId) << fen;
        for (const char *form :
             {"as given", "colour-flipped", "flipped and mirrored", "mirrored"}) {
            if (form[0] == 'c' || form[0] == 'm')
                flip();
            else if (form[0] == 'f')
                mirror();
            int probes = 0;
            const DrawVerdict answer = verdictWithProbes(verdictOf, probes);
            EXPECT_EQ(answer.draw, c.draw) << fen << ", " << form;
            EXPECT_EQ(answer.rule, c.rule) << fen << ", " << form;
            EXPECT_EQ(probes, c.probes) << fen << ", " << form;
            EXPECT_EQ(isKnownDraw(context()), c.draw) << fen << ", " << form;
            if (c.draw) {
                EXPECT_EQ(evaluator->evaluate(), 0) << fen << ", " << form;
            }
        }
    }

    // Each case checked with its twins under the endgame id of its own men.
    static void expectCases(VerdictOf verdictOf, std::span<const RuleCase> cases) {
        for (const RuleCase &c : cases) {
            load(fenOf(c.men, c.side));
            expectCase(c, board->currentState().endgameId, verdictOf);
        }
    }
    static void expectCases(VerdictOf verdictOf, std::initializer_list<RuleCase> cases) {
        expectCases(verdictOf, std::span<const RuleCase>(cases.begin(), cases.size()));
    }

    // The board's position with colours, halves and the side to move swapped.
    static void flip() { board->flipBoard(); }
    // The board's position with the wings swapped.
    static void mirror() { board->mirrorBoard(true, false); }
    // The colour-flipped twin and the mirror image of a FEN's position.
    static std::string flippedFen(const std::string &fen) {
        load(fen);
        flip();
        return toFen(*board);
    }
    static std::string mirroredFen(const std::string &fen) {
        load(fen);
        mirror();
        return toFen(*board);
    }

    // A man of a random position: its piece code and the squares it may take.
    struct RandomMan {
        int code;
        Bitboard squares = ~Bitboard{0};
    };

    // A random legal position of the men (kings included) with a random side
    // to move; pawns stay off the first and last ranks, and accept, when
    // given, must approve the squares drawn (in the order of the men).
    static void loadRandom(const std::vector<RandomMan> &men, std::mt19937 &random,
                           const std::function<bool(const int *)> &accept = nullptr) {
        std::uniform_int_distribution<int> anySquare(0, 63);
        int squares[8] = {};
        for (;;) {
            Bitboard taken = 0;
            bool placed = true;
            for (std::size_t i = 0; i < men.size() && placed; ++i) {
                const int square = anySquare(random);
                const bool pawn = men[i].code == W_PAWN || men[i].code == B_PAWN;
                placed = (taken & SQUARE_BITS[square]) == 0 &&
                         (men[i].squares & SQUARE_BITS[square]) != 0 &&
                         !(pawn && (square < 8 || square >= 56));
                taken |= SQUARE_BITS[square];
                squares[i] = square;
            }
            if (!placed || (accept && !accept(squares))) continue;
            PieceListSetup setup{};
            setup.side = static_cast<int>(random() & 1);
            setup.epSquare = NO_SQUARE;
            int whiteCount = 0, blackCount = 0;
            for (std::size_t i = 0; i < men.size(); ++i) {
                const int code = men[i].code;
                if (code <= W_KING) {
                    setup.whiteSquares[whiteCount] = squares[i];
                    setup.whiteKinds[whiteCount++] = static_cast<std::uint8_t>(code);
                } else {
                    setup.blackSquares[blackCount] = squares[i];
                    setup.blackKinds[blackCount++] = static_cast<std::uint8_t>(code - 6);
                }
            }
            setup.whiteSquares[whiteCount] = NO_SQUARE;
            setup.blackSquares[blackCount] = NO_SQUARE;
            board->setFromPieceList(setup);
            if (board->isValidPosition()) return;
        }
    }

    // What a sweep asks of the mirror of a position's colour-flipped twin.
    enum class MirrorCheck {
        SAME_RULE,   // the same verdict by the same rule
        SAME_ANSWER, // the same answer; the twin of the deciding rule may decide
        ANY,         // nothing: the rules are not left-right symmetric there
    };

    // Random positions of the men (see loadRandom): each answers as its
    // colour-flipped twin and, as mirrorCheck asks, as the mirror of that
    // twin, the same verdict by the same rule; the known-draw test agrees and
    // a draw evaluates to 0. Counts the draws found, and in mirrorChanges,
    // when given, the mirrors that answer differently.
    static int sweepSymmetry(const std::vector<RandomMan> &men, int endgameId, VerdictOf verdictOf,
                             int positions, std::uint32_t seed,
                             const std::function<bool(const int *)> &accept = nullptr,
                             MirrorCheck mirrorCheck = MirrorCheck::SAME_RULE,
                             int *mirrorChanges = nullptr) {
        std::mt19937 random(seed);
        int draws = 0;
        for (int n = 0; n < positions; ++n) {
            loadRandom(men, random, accept);
            EXPECT_EQ(board->currentState().endgameId, endgameId);
            const std::string fen = toFen(*board);
            const DrawVerdict answer = verdictOf(context());
            draws += answer.draw ? 1 : 0;
            // The quiescence test and the evaluation go by the same verdict.
            EXPECT_EQ(isKnownDraw(context()), answer.draw) << fen;
            const int score = evaluator->evaluate();
            EXPECT_TRUE(!answer.draw || score == 0) << fen;
            flip();
            const DrawVerdict flipped = verdictOf(context());
            evaluator->evaluate();
            mirror();
            const DrawVerdict mirrored = verdictOf(context());
            evaluator->evaluate();
            EXPECT_TRUE(flipped.draw == answer.draw && flipped.rule == answer.rule) << fen;
            if (mirrorChanges != nullptr && mirrored.draw != answer.draw) ++*mirrorChanges;
            const bool sameMirrorAnswer =
                mirrored.draw == answer.draw &&
                (mirrorCheck == MirrorCheck::SAME_ANSWER || mirrored.rule == answer.rule);
            EXPECT_TRUE(mirrorCheck == MirrorCheck::ANY || sameMirrorAnswer) << fen;
            if (::testing::Test::HasFailure()) break;
        }
        return draws;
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

    // Random positions of the men, either colour the stronger, through the
    // recogniser, the known-draw test and the whole evaluation: all leave the
    // position as it was, a known draw evaluates to 0, and the recogniser
    // answers the same when asked again. Run in the sanitizer build it also
    // shows that no table is read out of range.
    static void sweepThroughEvaluation(const std::vector<RandomMan> &men, VerdictOf verdictOf,
                                       int positions, std::uint32_t seed) {
        std::mt19937 random(seed);
        for (int n = 0; n < positions; ++n) {
            loadRandom(men, random);
            if (random() & 1) flip();
            const std::uint64_t key = board->currentState().positionKey;
            const bool first = verdictOf(context()).draw;
            ASSERT_EQ(isKnownDraw(context()), first) << toFen(*board);
            const int score = evaluator->evaluate();
            ASSERT_EQ(verdictOf(context()).draw, first) << toFen(*board);
            if (first) {
                ASSERT_EQ(score, 0) << toFen(*board);
            }
            ASSERT_LT(score < 0 ? -score : score, MATE_BOUND) << toFen(*board);
            ASSERT_EQ(board->currentState().positionKey, key) << toFen(*board);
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

    static Board *board;
    static EndgameTables *endgameTables;
    static Evaluator *evaluator;
};

inline Board *RecogniserTest::board = nullptr;
inline EndgameTables *RecogniserTest::endgameTables = nullptr;
inline Evaluator *RecogniserTest::evaluator = nullptr;

} // namespace zel
