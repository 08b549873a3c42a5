/*
 * Keeps numbered vertex pairs in an array of buckets, each a plain list that is searched from the
 * front. Both vertices are put in order before hashing and comparing, so (a, b) and (b, a) reach
 * the same entry. The bucket count has to be set before the first insertion, since the bucket is
 * the hash modulo that count. BuildFromTriangles does all of this for a mesh, and ExportPairs then
 * writes the pairs out by their numbers.
 */
#include "Simulation/HashTable.h"

#include <algorithm>

#include "Source/Common/KqAssert.h"

namespace Quilvane {

void HashTable::SetBucketCount(uint32_t n)
{
    arrBucket.resize(n);
}

uint32_t HashTable::BucketOf(uint32_t a, uint32_t b) const
{
    const uint32_t lo = std::min(a, b);
    const uint32_t hi = std::max(a, b);
    // The modulo needs at least one bucket, so the callers test for an empty array first. With 12
    // buckets the pair (2, 1) hashes to 5859944 and lands in bucket 8.
    return HashPair(lo, hi) % static_cast<uint32_t>(arrBucket.size());
}

void HashTable::Insert(uint32_t a, uint32_t b, uint32_t index)
{
    KQ_ASSERT(!arrBucket.empty());
    if (arrBucket.empty())
        return;
    arrBucket[BucketOf(a, b)].emplace_back(std::min(a, b), std::max(a, b), index);
}

bool HashTable::Find(uint32_t a, uint32_t b, ElementInfo& out) const
{
    if (arrBucket.empty())
        return false;
    const uint32_t lo = std::min(a, b);
    const uint32_t hi = std::max(a, b);
    for (const ElementInfo& e : arrBucket[BucketOf(lo, hi)]) {
        if (e.uiVertex0 == lo && e.uiVertex1 == hi) {
            out = e;
            return true;
        }
    }
    return false;
}

bool HashTable::Contains(uint32_t a, uint32_t b) const
{
    ElementInfo info;
    return Find(a, b, info);
}

bool HashTable::Remove(uint32_t a, uint32_t b)
{
    if (arrBucket.empty())
        return false;
    const uint32_t lo = std::min(a, b);
    const uint32_t hi = std::max(a, b);
    std::vector<ElementInfo>& bucket = arrBucket[BucketOf(lo, hi)];
    for (auto it = bucket.begin(); it != bucket.end(); ++it) {
        if (it->uiVertex0 == lo && it->uiVertex1 == hi) {
            bucket.erase(it);
            return true;
        }
    }
    return false;
}

void HashTable::RemoveAll()
{
    for (std::vector<ElementInfo>& bucket : arrBucket)
        bucket.clear();
}

void HashTable::Clear()
{
    arrBucket.clear();
    // Clearing alone would keep the array's capacity; this asks for the memory back.
    arrBucket.shrink_to_fit();
}

uint32_t HashTable::GetEntryCount() const
{
    size_t n = 0;
    for (const std::vector<ElementInfo>& bucket : arrBucket)
        n += bucket.size();
    return static_cast<uint32_t>(n);
}

void HashTable::BuildFromTriangles(uint32_t triangleCount, const uint32_t* indices)
{
    RemoveAll();
    // A triangle brings at most three new sides, so there are at least as many buckets as entries.
    SetBucketCount(3u * triangleCount);
    if (triangleCount == 0 || indices == nullptr)
        return;
    uint32_t next = 0;
    ElementInfo info;
    for (uint32_t t = 0; t < triangleCount; ++t) {
        const uint32_t* c = indices + 3u * static_cast<size_t>(t);
        const uint32_t sides[3][2] = {{c[0], c[1]}, {c[1], c[2]}, {c[2], c[0]}};
        for (const auto& s : sides) {
            // Triangles (0, 1, 2) and (2, 1, 3) give five entries: the side 2–1 is found as number
            // 1, and 1–3 and 3–2 become 3 and 4.
            if (!Find(s[0], s[1], info))
                Insert(s[0], s[1], next++);
        }
    }
}

void HashTable::ExportPairs(uint32_t* out) const
{
    // After a removal the indices need not be dense; an index beyond the
    // entry count has no slot in `out` and is left out.
    const uint32_t count = GetEntryCount();
    for (const std::vector<ElementInfo>& bucket : arrBucket) {
        for (const ElementInfo& e : bucket) {
            if (e.uiIndex >= count)
                continue;
            out[2u * static_cast<size_t>(e.uiIndex)] = e.uiVertex0;
            out[2u * static_cast<size_t>(e.uiIndex) + 1u] = e.uiVertex1;
        }
    }
}

} // namespace Quilvane
