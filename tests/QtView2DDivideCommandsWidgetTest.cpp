// The 2D window's divide and curve-fit commands: dividing at the picked
// point or at the picked line, refitting the curves as one undo step named
// by the command, nothing without a pattern editor, and the main window's
// actions reaching the commands.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "QtView2D.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/FreshQuilvanixForm.h"
#include "support/TestEnvironment.h"
#include "support/View2DCommandTest.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

using Slot = void (QtView2D::*)();

class View2DDivideCommands : public View2DCommandTest {
protected:
    void TearDown() override
    {
        Library::GetInstance()->ClearSelection();
        editor().SetCurrentShape(nullptr);
        View2DCommandTest::TearDown();
    }

    QString TopUndoText() const
    {
        const auto& stack = garment.editor.GetUndoStack();
        return stack.empty() ? QString() : stack.back()->GetText();
    }

    // An open internal line of three lines across the pattern, nothing
    // selected and no step recorded.
    Shape2D* AddLine(Pattern* pattern)
    {
        auto* shape = new Shape2D(std::vector<vec2>{vec2(10, 10), vec2(30, 30), vec2(50, 10), vec2(70, 30)}, pattern,
                                  false, false, true);
        editor().AddInternalShape(pattern, shape, false, nullptr);
        editor().ClearEditor();
        Library::GetInstance()->ClearSelection();
        editor().SetCurrentShape(shape);
        return shape;
    }
};

TEST_F(View2DDivideCommands, ThePickedPointOrElseThePickedLineChoosesTheDivision)
{
    Pattern* pattern = AddPattern(0.0f);
    Shape2D* shape = AddLine(pattern);
    // Neither picked: nothing.
    view->OnCutInternal();
    EXPECT_EQ(pattern->listInnerShape.size(), 1u);
    EXPECT_EQ(editor().GetUndoRecordCount(), 0u);

    shape->GetPointList()[1]->Select();
    shape->GetLineList()[2]->Select();
    shape->SetPickedPoint(shape->GetPointList()[1]);
    shape->SetPickedLine(shape->GetLineList()[2]);
    view->OnCutInternal();
    // At the point, not at the line: two pieces.
    EXPECT_EQ(pattern->listInnerShape.size(), 2u);
    ASSERT_EQ(editor().GetUndoRecordCount(), 1u);
    EXPECT_EQ(TopUndoText(), QStringLiteral("Divide Internal Point"));

    editor().Undo();
    editor().SetCurrentShape(shape);
    shape->SetPickedPoint(nullptr);
    shape->SetPickedLine(shape->GetLineList()[2]);
    view->OnCutInternal();
    // At both ends of the picked line's selected line: two pieces again.
    EXPECT_EQ(pattern->listInnerShape.size(), 2u);
    EXPECT_EQ(TopUndoText(), QStringLiteral("Divide Internal Line"));
}

TEST_F(View2DDivideCommands, CurveFitIsOneStepNamedByTheCommand)
{
    Pattern* pattern = AddPattern(0.0f);
    editor().ClearEditor();
    Line* line = pattern->GetLineList()[0];
    std::vector<vec2> arc;
    for (int i = 1; i <= 9; ++i)
        arc.emplace_back(10.0f * i, -15.0f * std::sin(3.14159265f * i / 10.0f));
    line->SetFromPositions(line->GetStartPoint(), line->GetEndPoint(), arc, Mat3Identity(), nullptr);
    pattern->RebuildGeometryWithTwins(true, true);

    view->OnOptimizeCurveFit();
    EXPECT_LT(line->GetControlPoints().size(), 9u);
    ASSERT_EQ(editor().GetUndoRecordCount(), 1u);
    EXPECT_EQ(TopUndoText(), QStringLiteral("Optimize All Curve Points"));
    editor().Undo();
    EXPECT_EQ(line->GetControlPoints().size(), 9u);
}

TEST(View2DDivideCommandsWithoutEditor, DoNothing)
{
    QWidget host;
    QtView2D view(&host);
    for (Slot slot : {&QtView2D::OnCutInternal, &QtView2D::OnOptimizeCurveFit})
        (view.*slot)();
    SUCCEED();
}

class View2DDivideActions : public FreshQuilvanixForm {};

TEST_F(View2DDivideActions, TheMainWindowsActionsReachTheCommands)
{
    SetSwitch(108, true);
    window->ConnectActions();
    EXPECT_TRUE(IsWired(FormAction("actionCut_Internal_Point"), Scene2D(), "OnCutInternal()"));
    EXPECT_TRUE(IsWired(FormAction("actionCut_Internal_Line"), Scene2D(), "OnCutInternal()"));
    EXPECT_TRUE(IsWired(FormAction("action_Optimize_Curve_Fit"), Scene2D(), "OnOptimizeCurveFit()"));
}

} // namespace
} // namespace QuilvanixTest
