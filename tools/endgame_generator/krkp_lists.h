// The KRKP lists the engine's rules read, made from the exact analysis.
#pragma once

#include "tools/endgame_generator/four_man_solver.h"

#include <cstdint>
#include <vector>

namespace zel {

class Board;
class Evaluator;

// Rook side to move, pawn on rank 2: the positions the pawn side wins,
// ascending, the rook-side king on files a-d.
std::vector<std::uint32_t> krkpRookToMoveWins(const FourManSolver &krkp);

// Placements of the two kings (the rook-side king on files a-d) and a pawn
// beside the pawn king on ranks 2 to 7 that are drawn with the rook side to
// move wherever the rook legally stands. With lenientOnRank2 a pawn-side win
// also counts as drawn for a pawn on rank 2 (the rules answer those first).
std::vector<std::uint16_t> krkpDrawCodes(const FourManSolver &krkp, bool lenientOnRank2);

// Pawn side to move, pawn on rank 2: the pawn-side wins for which the
// engine's rules, given the fresh rook-to-move list through the evaluator's
// tables, ask the list of pawn-to-move wins. Ascending.
std::vector<std::uint32_t> krkpPawnToMoveWins(const FourManSolver &krkp, Board &board,
                                              Evaluator &evaluator);

// Positions where the rules call a pawn-side win, or the recogniser a draw,
// against the exact analysis.
struct KrkpRuleErrors {
    long positions = 0;
    long wrongWins = 0;
    long wrongDraws = 0;
};
KrkpRuleErrors checkKrkpRules(const FourManSolver &krkp, Board &board, Evaluator &evaluator);

} // namespace zel
