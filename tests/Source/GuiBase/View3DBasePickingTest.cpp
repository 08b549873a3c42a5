// The 3D view's picks at a window point and its selection clearing, each
// recorded as an undo step only when the selection changed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/GuiBase/View3DBase.h"
#include "Source/Ingredient/Camera.h"
#include "Source/Ingredient/Element.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/MatMesh.h"
#include "Source/Ingredient/MatShape.h"
#include "Source/Ingredient/Shape.h"
#include "Source/Ingredient/Transformer3D.h"
#include "Source/PatternEditor/UnReSelection.h"
#include "support/RecordingUndoStack.h"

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
