#include <gtest/gtest.h>

#include <string>

#include "Source/GuiBase/AvatarWindowAction.h"

using namespace Quilvane;

namespace {

class OrderTool : public AvatarWindowAction {
public:
    OrderTool() : AvatarWindowAction(nullptr, nullptr) {}
    void OnReset() override { order += "reset "; }
    void ClearPicking() override { order += "picking "; }
    std::string order;
};

} // namespace

TEST(AvatarWindowAction, ResetDropsTheGestureThenThePicks)
{
    OrderTool tool;
    tool.Reset();
    EXPECT_EQ(tool.order, "reset picking ");
    // A garment change resets the same way.
    tool.ResetForGarment(nullptr, nullptr, false);
    EXPECT_EQ(tool.order, "reset picking reset picking ");
    EXPECT_FALSE(tool.Delete());
    EXPECT_FALSE(tool.NeedsRedraw());
}

// Each mouse event starts untaken: the default hooks clear the flag that an
// earlier event left set.
TEST(AvatarWindowAction, TheDefaultMouseHooksClearTheFinishedFlag)
{
    OrderTool tool;
    int cursor = 0;
    unsigned char pressState = 0;
    bool selectionChanged = false;
    tool.SetFinished();
    EXPECT_FALSE(tool.OnMousePress(1, 2, 1, pressState, false, false, cursor));
    EXPECT_FALSE(tool.IsFinished());
    tool.SetFinished();
    EXPECT_FALSE(tool.OnMouseMove(1, 2, false, false, cursor, selectionChanged));
    EXPECT_FALSE(tool.IsFinished());
    tool.SetFinished();
    EXPECT_FALSE(tool.OnMouseRelease(1, 2, 1, cursor));
    EXPECT_FALSE(tool.IsFinished());
}

// The view's press sets both points after the hook ran; a move only the
// current one. The hooks keep the held keys, and Tab leads to mode 0 until a
// tool says otherwise.
TEST(AvatarWindowAction, ThePressAndMoveWrappersKeepThePointsAndKeys)
{
    OrderTool tool;
    EXPECT_EQ(tool.GetTabMode(), 0);
    int cursor = 0;
    unsigned char pressState = 0;
    bool selectionChanged = true;
    tool.HandleMousePress(10, 20, 1, pressState, true, false, cursor);
    EXPECT_FLOAT_EQ(tool.GetPressPoint().x, 10.0f);
    EXPECT_FLOAT_EQ(tool.GetCurrentPoint().y, 20.0f);
    EXPECT_TRUE(tool.IsShiftDown());
    tool.HandleMouseMove(30, 40, false, true, cursor, selectionChanged);
    EXPECT_FLOAT_EQ(tool.GetPressPoint().x, 10.0f);
    EXPECT_FLOAT_EQ(tool.GetCurrentPoint().x, 30.0f);
    EXPECT_TRUE(tool.IsCtrlDown());
    EXPECT_FALSE(selectionChanged);
}
