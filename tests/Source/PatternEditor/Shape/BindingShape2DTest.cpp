/*
 * Checks a shape built from a strip of corners, and the rectangle that is fitted round shapes or
 * mapped points. The first tests follow a binding's name, selection records, outline and local
 * matrix through selecting, rebuilding and copying. The later ones pick handles on a rectangle and
 * run two static fits, which overwrite the box the caller passes in. Expected frames are the
 * smallest boxes round the inputs, worked out by hand from the corners given.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Shape/BindingShape2D.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;

namespace {

const std::vector<vec2> kStrip = {vec2(0, 0), vec2(40, 0), vec2(40, 5), vec2(0, 5)};

// Elements 6 and 7 hold the x and y shift, the third column of a 3 by 3 matrix stored by columns.
// Translation(100, 0) therefore takes (2, 4) to (102, 4).
mat3 Translation(float x, float y)
{
    mat3 m = Mat3Identity();
    m[6] = x;
    m[7] = y;
    return m;
}

TEST(BindingShape2DTest, NamedAfterItsIdAndRecognisedAsBinding)
{
    BindingShape2D binding(kStrip, std::vector<int>(4, 0), nullptr, true);
    EXPECT_EQ(binding.GetName(), QStringLiteral("Binding_Shape2D_%1").arg(binding.GetID()));
    EXPECT_TRUE(binding.IsBindingShape());
    EXPECT_EQ(binding.GetPointList().size(), 4u);

    BindingShape2D unnamed;
    EXPECT_NE(unnamed.GetName(), QStringLiteral("Binding_Shape2D_%1").arg(unnamed.GetID()));
    Shape2D plain;
    EXPECT_FALSE(plain.IsBindingShape());
}

TEST(BindingShape2DTest, SelectionIsTheWholeShape)
{
    BindingShape2D binding(kStrip, std::vector<int>(4, 0), nullptr, true);
    std::vector<SelectedElement> records;
    binding.CollectSelectionStates(records);
    EXPECT_TRUE(records.empty());
    EXPECT_FALSE(binding.IsWhollySelected(true));

    // Selecting the shape selects its outline: one record of the whole
    // shape, not one per outline item.
    binding.Select();
    // The vector was still empty after the first call, so a size of 1 is wholly this call's doing.
    binding.CollectSelectionStates(records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].GetElementID(), binding.GetID());
    // Wholly selected follows the element's own flag.
    EXPECT_FALSE(binding.IsWhollySelected(false));
    // The qualified call runs the base version, which sets the element's own flag; Select() on the
    // binding had left that flag unset.
    binding.Element::Select();
    EXPECT_TRUE(binding.IsWhollySelected(false));
}

TEST(BindingShape2DTest, RebuildKeepsTheMatrixAndCopyTakesOutlineAndMatrix)
{
    BindingShape2D binding(kStrip, std::vector<int>(4, 0), nullptr, true);
    binding.SetLocalMatrix(Translation(30, 7));
    // Three corners replace four, while the shift of (30, 7) set before the rebuild has to survive
    // it.
    binding.RebuildOutline({vec2(0, 0), vec2(10, 0), vec2(10, 2)}, std::vector<int>(3, 0), nullptr, false);
    EXPECT_EQ(binding.GetPointList().size(), 3u);
    EXPECT_EQ(binding.GetLocalMatrix()[6], 30.0f);
    EXPECT_EQ(binding.GetLocalMatrix()[7], 7.0f);

    BindingShape2D copy(binding, nullptr);
    EXPECT_EQ(copy.GetPointList().size(), 3u);
    EXPECT_EQ(copy.GetLocalMatrix()[6], 30.0f);
    EXPECT_EQ(copy.GetName(), QStringLiteral("Binding_Shape2D_%1").arg(copy.GetID()));
}

TEST(BoundingRectangleFitTest, HandleCodes)
{
    const std::vector<std::pair<int, int>> table = {{-1, 0}, {0, 2}, {1, 8}, {2, 3}, {3, 7}, {4, 5},
                                                    {5, 9},  {6, 4}, {7, 6}, {8, 1}, {9, 0}};
    BoundingRectangle box;
    box.SetCorners(vec2(0, 0), vec2(100, 100));
    // No handle picked yet: move.
    EXPECT_EQ(box.GetHandleCode(), 0);
    const int picked = box.PickHandle(vec2(0, 0), 1.0f);
    ASSERT_GE(picked, 0);
    for (const auto& [handle, code] : table) {
        if (handle == picked)
            EXPECT_EQ(box.GetHandleCode(), code);
    }
    // A pick that hits nothing drops the handle picked before, so the code falls back to 0, the
    // move code.
    box.PickHandle(vec2(5000, 5000), 1.0f);
    EXPECT_EQ(box.GetHandleCode(), 0);
}

TEST(BoundingRectangleFitTest, FitToShapesCoversBoxesAndCentresPoints)
{
    BoundingRectangle box;
    box.SetCorners(vec2(-5, -5), vec2(5, 5));
    // An empty list must also clear the old corners at -5 and 5, not just mark the box invalid.
    BoundingRectangle::FitToShapes(box, {});
    EXPECT_FALSE(box.IsValid());
    EXPECT_EQ(box.GetPointA().x, 0.0f);
    EXPECT_EQ(box.GetPointB().y, 0.0f);

    Shape2D a;
    a.GetBoundsRef().SetCorners(vec2(0, 0), vec2(10, 20));
    Shape2D b;
    b.GetBoundsRef().SetCorners(vec2(30, -10), vec2(40, 0));
    // An empty box does not open the frame to the whole plane.
    Shape2D empty;
    // The null entry is skipped. The boxes of a and b span x 0 to 40 and y -10 to 20, and the
    // points land on the centre: (0 + 40) / 2 = 20 and (-10 + 20) / 2 = 5.
    BoundingRectangle::FitToShapes(box, {&a, nullptr, &empty, &b});
    EXPECT_EQ(box.GetMin().x, 0.0f);
    EXPECT_EQ(box.GetMin().y, -10.0f);
    EXPECT_EQ(box.GetMax().x, 40.0f);
    EXPECT_EQ(box.GetMax().y, 20.0f);
    EXPECT_EQ(box.GetPointA().x, 20.0f);
    EXPECT_EQ(box.GetPointB().y, 5.0f);
}

TEST(BoundingRectangleFitTest, FitToUVPointsMapsEveryPoint)
{
    BoundingRectangle box;
    // Each point goes through its own entry's matrix first: (0, 0) and (2, 4) become (100, 0) and
    // (102, 4), and (1, 1) becomes (1, -9). The entry without points adds nothing, and the centre
    // x is (1 + 102) / 2 = 51.5.
    BoundingRectangle::FitToUVPoints(
        box,
        {{Translation(100, 0), {vec2(0, 0), vec2(2, 4)}}, {Mat3Identity(), {}}, {Translation(0, -10), {vec2(1, 1)}}});
    EXPECT_EQ(box.GetMin().x, 1.0f);
    EXPECT_EQ(box.GetMin().y, -9.0f);
    EXPECT_EQ(box.GetMax().x, 102.0f);
    EXPECT_EQ(box.GetMax().y, 4.0f);
    EXPECT_EQ(box.GetPointA().x, 51.5f);
}

} // namespace
