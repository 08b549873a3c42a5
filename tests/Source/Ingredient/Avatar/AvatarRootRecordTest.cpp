/*
 * Saves an avatar to a record, loads it into a second avatar and compares the two, for current,
 * legacy and damaged records. Loading makes new nodes and controllers with IDs of their own, so
 * the tests check that pointers and ID references lead to the new objects and not to the saved
 * ones. Pans, arrangement points, controllers and the progress manager live in the single Library
 * instance, which the tests fill before recording and read after loading. Helper objects on the
 * stack are registered there for a while and have to be withdrawn before they go out of scope.
 */
#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/SkinController.h"
#include "Source/GuiBase/ProgressManagerBase.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "support/RecordAvatar.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Records the skins the cloth takes and lets go of.
struct CollidingCloth : Controller {
    // Entries are appended without a check for duplicates, so a skin registered twice would appear
    // twice and fail the comparison with a list of one.
    void AddCollider(Mesh* collider) override { colliders.push_back(collider); }
    void RemoveCollider(Mesh* collider) override { std::erase(colliders, collider); }
    std::vector<Mesh*> colliders;
};

// Keeps every progress report.
struct RecordingProgress : ProgressManagerBase {
    void BeginLevel(bool) override {}
    void EndLevel(bool) override {}
    bool IsVisible() const override { return true; }
    // Reports are kept in the order of arrival, since a test compares the whole sequence of
    // percentages.
    void SetProgress(const QString& text, int percent) override { reports.push_back({text, percent}); }
    int SetProgressValue(int percent) override { return percent; }
    bool IsProcessEventsEnabled() const override { return false; }
    void SetDisplayMode(int) override {}
    std::vector<std::pair<QString, int>> reports;
};

// Gives null both when there is no skin and when the controller is of another type, so callers
// assert the result before they use it.
SkinController* MainSkin(const AvatarRoot& root)
{
    return dynamic_cast<SkinController*>(root.GetSkinController());
}

} // namespace

TEST(AvatarRootRecord, SyntheticTwoByTwoAvatarRoundTrips)
{
    RecordAvatar avatar;
    // The scale, the old-pose flag and the skin offset set here are read back from the loaded
    // avatar below.
    avatar.root->SetScale(10.0f);
    avatar.root->ClearUseOldPose();
    avatar.root->SetSkinOffset(3.5f);
    ASSERT_NE(MainSkin(*avatar.root), nullptr);
    ASSERT_TRUE(avatar.root->IsBodyMatrixValid());
    const KqVariantMap record = avatar.Record();
    // The lists are written also when empty; no pose copies, no pose keys.
    for (const char* key : {"listSkinController", "listPan", "listArr", "listMeasure", "listAvatarTape"})
        EXPECT_TRUE(KqVariantMapContains(record, key)) << key;
    EXPECT_FALSE(KqVariantMapContains(record, "mapInitPoseData"));
    EXPECT_FALSE(KqVariantMapContains(record, "mapDefaultAvatarRoot"));

    LoadedAvatar loaded;
    ASSERT_TRUE(loaded.Load(record));
    AvatarRoot& root = *loaded.root;
    EXPECT_EQ(root.GetAvatarID(), QStringLiteral("TestCapsules"));
    EXPECT_FALSE(root.IsUseOldPose());
    EXPECT_FLOAT_EQ(root.GetScale(), 10.0f);
    EXPECT_FLOAT_EQ(root.GetSkinOffset(), 3.5f);
    // The saved and the loaded avatar exist side by side, so an ID from the record has to be
    // carried over to the new root. The pelvis ID below is checked against the new joint for the
    // same reason.
    EXPECT_EQ(root.GetLoadedID(), static_cast<int32_t>(root.GetID()));

    std::vector<Transformer3D*> joints;
    root.CollectJoints(joints);
    ASSERT_EQ(joints.size(), 3u);
    EXPECT_EQ(joints[2]->GetName(), QStringLiteral("joint2"));
    EXPECT_EQ(root.GetPelvisID(), static_cast<int32_t>(joints[0]->GetID()));
    // The skin's joint list must hold the loaded tree's own nodes in the same order. Vertex
    // weights refer to joints by their position in this list, so another order would bind vertices
    // to the wrong joints.
    SkinController* skin = MainSkin(root);
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->IsValid());
    EXPECT_EQ(skin->uiVertexCount, 4u);
    ASSERT_EQ(skin->GetJoints().size(), 3u);
    for (size_t j = 0; j < 3; ++j)
        EXPECT_EQ(skin->GetJoints()[j], joints[j]);
    // The caller's table is keyed by the ID the skin had when it was saved, which lets other
    // records that name the old ID find the new controller.
    EXPECT_NE(loaded.controllers.count(avatar.skin->GetID()), 0u);

    // The sizes are asserted before element [1][1] is read, so a short matrix ends the test and is
    // not read past its end.
    ASSERT_EQ(root.GetBodyMatrix().size(), 2u);
    ASSERT_EQ(root.GetBodyMatrix()[1].size(), 2u);
    EXPECT_TRUE(root.IsBodyMatrixValid());
    EXPECT_EQ(root.GetBodyMatrix()[1][1].qsName, QStringLiteral("r1c1"));

    // What was loaded writes the same record again, but for the IDs.
    KqVariantMap again;
    root.Save(again);
    KqVariantArray skins;
    ASSERT_TRUE(KqVariantMapGetList(again, "listSkinController", skins));
    EXPECT_EQ(skins.size(), 1u);
    EXPECT_TRUE(KqVariantMapContains(again, "mapAvatarSize"));
}

TEST(AvatarRootRecord, PoseCopiesAreWrittenAndTheDefaultCopyNamesLoadedNodes)
{
    RecordAvatar avatar;
    avatar.root->StoreDefaultPose();
    avatar.root->StoreResetPose();
    const KqVariantMap record = avatar.Record();
    EXPECT_TRUE(KqVariantMapContains(record, "mapInitPoseData"));
    EXPECT_TRUE(KqVariantMapContains(record, "mapDefaultAvatarRoot"));

    // The first round keeps both pose keys. The second drops mapInitPoseData, so the default copy
    // has to be built from mapDefaultAvatarRoot alone.
    for (const char* kept : {"mapInitPoseData", "mapDefaultAvatarRoot"}) {
        SCOPED_TRACE(kept);
        KqVariantMap map = record;
        if (std::string(kept) == "mapDefaultAvatarRoot")
            KqVariantMapRemove(map, "mapInitPoseData");
        LoadedAvatar loaded;
        ASSERT_TRUE(loaded.Load(map));
        Transformer3D* copy = loaded.root->GetDefaultPoseCopy();
        ASSERT_NE(copy, nullptr);
        std::vector<Transformer3D*> copyNodes, nodes;
        copy->CollectTransformers(copyNodes);
        loaded.root->CollectTransformers(nodes);
        // Nodes are paired by position, which needs equal counts and the same order of traversal
        // in both trees.
        ASSERT_EQ(copyNodes.size(), nodes.size());
        // Each copied node stores in its self ID the ID of the loaded node it stands for. The
        // roots at index 0 are left out of this comparison.
        for (size_t i = 1; i < nodes.size(); ++i)
            EXPECT_EQ(copyNodes[i]->GetSelfID(), nodes[i]->GetID()) << i;
        // The copy's nodes stay out of the caller's table.
        EXPECT_EQ(loaded.nodes.size(), nodes.size());
    }
    // With neither key in the record the default copy stays null; loading does not make one from
    // the current joints.
    KqVariantMap bare = record;
    KqVariantMapRemove(bare, "mapInitPoseData");
    KqVariantMapRemove(bare, "mapDefaultAvatarRoot");
    LoadedAvatar loaded;
    ASSERT_TRUE(loaded.Load(bare));
    EXPECT_EQ(loaded.root->GetDefaultPoseCopy(), nullptr);
}

TEST(AvatarRootRecord, LegacyControllerListsLoadTheSkins)
{
    RecordAvatar avatar;
    // The record is rewritten into the legacy form, in which the skins come from controller lists.
    // The loaded skin must still be complete and hang under its shape node.
    const KqVariantMap legacy = LegacyAvatarRecord(avatar.Record());
    LoadedAvatar loaded;
    ASSERT_TRUE(loaded.Load(legacy));
    SkinController* skin = MainSkin(*loaded.root);
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->IsValid());
    EXPECT_EQ(skin->GetJointCount(), 3u);
    EXPECT_EQ(skin->GetParent()->GetName(), QStringLiteral("bodyShape"));
}

TEST(AvatarRootRecord, WithoutASkinTheLoadFailsWithItsMessage)
{
    RecordAvatar avatar;
    KqVariantMap record = avatar.Record();
    KqVariantMapRemove(record, "listSkinController");
    // The list is present and not empty, but its one entry is a number where a skin's map belongs.
    // The load must fail because no skin was read, not because a key is missing.
    KqVariantMapInsert(record, "listSkinController", KqVariantFromList({KqVariantFromInt(3)}));
    LoadedAvatar loaded;
    EXPECT_FALSE(loaded.Load(record));
    ASSERT_GT(Messages().Count(), 0);
    EXPECT_EQ(Messages().Last().text, "No Body Skin Controller Failed to load the Avatar.");
    EXPECT_EQ(Messages().Last().type, 2);
    // What came before the check stays; the size data are not touched.
    EXPECT_EQ(loaded.root->GetAvatarID(), QStringLiteral("TestCapsules"));
    EXPECT_TRUE(loaded.root->GetBodyMatrix().empty());
}

TEST(AvatarRootRecord, DamagedValuesAreSkippedNotTrusted)
{
    RecordAvatar avatar;
    KqVariantMap record = avatar.Record();
    KqVariantMapRemove(record, "fSkinOffset");
    // A NaN fails every comparison, so a plain range test could let it through. The check below
    // therefore asks whether the loaded offset is finite.
    KqVariantMapInsert(record, "fSkinOffset", KqVariantFromFloat(std::numeric_limits<float>::quiet_NaN()));
    KqVariantMapRemove(record, "qsAvatarID");
    // An integer under a key that holds a string must not stop the rest of the avatar from
    // loading.
    KqVariantMapInsert(record, "qsAvatarID", KqVariantFromInt(5));
    LoadedAvatar loaded;
    ASSERT_TRUE(loaded.Load(record));
    EXPECT_TRUE(std::isfinite(loaded.root->GetSkinOffset()));
}

TEST(AvatarRootRecord, AccessorySkinsFollowTheBodySkinAndGoWithTheirAccessory)
{
    RecordAvatar avatar;
    // The joint gets the name of a hair candidate before attaching, because AttachAccessory
    // chooses the place by joint name.
    avatar.joints[2]->SetName(QStringLiteral("Head"));
    auto* hair = new Transformer3D(QStringLiteral("hair"));
    hair->SetAccessoryPart(1);
    auto* mesh = new MatShape({vec3(0, 1500, 0), vec3(10, 1500, 0), vec3(0, 1510, 0)}, {0, 1, 2});
    mesh->SetName(QStringLiteral("hairMesh"));
    hair->AddSceneObject(mesh);
    Library::GetInstance()->GetMaterialShapes().push_back(mesh);
    auto* hairSkin = new SkinController();
    hairSkin->BuildFromShape(mesh->GetShape());
    hair->AddController(hairSkin);
    Library::GetInstance()->AddController(hairSkin);
    // The weights are sized after BuildFromShape, since the vertex count used here comes from the
    // shape.
    std::vector<JointWeight> weights(hairSkin->uiVertexCount);
    for (JointWeight& w : weights) {
        // Each vertex follows a single joint with full weight. Index 0 is valid because the joint
        // list passed below has one entry.
        w.uiInfluenceCount = 1;
        w.arrJointIndex = {0};
        w.arrWeight = {1.0f};
    }
    // The inverse of the joint's world matrix is the bind matrix. At the bind pose the product of
    // the two is the identity, so the vertices stay where the mesh has them.
    hairSkin->SetJoints({avatar.joints[2]}, {Mat4Inverse(avatar.joints[2]->GetWorldMatrix())}, {avatar.joints[2]},
                        weights);
    CollidingCloth cloth;
    // The cloth is registered before the hair is attached, since attaching is the moment at which
    // the skin is reported to it.
    Library::GetInstance()->SetClothController(&cloth);
    ASSERT_TRUE(avatar.root->AttachAccessory(hair, 1));
    // Hung on the avatar, the hair collides with the cloth; detached for
    // undo it does not, and it comes back with its skin.
    EXPECT_EQ(cloth.colliders, std::vector<Mesh*>{hairSkin});
    avatar.root->RemoveAccessoriesOfPart(1, false);
    EXPECT_TRUE(cloth.colliders.empty());
    EXPECT_EQ(avatar.root->GetRemovedAccessories(), std::vector<Transformer3D*>{hair});
    ASSERT_TRUE(avatar.root->AttachAccessory(hair, 1));
    EXPECT_TRUE(avatar.root->GetRemovedAccessories().empty());
    EXPECT_EQ(cloth.colliders, std::vector<Mesh*>{hairSkin});
    // The cloth lives on the stack, so it is withdrawn here. This also comes before the load,
    // which keeps the loaded skins out of its list.
    Library::GetInstance()->SetClothController(nullptr);

    LoadedAvatar loaded;
    ASSERT_TRUE(loaded.Load(avatar.Record()));
    std::vector<Transformer3D*> accessories;
    AvatarRoot::CollectAccessoryRoots(loaded.root, accessories);
    ASSERT_EQ(accessories.size(), 1u);
    std::vector<Controller*> skins;
    accessories[0]->CollectSkinControllers(skins);
    ASSERT_EQ(skins.size(), 1u);
    auto* loadedHairSkin = dynamic_cast<SkinController*>(skins[0]);
    ASSERT_NE(loadedHairSkin, nullptr);
    // The hair's skin must refer to the body skin of the loaded avatar. The next check makes sure
    // that the hair's skin was not itself picked as the main one.
    EXPECT_EQ(loadedHairSkin->GetAvatarSkin(), MainSkin(*loaded.root));
    EXPECT_NE(loadedHairSkin, MainSkin(*loaded.root));

    // Deleting the accessory lets the document drop its skin.
    auto& controllers = Library::GetInstance()->GetControllers();
    const size_t before = controllers.size();
    loaded.root->RemoveAccessoriesOfPart(1, true);
    EXPECT_EQ(controllers.size(), before - 1);
    // Only the address is compared here; the skin it belonged to must not be used after its
    // accessory is deleted.
    EXPECT_EQ(std::find(controllers.begin(), controllers.end(), loadedHairSkin), controllers.end());
    accessories.clear();
    AvatarRoot::CollectAccessoryRoots(loaded.root, accessories);
    EXPECT_TRUE(accessories.empty());
}

TEST(AvatarRootRecord, PansAndArrangementPointsReplaceTheDocumentsAndAreOwned)
{
    Library* library = Library::GetInstance();
    auto* pan = new Pan();
    pan->SetName(QStringLiteral("Torso"));
    // The pan and the point are put into the Library by hand, because the avatar's record takes
    // both lists from there.
    library->GetPans().push_back(pan);
    auto* point = new Arrangement();
    point->SetName(QStringLiteral("Front"));
    library->GetArrangements().push_back(point);
    RecordAvatar avatar;
    const KqVariantMap record = avatar.Record();
    KqVariantArray pans;
    ASSERT_TRUE(KqVariantMapGetList(record, "listPan", pans));
    EXPECT_EQ(pans.size(), 1u);

    LoadedAvatar loaded;
    ASSERT_TRUE(loaded.Load(record));
    ASSERT_EQ(library->GetPans().size(), 1u);
    // The test's pan is still alive at this point, so a different address proves that the loaded
    // pan is a new object.
    EXPECT_NE(library->GetPans()[0], pan);
    EXPECT_EQ(library->GetPans()[0]->GetName(), QStringLiteral("Torso"));
    ASSERT_EQ(library->GetArrangements().size(), 1u);
    EXPECT_EQ(library->GetArrangements()[0]->GetName(), QStringLiteral("Front"));
    EXPECT_TRUE(library->GetLoadedPans().OwnsItems());
    EXPECT_EQ(library->GetLoadedArrangements().size(), 1u);
    // The replaced ones were the test's, not the document's.
    delete pan;
    delete point;

    // A second load deletes what the first one read. Four pans report their
    // progress at 5, 28, 52 and 76.
    KqVariantMap four = record;
    KqVariantMapRemove(four, "listPan");
    // One entry is repeated four times, which is enough to see how the progress is spread over the
    // list.
    KqVariantMapInsert(four, "listPan", KqVariantFromList(KqVariantArray(4, pans[0])));
    RecordingProgress progress;
    library->SetProgressManager(&progress);
    LoadedAvatar again;
    ASSERT_TRUE(again.Load(four));
    // The progress object is on the stack and has to be withdrawn before the test ends.
    library->SetProgressManager(nullptr);
    EXPECT_EQ(library->GetLoadedPans().size(), 4u);
    EXPECT_EQ(library->GetPans().size(), 4u);
    // The leading 60 is a report with the same text that arrives before those of the pans. The
    // other four fit 5 + i * 95 / 4 in whole numbers: 95 / 4 gives 23, 190 / 4 gives 47 and 285 /
    // 4 gives 71, hence 28, 52 and 76.
    std::vector<int> panSteps;
    for (const auto& [text, percent] : progress.reports)
        if (text == QStringLiteral("Load Arrangement Bounding Volume"))
            panSteps.push_back(percent);
    EXPECT_EQ(panSteps, (std::vector<int>{60, 5, 28, 52, 76}));
}

TEST(AvatarRootRecord, AnEmptyListAfterAFullOneReadsAsEmpty)
{
    // The pans come first; the empty arrangement-point list after them must
    // not read the pans' entries once more.
    Library* library = Library::GetInstance();
    auto* pan = new Pan();
    pan->SetName(QStringLiteral("Torso"));
    library->GetPans().push_back(pan);
    RecordAvatar avatar;
    const KqVariantMap record = avatar.Record();
    KqVariantArray points;
    ASSERT_TRUE(KqVariantMapGetList(record, "listArr", points));
    // The case needs a full pan list followed by an empty point list. If the Library still held
    // points, the test would show nothing, so it stops here.
    ASSERT_TRUE(points.empty());

    LoadedAvatar loaded;
    ASSERT_TRUE(loaded.Load(record));
    EXPECT_EQ(library->GetPans().size(), 1u);
    EXPECT_TRUE(library->GetArrangements().empty());
    // Loading replaced the pan in the Library's list but did not delete it, so it still belongs to
    // the test.
    delete pan;
}
