// Names of the material signatures the endgame knowledge is chosen by.
#pragma once

namespace zel {

// Colour-blind id of the material when at most five men stand on the board;
// the names are those of ENDGAME_ID_NAMES.
// clang-format off
enum EndgameId : int {
    UNKNOWN = 0,
    KK, KNK, KBK, KRK, KQK, KPK, KNKN, KPKP, KBKN, KBKB,
    KNNK, KBNK, KBBK, KRKP, KRKN, KRKB, KRKR, KBKP, KNKP, KBPK,
    KQKP, KQKR, KQKQ, KNNKN, KNNKB, KBPKP, KBNKN, KBNKB, KBBKN, KBBKB,
    KNNKR, KBNKR, KBBKR, KRNKR, KRBKR, KRPKR, KBPPK, KPPKP, KPPKN, KPPKB,
};
// clang-format on

constexpr int ENDGAME_ID_COUNT = 41;
// An id is looked up only when at most this many men stand on the board.
constexpr int ENDGAME_MAX_MEN = 5;

} // namespace zel
