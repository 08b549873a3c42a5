#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Mesh/Triangulator.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::AddInner;
using QuilvanixTest::Rect;

namespace {

float SignedArea(const vec2& a, const vec2& b, const vec2& c)
{
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// Signed area of triangle t of the 2D mesh.
float TriangleArea(const Mesh2D& mesh, uint32_t t)
{
    return SignedArea(mesh.baRest[mesh.baTri[3 * t]], mesh.baRest[mesh.baTri[3 * t + 1]],
                      mesh.baRest[mesh.baTri[3 * t + 2]]);
}

double MeshArea(const Mesh2D& mesh)
{
    double area = 0.0;
    for (uint32_t t = 0; t < mesh.uiTriangleCount; ++t)
        area += TriangleArea(mesh, t);
    return area;
}

// Unordered vertex pairs of the mesh edges that only one triangle uses.
std::set<std::pair<uint32_t, uint32_t>> BorderEdges(const Mesh2D& mesh)
{
    std::map<std::pair<uint32_t, uint32_t>, int> uses;
    for (uint32_t t = 0; t < mesh.uiTriangleCount; ++t) {
        for (int k = 0; k < 3; ++k) {
            uint32_t a = mesh.baTri[3 * t + k];
            uint32_t b = mesh.baTri[3 * t + (k + 1) % 3];
            if (a > b)
                std::swap(a, b);
            ++uses[{a, b}];
        }
    }
    std::set<std::pair<uint32_t, uint32_t>> border;
    for (const auto& [edge, count] : uses) {
        if (count == 1)
            border.insert(edge);
    }
    return border;
}

// The input segments the shapes wrote, as unordered vertex pairs.
std::set<std::pair<uint32_t, uint32_t>> InputSegments(Pattern& pattern)
{
    std::vector<Shape2D*> shapes{&pattern};
    for (Shape2D* inner : pattern.listInnerShape)
        shapes.push_back(inner);
    std::set<std::pair<uint32_t, uint32_t>> out;
    for (Shape2D* shape : shapes) {
        for (const Segment* segment : shape->GetSegmentList()) {
            const std::vector<uint32_t>& indices = segment->GetMeshVertexIndices();
            for (size_t i = 1; i < indices.size(); ++i)
                out.insert({std::min(indices[i - 1], indices[i]), std::max(indices[i - 1], indices[i])});
        }
    }
    return out;
}

class PatternMeshingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto fabric = std::make_shared<Fabric>();
        Library::GetInstance()->AddFabric(fabric, false, false);
    }
};

// A 200 × 100 mm panel with a 40 × 30 mm hole, at each particle distance:
// the area bound holds, the hole stays empty, the mesh border is exactly
// the input segments (no point added on an outline), triangles turn
// counter-clockwise and the outline spacing never exceeds the distance.
TEST_F(PatternMeshingTest, RectangleWithHoleMeshesWithinTheAreaBound)
{
    for (float edge : {20.0f, 10.0f, 5.0f}) {
        SCOPED_TRACE(edge);
        Pattern pattern(Rect(0, 0, 200, 100));
        pattern.SetEdgeLength(edge);
        AddInner(pattern, Rect(60, 30, 100, 60), true);
        ASSERT_TRUE(pattern.IsOutlineValid(true, true));
        ASSERT_TRUE(pattern.Remesh(false, false));

        const float bound = std::sin(60.0f * 3.1415927f / 180.0f) * 0.5f * edge * edge;
        ASSERT_GT(pattern.uiTriangleCount, 0u);
        ASSERT_EQ(pattern.baRest.size(), pattern.uiVertexCount2D);
        double total = 0.0;
        for (uint32_t t = 0; t < pattern.uiTriangleCount; ++t) {
            const vec2 a = pattern.baRest[pattern.baTri[3 * t]];
            const vec2 b = pattern.baRest[pattern.baTri[3 * t + 1]];
            const vec2 c = pattern.baRest[pattern.baTri[3 * t + 2]];
            const float area = SignedArea(a, b, c);
            EXPECT_GT(area, 0.0f) << "triangle " << t;
            EXPECT_LE(area, bound * 1.0001f) << "triangle " << t;
            const vec2 g = (a + b + c) * (1.0f / 3.0f);
            EXPECT_FALSE(g.x > 60 && g.x < 100 && g.y > 30 && g.y < 60) << "triangle " << t << " in the hole";
            total += area;
        }
        EXPECT_NEAR(total, 200.0 * 100.0 - 40.0 * 30.0, 0.5);

        // The boundary points come first, in the order of listUBP.
        uint32_t boundaryCount = 0;
        for (const UBP* point : *pattern.listUBP) {
            if (!point->IsMeshVertex())
                continue;
            EXPECT_EQ(point->GetIndex(), boundaryCount);
            EXPECT_EQ(pattern.baRest[boundaryCount].x, point->GetPosition().x);
            EXPECT_EQ(pattern.baRest[boundaryCount].y, point->GetPosition().y);
            ++boundaryCount;
        }
        EXPECT_EQ(BorderEdges(pattern), InputSegments(pattern));
        // Only boundary points lie on the outlines.
        for (uint32_t v = boundaryCount; v < pattern.uiVertexCount2D; ++v) {
            const vec2 p = pattern.baRest[v];
            const bool onOutline = p.x < 1e-3f || p.x > 200 - 1e-3f || p.y < 1e-3f || p.y > 100 - 1e-3f;
            const bool onHole = p.x > 60 - 1e-3f && p.x < 100 + 1e-3f && p.y > 30 - 1e-3f && p.y < 60 + 1e-3f;
            EXPECT_FALSE(onOutline || onHole) << "vertex " << v;
        }
        for (const Segment* segment : pattern.GetSegmentList())
            EXPECT_LE(segment->GetSpacing(true), edge * 1.0001f);

        // The 3D mesh is the flat one; the outline lines know their vertices.
        ASSERT_EQ(pattern.GetVertexCount(), pattern.uiVertexCount2D);
        EXPECT_EQ(pattern.GetPositions()[boundaryCount - 1].z, 0.0f);
        Line* bottom = pattern.GetLineList()[0];
        const uint32_t interior = static_cast<uint32_t>(std::floor(200.0f / edge));
        EXPECT_EQ(pattern.GetSegmentList()[0]->GetMeshPointCount(), interior);
        ASSERT_EQ(bottom->GetMeshPointIndices().size(), interior + 2);
        EXPECT_EQ(bottom->GetMeshPointIndices().front(), 0u);
    }
}

// A moved pattern meshes in world coordinates; a curved hole stays empty.
TEST_F(PatternMeshingTest, MovedPatternWithCurvedHole)
{
    Pattern pattern(Rect(0, 0, 200, 100));
    mat3 moved = pattern.GetLocalMatrix();
    moved[6] = 1000.0f;
    moved[7] = 500.0f;
    pattern.SetLocalMatrix(moved);
    pattern.UpdateWorldTransform();
    pattern.SetEdgeLength(5.0f);
    auto* hole = new Shape2D({vec2(60, 30), vec2(80, 15), vec2(100, 30), vec2(100, 60), vec2(60, 60)}, {0, 2, 0, 0, 0},
                             &pattern, true, true, false);
    AddInner(pattern, hole);
    ASSERT_EQ(hole->GetLineList()[0]->GetType(), 2);
    ASSERT_TRUE(pattern.IsOutlineValid(false, true));
    ASSERT_TRUE(pattern.Remesh(false, false));

    const float bound = std::sin(60.0f * 3.1415927f / 180.0f) * 0.5f * 25.0f;
    for (uint32_t t = 0; t < pattern.uiTriangleCount; ++t) {
        const vec2 a = pattern.baRest[pattern.baTri[3 * t]];
        const vec2 b = pattern.baRest[pattern.baTri[3 * t + 1]];
        const vec2 c = pattern.baRest[pattern.baTri[3 * t + 2]];
        EXPECT_GT(SignedArea(a, b, c), 0.0f);
        EXPECT_LE(SignedArea(a, b, c), bound * 1.0001f);
        const vec2 local = (a + b + c) * (1.0f / 3.0f) - vec2(1000.0f, 500.0f);
        EXPECT_FALSE(hole->IsPointInside(local)) << "triangle " << t;
    }
    for (const vec2& p : pattern.baRest) {
        EXPECT_GE(p.x, 1000.0f - 1e-3f);
        EXPECT_LE(p.x, 1200.0f + 1e-3f);
        EXPECT_GE(p.y, 500.0f - 1e-3f);
        EXPECT_LE(p.y, 600.0f + 1e-3f);
    }
    // The curve is followed: its boundary points reach below the chord.
    float lowest = 100.0f;
    for (const UBPOnSegment* place : hole->GetSegmentList().front()->GetPlaces())
        lowest = std::min(lowest, place->GetPosition().y - 500.0f);
    EXPECT_LT(lowest, 25.0f);
}

TEST_F(PatternMeshingTest, RemeshingAgainGivesTheSameMesh)
{
    Pattern pattern(Rect(0, 0, 100, 50));
    pattern.SetEdgeLength(10.0f);
    ASSERT_TRUE(pattern.Remesh(false, false));
    const std::vector<vec2> rest = pattern.baRest;
    const std::vector<uint32_t> triangles = pattern.baTri;
    const size_t points = pattern.listUBP->size();
    ASSERT_TRUE(pattern.Remesh(true, false));
    EXPECT_EQ(pattern.listUBP->size(), points);
    EXPECT_EQ(pattern.baTri, triangles);
    EXPECT_EQ(pattern.baRest.size(), rest.size());
}

TEST_F(PatternMeshingTest, OpenOrEmptyOutlineIsNotMeshed)
{
    Pattern empty;
    EXPECT_FALSE(empty.Remesh(false, false));
    EXPECT_EQ(empty.uiTriangleCount, 0u);
}

// Markers: the pattern's segments carry 1, each inner shape the next
// number, negated for a hole.
TEST_F(PatternMeshingTest, TriangulationInputMarkersPerShape)
{
    Pattern plain(Rect(0, 0, 100, 100));
    plain.BuildSegmentGraph();
    std::vector<double> points(2 * plain.listUBP->size());
    std::vector<int> segments(2 * 64);
    std::vector<int> markers(64);
    int pointCount = 0;
    int segmentCount = 0;
    int marker = 1;
    uint32_t n = 0;
    for (UBP* point : *plain.listUBP) {
        if (point->IsMeshVertex())
            point->SetIndex(n++);
    }
    plain.FillTriangulationInput(pointCount, segmentCount, points.data(), segments.data(), markers.data(), marker,
                                 false);
    EXPECT_EQ(pointCount, static_cast<int>(n));
    EXPECT_EQ(segmentCount, pointCount); // a closed ring
    EXPECT_EQ(marker, 2);
    for (int i = 0; i < segmentCount; ++i)
        EXPECT_EQ(markers[i], 1);

    Pattern pattern(Rect(0, 0, 100, 100));
    AddInner(pattern, Rect(10, 10, 30, 30), true);
    AddInner(pattern, Rect(50, 50, 70, 70), false);
    ASSERT_TRUE(pattern.Remesh(false, false));
    std::vector<double> p2(2 * pattern.listUBP->size());
    std::vector<int> s2(2 * 128);
    std::vector<int> m2(128);
    pointCount = 0;
    segmentCount = 0;
    marker = 1;
    pattern.FillTriangulationInput(pointCount, segmentCount, p2.data(), s2.data(), m2.data(), marker, false);
    EXPECT_EQ(marker, 4);
    std::map<int, int> perMarker;
    for (int i = 0; i < segmentCount; ++i)
        ++perMarker[m2[i]];
    EXPECT_EQ(perMarker.size(), 3u);
    // 100 mm sides at 20 mm: 5 interior points, 6 pieces; 20 mm sides: 1 and 2.
    EXPECT_EQ(perMarker[1], 24);
    EXPECT_EQ(perMarker[-2], 8);
    EXPECT_EQ(perMarker[3], 8);
    // The internal shape is meshed over, the hole is not.
    EXPECT_NEAR(MeshArea(pattern), 100.0 * 100.0 - 20.0 * 20.0, 0.1);
}

// An inner shape corner on the pattern corner: its boundary point merges
// into the pattern's, adds no input point, and its segments use the
// pattern's index.
TEST_F(PatternMeshingTest, MergedBoundaryPointUsesItsRepresentative)
{
    Pattern pattern(Rect(0, 0, 100, 100));
    Shape2D* inner = AddInner(pattern, {vec2(0, 0), vec2(30, 20), vec2(20, 30)}, false);
    ASSERT_TRUE(pattern.Remesh(false, false));

    unsigned int representatives = 0;
    UBP* merged = nullptr;
    for (UBP* point : *pattern.listUBP) {
        if (point->IsRepresentative())
            ++representatives;
        else
            merged = point;
    }
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(representatives + 1, pattern.listUBP->size());
    EXPECT_EQ(merged->GetShape(), inner);
    EXPECT_EQ(merged->GetRepresentative()->GetShape(), &pattern);
    EXPECT_EQ(merged->GetIndex(), 0u);
    EXPECT_TRUE(merged->GetRepresentative()->IsOnPatternBoundary());
    EXPECT_TRUE(merged->IsOnPatternBoundary());

    int pointCount = 0;
    int segmentCount = 0;
    int marker = 1;
    std::vector<double> points(2 * pattern.listUBP->size());
    std::vector<int> segments(2 * 128);
    std::vector<int> markers(128);
    pattern.FillTriangulationInput(pointCount, segmentCount, points.data(), segments.data(), markers.data(), marker,
                                   true);
    EXPECT_EQ(pointCount, static_cast<int>(representatives));
    EXPECT_EQ(inner->GetSegmentList().front()->GetMeshVertexIndices().front(), 0u);
    EXPECT_EQ(inner->GetSegmentList().back()->GetMeshVertexIndices().back(), 0u);
    // The mesh conforms to the inner shape: its edges are mesh edges.
    std::set<std::pair<uint32_t, uint32_t>> edges;
    for (uint32_t t = 0; t < pattern.uiTriangleCount; ++t) {
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = pattern.baTri[3 * t + k];
            const uint32_t b = pattern.baTri[3 * t + (k + 1) % 3];
            edges.insert({std::min(a, b), std::max(a, b)});
        }
    }
    for (const Segment* segment : inner->GetSegmentList()) {
        const std::vector<uint32_t>& indices = segment->GetMeshVertexIndices();
        for (size_t i = 1; i < indices.size(); ++i)
            EXPECT_TRUE(edges.count({std::min(indices[i - 1], indices[i]), std::max(indices[i - 1], indices[i])}));
    }
}

// The area bound in the switches is an equilateral triangle of the particle
// distance, six decimals; no quality switch.
TEST(PatternMeshSwitches, AreaBoundOfTheParticleDistance)
{
    const std::pair<float, const char*> cases[] = {
        {10.0f, "pa43.301273zenYYQ"},
        {0.8f, "pa0.277128zenYYQ"},
        {20.0f, "pa173.205093zenYYQ"},
    };
    for (const auto& [edge, expected] : cases)
        EXPECT_EQ(Pattern::FormatMeshSwitches(edge), expected) << edge;
}

// At particle distance 10 no triangle is larger than 43.3013 mm², and the
// outline and hole are kept: the mesh border is exactly the input segments.
TEST_F(PatternMeshingTest, ParticleDistanceTenKeepsAreaBoundAndBoundary)
{
    Pattern pattern(Rect(0, 0, 230, 170));
    pattern.SetEdgeLength(10.0f);
    AddInner(pattern, Rect(40, 50, 120, 110), true);
    ASSERT_TRUE(pattern.Remesh(false, false));
    ASSERT_GT(pattern.uiTriangleCount, 100u);
    for (uint32_t t = 0; t < pattern.uiTriangleCount; ++t) {
        const float area = TriangleArea(pattern, t);
        EXPECT_GT(area, 0.0f) << "triangle " << t;
        EXPECT_LE(area, 43.3013f) << "triangle " << t;
    }
    EXPECT_EQ(BorderEdges(pattern), InputSegments(pattern));
}

// The prepared input is the caller's: its hole list survives the call
// unchanged, and a failed triangulation leaves the mesh as it was.
TEST_F(PatternMeshingTest, PreparedInputStaysTheCallers)
{
    Pattern pattern(Rect(0, 0, 100, 100));
    pattern.SetEdgeLength(10.0f);
    double points[] = {0, 0, 100, 0, 100, 100, 0, 100, 40, 40, 60, 40, 60, 60, 40, 60};
    int segments[] = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4};
    int markers[] = {1, 1, 1, 1, -2, -2, -2, -2};
    double holes[] = {50, 50};
    TriangulateIO in;
    InitTriangulateIO(in);
    in.pointlist = points;
    in.numberofpoints = 8;
    in.segmentlist = segments;
    in.segmentmarkerlist = markers;
    in.numberofsegments = 8;
    in.holelist = holes;
    in.numberofholes = 1;
    ASSERT_TRUE(pattern.GenerateMesh(in, markers));
    EXPECT_EQ(in.holelist, holes);
    EXPECT_EQ(holes[0], 50.0);
    EXPECT_EQ(holes[1], 50.0);
    EXPECT_NEAR(MeshArea(pattern), 100.0 * 100.0 - 20.0 * 20.0, 0.1);

    const std::vector<uint32_t> before = pattern.baTri;
    in.numberofpoints = 2; // too few to mesh
    EXPECT_FALSE(pattern.GenerateMesh(in, markers));
    EXPECT_EQ(pattern.baTri, before);
}

// A zipper strip turned over stores (a, b, c) as (a, c, b); any other
// pattern as it comes.
TEST_F(PatternMeshingTest, TurnedOverZipperStripReversesWinding)
{
    struct Strip : Pattern {
        bool flipped = false;
        bool IsZipperTeethPattern() const override { return true; }
        bool IsNormalFlipped() const override { return flipped; }
    };
    double points[] = {0, 0, 10, 0, 0, 10, 10, 10};
    int triangles[] = {0, 1, 2, 1, 3, 2};
    TriangulateIO out;
    InitTriangulateIO(out);
    out.pointlist = points;
    out.numberofpoints = 4;
    out.trianglelist = triangles;
    out.numberoftriangles = 2;
    out.numberofcorners = 3;

    Pattern plain;
    plain.SetMeshFromTriangulation(out);
    EXPECT_EQ(plain.baTri, (std::vector<uint32_t>{0, 1, 2, 1, 3, 2}));
    Strip strip;
    strip.SetMeshFromTriangulation(out);
    EXPECT_EQ(strip.baTri, (std::vector<uint32_t>{0, 1, 2, 1, 3, 2}));
    strip.flipped = true;
    strip.SetMeshFromTriangulation(out);
    EXPECT_EQ(strip.baTri, (std::vector<uint32_t>{0, 2, 1, 1, 2, 3}));
    EXPECT_EQ(strip.uiVertexCount2D, 4u);
    EXPECT_EQ(strip.baRest[3].x, 10.0f);

    // An empty triangulation leaves an empty mesh.
    TriangulateIO empty;
    InitTriangulateIO(empty);
    plain.SetMeshFromTriangulation(empty);
    EXPECT_EQ(plain.uiVertexCount2D, 0u);
    EXPECT_EQ(plain.uiTriangleCount, 0u);
    EXPECT_TRUE(plain.baRest.empty());
}

} // namespace
