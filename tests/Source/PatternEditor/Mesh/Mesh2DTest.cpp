// The 2D mesh: construction, copies, quad face lists, vertex welding and the
// triangle point layout.

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"
#include "Source/PatternEditor/Mesh/Triangulator.h"
#include "tests/Source/PatternEditor/Mesh/Mesh2DFixtures.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::GridMesh;

namespace {

// Ties the counts to the arrays they describe: one rest position per vertex, three indices per
// triangle, four per quad, and texture coordinates for every vertex or for none. Each index must
// name an existing vertex. These are EXPECTs, so one bad list does not hide the next.
void ExpectConsistent(const Mesh2D& mesh)
{
    EXPECT_EQ(mesh.baRest.size(), mesh.uiVertexCount2D);
    EXPECT_EQ(mesh.baTri.size(), 3u * mesh.uiTriangleCount);
    EXPECT_TRUE(mesh.baTex.empty() || mesh.baTex.size() == mesh.uiVertexCount2D);
    EXPECT_EQ(mesh.baQuad.size(), 4u * mesh.uiQuadCount);
    for (uint32_t i : mesh.baTri)
        EXPECT_LT(i, mesh.uiVertexCount2D);
    for (uint32_t i : mesh.baQuad)
        EXPECT_LT(i, mesh.uiVertexCount2D);
}

} // namespace

TEST(Mesh2D, NewMeshIsEmptyAndTakesTheDefaultMeshType)
{
    Mesh2D triangles;
    EXPECT_EQ(triangles.uiVertexCount2D, 0u);
    EXPECT_EQ(triangles.uiTriangleCount, 0u);
    EXPECT_FALSE(triangles.GetQuadMeshWish());
    EXPECT_EQ(triangles.GetQuadMesh(), nullptr);

    // A new mesh takes its wish from the library preference, so this is set before the second mesh
    // is built. It gives a wish alone: IsQuadMesh stays false while there are no quads.
    Library::GetInstance()->SetQuadMeshPreference(true);
    Mesh2D quads;
    EXPECT_TRUE(quads.GetQuadMeshWish());
    EXPECT_FALSE(quads.IsQuadMesh());

    // Reset after filling: the counts go with the arrays.
    Mesh2D grid = GridMesh(2, 2, 10.0f);
    grid.Reset();
    ExpectConsistent(grid);
    EXPECT_EQ(grid.uiVertexCount2D, 0u);
}

TEST(Mesh2D, SetFromTriangulationConvertsPointsAndFlipsWinding)
{
    double points[] = {0.0, 0.0, 10.5, 0.0, 0.0, 7.25, 10.5, 7.25};
    int triangles[] = {0, 1, 2, 1, 3, 2};
    TriangulateIO io{};
    io.pointlist = points;
    io.numberofpoints = 4;
    io.trianglelist = triangles;
    io.numberoftriangles = 2;
    io.numberofcorners = 3;

    const bool noFlip = false;
    Mesh2D plain(io, &noFlip);
    EXPECT_EQ(plain.uiVertexCount2D, 4u);
    EXPECT_EQ(plain.uiTriangleCount, 2u);
    EXPECT_FLOAT_EQ(plain.baRest[3].x, 10.5f);
    EXPECT_FLOAT_EQ(plain.baRest[3].y, 7.25f);
    EXPECT_EQ(plain.baTri, (std::vector<uint32_t>{0, 1, 2, 1, 3, 2}));

    // Texture coordinates of another vertex count cannot stay.
    Mesh2D flipped = GridMesh(1, 2, 1.0f);
    // Six coordinates fit the six vertices of a 1 by 2 grid, while the record brings four
    // vertices.
    flipped.ReplaceBuffer(std::vector<vec2>(flipped.uiVertexCount2D, vec2(0.5f, 0.5f)));
    // Flipping keeps the first corner and swaps the other two: 0, 1, 2 becomes 0, 2, 1 and 1, 3, 2
    // becomes 1, 2, 3.
    const bool flip = true;
    flipped.SetFromTriangulation(io, &flip);
    EXPECT_EQ(flipped.baTri, (std::vector<uint32_t>{0, 2, 1, 1, 2, 3}));
    EXPECT_TRUE(flipped.baTex.empty());
    ExpectConsistent(flipped);
}

TEST(Mesh2D, CopiesAreDeepAndKeepTheTargetsQuadWish)
{
    Mesh2D source = GridMesh(1, 1, 10.0f);
    source.uiQuadCount = 1;
    source.baQuad = {0, 1, 3, 2};
    source.BuildQuadEdges();
    source.ReplaceBuffer(std::vector<vec2>(4, vec2(0.25f, 0.75f)));
    source.arrTrianglePoint.resize(4);
    source.arrTrianglePoint[2].uiCorner[1] = 7;

    Mesh2D target;
    // The copy brings the source's quads but leaves this wish alone, so afterwards the target
    // holds quads although its wish is still false.
    target.SetQuadMesh(false);
    target.CopyFrom(nullptr);
    EXPECT_EQ(target.uiVertexCount2D, 0u);
    target.CopyFrom(&source);
    EXPECT_FALSE(target.GetQuadMeshWish());
    EXPECT_TRUE(target.IsQuadMesh());
    EXPECT_EQ(target.baQuadEdge, source.baQuadEdge);
    EXPECT_EQ(target.baTex.size(), 4u);
    EXPECT_EQ(target.arrTrianglePoint[2].uiCorner[1], 7u);
    target.baRest[0].x = 99.0f;
    EXPECT_FLOAT_EQ(source.baRest[0].x, 0.0f);

    // The implicit copy of a container of meshes keeps the grid working.
    source.RebuildVoxels();
    // RebuildVoxels runs first so that there is a lookup grid to copy. Growing to eight elements
    // normally moves the mesh to new storage, where a grid still tied to the old object would
    // fail. Point (7, 2) lies below the diagonal from (0, 0) to (10, 10), hence in triangle 0.
    std::vector<Mesh2D> meshes(1, source);
    meshes.resize(8);
    int32_t triangle = -1;
    vec3 weights;
    EXPECT_TRUE(meshes[0].Locate(vec2(7.0f, 2.0f), triangle, weights));
    EXPECT_EQ(triangle, 0);
}

TEST(Mesh2D, PlacedAndMirroredCopies)
{
    const Mesh2D source = GridMesh(1, 1, 10.0f);
    Mesh2D moved;
    Mesh2D::CopyPlaced(moved, source, vec2(5.0f, -1.0f), vec2(0.0f, 0.0f), false);
    EXPECT_EQ(moved.baTri, source.baTri);
    EXPECT_FLOAT_EQ(moved.baRest[3].x, 15.0f);
    EXPECT_FLOAT_EQ(moved.baRest[3].y, 9.0f);

    Mesh2D mirrored;
    // Vertex 1 at (10, 0) goes to 2·20 − 10 + 1 = 31 and 0 + 2 = 2. A reflection alone would turn
    // the triangles over, so their last two corners are swapped: 0, 1, 3 becomes 0, 3, 1.
    Mesh2D::CopyPlaced(mirrored, source, vec2(1.0f, 2.0f), vec2(20.0f, 0.0f), true);
    // x' = 2·pivot.x − x + offset.x, y' = y + offset.y; winding reversed.
    EXPECT_FLOAT_EQ(mirrored.baRest[1].x, 31.0f);
    EXPECT_FLOAT_EQ(mirrored.baRest[1].y, 2.0f);
    EXPECT_EQ(mirrored.baTri, (std::vector<uint32_t>{0, 3, 1, 0, 2, 3}));
    ExpectConsistent(mirrored);

    // The guard keeps a running count, so the expected numbers add up. A mesh of six vertices
    // takes neither the positions of a four-vertex source nor a list of two, and the latter leaves
    // its rest positions in place.
    QuilvanixTest::ExpectAssertions guard;
    Mesh2D other = GridMesh(2, 1, 1.0f);
    other.CopyMirrored(source, vec2(0.0f, 0.0f), vec2(0.0f, 0.0f));
    EXPECT_EQ(guard.Count(), 1);
    other.SetRestPositions(std::vector<vec2>(2));
    EXPECT_EQ(guard.Count(), 2);
    EXPECT_EQ(other.baRest.size(), 6u);
}

TEST(Mesh2D, TextureBufferReplacementAndMirroring)
{
    Mesh2D mesh = GridMesh(1, 1, 1.0f);
    mesh.ReplaceBuffer({vec2(0.5f, 1.0f), vec2(-2.0f, 0.0f), vec2(0, 0), vec2(1, 1)});
    const vec2* held = mesh.baTex.data();
    // The mesh is handed its own buffer, which has to come through with the same storage and
    // contents.
    mesh.ReplaceBuffer(std::move(mesh.baTex));
    EXPECT_EQ(mesh.baTex.data(), held);
    EXPECT_EQ(mesh.baTex.size(), 4u);
    // Negates u and leaves v alone; the results may lie outside 0 to 1.
    mesh.MirrorTextureU();
    EXPECT_FLOAT_EQ(mesh.baTex[0].x, -0.5f);
    EXPECT_FLOAT_EQ(mesh.baTex[1].x, 2.0f);
    EXPECT_FLOAT_EQ(mesh.baTex[0].y, 1.0f);
}

TEST(Mesh2D, QuadEdgesAndTriangleFaces)
{
    Mesh2D mesh = GridMesh(2, 1, 1.0f);
    mesh.uiQuadCount = 2;
    // A quad that repeats its last index stands for a triangle: 1, 2, 5, 5 is the face 1, 2, 5. In
    // the edge list its empty side 5-5 is replaced by the closing side 5-1, which then appears
    // twice, so each face keeps four edges and the list sixteen entries.
    mesh.baQuad = {0, 1, 4, 3, 1, 2, 5, 5};
    mesh.BuildQuadEdges();
    EXPECT_EQ(mesh.uiQuadTriangleCount, 1u);
    EXPECT_EQ(mesh.baQuadTriangle, (std::vector<uint32_t>{1, 2, 5}));
    EXPECT_EQ(mesh.baQuadEdge, (std::vector<uint32_t>{0, 1, 1, 4, 4, 3, 3, 0, 1, 2, 2, 5, 5, 1, 5, 1}));
    EXPECT_NE(mesh.GetQuadTriangles(), nullptr);

    mesh.ClearQuads();
    EXPECT_EQ(mesh.GetQuadMesh(), nullptr);
    EXPECT_EQ(mesh.GetQuadEdges(), nullptr);
    EXPECT_EQ(mesh.uiTriangleCount, 4u);
}

TEST(Mesh2D, WeldingMergesWithinTheToleranceOnly)
{
    // Vertex 3 varies against vertex 0 at (0.001, 0) with texture (0.5, 0.5); 3 vertices remain if
    // the two merge, 4 if not. Without withTexture the mesh never receives secondUV, so the last
    // row merges despite the differing coordinates.
    struct Case {
        const char* name;
        vec2 second;
        vec2 secondUV;
        bool withTexture;
        uint32_t expected;
    };
    // Cells are 0.01 mm from the smallest x: 0.0099995 and 0.0100025 lie in
    // neighbouring cells, 3e-6 mm apart.
    const Case cases[] = {
        {"5e-6 apart", vec2(1e-3f + 5e-6f, 0.0f), vec2(0.5f, 0.5f), true, 3},
        {"2e-5 apart", vec2(1e-3f + 2e-5f, 0.0f), vec2(0.5f, 0.5f), true, 4},
        {"texture 1 apart", vec2(1e-3f, 0.0f), vec2(1.5f, 0.5f), true, 4},
        {"no texture", vec2(1e-3f, 0.0f), vec2(1.5f, 0.5f), false, 3},
    };
    for (const Case& c : cases) {
        // In the second row 0.001 and 0.00102 share a cell and still stay apart: the distance
        // decides, not the cell. The second triangle uses vertex 3, so a merge has to remap its
        // index.
        Mesh2D mesh({vec2(1e-3f, 0.0f), vec2(5.0f, 0.0f), vec2(0.0f, 5.0f), c.second}, {0, 1, 2, 3, 1, 2});
        if (c.withTexture)
            mesh.ReplaceBuffer({vec2(0.5f, 0.5f), vec2(1, 0), vec2(0, 1), c.secondUV});
        mesh.WeldCoincidentVertices();
        EXPECT_EQ(mesh.uiVertexCount2D, c.expected) << c.name;
        ExpectConsistent(mesh);
    }

    Mesh2D border({vec2(0.0f, 0.0f), vec2(0.0099995f, 0.0f), vec2(5.0f, 5.0f), vec2(0.0100025f, 0.0f)},
                  {0, 1, 2, 0, 3, 2});
    // A search of the vertex's own cell would miss this pair, so neighbouring cells have to be
    // searched too. Both triangles end up as 0, 1, 2, and the duplicate is kept.
    border.WeldCoincidentVertices();
    EXPECT_EQ(border.uiVertexCount2D, 3u);
    EXPECT_EQ(border.baTri, (std::vector<uint32_t>{0, 1, 2, 0, 1, 2}));
}

TEST(Mesh2D, WeldingRenumbersEveryPerVertexList)
{
    // Two squares side by side, each with its own copy of the shared edge.
    Mesh2D mesh(
        {vec2(0, 0), vec2(10, 0), vec2(10, 10), vec2(0, 10), vec2(10, 0), vec2(20, 0), vec2(20, 10), vec2(10, 10)},
        {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
    mesh.arrTrianglePoint.resize(8);
    for (uint32_t i = 0; i < 8; ++i)
        mesh.arrTrianglePoint[i].uiVertex = 100 + i;
    mesh.uiQuadCount = 2;
    mesh.baQuad = {0, 1, 2, 3, 4, 5, 6, 7};
    mesh.BuildQuadEdges();
    std::vector<int> values{0, 1, 2, 3, 4, 5, 6, 7};

    // Vertices 4 and 7 join 1 and 2. Numbers follow the first vertex of a group, so old 0 to 7 map
    // to 0, 1, 2, 3, 1, 4, 5, 2, and triangle 4, 5, 6 becomes 1, 4, 5.
    mesh.WeldCoincidentVertices(&values);
    EXPECT_EQ(mesh.uiVertexCount2D, 6u);
    ExpectConsistent(mesh);
    EXPECT_EQ(mesh.baTri, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2}));
    EXPECT_EQ(mesh.baQuad, (std::vector<uint32_t>{0, 1, 2, 3, 1, 4, 5, 2}));
    // The last old vertex of a group wins.
    EXPECT_EQ(values, (std::vector<int>{0, 4, 7, 3, 5, 6}));
    // The point entries follow the same last-wins rule as the values: slot 1 holds the entry of
    // old vertex 4. Slot 5 is old vertex 6, which merged with nothing.
    EXPECT_EQ(mesh.arrTrianglePoint[1].uiVertex, 104u);
    EXPECT_EQ(mesh.arrTrianglePoint[5].uiVertex, 106u);
}

TEST(Mesh2D, TrianglePointIsThirtyTwoLittleEndianBytes)
{
    TrianglePoint point;
    point.uiVertex = 0x01020304u;
    point.uiCorner[0] = 5;
    point.uiCorner[1] = 6;
    point.uiCorner[2] = 0xFFFFFFFEu;
    point.fWeight[0] = 1.0f;
    point.fWeight[1] = 0.0f;
    point.fWeight[2] = -2.0f;
    point.uiReserved = 77;
    uint8_t bytes[32];
    point.ToBytes(bytes);
    // Each field takes four bytes, lowest first: vertex, three corners, three weights, reserved
    // word. 1.0f has the bits 0x3F800000 and is stored as 0, 0, 0x80, 0x3F. The reserved word is
    // written as zero although the field holds 77.
    const uint8_t expected[32] = {4, 3, 2,    1,    5, 0, 0, 0, 6, 0, 0, 0,    0xFE, 0xFF, 0xFF, 0xFF,
                                  0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0,    0,    0,    0};
    EXPECT_EQ(std::memcmp(bytes, expected, 32), 0);
    const TrianglePoint back = TrianglePoint::FromBytes(bytes);
    EXPECT_EQ(back.uiVertex, point.uiVertex);
    EXPECT_EQ(back.uiCorner[2], point.uiCorner[2]);
    EXPECT_FLOAT_EQ(back.fWeight[2], -2.0f);
}

TEST(Mesh2D, QuadrangulateHookKeepsTriangles)
{
    const double points[] = {0, 0, 1, 0, 1, 1, 0, 1};
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    const int segments[] = {0, 1, 1, 2, 2, 3, 3, 0};
    Mesh2D mesh;
    mesh.SetQuadMesh(true);
    // False means that no quads were made, not that the mesh is unusable: both triangles are
    // stored and the wish for quads stays set.
    EXPECT_FALSE(Quadrangulate(mesh, 4, points, 2, triangles, 4, segments, nullptr));
    EXPECT_EQ(mesh.uiTriangleCount, 2u);
    EXPECT_FALSE(mesh.IsQuadMesh());
    EXPECT_TRUE(mesh.GetQuadMeshWish());
    ExpectConsistent(mesh);
}
