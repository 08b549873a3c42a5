/*
 * Feeds small OBJ texts to ObjLoader and compares the meshes, index lists, warnings and errors
 * that come out. Read parses a string without touching the disk; the tests then query the returned
 * loader or run later steps on it, such as fanning faces into triangles, compaction, axis and unit
 * options and a ray along the y axis. Compaction has an order: indices are collected into a map
 * first, and the same map then remaps the mesh and gathers its items. OBJ text counts items from
 * 1, the expected lists from 0.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Simulation/Mesh.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Parses with scale 1, so expected coordinates equal the numbers in the text. The result of
// ReadText is dropped; a test that cares asks the returned loader through IsLoaded or GetError.
ObjLoader Read(const char* text, int mode = ObjLoader::GeneralMode)
{
    ObjLoader loader;
    loader.ReadText(QByteArray(text), 1.0f, mode);
    return loader;
}

std::vector<int> Corners(const ObjLoader& loader, size_t mesh = 0)
{
    return loader.GetMeshes().at(mesh).positionIndices;
}

// Holds four positions, so a face may name 1 to 4 or -4 to -1, and a position appended after them
// gets index 4.
const char* const kThree = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n";

// Numbers from 1 lose one, and negative ones count back from the positions read so far: with four
// read, -4 gives 4 - 4 = 0 and -2 gives 2. A token that is no number, like x, adds no corner, so
// that face has three corners and not four.
TEST(ObjLoaderTest, FacesIndexPositionsInEveryForm)
{
    struct Case {
        const char* face;
        std::vector<int> corners;
    };
    const std::vector<Case> cases = {
        {"f 1 2 3 4\n", {0, 1, 2, 3}},
        {"f -4 -3 -2\n", {0, 1, 2}},
        {"f 1/1/1 2/2/2 3/3/3\n", {0, 1, 2}},
        {"f 1//1 2//2 3//3\n", {0, 1, 2}},
        {"f 1/1 2/2 3/3\r\n", {0, 1, 2}},
        // 0, indices beyond the positions and relative ones before the first
        // become 0.
        {"f 0 2 3 9 -9 99999999999999999999\n", {0, 1, 2, 0, 0, 0}},
        {"f  1\t2   3  \n", {0, 1, 2}},
        {"f 1 x 2 3\n", {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        const ObjLoader loader = Read((std::string(kThree) + c.face).c_str());
        ASSERT_TRUE(loader.IsLoaded());
        EXPECT_EQ(Corners(loader), c.corners);
        // Braces make a list with one entry, the corner count; parentheses would make that many
        // zeros.
        EXPECT_EQ(loader.GetMeshes()[0].faceSizes, std::vector<int>{static_cast<int>(c.corners.size())});
    }
}

// Group a uses v/vt/vn, b uses v//vn and c bare positions. A form without texture indices must
// leave that list empty and not full of zeros, since 0 is a valid index.
TEST(ObjLoaderTest, CornersCarryTheirTextureAndNormalIndices)
{
    const ObjLoader loader = Read("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n"
                                  "vt 0.25 0.5\nvt 1 1\nvn 0 0 1\n"
                                  "g a\nf 1/1/1 2/2/1 3/-1/1 4/9/1\n"
                                  "g b\nf 1//1 2//1 3//9\n"
                                  "g c\nf 1 2 3\n");
    ASSERT_TRUE(loader.IsLoaded());
    ASSERT_EQ(loader.GetTexCoords().size(), 2u);
    EXPECT_FLOAT_EQ(loader.GetTexCoords()[0].x, 0.25f);
    EXPECT_FLOAT_EQ(loader.GetTexCoords()[0].y, 0.5f);
    ASSERT_EQ(loader.GetNormals().size(), 1u);
    EXPECT_FLOAT_EQ(loader.GetNormals()[0].z, 1.0f);
    // Relative indices count back; an index past the items becomes 0.
    const ObjMesh& a = loader.GetMeshes().at(0);
    // With two vt records, -1 in 3/-1/1 gives 2 - 1 = 1, and 9 in 4/9/1 lies past them and gives
    // 0.
    EXPECT_EQ(a.texCoordIndices, (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(a.normalIndices, (std::vector<int>{0, 0, 0, 0}));
    const ObjMesh& b = loader.GetMeshes().at(1);
    EXPECT_TRUE(b.texCoordIndices.empty());
    EXPECT_EQ(b.normalIndices, (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(loader.GetMeshes().at(2).texCoordIndices.empty());
    EXPECT_TRUE(loader.GetWarning().isEmpty());

    // Fanning keeps every corner's attributes with it.
    ObjMesh fanned = a.Triangulated();
    // The quad is fanned from its first corner into corners 0, 1, 2 and 0, 2, 3. Reading the
    // texture list 0, 1, 1, 0 at the same places gives 0, 1, 1 and 0, 1, 0.
    EXPECT_EQ(fanned.positionIndices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(fanned.texCoordIndices, (std::vector<int>{0, 1, 1, 0, 1, 0}));
    // Appending a group without texture indices pads them with 0.
    fanned.Append(loader.GetMeshes().at(2));
    // Six fanned corners and three of group c make nine in both lists; unpadded, the texture list
    // would stay at six.
    EXPECT_EQ(fanned.texCoordIndices.size(), fanned.positionIndices.size());
    EXPECT_EQ(fanned.texCoordIndices.back(), 0);
}

// Corners that mix forms leave an attribute list shorter than the corners;
// it cannot be read corner by corner, so it is dropped (texture coordinates
// with the warning, normals quietly) and the read still succeeds.
TEST(ObjLoaderTest, AttributeListsShorterThanTheCornersAreDropped)
{
    // Group texture has 3 texture indices for 6 corners and group normal 2 normal indices for 3
    // corners, so those lists go. Group both is complete and keeps its own, which shows that the
    // drop works mesh by mesh.
    const ObjLoader loader = Read("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\n"
                                  "g texture\nf 1/1 2/2 3/3\nf 4 1 2\n"
                                  "g normal\nf 1//1 2//1 3\n"
                                  "g both\nf 1/1/1 2/2/1 3/3/1\n");
    ASSERT_TRUE(loader.IsLoaded());
    ASSERT_EQ(loader.GetMeshes().size(), 3u);
    EXPECT_TRUE(loader.GetMeshes()[0].texCoordIndices.empty());
    EXPECT_EQ(loader.GetMeshes()[0].positionIndices.size(), 6u);
    EXPECT_TRUE(loader.GetMeshes()[1].normalIndices.empty());
    EXPECT_EQ(loader.GetMeshes()[2].texCoordIndices, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(loader.GetMeshes()[2].normalIndices, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(loader.GetWarning(),
              QStringLiteral("Mismatched position and TEXCOORD indexes. Some texture images may not load properly."));
    // Faces that only use positions in a file with vt records: no warning.
    EXPECT_TRUE(Read("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1 2 3\n").GetWarning().isEmpty());
}

// Names are no longer bound by a 1024-byte buffer: a long group name is kept
// whole, one past the bound is cut, and the lines after it are still read.
TEST(ObjLoaderTest, LongNamesAreKeptUpToTheBound)
{
    const std::string longName(3000, 'n');
    const std::string tooLong(ObjLoader::kMaxNameLength + 5000, 'x');
    // The v line between the last two faces starts no new mesh, so both faces fall under the
    // second material: 3 + 3 = 6 corners. That it is read as the fifth position shows that the
    // rest of the cut name was skipped.
    const std::string text =
        std::string(kThree) + "usemtl " + longName + "\nf 1 2 3\nusemtl " + tooLong + "\nf 1 2 3\nv 5 5 5\nf 1 2 5\n";
    const ObjLoader loader = Read(text.c_str());
    ASSERT_TRUE(loader.IsLoaded());
    ASSERT_EQ(loader.GetMeshes().size(), 2u);
    EXPECT_EQ(loader.GetMeshes()[0].materialName.size(), qsizetype(3000));
    EXPECT_EQ(loader.GetMeshes()[1].materialName.size(), qsizetype(ObjLoader::kMaxNameLength));
    EXPECT_EQ(loader.GetPositions().size(), 5u);
    EXPECT_EQ(loader.GetMeshes()[1].positionIndices.size(), 6u);
}

// Four v lines and the vp line make five positions; vn and vt add none. A missing x is 1 and a
// missing y is 0, and the fourth number of v 1 2 3 4 does not start another position.
TEST(ObjLoaderTest, PositionsKeepPresetsForMissingNumbers)
{
    const ObjLoader loader = Read("v\nv 2\nv 1 2 3 4\nvp 7 8 9\nvn 1 0 0\nvt 0 1\nv nan 1 2\nf 1 2 3\n");
    ASSERT_TRUE(loader.IsLoaded());
    const std::vector<vec3>& p = loader.GetPositions();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].x, 1.0f);
    EXPECT_EQ(p[0].y, 0.0f);
    EXPECT_EQ(p[1].x, 2.0f);
    EXPECT_EQ(p[2].z, 3.0f);
    EXPECT_EQ(p[3].x, 7.0f);
    // A number that is not finite keeps the preset.
    EXPECT_EQ(p[4].x, 1.0f);
}

// A mesh is found again by group and material together. Going back to group a with material m adds
// to mesh 0, hence 0, 1, 2 followed by 2, 1, 0; group b makes mesh 1, and material n under group a
// makes mesh 2. The remaining lines add no mesh, not even the comment that contains a face.
TEST(ObjLoaderTest, GroupsAndMaterialsMakeMeshes)
{
    const ObjLoader loader = Read("v 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                  "g a\nusemtl m\nf 1 2 3\n"
                                  "g b\nf 1 2 3\n"
                                  "g a\nusemtl m\nf 3 2 1\n"
                                  "usemtl n\nf 1 2 3\n"
                                  "o object\ns 1\nl 1 2\nmtllib lib.mtl\n# comment f 1 2 3\n");
    ASSERT_TRUE(loader.IsLoaded());
    ASSERT_EQ(loader.GetMeshes().size(), 3u);
    EXPECT_EQ(Corners(loader, 0), (std::vector<int>{0, 1, 2, 2, 1, 0}));
    EXPECT_EQ(loader.GetMeshes()[0].materialName, QStringLiteral("m"));
    EXPECT_EQ(loader.GetMeshes()[2].materialName, QStringLiteral("n"));
}

// The tag is compared without regard to case but with its blanks: a trailing space or a second
// leading one makes another name, and the mesh stays plain. GeneralMode gives no roles for the
// same texts.
TEST(ObjLoaderTest, SimulationTagsGiveRolesInTrimReading)
{
    struct Case {
        const char* group;
        int role;
    };
    const std::vector<Case> cases = {
        {"g SIM_MESH\n", ObjMesh::SimulationMesh}, {"g sim_mesh\n", ObjMesh::SimulationMesh},
        {"g SIM_BIND\n", ObjMesh::BindingMesh},    {"g SIM_MESH \n", ObjMesh::PlainMesh},
        {"g  SIM_MESH\n", ObjMesh::PlainMesh},     {"g body\n", ObjMesh::PlainMesh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        const std::string text = std::string(kThree) + c.group + "f 1 2 3\n";
        EXPECT_EQ(Read(text.c_str(), ObjLoader::TrimMode).GetMeshes().at(0).role, c.role);
        EXPECT_EQ(Read(text.c_str(), ObjLoader::GeneralMode).GetMeshes().at(0).role, ObjMesh::PlainMesh);
    }
}

// Two failures are told apart: no face line at all means no object data, while a face without
// corners, or corners without positions, means no position data. After the latter the mesh list is
// empty, so no half-read mesh is left.
TEST(ObjLoaderTest, FilesWithoutFacesOrCornersFail)
{
    ObjLoader none = Read("v 0 0 0\n# nothing\n");
    EXPECT_FALSE(none.IsLoaded());
    EXPECT_EQ(none.GetError(), QStringLiteral("No Object data found. Please check the OBJ file."));
    ObjLoader noCorner = Read("v 0 0 0\nf\n");
    EXPECT_FALSE(noCorner.IsLoaded());
    EXPECT_EQ(noCorner.GetError(), QStringLiteral("Failed to load the OBJ file. No position data found."));
    EXPECT_TRUE(noCorner.GetMeshes().empty());
    // Corners but no position to name.
    EXPECT_EQ(Read("f 1 2 3\n").GetError(), QStringLiteral("Failed to load the OBJ file. No position data found."));
    EXPECT_FALSE(Read("").IsLoaded());
    EXPECT_FALSE(Read(std::string(1, '\0').c_str()).IsLoaded());
}

TEST(ObjLoaderTest, ConstructorReadsFilesAndReportsFailures)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString good = folder.filePath(QStringLiteral("good.obj"));
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    // Closing flushes the buffered bytes, so the loader finds the whole text at the path.
    file.close();
    const ObjLoader loader(good, 10.0f);
    ASSERT_TRUE(loader.IsLoaded());
    EXPECT_EQ(loader.GetFilePath(), good);
    EXPECT_EQ(loader.GetPositions()[1].x, 10.0f);

    // A missing file: no message.
    const ObjLoader missing(folder.filePath(QStringLiteral("missing.obj")));
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 0);

    // An existing file without content does raise a message. The count was still 0 after the
    // missing file, so the single message comes from this read.
    const QString empty = folder.filePath(QStringLiteral("empty.obj"));
    QFile emptyFile(empty);
    ASSERT_TRUE(emptyFile.open(QIODevice::WriteOnly));
    emptyFile.close();
    const ObjLoader failed(empty);
    EXPECT_FALSE(failed.IsLoaded());
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
}

// A face of n corners gives n - 2 triangles around its first corner, less those that repeat a
// position: 0, 1, 1, 2 fans into 0, 1, 1, which is dropped, and 0, 1, 2. A face of two corners
// yields nothing, yet its corners must be stepped over, so that the next face starts at the third
// entry.
TEST(ObjLoaderTest, TriangulationFansAndDropsDegenerateTriangles)
{
    struct Case {
        std::vector<int> sizes;
        std::vector<int> corners;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {{4}, {0, 1, 2, 3}, {0, 1, 2, 0, 2, 3}},
        {{5}, {0, 1, 2, 3, 4}, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
        {{4}, {0, 1, 1, 2}, {0, 1, 2}},
        {{2, 3}, {0, 1, 0, 1, 2}, {0, 1, 2}},
        // Sizes beyond the corners stop the walk instead of reading past.
        {{3, 9}, {0, 1, 2, 3}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        ObjMesh mesh;
        mesh.faceSizes = c.sizes;
        mesh.positionIndices = c.corners;
        ASSERT_TRUE(mesh.Triangulate());
        EXPECT_EQ(mesh.positionIndices, c.expected);
        EXPECT_EQ(mesh.faceSizes.size() * 3, c.expected.size());
    }
    ObjMesh empty;
    EXPECT_FALSE(empty.Triangulate());
}

// The faces use positions 7, 3, 7 and 9, 3, 5. The distinct values in rising order, 3, 5, 7, 9,
// get the ranks 0 to 3, and a rank is also the place of that position in the gathered list.
TEST(ObjLoaderTest, CompactionRanksPositionIndices)
{
    ObjLoader loader = Read("v 0 0 0\nv 1 0 0\nv 2 0 0\nv 3 0 0\nv 4 0 0\nv 5 0 0\nv 6 0 0\nv 7 0 0\nv 8 0 0\n"
                            "v 9 0 0\nf 8 4 8\nf 10 4 6\n");
    ASSERT_TRUE(loader.IsLoaded());
    std::map<int, int> compaction;
    ObjMesh& mesh = loader.GetMeshes()[0];
    loader.CollectPositionIndices(mesh, compaction);
    EXPECT_EQ(compaction, (std::map<int, int>{{3, 0}, {5, 1}, {7, 2}, {9, 3}}));
    // Collecting has to come first, since remapped corners no longer say which positions of the
    // file they came from. Here 7, 3, 7 becomes 2, 0, 2.
    mesh.RemapPositionIndices(compaction);
    EXPECT_EQ(mesh.positionIndices, (std::vector<int>{2, 0, 2, 3, 0, 1}));
    const std::vector<vec3> gathered = loader.GatherPositions(compaction);
    ASSERT_EQ(gathered.size(), 4u);
    EXPECT_EQ(gathered[3].x, 9.0f);
    EXPECT_EQ(loader.CountFaces(true), 0u);
    EXPECT_EQ(loader.CountFaces(false), 2u);

    // The vertex map of a mesh built alone translates position lists.
    mesh.vertexMap = compaction;
    // The mesh does not use position 4, so it is left out; the others keep the order given.
    EXPECT_EQ(loader.MapPositionIndices(mesh, {9, 4, 3}), (std::vector<int>{3, 0}));
}

// The corners name texture items 2, 2, 0 and normal 2 three times. Each attribute has a map of its
// own, because the same number gets different ranks: 2 becomes 0 among the normals and 1 among the
// texture coordinates.
TEST(ObjLoaderTest, NormalAndTextureCompactionFollowTheSameRanks)
{
    ObjLoader loader = Read("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 0.5 0\nvt 1 1\nvn 1 0 0\nvn 0 1 0\nvn 0 0 1\n"
                            "f 1/3/3 2/3/3 3/1/3\n");
    ASSERT_TRUE(loader.IsLoaded());
    ObjMesh& mesh = loader.GetMeshes()[0];
    std::map<int, int> normals;
    std::map<int, int> texCoords;
    loader.CollectNormalIndices(mesh, normals);
    loader.CollectTexcoordIndices(mesh, texCoords);
    EXPECT_EQ(normals, (std::map<int, int>{{2, 0}}));
    EXPECT_EQ(texCoords, (std::map<int, int>{{0, 0}, {2, 1}}));
    const std::vector<vec3> gatheredNormals = loader.GatherNormals(normals);
    ASSERT_EQ(gatheredNormals.size(), 1u);
    EXPECT_EQ(gatheredNormals[0].z, 1.0f);
    const std::vector<vec2> gatheredTexCoords = loader.GatherTexcoords(texCoords);
    ASSERT_EQ(gatheredTexCoords.size(), 2u);
    EXPECT_EQ(gatheredTexCoords[1].y, 1.0f);
    mesh.RemapNormalIndices(normals);
    mesh.RemapTexcoordIndices(texCoords);
    EXPECT_EQ(mesh.normalIndices, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(mesh.texCoordIndices, (std::vector<int>{1, 1, 0}));
}

// The table is keyed by two mesh indices, here the lower one first, and holds the position indices
// they share. Pairs that share nothing have no entry.
TEST(ObjLoaderTest, SharedPositionsAndPlainBounds)
{
    const ObjLoader loader = Read("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nv 2 2 2\nv -1 0 3\n"
                                  "g a\nf 1 2 3\ng b\nf 2 3 4\ng c\nf 5 6 5\n",
                                  ObjLoader::TrimMode);
    ASSERT_TRUE(loader.IsLoaded());
    const auto table = loader.FindSharedPositions();
    // a and b share positions 1 and 2; c shares nothing with either.
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at(std::make_pair(0, 1)), (std::vector<int>{1, 2}));
    vec3 minimum;
    vec3 maximum;
    ASSERT_TRUE(loader.GetPlainMeshBounds(minimum, maximum));
    EXPECT_EQ(minimum.x, -1.0f);
    EXPECT_EQ(maximum.z, 3.0f);
    EXPECT_EQ(maximum.y, 2.0f);

    // With a simulation mesh alone there is nothing plain to measure, so a caller must check the
    // result before using the bounds.
    const ObjLoader simulation = Read("v 0 0 0\nv 1 0 0\nv 0 1 0\ng SIM_MESH\nf 1 2 3\n", ObjLoader::TrimMode);
    EXPECT_FALSE(simulation.GetPlainMeshBounds(minimum, maximum));
    EXPECT_EQ(simulation.CountFaces(true), 1u);
}

} // namespace

namespace {

// The fraction read is never taken of an empty text: nothing is shown, and
// no division by zero.
TEST(ObjLoaderTest, ProgressSkipsEmptyTexts)
{
    // -1 stands for no value to show. Otherwise reading covers 0 to 80, not 100: half the text
    // gives 50 * 80 / 100 = 40.
    EXPECT_EQ(ObjLoader::ProgressPercent(0, 0), -1);
    EXPECT_EQ(ObjLoader::ProgressPercent(5, 0), -1);
    EXPECT_EQ(ObjLoader::ProgressPercent(0, 100), 0);
    EXPECT_EQ(ObjLoader::ProgressPercent(50, 100), 40);
    EXPECT_EQ(ObjLoader::ProgressPercent(100, 100), 80);
    EXPECT_EQ(ObjLoader::ProgressPercent(int64_t(1) << 40, int64_t(1) << 41), 40);

    ObjLoader empty;
    EXPECT_FALSE(empty.ReadText(QByteArray(), 1.0f, ObjLoader::GeneralMode, QString(), true));
    ObjLoader triangle;
    EXPECT_TRUE(triangle.ReadText(QByteArray(kThree) + "f 1 2 3\n", 1.0f, ObjLoader::GeneralMode, QString(), true));
}

} // namespace

namespace {

const char* const kQuad = "v 0 0 0\nv 2 0 0\nv 2 4 0\nv 0 4 6\nvt 0 0\nvn 0 0 1\n";

// The attachment point is the mean of the quad's corners: x is (0 + 2 + 2 + 0) / 4 = 1, y is (0 +
// 0 + 4 + 4) / 4 = 2 and z is 6 / 4 = 1.5.
TEST(ObjLoaderTest, PullerQuadGivesTheAttachmentPoint)
{
    const ObjLoader loader = Read((std::string(kQuad) + "g PULLER_POSITION\nf 1/1/1 2/1/1 3/1/1 4/1/1\n"
                                                        "g body\nf 1 2 3\n")
                                      .c_str());
    ASSERT_TRUE(loader.IsLoaded());
    EXPECT_EQ(loader.GetPullerPosition().x, 1.0f);
    EXPECT_EQ(loader.GetPullerPosition().y, 2.0f);
    EXPECT_EQ(loader.GetPullerPosition().z, 1.5f);
    // The quad joins no mesh.
    ASSERT_EQ(loader.GetMeshes().size(), 1u);
    EXPECT_EQ(loader.GetMeshes()[0].positionIndices.size(), 3u);

    // Without the v/vt/vn form, or naming a position not read: (0, 0, 5)
    // and the rest of the file is not read.
    for (const char* face : {"f 1 2 3 4\n", "f 1/1/1 2/1/1 3/1/1 9/1/1\n", "f 1/1/1 2/1/1\n"}) {
        SCOPED_TRACE(face);
        const ObjLoader failed =
            Read((std::string(kQuad) + "g body\nf 1 2 3\ng PULLER_POSITION\n" + face + "g other\nf 2 3 4\n").c_str());
        EXPECT_EQ(failed.GetPullerPosition().z, 5.0f);
        // The mesh left is body, read before the tag; other comes after the failed quad.
        ASSERT_EQ(failed.GetMeshes().size(), 1u);
    }
    // Trim reading knows no puller tag: the quad is an ordinary face.
    const ObjLoader trim =
        Read((std::string(kQuad) + "g PULLER_POSITION\nf 1/1/1 2/1/1 3/1/1 4/1/1\n").c_str(), ObjLoader::TrimMode);
    EXPECT_EQ(trim.GetPullerPosition().z, 0.0f);
    ASSERT_EQ(trim.GetMeshes().size(), 1u);

    ObjLoader reset = loader;
    reset.ResetPuller();
    EXPECT_FALSE(reset.IsLoaded());
    EXPECT_EQ(reset.GetPullerPosition().x, 0.0f);
}

// Each axis option says which number of the record supplies that axis: 1, 2, 0 turns (1, 2, 3)
// into (2, 3, 1). Swapping two axes mirrors the model, a cyclic shift does not, and negating x
// mirrors once more. So 2, 1, 0 with negateX mirrors twice, which cancels out.
TEST(ObjLoaderTest, AxisChoiceMapsAndMirrors)
{
    struct Case {
        unsigned int x, y, z;
        bool negateX;
        bool mirrors;
    };
    const std::vector<Case> cases = {
        {0, 1, 2, false, false}, {0, 1, 2, true, true},  {0, 2, 1, false, true},
        {1, 2, 0, false, false}, {2, 1, 0, false, true}, {2, 1, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << c.y << c.z << c.negateX);
        ObjReadOptions options;
        options.axisX = c.x;
        options.axisY = c.y;
        options.axisZ = c.z;
        options.negateX = c.negateX;
        EXPECT_EQ(ObjLoader::IsMirroringAxisMap(options), c.mirrors);
        ObjLoader loader = Read("v 1 2 3\nv 4 5 6\nv 7 8 9\nvt 0 0\nvt 1 0\nvt 0 1\nf 1/1 2/2 3/3\n");
        loader.ApplyReadOptions(options);
        const float record[3] = {1.0f, 2.0f, 3.0f};
        EXPECT_EQ(loader.GetPositions()[0].x, c.negateX ? -record[c.x] : record[c.x]);
        EXPECT_EQ(loader.GetPositions()[0].y, record[c.y]);
        EXPECT_EQ(loader.GetPositions()[0].z, record[c.z]);
        // Mirroring would turn the faces inside out, so the corner order is reversed to bring the
        // winding back.
        const std::vector<int> expected = c.mirrors ? std::vector<int>{2, 1, 0} : std::vector<int>{0, 1, 2};
        EXPECT_EQ(Corners(loader), expected);
        // Both lists have to be reversed together, or the first and third corners would swap
        // texture coordinates.
        EXPECT_EQ(loader.GetMeshes()[0].texCoordIndices, expected);
    }
}

// Larger models get smaller factors. At 2.0, 6.5616, 78.7401 and 200 the size times the factor
// comes to about 2000.
TEST(ObjLoaderTest, UnitsFollowTheModelSizeAndTheTransformComesLast)
{
    struct Case {
        double size;
        double factor;
    };
    for (const Case& c : std::vector<Case>{{0.0, 2438.4},
                                           {1.0, 2438.4},
                                           {1.8, 1000.0},
                                           {2.0, 1000.0},
                                           {6.5616, 304.8},
                                           {78.7401, 25.4},
                                           {150.0, 10.0},
                                           {200.0, 10.0},
                                           {250.0, 1.0}}) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(ObjLoader::UnitFactorForSize(c.size), c.factor);
    }
    ObjReadOptions options;
    options.autoUnits = true;
    mat4 shift = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1}};
    options.transform = shift;
    ObjLoader loader = Read("v 0 0 0\nv 1.8 0 0\nv 0 1 0\nf 1 2 3\n");
    loader.ApplyReadOptions(options);
    // The model is 1.8 wide, so the factor is 1000. Shifting before scaling would give (1.8 + 5) *
    // 1000 = 6800 instead of 1805.
    EXPECT_FLOAT_EQ(loader.GetPositions()[1].x, 1800.0f + 5.0f);
    EXPECT_FLOAT_EQ(loader.GetPositions()[2].y, 1000.0f);
}

// Vertices 1 to 3 surround the y axis at height 2, so a ray going up from the origin meets their
// triangle; 4 to 6 lie off to the side.
TEST(ObjLoaderTest, PositiveYAxisHitsOnlyPlainTriangles)
{
    const char* const across = "v -1 2 -1\nv 1 2 -1\nv 0 2 1\nv 5 0 5\nv 6 0 5\nv 5 0 6\n";
    ObjLoader hit = Read((std::string(across) + "f 1 2 3\n").c_str());
    ASSERT_TRUE(hit.TriangulateMeshes());
    EXPECT_TRUE(hit.HitsPositiveYAxis());
    ObjLoader miss = Read((std::string(across) + "f 4 5 6\n").c_str());
    EXPECT_FALSE(miss.HitsPositiveYAxis());
    // Below the origin the ray does not reach; a simulation mesh does not count.
    EXPECT_FALSE(Read("v -1 -2 -1\nv 1 -2 -1\nv 0 -2 1\nf 1 2 3\n").HitsPositiveYAxis());
    EXPECT_FALSE(
        Read((std::string(across) + "g SIM_MESH\nf 1 2 3\n").c_str(), ObjLoader::TrimMode).HitsPositiveYAxis());
}

} // namespace

namespace {

TEST(ObjLoaderTest, SolverMeshesAreWrappedAsOneTriangleMesh)
{
    Mesh mesh;
    mesh.uiVertexCount = 4;
    mesh.arrPosition = {vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0), vec3(1, 1, 0)};
    mesh.arrVertexNormal.assign(4, vec3(0, 0, 1));
    mesh.uiTriangleCount = 2;
    mesh.arrIndex = {0, 1, 2, 1, 3, 7};
    const ObjLoader loader(mesh);
    ASSERT_TRUE(loader.IsLoaded());
    ASSERT_EQ(loader.GetMeshes().size(), 1u);
    EXPECT_EQ(loader.GetMeshes()[0].faceSizes, (std::vector<int>{3, 3}));
    // An index past the vertices is made 0, as in a file.
    EXPECT_EQ(Corners(loader), (std::vector<int>{0, 1, 2, 1, 3, 0}));
    // The solver mesh has one normal per vertex, so a corner uses one index for both, including
    // the 0 that replaced 7.
    EXPECT_EQ(loader.GetMeshes()[0].normalIndices, Corners(loader));
    EXPECT_TRUE(loader.GetMeshes()[0].texCoordIndices.empty());
    EXPECT_EQ(loader.GetNormals().size(), 4u);

    EXPECT_FALSE(ObjLoader(Mesh()).IsLoaded());
}

} // namespace
