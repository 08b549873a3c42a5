// Line type conversions: a straight line made a Bezier with its handles on
// its ends, Bezier lines made free curves, outline points made curve points
// of merged lines, each with its undo record.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/GarmentFixtures.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::MakeSquarePattern;

namespace {

template <typename List>
std::vector<typename List::value_type> Items(const List& list)
{
    return {list.begin(), list.end()};
}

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

TEST_F(TypeConversionsTest, CurvePointsOnAPatternAndItsInnerShapeAreOneUndoStep)
{
    Shape2D* inner = QuilvanixTest::AddInner(*pattern, QuilvanixTest::Rect(20, 20, 60, 60));
    const auto patternPoints = Items(pattern->GetPointList());
    const auto patternLines = Items(pattern->GetLineList());
    const auto innerPoints = Items(inner->GetPointList());
    const auto innerLines = Items(inner->GetLineList());
    pattern->GetPointList()[1]->Select();
    inner->GetPointList()[2]->Select();

    editor().ConvertToCurvePoints();
    ASSERT_EQ(editor().GetUndoRecordCount(), 1u);
    EXPECT_EQ(pattern->GetPointList().size(), 3u);
    EXPECT_EQ(inner->GetPointList().size(), 3u);
    const auto mergedPatternLines = Items(pattern->GetLineList());
    const auto mergedInnerLines = Items(inner->GetLineList());

    editor().Undo();
    EXPECT_EQ(Items(pattern->GetPointList()), patternPoints);
    EXPECT_EQ(Items(pattern->GetLineList()), patternLines);
    EXPECT_EQ(Items(inner->GetPointList()), innerPoints);
    EXPECT_EQ(Items(inner->GetLineList()), innerLines);
    editor().Redo();
    EXPECT_EQ(Items(pattern->GetLineList()), mergedPatternLines);
    EXPECT_EQ(Items(inner->GetLineList()), mergedInnerLines);
}

// The inner shape would keep no segment point: the pattern merged before it
// is undone and no step remains.
TEST_F(TypeConversionsTest, ARefusedShapeUndoesTheShapesMergedBeforeIt)
{
    Shape2D* inner = QuilvanixTest::AddInner(*pattern, QuilvanixTest::Rect(20, 20, 60, 60));
    const auto patternPoints = Items(pattern->GetPointList());
    const auto patternLines = Items(pattern->GetLineList());
    pattern->GetPointList()[1]->Select();
    inner->Select();
    const int messages = QuilvanixTest::Messages().Count();

    editor().ConvertToCurvePoints();
    EXPECT_EQ(editor().GetUndoRecordCount(), 0u);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), messages + 1);
    EXPECT_EQ(Items(pattern->GetPointList()), patternPoints);
    EXPECT_EQ(Items(pattern->GetLineList()), patternLines);
    EXPECT_EQ(inner->GetPointList().size(), 4u);
}

// Cutting the corner straight leaves the hole outside the outline: with the
// check the pattern is restored, without it the merge stands in the caller's
// group; alone on the stack the cloth refuses the outline and the step goes.
TEST_F(TypeConversionsTest, AMergeThatLeavesTheOutlineInvalidIsRestored)
{
    QuilvanixTest::AddInner(*pattern, QuilvanixTest::Rect(85, 5, 95, 15), true);
    const auto patternPoints = Items(pattern->GetPointList());
    const auto patternLines = Items(pattern->GetLineList());
    pattern->GetPointList()[1]->Select();

    EXPECT_FALSE(editor().MergeLinesAtSelectedPoints(pattern.get(), 0, nullptr, true));
    EXPECT_EQ(editor().GetUndoRecordCount(), 0u);
    EXPECT_EQ(Items(pattern->GetPointList()), patternPoints);
    EXPECT_EQ(Items(pattern->GetLineList()), patternLines);

    Library::GetInstance()->ClearSelection();
    pattern->GetPointList()[1]->Select();
    {
        UnReMultipleOperations group(&editor(), QString());
        EXPECT_TRUE(editor().MergeLinesAtSelectedPoints(pattern.get(), 0, &group, false));
        EXPECT_EQ(group.Count(), 1);
        EXPECT_EQ(pattern->GetLineList().size(), 3u);
        EXPECT_EQ(pattern->GetLineList().back()->GetType(), 0);
        group.Undo(&editor());
    }
    EXPECT_EQ(Items(pattern->GetLineList()), patternLines);

    Library::GetInstance()->ClearSelection();
    pattern->GetPointList()[1]->Select();
    editor().MergeLinesAtSelectedPoints(pattern.get(), 0, nullptr, false);
    EXPECT_EQ(editor().GetUndoRecordCount(), 0u);
    EXPECT_EQ(Items(pattern->GetLineList()), patternLines);
}

// The seam lines on the two bottom lines move onto the merged line where
// they stood, and back with undo.
TEST_F(TypeConversionsTest, SeamLinesEndingAtTheMergedPointMoveOntoTheMergedLine)
{
    std::unique_ptr<Pattern> a = QuilvanixTest::MakeEdgePattern({0, 50, 100});
    std::unique_ptr<Pattern> b = QuilvanixTest::MakeEdgePattern({0, 100});
    std::unique_ptr<SeamLinePairGroup> group(QuilvanixTest::SewLines(*a, 2, *b, 1));
    editor().GetSeamLinePairGroups().push_back(group.get());
    ThickParametricLine* first = group->GetSideLines(0)[0];
    ThickParametricLine* second = group->GetSideLines(0)[1];
    const auto oldLines = Items(a->GetLineList());
    a->GetPointList()[1]->Select();

    ASSERT_TRUE(editor().MergeLinesAtSelectedPoints(a.get(), 0, nullptr, true));
    ASSERT_EQ(editor().GetUndoRecordCount(), 1u);
    Line* merged = a->GetLineList().front();
    EXPECT_EQ(merged->GetType(), 0);
    EXPECT_EQ(first->GetStartLine(), merged);
    EXPECT_EQ(first->GetEndLine(), merged);
    EXPECT_EQ(second->GetStartLine(), merged);
    EXPECT_NEAR(first->GetStartRatio(), 0.0f, 1e-4f);
    EXPECT_NEAR(first->GetEndRatio(), 0.5f, 1e-4f);
    EXPECT_NEAR(second->GetStartRatio(), 0.5f, 1e-4f);
    EXPECT_NEAR(second->GetEndRatio(), 1.0f, 1e-4f);

    editor().Undo();
    EXPECT_EQ(Items(a->GetLineList()), oldLines);
    EXPECT_EQ(first->GetEndLine(), oldLines[0]);
    EXPECT_NEAR(first->GetEndRatio(), 1.0f, 1e-4f);
    EXPECT_EQ(second->GetStartLine(), oldLines[1]);
    EXPECT_NEAR(second->GetStartRatio(), 0.0f, 1e-4f);
    editor().Redo();
    EXPECT_EQ(second->GetStartLine(), a->GetLineList().front());

    Library::GetInstance()->ClearSelection();
    editor().ClearEditor();
    editor().GetSeamLinePairGroups().clear();
}

namespace {

// An outer seam allowance on each of the two lines at corner 1 and an
// instruction line from the first to the second; the shape owns them.
struct CornerThickLines {
    explicit CornerThickLines(Pattern& pattern)
    {
        Line* before = pattern.GetLineList()[0];
        Line* after = pattern.GetLineList()[1];
        first = new ThickParametricLine(&pattern, before, before, 0.0f, 1.0f, 13);
        first->SetStartOuterSeamAllowanceTypeRaw(1);
        first->CreateRegionWithSide(new float(-6.0f), 1, -6.0f, false);
        second = new ThickParametricLine(&pattern, after, after, 0.0f, 1.0f, 13);
        second->SetEndOuterSeamAllowanceTypeRaw(2);
        pattern.GetOuterSeamAllowanceLines().push_back(first);
        pattern.GetOuterSeamAllowanceLines().push_back(second);
        instruction = new ThickParametricLine(&pattern, before, after, 0.5f, 0.5f, 14);
        instruction->SetWidthScale(2.0f);
        ParametricLine::SetDirectionLinked(instruction, false, false);
        pattern.GetInstructionLines().push_back(instruction);
        pattern.SyncOwningCopies();
    }

    std::vector<uint32_t> IDs() const { return {first->GetID(), second->GetID(), instruction->GetID()}; }

    ThickParametricLine* first = nullptr;
    ThickParametricLine* second = nullptr;
    ThickParametricLine* instruction = nullptr;
};

bool Alive(uint32_t id)
{
    return UIDElement::GetInstance()->Find(id) != nullptr;
}

} // namespace

// The lines at the merged corner carried an allowance each and an
// instruction line: the merged line gets one allowance with the outer corner
// types and the instruction line with its ends where they were.
TEST_F(TypeConversionsTest, AMergeCarriesSeamAllowanceAndInstructionLinesOver)
{
    const CornerThickLines old(*pattern);
    const auto oldAllowances = Items(pattern->GetOuterSeamAllowanceLines());
    pattern->GetPointList()[1]->Select();

    ASSERT_TRUE(editor().MergeLinesAtSelectedPoints(pattern.get(), 2, nullptr, false));
    Line* merged = pattern->GetLineList()[0];
    ASSERT_EQ(pattern->GetOuterSeamAllowanceLines().size(), 1u);
    const ThickParametricLine* allowance = pattern->GetOuterSeamAllowanceLines()[0];
    EXPECT_EQ(allowance->GetThickLineType(), 13);
    EXPECT_EQ(allowance->GetStartLine(), merged);
    EXPECT_EQ(allowance->GetEndLine(), merged);
    EXPECT_EQ(allowance->GetStartOuterSeamAllowanceType(), 1);
    EXPECT_EQ(allowance->GetEndOuterSeamAllowanceType(), 2);
    // It keeps the width of the allowance it replaces.
    ASSERT_EQ(allowance->GetRegions().size(), 1u);
    ASSERT_NE(allowance->GetRegions()[0]->GetOwnedWidth(), nullptr);
    EXPECT_EQ(*allowance->GetRegions()[0]->GetOwnedWidth(), -6.0f);
    EXPECT_EQ(allowance->GetRegions()[0]->GetKind(), ThickRegionKind::WidthBand);
    ASSERT_EQ(pattern->GetInstructionLines().size(), 1u);
    const ThickParametricLine* carried = pattern->GetInstructionLines()[0];
    EXPECT_NE(carried, old.instruction);
    EXPECT_EQ(carried->GetThickLineType(), 14);
    EXPECT_EQ(carried->GetStartLine(), merged);
    EXPECT_EQ(carried->GetEndLine(), merged);
    EXPECT_FLOAT_EQ(carried->GetWidthScale(), 2.0f);
    EXPECT_FALSE(carried->GetDirection());
    EXPECT_LT(carried->GetStartRatio(), carried->GetEndRatio());
    // The former ends sat at the middles of the two sides: the carried ends
    // are the merged curve's nearest places to them.
    const auto nearest = [&](const vec2& position) {
        vec2 point(0, 0);
        float parameter = 0.0f;
        merged->GetNearestPoint(position, point, parameter);
        return parameter;
    };
    EXPECT_NEAR(carried->GetStartRatio(), nearest(vec2(50, 0)), 1e-4f);
    EXPECT_NEAR(carried->GetEndRatio(), nearest(vec2(100, 50)), 1e-4f);

    editor().Undo();
    EXPECT_EQ(Items(pattern->GetOuterSeamAllowanceLines()), oldAllowances);
    ASSERT_EQ(pattern->GetInstructionLines().size(), 1u);
    EXPECT_EQ(pattern->GetInstructionLines()[0], old.instruction);
    editor().Redo();
    ASSERT_EQ(pattern->GetOuterSeamAllowanceLines().size(), 1u);
    EXPECT_EQ(pattern->GetOuterSeamAllowanceLines()[0], allowance);
    EXPECT_EQ(pattern->GetInstructionLines()[0], carried);
}

// A record discarded done frees the thick lines the merge dropped; one
// discarded undone frees those the merge made and leaves the shape's alone.
TEST_F(TypeConversionsTest, TheThickLinesAMergeDropsDieWithItsRecord)
{
    const std::vector<uint32_t> dropped = CornerThickLines(*pattern).IDs();
    pattern->GetPointList()[1]->Select();
    std::vector<uint32_t> made;
    {
        UnReMultipleOperations group(&editor(), QString());
        ASSERT_TRUE(editor().MergeLinesAtSelectedPoints(pattern.get(), 2, &group, false));
        made = {pattern->GetOuterSeamAllowanceLines()[0]->GetID(), pattern->GetInstructionLines()[0]->GetID()};
    }
    for (uint32_t id : dropped)
        EXPECT_FALSE(Alive(id)) << id;
    for (uint32_t id : made)
        EXPECT_TRUE(Alive(id)) << id;

    Library::GetInstance()->ClearSelection();
    std::unique_ptr<Pattern> other = MakeSquarePattern(100.0f);
    CornerThickLines{*other};
    const auto kept = Items(other->GetOuterSeamAllowanceLines());
    other->GetPointList()[1]->Select();
    {
        UnReMultipleOperations group(&editor(), QString());
        ASSERT_TRUE(editor().MergeLinesAtSelectedPoints(other.get(), 2, &group, false));
        made = {other->GetOuterSeamAllowanceLines()[0]->GetID(), other->GetInstructionLines()[0]->GetID()};
        group.Undo(&editor());
    }
    for (uint32_t id : made)
        EXPECT_FALSE(Alive(id)) << id;
    EXPECT_EQ(Items(other->GetOuterSeamAllowanceLines()), kept);
    for (const ThickParametricLine* allowance : kept)
        EXPECT_TRUE(Alive(allowance->GetID()));
}

// A line made a Bezier and then a free curve, each its own undo step, and
// then the pattern goes before the stack does (as when a document closes):
// each handle is deleted once, by its line, whichever steps were undone,
// and undo and redo give back the very points.
TEST_F(TypeConversionsTest, BezierThenCurveStepsLeaveTheHandlesToTheirLine)
{
    for (int undone = 0; undone <= 3; ++undone) {
        SCOPED_TRACE(undone);
        std::unique_ptr<Pattern> doomed = MakeSquarePattern(100.0f);
        editor().GetPatterns().push_back(doomed.get());
        editor().SetCurrentShape(doomed.get());
        Line* curved = doomed->GetLineList()[0];
        ASSERT_TRUE(editor().ConvertLineToBezier(curved, nullptr));
        const auto handles = Items(curved->GetControlPoints());
        handles[0]->GetPosition2D() = vec2(30, 40);
        doomed->RebuildGeometryWithTwins(true, true);
        editor().ConvertBezierLinesToCurves({curved}, {doomed.get()}, nullptr);
        ASSERT_EQ(curved->GetType(), 2);
        const auto shaping = Items(curved->GetControlPoints());

        for (int i = 0; i < 3; ++i)
            editor().Undo();
        EXPECT_EQ(curved->GetType(), 0);
        EXPECT_TRUE(curved->GetControlPoints().empty());
        editor().Redo();
        editor().Redo();
        EXPECT_EQ(curved->GetType(), 3);
        EXPECT_EQ(Items(curved->GetControlPoints()), handles);
        editor().Redo();
        EXPECT_EQ(curved->GetType(), 2);
        EXPECT_EQ(Items(curved->GetControlPoints()), shaping);

        for (int i = 0; i < undone; ++i)
            editor().Undo();
        Library::GetInstance()->ClearSelection();
        editor().SetCurrentShape(nullptr);
        editor().GetPatterns().clear();
        const uint32_t handleId = handles[1]->GetID();
        doomed.reset();
        EXPECT_EQ(UIDElement::GetInstance()->Find(handleId), nullptr);
        editor().ClearEditor();
        editor().GetPatterns().push_back(pattern.get());
    }
}
