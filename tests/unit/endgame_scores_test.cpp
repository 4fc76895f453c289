// Specialised endgame scores: each formula on positions built to switch its
// terms, the values worked out by hand with the default weights (pawn 100,
// knight 409, bishop 440, rook 749, queen 1,368 in the end game), with either
// colour strong and either side to move; every step of the KRPKR pattern.
#include "search_fixture.h"

#include "board/fen.h"
#include "eval/endgame/endgame_scores.h"
#include "eval/endgame/endgame_tables.h"
#include "eval/evaluator.h"

#include "square_sets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace zel {
namespace {

using testing_support::SearchFixture;
using testing_support::sq;

using Score = std::function<int(const EndgameContext &)>;

// The same position with the colours exchanged: ranks in reverse order,
// White men Black and the other way round, the other side to move.
std::string flippedFen(const std::string &fen) {
    std::istringstream in(fen);
    std::string placement, side, rest;
    in >> placement >> side;
    std::getline(in, rest);
    std::vector<std::string> ranks;
    std::stringstream ranksIn(placement);
    for (std::string rank; std::getline(ranksIn, rank, '/');)
        ranks.push_back(rank);
    std::reverse(ranks.begin(), ranks.end());
    std::string flipped;
    for (const std::string &rank : ranks) {
        if (!flipped.empty()) flipped += '/';
        for (char c : rank)
            flipped += std::isupper(static_cast<unsigned char>(c))
                           ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                           : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return flipped + (side == "w" ? " b" : " w") + rest;
}

// The same position with the other side to move.
std::string otherSideFen(const std::string &fen) {
    std::string changed = fen;
    const auto at = changed.find(' ');
    changed[at + 1] = changed[at + 1] == 'w' ? 'b' : 'w';
    return changed;
}

class EndgameScoresTest : public SearchFixture {
  protected:
    Evaluator &evaluator() { return *engine.evaluator; }
    // What the specialised scores read.
    EndgameContext endgameContext() {
        return {*engine.board, engine.evaluator->tables, engine.endgameTables.get()};
    }

    // The score from the side to move's view must be V for the strong side
    // and -V for the other, for the position, its colour-flipped twin and,
    // when the formula does not depend on who is to move, both with the
    // other side to move.
    void expectScore(const std::string &fen, int strongColor, int value, const Score &score,
                     bool bothSidesToMove = true) {
        std::vector<std::pair<std::string, int>> variants = {{fen, strongColor},
                                                             {flippedFen(fen), 1 - strongColor}};
        if (bothSidesToMove) {
            variants.push_back({otherSideFen(fen), strongColor});
            variants.push_back({otherSideFen(flippedFen(fen)), 1 - strongColor});
        }
        int tried = 0;
        for (const auto &[position, strong] : variants) {
            if (setFen(board, position) != 0) continue; // that side to move would be illegal
            ++tried;
            const int expected = board.sideToMove == strong ? value : -value;
            EXPECT_EQ(score(endgameContext()), expected) << position;
        }
        EXPECT_GE(tried, 2) << fen;
    }
};

TEST_F(EndgameScoresTest, KbnkDrivesToTheBishopsCorner) {
    const Score score = [](const EndgameContext &c) {
        return scoreKBNK(c, c.board.pieceCounts[OFFICER_WHITE] == 2 ? 0 : 1);
    };
    // Lone king in the corner of the (dark) bishop's colour, kings two apart:
    // 849 + 130 + 8 x 5.
    expectScore("7N/8/8/8/5B2/8/2K5/k7 w - - 0 1", WHITE, 1019, score);
    // A light bishop: the same corner is the wrong one, 60.
    expectScore("7N/8/8/5B2/8/8/2K5/k7 w - - 0 1", WHITE, 949, score);
    // Kings far apart.
    expectScore("7K/8/8/8/5B2/8/8/k6N w - - 0 1", WHITE, 979, score);
    // Lone king in the centre (40), kings two apart.
    expectScore("8/8/8/4k3/8/B1K5/8/7N w - - 0 1", WHITE, 929, score);
}

TEST_F(EndgameScoresTest, RookAgainstMinorPiece) {
    // (749 - 409) / 8 = 42: knight in a corner block (15), defending king on
    // the edge (7), rook side's king on the edge (-10), knight two from its king (8).
    expectScore("7K/8/8/3R4/k7/8/1n6/8 w - - 0 1", WHITE, 62, &scoreKRKN);
    // Knight on a border side (7), three from its king (12).
    expectScore("8/8/1K6/4k3/8/8/3n4/7R w - - 0 1", WHITE, 61, &scoreKRKN);
    // Knight in the centre, defending king on the edge, four apart (16).
    expectScore("4k3/8/8/8/3n4/2K5/7R/8 w - - 0 1", WHITE, 65, &scoreKRKN);
    // (749 - 440) / 8 = 38: bishop in a corner block, both kings on the edge.
    expectScore("8/6b1/8/7k/3R4/8/8/K7 w - - 0 1", WHITE, 50, &scoreKRKB);
    // Bishop on a border side.
    expectScore("8/2b5/8/3k4/8/4K3/8/7R w - - 0 1", WHITE, 45, &scoreKRKB);
    // Bishop in the centre, both kings on the edge.
    expectScore("8/8/8/k7/4b3/7K/8/1R6 w - - 0 1", WHITE, 35, &scoreKRKB);
}

TEST_F(EndgameScoresTest, MinorPieceAgainstPawnScoresThePawn) {
    // 2 x 100 + 10 x rank, + 10 with the own king in the pawn's support zone.
    expectScore("b7/8/4K3/8/4P3/8/8/7k w - - 0 1", WHITE, 250, &scoreKBKP);
    expectScore("n6K/8/8/8/8/8/1P6/k7 w - - 0 1", WHITE, 220, &scoreKNKP);
    expectScore("3K4/2P5/8/8/8/8/7b/k7 w - - 0 1", WHITE, 280, &scoreKBKP);
}

TEST_F(EndgameScoresTest, QueenAgainstPawnOrRook) {
    // 1,368 - 100 + 235 = 1,503; a c-pawn on its seventh (-70, -100), two
    // from the queen side's king (-10).
    expectScore("7Q/8/8/8/4K3/8/2p5/1k6 w - - 0 1", WHITE, 1323, &scoreKQKP);
    // A d-pawn on its fourth (-40), three from the king (-15).
    expectScore("K7/8/8/3p4/8/8/1Q6/7k w - - 0 1", WHITE, 1448, &scoreKQKP);
    // 1,368 - 749 = 619; defending king in the corner (100), kings two apart (100).
    expectScore("k7/8/2K5/8/8/8/8/4Q2r w - - 0 1", WHITE, 819, &scoreKQKR);
    // Defending king in the centre (20), kings three apart (80).
    expectScore("8/Q7/8/8/4k3/1r6/8/7K w - - 0 1", WHITE, 719, &scoreKQKR);
}

TEST_F(EndgameScoresTest, MinorPieceEndings) {
    // Two knights: only the defending king's place, 20 / 4 and 70 / 4.
    expectScore("K6n/8/8/8/4k3/8/8/1N4N1 w - - 0 1", WHITE, 5, &scoreKNNKNOrKNNKB);
    expectScore("7K/1k6/8/8/8/8/8/1b1NN3 w - - 0 1", WHITE, 17, &scoreKNNKNOrKNNKB);
    // KBNKN: 4 x 7 - 4 x 2 + 24 + 8 (corner) + 48, no knight escape, two king
    // squares free around the knight (-4).
    expectScore("4k2B/8/8/8/8/2K5/8/n6N w - - 0 1", WHITE, 96, &scoreKBNKN);
    // 4 x 2 - 4 x 4 + 24 + 48, eight knight escapes (-32), seven king squares (-14).
    expectScore("B7/3k4/8/3n4/8/8/8/K6N w - - 0 1", WHITE, 18, &scoreKBNKN);
    // The knight step onto its own king's square is not an escape: 4 x 2 -
    // 4 x 5 + 72 - 4 x 5 - 2 x 8.
    expectScore("3k3B/8/2n5/8/8/8/8/N6K w - - 0 1", WHITE, 24, &scoreKBNKN);
    // KBNKB: 409 + 90 / 4, bishops of one colour; of different colours + 70.
    expectScore("1k6/8/3K4/8/7b/8/8/2B4N w - - 0 1", WHITE, 431, &scoreKBNKB);
    expectScore("1k6/8/3K4/7b/8/8/8/2B4N w - - 0 1", WHITE, 501, &scoreKBNKB);
    // KBBKN: 880 - 409 + 8 x (4 x 7 - 2) - 20 x 2 + 172.
    expectScore("BB5k/8/5K2/8/8/8/8/n7 w - - 0 1", WHITE, 811, &scoreKBBKN);
    // The knight next to its king: 8 x (4 x 2 - 5) - 20 x 7.
    expectScore("7k/5n2/8/8/4B3/B7/8/K7 w - - 0 1", WHITE, 527, &scoreKBBKN);
    // KBBKB: 100 + 100 / 4 + 3 x 5 + 10 (the bishop on the king's diagonal).
    expectScore("k7/8/1K6/8/8/8/8/2BB3b w - - 0 1", WHITE, 150, &scoreKBBKB);
    expectScore("2B3B1/8/8/4k3/8/7b/8/K7 w - - 0 1", WHITE, 114, &scoreKBBKB);
}

TEST_F(EndgameScoresTest, TwoMinorsAgainstRook) {
    const Score score = &scoreTwoMinorsKR;
    // KNNKR: for the rook side, 100 / 4 - 4 + 7.
    expectScore("1nn4k/8/8/8/3K4/8/8/R7 w - - 0 1", WHITE, 28, score);
    // KBNKR: for the minor side, the rook side's king in a corner of the
    // other colour (60 / 8) or of the bishop's (130 / 8).
    expectScore("7k/8/8/8/4B3/8/7r/KN6 w - - 0 1", WHITE, 7, score);
    expectScore("k7/r7/8/8/8/8/8/5BNK w - - 0 1", WHITE, 16, score);
    // KBBKR: for the bishops, 100 / 4 - 5 + 7.
    expectScore("2BB4/8/8/8/8/2K5/r7/7k w - - 0 1", WHITE, 27, score);
}

TEST_F(EndgameScoresTest, RookAndPieceAgainstRook) {
    const Score krnkr = [](const EndgameContext &c) {
        return scoreKRNKR(c, c.board.pieceCounts[OFFICER_WHITE] == 2 ? 0 : 1);
    };
    // 409 / 8 + 100 / 2 + 2 x (14 - 2 - 2).
    expectScore("k7/2K5/2N5/8/8/8/7r/7R w - - 0 1", WHITE, 121, krnkr);
    // 51 + 20 / 2 + 2 x (14 - 4 - 3).
    expectScore("7K/8/8/4k3/8/6r1/1R6/N7 w - - 0 1", WHITE, 75, krnkr);
    // KRBKR: 70 + 2 x 5 + (7 - 2) + 20 (centre) + 70 / 4 (opposition).
    expectScore("4k3/8/4K3/8/3B4/8/7r/R7 w - - 0 1", WHITE, 122, &scoreKRBKR);
    // Kings two apart on a diagonal: no opposition; bishop far and outside.
    expectScore("4k3/8/2K5/8/8/8/7r/R6B w - - 0 1", WHITE, 82, &scoreKRBKR);
}

TEST_F(EndgameScoresTest, KrpkrScores) {
    const Score score = &scoreKRPKR;
    // The pattern holds: 15 x 7 + 100, the king on the queening square.
    expectScore("3K4/3P4/6k1/8/8/8/r7/4R3 b - - 0 1", WHITE, 205, score, false);
    // The pattern with the rook on the fourth (25) and the king off the queening square (10).
    expectScore("8/3P4/r7/3K3k/5R2/8/8/8 b - - 0 1", WHITE, 240, score, false);
    // No pattern: 15 x 5 + 8 x 3 - 4 x 1 - 28.
    expectScore("8/3K4/6k1/3P4/8/8/r7/4R3 w - - 0 1", WHITE, 67, score, false);
    // Pawn on the sixth, the defending rook on the first rank and its king
    // in front: 90 + 8 - 8 - 28 - 20.
    expectScore("4k3/8/1K1P4/8/8/7R/8/r7 w - - 0 1", WHITE, 42, score, false);
    // Pawn on the fifth, the same defence: 75 + 8 - 16 - 28 - 20.
    expectScore("5k2/8/8/4P3/K7/8/7R/1r6 w - - 0 1", WHITE, 19, score, false);
}

TEST_F(EndgameScoresTest, KrpkrPatternSteps) {
    // Pawn side as White; side 0 = pawn side to move. Each case is decided
    // by the named step; without that step the answer would be the other.
    const struct {
        const char *step;
        const char *ownKing, *defendingKing, *ownRook, *pawn, *defendingRook;
        int side;
        bool holds;
    } cases[] = {
        {"8: king on the queening square", "d8", "g6", "e1", "d7", "a2", 1, true},
        {"1a: rook on the defending rook's line", "d8", "g6", "e1", "d7", "e2", 1, false},
        {"1b: defending rook on the eighth, rook near the king", "d8", "g8", "e7", "d7", "h8", 1,
         false},
        {"1c: king reaches the files beside the pawn", "d8", "f6", "f1", "d7", "a2", 1, false},
        {"1d: checks along the line behind the king", "d8", "g6", "f8", "d7", "a2", 1, false},
        {"1e: king on the seventh shielded by the defending king", "e7", "g7", "f5", "d7", "h7", 1,
         false},
        {"10: the same without the shield", "e7", "g7", "f5", "d7", "h1", 1, true},
        {"2a: in check, rook next to the defending king", "d8", "g6", "f5", "d7", "h8", 0, false},
        {"2b: in check, rook far behind the king", "d8", "a5", "a8", "d7", "g8", 0, false},
        {"3: defending king in a corner block, rook on the c-file side", "c8", "a7", "b1", "c7",
         "f2", 0, false},
        {"4: rook pawn, king on the queening square", "a8", "f6", "h1", "a7", "e2", 0, true},
        {"4: rook pawn, king next to the queening square", "b7", "f6", "h1", "a7", "e2", 0, true},
        {"4: not with the rook in a corner on the king's line", "b8", "f6", "h8", "a7", "e2", 0,
         false},
        {"4: only with the pawn side to move", "a8", "f6", "h1", "a7", "e2", 1, false},
        {"5: rook not between pawn and king", "d8", "g6", "b1", "d7", "a2", 1, false},
        {"6: defending rook far on the other side", "e8", "h6", "f1", "e7", "a2", 1, false},
        {"7: defending king on the next file", "d8", "e5", "e1", "d7", "h2", 1, false},
        {"9: pawn on the sixth, king in front", "d8", "g6", "e1", "d6", "a2", 0, true},
        {"9: in check", "e7", "g5", "f3", "d7", "e1", 0, false},
        {"9: pawn not on the seventh", "d7", "g6", "e1", "d5", "a2", 0, false},
        {"9: h-pawn", "g7", "e5", "f1", "h7", "a2", 0, false},
        {"9: king next to the queening square", "e8", "g6", "e1", "d7", "a2", 0, true},
        {"10: pawn not on the seventh", "d7", "g6", "e1", "d5", "a2", 1, false},
        {"10: rook on the king's file", "e8", "g6", "e1", "d7", "a2", 1, false},
        {"10: defending king in the rook pawn's corner", "e8", "h7", "g1", "f7", "c2", 1, false},
        {"11: king in front on the sixth, rook on the fourth", "d6", "g5", "e4", "d7", "a1", 0,
         true},
        {"11: king on the fifth, defence to move, rook on the seventh", "d5", "h5", "f4", "d7",
         "a7", 1, false},
        {"11: the defending rook on the sixth", "d5", "h5", "f4", "d7", "a6", 1, true},
        {"11: king on the fifth, pawn side to move", "d5", "h5", "f4", "d7", "a7", 0, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(testKRPKRPattern(endgameContext(), sq(c.ownKing), sq(c.defendingKing),
                                   sq(c.ownRook), sq(c.pawn), sq(c.defendingRook), c.side),
                  c.holds)
            << c.step;
}

TEST_F(EndgameScoresTest, EvaluationReturnsTheScoreWithoutTempo) {
    // Ids without a draw recogniser: the score is the whole evaluation.
    const struct {
        const char *fen;
        int score;
    } cases[] = {
        {"7N/8/8/8/5B2/8/2K5/k7 w - - 0 1", 1019},
        {"7N/8/8/8/5B2/8/2K5/k7 b - - 0 1", -1019},
        {"k7/8/2K5/8/8/8/8/4Q2r b - - 0 1", -819},
        {"BB5k/8/5K2/8/8/8/8/n7 w - - 0 1", 811},
        // Queens each, the side to move can take the other's: 25 for whoever moves.
        {"8/8/3k4/8/8/7K/8/3q1Q2 w - - 0 1", 25},
        {"8/8/3k4/8/8/7K/8/3q1Q2 b - - 0 1", 25},
    };
    for (const auto &c : cases) {
        setPosition(c.fen);
        EXPECT_EQ(evaluator().evaluate(), c.score) << c.fen;
        // Again from the cache's point of view: nothing was stored.
        EXPECT_EQ(evaluator().evaluate(), c.score) << c.fen;
    }
}

} // namespace
} // namespace zel
