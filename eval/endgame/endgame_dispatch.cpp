// Endgame knowledge by endgame id: which material is drawn without a test,
// which has a draw recogniser, and which has a specialised score that
// replaces the normal evaluation. The evaluation and both searches read the
// id from the current state entry and come here first.
#include "board/board.h"
#include "eval/evaluator.h"

namespace zel {

namespace {

using DrawRecogniser = bool (Evaluator::*)();

// What the draw test does for one endgame id.
struct EndgameDrawRow {
    bool alwaysDrawn;          // drawn without a test
    DrawRecogniser recogniser; // null: no draw test
};

// Queens each, not drawn: whoever is to move is a little better.
constexpr int KQKQ_SCORE = 25;

// The draw test by endgame id. Each recogniser is one entry of its row.
constexpr EndgameDrawRow ENDGAME_DRAWS[ENDGAME_ID_COUNT] = {
    /* UNKNOWN */ {false, nullptr},
    /* KK      */ {false, nullptr},
    /* KNK     */ {false, nullptr},
    /* KBK     */ {false, nullptr},
    /* KRK     */ {false, nullptr},
    /* KQK     */ {false, nullptr},
    /* KPK     */ {false, nullptr},
    /* KNKN    */ {true, nullptr},
    /* KPKP    */ {false, nullptr},
    /* KBKN    */ {true, nullptr},
    /* KBKB    */ {true, nullptr},
    /* KNNK    */ {false, &Evaluator::recognizeKNNKDraw},
    /* KBNK    */ {false, nullptr},
    /* KBBK    */ {false, nullptr},
    /* KRKP    */ {false, &Evaluator::recognizeKRKPDraw},
    /* KRKN    */ {false, &Evaluator::recognizeKRKNDraw},
    /* KRKB    */ {false, &Evaluator::recognizeKRKBDraw},
    /* KRKR    */ {false, &Evaluator::recognizeKRKRDraw},
    /* KBKP    */ {false, &Evaluator::recognizeKBKPDraw},
    /* KNKP    */ {false, &Evaluator::recognizeKNKPDraw},
    /* KBPK    */ {false, &Evaluator::recognizeKBPKOrKBPPKDraw},
    /* KQKP    */ {false, &Evaluator::recognizeKQKPDraw},
    /* KQKR    */ {false, nullptr},
    /* KQKQ    */ {false, &Evaluator::recognizeKQKQDraw},
    /* KNNKN   */ {false, &Evaluator::recognizeKNNKNOrKNNKBDraw},
    /* KNNKB   */ {false, &Evaluator::recognizeKNNKNOrKNNKBDraw},
    /* KBPKP   */ {false, &Evaluator::recognizeKBPKPDraw},
    /* KBNKN   */ {false, &Evaluator::recognizeKBNKNDraw},
    /* KBNKB   */ {false, &Evaluator::recognizeKBNKBDraw},
    /* KBBKN   */ {false, nullptr},
    /* KBBKB   */ {false, &Evaluator::recognizeKBBKBDraw},
    /* KNNKR   */ {false, &Evaluator::recognizeTwoMinorsKRDraw},
    /* KBNKR   */ {false, &Evaluator::recognizeTwoMinorsKRDraw},
    /* KBBKR   */ {false, &Evaluator::recognizeTwoMinorsKRDraw},
    /* KRNKR   */ {false, &Evaluator::recognizeKRNKRDraw},
    /* KRBKR   */ {false, &Evaluator::recognizeKRBKRDraw},
    /* KRPKR   */ {false, &Evaluator::recognizeKRPKRDraw},
    /* KBPPK   */ {false, &Evaluator::recognizeKBPKOrKBPPKDraw},
    /* KPPKP   */ {false, &Evaluator::recognizeKPPKPDraw},
    /* KPPKN   */ {false, &Evaluator::recognizeKPPKNDraw},
    /* KPPKB   */ {false, &Evaluator::recognizeKPPKBDraw},
};

} // namespace

bool Evaluator::isKnownDraw() {
    const int id = board->currentState().endgameId;
    if (id < 0 || id >= ENDGAME_ID_COUNT) return false;
    const EndgameDrawRow &row = ENDGAME_DRAWS[id];
    if (row.alwaysDrawn) return true;
    return row.recogniser != nullptr && (this->*row.recogniser)();
}

bool Evaluator::isQuietPosition() const {
    const Board &b = *board;
    if (b.currentState().inCheck) return false;
    const int own = b.sideToMove;
    const Bitboard targets = b.colorBoards[1 - own];
    const Bitboard occupied = b.occupiedSquares;
    const AttackTables &attacks = b.attackTables;
    const int pawn = own == WHITE ? W_PAWN : B_PAWN;

    Bitboard men = b.pieceBoards[pawn];
    while (men)
        if (attacks.pawnAttacks[own][popLsb(men)] & targets) return false;
    men = b.pieceBoards[pawn + W_KNIGHT - W_PAWN];
    while (men)
        if (attacks.knightAttacks[popLsb(men)] & targets) return false;
    const Bitboard queens = b.pieceBoards[pawn + W_QUEEN - W_PAWN];
    men = b.pieceBoards[pawn + W_BISHOP - W_PAWN] | queens;
    while (men)
        if (attacks.bishopAttacks(popLsb(men), occupied) & targets) return false;
    men = b.pieceBoards[pawn + W_ROOK - W_PAWN] | queens;
    while (men)
        if (attacks.rookAttacks(popLsb(men), occupied) & targets) return false;
    return (attacks.kingAttacks[b.kingSquares[own]] & targets) == 0;
}

bool Evaluator::specialisedScore(int &score) {
    // KBNK and KRNKR are White's when White holds the two pieces.
    const int blackStrong = board->pieceCounts[OFFICER_WHITE] == 2 ? 0 : 1;
    switch (board->currentState().endgameId) {
    case KBNK:
        score = scoreKBNK(blackStrong);
        return true;
    case KRKP:
        score = scoreKRKP();
        return true;
    case KRKN:
        score = scoreKRKN();
        return true;
    case KRKB:
        score = scoreKRKB();
        return true;
    case KBKP:
        score = scoreKBKP();
        return true;
    case KNKP:
        score = scoreKNKP();
        return true;
    case KQKP:
        score = scoreKQKP();
        return true;
    case KQKR:
        score = scoreKQKR();
        return true;
    case KQKQ:
        score = KQKQ_SCORE;
        return true;
    case KNNKN:
    case KNNKB:
        score = scoreKNNKNOrKNNKB();
        return true;
    case KBNKN:
        score = scoreKBNKN();
        return true;
    case KBNKB:
        score = scoreKBNKB();
        return true;
    case KBBKN:
        score = scoreKBBKN();
        return true;
    case KBBKB:
        score = scoreKBBKB();
        return true;
    case KNNKR:
    case KBNKR:
    case KBBKR:
        score = scoreTwoMinorsKR();
        return true;
    case KRNKR:
        score = scoreKRNKR(blackStrong);
        return true;
    case KRBKR:
        score = scoreKRBKR();
        return true;
    case KRPKR:
        score = scoreKRPKR();
        return true;
    default:
        return false; // the normal evaluation
    }
}

bool Evaluator::probeEndgameKnowledge(int &score) {
    // A proven draw first, then a score of the id; no tempo and no caching:
    // the score is the whole evaluation.
    if (isKnownDraw()) {
        score = 0;
        return true;
    }
    return specialisedScore(score);
}

} // namespace zel
