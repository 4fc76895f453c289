// Endgame knowledge by endgame id: which material is drawn without a test,
// which has a draw recogniser, and which has a specialised score that
// replaces the normal evaluation. The evaluation and both searches read the
// id from the current state entry and come here first.
#include "board/board.h"
#include "eval/endgame/endgame_knowledge.h"
#include "eval/endgame/endgame_scores.h"
#include "eval/endgame/recogniser_kit.h"
#include "eval/endgame/recognisers.h"

namespace zel {

namespace {

using DrawRecogniser = DrawVerdict (*)(const EndgameContext &);
using SpecialisedScore = int (*)(const EndgameContext &);

// What the engine knows about one endgame id.
struct EndgameRow {
    bool alwaysDrawn;          // drawn without a test
    DrawRecogniser recogniser; // null: no draw test
    SpecialisedScore score;    // null: the normal evaluation
};

// Queens each, not drawn: whoever is to move is a little better.
constexpr int KQKQ_SCORE = 25;

// 0 when White holds the two pieces of KBNK or KRNKR, else 1 (Black does).
int strongIsBlack(const Board &board) {
    return sideWithTwoPieces(board) == WHITE ? 0 : 1;
}

// The scores whose row needs more than the context.
int kbnkScore(const EndgameContext &context) {
    return scoreKBNK(context, strongIsBlack(context.board));
}
int krnkrScore(const EndgameContext &context) {
    return scoreKRNKR(context, strongIsBlack(context.board));
}
int kqkqScore(const EndgameContext &) {
    return KQKQ_SCORE;
}

// One row per endgame id: drawn without a test, the draw recogniser, the
// specialised score.
constexpr EndgameRow ENDGAME_KNOWLEDGE[ENDGAME_ID_COUNT] = {
    /* UNKNOWN */ {false, nullptr, nullptr},
    /* KK      */ {false, nullptr, nullptr},
    /* KNK     */ {false, nullptr, nullptr},
    /* KBK     */ {false, nullptr, nullptr},
    /* KRK     */ {false, nullptr, nullptr},
    /* KQK     */ {false, nullptr, nullptr},
    /* KPK     */ {false, nullptr, nullptr},
    /* KNKN    */ {true, nullptr, nullptr},
    /* KPKP    */ {false, nullptr, nullptr},
    /* KBKN    */ {true, nullptr, nullptr},
    /* KBKB    */ {true, nullptr, nullptr},
    /* KNNK    */ {false, &knnkVerdict, nullptr},
    /* KBNK    */ {false, nullptr, &kbnkScore},
    /* KBBK    */ {false, nullptr, nullptr},
    /* KRKP    */ {false, &krkpVerdict, &scoreKRKP},
    /* KRKN    */ {false, &krknVerdict, &scoreKRKN},
    /* KRKB    */ {false, &krkbVerdict, &scoreKRKB},
    /* KRKR    */ {false, &krkrVerdict, nullptr},
    /* KBKP    */ {false, &kbkpVerdict, &scoreKBKP},
    /* KNKP    */ {false, &knkpVerdict, &scoreKNKP},
    /* KBPK    */ {false, &kbpkVerdict, nullptr},
    /* KQKP    */ {false, &kqkpVerdict, &scoreKQKP},
    /* KQKR    */ {false, nullptr, &scoreKQKR},
    /* KQKQ    */ {false, &kqkqVerdict, &kqkqScore},
    /* KNNKN   */ {false, &knnknOrKnnkbVerdict, &scoreKNNKNOrKNNKB},
    /* KNNKB   */ {false, &knnknOrKnnkbVerdict, &scoreKNNKNOrKNNKB},
    /* KBPKP   */ {false, &kbpkpVerdict, nullptr},
    /* KBNKN   */ {false, &kbnknVerdict, &scoreKBNKN},
    /* KBNKB   */ {false, &kbnkbVerdict, &scoreKBNKB},
    /* KBBKN   */ {false, nullptr, &scoreKBBKN},
    /* KBBKB   */ {false, &kbbkbVerdict, &scoreKBBKB},
    /* KNNKR   */ {false, &twoMinorsKRVerdict, &scoreTwoMinorsKR},
    /* KBNKR   */ {false, &twoMinorsKRVerdict, &scoreTwoMinorsKR},
    /* KBBKR   */ {false, &twoMinorsKRVerdict, &scoreTwoMinorsKR},
    /* KRNKR   */ {false, &krnkrVerdict, &krnkrScore},
    /* KRBKR   */ {false, &krbkrVerdict, &scoreKRBKR},
    /* KRPKR   */ {false, &krpkrVerdict, &scoreKRPKR},
    /* KBPPK   */ {false, &kbpkVerdict, nullptr},
    /* KPPKP   */ {false, &kppkpVerdict, nullptr},
    /* KPPKN   */ {false, &kppknVerdict, nullptr},
    /* KPPKB   */ {false, &kppkbVerdict, nullptr},
};

// The row of the current endgame id, or null outside the table.
const EndgameRow *rowOf(const Board &board) {
    const int id = board.currentState().endgameId;
    if (id < 0 || id >= ENDGAME_ID_COUNT) return nullptr;
    return &ENDGAME_KNOWLEDGE[id];
}

} // namespace

bool isKnownDraw(const EndgameContext &context) {
    const EndgameRow *row = rowOf(context.board);
    if (row == nullptr) return false;
    if (row->alwaysDrawn) return true;
    return row->recogniser != nullptr && row->recogniser(context).draw;
}

bool isQuietPosition(const Board &b) {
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

bool specialisedScore(const EndgameContext &context, int &score) {
    const EndgameRow *row = rowOf(context.board);
    if (row == nullptr || row->score == nullptr) return false; // the normal evaluation
    score = row->score(context);
    return true;
}

bool probeEndgameKnowledge(const EndgameContext &context, int &score) {
    // A proven draw first, then a score of the id; no tempo and no caching:
    // the score is the whole evaluation.
    if (isKnownDraw(context)) {
        score = 0;
        return true;
    }
    return specialisedScore(context, score);
}

} // namespace zel
