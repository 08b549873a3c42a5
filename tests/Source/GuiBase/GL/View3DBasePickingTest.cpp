// The 3D view's picks at a window point and its selection clearing, each
// recorded as an undo step only when the selection changed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "support/RecordingUndoStack.h"
#include "support/SquarePattern.h"
#include "tests/Source/Cloth/ClothGridFixtures.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;

namespace {

class PickingTool : public AvatarWindowAction, public AvatarWindowPickingBase {
public:
    explicit PickingTool(Transformer3D* root) : AvatarWindowAction(nullptr, root), AvatarWindowPickingBase(root) {}
};

class View3DBasePickingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::GetInstance()->SetCurrent3DTool(0);
        picking = true;
        View3DBase::SetToolFactory([this](const View3DBase::EditModeTool&, View3DBase*) -> AvatarWindowAction* {
            if (picking)
                return new PickingTool(&root);
            return new AvatarWindowAction(nullptr, &root);
        });
        camera.SetViewportSize(0, 0, 800, 600);
        camera.LookAt(vec3(0, 0, 1000), vec3(0, 0, 0), vec3(0, 1, 0));
        // A square facing the camera with a trim mesh over the same
        // geometry.
        shape = std::make_unique<MatShape>(
            std::vector<vec3>{vec3(-50, -50, 0), vec3(50, -50, 0), vec3(50, 50, 0), vec3(-50, 50, 0)},
            std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
        trim = new TrimMatMesh;
        trim->Reset(nullptr, shape->GetShape()->GetIndexedMeshes()[0], trim->GetMaterial());
        shape->AddMatMesh(trim);
        root.AddSceneObject(shape.get());
        view = std::make_unique<View3DBase>();
        view->SetCurrentCamera(&camera);
    }
    void TearDown() override
    {
        view.reset();
        View3DBase::SetToolFactory(nullptr);
        Library::GetInstance()->ClearSelection();
        Library::GetInstance()->SetCurrent3DTool(0);
    }
    AvatarWindowPickingBase* Picker() const { return view->GetPickingTool(); }

    bool picking = true;
    Camera camera;
    std::unique_ptr<MatShape> shape;
    TrimMatMesh* trim = nullptr;
    Transformer3D root;
    std::unique_ptr<View3DBase> view;
    QuilvanixTest::RecordingUndoStack undo;
};

} // namespace

TEST_F(View3DBasePickingTest, ATrimPickSelectsTheTrimOnceWithOneUndoStep)
{
    view->SetEditMode(20, true);
    ASSERT_NE(Picker(), nullptr);
    EXPECT_EQ(view->PickTrimAt(400, 300), trim);
    EXPECT_TRUE(trim->IsSelected());
    ASSERT_EQ(undo.records.size(), 1u);
    EXPECT_EQ(undo.records[0]->GetText(), QStringLiteral("Select"));
    EXPECT_NEAR(view->GetPickPoint().z, 0.0f, 1e-2f);
    // Picking it again changes nothing and records nothing.
    EXPECT_EQ(view->PickTrimAt(400, 300), trim);
    EXPECT_EQ(undo.records.size(), 1u);
    // Undo puts the selection before the pick back.
    undo.records[0]->Undo(nullptr);
    EXPECT_FALSE(trim->IsSelected());
    // A hit that is no trim answers nothing and selects nothing; so does a
    // miss.
    trim->SetVisible(false);
    EXPECT_EQ(view->PickTrimAt(400, 300), nullptr);
    EXPECT_EQ(view->PickTrimAt(10, 10), nullptr);
    EXPECT_EQ(undo.records.size(), 1u);
    // Without garment pieces under the point the pattern pick finds none.
    EXPECT_EQ(view->PickPatternAt(400, 300), nullptr);
}

TEST_F(View3DBasePickingTest, PicksNeedAPickingTool)
{
    picking = false;
    view->SetEditMode(20, true);
    EXPECT_EQ(Picker(), nullptr);
    EXPECT_EQ(view->PickTrimAt(400, 300), nullptr);
    EXPECT_EQ(view->PickPatternAt(400, 300), nullptr);
    EXPECT_FALSE(trim->IsSelected());
    EXPECT_EQ(view->GetPickPoint().z, 0.0f);
    EXPECT_TRUE(undo.records.empty());
}

// Clearing the selection records one step when something was selected; the
// grain-line and texture modes also drop the tool's hover.
TEST_F(View3DBasePickingTest, ClearingTheSelectionRecordsTheChange)
{
    Element element;
    struct Row {
        int mode;
        bool hoverCleared;
    };
    for (const Row row : {Row{8, true}, Row{9, true}, Row{50, true}, Row{20, false}}) {
        view->SetEditMode(row.mode, true);
        ASSERT_NE(Picker(), nullptr) << row.mode;
        Picker()->SetFocusElementId(element.GetID());
        element.Select();
        undo.records.clear();
        view->ClearSelectionWithUndo();
        EXPECT_FALSE(element.IsSelected()) << row.mode;
        ASSERT_EQ(undo.records.size(), 1u) << row.mode;
        EXPECT_EQ(Picker()->GetFocusElementId() == 0, row.hoverCleared) << row.mode;
        undo.records[0]->Undo(nullptr);
        EXPECT_TRUE(element.IsSelected()) << row.mode;
        undo.records[0]->Redo(nullptr);
        EXPECT_FALSE(element.IsSelected()) << row.mode;
        // Nothing selected: nothing to record.
        view->ClearSelectionWithUndo();
        EXPECT_EQ(undo.records.size(), 1u) << row.mode;
    }
}

TEST_F(View3DBasePickingTest, TheHoverSurvivesAChangeOfPickingTool)
{
    view->SetEditMode(20, true);
    Picker()->SetFocusElementId(42);
    view->SetEditMode(21, true);
    EXPECT_EQ(Picker()->GetFocusElementId(), 42u);
    view->RefreshPickingHover();
    EXPECT_EQ(Picker()->GetFocusElementId(), 0u);
}

namespace {

// A garment of a meshed 30 mm grid and a meshed 100 mm square (at z = 5,
// with an outline) in a cloth controller.
class GarmentPickTest : public View3DBasePickingTest {
protected:
    void SetUp() override
    {
        View3DBasePickingTest::SetUp();
        QuilvanixTest::AddTestFabric();
        left = QuilvanixTest::MakeGrid(3, 3, 10.0f, [](float u, float v) { return vec3(u, v, 0.0f); });
        // A pattern with an outline, so that it can be selected.
        right = std::make_unique<Pattern>(QuilvanixTest::kSquare);
        QuilvanixTest::GiveSquareMesh(*right);
        items.GetPatterns().push_back(left.get());
        items.GetPatterns().push_back(right.get());
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        Library::GetInstance()->SetClothController(cloth.get());
        camera.LookAt(vec3(50, 50, 1000), vec3(50, 50, 0), vec3(0, 1, 0));
    }
    void TearDown() override
    {
        root.DetachSceneObjects();
        Library::GetInstance()->SetClothController(nullptr);
        cloth.reset();
        View3DBasePickingTest::TearDown();
    }
    // The window point over a world point.
    static void Over(const Camera& camera, const vec3& world, int& x, int& y)
    {
        const vec2 window = camera.ProjectToWindow(world);
        x = static_cast<int>(window.x);
        y = camera.GetViewportHeight() - static_cast<int>(window.y);
    }

    std::unique_ptr<Pattern> left;
    std::unique_ptr<Pattern> right;
    ClothItems items;
    std::unique_ptr<ClothController> cloth;
};

} // namespace

TEST_F(GarmentPickTest, APatternPickSelectsThePatternUnderThePoint)
{
    MatShape* rightShape = cloth->BuildPatternShape(right.get());
    ASSERT_NE(rightShape, nullptr);
    root.AddSceneObject(rightShape);
    view->SetEditMode(20, true);
    int x = 0;
    int y = 0;
    Over(camera, vec3(55, 15, 5), x, y);
    EXPECT_EQ(view->PickPatternAt(x, y), right.get());
    EXPECT_TRUE(right->IsSelected());
    ASSERT_EQ(undo.records.size(), 1u);
    // The same pick again records nothing more; a pick beside the cloth
    // finds nothing.
    EXPECT_EQ(view->PickPatternAt(x, y), right.get());
    EXPECT_EQ(undo.records.size(), 1u);
    Over(camera, vec3(150, 15, 5), x, y);
    EXPECT_EQ(view->PickPatternAt(x, y), nullptr);
    undo.records[0]->Undo(nullptr);
    EXPECT_FALSE(right->IsSelected());
}

// The hover stays on a visible pattern of the garment, else moves to the
// first visible one, else is gone.
TEST_F(GarmentPickTest, TheHoverKeepsToAVisiblePatternOfTheGarment)
{
    view->SetEditMode(20, true);
    Picker()->SetFocusElementId(right->GetID());
    view->RefreshHover();
    EXPECT_EQ(Picker()->GetFocusElementId(), right->GetID());
    right->SetVisible(false);
    view->RefreshHover();
    EXPECT_EQ(Picker()->GetFocusElementId(), left->GetID());
    left->SetVisible(false);
    view->RefreshHover();
    EXPECT_EQ(Picker()->GetFocusElementId(), 0u);
    left->SetVisible(true);
    right->SetVisible(true);
    // Without a garment nothing changes.
    Picker()->SetFocusElementId(99);
    Library::GetInstance()->SetClothController(nullptr);
    view->RefreshHover();
    EXPECT_EQ(Picker()->GetFocusElementId(), 99u);
}
