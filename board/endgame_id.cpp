/*
 * Maps material signatures such as "KRPKR" to endgame ids. Each signature is hashed by XORing one
 * Zobrist entry for every man, and each id is stored under the key of both colour orders.
 * lookupEndgameId reads the current state's materialKey, so buildEndgameIdMap must run first, and
 * an id is found only when that key is built in the same way.
 */
#include "board/endgame_id.h"

#include "board/board.h"
#include "board/names.h"

namespace zel {

std::uint64_t Board::signatureKey(const std::string &text) const {
    // Men per piece code. The first "K" opens White's men, the second Black's.
    int counts[13] = {};
    int side = -1;
    for (const char letter : text) {
        int kind = 0;
        switch (letter) {
        case 'P':
            kind = 1;
            break;
        case 'N':
            kind = 2;
            break;
        case 'B':
            kind = 3;
            break;
        case 'R':
            kind = 4;
            break;
        case 'Q':
            kind = 5;
            break;
        case 'K':
            kind = 6;
            break;
        default:
            continue;
        }
        // The second K switches the count to Black, and any later K stays with Black.
        if (kind == 6) side = side < 0 ? WHITE : BLACK;
        if (side < 0) continue; // letters before the first king are not counted
        ++counts[PIECE_KIND_CODES[side][kind]];
    }
    std::uint64_t key = 0;
    for (int code = W_PAWN; code <= B_KING; ++code)
        for (int k = 1; k <= counts[code]; ++k)
            key ^= zobristKeys[13 * k + code];
    return key;
}

void Board::buildEndgameIdMap() {
    for (int id = 1; id < ENDGAME_ID_COUNT; ++id) {
        const std::string text = ENDGAME_ID_NAMES[id];
        endgameIdMap[static_cast<std::int64_t>(signatureKey(text))] = id;
        // The same material with the sides exchanged: "KRPKR" becomes "KRKRP".
        const std::size_t second = text.find('K', 1);
        const std::string swapped = text.substr(second) + text.substr(0, second);
        endgameIdMap[static_cast<std::int64_t>(signatureKey(swapped))] = id;
    }
}

int Board::lookupEndgameId() const {
    // With more men than the limit, the id is UNKNOWN and the map is not searched.
    if (pieceCounts[MEN_COUNT] > ENDGAME_MAX_MEN) return UNKNOWN;
    const auto found = endgameIdMap.find(static_cast<std::int64_t>(currentState().materialKey));
    return found == endgameIdMap.end() ? UNKNOWN : found->second;
}

} // namespace zel
