#include "engine/new_game.h"

#include "board/board.h"
#include "engine/commands.h"
#include "engine/engine.h"
#include "engine/opening_book.h"
#include "engine/output.h"
#include "eval/evaluator.h"

#include <cstdlib>
#include <ctime>

namespace zel {

void handleUciNewGame(Engine &engine, std::string &) {
    // 1. The board, the table and the caches belong to a running search (or
    //    to a search waiting for "ponderhit" or "stop").
    if (refuseWhileSearching(engine, "ucinewgame")) return;
    // 2. A new game: the start position with nothing of the old game's history.
    engine.board->resetHistory();
    engine.board->setStartPosition();
    // 3. Nothing learned in the old game is kept: every bucket emptied, ages restarted.
    engine.transTable.clearTT();
    // 4. The evaluation cache, pawn table and material table start empty too.
    engine.evaluator->clearCaches();
    // 5. Each game draws its book moves from a new seed, so games can open differently.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // 6. One move per position of the built-in book, drawn by the weights.
    loadEmbeddedBook(engine);
    // 7. Then the book file, whose moves replace built-in ones of the same position.
    loadBookFile(engine);
}

void handleReset(Engine &engine, std::string &line) {
    handleUciNewGame(engine, line);
    // The second clearing takes the book moves out again; it also happens when
    // "ucinewgame" was refused.
    engine.transTable.clearTT();
}

} // namespace zel
