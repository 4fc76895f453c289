// Opening a file by name only when the name stands for a regular file (a
// link to one counts), for the engine's readers and writers alike: a named
// pipe would hold the engine until another program comes to its other end,
// a device may never end or take no report, and a directory holds no lines.
#pragma once

#include <cstdint>
#include <string>

namespace zel {

// Opens the file with the open flags without ever waiting: a name that is
// there must stand for a regular file (one that is not there is refused,
// unless the flags create it), the open does not wait for a pipe's other
// end, and the opened file is tested again. The descriptor, in blocking
// mode, with the file's size in `size`; -1 when nothing was opened.
int openRegularFile(const std::string &name, int flags, std::uint64_t &size);

} // namespace zel
