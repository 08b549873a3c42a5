// The grain-line element: its arrow, and its record written, read back and
// written again.
#include <gtest/gtest.h>

#include <limits>

#include <QBuffer>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/PatternEditor/Shape/GrainLine.h"

using namespace Quilvane;

TEST(GrainLineRecord, WrittenLineReadsBackAndWritesTheSameRecord)
{
    GrainLine written;
    written.SetName(QStringLiteral("Bias"));
    written.v2Start = vec2(-3.5f, 12.0f);
    written.v2End = vec2(40.0f, -7.25f);
    // A new line is shown, so false after the load proves that the flag came from the record.
    written.bShown = false;
    KqVariantMap map;
    written.Save(map);
    KqVariantMap stored;
    // Goes through a variant and back, so the load reads a converted copy and not the map that
    // Save filled.
    ASSERT_TRUE(KqVariantFromMap(map).toMap(stored));

    GrainLine read;
    read.Load(stored);
    EXPECT_EQ(read.GetName(), "Bias");
    EXPECT_EQ(read.v2Start.x, -3.5f);
    EXPECT_EQ(read.v2End.y, -7.25f);
    EXPECT_FALSE(read.bShown);
    KqVariantMap again;
    read.Save(again);
    // Comparing whole maps also covers the keys that are not checked one by one above.
    EXPECT_EQ(again, map);
}

TEST(GrainLineRecord, PointsThatAreNotFiniteKeepTheLinesOwn)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "v2Start", KqVariantFromVec2(vec2(std::numeric_limits<float>::quiet_NaN(), 1.0f)));
    KqVariantMapInsert(map, "v2End", KqVariantFromVec2(vec2(5.0f, std::numeric_limits<float>::infinity())));
    GrainLine read;
    read.Load(map);
    // The stored y of 1 is finite, but its x is not. A point is taken whole or not at all, so y
    // keeps the default too.
    EXPECT_EQ(read.v2Start.y, GrainLine().v2Start.y);
    EXPECT_EQ(read.v2End.y, GrainLine().v2End.y);
    EXPECT_TRUE(read.bShown);
}

// A new grain line takes its half length from the display settings: the
// built-in 90 mm, or what the style file gives; lines made before a change
// keep theirs.
TEST(GrainLineArrow, HalfLengthComesFromTheDisplaySetting)
{
    // Has to be created before the style is read, because the half length is fixed at
    // construction.
    GrainLine builtIn;
    builtIn.ComputeArrow(0.0f);
    EXPECT_EQ(builtIn.fHalfLength, 90.0f);
    EXPECT_FLOAT_EQ(builtIn.v2ArrowTip.y, 90.0f);
    EXPECT_FLOAT_EQ(builtIn.v2ArrowTail.y, -90.0f);
    // The head scales with the half length: 13.5 is 0.15 of 90, and 63 is 0.7 of 90.
    EXPECT_FLOAT_EQ(builtIn.v2ArrowHeadLeft.x, -13.5f);
    EXPECT_FLOAT_EQ(builtIn.v2ArrowHeadLeft.y, 63.0f);

    QByteArray text("<ColorAndStyle Version=\"1\"><Grainline_Gizmo_Length Value=\"120\"/></ColorAndStyle>");
    // The buffer reads from the byte array without owning it, so text must outlive it.
    QBuffer style(&text);
    ASSERT_TRUE(style.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ColorAndStyle::GetInstance()->Read(style, QStringLiteral("style.xml")));
    GrainLine styled;
    styled.ComputeArrow(90.0f);
    EXPECT_EQ(styled.fHalfLength, 120.0f);
    // The angle is in degrees and turns counter-clockwise, taking the tip from (0, 120) to (-120,
    // 0). The cosine of 90 degrees is not exactly 0 in floating point, hence the absolute
    // tolerance for y.
    EXPECT_FLOAT_EQ(styled.v2ArrowTip.x, -120.0f);
    EXPECT_NEAR(styled.v2ArrowTip.y, 0.0f, 1e-4f);
    EXPECT_EQ(builtIn.fHalfLength, 90.0f);
}
