// Files read by name (books, command files, EPD files, benchmark results):
// only a regular file is read. A device such as /dev/zero never ends, a
// named pipe blocks its reader until some other program writes to it, and a
// directory holds no lines; each of them counts as a file that is not there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <streambuf>
#include <string>

namespace zel {

// Bytes read from the file at a time.
constexpr std::size_t INPUT_FILE_BUFFER_BYTES = 16384;

// A stream buffer reading an open file descriptor, which it owns.
class DescriptorReadBuffer : public std::streambuf {
  public:
    DescriptorReadBuffer() = default;
    ~DescriptorReadBuffer() override;
    DescriptorReadBuffer(const DescriptorReadBuffer &) = delete;
    DescriptorReadBuffer &operator=(const DescriptorReadBuffer &) = delete;

    // Takes the descriptor over (-1 for none) with the file's size: no read
    // goes past that size, however the file grows meanwhile.
    void adopt(int newDescriptor, std::uint64_t size);
    int descriptor() const { return fd; }

  protected:
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

  private:
    int fd = -1;
    std::uint64_t fileSize = 0;
    std::uint64_t offset = 0; // of the file's next byte to read
    char buffer[INPUT_FILE_BUFFER_BYTES];
};

// A regular file opened for reading, read as a stream like an ifstream, up
// to the size it had when it was opened. Nothing else is opened: the name is
// tested before the open, so that no device or pipe is opened at all, and
// the opened file itself is tested again, so that a pipe put in its place
// meanwhile is not read either. The open itself cannot wait for a writer.
class InputFile : public std::istream {
  public:
    explicit InputFile(const std::string &name);
    // Defined with the reader, so that one object holds the destructor and
    // its thunks for the stream's virtual base.
    ~InputFile() override;
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    // True when a regular file was opened.
    bool is_open() const { return readBuffer.descriptor() >= 0; }
    // Its size in bytes when it was opened; 0 when none was.
    std::uint64_t size() const { return bytes; }

  private:
    DescriptorReadBuffer readBuffer;
    std::uint64_t bytes = 0;
};

// True when a regular file of that name opens for reading.
bool fileExists(const std::string &fileName);

} // namespace zel
