// The "profile" script runs its commands in order through their handlers; a
// tiny copy of it stands in for the real one, which takes minutes.
#include "board/board.h"
#include "board/fen.h"
#include "engine/go.h"
#include "engine/new_game.h"
#include "engine/position_command.h"
#include "search_fixture.h"
#include "tools/analysis_commands.h"
#include "tools/benchmark.h"

#include <gtest/gtest.h>

#include <string>

namespace zel {
namespace {

TEST(ProfileScript, RunsEveryStepInOrder) {
    Engine &engine = testing_support::sharedEngine();
    const ProfileStep steps[] = {
        {handleBenchmark, "benchmark -cnt 1 -time 50 -nosave"},
        {handleReset, "reset"},
        {handlePosition, "position startpos moves e2e4 e7e5"},
        {handleGo, "go depth 2"},
        {handlePosition, "position fen 6kr/8/8/8/8/8/K7/RBN5 w - - 0 1"},
        {handleGo, "go depth 1"},
    };
    testing::internal::CaptureStdout();
    runProfile(engine, steps, 6);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::size_t benchmark = out.find("Running benchmark on 1 positions for 50 ms");
    const std::size_t firstGo = out.find("bestmove", benchmark);
    const std::size_t secondGo = out.find("bestmove", firstGo + 1);
    EXPECT_NE(benchmark, std::string::npos);
    EXPECT_NE(firstGo, std::string::npos);
    EXPECT_NE(secondGo, std::string::npos);
    EXPECT_EQ(toFen(*engine.board), "6kr/8/8/8/8/8/K7/RBN5 w - - 0 1");
    EXPECT_EQ(engine.quietOutput, 0);
    EXPECT_FALSE(engine.quitRequested);
}

} // namespace
} // namespace zel
