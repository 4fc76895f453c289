#include "engine/time_control.h"

#include <algorithm>
#include <chrono>

namespace zel {

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool GoParameters::leavesNoTime(Color side) const {
    // A move time, when given, rules over the clocks.
    if (moveTimeGiven) return moveTime <= 0;
    return side == WHITE ? wtimeGiven && wtime <= 0 : btimeGiven && btime <= 0;
}

int GoParameters::maximumDepth() const {
    if (mate > 0) return 2 * std::min(mate, MAX_DEPTH / 2);
    return std::min(depth, MAX_DEPTH);
}

SearchLimits::SearchLimits(const GoParameters &go, Color sideToMove, std::int64_t now)
    : mateSearch(go.mateSearch()), wtime(go.wtime), btime(go.btime), winc(go.winc), binc(go.binc),
      movesToGo(go.movesToGo), moveTime(go.moveTime), side(sideToMove), maxDepth(go.maximumDepth()),
      startMs(now), ponderhitMs(now), lastIterationMs(now), pondering(go.ponder),
      infinite(go.infinite) {
    // The side to move's clock; all budget arithmetic is 64-bit so that large
    // clock values cannot overflow, and every division truncates toward zero.
    const std::int64_t clock = side == WHITE ? wtime : btime;
    const std::int64_t increment = side == WHITE ? winc : binc;
    timed = clock > 0 || increment > 0 || moveTime > 0;
    // Without "movestogo" the clock is spread over a game of 50 more moves, or
    // 40 when pondering, which gains time on the opponent's clock.
    if (movesToGo == 0) movesToGo = pondering ? DEFAULT_MOVES_TO_GO_PONDERING : DEFAULT_MOVES_TO_GO;

    std::int64_t soft = 0;
    std::int64_t hard = 0;
    if (timed) {
        if (moveTime != -1) {
            soft = hard = moveTime;
        } else {
            if (increment > 0) {
                // Spend the increment plus a share of the rest; keep a
                // reserve at the end of the clock.
                const std::int64_t cap =
                    clock >= INCREMENT_RESERVE_MIN_CLOCK_MS ? clock - CLOCK_RESERVE_MS : clock / 2;
                soft = std::min(increment, clock);
                if (clock - soft > SHARE_MIN_REST_MS) soft += (clock - soft) / movesToGo;
                hard = std::min(soft + (clock - soft) * INCREMENT_HARD_SHARES / movesToGo, cap);
            } else {
                // A plain clock: an even share of it, at most three times that
                // and never more than a quarter of the clock when in trouble.
                soft = clock / movesToGo;
                hard = std::min(clock / PLAIN_CLOCK_HARD_DIVISOR, PLAIN_HARD_TO_SOFT * soft);
            }
            if (hard < soft) soft = hard;
            // The last move before the time control may use nearly all of it.
            if (movesToGo == 1) {
                for (const ClockReserve &row : LAST_MOVE_RESERVES) {
                    if (clock < row.minimumClockMs) continue;
                    soft = hard = clock - row.reserveMs;
                    break;
                }
            }
        }
    }
    // A search without a clock keeps both limits at 0 here; it never reads them.
    hard = std::max<std::int64_t>(hard - SAFETY_MARGIN_MS, 1);
    soft = std::min(soft, hard);
    // An overdue move (the clock or the move time at 0 or below, as a GUI
    // sends after a small overstep) is timed with the smallest budget rather
    // than searched without a limit.
    if (go.leavesNoTime(side)) {
        timed = true;
        soft = hard = SMALLEST_BUDGET_MS;
    }
    softLimitMs = soft;
    hardLimitMs = hard;
}

bool SearchLimits::isTimeUp(std::int64_t now) {
    ++timeChecks;
    const std::int64_t elapsed = now - startMs;
    // The mean time between two checks: stop one check early rather than one late.
    const std::int64_t average = elapsed / timeChecks;
    if (!timed || pondering) return false;
    if (elapsed >= hardLimitMs - average) return true;
    // Past the soft limit only the first root move of an iteration is given up.
    return elapsed >= softLimitMs - average && rootMoveNumber <= 1;
}

bool SearchLimits::hasTimeForNextIteration(std::int64_t now) {
    const std::int64_t last = now - lastIterationMs;
    lastIterationMs = now;
    if (!timed || pondering || moveTime > 0) return true;
    // The next iteration takes longer than the last one: start it only when a
    // good part of its time is still left before the soft limit.
    return static_cast<double>(last) * NEXT_ITERATION_SHARE <
           static_cast<double>(startMs + softLimitMs - now);
}

void SearchLimits::extendTime() {
    if (movesToGo >= EXTEND_MIN_MOVES_TO_GO && moveTime <= 0) softLimitMs = hardLimitMs;
}

int SearchLimits::computePollInterval() const {
    if (moveTime > 0 || movesToGo <= 1 || softLimitMs < SHORT_BUDGET_MS) return POLL_NODES_SHORT;
    return POLL_NODES_LONG;
}

void SearchLimits::ponderHit(std::int64_t now) {
    pondering = false;
    ponderhitMs = now;
}

} // namespace zel
