/*
 * Checks how FBX takes become playback animations: a blend shape curve is sampled into frames of
 * positions, keyed joints keep their keys, and a keyed mesh node gets one frame of positions per
 * key. Apart from the coefficient table, each test builds a scene in memory on the loader's own
 * manager, passes it to OpenScene and then calls Read, whose first argument turns animation on.
 * Results come from the loader and from the playback controller. The tests that fill the
 * controller empty it again before they delete the avatar tree.
 */
#include <gtest/gtest.h>

#include "Source/Avatar/Joint.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Fbx/FBXLoader.h"
#include "Source/Fbx/Sdk/FbxSdk.h"
#include "Source/Fbx/TzFbxAnimation.h"
#include "Source/Fbx/TzFbxSkeletonMesh.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/Animation/DeformableBodyAnimation.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "support/AvatarScene.h"
#include "support/FbxCubeScene.h"
#include "support/PlaybackBodyAnimations.h"

using namespace Quilvane;

namespace {

using Coefficients = std::vector<std::pair<int, double>>;

TEST(BlendShapeTargetCoefficientsTest, InBetweenShapesAreInterpolated)
{
    struct Case {
        double w;
        std::vector<double> full;
        Coefficients expected;
    };
    // Each row holds the channel weight, the full weights of its targets and the expected pairs of
    // target index and coefficient. Below the first full weight the shape grows from the base: 25
    // / 50 = 0.5. Between two full weights both targets take part: 80 lies (80 - 60) / (100 - 60)
    // = 0.5 of the way from target 1 to target 2. Full weights that descend, are absent or are
    // zero give an empty list.
    const Case cases[] = {
        {50.0, {100.0}, {{0, 0.5}}},
        {0.0, {100.0}, {{0, 0.0}}},
        {25.0, {50.0, 100.0}, {{0, 0.5}}},
        // Halfway between the in-between at 50 and the full shape at 100.
        {75.0, {50.0, 100.0}, {{0, 0.5}, {1, 0.5}}},
        {100.0, {50.0, 100.0}, {{0, 0.0}, {1, 1.0}}},
        {80.0, {20.0, 60.0, 100.0}, {{1, 0.5}, {2, 0.5}}},
        {50.0, {100.0, 50.0}, {}},
        {50.0, {}, {}},
        {50.0, {0.0}, {}},
    };
    // The doubles can be compared exactly because 0, 0.5 and 1 have no rounding error in binary.
    for (const Case& c : cases)
        EXPECT_EQ(BlendShapeTargetCoefficients(c.w, c.full), c.expected) << c.w;
}

// The triangle of the unit corners in the z = 0 plane.
std::vector<FbxVector4> UnitTriangle()
{
    return {FbxVector4(0, 0, 0), FbxVector4(1, 0, 0), FbxVector4(0, 1, 0)};
}

// A take of the name with one layer ("base"); the layer comes back.
FbxAnimLayer* AddTake(FbxScene* scene, const char* name)
{
    // The stack's name becomes the name of the imported animation, which the tests compare.
    FbxAnimStack* stack = FbxAnimStack::Create(scene, name);
    FbxAnimLayer* layer = FbxAnimLayer::Create(scene, "base");
    // Without this link the curves keyed on the layer would belong to no take.
    stack->AddMember(layer);
    return layer;
}

// Two linear keys: from at 0 s, to at 1 s.
void KeyOverOneSecond(FbxAnimCurve* curve, float from, float to)
{
    // The values are in the unit of the curve's property: percent for a shape channel, centimetres
    // for a translation, degrees for a rotation.
    FbxTime start;
    start.SetSecondDouble(0.0);
    FbxTime end;
    end.SetSecondDouble(1.0);
    curve->KeySet(curve->KeyAdd(start), start, from, FbxAnimCurveDef::eInterpolationLinear);
    curve->KeySet(curve->KeyAdd(end), end, to, FbxAnimCurveDef::eInterpolationLinear);
}

// A blend shape is sampled at even steps, not key by key: two keys one second apart give 30 steps
// plus the starting frame.
TEST(TzFbxAnimationTest, BlendShapeCurveFromZeroToOneSecondGivesThirtyOneFrames)
{
    QuilvanixTest::AvatarScene avatar;
    FBXLoader loader(QStringLiteral("/nowhere/face.fbx"));
    FbxScene* scene = FbxScene::Create(loader.GetManager(), "");
    FbxMesh* mesh = AddPolygonMesh(scene, scene->GetRootNode(), "face", UnitTriangle());

    FbxBlendShape* blend = FbxBlendShape::Create(scene, "blend");
    FbxBlendShapeChannel* channel = FbxBlendShapeChannel::Create(scene, "smile");
    FbxShape* target = FbxShape::Create(scene, "smile");
    // The target holds full positions, not offsets: the corners of UnitTriangle moved by 2 along
    // x.
    target->InitControlPoints(3);
    target->SetControlPointAt(FbxVector4(2, 0, 0), 0);
    target->SetControlPointAt(FbxVector4(3, 0, 0), 1);
    target->SetControlPointAt(FbxVector4(2, 1, 0), 2);
    channel->AddTargetShape(target, 100.0);
    blend->AddBlendShapeChannel(channel);
    mesh->AddDeformer(blend);

    // The two zeros pick the first blend shape and its first channel, so the deformer has to be
    // attached before this call. The last argument creates the curve, as none exists yet.
    FbxAnimCurve* curve = mesh->GetShapeChannel(0, 0, AddTake(scene, "take"), true);
    ASSERT_NE(curve, nullptr);
    KeyOverOneSecond(curve, 0.0f, 100.0f);

    ASSERT_TRUE(loader.OpenScene(scene, true, 1.0f));
    AvatarRoot* root = loader.Read(true, false);
    ASSERT_NE(root, nullptr);
    const std::vector<DeformableBodyAnimation*> animations = QuilvanixTest::PlaybackBodyAnimations();
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_EQ(animations[0]->GetName(), QStringLiteral("take"));
    ASSERT_EQ(animations[0]->GetFrameCount(), 31u);
    // Halfway through, each corner has gone half of its 2 cm to the target.
    const std::vector<vec3>& middle = animations[0]->GetFramePositions(15);
    ASSERT_EQ(middle.size(), 3u);
    // The smallest x does not depend on the vertex order. Corners that start at x = 0 stand at 1
    // cm here, which is 10 mm in the avatar's unit.
    float smallest = middle[0].x;
    for (const vec3& p : middle)
        smallest = std::min(smallest, p.x);
    EXPECT_NEAR(smallest, 10.0f, 1e-3f);

    // Animations refer to targets inside the avatar tree, so they leave the controller before the
    // tree is deleted.
    if (AnimationController* playback = AnimationController::GetPlaybackController())
        playback->RemoveDeformableBodyAnimations();
    Transformer3D* tree = root;
    Transformer3D::DeleteOwned(tree);
}

// Joint animation keeps the keys of the curve: the same second that gives a blend shape 31 frames
// gives two keys here.
TEST(TzFbxAnimationTest, KeyedJointsGiveOneBodyAnimationPerTake)
{
    QuilvanixTest::AvatarScene avatar;
    FBXLoader loader(QStringLiteral("/nowhere/walk.fbx"));
    FbxScene* scene = FbxScene::Create(loader.GetManager(), "");
    FbxNode* hip = AddJoint(scene, scene->GetRootNode(), "hip");
    AddJoint(scene, hip, "knee");
    FbxMesh* mesh = AddPolygonMesh(scene, scene->GetRootNode(), "body", UnitTriangle());
    FbxSkin* skin = FbxSkin::Create(scene, "skin");
    FbxCluster* cluster = FbxCluster::Create(scene, "hip");
    cluster->SetLink(hip);
    // The hip carries the whole mesh with weight 1; the knee is in no cluster.
    for (int i = 0; i < 3; ++i)
        cluster->AddControlPointIndex(i, 1.0);
    skin->AddCluster(cluster);
    mesh->AddDeformer(skin);

    FbxAnimCurve* curve = hip->LclTranslation.GetCurve(AddTake(scene, "walk"), FBXSDK_CURVENODE_COMPONENT_X, true);
    ASSERT_NE(curve, nullptr);
    KeyOverOneSecond(curve, 0.0f, 10.0f);

    ASSERT_TRUE(loader.OpenScene(scene, true, 1.0f));
    AvatarRoot* root = loader.Read(true, false);
    ASSERT_NE(root, nullptr);
    std::vector<ArticulatedBodyAnimation*> bodies;
    // Only articulated animations are collected, so another kind in the controller would not
    // change the count.
    if (const AnimationController* playback = AnimationController::GetPlaybackController())
        for (const AnimationInstance& instance : playback->GetInstances())
            if (auto* body = dynamic_cast<ArticulatedBodyAnimation*>(instance.animation))
                bodies.push_back(body);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]->GetName(), QStringLiteral("walk"));
    // Only the hip is keyed; the knee has no curve.
    ASSERT_EQ(bodies[0]->GetTransformerAnimationCount(), 1u);
    const TransformerAnimation& joint = *bodies[0]->GetTransformerAnimations()[0];
    // The animation has to drive the very transformer that the reader made for the hip node.
    EXPECT_EQ(joint.GetTarget(), loader.GetSkeletonMeshReader()->GetNodeTransformers().at(hip));
    ASSERT_EQ(joint.GetKeyCount(), 2u);
    EXPECT_FLOAT_EQ(joint.GetKeys()[1].fTime, 1.0f);
    // Element 12 is the x translation of a column-major matrix: 10 cm at the last key becomes 100
    // mm.
    EXPECT_FLOAT_EQ(joint.GetKeys()[1].m4Matrix[12], 100.0f);
    EXPECT_EQ(joint.enInterpolationType, InterpolationType::Linear);

    if (AnimationController* playback = AnimationController::GetPlaybackController())
        playback->RemoveMotionAnimations();
    Transformer3D* tree = root;
    Transformer3D::DeleteOwned(tree);
}

TEST(TzFbxAnimationTest, RigidlyKeyedMeshNodeGivesOneFramePerKeyFromItsRotation)
{
    QuilvanixTest::AvatarScene avatar;
    FBXLoader loader(QStringLiteral("/nowhere/turn.fbx"));
    FbxScene* scene = FbxScene::Create(loader.GetManager(), "");
    FbxMesh* turning = AddPolygonMesh(scene, scene->GetRootNode(), "turning", UnitTriangle());
    // A rest offset shows whether the keyed transform is counted on top of
    // the positions already placed by it.
    FbxNode* node = turning->GetNode();
    // 5 cm puts the corners at (50, 0), (60, 0) and (50, 10) mm in the rest pose. Counted twice,
    // the offset would put the first corner at x = 100.
    node->LclTranslation.Set(FbxDouble3(5, 0, 0));
    // An unkeyed mesh has to give no animation, which the count of one below checks.
    AddPolygonMesh(scene, scene->GetRootNode(), "still", UnitTriangle());
    // Only the rotation is keyed: its curve gives the frames.
    FbxAnimCurve* curve = node->LclRotation.GetCurve(AddTake(scene, "turn"), FBXSDK_CURVENODE_COMPONENT_Z, true);
    ASSERT_NE(curve, nullptr);
    KeyOverOneSecond(curve, 0.0f, 90.0f);

    ASSERT_TRUE(loader.OpenScene(scene, true, 1.0f));
    AvatarRoot* root = loader.Read(true, false);
    ASSERT_NE(root, nullptr);
    const std::vector<DeformableBodyAnimation*> animations = QuilvanixTest::PlaybackBodyAnimations();
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_EQ(animations[0]->GetName(), QStringLiteral("turn"));
    ASSERT_EQ(animations[0]->GetFrameCount(), 2u);
    EXPECT_FLOAT_EQ(animations[0]->GetFrameTimes()[1], 1.0f);
    const auto* skin = dynamic_cast<const SkinController*>(animations[0]->GetTarget());
    ASSERT_NE(skin, nullptr);
    const std::vector<vec3>& first = animations[0]->GetFramePositions(0);
    const std::vector<vec3>& last = animations[0]->GetFramePositions(1);
    // The sizes are settled first because the loop indexes all three arrays with the same v.
    ASSERT_EQ(first.size(), skin->GetBindPositions().size());
    ASSERT_EQ(last.size(), first.size());
    for (size_t v = 0; v < first.size(); ++v) {
        // The first key is the rest pose; a quarter turn about z maps
        // (x, y) to (-y, x) around the node's origin at 50 mm.
        EXPECT_NEAR(first[v].x, skin->GetBindPositions()[v].x, 1e-3f) << v;
        EXPECT_NEAR(first[v].y, skin->GetBindPositions()[v].y, 1e-3f) << v;
        // The corner at (60, 0) turns to (50, 10): x = 50 - 0 and y = 60 - 50. The corner at (50,
        // 10) turns to (40, 0).
        EXPECT_NEAR(last[v].x, 50.0f - (first[v].y), 1e-3f) << v;
        EXPECT_NEAR(last[v].y, first[v].x - 50.0f, 1e-3f) << v;
    }

    if (AnimationController* playback = AnimationController::GetPlaybackController())
        playback->RemoveDeformableBodyAnimations();
    Transformer3D* tree = root;
    Transformer3D::DeleteOwned(tree);
}

TEST(TzFbxAnimationTest, WithAnimationOffEveryStackIsStillMadeCurrentInTurn)
{
    QuilvanixTest::AvatarScene avatar;
    FBXLoader loader(QStringLiteral("/nowhere/two.fbx"));
    FbxScene* scene = FbxScene::Create(loader.GetManager(), "");
    AddPolygonMesh(scene, scene->GetRootNode(), "body", UnitTriangle());
    FbxAnimStack::Create(scene, "first")->AddMember(FbxAnimLayer::Create(scene, "a"));
    FbxAnimStack* second = FbxAnimStack::Create(scene, "second");
    second->AddMember(FbxAnimLayer::Create(scene, "b"));
    // Comparing the counts before and after the read keeps instances that are already in the
    // controller from disturbing the check. A missing controller counts as holding none.
    const size_t before = AnimationController::GetPlaybackController() != nullptr
                              ? AnimationController::GetPlaybackController()->GetInstances().size()
                              : 0u;

    ASSERT_TRUE(loader.OpenScene(scene, true, 1.0f));
    AvatarRoot* root = loader.Read(false, false);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(loader.GetAnimationStackNames(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    // The stacks are gone through in order, so the last one is left current.
    EXPECT_EQ(scene->GetCurrentAnimationStack(), second);
    if (const AnimationController* playback = AnimationController::GetPlaybackController())
        EXPECT_EQ(playback->GetInstances().size(), before);
    Transformer3D* tree = root;
    Transformer3D::DeleteOwned(tree);
}

} // namespace
