// File sizes and offsets in 64 bits on the 32-bit build as well: this must
// come before any system header.
#define _FILE_OFFSET_BITS 64

#include "engine/input_file.h"

#include "engine/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zel {

DescriptorReadBuffer::~DescriptorReadBuffer() {
    // Closes any held descriptor.
    adopt(-1, 0);
}

// Any descriptor held before is closed first. The empty get area makes the next read call
// underflow.
void DescriptorReadBuffer::adopt(int newDescriptor, std::uint64_t size) {
    if (fd >= 0) ::close(fd);
    fd = newDescriptor;
    fileSize = size;
    offset = 0;
    setg(buffer, buffer, buffer);
}

DescriptorReadBuffer::int_type DescriptorReadBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // Reading stops at the size noted at open, so bytes added to the file later are not read.
    if (fd < 0 || offset >= fileSize) return traits_type::eof();
    // At most one buffer's worth, and never past the noted size.
    const std::uint64_t wanted = std::min<std::uint64_t>(sizeof buffer, fileSize - offset);
    ssize_t n = 0;
    do {
        n = ::read(fd, buffer, static_cast<std::size_t>(wanted));
    } while (n < 0 && errno == EINTR);
    // A failed read ends the file as its end does.
    if (n <= 0) return traits_type::eof();
    offset += static_cast<std::uint64_t>(n);
    setg(buffer, buffer, buffer + n);
    return traits_type::to_int_type(*gptr());
}

DescriptorReadBuffer::pos_type DescriptorReadBuffer::seekoff(off_type distance,
                                                             std::ios_base::seekdir direction,
                                                             std::ios_base::openmode which) {
    const pos_type failed(off_type(-1));
    if (fd < 0 || (which & std::ios_base::in) == 0) return failed;
    // The stream stands before the bytes still waiting in the buffer.
    const off_type current = static_cast<off_type>(offset) - (egptr() - gptr());
    const off_type base = direction == std::ios_base::beg   ? 0
                          : direction == std::ios_base::cur ? current
                                                            : static_cast<off_type>(fileSize);
    const off_type target = base + distance;
    // A target past the end is accepted. The next underflow then finds offset at or beyond
    // fileSize and returns end of file.
    if (target < 0) return failed;
    if (::lseek(fd, static_cast<off_t>(target), SEEK_SET) < 0) return failed;
    offset = static_cast<std::uint64_t>(target);
    // The buffered bytes belong to the old position and are dropped.
    setg(buffer, buffer, buffer);
    return pos_type(target);
}

DescriptorReadBuffer::pos_type DescriptorReadBuffer::seekpos(pos_type position,
                                                             std::ios_base::openmode which) {
    return seekoff(off_type(position), std::ios_base::beg, which);
}

InputFile::~InputFile() = default;

InputFile::InputFile(const std::string &name) : std::istream(nullptr) {
    const int fd = openRegularFile(name, O_RDONLY, bytes);
    readBuffer.adopt(fd, bytes);
    rdbuf(&readBuffer);
    // A file that did not open leaves the stream failed, so reads stop at once.
    if (!is_open()) setstate(std::ios_base::failbit);
}

bool fileExists(const std::string &fileName) {
    // Opens and closes a temporary InputFile, so this is true only for a name openRegularFile
    // opens for reading.
    return InputFile(fileName).is_open();
}

} // namespace zel
