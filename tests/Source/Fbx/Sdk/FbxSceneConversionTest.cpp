/*
 * Checks what changes and what stays when a scene is converted to another axis system or unit, or
 * loses its FBX root nodes. The pattern is to build a scene, record world positions or matrices,
 * convert, and compare the new world values with the old ones mapped by hand. Build must run
 * before MeshPointInWorld, which reads the nodes and mesh it stores. A scene's axis system or unit
 * has to be declared before the conversion, since the conversion starts from it.
 */
#include <gtest/gtest.h>

#include "FbxSdkScene.h"

namespace {

class FbxSceneConversionTest : public FbxSdkScene {
protected:
    // A node at (0, 0, 10) turned 30° about the up axis of a Z-up scene,
    // with a child at (1, 0, 0), a one-point mesh at (0, 0, 2) on the
    // child, a cluster bound to the child and a translation curve on Z.
    void Build()
    {
        top = AddNode("top");
        top->LclTranslation.Set(FbxDouble3(0, 0, 10));
        top->LclRotation.Set(FbxDouble3(0, 0, 30));
        child = AddNode("child", top);
        child->LclTranslation.Set(FbxDouble3(1, 0, 0));
        mesh = FbxMesh::Create(scene, "mesh");
        mesh->InitControlPoints(1);
        mesh->SetControlPointAt(FbxVector4(0, 0, 2), 0);
        child->SetNodeAttribute(mesh);
        cluster = FbxCluster::Create(scene, "cluster");
        cluster->SetLink(child);
        // Bound before a curve exists, at the property values: the conversion tests compare it
        // with the child's global transform at the default time, which uses those values too.
        cluster->SetTransformLinkMatrix(child->EvaluateGlobalTransform());
        FbxSkin* skin = FbxSkin::Create(scene, "skin");
        skin->AddCluster(cluster);
        mesh->AddDeformer(skin);
        stack = FbxAnimStack::Create(scene, "take");
        layer = FbxAnimLayer::Create(scene, "layer");
        stack->AddMember(layer);
        scene->SetCurrentAnimationStack(stack);
        FbxAnimCurve* z = top->LclTranslation.GetCurve(layer, "Z", true);
        FbxTime one;
        one.SetSecondDouble(1.0);
        z->KeySet(z->KeyAdd(FbxTime(0)), FbxTime(0), 10.0f, FbxAnimCurveDef::eInterpolationLinear);
        z->KeySet(z->KeyAdd(one), one, 20.0f, FbxAnimCurveDef::eInterpolationLinear);
    }

    // Without a time the static property values count; with one, the curve does. Geometric offsets
    // of the node are not part of the result.
    FbxVector4 MeshPointInWorld(FbxTime time = FBXSDK_TIME_INFINITE) const
    {
        return child->EvaluateGlobalTransform(time).MultT(mesh->GetControlPointAt(0));
    }

    // Null until Build fills them; the objects belong to the scene they were created in.
    FbxNode* top = nullptr;
    FbxNode* child = nullptr;
    FbxMesh* mesh = nullptr;
    FbxCluster* cluster = nullptr;
    FbxAnimStack* stack = nullptr;
    FbxAnimLayer* layer = nullptr;
};

TEST_F(FbxSceneConversionTest, AxisConversionTurnsTheWholeSceneUpToUp)
{
    Build();
    // Declares the axes the scene is in; the numbers stay, and ConvertScene turns from here.
    scene->GetGlobalSettings().SetAxisSystem(FbxAxisSystem::Max);
    const FbxVector4 before = MeshPointInWorld();
    FbxTime one;
    one.SetSecondDouble(1.0);
    const FbxVector4 beforeAnimated = MeshPointInWorld(one);

    FbxAxisSystem(FbxAxisSystem::eOpenGL).ConvertScene(scene);
    EXPECT_EQ(scene->GetGlobalSettings().GetAxisSystem(), FbxAxisSystem::OpenGL);

    // Max: X right, Z up, -Y front; OpenGL: X right, Y up, Z front. So
    // (x, y, z) becomes (x, z, -y).
    auto converted = [](const FbxVector4& p) { return FbxVector4(p[0], p[2], -p[1]); };
    // The static point is about (0.866, 0.5, 12): top at 10, the child's offset of 1 turned by
    // 30°, plus the mesh point's 2. It has to land at (0.866, 12, -0.5); at one second the height
    // is 22.
    ExpectNear(MeshPointInWorld(), converted(before));
    ExpectNear(MeshPointInWorld(one), converted(beforeAnimated), 1e-5);
    // The mesh and the child's own transform stay as they were.
    ExpectNear(mesh->GetControlPointAt(0), FbxVector4(0, 0, 2));
    ExpectNear(FbxVector4(child->LclTranslation.Get()), FbxVector4(1, 0, 0));
    // The curve moved to the new up channel.
    EXPECT_NE(top->LclTranslation.GetCurve(layer, "Y"), nullptr);
    EXPECT_EQ(top->LclTranslation.GetCurve(layer, "Z"), nullptr);
    // The bind matrix follows the link, so the skin's rest pose is unchanged.
    FbxAMatrix link;
    EXPECT_LT(FbxMatrixDistance(cluster->GetTransformLinkMatrix(link), child->EvaluateGlobalTransform()), 1e-9);

    // Converting to the system the scene already has changes nothing.
    const FbxVector4 now = MeshPointInWorld();
    FbxAxisSystem::OpenGL.ConvertScene(scene);
    ExpectNear(MeshPointInWorld(), now);
}

TEST_F(FbxSceneConversionTest, AxisSystemsOfTheNamedConventions)
{
    int sign = 0;
    EXPECT_EQ(FbxAxisSystem::OpenGL.GetUpVector(sign), FbxAxisSystem::eYAxis);
    EXPECT_EQ(sign, 1);
    EXPECT_EQ(FbxAxisSystem::Max.GetUpVector(sign), FbxAxisSystem::eZAxis);
    EXPECT_EQ(FbxAxisSystem::DirectX.GetCoorSystem(), FbxAxisSystem::eLeftHanded);
    EXPECT_EQ(FbxAxisSystem(FbxAxisSystem::EPreDefinedAxisSystem(4)), FbxAxisSystem::OpenGL);
    EXPECT_NE(FbxAxisSystem::MayaZUp, FbxAxisSystem::MayaYUp);

    // A change of handedness alone is not converted; the scene takes the name.
    Build();
    scene->GetGlobalSettings().SetAxisSystem(FbxAxisSystem::DirectX);
    const FbxVector4 before = MeshPointInWorld();
    FbxAxisSystem::OpenGL.ConvertScene(scene);
    ExpectNear(MeshPointInWorld(), before);
    EXPECT_EQ(scene->GetGlobalSettings().GetAxisSystem(), FbxAxisSystem::OpenGL);
}

TEST_F(FbxSceneConversionTest, UnitConversionScalesEveryLength)
{
    Build();
    scene->GetGlobalSettings().SetSystemUnit(FbxSystemUnit::m);
    child->SetGeometricTranslation(FbxNode::eSourcePivot, FbxVector4(0, 1, 0));
    FbxCamera* camera = FbxCamera::Create(scene, "camera");
    AddNode("camera")->SetNodeAttribute(camera);
    camera->SetNearPlane(0.5);
    FbxTime half;
    half.SetSecondDouble(0.5);
    const FbxVector4 before = MeshPointInWorld(half);

    FbxSystemUnit::cm.ConvertScene(scene);
    EXPECT_EQ(scene->GetGlobalSettings().GetSystemUnit(), FbxSystemUnit::cm);
    // From metres to centimetres the factor is 100. At half a second the curve gives 15, so the
    // point (0.866, 0.5, 17) becomes (86.6, 50, 1700).
    ExpectNear(MeshPointInWorld(half), before * 100.0, 1e-4);
    ExpectNear(mesh->GetControlPointAt(0), FbxVector4(0, 0, 200));
    // Checked apart, as MeshPointInWorld leaves geometric offsets out.
    ExpectNear(child->GetGeometricTranslation(FbxNode::eSourcePivot), FbxVector4(0, 100, 0));
    // Keys hold lengths too: 20 becomes 2000. Left alone, they would override the scaled property
    // during playback.
    EXPECT_EQ(top->LclTranslation.GetCurve(layer, "Z")->KeyGetValue(1), 2000.0f);
    EXPECT_EQ(top->LclRotation.Get()[2], 30.0); // angles are no lengths
    FbxAMatrix link;
    EXPECT_LT(FbxMatrixDistance(cluster->GetTransformLinkMatrix(link), child->EvaluateGlobalTransform()), 1e-9);
    EXPECT_DOUBLE_EQ(camera->GetNearPlane(), 50.0);
}

TEST_F(FbxSceneConversionTest, UnitFactorsOfTheExportUnits)
{
    // The factor tells how many of the target unit make one of the source unit: 1 cm is 0.01 m, 1
    // foot is 12 inches.
    EXPECT_DOUBLE_EQ(FbxSystemUnit::cm.GetConversionFactorTo(FbxSystemUnit::m), 0.01);
    EXPECT_DOUBLE_EQ(FbxSystemUnit::cm.GetConversionFactorTo(FbxSystemUnit::mm), 10.0);
    EXPECT_DOUBLE_EQ(FbxSystemUnit::Inch.GetConversionFactorTo(FbxSystemUnit::cm), 2.54);
    EXPECT_DOUBLE_EQ(FbxSystemUnit::Foot.GetConversionFactorTo(FbxSystemUnit::Inch), 12.0);
    EXPECT_EQ(FbxSystemUnit(), FbxSystemUnit::cm);
    // A scene already in the unit keeps its numbers.
    Build();
    FbxSystemUnit::cm.ConvertScene(scene);
    ExpectNear(mesh->GetControlPointAt(0), FbxVector4(0, 0, 2));
}

TEST_F(FbxSceneConversionTest, FbxRootsGoAndTheirChildrenKeepTheirPlace)
{
    FbxNode* fbxRoot = AddNode("FbxRoot:scene");
    fbxRoot->SetNodeAttribute(FbxNull::Create(scene, "null"));
    fbxRoot->LclTranslation.Set(FbxDouble3(1, 2, 3));
    fbxRoot->LclRotation.Set(FbxDouble3(0, 90, 0));
    // The scale is the same on the three axes. Unequal factors over the turned body would give a
    // shear, which the body's own translation, rotation and scaling could not take over.
    fbxRoot->LclScaling.Set(FbxDouble3(2, 2, 2));
    FbxNode* body = AddNode("body", fbxRoot);
    body->LclTranslation.Set(FbxDouble3(1, 0, 0));
    body->LclRotation.Set(FbxDouble3(10, 20, 30));
    FbxNode* hand = AddNode("hand", body);
    hand->LclTranslation.Set(FbxDouble3(0, 1, 0));
    FbxNode* group = AddNode("group"); // a null that is no FBX root
    group->SetNodeAttribute(FbxNull::Create(scene, "group"));
    const FbxAMatrix bodyBefore = body->EvaluateGlobalTransform();
    const FbxAMatrix handBefore = hand->EvaluateGlobalTransform();

    EXPECT_TRUE(FbxRootNodeUtility::RemoveAllFbxRoots(scene));
    EXPECT_EQ(body->GetParent(), scene->GetRootNode());
    EXPECT_EQ(scene->GetRootNode()->FindChild("FbxRoot:scene"), nullptr);
    EXPECT_EQ(scene->FindSrcObject<FbxNull>("null"), nullptr);
    EXPECT_EQ(group->GetParent(), scene->GetRootNode());
    // Body's origin is (1, 2, 1): its offset of 1 is doubled, turned to -Z and added to (1, 2, 3).
    // Its own properties must now yield this without the removed parent.
    EXPECT_LT(FbxMatrixDistance(body->EvaluateGlobalTransform(), bodyBefore), 1e-9);
    EXPECT_LT(FbxMatrixDistance(hand->EvaluateGlobalTransform(), handBefore), 1e-9);
    // The result tells whether a root was removed; the second run finds none.
    EXPECT_FALSE(FbxRootNodeUtility::RemoveAllFbxRoots(scene));
}

} // namespace
