// The triangle grid of a 2D mesh: box records, point location with and
// without the nearest-triangle fall-back, the grid after a translation, and
// the edge-box filings of the edge grid.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Mesh/EdgeVoxel.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"
#include "tests/Source/PatternEditor/Mesh/Mesh2DFixtures.h"

using namespace Quilvane;
using QuilvanixTest::GridMesh;

namespace {

// Turns the weights of a lookup back into a position, the weights being in the order of the
// triangle's corners in baTri. The triangle index must be valid; the -1 of a failed lookup must
// not be passed in.
vec2 FromBarycentric(const Mesh2D& mesh, int32_t t, const vec3& w)
{
    const vec2& a = mesh.baRest[mesh.baTri[3 * t]];
    const vec2& b = mesh.baRest[mesh.baTri[3 * t + 1]];
    const vec2& c = mesh.baRest[mesh.baTri[3 * t + 2]];
    return vec2(w.x * a.x + w.y * b.x + w.z * c.x, w.x * a.y + w.y * b.y + w.z * c.y);
}

} // namespace

// The 4 × 3 squares give 24 triangles. Triangle 3 is the upper half of the second square, spanning
// 10 to 20 in x and 0 to 10 in y, and its box is widened by 0.1 on each side. That makes the box
// 10.2 wide, which becomes the cell size, and moves the grid origin to -0.1.
TEST(Mesh2DGrid, BoxesAreWidenedAndSizeTheCells)
{
    Mesh2D mesh = GridMesh(4, 3, 10.0f);
    mesh.RebuildVoxels();
    ASSERT_EQ(mesh.GetTriangleBoxes().size(), 24u);
    const Mesh2DTriangleBox& box = mesh.GetTriangleBoxes()[3];
    EXPECT_EQ(box.uiIndex, 3u);
    EXPECT_EQ(box.uiCorner[2], mesh.baTri[11]);
    EXPECT_FLOAT_EQ(box.fMinX, 9.9f);
    EXPECT_FLOAT_EQ(box.fMaxY, 10.1f);
    EXPECT_EQ(box.uiFlag, 0u);
    EXPECT_FLOAT_EQ(mesh.GetVoxel().GetCellSize(), 10.2f);
    EXPECT_EQ(mesh.GetVoxel().GetBucketCount(), 47u);
    EXPECT_EQ(mesh.GetVoxel().GetKind(), Voxel::KindTriangles);
    EXPECT_FLOAT_EQ(mesh.GetVoxel().GetOrigin().x, -0.1f);
}

TEST(Mesh2DGrid, LocatesPointsWithTheirBarycentricWeights)
{
    Mesh2D mesh = GridMesh(4, 4, 10.0f, vec2(-20.0f, 5.0f));
    mesh.RebuildVoxels();
    // The probes include a corner of the mesh and the inner vertex (0, 25), which several
    // triangles share. The test therefore compares the rebuilt position instead of expecting a
    // particular triangle, and requires weights that are not negative even on the border.
    for (const vec2& p : {vec2(-7.0f, 9.0f), vec2(13.5f, 44.9f), vec2(-20.0f, 5.0f), vec2(0.0f, 25.0f)}) {
        int32_t t = -1;
        vec3 w;
        ASSERT_TRUE(mesh.Locate(p, t, w)) << p.x << "," << p.y;
        EXPECT_GE(w.x, 0.0f);
        EXPECT_GE(w.y, 0.0f);
        EXPECT_GE(w.z, 0.0f);
        const vec2 back = FromBarycentric(mesh, t, w);
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
    }
    int32_t t = -1;
    vec3 w;
    EXPECT_FALSE(mesh.Locate(vec2(-500.0f, -500.0f), t, w));
    EXPECT_EQ(t, -1);
}

TEST(Mesh2DGrid, HintComesFirstAndSharedEdgesGoToTheFirstTriangle)
{
    Mesh2D mesh = GridMesh(2, 2, 10.0f);
    // The index passed in is the hint and is overwritten by the result. The point (11, 8) lies
    // above the diagonal of the second square, which is triangle 3. With 0 as the hint the lookup
    // fails and must replace the stale index by -1.
    int32_t t = 3;
    vec3 w;
    // No grid yet: only the hint can answer.
    EXPECT_TRUE(mesh.Locate(vec2(11.0f, 8.0f), t, w));
    EXPECT_EQ(t, 3);
    t = 0;
    EXPECT_FALSE(mesh.Locate(vec2(11.0f, 8.0f), t, w));
    EXPECT_EQ(t, -1);

    mesh.RebuildVoxels();
    // (15, 5) lies on the diagonal between triangles 2 and 3.
    t = -1;
    ASSERT_TRUE(mesh.Locate(vec2(15.0f, 5.0f), t, w));
    // Both triangles contain the point, and the lower index wins. It is the midpoint between the
    // first and third corners of triangle 2, hence the weights 0.5, 0, 0.5.
    EXPECT_EQ(t, 2);
    EXPECT_FLOAT_EQ(w.x, 0.5f);
    EXPECT_EQ(w.y, 0.0f);
    EXPECT_FLOAT_EQ(w.z, 0.5f);
}

TEST(Mesh2DGrid, PointJustOutsideNeedsTheFallBack)
{
    Mesh2D mesh = GridMesh(3, 3, 10.0f);
    mesh.RebuildVoxels();
    // The point is 0.05 left of the mesh. The tolerance of 1e-6 rejects it, and so does a
    // fall-back limit of 1e-6, while a limit of 0.1 accepts it.
    const vec2 outside(-0.05f, 15.0f);
    int32_t t = -1;
    vec3 w;
    EXPECT_FALSE(mesh.FindInGrid(outside, t, w, 1e-6f));
    EXPECT_FALSE(mesh.FindInGridOrNearest(outside, t, w, 1e-6f, true, 1e-6f));
    ASSERT_TRUE(mesh.FindInGridOrNearest(outside, t, w, 1e-6f, true, 0.1f));
    const int32_t fallBack = t;
    EXPECT_NEAR(FromBarycentric(mesh, t, w).x, 0.0f, 0.06f);

    // Clearing the index keeps the fall-back's answer from being reused as a starting value. The
    // weights now describe the closest point on the border, (0, 15), so one of them is exactly
    // zero. A point inside the mesh has distance 0.
    t = -1;
    const float distance = mesh.FindNearest(outside, t, w);
    EXPECT_NEAR(distance, 0.05f, 1e-5f);
    EXPECT_EQ(t, fallBack);
    EXPECT_TRUE(w.x == 0.0f || w.y == 0.0f || w.z == 0.0f);
    const vec2 edgePoint = FromBarycentric(mesh, t, w);
    EXPECT_NEAR(edgePoint.x, 0.0f, 1e-5f);
    EXPECT_NEAR(edgePoint.y, 15.0f, 1e-4f);
    EXPECT_EQ(mesh.FindNearest(vec2(12.0f, 3.0f), t, w), 0.0f);
}

// Cells are counted from the origin, so when all vertices move by the same offset, moving the
// origin by it keeps the old bucket contents valid. This holds for a pure translation only. The
// probe at y = 30 lies on a line shared by two rows and must still pick the same triangle
// afterwards.
TEST(Mesh2DGrid, TranslatedMeshKeepsItsBucketsAfterShiftingTheOrigin)
{
    Mesh2D mesh = GridMesh(5, 5, 10.0f);
    mesh.RebuildVoxels();
    const std::vector<vec2> probes{vec2(3, 4), vec2(27, 41), vec2(49, 1), vec2(12.5f, 30)};
    std::vector<int32_t> before;
    for (const vec2& p : probes) {
        int32_t t = -1;
        vec3 w;
        ASSERT_TRUE(mesh.Locate(p, t, w));
        before.push_back(t);
    }
    for (vec2& p : mesh.baRest)
        p.x += 100.0f;
    mesh.ShiftGridOrigin(mesh.baRest);
    EXPECT_FLOAT_EQ(mesh.GetVoxel().GetOrigin().x, 99.9f);
    for (size_t i = 0; i < probes.size(); ++i) {
        int32_t t = -1;
        vec3 w;
        ASSERT_TRUE(mesh.FindInGrid(vec2(probes[i].x + 100.0f, probes[i].y), t, w, 1e-6f));
        EXPECT_EQ(t, before[i]);
    }
}

TEST(Mesh2DGrid, MeshWithoutTrianglesFindsNothing)
{
    Mesh2D mesh({vec2(0, 0), vec2(1, 0), vec2(0, 1)}, {});
    mesh.RebuildVoxels();
    EXPECT_TRUE(mesh.GetTriangleBoxes().empty());
    // The hint 0 names a triangle that does not exist, so it has to be checked against the count
    // before any corner is read.
    int32_t t = 0;
    vec3 w;
    EXPECT_FALSE(mesh.Locate(vec2(0.2f, 0.2f), t, w));
    EXPECT_FALSE(mesh.FindInGridOrNearest(vec2(0.2f, 0.2f), t, w, 1e-6f, true, 1.0f));
    EXPECT_EQ(t, -1);
    // No triangle to be near: not found, and no assertion.
    EXPECT_GT(mesh.FindNearest(vec2(0.2f, 0.2f), t, w), 1e30f);
    EXPECT_EQ(t, -1);
}

TEST(Mesh2DGrid, OneVastTriangleAmongSmallOnesStaysWithinBounds)
{
    // 2,000 triangles of 1 mm and one of a kilometre: with the mean box as
    // the cell the vast one alone would be filed in millions of cells.
    Mesh2D small = GridMesh(20, 50, 1.0f);
    std::vector<vec2> rest = small.baRest;
    std::vector<uint32_t> tri = small.baTri;
    // Taken before the new vertices are appended, so that the vast triangle's corners refer to
    // them. The triangle itself gets index 2000, after the 20 × 50 × 2 small ones.
    const auto base = static_cast<uint32_t>(rest.size());
    rest.insert(rest.end(), {vec2(100, 100), vec2(1e6f, 100), vec2(100, 1e6f)});
    tri.insert(tri.end(), {base, base + 1, base + 2});
    Mesh2D mesh(std::move(rest), std::move(tri));
    mesh.RebuildVoxels();
    uint64_t filed = 0;
    for (uint32_t j = 0; j < mesh.GetVoxel().GetBucketCount(); ++j)
        filed += mesh.GetVoxel().GetBucketSize(j);
    // The bound grows with the number of triangles, not with their extent: here it is 16 × 2001 +
    // 4096 = 36112 entries.
    EXPECT_LE(filed, 16u * mesh.uiTriangleCount + 4096u);
    int32_t t = -1;
    vec3 w;
    ASSERT_TRUE(mesh.Locate(vec2(5.5f, 7.2f), t, w));
    EXPECT_LT(t, 2000);
    // The index still holds the small triangle found above, which does not contain this point, so
    // the grid has to find the vast one.
    ASSERT_TRUE(mesh.Locate(vec2(5e5f, 1e3f), t, w));
    EXPECT_EQ(t, 2000);
}

TEST(EdgeVoxelBoxes, BoxesRecordsAndAGivenOrigin)
{
    const std::vector<vec2> minima{vec2(0, 0), vec2(25, 5), vec2(13, 3)};
    const std::vector<vec2> maxima{vec2(10, 4), vec2(31, 9), vec2(2, 8)}; // the last ends a cell left of its start
    EdgeVoxel grid;
    grid.Init(40, 10);
    grid.SetCellSize(10.0f);
    // The origin becomes (0, 0), the smallest of the minima. Box 2 would run from cell x 1 to cell
    // x 0, an empty range, so it must add nothing.
    grid.InsertBoxes(3, minima.data(), maxima.data());
    EXPECT_EQ(grid.GetKind(), Voxel::KindEdges);
    uint32_t filed = 0;
    for (uint32_t j = 0; j < grid.GetBucketCount(); ++j)
        filed += grid.GetBucketSize(j);
    // Box 0 spans cells x 0..1, box 1 cells x 2..3; box 2 is skipped.
    EXPECT_EQ(filed, 4u);

    struct Segment {
        float box[4];
    };
    // The callable turns a record into minimum x, minimum y, maximum x and maximum y. The two
    // records repeat the usable boxes above, so with the same bucket count the sizes must match
    // bucket by bucket.
    const std::vector<Segment> segments{{{0, 0, 10, 4}}, {{25, 5, 31, 9}}};
    EdgeVoxel records;
    records.Init(40, 10);
    records.SetCellSize(10.0f);
    records.InsertSegmentRecords(segments,
                                 [](const Segment& s) { return vec4(s.box[0], s.box[1], s.box[2], s.box[3]); });
    for (uint32_t j = 0; j < grid.GetBucketCount(); ++j)
        EXPECT_EQ(records.GetBucketSize(j), grid.GetBucketSize(j));

    EdgeVoxel at;
    at.Init(40, 10);
    at.SetCellSize(10.0f);
    // The given origin replaces the one taken from the boxes. From -5, the x range 25 to 31
    // becomes (25 + 5) / 10 = 3 and (31 + 5) / 10 = 3.6, so the box lies in cell 3 alone instead
    // of in cells 2 and 3.
    at.InsertBoxesAt(1, minima.data() + 1, maxima.data() + 1, -5.0f, 0.0f);
    EXPECT_FLOAT_EQ(at.GetOrigin().x, -5.0f);
    int32_t x = 0, y = 0;
    at.GetCellCoordinates(vec2(25, 5), x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(at.GetBucketSize(at.GetBucketIndex(3, 0)), 1u);

    // A single point is no segment.
    EdgeVoxel line;
    line.Init(40, 10);
    line.SetCellSize(10.0f);
    // A box is supplied this time, yet the number of segments follows from the points, one fewer
    // than there are.
    line.InsertPolyline({vec2(1, 1)}, {vec2(1, 1)}, {vec2(1, 1)});
    for (uint32_t j = 0; j < line.GetBucketCount(); ++j)
        EXPECT_EQ(line.GetBucketSize(j), 0u);
}
