// The transposition table: one block of 64-byte buckets of four entries,
// keyed by the position key, with a 3-bit age so that entries of earlier
// searches give way first. It also keeps the opening-book moves and the node
// counts of "perftTT".
#pragma once

#include "board/bitboard.h"
#include "board/table_block.h"
#include "board/types.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace zel {

// Kinds of entry (bits 0-2 of word B); 0 marks an empty entry or a miss.
constexpr int BOUND_EXACT = 1;
constexpr int BOUND_UPPER = 2;
constexpr int BOUND_LOWER = 3;
constexpr int BOUND_PERFT = 5; // a node count of "perftTT", not a search score

// Book moves are stored as exact entries of this depth.
constexpr int BOOK_DEPTH = 99;

// Hash sizes in megabytes that the table accepts.
constexpr std::int64_t TT_MIN_MB = 1;
constexpr std::int64_t TT_MAX_MB = 8192;

// The store-ply field holds the game ply modulo this; mate scores do not
// depend on it (they are stored counted from their node).
constexpr int TT_PLY_MODULUS = 512;

// One entry, 16 bytes. Word A: move (bits 0-22), depth (25-31). Word B: bound
// (0-2), store ply (3-11), score + SCORE_BIAS (12-28), age (29-31).
struct TTEntry {
    std::uint64_t key;
    std::uint32_t wordA;
    std::uint32_t wordB;
};
static_assert(sizeof(TTEntry) == 16);

// Four entries on one cache line.
constexpr int TT_BUCKET_SLOTS = 4;
struct alignas(64) TTBucket {
    TTEntry entries[TT_BUCKET_SLOTS];
};
static_assert(sizeof(TTBucket) == 64);

// What a probe found: bound 0 means no entry.
struct TTProbeResult {
    int bound = 0;
    int score = 0; // mate scores re-based to the probing game ply
    int depth = 0;
    Move move = 0; // low 23 bits of the stored move

    // The node count of a BOUND_PERFT entry: move field above, score field below.
    std::uint64_t perftCount() const;
};

class TransTable {
  public:
    // A table of one bucket, then grown to 1 MB.
    TransTable();
    // Frees the bucket block.
    ~TransTable();
    TransTable(const TransTable &) = delete;
    TransTable &operator=(const TransTable &) = delete;

    // Sizes the table to the megabytes (clamped to 1..8192, rounded down to a
    // power of two); returns the megabytes in use, smaller when memory ran out,
    // which an "info string" line then reports.
    int resizeTT(std::int64_t megabytes);
    // Looks the key up; a hit refreshes the entry's age and re-bases mate scores.
    TTProbeResult probeTT(std::uint64_t key, int gamePly);
    // Starts loading the key's bucket into the cache without waiting for it: a
    // probe shortly after then finds the line at hand instead of in main memory.
    void prefetchTT(std::uint64_t key) const { prefetchLine(&bucketOf(key)); }
    // Stores a search result under the replacement rules.
    void storeTT(std::uint64_t key, int gamePly, int depth, int bound, int score, Move move);
    // Stores a node count of "perftTT" (its low 39 bits) as a BOUND_PERFT entry.
    void storePerftCount(std::uint64_t key, int gamePly, int depth, std::uint64_t count);
    // Stores a book move as an exact entry of BOOK_DEPTH; dropped when the bucket is full.
    void storeBookEntry(std::uint64_t key, Move move);
    // Empties every bucket and starts the ages and counters afresh.
    void clearTT();
    // Starts a new search generation: entries of two generations ago become free.
    void advanceTTAge();
    // Sets the probe, replacement and store counters to 0.
    void resetTTCounters();
    // Per-mille fill as text, from the stores into free slots since the last reset.
    std::string hashfullText() const;
    // "TT Entries : n   Hits : n   Misses : n" for "perftTT".
    std::string formatTTStats() const;

    std::uint64_t mask = 0;
    std::uint64_t bucketCount = 0;
    TTBucket *buckets = nullptr;
    int age = 2;
    int previousAge = 1;
    std::int64_t probeCounts[6] = {}; // by the bound of the entry hit; [0] misses
    std::int64_t replacedCount = 0;
    std::int64_t storedCount = 0;

    // Source of bucket blocks; a test may put one here that runs out of memory.
    BlockAllocator allocateBlock;

  private:
    // Index of the slot tried i-th in the key's bucket.
    static int slotOrder(std::uint64_t key, int i) { return i ^ static_cast<int>((key >> 32) & 3); }
    TTBucket &bucketOf(std::uint64_t key) const {
        return buckets[static_cast<std::uint32_t>(key) & static_cast<std::uint32_t>(mask)];
    }
    // A slot is free unless it carries the current or the previous age.
    bool isFree(const TTEntry &entry) const;
    // The entry of the key in its bucket, null when there is none.
    TTEntry *findEntry(TTBucket &bucket, std::uint64_t key) const;
    // The first free slot of the key's bucket in the key's slot order, null when none.
    TTEntry *findFreeSlot(TTBucket &bucket, std::uint64_t key) const;
    // Returns the block to the single built-in bucket.
    void releaseBlock();
    // resizeTT without the report; returns the megabytes wanted.
    std::uint64_t resize(std::int64_t megabytes);

    TableBlock block;           // the memory behind `buckets`, empty for `singleBucket`
    TTBucket singleBucket = {}; // the table of last resort: it needs no allocation
};

// Moves a mate score from one game ply to another: a win becomes score +
// storedPly - currentPly, a loss score + currentPly - storedPly; other scores
// are unchanged. The table stores mate scores moved to ply 0 and moves them
// from there to the probing ply.
int rebaseMateScore(int score, int storedPly, int currentPly);

} // namespace zel
