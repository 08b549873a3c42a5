// The 2D window's Repeat commands: each sets the repeat of the selected
// prints as one undo step, does nothing without a pattern editor, and is
// reached from the main window's actions.
#include <gtest/gtest.h>

#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "support/FreshQuilvanixForm.h"
#include "support/View2DCommandTest.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

using QtView2DRepeatTest = View2DCommandTest;

// Calls the four slots in turn on one print and checks after each that the type changed and one
// undo record was added. The order of the cases matters: every type differs from the one before
// it, and the last undo expects the third.
TEST_F(QtView2DRepeatTest, EachSlotSetsItsRepeatAsOneStep)
{
    Pattern* pattern = AddPattern(0.0f);
    // The bounds are refreshed before their centre is read, as the print is placed there.
    pattern->RefreshBounds(true, false);
    const vec2 centre = pattern->GetOutlineBounds().GetCenter();
    PrintTexture* print =
        editor().AddGraphic(pattern, QStringLiteral("a.png"), 0, 20.0f, 10.0f, &centre, true, ElementOrigin());
    ASSERT_NE(print, nullptr);
    struct Case {
        void (QtView2D::*slot)();
        int type;
    };
    const Case cases[] = {{&QtView2D::OnRepeatXAxis, PrintTexture::kRepeatXAxis},
                          {&QtView2D::OnRepeatYAxis, PrintTexture::kRepeatYAxis},
                          {&QtView2D::OnRepeatPattern, PrintTexture::kRepeatPattern},
                          {&QtView2D::OnRepeatOriginal, PrintTexture::kRepeatNone}};
    for (const Case& c : cases) {
        // Taken inside the loop, so every slot must add exactly one record of its own.
        const int steps = editor().GetUndoRecordCount();
        (view.get()->*c.slot)();
        EXPECT_EQ(print->GetRepeatType(), c.type);
        EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1) << c.type;
    }
    // After the last case the print is not repeated, and its width is again the 20 it was added
    // with.
    EXPECT_FLOAT_EQ(print->GetOutlineBounds().GetWidth(), 20.0f);
    // One undo takes back only the last slot, from no repeat to the pattern repeat set just before
    // it.
    editor().Undo();
    EXPECT_EQ(print->GetRepeatType(), PrintTexture::kRepeatPattern);
}

TEST(QtView2DRepeatNoEditor, EverySlotDoesNothing)
{
    // Declared before the view so that it is destroyed after it. No editor is ever set, and the
    // test passes if all four calls simply return.
    QWidget mainWindow;
    QtView2D view(&mainWindow);
    view.OnRepeatOriginal();
    view.OnRepeatXAxis();
    view.OnRepeatYAxis();
    view.OnRepeatPattern();
}

using QtView2DRepeatForm = FreshQuilvanixForm;

TEST_F(QtView2DRepeatForm, TheMainWindowsActionsReachTheSlots)
{
    // Set before ConnectActions, so the actions are connected with this switch on.
    SetSwitch(16, true);
    window->ConnectActions();
    EXPECT_TRUE(IsWired(FormAction("actionRepeat_Original"), Scene2D(), "OnRepeatOriginal()"));
    EXPECT_TRUE(IsWired(FormAction("actionRepeat_XAxis"), Scene2D(), "OnRepeatXAxis()"));
    EXPECT_TRUE(IsWired(FormAction("actionRepeat_YAxis"), Scene2D(), "OnRepeatYAxis()"));
    EXPECT_TRUE(IsWired(FormAction("actionRepeat_Pattern"), Scene2D(), "OnRepeatPattern()"));
}

} // namespace
} // namespace QuilvanixTest
