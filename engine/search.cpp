#include "engine/search.h"

#include "board/board.h"
#include "board/see.h"
#include "engine/endgame_gate.h"
#include "engine/engine.h"
#include "engine/input_reader.h"
#include "engine/move_ordering.h"
#include "engine/principal_variation.h"
#include "engine/search_params.h"
#include "engine/search_stats.h"
#include "engine/time_control.h"
#include "engine/trans_table.h"
#include "eval/evaluator.h"
#include "eval/weights.h"

namespace zel {

namespace {

// The rank, counted from the pawn's own side, one step before promotion.
constexpr int PAWN_SEVENTH_RANK = 7;

// True when the move put a pawn on the rank before its promotion rank.
bool isPawnToSeventh(Move move) {
    const int piece = movingPiece(move);
    return (piece == W_PAWN || piece == B_PAWN) &&
           relativeRank(PIECE_COLOR[piece], moveTo(move)) == PAWN_SEVENTH_RANK;
}

// True when the move gives check (directly or by discovery), tested before it is made.
bool givesCheck(const Board &board, Move move) {
    return PIECE_COLOR[movingPiece(move)] == WHITE ? board.givesCheckWhite(move) != 0
                                                   : board.givesCheckBlack(move) != 0;
}

} // namespace

void prefetchChildTables(const Engine &engine) {
    engine.transTable.prefetchTT(engine.board->currentState().positionKey);
    engine.evaluator->prefetchCaches();
}

bool pollSearch(Engine &engine) {
    if (engine.stopSearch != 0) return true;
    if (--engine.pollCountdown <= 0) {
        engine.stopSearch = engine.searchLimits->isTimeUp() ? 1 : 0;
        engine.pollCountdown = engine.pollInterval;
        // The search of a run over many positions leaves its input waiting
        // for the end of the run: only the clock counts.
        if (engine.inputHeld != 0) return engine.stopSearch != 0;
        // Lines that arrived meanwhile ("stop", "ponderhit", "isready" ...) run
        // here, between two nodes, back to back until one stops the search;
        // "quit" stops it as well. Lines after a stop wait for the command loop.
        bool keepRunning = pollInput(engine, 0);
        while (keepRunning && engine.stopSearch == 0 && engine.input.hasInput())
            keepRunning = pollInput(engine, 0);
        if (!keepRunning) engine.stopSearch = 1;
    }
    return engine.stopSearch != 0;
}

int mateDistanceLimit(const Board &board, int score) {
    if (!isMateScore(score)) return MATE_SCORE;
    if (score > 0) return MATE_SCORE + 1 - board.gamePly - score;
    return score - board.gamePly + MATE_SCORE + 1;
}

bool createsThreat(const Board &board, Move move) {
    const int piece = movingPiece(move);
    const int color = PIECE_COLOR[piece];
    const int enemy = color ^ 1;
    const int from = moveFrom(move);
    const int to = moveTo(move);
    const AttackTables &tables = board.attackTables;
    const Bitboard occupancy = board.occupiedSquares;
    const int enemyPawn = PIECE_KIND_CODES[enemy][KIND_PAWN];
    const auto enemyPieces = [&](int kind) {
        return board.pieceBoards[PIECE_KIND_CODES[enemy][kind]];
    };

    Bitboard attacks = 0;
    Bitboard valuable = 0;
    switch (piece) {
    case W_PAWN:
    case B_PAWN:
        attacks = tables.pawnAttacks[color][to];
        valuable = enemyPieces(KIND_KNIGHT) | enemyPieces(KIND_BISHOP) | enemyPieces(KIND_ROOK) |
                   enemyPieces(KIND_QUEEN);
        break;
    case W_KNIGHT:
    case B_KNIGHT:
        attacks = tables.knightAttacks[to];
        valuable = enemyPieces(KIND_ROOK) | enemyPieces(KIND_QUEEN);
        break;
    case W_BISHOP:
    case B_BISHOP:
        attacks = tables.bishopAttacks(to, occupancy) & ~tables.bishopAttacks(from, occupancy);
        valuable = enemyPieces(KIND_ROOK) | enemyPieces(KIND_QUEEN);
        break;
    case W_ROOK:
    case B_ROOK:
        attacks = tables.rookAttacks(to, occupancy) & ~tables.rookAttacks(from, occupancy);
        valuable = enemyPieces(KIND_QUEEN);
        break;
    case W_QUEEN:
    case B_QUEEN:
        attacks = (tables.bishopAttacks(to, occupancy) | tables.rookAttacks(to, occupancy)) &
                  ~(tables.bishopAttacks(from, occupancy) | tables.rookAttacks(from, occupancy));
        break;
    default: // a king threatens nothing here
        return false;
    }
    if (attacks & valuable) return true;
    // Other enemy men count only where no enemy pawn guards them.
    const Bitboard targets = attacks & board.colorBoards[enemy];
    if (targets == 0) return false;
    return (targets & ~pawnAttackSet(enemy, board.pieceBoards[enemyPawn])) != 0;
}

bool isActiveMove(Engine &engine, Move move) {
    const Board &board = *engine.board;
    const int piece = movingPiece(move);
    const int from = moveFrom(move);
    const int to = moveTo(move);
    const int other = board.sideToMove ^ 1; // the side not to move here
    const AttackTables &tables = board.attackTables;

    // A piece leaving a square that enemy pawns (or, for a rook or queen,
    // enemy knights) attack is active when it does not lose material.
    bool escapes = (tables.pawnAttacks[other ^ 1][from] &
                    board.pieceBoards[PIECE_KIND_CODES[other][KIND_PAWN]]) != 0;
    if (!escapes && seeValues[piece] >= seeValues[W_ROOK])
        escapes = (tables.knightAttacks[from] &
                   board.pieceBoards[PIECE_KIND_CODES[other][KIND_KNIGHT]]) != 0;
    if (!escapes) {
        bool active = false;
        if (piece == W_PAWN)
            active =
                (engine.evaluator->tables.passedSpan[WHITE][to] & board.pieceBoards[B_PAWN]) == 0;
        else if (piece == B_PAWN)
            active =
                (engine.evaluator->tables.passedSpan[BLACK][to] & board.pieceBoards[W_PAWN]) == 0;
        else if (piece == W_ROOK || piece == B_ROOK)
            active = (FILE_MASK[SQUARE_FILE[to]] &
                      board.pieceBoards[PIECE_KIND_CODES[PIECE_COLOR[piece]][KIND_PAWN]]) == 0;
        if (!active) active = createsThreat(board, move);
        if (!active) return false;
    }
    return exchangeValue(*engine.board, move) >= 0;
}

bool answersThreat(Engine &engine, Move move, Move threatMove) {
    if (threatMove == 0) return false;
    const Board &board = *engine.board;
    const int target = moveTo(threatMove);
    // The threatened piece steps away.
    if (target == moveFrom(move)) return true;
    // The move defends the piece an even or favourable capture would take.
    if (isCapture(threatMove) &&
        seeValues[capturedPiece(threatMove)] <= seeValues[movingPiece(threatMove)] &&
        board.moveAttacksSquare(move, target))
        return true;
    // The move covers the square of a threatened promotion.
    if (isPromotion(threatMove) &&
        (moveTo(move) == target || board.moveAttacksSquare(move, target)))
        return true;
    // The move blocks the threatening line without losing material.
    if ((board.attackTables.betweenSquares[moveFrom(threatMove)][target] &
         SQUARE_BITS[moveTo(move)]) != 0 &&
        exchangeValue(*engine.board, move) >= 0)
        return true;
    return false;
}

int search(Engine &engine, int ply, int depth, int extensionFraction, int alpha, int beta,
           int nullAllowed, int *pv) {
    Board &board = *engine.board;
    const SearchParameters &p = searchParameters;

    // 1. PV node: a window wider than one point.
    const bool pvNode = beta - alpha > 1;
    if (pvNode) pv[0] = 0;

    // 2. Node count: check the clock and the input every poll interval.
    ++engine.iterationInfo->nodes;
    if (pollSearch(engine)) return alpha;

    // 3. Draws: a repeated position and the fifty-move rule.
    const StateEntry &state = board.currentState();
    if (state.repetitionFlag > 0 || state.halfmoveClock > FIFTY_MOVE_PLIES) return 0;

    // 4. Endgame knowledge: tables and known draws decide some endings outright.
    if (state.endgameId != 0) {
        int gateScore = 0;
        if (probeEndgameGate(engine, gateScore)) return gateScore;
    }

    // 5. Mate-distance pruning: no line can do better than mating at once or
    //    worse than being mated here.
    {
        int cutScore = 0;
        if (mateDistancePrune(board.gamePly, alpha, beta, cutScore)) return cutScore;
    }

    // 6. Extensions, in tenths of a ply.
    const bool inCheck = state.inCheck != 0;
    const Move lastMove = state.lastMove;
    int extension = 0;
    const int lastCaptured = capturedPiece(lastMove);
    if (board.pieceCounts[OFFICER_WHITE] == 0 && board.pieceCounts[OFFICER_BLACK] == 0 &&
        lastCaptured != 0 && lastCaptured != W_PAWN && lastCaptured != B_PAWN)
        extension += p.pawnEndingCaptureExtension; // the last piece left: now a pawn ending
    int evasionCount = 0;
    if (!inCheck) {
        if (isPawnToSeventh(lastMove)) extension += p.pawnSeventhExtension;
    } else {
        extension += p.checkExtension;
        MoveList &evasions = board.generateEvasionList(ply);
        evasionCount = evasions.count;
        if (evasionCount == 0) return board.gamePly - MATE_SCORE; // checkmate
        // Forced replies are searched deeper: one evasion more than two.
        if (evasionCount == 1)
            extension += isCapture(evasions.moves[0]) ? p.singleCaptureEvasionExtension
                                                      : p.singleEvasionExtension;
        else if (evasionCount == 2)
            extension += isCapture(evasions.moves[0]) ? p.twoEvasionsCaptureExtension
                                                      : p.twoEvasionsExtension;
        evasions.count = 0; // the moves stay in place for the evasion stage
    }

    // 7. Depth: whole plies of extension deepen this node; the rest goes to
    //    the children.
    int fraction = extension + extensionFraction;
    if (fraction >= PLY_TENTHS) {
        ++depth;
        fraction -= PLY_TENTHS;
    }
    // The table keeps depths in 7 bits.
    if (depth > MAX_DEPTH) depth = MAX_DEPTH;

    // 8. Horizon: the quiescence search resolves the captures.
    if (depth == 1 && engine.iterationInfo->selDepth < ply + 1)
        engine.iterationInfo->selDepth = ply + 1;
    if (depth < 1 || ply > MAIN_SEARCH_MAX_PLY)
        return quiescence(engine, ply, depth, alpha, beta, pv);

    // 9. Transposition table: a deep enough entry ends the node; otherwise its
    //    move is tried first.
    const std::uint64_t key = state.positionKey;
    Move hashMove = 0;
    {
        const TTProbeResult entry = engine.transTable.probeTT(key, board.gamePly);
        const bool deepEnough = entry.depth >= depth;
        switch (entry.bound) {
        case BOUND_EXACT:
            if (deepEnough) return entry.score;
            hashMove = entry.move;
            break;
        case BOUND_LOWER:
            if (deepEnough && entry.score >= beta) {
                if (entry.move != 0) recordTableCutoff(engine, ply, entry.move);
                return beta;
            }
            hashMove = entry.move;
            break;
        case BOUND_UPPER:
            if (deepEnough && entry.score <= alpha) return alpha;
            hashMove = entry.move;
            break;
        default: // a miss, or a node count of "perftTT" whose move field is no move
            break;
        }
    }

    // 10. Static evaluation (none in check).
    const int evaluation = inCheck ? NO_SCORE : engine.evaluator->evaluate();
    const int side = board.sideToMove;
    const bool mateSearch = engine.searchLimits->mateSearch != 0;
    const bool enoughOfficers =
        board.pieceCounts[side == WHITE ? OFFICER_WHITE : OFFICER_BLACK] >= NULL_MOVE_MIN_OFFICERS;

    // 11. Razoring: far below alpha near the horizon, a quiescence search
    //     that cannot reach a lowered bound settles the node.
    if (depth < RAZOR_MAX_DEPTH && !inCheck && !pvNode && hashMove == 0 && !isMateScore(beta)) {
        const int bound = alpha - p.razorMarginPerDepth * depth - p.razorMarginBase;
        if (quiescence(engine, ply, 0, bound, bound + 1, pv) <= bound) return alpha;
    }

    // 12. Static null-move pruning: so far above beta that a margin by depth
    //     cannot bring the score back.
    if (nullAllowed && !pvNode && depth < p.staticNullMaxDepth && !inCheck && !mateSearch &&
        enoughOfficers && !isMateScore(alpha) && evaluation - staticNullMargins[depth] >= beta)
        return beta;

    // 13. Null move: when passing still holds beta, the node fails high; when
    //     it does not, the refutation of the pass is the opponent's threat.
    int childPv[MAX_PV_MOVES];
    childPv[0] = 0;
    Move threatMove = 0;
    if (nullAllowed && !mateSearch && !pvNode && enoughOfficers && depth > p.nullMoveMinDepth &&
        !inCheck && evaluation >= beta + p.nullMoveEvalMargin - NULL_MOVE_MARGIN_OFFSET) {
        const int reduction =
            depth >= p.nullMoveDeepDepth ? NULL_MOVE_DEEP_REDUCTION : NULL_MOVE_REDUCTION;
        int nullDepth = depth - reduction - 1;
        if (nullDepth < 1) nullDepth = 0;
        engine.killers[ply + 1][KILLER_LAST_CUTOFF] = 0;
        board.makeNullMove();
        const int v = -search(engine, ply + 1, nullDepth, 0, -beta, 1 - beta, 0, childPv);
        board.unmakeNullMove();
        if (v >= beta) return beta;
        threatMove = engine.killers[ply + 1][KILLER_LAST_CUTOFF];
    }

    // 14. Futility: quiet moves cannot lift a hopeless static score to alpha.
    const bool futile = depth < p.futilityMaxDepth && !inCheck && !isMateScore(alpha) &&
                        evaluation + futilityMargins[depth] <= alpha;

    // 15. Late-move reductions: only in quiet, unextended positions.
    const StateStack &stack = *board.stateStack;
    const bool previousInCheck = stack.top > 0 && stack.entries[stack.top - 1].inCheck != 0;
    const bool reduce = extension == 0 && depth > p.lmrMinDepth && !inCheck && !previousInCheck;

    // 16. Internal iterative deepening: a PV node without a table move finds
    //     one with a shallower search first.
    if (pvNode && hashMove == 0 && !inCheck && depth > IID_DEPTH_FLOOR && depth > p.iidMinDepth) {
        int iidDepth = depth - (p.iidReduction + IID_BASE_REDUCTION);
        if (iidDepth < 1) iidDepth = 1;
        if (iidDepth > IID_MAX_DEPTH) iidDepth = IID_MAX_DEPTH;
        search(engine, ply, iidDepth, 0, alpha, beta, 0, childPv);
        const TTProbeResult entry = engine.transTable.probeTT(key, board.gamePly);
        // Only a search entry holds a move; a perft entry's move field is part of a count.
        if (entry.bound == BOUND_EXACT || entry.bound == BOUND_UPPER || entry.bound == BOUND_LOWER)
            hashMove = entry.move;
    }

    // 17. Move loop over the stages.
    NodeMoves node;
    node.hashMove = hashMove;
    Move bestMove = 0;
    int bound = BOUND_UPPER;
    int movesSearched = 0;
    int quietMoves = 0;
    const bool moveCountPruning =
        !pvNode && extension == 0 && depth < p.moveCountMaxDepth && !inCheck && !isMateScore(alpha);
    const int moveCountLimit =
        p.moveCountFactor * depth / MOVE_COUNT_DEPTH_DIVISOR + p.moveCountBase;

    static constexpr MoveStage CHECK_STAGES[] = {STAGE_EVASIONS};
    static constexpr MoveStage HASH_STAGES[] = {STAGE_HASH_MOVE, STAGE_CAPTURES, STAGE_QUIETS};
    const MoveStage *stages = inCheck         ? CHECK_STAGES
                              : hashMove != 0 ? HASH_STAGES
                                              : HASH_STAGES + 1;
    const int stageCount = inCheck ? 1 : hashMove != 0 ? 3 : 2;
    MoveList &list = *board.plyMoveLists[ply];

    for (int stageIndex = 0; stageIndex < stageCount && engine.stopSearch == 0; ++stageIndex) {
        const MoveStage stage = stages[stageIndex];
        switch (stage) {
        case STAGE_HASH_MOVE:
            buildHashMoveStage(engine, ply, node);
            break;
        case STAGE_CAPTURES:
            buildCaptureStage(engine, ply, node);
            break;
        case STAGE_QUIETS:
            buildQuietStage(engine, ply, node);
            // Nothing searched and nothing left: no legal move, and not in check.
            if (movesSearched == 0 && list.count == 0) return 0; // stalemate
            break;
        case STAGE_EVASIONS:
            buildEvasionStage(engine, ply, evasionCount, node.hashMove);
            break;
        }

        for (int i = 0; i < list.count; ++i) {
            if (engine.stopSearch != 0) break;
            const Move move = moveIdentity(list.moves[i]);
            const bool quiet = isQuietMove(move);

            // 17.1 Late-move pruning of quiet moves that give no check.
            if (movesSearched > 0 && quiet && !isCastling(move) && !givesCheck(board, move)) {
                if (futile) continue;
                if (moveCountPruning && movesSearched > moveCountLimit &&
                    !isActiveMove(engine, move))
                    continue;
                if (depth < SEE_PRUNING_MAX_DEPTH && exchangeValue(*engine.board, move) < 0)
                    continue;
            }

            // 17.2 Make the move.
            ++movesSearched;
            if (quiet) ++quietMoves;
            board.makeMove(move);
            prefetchChildTables(engine);

            // 17.3 Principal-variation search: the first move with the full
            //      window, the others with a null window (reduced when late and
            //      quiet), searched again when they beat alpha.
            int v;
            if (movesSearched == 1 || depth <= FULL_WINDOW_MAX_DEPTH) {
                if (movesSearched == 1) bestMove = move;
                v = -search(engine, ply + 1, depth - 1, fraction, -beta, -alpha, 1, childPv);
            } else {
                v = alpha + 1;
                if (reduce && stage == STAGE_QUIETS && !isCastling(move) &&
                    quietMoves >= p.lmrMinQuietMoves) {
                    const bool active =
                        (threatMove != 0 && answersThreat(engine, move, threatMove)) ||
                        isActiveMove(engine, move);
                    const int newDepth = reducedDepth(depth, movesSearched, active, pvNode);
                    if (newDepth < depth)
                        v = -search(engine, ply + 1, newDepth - 1, fraction, -alpha - 1, -alpha, 1,
                                    childPv);
                }
                if (v > alpha)
                    v = -search(engine, ply + 1, depth - 1, fraction, -alpha - 1, -alpha, 1,
                                childPv);
                if (v > alpha)
                    v = -search(engine, ply + 1, depth - 1, fraction, -beta, -alpha, 1, childPv);
            }

            // 17.4 Take the move back.
            board.unmakeMove(move);

            // 17.5 Cut-off: a refutation ends the node.
            if (v >= beta) {
                if (engine.stopSearch == 0)
                    engine.transTable.storeTT(key, board.gamePly, depth, BOUND_LOWER, beta, move);
                recordFailHigh(engine, ply, depth, move, list.moves, i);
                list.count = 0;
                return beta;
            }
            // 17.6 Better move: the new best line.
            if (v > alpha) {
                alpha = v;
                bestMove = move;
                bound = BOUND_EXACT;
                recordAlphaRaise(engine, ply, move);
                appendPv(pv, move, childPv);
            }
        }
        list.count = 0;
    }

    // 18. Store: exact when a move raised alpha, else an upper bound.
    if (engine.stopSearch == 0)
        engine.transTable.storeTT(key, board.gamePly, depth, bound, alpha, bestMove);
    return alpha;
}

} // namespace zel
