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

// The exchange walk written plainly, for comparison with the board's own:
// both sliding lookups are redone for every capture and every pin test looks
// the king's lines up.
enum Kind : int { PAWN = 1, KNIGHT, BISHOP, ROOK, QUEEN, KING, PAST_KING };
constexpr int MAX_ATTACKERS = 32;

int referenceAttackers(const Board &b, Move move, int *attackers) {
    const int mover = movingPiece(move);
    if (mover == W_KING || mover == B_KING) return 0;
    const int target = moveTo(move);
    const Bitboard targetBit = SQUARE_BITS[target];
    const AttackTables &tables = b.attackTables;

    // The mover is thought to stand on the target: its square empties, and
    // whatever stood on the target stays in the occupancy.
    Bitboard occupancy = b.occupiedSquares & SQUARE_CLEAR_MASKS[moveFrom(move)];
    int pointer[2] = {PAWN, PAWN}; // each side's next kind to look for
    int side = 1 - PIECE_COLOR[mover];
    int count = 0;

    // True when the man of `side` on `square` is a piece (not the king) that
    // may not leave its square: an enemy slider still in play sees the own
    // king once the man stands on the target instead.
    auto isPinned = [&](int square) {
        const int enemy = 1 - side;
        const Bitboard after = (occupancy | targetBit) & SQUARE_CLEAR_MASKS[square];
        const Bitboard enemyLive = occupancy & ~targetBit;
        const Bitboard diagonal = (b.pieceBoards[PIECE_KIND_CODES[enemy][BISHOP]] |
                                   b.pieceBoards[PIECE_KIND_CODES[enemy][QUEEN]]) &
                                  enemyLive;
        const Bitboard straight = (b.pieceBoards[PIECE_KIND_CODES[enemy][ROOK]] |
                                   b.pieceBoards[PIECE_KIND_CODES[enemy][QUEEN]]) &
                                  enemyLive;
        const int king = b.kingSquares[side];
        return (b.bishopAttacks(king, after) & diagonal) != 0 ||
               (b.rookAttacks(king, after) & straight) != 0;
    };

    // True when a man of the code stands on the line beyond `square` seen
    // from the target, on a line of the given empty-board set.
    auto standsBehind = [&](int code, int square, const Bitboard *lineSet) {
        return (tables.behindSquares[target][square] & b.pieceBoards[code] & occupancy &
                lineSet[target]) != 0;
    };

    while (count < MAX_ATTACKERS) {
        // Every man of the side that reaches the target through the current
        // occupancy, found with one lookup per line direction; when there is
        // none the exchange is over without walking the kinds.
        const int *codes = PIECE_KIND_CODES[side];
        const Bitboard diagonalReach = b.bishopAttacks(target, occupancy);
        const Bitboard straightReach = b.rookAttacks(target, occupancy);
        const Bitboard queens = b.pieceBoards[codes[QUEEN]];
        const Bitboard reaching =
            occupancy & ((b.pieceBoards[codes[PAWN]] & tables.pawnAttacks[1 - side][target]) |
                         (b.pieceBoards[codes[KNIGHT]] & tables.knightAttacks[target]) |
                         ((b.pieceBoards[codes[BISHOP]] | queens) & diagonalReach) |
                         ((b.pieceBoards[codes[ROOK]] | queens) & straightReach) |
                         (b.pieceBoards[codes[KING]] & tables.kingAttacks[target]));
        if (reaching == 0) return count;

        // The side's least valuable usable attacker, from its pointer upward
        // (the piece boards are disjoint, so a kind's share of `reaching` is
        // exactly its men that reach the target).
        int found = NO_SQUARE;
        for (; pointer[side] <= KING; ++pointer[side]) {
            const int kind = pointer[side];
            Bitboard candidates = b.pieceBoards[codes[kind]] & reaching;
            if (candidates == 0) continue;
            if (kind == KING) {
                found = lsbIndex(candidates); // the king is taken without a pin test
            } else {
                while (candidates) {
                    const int square = popLsb(candidates);
                    if (!isPinned(square)) {
                        found = square;
                        break;
                    }
                }
            }
            if (found != NO_SQUARE) break;
        }
        if (found == NO_SQUARE) return count;

        // The attacker captures: it leaves its square, and the pointer stays
        // at its kind for the next man of the same kind.
        const int kind = pointer[side];
        attackers[count++] = PIECE_KIND_CODES[side][kind];
        occupancy &= SQUARE_CLEAR_MASKS[found];

        // Men uncovered behind the capturer: the pointers go back to the kind
        // that may now reach the target, by this engine's own rules for each colour.
        const Bitboard *diagonalLine = tables.bishopAttacksEmpty;
        const Bitboard *straightLine = tables.rookAttacksEmpty;
        if (side == WHITE) {
            if (kind == QUEEN && standsBehind(W_BISHOP, found, diagonalLine))
                pointer[WHITE] = BISHOP;
            const int other = pointer[BLACK];
            if ((other == ROOK || other == QUEEN) &&
                (kind == PAWN || kind == BISHOP || kind == QUEEN))
                pointer[BLACK] = BISHOP;
            else if (other == QUEEN && kind == ROOK)
                pointer[BLACK] = ROOK;
        } else {
            int counted = kind;
            if (kind == QUEEN && standsBehind(B_BISHOP, found, diagonalLine)) {
                pointer[BLACK] = BISHOP;
                counted = BISHOP;
            }
            const int other = pointer[WHITE];
            if ((other == ROOK || other == QUEEN) &&
                (counted == PAWN || counted == BISHOP || counted == QUEEN) &&
                standsBehind(W_BISHOP, found, diagonalLine))
                pointer[WHITE] = BISHOP;
            else if (other == QUEEN && (counted == ROOK || counted == QUEEN) &&
                     standsBehind(W_ROOK, found, straightLine))
                pointer[WHITE] = ROOK;
        }
        side = 1 - side;
    }
    return count;
}

TEST(StaticExchange, AttackerListsMatchAPlainWalk) {
    int visited = 0;
    forEachWalkedPosition(testBoard(), [&](Board &board) {
        ++visited;
        for (const Move move : legalMoves(board)) {
            int fast[MAX_ATTACKERS];
            int plain[MAX_ATTACKERS];
            const int fastCount = board.exchangeAttackers(move, fast);
            const int plainCount = referenceAttackers(board, move, plain);
            ASSERT_EQ(std::vector<int>(fast, fast + fastCount),
                      std::vector<int>(plain, plain + plainCount))
                << moveToText(move) << " in " << toFen(board);
        }
    });
    EXPECT_GT(visited, 100);
}

} // namespace
} // namespace zel::movetest
