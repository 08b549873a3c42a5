// The fold values of an internal shape as its property rows show them: the
// angle read back from the stored sine, the strength from the stored scale.
#include <gtest/gtest.h>

#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

TEST(Shape2DPropertyRows, AFoldAngleReadsBackAsSet)
{
    RecordingShapeServices services;
    FakePattern pattern;
    Shape2D inner;
    inner.SetOwnerPattern(&pattern);
    for (int angle : {0, 1, 45, 90, 179, 180, 181, 270, 359, 360}) {
        SCOPED_TRACE(angle);
        inner.SetAngle(angle);
        EXPECT_EQ(inner.GetAngle(), angle);
    }
    // A sine from elsewhere outside [-1, 1] reads as the nearest end.
    inner.SetInnerRestSineAngle(1.5f);
    EXPECT_EQ(inner.GetAngle(), 360);
}

TEST(Shape2DPropertyRows, AFoldStrengthIsTheScaleTimesFiveTruncated)
{
    RecordingShapeServices services;
    FakePattern pattern;
    Shape2D inner;
    inner.SetOwnerPattern(&pattern);
    inner.SetFoldStrength(7);
    EXPECT_FLOAT_EQ(inner.GetInnerBKScale(), 1.4f);
    EXPECT_EQ(inner.GetFoldStrength(), 7);
    inner.SetInnerBKScale(0.79f);
    EXPECT_EQ(inner.GetFoldStrength(), 3);
    // A pattern has no fold of its own.
    pattern.SetFoldStrength(20);
    EXPECT_EQ(pattern.GetFoldStrength(), 5);
}
