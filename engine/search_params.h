// The search's tuning parameters and the tables derived from them: margins by
// depth for static null-move and futility pruning, late-move reductions and the
// history limit. Set up once at start-up, read-only afterwards.
#pragma once

#include <cstdint>

namespace zel {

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
    std::int32_t nullMoveEvalMargin; // null move needs eval >= beta + margin - 64
    std::int32_t nullMoveDeepDepth;  // reduction 3 from this depth on, else 2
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
    std::int32_t lmrPvScale; // sixteenths: reductions at PV nodes and the root
    std::int32_t moveCountMaxDepth;
    std::int32_t moveCountBase;
    std::int32_t moveCountFactor; // limit = factor * depth / 4 + base
    std::int32_t razorMarginBase;
    std::int32_t razorMarginPerDepth;
    std::int32_t historyLimitExponent; // history limit = 2^(exponent + 8)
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

} // namespace zel
