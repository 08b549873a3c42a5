// The OBJ/MTL and COLLADA writers: what they write is read back by an
// independent mesh reader with the same faces and extent, and a record or
// a target that cannot be written leaves the old file as it was.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Source/Common/MeshExchange/ColladaWriter.h"
#include "Source/Common/MeshExchange/ExportedMesh.h"
#include "Source/Common/MeshExchange/ObjWriter.h"
#include "tests/support/MeshReadBack.h"

using namespace Quilvane;
using QuilvanixTest::ReadMeshBack;

namespace {

// Two fabrics on a quad with normals and UVs, a triangle with neither, and
// a triangle with UVs only: the file-wide texture index of the last must
// not follow the position count.
ExportedMesh SampleMesh()
{
    ExportedMesh mesh;
    // Both materials ask for the same name but differ in colour and opacity, so they must stay two
    // entries and get distinct names. The returned indices are what the groups below refer to.
    const int front = mesh.AddMaterial({QStringLiteral("Cotton Twill"), vec3(0.9f, 0.1f, 0.1f), 1.0f});
    const int back = mesh.AddMaterial({QStringLiteral("Cotton Twill"), vec3(0.1f, 0.1f, 0.9f), 0.5f});
    ExportedPart quad;
    quad.name = QStringLiteral("Front Body");
    // 1500.25 has an exact float value, so its text in the OBJ can be compared literally.
    quad.positions = {vec3(-100, 0, 5), vec3(100, 0, 5), vec3(100, 1500.25f, 5), vec3(-100, 1500.25f, 5)};
    quad.normals = std::vector<vec3>(4, vec3(0, 0, 1));
    quad.texCoords = {vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 1)};
    // The two triangles share the diagonal 0-2 but not the material, so a writer has to change
    // material inside one part.
    quad.groups = {{front, {0, 1, 2}}, {back, {0, 2, 3}}};
    ExportedPart bare;
    bare.name = QStringLiteral("Collar");
    bare.positions = {vec3(0, 0, -20.5f), vec3(10, 0, -20.5f), vec3(0, 10, -20.5f)};
    // Material -1 means none, and the consistency check accepts it.
    bare.groups = {{-1, {0, 1, 2}}};
    ExportedPart mapped;
    mapped.name = QStringLiteral("Cuff");
    mapped.positions = {vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0)};
    mapped.texCoords = {vec2(0, 0), vec2(1, 0), vec2(0, 1)};
    mapped.groups = {{front, {0, 1, 2}}};
    // This order fixes the file-wide numbers that the OBJ test expects: positions 1-4, 5-7 and
    // 8-10, texture pairs 1-4 for the quad, none for the collar and 5-7 for the cuff.
    mesh.parts = {quad, bare, mapped};
    return mesh;
}

// A file that cannot be opened gives an empty array, the same as an empty file; the checks on its
// content then fail.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MeshWritersTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works with paths in a
    // folder that was not created.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
};

TEST_F(MeshWritersTest, RecordNamesMaterialsUniquelyAndChecksItsIndices)
{
    ExportedMesh mesh = SampleMesh();
    ASSERT_EQ(mesh.materials.size(), 2u);
    EXPECT_EQ(mesh.materials[0].name, QStringLiteral("Cotton_Twill"));
    // The space became an underscore, and the second use of the name got a number to keep it
    // unique.
    EXPECT_EQ(mesh.materials[1].name, QStringLiteral("Cotton_Twill_2"));
    // Two materials are there already, so the new one has index 2; its empty name is replaced by a
    // default one.
    EXPECT_EQ(mesh.AddMaterial({QString(), vec3(0, 0, 0), 1.0f}), 2);
    EXPECT_EQ(mesh.materials[2].name, QStringLiteral("material"));
    // Two triangles from the quad and one each from the collar and the cuff.
    EXPECT_EQ(mesh.TriangleCount(), 4u);
    vec3 low{}, high{};
    ASSERT_TRUE(mesh.Bounds(low, high));
    // The lowest z comes from the collar and the highest y from the quad, so the bounds have to
    // span the parts.
    EXPECT_FLOAT_EQ(low.z, -20.5f);
    EXPECT_FLOAT_EQ(high.y, 1500.25f);
    EXPECT_TRUE(mesh.IsConsistent());

    ExportedMesh broken = SampleMesh();
    // The collar has three positions, so 2 is its last valid index and 3 is the first one past the
    // end. Indices count within their own part, although the whole mesh has ten positions.
    broken.parts[1].groups[0].triangles[2] = 3;
    EXPECT_FALSE(broken.IsConsistent());
    // A fresh sample for each case leaves just one defect in it, so each refusal has one possible
    // cause.
    broken = SampleMesh();
    // Three normals now face four positions. An empty list is accepted, as on the collar, but a
    // partly filled one is not.
    broken.parts[0].normals.pop_back();
    EXPECT_FALSE(broken.IsConsistent());
    broken = SampleMesh();
    broken.parts[0].groups[0].material = 7;
    EXPECT_FALSE(broken.IsConsistent());
    // A mesh without positions has no extent, which is reported by the return value.
    EXPECT_FALSE(ExportedMesh().Bounds(low, high));
}

TEST_F(MeshWritersTest, ObjAndMtlReadBackWithTheSameFacesAndExtent)
{
    const ExportedMesh mesh = SampleMesh();
    QString error;
    ASSERT_TRUE(WriteMtlFiles(Path("garment.mtl"), mesh, &error)) << error.toStdString();
    ASSERT_TRUE(WriteObjFile(Path("garment.obj"), mesh, QStringLiteral("garment.mtl"), &error)) << error.toStdString();

    const QByteArray obj = ReadAll(Path("garment.obj"));
    // ReadAll opens the file without text mode, so line ends appear here as they are on disk.
    EXPECT_FALSE(obj.contains('\r'));
    EXPECT_TRUE(obj.contains("mtllib garment.mtl\n"));
    EXPECT_TRUE(obj.contains("g Front_Body\n"));
    EXPECT_TRUE(obj.contains("usemtl Cotton_Twill_2\n"));
    EXPECT_TRUE(obj.contains("v -100 1500.25 5\n"));
    // The corners are position/texture/normal and count from 1, so the indices 0, 1, 2 of the
    // first part become 1, 2, 3.
    EXPECT_TRUE(obj.contains("f 1/1/1 2/2/2 3/3/3\n"));
    // The collar has no UVs or normals, so only positions are written: 0, 1, 2 plus the quad's 4
    // plus 1 gives 5, 6, 7.
    EXPECT_TRUE(obj.contains("f 5 6 7\n"));
    // The cuff's positions follow the collar's, its texture pairs the quad's.
    EXPECT_TRUE(obj.contains("f 8/5 9/6 10/7\n"));
    const QByteArray mtl = ReadAll(Path("garment.mtl"));
    // 0.9f is not exactly 0.9; nine significant digits are enough for any float to be read back to
    // the same value.
    EXPECT_TRUE(mtl.contains("newmtl Cotton_Twill\nKa 0 0 0\nKd 0.899999976 0.100000001 0.100000001\n"));
    EXPECT_TRUE(mtl.contains("d 0.5\n"));

    const auto back = ReadMeshBack(Path("garment.obj").toStdString());
    ASSERT_TRUE(back.read) << back.error;
    EXPECT_EQ(back.faces, mesh.TriangleCount());
    EXPECT_TRUE(back.hasNormals);
    EXPECT_TRUE(back.hasTexCoords);
    // A lower bound, since a reader may add a material of its own for the faces that have none.
    EXPECT_GE(back.materials, 2u);
    EXPECT_NEAR(back.lowest.x, -100.0, 0.1);
    EXPECT_NEAR(back.lowest.z, -20.5, 0.1);
    EXPECT_NEAR(back.highest.y, 1500.25, 0.1);
    EXPECT_NEAR(back.highest.x, 100.0, 0.1);
}

TEST_F(MeshWritersTest, ColladaReadsBackInMetresWithItsMaterials)
{
    const ExportedMesh mesh = SampleMesh();
    QString error;
    ASSERT_TRUE(ColladaWriter::Write(Path("garment.dae"), mesh, &error)) << error.toStdString();
    const QByteArray text = ReadAll(Path("garment.dae"));
    EXPECT_TRUE(text.contains("version=\"1.4.1\""));
    EXPECT_TRUE(text.contains("<up_axis>Y_UP</up_axis>"));

    const auto back = ReadMeshBack(Path("garment.dae").toStdString());
    ASSERT_TRUE(back.read) << back.error;
    EXPECT_EQ(back.faces, mesh.TriangleCount());
    EXPECT_GE(back.materials, 2u);
    EXPECT_TRUE(back.hasNormals);
    constexpr double kTenthMillimetre = 0.0001;
    // The sample's numbers come back divided by 1000: -100 becomes -0.1, and 1500.25 becomes
    // 1.50025 below.
    EXPECT_NEAR(back.lowest.x, -0.1, kTenthMillimetre);
    EXPECT_NEAR(back.lowest.z, -0.0205, kTenthMillimetre);
    EXPECT_NEAR(back.highest.y, 1.50025, kTenthMillimetre);
    EXPECT_NEAR(back.highest.x, 0.1, kTenthMillimetre);
}

TEST_F(MeshWritersTest, RefusedWritesLeaveTheOldFile)
{
    ExportedMesh broken = SampleMesh();
    // The first part has four positions, so 99 points at nothing and both writers have to refuse
    // the mesh.
    broken.parts[0].groups[0].triangles[0] = 99;
    const QString obj = Path("old.obj");
    const QString dae = Path("old.dae");
    for (const QString& path : {obj, dae}) {
        // The file closes at the end of each pass, so the old content is on disk before the
        // writers run.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    QString error;
    EXPECT_FALSE(WriteObjFile(obj, broken, QString(), &error));
    EXPECT_FALSE(error.isEmpty());
    // Cleared so that the next check shows that this call set the message, not the one before it.
    error.clear();
    EXPECT_FALSE(ColladaWriter::Write(dae, broken, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(obj), QByteArray("old"));
    EXPECT_EQ(ReadAll(dae), QByteArray("old"));

    // A folder that is not there: nothing can be created.
    const QString missing = Path("no/such/folder/garment");
    error.clear();
    EXPECT_FALSE(WriteObjFile(missing + QStringLiteral(".obj"), SampleMesh(), QString(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(WriteMtlFiles(missing + QStringLiteral(".mtl"), SampleMesh(), &error));
    EXPECT_FALSE(ColladaWriter::Write(missing + QStringLiteral(".dae"), SampleMesh(), &error));
}

// A second, independent reader of our OBJ: the 3D suite installed on the
// machine, headless, with its axis conversion switched off.
TEST_F(MeshWritersTest, TheInstalledThreeDSuiteReadsTheSameObj)
{
    const QString blender = QStandardPaths::findExecutable(QStringLiteral("blender"));
    if (blender.isEmpty())
        GTEST_SKIP() << "blender is not installed; the OBJ is not read a second time";
    const ExportedMesh mesh = SampleMesh();
    QString error;
    ASSERT_TRUE(WriteObjFile(Path("suite.obj"), mesh, QString(), &error)) << error.toStdString();
    // The scene is emptied first, so that no startup object adds to the faces or the extent. The
    // bounds start at far values that the first vertex replaces, and the result goes out on one
    // line behind a marker, because the suite prints lines of its own.
    const QString script = QStringLiteral("import bpy\n"
                                          "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
                                          "bpy.ops.wm.obj_import(filepath=%1, forward_axis='Y', up_axis='Z')\n"
                                          "faces = 0\n"
                                          "lo = [1e30] * 3\n"
                                          "hi = [-1e30] * 3\n"
                                          "for o in bpy.context.scene.objects:\n"
                                          "    if o.type != 'MESH':\n"
                                          "        continue\n"
                                          "    faces += len(o.data.polygons)\n"
                                          "    for v in o.data.vertices:\n"
                                          "        p = o.matrix_world @ v.co\n"
                                          "        for a in range(3):\n"
                                          "            lo[a] = min(lo[a], p[a])\n"
                                          "            hi[a] = max(hi[a], p[a])\n"
                                          "print('QVRESULT', faces, *lo, *hi)\n")
                               .arg(QStringLiteral("'") + Path("suite.obj") + QStringLiteral("'"));
    QProcess process;
    process.start(blender,
                  {QStringLiteral("-b"), QStringLiteral("--factory-startup"), QStringLiteral("--python-expr"), script});
    // Two minutes in place of the 30 seconds that waitForFinished allows by default.
    constexpr int kSuiteTimeoutMs = 120000;
    ASSERT_TRUE(process.waitForFinished(kSuiteTimeoutMs)) << "blender did not finish";
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    // No marker means the script did not get to its last line; the output is then shown as the
    // reason.
    const int at = output.indexOf(QStringLiteral("QVRESULT"));
    ASSERT_GE(at, 0) << output.toStdString();
    // Just the marker's line is split: the marker, the face count and six bounds make the 8 fields
    // checked next.
    const QStringList fields = output.mid(at).section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' '));
    ASSERT_EQ(fields.size(), 8) << output.toStdString();
    EXPECT_EQ(fields[1].toULongLong(), mesh.TriangleCount());
    vec3 low{}, high{};
    ASSERT_TRUE(mesh.Bounds(low, high));
    // Same order as the script prints, lowest x, y, z and then highest; after the marker and the
    // face count, bound k is field 2 + k.
    const float expected[6] = {low.x, low.y, low.z, high.x, high.y, high.z};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(fields[2 + k].toDouble(), expected[k], 0.1) << k;
}

} // namespace
