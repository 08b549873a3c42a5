// Outline ranges are fractions of the world length of the outline: a
// stretched placement changes them, and only the shapes asked for follow.
#include <memory>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using QuilvanixTest::AddInner;
using QuilvanixTest::Rect;

TEST(Shape2DWorldLinesTest, LinesFollowAStretchedPlacementIntoInnerShapesOnlyWhenAsked)
{
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    for (bool recurse : {false, true}) {
        SCOPED_TRACE(recurse ? "with inner shapes" : "outline only");
        Pattern pattern(Rect(0, 0, 100, 100));
        Shape2D* inner = AddInner(pattern, Rect(10, 10, 20, 30));
        pattern.ApplyWorldTransformToLines(true);
        ASSERT_NEAR(pattern.GetLineList()[0]->GetOutlineEnd(), 0.25f, 1e-5f);
        ASSERT_NEAR(inner->GetLineList()[0]->GetOutlineEnd(), 1.0f / 6.0f, 1e-5f);

        // Twice as wide: the bottom edges grow against the sides.
        mat3 wide = Mat3Identity();
        wide[0] = 2.0f;
        pattern.SetLocalMatrix(wide);
        pattern.ApplyWorldTransformToLines(recurse);
        EXPECT_NEAR(pattern.GetLineList()[0]->GetOutlineEnd(), 1.0f / 3.0f, 1e-5f);
        EXPECT_NEAR(pattern.GetLineList().GetLength(), 600.0f, 1e-3f);
        EXPECT_NEAR(inner->GetLineList()[0]->GetOutlineEnd(), recurse ? 0.25f : 1.0f / 6.0f, 1e-5f);
    }
}
