/*
 * Runs the avatar load from end to end on small FBX files that the tests write themselves. A
 * builder function fills an FBX scene, WriteBinaryFbxFile saves it to a temporary folder, and
 * LoadAvatarFbx reads it into an AvatarScene. The checks then look at what the load leaves behind:
 * the avatar root and its skins, the loader kept by the scene, the messages, a garment panel or
 * the playback controller. Messages and playback outlive a single test, so the fixture resets the
 * messages and the camera test clears the playback before and after.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Fbx/FBXLoader.h"
#include "Source/Fbx/Sdk/FbxSdk.h"
#include "Source/Fbx/TzFbxSkeletonMesh.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/CameraAnimation.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/AvatarScene.h"
#include "support/ClothedPanel.h"
#include "support/FbxCubeScene.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::AvatarScene;
using QuilvanixTest::Messages;

namespace {

class FbxAvatarLoad : public ::testing::Test {
protected:
    void SetUp() override { Messages().Reset(); }

    // The usual load with fixed switches. The eighth argument is the garment switch, off here; the
    // garment and camera tests need other switches and call LoadAvatarFbx directly.
    bool Load(const QString& path)
    {
        return scene.scene.LoadAvatarFbx(path, 1.0f, 1, false, 0, true, true, false, true);
    }

    // Declared before the scene and so destroyed after it: the files stay in place until the scene
    // and its loader are gone.
    QTemporaryDir folder;
    AvatarScene scene;
};

TEST_F(FbxAvatarLoad, AWrittenFileReplacesTheAvatarAndKeepsItsLoader)
{
    const QString path = folder.filePath(QStringLiteral("quad.fbx"));
    ASSERT_TRUE(WriteBinaryFbxFile(path, AddBodyQuad));
    AvatarRoot* existing = scene.AddDressedAvatar();
    ASSERT_TRUE(Load(path)) << Messages().Texts().join(QLatin1Char('|')).toStdString();
    auto* root = dynamic_cast<AvatarRoot*>(scene.avatar.GetCurrentAvatarRoot());
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root, existing);
    // The new root is named after the file, without folder and extension.
    EXPECT_EQ(root->GetName(), QStringLiteral("quad"));
    // The old root can still be read after the replacement, but its accessory is gone from it.
    EXPECT_EQ(AvatarScene::AccessoryCount(existing), 0u);
    ASSERT_TRUE(scene.scene.HasFbxLoader());
    EXPECT_EQ(scene.scene.GetFbxLoader(QString())->GetFilePath(), path);
    const auto* body = dynamic_cast<const SkinController*>(root->GetSkinController());
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsValid());
    // The quad's corners, its lengths in millimetres.
    ASSERT_EQ(body->GetVertexCount(), 4u);
    EXPECT_FLOAT_EQ(body->GetBindPositions()[1].x, 100.0f);
}

TEST_F(FbxAvatarLoad, ADamagedFileKeepsTheAvatarAndSaysOneThing)
{
    const QString good = folder.filePath(QStringLiteral("good.fbx"));
    ASSERT_TRUE(WriteBinaryFbxFile(good, AddBodyQuad));
    QFile source(good);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    const QString broken = folder.filePath(QStringLiteral("broken.fbx"));
    QFile out(broken);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The first half keeps a valid file header, so the damage shows only further into the file.
    out.write(bytes.left(bytes.size() / 2));
    // Closing flushes the bytes; the load would otherwise find less than the intended half.
    out.close();

    AvatarRoot* existing = scene.AddDressedAvatar();
    // Drops whatever dressing the avatar may have reported, so the count below belongs to the load
    // alone.
    Messages().Reset();
    EXPECT_FALSE(Load(broken));
    // The old root is the only one: the failed load leaves no half-built root behind.
    EXPECT_EQ(scene.Roots(), std::vector<Transformer3D*>{existing});
    EXPECT_EQ(AvatarScene::AccessoryCount(existing), 1u);
    // The loader of a failed load is not kept.
    EXPECT_FALSE(scene.scene.HasFbxLoader());
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_TRUE(Messages().Texts().front().contains(QStringLiteral("only English characters")));
}

TEST_F(FbxAvatarLoad, AWrittenSkinKeepsItsJointsAndWeights)
{
    const QString path = folder.filePath(QStringLiteral("walker.fbx"));
    ASSERT_TRUE(WriteBinaryFbxFile(path, FillSkinnedQuadScene));
    ASSERT_TRUE(Load(path)) << Messages().Texts().join(QLatin1Char('|')).toStdString();
    auto* root = dynamic_cast<AvatarRoot*>(scene.avatar.GetCurrentAvatarRoot());
    ASSERT_NE(root, nullptr);
    FBXLoader* loader = scene.scene.GetFbxLoader(QString());
    ASSERT_NE(loader, nullptr);
    // The loader still holds the file's scene after the load, so the FBX side can be compared with
    // the skin made from it.
    FbxNode* body = loader->GetScene()->GetRootNode()->FindChild("body");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->GetMesh(), nullptr);
    EXPECT_EQ(body->GetMesh()->GetDeformerCount(FbxDeformer::eSkin), 1);
    EXPECT_EQ(loader->GetSkeletonMeshReader()->GetSkeletonNodes().size(), 2u);
    std::vector<SkinController*> skins;
    CollectSkinControllersOf(root, skins);
    ASSERT_EQ(skins.size(), 1u);
    ASSERT_EQ(skins[0]->GetJoints().size(), 2u);
    // Each vertex has both joints, with weights that add up to 1. The smaller weight comes first,
    // so the influences are not sorted by size.
    for (const JointWeight& weight : skins[0]->GetWeights()) {
        ASSERT_EQ(weight.uiInfluenceCount, 2u);
        EXPECT_FLOAT_EQ(weight.arrWeight[0], 0.25f);
        EXPECT_FLOAT_EQ(weight.arrWeight[1], 0.75f);
    }
}

// The garment on the current avatar goes along to the avatar that replaces
// it only with the switch: by the step between their hips.
TEST_F(FbxAvatarLoad, TheMoveGarmentSwitchCarriesTheGarmentToTheNewHip)
{
    // Returns a builder for WriteBinaryFbxFile. The height is captured by value, as the builder
    // runs after this call has returned.
    auto skinnedQuadWithHipAt = [](double height) {
        return [height](FbxScene* fbx) {
            FbxNode* hip = AddJoint(fbx, fbx->GetRootNode(), "hip", FbxVector4(0, height, 0));
            // The hip alone carries all 4 points with full weight.
            AddLinkedSkin(fbx, AddBodyQuad(fbx), {{hip, 1.0}}, FbxCluster::eNormalize, 4);
        };
    };
    const QString low = folder.filePath(QStringLiteral("low.fbx"));
    const QString high = folder.filePath(QStringLiteral("high.fbx"));
    ASSERT_TRUE(WriteBinaryFbxFile(low, skinnedQuadWithHipAt(10.0)));
    ASSERT_TRUE(WriteBinaryFbxFile(high, skinnedQuadWithHipAt(30.0)));
    QuilvanixTest::ClothedPanel garment;
    Pattern* panel = garment.panel.get();

    struct Case {
        bool moveGarment;
        float rise;
    };
    // Centimetres become millimetres: the hips stand 100 and 300 high.
    for (const Case& c : {Case{false, 0.0f}, Case{true, 200.0f}}) {
        SCOPED_TRACE(c.moveGarment);
        // Each case starts again from the low avatar, since the case before left the high one in
        // place. The switch is off here, so the garment does not move back with it.
        ASSERT_TRUE(scene.scene.LoadAvatarFbx(low, 1.0f, 1, false, 0, true, true, false, true));
        // Measured after the low avatar is in, so only the step to the high one counts: 300 - 100
        // = 200 with the switch, 0 without.
        const vec3 before = panel->GetMesh3DPosition(0);
        ASSERT_TRUE(scene.scene.LoadAvatarFbx(high, 1.0f, 1, false, 0, true, true, c.moveGarment, true));
        const vec3 after = panel->GetMesh3DPosition(0);
        EXPECT_NEAR(after.y - before.y, c.rise, 1e-3f);
        EXPECT_NEAR(after.x, before.x, 1e-3f);
        EXPECT_NEAR(after.z, before.z, 1e-3f);
    }
}

// The avatar load makes the file's cameras only once the avatar is good, and
// samples their takes then: a camera keyed over "Dolly" plays in the
// playback controller under the take's name.
TEST_F(FbxAvatarLoad, AnAnimatedCameraOfTheFilePlaysUnderItsTakesName)
{
    const QString path = folder.filePath(QStringLiteral("shot.fbx"));
    ASSERT_TRUE(WriteBinaryFbxFile(path, [](FbxScene* file) {
        // The camera needs a valid avatar in the same file, or the load would fail before it makes
        // any camera.
        FillSkinnedQuadScene(file);
        FbxNode* shot = FbxNode::Create(file, "shot");
        shot->SetNodeAttribute(FbxCamera::Create(file, "shot"));
        file->GetRootNode()->AddChild(shot);
        FbxAnimStack* dolly = FbxAnimStack::Create(file, "Dolly");
        FbxAnimLayer* layer = FbxAnimLayer::Create(file, "Base");
        // A curve belongs to a layer and a layer to a take, so the layer must be a member of
        // "Dolly" for the keys to count there.
        dolly->AddMember(layer);
        FbxTime end;
        end.SetSecondDouble(1.0);
        dolly->SetLocalTimeSpan(FbxTimeSpan(FbxTime(0), end));
        // The last argument creates the curve, as a new node has none.
        FbxAnimCurve* curve = shot->LclTranslation.GetCurve(layer, FBXSDK_CURVENODE_COMPONENT_X, true);
        // KeyAdd returns the index that KeySet then fills. The two keys move the camera from x = 0
        // to x = 10 within the one second of the take.
        curve->KeySet(curve->KeyAdd(FbxTime(0)), FbxTime(0), 0.0f, FbxAnimCurveDef::eInterpolationLinear);
        curve->KeySet(curve->KeyAdd(end), end, 10.0f, FbxAnimCurveDef::eInterpolationLinear);
    }));
    AnimationController& playback = *AnimationController::GetPlaybackController();
    // Removes what earlier tests left in the shared controller, as the list of names is compared
    // as a whole.
    playback.Clear();
    ASSERT_TRUE(scene.scene.LoadAvatarFbx(path, 1.0f, 1, true, 0, true, false, false, true))
        << Messages().Texts().join(QLatin1Char('|')).toStdString();
    std::vector<QString> names;
    // Instances of other kinds of animation fail the cast and are passed over.
    for (const AnimationInstance& instance : playback.GetInstances())
        if (const auto* animation = dynamic_cast<const CameraAnimation*>(instance.animation))
            names.push_back(animation->GetName());
    // Exactly one entry, with the name of the take and not "shot", which both the node and the
    // camera carry.
    EXPECT_EQ(names, std::vector<QString>{QStringLiteral("Dolly")});
    playback.Clear();
}

} // namespace
