#include "engine/go.h"

#include "board/board.h"
#include "board/move_text.h"
#include "board/text_utils.h"
#include "engine/commands.h"
#include "engine/engine.h"
#include "engine/input_reader.h"
#include "engine/iterative_deepening.h"
#include "engine/output.h"
#include "engine/principal_variation.h"

#include <algorithm>
#include <vector>

namespace zel {

namespace {

// The UCI null move: the answer of a position without a legal move.
constexpr const char *NULL_MOVE_TEXT = "0000";

// Ends the "go" state however "go" leaves: the limits are released and the
// input poll accepts every command again.
struct GoScope {
    Engine &engine;
    explicit GoScope(Engine &e) : engine(e) { engine.goInProgress = 1; }
    ~GoScope() {
        delete engine.searchLimits;
        engine.searchLimits = nullptr;
        engine.ponderActive = 0;
        engine.infiniteActive = 0;
        engine.goInProgress = 0;
    }
    GoScope(const GoScope &) = delete;
    GoScope &operator=(const GoScope &) = delete;
};

// The expected reply of the principal variation, when it is legal after the
// best move; else the empty text.
std::string legalPonderText(Engine &engine, Move best) {
    std::string text = ponderMoveText(*engine.pvRecord);
    if (text.empty()) return text;
    Board &board = *engine.board;
    board.makeMove(best);
    const Move reply = textToMove(board.squares, text);
    if (reply == 0 || !board.isAmongLegalMoves(reply)) text.clear();
    board.unmakeMove(best);
    return text;
}

} // namespace

int GoParameters::maximumDepth() const {
    if (mate > 0) return 2 * std::min(mate, MAX_DEPTH / 2);
    return std::min(depth, MAX_DEPTH);
}

GoParameters parseGoParameters(std::string &line) {
    std::vector<std::string> words;
    splitText(words, line, " ");
    GoParameters go;
    // Keywords that take the next word as their value, with the value used
    // when that word does not read as a number.
    const struct {
        const char *keyword;
        int *value;
        int unreadable;
    } valued[] = {
        {"wtime", &go.wtime, 0},
        {"btime", &go.btime, 0},
        {"winc", &go.winc, 0},
        {"binc", &go.binc, 0},
        {"movestogo", &go.movesToGo, GO_NO_VALUE},
        {"movetime", &go.moveTime, GO_NO_VALUE},
        {"depth", &go.depth, GO_UNREADABLE_DEPTH},
        {"mate", &go.mate, -1},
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
            *v.value = textToIntOr(words[i + 1], v.unreadable);
            ++i;
            break;
        }
        // Any other word (an empty one, a move, an unsupported keyword) is skipped.
    }
    return go;
}

void handleGo(Engine &engine, std::string &line) {
    engine.ponderActive = 0;
    const GoParameters go = parseGoParameters(line);
    engine.ponderActive = go.ponder ? 1 : 0;
    engine.infiniteActive = go.infinite ? 1 : 0;

    GoScope scope(engine);
    Board &board = *engine.board;
    engine.searchLimits =
        new SearchLimits(go.wtime, go.btime, go.winc, go.binc, go.movesToGo, go.moveTime,
                         board.sideToMove, go.maximumDepth(), go.ponder, go.mateSearch());
    engine.pollInterval = engine.pollCountdown = engine.searchLimits->computePollInterval();
    resetSearchStats(engine.searchStats);

    int score = 0;
    const Move best = iterativeDeepening(engine, score);
    std::string text;
    if (best != 0) {
        text = "bestmove " + moveToText(best);
        const std::string ponder = legalPonderText(engine, best);
        if (!ponder.empty()) text += " ponder " + ponder;
    } else {
        // Mate or stalemate on the board: a GUI still waits for a "bestmove".
        printLine("No valid move found ! Game over !");
        text = std::string("bestmove ") + NULL_MOVE_TEXT;
    }
    // A ponder or infinite search answers only once "ponderhit" or "stop" came.
    waitWhilePondering(engine);
    sendOutput(engine, OUT_BESTMOVE, text);
    if (best != 0) {
        engine.searchStats.endTick = tickCount();
        sendOutput(engine, OUT_SHORT_STATS, "info " + finalStatsText(engine.searchStats));
    }
}

void waitWhilePondering(Engine &engine) {
    while (engine.ponderActive || engine.infiniteActive) pollInput(engine, IDLE_SLEEP_MS);
}

void handlePonderHit(Engine &engine, std::string &) {
    if (!engine.goInProgress) return;
    if (engine.searchLimits != nullptr) engine.searchLimits->ponderHit(nowMs());
    engine.ponderActive = 0;
}

} // namespace zel
