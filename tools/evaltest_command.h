// "evaltest": the evaluation must not depend on colour or wing. Each position
// is scored as it stands, with the colours exchanged (flip) and then also
// mirrored left to right (flop); all three scores, from the side to move's
// view, must agree.
#pragma once

#include <string>

namespace zel {

class Engine;

// Name of the log that "evaltest <file>" writes in the working directory.
constexpr const char *EVALTEST_LOG_NAME = "evaltest.log";

// "evaltest [file.epd]": tests the positions of an EPD file (and writes
// evaltest.log) or, without a file, the ten positions of the built-in suite.
void handleEvalTest(Engine &engine, std::string &line);

} // namespace zel
