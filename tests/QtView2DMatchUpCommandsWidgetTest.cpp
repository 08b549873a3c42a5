// The 2D window's Match Up and Unfold commands: what they do to the
// selection, and that the main window's actions reach them.
#include <memory>
#include <vector>

#include <QAction>
#include <QWidget>
#include <gtest/gtest.h>

#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/FreshQuilvanixForm.h"
#include "support/View2DCommandTest.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

// Checks that the Match Up commands lay one pattern against another, that Unfold mirrors a pattern
// about a line, and that the main window's actions are connected to these commands. In the Match
// Up tests both patterns have a selected point or line, but only the one that is to stay put also
// has a picked one. Positions are compared after WorldOf has mapped them through each shape's
// world matrix, so points of different patterns can be set against each other.
vec2 WorldOf(const Shape2D& shape, size_t index)
{
    return LineDetail::Map2D(shape.GetWorldMatrix(), shape.GetPointList()[index]->GetPosition2D());
}

class QtView2DMatchUpTest : public View2DCommandTest {};

TEST_F(QtView2DMatchUpTest, MatchUpToThePointMovesTheOtherPatternAsOneStep)
{
    Pattern* fixed = AddPattern(0.0f);
    Pattern* moving = AddPattern(300.0f);
    fixed->GetPointList()[2]->Select();
    fixed->SetPickedPoint(fixed->GetPointList()[2]);
    moving->GetPointList()[0]->Select();
    // Read before the command runs, so the test would also fail if the fixed pattern were moved to
    // meet the other one.
    const vec2 target = WorldOf(*fixed, 2);
    const int64_t steps = editor().GetUndoRecordCount();

    view->OnAttachPoint();

    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor().GetUndoStack().back()->GetText(), QStringLiteral("Match Up"));
    EXPECT_NEAR(WorldOf(*moving, 0).x, target.x, 0.01f);
    EXPECT_NEAR(WorldOf(*moving, 0).y, target.y, 0.01f);
}

TEST_F(QtView2DMatchUpTest, MatchUpToTheLineStartLaysTheSelectedLinesTogether)
{
    Pattern* fixed = AddPattern(0.0f);
    Pattern* moving = AddPattern(300.0f);
    fixed->GetLineList()[0]->Select();
    fixed->SetPickedLine(fixed->GetLineList()[0]);
    moving->GetLineList()[0]->Select();

    view->OnAttachStartLine();

    // The other bottom edge now runs back along the fixed one.
    EXPECT_NEAR(WorldOf(*moving, 0).x, WorldOf(*fixed, 1).x, 0.01f);
    EXPECT_NEAR(WorldOf(*moving, 1).x, WorldOf(*fixed, 0).x, 0.01f);
    EXPECT_NEAR(WorldOf(*moving, 1).y, WorldOf(*fixed, 0).y, 0.01f);
}

TEST_F(QtView2DMatchUpTest, UnfoldMirrorsThePatternAboutItsSelectedLineAsOneStep)
{
    Pattern* pattern = AddPattern(0.0f);
    const size_t points = pattern->GetPointList().size();
    pattern->GetLineList()[0]->Select();
    const int64_t steps = editor().GetUndoRecordCount();

    view->OnUnfold();

    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor().GetUndoStack().back()->GetText(), QStringLiteral("Unfold"));
    // The two ends of the fold line are shared by both halves and count once: a pattern of 4
    // points would become one of 6.
    EXPECT_EQ(pattern->GetPointList().size(), 2 * points - 2);
    editor().Undo();
    EXPECT_EQ(pattern->GetPointList().size(), points);
}

TEST_F(QtView2DMatchUpTest, WithoutAPatternEditorTheCommandsDoNothing)
{
    QWidget host;
    // Declared after its parent, so it is destroyed first and takes itself off the host's list of
    // children, which the host would otherwise delete.
    QtView2D bare(&host);
    bare.OnAttachStartLine();
    bare.OnAttachCenterLine();
    bare.OnAttachEndLine();
    bare.OnAttachPoint();
    bare.OnUnfold();
    EXPECT_EQ(editor().GetUndoRecordCount(), 0);
}

class MatchUpActions : public FreshQuilvanixForm {};

TEST_F(MatchUpActions, TheMainWindowActionsReachTheCommands)
{
    SetSwitch(16, true);
    window->ConnectActions();
    // Only the connection is checked and no command runs. Slots are named by text, so a renamed
    // slot has to be changed here as well.
    EXPECT_TRUE(IsWired(FormAction("actionAttach_Start"), Scene2D(), "OnAttachStartLine()"));
    EXPECT_TRUE(IsWired(FormAction("actionAttach_Center"), Scene2D(), "OnAttachCenterLine()"));
    EXPECT_TRUE(IsWired(FormAction("actionAttach_End"), Scene2D(), "OnAttachEndLine()"));
    EXPECT_TRUE(IsWired(FormAction("actionAttach_Point"), Scene2D(), "OnAttachPoint()"));
    EXPECT_TRUE(IsWired(FormAction("action_FlipMirror"), Scene2D(), "OnUnfold()"));
}

} // namespace
} // namespace QuilvanixTest
