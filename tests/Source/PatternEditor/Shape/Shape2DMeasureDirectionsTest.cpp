// The show flags of the 2D measure that a shape's selection designates: the
// whole shape's own measure, or those of its selected lines and points.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Measure2D.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/LibraryGarmentTest.h"
#include "support/SquarePattern.h"

using namespace Quilvane;

namespace {

// Sets the direction flags of 2D measures through a shape's setters and checks which measure
// receives them: a selected button anchor's, the shape's own, or those of its selected lines and
// points. The getters choose their measure by the same selection, so a changed selection changes
// their answer. The main fixture places one deselected square pattern in an editor, and each test
// then makes its own selection. The last two tests have no editor: one checks that the shape's
// setters and getters do nothing there, the other builds a measure directly for an open shape.
enum { CenterUp = 0, CenterLeft = 1, OutLeft = 5, OutRight = 7 };

// Owns the set-up that the setters depend on: a pattern that belongs to the editor's garment. The
// pattern member is a plain pointer to what Add was handed.
class MeasureDirections : public QuilvanixTest::LibraryGarmentTest {
protected:
    void SetUp() override
    {
        LibraryGarmentTest::SetUp();
        pattern = Add(std::make_unique<Pattern>(QuilvanixTest::kSquare), 0.0f);
        // Starts from an empty selection, so that a test's own Select calls alone decide which
        // measure is addressed.
        pattern->Deselect();
    }
    void TearDown() override
    {
        // The patterns are detached from their parent before the editor is cleared and its items
        // are released.
        for (Pattern* made : this->made)
            made->DetachFromParent();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
    }

    Line* LineAt(int index) const { return pattern->GetLineList()[static_cast<size_t>(index)]; }

    Pattern* pattern = nullptr;
};

TEST_F(MeasureDirections, AWhollySelectedShapeSwitchesItsOwnMeasureAndKeepsItsOutFlags)
{
    pattern->Select();
    // The setters address the shape's own measure only when the whole shape is selected, so this
    // is checked before they are used.
    ASSERT_TRUE(pattern->IsWhollySelected(false));

    pattern->SetShowOutMeasureLeft(true);
    pattern->SetShowCenterMeasureUP(true);

    EXPECT_TRUE(pattern->GetMeasure().IsDirectionShown(OutLeft));
    EXPECT_TRUE(pattern->GetShowOutMeasureLeft());
    EXPECT_TRUE(pattern->GetShowCenterMeasureUP());
    EXPECT_FALSE(pattern->GetShowOutMeasureRight());
    // The lines' and points' measures are not the shape's.
    EXPECT_FALSE(LineAt(0)->GetMeasure().IsDirectionShown(CenterUp));
    EXPECT_FALSE(LineAt(0)->GetStartPoint()->GetMeasure().IsDirectionShown(CenterUp));
    // Built: one centre pair up, one out pair left.
    EXPECT_EQ(pattern->GetMeasure().GetCenterSegments().size(), 2u);
    EXPECT_EQ(pattern->GetMeasure().GetOutSegments().size(), 2u);

    // A later remeasure keeps the closed shape's out flag.
    pattern->UpdateMeasure();
    EXPECT_TRUE(pattern->GetMeasure().IsDirectionShown(OutLeft));

    // Each direction is switched on its own: clearing the left out flag must leave the centre flag
    // set.
    pattern->SetShowOutMeasureLeft(false);
    EXPECT_FALSE(pattern->GetShowOutMeasureLeft());
    EXPECT_TRUE(pattern->GetShowCenterMeasureUP());
}

// A selected button anchor anywhere in the garment wins over the shape's
// own measure, even with the whole shape selected.
TEST_F(MeasureDirections, ASelectedButtonAnchorTakesPrecedence)
{
    ButtonHead button;
    // Two anchors with only the second selected show that the flag goes to the selected one and
    // not to the whole button.
    button.GetSewingAreas().resize(2);
    button.GetSewingAreas()[1].selected = true;
    PatternList& patterns = editor().GetPatterns();
    patterns.push_back(&button);
    pattern->Select();

    pattern->SetShowCenterMeasureLeft(true);

    EXPECT_TRUE(button.GetSewingAreas()[1].measure.IsDirectionShown(CenterLeft));
    EXPECT_FALSE(button.GetSewingAreas()[0].measure.IsDirectionShown(CenterLeft));
    EXPECT_FALSE(pattern->GetMeasure().IsDirectionShown(CenterLeft));
    // True although the pattern's own flag was just seen to be false: the getter reads the anchor
    // too.
    EXPECT_TRUE(pattern->GetShowCenterMeasureLeft());

    button.GetSewingAreas()[1].selected = false;
    EXPECT_FALSE(pattern->GetShowCenterMeasureLeft()) << "the shape's own measure again";
    // The list holds the address of a local object, which must be gone before the button is
    // destroyed and TearDown clears the editor.
    patterns.erase(std::remove(patterns.begin(), patterns.end(), &button), patterns.end());
}

TEST_F(MeasureDirections, ASelectedLineSwitchesItsMeasureAndItsEndPointsOnly)
{
    // The end points are selected explicitly along with the line, since their measures are
    // expected to switch as well.
    LineAt(1)->Select();
    LineAt(1)->GetStartPoint()->Select();
    LineAt(1)->GetEndPoint()->Select();
    ASSERT_FALSE(pattern->IsWhollySelected(false));

    pattern->SetShowCenterMeasureLeft(true);

    EXPECT_TRUE(LineAt(1)->GetMeasure().IsDirectionShown(CenterLeft));
    EXPECT_TRUE(LineAt(1)->GetStartPoint()->GetMeasure().IsDirectionShown(CenterLeft));
    EXPECT_TRUE(LineAt(1)->GetEndPoint()->GetMeasure().IsDirectionShown(CenterLeft));
    EXPECT_FALSE(pattern->GetMeasure().IsDirectionShown(CenterLeft));
    EXPECT_FALSE(LineAt(3)->GetMeasure().IsDirectionShown(CenterLeft));
    EXPECT_TRUE(pattern->GetShowCenterMeasureLeft());
    // The line's measure is built for the one direction.
    EXPECT_EQ(LineAt(1)->GetMeasure().GetCenterSegments().size(), 2u);
}

TEST_F(MeasureDirections, ASelectedPointAloneSwitchesThatPoint)
{
    Point* corner = LineAt(2)->GetEndPoint();
    corner->Select();

    pattern->SetShowCenterMeasureUP(true);

    EXPECT_TRUE(corner->GetMeasure().IsDirectionShown(CenterUp));
    EXPECT_FALSE(LineAt(2)->GetMeasure().IsDirectionShown(CenterUp));
    EXPECT_TRUE(pattern->GetShowCenterMeasureUP());
}

TEST_F(MeasureDirections, CodesOutsideTheEightAndEmptySelectionsChangeNothing)
{
    pattern->Select();
    // 8 and -1 lie just outside the valid codes 0 to 7; the loop checks that neither ended up on a
    // valid direction.
    pattern->SetMeasureDirectionShown(8, true);
    pattern->SetMeasureDirectionShown(-1, true);
    for (int code = 0; code < 8; ++code)
        EXPECT_FALSE(pattern->GetMeasure().IsDirectionShown(code)) << code;
    EXPECT_FALSE(pattern->IsMeasureDirectionShown(8));

    // With nothing selected there is no measure to address, so the setter stores nothing and the
    // getter answers false.
    pattern->Deselect();
    pattern->SetShowCenterMeasureUP(true);
    EXPECT_FALSE(pattern->GetShowCenterMeasureUP());
    EXPECT_FALSE(pattern->GetMeasure().IsDirectionShown(CenterUp));
}

// Provides the fabric that a pattern needs but places nothing in an editor.
class MeasureWithoutEditor : public QuilvanixTest::WithFabric {};

TEST_F(MeasureWithoutEditor, ReadsFalseAndSetsNothing)
{
    Pattern pattern(QuilvanixTest::kSquare);
    pattern.Select();
    pattern.SetShowCenterMeasureLeft(true);
    EXPECT_FALSE(pattern.GetMeasure().IsDirectionShown(CenterLeft));
    // Set on the measure directly, so the flag really is on; the getter still answers false
    // because it needs the editor to find its measure.
    pattern.GetMeasure().SetDirectionShown(CenterLeft, true);
    EXPECT_FALSE(pattern.GetShowCenterMeasureLeft());
}

TEST_F(MeasureWithoutEditor, AnOpenShapeBuildLosesItsOutFlagsAndMeasuresFromItsNearestPoint)
{
    Pattern owner(QuilvanixTest::kSquare);
    Shape2D open;
    open.SetOwnerPattern(&owner);
    // The appended points are returned for use as the ends of the one line, which leaves the
    // outline open.
    Point* a = open.AppendOutlinePoint(new Point(vec2(20, 30), false));
    Point* b = open.AppendOutlinePoint(new Point(vec2(60, 70), false));
    open.AppendOutlineLine(new Line(a, b, false, ElementOrigin()));

    Measure2D measure;
    // Both flags are set before the build, which makes segments for the directions shown and drops
    // the out flag of an open shape.
    measure.SetDirectionShown(CenterUp, true);
    measure.SetDirectionShown(OutRight, true);
    // The position (40, 50) is the middle of the two points, yet the segment does not begin there.
    // The top edge is at 100, so (60, 70) is 30 away and (20, 30) is 70 away, and the nearer point
    // is used.
    measure.BuildForShapeAt(&open, vec2(40, 50), false);

    EXPECT_FALSE(measure.IsDirectionShown(OutRight));
    ASSERT_EQ(measure.GetCenterSegments().size(), 2u);
    // Up from (60, 70), the end nearer to the top edge.
    EXPECT_FLOAT_EQ(measure.GetCenterSegments()[0].x, 60.0f);
    EXPECT_FLOAT_EQ(measure.GetCenterSegments()[0].y, 70.0f);
    EXPECT_FLOAT_EQ(measure.GetCenterSegments()[1].y, 100.0f);
    EXPECT_TRUE(measure.GetOutSegments().empty());
}

} // namespace
