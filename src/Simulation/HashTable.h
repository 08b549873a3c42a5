#pragma once

#include <cstdint>
#include <vector>

namespace Quilvane {

// One entry of a HashTable: an unordered vertex pair, stored ordered
// (uiVertex0 <= uiVertex1), and the element index kept for it.
class ElementInfo {
public:
    ElementInfo() = default;
    ElementInfo(uint32_t v0, uint32_t v1, uint32_t index) : uiVertex0(v0), uiVertex1(v1), uiIndex(index) {}
    ElementInfo(const ElementInfo&) = default;
    ElementInfo& operator=(const ElementInfo&) = default;
    virtual ~ElementInfo() = default;

    uint32_t uiVertex0 = 0;
    uint32_t uiVertex1 = 0;
    uint32_t uiIndex = 0;
};

// Maps an unordered pair of vertex indices to an element index (in practice
// an edge number): a chained hash with a bucket count fixed by the caller,
// never rehashed. Bucket of (lo, hi) = (33·lo + hi + 5859909) mod the bucket
// count, in wrapping unsigned 32-bit arithmetic. Callers look a pair up
// before inserting it; the table does not check for duplicates.
class HashTable {
public:
    HashTable() = default;
    HashTable(const HashTable&) = default;
    HashTable& operator=(const HashTable&) = default;
    HashTable(HashTable&&) = default;
    HashTable& operator=(HashTable&&) = default;
    virtual ~HashTable() = default;

    // Resizes the bucket array; entries are not redistributed, so set the
    // count on an empty table (as a rule 3 × the triangle count).
    void SetBucketCount(uint32_t n);
    uint32_t GetBucketCount() const { return static_cast<uint32_t>(arrBucket.size()); }
    // Appends (min, max, index) to the pair's bucket; needs at least one bucket.
    void Insert(uint32_t a, uint32_t b, uint32_t index);
    // The first entry of the unordered pair; `out` is untouched when absent.
    bool Find(uint32_t a, uint32_t b, ElementInfo& out) const;
    bool Contains(uint32_t a, uint32_t b) const;
    // Erases the first entry of the pair (later entries of the bucket move up).
    bool Remove(uint32_t a, uint32_t b);
    bool Erase(uint32_t a, uint32_t b) { return Remove(a, b); }
    // Deletes every entry; the bucket array keeps its length.
    void RemoveAll();
    // Deletes every entry and the bucket array.
    void Clear();
    uint32_t GetEntryCount() const;
    uint32_t Count() const { return GetEntryCount(); }
    // Numbers the sides (i0, i1), (i1, i2), (i2, i0) of each triangle in
    // order of first appearance, from 0, after setting 3 × triangleCount
    // buckets. Degenerate sides are numbered like any other.
    void BuildFromTriangles(uint32_t triangleCount, const uint32_t* indices);
    // out[2·index], out[2·index + 1] = the pair of the entry with that index;
    // `out` holds 2 × GetEntryCount() values (an entry whose index is not
    // below that count is left out).
    void ExportPairs(uint32_t* out) const;

    const std::vector<std::vector<ElementInfo>>& GetBuckets() const { return arrBucket; }

    static uint32_t HashPair(uint32_t lo, uint32_t hi) { return (lo + 177573u) * 33u + hi; }

private:
    uint32_t BucketOf(uint32_t a, uint32_t b) const;

    std::vector<std::vector<ElementInfo>> arrBucket;
};

} // namespace Quilvane
