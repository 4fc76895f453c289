// Exact distance to mate of every KPKP position with head-on pawns.
//
// Head-on pawns never move, so the only way out is a king taking the other
// side's pawn, which leaves KPK, read from the engine's bitbase.
#pragma once

#include "board/attack_tables.h"
#include "eval/endgame/bitbase.h"

#include <cstdint>
#include <vector>

namespace zel {

// The words of the KPKP data in fill order: high byte the value with White
// to move plus 128, low byte with Black to move plus 128.
std::vector<std::uint16_t> solveKpkp(const AttackTables &attacks, const Bitbase &kpk);

} // namespace zel
