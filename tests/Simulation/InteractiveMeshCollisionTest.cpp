// Continuous self-collision: vertex-triangle and edge-edge impacts with known
// times, the greedy matching, the marking of covered impacts, and records
// that do not depend on the thread count.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "support/VectorExpect.h"

#include "Simulation/InteractiveMesh.h"
#include "Simulation/MovingTriangle.h"

using namespace Quilvane;
using QuilvanixTest::ExpectNear;

namespace {

// A mesh whose vertices move from `start` to `end` over the step.
void BuildMoving(InteractiveMesh& mesh, const std::vector<vec3>& start, const std::vector<vec3>& end,
                 const std::vector<uint32_t>& indices, int threads = 1)
{
    std::vector<float> xyz;
    for (const vec3& p : start)
        xyz.insert(xyz.end(), {p.x, p.y, p.z});
    mesh.InitialiseGeometry(static_cast<uint32_t>(start.size()), xyz.data(), 3,
                            static_cast<uint32_t>(indices.size() / 3), indices.data(), threads);
    mesh.arrPreviousPosition = start;
    mesh.arrPosition = end;
    mesh.AllocateCollisionGrid(0);
    mesh.AllocateCollisionGrid(1);
}

void DetectVertexTriangle(InteractiveMesh& mesh)
{
    mesh.BuildCollisionGrid(0);
    mesh.DetectContinuousCollisions(2);
}

void DetectEdgeEdge(InteractiveMesh& mesh)
{
    mesh.BuildEdgeCollisionGrid();
    mesh.DetectContinuousCollisions(1);
}

// The triangle (0,0,0), (10,0,0), (0,10,0) (winding normal +z) and a lone
// vertex 3, each with its own displacement.
struct VertexTriangleCase {
    const char* name;
    vec3 triangleMove;
    vec3 vertexStart, vertexEnd;
    bool hit;
    float time;
    vec3 normal;
    bool front;
};

} // namespace

TEST(ContinuousCollision, VertexTriangleImpactsWithKnownTimes)
{
    const vec3 up(0, 0, 1), down(0, 0, -1), still(0, 0, 0);
    const VertexTriangleCase cases[] = {
        {"falls through from above", still, vec3(2, 2, 1), vec3(2, 2, -1), true, 0.5f, up, true},
        {"rises through from below", still, vec3(2, 2, -1), vec3(2, 2, 1), true, 0.5f, down, false},
        {"triangle rises into a still vertex", vec3(0, 0, 4), vec3(2, 2, 1), vec3(2, 2, 1), true, 0.25f, up, true},
        {"passes beside the triangle", still, vec3(8, 8, 1), vec3(8, 8, -1), false, 0, still, false},
        {"stops short of the plane", still, vec3(2, 2, 1), vec3(2, 2, 0.2f), false, 0, still, false},
        {"no motion, off the plane", still, vec3(2, 2, 1), vec3(2, 2, 1), false, 0, still, false},
    };
    for (const VertexTriangleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<vec3> start = {vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 10, 0), c.vertexStart};
        std::vector<vec3> end = {c.triangleMove, vec3(10, 0, 0) + c.triangleMove, vec3(0, 10, 0) + c.triangleMove,
                                 c.vertexEnd};
        InteractiveMesh mesh;
        BuildMoving(mesh, start, end, {0, 1, 2});
        DetectVertexTriangle(mesh);
        const VertexTriangleCollision& onVertex = mesh.arrInteractiveVertex[3].collision;
        const TriangleVertexCollision& onTriangle = mesh.arrInteractiveTriangle[0].collision;
        if (!c.hit) {
            EXPECT_EQ(onVertex.fTime, kNoImpactTime);
            EXPECT_EQ(onTriangle.fTime, kNoImpactTime);
            continue;
        }
        // The root is the lower end of a bracket narrower than 1e-6.
        EXPECT_LE(onVertex.fTime, c.time);
        EXPECT_GT(onVertex.fTime, c.time - 2e-6f);
        EXPECT_EQ(onVertex.uiTriangle, 0u);
        EXPECT_NEAR(onVertex.fWeight[0], 0.6f, 1e-4f);
        EXPECT_NEAR(onVertex.fWeight[1], 0.2f, 1e-4f);
        EXPECT_NEAR(onVertex.fWeight[2], 0.2f, 1e-4f);
        ExpectNear(onVertex.vNormal, c.normal);
        EXPECT_EQ(onVertex.bFrontSide, c.front);
        EXPECT_FALSE(onVertex.bCovered);
        EXPECT_EQ(onTriangle.fTime, onVertex.fTime);
        EXPECT_EQ(onTriangle.uiVertex, 3u);
        ExpectNear(onTriangle.vNormal, c.normal * -1.0f);
    }
}

TEST(ContinuousCollision, AVertexThroughTwoTrianglesKeepsTheEarlierImpact)
{
    // Triangle 0 lies 2 below triangle 1; the vertex falls through both and
    // meets triangle 1 first (t = 0.25), triangle 0 later (t = 0.75).
    const std::vector<vec3> start = {vec3(0, 0, -2), vec3(10, 0, -2), vec3(0, 10, -2), vec3(0, 0, 0),
                                     vec3(10, 0, 0), vec3(0, 10, 0),  vec3(2, 2, 1)};
    std::vector<vec3> end = start;
    end[6] = vec3(2, 2, -3);
    InteractiveMesh mesh;
    BuildMoving(mesh, start, end, {0, 1, 2, 3, 4, 5});
    DetectVertexTriangle(mesh);
    const VertexTriangleCollision& v = mesh.arrInteractiveVertex[6].collision;
    EXPECT_EQ(v.uiTriangle, 1u);
    EXPECT_NEAR(v.fTime, 0.25f, 2e-6f);
    // Triangle 0 met the vertex first in the matching order and lost it.
    EXPECT_EQ(mesh.arrInteractiveTriangle[0].collision.fTime, kNoImpactTime);
    EXPECT_EQ(mesh.arrInteractiveTriangle[1].collision.uiVertex, 6u);

    // Vertex and triangle both outside the simulated part: never tested.
    mesh.uiInteractiveVertexCount = 6;
    mesh.uiInteractiveTriangleCount = 0;
    DetectVertexTriangle(mesh);
    EXPECT_EQ(mesh.arrInteractiveVertex[6].collision.fTime, kNoImpactTime);
    mesh.uiInteractiveTriangleCount = 2;

    // A huge triangle box does not stall the pass (it is visited bucket by
    // bucket, not cell by cell).
    mesh.uiInteractiveVertexCount = 7;
    mesh.arrPosition[0] = vec3(3e38f, -3e38f, -2);
    DetectVertexTriangle(mesh);
    EXPECT_EQ(mesh.arrInteractiveVertex[6].collision.uiTriangle, 1u);
    EXPECT_NEAR(mesh.arrInteractiveVertex[6].collision.fTime, 0.25f, 2e-6f);

    // A grid filled with triangles is not the vertex grid: nothing happens.
    mesh.AllocateCollisionGrid(2);
    mesh.BuildCollisionGrid(2);
    mesh.arrInteractiveVertex[6].collision.fTime = 0.5f;
    mesh.DetectContinuousCollisions(2);
    EXPECT_EQ(mesh.arrInteractiveVertex[6].collision.fTime, 0.5f);
}

namespace {

// Triangle A in the plane y = 0 with its edge 0 from (0,0,0) to (10,0,0);
// triangle B in the plane x = 5 whose edge 3 runs from (5,−5,1) to (5,5,1)
// and moves by `move`.
void BuildCrossingEdges(InteractiveMesh& mesh, const vec3& edgeEnd, const vec3& move)
{
    const std::vector<vec3> start = {vec3(0, 0, 0),  vec3(10, 0, 0), vec3(4, 0, -10),
                                     vec3(5, -5, 1), edgeEnd,        vec3(5, 3, 11)};
    std::vector<vec3> end = start;
    for (int k = 3; k < 6; ++k)
        end[k] = start[k] + move;
    BuildMoving(mesh, start, end, {0, 1, 2, 3, 4, 5});
}

} // namespace

TEST(ContinuousCollision, EdgeEdgeImpacts)
{
    struct Case {
        const char* name;
        vec3 edgeEnd;
        uint32_t simulatedVertices;
        bool hit;
    };
    const Case cases[] = {
        {"crossing edges", vec3(5, 5, 1), 6, true},
        {"one simulated edge is enough", vec3(5, 5, 1), 2, true},
        {"no edge with both ends simulated", vec3(5, 5, 1), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InteractiveMesh mesh;
        BuildCrossingEdges(mesh, c.edgeEnd, vec3(0, 0, -2));
        ASSERT_EQ(mesh.arrInteractiveEdge[0].uiVertex0, 0u);
        ASSERT_EQ(mesh.arrInteractiveEdge[0].uiVertex1, 1u);
        ASSERT_EQ(mesh.arrInteractiveEdge[3].uiVertex0, 3u);
        mesh.uiInteractiveVertexCount = c.simulatedVertices;
        DetectEdgeEdge(mesh);
        const EdgeEdgeCollision& record = mesh.arrInteractiveEdge[0].collision;
        // The record sits on the lower-numbered edge only.
        EXPECT_EQ(mesh.arrInteractiveEdge[3].collision.fTime, kNoImpactTime);
        if (!c.hit) {
            EXPECT_EQ(record.fTime, kNoImpactTime);
            continue;
        }
        EXPECT_EQ(record.uiEdge, 3u);
        EXPECT_NEAR(record.fTime, 0.5f, 2e-6f);
        EXPECT_NEAR(record.fParam0, 0.5f, 1e-4f);
        EXPECT_NEAR(record.fParam1, 0.5f, 1e-4f);
        // Edge 0 moves up relative to edge 3: the normal points down.
        ExpectNear(record.vNormal, vec3(0, 0, -1));
        EXPECT_FALSE(record.bCovered);
    }

    // An earlier vertex-triangle impact at an end of the edge comes first.
    InteractiveMesh mesh;
    BuildCrossingEdges(mesh, vec3(5, 5, 1), vec3(0, 0, -2));
    mesh.BuildEdgeCollisionGrid();
    mesh.arrInteractiveVertex[1].collision.fTime = 0.4f;
    mesh.DetectContinuousCollisions(1);
    EXPECT_EQ(mesh.arrInteractiveEdge[0].collision.fTime, kNoImpactTime);
}

// Grids filled by hand from the records' boxes, with no swept build before:
// the passes take the boxes from the records and find the same impacts.
TEST(ContinuousCollision, GridsFilledFromTheRecordsFindTheImpacts)
{
    auto sweep = [](auto& record, const std::vector<vec3>& ends) {
        record.vBoxMin = record.vBoxMax = ends[0];
        for (const vec3& p : ends) {
            record.vBoxMin = vec3(std::fmin(record.vBoxMin.x, p.x), std::fmin(record.vBoxMin.y, p.y),
                                  std::fmin(record.vBoxMin.z, p.z));
            record.vBoxMax = vec3(std::fmax(record.vBoxMax.x, p.x), std::fmax(record.vBoxMax.y, p.y),
                                  std::fmax(record.vBoxMax.z, p.z));
        }
    };
    {
        const std::vector<vec3> start = {vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 10, 0), vec3(2, 2, 1)};
        std::vector<vec3> end = start;
        end[3] = vec3(2, 2, -1);
        InteractiveMesh mesh;
        BuildMoving(mesh, start, end, {0, 1, 2});
        for (uint32_t v = 0; v < 4; ++v)
            sweep(mesh.arrInteractiveVertex[v], {start[v], end[v]});
        sweep(mesh.arrInteractiveTriangle[0], {start[0], start[1], start[2]});
        mesh.vertexCollisionGrid.SetCellSize(5.0f);
        mesh.vertexCollisionGrid.InsertVertices(mesh.uiVertexCount, mesh.arrInteractiveVertex);
        mesh.DetectContinuousCollisions(2);
        EXPECT_EQ(mesh.arrInteractiveVertex[3].collision.uiTriangle, 0u);
        EXPECT_NEAR(mesh.arrInteractiveVertex[3].collision.fTime, 0.5f, 2e-6f);
    }
    {
        InteractiveMesh mesh;
        BuildCrossingEdges(mesh, vec3(5, 5, 1), vec3(0, 0, -2));
        for (InteractiveEdge& e : mesh.arrInteractiveEdge)
            sweep(e, {mesh.arrPreviousPosition[e.uiVertex0], mesh.arrPreviousPosition[e.uiVertex1],
                      mesh.arrPosition[e.uiVertex0], mesh.arrPosition[e.uiVertex1]});
        mesh.edgeCollisionGrid.SetCellSize(5.0f);
        mesh.edgeCollisionGrid.InsertEdges(mesh.uiEdgeCount, mesh.arrInteractiveEdge);
        mesh.DetectContinuousCollisions(1);
        EXPECT_EQ(mesh.arrInteractiveEdge[0].collision.uiEdge, 3u);
        EXPECT_NEAR(mesh.arrInteractiveEdge[0].collision.fTime, 0.5f, 2e-6f);
    }
}

// The separation filters: touching, crossing and approaching pairs are never
// dropped, distant ones are (the triangle (0,0,0), (10,0,0), (0,10,0); edge a
// from (0,0,0) to (10,0,0)).
TEST(ContinuousCollision, SeparationFiltersTable)
{
    struct Case {
        const char* name;
        vec3 point, pointMove, restMove; // restMove: the triangle's corners, or edge a's ends
        vec3 other; // the second end of edge b (edge cases only)
        bool clear;
    };
    const vec3 still(0, 0, 0);
    const Case vertexCases[] = {
        {"falls through the interior", vec3(2, 2, 1), vec3(0, 0, -2), still, still, false},
        {"ends on the plane inside", vec3(2, 2, 1), vec3(0, 0, -1), still, still, false},
        {"rests in the plane inside", vec3(2, 2, 0), still, still, still, false},
        {"the square's fourth corner", vec3(10, 10, 0), still, still, still, true},
        {"the fourth corner, all drifting", vec3(10, 10, 0), vec3(3, 1, -2), vec3(3, 1, -2), still, true},
        {"the fourth corner, approaching", vec3(10, 10, 0), vec3(-6, -6, 0), still, still, false},
        {"a hair beside the long side", vec3(5.04f, 5.04f, 0), still, still, still, false},
        {"far above, sliding", vec3(2, 2, 30), vec3(5, 0, 0), still, still, true},
        {"far above, falling through", vec3(2, 2, 30), vec3(0, 0, -40), still, still, false},
    };
    for (const Case& c : vertexCases) {
        SCOPED_TRACE(c.name);
        const vec3 start[4] = {vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 10, 0), c.point};
        const vec3 velocity[4] = {c.restMove, c.restMove, c.restMove, c.pointMove};
        EXPECT_EQ(PointStaysClearOfTriangle(start, velocity), c.clear);
    }
    const Case edgeCases[] = {
        {"crossing through", vec3(5, -5, 1), vec3(0, 0, -2), still, vec3(5, 5, 1), false},
        {"touching at the start", vec3(5, 0, 0), still, still, vec3(5, 10, 0), false},
        {"parallel neighbour", vec3(0, 10, 0), still, still, vec3(10, 10, 0), true},
        {"parallel neighbour, drifting together", vec3(0, 10, 0), vec3(2, 0, 3), vec3(2, 0, 3), vec3(10, 10, 0), true},
        {"parallel neighbour, approaching", vec3(0, 10, 0), vec3(0, -12, 0), still, vec3(10, 10, 0), false},
        {"the next square's diagonal", vec3(10, 2, 0), still, still, vec3(20, 12, 0), true},
        {"far above, sliding along", vec3(0, 0, 20), vec3(5, 0, 0), still, vec3(10, 0, 20), true},
    };
    for (const Case& c : edgeCases) {
        SCOPED_TRACE(c.name);
        const vec3 start[4] = {vec3(0, 0, 0), vec3(10, 0, 0), c.point, c.other};
        const vec3 velocity[4] = {c.restMove, c.restMove, c.pointMove, c.pointMove};
        EXPECT_EQ(SegmentsStayClear(start, velocity), c.clear);
    }
    // No bound for a degenerate triangle or for values that are not finite.
    const vec3 still4[4] = {still, still, still, still};
    const vec3 collinear[4] = {vec3(0, 0, 0), vec3(10, 0, 0), vec3(20, 0, 0), vec3(50, 50, 50)};
    EXPECT_FALSE(PointStaysClearOfTriangle(collinear, still4));
    const vec3 broken[4] = {vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 10, 0), vec3(std::nanf(""), 50, 50)};
    EXPECT_FALSE(PointStaysClearOfTriangle(broken, still4));
    EXPECT_FALSE(SegmentsStayClear(broken, still4));
    const vec3 endless[4] = {vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 10, 0), vec3(INFINITY, 50, 50)};
    EXPECT_FALSE(SegmentsStayClear(endless, still4));
    // Two sets at once give each set's own answer, also for segments that
    // are points (either or both) and degenerate triangles, and whichever
    // set comes first.
    const vec3 point[4] = {vec3(0, 0, 0), vec3(0, 0, 0), vec3(0, 30, 0), vec3(10, 30, 0)};
    const vec3 pointB[4] = {vec3(0, 0, 0), vec3(10, 0, 0), vec3(5, 30, 0), vec3(5, 30, 0)};
    const vec3 points[4] = {vec3(0, 0, 0), vec3(0, 0, 0), vec3(5, 30, 0), vec3(5, 30, 0)};
    const vec3 near[4] = {vec3(0, 0, 0), vec3(10, 0, 0), vec3(5, 0.5f, 0), vec3(5, 20, 0)};
    const vec3* sets[] = {point, pointB, points, near, broken, endless, collinear};
    for (const vec3* first : sets) {
        for (const vec3* second : sets) {
            const vec3* const start[2] = {first, second};
            const vec3* const velocity[2] = {still4, still4};
            bool clear[2] = {false, false};
            const bool both = SegmentsStayClearInPairs(start, velocity, clear);
            EXPECT_EQ(clear[0], SegmentsStayClear(first, still4));
            EXPECT_EQ(clear[1], SegmentsStayClear(second, still4));
            EXPECT_EQ(both, clear[0] && clear[1]);
            const bool bothPoints = PointStaysClearInPairs(start, velocity, clear);
            EXPECT_EQ(clear[0], PointStaysClearOfTriangle(first, still4));
            EXPECT_EQ(clear[1], PointStaysClearOfTriangle(second, still4));
            EXPECT_EQ(bothPoints, clear[0] && clear[1]);
        }
    }
}

// Random moving pairs, tumbling and nearly flat: wherever the passes'
// narrow test records an impact, the filter keeps the pair.
TEST(ContinuousCollision, SeparationFiltersNeverDropAnImpact)
{
    uint32_t state = 2024u;
    auto next = [&](float scale) {
        state = state * 1664525u + 1013904223u;
        return scale * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
    };
    const double h = static_cast<double>(kNoImpactTime);
    int vertexImpacts = 0, edgeImpacts = 0, cleared = 0;
    vec3 lastStart[4] = {}, lastVelocity[4] = {};
    bool lastClear = SegmentsStayClear(lastStart, lastVelocity);
    bool lastClearPoint = PointStaysClearOfTriangle(lastStart, lastVelocity);
    for (int i = 0; i < 40000; ++i) {
        // Flat sets keep every point in the plane z = 0 (up to a hair), as
        // on cloth lying flat; near the origin of a scene or far from it.
        const bool flat = i % 2 == 0;
        const vec3 offset = i % 3 == 0 ? vec3(480, -350, 220) : vec3(0, 0, 0);
        // Half the sets move their last point (or two) off by up to 40.
        const vec3 apart = i % 4 < 2 ? vec3(next(40), next(40), flat ? 0.0f : next(40)) : vec3(0, 0, 0);
        vec3 start[4], velocity[4];
        for (int k = 0; k < 4; ++k) {
            start[k] = offset + vec3(next(12), next(12), flat ? next(1e-3f) : next(12));
            if (k >= 2 + (i % 8 < 4))
                start[k] = start[k] + apart;
            velocity[k] = vec3(next(6), next(6), flat ? 0.0f : next(6));
        }
        const bool clearPoint = PointStaysClearOfTriangle(start, velocity);
        const bool clearSegments = SegmentsStayClear(start, velocity);
        cleared += clearPoint + clearSegments;
        // The passes take the filters two sets at a time: this set with the
        // one before.
        {
            const vec3* const starts[2] = {lastStart, start};
            const vec3* const velocities[2] = {lastVelocity, velocity};
            bool clear[2] = {false, false};
            SegmentsStayClearInPairs(starts, velocities, clear);
            ASSERT_EQ(clear[0], lastClear) << i;
            ASSERT_EQ(clear[1], clearSegments) << i;
            PointStaysClearInPairs(starts, velocities, clear);
            ASSERT_EQ(clear[0], lastClearPoint) << i;
            ASSERT_EQ(clear[1], clearPoint) << i;
            std::copy(start, start + 4, lastStart);
            std::copy(velocity, velocity + 4, lastVelocity);
            lastClear = clearSegments;
            lastClearPoint = clearPoint;
        }

        MovingTriangle m;
        for (int k = 0; k < 4; ++k) {
            m.vStart[k] = start[k];
            m.vVelocity[k] = velocity[k];
        }
        m.SetCoplanarityCubic();
        m.fTolerance = 1e-6;
        m.certifiedRoots = true;
        float w1 = 0, w2 = 0, t = 0;
        if (m.FindContact(0.0, h, 0.0, w1, w2, t)) {
            ++vertexImpacts;
            ASSERT_FALSE(clearPoint) << i;
        }
        float root = 0.0f, s = 0, u = 0;
        if (m.FindRoot(0.0, h, root)) {
            vec3 at[4];
            for (int k = 0; k < 4; ++k)
                at[k] = start[k] + velocity[k] * root;
            if (SegmentClosestParameters(at[0], at[1], at[2], at[3], s, u)) {
                ++edgeImpacts;
                ASSERT_FALSE(clearSegments) << i;
            }
        }
    }
    EXPECT_GT(vertexImpacts, 300);
    EXPECT_GT(edgeImpacts, 300);
    EXPECT_GT(cleared, 5000) << "the filters drop distant pairs";
}

TEST(ContinuousCollision, SegmentClosestParameters)
{
    float s = -1, u = -1;
    EXPECT_TRUE(SegmentClosestParameters(vec3(0, 0, 0), vec3(10, 0, 0), vec3(2.5f, -1, 1), vec3(2.5f, 3, 1), s, u));
    EXPECT_NEAR(s, 0.25f, 1e-6f);
    EXPECT_NEAR(u, 0.25f, 1e-6f);
    // Closest points outside a segment, a segment shorter than 0.1, parallel segments.
    EXPECT_FALSE(SegmentClosestParameters(vec3(0, 0, 0), vec3(10, 0, 0), vec3(12, -1, 1), vec3(12, 3, 1), s, u));
    EXPECT_FALSE(SegmentClosestParameters(vec3(0, 0, 0), vec3(10, 0, 0), vec3(2, 0, 1), vec3(2, 0.05f, 1), s, u));
    EXPECT_FALSE(SegmentClosestParameters(vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 1, 0), vec3(10, 1, 0), s, u));
}

TEST(ContinuousCollision, MarkCoveredCollisions)
{
    // Vertex 3 falls through triangle 0 … (vertex-triangle impact)
    InteractiveMesh vt;
    BuildMoving(vt, {vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 10, 0), vec3(2, 2, 1)},
                {vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 10, 0), vec3(2, 2, -1)}, {0, 1, 2});
    DetectVertexTriangle(vt);
    VertexTriangleProximity proximity;
    proximity.uiTriangle = 0;
    proximity.bInIntersection = false;
    vt.arrInteractiveVertex[3].arrTriangleProximity.push_back(proximity);
    vt.MarkCoveredCollisions();
    EXPECT_FALSE(vt.arrInteractiveVertex[3].collision.bCovered);
    vt.arrInteractiveVertex[3].arrTriangleProximity.back().bInIntersection = true;
    vt.MarkCoveredCollisions();
    EXPECT_TRUE(vt.arrInteractiveVertex[3].collision.bCovered);

    // … or is an end of an edge that crosses the triangle.
    vt.arrInteractiveVertex[3].arrTriangleProximity.clear();
    vt.MarkCoveredCollisions();
    EXPECT_FALSE(vt.arrInteractiveVertex[3].collision.bCovered);
    vt.arrInteractiveEdge.push_back(InteractiveEdge());
    vt.arrInteractiveEdge.back().uiVertex0 = 2;
    vt.arrInteractiveEdge.back().uiVertex1 = 3;
    TriangleEdgeIntersection crossing;
    crossing.uiEdge = static_cast<uint32_t>(vt.arrInteractiveEdge.size() - 1);
    vt.arrInteractiveTriangle[0].arrIntersection.push_back(crossing);
    vt.MarkCoveredCollisions();
    EXPECT_TRUE(vt.arrInteractiveVertex[3].collision.bCovered);

    // Edge-edge impacts: through an edge proximity in intersection …
    InteractiveMesh ee;
    BuildCrossingEdges(ee, vec3(5, 5, 1), vec3(0, 0, -2));
    DetectEdgeEdge(ee);
    ASSERT_EQ(ee.arrInteractiveEdge[0].collision.uiEdge, 3u);
    EdgeEdgeProximity near;
    near.uiEdge = 3;
    near.bInIntersection = true;
    ee.arrInteractiveEdge[0].arrEdgeProximity.push_back(near);
    ee.MarkCoveredCollisions();
    EXPECT_TRUE(ee.arrInteractiveEdge[0].collision.bCovered);

    // … or through a traced path whose crossing edge is the other edge.
    ee.arrInteractiveEdge[0].arrEdgeProximity.clear();
    ee.MarkCoveredCollisions();
    EXPECT_FALSE(ee.arrInteractiveEdge[0].collision.bCovered);
    TriangleEdgeIntersection pierce;
    pierce.uiEdge = 3;
    ee.arrInteractiveTriangle[0].arrIntersection.push_back(pierce);
    IntersectionPath path;
    path.push_back({0, 0});
    path.push_back({7, 0}); // a stale item is passed over
    ee.arrIntersectionPath.push_back(path);
    ee.MarkCoveredCollisions();
    EXPECT_TRUE(ee.arrInteractiveEdge[0].collision.bCovered);
}

namespace {

// An n × n sheet crumpled by a fixed pseudo-random motion: many vertices
// and edges pass through each other, so impacts conflict.
void BuildCrumple(InteractiveMesh& mesh, int threads, uint32_t n = 16)
{
    std::vector<vec3> start, end;
    uint32_t seed = 12345;
    auto next = [&]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) - 0.5f;
    };
    for (uint32_t j = 0; j <= n; ++j)
        for (uint32_t i = 0; i <= n; ++i) {
            // Not flat: edges of a flat sheet are all coplanar at the start.
            const vec3 p(static_cast<float>(i) * 10.0f, static_cast<float>(j) * 10.0f, next() * 10.0f);
            start.push_back(p);
            end.push_back(p + vec3(next() * 40.0f, next() * 40.0f, next() * 40.0f));
        }
    std::vector<uint32_t> indices;
    for (uint32_t j = 0; j < n; ++j)
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t a = j * (n + 1) + i;
            indices.insert(indices.end(), {a, a + 1, a + n + 2, a, a + n + 2, a + n + 1});
        }
    BuildMoving(mesh, start, end, indices, threads);
}

} // namespace

// The listing marking reads only the records the passes just before it gave
// an impact. With impacts that displace each other, it lists exactly the
// records with an impact and marks them as the walk over every record does;
// with a pass that did not run since, it walks that kind's records again.
TEST(ContinuousCollision, ListingMarkingMatchesTheWalk)
{
    for (int threads : {1, 4}) {
        InteractiveMesh walked, listed;
        for (InteractiveMesh* mesh : {&walked, &listed}) {
            BuildCrumple(*mesh, threads);
            DetectVertexTriangle(*mesh);
            DetectEdgeEdge(*mesh);
            // Every third impact is already accounted for by a proximity in intersection.
            for (uint32_t i = 0; i < mesh->uiVertexCount; i += 3) {
                VertexTriangleProximity near;
                near.uiTriangle = mesh->arrInteractiveVertex[i].collision.uiTriangle;
                near.bInIntersection = true;
                mesh->arrInteractiveVertex[i].arrTriangleProximity.push_back(near);
            }
            for (uint32_t e = 0; e < mesh->uiEdgeCount; e += 3) {
                EdgeEdgeProximity near;
                near.uiEdge = mesh->arrInteractiveEdge[e].collision.uiEdge;
                near.bInIntersection = true;
                mesh->arrInteractiveEdge[e].arrEdgeProximity.push_back(near);
            }
        }
        walked.MarkCoveredCollisions();
        InteractiveMesh::ImpactedRecords impacted;
        listed.MarkCoveredCollisions(impacted);
        std::vector<uint32_t> vertices, edges, triangles;
        for (uint32_t i = 0; i < walked.uiVertexCount; ++i) {
            const VertexTriangleCollision& c = walked.arrInteractiveVertex[i].collision;
            if (c.fTime <= 1.0f)
                vertices.push_back(i);
            EXPECT_EQ(listed.arrInteractiveVertex[i].collision.bCovered, c.fTime <= 1.0f && c.bCovered) << i;
        }
        for (uint32_t e = 0; e < walked.uiEdgeCount; ++e) {
            const EdgeEdgeCollision& c = walked.arrInteractiveEdge[e].collision;
            if (c.fTime <= 1.0f)
                edges.push_back(e);
            EXPECT_EQ(listed.arrInteractiveEdge[e].collision.bCovered, c.fTime <= 1.0f && c.bCovered) << e;
        }
        for (uint32_t t = 0; t < walked.uiTriangleCount; ++t) {
            if (walked.arrInteractiveTriangle[t].collision.fTime <= 1.0f)
                triangles.push_back(t);
        }
        EXPECT_GT(vertices.size(), 10u);
        EXPECT_GT(edges.size(), 10u);
        EXPECT_EQ(impacted.arrVertex, vertices) << threads;
        EXPECT_EQ(impacted.arrEdge, edges) << threads;
        EXPECT_EQ(impacted.arrTriangle, triangles) << threads;

        // An impact set by other code after a marking, with no pass since,
        // is found by the walk.
        uint32_t edge = 0, vertex = 0;
        while (std::binary_search(edges.begin(), edges.end(), edge))
            ++edge;
        while (std::binary_search(vertices.begin(), vertices.end(), vertex))
            ++vertex;
        listed.arrInteractiveEdge[edge].collision.fTime = 0.25f;
        listed.arrInteractiveVertex[vertex].collision.fTime = 0.25f;
        listed.MarkCoveredCollisions(impacted);
        EXPECT_TRUE(std::binary_search(impacted.arrEdge.begin(), impacted.arrEdge.end(), edge));
        EXPECT_TRUE(std::binary_search(impacted.arrVertex.begin(), impacted.arrVertex.end(), vertex));
    }
}

TEST(ContinuousCollision, RecordsAreTheSameAtOneAndEightThreads)
{
    InteractiveMesh one, eight;
    BuildCrumple(one, 1);
    BuildCrumple(eight, 8);
    // Vertices whose position is not finite take no part and stall nothing.
    for (InteractiveMesh* mesh : {&one, &eight}) {
        mesh->arrPosition[0] = vec3(std::numeric_limits<float>::quiet_NaN(), 0, 0);
        mesh->arrPosition[1] = vec3(std::numeric_limits<float>::infinity(), 0, 0);
        DetectVertexTriangle(*mesh);
        DetectEdgeEdge(*mesh);
    }
    uint32_t vertexImpacts = 0, edgeImpacts = 0;
    for (uint32_t i = 0; i < one.uiVertexCount; ++i) {
        const VertexTriangleCollision& a = one.arrInteractiveVertex[i].collision;
        const VertexTriangleCollision& b = eight.arrInteractiveVertex[i].collision;
        ASSERT_EQ(a.fTime, b.fTime) << "vertex " << i;
        if (a.fTime < kNoImpactTime) {
            ++vertexImpacts;
            EXPECT_EQ(a.uiTriangle, b.uiTriangle);
            EXPECT_EQ(a.fWeight[1], b.fWeight[1]);
            EXPECT_EQ(a.vNormal.z, b.vNormal.z);
            EXPECT_EQ(a.bFrontSide, b.bFrontSide);
        }
    }
    for (uint32_t t = 0; t < one.uiTriangleCount; ++t) {
        ASSERT_EQ(one.arrInteractiveTriangle[t].collision.fTime, eight.arrInteractiveTriangle[t].collision.fTime);
        if (one.arrInteractiveTriangle[t].collision.fTime < kNoImpactTime) {
            EXPECT_EQ(one.arrInteractiveTriangle[t].collision.uiVertex,
                      eight.arrInteractiveTriangle[t].collision.uiVertex);
        }
    }
    for (uint32_t e = 0; e < one.uiEdgeCount; ++e) {
        const EdgeEdgeCollision& a = one.arrInteractiveEdge[e].collision;
        const EdgeEdgeCollision& b = eight.arrInteractiveEdge[e].collision;
        ASSERT_EQ(a.fTime, b.fTime) << "edge " << e;
        if (a.fTime < kNoImpactTime) {
            ++edgeImpacts;
            EXPECT_EQ(a.uiEdge, b.uiEdge);
            EXPECT_EQ(a.fParam0, b.fParam0);
        }
    }
    // The crumple does produce impacts of both kinds.
    EXPECT_GT(vertexImpacts, 10u);
    EXPECT_GT(edgeImpacts, 10u);
    // Every vertex or triangle keeps at most one partner, and partners agree.
    for (uint32_t i = 0; i < one.uiVertexCount; ++i) {
        const VertexTriangleCollision& a = one.arrInteractiveVertex[i].collision;
        if (a.fTime < kNoImpactTime) {
            EXPECT_EQ(one.arrInteractiveTriangle[a.uiTriangle].collision.uiVertex, i);
            EXPECT_EQ(one.arrInteractiveTriangle[a.uiTriangle].collision.fTime, a.fTime);
        }
    }
}

namespace {

void ExpectSameGrid(const Voxel& expected, const Voxel& actual, int threads)
{
    ASSERT_EQ(expected.GetBucketCount(), actual.GetBucketCount());
    EXPECT_EQ(expected.GetKind(), actual.GetKind()) << threads << " threads";
    EXPECT_EQ(expected.GetOrigin().x, actual.GetOrigin().x) << threads << " threads";
    EXPECT_EQ(expected.GetOrigin().y, actual.GetOrigin().y) << threads << " threads";
    EXPECT_EQ(expected.GetOrigin().z, actual.GetOrigin().z) << threads << " threads";
    for (uint32_t j = 0; j < expected.GetBucketCount(); ++j) {
        const std::vector<uint32_t> a(expected.GetBucket(j), expected.GetBucket(j) + expected.GetBucketSize(j));
        const std::vector<uint32_t> b(actual.GetBucket(j), actual.GetBucket(j) + actual.GetBucketSize(j));
        ASSERT_EQ(a, b) << "bucket " << j << ", " << threads << " threads";
    }
}

} // namespace

// The grids fill from boxes, keep bytes and an origin that one pass over the
// elements makes (in chunks, several of them here): at any thread count
// they are the grids a plain fill from the records' swept boxes gives, with
// elements whose box is not finite, and a collapsed edge, left out.
TEST(ContinuousCollision, GridsAreThoseOfAPlainFillAtAnyThreadCount)
{
    const auto build = [](InteractiveMesh& mesh, int threads) {
        BuildCrumple(mesh, threads, 40);
        mesh.arrPosition[7] = vec3(0, std::numeric_limits<float>::infinity(), 0);
        // Edge (0, 1) ends with no length; its ends still move.
        mesh.arrPosition[1] = mesh.arrPosition[0];
    };
    InteractiveMesh plain;
    build(plain, 1);
    ASSERT_GT(plain.uiEdgeCount, 4096u);
    float mean = 0.0f;
    plain.ComputeSweptEdgeBoxes(0.1f, mean);
    std::vector<uint8_t> keep(plain.uiEdgeCount);
    uint32_t left = 0;
    for (uint32_t e = 0; e < plain.uiEdgeCount; ++e) {
        const InteractiveEdge& edge = plain.arrInteractiveEdge[e];
        keep[e] = Voxel::IsFiniteBox(edge.vBoxMin, edge.vBoxMax) &&
                  Vec3Length(plain.arrPosition[edge.uiVertex1] - plain.arrPosition[edge.uiVertex0]) >= 1e-5f;
        left += keep[e] == 0;
    }
    // The edges at vertex 7 and edge (0, 1).
    EXPECT_GE(left, 3u);
    plain.ComputeSweptVertexBoxes(0.1f);
    std::vector<uint8_t> finite(plain.uiVertexCount);
    for (uint32_t i = 0; i < plain.uiVertexCount; ++i) {
        const InteractiveVertex& v = plain.arrInteractiveVertex[i];
        finite[i] = Voxel::IsFiniteBox(v.vBoxMin, v.vBoxMax);
    }
    EXPECT_EQ(finite[7], 0);

    float edgeCell = 0.0f, vertexCell = 0.0f;
    for (int threads : {1, 3, 8}) {
        InteractiveMesh mesh;
        build(mesh, threads);
        mesh.BuildEdgeCollisionGrid();
        mesh.BuildCollisionGrid(0);
        if (threads == 1) {
            edgeCell = mesh.edgeCollisionGrid.GetCellSize();
            vertexCell = mesh.vertexCollisionGrid.GetCellSize();
            EXPECT_TRUE(std::isfinite(edgeCell) && edgeCell > 0.0f);
        }
        EXPECT_EQ(mesh.edgeCollisionGrid.GetCellSize(), edgeCell) << threads << " threads";
        EXPECT_EQ(mesh.vertexCollisionGrid.GetCellSize(), vertexCell) << threads << " threads";

        Voxel edges = mesh.edgeCollisionGrid;
        edges.SetCellSize(edgeCell);
        edges.InsertEdges(plain.uiEdgeCount, plain.arrInteractiveEdge, keep);
        ExpectSameGrid(edges, mesh.edgeCollisionGrid, threads);
        Voxel vertices = mesh.vertexCollisionGrid;
        vertices.SetCellSize(vertexCell);
        vertices.InsertVertices(plain.uiVertexCount, plain.arrInteractiveVertex, finite);
        ExpectSameGrid(vertices, mesh.vertexCollisionGrid, threads);
    }
}
