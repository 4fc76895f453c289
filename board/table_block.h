// The memory of the large tables (transposition table, evaluation cache,
// pawn table): one zeroed block of entries on a cache-line boundary, taken
// without exceptions. When the wanted size cannot be had the table is halved
// until it can, so that a machine short of memory still gets a working,
// smaller table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zel {

// Where a zeroed block of memory comes from; null when there is none.
using BlockAllocator = void *(*)(std::size_t bytes);
// The standard source: zeroed memory of the C library, null instead of an exception.
void *zeroedBlock(std::size_t bytes);

class TableBlock {
  public:
    TableBlock() = default;
    ~TableBlock() { release(); }
    TableBlock(const TableBlock &) = delete;
    TableBlock &operator=(const TableBlock &) = delete;

    // Frees the block held, then takes one of `wanted` entries of entrySize
    // bytes, halving the count on every failure down to one entry. Every
    // page is touched at once, so that the first search does not wait for
    // fresh pages. Returns the entries got, 0 when not even one could be had.
    std::uint64_t allocate(std::uint64_t wanted, std::size_t entrySize,
                           BlockAllocator allocator = zeroedBlock);
    // Gives the block back; the table then holds no entry.
    void release();

    // The first entry, on a 64-byte boundary; null without a block.
    void *data() const { return aligned; }
    // Entries in the block.
    std::uint64_t entries() const { return count; }

  private:
    void *raw = nullptr;     // what the allocator returned
    void *aligned = nullptr; // the first cache-line boundary inside it
    std::uint64_t count = 0;
};

// "N MB", or "N KB" and "N bytes" below a megabyte and a kilobyte.
std::string memorySizeText(std::uint64_t bytes);

} // namespace zel
