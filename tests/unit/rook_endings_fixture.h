// Shared by the tests of the rook-ending draw recognisers (KRKR, KRPKR,
// KRNKR, KRBKR): one board and evaluator per suite, the check of a table case
// (verdict, deciding rule, and the same answer for the colour-flipped twin and
// the left-right mirror), and random legal positions of a material signature.
#pragma once

#include "board/board.h"
#include "board/fen.h"
#include "eval/endgame/recognizer_kit.h"
#include "eval/evaluator.h"
#include "eval/weights.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace zel::rook_endings_testing {

// A position, whether it is a known draw and the rule that decides, written
// as the rule lists number them ("13", "9.4").
struct VerdictCase {
    const char *fen;
    bool draw;
    const char *rule;
};

// The rule of a verdict as text: 903 -> "9.3", 1300 -> "13".
inline std::string ruleText(int verdict) {
    const int rule = std::abs(verdict);
    std::string text = std::to_string(rule / 100);
    if (rule % 100 != 0) {
        text += '.';
        text += std::to_string(rule % 100);
    }
    return text;
}

// A rule-list form of a recogniser (krkrDrawRule ...).
using RuleForm = int (Evaluator::*)();
// Its public yes/no form (recognizeKRKRDraw ...).
using DrawForm = bool (Evaluator::*)();

class RookEndingTest : public ::testing::Test {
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

    static void load(const std::string &fen) { ASSERT_EQ(setFen(*board, fen), 0) << fen; }

    // The case's verdict and rule, the yes/no form agreeing, and the same
    // verdict for the colour-flipped twin and for the mirrored position.
    static void expectVerdict(const VerdictCase &c, RuleForm rules, DrawForm answer) {
        load(c.fen);
        const int verdict = (evaluator->*rules)();
        EXPECT_EQ(isDrawVerdict(verdict), c.draw) << c.fen;
        EXPECT_EQ(ruleText(verdict), c.rule) << c.fen;
        EXPECT_EQ((evaluator->*answer)(), c.draw) << c.fen;
        board->flipBoard();
        EXPECT_EQ((evaluator->*rules)(), verdict) << "colour-flipped twin of " << c.fen;
        board->mirrorBoard(true, false);
        EXPECT_EQ((evaluator->*rules)(), verdict) << "flipped and mirrored " << c.fen;
    }

    static void expectVerdicts(const std::vector<VerdictCase> &cases, RuleForm rules,
                               DrawForm answer) {
        for (const VerdictCase &c : cases)
            expectVerdict(c, rules, answer);
    }

    inline static Board *board = nullptr;
    inline static Evaluator *evaluator = nullptr;
    inline static int history[13][64] = {};
};

// A random legal position with the given men (piece codes) on distinct
// squares, pawns off ranks 1 and 8, the side to move chosen at random and the
// other king not in check. Empty when the draw gave an illegal position.
inline std::string randomFen(std::mt19937 &rng, const std::vector<int> &men, Board &board) {
    static const char PIECE_LETTERS[] = " PNBRQKpnbrqk";
    int squares[64] = {};
    for (int code : men) {
        for (;;) {
            const int square = static_cast<int>(rng() % 64);
            const bool pawn = code == W_PAWN || code == B_PAWN;
            if (squares[square] != NO_PIECE || (pawn && (square < 8 || square >= 56))) continue;
            squares[square] = code;
            break;
        }
    }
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
            fen += PIECE_LETTERS[code];
        }
        if (empty) fen += static_cast<char>('0' + empty);
        if (rank) fen += '/';
    }
    fen += rng() % 2 ? " w - - 0 1" : " b - - 0 1";
    if (setFen(board, fen) != 0 || !board.isValidPosition()) return "";
    return fen;
}

// The men of a signature, the first side White or, with swap, Black.
inline std::vector<int> signatureMen(const std::vector<int> &whiteFirst, bool swap) {
    std::vector<int> men = whiteFirst;
    if (swap)
        for (int &code : men)
            code = PIECE_COLOR_SWAP[code];
    return men;
}

} // namespace zel::rook_endings_testing
