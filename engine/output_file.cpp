// File sizes in 64 bits on the 32-bit build as well: this must come before
// any system header.
#define _FILE_OFFSET_BITS 64

#include "engine/output_file.h"

#include "engine/output.h"
#include "engine/regular_file.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

namespace zel {

namespace {

// Opens a regular file for writing without ever waiting and empties it: a
// name that stands for anything else is not opened, the open does not wait
// for a pipe's reader, and no byte of the file changes before the opened
// file has been tested. The descriptor, or -1.
int openForWriting(const std::string &name) {
    std::uint64_t size = 0;
    const int fd = openRegularFile(name, O_WRONLY | O_CREAT, size);
    if (fd >= 0 && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

OutputFile::OutputFile(const std::string &name) : fd(openForWriting(name)) {}

OutputFile::~OutputFile() {
    close();
}

void OutputFile::write(std::string_view bytes) {
    if (fd < 0) return;
    pending.append(bytes);
    if (pending.size() >= OUTPUT_FILE_BUFFER_BYTES) flush();
}

void OutputFile::flush() {
    std::size_t done = 0;
    while (!failed && done < pending.size()) {
        const ssize_t n = ::write(fd, pending.data() + done, pending.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            failed = true;
        else
            done += static_cast<std::size_t>(n);
    }
    pending.clear();
}

bool OutputFile::close() {
    if (fd < 0) return false;
    flush();
    if (::close(fd) != 0) failed = true;
    fd = -1;
    return !failed;
}

void reportUnopenedFile(const std::string &name) {
    printLine("Output File " + name + " could not be opend");
}

void reportUnwrittenFile(const std::string &name) {
    printLine("Output File " + name + " could not be written");
}

bool saveFile(const std::string &name, std::string_view bytes) {
    OutputFile file(name);
    if (!file.is_open()) {
        reportUnopenedFile(name);
        return false;
    }
    file.write(bytes);
    if (file.close()) return true;
    reportUnwrittenFile(name);
    return false;
}

} // namespace zel
