/*
 * Checks a bucketed table of unordered vertex pairs that gives triangle sides their edge numbers.
 * A pair is stored lower vertex first, and the hash of that ordered pair modulo the bucket count
 * picks its bucket, so both orders of a query lead to the same entry. The tests either set a
 * bucket count and insert by hand or let BuildFromTriangles size and fill the table, then read it
 * back through Find, the buckets or ExportPairs. No table is shared between tests.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/HashTable.h"

using namespace Quilvane;

TEST(HashTable, PairsAreUnorderedAndFirstMatchWins)
{
    HashTable table;
    // The sevens match no index inserted below, so a write by a failed Find would show.
    ElementInfo info(7, 7, 7);
    // No buckets: nothing found, out untouched.
    EXPECT_FALSE(table.Find(1, 2, info));
    EXPECT_EQ(info.uiIndex, 7u);
    EXPECT_FALSE(table.Remove(1, 2));

    table.SetBucketCount(5);
    table.Insert(9, 3, 0);
    table.Insert(3, 9, 1); // a duplicate the caller should not make: kept behind the first
    table.Insert(4, 4, 2);
    ASSERT_TRUE(table.Find(3, 9, info));
    EXPECT_EQ(info.uiVertex0, 3u);
    EXPECT_EQ(info.uiVertex1, 9u);
    EXPECT_EQ(info.uiIndex, 0u);
    EXPECT_EQ(table.GetEntryCount(), 3u);

    // One call takes out one entry, the first match (index 0); the duplicate with index 1 then
    // answers until a second call removes it.
    EXPECT_TRUE(table.Remove(9, 3));
    ASSERT_TRUE(table.Find(9, 3, info));
    EXPECT_EQ(info.uiIndex, 1u);
    EXPECT_TRUE(table.Remove(9, 3));
    EXPECT_FALSE(table.Find(9, 3, info));
    EXPECT_FALSE(table.Remove(9, 3));
    EXPECT_TRUE(table.Contains(4, 4));

    // RemoveAll empties the buckets but keeps their number, while Clear drops the buckets too.
    table.RemoveAll();
    EXPECT_EQ(table.GetEntryCount(), 0u);
    EXPECT_EQ(table.GetBucketCount(), 5u);
    table.Clear();
    EXPECT_EQ(table.GetBucketCount(), 0u);
}

TEST(HashTable, BucketFollowsTheHashRule)
{
    // (lo + 177573)·33 + hi wraps in 32 bits and equals 33·lo + hi + 5859909.
    EXPECT_EQ(HashTable::HashPair(0, 0), 5859909u);
    EXPECT_EQ(HashTable::HashPair(2, 5), 33u * 2u + 5u + 5859909u);
    // Both sides wrap alike: 34·(2^32 − 1) is −34 modulo 2^32, which leaves 5859875.
    EXPECT_EQ(HashTable::HashPair(0xFFFFFFFFu, 0xFFFFFFFFu), 33u * 0xFFFFFFFFu + 0xFFFFFFFFu + 5859909u);

    HashTable table;
    table.SetBucketCount(7);
    // Inserted high vertex first on purpose: the ordered pair (2, 5) hashes to 5859980, bucket 0
    // of 7, whereas (5, 2) taken as given would land in bucket 5.
    table.Insert(5, 2, 0);
    const auto& buckets = table.GetBuckets();
    const uint32_t expected = HashTable::HashPair(2, 5) % 7u;
    ASSERT_EQ(buckets[expected].size(), 1u);
    EXPECT_EQ(buckets[expected][0].uiVertex0, 2u);
}

TEST(HashTable, BuildFromTrianglesNumbersEdgesByFirstAppearance)
{
    // The sides run 0–1, 1–2, 2–0, then 2–1, 1–3, 3–2. Side 2–1 finds number 1 again, so six sides
    // give five edges.
    const std::vector<uint32_t> tri = {0, 1, 2, 2, 1, 3};
    HashTable table;
    table.BuildFromTriangles(2, tri.data());
    EXPECT_EQ(table.GetBucketCount(), 6u);
    ASSERT_EQ(table.GetEntryCount(), 5u);
    ElementInfo info;
    const uint32_t expected[5][2] = {{0, 1}, {1, 2}, {0, 2}, {1, 3}, {2, 3}};
    for (uint32_t id = 0; id < 5; ++id) {
        // Asked with the higher vertex first, against the stored order.
        ASSERT_TRUE(table.Find(expected[id][1], expected[id][0], info));
        EXPECT_EQ(info.uiIndex, id);
    }
    std::vector<uint32_t> pairs(10, 99);
    table.ExportPairs(pairs.data());
    EXPECT_EQ(pairs, (std::vector<uint32_t>{0, 1, 1, 2, 0, 2, 1, 3, 2, 3}));

    // After a removal the ids are no longer dense: id 4 has no slot among
    // 2 × 4 values and is left out rather than written past them.
    table.Remove(0, 1);
    // Eight values for the four entries left plus a ninth as a guard. Each pair goes to 2·id, so
    // the removed id 0 leaves the first two values at 99.
    std::vector<uint32_t> fewer(9, 99);
    table.ExportPairs(fewer.data());
    EXPECT_EQ(fewer, (std::vector<uint32_t>{99, 99, 1, 2, 0, 2, 1, 3, 99}));

    // Rebuilding a filled table starts again from 0, with no stale entries.
    const std::vector<uint32_t> one = {5, 6, 7};
    table.BuildFromTriangles(1, one.data());
    EXPECT_EQ(table.GetEntryCount(), 3u);
    EXPECT_FALSE(table.Contains(0, 1));
}

TEST(HashTable, EdgeNumberingTable)
{
    struct Row {
        const char* name;
        std::vector<uint32_t> triangles;
        // Edge index → its stored pair, in numbering order.
        std::vector<uint32_t> pairs;
    };
    const std::vector<Row> rows = {
        {"one triangle", {0, 1, 2}, {0, 1, 1, 2, 0, 2}},
        {"shared side found, not inserted again", {0, 1, 2, 2, 1, 3}, {0, 1, 1, 2, 0, 2, 1, 3, 2, 3}},
        {"repeated corner", {4, 4, 5}, {4, 4, 4, 5}},
        {"reversed winding keeps pairs ordered", {7, 3, 5}, {3, 7, 3, 5, 5, 7}},
        {"a closed tetrahedron", {0, 1, 2, 0, 3, 1, 1, 3, 2, 2, 3, 0}, {0, 1, 1, 2, 0, 2, 0, 3, 1, 3, 2, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const uint32_t triangleCount = static_cast<uint32_t>(row.triangles.size() / 3);
        HashTable table;
        table.BuildFromTriangles(triangleCount, row.triangles.data());
        // Buckets are counted per triangle side, not per distinct edge: the tetrahedron gets 12
        // for its 6 edges.
        EXPECT_EQ(table.GetBucketCount(), 3u * triangleCount);
        // Must hold before the export, because the buffer below has room for just the expected
        // pairs.
        ASSERT_EQ(table.GetEntryCount(), row.pairs.size() / 2);
        std::vector<uint32_t> exported(row.pairs.size(), 99);
        table.ExportPairs(exported.data());
        EXPECT_EQ(exported, row.pairs);
        // Every side of every triangle is found in either order under its number.
        for (uint32_t t = 0; t < triangleCount; ++t) {
            for (int k = 0; k < 3; ++k) {
                // The modulo closes the triangle: k = 2 joins corner 2 back to corner 0.
                const uint32_t a = row.triangles[3 * t + k], b = row.triangles[3 * t + (k + 1) % 3];
                ElementInfo forward, backward;
                ASSERT_TRUE(table.Find(a, b, forward));
                ASSERT_TRUE(table.Find(b, a, backward));
                EXPECT_EQ(forward.uiIndex, backward.uiIndex);
                EXPECT_EQ(exported[2 * forward.uiIndex], std::min(a, b));
                EXPECT_EQ(exported[2 * forward.uiIndex + 1], std::max(a, b));
            }
        }
    }
}

TEST(HashTable, OneBucketHoldsEveryPairAndRemovalKeepsTheRest)
{
    HashTable table;
    // Any hash modulo 1 is 0, so all pairs collide and only comparing the vertices tells them
    // apart.
    table.SetBucketCount(1);
    for (uint32_t i = 0; i < 6; ++i)
        table.Insert(i, i + 10, i);
    ASSERT_EQ(table.GetBuckets()[0].size(), 6u);
    ElementInfo info;
    for (uint32_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(table.Find(i + 10, i, info));
        EXPECT_EQ(info.uiIndex, i);
    }
    // Vertex 3 is in the bucket, but paired with 13: one matching vertex is not enough to remove
    // an entry.
    EXPECT_FALSE(table.Remove(3, 4));
    EXPECT_EQ(table.GetEntryCount(), 6u);
    EXPECT_TRUE(table.Remove(2, 12));
    EXPECT_FALSE(table.Find(2, 12, info));
    // The later entries moved up in order and are still found.
    EXPECT_EQ(table.GetBuckets()[0][2].uiIndex, 3u);
    for (uint32_t i : {0u, 1u, 3u, 4u, 5u})
        EXPECT_TRUE(table.Find(i, i + 10, info));
}
