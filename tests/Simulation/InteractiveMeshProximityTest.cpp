#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "Simulation/Base/SpaceGeometry.h"
#include "Simulation/InteractiveMesh.h"

using namespace Quilvane;

namespace {

struct Geometry {
    std::vector<float> xyz;
    std::vector<uint32_t> indices;

    uint32_t Add(const vec3& p)
    {
        xyz.insert(xyz.end(), {p.x, p.y, p.z});
        return static_cast<uint32_t>(xyz.size() / 3 - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // A triangle of three new vertices, numbered in this order.
    void Triangle(const vec3& a, const vec3& b, const vec3& c)
    {
        const uint32_t first = Add(a);
        Add(b);
        Add(c);
        Triangle(first, first + 1, first + 2);
    }
    // A grid of nx × ny cells over [x0, x0 + nx·h] × [y0, y0 + ny·h] with
    // z from the height function, two triangles per cell.
    template <class Height>
    void Sheet(float x0, float y0, float h, int nx, int ny, Height height)
    {
        const uint32_t first = static_cast<uint32_t>(xyz.size() / 3);
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                const float x = x0 + h * i, y = y0 + h * j;
                Add(vec3(x, y, height(x, y)));
            }
        auto at = [&](int i, int j) { return first + static_cast<uint32_t>(j * (nx + 1) + i); };
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                Triangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
                Triangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
            }
    }
    void Build(InteractiveMesh& mesh, int threads = 1) const
    {
        mesh.InitialiseGeometry(static_cast<uint32_t>(xyz.size() / 3), xyz.data(), 3,
                                static_cast<uint32_t>(indices.size() / 3), indices.data(), threads);
    }
};

void RunProximity(InteractiveMesh& mesh, bool vt = true, bool ee = true, bool crossing = true)
{
    mesh.AllocateProximityGrid();
    ASSERT_TRUE(mesh.UpdateProximityGrid());
    mesh.DetectProximities(mesh, vt, ee, crossing);
}

// A flat sheet 100 mm wide and a smaller sheet under it whose dome pokes
// through it: the two meet along one closed curve of radius about 30 mm.
Geometry CrossedSheets()
{
    Geometry g;
    g.Sheet(0.37f, 0.41f, 10.0f, 10, 10, [](float, float) { return 0.011f; });
    g.Sheet(10.0f, 10.0f, 5.0f, 16, 16, [](float x, float y) {
        const float r2 = (x - 50.0f) * (x - 50.0f) + (y - 50.0f) * (y - 50.0f);
        return 15.0f - r2 / 60.0f;
    });
    return g;
}

// Every record of every list, as plain numbers, for exact comparison.
std::vector<float> Flatten(const InteractiveMesh& mesh)
{
    std::vector<float> out;
    auto bits = [&](uint32_t u) { out.push_back(static_cast<float>(u)); };
    for (const InteractiveVertex& v : mesh.arrInteractiveVertex) {
        bits(static_cast<uint32_t>(v.arrTriangleProximity.size()));
        for (const VertexTriangleProximity& r : v.arrTriangleProximity)
            out.insert(out.end(), {static_cast<float>(r.uiTriangle), r.fWeight[0], r.fWeight[1], r.fWeight[2],
                                   r.fDistance, r.fThickness, r.vNormal.x, r.vNormal.y, r.vNormal.z,
                                   static_cast<float>(r.bInIntersection), static_cast<float>(r.bEnabled)});
    }
    for (const InteractiveEdge& e : mesh.arrInteractiveEdge) {
        bits(static_cast<uint32_t>(e.arrEdgeProximity.size()));
        for (const EdgeEdgeProximity& r : e.arrEdgeProximity)
            out.insert(out.end(), {static_cast<float>(r.uiEdge), r.fParam0, r.fParam1, r.vNormal.x, r.vNormal.y,
                                   r.vNormal.z, r.fDistance, r.fThickness, static_cast<float>(r.bInIntersection),
                                   static_cast<float>(r.bEnabled)});
    }
    for (const InteractiveTriangle& t : mesh.arrInteractiveTriangle) {
        bits(static_cast<uint32_t>(t.arrIntersection.size()));
        for (const TriangleEdgeIntersection& r : t.arrIntersection)
            out.insert(out.end(), {static_cast<float>(r.uiEdge), r.fWeight[0], r.fWeight[1], r.fWeight[2], r.fEdgeParam,
                                   r.vDirection.x, r.vDirection.y, r.vDirection.z, r.fStrength});
    }
    for (const IntersectionPath& p : mesh.arrIntersectionPath) {
        out.insert(out.end(), {static_cast<float>(p.size()), static_cast<float>(p.iEndType[0]),
                               static_cast<float>(p.iEndType[1])});
        for (const Intersection& m : p)
            out.insert(out.end(), {static_cast<float>(m.uiTriangle), static_cast<float>(m.uiIndex)});
    }
    return out;
}

// Distance of two segments by dense sampling of one and exact projection
// onto the other.
float BruteSegmentDistance(const vec3& p0, const vec3& p1, const vec3& q0, const vec3& q1)
{
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i <= 20000; ++i) {
        const vec3 p = p0 + (p1 - p0) * (static_cast<float>(i) / 20000.0f);
        float s = 0.0f;
        best = std::min(best, Vec3Length(p - ClosestPointOnSegment3D(q0, q1, p, s)));
    }
    return best;
}

} // namespace

TEST(ProximityGeometry, ClosestPointsOfSegmentsMatchBruteForce)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-10.0f, 10.0f);
    int found = 0;
    for (int trial = 0; trial < 200; ++trial) {
        const vec3 p0(coordinate(random), coordinate(random), coordinate(random));
        const vec3 p1(coordinate(random), coordinate(random), coordinate(random));
        const vec3 q0(coordinate(random), coordinate(random), coordinate(random));
        const vec3 q1(coordinate(random), coordinate(random), coordinate(random));
        float s = -1.0f, t = -1.0f, distance = -1.0f;
        vec3 direction;
        if (!ClosestPointsOfSegments(p0, p1, q0, q1, s, t, direction, distance))
            continue;
        ++found;
        ASSERT_GE(s, 0.0f);
        ASSERT_LE(s, 1.0f);
        ASSERT_GE(t, 0.0f);
        ASSERT_LE(t, 1.0f);
        EXPECT_NEAR(distance, BruteSegmentDistance(p0, p1, q0, q1), 2e-3f) << trial;
        const vec3 between = (p0 + (p1 - p0) * s) - (q0 + (q1 - q0) * t);
        EXPECT_NEAR(Vec3Length(between - direction * distance), 0.0f, 1e-3f);
    }
    EXPECT_GT(found, 20);
}

TEST(ProximityGeometry, ClosestPointsOfSegmentsRefusals)
{
    struct Case {
        const char* name;
        vec3 p0, p1, q0, q1;
    };
    const std::vector<Case> cases = {
        {"parallel", vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0), vec3(2, 1, 0)},
        {"short first", vec3(0, 0, 0), vec3(0.05f, 0, 0), vec3(0, 1, -1), vec3(0, 1, 1)},
        {"short second", vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0), vec3(0, 1, 0.09f)},
        {"beyond the end", vec3(0, 0, 0), vec3(1, 0, 0), vec3(2, 1, -1), vec3(2, 1, 1)},
    };
    for (const Case& c : cases) {
        float s, t, d;
        vec3 n;
        EXPECT_FALSE(ClosestPointsOfSegments(c.p0, c.p1, c.q0, c.q1, s, t, n, d)) << c.name;
    }
    float s, t, d;
    vec3 n;
    ASSERT_TRUE(ClosestPointsOfSegments(vec3(0, 0, 0), vec3(10, 0, 0), vec3(5, -3, 2), vec3(5, 7, 2), s, t, n, d));
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_FLOAT_EQ(t, 0.3f);
    EXPECT_FLOAT_EQ(d, 2.0f);
    EXPECT_FLOAT_EQ(n.z, -1.0f);
}

TEST(ProximityGeometry, IntersectSegmentTriangleTable)
{
    const vec3 x0(0, 0, 0), x1(10, 0, 0), x2(0, 10, 0), n(0, 0, 1);
    struct Case {
        const char* name;
        vec3 p, q;
        bool crosses;
        float w1, w2, t;
    };
    const std::vector<Case> cases = {
        {"through the inside", vec3(2, 3, -1), vec3(2, 3, 3), true, 0.2f, 0.3f, 0.25f},
        {"near corner 0", vec3(0.01f, 0.01f, 1), vec3(0.01f, 0.01f, -1), true, 0.001f, 0.001f, 0.5f},
        {"both above", vec3(2, 3, 1), vec3(2, 3, 3), false, 0, 0, 0},
        {"in the plane", vec3(1, 1, 0), vec3(3, 3, 0), false, 0, 0, 0},
        {"outside", vec3(8, 8, -1), vec3(8, 8, 1), false, 0, 0, 0},
        {"at its own end", vec3(2, 3, 0), vec3(2, 3, 3), false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        float w1 = -1, w2 = -1, t = -1;
        ASSERT_EQ(IntersectSegmentTriangle(x0, x1, x2, n, c.p, c.q, w1, w2, t), c.crosses) << c.name;
        if (c.crosses) {
            EXPECT_NEAR(w1, c.w1, 1e-5f) << c.name;
            EXPECT_NEAR(w2, c.w2, 1e-5f) << c.name;
            EXPECT_NEAR(t, c.t, 1e-5f) << c.name;
        }
    }
    float w1, w2, t;
    EXPECT_FALSE(
        IntersectSegmentTriangle(x0, vec3(0.05f, 0, 0), x2, n, vec3(0.01f, 1, -1), vec3(0.01f, 1, 1), w1, w2, t))
        << "a side from corner 0 shorter than 0.1";
}

namespace {

// Whether the projection of p onto the triangle moved to corner + s·normal
// lies in it for some s of a dense sampling of [−reach, reach].
bool SomeOffsetProjectsInside(const vec3* corner, const vec3* normal, const vec3& p, float reach)
{
    for (int i = 0; i <= 4000; ++i) {
        const float s = -reach + 2.0f * reach * static_cast<float>(i) / 4000.0f;
        float w1 = 0.0f, w2 = 0.0f;
        if (BarycentricInTriangle(corner[0] + normal[0] * s, corner[1] + normal[1] * s, corner[2] + normal[2] * s, p,
                                  w1, w2))
            return true;
    }
    return false;
}

} // namespace

TEST(ProximityGeometry, OffsetTriangleFilterTable)
{
    const vec3 x[3] = {vec3(500, 200, 100), vec3(510, 200, 100), vec3(500, 210, 100)};
    const vec3 up[3] = {vec3(0, 0, 1), vec3(0, 0, 1), vec3(0, 0, 1)};
    const vec3 bent[3] = {vec3(0, 0, 1), Vec3Normalized(vec3(0.6f, 0, 1)), Vec3Normalized(vec3(0, 0.6f, 1))};
    const vec3 sliver[3] = {vec3(500, 200, 100), vec3(510, 200, 100), vec3(520, 200.5f, 100)};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        const vec3* corner;
        const vec3* normal;
        vec3 point;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"beside the long side", x, up, vec3(508, 208, 101), true},
        {"beyond corner 1", x, up, vec3(517, 199, 99), true},
        {"above the inside", x, up, vec3(502, 203, 102), false},
        {"beside within the margin", x, up, vec3(505.2f, 205.2f, 100), false},
        {"bent normals sweep the moved triangle over it", x, bent, vec3(513, 201, 104), false},
        {"a sliver", sliver, up, vec3(510, 195, 100), false},
        {"a point that is not a number", x, up, vec3(nan, 208, 101), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProjectionStaysOutsideOffsetTriangle(c.corner, c.normal, c.point, 6.09), c.refused) << c.name;
        if (c.refused) {
            EXPECT_FALSE(SomeOffsetProjectsInside(c.corner, c.normal, c.point, 6.09f)) << c.name;
        }
    }
}

// Random triangles with tilted vertex normals and points around them: a
// refusal never hides an offset whose projection the test would accept.
TEST(ProximityGeometry, OffsetTriangleFilterNeverHidesAnInsideProjection)
{
    std::mt19937 random(20261219u);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int refused = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const vec3 origin(400.0f * unit(random), 400.0f * unit(random), 400.0f * unit(random));
        vec3 corner[3], normal[3];
        const vec3 n = Vec3Normalized(vec3(unit(random), unit(random), unit(random)));
        const float tilt = 0.4f * std::fabs(unit(random));
        for (int k = 0; k < 3; ++k) {
            corner[k] = origin + vec3(12.0f * unit(random), 12.0f * unit(random), 12.0f * unit(random));
            normal[k] = Vec3Normalized(n + vec3(unit(random), unit(random), unit(random)) * tilt);
        }
        const vec3 p = origin + vec3(16.0f * unit(random), 16.0f * unit(random), 16.0f * unit(random));
        const float reach = 1.0f + 6.0f * std::fabs(unit(random));
        if (!ProjectionStaysOutsideOffsetTriangle(corner, normal, p, reach))
            continue;
        ++refused;
        ASSERT_FALSE(SomeOffsetProjectsInside(corner, normal, p, reach)) << "trial " << trial;
    }
    // The draw refuses a fair share: the property is exercised.
    EXPECT_GT(refused, 300);
}

// A large flat triangle and, above or below it, a small parallel one whose
// first corner is the vertex under test: the record against brute force
// (the plane distance, weights of the foot point).
TEST(InteractiveMeshProximity, VertexTriangleTableAgainstBruteForce)
{
    struct Case {
        const char* name;
        vec3 vertex;
        bool recorded;
        float distance; // the root search reports the lower end of a 0.1 bracket
        float normalZ;
    };
    const std::vector<Case> cases = {
        {"2 above", vec3(20, 30, 2), true, 2.0f, 1.0f},        {"2 below", vec3(20, 30, -2), true, 2.0f, -1.0f},
        {"0.5 above", vec3(50, 10, 0.5f), true, 0.5f, 1.0f},   {"beyond the band", vec3(20, 30, 3.2f), false, 0, 0},
        {"beside the triangle", vec3(90, 90, 1), false, 0, 0},
    };
    for (const Case& c : cases) {
        Geometry g;
        g.Add(vec3(0, 0, 0));
        g.Add(vec3(100, 0, 0));
        g.Add(vec3(0, 100, 0));
        g.Triangle(0, 1, 2);
        const uint32_t v = g.Add(c.vertex);
        g.Add(c.vertex + vec3(0.0f, -5.0f, 0.0f));
        g.Add(c.vertex + vec3(-5.0f, -5.0f, 0.0f));
        g.Triangle(v, v + 1, v + 2);
        InteractiveMesh mesh;
        g.Build(mesh);
        RunProximity(mesh, true, false, false);
        const std::vector<VertexTriangleProximity>& list = mesh.arrInteractiveVertex[v].arrTriangleProximity;
        if (!c.recorded) {
            EXPECT_TRUE(list.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(list.size(), 1u) << c.name;
        const VertexTriangleProximity& r = list[0];
        EXPECT_EQ(r.uiTriangle, 0u);
        EXPECT_NEAR(r.fDistance, c.distance, 0.1f) << c.name;
        EXPECT_FLOAT_EQ(r.fThickness, 3.0f);
        EXPECT_FLOAT_EQ(r.vNormal.z, c.normalZ) << c.name;
        EXPECT_NEAR(r.fWeight[1], c.vertex.x / 100.0f, 1e-3f) << c.name;
        EXPECT_NEAR(r.fWeight[2], c.vertex.y / 100.0f, 1e-3f) << c.name;
        EXPECT_TRUE(r.bEnabled);
        EXPECT_FALSE(r.bInIntersection);
    }
}

// Two crossing edges of two parallel triangles: the pair is recorded within
// reach and when neither edge's wing covers the direction; every record
// found agrees with brute force.
TEST(InteractiveMeshProximity, EdgeEdgeTable)
{
    struct Case {
        const char* name;
        float height;
        vec3 upperWing; // third corner of the upper triangle
        bool recorded;
    };
    const std::vector<Case> cases = {
        {"open wings, 2 apart", 2.0f, vec3(15, 2, 2), true},
        {"open wings, 3.1 apart", 3.1f, vec3(15, 2, 3.1f), false},
        {"upper wing hangs down over the lower edge", 2.0f, vec3(5.2f, 2, -8), false},
    };
    for (const Case& c : cases) {
        Geometry g;
        g.Triangle(vec3(0, 0, 0), vec3(10, 0, 0), vec3(5, -8, 0));
        g.Triangle(vec3(5, -3, c.height), vec3(5, 7, c.height), c.upperWing);
        InteractiveMesh mesh;
        g.Build(mesh);
        RunProximity(mesh, false, true, false);
        const uint32_t upper = mesh.arrInteractiveTriangle[1].uiEdge[0]; // (3, 4)
        const EdgeEdgeProximity* pair = nullptr;
        for (const EdgeEdgeProximity& r : mesh.arrInteractiveEdge[0].arrEdgeProximity)
            pair = r.uiEdge == upper ? &r : pair;
        EXPECT_EQ(pair != nullptr, c.recorded) << c.name;
        if (pair != nullptr) {
            EXPECT_FLOAT_EQ(pair->fParam0, 0.5f);
            EXPECT_FLOAT_EQ(pair->fParam1, 0.3f);
            EXPECT_FLOAT_EQ(pair->vNormal.z, -1.0f);
            EXPECT_FLOAT_EQ(pair->fThickness, 3.0f);
        }
        for (uint32_t e = 0; e < mesh.uiEdgeCount; ++e) {
            const InteractiveEdge& ge = mesh.arrInteractiveEdge[e];
            for (const EdgeEdgeProximity& r : ge.arrEdgeProximity) {
                const InteractiveEdge& he = mesh.arrInteractiveEdge[r.uiEdge];
                EXPECT_NEAR(r.fDistance,
                            BruteSegmentDistance(mesh.arrPosition[ge.uiVertex0], mesh.arrPosition[ge.uiVertex1],
                                                 mesh.arrPosition[he.uiVertex0], mesh.arrPosition[he.uiVertex1]),
                            1e-3f)
                    << c.name;
                EXPECT_LE(r.fDistance, 3.04f + 1e-5f);
                // Each pair is recorded once, on the edge of the lower triangle.
                EXPECT_LT(e, 3u);
                EXPECT_GE(r.uiEdge, 3u);
            }
        }
    }
}

TEST(InteractiveMeshProximity, NeighboursAndAppendedTrianglesAreSkipped)
{
    // Two triangles folded onto each other around their shared edge are
    // tested; laid open (normals agreeing) they are not.
    for (const bool folded : {true, false}) {
        Geometry g;
        g.Triangle(vec3(0, 0, 0), vec3(10, 0, 0), vec3(5, 10, 0));
        g.Add(vec3(5, 6, 1));
        // Wound against the first triangle the two normals oppose (folded).
        if (folded)
            g.Triangle(1, 0, 3);
        else
            g.Triangle(0, 1, 3);
        InteractiveMesh mesh;
        g.Build(mesh);
        RunProximity(mesh, true, false, false);
        EXPECT_EQ(!mesh.arrInteractiveVertex[3].arrTriangleProximity.empty(), folded);
    }
    Geometry g;
    g.Triangle(vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 10, 0));
    g.Triangle(vec3(1, 1, 1), vec3(4, 1, 1), vec3(1, 4, 1));
    InteractiveMesh mesh;
    g.Build(mesh);
    mesh.uiInteractiveTriangleCount = 0;
    RunProximity(mesh);
    for (const InteractiveVertex& v : mesh.arrInteractiveVertex)
        EXPECT_TRUE(v.arrTriangleProximity.empty());
}

TEST(InteractiveMeshProximity, CrossedSheetsGiveClosedPathAndLabelledRegion)
{
    InteractiveMesh mesh;
    CrossedSheets().Build(mesh, 4);
    RunProximity(mesh);

    ASSERT_GE(mesh.arrIntersectionPath.size(), 2u);
    const IntersectionPath& a = mesh.arrIntersectionPath[0];
    const IntersectionPath& b = mesh.arrIntersectionPath[1];
    EXPECT_EQ(mesh.arrIntersectionPath.size(), 2u);
    EXPECT_EQ(a.iEndType[0], 0);
    EXPECT_EQ(b.iEndType[0], 0);
    EXPECT_GE(a.size(), 3u);
    EXPECT_GE(b.size(), 3u);
    // The two sheets' crossings are split between the paths: one sheet's
    // triangles each.
    const uint32_t flatTriangles = 200;
    const bool aOnFlat = a[0].uiTriangle < flatTriangles;
    for (const Intersection& m : a)
        EXPECT_EQ(m.uiTriangle < flatTriangles, aOnFlat);
    for (const Intersection& m : b)
        EXPECT_NE(m.uiTriangle < flatTriangles, aOnFlat);
    size_t records = 0;
    for (const InteractiveTriangle& t : mesh.arrInteractiveTriangle) {
        records += t.arrIntersection.size();
        for (const TriangleEdgeIntersection& r : t.arrIntersection) {
            EXPECT_FLOAT_EQ(r.fStrength, 5.0f);
            EXPECT_NEAR(Vec3Length(r.vDirection), 1.0f, 1e-5f);
        }
    }
    EXPECT_EQ(records, a.size() + b.size());
    // One direction per path after averaging.
    for (const IntersectionPath* p : {&a, &b}) {
        const vec3 first = mesh.arrInteractiveTriangle[(*p)[0].uiTriangle].arrIntersection[(*p)[0].uiIndex].vDirection;
        for (const Intersection& m : *p) {
            const vec3 d = mesh.arrInteractiveTriangle[m.uiTriangle].arrIntersection[m.uiIndex].vDirection;
            EXPECT_TRUE(d.x == first.x && d.y == first.y && d.z == first.z);
        }
    }
    // Proximities between the two sheets inside the curve are labelled, and
    // only those near the curve's disc.
    int labelled = 0;
    for (uint32_t v = 0; v < mesh.uiVertexCount; ++v) {
        for (const VertexTriangleProximity& r : mesh.arrInteractiveVertex[v].arrTriangleProximity) {
            if (!r.bInIntersection)
                continue;
            ++labelled;
            const vec3& x = mesh.arrPosition[v];
            EXPECT_LT(std::hypot(x.x - 50.0f, x.y - 50.0f), 40.0f);
        }
    }
    EXPECT_GT(labelled, 0);
    // Edge-edge proximities between a crossing edge and the sides of the
    // triangle it pierces are switched off.
    for (const IntersectionPath& p : mesh.arrIntersectionPath)
        for (const Intersection& m : p) {
            const InteractiveTriangle& t = mesh.arrInteractiveTriangle[m.uiTriangle];
            const uint32_t c = t.arrIntersection[m.uiIndex].uiEdge;
            for (uint32_t side : t.uiEdge)
                for (const EdgeEdgeProximity& r : mesh.arrInteractiveEdge[side].arrEdgeProximity)
                    EXPECT_FALSE(r.uiEdge == c && r.bEnabled);
        }
}

TEST(InteractiveMeshProximity, PostStepSearchFindsTheSameCrossings)
{
    InteractiveMesh proximity;
    CrossedSheets().Build(proximity);
    RunProximity(proximity, false, false, true);

    InteractiveMesh search;
    CrossedSheets().Build(search);
    search.BuildIntersectionGrid(Voxel::KindEdges);
    ASSERT_TRUE(search.DetectIntersections(search));

    auto crossings = [](const InteractiveMesh& mesh) {
        std::set<std::tuple<uint32_t, uint32_t, float, float>> out;
        for (uint32_t t = 0; t < mesh.uiTriangleCount; ++t)
            for (const TriangleEdgeIntersection& r : mesh.arrInteractiveTriangle[t].arrIntersection)
                out.insert({t, r.uiEdge, r.fWeight[1], r.fEdgeParam});
        return out;
    };
    EXPECT_FALSE(crossings(search).empty());
    EXPECT_EQ(crossings(search), crossings(proximity));
    ASSERT_EQ(search.arrIntersectionPath.size(), 2u);
    EXPECT_EQ(search.arrIntersectionPath[0].iEndType[0], 0);

    // The same search with a grid of triangles and the edges searched.
    InteractiveMesh swapped;
    CrossedSheets().Build(swapped);
    swapped.BuildIntersectionGrid(Voxel::KindTriangles);
    ASSERT_TRUE(swapped.DetectIntersections(swapped));
    EXPECT_EQ(crossings(swapped), crossings(proximity));
}

// With one bucket holding every triangle the walk meets every pair: the
// records of the hashed grid (and of a few buckets mixing far cells) must be
// those, at any thread count.
TEST(InteractiveMeshProximity, HashedGridFindsWhatOneBucketFinds)
{
    Geometry g = CrossedSheets();
    g.Sheet(0.0f, 120.0f, 3.0f, 24, 12,
            [](float x, float y) { return 2.5f * std::sin(0.9f * x) * std::cos(0.7f * y); });
    // Triangles in a scattered order too, so that consecutive ones lie apart.
    std::vector<uint32_t> order(g.indices.size() / 3);
    for (uint32_t t = 0; t < order.size(); ++t)
        order[t] = t;
    std::shuffle(order.begin(), order.end(), std::mt19937(7u));
    Geometry scattered = g;
    scattered.indices.clear();
    for (const uint32_t t : order)
        scattered.Triangle(g.indices[3 * t], g.indices[3 * t + 1], g.indices[3 * t + 2]);
    for (const Geometry* geometry : {&g, &scattered}) {
        const auto records = [&](int buckets, int threads) {
            InteractiveMesh mesh;
            geometry->Build(mesh, threads);
            if (buckets == 0)
                mesh.AllocateProximityGrid();
            else
                mesh.triangleProximityGrid.Init(buckets, 20);
            EXPECT_TRUE(mesh.RunProximityPass(mesh, true, true, true));
            return Flatten(mesh);
        };
        const std::vector<float> reference = records(1, 1);
        EXPECT_GT(reference.size(), 1000u);
        // 0: the grid's own allocation.
        for (const auto& [buckets, threads] :
             {std::pair{0, 1}, std::pair{0, 2}, std::pair{0, 4}, std::pair{5, 3}, std::pair{1, 4}}) {
            const std::vector<float> flat = records(buckets, threads);
            ASSERT_EQ(flat.size(), reference.size()) << buckets << " buckets, " << threads << " threads";
            EXPECT_EQ(std::memcmp(flat.data(), reference.data(), flat.size() * sizeof(float)), 0)
                << buckets << " buckets, " << threads << " threads";
        }
    }
}

namespace {

// The first n triangles of g and only the vertices they use, renumbered in
// the order met.
Geometry FirstTriangles(const Geometry& g, size_t n)
{
    Geometry out;
    std::vector<uint32_t> renumbered(g.xyz.size() / 3, UINT32_MAX);
    for (size_t k = 0; k < 3 * n; ++k) {
        uint32_t& v = renumbered[g.indices[k]];
        if (v == UINT32_MAX) {
            const float* p = &g.xyz[3 * static_cast<size_t>(g.indices[k])];
            v = out.Add(vec3(p[0], p[1], p[2]));
        }
        out.indices.push_back(v);
    }
    return out;
}

} // namespace

// Two consecutive triangles walk the grid together: the records must be
// those of each triangle walking alone, also where a run ends with one
// member (an odd count in the last run of 256) or the mesh is one triangle.
TEST(InteractiveMeshProximity, PairedWalkFindsWhatSingleWalkFinds)
{
    // Two wavy sheets a millimetre apart, the upper one half a cell aside,
    // their triangles taken in turn, so that the first n of them hold both.
    Geometry lower, upper;
    const auto wave = [](float x, float y) { return 0.8f * std::sin(0.4f * x) * std::cos(0.3f * y); };
    lower.Sheet(0.0f, 0.0f, 4.0f, 12, 12, wave);
    upper.Sheet(2.0f, 2.0f, 4.0f, 12, 12, [&](float x, float y) { return wave(x, y) + 1.0f; });
    Geometry both = lower;
    both.indices.clear();
    const uint32_t shift = static_cast<uint32_t>(lower.xyz.size() / 3);
    both.xyz.insert(both.xyz.end(), upper.xyz.begin(), upper.xyz.end());
    for (size_t t = 0; t < lower.indices.size() / 3; ++t) {
        both.Triangle(lower.indices[3 * t], lower.indices[3 * t + 1], lower.indices[3 * t + 2]);
        both.Triangle(upper.indices[3 * t] + shift, upper.indices[3 * t + 1] + shift, upper.indices[3 * t + 2] + shift);
    }
    for (const size_t n : {1u, 3u, 255u, 257u, 513u}) {
        const Geometry g = FirstTriangles(both, n);
        for (const int threads : {1, 3}) {
            SCOPED_TRACE(testing::Message() << n << " triangles, " << threads << " threads");
            const auto records = [&](bool paired) {
                InteractiveMesh mesh;
                g.Build(mesh, threads);
                mesh.bPairedProximityWalk = paired;
                mesh.AllocateProximityGrid();
                EXPECT_TRUE(mesh.RunProximityPass(mesh, true, true, true));
                return Flatten(mesh);
            };
            const std::vector<float> single = records(false), paired = records(true);
            ASSERT_EQ(paired.size(), single.size());
            EXPECT_EQ(std::memcmp(paired.data(), single.data(), single.size() * sizeof(float)), 0);
            // Beyond the list lengths, records of pairs across the sheets.
            if (n > 1) {
                EXPECT_GT(single.size(), g.xyz.size() / 3 + 4 * n);
            }
        }
    }
}

TEST(InteractiveMeshProximity, RecordsIdenticalAtOneAndEightThreads)
{
    // The crossed sheets and a crumpled sheet folded onto itself.
    Geometry g = CrossedSheets();
    g.Sheet(0.0f, 120.0f, 3.0f, 24, 12,
            [](float x, float y) { return 2.5f * std::sin(0.9f * x) * std::cos(0.7f * y); });
    std::vector<float> reference;
    for (const int threads : {1, 8, 3}) {
        InteractiveMesh mesh;
        g.Build(mesh, threads);
        RunProximity(mesh);
        const std::vector<float> flat = Flatten(mesh);
        if (reference.empty()) {
            reference = flat;
            continue;
        }
        ASSERT_EQ(flat.size(), reference.size()) << threads;
        EXPECT_EQ(std::memcmp(flat.data(), reference.data(), flat.size() * sizeof(float)), 0) << threads;
    }
    EXPECT_GT(reference.size(), 1000u);
}

namespace {

// Everything the pass leaves behind besides the lists: the element boxes,
// the triangle marks, the grid's cell size, origin and buckets.
std::vector<float> FlattenBoxesAndGrid(const InteractiveMesh& mesh)
{
    std::vector<float> out;
    auto box = [&](const vec3& lo, const vec3& hi) { out.insert(out.end(), {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z}); };
    for (const InteractiveVertex& v : mesh.arrInteractiveVertex)
        box(v.vBoxMin, v.vBoxMax);
    for (const InteractiveEdge& e : mesh.arrInteractiveEdge)
        box(e.vBoxMin, e.vBoxMax);
    for (const InteractiveTriangle& t : mesh.arrInteractiveTriangle) {
        box(t.vBoxMin, t.vBoxMax);
        out.push_back(static_cast<float>(t.iMark));
    }
    const Voxel& grid = mesh.triangleProximityGrid;
    out.insert(out.end(), {grid.GetCellSize(), grid.GetOrigin().x, grid.GetOrigin().y, grid.GetOrigin().z,
                           static_cast<float>(grid.GetKind())});
    for (uint32_t j = 0; j < grid.GetBucketCount(); ++j)
        for (uint32_t k = 0; k < grid.GetBucketSize(j); ++k)
            out.push_back(static_cast<float>(grid.GetBucket(j)[k]));
    return out;
}

} // namespace

// The solver's single pass builds the boxes while it packs the elements: it
// leaves the records, boxes, marks and grid of the grid update followed by
// the detection, for every switch setting, at any thread count, and refuses
// positions that are not numbers as the grid update does.
TEST(InteractiveMeshProximity, SinglePassMatchesGridUpdateThenDetection)
{
    Geometry g = CrossedSheets();
    g.Sheet(0.0f, 120.0f, 3.0f, 24, 12,
            [](float x, float y) { return 2.5f * std::sin(0.9f * x) * std::cos(0.7f * y); });
    struct Case {
        bool vt, ee, crossing, notANumber;
        int threads;
    };
    for (const Case c :
         {Case{true, true, true, false, 1}, Case{true, true, true, false, 3}, Case{true, false, false, false, 2},
          Case{false, true, true, false, 1}, Case{false, false, false, false, 1}, Case{true, true, true, true, 1}}) {
        SCOPED_TRACE(testing::Message() << c.vt << c.ee << c.crossing << " NaN " << c.notANumber << " threads "
                                        << c.threads);
        InteractiveMesh two, one;
        g.Build(two, c.threads);
        g.Build(one, c.threads);
        for (InteractiveMesh* mesh : {&two, &one}) {
            mesh->AllocateProximityGrid();
            // Records of an earlier pass, and moved positions, for this one
            // to replace.
            RunProximity(*mesh);
            for (uint32_t v = 121; v < mesh->uiVertexCount; ++v)
                mesh->arrPosition[v].z += 0.7f;
            mesh->arrInteractiveTriangle[5].iMark = 9;
            if (c.notANumber)
                mesh->arrPosition[7].x = std::numeric_limits<float>::quiet_NaN();
            mesh->UpdateNormals();
        }
        const bool updated = two.UpdateProximityGrid();
        if (updated)
            two.DetectProximities(two, c.vt, c.ee, c.crossing);
        EXPECT_EQ(one.RunProximityPass(one, c.vt, c.ee, c.crossing), updated);
        EXPECT_EQ(updated, !c.notANumber);
        const std::vector<float> records = Flatten(two), state = FlattenBoxesAndGrid(two);
        ASSERT_EQ(Flatten(one).size(), records.size());
        EXPECT_EQ(std::memcmp(Flatten(one).data(), records.data(), records.size() * sizeof(float)), 0);
        ASSERT_EQ(FlattenBoxesAndGrid(one).size(), state.size());
        // Bit for bit: NaN boxes compare by their bytes.
        EXPECT_EQ(std::memcmp(FlattenBoxesAndGrid(one).data(), state.data(), state.size() * sizeof(float)), 0);
        if (c.vt && !c.notANumber) {
            EXPECT_GT(records.size(), 2000u);
        }
    }
}

// A second pass over the same positions gives the same lists, whatever an
// earlier search left in them; once the sheets part, a pass leaves no record
// and no path behind.
TEST(InteractiveMeshProximity, RepeatedPassesReplaceEveryList)
{
    InteractiveMesh mesh;
    CrossedSheets().Build(mesh, 3);
    RunProximity(mesh);
    const std::vector<float> first = Flatten(mesh);
    ASSERT_EQ(mesh.arrIntersectionPath.size(), 2u);

    // A stale crossing in a triangle the pass finds nothing for.
    mesh.arrInteractiveTriangle[0].arrIntersection.push_back(TriangleEdgeIntersection());
    RunProximity(mesh);
    const std::vector<float> second = Flatten(mesh);
    ASSERT_EQ(second.size(), first.size());
    EXPECT_EQ(std::memcmp(second.data(), first.data(), first.size() * sizeof(float)), 0);

    const uint32_t flatVertices = 121;
    for (uint32_t v = flatVertices; v < mesh.uiVertexCount; ++v)
        mesh.arrPosition[v].z -= 100.0f;
    RunProximity(mesh);
    EXPECT_TRUE(mesh.arrIntersectionPath.empty());
    for (const InteractiveVertex& v : mesh.arrInteractiveVertex)
        EXPECT_TRUE(v.arrTriangleProximity.empty());
    for (const InteractiveEdge& e : mesh.arrInteractiveEdge)
        EXPECT_TRUE(e.arrEdgeProximity.empty());
    for (const InteractiveTriangle& t : mesh.arrInteractiveTriangle)
        EXPECT_TRUE(t.arrIntersection.empty());
}

TEST(InteractiveMeshProximity, NonFinitePositionsAreRefused)
{
    InteractiveMesh mesh;
    CrossedSheets().Build(mesh);
    RunProximity(mesh);
    const std::vector<float> before = Flatten(mesh);
    ASSERT_FALSE(mesh.arrIntersectionPath.empty());

    mesh.arrPosition[7].y = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(mesh.UpdateProximityGrid());
    mesh.DetectProximities(mesh, true, true, true);
    EXPECT_FALSE(mesh.BuildIntersectionGrid(Voxel::KindEdges));
    EXPECT_EQ(mesh.intersectionGrid.GetKind(), Voxel::KindPoints);
    EXPECT_FALSE(mesh.DetectIntersections(mesh));
    const std::vector<float> after = Flatten(mesh);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(std::memcmp(after.data(), before.data(), after.size() * sizeof(float)), 0);

    // Huge but finite coordinates end in bounded time.
    mesh.arrPosition[7] = vec3(3e37f, -3e37f, 1e30f);
    mesh.UpdateNormals();
    EXPECT_TRUE(mesh.UpdateProximityGrid());
    mesh.DetectProximities(mesh, true, true, true);
}

TEST(InteractiveMeshProximity, SwitchesOffLeaveListsAlone)
{
    InteractiveMesh mesh;
    CrossedSheets().Build(mesh);
    RunProximity(mesh);
    const std::vector<float> before = Flatten(mesh);
    mesh.arrPosition[300].z += 50.0f;
    mesh.UpdateProximityGrid();
    mesh.DetectProximities(mesh, false, false, false);
    EXPECT_EQ(Flatten(mesh), before);
}

// The pass tells whether it tested and left every list empty (the solver's
// step then skips its walks over the lists): not after finding records, and
// not when it tested nothing (switches off, positions not numbers, or the
// grid update alone).
TEST(InteractiveMeshProximity, PassReportsListsLeftEmpty)
{
    InteractiveMesh mesh;
    CrossedSheets().Build(mesh, 2);
    mesh.AllocateProximityGrid();
    EXPECT_FALSE(mesh.ProximityPassLeftListsEmpty());
    EXPECT_TRUE(mesh.RunProximityPass(mesh, true, true, true));
    EXPECT_FALSE(mesh.ProximityPassLeftListsEmpty());

    // The sheets apart: each switch alone, and the two calls in turn.
    const uint32_t flatVertices = 121;
    for (uint32_t v = flatVertices; v < mesh.uiVertexCount; ++v)
        mesh.arrPosition[v].z -= 100.0f;
    mesh.UpdateNormals();
    for (const auto& [vt, ee, crossing] : {std::tuple{true, false, false}, std::tuple{false, true, false},
                                           std::tuple{false, false, true}, std::tuple{true, true, true}}) {
        EXPECT_TRUE(mesh.RunProximityPass(mesh, vt, ee, crossing));
        EXPECT_TRUE(mesh.ProximityPassLeftListsEmpty()) << vt << ee << crossing;
    }
    EXPECT_TRUE(mesh.UpdateProximityGrid());
    EXPECT_FALSE(mesh.ProximityPassLeftListsEmpty());
    mesh.DetectProximities(mesh, true, true, true);
    EXPECT_TRUE(mesh.ProximityPassLeftListsEmpty());

    EXPECT_TRUE(mesh.RunProximityPass(mesh, false, false, false));
    EXPECT_FALSE(mesh.ProximityPassLeftListsEmpty());
    mesh.arrPosition[7].x = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(mesh.RunProximityPass(mesh, true, true, true));
    EXPECT_FALSE(mesh.ProximityPassLeftListsEmpty());
}

namespace {

// Triangle 0 pierced by the edges of a lone triangle 1 (all border edges).
void TwoLoneTriangles(InteractiveMesh& mesh)
{
    Geometry g;
    g.Triangle(vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 10, 0));
    // Only its side (2, 2, −1)–(2, 2, 5) crosses triangle 0.
    g.Triangle(vec3(2, 2, -1), vec3(2, 2, 5), vec3(2, 60, 0.5f));
    g.Build(mesh);
}

} // namespace

TEST(IntersectionPaths, SingleBorderRecord)
{
    InteractiveMesh mesh;
    TwoLoneTriangles(mesh);
    TriangleEdgeIntersection record;
    record.uiEdge = mesh.arrInteractiveTriangle[1].uiEdge[0];
    record.vDirection = vec3(0, 1, 0);
    mesh.arrInteractiveTriangle[0].arrIntersection.push_back(record);
    mesh.TracePaths();
    ASSERT_EQ(mesh.arrIntersectionPath.size(), 2u);
    const IntersectionPath& a = mesh.arrIntersectionPath[0];
    const IntersectionPath& b = mesh.arrIntersectionPath[1];
    EXPECT_EQ(a.iEndType[0], 4);
    EXPECT_EQ(b.iEndType[0], 4);
    EXPECT_EQ(a.iEndType[1], 1);
    EXPECT_EQ(b.iEndType[1], 3);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_TRUE(b.empty());
    EXPECT_FLOAT_EQ(mesh.arrInteractiveTriangle[0].arrIntersection[0].fStrength, 25.0f);
}

TEST(IntersectionPaths, OpposedDirectionsAndStreaks)
{
    InteractiveMesh mesh;
    TwoLoneTriangles(mesh);
    IntersectionPath path;
    for (const vec3& d : {vec3(0, 1, 0), vec3(0, -1, 0)}) {
        TriangleEdgeIntersection record;
        record.vDirection = d;
        mesh.arrInteractiveTriangle[0].arrIntersection.push_back(record);
        path.push_back({0, static_cast<uint32_t>(path.size())});
    }
    mesh.arrIntersectionPath.push_back(path);
    mesh.AveragePathDirections();
    for (const TriangleEdgeIntersection& r : mesh.arrInteractiveTriangle[0].arrIntersection)
        EXPECT_TRUE(r.vDirection.x == 1.0f && r.vDirection.y == 0.0f && r.vDirection.z == 0.0f);

    for (int i = 0; i < 3; ++i)
        mesh.UpdateIntersectionStreaks();
    EXPECT_EQ(mesh.arrInteractiveTriangle[0].iIntersectionStreak, 4);
    EXPECT_EQ(mesh.arrInteractiveTriangle[1].iIntersectionStreak, 1);
    mesh.arrInteractiveTriangle[0].arrIntersection.clear();
    mesh.UpdateIntersectionStreaks();
    EXPECT_EQ(mesh.arrInteractiveTriangle[0].iIntersectionStreak, 1);
}

TEST(IntersectionPaths, CrossingDirectionAndStrengthOfOneWing)
{
    // Edge (2,2,-1)-(2,2,5) of the lone triangle pierces triangle 0 at
    // (2, 2, 0); its one wing lies in the plane x = 2 towards +y, so the
    // direction is the unit of w + k·N with w = (0, 1, 0), k = 0.
    InteractiveMesh mesh;
    TwoLoneTriangles(mesh);
    mesh.BuildIntersectionGrid(Voxel::KindEdges);
    ASSERT_TRUE(mesh.DetectIntersections(mesh));
    const std::vector<TriangleEdgeIntersection>& list = mesh.arrInteractiveTriangle[0].arrIntersection;
    ASSERT_EQ(list.size(), 1u);
    const TriangleEdgeIntersection& r = list[0];
    EXPECT_EQ(r.uiEdge, mesh.arrInteractiveTriangle[1].uiEdge[0]);
    EXPECT_NEAR(r.fEdgeParam, 1.0f / 6.0f, 1e-6f);
    EXPECT_NEAR(r.fWeight[0], 0.6f, 1e-6f);
    EXPECT_NEAR(r.fWeight[1], 0.2f, 1e-6f);
    EXPECT_NEAR(r.vDirection.y, 1.0f, 1e-6f);
    // A single record leaving through a border edge: strength 25 after
    // the path tracing.
    EXPECT_FLOAT_EQ(r.fStrength, 25.0f);
    // Triangle 0's side (10, 0, 0)–(0, 10, 0) pierces triangle 1; no side of
    // a triangle is ever recorded against the triangle itself.
    ASSERT_EQ(mesh.arrInteractiveTriangle[1].arrIntersection.size(), 1u);
    EXPECT_EQ(mesh.arrInteractiveTriangle[1].arrIntersection[0].uiEdge, mesh.arrInteractiveTriangle[0].uiEdge[1]);
}
