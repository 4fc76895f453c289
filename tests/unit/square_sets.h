// Squares and square sets by name for the tests: sq("e4"), set({"a2", "b2"}).
#pragma once

#include "board/types.h"

#include <initializer_list>

namespace zel::testing_support {

// Square number of a name such as "e4".
inline int sq(const char *name) {
    return (name[0] - 'a') + 8 * (name[1] - '1');
}

// A square set from names.
inline Bitboard set(std::initializer_list<const char *> names) {
    Bitboard bits = 0;
    for (const char *name : names)
        bits |= Bitboard{1} << sq(name);
    return bits;
}

} // namespace zel::testing_support
