// One board, endgame tables and evaluator of their own for the endgame tests,
// apart from the shared engine: built once per process, the tables' start-up
// being long.
#pragma once

#include "board/board.h"
#include "eval/endgame/endgame_tables.h"
#include "eval/evaluator.h"
#include "eval/weights.h"

#include <memory>

namespace zel::testing_support {

struct EndgameObjects {
    std::unique_ptr<Board> board;
    std::unique_ptr<EndgameTables> tables;
    std::unique_ptr<Evaluator> evaluator;
};

inline EndgameObjects &endgameObjects() {
    static EndgameObjects objects = [] {
        initEvalParameters();
        EndgameObjects built;
        built.board = std::make_unique<Board>();
        built.tables = std::make_unique<EndgameTables>(built.board.get(), committedEndgameData());
        built.evaluator = std::make_unique<Evaluator>(built.board.get(), built.tables.get());
        return built;
    }();
    return objects;
}

} // namespace zel::testing_support
