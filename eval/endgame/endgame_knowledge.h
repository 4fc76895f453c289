// Endgame knowledge by endgame id, as the evaluation and both searches ask
// for it: a proven draw, a quiet position, a specialised score.
#pragma once

namespace zel {

class Board;
class EndgameTables;
struct EvalTables;

// What the endgame knowledge reads: the position, the evaluation's square
// tables, and the endgame tables, whose probes are counted (null for an
// evaluator built without them, which then meets no ending that probes).
struct EndgameContext {
    const Board &board;
    const EvalTables &tables;
    EndgameTables *endgameTables;
};

// True when the current endgame id proves a draw: KNKN, KBKN and KBKB
// always, the ids with a draw recogniser by its answer.
bool isKnownDraw(const EndgameContext &context);
// True when the side to move is not in check and none of its men attacks a
// man of the other side.
bool isQuietPosition(const Board &board);
// The specialised score of the current endgame id, side to move's view;
// false for an id evaluated normally.
bool specialisedScore(const EndgameContext &context, int &score);
// A proven draw (0) or else the specialised score: true when either decides
// the evaluation, which is then in score.
bool probeEndgameKnowledge(const EndgameContext &context, int &score);

} // namespace zel
