#include <gtest/gtest.h>

#include "Source/Ingredient/Action/PatternWindowPickingAction.h"

using namespace Quilvane;

// The picking tool keeps the pointer and the held keys of the last press or
// move; a release moves only the point.
TEST(PatternWindowPickingAction, RemembersThePointerAndTheHeldKeys)
{
    PatternWindowPickingAction tool;
    int cursor = 7;
    tool.MousePress(vec2(1.0f, 2.0f), false, PatternWindowAction::kShiftHeld | PatternWindowAction::kAltHeld, cursor);
    EXPECT_EQ(cursor, 0);
    EXPECT_FLOAT_EQ(tool.GetLastPoint().y, 2.0f);
    EXPECT_TRUE(tool.IsShiftHeld());
    EXPECT_FALSE(tool.IsCtrlHeld());

    bool redraw3D = false;
    cursor = 7;
    EXPECT_TRUE(tool.MouseMove(vec2(3.0f, 4.0f), true, PatternWindowAction::kCtrlHeld, cursor, nullptr, redraw3D));
    EXPECT_EQ(cursor, 0);
    EXPECT_FALSE(tool.IsShiftHeld());
    EXPECT_TRUE(tool.IsCtrlHeld());
    EXPECT_FALSE(redraw3D);

    tool.MouseRelease(vec2(5.0f, 6.0f), vec2(2.0f, 2.0f));
    EXPECT_FLOAT_EQ(tool.GetLastPoint().x, 5.0f);
    EXPECT_TRUE(tool.IsCtrlHeld());
}
