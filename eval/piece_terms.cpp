// Piece terms: piece-square values, mobility, attack maps, the terms that
// combine pawns with pieces, and trapped or blocked pieces.
//
// Not written yet. Until they are, the pieces add no score: the attack maps
// hold only what the pawns and kings attack, the pawn terms add only the
// pawn table's own structure scores, and the end-game scale stays 1.0.
#include "board/board.h"
#include "eval/evaluator.h"

namespace zel {

// White's piece terms; for now only the attack map of its pawns and king.
void Evaluator::evalPiecesWhite() {
    const SideAttacks &own = sideAttacks[WHITE];
    allAttacks[WHITE] = own.kingArea | own.pieceAttacks[KNIGHT_ATTACKS] |
                        own.pieceAttacks[BISHOP_ATTACKS] | own.pieceAttacks[ROOK_ATTACKS] |
                        own.pieceAttacks[QUEEN_ATTACKS] | own.pawnAttacks;
}

// Black's piece terms; for now only the attack map of its pawns and king.
void Evaluator::evalPiecesBlack() {
    const SideAttacks &own = sideAttacks[BLACK];
    allAttacks[BLACK] = own.kingArea | own.pieceAttacks[KNIGHT_ATTACKS] |
                        own.pieceAttacks[BISHOP_ATTACKS] | own.pieceAttacks[ROOK_ATTACKS] |
                        own.pieceAttacks[QUEEN_ATTACKS] | own.pawnAttacks;
}

// White's pawn terms; for now only the pawn table's structure scores.
void Evaluator::evalPawnTermsWhite() {
    mgScore[WHITE] += pawnEntry->mg[WHITE];
    egScore[WHITE] += pawnEntry->eg[WHITE];
}

// Black's pawn terms; for now only the pawn table's structure scores.
void Evaluator::evalPawnTermsBlack() {
    mgScore[BLACK] += pawnEntry->mg[BLACK];
    egScore[BLACK] += pawnEntry->eg[BLACK];
}

// Trapped and blocked pieces and the end-game scale; nothing yet.
void Evaluator::evalPatterns() {}

} // namespace zel
