/*
 * Exercises avatar root behaviour around the sizing solve: defaults, choice of main skin and
 * pelvis, moving and resetting the pose, stored pose copies, the character module and cloth
 * colliders, with a short check of scene props at the end. Small local doubles count calls or
 * record pointers, so the tests can see what the root tells its collaborators. The module maker
 * and the cloth controller are shared beyond a single test, so the tests that set them put them
 * back to null before finishing.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "support/RecordAvatar.h"
#include "support/SizedAvatar.h"

using namespace Quilvane;
using QuilvanixTest::CountedSkin;
using QuilvanixTest::SizedAvatar;

TEST(AvatarRoot, StartsWithItsDefaultsAndMeasureDefinitions)
{
    AvatarRoot root(QStringLiteral("A"));
    EXPECT_EQ(root.GetAvatarID(), "NULL");
    EXPECT_EQ(root.GetMeshFilePath(), "NULL");
    EXPECT_EQ(root.GetRightShoeFilePath(), "NULL");
    EXPECT_TRUE(root.IsUseOldPose());
    // No pelvis has been looked for yet, hence -1. FindPelvis later stores a joint's ID, or the
    // root's own ID if there are no joints.
    EXPECT_EQ(root.GetPelvisID(), -1);
    EXPECT_EQ(root.GetLoadedID(), -1);
    EXPECT_EQ(root.GetSmoothLevel(), 1u);
    EXPECT_EQ(root.GetSkinController(), nullptr);
    EXPECT_FLOAT_EQ(root.GetScale(), 1.0f);
    EXPECT_EQ(root.GetToY(), 1);
    ASSERT_EQ(root.GetLengthMeasures().size(), 11u);
    ASSERT_EQ(root.GetFatnessMeasures().size(), 17u);
    EXPECT_EQ(root.GetLengthMeasures()[6].qsName, "Shoulder Width");
    EXPECT_FLOAT_EQ(root.GetLengthMeasures()[10].fMax, 350.0f);
    EXPECT_EQ(root.GetFatnessMeasures()[5].qsName, "Waist");
    float lo = 0.0f, hi = 0.0f;
    root.GetHeightRange(lo, hi);
    EXPECT_FLOAT_EQ(lo, 1320.0f);
    EXPECT_FLOAT_EQ(hi, 2110.0f);
    // Without a main skin the centre is the origin.
    EXPECT_FLOAT_EQ(root.GetCentre().y, 0.0f);
}

TEST(AvatarRoot, MainSkinIsTheFirstWithMostJointsElseTheFirstWithVertices)
{
    // The search learns joint and vertex counts through the installed queries, so they have to be
    // in place before it runs.
    QuilvanixTest::InstallCountedSkinQueries();
    struct Case {
        const char* what;
        std::vector<std::pair<unsigned, unsigned>> skins; // joints, vertices
        // Index into skins of the expected choice, or -1 when no skin qualifies.
        int chosen;
    };
    const Case cases[] = {
        {"no joints: the first with vertices, though a later has more", {{0, 0}, {0, 5}, {0, 9}}, 1},
        {"equal joint counts: the first", {{3, 10}, {3, 20}}, 0},
        {"a later jointed skin beats a vertex-only one", {{0, 50}, {2, 1}}, 1},
        {"no vertices and no joints: none", {{0, 0}}, -1},
    };
    for (const Case& c : cases) {
        AvatarRoot root;
        std::vector<std::unique_ptr<CountedSkin>> skins;
        for (auto [joints, vertices] : c.skins) {
            // The vector owns the skins while the nodes made below go to the root, which holds
            // them as children.
            skins.push_back(std::make_unique<CountedSkin>(joints, vertices, 0));
            auto* node = new Transformer3D();
            root.AddChild(node);
            node->AddController(skins.back().get());
        }
        EXPECT_EQ(root.FindMainSkinController(), c.chosen >= 0) << c.what;
        EXPECT_EQ(root.GetSkinController(), c.chosen >= 0 ? skins[static_cast<size_t>(c.chosen)].get() : nullptr)
            << c.what;
        // The nodes still point at the skins, so they are deleted while the skins exist. The
        // vector is destroyed before the root at the end of the pass.
        root.DeleteChildren();
    }
}

TEST(AvatarRoot, PelvisIsTheFirstJointOrTheRootItself)
{
    SizedAvatar avatar(0, 0);
    // The pelvis is stored as a signed ID, so that -1 can mean none, and the joint's ID is cast to
    // match.
    EXPECT_EQ(avatar.root->GetPelvisID(), static_cast<int32_t>(avatar.joints[0]->GetID()));
    EXPECT_EQ(avatar.root->GetReferencedTransformer3D(), avatar.joints[0]);
    // Selecting the avatar selects its skeleton root (nothing linked to it
    // was selected before).
    EXPECT_FALSE(avatar.root->SelectUnlessLinkedSelected());
    EXPECT_TRUE(avatar.joints[0]->IsSelected());
    avatar.root->Deselect();
    EXPECT_FALSE(avatar.joints[0]->IsSelected());
    // The centre is that of the main skin's box.
    EXPECT_FLOAT_EQ(avatar.root->GetCentre().y, 850.0f);

    // With no joints there is nothing to select but the root, and FindPelvis falls back to the
    // root's own ID.
    AvatarRoot bare;
    EXPECT_FALSE(bare.SelectUnlessLinkedSelected());
    bare.FindPelvis();
    EXPECT_EQ(bare.GetPelvisID(), static_cast<int32_t>(bare.GetID()));
}

TEST(AvatarRoot, ExportSwitchReachesAccessoriesAndMoveShiftsThePelvis)
{
    SizedAvatar avatar(0, 0);
    auto* hair = new Transformer3D(QStringLiteral("hair"));
    // As an accessory below joint 2, the hair must still follow the export switch, but must be
    // left out of the pose copies checked further down.
    hair->SetAccessory(true);
    avatar.joints[2]->AddChild(hair);
    avatar.root->SetEnableExportOBJ(false);
    EXPECT_FALSE(hair->IsExportOBJEnabled());
    EXPECT_FALSE(avatar.joints[1]->IsExportOBJEnabled());

    // A turned avatar root: the world offset reaches the pelvis as a world
    // move all the same.
    mat4 turn = Mat4Identity();
    // A quarter turn about y: local x points along world -z and local z along world x. A world
    // move of (10, 0, 0) must therefore become (0, 0, 10) in the root's frame; applied unconverted
    // it would show up as -10 in world z.
    turn[0] = 0.0f;
    turn[2] = -1.0f;
    turn[8] = 1.0f;
    turn[10] = 0.0f;
    avatar.root->SetLocalMatrix(turn);
    // Brings the world matrices up to date with the turn, since the position read next is a world
    // position.
    avatar.root->UpdateWorldMatrix();
    const vec3 before = avatar.joints[0]->GetWorldPosition();
    // Passing true also makes the moved pose the new reset pose. The later call with false leaves
    // that pose alone, which is why ResetPose returns to this place and not to the start.
    avatar.root->MoveAvatar(vec3(10.0f, 0.0f, 0.0f), true);
    const vec3 after = avatar.joints[0]->GetWorldPosition();
    EXPECT_NEAR(after.x - before.x, 10.0f, 1e-3f);
    EXPECT_NEAR(after.z - before.z, 0.0f, 1e-3f);

    // The moved pose is the reset pose: a later move is undone by a reset,
    // and the copy left the accessory out.
    ASSERT_NE(avatar.root->GetResetPoseCopy(), nullptr);
    std::vector<Transformer3D*> copied;
    avatar.root->GetResetPoseCopy()->CollectSubtree(copied);
    for (Transformer3D* node : copied)
        EXPECT_NE(node->GetName(), "hair");
    avatar.root->MoveAvatar(vec3(0.0f, 50.0f, 0.0f), false);
    avatar.root->ResetPose();
    EXPECT_NEAR(avatar.joints[0]->GetWorldPosition().y, after.y, 1e-3f);
    // The last joint is checked too, so that the reset is seen to hold down the chain and not just
    // at the pelvis.
    EXPECT_NEAR(avatar.joints[2]->GetWorldPosition().x, after.x, 1e-3f);
}

TEST(AvatarRoot, DefaultPoseCopyIsReplacedNotStacked)
{
    SizedAvatar avatar(0, 0);
    avatar.root->StoreDefaultPose();
    Transformer3D* first = avatar.root->GetDefaultPoseCopy();
    ASSERT_NE(first, nullptr);
    // A changed joint shows whether the second copy was taken afresh: a kept first copy would not
    // have the height of 400.
    avatar.joints[1]->SetLocalMatrix(Mat4Translation(vec3(0.0f, 400.0f, 0.0f)));
    avatar.root->StoreDefaultPose();
    std::vector<Transformer3D*> nodes;
    avatar.root->GetDefaultPoseCopy()->CollectSubtree(nodes);
    // The root, three joints and the skin's node.
    EXPECT_EQ(nodes.size(), 5u);
    // The subtree is collected parents first, one branch at a time: root, joint 0, then joint 1 at
    // index 2.
    EXPECT_FLOAT_EQ(nodes[2]->GetLocalPosition().y, 400.0f);
}

namespace {

// A character solver that drives the first joint only and counts what it
// is told.
struct CountingModule : AvatarCharacterModule {
    // The counters are pointers because the avatar owns the module and may drop it, while the test
    // still has to read the counts afterwards.
    CountingModule(bool ready, const Transformer3D* driven, int* notices, int* releases)
        : ready(ready)
        , driven(driven)
        , notices(notices)
        , releases(releases)
    {
    }
    bool IsReady() const override { return ready; }
    void Release() override { ++*releases; }
    void NotifyPoseChanged() override { ++*notices; }
    // Matches by identity, so exactly the one joint handed to the constructor counts as driven.
    bool DrivesJoint(const Transformer3D* joint) const override { return joint == driven; }
    bool ready;
    const Transformer3D* driven;
    int* notices;
    int* releases;
};

// Records the skins the cloth takes and lets go of.
struct CollidingCloth : Controller {
    // Duplicates are kept, so a skin added twice would show up in the comparison with a
    // one-element list. Removal erases every equal pointer.
    void AddCollider(Mesh* collider) override { colliders.push_back(collider); }
    void RemoveCollider(Mesh* collider) override { std::erase(colliders, collider); }
    std::vector<Mesh*> colliders;
};

} // namespace

TEST(AvatarRoot, TheCharacterModuleIsKeptOnlyWhenReadyAndHearsOfPoseChanges)
{
    QuilvanixTest::RecordAvatar avatar;
    int notices = 0;
    int releases = 0;
    // With no maker set, setup simply leaves the avatar without a module.
    avatar.root->SetupInverseKinematics();
    EXPECT_EQ(avatar.root->GetInverseKinematics(), nullptr);

    bool ready = false;
    // The lambda captures ready by reference, so changing the flag later affects the next module
    // without installing a new maker.
    SetAvatarCharacterModuleMaker(
        [&](AvatarRoot*) { return std::make_unique<CountingModule>(ready, avatar.joints[0], &notices, &releases); });
    avatar.root->SetupInverseKinematics();
    EXPECT_EQ(avatar.root->GetInverseKinematics(), nullptr);
    // A module that is not ready is released and dropped, which makes the first release.
    EXPECT_EQ(releases, 1);
    ready = true;
    avatar.root->SetupInverseKinematics();
    ASSERT_NE(avatar.root->GetInverseKinematics(), nullptr);
    EXPECT_TRUE(avatar.root->IsDrivenByInverseKinematics(avatar.joints[0]));
    EXPECT_FALSE(avatar.root->IsDrivenByInverseKinematics(avatar.joints[1]));
    avatar.root->MoveAvatar(vec3(0.0f, 10.0f, 0.0f), true);
    avatar.root->ResetPose();
    // One notice comes from MoveAvatar and one from ResetPose.
    EXPECT_EQ(notices, 2);
    // A new module replaces the old one, which is released first.
    avatar.root->SetupInverseKinematics();
    EXPECT_EQ(releases, 2);
    // The maker refers to locals of this test, so it must not stay installed after they are gone.
    SetAvatarCharacterModuleMaker(nullptr);
}

TEST(AvatarRoot, SkinsJoinAndLeaveTheClothAndRefreshWithTheJoints)
{
    // Declared before the avatar, so the cloth outlives it.
    CollidingCloth cloth;
    Library::GetInstance()->SetClothController(&cloth);
    QuilvanixTest::RecordAvatar avatar;
    avatar.root->AddSkinsToCloth();
    EXPECT_EQ(cloth.colliders, std::vector<Mesh*>{avatar.skin});

    // After a move and a refresh the skin sits at its new place.
    avatar.joints[0]->SetLocalMatrix(Mat4Translation(vec3(0.0f, 1000.0f, 0.0f)));
    // No separate world matrix update is made here; the refresh has to carry the joint's new local
    // matrix through to the skin's vertices.
    avatar.root->RefreshSkins();
    EXPECT_NEAR(avatar.skin->arrPosition[0].y, 1000.0f, 1e-3f);

    avatar.root->RemoveSkinsFromCloth();
    EXPECT_TRUE(cloth.colliders.empty());
    // The library would otherwise keep a pointer to a local object.
    Library::GetInstance()->SetClothController(nullptr);
}

TEST(SceneProp, ClearDeletesItsHierarchyAndTheMatrixIsTheLastNodes)
{
    SceneProp prop(7);
    // Clearing a prop that has no hierarchy yet must do no harm.
    prop.Clear();
    auto* top = new Transformer3D(QStringLiteral("prop"));
    auto* leaf = new Transformer3D(QStringLiteral("leaf"));
    leaf->SetLocalMatrix(Mat4Translation(vec3(1.0f, 2.0f, 3.0f)));
    top->AddChild(leaf);
    top->UpdateWorldMatrix();
    prop.SetTransformer(top);
    // The top node is at the origin and the leaf at y 2, so a 2 here shows that the matrix is the
    // leaf's.
    EXPECT_FLOAT_EQ(prop.GetMatrix()[13], 2.0f);
    Transformer3D parent(QStringLiteral("scene"));
    parent.AddChild(top);
    // Takes the hierarchy out of the scene before it is cleared, so that the parent is not left
    // holding it. The top and leaf pointers must not be used after the Clear below.
    prop.Detach();
    EXPECT_EQ(top->GetParent(), nullptr);
    prop.Clear();
    EXPECT_EQ(prop.GetTransformer(), nullptr);
}
