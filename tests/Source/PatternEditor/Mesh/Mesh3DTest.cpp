/*
 * Checks that a 3D mesh keeps its counts in agreement with its position and triangle arrays
 * whichever way it is filled: from a keyed record, a copy, a mirrored mesh or an OBJ model.
 * Damaged records are made with the byte helpers, which turn numbers into little-endian arrays and
 * wrap them in variants for the map that Load reads. Meshes about to be loaded or copied into
 * often start as Square(), so data left over from before would show. A subclass with a settable
 * vertex count covers the gap between the virtual count and the mesh's own.
 */
#include <cstdio>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/PatternEditor/Mesh/Mesh3D.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// A mesh whose accessors answer like a piece without own triangles: the
// vertex count of another (2D) mesh.
class PieceLike : public Mesh3D {
public:
    // Without triangles the test decides the answer, so GetVertexCount can claim more vertices
    // than there are positions, while GetOwnVertexCount still gives the real number.
    uint32_t GetVertexCount() const override { return HasTriangles() ? vertexCount : answered; }
    uint32_t answered = 0;
};

// z equals the vertex number, so a swapped or skipped vertex shows in the values. The two
// triangles share the diagonal from vertex 0 to vertex 2.
Mesh3D Square()
{
    Mesh3D mesh;
    mesh.SetPositions({vec3(0, 0, 0), vec3(10, 0, 1), vec3(10, 10, 2), vec3(0, 10, 3)});
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

KqVariant Bytes(const std::vector<uint8_t>& bytes)
{
    return KqVariantFromByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Built by shifting, so the bytes do not depend on the machine's byte order: the word 3 becomes 3,
// 0, 0, 0.
std::vector<uint8_t> LittleEndianWords(const std::vector<uint32_t>& words)
{
    std::vector<uint8_t> bytes;
    for (uint32_t w : words)
        for (int k = 0; k < 4; ++k)
            bytes.push_back(static_cast<uint8_t>(w >> (8 * k)));
    return bytes;
}

std::vector<uint8_t> FloatBytes(const std::vector<float>& values)
{
    std::vector<uint32_t> words;
    for (float f : values) {
        uint32_t w = 0;
        // memcpy takes over the bits of the float, without the undefined behaviour of reading it
        // through a cast pointer.
        std::memcpy(&w, &f, 4);
        words.push_back(w);
    }
    return LittleEndianWords(words);
}

void ExpectVec3(const vec3& actual, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
    EXPECT_FLOAT_EQ(actual.z, z);
}

void ExpectConsistent(const Mesh3D& mesh)
{
    // A count must not stand without its array, nor an array without its count. The own counts are
    // read because a subclass can override the virtual ones.
    EXPECT_EQ(mesh.HasPositions(), mesh.GetOwnVertexCount() != 0);
    EXPECT_EQ(mesh.HasTriangles(), mesh.GetOwnTriangleCount() != 0);
}

TEST(Mesh3DTest, NewMeshIsEmptyAndKeepsRestAngles)
{
    Mesh3D mesh;
    EXPECT_FALSE(mesh.HasPositions());
    EXPECT_FALSE(mesh.HasTriangles());
    EXPECT_EQ(mesh.GetVertexCount(), 0u);
    EXPECT_EQ(mesh.GetTriangleCount(), 0u);
    EXPECT_TRUE(mesh.GetKeepRestAngle());
    Mesh3DHit hit;
    EXPECT_EQ(mesh.Pick(vec3(0, 0, 0), vec3(0, 0, 1), hit), 0);
}

TEST(Mesh3DTest, RecordRoundTripsBitExact)
{
    const Mesh3D source = Square();
    KqVariantMap map;
    source.Save(map);
    EXPECT_EQ(KqVariantMapFind(map, "baPos3D").Size(), 48u);
    EXPECT_EQ(KqVariantMapFind(map, "baTriIndex3D").Size(), 24u);

    Mesh3D loaded;
    EXPECT_TRUE(loaded.Load(map));
    ASSERT_EQ(loaded.GetVertexCount(), 4u);
    ASSERT_EQ(loaded.GetTriangleCount(), 2u);
    ExpectVec3(loaded.GetPositions()[2], 10, 10, 2);
    EXPECT_EQ(std::vector<uint32_t>(loaded.GetTriangleIndices(), loaded.GetTriangleIndices() + 6),
              (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
}

TEST(Mesh3DTest, EmptyMeshSavesNothingAndZeroCountsLoadEmpty)
{
    KqVariantMap empty;
    // An empty mesh writes no keys, not even zero counts. Loading such a record succeeds and
    // clears a mesh that held data before; stored zero counts have the same effect.
    Mesh3D().Save(empty);
    EXPECT_TRUE(empty.IsEmpty());
    Mesh3D filled = Square();
    EXPECT_TRUE(filled.Load(empty));
    EXPECT_FALSE(filled.HasPositions());
    ExpectConsistent(filled);

    KqVariantMap map;
    KqVariantMapInsert(map, "uiVertexCount3D", KqVariantFromUInt(0));
    KqVariantMapInsert(map, "uiTriangleCount3D", KqVariantFromUInt(0));
    Mesh3D mesh = Square();
    EXPECT_TRUE(mesh.Load(map));
    EXPECT_FALSE(mesh.HasPositions());
    EXPECT_FALSE(mesh.HasTriangles());
    ExpectConsistent(mesh);
}

// Records whose counts are not backed by their arrays load as an empty part
// (never an unfilled array, never a read past the bytes).
TEST(Mesh3DTest, DamagedRecordsLoadEmptyParts)
{
    // Positions and triangles are judged separately, hence two expected counts: bad indices leave
    // three good positions in place, while lost positions take the triangles with them, since an
    // index then has no vertex to name. The two flags tell a missing key from an array that is
    // present but too short.
    struct Case {
        const char* name;
        uint32_t vertices;
        std::vector<uint8_t> positions;
        bool withPositions;
        uint32_t triangles;
        std::vector<uint8_t> indices;
        bool withIndices;
        uint32_t expectVertices;
        uint32_t expectTriangles;
    };
    const std::vector<uint8_t> threePoints = FloatBytes({0, 0, 0, 1, 0, 0, 0, 1, 0});
    // The short arrays hold 24 of 36 position bytes and 12 of 24 index bytes. The index 0xFFFFFFFF
    // is -1 when read as signed and wraps to 0 when one is added, so a comparison made in either
    // form would let it through.
    const std::vector<Case> cases = {
        {"no position array", 3, {}, false, 0, {}, false, 0, 0},
        {"short position array", 3, FloatBytes({0, 0, 0, 1, 0, 0}), true, 0, {}, false, 0, 0},
        {"no index array", 3, threePoints, true, 1, {}, false, 3, 0},
        {"short index array", 3, threePoints, true, 2, LittleEndianWords({0, 1, 2}), true, 3, 0},
        {"index beyond the vertices", 3, threePoints, true, 1, LittleEndianWords({0, 1, 3}), true, 3, 0},
        {"huge index", 3, threePoints, true, 1, LittleEndianWords({0, 0xFFFFFFFFu, 2}), true, 3, 0},
        {"triangles without positions", 0, {}, false, 1, LittleEndianWords({0, 1, 2}), true, 0, 0},
        {"huge counts", 0xFFFFFFFFu, threePoints, true, 0xFFFFFFFFu, LittleEndianWords({0, 1, 2}), true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KqVariantMap map;
        KqVariantMapInsert(map, "uiVertexCount3D", KqVariantFromUInt(c.vertices));
        if (c.withPositions)
            KqVariantMapInsert(map, "baPos3D", Bytes(c.positions));
        KqVariantMapInsert(map, "uiTriangleCount3D", KqVariantFromUInt(c.triangles));
        if (c.withIndices)
            KqVariantMapInsert(map, "baTriIndex3D", Bytes(c.indices));
        Mesh3D mesh = Square();
        EXPECT_FALSE(mesh.Load(map));
        EXPECT_EQ(mesh.GetOwnVertexCount(), c.expectVertices);
        EXPECT_EQ(mesh.GetOwnTriangleCount(), c.expectTriangles);
        ExpectConsistent(mesh);
    }
}

TEST(Mesh3DTest, WrongKindAndNonFiniteValuesAreRefused)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "uiVertexCount3D", KqVariantFromUInt(1));
    // Neither value makes the load fail. The NaN coordinate becomes 0 while 2 and 3 are kept, and
    // a triangle count stored as a float is taken as no triangles.
    KqVariantMapInsert(map, "baPos3D", Bytes(FloatBytes({std::nanf(""), 2, 3})));
    KqVariantMapInsert(map, "uiTriangleCount3D", KqVariantFromFloat(1.0f));
    Mesh3D mesh;
    EXPECT_TRUE(mesh.Load(map));
    ASSERT_EQ(mesh.GetOwnVertexCount(), 1u);
    ExpectVec3(mesh.GetPositions()[0], 0, 2, 3);
    EXPECT_FALSE(mesh.HasTriangles());
}

TEST(Mesh3DTest, VertexCountFollowsTheAllocatedPositions)
{
    const Mesh3D source = Square();
    KqVariantMap map;
    source.SaveWithVertexCount(map, 4);

    // The caller's count sizes the array, and the count says so.
    Mesh3D loaded;
    EXPECT_FALSE(loaded.LoadWithVertexCount(map, 1000, 3));
    EXPECT_EQ(loaded.GetOwnVertexCount(), 3u);
    // Triangle 1 names vertex 3, which the three positions do not hold.
    EXPECT_FALSE(loaded.HasTriangles());

    // A count above what the record holds gives no positions.
    Mesh3D larger;
    EXPECT_FALSE(larger.LoadWithVertexCount(map, 1000, 5));
    EXPECT_FALSE(larger.HasPositions());
    EXPECT_EQ(larger.GetOwnVertexCount(), 0u);

    // Saving with a count above the positions writes what exists.
    KqVariantMap clipped;
    source.SaveWithVertexCount(clipped, 9);
    unsigned int stored = 0;
    ASSERT_TRUE(KqVariantMapGetUInt(clipped, "uiVertexCount3D", stored));
    EXPECT_EQ(stored, 4u);
    EXPECT_EQ(KqVariantMapFind(clipped, "baPos3D").Size(), 48u);

    Mesh3D mesh = Square();
    // Growing keeps the four old positions and fills the new ones with zero; a count of 0 drops
    // the array. FreeStorage then has to cope with positions that are already gone.
    mesh.SetVertexCount(6);
    EXPECT_EQ(mesh.GetOwnVertexCount(), 6u);
    ExpectVec3(mesh.GetPositions()[3], 0, 10, 3);
    ExpectVec3(mesh.GetPositions()[5], 0, 0, 0);
    mesh.SetVertexCount(0);
    EXPECT_FALSE(mesh.HasPositions());
    mesh.FreeStorage();
    ExpectConsistent(mesh);
}

TEST(Mesh3DTest, LoadWithVertexCountBelowVersion1000IsAProgrammingError)
{
    // 999 is one below the version the other calls pass. The guard records the assertion, so the
    // test can count it.
    QuilvanixTest::ExpectAssertions guard;
    Mesh3D mesh;
    mesh.LoadWithVertexCount(KqVariantMap(), 999, 0);
    EXPECT_EQ(guard.Count(), 1);
}

TEST(Mesh3DTest, CopiesTakeTheSourcesCounts)
{
    // A piece without own triangles copies as many positions as its 2D mesh
    // answers; those it does not hold are zero.
    PieceLike piece;
    piece.SetPositions({vec3(1, 2, 3), vec3(4, 5, 6)});
    piece.answered = 3;
    Mesh3D copy = Square();
    // The target gets an angle and a changed flag so that the copy has something to replace;
    // copying just positions and triangles would leave both behind.
    copy.SetKeepRestAngle(false);
    copy.GetRestAngles().push_back(0.5f);
    copy.CopyFrom(piece);
    EXPECT_TRUE(copy.GetKeepRestAngle());
    EXPECT_TRUE(copy.GetRestAngles().empty());
    ASSERT_EQ(copy.GetOwnVertexCount(), 3u);
    ExpectVec3(copy.GetPositions()[1], 4, 5, 6);
    ExpectVec3(copy.GetPositions()[2], 0, 0, 0);
    EXPECT_FALSE(copy.HasTriangles());

    Mesh3D withCount;
    withCount.CopyWithVertexCount(nullptr, 3);
    EXPECT_FALSE(withCount.HasPositions());
    withCount.CopyWithVertexCount(&copy, 2);
    EXPECT_EQ(withCount.GetOwnVertexCount(), 2u);
    const Mesh3D square = Square();
    withCount.CopyWithVertexCount(&square, 4);
    EXPECT_EQ(withCount.GetOwnTriangleCount(), 2u);
    ExpectVec3(withCount.GetPositions()[3], 0, 10, 3);

    // Fewer positions than the triangles name: the triangles stay out.
    withCount.CopyWithVertexCount(&square, 3);
    EXPECT_EQ(withCount.GetOwnVertexCount(), 3u);
    EXPECT_FALSE(withCount.HasTriangles());

    const Mesh3D assigned = square;
    EXPECT_EQ(assigned.GetOwnTriangleCount(), 2u);
    EXPECT_NE(assigned.GetPositions(), square.GetPositions());
}

TEST(Mesh3DTest, MirrorFromReflectsXAboutTheCentre)
{
    Mesh3D mesh;
    mesh.SetPositions({vec3(12, 4, 7), vec3(10, 0, 0)});
    // Source and target are the same mesh, so a position has to be read before it is overwritten.
    // x goes to 2·10 − x plus the offset: 12 gives 8 + 1 = 9. y and z are shifted without
    // reflection.
    mesh.MirrorFrom(mesh, 2, 10, 0, vec3(1, 2, 3));
    ExpectVec3(mesh.GetPositions()[0], 8 + 1, 4 + 2, 7 + 3);
    ExpectVec3(mesh.GetPositions()[1], 10 + 1, 2, 3);

    // A count beyond either mesh is bounded by them.
    Mesh3D small;
    small.SetPositions({vec3(0, 0, 0)});
    // Works on the positions written above: (9, 6, 10) reflected about 0 gives (-9, 6, 10). The
    // count of 5 shrinks to the one position that small holds.
    small.MirrorFrom(mesh, 5, 0, 0, vec3(0, 0, 0));
    ExpectVec3(small.GetPositions()[0], -9, 6, 10);
}

TEST(Mesh3DTest, LegacyWriterWritesCountsAndLittleEndianFields)
{
    const Mesh3D mesh = Square();
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // The layout is a vertex count, the positions, a triangle count and the indices, with no
    // header or trailer, so reading them in that order has to finish exactly at the end of the
    // stream.
    ASSERT_TRUE(mesh.SaveLegacy(file));
    std::rewind(file);
    uint32_t count = 0;
    ASSERT_TRUE(ReadStreamUInt32(file, count));
    EXPECT_EQ(count, 4u);
    vec3 p;
    // After three reads p holds vertex 2. The fourth position is read afterwards to bring the
    // stream to the triangle count.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ReadStreamVec3(file, p));
    ExpectVec3(p, 10, 10, 2);
    ASSERT_TRUE(ReadStreamVec3(file, p));
    uint32_t triangles = 0;
    ASSERT_TRUE(ReadStreamUInt32(file, triangles));
    EXPECT_EQ(triangles, 2u);
    std::vector<uint32_t> indices(6);
    for (uint32_t& index : indices)
        ASSERT_TRUE(ReadStreamUInt32(file, index));
    EXPECT_EQ(indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(StreamBytesLeft(file), 0u);
    std::fclose(file);
}

// Two simulation groups sharing an edge, a binding group and a plain quad.
const char* const kTrimObj = "v 0 0 0\n"
                             "v 1 0 0\n"
                             "v 1 1 0\n"
                             "v 0 1 0\n"
                             "v 5 5 5\n"
                             "v 6 5 5\n"
                             "v 6 6 5\n"
                             "v 2 0 0\n"
                             "g SIM_MESH\n"
                             "f 1 2 3\n"
                             "g plain\n"
                             "f 5 6 7\n"
                             "g SIM_BIND\n"
                             "f 5 6 7\n"
                             "g sim_mesh\n"
                             "f 2 8 3\n"
                             "g SIM_MESH\n"
                             "usemtl other\n"
                             "f 1 3 4\n";

TEST(Mesh3DTest, ObjBuildersRenumberUsedVertices)
{
    ObjLoader loader;
    ASSERT_TRUE(loader.ReadText(kTrimObj, 1.0f, ObjLoader::TrimMode));
    ASSERT_TRUE(loader.TriangulateMeshes());

    // One group: its three vertices in ascending file order.
    Mesh3D one;
    one.BuildFromObjMesh(loader, loader.GetMeshes()[1]);
    ASSERT_EQ(one.GetOwnVertexCount(), 3u);
    ExpectVec3(one.GetPositions()[0], 5, 5, 5);
    EXPECT_EQ(std::vector<uint32_t>(one.GetTriangleIndices(), one.GetTriangleIndices() + 3),
              (std::vector<uint32_t>{0, 1, 2}));

    // Every simulation group is taken, renumbered together.
    Mesh3D simulation;
    // Group names match without regard to case, so sim_mesh is taken, while SIM_BIND is not. The
    // three faces use file vertices 1, 2, 3, 4 and 8, which become 0 to 4 in that order; the face
    // 2 8 3 turns into 1, 4, 2.
    simulation.BuildFromObjLoader(loader, true);
    EXPECT_EQ(loader.CountFaces(true), 3u);
    ASSERT_EQ(simulation.GetOwnTriangleCount(), 3u);
    ASSERT_EQ(simulation.GetOwnVertexCount(), 5u);
    ExpectVec3(simulation.GetPositions()[4], 2, 0, 0);
    EXPECT_EQ(std::vector<uint32_t>(simulation.GetTriangleIndices(), simulation.GetTriangleIndices() + 9),
              (std::vector<uint32_t>{0, 1, 2, 1, 4, 2, 0, 2, 3}));

    // Everything: all positions, every mesh's triangles in order.
    Mesh3D all;
    // Without the filter the plain and binding groups count too: 3 + 2 = 5 triangles.
    all.BuildFromObjLoader(loader, false);
    EXPECT_EQ(all.GetOwnVertexCount(), 8u);
    EXPECT_EQ(all.GetOwnTriangleCount(), 5u);
}

TEST(Mesh3DTest, ObjBuilderWithoutSimulationGroupChangesNothing)
{
    ObjLoader loader;
    ASSERT_TRUE(loader.ReadText("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 4 3\n", 1.0f, ObjLoader::TrimMode));
    Mesh3D mesh = Square();
    mesh.BuildFromObjLoader(loader, true);
    // Still the square: its vertex 1 is (10, 0, 1), where the file has (1, 0, 0).
    EXPECT_EQ(mesh.GetOwnVertexCount(), 4u);
    ExpectVec3(mesh.GetPositions()[1], 10, 0, 1);

    // Faces larger than triangles are triangulated on the way.
    mesh.BuildFromObjMesh(loader, loader.GetMeshes()[0]);
    EXPECT_EQ(mesh.GetOwnTriangleCount(), 2u);
}

} // namespace
