#include "engine/search_params.h"

#include <algorithm>
#include <cmath>

namespace zel {

SearchParameters searchParameters = DEFAULT_SEARCH_PARAMETERS;
int staticNullMargins[MARGIN_DEPTHS] = {};
int futilityMargins[MARGIN_DEPTHS] = {};
int lmrReductionsActive[LMR_SIZE][LMR_SIZE] = {};
int lmrReductionsQuiet[LMR_SIZE][LMR_SIZE] = {};
int historyLimit = 0;

namespace {

// Reductions grow with the logarithms of depth and move number:
// ln((depthFactor + 1) * depth / 10) * (100 / (divisor + 1)) * ln((moveFactor + 1) * move / 10) +
// base, truncated toward zero. A move factor of 0 makes the second logarithm negative below move
// 10, so early moves are reduced a little less than the base.
int reductionFormula(int depth, int moveNumber, int base, int depthFactor, int moveFactor,
                     int divisor) {
    const double depthTerm = std::log((depthFactor + 1.0) * depth / LMR_LOG_UNIT);
    const double scale = LMR_SCALE / (divisor + 1.0);
    const double moveTerm = std::log((moveFactor + 1.0) * moveNumber / LMR_LOG_UNIT);
    return static_cast<int>(depthTerm * scale * moveTerm + base);
}

int clampIndex(int index) {
    return std::clamp(index, 0, LMR_SIZE - 1);
}

} // namespace

void initSearchParameters() {
    loadDefaultSearchParameters();
    deriveSearchParameters();
}

void loadDefaultSearchParameters() {
    searchParameters = DEFAULT_SEARCH_PARAMETERS;
}

void deriveSearchParameters() {
    const SearchParameters &p = searchParameters;

    // Static null-move margins: the depth-4 step repeats for depths 5 and 6.
    staticNullMargins[0] = UNUSED_MARGIN;
    staticNullMargins[1] = p.staticNullMargin1;
    staticNullMargins[2] = staticNullMargins[1] + p.staticNullMarginStep2;
    staticNullMargins[3] = staticNullMargins[2] + p.staticNullMarginStep3;
    staticNullMargins[4] = staticNullMargins[3] + p.staticNullMarginStep4;
    staticNullMargins[5] = staticNullMargins[4] + (staticNullMargins[4] - staticNullMargins[3]);
    staticNullMargins[6] = staticNullMargins[5] + (staticNullMargins[4] - staticNullMargins[3]);

    // Futility margins: the depth-1 margin, then one step per further depth.
    const int futilitySteps[MARGIN_DEPTHS] = {0,
                                              0,
                                              p.futilityMarginStep2,
                                              p.futilityMarginStep3,
                                              p.futilityMarginStep4,
                                              p.futilityMarginStep5,
                                              p.futilityMarginStep6};
    futilityMargins[0] = UNUSED_MARGIN;
    futilityMargins[1] = p.futilityMargin1;
    for (int depth = 2; depth < MARGIN_DEPTHS; ++depth)
        futilityMargins[depth] = futilityMargins[depth - 1] + futilitySteps[depth];

    // Late-move reductions: the first rows and columns stay 0 (no reduction).
    for (int depth = 0; depth < LMR_SIZE; ++depth) {
        for (int move = 0; move < LMR_SIZE; ++move) {
            const bool reduced = depth >= LMR_FIRST_REDUCED && move >= LMR_FIRST_REDUCED;
            lmrReductionsActive[depth][move] =
                reduced ? reductionFormula(depth, move, p.lmrActiveBase, p.lmrActiveDepthFactor,
                                           p.lmrActiveMoveFactor, p.lmrActiveDivisor)
                        : 0;
            lmrReductionsQuiet[depth][move] =
                reduced ? reductionFormula(depth, move, p.lmrQuietBase, p.lmrQuietDepthFactor,
                                           p.lmrQuietMoveFactor, p.lmrQuietDivisor)
                        : 0;
        }
    }

    // History scores are kept within +-historyLimit.
    historyLimit =
        static_cast<int>(std::pow(2.0, p.historyLimitExponent + HISTORY_LIMIT_EXPONENT_BASE));
}

int activeReduction(int depth, int moveNumber) {
    return lmrReductionsActive[clampIndex(depth)][clampIndex(moveNumber)];
}

int quietReduction(int depth, int moveNumber) {
    return lmrReductionsQuiet[clampIndex(depth)][clampIndex(moveNumber)];
}

int reducedDepth(int depth, int moveNumber, bool active, bool pvNode) {
    int r = active ? activeReduction(depth, moveNumber) : quietReduction(depth, moveNumber);
    if (pvNode) r = r * searchParameters.lmrPvScale / LMR_PV_SCALE_UNIT;
    const int newDepth = r >= PLY_TENTHS ? depth - r / PLY_TENTHS : depth;
    return std::max(newDepth, 1);
}

} // namespace zel
