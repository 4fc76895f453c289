// Shared pieces of the draw-recogniser tests: one board and evaluator per
// suite, a table check that also plays each case's colour-flipped and
// mirrored twins, and random legal positions of a material signature.
#pragma once

#include "board/board.h"
#include "board/fen.h"
#include "eval/endgame/draw_verdict.h"
#include "eval/evaluator.h"
#include "eval/weights.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <random>
#include <string>

namespace zel::testing_support {

// A position with the recogniser's answer and the rule that must decide it.
struct VerdictCase {
    const char *fen;
    bool draw;
    const char *rule;
};

// The draws and a hash of the deciding rules over a run of positions.
struct Fingerprint {
    int draws;
    std::uint32_t rules;
    bool operator==(const Fingerprint &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const Fingerprint &f) {
    return out << "{" << f.draws << ", " << f.rules << "u}";
}

// A recogniser's form that reports the deciding rule.
using VerdictMethod = DrawVerdict (Evaluator::*)();

// One board and one evaluator for a whole suite: the evaluator's caches are
// large, and the recognisers keep no state between calls.
class RecogniserSuite : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        initEvalParameters();
        board = new Board;
        evaluator = new Evaluator(board, nullptr, history);
    }
    static void TearDownTestSuite() {
        delete evaluator;
        delete board;
        evaluator = nullptr;
        board = nullptr;
    }

    // Sets the position, which must be legal.
    static void load(const std::string &fen) {
        ASSERT_EQ(setFen(*board, fen), 0) << fen;
        ASSERT_TRUE(board->isValidPosition()) << fen;
    }

    static DrawVerdict verdict(VerdictMethod method) { return (evaluator->*method)(); }

    // The case's answer and rule, and the same answer for its colour-flipped
    // twin (the other side to move) and for its left-right mirror.
    static void expectCase(VerdictMethod method, const VerdictCase &c) {
        load(c.fen);
        const DrawVerdict found = verdict(method);
        EXPECT_EQ(found.draw, c.draw) << c.fen;
        EXPECT_STREQ(found.rule, c.rule) << c.fen;
        board->flipBoard();
        EXPECT_EQ(verdict(method).draw, c.draw) << "colour-flipped " << c.fen;
        load(c.fen);
        board->mirrorBoard(true, false);
        EXPECT_EQ(verdict(method).draw, c.draw) << "mirrored " << c.fen;
    }

    static void expectCases(VerdictMethod method, std::initializer_list<VerdictCase> cases) {
        for (const VerdictCase &c : cases)
            expectCase(method, c);
    }

    // A random legal position: the kings and the given men (White's piece
    // codes for the side that owns the first list) on distinct squares,
    // the colours exchanged half of the time, either side to move.
    static std::string randomPosition(std::mt19937 &rng, std::initializer_list<int> firstMen,
                                      std::initializer_list<int> secondMen) {
        for (;;) {
            int squares[64] = {};
            auto place = [&](int code) {
                int square;
                do
                    square = static_cast<int>(rng() % 64);
                while (squares[square] != NO_PIECE);
                squares[square] = code;
            };
            place(W_KING);
            place(B_KING);
            for (int code : firstMen)
                place(code);
            for (int code : secondMen)
                place(PIECE_COLOR_SWAP[code]);
            if (rng() & 1)
                for (int &code : squares)
                    code = PIECE_COLOR_SWAP[code];
            std::string fen;
            for (int rank = 7; rank >= 0; --rank) {
                int empty = 0;
                for (int file = 0; file < 8; ++file) {
                    const int code = squares[8 * rank + file];
                    if (code == NO_PIECE) {
                        ++empty;
                        continue;
                    }
                    if (empty) fen += static_cast<char>('0' + empty);
                    empty = 0;
                    fen += " PNBRQKpnbrqk"[code];
                }
                if (empty) fen += static_cast<char>('0' + empty);
                if (rank) fen += '/';
            }
            fen += (rng() & 1) ? " w - - 0 1" : " b - - 0 1";
            if (setFen(*board, fen) == 0 && board->isValidPosition()) return fen;
        }
    }

    // Random positions of a signature answer as their colour-flipped twin
    // and their mirror.
    static void expectSymmetricAnswers(VerdictMethod method, std::initializer_list<int> strongMen,
                                       std::initializer_list<int> weakMen, unsigned seed,
                                       int positions) {
        std::mt19937 rng(seed);
        for (int i = 0; i < positions; ++i) {
            const std::string fen = randomPosition(rng, strongMen, weakMen);
            const bool draw = verdict(method).draw;
            board->flipBoard();
            ASSERT_EQ(verdict(method).draw, draw) << "colour-flipped " << fen;
            load(fen);
            board->mirrorBoard(true, false);
            ASSERT_EQ(verdict(method).draw, draw) << "mirrored " << fen;
        }
    }

    // Random positions of a signature, either side to move, through the
    // recogniser, the quiescence search's draw test and the evaluation: the
    // three agree, a known draw evaluating to 0.
    static void expectEvaluationAgrees(bool (Evaluator::*recogniser)(),
                                       std::initializer_list<int> strongMen,
                                       std::initializer_list<int> weakMen, unsigned seed,
                                       int positions) {
        std::mt19937 rng(seed);
        for (int i = 0; i < positions; ++i) {
            const std::string fen = randomPosition(rng, strongMen, weakMen);
            const bool draw = (evaluator->*recogniser)();
            ASSERT_EQ(evaluator->isKnownDraw(), draw) << fen;
            const int score = evaluator->evaluate();
            if (draw) {
                ASSERT_EQ(score, 0) << fen;
            }
        }
    }

    // The draws and the deciding rules over fixed random positions of a
    // signature, as a count and a hash of the rules in order: a recorded
    // figure that any change of a rule's outcome on these positions moves.
    static Fingerprint verdictFingerprint(VerdictMethod method,
                                          std::initializer_list<int> strongMen,
                                          std::initializer_list<int> weakMen, unsigned seed,
                                          int positions) {
        constexpr std::uint32_t FNV_OFFSET = 2166136261u, FNV_PRIME = 16777619u;
        std::mt19937 rng(seed);
        Fingerprint result{0, FNV_OFFSET};
        for (int i = 0; i < positions; ++i) {
            randomPosition(rng, strongMen, weakMen);
            const DrawVerdict found = verdict(method);
            result.draws += found.draw ? 1 : 0;
            for (const char *c = found.rule; *c; ++c)
                result.rules = (result.rules ^ static_cast<unsigned char>(*c)) * FNV_PRIME;
            result.rules = (result.rules ^ '|') * FNV_PRIME;
        }
        return result;
    }

    static inline Board *board = nullptr;
    static inline Evaluator *evaluator = nullptr;
    static inline int history[13][64] = {};
};

} // namespace zel::testing_support
