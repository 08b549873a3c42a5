/*
 * Checks the text dump and the size statistics of variant maps against exact strings and byte
 * counts. Small map builders feed both: the dump is read back through a temporary stream, while
 * the statistics are either collected from a packed value or captured from standard output. The
 * cases also pin how far both walks descend into nested maps.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantDump.h"
#include "Simulation/Base/KqVariantMap.h"

using namespace Quilvane;

namespace {

std::string Dump(const KqVariantMap& map, int indent)
{
    FILE* stream = std::tmpfile();
    // Without a stream the helper returns a text that matches no expected dump, so the caller's
    // comparison fails instead of a null stream being used.
    if (stream == nullptr)
        return "<no stream>";
    KqVariantMapDumpText(map, stream, indent);
    // A stream must be repositioned between writing and reading. Below, c is an int so that EOF
    // stays distinct from the byte 0xFF.
    std::rewind(stream);
    std::string text;
    int c = 0;
    while ((c = std::fgetc(stream)) != EOF)
        text.push_back(char(c));
    std::fclose(stream);
    return text;
}

KqVariantMap ScaleMap()
{
    KqVariantMap map;
    KqVariantMapInsert(map, "fScale", KqVariantFromFloat(1.5f));
    return map;
}

// Each level holds one entry "m" with the next level.
KqVariantMap NestedMap(int levels)
{
    KqVariantMap map = ScaleMap();
    // The loop starts at 1 because ScaleMap is already the innermost level: levels = 10 gives nine
    // wrappers around it, ten maps in all.
    for (int i = 1; i < levels; ++i) {
        KqVariantMap outer;
        KqVariantMapInsert(outer, "m", KqVariantFromMap(map));
        map = std::move(outer);
    }
    return map;
}

} // namespace

TEST(KqVariantDump, KeysAndNestingOnly)
{
    KqVariantMap element;
    KqVariantMapInsert(element, "iIndex", KqVariantFromInt(1));
    KqVariantMapInsert(element, "qsName", KqVariantFromByteArray("x", 1));
    KqVariantArray elements;
    KqVariantArrayAppendIfSet(elements, KqVariantFromMap(element));
    KqVariantArrayAppendIfSet(elements, KqVariantFromMap(ScaleMap())); // not written
    KqVariantMap map = ScaleMap();
    KqVariantMapInsert(map, "listElement", KqVariantFromList(elements));

    const std::string blanks25(25, ' ');
    const std::string blanks32(32, ' ');
    EXPECT_EQ(Dump(map, 0), "\"fScale\" \n"
                            "\"listElement\" \n" +
                                blanks25 + "<kqmap>\n" + blanks32 + "\"iIndex\" \n" + blanks32 + "\"qsName\" \n");
    EXPECT_EQ(Dump(ScaleMap(), 3), "   \"fScale\" \n");
    EXPECT_EQ(Dump(KqVariantMap(), 0), "");
}

TEST(KqVariantDump, StatsOfTheExampleMap)
{
    testing::internal::CaptureStdout();
    KqVariantMapPrintStats(ScaleMap());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "header size: 7\n"
                                                      "key    size: 6\n"
                                                      "value  size: 4\n"
                                                      "total  size: 17\n"
                                                      "# of keys  : 1\n"
                                                      "# of maps  : 1\n"
                                                      "# of lists : 0\n"
                                                      "# of arrays: 0\n");
}

TEST(KqVariantDump, StatsAddUpToThePackedLength)
{
    KqVariantArray floats = {KqVariantFromFloat(1), KqVariantFromFloat(2)};
    KqVariantArray maps;
    KqVariantArrayAppendIfSet(maps, KqVariantFromMap(ScaleMap()));
    // Four keys here and one in the nested map make 5. By parts there are 50 header bytes, 34 + 6
    // key bytes and 4 + 8 + 4 value bytes, 106 in all, which has to equal the packed size.
    KqVariantMap map = ScaleMap();
    KqVariantMapInsert(map, "arrWeight", KqVariantFromArray(floats));
    KqVariantMapInsert(map, "listElement", KqVariantFromList(maps));
    KqVariantMapInsert(map, "listNone", KqVariantFromList({}));

    const KqVariant packed = KqVariantFromMap(map);
    KqVariantStats stats;
    KqVariantCollectStats(packed, stats);
    EXPECT_EQ(stats.TotalBytes(), packed.Size());
    EXPECT_EQ(stats.maps, 2u);
    EXPECT_EQ(stats.lists, 2u);
    EXPECT_EQ(stats.arrays, 1u);
    EXPECT_EQ(stats.keys, 5u);
    // Map headers 1 + 6*4 and 7, list headers 9 and 4, array header 5.
    EXPECT_EQ(stats.headerBytes, 25u + 7u + 9u + 4u + 5u);
}

TEST(KqVariantDump, DeepNestingStopsAtTheDepthBound)
{
    const KqVariantMap deep = NestedMap(1000);
    const std::string text = Dump(deep, 0);
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    // Each level holds one key and so prints one line, which makes the number of lines the number
    // of levels reached.
    EXPECT_EQ(lines, size_t(KqVariantMaxDumpDepth));

    KqVariantStats stats;
    KqVariantCollectStats(KqVariantFromMap(deep), stats);
    EXPECT_EQ(stats.maps, uint64_t(KqVariantMaxDumpDepth));

    // Below the bound everything is visited.
    KqVariantStats shallow;
    const KqVariant packed = KqVariantFromMap(NestedMap(10));
    KqVariantCollectStats(packed, shallow);
    EXPECT_EQ(shallow.maps, 10u);
    EXPECT_EQ(shallow.TotalBytes(), packed.Size());
}
