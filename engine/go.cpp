#include "engine/go.h"

#include "board/board.h"
#include "board/text_utils.h"
#include "engine/commands.h"
#include "engine/engine.h"
#include "engine/search_runner.h"

#include <vector>

namespace zel {

GoParameters parseGoParameters(std::string &line) {
    std::vector<std::string> words;
    splitText(words, line, " ");
    GoParameters go;
    // Keywords that take the next word as their value, with the value used
    // when that word does not read as a number; the clocks also note whether
    // a number was read.
    const struct {
        const char *keyword;
        int *value;
        int unreadable;
        bool *given;
    } valued[] = {
        {"wtime", &go.wtime, 0, &go.wtimeGiven},
        {"btime", &go.btime, 0, &go.btimeGiven},
        {"winc", &go.winc, 0, nullptr},
        {"binc", &go.binc, 0, nullptr},
        {"movestogo", &go.movesToGo, GO_NO_VALUE, nullptr},
        {"movetime", &go.moveTime, GO_NO_VALUE, &go.moveTimeGiven},
        {"depth", &go.depth, GO_UNREADABLE_DEPTH, nullptr},
        {"mate", &go.mate, -1, nullptr},
    };
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string &word = words[i];
        if (word == "ponder") {
            go.ponder = true;
            continue;
        }
        if (word == "infinite") {
            go.infinite = true;
            continue;
        }
        for (const auto &v : valued) {
            // A keyword that is the last word has no value and is ignored.
            if (word != v.keyword || i + 1 >= words.size()) continue;
            const bool readable = readInt(words[i + 1], *v.value);
            if (!readable) *v.value = v.unreadable;
            if (v.given != nullptr) *v.given = readable;
            ++i;
            break;
        }
        // Any other word (an empty one, a move, an unsupported keyword) is skipped.
    }
    return go;
}

void handleGo(Engine &engine, std::string &line) {
    const GoParameters go = parseGoParameters(line);
    runSearch(engine, SearchLimits(go, static_cast<Color>(engine.board->sideToMove)));
}

void handlePonderHit(Engine &engine, std::string &) {
    // Nothing to hit outside a search, nor between two searches of a console
    // run, which holds no limits there.
    if (engine.searchState == SearchState::IDLE || engine.searchLimits == nullptr) return;
    SearchLimits &limits = *engine.searchLimits;
    limits.ponderHit(nowMs());
    // An infinite ponder search still waits for "stop" after the hit.
    if (engine.searchState == SearchState::PONDERING)
        engine.searchState = limits.infinite ? SearchState::INFINITE_WAIT : SearchState::SEARCHING;
}

} // namespace zel
