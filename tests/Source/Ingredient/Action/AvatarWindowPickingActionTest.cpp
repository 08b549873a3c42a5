// The picking tool of the 3D window driven through the 3D view's mouse
// handlers: which pattern a click takes, the steps it records, the drag of a
// pattern and its undo; and the line-tack target's depth test.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <QSettings>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Cloth/UnReChangeClothShape.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Action/AvatarWindowPickingAction.h"
#include "Source/Ingredient/Action/AvatarWindowToolFactory.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "Source/PatternEditor/UnRe/UnReTransformTransformer3D.h"
#include "support/AvatarWindowToolTest.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "support/RecordingUndoStack.h"
#include "support/SquarePattern.h"
#include "tests/Source/Cloth/ClothGridFixtures.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;

namespace {

using QuilvanixTest::LeftAt;

class AvatarWindowPickingActionTest : public QuilvanixTest::AvatarWindowToolTest<AvatarWindowPickingAction> {
protected:
    size_t CountOf(bool selection) const
    {
        size_t n = 0;
        for (const auto& record : undo.records)
            n += (dynamic_cast<UnReSelection*>(record.get()) != nullptr) == selection ? 1 : 0;
        return n;
    }

    // Buttons of a test, kept as long as the patterns: the render meshes made
    // of them stay registered until the fixture ends.
    std::vector<std::unique_ptr<ButtonHead>> buttons;
};

} // namespace

// Of two overlapping patterns the nearer is taken; at the same depth the
// first drawn wins, whichever of them is nearer the camera's axis.
TEST_F(AvatarWindowPickingActionTest, TheNearerPatternIsPickedAndATieGoesToTheFirstDrawn)
{
    struct Row {
        float firstZ;
        float secondZ;
        bool firstWins;
    };
    for (const Row row : {Row{0, 20, false}, Row{20, 0, true}, Row{10, 10, true}}) {
        SCOPED_TRACE(row.secondZ);
        Pattern* first = Square(0, row.firstZ);
        Pattern* second = Square(30, row.secondZ);
        MakeGarment({first, second});
        int x = 0;
        int y = 0;
        Over(vec3(60, 50, 10), x, y);
        Click(x, y);
        Pattern* winner = row.firstWins ? first : second;
        Pattern* loser = row.firstWins ? second : first;
        EXPECT_TRUE(winner->IsSelected());
        EXPECT_FALSE(loser->IsSelected());
        EXPECT_EQ(tool->GetFocusElement(), winner);
        TearDown();
        items.GetPatterns().clear();
        SetUp();
    }
}

// A click selects the pattern under the mouse as one selection step and
// records no move; clicking it again changes nothing, and a click beside the
// garment clears the selection as one more step, which undo takes back.
TEST_F(AvatarWindowPickingActionTest, AClickIsOneSelectionStepAndNoMove)
{
    Pattern* left = Square(0, 0);
    Pattern* right = Square(150, 0);
    MakeGarment({left, right});
    int x = 0;
    int y = 0;
    Over(vec3(200, 50, 0), x, y);
    const std::vector<vec3> before(right->GetPositions(), right->GetPositions() + 4);
    Click(x, y);
    EXPECT_TRUE(right->IsSelected());
    EXPECT_FALSE(left->IsSelected());
    EXPECT_EQ(tool->GetFocusElement(), right);
    EXPECT_EQ(CountOf(true), 1u);
    EXPECT_EQ(CountOf(false), 0u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(right->GetPositions()[i].x, before[i].x);
    // The orbit pivot went to the picked pattern.
    EXPECT_NEAR(camera->GetPivot().x, 200.0f, 60.0f);

    Click(x, y);
    EXPECT_EQ(undo.records.size(), 1u);
    EXPECT_TRUE(right->IsSelected());

    Over(vec3(400, 300, 0), x, y);
    Click(x, y);
    EXPECT_FALSE(right->IsSelected());
    ASSERT_EQ(CountOf(true), 2u);
    EXPECT_EQ(tool->GetFocusElement(), nullptr);
    undo.records.back()->Undo(nullptr);
    EXPECT_TRUE(right->IsSelected());
}

// A drag moves the pattern with the mouse in the plane of the picked point
// and records one move at the release; undo puts it back. A drag that comes
// back to the press pixel records no move.
TEST_F(AvatarWindowPickingActionTest, ADragMovesThePatternAndRecordsOneStep)
{
    Pattern* pattern = Square(0, 0);
    MakeGarment({pattern});
    int x = 0;
    int y = 0;
    Over(vec3(50, 50, 0), x, y);
    int tx = 0;
    int ty = 0;
    Over(vec3(90, 50, 0), tx, ty);
    const float corner = pattern->GetPositions()[0].x;

    view.OnMousePress(LeftAt(x, y, true));
    view.OnMouseMove(LeftAt((x + tx) / 2, y, true));
    view.OnMouseMove(LeftAt(tx, y, true));
    view.OnMouseRelease(LeftAt(tx, y, false));
    EXPECT_TRUE(pattern->IsSelected());
    const float moved = pattern->GetPositions()[0].x - corner;
    // The mouse went 40 mm across the plane of the pattern, to the pixel.
    EXPECT_NEAR(moved, 40.0f, 2.0f);
    EXPECT_NEAR(pattern->GetPositions()[0].z, 0.0f, 1e-3f);
    ASSERT_EQ(undo.records.size(), 2u);
    EXPECT_NE(dynamic_cast<UnReSelection*>(undo.records[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<UnReChangeClothShape*>(undo.records[1].get()), nullptr);
    undo.records[1]->Undo(nullptr);
    EXPECT_NEAR(pattern->GetPositions()[0].x, corner, 1e-3f);
    undo.records[1]->Redo(nullptr);
    EXPECT_NEAR(pattern->GetPositions()[0].x - corner, moved, 1e-3f);

    // Out and back to the press pixel: the pattern is where it was, nothing
    // is recorded.
    const float settled = pattern->GetPositions()[0].x;
    Over(vec3(50 + moved, 50, 0), x, y);
    view.OnMousePress(LeftAt(x, y, true));
    view.OnMouseMove(LeftAt(x + 30, y, true));
    view.OnMouseMove(LeftAt(x, y, true));
    view.OnMouseRelease(LeftAt(x, y, false));
    EXPECT_NEAR(pattern->GetPositions()[0].x, settled, 0.2f);
    EXPECT_EQ(undo.records.size(), 2u);
}

// A 3D object's drag moves its node and records one step of its matrix.
TEST_F(AvatarWindowPickingActionTest, ADragOfASceneObjectRecordsItsMatrices)
{
    MakeGarment({});
    Transformer3D node;
    view.GetSimulationRoot()->AddChild(&node);
    MatShape shape({vec3(0, 0, 0), vec3(100, 0, 0), vec3(100, 100, 0), vec3(0, 100, 0)}, {0, 1, 2, 0, 2, 3});
    node.AddSceneObject(&shape);
    view.GetSimulationRoot()->UpdateWorldTransform();
    int x = 0;
    int y = 0;
    Over(vec3(50, 50, 0), x, y);
    view.OnMousePress(LeftAt(x, y, true));
    view.OnMouseMove(LeftAt(x, y + 40, true));
    view.OnMouseRelease(LeftAt(x, y + 40, false));
    const float moved = node.GetLocalMatrix()[13];
    EXPECT_LT(moved, -10.0f);
    ASSERT_FALSE(undo.records.empty());
    auto* record = dynamic_cast<UnReTransformTransformer3D*>(undo.records.back().get());
    ASSERT_NE(record, nullptr);
    record->Undo(nullptr);
    EXPECT_EQ(node.GetLocalMatrix()[13], 0.0f);
    record->Redo(nullptr);
    EXPECT_EQ(node.GetLocalMatrix()[13], moved);
    node.DetachSceneObjects();
    node.DetachFromParent();
}

// A line tack's end is the picked point itself when the two lie at the same
// depth along the mouse ray, seen at a slant; 1 mm nearer or another pattern
// is a new end; without a target or on the avatar it is always new.
TEST_F(AvatarWindowPickingActionTest, TheLineTackTargetComparesDepthsAlongTheMouseRay)
{
    Pattern* pattern = Square(-50, 0);
    Pattern* other = Square(500, 0);
    MakeGarment({pattern, other});
    camera->LookAt(vec3(1000, 0, 1000), vec3(0, 0, 0), vec3(0, 1, 0));
    int x = 0;
    int y = 0;
    Over(vec3(0, 0, 0), x, y);
    vec3 origin;
    vec3 direction;
    ASSERT_TRUE(AvatarWindowPickingBase::MouseRay(camera, x, y, origin, direction));
    // Across the ray, at the depth of the origin.
    const vec3 across = Vec3Normalized(Vec3Cross(direction, vec3(0, 1, 0))) * 100.0f;
    const LineTackPoint point{false, pattern, vec3(0, 0, 0)};
    struct Row {
        LineTackPoint point;
        vec3 edge;
        int expected;
    };
    const Row rows[] = {
        {point, across, 2},
        {point, across + direction * 1.0f, 1},
        {LineTackPoint{false, other, vec3(0, 0, 0)}, across, 1},
        {LineTackPoint{true, pattern, vec3(0, 0, 0)}, across, 1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(tool->ClassifyLineTackTarget(x, y, camera, pattern, row.point, {row.edge}), row.expected);
    EXPECT_EQ(tool->ClassifyLineTackTarget(x, y, camera, nullptr, point, {across}), 1);
    EXPECT_EQ(tool->ClassifyLineTackTarget(x, y, camera, pattern, point, {}), 0);
    EXPECT_EQ(tool->ClassifyLineTackTarget(x, y, nullptr, pattern, point, {across}), 0);
}

// The pinning hover takes the cloth vertex within 8.4 pixels of the mouse
// unless it is pinned; on a mesh too dense on screen it keeps its state.
TEST_F(AvatarWindowPickingActionTest, ThePinHoverTakesAFreeVertexNearTheMouse)
{
    camera->LookAt(vec3(100, 100, 1000), vec3(100, 100, 0), vec3(0, 1, 0));
    patterns.push_back(QuilvanixTest::MakeGrid(3, 3, 100.0f, [](float u, float v) { return vec3(u, v, 0.0f); }));
    Pattern* coarse = patterns.back().get();
    patterns.push_back(QuilvanixTest::MakeGrid(3, 3, 5.0f, [](float u, float v) { return vec3(u + 400, v, 0.0f); }));
    Pattern* dense = patterns.back().get();
    MakeGarment({coarse, dense});
    int x = 0;
    int y = 0;
    Over(vec3(100, 100, 0), x, y);
    struct Row {
        int dx;
        bool pinned;
        bool hover;
    };
    for (const Row row : {Row{0, false, true}, Row{8, false, true}, Row{9, false, false}, Row{0, true, false}}) {
        SCOPED_TRACE(row.dx);
        coarse->arrPinnedVertex.assign(coarse->GetVertexCount(), 0);
        if (row.pinned)
            coarse->arrPinnedVertex[4] = 1;
        tool->SetPinHover(!row.hover);
        tool->UpdatePinHover(x + row.dx, y, camera);
        EXPECT_EQ(coarse->iHoverVertex, 4);
        EXPECT_EQ(tool->IsPinHover(), row.hover);
        EXPECT_EQ(coarse->bShowHoverVertex, row.hover);
    }
    Over(vec3(405, 5, 0), x, y);
    for (const bool before : {true, false}) {
        tool->SetPinHover(before);
        tool->UpdatePinHover(x, y, camera);
        EXPECT_EQ(tool->IsPinHover(), before);
        EXPECT_EQ(dense->iHoverVertex, 4);
    }
    // Beside the cloth, and without a cloth, the hover is off.
    tool->SetPinHover(true);
    tool->UpdatePinHover(x + 300, y, camera);
    EXPECT_FALSE(tool->IsPinHover());
    Library::GetInstance()->SetClothController(nullptr);
    tool->SetPinHover(true);
    tool->UpdatePinHover(x, y, camera);
    EXPECT_FALSE(tool->IsPinHover());
}

// The ray meets the focus element's own surface, whatever lies nearer, on
// a draped pattern or a render mesh on a moved node; the normal faces the
// ray's origin.
TEST_F(AvatarWindowPickingActionTest, TheFocusGroupIsHitOnItsOwnSurface)
{
    Pattern* below = Square(0, 0);
    Pattern* above = Square(0, 30);
    MakeGarment({below, above});
    vec3 point;
    vec3 normal;
    const vec3 down(0, 0, -1);
    EXPECT_FALSE(tool->RayHitFocusGroup(vec3(50, 50, 1000), down, point, normal));
    tool->SetFocusElementId(below->GetID());
    ASSERT_TRUE(tool->RayHitFocusGroup(vec3(50, 50, 1000), down, point, normal));
    EXPECT_NEAR(point.z, 0.0f, 1e-3f);
    EXPECT_NEAR(normal.z, 1.0f, 1e-5f);
    // From below the normal turns round; beside the pattern nothing is hit.
    ASSERT_TRUE(tool->RayHitFocusGroup(vec3(50, 50, -1000), vec3(0, 0, 1), point, normal));
    EXPECT_NEAR(normal.z, -1.0f, 1e-5f);
    EXPECT_FALSE(tool->RayHitFocusGroup(vec3(500, 50, 1000), down, point, normal));

    Transformer3D node;
    node.SetLocalMatrix(Mat4Translation(vec3(300, 0, 0)));
    view.GetSimulationRoot()->AddChild(&node);
    MatShape shape({vec3(0, 0, 10), vec3(100, 0, 10), vec3(100, 100, 10), vec3(0, 100, 10)}, {0, 1, 2, 0, 2, 3});
    node.AddSceneObject(&shape);
    view.GetSimulationRoot()->UpdateWorldTransform();
    tool->SetFocusElementId(shape.GetMatMeshAt(0)->GetID());
    EXPECT_FALSE(tool->RayHitFocusGroup(vec3(50, 50, 1000), down, point, normal));
    ASSERT_TRUE(tool->RayHitFocusGroup(vec3(350, 50, 1000), down, point, normal));
    EXPECT_NEAR(point.x, 350.0f, 1e-3f);
    EXPECT_NEAR(point.z, 10.0f, 1e-3f);
    node.DetachSceneObjects();
    node.DetachFromParent();
}

namespace {

class ArrangementPointsShown : public AvatarManagerBase {
public:
    bool IsShowArrangementPoint() const override { return shown; }
    void SetShowArrangementPoint(bool show) override { shown = show; }
    void RefreshSkinning() override {}
    bool shown = true;
};

// A round torso volume of radius 150 mm about the upright axis through
// (0, 1200, 0) with its front point, seen from the front.
class ArrangementPickTest : public AvatarWindowPickingActionTest {
protected:
    void SetUp() override
    {
        AvatarWindowPickingActionTest::SetUp();
        Library* library = Library::GetInstance();
        torso.SetName(QStringLiteral("Torso"));
        torso.SetRadiusX(150.0f);
        torso.SetRadiusZ(150.0f);
        torso.SetHeight(600.0f);
        torso.SetPlacement(Mat4Translation(vec3(0.0f, 1200.0f, 0.0f)));
        library->GetPans().push_back(&torso);
        front.SetName(QStringLiteral("Front"));
        front.SetPanName(QStringLiteral("Torso"));
        front.SetOffset(20.0f);
        library->GetArrangements().push_back(&front);
        savedAvatar = library->GetAvatar();
        library->SetAvatar(&avatar);
        camera->LookAt(vec3(0, 1200, 2000), vec3(0, 1200, 0), vec3(0, 1, 0));
    }
    void TearDown() override
    {
        Library* library = Library::GetInstance();
        library->SetAvatar(savedAvatar);
        library->GetArrangements().clear();
        library->GetPans().clear();
        AvatarWindowPickingActionTest::TearDown();
    }

    Pan torso;
    Arrangement front;
    ArrangementPointsShown avatar;
    AvatarManagerBase* savedAvatar = nullptr;
};

MouseEventRecord HoverAt(int x, int y)
{
    MouseEventRecord event;
    event.x = x;
    event.y = y;
    return event;
}

} // namespace

// With a pattern selected, hovering the front point previews the pattern
// there and keeps the point's hover while the mouse stays on it; a click
// places the pattern on the point as one step, which undo takes back.
TEST_F(ArrangementPickTest, HoveringPreviewsAndAClickPlacesTheSelectedPattern)
{
    Pattern* panel = Square(600, 0);
    MakeGarment({panel});
    panel->Select();
    const vec3 corner = panel->GetPositions()[0];
    vec3 at;
    ASSERT_TRUE(AvatarWindowPickingBase::FindArrangementPosition(front, at));
    EXPECT_NEAR(at.z, 150.0f, 1e-2f);
    int x = 0;
    int y = 0;
    Over(at, x, y);

    view.OnMouseMove(HoverAt(x, y));
    EXPECT_TRUE(front.IsMouseOver());
    EXPECT_EQ(panel->arrArrangedPosition3D.size(), panel->GetVertexCount());
    EXPECT_EQ(panel->GetPositions()[0].x, corner.x);
    EXPECT_TRUE(undo.records.empty());
    view.OnMouseMove(HoverAt(x + 200, y));
    EXPECT_FALSE(front.IsMouseOver());
    // Without a selected pattern nothing is previewed.
    panel->Deselect();
    view.OnMouseMove(HoverAt(x, y));
    EXPECT_FALSE(front.IsMouseOver());
    panel->Select();

    Click(x, y);
    EXPECT_EQ(panel->arrangement.GetName(), QStringLiteral("Front"));
    for (uint32_t i = 0; i < panel->GetVertexCount(); ++i)
        EXPECT_NEAR(panel->GetPositions()[i].z, 170.0f, 0.5f) << i;
    EXPECT_TRUE(panel->IsSelected());
    ASSERT_EQ(undo.records.size(), 1u);
    ASSERT_NE(dynamic_cast<UnReChangeClothShape*>(undo.records[0].get()), nullptr);
    undo.records[0]->Undo(nullptr);
    EXPECT_NEAR(panel->GetPositions()[0].x, corner.x, 1e-3f);
    EXPECT_NEAR(panel->GetPositions()[0].z, corner.z, 1e-3f);
    // Hidden points are not picked: the click places nothing.
    avatar.shown = false;
    Click(x, y);
    EXPECT_NEAR(panel->GetPositions()[0].z, corner.z, 1e-3f);
}

// A popup-menu click (the right button, released where it was pressed)
// selects what it hits and opens that element's menu at the screen point in
// logical pixels; the
// view's empty-space menu opens only where the tool opened none.
TEST_F(AvatarWindowPickingActionTest, APopupClickSelectsAndOpensTheMenuOfWhatItHit)
{
    RecordingMainFrame frame;
    Library::GetInstance()->SetMainFrame(&frame);
    Pattern* pattern = Square(0, 0);
    MakeGarment({pattern});
    Transformer3D node;
    view.GetSimulationRoot()->AddChild(&node);
    MatShape prop({vec3(300, 0, 0), vec3(400, 0, 0), vec3(400, 100, 0), vec3(300, 100, 0)}, {0, 1, 2, 0, 2, 3});
    node.AddSceneObject(&prop);
    view.GetSimulationRoot()->UpdateWorldTransform();
    struct Row {
        vec3 at;
        double ratio;
        QString menu;
        bool patternSelected;
    };
    // The pattern lies on no arrangement point and is active.
    const Row rows[] = {
        {vec3(50, 50, 0), 1.0, QStringLiteral("ShowPatternContextMenu3D %1 %2 1 0"), true},
        {vec3(50, 50, 0), 2.0, QStringLiteral("ShowPatternContextMenu3D %1 %2 1 0"), true},
        {vec3(350, 50, 0), 1.0, QStringLiteral("ShowAvatarContextMenu3D %1 %2"), false},
        {vec3(-400, 50, 0), 1.0, QStringLiteral("ShowDefaultContextMenu %1 %2"), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.at.x);
        frame.calls.clear();
        int x = 0;
        int y = 0;
        Over(row.at, x, y);
        MouseEventRecord event;
        event.x = x;
        event.y = y;
        event.button = Qt::RightButton;
        event.buttons = Qt::RightButton;
        event.screenX = x + 1000;
        event.screenY = y + 500;
        event.devicePixelRatio = row.ratio;
        view.OnMousePress(event);
        event.buttons = 0;
        view.OnMouseRelease(event);
        // Every menu, the view's own too, opens at the screen point in
        // logical pixels.
        const QString expected =
            row.menu.arg(static_cast<int>((x + 1000) / row.ratio)).arg(static_cast<int>((y + 500) / row.ratio));
        EXPECT_EQ(frame.calls.filter(QStringLiteral("ContextMenu")), QStringList{expected});
        EXPECT_EQ(pattern->IsSelected(), row.patternSelected);
    }
    node.DetachSceneObjects();
    node.DetachFromParent();
    Library::GetInstance()->SetMainFrame(nullptr);
}

// The button tools (modes 31 and 32) select buttons only: a click on a
// pattern there takes nothing, in mode 0 the pattern.
TEST_F(AvatarWindowPickingActionTest, TheButtonToolsTakeNoPattern)
{
    Pattern* pattern = Square(0, 0);
    MakeGarment({pattern});
    int x = 0;
    int y = 0;
    Over(vec3(50, 50, 0), x, y);
    for (const int mode : {31, 32, 0}) {
        SCOPED_TRACE(mode);
        Library::GetInstance()->SetCurrent3DTool(mode);
        bool result = true;
        tool->PickAndSelect(x, y, 0x4180fffu, result, false);
        EXPECT_EQ(result, mode == 0);
        EXPECT_EQ(pattern->IsSelected(), mode == 0);
        EXPECT_EQ(tool->GetFocusElement(), mode == 0 ? pattern : nullptr);
    }
    Library::GetInstance()->SetCurrent3DTool(0);
}

// The element pick in the button tools: in mode 31 a button wins over a
// nearer pattern; in modes 29, 30 and 32 the nearer one wins and a tie goes
// to the button; in the move tool a tie goes to the first drawn. With the
// button feature off, or in another tool, buttons are not hit.
TEST_F(AvatarWindowPickingActionTest, TheButtonToolsPreferButtons)
{
    struct Row {
        int mode;
        float buttonZ;
        bool feature;
        bool buttonWins;
    };
    // Button heads take part with the button feature on, in the move tool
    // and the button tools only.
    Library* library = Library::GetInstance();
    const bool featureWas = library->IsPlugInEnabled(40);
    library->SetPlugInEnabled(40, true);
    if (!library->IsPlugInEnabled(40))
        library->InitPlugIns(0);
    const Row rows[] = {{31, -20, true, true},   {29, -20, true, false}, {32, 20, true, true},
                        {30, 0, true, true},     {0, 0, true, false},    {0, 20, true, true},
                        {31, -20, false, false}, {0, 20, false, false},  {5, 20, true, false}};
    for (const Row& row : rows) {
        library->SetPlugInEnabled(40, row.feature);
        SCOPED_TRACE(row.mode);
        Pattern* pattern = Square(0, 0);
        auto& button = buttons.emplace_back(std::make_unique<ButtonHead>());
        QuilvanixTest::GiveSquareMesh(*button);
        button->SetPositions({vec3(40, 40, row.buttonZ), vec3(60, 40, row.buttonZ), vec3(60, 60, row.buttonZ),
                              vec3(40, 60, row.buttonZ)});
        MakeGarment({pattern, button.get()});
        Library::GetInstance()->SetCurrent3DTool(row.mode);
        int x = 0;
        int y = 0;
        Over(vec3(50, 50, 0), x, y);
        Element* hit = tool->PickElement(x, y, PickKindPatterns, false, false, false, 12, 12, camera);
        auto* mesh = dynamic_cast<MatMesh*>(hit);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->GetPattern(), row.buttonWins ? static_cast<Pattern*>(button.get()) : pattern);
        Library::GetInstance()->SetCurrent3DTool(0);
        TearDown();
        items.GetPatterns().clear();
        SetUp();
    }
    library->SetPlugInEnabled(40, featureWas);
}

// A click on a pin of a pattern takes the pin (not in the pin editing mode
// 46, and not beside it); dragging it moves its vertex and records one step,
// which undo takes back.
TEST_F(AvatarWindowPickingActionTest, APinOnThePatternIsPickedAndDragged)
{
    Pattern* pattern = Square(0, 0);
    MakeGarment({pattern});
    Line* line = nullptr;
    std::vector<Pin*> previous;
    Pin* pin = pattern->AddPinAtVertex(2, line, previous);
    ASSERT_NE(pin, nullptr);
    int x = 0;
    int y = 0;
    Over(vec3(100, 100, 0), x, y);
    struct Row {
        int mode;
        int dx;
        bool pinWins;
    };
    for (const Row row : {Row{0, -3, true}, Row{46, -3, false}, Row{0, -12, false}}) {
        SCOPED_TRACE(row.mode);
        Library::GetInstance()->SetCurrent3DTool(row.mode);
        Element* hit = tool->PickElement(x + row.dx, y + 3, 0x85u, false, false, false, 12, 12, camera);
        EXPECT_EQ(hit == pin, row.pinWins);
    }
    Library::GetInstance()->SetCurrent3DTool(0);

    const vec3 start = pattern->GetPositions()[2];
    view.OnMousePress(LeftAt(x - 3, y + 3, true));
    ASSERT_EQ(tool->GetFocusElement(), pin);
    view.OnMouseMove(LeftAt(x - 3, y + 40, true));
    view.OnMouseRelease(LeftAt(x - 3, y + 40, false));
    EXPECT_LT(pattern->GetPositions()[2].y, start.y - 10.0f);
    ASSERT_EQ(CountOf(false), 1u);
    undo.records.back()->Undo(nullptr);
    EXPECT_NEAR(pattern->GetPositions()[2].y, start.y, 1e-3f);
}

namespace {

class TeethPiece : public Pattern {
public:
    using Pattern::Pattern;
    bool IsZipperTeethPattern() const override { return true; }
};

} // namespace

// A click on a zipper's teeth selects the zipper while the zipper feature
// is on; teeth whose zipper is gone, and any teeth while it is off, select
// nothing; other patterns pass.
TEST(AvatarWindowPickingActionFilter, ZipperTeethSelectTheirZipperWhileTheFeatureIsOn)
{
    Library* library = Library::GetInstance();
    QuilvanixTest::AddTestFabric();
    QuilvanixTest::InstallPatternEditorQueries();
    QuilvanixTest::DocumentPatternEditor editor;
    // The features as the start-up makes them, all off.
    const bool was = library->IsPlugInEnabled(87);
    library->SetPlugInEnabled(87, true);
    if (!library->IsPlugInEnabled(87))
        library->InitPlugIns(0);
    TeethPiece teeth(QuilvanixTest::kSquare);
    TeethPiece orphan(QuilvanixTest::kSquare);
    Pattern plain(QuilvanixTest::kSquare);
    Zipper zipper;
    zipper.SetTeethPattern(1, &teeth);
    editor.GetKindItems<Zipper>().push_back(&zipper);
    struct Row {
        bool on;
        Element* hit;
        Element* taken;
    };
    for (const Row& row : {Row{true, &teeth, &zipper}, Row{true, &orphan, nullptr}, Row{true, &plain, &plain},
                           Row{false, &teeth, nullptr}, Row{false, &plain, &plain}}) {
        library->SetPlugInEnabled(87, row.on);
        EXPECT_EQ(AvatarWindowPickingAction::FilterClickHit(row.hit), row.taken) << row.on;
    }
    // The puller of a shown slider stands for the slider's body until the
    // slider is selected; a hidden slider's puller is itself.
    library->SetPlugInEnabled(87, true);
    auto slider = std::make_unique<ZipperSlider>();
    for (const bool puller : {false, true}) {
        auto shape = std::make_unique<MatShape>();
        shape->AddMatMesh(new TrimMatMesh(shape.get()));
        if (puller)
            slider->SetPullerShape(std::move(shape));
        else
            slider->SetSliderShape(std::move(shape));
    }
    ZipperSlider* parts = slider.get();
    zipper.SetSlider(std::move(slider));
    TrimMatMesh* body = parts->GetSliderTrimMesh();
    TrimMatMesh* puller = parts->GetPullerTrimMesh();
    EXPECT_EQ(AvatarWindowPickingAction::FilterClickHit(puller), body);
    EXPECT_EQ(AvatarWindowPickingAction::FilterClickHit(body), body);
    body->Select();
    EXPECT_EQ(AvatarWindowPickingAction::FilterClickHit(puller), puller);
    body->Deselect();
    parts->ToggleShown();
    EXPECT_EQ(AvatarWindowPickingAction::FilterClickHit(puller), puller);
    library->SetPlugInEnabled(87, was);
    editor.GetKindItems<Zipper>().clear();
}

// A zipper's menu opens for the zipper alone: it becomes the only
// selection and the focus.
TEST_F(AvatarWindowPickingActionTest, AZippersMenuSelectsTheZipperAlone)
{
    RecordingMainFrame frame;
    frame.Set3DView(&view);
    Library::GetInstance()->SetMainFrame(&frame);
    Pattern* pattern = Square(0, 0);
    MakeGarment({pattern});
    pattern->Select();
    Zipper zipper;
    tool->SetFocusElementId(zipper.GetID());
    EXPECT_TRUE(tool->ShowContextMenu(10, 20));
    EXPECT_EQ(frame.calls.filter(QStringLiteral("ContextMenu")),
              QStringList{QStringLiteral("ShowZipperContextMenu3D 10 20")});
    EXPECT_TRUE(zipper.IsSelected());
    EXPECT_FALSE(pattern->IsSelected());
    EXPECT_EQ(tool->GetFocusElement(), &zipper);
    zipper.Deselect();
    Library::GetInstance()->SetMainFrame(nullptr);
}

// The graphic tool (mode 50) keeps only prints selected: a click on a
// pattern lets go of the selected pattern and selects none, as one step;
// elsewhere the click selects the pattern.
TEST_F(AvatarWindowPickingActionTest, TheGraphicToolSelectsNoPattern)
{
    Pattern* left = Square(0, 0);
    Pattern* right = Square(150, 0);
    MakeGarment({left, right});
    int x = 0;
    int y = 0;
    Over(vec3(200, 50, 0), x, y);
    for (const int mode : {50, 0}) {
        SCOPED_TRACE(mode);
        Library::GetInstance()->ClearSelection();
        left->Select();
        undo.records.clear();
        Library::GetInstance()->SetCurrent3DTool(mode);
        bool result = false;
        tool->PickAndSelect(x, y, 0x4180fffu, result, false);
        EXPECT_FALSE(left->IsSelected());
        EXPECT_EQ(right->IsSelected(), mode == 0);
        EXPECT_EQ(CountOf(true), 1u);
    }
    Library::GetInstance()->SetCurrent3DTool(0);
}
