// The main window's avatar commands: activation, hiding, showing all,
// resetting joints and moving everything back to the origin.
#include <gtest/gtest.h>

#include <QAction>

#include "Quilvanix.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "support/RecordAvatar.h"
#include "support/TestEnvironment.h"
#include "support/WarningCapture.h"
#include "support/widgets/WindowScene.h"

using namespace Quilvane;

namespace {

// Runs the avatar slots of a real window on small record avatars and checks the visibility flags,
// matrices and action texts they leave behind. Add gives an avatar to the window's avatar manager
// and returns plain pointers into it, which own nothing. Select then replaces the selection, which
// the slots read from the shared Library and not from the window. Because that selection outlives
// a window, it is cleared after each test.
struct PlacedAvatar {
    AvatarRoot* root;
    Joint* pelvis;
    MatShape* shape;
    SkinController* skin;
};

// A window whose scene holds record avatars, owned by its avatar manager.
class QuilvanixAvatarCommands : public ::testing::Test {
protected:
    PlacedAvatar Add()
    {
        QuilvanixTest::RecordAvatar made;
        PlacedAvatar placed{made.root, made.joints.front(), made.shape, made.skin};
        // The manager takes the root over, so the local record lets go of it before it is
        // destroyed on return. The pointers in placed stay valid for the test.
        made.root = nullptr;
        installed.avatars.AddAvatarRoot(placed.root);
        Transformer3D* container = installed.avatars.GetAvatarContainer();
        // All avatars share one container. The first Add hangs it into the scene; a later Add
        // finds its parent set and must not add it a second time.
        if (container->GetParent() == nullptr)
            window.Get3DSceneGraph()->GetSimulationRoot()->AddChild(container);
        return placed;
    }
    void Select(std::initializer_list<Element*> elements)
    {
        // Starting from an empty selection makes the given order the whole selection order, which
        // the tests about the first selected avatar rely on.
        Library::GetInstance()->ClearSelection();
        for (Element* element : elements)
            element->Select();
    }
    // Runs while window and installed still exist, so the Library keeps no pointer to an element
    // that goes with them.
    void TearDown() override { Library::GetInstance()->ClearSelection(); }

    Quilvanix window;
    // Declared after window because it is built from it; it is therefore also destroyed first.
    QuilvanixTest::WindowAvatars installed{window};
};

vec3 Translation(const mat4& m)
{
    // Elements 12 to 14 hold the translation, so the matrix of Mat4Translation(vec3(10, 900, 0))
    // gives x = 10 back.
    return vec3(m[12], m[13], m[14]);
}

} // namespace

TEST_F(QuilvanixAvatarCommands, ActivationFollowsTheFirstSelectedAvatarAndNamesTheStep)
{
    const PlacedAvatar first = Add();
    const PlacedAvatar second = Add();
    // The states differ on purpose: the first is off, so both go on, and then the first is on, so
    // both go off. Flipping each avatar by itself would leave them different.
    first.skin->SetActive(false);
    second.skin->SetActive(true);
    Select({first.root, second.root});
    QAction action(QStringLiteral("Avatar"));
    // The slot can reach this local action only as the sender of the signal, so a direct call
    // could not rename it.
    QObject::connect(&action, SIGNAL(triggered()), &window, SLOT(OnActivateAvatar()));

    action.trigger();
    EXPECT_EQ(action.text(), QStringLiteral("Activate Avatar"));
    EXPECT_TRUE(first.skin->IsActive());
    EXPECT_TRUE(second.skin->IsActive());
    EXPECT_EQ(first.shape->GetMeshDisplayState(), 0u);

    action.trigger();
    EXPECT_EQ(action.text(), QStringLiteral("Deactivate Avatar"));
    EXPECT_FALSE(first.skin->IsActive());
    EXPECT_FALSE(second.skin->IsActive());
    EXPECT_EQ(second.shape->GetMeshDisplayState(), 1u);
    EXPECT_EQ(Library::GetInstance()->GetCurrentAction(), 0);
}

TEST_F(QuilvanixAvatarCommands, HidingAnAvatarNamedTwiceHidesItAndItsMeshesOnce)
{
    const PlacedAvatar hidden = Add();
    const PlacedAvatar kept = Add();
    ASSERT_NE(window.action_AvatarHide, nullptr);
    window.action_AvatarHide->setCheckable(true);
    window.action_AvatarHide->setChecked(true);
    MatMesh* mesh = hidden.shape->GetMatMeshes().front();
    ASSERT_NE(mesh, nullptr);
    // The mesh belongs to hidden.root, so both entries lead to the same avatar. Handling it twice
    // would undo a flip of its visibility.
    Select({mesh, hidden.root});
    ASSERT_EQ(Quilvanix::CollectSelectedAvatarsOnce(), std::vector<AvatarRoot*>{hidden.root});

    window.OnHideAvatar();
    EXPECT_FALSE(hidden.root->IsVisible());
    EXPECT_FALSE(hidden.shape->IsVisible());
    EXPECT_TRUE(kept.root->IsVisible());
    // Not every avatar is visible any more.
    EXPECT_FALSE(window.action_AvatarHide->isChecked());
}

TEST_F(QuilvanixAvatarCommands, ShowAllHidesAllWhenAllAreVisibleAndShowsAllWhenOneIsHidden)
{
    const PlacedAvatar a = Add();
    const PlacedAvatar b = Add();
    ASSERT_NE(window.action_AvatarHide, nullptr);
    window.action_AvatarHide->setCheckable(true);

    window.OnShowAllAvatars();
    EXPECT_FALSE(a.root->IsVisible());
    EXPECT_FALSE(b.root->IsVisible());
    EXPECT_FALSE(window.action_AvatarHide->isChecked());

    // Now a is visible and b hidden. One hidden avatar is enough to show all; a flip per avatar
    // would hide a again.
    a.root->SetVisible(true);
    window.OnShowAllAvatars();
    EXPECT_TRUE(a.root->IsVisible());
    EXPECT_TRUE(b.root->IsVisible());
    EXPECT_TRUE(b.shape->IsVisible());
    EXPECT_TRUE(window.action_AvatarHide->isChecked());
}

TEST_F(QuilvanixAvatarCommands, ResetJointsReturnsToTheRestPoseAndSkipsADamagedRestSkeleton)
{
    const PlacedAvatar posed = Add();
    const PlacedAvatar damaged = Add();
    for (const PlacedAvatar& avatar : {posed, damaged}) {
        // The pose must be stored before the pelvis moves, or the reset would return to x = 10
        // instead of 0.
        avatar.root->StoreResetPose();
        avatar.pelvis->SetLocalMatrix(Mat4Translation(vec3(10.0f, 900.0f, 0.0f)));
    }
    // A rest skeleton read from a file with a transformer more than the tree.
    ASSERT_NE(damaged.root->GetResetPoseCopy(), nullptr);
    damaged.root->GetResetPoseCopy()->AddChild(new Transformer3D(QStringLiteral("extra")));
    Select({posed.root, damaged.root});
    QuilvanixTest::WarningCapture warnings;

    window.OnResetJoint();
    EXPECT_EQ(Translation(posed.pelvis->GetLocalMatrix()).x, 0.0f);
    // The damaged avatar keeps its moved pose and only a warning tells of it, while the intact one
    // in the same selection is still reset.
    EXPECT_EQ(Translation(damaged.pelvis->GetLocalMatrix()).x, 10.0f);
    EXPECT_TRUE(warnings.Contains(QStringLiteral("rest skeleton")));
}

TEST_F(QuilvanixAvatarCommands, MovingBringsTheFirstSelectedAvatarToTheOriginAndEveryAvatarAlong)
{
    const PlacedAvatar selected = Add();
    const PlacedAvatar other = Add();
    selected.pelvis->SetLocalMatrix(Mat4Translation(vec3(120.0f, 950.0f, -40.0f)));
    other.pelvis->SetLocalMatrix(Mat4Translation(vec3(500.0f, 900.0f, 200.0f)));
    // Brings the world matrices in line with the local ones just set, so the command starts from
    // these positions.
    for (const PlacedAvatar& avatar : {selected, other})
        avatar.root->UpdateWorldMatrix();
    Select({selected.root});

    // The selected pelvis at (120, 950, -40) gives the shift (-120, 0, 40); height is left alone.
    // The same shift takes the other from (500, 900, 200) to (380, 900, 240).
    window.OnMoveAvatarsAndGarments();
    const vec3 moved = selected.pelvis->GetWorldPosition();
    EXPECT_FLOAT_EQ(moved.x, 0.0f);
    EXPECT_FLOAT_EQ(moved.y, 950.0f);
    EXPECT_FLOAT_EQ(moved.z, 0.0f);
    const vec3 along = other.pelvis->GetWorldPosition();
    EXPECT_FLOAT_EQ(along.x, 380.0f);
    EXPECT_FLOAT_EQ(along.y, 900.0f);
    EXPECT_FLOAT_EQ(along.z, 240.0f);

    // Without a selected avatar nothing moves.
    Library::GetInstance()->ClearSelection();
    window.OnMoveAvatarsAndGarments();
    EXPECT_FLOAT_EQ(other.pelvis->GetWorldPosition().x, 380.0f);
}
