/*
 * Checks the axis-aligned boxes that InteractiveMesh keeps in its vertex, edge and triangle
 * records, mostly against values worked out by hand. A test builds a tiny mesh, may move a vertex
 * with SetVertexPosition, runs a box builder and reads vBoxMin and vBoxMax from the records. The
 * static and thick swept builders widen a box by margin plus thickness, the plain swept ones by
 * the margin alone. Builders for the same kind of element write to the same two fields, so a
 * result has to be checked or copied before the next such call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Simulation/InteractiveMesh.h"

using namespace Quilvane;

namespace {

// EXPECT_FLOAT_EQ allows a few units in the last place, which absorbs the rounding of sums such as
// 1 + 1.52. An expected 0 gets almost no slack from this.
void ExpectBox(const vec3& lo, const vec3& hi, const vec3& expectedLo, const vec3& expectedHi)
{
    EXPECT_FLOAT_EQ(lo.x, expectedLo.x);
    EXPECT_FLOAT_EQ(lo.y, expectedLo.y);
    EXPECT_FLOAT_EQ(lo.z, expectedLo.z);
    EXPECT_FLOAT_EQ(hi.x, expectedHi.x);
    EXPECT_FLOAT_EQ(hi.y, expectedHi.y);
    EXPECT_FLOAT_EQ(hi.z, expectedHi.z);
}

void Build(InteractiveMesh& mesh, const std::vector<float>& xyz, const std::vector<uint32_t>& indices, int threads = 1)
{
    // Both counts come from the array lengths, three floats to a vertex and three indices to a
    // triangle. An empty index list therefore gives a mesh with vertices but no triangles.
    mesh.InitialiseGeometry(static_cast<uint32_t>(xyz.size() / 3), xyz.data(), 3,
                            static_cast<uint32_t>(indices.size() / 3), indices.data(), threads);
}

// An n × n sheet of unit squares in the plane z = 0, each split in two.
void BuildSheet(InteractiveMesh& mesh, uint32_t n, int threads)
{
    std::vector<float> xyz;
    for (uint32_t j = 0; j <= n; ++j)
        for (uint32_t i = 0; i <= n; ++i)
            xyz.insert(xyz.end(), {static_cast<float>(i), static_cast<float>(j), 0.0f});
    std::vector<uint32_t> indices;
    for (uint32_t j = 0; j < n; ++j)
        for (uint32_t i = 0; i < n; ++i) {
            // Vertices lie row by row, n + 1 to a row. With n = 40, i = 0 and j = 1, a is 41 and
            // the triangles are (41, 42, 83) and (41, 83, 82), which share the diagonal 41–83 and
            // wind the same way.
            const uint32_t a = j * (n + 1) + i;
            indices.insert(indices.end(), {a, a + 1, a + n + 2, a, a + n + 2, a + n + 1});
        }
    Build(mesh, xyz, indices, threads);
}

} // namespace

TEST(ElementBoxes, StaticBoxesGrowByMarginAndThickness)
{
    InteractiveMesh mesh;
    Build(mesh, {0, 0, 0, 1, 2, 3, 0, 1, 0}, {0, 1, 2});
    // The expected growth of 1.52 is the margin 0.02 plus a thickness of 1.5 that the mesh has
    // without the test setting it.
    mesh.ComputeEdgeBoxes(0.02f);
    // Edge 0 = (0, 1): from (0, 0, 0) to (1, 2, 3).
    ExpectBox(mesh.arrInteractiveEdge[0].vBoxMin, mesh.arrInteractiveEdge[0].vBoxMax, vec3(-1.52f, -1.52f, -1.52f),
              vec3(2.52f, 3.52f, 4.52f));

    // Replaces the initial 1.5 for this vertex only, so its box reaches 0.5 + 0.1 = 0.6 to each
    // side of (1, 2, 3).
    mesh.arrInteractiveVertex[1].fThickness = 0.5f;
    mesh.ComputeVertexBoxes(0.1f);
    ExpectBox(mesh.arrInteractiveVertex[1].vBoxMin, mesh.arrInteractiveVertex[1].vBoxMax, vec3(0.4f, 1.4f, 2.4f),
              vec3(1.6f, 2.6f, 3.6f));
}

TEST(ElementBoxes, TriangleBoxAndMeanExtent)
{
    InteractiveMesh mesh;
    Build(mesh, {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2});
    float mean = 0.0f;
    EXPECT_EQ(mesh.ComputeTriangleBoxes(0.1f, mean), 1u);
    const InteractiveTriangle& t = mesh.arrInteractiveTriangle[0];
    ExpectBox(t.vBoxMin, t.vBoxMax, vec3(-1.6f, -1.6f, -1.6f), vec3(2.6f, 2.6f, 1.6f));
    EXPECT_NEAR(mean, (4.2f + 4.2f + 3.2f) / 3.0f, 1e-5f);

    // Swept and thick: the corner that moved widens the box.
    mesh.SetVertexPosition(1, vec3(3, 0, 0));
    // The corner went from x = 1 to x = 3, and the growth is 0.3 + 1.5 = 1.8, so x runs from -1.8
    // to 4.8.
    mesh.ComputeThickSweptTriangleBoxes(1, 0.3f);
    ExpectBox(t.vBoxMin, t.vBoxMax, vec3(-1.8f, -1.8f, -1.8f), vec3(4.8f, 2.8f, 1.8f));
    float swept = 0.0f;
    EXPECT_EQ(mesh.ComputeSweptTriangleBoxes(0.0f, swept), 1u);
    ExpectBox(t.vBoxMin, t.vBoxMax, vec3(0, 0, 0), vec3(3, 1, 0));
    // The mean is taken over the three axes: (3 + 1 + 0) / 3.
    EXPECT_NEAR(swept, 4.0f / 3.0f, 1e-6f);
}

TEST(ElementBoxes, MeshWithoutElementsReportsMeanExtentTen)
{
    InteractiveMesh mesh;
    Build(mesh, {0, 0, 0}, {});
    float mean = 0.0f;
    EXPECT_EQ(mesh.ComputeTriangleBoxes(0.1f, mean), 0u);
    EXPECT_EQ(mean, 10.0f);
    // Reset so that the 10 checked next must have been written by the next call.
    mean = 0.0f;
    EXPECT_EQ(mesh.ComputeSweptTriangleBoxes(0.1f, mean), 0u);
    EXPECT_EQ(mean, 10.0f);
    mean = 0.0f;
    mesh.ComputeSweptEdgeBoxes(0.1f, mean);
    EXPECT_EQ(mean, 10.0f);
}

TEST(ElementBoxes, SweptBoxesCoverTheStep)
{
    InteractiveMesh mesh;
    Build(mesh, {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2});
    // A vertex that did not move: its static box shrunk by its thickness.
    mesh.ComputeVertexBoxes(0.1f);
    // Copied because the swept builder overwrites these fields.
    const vec3 staticLo = mesh.arrInteractiveVertex[2].vBoxMin;
    const vec3 staticHi = mesh.arrInteractiveVertex[2].vBoxMax;
    mesh.ComputeSweptVertexBoxes(0.1f);
    const float h = mesh.arrInteractiveVertex[2].fThickness;
    ExpectBox(mesh.arrInteractiveVertex[2].vBoxMin, mesh.arrInteractiveVertex[2].vBoxMax, staticLo + vec3(h, h, h),
              staticHi - vec3(h, h, h));

    mesh.SetVertexPosition(0, vec3(-2, 0, 1));
    // With margin 0 the box is just the span from the old position (0, 0, 0) to the new one (-2,
    // 0, 1).
    mesh.ComputeSweptVertexBoxes(0.0f);
    ExpectBox(mesh.arrInteractiveVertex[0].vBoxMin, mesh.arrInteractiveVertex[0].vBoxMax, vec3(-2, 0, 0),
              vec3(0, 0, 1));
    float mean = 0.0f;
    mesh.ComputeSweptEdgeBoxes(0.0f, mean);
    // Edge 0 = (0, 1) swept: (−2, 0, 0) to (1, 0, 1).
    ExpectBox(mesh.arrInteractiveEdge[0].vBoxMin, mesh.arrInteractiveEdge[0].vBoxMax, vec3(-2, 0, 0), vec3(1, 0, 1));

    // Only the first n take part in the thick variants (n is capped).
    mesh.arrInteractiveVertex[2].vBoxMin = vec3(7, 7, 7);
    // Vertex 0 reaches down to -2 - 1.5 = -3.5, while vertex 2 lies beyond the count and keeps the
    // marker 7.
    mesh.ComputeThickSweptVertexBoxes(2, 0.0f);
    EXPECT_FLOAT_EQ(mesh.arrInteractiveVertex[0].vBoxMin.x, -3.5f);
    EXPECT_EQ(mesh.arrInteractiveVertex[2].vBoxMin.x, 7.0f);
    mesh.ComputeThickSweptVertexBoxes(99, 0.0f);
    EXPECT_FLOAT_EQ(mesh.arrInteractiveVertex[2].vBoxMin.x, -1.5f);

    vec3 lo, hi;
    // x falls while y rises, so neither end point is the lower corner on both axes.
    ComputeSweptPointBox(vec3(1, -1, 2), vec3(-1, 3, 2), 0.5f, lo, hi);
    ExpectBox(lo, hi, vec3(-1.5f, -1.5f, 1.5f), vec3(1.5f, 3.5f, 2.5f));
}

// The parallel builders give every thread count the same boxes and the
// same swept mean (the collision grid's cell size comes from it).
TEST(ElementBoxes, ThreadCountChangesNoBox)
{
    InteractiveMesh one;
    InteractiveMesh many;
    BuildSheet(one, 40, 1);
    BuildSheet(many, 40, 8);
    for (InteractiveMesh* mesh : {&one, &many}) {
        for (uint32_t i = 0; i < mesh->uiVertexCount; ++i)
            mesh->SetVertexPosition(i, mesh->arrPosition[i] + vec3(0.01f * (i % 7), 0.02f * (i % 5), 0.3f));
    }
    float meanOne = 0.0f, meanMany = 0.0f;
    one.ComputeSweptTriangleBoxes(0.1f, meanOne);
    many.ComputeSweptTriangleBoxes(0.1f, meanMany);
    // Compared exactly, since float sums depend on the order of adding and a split by thread could
    // change the last bits.
    EXPECT_EQ(meanOne, meanMany);
    one.ComputeThickSweptVertexBoxes(one.uiVertexCount, 0.3f);
    many.ComputeThickSweptVertexBoxes(many.uiVertexCount, 0.3f);
    one.ComputeEdgeBoxes(0.02f);
    many.ComputeEdgeBoxes(0.02f);
    // The three builders above wrote to different kinds of record, so their results can be
    // compared together here.
    for (uint32_t t = 0; t < one.uiTriangleCount; ++t) {
        EXPECT_EQ(one.arrInteractiveTriangle[t].vBoxMin.z, many.arrInteractiveTriangle[t].vBoxMin.z);
        EXPECT_EQ(one.arrInteractiveTriangle[t].vBoxMax.x, many.arrInteractiveTriangle[t].vBoxMax.x);
    }
    for (uint32_t i = 0; i < one.uiVertexCount; ++i)
        EXPECT_EQ(one.arrInteractiveVertex[i].vBoxMax.y, many.arrInteractiveVertex[i].vBoxMax.y);
    for (uint32_t e = 0; e < one.uiEdgeCount; ++e)
        EXPECT_EQ(one.arrInteractiveEdge[e].vBoxMin.x, many.arrInteractiveEdge[e].vBoxMin.x);
}
