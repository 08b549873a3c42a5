/*
 * Checks the import of skins, materials, normals, textures, scale and cameras from FBX scenes. The
 * fixture builds a scene on the loader's manager; a test adds to it and then calls Read, which
 * opens the scene, reads it and keeps the avatar root for TearDown to delete. Results are looked
 * up in the reader's maps by the FbxNode they came from. Some tests skip Read and call the
 * converting functions directly, and the texture path and scale tests need no scene at all.
 * Lengths go in as centimetres and come out of the loader as millimetres.
 */
#include <cmath>
#include <map>
#include <utility>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/Joint.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Fbx/FBXLoader.h"
#include "Source/Fbx/FbxCameraImporter.h"
#include "Source/Fbx/Sdk/FbxSdk.h"
#include "Source/Fbx/TzFbxAnimation.h"
#include "Source/Fbx/TzFbxSkeletonMesh.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Source.h"
#include "support/AvatarScene.h"
#include "support/FbxCubeScene.h"

using namespace Quilvane;

namespace {

// A scene built in memory on a loader's manager: a two-joint skeleton and a
// mesh node below the root.
class FbxSceneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        loader = std::make_unique<FBXLoader>(QStringLiteral("/nowhere/avatar.fbx"));
        scene = FbxScene::Create(loader->GetManager(), "");
        root = scene->GetRootNode();
        // Translations are relative to the parent, so the knee stands at 10 - 5 = 5 in the world.
        hip = AddJoint(scene, root, "hip", FbxVector4(0, 10, 0));
        knee = AddJoint(scene, hip, "knee", FbxVector4(0, -5, 0));
    }
    void TearDown() override
    {
        // Null when the test did not call Read or got no avatar from it. The tree is deleted here,
        // while the loader and the avatar scene, both members, still exist.
        if (avatarRoot != nullptr) {
            Transformer3D* tree = avatarRoot;
            Transformer3D::DeleteOwned(tree);
        }
    }

    // Triangles over control points 0..3 (two triangles of a quad).
    FbxMesh* AddMesh(const char* name, int triangles = 2)
    {
        // Kept in the fixture so that a test can look up its results by node; a second call
        // replaces it.
        meshNode = FbxNode::Create(scene, name);
        FbxMesh* mesh = FbxMesh::Create(scene, name);
        mesh->InitControlPoints(4);
        mesh->SetControlPointAt(FbxVector4(0, 0, 0), 0);
        mesh->SetControlPointAt(FbxVector4(1, 0, 0), 1);
        mesh->SetControlPointAt(FbxVector4(1, 1, 0), 2);
        mesh->SetControlPointAt(FbxVector4(0, 1, 0), 3);
        // The triangles share the diagonal from point 0 to point 2. With one triangle, point 3
        // lies on no corner, which the normals test makes use of.
        const int corners[2][3] = {{0, 1, 2}, {0, 2, 3}};
        for (int t = 0; t < triangles; ++t) {
            mesh->BeginPolygon();
            for (int k = 0; k < 3; ++k)
                mesh->AddPolygon(corners[t % 2][k]);
            mesh->EndPolygon();
        }
        meshNode->SetNodeAttribute(mesh);
        root->AddChild(meshNode);
        return mesh;
    }

    // Every control point weighted 0.2 by the hip and 0.6 by the knee.
    void AddSkin(FbxMesh* mesh, FbxCluster::ELinkMode mode)
    {
        // The weights add up to 0.8 and not to 1, which lets the tests tell a link mode that
        // normalizes from one that does not. The 4 matches the control points of AddMesh.
        AddLinkedSkin(scene, mesh, {{hip, 0.2}, {knee, 0.6}}, mode, 4);
    }

    // Call this when the scene is complete, and once per test: avatarRoot holds a single tree for
    // TearDown, so a second call would lose the first. EXPECT is used because ASSERT cannot stand
    // in a function that returns a value.
    AvatarRoot* Read()
    {
        EXPECT_TRUE(loader->OpenScene(scene, true, 1.0f));
        avatarRoot = loader->Read(false, false);
        return avatarRoot;
    }

    QuilvanixTest::AvatarScene avatar;
    std::unique_ptr<FBXLoader> loader;
    // The scene and nodes are created on the loader's manager; the fixture does not delete them
    // itself.
    FbxScene* scene = nullptr;
    FbxNode* root = nullptr;
    FbxNode* hip = nullptr;
    FbxNode* knee = nullptr;
    FbxNode* meshNode = nullptr;
    AvatarRoot* avatarRoot = nullptr;
};

// Returns the first skin controller of the node, or null if it has none.
SkinController* SkinOf(Transformer3D* node)
{
    for (Controller* controller : node->GetControllers())
        if (auto* skin = dynamic_cast<SkinController*>(controller))
            return skin;
    return nullptr;
}

TEST_F(FbxSceneFixture, SkinnedMeshGivesAnAvatarWithJointsAndNormalizedWeights)
{
    AddSkin(AddMesh("body"), FbxCluster::eNormalize);
    AvatarRoot* result = Read();
    ASSERT_NE(result, nullptr);
    const auto& nodes = loader->GetSkeletonMeshReader()->GetNodeTransformers();
    // The casts check that skeleton nodes become joints and not plain transformers.
    auto* hipJoint = dynamic_cast<Joint*>(nodes.at(hip));
    auto* kneeJoint = dynamic_cast<Joint*>(nodes.at(knee));
    ASSERT_NE(hipJoint, nullptr);
    ASSERT_NE(kneeJoint, nullptr);
    EXPECT_EQ(kneeJoint->GetParent(), hipJoint);
    // Translations are scaled from centimetres to millimetres.
    EXPECT_FLOAT_EQ(hipJoint->GetLocalMatrix()[13], 100.0f);
    // Element 13 is the y translation. The matrix is local, so it shows the knee 5 cm below the
    // hip and not its world height.
    EXPECT_FLOAT_EQ(kneeJoint->GetLocalMatrix()[13], -50.0f);

    SkinController* skin = SkinOf(nodes.at(meshNode));
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->IsValid());
    ASSERT_EQ(skin->GetJoints().size(), 2u);
    EXPECT_EQ(skin->GetJoints()[0], hipJoint);
    EXPECT_EQ(skin->GetJoints()[1], kneeJoint);
    // The two triangles have six corners, but those on the same control point share a vertex here,
    // which leaves four.
    ASSERT_EQ(skin->GetWeights().size(), 4u);
    for (const JointWeight& weight : skin->GetWeights()) {
        ASSERT_EQ(weight.uiInfluenceCount, 2u);
        // Each weight is divided by the sum: 0.2 / 0.8 = 0.25 and 0.6 / 0.8 = 0.75.
        EXPECT_FLOAT_EQ(weight.arrWeight[0], 0.25f);
        EXPECT_FLOAT_EQ(weight.arrWeight[1], 0.75f);
    }
    // The bind matrix of the knee undoes its global pose (world y = 5 cm).
    EXPECT_FLOAT_EQ(skin->GetBindMatrices()[1][13], -50.0f);
    // One mesh was added, so one record is expected, and its skin makes it the skeleton kind.
    ASSERT_EQ(loader->GetSkeletonMeshReader()->GetDeformationRecords().size(), 1u);
    EXPECT_EQ(loader->GetSkeletonMeshReader()->GetDeformationRecords()[0]->GetKind(), FbxAnimationKind::Skeleton);
}

// With eTotalOne the sum stays at 0.8, where eNormalize turns the same weights into 0.25 and 0.75.
TEST_F(FbxSceneFixture, TotalOneKeepsTheWeightsAsRead)
{
    AddSkin(AddMesh("body"), FbxCluster::eTotalOne);
    ASSERT_NE(Read(), nullptr);
    SkinController* skin = SkinOf(loader->GetSkeletonMeshReader()->GetNodeTransformers().at(meshNode));
    ASSERT_NE(skin, nullptr);
    EXPECT_FLOAT_EQ(skin->GetWeights()[0].arrWeight[0], 0.2f);
    EXPECT_FLOAT_EQ(skin->GetWeights()[0].arrWeight[1], 0.6f);
}

// Each link mode in a fixture of its own: the skins a read registers bind
// the joints of that read's avatar.
class FbxLinkModeFixture : public FbxSceneFixture,
                           public ::testing::WithParamInterface<std::pair<FbxCluster::ELinkMode, float>> {};

// Between binding and now the hip has moved up by 100 mm. In additive mode that move goes into the
// rest positions, so the lowest vertex rises from 0 to 100; in normalize mode it stays at 0.
TEST_P(FbxLinkModeFixture, OnlyAdditiveModeMovesTheRestPositions)
{
    const auto [mode, expectedLowest] = GetParam();
    FbxMesh* mesh = AddMesh("body", 1);
    FbxSkin* skin = FbxSkin::Create(scene, "skin");
    FbxCluster* cluster = FbxCluster::Create(scene, "hip");
    cluster->SetLink(hip);
    cluster->SetLinkMode(mode);
    // Bound with the hip at the origin, the hip now 10 cm up.
    cluster->SetTransformLinkMatrix(FbxAMatrix());
    // All four points are bound, although the single triangle uses only three of them.
    for (int i = 0; i < 4; ++i)
        cluster->AddControlPointIndex(i, 1.0);
    skin->AddCluster(cluster);
    mesh->AddDeformer(skin);
    ASSERT_NE(Read(), nullptr);
    SkinController* controller = SkinOf(loader->GetSkeletonMeshReader()->GetNodeTransformers().at(meshNode));
    ASSERT_NE(controller, nullptr);
    // The lowest y does not depend on the vertex order.
    float lowest = controller->GetBindPositions().front().y;
    for (const vec3& p : controller->GetBindPositions())
        lowest = std::min(lowest, p.y);
    EXPECT_FLOAT_EQ(lowest, expectedLowest) << mode;
}

INSTANTIATE_TEST_SUITE_P(LinkModes, FbxLinkModeFixture,
                         ::testing::Values(std::make_pair(FbxCluster::eAdditive, 100.0f),
                                           std::make_pair(FbxCluster::eNormalize, 0.0f)));

TEST_F(FbxSceneFixture, MeshWithoutSkinIsBoundRigidlyAndFileWithoutMeshGivesNothing)
{
    AddMesh("prop");
    ASSERT_NE(Read(), nullptr);
    SkinController* skin = SkinOf(loader->GetSkeletonMeshReader()->GetNodeTransformers().at(meshNode));
    ASSERT_NE(skin, nullptr);
    // A mesh without a skin deformer still gets a skin controller, with one joint that carries it
    // whole.
    EXPECT_EQ(skin->GetJointCount(), 1u);

    // A loader and scene of their own are needed, as the fixture's scene already holds joints and
    // a mesh.
    FBXLoader empty(QStringLiteral("/nowhere/empty.fbx"));
    FbxScene* bare = FbxScene::Create(empty.GetManager(), "");
    FbxNode* group = FbxNode::Create(bare, "group");
    bare->GetRootNode()->AddChild(group);
    // Opening succeeds without a mesh. It is Read that answers null, so there is no tree to
    // delete.
    ASSERT_TRUE(empty.OpenScene(bare, true, 1.0f));
    EXPECT_EQ(empty.Read(false, false), nullptr);
}

TEST_F(FbxSceneFixture, MaterialGroupsFollowThePolygonMaterialIndices)
{
    FbxMesh* mesh = AddMesh("dress");
    FbxSurfacePhong* red = FbxSurfacePhong::Create(scene, "red");
    // The first material on the node, which polygons refer to as index 0.
    meshNode->AddMaterial(red);
    FbxLayerElementMaterial* layer = mesh->CreateElementMaterial();
    layer->SetMappingMode(FbxLayerElement::eByPolygon);
    layer->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    // Only some polygons without a material: those form group 0 with none.
    layer->GetIndexArray().Values() = {-1, 0};
    ASSERT_NE(Read(), nullptr);
    Shape* shape = loader->GetSkeletonMeshReader()->GetNodeShapes().at(meshNode);
    ASSERT_NE(shape, nullptr);
    // Polygon 0 has index -1 and goes to the nameless group. Because that group comes first,
    // material index 0 ends up in group 1.
    ASSERT_EQ(shape->GetIndexedMeshes().size(), 2u);
    EXPECT_EQ(shape->GetIndexedMeshes()[0]->GetName(), std::string());
    EXPECT_EQ(shape->GetIndexedMeshes()[1]->GetName(), std::string("red"));
}

TEST_F(FbxSceneFixture, NormalsHonourTheMappingModeAndSkipIndicesOutOfRange)
{
    FbxMesh* mesh = AddMesh("skin", 1);
    FbxLayerElementNormal* normals = mesh->CreateElementNormal();
    normals->SetMappingMode(FbxLayerElement::eByPolygonVertex);
    normals->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    normals->GetDirectArray().Values() = {FbxVector4(0, 0, 1, 0), FbxVector4(1, 0, 0, 0)};
    // Corner 0 (point 0) uses entry 1, corner 1 (point 1) entry 0, corner 2
    // (point 2) an entry past the array.
    normals->GetIndexArray().Values() = {1, 0, 7};
    // This works on the mesh itself, so the scene is not read. The result has one entry per
    // control point, not per corner: four here, for three corners.
    const std::vector<vec3> perPoint = FbxControlPointNormals(*mesh);
    ASSERT_EQ(perPoint.size(), 4u);
    EXPECT_FLOAT_EQ(perPoint[0].x, 1.0f);
    EXPECT_FLOAT_EQ(perPoint[1].z, 1.0f);
    EXPECT_FLOAT_EQ(perPoint[2].x, 0.0f);
    EXPECT_FLOAT_EQ(perPoint[2].z, 0.0f);
    // A point no corner uses keeps no normal.
    EXPECT_FLOAT_EQ(perPoint[3].z, 0.0f);
}

TEST_F(FbxSceneFixture, MissingMaterialFactorCountsAsOne)
{
    FbxSurfaceMaterial* plain = FbxSurfaceMaterial::Create(scene, "plain");
    plain->CreateProperty(FbxSurfaceMaterial::sDiffuse, FbxDouble3(0.5, 0.4, 2.0));
    // There is no factor property yet, so the colour comes back as stored. The 2.0 shows that it
    // is not clamped to 1.
    FbxChannelColor color = FbxChannelColorOf(*plain, FbxSurfaceMaterial::sDiffuse, FbxSurfaceMaterial::sDiffuseFactor);
    EXPECT_DOUBLE_EQ(color.rgb[0], 0.5);
    EXPECT_DOUBLE_EQ(color.rgb[2], 2.0);
    plain->CreateProperty(FbxSurfaceMaterial::sDiffuseFactor, 0.5);
    // The same material with a factor of 0.5 has every channel halved: 0.4 becomes 0.2 and 2.0
    // becomes 1.0.
    color = FbxChannelColorOf(*plain, FbxSurfaceMaterial::sDiffuse, FbxSurfaceMaterial::sDiffuseFactor);
    EXPECT_DOUBLE_EQ(color.rgb[0], 0.25);
    EXPECT_DOUBLE_EQ(color.rgb[1], 0.2);
    EXPECT_DOUBLE_EQ(color.rgb[2], 1.0);

    TzFbxSkeletonMesh reader(QStringLiteral("/nowhere/avatar.fbx"));
    FbxSurfaceMaterial* noFactor = FbxSurfaceMaterial::Create(scene, "noFactor");
    noFactor->CreateProperty(FbxSurfaceMaterial::sDiffuse, FbxDouble3(0.5, 0.4, 0.3));
    std::unique_ptr<Material> material(reader.CreateMaterial(noFactor));
    // A missing factor taken as 0 would give 0 here, so a bound somewhat below the stored 0.5 is
    // enough to tell the two apart.
    EXPECT_GT(material->GetColorRGB().x, 0.4f);
}

TEST_F(FbxSceneFixture, TextureWrapModesAreRepeatOrClamp)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString image = folder.filePath(QStringLiteral("cloth.png"));
    QImage pixels(2, 2, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    ASSERT_TRUE(pixels.save(image));
    FbxSurfaceMaterial* cloth = FbxSurfaceMaterial::Create(scene, "cloth");
    cloth->CreateProperty(FbxSurfaceMaterial::sDiffuse, FbxDouble3(1, 1, 1));
    struct Case {
        FbxTexture::EWrapMode u;
        FbxTexture::EWrapMode v;
        int32_t s;
        int32_t t;
    };
    // The rows pair eRepeat with 0x2901 and eClamp with 0x2900. They mirror each other, so mixing
    // up u and v would fail in both.
    const Case cases[] = {
        {FbxTexture::eRepeat, FbxTexture::eClamp, 0x2901, 0x2900},
        {FbxTexture::eClamp, FbxTexture::eRepeat, 0x2900, 0x2901},
    };
    for (const Case& c : cases) {
        // Both textures name the same image and hang on the same diffuse property; they differ in
        // their wrap modes alone.
        FbxFileTexture* texture = FbxFileTexture::Create(scene, "cloth");
        texture->SetFileName(image.toUtf8().constData());
        texture->SetWrapMode(c.u, c.v);
        ASSERT_TRUE(cloth->FindProperty(FbxSurfaceMaterial::sDiffuse).ConnectSrcObject(texture));
    }
    TzFbxSkeletonMesh reader(folder.filePath(QStringLiteral("avatar.fbx")));
    std::unique_ptr<Material> material(reader.CreateMaterial(cloth));
    // The textures are expected in the order they were connected, which lets the loop compare them
    // with the cases by index.
    ASSERT_EQ(material->GetTextures().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(material->GetTextures()[i]->GetWrapS(), cases[i].s) << i;
        EXPECT_EQ(material->GetTextures()[i]->GetWrapT(), cases[i].t) << i;
    }
}

TEST(FbxTexturePathTest, RegularFilesOnlyResolvedAgainstTheFileFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fbx = folder.filePath(QStringLiteral("avatar.fbx"));
    QFile beside(folder.filePath(QStringLiteral("skin.png")));
    ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
    beside.write("x");
    beside.close();
    // A folder with the name of an image: it exists but is not a regular file, so it must not be
    // taken for a texture.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("cloth.png")));
    struct Case {
        QString stored;
        QString expected;
    };
    // A stored path that does not exist is tried again by its file name in the folder of the FBX
    // file. The first row needs backslashes to count as separators on every platform. The name in
    // "/gone/.." would lead to a folder, so it gives no path.
    const Case cases[] = {
        {QStringLiteral("C:\\old\\textures\\skin.png"), beside.fileName()},
        {QStringLiteral("/gone/skin.png"), beside.fileName()},
        {beside.fileName(), beside.fileName()},
        {QStringLiteral("/gone/cloth.png"), QString()},
        {folder.filePath(QStringLiteral("cloth.png")), QString()},
        {QStringLiteral("/gone/.."), QString()},
        {QString(), QString()},
    };
    // Both sides go through absoluteFilePath, the empty expectation too, so that they are
    // converted alike before they are compared.
    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo(ResolveFbxTexturePath(c.stored, fbx)).absoluteFilePath(),
                  c.expected.isEmpty() ? QFileInfo(QString()).absoluteFilePath()
                                       : QFileInfo(c.expected).absoluteFilePath())
            << c.stored.toStdString();
}

TEST(FbxLoaderScaleTest, ScaleFollowsAutoScaleOrTheUsersUnit)
{
    struct Case {
        bool autoScale;
        double fileUnit;
        float unitScale;
        float expected;
    };
    // Auto scale gives 10 although the file unit is 100. With it off, the rows with a unit scale
    // above zero fit 100 * fileUnit / unitScale: 100 * 100 / 1000 = 10 and 100 * 1 / 1 = 100. A
    // unit scale of zero cannot be divided by and gives 10.
    const Case cases[] = {
        {true, 100.0, 1.0f, 10.0f}, {false, 1.0, 10.0f, 10.0f}, {false, 100.0, 1000.0f, 10.0f},
        {false, 1.0, 1.0f, 100.0f}, {false, 1.0, 0.0f, 10.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(FBXLoader::ScaleFor(c.autoScale, c.fileUnit, 1.0, c.unitScale), c.expected)
            << c.fileUnit << " " << c.unitScale;
}

TEST_F(FbxSceneFixture, CameraAtTheOriginLooksAlongPlusXAndFieldOfViewIsVertical)
{
    FbxNode* node = FbxNode::Create(scene, "cam");
    FbxCamera* camera = FbxCamera::Create(scene, "cam");
    node->SetNodeAttribute(camera);
    root->AddChild(node);
    const mat4 view = FbxCameraImporter::EvaluateCameraMatrix(*node);
    // The camera's -Z axis in the world: the third row of the view negated.
    const mat4 pose = Mat4Inverse(view);
    // Elements 8 to 10 of the inverse are the camera's z axis in the world, so a negated x of 1
    // means looking along +X. Element 5 checks that y stays up.
    EXPECT_NEAR(-pose[8], 1.0f, 1e-6f);
    EXPECT_NEAR(pose[5], 1.0f, 1e-6f);
    node->LclTranslation.Set(FbxDouble3(10, 0, 0));
    // This function does not scale: the 10 cm come back as 10. The millimetres appear only in
    // cameras made by ImportCameras.
    EXPECT_NEAR(Mat4Inverse(FbxCameraImporter::EvaluateCameraMatrix(*node))[12], 10.0f, 1e-5f);

    camera->ApertureMode.Set(FbxCamera::eHorizontal);
    camera->FieldOfView.Set(90.0);
    camera->AspectWidth.Set(1920.0);
    camera->AspectHeight.Set(1080.0);
    // The 90 degrees are horizontal, so the height follows from the aspect: 2 * atan(tan(45) *
    // 1080 / 1920) = 2 * atan(0.5625), about 58.7 degrees.
    EXPECT_NEAR(FbxCameraImporter::VerticalFieldOfView(*camera), 58.7f, 0.05f);
}

TEST_F(FbxSceneFixture, CamerasBelowGroupsBecomeSceneCamerasInMillimetres)
{
    FbxNode* group = FbxNode::Create(scene, "rig");
    root->AddChild(group);
    FbxNode* node = FbxNode::Create(scene, "shot");
    node->SetNodeAttribute(FbxCamera::Create(scene, "shot"));
    node->LclTranslation.Set(FbxDouble3(10, 0, 0));
    group->AddChild(node);
    // Importing cameras needs the scene opened but not read, so avatarRoot stays null in this
    // test.
    ASSERT_TRUE(loader->OpenScene(scene, true, 1.0f));
    loader->ImportCameras(&avatar.scene);
    const std::vector<Camera*>& cameras = loader->GetCameraImporter()->GetCameras();
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(cameras[0]->GetName(), QStringLiteral("shot"));
    // The camera's local matrix is a view matrix, so its position is found in the inverse: 10 cm
    // become 100 mm.
    EXPECT_NEAR(Mat4Inverse(cameras[0]->GetLocalMatrix())[12], 100.0f, 1e-3f);
}

} // namespace
