// The constant data the four-man endgame tables are built from: the KPKP
// words and the three KRKP lists. The engine takes the committed data; the
// generator that writes them passes its own fresh lists instead.
#pragma once

#include <cstdint>
#include <span>

namespace zel {

struct EndgameData {
    std::span<const std::uint16_t> kpkpWords;          // head-on KPKP values, fill order
    std::span<const std::uint32_t> krkpWinsRookToMove; // ascending position codes
    std::span<const std::uint32_t> krkpWinsPawnToMove; // ascending position codes
    std::span<const std::uint16_t> krkpDrawCodes;      // drawn king and pawn placements
};

extern const std::uint16_t KPKP_DATA[];
extern const int KPKP_DATA_COUNT;
extern const std::uint32_t KRKP_WINS_ROOK_TO_MOVE[];
extern const int KRKP_WINS_ROOK_TO_MOVE_COUNT;
extern const std::uint32_t KRKP_WINS_PAWN_TO_MOVE[];
extern const int KRKP_WINS_PAWN_TO_MOVE_COUNT;
extern const std::uint16_t KRKP_DRAW_CODES[];
extern const int KRKP_DRAW_CODES_COUNT;

// The data committed with the engine.
EndgameData committedEndgameData();

} // namespace zel
