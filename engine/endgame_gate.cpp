#include "engine/endgame_gate.h"

#include "board/board.h"
#include "engine/engine.h"
#include "eval/endgame/endgame_knowledge.h"
#include "eval/endgame/endgame_tables.h"
#include "eval/evaluator.h"

namespace zel {

bool probeEndgameGate(Engine &engine, int &score) {
    const Board &board = *engine.board;
    const int men = board.pieceCounts[MEN_COUNT];

    // 1. The two kings alone.
    if (men == 2) {
        score = 0;
        return true;
    }

    // 2. Three men: the bitbases know the position exactly (a knight or a
    //    bishop is a draw). The score is returned as it is, not clamped.
    if (men == 3) {
        const Bitboard kings = board.pieceBoards[W_KING] | board.pieceBoards[B_KING];
        const int square = lsbIndex(board.occupiedSquares & ~kings);
        const int probed = engine.endgameTables->probeBitbase(
            board.kingSquares[WHITE], board.kingSquares[BLACK], square, board.squares[square],
            board.sideToMove, board.gamePly);
        if (probed == TABLE_NO_INFORMATION) return false;
        score = probed;
        return true;
    }

    // 3. Material drawn without a test, or proven drawn by its recogniser.
    if (isKnownDraw({board, engine.evaluator->tables, engine.endgameTables.get()})) {
        score = 0;
        return true;
    }

    // 4. KPKP with the pawns head-on: the table knows the position exactly.
    if (board.currentState().endgameId == KPKP) {
        const int pawn = lsbIndex(board.pieceBoards[W_PAWN]);
        if (pawn + 8 < 64 && board.squares[pawn + 8] == B_PAWN) {
            const int probed = engine.endgameTables->probeKpkpTable(
                board.kingSquares[WHITE], board.kingSquares[BLACK], pawn, board.sideToMove,
                board.gamePly);
            if (probed == TABLE_NO_INFORMATION) return false;
            score = probed;
            return true;
        }
    }
    return false;
}

} // namespace zel
