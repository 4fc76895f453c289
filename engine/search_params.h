// The numbers of the search and of its time control: the fixed ones, the
// tuning parameters and the tables derived from them (margins by depth for
// static null-move and futility pruning, late-move reductions and the history
// limit). The tables are set up once at start-up, read-only afterwards.
#pragma once

#include <cstdint>
#include <limits>

namespace zel {

// ---- Depths and plies ----

// The deepest search depth, and the cap of "go depth" and "go mate": the
// table keeps depths in 7 bits.
constexpr int MAX_DEPTH = 100;
// Beyond this ply the main search hands over to the quiescence search.
constexpr int MAIN_SEARCH_MAX_PLY = 98;
// The quiescence search evaluates instead of searching beyond these plies
// (the first when not in check).
constexpr int QUIESCENCE_QUIET_MAX_PLY = 119;
constexpr int QUIESCENCE_MAX_PLY = 126;
// Extension tenths that make one ply; reductions count in tenths too.
constexpr int PLY_TENTHS = 10;
// A position whose halfmove clock is beyond this is drawn by the fifty-move rule.
constexpr int FIFTY_MOVE_PLIES = 100;

// ---- Main search ----

// Up to this depth every move is searched with the full window.
constexpr int FULL_WINDOW_MAX_DEPTH = 2;
// Razoring below this depth.
constexpr int RAZOR_MAX_DEPTH = 4;
// The null move and static null-move pruning need this many officers
// (knights, bishops, rooks, queens) of the side to move: zugzwang is rare then.
constexpr int NULL_MOVE_MIN_OFFICERS = 2;
// The null move needs an evaluation of beta + nullMoveEvalMargin - this.
constexpr int NULL_MOVE_MARGIN_OFFSET = 64;
// Plies the null move takes off, beyond the ply of the move itself; the
// deep reduction from nullMoveDeepDepth on.
constexpr int NULL_MOVE_REDUCTION = 2;
constexpr int NULL_MOVE_DEEP_REDUCTION = 3;
// Internal iterative deepening: only at depths above this floor (and above
// iidMinDepth), iidReduction + IID_BASE_REDUCTION plies shallower, at depths 1..12.
constexpr int IID_DEPTH_FLOOR = 3;
constexpr int IID_BASE_REDUCTION = 2;
constexpr int IID_MAX_DEPTH = 12;
// Late quiet moves that lose material are pruned below this depth.
constexpr int SEE_PRUNING_MAX_DEPTH = 4;
// Move-count pruning: limit = moveCountFactor * depth / this + moveCountBase.
constexpr int MOVE_COUNT_DEPTH_DIVISOR = 4;
// lmrPvScale counts in these parts.
constexpr int LMR_PV_SCALE_UNIT = 16;
// Reduction tables: rows (depths) and columns (move numbers) below this stay 0.
constexpr int LMR_FIRST_REDUCED = 3;
// Reductions grow with ln(factor x depth / LMR_LOG_UNIT) x (LMR_SCALE / divisor) x
// ln(factor x move number / LMR_LOG_UNIT).
constexpr double LMR_LOG_UNIT = 10.0;
constexpr double LMR_SCALE = 100.0;
// History scores are kept within +-2^(historyLimitExponent + this).
constexpr int HISTORY_LIMIT_EXPONENT_BASE = 8;
// Entry 0 of the margin tables: never read.
constexpr int UNUSED_MARGIN = -1;

// ---- Root ----

// Total nodes of the finished iterations before a fail-low is reported.
constexpr std::uint32_t FAIL_LOW_MIN_NODES = 100000;
// Iterations from this depth on report each root move with "info currmove".
constexpr int CURRMOVE_MIN_DEPTH = 9;
// Root moves before this index are never reduced.
constexpr int ROOT_LMR_MIN_INDEX = 7;
// Ordering scores of the root moves: 256 is an even evaluation after the
// move, and the square root of the evaluation moves it up or down.
constexpr int ROOT_ORDER_BASE = 256;
constexpr int ROOT_ORDER_MAX_GAIN = 255;
constexpr int ROOT_ORDER_MAX_LOSS = 256;

// ---- Quiescence search ----

// With at most this many men the quiescence search tries every capture.
constexpr int QUIESCENCE_FEW_MEN = 10;
// Ordering points of quiescence captures: most valuable victim first, least
// valuable attacker first among equal victims (the mid-game values divided
// by these); queen promotions after the captures, other promotions last.
constexpr int QUIESCENCE_CAPTURE_BASE = 256;
constexpr int QUIESCENCE_QUEEN_PROMOTION = 64;
constexpr int QUIESCENCE_MINOR_PROMOTION_BASE = 32;
constexpr int QUIESCENCE_VICTIM_DIVISOR = 16;
constexpr int QUIESCENCE_ATTACKER_DIVISOR = 32;

// ---- Time control ----

// Nodes between two clock checks and input polls.
constexpr int POLL_NODES_SHORT = 10000;
constexpr int POLL_NODES_LONG = 100000;
// Below this soft limit (ms) the clock is checked more often.
constexpr std::int64_t SHORT_BUDGET_MS = 1000;
// Moves to the next time control assumed when "go" gives none.
constexpr int DEFAULT_MOVES_TO_GO = 50;
constexpr int DEFAULT_MOVES_TO_GO_PONDERING = 40;
// Left on the clock for the answer to travel back to the interface.
constexpr std::int64_t SAFETY_MARGIN_MS = 10;
// With an increment the hard limit stays this far from the end of the clock,
// once the clock holds at least INCREMENT_RESERVE_MIN_CLOCK_MS (else half
// the clock is the cap).
constexpr std::int64_t CLOCK_RESERVE_MS = 100;
constexpr std::int64_t INCREMENT_RESERVE_MIN_CLOCK_MS = 200;
// With an increment a share of the rest of the clock is added to the soft
// limit only when more than this is left.
constexpr std::int64_t SHARE_MIN_REST_MS = 3000;
// With an increment the hard limit reaches this many shares of the rest.
constexpr int INCREMENT_HARD_SHARES = 5;
// A plain clock: the hard limit is at most this many times the soft one
// and at most the clock divided by PLAIN_CLOCK_HARD_DIVISOR.
constexpr int PLAIN_HARD_TO_SOFT = 3;
constexpr int PLAIN_CLOCK_HARD_DIVISOR = 4;
// The last move before the time control uses the clock but a reserve that
// shrinks with the clock: the first row whose clock is reached applies (the
// last row takes any clock).
struct ClockReserve {
    std::int64_t minimumClockMs;
    std::int64_t reserveMs;
};
constexpr ClockReserve LAST_MOVE_RESERVES[] = {
    {500, 100}, {100, 50}, {std::numeric_limits<std::int64_t>::min(), 10}};
// A fail-low lets the search use its hard limit only this many moves or
// more before the time control.
constexpr int EXTEND_MIN_MOVES_TO_GO = 3;
// Share of the last iteration's time that the next one is expected to need
// beyond the soft limit's remainder.
constexpr double NEXT_ITERATION_SHARE = 0.35;

// ---- Tuning parameters ----

// 42 parameters, in this order. Extensions and reductions count in tenths of a
// ply, margins in centipawns.
struct SearchParameters {
    std::int32_t pawnEndingCaptureExtension; // capture of a piece that leaves no officer
    std::int32_t checkExtension;
    std::int32_t singleCaptureEvasionExtension;
    std::int32_t singleEvasionExtension;
    std::int32_t twoEvasionsCaptureExtension;
    std::int32_t twoEvasionsExtension;
    std::int32_t pawnSeventhExtension;
    std::int32_t staticNullMaxDepth;
    std::int32_t staticNullMargin1;
    std::int32_t staticNullMarginStep2;
    std::int32_t staticNullMarginStep3;
    std::int32_t staticNullMarginStep4; // also the step to depths 5 and 6
    std::int32_t nullMoveMinDepth;
    std::int32_t nullMoveEvalMargin; // see NULL_MOVE_MARGIN_OFFSET
    std::int32_t nullMoveDeepDepth;  // see NULL_MOVE_DEEP_REDUCTION
    std::int32_t futilityMaxDepth;
    std::int32_t futilityMargin1;
    std::int32_t futilityMarginStep2;
    std::int32_t futilityMarginStep3;
    std::int32_t futilityMarginStep4;
    std::int32_t futilityMarginStep5;
    std::int32_t futilityMarginStep6;
    std::int32_t lmrMinDepth;
    std::int32_t lmrMinQuietMoves;
    std::int32_t lmrActiveBase;
    std::int32_t lmrActiveDepthFactor;
    std::int32_t lmrActiveMoveFactor;
    std::int32_t lmrActiveDivisor;
    std::int32_t lmrQuietBase;
    std::int32_t lmrQuietDepthFactor;
    std::int32_t lmrQuietMoveFactor;
    std::int32_t lmrQuietDivisor;
    std::int32_t lmrPvScale; // in LMR_PV_SCALE_UNIT parts: reductions at PV nodes and the root
    std::int32_t moveCountMaxDepth;
    std::int32_t moveCountBase;
    std::int32_t moveCountFactor; // see MOVE_COUNT_DEPTH_DIVISOR
    std::int32_t razorMarginBase;
    std::int32_t razorMarginPerDepth;
    std::int32_t historyLimitExponent; // see HISTORY_LIMIT_EXPONENT_BASE
    std::int32_t iidMinDepth;
    std::int32_t iidReduction;
    std::int32_t deltaMargin; // quiescence delta pruning
};
static_assert(sizeof(SearchParameters) == 42 * sizeof(std::int32_t));

// The tuned defaults.
constexpr SearchParameters DEFAULT_SEARCH_PARAMETERS = {
    .pawnEndingCaptureExtension = 30,
    .checkExtension = 7,
    .singleCaptureEvasionExtension = 13,
    .singleEvasionExtension = 11,
    .twoEvasionsCaptureExtension = 5,
    .twoEvasionsExtension = 5,
    .pawnSeventhExtension = 8,
    .staticNullMaxDepth = 7,
    .staticNullMargin1 = 83,
    .staticNullMarginStep2 = 111,
    .staticNullMarginStep3 = 63,
    .staticNullMarginStep4 = 137,
    .nullMoveMinDepth = 1,
    .nullMoveEvalMargin = 111,
    .nullMoveDeepDepth = 3,
    .futilityMaxDepth = 7,
    .futilityMargin1 = 95,
    .futilityMarginStep2 = 33,
    .futilityMarginStep3 = 0,
    .futilityMarginStep4 = 125,
    .futilityMarginStep5 = 103,
    .futilityMarginStep6 = 70,
    .lmrMinDepth = 2,
    .lmrMinQuietMoves = 6,
    .lmrActiveBase = 12,
    .lmrActiveDepthFactor = 18,
    .lmrActiveMoveFactor = 13,
    .lmrActiveDivisor = 55,
    .lmrQuietBase = 32,
    .lmrQuietDepthFactor = 16,
    .lmrQuietMoveFactor = 0,
    .lmrQuietDivisor = 92,
    .lmrPvScale = 11,
    .moveCountMaxDepth = 8,
    .moveCountBase = 0,
    .moveCountFactor = 11,
    .razorMarginBase = 146,
    .razorMarginPerDepth = 81,
    .historyLimitExponent = 2,
    .iidMinDepth = 4,
    .iidReduction = 0,
    .deltaMargin = 208,
};

// Margin tables have an entry per depth 0..6 (entry 0 is never read).
constexpr int MARGIN_DEPTHS = 7;
// Reduction tables cover depths and move numbers 0..63.
constexpr int LMR_SIZE = 64;

// The run-time parameters and their derived tables.
extern SearchParameters searchParameters;
extern int staticNullMargins[MARGIN_DEPTHS];
extern int futilityMargins[MARGIN_DEPTHS];
extern int lmrReductionsActive[LMR_SIZE][LMR_SIZE]; // tenths of a ply, [depth][move number]
extern int lmrReductionsQuiet[LMR_SIZE][LMR_SIZE];
extern int historyLimit;

// Loads the defaults and derives the tables; run once before any search.
void initSearchParameters();
// Copies the defaults into the run-time parameters.
void loadDefaultSearchParameters();
// Fills the margin tables, the reduction tables and the history limit.
void deriveSearchParameters();

// Reduction of a move that is active (or answers a threat), in tenths of a ply;
// depth and move number beyond the table read its last row and column.
int activeReduction(int depth, int moveNumber);
// The same for a quiet move.
int quietReduction(int depth, int moveNumber);
// The depth of a late move's first, reduced search (the root's and the main
// search's): the reduction of its depth and move number, scaled by
// lmrPvScale at PV nodes, taken off in whole plies, never below 1.
int reducedDepth(int depth, int moveNumber, bool active, bool pvNode);

} // namespace zel
