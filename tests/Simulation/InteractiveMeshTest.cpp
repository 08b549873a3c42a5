/*
 * Checks how InteractiveMesh derives edges, adjacency and ownership from a triangle list, and how
 * its later operations act on those records. Tests that don't depend on particular coordinates go
 * through Build; the frame and normal tests call InitialiseGeometry with points chosen so that the
 * expected vectors can be worked out by hand. Many expectations rest on the edge numbering fixed
 * by the topology table: the pair of triangles (0, 1, 2) and (2, 1, 3) has edges 0 to 4, with edge
 * 1 shared. Each test makes its own meshes, but the OpenMP thread count is process-wide, so the
 * test that changes it must restore it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include <omp.h>

#include "Simulation/InteractiveMesh.h"

namespace Quilvane {
// Exact comparison and printing of points for the expectations below.
inline bool operator==(const vec3& a, const vec3& b)
{
    // Comparing components as floats means that -0 equals 0, and that a point holding a NaN is not
    // even equal to itself.
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
// gtest looks for a function of this name and signature to print a value in a failure message;
// without one it falls back to other forms, such as raw bytes.
inline void PrintTo(const vec3& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
} // namespace Quilvane

using namespace Quilvane;

namespace {

using Indices = std::vector<uint32_t>;

// A mesh over the given corner indices with the vertices on a small spiral,
// so that no triangle of the tables is flat by accident.
void Build(InteractiveMesh& mesh, uint32_t vertexCount, const Indices& indices, int threads = 1)
{
    std::vector<float> xyz;
    for (uint32_t i = 0; i < vertexCount; ++i) {
        // Each index turns by 1.3 radians, widens the radius by 0.1 and rises by 0.05, so no two
        // vertices coincide. Vertex 0 is (1, 0, 0) and vertex 1 about (0.29, 1.06, 0.05).
        const float a = 1.3f * static_cast<float>(i);
        xyz.insert(xyz.end(), {std::cos(a) * (1.0f + 0.1f * i), std::sin(a) * (1.0f + 0.1f * i), 0.05f * i});
    }
    // The division drops an incomplete last triple, so tables should list their indices in threes.
    mesh.InitialiseGeometry(vertexCount, xyz.data(), 3, static_cast<uint32_t>(indices.size() / 3), indices.data(),
                            threads);
}

// One row of expectations. The outer index of each nested list is the record checked (triangle,
// edge or vertex), and the inner values are indices of the related records in the order the mesh
// must store them.
struct TopologyCase {
    const char* name;
    uint32_t vertexCount;
    Indices indices;
    // The smaller vertex index comes first, and an edge's place in the list is its number, given
    // when a triangle first names it. Side (2, 1) of a second triangle therefore finds the
    // existing edge (1, 2).
    std::vector<std::pair<uint32_t, uint32_t>> edges; // by index
    // Sides run from corner 0 to 1, 1 to 2 and 2 to 0, so triangle (2, 1, 3) gives (1, 2), (1, 3),
    // (2, 3), which are edges 1, 3, 4.
    std::vector<Indices> triangleEdges;
    std::vector<Indices> edgeTriangles;
    std::vector<Indices> vertexEdges;
    std::vector<Indices> vertexTriangles;
    // Sharing a single corner is enough to be a neighbour, and a triangle does not list itself.
    std::vector<Indices> neighbours;
    // The first triangle to use a vertex owns it, and edges follow the same rule. In the pair (0,
    // 1, 2), (2, 1, 3) the second triangle owns just corner 3 and the sides (1, 3) and (2, 3), so
    // a walk over owned parts meets each shared part once.
    std::vector<std::vector<bool>> ownsVertex;
    std::vector<std::vector<bool>> ownsEdge;
    std::vector<bool> degenerate;
};

// Gathers the three sides in a vector, so that a failed comparison prints them together.
Indices EdgesOf(const InteractiveTriangle& t)
{
    return {t.uiEdge[0], t.uiEdge[1], t.uiEdge[2]};
}

} // namespace

TEST(InteractiveMesh, EdgeNumberingAndOwnershipTable)
{
    // In the degenerate case, triangle (4, 4, 5) has the sides 3, 1, 1. Edge (4, 4) enters the
    // list of vertex 4 once for each end, which gives 0, 1, 3, 3. The triangle stays out of the
    // triangle lists of its edges and vertices, so the neighbour relation is one-way: triangle 1
    // lists 0, but 0 does not list 1. It can still own an edge it is the first to name.
    const std::vector<TopologyCase> cases = {
        {"one triangle",
         3,
         {0, 1, 2},
         {{0, 1}, {1, 2}, {0, 2}},
         {{0, 1, 2}},
         {{0}, {0}, {0}},
         {{0, 2}, {0, 1}, {1, 2}},
         {{0}, {0}, {0}},
         {{}},
         {{true, true, true}},
         {{true, true, true}},
         {false}},
        {"two triangles on a side",
         4,
         {0, 1, 2, 2, 1, 3},
         {{0, 1}, {1, 2}, {0, 2}, {1, 3}, {2, 3}},
         {{0, 1, 2}, {1, 3, 4}},
         {{0}, {0, 1}, {0}, {1}, {1}},
         {{0, 2}, {0, 1, 3}, {1, 2, 4}, {3, 4}},
         {{0}, {0, 1}, {0, 1}, {1}},
         {{1}, {0}},
         {{true, true, true}, {false, false, true}},
         {{true, true, true}, {false, true, true}},
         {false, false}},
        {"two triangles on a corner",
         5,
         {0, 1, 2, 2, 3, 4},
         {{0, 1}, {1, 2}, {0, 2}, {2, 3}, {3, 4}, {2, 4}},
         {{0, 1, 2}, {3, 4, 5}},
         {{0}, {0}, {0}, {1}, {1}, {1}},
         {{0, 2}, {0, 1}, {1, 2, 3, 5}, {3, 4}, {4, 5}},
         {{0}, {0}, {0, 1}, {1}, {1}},
         {{1}, {0}},
         {{true, true, true}, {false, true, true}},
         {{true, true, true}, {true, true, true}},
         {false, false}},
        // (4, 4, 5) names the pair (4, 5) twice: two edges, no adjacency, but
        // neighbours through its corners.
        {"degenerate triangle",
         6,
         {3, 4, 5, 4, 4, 5},
         {{3, 4}, {4, 5}, {3, 5}, {4, 4}},
         {{0, 1, 2}, {3, 1, 1}},
         {{0}, {0}, {0}, {}},
         {{}, {}, {}, {0, 2}, {0, 1, 3, 3}, {1, 2}},
         {{}, {}, {}, {0}, {0}, {0}},
         {{}, {0}},
         {{true, true, true}, {false, false, false}},
         {{true, true, true}, {true, false, false}},
         {false, true}},
    };
    for (const TopologyCase& c : cases) {
        SCOPED_TRACE(c.name);
        InteractiveMesh mesh;
        Build(mesh, c.vertexCount, c.indices);
        // The sizes are asserted because the loop below indexes by the table's count. A failed
        // assertion leaves the whole test, so the remaining cases are not run.
        ASSERT_EQ(mesh.uiEdgeCount, c.edges.size());
        ASSERT_EQ(mesh.arrInteractiveEdge.size(), c.edges.size());
        for (size_t e = 0; e < c.edges.size(); ++e) {
            EXPECT_EQ(mesh.arrInteractiveEdge[e].uiVertex0, c.edges[e].first) << "edge " << e;
            EXPECT_EQ(mesh.arrInteractiveEdge[e].uiVertex1, c.edges[e].second) << "edge " << e;
            EXPECT_EQ(mesh.arrInteractiveEdge[e].arrTriangle, c.edgeTriangles[e]) << "edge " << e;
        }
        for (size_t t = 0; t < c.triangleEdges.size(); ++t) {
            const InteractiveTriangle& tri = mesh.arrInteractiveTriangle[t];
            EXPECT_EQ(EdgesOf(tri), c.triangleEdges[t]) << "triangle " << t;
            EXPECT_EQ(tri.arrNeighbour, c.neighbours[t]) << "triangle " << t;
            EXPECT_EQ(tri.bDegenerate, c.degenerate[t]) << "triangle " << t;
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(tri.bOwnsVertex[k], c.ownsVertex[t][k]) << "triangle " << t << " corner " << k;
                EXPECT_EQ(tri.bOwnsEdge[k], c.ownsEdge[t][k]) << "triangle " << t << " side " << k;
            }
        }
        for (size_t v = 0; v < c.vertexEdges.size(); ++v) {
            EXPECT_EQ(mesh.arrInteractiveVertex[v].arrEdge, c.vertexEdges[v]) << "vertex " << v;
            EXPECT_EQ(mesh.arrInteractiveVertex[v].arrTriangle, c.vertexTriangles[v]) << "vertex " << v;
        }
    }
}

TEST(InteractiveMesh, FreshRecordsHoldNoMotionAndNoImpact)
{
    InteractiveMesh mesh;
    Build(mesh, 4, {0, 1, 2, 2, 1, 3}, 2);
    EXPECT_EQ(mesh.uiInteractiveVertexCount, 4u);
    EXPECT_EQ(mesh.uiInteractiveTriangleCount, 2u);
    ASSERT_EQ(mesh.arrPreviousPosition.size(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(mesh.arrPreviousPosition[i], mesh.arrPosition[i]);
        EXPECT_EQ(mesh.arrVelocity[i], vec3(0, 0, 0));
        EXPECT_EQ(mesh.GetVertexDisplacement(i), vec3(0, 0, 0));
        EXPECT_EQ(mesh.arrInteractiveVertex[i].collision.fTime, 1.00001f);
        EXPECT_EQ(mesh.arrInteractiveVertex[i].fThickness, 1.5f);
    }
    for (const InteractiveEdge& e : mesh.arrInteractiveEdge)
        EXPECT_EQ(e.collision.fTime, 1.00001f);
    for (uint32_t t = 0; t < 2; ++t) {
        EXPECT_EQ(mesh.arrInteractiveTriangle[t].collision.fTime, 1.00001f);
        EXPECT_EQ(mesh.arrInteractiveTriangle[t].iIntersectionStreak, 1);
        EXPECT_EQ(mesh.arrPreviousTriangleNormal[t], mesh.arrTriangleNormal[t]);
    }
    // Only the current position moves, so the displacement is the offset from the previous one.
    // The comparison is exact: the offset has to survive a float addition and subtraction, which
    // other numbers might not.
    mesh.SetVertexPosition(3, mesh.arrPosition[3] + vec3(1, 2, 3));
    EXPECT_EQ(mesh.GetVertexDisplacement(3), vec3(1, 2, 3));
}

TEST(InteractiveMesh, ThicknessAndLayerReachTheTriangleItsCornersAndItsSides)
{
    InteractiveMesh mesh;
    Build(mesh, 4, {0, 1, 2, 2, 1, 3});
    const uint32_t second = 1;
    // Triangle 1 = (2, 1, 3) has the sides 1, 3 and 4.
    mesh.SetLayer(1, &second, 5);
    // Vertices 1 and 2 belong to both triangles and take the new layer; vertex 0 belongs to
    // triangle 0 alone and keeps the old one.
    for (uint32_t v = 0; v < 4; ++v)
        EXPECT_EQ(mesh.arrInteractiveVertex[v].iLayer, v == 0 ? 0 : 5) << v;
    for (uint32_t e = 0; e < mesh.uiEdgeCount; ++e)
        EXPECT_EQ(mesh.arrInteractiveEdge[e].iLayer, (e == 1 || e == 3 || e == 4) ? 5 : 0) << e;
    // Triangle 0 shares edge 1 and two corners with the changed triangle, yet its own layer stays:
    // values pass from a triangle to its parts, not on to its neighbours.
    EXPECT_EQ(mesh.arrInteractiveTriangle[0].iLayer, 0);
    EXPECT_EQ(mesh.arrInteractiveTriangle[1].iLayer, 5);

    // Half of the thickness is stored.
    mesh.SetThickness(1, &second, 5.0f);
    for (uint32_t v = 0; v < 4; ++v)
        EXPECT_EQ(mesh.arrInteractiveVertex[v].fThickness, v == 0 ? 1.5f : 2.5f) << v;
    for (uint32_t e = 0; e < mesh.uiEdgeCount; ++e)
        EXPECT_EQ(mesh.arrInteractiveEdge[e].fThickness, (e == 1 || e == 3 || e == 4) ? 2.5f : 1.5f) << e;
    EXPECT_EQ(mesh.arrInteractiveTriangle[0].fThickness, 1.5f);
    EXPECT_EQ(mesh.arrInteractiveTriangle[1].fThickness, 2.5f);

    // Triangles the mesh does not have are passed over.
    const uint32_t missing = 9;
    mesh.SetThickness(1, &missing, 9.0f);
    mesh.SetLayer(1, &missing, 9);
    EXPECT_EQ(mesh.arrInteractiveTriangle[0].fThickness, 1.5f);
}

TEST(InteractiveMesh, MarkResetsCoverTheirKindInEveryRow)
{
    InteractiveMesh mesh;
    // The strip has 3 triangles, 5 vertices and 7 edges. Three different counts let the checks
    // below tell which kind a reset covered.
    Build(mesh, 5, {0, 1, 2, 2, 1, 3, 3, 1, 4}, 4);
    ASSERT_EQ(mesh.arrThreadMark.size(), 4u);
    const size_t rowLength = 7; // edges outnumber vertices and triangles
    for (std::vector<int32_t>& row : mesh.arrThreadMark) {
        ASSERT_EQ(row.size(), rowLength);
        // A filler value that no reset writes shows where each reset stops.
        std::fill(row.begin(), row.end(), 42);
    }
    mesh.ResetCollisionMarks();
    for (const std::vector<int32_t>& row : mesh.arrThreadMark) {
        for (size_t i = 0; i < rowLength; ++i)
            EXPECT_EQ(row[i], i < 3 ? -1 : 42) << i;
    }
    for (const InteractiveTriangle& t : mesh.arrInteractiveTriangle)
        EXPECT_EQ(t.iMark, -1);

    mesh.arrInteractiveVertex[2].iMark = 8;
    // The vertex reset clears entries 0 to 4 of a row and leaves entry 5. The kinds share the same
    // rows from index 0, so this must be checked before the edge reset, which overwrites the whole
    // row.
    mesh.ResetVertexMarks();
    EXPECT_EQ(mesh.arrInteractiveVertex[2].iMark, -1);
    EXPECT_EQ(mesh.arrThreadMark[3][4], -1);
    EXPECT_EQ(mesh.arrThreadMark[3][5], 42);
    mesh.arrInteractiveEdge[6].iMark = 8;
    mesh.ResetEdgeMarks();
    EXPECT_EQ(mesh.arrInteractiveEdge[6].iMark, -1);
    EXPECT_EQ(mesh.arrThreadMark[0][6], -1);
}

// The process-wide thread count belongs to no mesh: setting a mesh's count
// leaves it alone, and a mesh keeps its rows (and the team size of its
// regions) when another mesh or the process asks for more threads.
TEST(InteractiveMesh, ThreadCountIsTheMeshsOwn)
{
    const int before = omp_get_max_threads();
    InteractiveMesh first;
    Build(first, 4, {0, 1, 2, 2, 1, 3}, 2);
    InteractiveMesh second;
    Build(second, 4, {0, 1, 2, 2, 1, 3}, 7);
    EXPECT_EQ(omp_get_max_threads(), before);
    EXPECT_EQ(first.iThreadCount, 2);
    EXPECT_EQ(first.ThreadRows(), 2);
    EXPECT_EQ(first.arrThreadMark.size(), 2u);
    EXPECT_EQ(second.ThreadRows(), 7);

    // The new process count is at least 10, so it cannot be mistaken for any of the mesh counts 2,
    // 3 and 7.
    omp_set_num_threads(before + 9);
    first.SetThreadCount(3);
    EXPECT_EQ(omp_get_max_threads(), before + 9);
    EXPECT_EQ(first.ThreadRows(), 3);
    first.ComputeVertexBoxes(0.0f); // runs with three threads, not before + 9
    // Later tests in the same process would otherwise inherit the raised count. Checks between the
    // two calls should stay EXPECT, since a failed ASSERT would return before this line.
    omp_set_num_threads(before);

    // A request below one is raised to one, and the rows are resized to match.
    first.SetThreadCount(0);
    EXPECT_EQ(first.iThreadCount, 1);
    EXPECT_EQ(first.arrThreadMark.size(), 1u);
    // Before any geometry the count is -1, but ThreadRows still answers with a usable 1.
    InteractiveMesh unset;
    EXPECT_EQ(unset.iThreadCount, -1);
    EXPECT_EQ(unset.ThreadRows(), 1);
}

TEST(InteractiveMesh, VertexFrameFollowsTheFirstEdgeOfLength)
{
    InteractiveMesh mesh;
    // Vertex 0 has edges to 1 (of no length), 2 and 3.
    const std::vector<float> xyz = {0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 3, 0};
    // The edges of vertex 0 are 0 = (0, 1), 2 = (0, 2) and 4 = (0, 3). The first has no length and
    // is skipped, so edge 2 along x gives the tangent.
    const Indices indices = {0, 1, 2, 0, 2, 3};
    mesh.InitialiseGeometry(4, xyz.data(), 3, 2, indices.data(), 1);
    // Setting the normal by hand keeps the expected frame independent of the normals computed from
    // these triangles.
    mesh.arrVertexNormal[0] = vec3(0, 0, 1);
    vec3 tangent, normal, bitangent;
    mesh.GetVertexFrame(0, tangent, normal, bitangent);
    EXPECT_EQ(normal, vec3(0, 0, 1));
    EXPECT_NEAR(tangent.x, 1.0f, 1e-6f);
    EXPECT_NEAR(bitangent.y, -1.0f, 1e-6f); // x × z = −y

    // An edge along the normal loses everything: the normalising fallback.
    mesh.arrVertexNormal[0] = vec3(1, 0, 0);
    mesh.GetVertexFrame(0, tangent, normal, bitangent);
    EXPECT_EQ(tangent, vec3(1, 0, 0));
}

TEST(InteractiveMesh, VertexFrameWithoutEdgesIsStillAFrame)
{
    InteractiveMesh mesh;
    // Vertex 3 lies in no triangle, so it has no edge to take a tangent from.
    const std::vector<float> xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0, 5, 5, 5};
    const Indices indices = {0, 1, 2};
    mesh.InitialiseGeometry(4, xyz.data(), 3, 1, indices.data(), 1);
    // A helper direction used in place of an edge could be parallel to the normal; trying all
    // three axes and a diagonal would expose that.
    for (const vec3& n : {vec3(1, 0, 0), vec3(0, 1, 0), vec3(0, 0, 1), Vec3Normalized(vec3(1, 1, 1))}) {
        mesh.arrVertexNormal[3] = n;
        vec3 tangent, normal, bitangent;
        mesh.GetVertexFrame(3, tangent, normal, bitangent);
        // The tangent must have unit length and the three directions must be perpendicular in
        // pairs; the handedness of the frame is left open here.
        EXPECT_NEAR(Vec3Length(tangent), 1.0f, 1e-5f);
        EXPECT_NEAR(Vec3Dot(tangent, normal), 0.0f, 1e-5f);
        EXPECT_NEAR(Vec3Dot(bitangent, normal), 0.0f, 1e-5f);
        EXPECT_NEAR(Vec3Dot(bitangent, tangent), 0.0f, 1e-5f);
    }
}

TEST(InteractiveMesh, NormalsAroundAVertexAreAPlainSumOfUnitNormals)
{
    InteractiveMesh mesh;
    // A large and a small triangle at right angles around the edge (0, 1).
    const std::vector<float> xyz = {0, 0, 0, 1, 0, 0, 0, 10, 0, 0, 0, 1};
    // The windings give the normals +z for the first triangle and +y for the second.
    const Indices indices = {0, 1, 2, 1, 0, 3};
    mesh.InitialiseGeometry(4, xyz.data(), 3, 2, indices.data(), 1);
    mesh.SetVertexPosition(2, vec3(0, 20, 0));
    // Moving vertex 2 refreshes triangle 0 and then the normals of all its corners, which is why
    // vertex 0 is checked although it did not move.
    mesh.RefreshNormalsAroundVertex(2);
    EXPECT_EQ(mesh.arrTriangleNormal[0], vec3(0, 0, 1));
    // Vertex 0 now sums (0, 0, 1) and (0, 1, 0) with equal weight, although
    // the first triangle is twenty times larger.
    const float r = 1.0f / std::sqrt(2.0f);
    // The unit normals add up to (0, 1, 1), of length √2, so both components are about 0.707.
    // Weighting by area, 10 against 0.5, would give about 0.05 and 0.999 instead.
    EXPECT_NEAR(mesh.arrVertexNormal[0].y, r, 1e-6f);
    EXPECT_NEAR(mesh.arrVertexNormal[0].z, r, 1e-6f);
    EXPECT_EQ(mesh.arrVertexNormal[2], vec3(0, 0, 1));

    const std::vector<vec3> before = mesh.arrVertexNormal;
    // Index 4 is one past the last vertex, and the call must leave every normal as it was.
    mesh.RefreshNormalsAroundVertex(4);
    EXPECT_EQ(mesh.arrVertexNormal, before);
}

TEST(InteractiveMesh, ChangedFlagIsClearedAndLatched)
{
    InteractiveMesh mesh;
    mesh.bChanged = true;
    // Latching copies the current flag into the previous one, and clearing touches the current
    // flag only. Latching before clearing is what carries a change over.
    mesh.LatchChangedFlag();
    EXPECT_TRUE(mesh.bPreviousChanged);
    mesh.ClearChangedFlag();
    EXPECT_FALSE(mesh.bChanged);
    EXPECT_TRUE(mesh.bPreviousChanged);
    mesh.LatchChangedFlag();
    EXPECT_FALSE(mesh.bPreviousChanged);
}

TEST(InteractiveMesh, ReleaseKeepsTheCountsAndClearEmptiesEverything)
{
    InteractiveMesh mesh;
    Build(mesh, 4, {0, 1, 2, 2, 1, 3}, 3);
    // The grid and the paths are filled first, so that the checks can tell what Release keeps from
    // what Clear drops.
    mesh.AllocateProximityGrid();
    mesh.arrIntersectionPath.resize(2);
    mesh.Release(false);
    EXPECT_TRUE(mesh.arrInteractiveVertex.empty());
    EXPECT_TRUE(mesh.arrThreadMark.empty());
    // The counts outlive the arrays, so after Release they must not serve as loop bounds over the
    // records.
    EXPECT_EQ(mesh.uiEdgeCount, 5u);
    EXPECT_EQ(mesh.iThreadCount, 3);
    EXPECT_EQ(mesh.uiInteractiveTriangleCount, 2u);
    EXPECT_EQ(mesh.arrIntersectionPath.size(), 2u);
    EXPECT_GT(mesh.triangleProximityGrid.GetBucketCount(), 0u);

    mesh.Clear();
    EXPECT_TRUE(mesh.arrIntersectionPath.empty());
    EXPECT_EQ(mesh.triangleProximityGrid.GetBucketCount(), 0u);
    EXPECT_TRUE(mesh.arrPosition.empty());

    // A new geometry makes it usable again.
    Build(mesh, 3, {0, 1, 2}, 1);
    EXPECT_EQ(mesh.uiEdgeCount, 3u);
    EXPECT_EQ(mesh.arrInteractiveVertex.size(), 3u);
}

TEST(InteractiveMesh, ResetsGiveTheConstructedState)
{
    InteractiveMesh mesh;
    Build(mesh, 4, {0, 1, 2, 2, 1, 3}, 2);
    mesh.bChanged = mesh.bPreviousChanged = true;
    mesh.AllocateProximityGrid();
    // ResetState returns the interactive part to its constructed values, thread count -1 included,
    // but leaves the underlying mesh and the grid's buckets. ResetAll goes on to the mesh itself.
    mesh.ResetState();
    EXPECT_EQ(mesh.uiEdgeCount, 0u);
    EXPECT_EQ(mesh.uiInteractiveVertexCount, 0u);
    EXPECT_EQ(mesh.iThreadCount, -1);
    EXPECT_FALSE(mesh.bChanged || mesh.bPreviousChanged);
    EXPECT_TRUE(mesh.arrInteractiveTriangle.empty() && mesh.arrVelocity.empty());
    EXPECT_EQ(mesh.uiVertexCount, 4u); // the mesh part stays
    EXPECT_GT(mesh.triangleProximityGrid.GetBucketCount(), 0u);
    mesh.ResetAll();
    EXPECT_EQ(mesh.uiVertexCount, 0u);
    EXPECT_EQ(mesh.uiTriangleCount, 0u);
}

TEST(InteractiveMesh, SmallQueriesOfTheDrawing)
{
    InteractiveMesh mesh;
    Build(mesh, 4, {0, 1, 2, 2, 1, 3});
    // Triangle 1 has the sides 1 = (1, 2), 3 = (1, 3), 4 = (2, 3).
    uint32_t a = 0, b = 0;
    mesh.GetOtherTriangleEdges(1, 1, a, b);
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(3u, 4u));
    mesh.GetOtherTriangleEdges(1, 3, a, b);
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(1u, 4u));
    mesh.GetOtherTriangleEdges(1, 4, a, b);
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(1u, 3u));
    // The answer is the same as for side 4, the last one, so a caller cannot tell from the result
    // that the edge was foreign.
    mesh.GetOtherTriangleEdges(1, 0, a, b); // not one of its sides
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(1u, 3u));

    // Triangle 1 is (2, 1, 3): taking away the ends of edge 1 = (1, 2) leaves corner 3.
    EXPECT_EQ(mesh.GetVertexOppositeEdge(1, 1), 3u);
    EXPECT_EQ(mesh.GetVertexOppositeEdge(1, 3), 2u);
    EXPECT_EQ(mesh.GetVertexOppositeEdge(0, 1), 0u);
    // The degenerate side (2, 2) of a triangle (2, 2, 3)...
    InteractiveMesh flat;
    Build(flat, 4, {2, 2, 3});
    // ... sides (2, 2) = 0, (2, 3) = 1: opposite (2, 3) no corner qualifies.
    EXPECT_EQ(flat.GetVertexOppositeEdge(0, 1), 2u);
    // Opposite (2, 2) the corner 3 is the one that is not an end of the edge.
    EXPECT_EQ(flat.GetVertexOppositeEdge(0, 0), 3u);
}

TEST(InteractiveMesh, PositionBetweenTwoPoints)
{
    InteractiveMesh mesh;
    Build(mesh, 3, {0, 1, 2});
    const vec3 p(1, 2, 3), q(3, -2, 5);
    // The point is p + s (q - p) without clamping: s = 2 gives 1 + 2 · 2 = 5 in x, and s = -1
    // gives 1 - 2 = -1. These small whole numbers and halves are exact in float, which the exact
    // comparison needs.
    const std::vector<std::pair<float, vec3>> cases = {
        {0.0f, p}, {1.0f, q}, {0.5f, vec3(2, 0, 4)}, {2.0f, vec3(5, -6, 7)}, {-1.0f, vec3(-1, 6, 1)}};
    for (const auto& [s, expected] : cases) {
        mesh.SetVertexPositionBetween(1, p, q, s);
        EXPECT_EQ(mesh.arrPosition[1], expected) << s;
    }
}
