#include "board/board.h"
#include "board/see.h"
#include "engine/endgame_gate.h"
#include "engine/engine.h"
#include "engine/move_ordering.h"
#include "engine/principal_variation.h"
#include "engine/search.h"
#include "engine/search_params.h"
#include "engine/search_stats.h"
#include "engine/trans_table.h"
#include "eval/evaluator.h"
#include "eval/weights.h"

namespace zel {

namespace {

// Ordering score of a capture or promotion by the mid-game piece values.
int quiescenceOrderScore(Move move) {
    const int victim = PIECE_VALUES[capturedPiece(move)].mg / QUIESCENCE_VICTIM_DIVISOR;
    int score;
    if (isPromotion(move)) {
        if (promotionField(move) == PROMOTE_QUEEN)
            score = QUIESCENCE_QUEEN_PROMOTION + (isCapture(move) ? 1 : 0);
        else
            score = victim + QUIESCENCE_MINOR_PROMOTION_BASE;
    } else if (movingPiece(move) == W_KING || movingPiece(move) == B_KING) {
        score = victim + QUIESCENCE_CAPTURE_BASE;
    } else {
        score = victim - PIECE_VALUES[movingPiece(move)].mg / QUIESCENCE_ATTACKER_DIVISOR +
                QUIESCENCE_CAPTURE_BASE;
    }
    return clampOrderScore(score);
}

} // namespace

int quiescence(Engine &engine, int ply, int q, int alpha, int beta, int *pv) {
    Board &board = *engine.board;
    const StateEntry &state = board.currentState();
    const SearchParameters &p = searchParameters;

    // 1. Inner levels: the entry level is a node the main search has
    //    already counted and tested; the inner levels do it here.
    if (q < 0) {
        if (beta - alpha > 1) pv[0] = 0;
        ++engine.iterationInfo->nodes;
        // A repetition reached by a quiet move just below the main search.
        if (q == -1 && isQuietMove(state.lastMove) && state.repetitionFlag > 0) return 0;
        if (pollSearch(engine)) return alpha;
        if (state.endgameId != 0) {
            int gateScore = 0;
            if (probeEndgameGate(engine, gateScore)) return gateScore;
        }
        // Mate-distance pruning as in the main search.
        int cutScore = 0;
        if (mateDistancePrune(board.gamePly, alpha, beta, cutScore)) return cutScore;
    }

    // 2. Transposition table: only a lower bound helps here, whatever its
    //    depth; it may cut at once, else its move goes first.
    const std::uint64_t key = state.positionKey;
    Move hashMove = 0;
    {
        const TTProbeResult entry = engine.transTable.probeTT(key, board.gamePly);
        if (entry.bound == BOUND_LOWER) {
            if (entry.score >= beta) return beta;
            hashMove = entry.move;
        }
    }

    // 3. Depth cap: far from the root the static evaluation has to do.
    const bool inCheck = state.inCheck != 0;
    if ((ply > QUIESCENCE_QUIET_MAX_PLY && !inCheck) || ply > QUIESCENCE_MAX_PLY)
        return engine.evaluator->evaluate();

    // 4. Stand pat: outside check the side to move may decline every capture.
    int standPat = NO_SCORE;
    if (!inCheck) {
        standPat = engine.evaluator->evaluate();
        if (standPat >= beta) return beta;
        // Not even winning a queen would bring the score up to alpha.
        if (standPat + p.deltaMargin + seeValues[W_QUEEN] < alpha) return alpha;
        if (standPat > alpha) alpha = standPat;
    }

    // 5. Stages: the hash move and the captures, or every evasion.
    int childPv[MAX_PV_MOVES];
    childPv[0] = 0;
    MoveList &list = *board.plyMoveLists[ply];
    const bool fewMen = board.pieceCounts[MEN_COUNT] <= QUIESCENCE_FEW_MEN;
    static constexpr MoveStage CHECK_STAGES[] = {STAGE_EVASIONS};
    static constexpr MoveStage CAPTURE_STAGES[] = {STAGE_HASH_MOVE, STAGE_CAPTURES};
    const MoveStage *stages = inCheck         ? CHECK_STAGES
                              : hashMove != 0 ? CAPTURE_STAGES
                                              : CAPTURE_STAGES + 1;
    const int stageCount = inCheck ? 1 : hashMove != 0 ? 2 : 1;

    for (int stageIndex = 0; stageIndex < stageCount && engine.stopSearch == 0; ++stageIndex) {
        const MoveStage stage = stages[stageIndex];
        if (stage == STAGE_HASH_MOVE) {
            hashMove = board.isMoveValid(hashMove); // an illegal table move is dropped
            if (hashMove != 0) list.moves[list.count++] = hashMove;
        } else if (stage == STAGE_CAPTURES) {
            board.generateCaptureList(ply);
            if (hashMove != 0) removeFirstOccurrence(list.moves, list.count, hashMove);
            if (list.count >= 2) {
                for (int i = 0; i < list.count; ++i)
                    list.moves[i] =
                        withOrderScore(list.moves[i], quiescenceOrderScore(list.moves[i]));
                sortByOrderScore(list.moves, list.count);
            }
        } else {
            board.generateEvasionList(ply);
            if (list.count == 0) return board.gamePly - MATE_SCORE; // checkmate
            orderEvasions(engine, list.moves, list.count, hashMove);
        }

        // 6. Move loop over the stage's list.
        for (int i = 0; i < list.count; ++i) {
            if (engine.stopSearch != 0) break;
            const Move move = moveIdentity(list.moves[i]);
            const int captured = capturedPiece(move);
            const bool promotion = isPromotion(move);

            // 6.1 Delta pruning: a capture that cannot lift the score near
            //     alpha is not tried, unless in check, promoting or with few men.
            if (!(standPat + seeValues[captured] + p.deltaMargin >= alpha || inCheck || promotion ||
                  fewMen))
                continue;
            if (!inCheck) {
                // 6.2 Under-promotions matter only against mate threats.
                if (promotion && promotionField(move) != PROMOTE_QUEEN) continue;
                // 6.3 A capture of a lesser piece that loses the exchange.
                if (stage != STAGE_HASH_MOVE &&
                    seeValues[captured] < seeValues[movingPiece(move)] &&
                    exchangeValue(*engine.board, move) < 0)
                    continue;
            }

            // 6.4 Search the move one level deeper.
            board.makeMove(move);
            prefetchChildTables(engine);
            const int v = -quiescence(engine, ply + 1, q - 1, -beta, -alpha, childPv);
            board.unmakeMove(move);

            // 6.5 Result: a cut-off (only fail-highs are stored, at depth 0)
            //     or a new best line.
            if (v > alpha) {
                if (v >= beta) {
                    if (engine.stopSearch == 0)
                        engine.transTable.storeTT(key, board.gamePly, 0, BOUND_LOWER, beta, move);
                    list.count = 0;
                    return beta;
                }
                alpha = v;
                appendPv(pv, move, childPv);
            }
        }
        list.count = 0;
    }
    return alpha;
}

} // namespace zel
