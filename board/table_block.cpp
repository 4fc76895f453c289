#include "board/table_block.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace zel {

namespace {

constexpr std::size_t CACHE_LINE = 64;
// The block is larger by this much so that the entries can start on a line boundary.
constexpr std::size_t ALIGN_SLACK = CACHE_LINE - 1;
constexpr std::uint64_t KILOBYTE = 1024;
constexpr std::uint64_t MEGABYTE = KILOBYTE * KILOBYTE;
// The size of a huge page on x86: blocks this large start on such a boundary.
constexpr std::size_t HUGE_PAGE = 2 * MEGABYTE;

// Asks the kernel to back the block with huge pages where it can; only a hint.
void adviseHugePages([[maybe_unused]] void *block, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(block, bytes, MADV_HUGEPAGE);
#endif
}

} // namespace

// A table is probed at random, so with ordinary 4 KB pages nearly every probe
// also misses the address-translation cache, and the first touch of each page
// is a page fault (costly on virtual machines: zeroing the default tables took
// most of a second). Huge pages cut both by a factor of 512, so large blocks
// are aligned to one and flagged for them.
void *tableMemory(std::size_t bytes) {
    if (bytes < HUGE_PAGE) return std::malloc(bytes);
    const std::size_t rounded = (bytes + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    void *block = std::aligned_alloc(HUGE_PAGE, rounded);
    if (block != nullptr) adviseHugePages(block, rounded);
    return block;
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
