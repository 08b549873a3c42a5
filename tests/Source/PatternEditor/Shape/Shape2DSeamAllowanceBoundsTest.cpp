/*
 * Checks that extending a shape's bounds by its seam allowance merges in the points an installed
 * callback supplies, moved from the shape's frame to the world. The callback stays installed once
 * set, so the order of the checks matters.
 */
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// An offset outline 10 beyond a 100 square, in the shape's frame.
void SquareOffset(const ThickParametricLine&, std::vector<vec2>& points)
{
    // Two points are enough to stretch the bounds. The second one's y of 50 lies inside the
    // square, so the top edge must still come from the outline itself.
    points.push_back(vec2(-10, -10));
    points.push_back(vec2(110, 50));
}

void AddSeamAllowance(Shape2D& shape)
{
    const LineList& lines = shape.GetLineList();
    shape.GetOuterSeamAllowanceLines().push_back(new ThickParametricLine(&shape, lines[0], lines[0], 0, 1, 13));
    shape.SyncOwningCopies();
}

} // namespace

TEST(Shape2DSeamAllowanceBounds, PatternBoundsTakeTheOffsetOutlineInWorldCoordinates)
{
    FakePattern pattern;
    pattern.BuildPolygon(Square(0, 0, 100), nullptr, true, false, false);
    pattern.TranslateByWorldOffset(vec2(100, 0));
    AddSeamAllowance(pattern);
    pattern.RefreshBounds(false, false);

    pattern.ExtendBoundsBySeamAllowance(); // no outline source yet: nothing to add
    EXPECT_FLOAT_EQ(pattern.GetBounds().GetMin().x, 100.0f);

    SetSeamAllowanceOutlineSource(SquareOffset);
    pattern.ExtendBoundsBySeamAllowance();
    // The shift by 100 turns the offset x values -10 and 110 into 90 and 210.
    EXPECT_FLOAT_EQ(pattern.GetBounds().GetMin().x, 90.0f);
    EXPECT_FLOAT_EQ(pattern.GetBounds().GetMin().y, -10.0f);
    EXPECT_FLOAT_EQ(pattern.GetBounds().GetMax().x, 210.0f);
    EXPECT_FLOAT_EQ(pattern.GetBounds().GetMax().y, 100.0f);

    // Only a pattern's own outline shape carries outer seam allowances.
    const auto inner = MakePolygon(Square(0, 0, 100));
    // The outline source is still set here, so a minimum of 0 rather than -10 is due to the kind
    // of shape.
    AddSeamAllowance(*inner);
    inner->RefreshBounds(false, false);
    inner->ExtendBoundsBySeamAllowance();
    EXPECT_FLOAT_EQ(inner->GetBounds().GetMin().x, 0.0f);
}
