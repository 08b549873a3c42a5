// The 3D tools' picking mixin: what lies under the mouse, and the focus.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/Joint.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

using namespace Quilvane;

namespace {

// A square of 100 mm across centred on the view axis at depth z, as two
// triangles facing the camera.
std::unique_ptr<MatShape> Square(float z)
{
    return std::make_unique<MatShape>(
        std::vector<vec3>{vec3(-50, -50, z), vec3(50, -50, z), vec3(50, 50, z), vec3(-50, 50, z)},
        std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
}

class AvatarWindowPickingBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        camera.SetViewportSize(0, 0, 800, 600);
        camera.LookAt(vec3(0, 0, 1000), vec3(0, 0, 0), vec3(0, 1, 0));
    }
    // Pixels from the view centre to the square's edge (50 mm at 1000 mm).
    int EdgePixels() const
    {
        const vec2 edge = camera.ProjectToWindow(vec3(50, 0, 0));
        return static_cast<int>(edge.x) - 400;
    }
    Element* Pick(int x, int y, unsigned kinds, int box = 12, bool skipSelected = false)
    {
        return picker.PickElement(x, y, kinds, false, false, skipSelected, box, box, &camera);
    }

    Camera camera;
    std::unique_ptr<MatShape> near = Square(100);
    std::unique_ptr<MatShape> far = Square(0);
    Transformer3D root;
    AvatarWindowPickingBase picker{&root};
};

} // namespace

TEST_F(AvatarWindowPickingBaseTest, TheNearestVisibleMeshOfTheKindsWins)
{
    root.AddSceneObject(far.get());
    root.AddSceneObject(near.get());
    MatMesh* nearMesh = near->GetMatMeshAt(0);
    MatMesh* farMesh = far->GetMatMeshAt(0);
    EXPECT_EQ(Pick(400, 300, PickKindSceneProps), nearMesh);
    ASSERT_TRUE(picker.HasPickPoint());
    EXPECT_NEAR(picker.GetPickPoint().z, 100.0f, 1e-2f);
    // Kinds that hold no such mesh find nothing and forget the point.
    EXPECT_EQ(Pick(400, 300, PickKindPatterns | PickKindAvatar), nullptr);
    EXPECT_FALSE(picker.HasPickPoint());
    // A hidden or a selected mesh (with skipSelected) lets the one behind
    // win.
    near->SetVisible(false);
    EXPECT_EQ(Pick(400, 300, PickKindSceneProps), farMesh);
    near->SetVisible(true);
    nearMesh->Select();
    EXPECT_EQ(Pick(400, 300, PickKindSceneProps, 12, true), farMesh);
    EXPECT_EQ(Pick(400, 300, PickKindSceneProps, 12, false), nearMesh);
    nearMesh->Deselect();
    // A hidden node hides what hangs below it.
    root.SetVisible(false);
    EXPECT_EQ(Pick(400, 300, PickKindSceneProps), nullptr);
    root.SetVisible(true);
    // No camera, no pick.
    EXPECT_EQ(picker.PickElement(400, 300, PickKindSceneProps, false, false, false, 12, 12, nullptr), nullptr);
}

TEST_F(AvatarWindowPickingBaseTest, ThePickBoxCatchesAMeshBesideTheCursor)
{
    root.AddSceneObject(far.get());
    const int outside = 400 + EdgePixels() + 4;
    EXPECT_EQ(Pick(outside, 300, PickKindSceneProps, 0), nullptr);
    EXPECT_EQ(Pick(outside, 300, PickKindSceneProps, 12), far->GetMatMeshAt(0));
    EXPECT_EQ(Pick(outside + 10, 300, PickKindSceneProps, 12), nullptr);
}

TEST_F(AvatarWindowPickingBaseTest, MeshesFollowTheirNodesPlacement)
{
    Transformer3D moved;
    moved.SetLocalMatrix(Mat4Translation(vec3(300, 0, 0)));
    root.AddChild(&moved);
    root.UpdateWorldTransform();
    moved.AddSceneObject(far.get());
    EXPECT_EQ(Pick(400, 300, PickKindSceneProps), nullptr);
    const vec2 shifted = camera.ProjectToWindow(vec3(300, 0, 0));
    EXPECT_EQ(Pick(static_cast<int>(shifted.x), 300, PickKindSceneProps), far->GetMatMeshAt(0));
    moved.DetachSceneObjects();
    moved.DetachFromParent();
}

TEST_F(AvatarWindowPickingBaseTest, TheFocusNamesItsElementByIdAndForgetsIt)
{
    auto element = std::make_unique<Element>();
    picker.SetFocusPoint(vec3(1, 2, 3), vec3(0, 0, 1));
    picker.SetFocusElementId(element->GetID());
    EXPECT_EQ(picker.GetFocusElement(), element.get());
    picker.ClearPickHover();
    EXPECT_EQ(picker.GetFocusElementId(), 0u);
    EXPECT_EQ(picker.GetFocusPoint().x, 0.0f);
    // The normal stays.
    EXPECT_EQ(picker.GetFocusNormal().z, 1.0f);
    picker.SetFocusElementId(element->GetID());
    element.reset();
    EXPECT_EQ(picker.GetFocusElement(), nullptr);
    // Without an element the hover refresh puts the focus at the origin.
    picker.SetFocusPoint(vec3(5, 5, 5), vec3(0, 1, 0));
    picker.UpdateHover();
    EXPECT_EQ(picker.GetFocusPoint().x, 0.0f);
    EXPECT_EQ(picker.GetFocusNormal().z, 1.0f);
}

// The focus on a render mesh follows its picked point; the grain-line and
// texture modes leave the focus at the origin.
TEST_F(AvatarWindowPickingBaseTest, TheHoverRefreshFollowsTheMeshsPickedPoint)
{
    Library* library = Library::GetInstance();
    MatMesh* mesh = near->GetMatMeshAt(0);
    mesh->SetPicked(vec3(10, 20, 100), 0, vec2(0.25f, 0.25f), 0);
    picker.SetFocusElementId(mesh->GetID());
    for (const int mode : {0, 8, 9, 50}) {
        library->SetCurrent3DTool(mode);
        picker.UpdateHover();
        const bool placed = mode == 0;
        EXPECT_NEAR(picker.GetFocusPoint().z, placed ? 100.0f : 0.0f, 1e-4f) << mode;
        EXPECT_NEAR(std::fabs(picker.GetFocusNormal().z), 1.0f, 1e-5f) << mode;
    }
    library->SetCurrent3DTool(0);
}

// While the avatar shows its joints, a joint under the mouse wins over a
// nearer mesh; hidden joints, or kinds without joints, leave the mesh.
TEST_F(AvatarWindowPickingBaseTest, AShownJointWinsOverANearerMesh)
{
    Avatar avatar;
    Library::GetInstance()->SetAvatar(&avatar);
    auto* body = new AvatarRoot();
    avatar.AddAvatarRoot(body);
    auto* joint = new Joint();
    joint->SetLocalMatrix(Mat4Translation(vec3(0, 0, -100)));
    body->AddChild(joint);
    avatar.GetAvatarContainer()->UpdateWorldTransform();
    root.AddSceneObject(near.get());
    struct Row {
        bool shown;
        unsigned kinds;
        bool jointWins;
    };
    for (const Row row : {Row{true, 0x504u, true}, Row{false, 0x504u, false}, Row{true, 0x404u, false}}) {
        SCOPED_TRACE(row.kinds);
        avatar.SetShowJoint(row.shown);
        Element* hit = Pick(400 + 3, 300 - 3, row.kinds);
        EXPECT_EQ(hit, row.jointWins ? static_cast<Element*>(joint) : near->GetMatMeshAt(0));
    }
    // Beyond the pick box of the joint the mesh is hit.
    avatar.SetShowJoint(true);
    EXPECT_EQ(Pick(400 + 20, 300, 0x504u), near->GetMatMeshAt(0));
    root.DetachSceneObjects();
    Library::GetInstance()->SetAvatar(nullptr);
    avatar.Clear();
}

// In the grain-line modes a print under the mouse wins over a nearer mesh;
// elsewhere the nearer one wins.
TEST_F(AvatarWindowPickingBaseTest, InTheGrainLineModesAPrintWinsOverANearerMesh)
{
    Library* library = Library::GetInstance();
    // The far square's geometry drawn as a print.
    IndexedMesh* geometry = far->GetMatMeshAt(0)->GetIndexedMesh();
    far->ClearMatMeshes();
    MatMesh* print = CreateMatMesh(MAT_MESH_PRINT_OVERLAY, far.get(), geometry, nullptr);
    far->AddMatMesh(print);
    root.AddSceneObject(far.get());
    root.AddSceneObject(near.get());
    for (const int mode : {0, 8, 50, 9}) {
        library->SetCurrent3DTool(mode);
        const bool printWins = mode == 8 || mode == 50;
        EXPECT_EQ(Pick(400, 300, PickKindPatterns | PickKindSceneProps), printWins ? print : near->GetMatMeshAt(0))
            << mode;
    }
    library->SetCurrent3DTool(0);
    root.DetachSceneObjects();
}

namespace {

class PlacedElement : public Element {
public:
    vec3 GetCenter() const override { return vec3(30, 40, 50); }
};

} // namespace

// The focus on an element that is neither a mesh, a pattern nor a pin lies
// at the centre of what moves with it: the origin while nothing does.
TEST_F(AvatarWindowPickingBaseTest, TheFocusOnAnotherElementIsTheCentreOfWhatMovesWithIt)
{
    PlacedElement element;
    picker.SetFocusElementId(element.GetID());
    picker.UpdateHover();
    EXPECT_EQ(Vec3Length(picker.GetFocusPoint()), 0.0f);
    element.Select();
    picker.UpdateHover();
    EXPECT_NEAR(Vec3Length(picker.GetFocusPoint() - vec3(30, 40, 50)), 0.0f, 1e-4f);
    EXPECT_EQ(picker.GetFocusNormal().z, 1.0f);
    element.Deselect();
}
