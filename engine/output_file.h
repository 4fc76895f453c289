// Files the engine writes by name (failed.epd, solved.epd, evaltest.log, a
// benchmark's result files): only a regular file is written. A named pipe
// would hold its writer until some other program reads it, a directory takes
// no lines, and a device is no place for a report: each of them counts as a
// file that could not be opened, and nothing claims it was written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zel {

// Bytes gathered before they go to the file.
constexpr std::size_t OUTPUT_FILE_BUFFER_BYTES = 16384;

// A regular file opened for writing from empty. The name is tested before
// the open, so that no device or pipe is opened at all, the open cannot wait
// for a reader, and the opened file is tested again before it is emptied.
class OutputFile {
  public:
    explicit OutputFile(const std::string &name);
    // Writes what is still gathered and closes the file.
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // True when a regular file was opened.
    bool is_open() const { return fd >= 0; }
    // Appends the bytes to the file.
    void write(std::string_view bytes);
    // Writes what is gathered and closes the file; true when every byte
    // written since the open reached it.
    bool close();

  private:
    // Hands the gathered bytes to the file.
    void flush();

    int fd = -1;
    std::string pending;
    bool failed = false;
};

// "Output File <name> could not be opend": the name is no regular file, or
// none can be created there.
void reportUnopenedFile(const std::string &name);
// "Output File <name> could not be written": the file was opened, but not
// all of it reached the disk (a full disk, a size limit).
void reportUnwrittenFile(const std::string &name);

// Writes the bytes as the whole file, replacing what it held; false, after
// the line that says why, when it could not be opened or written.
bool saveFile(const std::string &name, std::string_view bytes);

} // namespace zel
