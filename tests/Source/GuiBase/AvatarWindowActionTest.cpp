#include <gtest/gtest.h>

#include <string>

#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/Ingredient/Camera.h"
#include "Source/Ingredient/Element.h"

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

namespace {

class Placed : public Element {
public:
    Placed(const vec3& centre, const vec3& normal, float radius) : centre(centre), normal(normal), radius(radius) {}
    vec3 GetCenter() const override { return centre; }
    vec3 GetNormal() const override { return normal; }
    float GetRadius() const override { return radius; }
    vec3 centre, normal;
    float radius;
};

} // namespace

// Several elements: the average centre, the summed normal made unit and
// turned towards the camera, and a radius round the farthest one.
TEST(AvatarWindowAction, TheFocusOfSeveralElementsIsTheirAverage)
{
    OrderTool tool;
    Placed a(vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 2.0f), 10.0f);
    Placed b(vec3(100.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 1.0f), 30.0f);
    Camera camera;
    camera.LookAt(vec3(0.0f, 0.0f, -1000.0f), vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f));
    vec3 centre, normal;
    float radius = -1.0f;
    EXPECT_FALSE(tool.ComputeFocus({}, &camera, centre, normal, radius));
    ASSERT_TRUE(tool.ComputeFocus({&a, &b}, &camera, centre, normal, radius));
    EXPECT_FLOAT_EQ(centre.x, 50.0f);
    // The camera looks along +z, so the normal turns to -z.
    EXPECT_FLOAT_EQ(normal.z, -1.0f);
    EXPECT_FLOAT_EQ(radius, 80.0f);
    // One plain element also takes the averaging branch: a unit normal.
    ASSERT_TRUE(tool.ComputeFocus({&a}, nullptr, centre, normal, radius));
    EXPECT_FLOAT_EQ(normal.z, 1.0f);
    EXPECT_FLOAT_EQ(radius, 10.0f);
}
