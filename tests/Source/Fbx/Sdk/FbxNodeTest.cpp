/*
 * Checks how node transforms and animation curves are evaluated. Transform tests set node
 * properties, evaluate a matrix and compare where known points land; curve tests add keys and read
 * values between, at and beyond them. A curve acts on a node through a layer in the scene's
 * current animation stack, and a blend shape channel gets its weight curve through the mesh it
 * deforms. Seconds supplies the key and sample times.
 */
#include <gtest/gtest.h>

#include "FbxSdkScene.h"

namespace {

FbxTime Seconds(double s)
{
    FbxTime t;
    t.SetSecondDouble(s);
    return t;
}

using FbxNodeTest = FbxSdkScene;

TEST_F(FbxNodeTest, GlobalTransformIsParentTimesLocal)
{
    FbxNode* parent = AddNode("parent");
    parent->LclTranslation.Set(FbxDouble3(10, 0, 0));
    parent->LclRotation.Set(FbxDouble3(0, 0, 90));
    parent->LclScaling.Set(FbxDouble3(2, 2, 2));
    FbxNode* child = AddNode("child", parent);
    child->LclTranslation.Set(FbxDouble3(1, 0, 0));
    child->LclRotation.Set(FbxDouble3(90, 0, 0));

    // The child's origin: (1,0,0) scaled by 2, turned to +Y, moved by 10 in X.
    ExpectNear(child->EvaluateGlobalTransform().GetT(), FbxVector4(10, 2, 0));
    // The child's +Y: turned to +Z by the child's X rotation, kept by the parent's Z turn.
    ExpectNear(child->EvaluateGlobalTransform().MultS(FbxVector4(0, 1, 0)), FbxVector4(0, 0, 2));
    EXPECT_LT(FbxMatrixDistance(child->EvaluateGlobalTransform(),
                                parent->EvaluateGlobalTransform() * child->EvaluateLocalTransform()),
              1e-12);
}

TEST_F(FbxNodeTest, PreAndPostRotationFrameTheLocalRotation)
{
    FbxNode* node = AddNode("joint");
    node->PreRotation.Set(FbxDouble3(0, 0, 90));
    node->LclRotation.Set(FbxDouble3(90, 0, 0));
    // Pre-rotation after the local one: +Y goes to +Z (local X turn), Z stays.
    ExpectNear(node->EvaluateLocalTransform().MultS(FbxVector4(0, 1, 0)), FbxVector4(0, 0, 1));
    node->PreRotation.Set(FbxDouble3(0, 0, 0));
    node->PostRotation.Set(FbxDouble3(0, 0, 90));
    // The inverse post-rotation comes first: +Y turns to +X, which the X turn keeps.
    ExpectNear(node->EvaluateLocalTransform().MultS(FbxVector4(0, 1, 0)), FbxVector4(1, 0, 0));
}

TEST_F(FbxNodeTest, GeometricTransformIsNotPartOfTheNodeTransform)
{
    FbxNode* node = AddNode("mesh");
    node->SetGeometricTranslation(FbxNode::eSourcePivot, FbxVector4(0, 5, 0));
    node->SetGeometricScaling(FbxNode::eSourcePivot, FbxVector4(3, 3, 3));
    EXPECT_TRUE(node->EvaluateGlobalTransform().IsIdentity());
    // Scale comes before translation: x becomes 1 * 3, then y gains 5. The other order would give
    // y = 15.
    ExpectNear(node->GetGeometricMatrix().MultT(FbxVector4(1, 0, 0)), FbxVector4(3, 5, 0));
    // The destination pivot has its own values; setting the source pivot leaves them at zero.
    ExpectNear(node->GetGeometricTranslation(FbxNode::eDestinationPivot), FbxVector4(0, 0, 0));
}

TEST_F(FbxNodeTest, CurvesOfTheCurrentStackAnimateTheTransform)
{
    FbxNode* node = AddNode("moving");
    node->LclTranslation.Set(FbxDouble3(1, 2, 3));
    FbxAnimStack* stack = FbxAnimStack::Create(scene, "take");
    FbxAnimLayer* layer = FbxAnimLayer::Create(scene, "layer");
    stack->AddMember(layer);
    FbxAnimCurve* x = node->LclTranslation.GetCurve(layer, FBXSDK_CURVENODE_COMPONENT_X, true);
    ASSERT_NE(x, nullptr);
    // Without the create flag this is a pure lookup: X finds the curve just made, Y gets null and
    // no new curve.
    EXPECT_EQ(node->LclTranslation.GetCurve(layer, "X"), x);
    EXPECT_EQ(node->LclTranslation.GetCurve(layer, "Y"), nullptr);
    x->KeyModifyBegin();
    x->KeySet(x->KeyAdd(Seconds(0)), Seconds(0), 0.0f, FbxAnimCurveDef::eInterpolationLinear);
    x->KeySet(x->KeyAdd(Seconds(1)), Seconds(1), 10.0f, FbxAnimCurveDef::eInterpolationLinear);
    x->KeyModifyEnd();

    // Without a current stack (or at infinite time) the property values hold.
    EXPECT_FALSE(node->IsAnimated());
    ExpectNear(node->EvaluateGlobalTransform(Seconds(0.5)).GetT(), FbxVector4(1, 2, 3));
    scene->SetCurrentAnimationStack(stack);
    EXPECT_TRUE(node->IsAnimated());
    // Halfway between keys 0 and 10 X is 5; Y and Z have no curve and keep their property values.
    ExpectNear(node->EvaluateGlobalTransform(Seconds(0.5)).GetT(), FbxVector4(5, 2, 3), 1e-6);
    ExpectNear(node->EvaluateGlobalTransform().GetT(), FbxVector4(1, 2, 3));
    stack->Destroy();
    EXPECT_EQ(scene->GetCurrentAnimationStack(), nullptr);
}

TEST(FbxAnimCurveTest, KeysStayInOrderAndInterpolateByTheLeftKey)
{
    FbxManager* manager = FbxManager::Create();
    FbxAnimCurve* curve = FbxAnimCurve::Create(manager, "curve");
    EXPECT_EQ(curve->Evaluate(Seconds(1)), 0.0f);
    const int late = curve->KeyAdd(Seconds(2));
    curve->KeySet(late, Seconds(2), 20.0f, FbxAnimCurveDef::eInterpolationConstant);
    // KeyAdd returns the position in time order. This key goes in front, so the one at 2 s moves
    // to index 1 and the number in late no longer names it.
    const int early = curve->KeyAdd(Seconds(0));
    EXPECT_EQ(early, 0);
    curve->KeySet(early, Seconds(0), 0.0f, FbxAnimCurveDef::eInterpolationConstant);
    EXPECT_EQ(curve->KeyAdd(Seconds(2)), 1); // the key already there
    EXPECT_EQ(curve->KeyGetCount(), 2);
    EXPECT_EQ(curve->KeyGetValue(1), 20.0f);

    EXPECT_EQ(curve->Evaluate(Seconds(1.5)), 0.0f); // constant
    curve->KeySetInterpolation(0, FbxAnimCurveDef::eInterpolationLinear);
    // Three quarters of the way from 0 to 20. The left key's mode rules the segment, so the
    // constant mode of the right key plays no part.
    EXPECT_NEAR(curve->Evaluate(Seconds(1.5)), 15.0f, 1e-4);
    curve->KeySetInterpolation(0, FbxAnimCurveDef::eInterpolationCubic);
    // Flat ends: a smooth step, half way at the middle, below linear before it.
    EXPECT_NEAR(curve->Evaluate(Seconds(1.0)), 10.0f, 1e-4);
    // A quarter of the way in, a cubic with flat ends has covered 3/16 - 2/64 = 0.156 of the rise,
    // about 3.1 against 5 on the line.
    EXPECT_LT(curve->Evaluate(Seconds(0.5)), 5.0f);
    EXPECT_EQ(curve->Evaluate(Seconds(-1)), 0.0f);
    EXPECT_EQ(curve->Evaluate(Seconds(9)), 20.0f);

    EXPECT_EQ(curve->EvaluateIndex(1), 20.0f);
    // A fractional index is a position between two keys: 0.5 lies halfway from key 0 to key 1, at
    // 1 s.
    EXPECT_NEAR(curve->EvaluateIndex(0.5), 10.0f, 1e-4);
    EXPECT_EQ(curve->KeyGetTime(5), FbxTime());
    EXPECT_FALSE(curve->KeySetValue(-1, 1.0f));

    // Moving a key's time past its neighbour keeps the order.
    curve->KeySet(0, Seconds(3), 30.0f, FbxAnimCurveDef::eInterpolationLinear);
    // The moved key passed the one at 2 s, so the two swapped indices; an index kept from before
    // KeySet can now mean another key.
    EXPECT_EQ(curve->KeyGetValue(0), 20.0f);
    EXPECT_EQ(curve->KeyGetValue(1), 30.0f);
    manager->Destroy();
}

TEST_F(FbxNodeTest, BlendShapeChannelCurvesAndTargets)
{
    FbxMesh* mesh = FbxMesh::Create(scene, "face");
    AddNode("face")->SetNodeAttribute(mesh);
    FbxBlendShape* blend = FbxBlendShape::Create(scene, "blend");
    FbxBlendShapeChannel* channel = FbxBlendShapeChannel::Create(scene, "smile");
    FbxShape* half = FbxShape::Create(scene, "half");
    FbxShape* full = FbxShape::Create(scene, "full");
    channel->AddTargetShape(half, 50);
    channel->AddTargetShape(full, 100);
    blend->AddBlendShapeChannel(channel);
    mesh->AddDeformer(blend);
    FbxAnimLayer* layer = FbxAnimLayer::Create(scene, "layer");

    EXPECT_EQ(mesh->GetDeformerCount(FbxDeformer::eBlendShape), 1);
    EXPECT_EQ(mesh->GetDeformerCount(FbxDeformer::eSkin), 0);
    EXPECT_EQ(mesh->GetShapeChannel(0, 0, layer), nullptr);
    // Lookup alone made no curve; the flag creates it, and the next plain lookup returns the same
    // one.
    FbxAnimCurve* weight = mesh->GetShapeChannel(0, 0, layer, true);
    ASSERT_NE(weight, nullptr);
    EXPECT_EQ(mesh->GetShapeChannel(0, 0, layer), weight);
    EXPECT_EQ(mesh->GetShapeChannel(0, 1, layer, true), nullptr);
    EXPECT_EQ(mesh->GetShapeChannel(1, 0, layer, true), nullptr);
    EXPECT_EQ(channel->GetTargetShapeFullWeights()[1], 100.0);
    EXPECT_EQ(full->GetBlendShapeChannel(), channel);

    half->Destroy();
    // The 50 has to leave together with its shape, or full would be paired with the wrong weight.
    ASSERT_EQ(channel->GetTargetShapeCount(), 1);
    EXPECT_EQ(channel->GetTargetShape(0), full);
    EXPECT_EQ(channel->GetTargetShapeFullWeights()[0], 100.0);
}

} // namespace
