// The FBX export: a small mesh scene written as binary (every export
// version) and ASCII is read by an independent reader with its faces,
// materials, normals, UVs and node placement, and read back by our importer
// with its nodes, meshes and materials.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FbxSdkScene.h"
#include "Source/Fbx/Sdk/FbxExporter.h"
#include "Source/Fbx/Sdk/FbxImporter.h"
#include "support/FbxCubeScene.h"
#include "support/MeshReadBack.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

namespace {

// One row of the export table: the version name Export passes to SetFileExportVersion and the
// writer format id it gives the stream.
struct ExportCase {
    const char* version;
    int format;
};

// The write and read-back steps the tests share, on top of the scene and manager of the base
// fixture. A test fills the scene first, exports it to bytes, then hands the same bytes to the
// independent reader as a file and to our importer as a stream.
class FbxExporterTest : public FbxSdkScene {
protected:
    // Writes the fixture's scene as it stands at the call and returns the bytes. The checks are
    // EXPECTs because gtest's ASSERT macros return without a value and so can't be used in a
    // function that returns one; after a failure the caller still gets whatever bytes were
    // written.
    std::string Export(const char* version, int format)
    {
        FbxExporter* exporter = FbxExporter::Create(manager, "");
        EXPECT_TRUE(exporter->SetFileExportVersion(version));
        // The format id goes in with the stream; Initialize gets -1 for its own format argument.
        MemoryFbxStream stream(format);
        EXPECT_TRUE(exporter->Initialize(&stream, nullptr, -1, nullptr));
        EXPECT_TRUE(exporter->Export(scene)) << exporter->GetStatus().GetErrorString();
        exporter->Destroy();
        return stream.bytes;
    }

    // The bytes as the named file in the test's folder, for the independent
    // reader: its path, empty when it could not be written.
    std::string KeepAsFile(const std::string& bytes, const QString& name)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        // A short write counts as a failure too, so a reader is never handed a cut-off file.
        // Truncate lets a loop reuse one name: each round replaces the file of the round before.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            return {};
        // The QFile is local, so it is flushed and closed on return, before the caller opens the
        // path for reading.
        return path.toStdString();
    }

    // The scene our importer reads from the stream; null, with the
    // importer's error as a failure, when it reads none.
    FbxScene* ImportBack(MemoryFbxStream& stream)
    {
        FbxScene* read = FbxScene::Create(manager, "read");
        FbxImporter* importer = FbxImporter::Create(manager, "");
        // Import runs only if Initialize succeeded; either failure leaves its message in the
        // importer's status, which has to be read before Destroy.
        const bool imported = importer->Initialize(&stream) && importer->Import(read);
        EXPECT_TRUE(imported) << importer->GetStatus().GetErrorString();
        importer->Destroy();
        return imported ? read : nullptr;
    }

    // Removed with its contents when the fixture goes. gtest builds a new fixture for each test,
    // so no file passes from one test to another.
    QTemporaryDir folder;
};

// Four versions in binary and two of them again in ASCII. The version name alone doesn't tell the
// rows apart, so the traces add the format.
const ExportCase kCases[] = {
    {"FBX201600", FbxIOPluginRegistry::kBinaryFormatId}, {"FBX201400", FbxIOPluginRegistry::kBinaryFormatId},
    {"FBX201300", FbxIOPluginRegistry::kBinaryFormatId}, {"FBX201200", FbxIOPluginRegistry::kBinaryFormatId},
    {"FBX201400", FbxIOPluginRegistry::kAsciiFormatId},  {"FBX201600", FbxIOPluginRegistry::kAsciiFormatId},
};

} // namespace

TEST_F(FbxExporterTest, AnIndependentReaderReadsTheWrittenScene)
{
    // Filled once and exported for each row, so an export that altered the scene would show up in
    // the rows after it.
    FillCubeScene(scene);
    for (const ExportCase& c : kCases) {
        SCOPED_TRACE(std::string(c.version) + (c.format == FbxIOPluginRegistry::kAsciiFormatId ? " ascii" : ""));
        const std::string path = KeepAsFile(Export(c.version, c.format), QStringLiteral("cube.fbx"));
        // Stops here on a failed write, as the reader would otherwise report a misleading error
        // about an empty path.
        ASSERT_FALSE(path.empty());
        const QuilvanixTest::MeshReadBack back = QuilvanixTest::ReadMeshBack(path);
        ASSERT_TRUE(back.read) << back.error;
        EXPECT_EQ(back.faces, 12u); // six quads in each of two cubes
        // A lower bound, so a reader that reports a material of its own beside the two written
        // ones still passes.
        EXPECT_GE(back.materials, 2u);
        EXPECT_TRUE(back.hasNormals);
        EXPECT_TRUE(back.hasTexCoords);
        // The limits are those of both cubes as placed. The arm sits 10 along X from its parent,
        // which puts its far side at 11; if the child's translation were lost, the highest x would
        // stay near the first cube's. The tolerance leaves room for rounding in the reader.
        EXPECT_NEAR(back.lowest.x, -1.0, 1e-4);
        EXPECT_NEAR(back.highest.x, 11.0, 1e-4); // the child is placed by its parent's and its own move
        EXPECT_NEAR(back.lowest.y, -2.0, 1e-4);
        EXPECT_NEAR(back.highest.z, 3.0, 1e-4);
    }
}

TEST_F(FbxExporterTest, OurImporterReadsBackNodesMeshesAndMaterials)
{
    FillCubeScene(scene);
    // Set before the exports so that the global settings travel in the file; both are compared
    // with the read scene below.
    scene->GetGlobalSettings().SetSystemUnit(FbxSystemUnit(0.1));
    scene->GetGlobalSettings().SetTimeMode(FbxTime::eFrames24);
    for (const ExportCase& c : kCases) {
        SCOPED_TRACE(std::string(c.version) + (c.format == FbxIOPluginRegistry::kAsciiFormatId ? " ascii" : ""));
        MemoryFbxStream stream;
        // The test gives the importer no hint of the format: the stream is built without the id,
        // and Initialize gets -1.
        stream.bytes = Export(c.version, c.format);
        FbxScene* read = FbxScene::Create(manager, "read");
        FbxImporter* importer = FbxImporter::Create(manager, "");
        ASSERT_TRUE(importer->Initialize(&stream, nullptr, -1, nullptr)) << importer->GetStatus().GetErrorString();
        int major = 0, minor = 0, revision = 0;
        importer->GetFileVersion(major, minor, revision);
        // Puts the three parts back into one number: FBX201300 stands for 7300, read as 7, 3 and
        // 0, and 7 * 1000 + 3 * 100 + 0 * 10 = 7300.
        EXPECT_EQ(major * 1000 + minor * 100 + revision * 10, int(FbxFileVersionOfName(c.version)));
        ASSERT_TRUE(importer->Import(read)) << importer->GetStatus().GetErrorString();
        // The importer goes before the scene is looked at, so the read scene has to stand without
        // it.
        importer->Destroy();

        // Compared exactly, although 0.1 has no exact binary form: the ASCII rows pass only if the
        // number is written with enough digits to give back the same double.
        EXPECT_EQ(read->GetGlobalSettings().GetSystemUnit().GetScaleFactor(), 0.1);
        EXPECT_EQ(read->GetGlobalSettings().GetTimeMode(), FbxTime::eFrames24);
        // The counts are ASSERTs wherever the next line fetches a child by index, so a missing
        // node ends the test instead of being dereferenced.
        ASSERT_EQ(read->GetRootNode()->GetChildCount(), 1);
        FbxNode* cube = read->GetRootNode()->GetChild(0);
        EXPECT_STREQ(cube->GetName(), "Cube");
        ASSERT_EQ(cube->GetChildCount(), 1);
        FbxNode* arm = cube->GetChild(0);
        EXPECT_STREQ(arm->GetName(), "Arm");
        EXPECT_EQ(arm->LclTranslation.Get(), FbxDouble3(10, 0, 0));
        // Both nodes carry the same cube, so one set of checks serves for parent and child.
        for (FbxNode* node : {cube, arm}) {
            FbxMesh* mesh = node->GetMesh();
            ASSERT_NE(mesh, nullptr);
            EXPECT_EQ(mesh->GetControlPointsCount(), 8);
            // The last of the eight points, so a point array cut short or shifted would be
            // noticed.
            EXPECT_EQ(mesh->GetControlPointAt(7)[2], 3.0);
            ASSERT_EQ(mesh->GetPolygonCount(), 6);
            EXPECT_EQ(mesh->GetPolygonSize(5), 4);
            // The third corner of the second quad. In the file the last corner of each polygon is
            // stored as a negative number, so right corners and sizes show that the polygon ends
            // were decoded.
            EXPECT_EQ(mesh->GetPolygonVertex(1, 2), 7);
            ASSERT_EQ(mesh->GetElementNormalCount(), 1);
            // One normal for each polygon corner: 6 quads with 4 corners each make 24.
            EXPECT_EQ(mesh->GetElementNormal()->GetDirectArray().GetCount(), 24);
            ASSERT_EQ(mesh->GetElementUVCount(), 1);
            EXPECT_STREQ(mesh->GetElementUV()->GetName(), "map1");
            EXPECT_EQ(mesh->GetElementUV()->GetReferenceMode(), FbxLayerElement::eIndexToDirect);
            FbxVector2 uv;
            bool unmapped = true;
            // Goes through the index array of the UV set to the last corner of the first quad, so
            // both the indices and the direct values have to be right.
            EXPECT_TRUE(mesh->GetPolygonVertexUV(0, 3, "map1", uv, unmapped));
            EXPECT_EQ(uv, FbxVector2(1, 1));
            ASSERT_EQ(mesh->GetElementMaterialCount(), 1);
            // Materials are assigned by polygon: the fourth quad uses entry 1 of the node's
            // material list, which is Blue. The order of that list therefore has to survive as
            // well.
            EXPECT_EQ(mesh->GetElementMaterial()->GetIndexArray().GetAt(3), 1);
            ASSERT_EQ(node->GetMaterialCount(), 2);
            // The class of a material has to come back too: the first is a Phong material, the
            // second must not turn into one.
            auto* red = dynamic_cast<FbxSurfacePhong*>(node->GetMaterial(0));
            ASSERT_NE(red, nullptr);
            EXPECT_EQ(red->Diffuse.Get(), FbxDouble3(1, 0, 0));
            EXPECT_EQ(red->Shininess.Get(), 7.5);
            EXPECT_EQ(dynamic_cast<FbxSurfacePhong*>(node->GetMaterial(1)), nullptr);
            EXPECT_STREQ(node->GetMaterial(1)->GetName(), "Blue");
        }
    }
}

TEST_F(FbxExporterTest, UnknownVersionNamesAndFailedWritesAreReported)
{
    FillCubeScene(scene);
    FbxExporter* exporter = FbxExporter::Create(manager, "");
    EXPECT_TRUE(exporter->SetFileExportVersion("FBX201300"));
    // A refused name leaves the last accepted version in force, which the next line checks: still
    // 7300, from FBX201300.
    EXPECT_FALSE(exporter->SetFileExportVersion("FBX200611"));
    EXPECT_EQ(exporter->GetFileVersion(), kFbxFileVersion7300);
    EXPECT_FALSE(exporter->Export(scene)); // not initialized
    MemoryFbxStream stream;
    // Initialize succeeds on a stream whose writes fail; the failure comes out in Export, and the
    // status has to hold it.
    stream.failWrites = true;
    ASSERT_TRUE(exporter->Initialize(&stream, nullptr, -1, nullptr));
    EXPECT_FALSE(exporter->Export(scene));
    EXPECT_TRUE(exporter->GetStatus().Error());
    // To a path: the whole file or nothing.
    const QString path = folder.filePath(QStringLiteral("missing/cube.fbx"));
    // The folder "missing" is never created, yet Initialize accepts the path, because the write
    // problem is only reported by Export. The same exporter is initialized again for each target,
    // so a failed export must not spoil the next one.
    ASSERT_TRUE(exporter->Initialize(path.toLocal8Bit().constData()));
    EXPECT_FALSE(exporter->Export(scene));
    const QString good = folder.filePath(QStringLiteral("cube.fbx"));
    ASSERT_TRUE(exporter->Initialize(good.toLocal8Bit().constData()));
    EXPECT_TRUE(exporter->Export(scene));
    FbxImporter* importer = FbxImporter::Create(manager, "");
    EXPECT_TRUE(importer->Initialize(good.toLocal8Bit().constData()));
    // Nothing can be read at the path of the failed export, and the importer reports that even
    // after a successful Initialize.
    EXPECT_FALSE(importer->Initialize(path.toLocal8Bit().constData()));
    EXPECT_TRUE(importer->GetStatus().Error());
}

namespace {

// A skin on the cube's mesh: one cluster bound to the arm with two weighted
// control points and a moved link matrix.
FbxCluster* AddSkin(FbxScene* scene)
{
    // Needs a scene already filled by FillCubeScene: the first child of the root has to have a
    // mesh and a child of its own to serve as the link.
    FbxNode* cube = scene->GetRootNode()->GetChild(0);
    FbxSkin* skin = FbxSkin::Create(scene, "Skin");
    skin->SetSkinningType(FbxSkin::eDualQuaternion);
    cube->GetMesh()->AddDeformer(skin);
    FbxCluster* cluster = FbxCluster::Create(scene, "ArmCluster");
    cluster->SetLink(cube->GetChild(0));
    // Two of the mesh's eight points. The weights 0.25 and 1.0 are exact in binary, so they can be
    // compared for equality after the round trip.
    cluster->AddControlPointIndex(1, 0.25);
    cluster->AddControlPointIndex(7, 1.0);
    FbxAMatrix link;
    // The same offset of 10 along X as the arm's own translation. The cluster's other matrix is
    // left unset and has to come back as the identity.
    link.SetT(FbxVector4(10, 0, 0));
    cluster->SetTransformLinkMatrix(link);
    skin->AddCluster(cluster);
    return cluster;
}

} // namespace

TEST_F(FbxExporterTest, SkinsAndClustersRoundTrip)
{
    FillCubeScene(scene);
    // Added once before the loop; both formats export the same skin.
    AddSkin(scene);
    for (int format : {FbxIOPluginRegistry::kBinaryFormatId, FbxIOPluginRegistry::kAsciiFormatId}) {
        SCOPED_TRACE(format);
        MemoryFbxStream stream;
        stream.bytes = Export("FBX201400", format);
        const std::string path = KeepAsFile(stream.bytes, QStringLiteral("skinned.fbx"));
        ASSERT_FALSE(path.empty());
        const QuilvanixTest::MeshReadBack back = QuilvanixTest::ReadMeshBack(path);
        ASSERT_TRUE(back.read) << back.error;
        // The skin must not disturb the geometry for the independent reader: still two cubes of
        // six quads. The skin's own values are checked only through our importer.
        EXPECT_EQ(back.faces, 12u);

        FbxScene* read = ImportBack(stream);
        ASSERT_NE(read, nullptr);
        FbxNode* cube = read->GetRootNode()->GetChild(0);
        FbxMesh* mesh = cube->GetMesh();
        ASSERT_EQ(mesh->GetDeformerCount(FbxDeformer::eSkin), 1);
        auto* skin = static_cast<FbxSkin*>(mesh->GetDeformer(0, FbxDeformer::eSkin));
        EXPECT_EQ(skin->GetSkinningType(), FbxSkin::eDualQuaternion);
        ASSERT_EQ(skin->GetClusterCount(), 1);
        const FbxCluster* cluster = skin->GetCluster(0);
        // Compares pointers within the read scene: the link has to be the very node that hangs
        // under the cube, not a second node of the same name.
        EXPECT_EQ(cluster->GetLink(), cube->GetChild(0));
        ASSERT_EQ(cluster->GetControlPointIndicesCount(), 2);
        // Indices and weights are parallel arrays, so their order matters: point 1 with 0.25 comes
        // first, point 7 with 1.0 second.
        EXPECT_EQ(cluster->GetControlPointIndices()[1], 7);
        EXPECT_EQ(cluster->GetControlPointWeights()[0], 0.25);
        FbxAMatrix m;
        EXPECT_EQ(cluster->GetTransformLinkMatrix(m).GetT()[0], 10.0);
        EXPECT_TRUE(cluster->GetTransformMatrix(m).IsIdentity());
    }
}

TEST_F(FbxExporterTest, AnimationCurvesRoundTrip)
{
    FillCubeScene(scene);
    FbxNode* arm = scene->GetRootNode()->GetChild(0)->GetChild(0);
    FbxAnimStack* stack = FbxAnimStack::Create(scene, "Take 001");
    // The stop time is a double that holds ticks, here those of one second, which is where the
    // last key lies.
    stack->LocalStop.Set(double(FbxTime::kTicksPerSecond));
    FbxAnimLayer* layer = FbxAnimLayer::Create(scene, "Base");
    stack->AddMember(layer);
    // The last argument asks for the curve to be created if the channel has none. The lookups
    // after the import leave it out, so there a null means the curve was not read.
    FbxAnimCurve* curve = arm->LclTranslation.GetCurve(layer, FBXSDK_CURVENODE_COMPONENT_X, true);
    ASSERT_NE(curve, nullptr);
    for (int second = 0; second < 2; ++second) {
        const FbxTime time(second * FbxTime::kTicksPerSecond);
        // KeyAdd gives the index that KeySet then fills. The two keys are 10 at 0 s and 20 at 1 s.
        curve->KeySet(curve->KeyAdd(time), time, 10.0f + 10.0f * second, FbxAnimCurveDef::eInterpolationLinear);
    }
    // A second channel of the same property: one curve node holds both.
    FbxAnimCurve* lift = arm->LclTranslation.GetCurve(layer, FBXSDK_CURVENODE_COMPONENT_Y, true);
    // Differs from the X curve in key count, value and interpolation, so channels swapped on the
    // way would be noticed.
    lift->KeySet(lift->KeyAdd(FbxTime(0)), FbxTime(0), -4.0f, FbxAnimCurveDef::eInterpolationConstant);
    for (int format : {FbxIOPluginRegistry::kBinaryFormatId, FbxIOPluginRegistry::kAsciiFormatId}) {
        SCOPED_TRACE(format);
        MemoryFbxStream stream;
        stream.bytes = Export("FBX201400", format);
        const std::string path = KeepAsFile(stream.bytes, QStringLiteral("animated.fbx"));
        ASSERT_FALSE(path.empty());
        Assimp::Importer independent;
        const aiScene* back = independent.ReadFile(path, 0);
        ASSERT_NE(back, nullptr) << independent.GetErrorString();
        ASSERT_GE(back->mNumAnimations, 1u);
        bool armAnimated = false;
        // Matches the start of the name only, since Assimp may split a node's transform into
        // helper nodes with a suffix after the original name.
        for (unsigned c = 0; c < back->mAnimations[0]->mNumChannels; ++c)
            armAnimated =
                armAnimated || std::string(back->mAnimations[0]->mChannels[c]->mNodeName.C_Str()).find("Arm") == 0;
        EXPECT_TRUE(armAnimated);

        FbxScene* read = ImportBack(stream);
        ASSERT_NE(read, nullptr);
        // The test sets no current stack on the read scene, so the import itself has to provide
        // one.
        FbxAnimStack* readStack = read->GetCurrentAnimationStack();
        ASSERT_NE(readStack, nullptr);
        EXPECT_STREQ(readStack->GetName(), "Take 001");
        EXPECT_EQ(readStack->LocalStop.Get(), double(FbxTime::kTicksPerSecond));
        ASSERT_EQ(readStack->GetMemberCount(), 1);
        FbxNode* readArm = read->GetRootNode()->GetChild(0)->GetChild(0);
        // Looks the curve up in the stack's first member, the layer, by the component's name.
        FbxAnimCurve* readCurve = readArm->LclTranslation.GetCurve(readStack->GetMember(0), "X");
        ASSERT_NE(readCurve, nullptr);
        ASSERT_EQ(readCurve->KeyGetCount(), 2);
        // Key times are whole ticks, so the comparison is exact: no rounding through seconds is
        // allowed.
        EXPECT_EQ(readCurve->KeyGetTime(1).Get(), FbxTime::kTicksPerSecond);
        EXPECT_EQ(readCurve->KeyGetValue(1), 20.0f);
        EXPECT_EQ(readCurve->KeyGetInterpolation(0), FbxAnimCurveDef::eInterpolationLinear);
        FbxAnimCurve* readLift = readArm->LclTranslation.GetCurve(readStack->GetMember(0), "Y");
        ASSERT_NE(readLift, nullptr);
        ASSERT_EQ(readLift->KeyGetCount(), 1);
        EXPECT_EQ(readLift->KeyGetValue(0), -4.0f);
        EXPECT_EQ(readLift->KeyGetInterpolation(0), FbxAnimCurveDef::eInterpolationConstant);
    }
}

TEST_F(FbxExporterTest, FileTexturesOnMaterialsRoundTrip)
{
    FillCubeScene(scene);
    FbxNode* cube = scene->GetRootNode()->GetChild(0);
    FbxFileTexture* cloth = FbxFileTexture::Create(scene, "Cloth");
    // The full and the relative name are two separate values, and each is checked after the
    // import.
    cloth->SetFileName("/textures/cloth.png");
    cloth->SetRelativeFileName("cloth.png");
    // U and V get different scales and wrap modes, so a writer or reader that mixed up the axes
    // would fail.
    cloth->SetScale(2.0, 3.0);
    cloth->SetWrapMode(FbxTexture::eClamp, FbxTexture::eRepeat);
    cloth->UVSet.Set(FbxString("map1"));
    // Connected to the diffuse property, not to the material as a whole: it is this connection
    // that makes the image a diffuse texture for both readers.
    ASSERT_TRUE(cube->GetMaterial(0)->FindProperty(FbxSurfaceMaterial::sDiffuse).ConnectSrcObject(cloth));
    for (int format : {FbxIOPluginRegistry::kBinaryFormatId, FbxIOPluginRegistry::kAsciiFormatId}) {
        SCOPED_TRACE(format);
        MemoryFbxStream stream;
        stream.bytes = Export("FBX201400", format);
        const std::string path = KeepAsFile(stream.bytes, QStringLiteral("textured.fbx"));
        ASSERT_FALSE(path.empty());
        Assimp::Importer independent;
        const aiScene* back = independent.ReadFile(path, 0);
        ASSERT_NE(back, nullptr) << independent.GetErrorString();
        bool textured = false;
        for (unsigned m = 0; m < back->mNumMaterials; ++m) {
            aiString texturePath;
            // One match among the materials is enough, as the reader's material order isn't relied
            // on. Searching for the file name accepts the full path as well as the relative one.
            if (back->mMaterials[m]->GetTexture(aiTextureType_DIFFUSE, 0, &texturePath) == AI_SUCCESS)
                textured = textured || std::string(texturePath.C_Str()).find("cloth.png") != std::string::npos;
        }
        EXPECT_TRUE(textured);

        FbxScene* read = ImportBack(stream);
        ASSERT_NE(read, nullptr);
        FbxSurfaceMaterial* red = read->GetRootNode()->GetChild(0)->GetMaterial(0);
        const FbxProperty diffuse = red->FindProperty(FbxSurfaceMaterial::sDiffuse);
        // The texture has to hang on the property again, as its only source object.
        ASSERT_EQ(diffuse.GetSrcObjectCount(), 1);
        auto* texture = dynamic_cast<FbxFileTexture*>(diffuse.GetSrcObject(0));
        ASSERT_NE(texture, nullptr);
        EXPECT_STREQ(texture->GetName(), "Cloth");
        EXPECT_STREQ(texture->GetFileName(), "/textures/cloth.png");
        EXPECT_STREQ(texture->GetRelativeFileName(), "cloth.png");
        EXPECT_EQ(texture->GetScaleV(), 3.0);
        EXPECT_EQ(texture->GetWrapModeU(), FbxTexture::eClamp);
        EXPECT_STREQ(texture->UVSet.Get().Buffer(), "map1");
        // The second material has no texture.
        EXPECT_EQ(read->GetRootNode()
                      ->GetChild(0)
                      ->GetMaterial(1)
                      ->FindProperty(FbxSurfaceMaterial::sDiffuse)
                      .GetSrcObjectCount(),
                  0);
    }
}

TEST_F(FbxExporterTest, CamerasRoundTrip)
{
    FillCubeScene(scene);
    // Added after the cube, which makes it the root's second child, the position the read-back
    // uses.
    FbxNode* eye = AddNode("Eye");
    eye->LclTranslation.Set(FbxDouble3(0, 1, 20));
    FbxCamera* camera = FbxCamera::Create(scene, "EyeCamera");
    camera->SetApertureMode(FbxCamera::eHorizontal);
    camera->FieldOfView.Set(45.0);
    camera->SetNearPlane(1.0);
    camera->SetFarPlane(500.0);
    camera->FilmOffsetX.Set(0.1);
    // Width and height differ, so swapping them would show in the width checked below.
    camera->SetAspect(FbxCamera::eFixedResolution, 640, 480);
    // A camera takes its place in the scene through its node: the node holds the translation, the
    // attribute holds the lens settings.
    eye->SetNodeAttribute(camera);
    for (int format : {FbxIOPluginRegistry::kBinaryFormatId, FbxIOPluginRegistry::kAsciiFormatId}) {
        SCOPED_TRACE(format);
        MemoryFbxStream stream;
        stream.bytes = Export("FBX201400", format);
        const std::string path = KeepAsFile(stream.bytes, QStringLiteral("camera.fbx"));
        ASSERT_FALSE(path.empty());
        Assimp::Importer independent;
        const aiScene* back = independent.ReadFile(path, 0);
        ASSERT_NE(back, nullptr) << independent.GetErrorString();
        EXPECT_EQ(back->mNumCameras, 1u);

        FbxScene* read = ImportBack(stream);
        ASSERT_NE(read, nullptr);
        // The cube and the eye. Checked before GetChild(1), which relies on it.
        ASSERT_EQ(read->GetRootNode()->GetChildCount(), 2);
        FbxNode* readEye = read->GetRootNode()->GetChild(1);
        EXPECT_EQ(readEye->LclTranslation.Get(), FbxDouble3(0, 1, 20));
        FbxCamera* readCamera = readEye->GetCamera();
        ASSERT_NE(readCamera, nullptr);
        EXPECT_EQ(readCamera->GetApertureMode(), FbxCamera::eHorizontal);
        EXPECT_EQ(readCamera->FieldOfView.Get(), 45.0);
        EXPECT_EQ(readCamera->GetNearPlane(), 1.0);
        EXPECT_EQ(readCamera->GetFarPlane(), 500.0);
        // Exact for both formats, so the ASCII text has to carry enough digits for 0.1 as well.
        EXPECT_EQ(readCamera->FilmOffsetX.Get(), 0.1);
        EXPECT_EQ(readCamera->GetAspectRatioMode(), FbxCamera::eFixedResolution);
        EXPECT_EQ(readCamera->GetAspectWidth(), 640.0);
    }
}
