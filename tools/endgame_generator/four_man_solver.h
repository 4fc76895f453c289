// Exact win/draw/loss analysis of the four-man endings king and rook against
// king and queen, rook or pawn, by retrograde analysis.
//
// White always holds king and rook. Black holds its king and a queen, a rook
// a bishop, a knight or a pawn; a Black pawn runs toward rank 1 and promotes
// there, leaving the position to the table of the new piece. Captures leave
// three men, read from the engine's bitbases (a lone minor piece draws).
#pragma once

#include "board/attack_tables.h"
#include "eval/endgame/bitbase.h"

#include <cstdint>
#include <vector>

namespace zel {

// Result of a position for the side to move.
enum class Wdl : std::uint8_t { UNDECIDED = 0, WIN = 1, LOSS = 2, DRAW = 3, ILLEGAL = 4 };

// The opposite result, seen by the other side.
constexpr Wdl opposite(Wdl result) {
    return result == Wdl::WIN ? Wdl::LOSS : result == Wdl::LOSS ? Wdl::WIN : result;
}

// Black's man beside its king.
enum class BlackMan { QUEEN, ROOK, BISHOP, KNIGHT, PAWN };

// One position: White king and rook, Black king and man, side to move.
struct FourMan {
    int whiteKing, whiteRook, blackKing, blackMan, side;
};

// The three-man tables the captures lead to.
struct ThreeManTables {
    const Bitbase *krk, *kqk, *kpk;
};

class FourManSolver {
  public:
    // Solves the ending; a pawn ending reads the endings of its four
    // promotions (queen, rook, bishop, knight).
    FourManSolver(BlackMan man, const AttackTables &attacks, const ThreeManTables &threeMen,
                  const FourManSolver *const *promotions = nullptr);

    // The result of a position for its side to move (ILLEGAL for one that
    // cannot occur).
    Wdl resultOf(const FourMan &position) const;
    // Number of stored positions with this result.
    long countOf(Wdl result) const;

  private:
    BlackMan man;
    const AttackTables &attacks;
    ThreeManTables threeMen;
    const FourManSolver *const *promotionEndings;
    std::vector<Wdl> results;
    std::vector<std::uint8_t> openMoves; // moves not yet known to lose

    // Index of a position after the board symmetry that brings the White
    // king to its canonical squares.
    int indexOf(const FourMan &position) const;
    // The position an index stands for.
    FourMan positionAt(int index) const;
    // True for a position that can occur: four squares, kings apart, the
    // side not to move not in check, a pawn on ranks 2 to 7.
    bool isLegal(const FourMan &position) const;
    // Squares Black's man attacks from its square through the occupancy.
    Bitboard blackManAttacks(int square, Bitboard occupancy) const;
    // True when White (or Black) attacks the square through the occupancy.
    bool whiteAttacks(const FourMan &position, int square, Bitboard occupancy) const;
    bool blackAttacks(const FourMan &position, int square, Bitboard occupancy) const;
    // True when the side to move is in check.
    bool inCheck(const FourMan &position) const;
    // Calls inside(index) for each legal move staying in this ending and
    // leave(result for the mover) for each capture or promotion.
    template <typename Inside, typename Leave>
    void forEachMove(const FourMan &position, Inside inside, Leave leave) const;
    // The distinct indexes of the positions with a move into this one.
    int predecessors(const FourMan &position, int (&out)[64]) const;
    // The whole analysis: initial results, then the worklist.
    void solve();
};

} // namespace zel
