#include "engine/trans_table.h"

#include "board/table_block.h"
#include "board/text_utils.h"
#include "engine/output.h"

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zel {

namespace {

constexpr std::uint32_t MOVE_MASK = (1u << 23) - 1;
constexpr std::uint32_t DEPTH_MASK = 127;
constexpr std::uint32_t BOUND_MASK = 7;
constexpr std::uint32_t PLY_MASK = TT_PLY_MODULUS - 1;
constexpr std::uint32_t SCORE_FIELD_MASK = (1u << 17) - 1;
constexpr std::uint32_t AGE_MASK = 7;
constexpr int DEPTH_SHIFT = 25;
constexpr int PLY_SHIFT = 3;
constexpr int SCORE_SHIFT = 12;
constexpr int AGE_SHIFT = 29;

// Points that keep an entry from being replaced, beside its depth: touched in
// this search, and exact.
constexpr int KEEP_CURRENT_AGE_BONUS = 16;
constexpr int KEEP_EXACT_BONUS = 32;

constexpr std::uint64_t BYTES_PER_MB = 1u << 20;
constexpr std::uint64_t BUCKETS_PER_MB = BYTES_PER_MB / sizeof(TTBucket);

std::uint32_t makeWordA(int depth, Move move) {
    return ((static_cast<std::uint32_t>(depth) & DEPTH_MASK) << DEPTH_SHIFT) | (move & MOVE_MASK);
}

std::uint32_t makeWordB(int bound, int gamePly, int score, int stampedAge) {
    assert(score + SCORE_BIAS >= 0 &&
           static_cast<std::uint32_t>(score + SCORE_BIAS) <= SCORE_FIELD_MASK);
    // The game ply is kept modulo 512 so that a long game never reaches the score bits.
    return (static_cast<std::uint32_t>(bound) & BOUND_MASK) |
           ((static_cast<std::uint32_t>(gamePly) & PLY_MASK) << PLY_SHIFT) |
           ((static_cast<std::uint32_t>(score + SCORE_BIAS) & SCORE_FIELD_MASK) << SCORE_SHIFT) |
           ((static_cast<std::uint32_t>(stampedAge) & AGE_MASK) << AGE_SHIFT);
}

int entryAge(const TTEntry &entry) {
    return static_cast<int>(entry.wordB >> AGE_SHIFT);
}

void stampAge(TTEntry &entry, int stampedAge) {
    entry.wordB = (entry.wordB & ~(AGE_MASK << AGE_SHIFT)) |
                  ((static_cast<std::uint32_t>(stampedAge) & AGE_MASK) << AGE_SHIFT);
}

} // namespace

std::uint64_t TTProbeResult::perftCount() const {
    return (static_cast<std::uint64_t>(move) << 16) |
           static_cast<std::uint64_t>(score + SCORE_BIAS);
}

TransTable::TransTable() : allocateBlock(&zeroedBlock) {
    // Start from the built-in bucket so that the table is never without a block.
    releaseBlock();
    resize(1);
}

TransTable::~TransTable() {
    releaseBlock();
}

void TransTable::releaseBlock() {
    block.release();
    singleBucket = TTBucket{};
    buckets = &singleBucket;
    bucketCount = 1;
    mask = 0;
}

int TransTable::resizeTT(std::int64_t megabytes) {
    const std::uint64_t wantedMb = resize(megabytes);
    reportTableShortfall("a hash table", wantedMb * BYTES_PER_MB, bucketCount * sizeof(TTBucket));
    // 5. The megabytes actually in use.
    return static_cast<int>(bucketCount / BUCKETS_PER_MB);
}

std::uint64_t TransTable::resize(std::int64_t megabytes) {
    // 1. Clamp: the Hash option arrives as a signed number.
    if (megabytes > TT_MAX_MB) megabytes = TT_MAX_MB;
    if (megabytes < TT_MIN_MB) megabytes = TT_MIN_MB;
    // 2. Round down to a power of two.
    std::uint64_t wantedMb = 1;
    while (wantedMb * 2 <= static_cast<std::uint64_t>(megabytes))
        wantedMb *= 2;
    // 3. The same size keeps the table as it is, contents, ages and counters included.
    const std::uint64_t wantedCount = wantedMb * BUCKETS_PER_MB;
    if (wantedCount == bucketCount) return wantedMb;

    // 4. The largest block that can be had, halving on every failure;
    // without even one bucket the built-in bucket serves.
    releaseBlock();
    if (block.allocate(wantedCount, sizeof(TTBucket), allocateBlock) != 0) {
        buckets = static_cast<TTBucket *>(block.data());
        bucketCount = block.entries();
        mask = bucketCount - 1;
    }
    resetTTCounters();
    previousAge = 1;
    age = 2;
    return wantedMb;
}

bool TransTable::isFree(const TTEntry &entry) const {
    const int entryStamp = entryAge(entry);
    return entryStamp != age && entryStamp != previousAge;
}

TTEntry *TransTable::findEntry(TTBucket &bucket, std::uint64_t key) const {
    for (int i = 0; i < TT_BUCKET_SLOTS; ++i) {
        TTEntry &entry = bucket.entries[slotOrder(key, i)];
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

TTEntry *TransTable::findFreeSlot(TTBucket &bucket, std::uint64_t key) const {
    for (int i = 0; i < TT_BUCKET_SLOTS; ++i) {
        TTEntry &entry = bucket.entries[slotOrder(key, i)];
        if (isFree(entry)) return &entry;
    }
    return nullptr;
}

TTProbeResult TransTable::probeTT(std::uint64_t key, int gamePly) {
    TTProbeResult result;
    TTEntry *found = findEntry(bucketOf(key), key);
    if (found != nullptr) {
        TTEntry &entry = *found;
        result.bound = static_cast<int>(entry.wordB & BOUND_MASK);
        result.depth = static_cast<int>(entry.wordA >> DEPTH_SHIFT);
        result.move = entry.wordA & MOVE_MASK;
        const int storedScore =
            static_cast<int>((entry.wordB >> SCORE_SHIFT) & SCORE_FIELD_MASK) - SCORE_BIAS;
        // A perft entry's score field is part of a node count and is read as
        // stored; a mate score is kept counted from the stored node and moves
        // to the probing game ply here.
        result.score =
            result.bound == BOUND_PERFT ? storedScore : rebaseMateScore(storedScore, 0, gamePly);
        // A hit keeps the entry alive through the next age advance.
        stampAge(entry, age);
        ++probeCounts[result.bound];
        return result;
    }
    ++probeCounts[0];
    return result;
}

int rebaseMateScore(int score, int storedPly, int currentPly) {
    // Mate scores count from the game ply of the mate: seen from a later ply
    // the mate is that much nearer in the score's terms.
    if (score > MATE_BOUND) return score + storedPly - currentPly;
    if (score < -MATE_BOUND) return score + currentPly - storedPly;
    return score;
}

void TransTable::storeTT(std::uint64_t key, int gamePly, int depth, int bound, int score,
                         Move move) {
    TTBucket &bucket = bucketOf(key);
    const std::uint32_t wordA = makeWordA(depth, move);
    // A mate score is kept counted from this node rather than from the game
    // start (the mate's distance from here), so that a probe at any game ply
    // needs only its own ply: the 9-bit ply field cannot tell the plies of a
    // long game apart. The score field holds the shifted value.
    const int storedScore = bound == BOUND_PERFT ? score : rebaseMateScore(score, gamePly, 0);

    // 1. The same position again: overwrite it, whatever its depth.
    if (TTEntry *entry = findEntry(bucket, key)) {
        entry->wordA = wordA;
        entry->wordB = makeWordB(bound, gamePly, storedScore, age);
        return;
    }
    // 2. A free slot. New entries carry the previous age: unless they are hit
    // again they are given up at the next age advance.
    if (TTEntry *entry = findFreeSlot(bucket, key)) {
        entry->key = key;
        entry->wordA = wordA;
        entry->wordB = makeWordB(bound, gamePly, storedScore, previousAge);
        ++storedCount;
        return;
    }
    // 3. Replace the least valuable slot: deep entries, entries touched in this
    // search and exact entries are kept longest.
    ++replacedCount;
    int victim = 0;
    int lowestValue = 0;
    for (int slot = 0; slot < TT_BUCKET_SLOTS; ++slot) {
        const TTEntry &entry = bucket.entries[slot];
        int value = static_cast<int>(entry.wordA >> DEPTH_SHIFT);
        if (entryAge(entry) == age) value += KEEP_CURRENT_AGE_BONUS;
        if (static_cast<int>(entry.wordB & BOUND_MASK) == BOUND_EXACT) value += KEEP_EXACT_BONUS;
        if (slot == 0 || value < lowestValue) {
            victim = slot;
            lowestValue = value;
        }
    }
    TTEntry &entry = bucket.entries[victim];
    entry.key = key;
    entry.wordA = wordA;
    entry.wordB = makeWordB(bound, gamePly, storedScore, previousAge);
}

void TransTable::storePerftCount(std::uint64_t key, int gamePly, int depth, std::uint64_t count) {
    // Low 16 bits in the score field, the next 23 in the move field.
    const int low = static_cast<int>(count & 0xFFFF) - SCORE_BIAS;
    const Move high = static_cast<Move>((count >> 16) & MOVE_MASK);
    storeTT(key, gamePly, depth, BOUND_PERFT, low, high);
}

void TransTable::storeBookEntry(std::uint64_t key, Move move) {
    // An exact entry of book depth, store ply 1 and score 0, stamped with the
    // current age so that it lives through the first move of the game.
    const std::uint32_t wordA = makeWordA(BOOK_DEPTH, move);
    const std::uint32_t wordB = makeWordB(BOUND_EXACT, 1, 0, age);
    TTBucket &bucket = bucketOf(key);
    if (TTEntry *entry = findEntry(bucket, key)) {
        entry->wordA = wordA;
        entry->wordB = wordB;
        return;
    }
    if (TTEntry *entry = findFreeSlot(bucket, key)) {
        entry->key = key;
        entry->wordA = wordA;
        entry->wordB = wordB;
        ++storedCount;
        return;
    }
    // A full bucket drops the book move rather than push out another one.
    ++replacedCount;
}

void TransTable::clearTT() {
    std::memset(static_cast<void *>(buckets), 0,
                static_cast<std::size_t>(bucketCount) * sizeof(TTBucket));
    resetTTCounters();
    age = 2;
    previousAge = 1;
}

void TransTable::advanceTTAge() {
    previousAge = age;
    age = (age + 1) % 8;
    storedCount = 0;
}

void TransTable::resetTTCounters() {
    for (std::int64_t &count : probeCounts)
        count = 0;
    replacedCount = 0;
    storedCount = 0;
}

std::string TransTable::hashfullText() const {
    // The count wraps at the number of entries, so a full table reads 0.
    const std::uint64_t entries = 4 * bucketCount;
    const std::uint64_t filled = static_cast<std::uint64_t>(storedCount) & (entries - 1);
    const float perMille = static_cast<float>(filled) * 1000.0f;
    const float share = perMille / static_cast<float>(entries);
    return intToText(static_cast<int>(share));
}

std::string TransTable::formatTTStats() const {
    return "TT Entries : " + groupedNumber(storedCount) +
           "   Hits : " + groupedNumber(probeCounts[BOUND_PERFT]) +
           "   Misses : " + groupedNumber(probeCounts[0]);
}

} // namespace zel
