// Line type conversions: a straight line made a Bezier with its handles on
// its ends, Bezier lines made free curves, each with its undo record.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "LibraryPatternEditor.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Line.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/Point.h"
#include "Source/PatternEditor/UnReMultipleOperations.h"

using namespace Quilvane;
using QuilvanixTest::MakeSquarePattern;

namespace {

class TypeConversionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pattern = MakeSquarePattern(100.0f);
        editor().GetPatterns().push_back(pattern.get());
        editor().SetCurrentShape(pattern.get());
        line = pattern->GetLineList()[0];
    }

    void TearDown() override
    {
        Library::GetInstance()->ClearSelection();
        editor().SetCurrentShape(nullptr);
        // The records go while the pattern they name still exists.
        editor().ClearEditor();
        editor().GetPatterns().clear();
    }

    // The line made a Bezier inside a group of the test.
    std::unique_ptr<UnReMultipleOperations> MakeBezier()
    {
        auto group = std::make_unique<UnReMultipleOperations>(&editor(), QString());
        EXPECT_TRUE(editor().ConvertLineToBezier(line, group.get()));
        return group;
    }

    PatternEditor& editor() { return garment.editor; }

    QuilvanixTest::LibraryPatternEditor garment;
    std::unique_ptr<Pattern> pattern;
    Line* line = nullptr;
};

} // namespace

TEST_F(TypeConversionsTest, AStraightLineBecomesABezierWithItsHandlesOnItsEnds)
{
    std::unique_ptr<UnReMultipleOperations> group = MakeBezier();
    EXPECT_EQ(group->Count(), 2);
    ASSERT_EQ(line->GetType(), 3);
    ASSERT_EQ(line->GetControlPoints().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const vec2 handle = line->GetControlPoints()[i]->GetPosition2D();
        const vec2 end = (i == 0 ? line->GetStartPoint() : line->GetEndPoint())->GetPosition2D();
        EXPECT_EQ(handle.x, end.x);
        EXPECT_EQ(handle.y, end.y);
    }
    EXPECT_TRUE(line->IsSelected());
    // The curve keeps the straight line's shape.
    EXPECT_NEAR(line->EvaluateAt(0.5f).y, 0.0f, 1e-3f);

    // Already a Bezier: nothing more.
    UnReMultipleOperations again(&editor(), QString());
    EXPECT_FALSE(editor().ConvertLineToBezier(line, &again));
    EXPECT_FALSE(editor().ConvertLineToBezier(nullptr, &again));
    EXPECT_EQ(again.Count(), 0);

    group->Undo(&editor());
    EXPECT_EQ(line->GetType(), 0);
    EXPECT_TRUE(line->GetControlPoints().empty());
}

TEST_F(TypeConversionsTest, ABezierBecomesAFreeCurveAndOneWithoutShapingPointsAStraightLine)
{
    std::unique_ptr<UnReMultipleOperations> group = MakeBezier();
    // Bend it: the first handle goes up.
    line->GetControlPoints()[0]->GetPosition2D() = vec2(30, 40);
    pattern->RebuildGeometryWithTwins(true, true);
    std::vector<vec2> shaping;
    line->CollectShapePoints(shaping);
    ASSERT_FALSE(shaping.empty());

    Line* straight = pattern->GetLineList()[1];
    editor().ConvertBezierLinesToCurves({line, straight}, {pattern.get(), pattern.get()}, nullptr);
    ASSERT_EQ(editor().GetUndoRecordCount(), 1u);
    EXPECT_EQ(line->GetType(), 2);
    EXPECT_EQ(line->GetControlPoints().size(), shaping.size());
    EXPECT_EQ(straight->GetType(), 0);
    editor().Undo();
    EXPECT_EQ(line->GetType(), 3);
    editor().Redo();
    EXPECT_EQ(line->GetType(), 2);

    // Undo and redo end the interaction: the shape is picked again.
    editor().SetCurrentShape(pattern.get());
    // Handles on the ends leave the sampled curve straight.
    Line* other = pattern->GetLineList()[2];
    UnReMultipleOperations second(&editor(), QString());
    ASSERT_TRUE(editor().ConvertLineToBezier(other, &second));
    editor().ConvertBezierLinesToCurves({other}, {pattern.get()}, &second);
    EXPECT_EQ(second.Count(), 3);
    EXPECT_EQ(other->GetType(), 0);
}

TEST_F(TypeConversionsTest, CubicSplineOnASelectionWithoutBezierLinesRecordsNothing)
{
    pattern->Select();
    editor().ConvertToCubicSpline();
    EXPECT_EQ(editor().GetUndoRecordCount(), 0u);

    std::unique_ptr<UnReMultipleOperations> group = MakeBezier();
    Library::GetInstance()->ClearSelection();
    line->GetControlPoints()[1]->Select();
    editor().ConvertToCubicSpline();
    EXPECT_EQ(editor().GetUndoRecordCount(), 1u);
    EXPECT_NE(line->GetType(), 3);
}
