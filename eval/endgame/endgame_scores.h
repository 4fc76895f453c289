// Specialised endgame scores: each is the whole evaluation of its ending,
// side to move's view (a formula for the side it names, negated when the
// other side is to move).
#pragma once

#include "eval/endgame/endgame_knowledge.h"

namespace zel {

// KBNK and KRNKR take the strong side: 0 with White holding the two pieces
// means White, anything else Black.
int scoreKBNK(const EndgameContext &context, int strongIsBlack);
int scoreKRNKR(const EndgameContext &context, int strongIsBlack);

int scoreKRKN(const EndgameContext &context);
int scoreKRKB(const EndgameContext &context);
int scoreKBKP(const EndgameContext &context);
int scoreKNKP(const EndgameContext &context);
int scoreKQKP(const EndgameContext &context);
int scoreKQKR(const EndgameContext &context);
int scoreKNNKNOrKNNKB(const EndgameContext &context);
int scoreKBNKN(const EndgameContext &context);
int scoreKBNKB(const EndgameContext &context);
int scoreKBBKN(const EndgameContext &context);
int scoreKBBKB(const EndgameContext &context);
int scoreTwoMinorsKR(const EndgameContext &context);
int scoreKRBKR(const EndgameContext &context);
int scoreKRPKR(const EndgameContext &context);
// KRKP (krkp_knowledge.cpp): a won pawn, else the rook's edge and the race.
int scoreKRKP(const EndgameContext &context);

// KRPKR seen with the pawn side as White: true for the winning placements of
// own king, defending king, own rook, pawn and defending rook; side 0 = the
// pawn side to move, 1 = the defence.
bool testKRPKRPattern(const EndgameContext &context, int ownKing, int defendingKing, int ownRook,
                      int pawn, int defendingRook, int side);

} // namespace zel
