/*
 * Checks that an entry made from a shape reports that shape's bounds, and that an entry without a
 * shape gives an invalid rectangle.
 */
#include <gtest/gtest.h>

#include "Source/PatternEditor/Garment/AlignEntry.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

TEST(AlignEntry, BoundingRectangleOfItsShape)
{
    const auto shape = MakePolygon(Square(10, 20, 30));
    // The bounds are refreshed before they are read. Corner (10, 20) and side 30 give a maximum of
    // (40, 50).
    shape->RefreshBounds(false, false);
    const BoundingRectangle box = AlignEntry(shape.get()).GetBoundingRectangle();
    ASSERT_TRUE(box.IsValid());
    EXPECT_FLOAT_EQ(box.GetMin().x, 10.0f);
    EXPECT_FLOAT_EQ(box.GetMin().y, 20.0f);
    EXPECT_FLOAT_EQ(box.GetMax().x, 40.0f);
    EXPECT_FLOAT_EQ(box.GetMax().y, 50.0f);

    EXPECT_FALSE(AlignEntry().GetBoundingRectangle().IsValid());
}
