#include "board/table_block.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zel {

namespace {

constexpr std::size_t CACHE_LINE = 64;
// The block is larger by this much so that the entries can start on a line boundary.
constexpr std::size_t ALIGN_SLACK = CACHE_LINE - 1;
constexpr std::uint64_t KILOBYTE = 1024;
constexpr std::uint64_t MEGABYTE = KILOBYTE * KILOBYTE;

} // namespace

void *zeroedBlock(std::size_t bytes) {
    return std::calloc(1, bytes);
}

std::uint64_t TableBlock::allocate(std::uint64_t wanted, std::size_t entrySize,
                                   BlockAllocator allocator) {
    // The old block goes first, so that its memory can serve the new one.
    release();
    for (std::uint64_t n = wanted; n > 0; n /= 2) {
        // A size the address space cannot even express is a failure as well.
        if (n > (SIZE_MAX - ALIGN_SLACK) / entrySize) continue;
        const std::size_t bytes = static_cast<std::size_t>(n) * entrySize;
        raw = allocator(bytes + ALIGN_SLACK);
        if (raw == nullptr) continue;
        const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(raw);
        aligned = reinterpret_cast<void *>((address + ALIGN_SLACK) &
                                           ~static_cast<std::uintptr_t>(ALIGN_SLACK));
        count = n;
        std::memset(aligned, 0, bytes);
        return count;
    }
    return 0;
}

void TableBlock::release() {
    std::free(raw);
    raw = aligned = nullptr;
    count = 0;
}

std::string memorySizeText(std::uint64_t bytes) {
    if (bytes >= MEGABYTE) return std::to_string(bytes / MEGABYTE) + " MB";
    if (bytes >= KILOBYTE) return std::to_string(bytes / KILOBYTE) + " KB";
    return std::to_string(bytes) + " bytes";
}

} // namespace zel
