// File sizes in 64 bits on the 32-bit build as well: this must come before
// any system header.
#define _FILE_OFFSET_BITS 64

#include "engine/output_file.h"

#include "engine/output.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zel {

namespace {

// Opens a regular file for writing without ever waiting and empties it: a
// name that stands for anything else is not opened, the open does not wait
// for a pipe's reader (it fails at once when there is none), and the opened
// file is tested again before a byte of it changes. The descriptor, or -1.
int openRegularFileForWriting(const std::string &name) {
    struct stat status {};
    if (::stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return -1;
    int fd = -1;
    do {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    // A regular file writes the same with or without the flag.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

} // namespace

OutputFile::OutputFile(const std::string &name) : fd(openRegularFileForWriting(name)) {}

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
