// Command files: text files of engine commands, one per line, run through
// the same dispatcher as standard input ("runcmdfile" and the CommandFile
// option).
#pragma once

#include <string>

namespace zel {

class Engine;

// Command files may run other command files up to this depth.
constexpr int MAX_COMMAND_FILE_DEPTH = 8;
// Longest command line a file may hold, as on standard input.
constexpr std::size_t MAX_COMMAND_FILE_LINE = 65536;
// Lines of this length or shorter are skipped (empty lines, a bare "go").
constexpr std::size_t SKIPPED_COMMAND_LENGTH = 2;

// "runcmdfile <file> [-q]": runs every line of the file longer than two
// characters; quiet (no header and no count) when "-q" is the third and last
// word. 0 when the file was run, -1 on a usage error, a missing file or too
// deep a nesting.
int handleRunCmdFile(Engine &engine, std::string &line);

} // namespace zel
