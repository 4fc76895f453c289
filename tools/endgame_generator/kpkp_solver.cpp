#include "tools/endgame_generator/kpkp_solver.h"

#include "board/bitboard.h"
#include "eval/endgame/kpkp_table.h"

#include <algorithm>
#include <cassert>

namespace zel {

namespace {

// Plies to the mate are counted in "distance": a win mating in n moves is
// 2n - 1, a loss mated after n more own moves is 2n (0 = checkmated now).
constexpr int LONGEST_DISTANCE = 2 * 126;

enum class Outcome : std::uint8_t { UNDECIDED, WIN, LOSS, DRAW, ILLEGAL };

// A move's end: a position of the table or a KPK position left by a capture.
struct Successor {
    int index;       // -1 for a capture
    Outcome outcome; // of a capture, for the side to move after it
    int distance;
};

constexpr int PAWN_SQUARES = 40; // White pawn on 8..47

int positionIndex(int side, int whiteKing, int blackKing, int whitePawn) {
    return ((side * 64 + whiteKing) * 64 + blackKing) * PAWN_SQUARES + whitePawn - 8;
}

constexpr Bitboard bit(int square) {
    return Bitboard{1} << square;
}

// Bitbase value to outcome and distance for its side to move.
Successor fromBitbase(int value) {
    assert(value != BB_INVALID && value != BB_UNDECIDED);
    if (value > 0) return {-1, Outcome::WIN, 2 * (126 - value) - 1};
    if (value < 0) return {-1, Outcome::LOSS, 2 * (value + 126)};
    return {-1, Outcome::DRAW, 0};
}

// Distance back to the bitbase scale.
int toValue(Outcome outcome, int distance) {
    if (outcome == Outcome::WIN) return 126 - (distance + 1) / 2;
    if (outcome == Outcome::LOSS) return -126 + distance / 2;
    return 0;
}

} // namespace

std::vector<std::uint16_t> solveKpkp(const AttackTables &attacks, const Bitbase &kpk) {
    const int size = 2 * 64 * 64 * PAWN_SQUARES;
    std::vector<Outcome> outcome(size, Outcome::ILLEGAL);
    std::vector<int> distance(size, 0);
    std::vector<std::vector<Successor>> moves(size);

    // Legal positions with their moves; mates and stalemates decided now.
    for (int side = 0; side < 2; ++side)
        for (int wk = 0; wk < 64; ++wk)
            for (int bk = 0; bk < 64; ++bk)
                for (int wp = 8; wp <= 47; ++wp) {
                    const int bp = wp + 8;
                    const Bitboard men = bit(wk) | bit(bk) | bit(wp) | bit(bp);
                    if (popCount(men) != 4 || kingsAdjacent(wk, bk)) continue;
                    const Bitboard whitePawnAttacks = attacks.pawnAttacks[WHITE][wp];
                    const Bitboard blackPawnAttacks = attacks.pawnAttacks[BLACK][bp];
                    // The side not to move may not stand in check.
                    if (side == WHITE && (whitePawnAttacks & bit(bk))) continue;
                    if (side == BLACK && (blackPawnAttacks & bit(wk))) continue;
                    const int index = positionIndex(side, wk, bk, wp);
                    std::vector<Successor> &list = moves[index];
                    const int own = side == WHITE ? wk : bk;
                    const int other = side == WHITE ? bk : wk;
                    const int ownPawn = side == WHITE ? wp : bp;
                    const int prey = side == WHITE ? bp : wp;
                    const Bitboard guarded = side == WHITE ? blackPawnAttacks : whitePawnAttacks;
                    Bitboard steps = attacks.kingAttacks[own] & ~bit(ownPawn) &
                                     ~attacks.kingAttacks[other] & ~guarded;
                    while (steps) {
                        const int to = popLsb(steps);
                        if (to == prey) {
                            // The capture leaves KPK with the other king to move.
                            const BitbaseCode code =
                                side == WHITE
                                    ? makeBitbaseCode(to, bk, wp, BB_LONE_TO_MOVE, BB_PIECE_PAWN)
                                    : makeBitbaseCode(to ^ 56, wk ^ 56, bp ^ 56, BB_LONE_TO_MOVE,
                                                      BB_PIECE_PAWN);
                            list.push_back(fromBitbase(kpk.valueOf(code)));
                        } else {
                            const int next = side == WHITE ? positionIndex(BLACK, to, bk, wp)
                                                           : positionIndex(WHITE, wk, to, wp);
                            list.push_back({next, Outcome::UNDECIDED, 0});
                        }
                    }
                    outcome[index] = Outcome::UNDECIDED;
                    if (list.empty()) {
                        const bool inCheck = side == WHITE ? (blackPawnAttacks & bit(wk)) != 0
                                                           : (whitePawnAttacks & bit(bk)) != 0;
                        outcome[index] = inCheck ? Outcome::LOSS : Outcome::DRAW;
                    }
                }

    // Level by level: a loss at an even distance d when every move reaches a
    // win of the other side (the longest d - 1), a win at an odd d when a
    // move reaches a loss at d - 1.
    auto outcomeOf = [&](const Successor &s) { return s.index < 0 ? s.outcome : outcome[s.index]; };
    auto distanceOf = [&](const Successor &s) {
        return s.index < 0 ? s.distance : distance[s.index];
    };
    for (int level = 1; level <= LONGEST_DISTANCE; ++level) {
        std::vector<std::pair<int, Outcome>> decided;
        for (int index = 0; index < size; ++index) {
            if (outcome[index] != Outcome::UNDECIDED) continue;
            const std::vector<Successor> &list = moves[index];
            if (level % 2 == 1) {
                const bool wins = std::any_of(list.begin(), list.end(), [&](const Successor &s) {
                    return outcomeOf(s) == Outcome::LOSS && distanceOf(s) == level - 1;
                });
                if (wins) decided.push_back({index, Outcome::WIN});
            } else {
                const bool loses = std::all_of(list.begin(), list.end(), [&](const Successor &s) {
                    return outcomeOf(s) == Outcome::WIN;
                });
                if (loses) {
                    int longest = 0;
                    for (const Successor &s : list)
                        longest = std::max(longest, distanceOf(s));
                    assert(longest + 1 == level);
                    decided.push_back({index, Outcome::LOSS});
                }
            }
        }
        for (const auto &[index, result] : decided) {
            outcome[index] = result;
            distance[index] = level;
        }
    }

    // The words in fill order; the side not to move in check is illegal.
    std::vector<std::uint16_t> words;
    auto byteOf = [&](int side, int wk, int bk, int wp) {
        const int index = positionIndex(side, wk, bk, wp);
        int value = KPKP_ILLEGAL;
        if (outcome[index] != Outcome::ILLEGAL)
            value = toValue(outcome[index], distance[index]); // undecided: a draw
        return static_cast<unsigned>(value + KPKP_BIAS);
    };
    forEachKpkpPlacement([&](int wk, int bk, int wp) {
        words.push_back(
            static_cast<std::uint16_t>(byteOf(WHITE, wk, bk, wp) << 8 | byteOf(BLACK, wk, bk, wp)));
    });
    return words;
}

} // namespace zel
