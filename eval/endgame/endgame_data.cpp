/*
 * Wraps the committed KPKP words and the three KRKP lists, each with its count, as spans in one
 * EndgameData.
 */
#include "eval/endgame/endgame_data.h"

namespace zel {

EndgameData committedEndgameData() {
    // Aggregate initialisation, so the four spans must stay in EndgameData's field order; each
    // count is cast to size_t for the span length.
    return EndgameData{
        {KPKP_DATA, static_cast<std::size_t>(KPKP_DATA_COUNT)},
        {KRKP_WINS_ROOK_TO_MOVE, static_cast<std::size_t>(KRKP_WINS_ROOK_TO_MOVE_COUNT)},
        {KRKP_WINS_PAWN_TO_MOVE, static_cast<std::size_t>(KRKP_WINS_PAWN_TO_MOVE_COUNT)},
        {KRKP_DRAW_CODES, static_cast<std::size_t>(KRKP_DRAW_CODES_COUNT)},
    };
}

} // namespace zel
