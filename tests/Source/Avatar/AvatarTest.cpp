#include <memory>
#include <vector>

#include <QSettings>
#include <gtest/gtest.h>

#include "Simulation/MatrixMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/MatMesh.h"
#include "Source/Ingredient/MatShape.h"
#include "support/CapsuleBody.h"

using namespace Quilvane;
using QuilvanixTest::CapsuleBody;

namespace {

class AvatarTest : public ::testing::Test {
protected:
    void SetUp() override { Library::GetInstance()->SetAvatar(&avatar); }
    void TearDown() override
    {
        Library::GetInstance()->SetAvatar(nullptr);
        avatar.Clear();
        bodies.clear();
        SetAvatarReferenceHook(nullptr);
        SetMatShapeDisplayHook(nullptr);
    }

    // A leg body moved by offset along x, handed to the manager.
    AvatarRoot* AddBody(float offset)
    {
        bodies.push_back(std::make_unique<CapsuleBody>());
        CapsuleBody& body = *bodies.back();
        body.root->SetLocalMatrix(Mat4Translation(vec3(offset, 0, 0)));
        body.skin->ForceUpdate();
        avatar.AddAvatarRoot(body.ReleaseRoot());
        return body.root;
    }

    Avatar avatar;
    std::vector<std::unique_ptr<CapsuleBody>> bodies;
};

TEST_F(AvatarTest, EmptyManagerAnswersNothing)
{
    EXPECT_EQ(avatar.GetLastAvatarRoot(), nullptr);
    EXPECT_EQ(avatar.GetAvatarRootAt(0), nullptr);
    EXPECT_EQ(avatar.FindNearestAvatarRoot(vec3(0, 0, 0)), nullptr);
    EXPECT_EQ(avatar.GetLastSkinController(), nullptr);
    const vec3 centre = avatar.GetSkinCenter();
    EXPECT_EQ(centre.x, 0.0f);
    EXPECT_EQ(centre.y, 0.0f);
    avatar.RefreshJointList();
    EXPECT_TRUE(avatar.GetJointList().empty());
    EXPECT_TRUE(avatar.ShowAvatarTape);
    EXPECT_EQ(avatar.DisplayMode, 1);
}

TEST_F(AvatarTest, FindsTheAvatarOfAnElement)
{
    AvatarRoot* first = AddBody(-500.0f);
    AvatarRoot* second = AddBody(500.0f);
    EXPECT_EQ(avatar.GetLastAvatarRoot(), second);
    EXPECT_EQ(avatar.GetAvatarRootAt(0), first);
    EXPECT_TRUE(avatar.IsAvatarRoot(first));
    EXPECT_FALSE(avatar.IsAvatarRoot(bodies[0]->hip));
    EXPECT_EQ(avatar.FindAvatarRootOfTransformer(bodies[1]->knee), second);
    EXPECT_EQ(avatar.FindAvatarRootOfSkinController(bodies[0]->skin.get()), first);
    EXPECT_EQ(avatar.GetLastSkinController(), bodies[1]->skin.get());
    EXPECT_EQ(avatar.FindSkinControllerByVertexCount(bodies[0]->skin->uiVertexCount), bodies[0]->skin.get());
    EXPECT_EQ(avatar.FindSkinControllerByVertexCount(3), nullptr);
    avatar.RefreshJointList();
    EXPECT_EQ(avatar.GetJointList().size(), 6u);

    // Nearest by the reference (pelvis) joint; a tie keeps the first.
    SetAvatarReferenceHook([this](const Transformer3D* root) -> const Transformer3D* {
        return root == bodies[0]->root ? bodies[0]->hip : bodies[1]->hip;
    });
    EXPECT_EQ(avatar.FindNearestAvatarRoot(vec3(400, 900, 0)), second);
    EXPECT_EQ(avatar.FindNearestAvatarRoot(vec3(0, 900, 0)), first);
    // The installed hook answers each root's own pelvis.
    InstallAvatarReferenceHook();
    first->FindPelvis();
    second->FindPelvis();
    EXPECT_EQ(avatar.FindNearestAvatarRoot(vec3(400, 900, 0)), second);
    std::vector<int> ids;
    avatar.CollectReferencedTransformerIDs(ids);
    EXPECT_EQ(ids,
              (std::vector<int>{static_cast<int>(bodies[0]->hip->GetID()), static_cast<int>(bodies[1]->hip->GetID())}));

    // The skins' boxes span both bodies.
    const vec3 centre = avatar.GetSkinCenter();
    EXPECT_FLOAT_EQ(centre.x, 0.0f);
    EXPECT_FLOAT_EQ(centre.y, 505.0f);
}

TEST_F(AvatarTest, SelectedJointAndBodyMeshNameTheAvatarTwice)
{
    AddBody(0.0f);
    AvatarRoot* second = AddBody(300.0f);
    CapsuleBody& body = *bodies[1];
    auto* matShape = new MatShape;
    matShape->SetShape(body.shape.get());
    auto* mesh = new MatMesh(matShape, body.shape->GetIndexedMeshes()[0]);
    matShape->AddMatMesh(mesh);
    body.hip->AddSceneObject(matShape);
    body.knee->Select();
    mesh->Select();
    std::vector<AvatarRoot*> roots;
    avatar.CollectSelectedAvatarRoots(roots);
    EXPECT_EQ(roots, (std::vector<AvatarRoot*>{second, second}));
    std::vector<SkinController*> skins;
    avatar.CollectSelectedSkinControllers(skins);
    EXPECT_EQ(skins, std::vector<SkinController*>{body.skin.get()});
    std::vector<int> ids{7};
    avatar.CollectReferencedTransformerIDs(ids);
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[1], static_cast<int>(second->GetID()));
    body.knee->Deselect();
    mesh->Deselect();
    body.hip->RemoveSceneObject(matShape);
    matShape->SetShape(nullptr);
    delete matShape;
}

TEST_F(AvatarTest, DeletingAvatarsMovesTheCurrentOne)
{
    AvatarRoot* first = AddBody(0.0f);
    AvatarRoot* second = AddBody(100.0f);
    avatar.SetCurrentAvatarRoot(first);
    avatar.DeleteAvatars({first});
    EXPECT_EQ(avatar.GetCurrentAvatarRoot(), second);
    EXPECT_EQ(avatar.GetRemovedAvatarRoots(), std::vector<AvatarRoot*>{first});
    EXPECT_NE(avatar.GetAvatarContainer(), nullptr);

    avatar.DeleteAvatars({second});
    EXPECT_EQ(avatar.GetCurrentAvatarRoot(), nullptr);
    EXPECT_EQ(avatar.GetAvatarContainer(), nullptr);
    EXPECT_EQ(avatar.GetRemovedAvatarRoots().size(), 2u);
    // The removed avatars are deleted by Clear (TearDown), skins detached
    // by then.
}

TEST_F(AvatarTest, DisplaySwitchesReachWhatDraws)
{
    // Without an avatar the switch is only stored.
    avatar.SetShowJoint(true);
    EXPECT_FALSE(avatar.IsShowJoint(true));
    EXPECT_TRUE(avatar.IsShowJoint(false));

    AddBody(0.0f);
    AvatarDisplayState state;
    state.ShowJoint = true;
    state.DisplayMode = 4;
    std::vector<std::pair<bool, bool>> modes;
    SetMatShapeDisplayHook([&](MatShape*, bool filled, bool textured) { modes.push_back({filled, textured}); });
    auto* matShape = new MatShape;
    bodies[0]->hip->AddSceneObject(matShape);
    avatar.ApplyDisplayState(state);
    EXPECT_TRUE(avatar.IsShowJoint(true));
    EXPECT_EQ(avatar.DisplayMode, 4);
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0], std::make_pair(false, false));
    for (int mode : {1, 2, 0}) {
        modes.clear();
        avatar.SetDisplayMode(mode);
        EXPECT_EQ(modes[0], std::make_pair(mode != 0, mode == 1)) << mode;
    }
    bodies[0]->hip->RemoveSceneObject(matShape);
    delete matShape;
}

TEST_F(AvatarTest, DisplayStateSettingsKeepAbsentKeys)
{
    {
        QSettings settings;
        settings.remove(QStringLiteral("Status"));
        settings.setValue(QStringLiteral("Status/Avatar Display State/DisplayMode"), 4);
    }
    AvatarDisplayState state;
    state.LoadSettings();
    EXPECT_EQ(state.DisplayMode, 4);
    EXPECT_TRUE(state.ShowAvatarTape);
    EXPECT_FALSE(state.ShowJoint);
    QSettings().remove(QStringLiteral("Status"));
}

} // namespace
