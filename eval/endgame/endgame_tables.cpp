/*
 * Turns raw table values into search scores and probes the tables. The constructor builds the KRK
 * and KQK bitbases before the KPK one, which is handed both. Every probe that reaches a table
 * raises probeHits. tableScore maps a positive value (a win) or a negative one (a loss) into the
 * mate range, counted from the game ply.
 */
#include "eval/endgame/endgame_tables.h"

#include "board/board.h"

#include <cassert>

namespace zel {

int tableScore(int value, int gamePly) {
    if (value == 0) return 0;
    if (value > 0) {
        // Example: value 3 at ply 10 gives 32517 + 6 - 10 = 32513. A sum not above MATE_BOUND
        // falls back to TABLE_LATE_MATE.
        const int score = TABLE_WIN_BASE + 2 * value - gamePly;
        return score > MATE_BOUND ? score : TABLE_LATE_MATE;
    }
    // Example: value -3 at ply 10 gives -6 + 10 - 32515 = -32511, mirrored against the MATE_BOUND
    // floor.
    const int score = 2 * value + gamePly - TABLE_LOSS_BASE;
    return score < -MATE_BOUND ? score : -TABLE_LATE_MATE;
}

EndgameTables::EndgameTables(Board *board, const EndgameData &data)
    : kpkpTable(data.kpkpWords),
      krkpTable(data.krkpDrawCodes, data.krkpWinsRookToMove, data.krkpWinsPawnToMove) {
    krkBitbase = std::make_unique<Bitbase>(BITBASE_KRK, board);
    kqkBitbase = std::make_unique<Bitbase>(BITBASE_KQK, board);
    // Needs krkBitbase and kqkBitbase already built, so the two lines above must run first.
    kpkBitbase = std::make_unique<Bitbase>(board, krkBitbase.get(), kqkBitbase.get());
}

EndgameTables::~EndgameTables() = default;

int EndgameTables::probeBitbase(int whiteKing, int blackKing, int pieceSquare, int pieceCode,
                                int sideToMove, int gamePly) {
    assert(whiteKing >= 0 && whiteKing < 64 && blackKing >= 0 && blackKing < 64);
    assert(pieceSquare >= 0 && pieceSquare < 64);
    // The tables hold the piece's side as White: turn a Black piece's
    // position upside down, its king becoming the strong one.
    if (pieceCode >= B_PAWN && pieceCode <= B_KING) {
        // Mirroring the ranks (xor 56) and swapping the kings gives the Black piece's side the
        // White king; the side to move and the piece code swap colour with it.
        const int strongKing = blackKing ^ 56;
        blackKing = whiteKing ^ 56;
        whiteKing = strongKing;
        pieceSquare ^= 56;
        sideToMove ^= 1;
        pieceCode -= B_PAWN - W_PAWN;
    }
    const Bitbase *table = nullptr;
    switch (pieceCode) {
    case W_KNIGHT:
    case W_BISHOP:
        return 0; // no mating material, no probe
    case W_PAWN:
        table = kpkBitbase.get();
        break;
    case W_ROOK:
        table = krkBitbase.get();
        break;
    case W_QUEEN:
        table = kqkBitbase.get();
        break;
    default:
        ++probeHits;
        return 0;
    }
    // After the flip, White to move means the side with the piece is to move.
    const int side = sideToMove == WHITE ? BB_STRONG_TO_MOVE : BB_LONE_TO_MOVE;
    const int value =
        table->valueOf(makeBitbaseCode(whiteKing, blackKing, pieceSquare, side, table->pieceKind));
    ++probeHits;
    // Every position of a game has a value; an empty entry decides nothing.
    assert(value != BB_INVALID);
    // With asserts off, an empty entry gives TABLE_NO_INFORMATION instead of a score.
    if (value == BB_INVALID) return TABLE_NO_INFORMATION;
    return tableScore(value, gamePly);
}

int EndgameTables::probeKpkpTable(int whiteKing, int blackKing, int whitePawn, int sideToMove,
                                  int gamePly) {
    const int value = readKpkpEntry(kpkpTable, whiteKing, blackKing, whitePawn, sideToMove);
    ++probeHits;
    // Positions of a game are legal and inside the table.
    assert(value != KPKP_ILLEGAL && value != KPKP_UNFILLED);
    if (value == KPKP_ILLEGAL || value == KPKP_UNFILLED) return TABLE_NO_INFORMATION;
    return tableScore(value, gamePly);
}

bool EndgameTables::probeKrkpTable(int rookKing, int pawnKing, int pawn) {
    // A clear bit returns false and is not counted.
    if (!testKrkpBit(krkpTable, rookKing, pawnKing, pawn)) return false;
    ++probeHits;
    return true;
}

} // namespace zel
