/*
 * Builds the KRKP lists and counts rule errors from an exact four-man analysis, with the rook side
 * as White and the pawn side as Black. Each function walks placements, asks the solver for the
 * result with a given side to move, and keeps a sorted code for each placement that qualifies. The
 * pawn-to-move list and the rule check also set up the engine's board, so that the engine's own
 * rules can be tested against the analysis.
 */
#include "tools/endgame_generator/krkp_lists.h"

#include "board/board.h"
#include "eval/endgame/krkp_table.h"
#include "eval/endgame/recognisers.h"
#include "eval/evaluator.h"

#include <algorithm>
#include <cstdlib>

namespace zel {

namespace {

// Square indices of rank 2, where a Black pawn stands one step from promotion.
constexpr int RANK2_FIRST = 8, RANK2_LAST = 15;

// Calls visit(rook king, pawn king, rook, pawn) over the rook-side king on
// files a-d, the pawn on the given squares and every other square distinct.
template <typename Visit> void forEachPlacement(int firstPawn, int lastPawn, Visit visit) {
    for (int rk = 0; rk < 64; ++rk) {
        // Files e-h (file index 4 to 7) are skipped, so only the rook-side king's half of the
        // board is walked.
        if ((rk & 7) >= 4) continue;
        for (int pk = 0; pk < 64; ++pk)
            for (int r = 0; r < 64; ++r)
                for (int p = firstPawn; p <= lastPawn; ++p) {
                    // Placements with four distinct squares can still be illegal, for example with
                    // adjacent kings; the solver's result filters those out.
                    if (rk == pk || rk == r || rk == p || pk == r || pk == p || r == p) continue;
                    visit(rk, pk, r, p);
                }
    }
}

// Puts the four men on the engine's board in the frame's colours.
void setUp(Board &board, int rk, int pk, int r, int p, int side) {
    for (int &square : board.squares)
        square = NO_PIECE;
    board.squares[rk] = W_KING;
    board.squares[r] = W_ROOK;
    board.squares[pk] = B_KING;
    board.squares[p] = B_PAWN;
    board.sideToMove = side;
    board.gamePly = 0;
    board.initFromSquares(0, NO_SQUARE, 0);
}

} // namespace

std::vector<std::uint32_t> krkpRookToMoveWins(const FourManSolver &krkp) {
    std::vector<std::uint32_t> list;
    forEachPlacement(RANK2_FIRST, RANK2_LAST, [&](int rk, int pk, int r, int p) {
        // Results are from the side to move's view, so a loss for White to move is a pawn-side
        // win.
        if (krkp.resultOf({rk, r, pk, p, WHITE}) == Wdl::LOSS)
            list.push_back(krkpPositionCode(rk, pk, r, p));
    });
    std::sort(list.begin(), list.end());
    return list;
}

std::vector<std::uint16_t> krkpDrawCodes(const FourManSolver &krkp, bool lenientOnRank2) {
    std::vector<std::uint16_t> codes;
    for (int rk = 0; rk < 64; ++rk) {
        if ((rk & 7) >= 4) continue;
        for (int pk = 0; pk < 64; ++pk) {
            if (pk == rk) continue;
            for (int direction = 0; direction < 8; ++direction) {
                const int p = pk + KRKP_DIRECTIONS[direction];
                // A true neighbour on ranks 2 to 7, no wrap across an edge.
                if (p < 8 || p > 55 || std::abs((p & 7) - (pk & 7)) > 1 || p == rk) continue;
                int legal = 0;
                bool drawn = true;
                // The loop stops at the first rook square whose result is not drawn.
                for (int r = 0; r < 64 && drawn; ++r) {
                    if (r == rk || r == pk || r == p) continue;
                    const Wdl result = krkp.resultOf({rk, r, pk, p, WHITE});
                    if (result == Wdl::ILLEGAL) continue;
                    ++legal;
                    const bool pawnWinOnRank2 =
                        lenientOnRank2 && (p >> 3) == 1 && result == Wdl::LOSS;
                    drawn = result == Wdl::DRAW || pawnWinOnRank2;
                }
                // Without a legal rook square, a placement is not counted as drawn.
                if (drawn && legal > 0) codes.push_back(krkpDrawCode(rk, pk, direction));
            }
        }
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::vector<std::uint32_t> krkpPawnToMoveWins(const FourManSolver &krkp, Board &board,
                                              Evaluator &evaluator) {
    std::vector<std::uint32_t> list;
    forEachPlacement(RANK2_FIRST, RANK2_LAST, [&](int rk, int pk, int r, int p) {
        // Here Black moves, so WIN is already from the pawn side's view.
        if (krkp.resultOf({rk, r, pk, p, BLACK}) != Wdl::WIN) return;
        setUp(board, rk, pk, r, p, BLACK);
        // Only wins the rules pass on to the pawn-to-move list are kept; wins the rules settle
        // alone stay out.
        if (krkpPawnWinByRules({board, evaluator.tables, evaluator.endgameTables}) ==
            KrkpWinAnswer::ASK_PAWN_LIST)
            list.push_back(krkpPositionCode(rk, pk, r, p));
    });
    std::sort(list.begin(), list.end());
    return list;
}

KrkpRuleErrors checkKrkpRules(const FourManSolver &krkp, Board &board, Evaluator &evaluator) {
    KrkpRuleErrors errors;
    // Pawn squares 8 to 55 cover ranks 2 to 7.
    forEachPlacement(8, 55, [&](int rk, int pk, int r, int p) {
        for (int side = WHITE; side <= BLACK; ++side) {
            const Wdl result = krkp.resultOf({rk, r, pk, p, side});
            if (result == Wdl::ILLEGAL) continue;
            ++errors.positions;
            setUp(board, rk, pk, r, p, side);
            // The result is flipped when White moves, so that pawnSide is from Black's view.
            const Wdl pawnSide = side == BLACK ? result : opposite(result);
            const EndgameContext context{board, evaluator.tables, evaluator.endgameTables};
            if (isKRKPPawnWin(context) && pawnSide != Wdl::WIN) ++errors.wrongWins;
            // A draw call is checked against the raw result; DRAW is the same from either side.
            if (krkpVerdict(context).draw && result != Wdl::DRAW) ++errors.wrongDraws;
        }
    });
    return errors;
}

} // namespace zel
