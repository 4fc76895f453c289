#include "tools/analysis_commands.h"

#include "board/board.h"
#include "board/fen.h"
#include "board/move_text.h"
#include "board/text_utils.h"
#include "engine/commands.h"
#include "engine/engine.h"
#include "engine/go.h"
#include "engine/info_lines.h"
#include "engine/iterative_deepening.h"
#include "engine/new_game.h"
#include "engine/output.h"
#include "engine/position_command.h"
#include "engine/principal_variation.h"
#include "engine/search.h"
#include "engine/search_runner.h"
#include "engine/search_stats.h"
#include "tools/bench.h"
#include "tools/benchmark.h"
#include "tools/evaltest_command.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace zel {

namespace {

// Limits of a search that only the depth (and an optional move time) ends.
SearchLimits untimedLimits(const Board &board, int maxDepth, int moveTimeMs) {
    GoParameters go;
    go.depth = maxDepth;
    go.moveTime = moveTimeMs;
    return SearchLimits(go, board.sideToMove == WHITE ? WHITE : BLACK);
}

// The score column of "analyze": a mate as the UCI text, else pawns.
std::string analyzeScoreText(const Board &board, int score) {
    if (isMateScore(score)) return padRight(scoreToText(board, score), 8);
    return formatDouble(static_cast<double>(score) / 100.0, 2, 8);
}

} // namespace

void handleAnalyze(Engine &engine, std::string &line) {
    Board &board = *engine.board;
    // 1. The legal root moves, in a list of our own.
    MoveList moves = board.legalMoveList();
    std::vector<std::string> words;
    splitText(words, line, " ");

    // 2. "move" and "depth" with their values.
    Move wanted = 0;
    int depth = ANALYZE_DEFAULT_DEPTH;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i] == "move") {
            wanted = textToMove(board.squares, words[++i]);
        } else if (words[i] == "depth") {
            depth = textToIntOr(words[++i], depth);
        }
    }
    // A depth of 0 or less would search negative depths.
    depth = std::clamp(depth, ANALYZE_MIN_DEPTH, ANALYZE_MAX_DEPTH);

    // 3. The search state of "go" for the whole analysis: the input poll
    //    refuses what would change the position, "stop" and "quit" work.
    SearchLimits limits = untimedLimits(board, depth, -1);
    SearchScope scope(engine, limits);
    IterationInfo info;
    initIterationInfo(info, depth);
    engine.iterationInfo = &info;
    engine.pollInterval = engine.pollCountdown = limits.computePollInterval();
    engine.stopSearch = 0;

    // 4. The moves in the root search's order.
    if (moves.count > 0) orderRootMoves(engine, moves);
    auto rootMoves = std::make_unique<RootMoveList>(moves);

    // 5. The header.
    if (wanted != 0)
        printLine("Analysing move " + moveToText(wanted) + " up to depth " + intToText(depth));
    else
        printLine("Analysing " + intToText(rootMoves->count) + " moves up to depth " +
                  intToText(depth));

    // 6. A full-window search of each move; only finished searches count.
    std::vector<std::vector<std::string>> pvLines(static_cast<std::size_t>(rootMoves->count));
    std::vector<bool> done(static_cast<std::size_t>(rootMoves->count), false);
    for (int j = 0; j < rootMoves->count; ++j) {
        RootMove &entry = rootMoves->entries[j];
        const Move move = entry.move & MOVE_ID_MASK;
        if (engine.stopSearch == 0 && (wanted == 0 || move == (wanted & MOVE_ID_MASK))) {
            int childPv[MAX_PV_MOVES] = {};
            board.makeMove(move);
            const int score = -search(engine, 1, depth - 1, 0, -MATE_SCORE, MATE_SCORE, 0, childPv);
            board.unmakeMove(move);
            if (engine.stopSearch == 0) {
                entry.score = score;
                appendPv(engine.pvRecord->pv, move, childPv);
                formatPvLines(*engine.pvRecord, pvLines[j], board.gamePly);
                done[j] = true;
            }
        }
        if (depth > ANALYZE_PROGRESS_DEPTH && wanted == 0 && done[j])
            printLine(twoDigitText(j + 1) + "/" + twoDigitText(rootMoves->count) + " - " +
                      moveToText(move) + ": " + scoreToText(board, entry.score));
    }

    // 7-8. Best first; the finished moves with their variations.
    std::vector<int> order(static_cast<std::size_t>(rootMoves->count));
    for (int j = 0; j < rootMoves->count; ++j)
        order[j] = j;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return rootMoves->entries[a].score > rootMoves->entries[b].score;
    });
    printLine("");
    for (const int j : order) {
        if (!done[j]) continue;
        const RootMove &entry = rootMoves->entries[j];
        const std::vector<std::string> &lines = pvLines[j];
        printLine(padRight(moveToText(entry.move & MOVE_ID_MASK), 5) + " " +
                  analyzeScoreText(board, entry.score) + "  " +
                  (lines.empty() ? std::string() : lines[0]));
        for (std::size_t k = 1; k < lines.size(); ++k)
            printLine(std::string(ANALYZE_PV_INDENT, ' ') + lines[k]);
    }

    // 9. Idle again.
    engine.iterationInfo = nullptr;
    engine.stopSearch = 1;
}

std::uint64_t handleNps(Engine &engine) {
    Board &board = *engine.board;
    resetSearchStats(engine.searchStats);
    IterationInfo info;
    initIterationInfo(info, NPS_DEPTH);
    setFen(board, NPS_FEN);

    // One search of the fixed depth, stopped by its move time.
    {
        SearchLimits limits = untimedLimits(board, NPS_MAX_DEPTH, NPS_MOVE_TIME_MS);
        SearchScope scope(engine, limits);
        engine.iterationInfo = &info;
        engine.pollInterval = engine.pollCountdown = limits.computePollInterval();
        engine.stopSearch = 0;
        int pv[MAX_PV_MOVES] = {};
        search(engine, 1, NPS_DEPTH, 0, -MATE_SCORE, MATE_SCORE, 1, pv);
        engine.iterationInfo = nullptr;
    }

    board.resetHistory();
    board.setStartPosition();
    resetSearchStats(engine.searchStats);
    engine.stopSearch = 1;
    return info.nodes;
}

void handleTorv70(Engine &engine, std::string &) {
    printLine(std::string("go 26 ply at TORV70 = ") + TORV70_FEN);
    setFen(*engine.board, TORV70_FEN);
    std::string go = "go depth " + intToText(TORV70_DEPTH);
    handleGo(engine, go);
}

namespace {

// The "profile" script: the benchmark, the evaluation test, a new game and
// four searches on long clocks, then the bench.
const ProfileStep PROFILE_SCRIPT[] = {
    {handleBenchmark, "benchmark -cnt 10 -time 1000 -nosave"},
    {handleEvalTest, "evaltest"},
    {handleReset, "reset"},
    {handlePosition, "position startpos moves e2e4 e7e5 g1f3 b8c6"},
    {handleGo, "go depth 16"},
    {handlePosition, "position fen r2q3k/pn2bprp/4pNp1/2p1PbQ1/3p1P2/5NR1/PPP3PP/2B2RK1 b - - 0 1"},
    {handleGo, "go wtime 180000 btime 180000 movestogo 2"},
    {handlePosition, "position fen 4k2r/7p/8/8/8/8/P3P3/RNB1K3 w - - 0 1"},
    {handleGo, "go wtime 180000 btime 1800000 movestogo 1"},
    {handlePosition, "position fen 6kr/8/8/8/8/8/K7/RBN5 w - - 0 1"},
    {handleGo, "go wtime 180000 btime 1800000 movestogo 1"},
    {handleBench, "bench"},
};

} // namespace

void runProfile(Engine &engine, const ProfileStep *steps, int count) {
    for (int i = 0; i < count; ++i) {
        std::string line = steps[i].line;
        steps[i].handler(engine, line);
    }
}

void handleProfile(Engine &engine, std::string &) {
    runProfile(engine, PROFILE_SCRIPT, static_cast<int>(std::size(PROFILE_SCRIPT)));
}

} // namespace zel
