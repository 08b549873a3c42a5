// Putting a shape's selection record back selects what was selected, point
// by point, and two partial selections of one shape differ.
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// A square whose bottom line is a curve through one control point.
class Shape2DSelectionRecordTest : public ::testing::Test {
protected:
    // The selection is held by the library singleton, which outlives the fixture, so it is emptied
    // here while the shape still exists; otherwise one test's selection would reach the next.
    void TearDown() override { Library::GetInstance()->ClearSelection(); }

    std::vector<SelectedElement> Capture() const
    {
        std::vector<SelectedElement> selection;
        Library::GetInstance()->CollectSelectedElements(selection);
        return selection;
    }

    std::vector<bool> SelectedPoints() const
    {
        std::vector<bool> bits;
        for (const Point* point : shape.GetPointList())
            bits.push_back(point->IsSelected());
        return bits;
    }

    Shape2D shape{{vec2(0, 0), vec2(50, -10), vec2(100, 0), vec2(100, 100), vec2(0, 100)},
                  {0, 2, 0, 0, 0},
                  nullptr,
                  true,
                  false,
                  false};
};

} // namespace

TEST_F(Shape2DSelectionRecordTest, RestoringSelectsExactlyTheRecordedPointsLinesAndControlPoints)
{
    ASSERT_EQ(shape.GetPointList().size(), 4u);
    Line* curve = shape.GetLineList()[0];
    ASSERT_EQ(curve->GetControlPoints().size(), 1u);
    shape.GetPointList()[1]->Select();
    shape.GetLineList()[2]->Select();
    curve->GetControlPoints()[0]->Select();
    const std::vector<SelectedElement> selection = Capture();
    // The point, the line and the control point belong to one shape and are gathered into a single
    // record.
    ASSERT_EQ(selection.size(), 1u);

    // Nothing is cleared before restoring, so this also holds that selecting an already selected
    // item leaves it selected.
    RestoreSelection(selection);
    EXPECT_EQ(SelectedPoints(), (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(shape.GetLineList()[0]->IsSelected());
    EXPECT_TRUE(shape.GetLineList()[2]->IsSelected());
    EXPECT_FALSE(shape.GetLineList()[3]->IsSelected());
    EXPECT_TRUE(curve->GetControlPoints()[0]->IsSelected());
    EXPECT_TRUE(IsSameSelection(Capture(), selection));
}

TEST_F(Shape2DSelectionRecordTest, TwoPartialSelectionsOfOneShapeDiffer)
{
    shape.GetPointList()[1]->Select();
    const std::vector<SelectedElement> one = Capture();
    // Without this the second capture would hold points 1 and 2. Now each record has one point of
    // the same shape, so the comparison must look at which point it is.
    Library::GetInstance()->ClearSelection();
    shape.GetPointList()[2]->Select();
    EXPECT_FALSE(IsSameSelection(one, Capture()));
}
