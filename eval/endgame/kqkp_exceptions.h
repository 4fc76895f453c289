// King and queen against king and pawn on its seventh rank: the positions in
// which the general drawing rule for the pawn side to move is wrong, because
// the queen side wins there. Each entry is the code
// ((K * 64 + k) * 64 + Q) * 64 + P of the queen side's king K, the pawn
// side's king k, the queen Q and the pawn P, in the frame where the queen side
// is White, its king stands on files a-d and the Black pawn is on rank 2 with
// Black to move.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace zel {

// The code of a position written as four square names: "K k Q P".
constexpr std::int32_t exceptionCode(const char (&squares)[12]) {
    std::int32_t code = 0;
    for (int man = 0; man < 4; ++man) {
        const int file = squares[3 * man] - 'a';
        const int rank = squares[3 * man + 1] - '1';
        code = code * 64 + rank * 8 + file;
    }
    return code;
}

// clang-format off
// Grouped by the two kings, in ascending order of the codes.
inline constexpr std::array<std::int32_t, 118> KQKP_EXCEPTION_CODES = {
    exceptionCode("d3 c1 b5 a2"),
    exceptionCode("d3 e1 a4 c2"),
    exceptionCode("a4 c4 a3 b2"),
    exceptionCode("b4 c1 f2 d2"), exceptionCode("b4 c1 b3 a2"),
    exceptionCode("b4 d5 b8 e2"),
    exceptionCode("c4 b1 e2 c2"),
    exceptionCode("c4 c1 f2 d2"), exceptionCode("c4 c1 b3 a2"), exceptionCode("c4 c1 c7 a2"),
    exceptionCode("c4 d1 a2 c2"), exceptionCode("c4 d1 g2 e2"),
    exceptionCode("c4 a4 d3 e2"),
    exceptionCode("d4 c1 f2 d2"),
    exceptionCode("d4 d1 a2 c2"), exceptionCode("d4 d1 g2 e2"),
    exceptionCode("d4 e1 b2 d2"), exceptionCode("d4 e1 h2 f2"),
    exceptionCode("d4 b5 e3 b2"), exceptionCode("d4 b5 e6 b2"),
    exceptionCode("a5 c6 h3 d2"), exceptionCode("a5 c6 f5 d2"), exceptionCode("a5 c6 b8 d2"), exceptionCode("a5 c6 f8 d2"), exceptionCode("a5 c6 g8 d2"), exceptionCode("a5 c6 h8 d2"),
    exceptionCode("b5 d6 g5 e2"), exceptionCode("b5 d6 a8 e2"), exceptionCode("b5 d6 c8 e2"), exceptionCode("b5 d6 g8 e2"), exceptionCode("b5 d6 h8 e2"),
    exceptionCode("b5 b8 b2 f2"), exceptionCode("b5 b8 b3 f2"), exceptionCode("b5 b8 b4 f2"),
    exceptionCode("c5 a4 f2 d2"), exceptionCode("c5 a4 h2 d2"), exceptionCode("c5 a4 h2 e2"), exceptionCode("c5 a4 h2 f2"),
    exceptionCode("c5 a5 f2 d2"),
    exceptionCode("c5 e6 a4 f2"), exceptionCode("c5 e6 h5 f2"), exceptionCode("c5 e6 a8 f2"), exceptionCode("c5 e6 b8 f2"), exceptionCode("c5 e6 d8 f2"), exceptionCode("c5 e6 h8 f2"),
    exceptionCode("d5 b5 c3 b2"), exceptionCode("d5 b5 e3 b2"), exceptionCode("d5 b5 h5 b2"), exceptionCode("d5 b5 e6 b2"), exceptionCode("d5 b5 f6 b2"), exceptionCode("d5 b5 h6 b2"),
    exceptionCode("d5 f6 a3 g2"), exceptionCode("d5 f6 b4 g2"), exceptionCode("d5 f6 b8 g2"), exceptionCode("d5 f6 c8 g2"), exceptionCode("d5 f6 e8 g2"),
    exceptionCode("a6 a4 h2 e2"), exceptionCode("a6 a4 d5 e2"), exceptionCode("a6 a4 f7 e2"),
    exceptionCode("b6 a4 h2 e2"),
    exceptionCode("b6 d6 a8 b2"),
    exceptionCode("c6 a5 c2 a2"),
    exceptionCode("d6 b5 c3 b2"),
    exceptionCode("d6 a7 b2 d2"), exceptionCode("d6 a7 c4 d2"),
    exceptionCode("d6 a8 b2 d2"), exceptionCode("d6 a8 c3 d2"), exceptionCode("d6 a8 c4 d2"), exceptionCode("d6 a8 c5 d2"),
    exceptionCode("a7 a5 d6 f2"),
    exceptionCode("a7 c7 a8 b2"),
    exceptionCode("a7 d7 a8 g2"),
    exceptionCode("b7 a5 c2 a2"),
    exceptionCode("b7 d6 a8 b2"),
    exceptionCode("b7 d7 a8 b2"),
    exceptionCode("c7 a5 c2 a2"),
    exceptionCode("c7 b5 c3 b2"),
    exceptionCode("c7 a6 c3 b2"),
    exceptionCode("d7 b5 c3 b2"), exceptionCode("d7 b5 e6 b2"), exceptionCode("d7 b5 f6 b2"), exceptionCode("d7 b5 h6 b2"),
    exceptionCode("d7 a7 b2 d2"), exceptionCode("d7 a7 c4 d2"), exceptionCode("d7 a7 e7 d2"), exceptionCode("d7 a7 f7 d2"), exceptionCode("d7 a7 g7 d2"), exceptionCode("d7 a7 h7 d2"),
    exceptionCode("d7 a8 b2 d2"), exceptionCode("d7 a8 c3 d2"), exceptionCode("d7 a8 c4 d2"), exceptionCode("d7 a8 c5 d2"),
    exceptionCode("a8 a5 c2 a2"), exceptionCode("a8 a5 c4 a2"), exceptionCode("a8 a5 c6 a2"), exceptionCode("a8 a5 d6 a2"), exceptionCode("a8 a5 c8 a2"), exceptionCode("a8 a5 f8 a2"),
    exceptionCode("a8 a6 f4 g2"), exceptionCode("a8 a6 h4 g2"), exceptionCode("a8 a6 d7 g2"),
    exceptionCode("a8 c6 d3 h2"), exceptionCode("a8 c6 f5 h2"),
    exceptionCode("b8 a5 c2 a2"), exceptionCode("b8 a5 c4 a2"), exceptionCode("b8 a5 d6 a2"), exceptionCode("b8 a5 c8 a2"), exceptionCode("b8 a5 f8 a2"),
    exceptionCode("c8 a5 c2 a2"), exceptionCode("c8 a5 c4 a2"), exceptionCode("c8 a5 d6 a2"), exceptionCode("c8 a5 f8 a2"),
    exceptionCode("d8 a7 b2 d2"), exceptionCode("d8 a7 c4 d2"),
    exceptionCode("d8 a8 b2 d2"), exceptionCode("d8 a8 c3 d2"), exceptionCode("d8 a8 c4 d2"), exceptionCode("d8 a8 c5 d2"),
};
// clang-format on

static_assert(std::is_sorted(KQKP_EXCEPTION_CODES.begin(), KQKP_EXCEPTION_CODES.end()),
              "the exception list is searched by halving");

// True when the normalised position is one of the exceptions.
inline bool isKqkpException(int K, int k, int Q, int P) {
    const std::int32_t code = ((K * 64 + k) * 64 + Q) * 64 + P;
    return std::binary_search(KQKP_EXCEPTION_CODES.begin(), KQKP_EXCEPTION_CODES.end(), code);
}

} // namespace zel
