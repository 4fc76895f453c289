// Static exchange: values of a table of captures and quiet moves, and the
// attacker lists with this engine's own rules for x-rays and pins.
#include "move_test_util.h"

#include "board/see.h"

namespace zel::movetest {
namespace {

struct ExchangeCase {
    const char *fen;
    const char *move;
    int value;
    const char *what;
};

TEST(StaticExchange, ValuesOfATableOfMoves) {
    const ExchangeCase cases[] = {
        {"6k1/8/4p3/3n4/4P3/8/8/6K1 w - - 0 1", "e4d5", 453 - 100,
         "pawn takes a knight a pawn defends"},
        {"6k1/8/4p3/3p4/8/8/8/3R2K1 w - - 0 1", "d1d5", 100 - 557,
         "rook takes a pawn a pawn defends"},
        {"6k1/8/8/3r4/8/8/8/3Q2K1 w - - 0 1", "d1d5", 557, "queen takes an undefended rook"},
        {"6k1/8/8/8/4p3/8/8/6NK w - - 0 1", "g1f3", -453, "knight steps where a pawn takes it"},
        {"6k1/8/8/8/8/2p5/3n4/4K3 w - - 0 1", "e1d2", 453, "a king capture counts the man only"},
        {"6k1/8/4p3/3p4/4P3/1B6/8/6K1 w - - 0 1", "b3d5", 100 - 453 + 100,
         "bishop takes, pawns recapture"},
        {"3q2k1/8/8/3p4/8/1B6/8/3R2K1 w - - 0 1", "d1d5", 100, "the queen does not recapture"},
        {"3r3k/8/5n2/3P4/8/3Q4/8/3R3K b - - 0 1", "f6d5", 100,
         "the rook behind the queen stays unseen"},
        {"3k4/8/3q4/4p3/3Q4/5N2/8/7K w - - 0 1", "f3e5", 100, "the pinned queen cannot recapture"},
        {"6k1/8/8/3pP3/8/8/8/6K1 w - d6 0 1", "e5d6", 100, "en passant wins the pawn"},
        {"6k1/2p5/8/3pP3/8/8/8/6K1 w - d6 0 1", "e5d6", 0, "en passant, the c-pawn takes back"},
    };
    for (const ExchangeCase &c : cases) {
        Board &board = at(c.fen);
        EXPECT_EQ(exchangeValue(board, word(board, c.move)), c.value) << c.what;
    }
}

// The attacker codes listed for a move.
std::vector<int> attackersOf(const Board &board, const char *move) {
    int list[32];
    const int count = board.exchangeAttackers(word(board, move), list);
    return {list, list + count};
}

TEST(StaticExchange, DoubledRooksAreBothListed) {
    Board &board = at("3r3k/3q4/8/3P4/8/8/3R4/3R3K b - - 0 1");
    EXPECT_EQ(attackersOf(board, "d7d5"), (std::vector<int>{W_ROOK, B_ROOK, W_ROOK}));
    EXPECT_EQ(exchangeValue(board, word(board, "d7d5")), 100 - 1306);
}

TEST(StaticExchange, BishopBehindTheQueenFollowsIt) {
    Board &board = at("3r3k/8/5n2/3P4/2Q5/1B6/8/7K b - - 0 1");
    EXPECT_EQ(attackersOf(board, "f6d5"), (std::vector<int>{W_QUEEN, B_ROOK, W_BISHOP}));
}

TEST(StaticExchange, RookBehindTheQueenIsNotFound) {
    Board &board = at("3r3k/8/5n2/3P4/8/3Q4/8/3R3K b - - 0 1");
    EXPECT_EQ(attackersOf(board, "f6d5"), (std::vector<int>{W_QUEEN, B_ROOK}));
}

TEST(StaticExchange, PinnedAttackerJoinsOnceItsPinnerIsUsed) {
    // The Black queen on d6 is pinned by the White queen on d4; once that
    // queen has recaptured on e5, the Black queen may take back.
    EXPECT_EQ(attackersOf(at("3kr3/8/3q4/4p3/3Q4/5N2/8/7K w - - 0 1"), "f3e5"),
              (std::vector<int>{B_ROOK, W_QUEEN, B_QUEEN}));
    EXPECT_TRUE(attackersOf(at("3k4/8/3q4/4p3/3Q4/5N2/8/7K w - - 0 1"), "f3e5").empty());
}

TEST(StaticExchange, KingMovesHaveNoAttackerList) {
    Board &board = at("6k1/8/8/8/8/2p5/3n4/4K3 w - - 0 1");
    EXPECT_TRUE(attackersOf(board, "e1d2").empty());
}

} // namespace
} // namespace zel::movetest
