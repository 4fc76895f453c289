// File sizes in 64 bits on the 32-bit build as well: this must come before
// any system header.
#define _FILE_OFFSET_BITS 64

#include "engine/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zel {

int openRegularFile(const std::string &name, int flags, std::uint64_t &size) {
    struct stat status {};
    if (::stat(name.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode)) return -1;
    } else if ((flags & O_CREAT) == 0) {
        return -1;
    }
    int fd = -1;
    do {
        fd = ::open(name.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    // A regular file reads and writes the same with or without the flag; the
    // reads and writes are plain blocking ones from here on.
    const int mode = ::fcntl(fd, F_GETFL);
    if (mode >= 0) ::fcntl(fd, F_SETFL, mode & ~O_NONBLOCK);
    size = static_cast<std::uint64_t>(status.st_size);
    return fd;
}

} // namespace zel
