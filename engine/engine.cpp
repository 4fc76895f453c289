#include "engine/engine.h"

#include "board/board.h"
#include "engine/input_file.h"
#include "engine/output.h"
#include "engine/principal_variation.h"
#include "engine/search_params.h"
#include "eval/endgame/endgame_tables.h"
#include "eval/evaluator.h"
#include "eval/weights.h"

namespace zel {

// The members are built in the order of their declaration: the input thread
// first (lines typed during the rest of the start-up wait in its mailbox and
// are handled once the command loop runs), the transposition table at 1 MB,
// the move-ordering tables zeroed, then the board, the endgame tables (the
// three-man bitbases: the long step of the start-up), the evaluator and the
// principal-variation record.
Engine::Engine()
    : board(std::make_unique<Board>()),
      endgameTables(std::make_unique<EndgameTables>(board.get(), committedEndgameData())),
      evaluator(std::make_unique<Evaluator>(board.get(), endgameTables.get())),
      pvRecord(std::make_unique<PvRecord>()) {
    // The banner is the first line of the program: notes of the start-up
    // (tables made smaller for want of memory) wait until it is out.
    holdOutput();
    reportTableShortfall("an evaluation cache", EVAL_CACHE_ENTRIES * sizeof(std::uint64_t),
                         evaluator->evalCache.size_bytes());
    reportTableShortfall("a pawn table", PAWN_HASH_ENTRIES * sizeof(PawnEntry),
                         evaluator->pawnHash.entryCount * sizeof(PawnEntry));
    initEvalParameters();
    initSearchParameters();
    options.bookName = fileExists("medium.zbk") ? "medium.zbk" : "";
    transTable.resizeTT(options.hashMb);
    quietOutput = 0;
    releaseOutput(buildEngineName() + " [" + VERSION_DATE + "]");
}

// The members go in the reverse order: the objects that point at others
// first, the transposition table's block next, the input reader last.
Engine::~Engine() = default;

std::string buildEngineName() {
    std::string name = std::string(PRODUCT_NAME) + " " + std::to_string(VERSION_MAJOR) + "." +
                       std::to_string(VERSION_MINOR) + " v" + std::to_string(BUILD_NUMBER);
    const std::string tag = BUILD_TAG;
    if (tag == "DEBUG")
        name += " [DEBUG-VC]";
    else if (!tag.empty())
        name += " [" + tag + "]";
    return name + BUILD_LABEL;
}

} // namespace zel
