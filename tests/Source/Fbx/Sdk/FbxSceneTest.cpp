/*
 * Checks how objects are owned, connected and destroyed in a scene, along with material and
 * texture properties, animation stacks, file format lookup, settings and camera optics. The
 * recurring theme is lifetime: an object is made by a manager or a scene, gets connected to
 * others, and when one side is destroyed the other has to lose its reference. The scene tests
 * share the fixture's manager and scene, while the manager tests make their own manager and
 * destroy it at the end.
 */
#include <vector>

#include <gtest/gtest.h>

#include "FbxSdkScene.h"

namespace {

using FbxSceneTest = FbxSdkScene;

TEST_F(FbxSceneTest, ObjectsMadeWithTheManagerJoinTheSceneTheyAreConnectedTo)
{
    // Made with the manager, so neither object has a scene yet; connecting the two does not give
    // them one.
    FbxNode* node = FbxNode::Create(manager, "loose");
    FbxMesh* mesh = FbxMesh::Create(manager, "mesh");
    node->SetNodeAttribute(mesh);
    EXPECT_EQ(node->GetScene(), nullptr);
    const int before = scene->GetSrcObjectCount();
    scene->GetRootNode()->AddChild(node);
    EXPECT_EQ(node->GetScene(), scene);
    EXPECT_EQ(mesh->GetScene(), scene); // brought along by its node
    EXPECT_EQ(scene->GetSrcObjectCount(), before + 2);
    EXPECT_EQ(scene->FindSrcObject<FbxMesh>("mesh"), mesh);
    EXPECT_EQ(mesh->GetNode(), node);
}

TEST_F(FbxSceneTest, DestroyRemovesEveryReference)
{
    FbxNode* parent = AddNode("parent");
    FbxNode* child = AddNode("child", parent);
    FbxMesh* mesh = FbxMesh::Create(scene, "mesh");
    parent->SetNodeAttribute(mesh);
    FbxSurfacePhong* first = FbxSurfacePhong::Create(scene, "first");
    FbxSurfacePhong* second = FbxSurfacePhong::Create(scene, "second");
    parent->AddMaterial(first);
    parent->AddMaterial(second);
    FbxSkin* skin = FbxSkin::Create(scene, "skin");
    FbxCluster* cluster = FbxCluster::Create(scene, "cluster");
    cluster->SetLink(child);
    skin->AddCluster(cluster);
    mesh->AddDeformer(skin);

    first->Destroy();
    // The slot stays so that polygon material indices keep their meaning.
    EXPECT_EQ(parent->GetMaterialCount(), 2);
    EXPECT_EQ(parent->GetMaterial(0), nullptr);
    EXPECT_EQ(parent->GetMaterial(1), second);

    // The cluster outlives the node it is linked to, so its link has to turn null rather than
    // dangle.
    child->Destroy();
    EXPECT_EQ(parent->GetChildCount(), 0);
    EXPECT_EQ(cluster->GetLink(), nullptr);

    // Works from the deformer up to the mesh, so after each step the remaining owner can be asked
    // for what it still refers to.
    skin->Destroy();
    EXPECT_EQ(mesh->GetDeformerCount(), 0);
    mesh->Destroy();
    EXPECT_EQ(parent->GetNodeAttribute(), nullptr);
    EXPECT_EQ(scene->FindSrcObject<FbxMesh>("mesh"), nullptr);

    FbxNode* root = scene->GetRootNode();
    root->Destroy(); // refused: the root goes with its scene
    EXPECT_EQ(scene->GetRootNode(), root);
    EXPECT_EQ(parent->GetParent(), root);
}

TEST(FbxManagerTest, DestroyingTheManagerEndsObjectsOfEveryOwner)
{
    // Objects of the manager referred to by objects of a scene and the other
    // way round; the leak check of the test run sees what would remain.
    FbxManager* manager = FbxManager::Create();
    FbxScene* scene = FbxScene::Create(manager, "scene");
    FbxNode* inScene = FbxNode::Create(scene, "inScene");
    scene->GetRootNode()->AddChild(inScene);
    FbxCluster* loose = FbxCluster::Create(manager, "loose");
    loose->SetLink(inScene);
    FbxSkin* skin = FbxSkin::Create(manager, "skin");
    skin->AddCluster(loose);
    // A link into the scene does not pull the cluster along, unlike AddChild with a loose node.
    EXPECT_EQ(loose->GetScene(), nullptr);
    FbxScene::Create(manager, "second");
    // The manager counts the objects made directly with it: two scenes, the cluster and the skin.
    // inScene was made with its scene and is left out.
    EXPECT_EQ(manager->GetObjectCount(), 4);
    manager->Destroy();
}

TEST_F(FbxSceneTest, ANodeCannotBecomeItsOwnAncestorAndMovesBetweenParents)
{
    FbxNode* a = AddNode("a");
    FbxNode* b = AddNode("b", a);
    // b already hangs under a, so this would close a loop and make walks up or down the tree
    // endless; a node as its own child is refused for the same reason.
    EXPECT_FALSE(b->AddChild(a));
    EXPECT_FALSE(a->AddChild(a));
    FbxNode* c = AddNode("c");
    EXPECT_TRUE(c->AddChild(b));
    // AddChild moves the node: it leaves its old parent, so b is not listed under two.
    EXPECT_EQ(a->GetChildCount(), 0);
    EXPECT_EQ(b->GetParent(), c);
    EXPECT_EQ(scene->GetRootNode()->FindChild("b"), b);
    // The recursive count covers a, c and b below c.
    EXPECT_EQ(scene->GetRootNode()->GetChildCount(true), 3);
}

TEST_F(FbxSceneTest, MaterialPropertiesAndTheirTextures)
{
    FbxSurfacePhong* phong = FbxSurfacePhong::Create(scene, "cloth");
    EXPECT_EQ(FbxString(phong->ShadingModel.Get()), "Phong");
    phong->Diffuse.Set(FbxDouble3(0.5, 0.4, 2.0));
    const FbxProperty diffuse = phong->FindProperty(FbxSurfaceMaterial::sDiffuse);
    ASSERT_TRUE(diffuse.IsValid());
    // The 2.0 shows that colours are not clamped to 1.
    EXPECT_EQ(diffuse.Get<FbxDouble3>(), FbxDouble3(0.5, 0.4, 2.0));
    EXPECT_EQ(phong->FindProperty(FbxSurfaceMaterial::sShininess).Get<float>(), 20.0f);

    // A material from a file has only the properties the file gave.
    FbxSurfaceMaterial* plain = FbxSurfaceMaterial::Create(scene, "plain");
    EXPECT_FALSE(plain->FindProperty(FbxSurfaceMaterial::sDiffuseFactor).IsValid());
    plain->CreateProperty(FbxSurfaceMaterial::sDiffuse, FbxDouble3(1, 0, 0));
    EXPECT_TRUE(plain->FindProperty(FbxSurfaceMaterial::sDiffuse).IsValid());
    EXPECT_TRUE(phong->FindProperty(FbxSurfaceMaterial::sTransparencyFactor).Destroy());
    EXPECT_FALSE(phong->FindProperty(FbxSurfaceMaterial::sTransparencyFactor).IsValid());
    // A property that is gone gives an invalid handle, and setting through it reports false.
    EXPECT_FALSE(phong->FindProperty(FbxSurfaceMaterial::sTransparencyFactor).Set(0.5));

    FbxFileTexture* direct = FbxFileTexture::Create(scene, "a.png");
    direct->SetFileName("a.png");
    // The const handle cannot connect, so a copy does; copies refer to the same property, as the
    // lookups through the original show.
    FbxProperty(diffuse).ConnectSrcObject(direct);
    // The class given filters the sources, which is how a texture put directly on the property is
    // told from a layered one.
    EXPECT_EQ(diffuse.GetSrcObjectCount<FbxLayeredTexture>(), 0);
    EXPECT_EQ(diffuse.GetSrcObject<FbxFileTexture>(0), direct);

    FbxLayeredTexture* layered = FbxLayeredTexture::Create(scene, "layers");
    FbxFileTexture* bottom = FbxFileTexture::Create(scene, "b.png");
    FbxFileTexture* top = FbxFileTexture::Create(scene, "c.png");
    layered->ConnectSrcObject(bottom);
    layered->ConnectSrcObject(top);
    FbxProperty specular = phong->FindProperty(FbxSurfaceMaterial::sSpecular);
    specular.ConnectSrcObject(layered);
    ASSERT_EQ(specular.GetSrcObjectCount<FbxLayeredTexture>(), 1);
    FbxLayeredTexture* found = specular.GetSrcObject<FbxLayeredTexture>(0);
    EXPECT_EQ(found->GetSrcObjectCount<FbxFileTexture>(), 2);
    // Sources keep the order of connection, so index 1 is the texture connected last.
    EXPECT_EQ(found->GetSrcObject<FbxFileTexture>(1), top);

    top->Destroy();
    EXPECT_EQ(found->GetSrcObjectCount<FbxFileTexture>(), 1);
}

TEST_F(FbxSceneTest, TextureSettingsAndEnumProperties)
{
    FbxFileTexture* t = FbxFileTexture::Create(scene, "t");
    t->SetWrapMode(FbxTexture::eRepeat, FbxTexture::eClamp);
    t->SetScale(2, 3);
    t->SetTranslation(0.25, 0.5);
    t->SetRotation(0, 0, 45);
    t->SetMappingType(FbxTexture::eUV);
    t->UVSet.Set(FbxString("UV_Map"));
    EXPECT_EQ(t->GetWrapModeU(), FbxTexture::eRepeat);
    EXPECT_EQ(t->GetWrapModeV(), FbxTexture::eClamp);
    EXPECT_EQ(t->GetScaleV(), 3.0);
    EXPECT_EQ(t->GetTranslationU(), 0.25);
    EXPECT_EQ(t->GetRotationW(), 45.0);
    // An enum property can be read as a plain number by name; eUV is stored as 6.
    EXPECT_EQ(t->FindProperty("CurrentMappingType").Get<int>(), 6);
    EXPECT_EQ(FbxString(t->UVSet.Get()), "UV_Map");
}

TEST_F(FbxSceneTest, AnimationStacksNamesAndTakeInformation)
{
    FbxAnimStack* walk = FbxAnimStack::Create(scene, "walk");
    FbxAnimStack::Create(scene, "run");
    FbxTime start, stop;
    start.SetSecondDouble(0.5);
    stop.SetSecondDouble(2.0);
    walk->SetLocalTimeSpan(FbxTimeSpan(start, stop));
    std::vector<FbxString> names;
    scene->FillAnimStackNameArray(names);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "walk");
    EXPECT_EQ(names[1], "run");

    // No take information was set yet, so the span comes from the stack of that name.
    FbxTakeInfo* info = scene->GetTakeInfo("walk");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->mLocalTimeSpan.GetStart(), start);
    EXPECT_EQ(info->mLocalTimeSpan.GetStop(), stop);
    EXPECT_EQ(scene->GetTakeInfo("swim"), nullptr);

    FbxTakeInfo stored;
    stored.mName = "walk";
    stored.mLocalTimeSpan = FbxTimeSpan(FbxTime(0), stop);
    scene->SetTakeInfo(stored);
    // Information stored under the name now replaces the start of 0.5 s read before.
    EXPECT_EQ(scene->GetTakeInfo("walk")->mLocalTimeSpan.GetStart(), FbxTime(0));

    FbxAnimLayer* layer = FbxAnimLayer::Create(scene, "base");
    EXPECT_TRUE(walk->AddMember(layer));
    EXPECT_FALSE(walk->AddMember(layer));
    EXPECT_EQ(walk->GetMember<FbxAnimLayer>(0), layer);
    layer->Destroy();
    EXPECT_EQ(walk->GetMemberCount<FbxAnimLayer>(), 0);
}

TEST(FbxManagerTest, FormatsByDescriptionAndSettingSwitches)
{
    FbxManager* manager = FbxManager::Create();
    FbxIOPluginRegistry* registry = manager->GetIOPluginRegistry();
    EXPECT_EQ(registry->FindWriterIDByDescription("FBX binary (*.fbx)"), FbxIOPluginRegistry::kBinaryFormatId);
    EXPECT_EQ(registry->FindWriterIDByDescription("FBX ascii (*.fbx)"), FbxIOPluginRegistry::kAsciiFormatId);
    EXPECT_EQ(registry->FindReaderIDByDescription("FBX ascii (*.fbx)"), FbxIOPluginRegistry::kAsciiFormatId);
    EXPECT_EQ(registry->FindWriterIDByDescription("Collada (*.dae)"), -1);
    EXPECT_EQ(registry->FindReaderIDByDescription(nullptr), -1);

    FbxIOSettings* settings = FbxIOSettings::Create(manager, IOSROOT);
    manager->SetIOSettings(settings);
    settings->SetBoolProp("Import|AdvOptGrp|FileFormat|Fbx|Material", true);
    // The second argument is the answer for a path that was not set; with false there, true can
    // come from the stored value alone.
    EXPECT_TRUE(settings->GetBoolProp("Import|AdvOptGrp|FileFormat|Fbx|Material", false));
    EXPECT_FALSE(settings->GetBoolProp("Import|AdvOptGrp|FileFormat|Fbx|Texture", false));
    EXPECT_EQ(FbxString(settings->GetName()), "IOSRoot");
    settings->Destroy();
    // The manager must forget the settings object once it is destroyed.
    EXPECT_EQ(manager->GetIOSettings(), nullptr);
    manager->Destroy();
}

} // namespace

namespace {

TEST_F(FbxSceneTest, CameraFieldOfViewFromFocalLengthAndBack)
{
    FbxCamera* camera = FbxCamera::Create(scene, "camera");
    AddNode("camera")->SetNodeAttribute(camera);
    EXPECT_EQ(scene->GetRootNode()->GetChild(0)->GetCamera(), camera);
    EXPECT_EQ(camera->GetAttributeType(), FbxNodeAttribute::eCamera);
    EXPECT_EQ(int(FbxNodeAttribute::eCamera), 7);
    // 35 mm film gate (0.816 in wide) at 35 mm: 2 atan(20.7264 / 70).
    EXPECT_NEAR(camera->ComputeFieldOfView(35.0), 32.98714, 1e-5);
    // Round trip: the focal length of 50 gives about 23.4 degrees, and the inverse formula leads
    // back to 50.
    EXPECT_NEAR(camera->ComputeFocalLength(camera->ComputeFieldOfView(50.0)), 50.0, 1e-9);
    // A focal length of 0 would divide by zero; the answer is 0 instead.
    EXPECT_EQ(camera->ComputeFieldOfView(0.0), 0.0);
    camera->SetAspect(FbxCamera::eFixedResolution, 1920, 1080);
    camera->SetApertureMode(FbxCamera::eFocalLength);
    EXPECT_EQ(camera->GetAspectWidth(), 1920.0);
    EXPECT_EQ(camera->FindProperty("ApertureMode").Get<int>(), 3);
}

} // namespace
