// The endgame tables: the three-man bitbases (KRK, KQK, KPK) built at
// start-up by retrograde analysis, the KPKP and KRKP tables, and the probe
// counter reported as "tbhits".
#pragma once

#include "board/types.h"

namespace zel {

class Board;

class EndgameTables {
  public:
    // Builds every table; the board lends its attack tables.
    explicit EndgameTables(Board *board);
    ~EndgameTables();
    EndgameTables(const EndgameTables &) = delete;
    EndgameTables &operator=(const EndgameTables &) = delete;

    // Table score of a three-man position for the side to move (0 = draw,
    // beyond MATE_BOUND = a win or loss counted from the game ply). The piece
    // is any code of the third man; a Black piece is flipped to White first.
    int probeBitbase(int whiteKing, int blackKing, int pieceSquare, int pieceCode,
                     int sideToMove, int gamePly);

    int probeHits = 0; // table probes since the last iteration line
};

} // namespace zel
