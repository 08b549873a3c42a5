// The FBX export: the file versions, and the texture files written beside
// the FBX file (converted, never renamed; unique names; shared files for
// the same image; the ZIP list).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <FreeImage.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "Source/Common/ZipPackage.h"
#include "Source/Fbx/FBXLoader.h"
#include "Source/Fbx/FBXWriter.h"
#include "Source/Fbx/Sdk/FbxMesh.h"
#include "Source/Fbx/Sdk/FbxScene.h"
#include "Source/Fbx/Sdk/FbxSurfaceMaterial.h"
#include "Source/Fbx/Sdk/FbxTexture.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "support/MeshReadBack.h"
#include "tests/SceneExchange/AlembicExportFixture.h"

using namespace Quilvane;

namespace {

// Type number for SetTextureType in the test of a normal map below; the base texture test uses the
// named kTextureBaseColor instead.
constexpr int kNormalMapType = 4;

// A file that is absent or cannot be opened reads as an empty array, the same as a file without
// content.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the missing folders first, so a caller may name a new subfolder, and returns the path so
// that the call can stand inside a Texture constructor. The format is given apart from the path,
// as the name need not match it: "c/denim.JPEG" is saved as "JPG". The checks are EXPECT, since
// ASSERT cannot be used in a function that returns a value.
QString WritePicture(const QString& path, QRgb colour, const char* format)
{
    // Width and height differ, so a swap of the two would show in a size check.
    QImage picture(4, 3, QImage::Format_RGB888);
    picture.fill(colour);
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    EXPECT_TRUE(picture.save(path, format));
    return path;
}

// A TIFF, written through FreeImage as Qt here reads no TIFF.
QString WriteTiff(const QString& path, QRgb colour)
{
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    FIBITMAP* bitmap = FreeImage_Allocate(4, 3, 24);
    // RGBQUAD holds blue first, then green and red: qRgb(10, 200, 30) becomes {30, 200, 10, 0}.
    RGBQUAD value{static_cast<BYTE>(qBlue(colour)), static_cast<BYTE>(qGreen(colour)), static_cast<BYTE>(qRed(colour)),
                  0};
    // FreeImage counts rows from the bottom, which makes no difference here as the whole picture
    // has one colour.
    for (unsigned y = 0; y < 3; ++y)
        for (unsigned x = 0; x < 4; ++x)
            FreeImage_SetPixelColor(bitmap, x, y, &value);
    // FreeImage_Save takes an 8-bit path, so the name is encoded the way Qt encodes file names for
    // the system.
    EXPECT_TRUE(FreeImage_Save(FIF_TIFF, bitmap, QFile::encodeName(path).constData(), 0));
    // The caller owns what FreeImage_Allocate returns and must release it, after the save that
    // still reads it.
    FreeImage_Unload(bitmap);
    return path;
}

// Each test gets a temporary folder of its own, removed with its content at the end. The FBX path
// lies in "out", and the tests put their source pictures in sibling folders, so a texture written
// beside the FBX file cannot overwrite its own source.
class FBXWriterTextureTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    MeshExchangeOption options;
    // Only names the file. The texture tests never write the FBX itself; they need its folder,
    // where the textures go.
    QString fbxPath() const { return dir.filePath(QStringLiteral("out/shirt.fbx")); }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works in a folder
        // that was not made.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("out"))));
    }
};

} // namespace

TEST(FBXWriter, FileVersionsFollowTheDialogsOrder)
{
    // 4 and -1 lie one step beyond either end of the list and must give an empty name.
    const std::vector<std::pair<int, QString>> cases{{0, QStringLiteral("FBX201600")},
                                                     {1, QStringLiteral("FBX201400")},
                                                     {2, QStringLiteral("FBX201300")},
                                                     {3, QStringLiteral("FBX201200")},
                                                     {4, QString()},
                                                     {-1, QString()}};
    // EXPECT lets the loop go on after a mismatch, so the index is printed to tell which case
    // failed.
    for (const auto& [index, name] : cases)
        EXPECT_EQ(FBXWriter::FileVersionName(index), name) << index;
}

TEST(FBXWriter, TakesScaleVersionAndAsciiFromTheOptions)
{
    MeshExchangeOption options;
    options.scale = 0.1f;
    options.fbxSdkVersion = 3;
    // The last argument is the true that IsAscii gives back; options.asciiFile is not set in this
    // test. A writer is already OK before PrepareScene has run.
    const FBXWriter writer(QStringLiteral("/tmp/a.fbx"), options, false, true);
    EXPECT_TRUE(writer.IsOk());
    EXPECT_TRUE(writer.IsAscii());
    EXPECT_FLOAT_EQ(writer.GetScale(), 0.1f);
}

TEST_F(FBXWriterTextureTest, ATiffBecomesARealPngWithItsPixels)
{
    // The three channels have different values, so an exchange of red and blue on the way would
    // show in the pixel check at the end.
    Texture texture(WriteTiff(dir.filePath(QStringLiteral("tex/denim.tif")), qRgb(10, 200, 30)), QString());
    ASSERT_NE(texture.GetImage(), nullptr);
    FBXWriter writer(fbxPath(), options, false, false);
    QStringList files;
    const QString written = writer.ExportTextureFile(&texture, kFbxTextureRelative, 100, files);
    EXPECT_EQ(written, dir.filePath(QStringLiteral("out/denim.png")));
    // The first bytes of the PNG signature. The length is given so that exactly these four bytes
    // are compared; a TIFF that was merely renamed would start with "II" or "MM".
    EXPECT_TRUE(ReadAll(written).startsWith(QByteArray("\x89PNG", 4)));
    const QImage back(written);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(4, 3));
    // PNG is lossless, so the colour can be compared exactly.
    EXPECT_EQ(back.pixel(2, 1), qRgb(10, 200, 30));
    // Only the ZIP mode lists the files it writes.
    EXPECT_TRUE(files.isEmpty());
}

TEST_F(FBXWriterTextureTest, AbsoluteModeNamesTheImageAndWritesNothing)
{
    const QString source = WritePicture(dir.filePath(QStringLiteral("tex/a.png")), qRgb(1, 2, 3), "PNG");
    Texture texture(source, QString());
    FBXWriter writer(fbxPath(), options, false, false);
    QStringList files;
    // The returned name is the source's own path, not one in the folder of the FBX file.
    EXPECT_EQ(writer.ExportTextureFile(&texture, kFbxTextureAbsolute, 100, files), source);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out/a.png"))));
    // With nothing to export, be it a texture without an image or a null pointer, the result is an
    // empty path, not a failure.
    Texture empty;
    EXPECT_TRUE(writer.ExportTextureFile(&empty, kFbxTextureRelative, 100, files).isEmpty());
    EXPECT_TRUE(writer.ExportTextureFile(nullptr, kFbxTextureRelative, 100, files).isEmpty());
}

TEST_F(FBXWriterTextureTest, SameNamedImagesGetFilesOfTheirOwnAndOneImageSharesOne)
{
    // The first two names differ only in case, and the third only in its extension. On a file
    // system that ignores case, denim.png and DENIM.png would be one file, and the second picture
    // would replace the first.
    const QString red = WritePicture(dir.filePath(QStringLiteral("a/denim.png")), qRgb(255, 0, 0), "PNG");
    const QString blue = WritePicture(dir.filePath(QStringLiteral("b/DENIM.png")), qRgb(0, 0, 255), "PNG");
    const QString jpeg = WritePicture(dir.filePath(QStringLiteral("c/denim.JPEG")), qRgb(0, 255, 0), "JPG");
    Texture first(red, QString());
    // A second Texture object on the same picture: the sharing has to go by the image, not by the
    // Texture object.
    Texture again(red, QString());
    Texture second(blue, QString());
    Texture third(jpeg, QString());
    // One writer serves all four calls, as the exporter must tell a picture it has already written
    // from a new one with the same name.
    FBXWriter writer(fbxPath(), options, false, false);
    QStringList files;
    const QString one = writer.ExportTextureFile(&first, kFbxTextureZip, 100, files);
    const QString two = writer.ExportTextureFile(&second, kFbxTextureZip, 100, files);
    const QString three = writer.ExportTextureFile(&third, kFbxTextureZip, 100, files);
    // Asked for again, the red picture gets the name from its first export, not a numbered one.
    EXPECT_EQ(writer.ExportTextureFile(&again, kFbxTextureZip, 100, files), one);
    EXPECT_EQ(one, dir.filePath(QStringLiteral("out/denim.png")));
    // The clash is found without regard to case, but the name keeps its own spelling: DENIM
    // becomes DENIM_1.
    EXPECT_EQ(two, dir.filePath(QStringLiteral("out/DENIM_1.png")));
    // No number here, since denim.jpg and denim.png do not clash. The extension .JPEG is written
    // as .jpg.
    EXPECT_EQ(three, dir.filePath(QStringLiteral("out/denim.jpg")));
    // PNG and JPEG files are copied byte for byte.
    EXPECT_EQ(ReadAll(one), ReadAll(red));
    EXPECT_EQ(ReadAll(two), ReadAll(blue));
    EXPECT_EQ(ReadAll(three), ReadAll(jpeg));
    // The list follows the order of writing and holds a shared file once: four calls, three
    // entries.
    EXPECT_EQ(files, (QStringList{one, two, three}));
}

TEST_F(FBXWriterTextureTest, ANormalMapOfIntensityZeroIsFlat)
{
    const QString source = WritePicture(dir.filePath(QStringLiteral("tex/bumps.jpg")), qRgb(30, 60, 90), "JPG");
    Texture texture(source, QString());
    ASSERT_NE(texture.GetImage(), nullptr);
    // The type belongs to the texture, the intensity to its image; both are set before the export
    // that reads them.
    texture.SetTextureType(kNormalMapType);
    texture.GetImage()->SetNormalIntensity(0);
    FBXWriter writer(fbxPath(), options, false, false);
    QStringList files;
    const QString written = writer.ExportTextureFile(&texture, kFbxTextureRelative, 100, files);
    // The source is a JPEG, but its pixels change, so it is not copied: the result is a new PNG,
    // which holds the values exactly.
    EXPECT_EQ(written, dir.filePath(QStringLiteral("out/bumps.png")));
    const QImage back(written);
    ASSERT_FALSE(back.isNull());
    // A flat normal is (0, 0, 1). Stored as n * 0.5 + 0.5 in a byte, 0 becomes 128 and 1 becomes
    // 255, hence (128, 128, 255). The source colour (30, 60, 90) is far from that, so a plain copy
    // would fail at the first pixel.
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x)
            ASSERT_EQ(back.pixel(x, y), qRgb(128, 128, 255)) << x << "," << y;
}

namespace {

// The two sewn squares of the scene archive tests, written into an FBX
// scene (not yet a file).
class FBXWriterMeshTest : public QuilvanixTest::AlembicExportFixture {
protected:
    // The scene after the mesh writing; the writer keeps it.
    std::unique_ptr<FBXWriter> Write(bool singleObject, QStringList& files)
    {
        MeshExchangeOption options = GarmentOptions();
        options.singleObject = singleObject;
        // The name has two dots on purpose: the test of the merged garment checks that the node is
        // called "shirt", not "shirt.v2".
        auto writer = std::make_unique<FBXWriter>(Path("shirt.v2.fbx"), options, false, false);
        // Has to come first: it sets up the scene that WriteMeshes fills.
        EXPECT_TRUE(writer->PrepareScene());
        writer->WriteMeshes(options, files, false, frame.get());
        // The lengths of the model are millimetres, and times 0.1 they are centimetres. The
        // positions expected from this scene rest on that scale.
        EXPECT_FLOAT_EQ(options.scale, 0.1f);
        return writer;
    }
};

} // namespace

TEST_F(FBXWriterMeshTest, TheMergedGarmentIsOneWeldedMeshInCentimetres)
{
    QStringList files;
    // The node and mesh pointers below point into the scene the writer keeps, so the writer has to
    // live until the end of the test.
    const auto writer = Write(true, files);
    FbxNode* root = writer->GetScene()->GetRootNode();
    EXPECT_STREQ(root->GetName(), "Scene_Root");
    ASSERT_EQ(root->GetChildCount(), 1);
    FbxNode* node = root->GetChild(0);
    // Named after the file up to its first dot.
    EXPECT_STREQ(node->GetName(), "shirt");
    // In a merged export the controller and both shapes lead to the same node, and a single
    // shape's geometry leads to the merged mesh.
    EXPECT_EQ(writer->FindControllerNode(cloth.get()), node);
    EXPECT_EQ(writer->FindNode(shapes[0].get()), node);
    EXPECT_EQ(writer->FindNode(shapes[1].get()), node);
    FbxMesh* mesh = node->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(writer->FindMesh(shapes[1]->GetShape()), mesh);
    // 8 vertices, two welded away; two triangles per square.
    ASSERT_EQ(mesh->GetControlPointsCount(), 6);
    ASSERT_EQ(mesh->GetPolygonCount(), 4);
    double highestX = 0.0;
    for (int i = 0; i < mesh->GetControlPointsCount(); ++i)
        highestX = std::max(highestX, mesh->GetControlPointAt(i)[0]);
    // The two squares are 20 mm wide together: 20 * 0.1 = 2.0.
    EXPECT_NEAR(highestX, 2.0, 1e-6);
    // The first square's (0, 1, 3): the model's own winding.
    EXPECT_EQ(mesh->GetPolygonVertex(0, 0), 0);
    EXPECT_EQ(mesh->GetPolygonVertex(0, 1), 1);
    EXPECT_EQ(mesh->GetPolygonVertex(0, 2), 3);
    ASSERT_EQ(mesh->GetElementNormalCount(), 1);
    // Normals are indexed per polygon corner, not per point: 4 triangles with 3 corners give 12
    // entries, although there are only 6 points.
    EXPECT_EQ(mesh->GetElementNormal()->GetIndexArray().GetCount(), 12);
    ASSERT_EQ(mesh->GetElementMaterialCount(), 1);
    // Objects merged into one mesh may have different materials, so each polygon names its own.
    EXPECT_EQ(mesh->GetElementMaterial()->GetMappingMode(), FbxLayerElement::eByPolygon);
}

TEST_F(FBXWriterMeshTest, EachObjectGetsItsOwnMeshNumberedFromZero)
{
    QStringList files;
    const auto writer = Write(false, files);
    FbxNode* root = writer->GetScene()->GetRootNode();
    ASSERT_EQ(root->GetChildCount(), 2);
    for (int i = 0; i < 2; ++i) {
        FbxNode* node = root->GetChild(i);
        // The child nodes stand in the order of the fixture's shapes.
        EXPECT_EQ(writer->FindNode(shapes[static_cast<size_t>(i)].get()), node);
        FbxMesh* mesh = node->GetMesh();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->GetControlPointsCount(), 4);
        EXPECT_EQ(mesh->GetPolygonCount(), 2);
        // Corner indices count within their own mesh. If the second square went on from the first,
        // it would use 4 to 7, beyond its 4 points.
        for (int p = 0; p < mesh->GetPolygonCount(); ++p)
            for (int c = 0; c < mesh->GetPolygonSize(p); ++c)
                EXPECT_LT(mesh->GetPolygonVertex(p, c), 4);
        // A single object has a single material, so one entry covers the whole mesh, unlike the
        // merged case.
        EXPECT_EQ(mesh->GetElementMaterial()->GetMappingMode(), FbxLayerElement::eAllSame);
    }
    // With one node per object no single node stands for the whole garment, so the lookup gives
    // null.
    EXPECT_EQ(writer->FindControllerNode(cloth.get()), nullptr);
}

TEST_F(FBXWriterMeshTest, UnitsFollowTheScaleOfTheOptions)
{
    // Each factor is relative to centimetres. The width of 20 mm becomes 2.0 at scale 0.1, 20.0 at
    // 1.0 and 0.02 at 0.001. The Poser scale taken literally would give about 0.0082, but the
    // expected width is 2.0, as at 0.1.
    const std::vector<std::pair<float, double>> cases{
        {0.1f, 1.0}, {1.0f, 10.0}, {0.001f, 0.01}, {0.0004101f, 1.0} /* Poser: the default unit */};
    for (const auto& [scale, factor] : cases) {
        MeshExchangeOption options = GarmentOptions();
        options.singleObject = true;
        options.scale = scale;
        FBXWriter writer(Path("u.fbx"), options, false, false);
        ASSERT_TRUE(writer.PrepareScene());
        QStringList files;
        writer.WriteMeshes(options, files, false, frame.get());
        // Runs after the meshes are written, and the positions are read only after it, so the loop
        // below measures the final lengths.
        writer.ApplyUnitsAndAxes();
        FbxMesh* mesh = writer.GetScene()->GetRootNode()->GetChild(0)->GetMesh();
        double highestX = 0.0;
        for (int i = 0; i < mesh->GetControlPointsCount(); ++i)
            highestX = std::max(highestX, mesh->GetControlPointAt(i)[0]);
        EXPECT_NEAR(highestX, 2.0 * factor, 1e-6) << scale;
        // The axes stay the same whatever the scale is.
        EXPECT_EQ(writer.GetScene()->GetGlobalSettings().GetAxisSystem(), FbxAxisSystem::OpenGL);
    }
}

TEST_F(FBXWriterMeshTest, AnIndependentReaderReadsTheBinaryAndAsciiFilesBack)
{
    struct Case {
        bool ascii;
        bool singleObject;
        size_t meshes;
    };
    // The four combinations of encoding and layout. There are only two file names, so the last two
    // passes also write over a file from an earlier pass.
    for (const Case& c : {Case{false, true, 1}, Case{true, true, 1}, Case{false, false, 2}, Case{true, false, 2}}) {
        MeshExchangeOption options = GarmentOptions();
        options.asciiFile = c.ascii;
        options.singleObject = c.singleObject;
        options.scale = 0.1f;
        const QString path = Path(c.ascii ? "ascii.fbx" : "binary.fbx");
        ASSERT_TRUE(frame->ExportFbx(path, options, false, false, false)) << c.ascii << c.singleObject;
        // The caller's record keeps its scale.
        EXPECT_FLOAT_EQ(options.scale, 0.1f);
        const QuilvanixTest::MeshReadBack back = QuilvanixTest::ReadMeshBack(path.toStdString());
        ASSERT_TRUE(back.read) << back.error;
        // The reader splits a mesh by material: at least one per node.
        EXPECT_GE(back.meshes, c.meshes);
        // The layout changes the number of nodes but not of faces: two squares with two triangles
        // each, merged or not.
        EXPECT_EQ(back.faces, 4u);
        EXPECT_TRUE(back.hasNormals);
        // Two squares side by side, 20 by 10 mm, written in centimetres.
        EXPECT_NEAR(back.lowest.x, 0.0, 1e-4);
        EXPECT_NEAR(back.highest.x, 2.0, 1e-4);
        EXPECT_NEAR(back.highest.y, 1.0, 1e-4);
        EXPECT_NEAR(back.highest.z - back.lowest.z, 0.0, 1e-4);
    }
}

TEST_F(FBXWriterMeshTest, AnIndependentReaderFindsTheBaseTextureOfTheMaterial)
{
    // Hides the fixture's own cloth, the controller that other tests use. Being a local, it must
    // be taken off the shapes again before the test ends.
    Material cloth;
    auto* texture = new Texture(WritePicture(Path("src/cloth.png"), qRgb(200, 20, 20), "PNG"), QString());
    ASSERT_NE(texture->GetImage(), nullptr);
    texture->SetTextureType(kTextureBaseColor);
    // The Library takes the texture in, so the test does not delete it.
    Library::GetInstance()->AppendTexture(texture);
    cloth.AddTexture(texture);
    std::vector<Material*> before;
    for (const auto& shape : shapes) {
        MatMesh* mesh = shape->GetMatMeshOrNull(0);
        ASSERT_NE(mesh, nullptr);
        // Kept in the order of the shapes, as the loop at the end puts them back by index.
        before.push_back(mesh->GetMaterial());
        mesh->SetMaterial(&cloth);
    }
    struct Case {
        bool ascii;
        bool singleObject;
    };
    for (const Case& c : {Case{false, true}, Case{true, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << c.ascii << c.singleObject);
        MeshExchangeOption options = GarmentOptions();
        options.asciiFile = c.ascii;
        options.singleObject = c.singleObject;
        const QString path = Path(c.ascii ? "out/ascii.fbx" : "out/binary.fbx");
        ASSERT_TRUE(QDir().mkpath(Path("out")));
        ASSERT_TRUE(frame->ExportFbx(path, options, false, false, false));
        // The importer owns the scene it returns, so it has to outlive the checks on back. Each
        // pass reads with a new one.
        Assimp::Importer independent;
        // Flag 0 asks for no post-processing: the materials are seen as the file gives them.
        const aiScene* back = independent.ReadFile(path.toStdString(), 0);
        ASSERT_NE(back, nullptr) << independent.GetErrorString();
        int textured = 0;
        for (unsigned m = 0; m < back->mNumMaterials; ++m) {
            aiString file;
            // The whole string must match, so an absolute path or a numbered name such as
            // cloth_1.png does not count. All passes write into one folder, and a cloth.png left
            // by an earlier pass must not change the name.
            if (back->mMaterials[m]->GetTexture(aiTextureType_DIFFUSE, 0, &file) == AI_SUCCESS &&
                std::string(file.C_Str()) == "cloth.png")
                ++textured;
        }
        // A lower bound, as the file may give the reader one textured material or several.
        EXPECT_GE(textured, 1);
        // The copy beside the file is the one named, relative to the file.
        EXPECT_TRUE(QFileInfo(Path("out/cloth.png")).isFile());
    }
    // The shapes belong to the fixture and outlive the local material, so they get their own
    // materials back first.
    for (size_t i = 0; i < shapes.size(); ++i)
        shapes[i]->GetMatMeshOrNull(0)->SetMaterial(before[i]);
    Library::GetInstance()->PurgeUnreferencedTextures();
}

TEST_F(FBXWriterMeshTest, TwoExportsOfOneSceneAreByteIdentical)
{
    // The two file names differ, so nothing in the bytes may come from the name. Setting
    // singleObject here would break that, since the merged node is named after its file.
    MeshExchangeOption options = GarmentOptions();
    // The file carries no clock time: the same scene writes the same bytes.
    ASSERT_TRUE(frame->ExportFbx(Path("one.fbx"), options, false, false, false));
    ASSERT_TRUE(frame->ExportFbx(Path("two.fbx"), options, false, false, false));
    const QByteArray one = ReadAll(Path("one.fbx"));
    // Two absent files would also compare equal, so the first must be shown to hold something.
    EXPECT_FALSE(one.isEmpty());
    EXPECT_EQ(one, ReadAll(Path("two.fbx")));
}

TEST_F(FBXWriterMeshTest, AFailedExportLeavesTheOldFileAndNothingElse)
{
    const QString path = Path("kept.fbx");
    {
        // The inner block closes the file, so "old" is on the disk before any export starts.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    MeshExchangeOption options = GarmentOptions();
    // A folder that does not exist: nothing can be written there.
    EXPECT_FALSE(frame->ExportFbx(Path("missing/a.fbx"), options, false, false, false));
    EXPECT_FALSE(QFileInfo::exists(Path("missing/a.fbx")));
    // Neither avatar nor garment: refused with the message.
    Library::GetInstance()->SetClothController(nullptr);
    EXPECT_FALSE(frame->ExportFbx(path, options, false, false, false));
    // The refusal comes before the target is touched: its old content is still there in full.
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
    // The Library is one instance shared by all tests, so the controller is put back.
    Library::GetInstance()->SetClothController(cloth.get());
}

TEST_F(FBXWriterMeshTest, TheZipModePacksTheFileOnce)
{
    MeshExchangeOption options = GarmentOptions();
    options.textureSavingMethod = kFbxTextureZip;
    ASSERT_TRUE(frame->ExportFbx(Path("shirt.fbx"), options, false, false, false));
    // The ZIP is an addition: the FBX file stays beside it, and the archive takes the same name
    // with the extension .zip.
    EXPECT_TRUE(QFileInfo(Path("shirt.fbx")).isFile());
    EXPECT_TRUE(IsValidZipFile(Path("shirt.zip")));
}

TEST_F(FBXWriterMeshTest, AReusingExportWritesIntoACopyOfTheKeptImport)
{
    MeshExchangeOption options = GarmentOptions();
    options.singleObject = true;
    options.scale = 0.1f;
    ASSERT_TRUE(frame->ExportFbx(Path("avatar.fbx"), options, false, false, false));
    // Taken before the loader and the writers run, to show later that they left the imported file
    // alone.
    const QByteArray imported = ReadAll(Path("avatar.fbx"));
    FBXLoader loader(Path("avatar.fbx"));
    // One file name in two folders: the merged node is named after it.
    for (const char* name : {"one/shirt.fbx", "two/shirt.fbx"}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(Path(name)).absolutePath()));
        // A copy for each pass, so that both passes start from equal options whatever the writing
        // does to them.
        MeshExchangeOption written = options;
        FBXWriter writer(Path(name), written, true, false);
        // The third constructor argument asks for reuse, and the loader holds the import to copy.
        // It has to be set before PrepareScene, which fails without it.
        writer.SetFbxLoader(&loader);
        ASSERT_TRUE(writer.PrepareScene());
        QStringList files;
        writer.WriteMeshes(written, files, false, frame.get());
        // Up to here everything is in memory; this call writes the file.
        writer.ExportScene();
        EXPECT_TRUE(writer.IsOk());
    }
    // The same import twice gives the same file, and the import's own file
    // is as it was.
    EXPECT_EQ(ReadAll(Path("one/shirt.fbx")), ReadAll(Path("two/shirt.fbx")));
    EXPECT_EQ(ReadAll(Path("avatar.fbx")), imported);
    const QuilvanixTest::MeshReadBack back = QuilvanixTest::ReadMeshBack(Path("one/shirt.fbx").toStdString());
    ASSERT_TRUE(back.read) << back.error;
    // The imported garment and the one written again.
    EXPECT_EQ(back.faces, 8u);

    // Without an import to copy nothing is prepared.
    FBXWriter orphan(Path("three.fbx"), options, true, false);
    EXPECT_FALSE(orphan.PrepareScene());
    // The failed preparation also marks the writer itself as not OK.
    EXPECT_FALSE(orphan.IsOk());
}

TEST_F(FBXWriterTextureTest, ADummyMaterialIsTransparentAndItsBaseTextureFeedsDiffuseAndAmbient)
{
    FBXWriter writer(fbxPath(), options, false, false);
    // The material is created in the writer's scene, so the scene has to exist first.
    ASSERT_TRUE(writer.PrepareScene());
    // Both passes are alike but for the name, so any difference in the result comes from the
    // material being called "dummy".
    for (const char* name : {"dummy", "denim"}) {
        // The Library holds the texture, as a loaded document's are.
        auto* base = new Texture(
            WritePicture(dir.filePath(QStringLiteral("tex/%1.png").arg(QLatin1String(name))), qRgb(9, 9, 9), "PNG"),
            QString());
        Library::GetInstance()->AppendTexture(base);
        Material material;
        material.SetName(QString::fromLatin1(name));
        material.SetOpacity(0.5f);
        material.AddTexture(base);
        QStringList files;
        // The call returns a more general material type; the cast gives null if it made something
        // other than a Phong material.
        auto* phong = dynamic_cast<FbxSurfacePhong*>(
            writer.CreatePhongMaterial(&material, nullptr, "UV_Map", kFbxTextureRelative, files));
        ASSERT_NE(phong, nullptr);
        // TransparencyFactor carries the opacity, and TransparentColor is 1 minus it. For "denim"
        // an opacity of 0.5 gives 0.5 in both. For "dummy" the set opacity is overruled: factor
        // 0.0 and colour (1, 1, 1).
        const double t = QLatin1String(name) == QLatin1String("dummy") ? 0.0 : 0.5;
        EXPECT_STREQ(phong->GetName(), name);
        EXPECT_DOUBLE_EQ(phong->TransparencyFactor.Get(), t) << name;
        EXPECT_EQ(phong->TransparentColor.Get(), FbxDouble3(1.0 - t, 1.0 - t, 1.0 - t)) << name;
        EXPECT_DOUBLE_EQ(phong->ReflectionFactor.Get(), 0.0);
        ASSERT_EQ(phong->Diffuse.GetSrcObjectCount(), 1) << name;
        ASSERT_EQ(phong->Ambient.GetSrcObjectCount(), 1) << name;
        EXPECT_EQ(phong->Specular.GetSrcObjectCount(), 0);
        auto* texture = dynamic_cast<FbxFileTexture*>(phong->Diffuse.GetSrcObject(0));
        ASSERT_NE(texture, nullptr);
        // The FBX texture names the file written beside the FBX, not the source in "tex".
        EXPECT_EQ(QString::fromUtf8(texture->GetFileName()), dir.filePath(QStringLiteral("out/%1.png").arg(name)));
        EXPECT_DOUBLE_EQ(texture->GetDefaultAlpha(), t);
        EXPECT_EQ(texture->UVSet.Get(), FbxString("UV_Map"));
    }
    // Comes after the loop, when the two local materials that used the textures are gone.
    Library::GetInstance()->PurgeUnreferencedTextures();
}
