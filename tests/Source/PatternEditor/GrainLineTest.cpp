// The grain-line element's record: written, read back and written again.
#include <gtest/gtest.h>

#include <limits>

#include "Simulation/KqVariantMap.h"
#include "Source/PatternEditor/GrainLine.h"

using namespace Quilvane;

// Saves a grain line with values far from simple defaults, passes its map through a variant, loads
// it into a fresh line and saves that again, so the second map must equal the first. The second
// test loads bad coordinates and expects a fresh line's points.
TEST(GrainLineRecord, WrittenLineReadsBackAndWritesTheSameRecord)
{
    GrainLine written;
    written.SetName(QStringLiteral("Bias"));
    written.v2Start = vec2(-3.5f, 12.0f);
    written.v2End = vec2(40.0f, -7.25f);
    // A line loaded from a map without this entry comes out shown, so only false proves that the
    // flag was stored and read.
    written.bShown = false;
    KqVariantMap map;
    written.Save(map);
    KqVariantMap stored;
    ASSERT_TRUE(KqVariantFromMap(map).toMap(stored));

    GrainLine read;
    read.Load(stored);
    EXPECT_EQ(read.GetName(), "Bias");
    EXPECT_EQ(read.v2Start.x, -3.5f);
    EXPECT_EQ(read.v2End.y, -7.25f);
    EXPECT_FALSE(read.bShown);
    KqVariantMap again;
    read.Save(again);
    EXPECT_EQ(again, map);
}

TEST(GrainLineRecord, PointsThatAreNotFiniteKeepTheLinesOwn)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "v2Start", KqVariantFromVec2(vec2(std::numeric_limits<float>::quiet_NaN(), 1.0f)));
    KqVariantMapInsert(map, "v2End", KqVariantFromVec2(vec2(5.0f, std::numeric_limits<float>::infinity())));
    GrainLine read;
    read.Load(map);
    // y was the finite coordinate, 1, yet the default is expected: one bad coordinate rejects the
    // whole point.
    EXPECT_EQ(read.v2Start.y, GrainLine().v2Start.y);
    EXPECT_EQ(read.v2End.y, GrainLine().v2End.y);
    EXPECT_TRUE(read.bShown);
}
