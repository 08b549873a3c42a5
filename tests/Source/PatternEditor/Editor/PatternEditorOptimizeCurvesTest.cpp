// Optimising the curve points of the garment: a curve takes fewer control
// points that keep its shape within a millimetre, as one undo step; curves
// that cannot lose a point, or would turn straight, stay as they are.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Bends one edge of a square pattern into a curve, runs the editor's curve optimiser on the
// garment and checks how many control points are left, whether the shape holds and where the undo
// record goes. SetUp gives the editor a new square and clears the selection held by the shared
// library. Tests then call Bend, often with points from Arc, before they optimise. Bend leaves no
// undo record, so a count read afterwards belongs to the optimiser.
class OptimizeCurvesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // release() gives up the smart pointer's ownership, so the fixture keeps a plain pointer
        // that deletes nothing itself.
        pattern = QuilvanixTest::MakeSquarePattern(100.0f).release();
        editor().AddPattern(pattern, false, nullptr);
        editor().ClearEditor();
        Library::GetInstance()->ClearSelection();
    }

    void TearDown() override
    {
        // The library is a single instance that outlives the test, so its selection is emptied
        // before the shapes it refers to go.
        Library::GetInstance()->ClearSelection();
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }

    PatternEditor& editor() { return garment.editor; }

    // The line becomes a curve through the control positions.
    void Bend(Line* line, const std::vector<vec2>& controls)
    {
        // The line keeps its own end points and only the control points change; an empty list
        // makes it straight again.
        line->SetFromPositions(line->GetStartPoint(), line->GetEndPoint(), controls, Mat3Identity(), nullptr);
        pattern->RebuildGeometryWithTwins(true, true);
    }

    // Points along a gentle arc over the bottom edge (0,0)-(100,0).
    static std::vector<vec2> Arc(int count)
    {
        std::vector<vec2> out;
        for (int i = 1; i <= count; ++i) {
            // Dividing by count + 1 leaves out both ends of the edge: nine points fall at x = 10,
            // 20 and so on up to 90.
            const float x = 100.0f * static_cast<float>(i) / static_cast<float>(count + 1);
            out.emplace_back(x, -15.0f * std::sin(3.14159265f * x / 100.0f));
        }
        return out;
    }

    QuilvanixTest::LibraryPatternEditor garment;
    Pattern* pattern = nullptr;
};

} // namespace

TEST_F(OptimizeCurvesTest, ACurveWithManyPointsKeepsItsShapeWithFewerAsOneUndoStep)
{
    Line* line = pattern->GetLineList()[0];
    Bend(line, Arc(9));
    // Taken before the optimiser runs, as the measure for the new shape.
    const vec2 middle = line->EvaluateAt(0.5f);
    editor().OptimizeAllCurvePoints(false, nullptr);

    const size_t fewer = line->GetControlPoints().size();
    EXPECT_GE(fewer, 1u);
    EXPECT_LT(fewer, 9u);
    EXPECT_EQ(line->GetType(), 2);
    EXPECT_NEAR(line->EvaluateAt(0.5f).y, middle.y, 1.0f);
    // The undo and redo below need exactly this one record, so the test stops here without it.
    ASSERT_EQ(editor().GetUndoRecordCount(), 1u);

    editor().Undo();
    EXPECT_EQ(line->GetControlPoints().size(), 9u);
    editor().Redo();
    EXPECT_EQ(line->GetControlPoints().size(), fewer);
    // Optimised once, the curve has nothing more to give.
    editor().OptimizeAllCurvePoints(false, nullptr);
    EXPECT_EQ(editor().GetUndoRecordCount(), 1u);
}

TEST_F(OptimizeCurvesTest, CurvesThatCannotLoseAPointStayAndRecordNothing)
{
    struct Case {
        const char* name;
        std::vector<vec2> controls;
    };
    const std::vector<Case> cases = {
        {"one control point", {vec2(50, -20)}},
        {"points on the chord, a straight fit", {vec2(25, 0), vec2(50, 0), vec2(75, 0)}},
        {"a sharp wave that needs every point", {vec2(25, -30), vec2(50, 30), vec2(75, -30)}},
    };
    // The cases share one line and one editor without a reset: Bend replaces the controls of the
    // case before, and the record count must still be 0 after each.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line* line = pattern->GetLineList()[0];
        Bend(line, c.controls);
        editor().OptimizeAllCurvePoints(false, nullptr);
        EXPECT_EQ(line->GetControlPoints().size(), c.controls.size());
        EXPECT_EQ(editor().GetUndoRecordCount(), 0u);
    }
    // A garment of straight lines only.
    Bend(pattern->GetLineList()[0], {});
    editor().OptimizeAllCurvePoints(false, nullptr);
    EXPECT_EQ(editor().GetUndoRecordCount(), 0u);
}

TEST_F(OptimizeCurvesTest, SelectedOnlyAndAGroupOfTheCaller)
{
    Line* first = pattern->GetLineList()[0];
    Bend(first, Arc(9));
    // Nothing is selected, so the run limited to the selection leaves all nine points of the arc
    // in place.
    editor().OptimizeAllCurvePoints(true, nullptr);
    EXPECT_EQ(first->GetControlPoints().size(), 9u);

    UnReMultipleOperations group(&editor(), QString());
    // The record goes into the caller's group and not onto the editor's own stack, so it has to be
    // undone through the group.
    editor().OptimizeAllCurvePoints(false, &group);
    EXPECT_EQ(group.Count(), 1);
    EXPECT_EQ(editor().GetUndoRecordCount(), 0u);
    EXPECT_LT(first->GetControlPoints().size(), 9u);
    group.Undo(&editor());
    EXPECT_EQ(first->GetControlPoints().size(), 9u);
}
