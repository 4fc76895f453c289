// The draw recognisers, one per ending (or pair of twin endings), each the
// verdict of its rule list with the step that decided: true = a known draw,
// scored 0. The table of endgame_dispatch.cpp says which endgame id asks
// which; the tests read the steps.
#pragma once

#include "eval/endgame/draw_verdict.h"
#include "eval/endgame/endgame_knowledge.h"

namespace zel {

// --- pawn endings (pawn_endings.cpp) ---

// Two pawns against one.
DrawVerdict kppkpVerdict(const EndgameContext &context);
// Bishop and rook pawn against a pawn.
DrawVerdict kbpkpVerdict(const EndgameContext &context);

// --- a minor piece against pawns (minor_against_pawn.cpp) ---

// Knight against a pawn.
DrawVerdict knkpVerdict(const EndgameContext &context);
// Bishop against a pawn.
DrawVerdict kbkpVerdict(const EndgameContext &context);
// Bishop and one or two rook pawns against the bare king (KBPK, KBPPK).
DrawVerdict kbpkVerdict(const EndgameContext &context);

// --- two pawns against a minor piece (two_pawns_minor_endings.cpp) ---

DrawVerdict kppknVerdict(const EndgameContext &context);
DrawVerdict kppkbVerdict(const EndgameContext &context);

// --- minor-piece endings (minor_endings.cpp, kbnkn_draw.cpp) ---

// Two knights against a bare king.
DrawVerdict knnkVerdict(const EndgameContext &context);
// Bishop and knight against a bishop.
DrawVerdict kbnkbVerdict(const EndgameContext &context);
// Two bishops against a bishop.
DrawVerdict kbbkbVerdict(const EndgameContext &context);
// Two knights against a knight or a bishop.
DrawVerdict knnknOrKnnkbVerdict(const EndgameContext &context);
// Bishop and knight against a knight.
DrawVerdict kbnknVerdict(const EndgameContext &context);

// --- rook against a minor piece (rook_minor_endings.cpp) ---

DrawVerdict krknVerdict(const EndgameContext &context);
DrawVerdict krkbVerdict(const EndgameContext &context);

// --- rook endings (rook_endings.cpp, rook_knight_vs_rook.cpp,
// rook_bishop_vs_rook.cpp) ---

DrawVerdict krkrVerdict(const EndgameContext &context);
DrawVerdict krpkrVerdict(const EndgameContext &context);
DrawVerdict krnkrVerdict(const EndgameContext &context);
DrawVerdict krbkrVerdict(const EndgameContext &context);

// --- two minor pieces against a rook (two_minors_rook.cpp) ---

// Two knights, bishop and knight, or two bishops against a rook.
DrawVerdict twoMinorsKRVerdict(const EndgameContext &context);

// --- queen endings (queen_endings.cpp) ---

// Queen against a pawn.
DrawVerdict kqkpVerdict(const EndgameContext &context);
// The same with the list of known wins left out when useExceptionList is
// false: what the general rule alone would say.
DrawVerdict kqkpVerdict(const EndgameContext &context, bool useExceptionList);
// Queen against queen.
DrawVerdict kqkqVerdict(const EndgameContext &context);

// --- rook against a pawn (krkp_knowledge.cpp) ---

// The draw test: after the pawn side's wins, the drawn placements of the
// KRKP table and the captures of the rook that only draw.
DrawVerdict krkpVerdict(const EndgameContext &context);
// True when the pawn side wins by the rules and the two win lists.
bool isKRKPPawnWin(const EndgameContext &context);

// What the pawn-side win rules conclude before the last list: won, not won,
// or ask the list of wins with the pawn side to move (the wins the rules do
// not show).
enum class KrkpWinAnswer { NOT_WON, WON, ASK_PAWN_LIST };
// The rules of isKRKPPawnWin up to that last lookup, which the answer asks
// for instead of reading.
KrkpWinAnswer krkpPawnWinByRules(const EndgameContext &context);

} // namespace zel
