// The endgame tables: the three-man bitbases (KRK, KQK, KPK) built at
// start-up by retrograde analysis, the KPKP table and the KRKP data filled
// from constant data, and the probe counter reported as "tbhits".
#pragma once

#include "board/types.h"
#include "eval/endgame/bitbase.h"
#include "eval/endgame/endgame_data.h"
#include "eval/endgame/kpkp_table.h"
#include "eval/endgame/krkp_table.h"

#include <memory>

namespace zel {

class Board;

// A table value v > 0 (a win) scores TABLE_WIN_BASE + 2v - game ply, v < 0
// (a loss) 2v + game ply - TABLE_LOSS_BASE: a loss is then the exact mate
// score of the search and a win one point above it.
constexpr int TABLE_WIN_BASE = 32517;
constexpr int TABLE_LOSS_BASE = 32515;
// Late in a long game those formulas would fall inside MATE_BOUND; such a
// win or loss keeps this score, still a mate below every counted one.
constexpr int TABLE_LATE_MATE = MATE_BOUND + 1;
// What a probe answers for an entry without a value (an illegal position).
constexpr int TABLE_NO_INFORMATION = NO_SCORE;

// Score of a table value for the side to move at the game ply.
int tableScore(int value, int gamePly);

class EndgameTables {
  public:
    // Builds every table; the board lends its attack tables, the data fill
    // the KPKP and KRKP tables.
    EndgameTables(Board *board, const EndgameData &data);
    ~EndgameTables();
    EndgameTables(const EndgameTables &) = delete;
    EndgameTables &operator=(const EndgameTables &) = delete;

    // Table score of a three-man position for the side to move (0 = draw,
    // beyond MATE_BOUND = a win or loss counted from the game ply). The piece
    // is any code of the third man; a Black piece is flipped to White first.
    // A knight or bishop gives 0 and is not counted; a position the tables do
    // not hold gives TABLE_NO_INFORMATION.
    int probeBitbase(int whiteKing, int blackKing, int pieceSquare, int pieceCode, int sideToMove,
                     int gamePly);

    // Table score of a head-on KPKP position (the Black pawn on the White
    // pawn's square + 8) for the side to move; every probe counts. A square
    // the table does not hold gives TABLE_NO_INFORMATION.
    int probeKpkpTable(int whiteKing, int blackKing, int whitePawn, int sideToMove, int gamePly);
    // The KRKP draw bit of a placement (see testKrkpBit); a set bit counts.
    bool probeKrkpTable(int rookKing, int pawnKing, int pawn);

    KpkpTable kpkpTable;
    KrkpTable krkpTable;
    // Declared in build order; destroyed the other way round.
    std::unique_ptr<Bitbase> krkBitbase;
    std::unique_ptr<Bitbase> kqkBitbase;
    std::unique_ptr<Bitbase> kpkBitbase;
    int probeHits = 0; // table probes since the last iteration line
};

} // namespace zel
