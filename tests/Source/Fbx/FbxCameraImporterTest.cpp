/*
 * Runs the camera import on a small scene built in memory and checks the camera animations that
 * end up in the shared playback controller. The fixture builds one camera with two takes. Each
 * test then opens the scene, imports the cameras and either reads the whole scene or calls the
 * camera importer directly with a take name and a layer. The order matters, because without
 * imported cameras there is nothing to sample. Results are collected from the controller, which
 * outlives a single test and is therefore cleared before and after each one.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Fbx/FBXLoader.h"
#include "Source/Fbx/FbxCameraImporter.h"
#include "Source/Fbx/Sdk/FbxSdk.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/CameraAnimation.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "support/AvatarScene.h"
#include "support/FbxCubeScene.h"

using namespace Quilvane;

namespace {

constexpr int kFramesPerSecond = 30;

FbxTime Seconds(double seconds)
{
    FbxTime time;
    time.SetSecondDouble(seconds);
    return time;
}

// The body quad and a camera "shot" that moves from 0 to 10 cm along x in
// the take "Dolly" (0 to 1 s); the take "Still" lasts no time.
class FbxCameraAnimationImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Instances left behind by another test would be counted by CameraAnimations, so the
        // shared controller starts empty.
        Playback().Clear();
        loader = std::make_unique<FBXLoader>(QStringLiteral("/nowhere/shot.fbx"));
        scene = FbxScene::Create(loader->GetManager(), "");
        // The frame rate decides how many keys a take yields: at 30 frames per second the
        // one-second take gives 31.
        scene->GetGlobalSettings().SetTimeMode(FbxTime::eFrames30);
        AddBodyQuad(scene);
        FbxNode* shot = FbxNode::Create(scene, "shot");
        shot->SetNodeAttribute(FbxCamera::Create(scene, "shot"));
        scene->GetRootNode()->AddChild(shot);

        FbxAnimStack* dolly = FbxAnimStack::Create(scene, "Dolly");
        layer = FbxAnimLayer::Create(scene, "Base");
        dolly->AddMember(layer);
        dolly->SetLocalTimeSpan(FbxTimeSpan(Seconds(0.0), Seconds(1.0)));
        // The last argument asks for the curve to be created, as the new node has none on this
        // layer yet.
        FbxAnimCurve* curve = shot->LclTranslation.GetCurve(layer, FBXSDK_CURVENODE_COMPONENT_X, true);
        for (int second = 0; second < 2; ++second) {
            const FbxTime time = Seconds(second);
            // KeyAdd returns the index of the new key, which KeySet then fills: 0 cm at 0 s and 10
            // cm at 1 s. Linear interpolation makes the values in between predictable.
            curve->KeySet(curve->KeyAdd(time), time, 10.0f * second, FbxAnimCurveDef::eInterpolationLinear);
        }
        FbxAnimStack* still = FbxAnimStack::Create(scene, "Still");
        still->AddMember(FbxAnimLayer::Create(scene, "StillBase"));
        // Start and stop are both 0.5 s, so the span is empty although it does not lie at zero.
        still->SetLocalTimeSpan(FbxTimeSpan(Seconds(0.5), Seconds(0.5)));
    }
    void TearDown() override
    {
        // The controller is emptied before the tree is deleted, because the tracks in it target a
        // camera.
        Playback().Clear();
        if (avatarRoot != nullptr) {
            Transformer3D* tree = avatarRoot;
            Transformer3D::DeleteOwned(tree);
        }
    }
    static AnimationController& Playback() { return *AnimationController::GetPlaybackController(); }

    // Filters the controller's instances by dynamic type, so animations of other kinds don't
    // disturb the counts in the tests.
    std::vector<const CameraAnimation*> CameraAnimations() const
    {
        std::vector<const CameraAnimation*> found;
        for (const AnimationInstance& instance : Playback().GetInstances())
            if (const auto* animation = dynamic_cast<const CameraAnimation*>(instance.animation))
                found.push_back(animation);
        return found;
    }

    QuilvanixTest::AvatarScene avatar;
    std::unique_ptr<FBXLoader> loader;
    FbxScene* scene = nullptr;
    FbxAnimLayer* layer = nullptr;
    // Set by a test from the result of Read and deleted in TearDown. It stays null when a test
    // stops earlier.
    AvatarRoot* avatarRoot = nullptr;
};

TEST_F(FbxCameraAnimationImport, ATakeGivesOneCameraAnimationSampledEveryFrameAndAStillTakeNone)
{
    ASSERT_TRUE(loader->OpenScene(scene, true, 1.0f));
    loader->ImportCameras(&avatar.scene);
    ASSERT_EQ(loader->GetCameraImporter()->GetCameras().size(), 1u);
    Camera* camera = loader->GetCameraImporter()->GetCameras()[0];
    avatarRoot = loader->Read(true, false);
    ASSERT_NE(avatarRoot, nullptr);

    const std::vector<const CameraAnimation*> animations = CameraAnimations();
    // The scene holds two takes, so a single animation shows that the empty one was left out.
    ASSERT_EQ(animations.size(), 1u);
    const CameraAnimation& dolly = *animations[0];
    EXPECT_EQ(dolly.GetName(), QStringLiteral("Dolly"));
    const TransformerAnimation* track = dolly.GetTransformerAnimation();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->GetTarget(), camera);
    EXPECT_EQ(track->enTransformAnimationType, TransformAnimationType::Transform);
    // Both ends are sampled.
    ASSERT_EQ(track->GetKeyCount(), static_cast<size_t>(kFramesPerSecond + 1));
    EXPECT_FLOAT_EQ(track->GetKeys().front().fTime, 0.0f);
    EXPECT_NEAR(track->GetKeys().back().fTime, 1.0f, 1e-5f);
    EXPECT_EQ(dolly.GetStartTime(), 0.0f);
    EXPECT_NEAR(dolly.GetEndTime(), 1.0f, 1e-5f);
    // 10 cm along x at the end, in millimetres.
    EXPECT_NEAR(Mat4Inverse(track->GetKeys().front().m4Matrix)[12], 0.0f, 1e-3f);
    // The keys hold the inverse of the camera's placement, so they are inverted back before the x
    // translation is taken from element 12. The end value is 10 cm * 10 = 100 mm.
    EXPECT_NEAR(Mat4Inverse(track->GetKeys().back().m4Matrix)[12], 100.0f, 1e-2f);
    // Key 30 / 2 = 15 lies at 0.5 s, halfway along the linear move: 5 cm, or 50 mm.
    EXPECT_NEAR(Mat4Inverse(track->GetKeys()[kFramesPerSecond / 2].m4Matrix)[12], 50.0f, 1e-2f);
}

TEST_F(FbxCameraAnimationImport, WithoutAnimationImportOrCamerasNothingIsSampled)
{
    ASSERT_TRUE(loader->OpenScene(scene, true, 1.0f));
    // No cameras imported yet.
    EXPECT_EQ(loader->GetCameraImporter()->ImportCameraAnimation(QStringLiteral("Dolly"), layer), 0);
    loader->ImportCameras(&avatar.scene);
    // The first argument is false here and true in the test above, which is what keeps the takes
    // from being sampled.
    avatarRoot = loader->Read(false, false);
    ASSERT_NE(avatarRoot, nullptr);
    EXPECT_TRUE(CameraAnimations().empty());
    // Cameras exist by now, so the missing layer alone accounts for the zero.
    EXPECT_EQ(loader->GetCameraImporter()->ImportCameraAnimation(QStringLiteral("Dolly"), nullptr), 0);
    EXPECT_TRUE(CameraAnimations().empty());
}

TEST_F(FbxCameraAnimationImport, ATakeToTheEndOfTimeIsCutAtAFrameLimit)
{
    ASSERT_TRUE(loader->OpenScene(scene, true, 1.0f));
    loader->ImportCameras(&avatar.scene);
    FbxTakeInfo endless;
    endless.mName = "Endless";
    // The span comes from take info stored under the name passed to the importer, while the curves
    // still come from the layer of "Dolly".
    endless.mLocalTimeSpan = FbxTimeSpan(Seconds(0.0), FBXSDK_TIME_INFINITE);
    scene->SetTakeInfo(endless);
    ASSERT_EQ(loader->GetCameraImporter()->ImportCameraAnimation(QStringLiteral("Endless"), layer), 1);
    const std::vector<const CameraAnimation*> animations = CameraAnimations();
    ASSERT_EQ(animations.size(), 1u);
    const size_t keys = animations[0]->GetTransformerAnimation()->GetKeyCount();
    // The exact limit is left open: it must lie between 30 * 3600 = 108000 keys, one hour of
    // frames, and 1080000 keys, ten hours.
    EXPECT_GT(keys, static_cast<size_t>(kFramesPerSecond * 3600));
    EXPECT_LT(keys, static_cast<size_t>(kFramesPerSecond * 3600 * 10));
}

} // namespace
