#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QKeyEvent>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "support/Fake2DWindow.h"
#include "support/LibraryGarmentTest.h"
#include "support/RecordingMainFrame.h"
#include "support/RecordingUndoStack.h"
#include "support/SquarePattern.h"
#include "tests/Source/Cloth/ClothControllerFixture.h"

using namespace Quilvane;

namespace {

class OrderTool : public AvatarWindowAction {
public:
    OrderTool() : AvatarWindowAction(nullptr, nullptr) {}
    void ClearToolState() override { order += "reset "; }
    void ClearHover() override { order += "picking "; }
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
    EXPECT_FALSE(tool.WantsRedraw());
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
    EXPECT_FALSE(tool.MousePress(1, 2, 1, pressState, false, false, cursor));
    EXPECT_FALSE(tool.IsFinished());
    tool.SetFinished();
    EXPECT_FALSE(tool.MouseMove(1, 2, false, false, cursor, selectionChanged));
    EXPECT_FALSE(tool.IsFinished());
    tool.SetFinished();
    EXPECT_FALSE(tool.MouseRelease(1, 2, 1, cursor));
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
    EXPECT_FALSE(tool.GetFocusTarget({}, &camera, centre, normal, radius));
    ASSERT_TRUE(tool.GetFocusTarget({&a, &b}, &camera, centre, normal, radius));
    EXPECT_FLOAT_EQ(centre.x, 50.0f);
    // The camera looks along +z, so the normal turns to -z.
    EXPECT_FLOAT_EQ(normal.z, -1.0f);
    EXPECT_FLOAT_EQ(radius, 80.0f);
    // One plain element also takes the averaging branch: a unit normal.
    ASSERT_TRUE(tool.GetFocusTarget({&a}, nullptr, centre, normal, radius));
    EXPECT_FLOAT_EQ(normal.z, 1.0f);
    EXPECT_FLOAT_EQ(radius, 10.0f);
}

namespace {

// The view as a tool sees it, recording what the tool asks of it.
class RecordingHost : public AvatarWindowHost {
public:
    void DrawSceneFrame(int width, int height) override
    {
        log.push_back("scene " + std::to_string(width) + "x" + std::to_string(height));
    }
    void SetClothRenderMode(int mode) override { log.push_back("render " + std::to_string(mode)); }
    void SetMapDisplayMode(int mode) override { log.push_back("map " + std::to_string(mode)); }
    void AlignPickingWithSelection() override { log.push_back("align"); }
    std::vector<std::string> log;
};

class ButtonHeadPattern : public Pattern {
public:
    ButtonHeadPattern() : Pattern(QuilvanixTest::kSquare) {}
    bool IsButtonHeadPattern() const override { return true; }
};

// A cloth of one garment pattern and one button head.
class AvatarWindowActionClothTest : public QuilvanixTest::WithFabric {
protected:
    void SetUp() override
    {
        QuilvanixTest::WithFabric::SetUp();
        garmentPattern = std::make_unique<Pattern>(QuilvanixTest::kSquare);
        buttonHead = std::make_unique<ButtonHeadPattern>();
        items.GetPatterns().push_back(garmentPattern.get());
        items.GetPatterns().push_back(buttonHead.get());
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        Library::GetInstance()->SetClothController(cloth.get());
    }
    void TearDown() override
    {
        Library::GetInstance()->SetClothController(nullptr);
        cloth.reset();
    }

    std::unique_ptr<Pattern> garmentPattern;
    std::unique_ptr<ButtonHeadPattern> buttonHead;
    ClothItems items;
    std::unique_ptr<ClothController> cloth;
    QuilvanixTest::RecordingUndoStack undo;
    RecordingHost host;
    OrderTool tool;
};

} // namespace

// The frame is the view's scene, and the display-mode hooks are the view's;
// without a view none of them does anything.
TEST_F(AvatarWindowActionClothTest, TheDrawAndDisplayHooksGoToTheView)
{
    tool.Draw(nullptr, 800, 600);
    tool.SetClothDisplayMode(3);
    tool.SetMapDisplayMode(2);
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    cloth->SetClothRenderMode(4);
    tool.ApplyClothDisplay();
    EXPECT_EQ(display.GetClothRenderMode(), 4);

    tool.SetHost(&host);
    tool.Draw(&host, 800, 600);
    tool.SetClothDisplayMode(3);
    tool.SetMapDisplayMode(2);
    EXPECT_EQ(host.log, (std::vector<std::string>{"scene 800x600", "render 3", "map 2"}));
    // The textured surface goes straight onto the cloth, so that a tool
    // being made is not reset by the view.
    tool.ApplyClothDisplay();
    EXPECT_EQ(display.GetClothRenderMode(), 1);
    EXPECT_EQ(host.log.size(), 3u);
    EXPECT_EQ(tool.order, "");
    Library::GetInstance()->SetClothController(nullptr);
    cloth->SetClothRenderMode(4);
    tool.ApplyClothDisplay();
    EXPECT_EQ(display.GetClothRenderMode(), 4);
}

// Select All takes the garment patterns and leaves the button head, as one
// step that undo takes back; a second Select All changes nothing and records
// nothing.
TEST_F(AvatarWindowActionClothTest, SelectAllSelectsTheGarmentPatternsInOneStep)
{
    tool.SetHost(&host);
    buttonHead->Select();
    tool.SelectAll();
    EXPECT_TRUE(garmentPattern->IsSelected());
    EXPECT_FALSE(buttonHead->IsSelected());
    EXPECT_EQ(host.log, std::vector<std::string>{"align"});
    ASSERT_EQ(undo.records.size(), 1u);
    ASSERT_NE(dynamic_cast<UnReSelection*>(undo.records[0].get()), nullptr);
    tool.SelectAll();
    EXPECT_EQ(undo.records.size(), 1u);
    undo.records[0]->Undo(nullptr);
    EXPECT_FALSE(garmentPattern->IsSelected());
    EXPECT_TRUE(buttonHead->IsSelected());
}

class AvatarWindowActionSelectTest : public QuilvanixTest::WithFabric {};

TEST_F(AvatarWindowActionSelectTest, SelectAllWithoutAClothClearsTheSelectionOnly)
{
    QuilvanixTest::RecordingUndoStack undo;
    OrderTool tool;
    tool.SelectAll();
    EXPECT_TRUE(undo.records.empty());
    Pattern selected(QuilvanixTest::kSquare);
    selected.Select();
    tool.SelectAll();
    EXPECT_FALSE(selected.IsSelected());
    EXPECT_EQ(undo.records.size(), 1u);
}

// Delete runs the pattern window's Delete Pattern, and only with a main
// frame that has a pattern window.
class AvatarWindowActionDeleteTest : public QuilvanixTest::LibraryGarmentTest {};

TEST_F(AvatarWindowActionDeleteTest, DeleteRemovesTheSelectedPatternsThroughThePatternWindow)
{
    Pattern* pattern = Add(std::make_unique<Pattern>(QuilvanixTest::kSquare), 0.0f);
    pattern->Select();
    OrderTool tool;
    EXPECT_FALSE(tool.Delete()); // a main frame without a pattern window
    Fake2DWindow window;
    garment.frame.Set2DWindowHost(&window);
    Library* library = Library::GetInstance();
    library->SetMainFrame(nullptr);
    EXPECT_FALSE(tool.Delete());
    library->SetMainFrame(&garment.frame);
    ASSERT_EQ(editor().GetPatterns().size(), 1u);
    EXPECT_TRUE(tool.Delete());
    EXPECT_TRUE(editor().GetPatterns().empty());
    made.clear();
    garment.frame.Set2DWindowHost(nullptr);
}

// A key event starts untaken; outside a tool click the tool takes Shift and
// Ctrl from the held modifiers.
TEST(AvatarWindowAction, TheKeyHooksStartUntakenAndTakeTheHeldKeys)
{
    OrderTool tool;
    int cursor = 0;
    Library* library = Library::GetInstance();
    const int held = library->GetHeldKeyBits();
    library->SetHeldKeyBits(Qt::ShiftModifier);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    tool.SetFinished();
    EXPECT_FALSE(tool.HandleKeyPress(&press, cursor));
    EXPECT_FALSE(tool.IsFinished());
    EXPECT_TRUE(tool.IsShiftDown());
    EXPECT_FALSE(tool.IsCtrlDown());
    library->SetHeldKeyBits(Qt::ControlModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier);
    tool.SetFinished();
    EXPECT_FALSE(tool.HandleKeyRelease(&release, cursor));
    EXPECT_FALSE(tool.IsFinished());
    EXPECT_FALSE(tool.IsShiftDown());
    EXPECT_TRUE(tool.IsCtrlDown());
    library->SetHeldKeyBits(held);
}

namespace {

class TabTool : public AvatarWindowAction {
public:
    TabTool() : AvatarWindowAction(nullptr, nullptr) { InitTabMode(); }
    void InitTabMode() override { tabMode = 14; }
};

} // namespace

// The navigation state goes back to its start: no held keys, both points
// at the origin, the identity as saved matrix, and the tool's Tab mode.
TEST(AvatarWindowAction, ResetNavigationStateRestoresTheStartValues)
{
    TabTool tool;
    EXPECT_EQ(tool.GetTabMode(), 14);
    int cursor = 0;
    unsigned char pressState = 0;
    tool.HandleMousePress(10, 20, 1, pressState, true, true, cursor);
    mat4 moved = Mat4Identity();
    moved[12] = 5.0f;
    tool.SetSavedCameraMatrix(moved);
    tool.InitTabMode();
    tool.ResetNavigationState();
    EXPECT_FALSE(tool.IsShiftDown());
    EXPECT_FALSE(tool.IsCtrlDown());
    EXPECT_EQ(tool.GetPressPoint().x, 0.0f);
    EXPECT_EQ(tool.GetCurrentPoint().y, 0.0f);
    EXPECT_EQ(tool.GetSavedCameraMatrix()[12], 0.0f);
    EXPECT_EQ(tool.GetSavedCameraMatrix()[0], 1.0f);
    EXPECT_EQ(tool.GetTabMode(), 14);
    EXPECT_FALSE(tool.IsEditing());
}

// A held tool click keeps the keys of its press: neither a move nor a key
// press with Shift newly down changes them.
TEST(AvatarWindowAction, AToolClickKeepsTheKeysOfItsPress)
{
    OrderTool tool;
    Library* library = Library::GetInstance();
    int cursor = 0;
    unsigned char pressState = 0;
    bool update2D = true;
    library->SetHeldMouseButtons(Qt::LeftButton);
    library->SetHeldKeyBits(0);
    tool.HandleMousePress(5, 5, 1, pressState, false, false, cursor);
    library->SetHeldKeyBits(Qt::ShiftModifier);
    tool.HandleMouseMove(9, 9, true, false, cursor, update2D);
    EXPECT_FALSE(tool.IsShiftDown());
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    tool.HandleKeyPress(&shift, cursor);
    EXPECT_FALSE(tool.IsShiftDown());
    // Once the button is up, the next key takes the held keys.
    library->SetHeldMouseButtons(0);
    tool.HandleKeyPress(&shift, cursor);
    EXPECT_TRUE(tool.IsShiftDown());
    library->SetHeldKeyBits(0);
}

namespace {

class FocusTest : public QuilvanixTest::ClothControllerFixture {
protected:
    void TearDown() override
    {
        Library::GetInstance()->SetClothController(nullptr);
        QuilvanixTest::ClothControllerFixture::TearDown();
    }
};

} // namespace

// One garment pattern is focused at the cloth's picked point with the mesh
// normal there, turned toward the camera; the radius adds the distance from
// that point to the pattern's centre. Without a pick on it, its centre.
TEST_F(FocusTest, OnePatternIsFocusedAtThePickedPoint)
{
    auto square = MakeFlatSquare(0.0f); // corners (0, 0) to (10, 10), facing +z
    auto cloth = Adopt({square.get()});
    Library::GetInstance()->SetClothController(cloth.get());
    OrderTool tool;
    Camera behind; // looks along +z, at the back of the square
    behind.LookAt(vec3(5.0f, 5.0f, -1000.0f), vec3(5.0f, 5.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f));
    vec3 centre, normal;
    float radius = 0.0f;
    ASSERT_TRUE(tool.GetFocusTarget({square.get()}, &behind, centre, normal, radius));
    EXPECT_NEAR(centre.x, 5.0f, 1e-4f);
    EXPECT_NEAR(normal.z, -1.0f, 1e-4f);
    EXPECT_NEAR(radius, std::sqrt(50.0f), 1e-3f);

    cloth->SetPickedTriangle({0, 0}, vec2(0.0f, 0.0f)); // the corner (0, 0)
    ASSERT_TRUE(tool.GetFocusTarget({square.get()}, &behind, centre, normal, radius));
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
    EXPECT_NEAR(normal.z, -1.0f, 1e-4f);
    EXPECT_NEAR(radius, 2.0f * std::sqrt(50.0f), 1e-3f);
}
