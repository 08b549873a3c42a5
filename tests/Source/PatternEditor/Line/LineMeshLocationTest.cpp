#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/Line/LineFixtures.h"

using namespace Quilvane;
using QuilvanixTest::IdentityMatrix;
using QuilvanixTest::LineSet;
using QuilvanixTest::Rect;

namespace {

constexpr float kLowest = -3.4028235e38f;

// A straight line from (0, 0) to (length, 0) whose mesh points are the given
// vertices, evenly spaced along it; the vertex arrays hold room for every
// index and the ratio tables are filled.
struct MeshedLine {
    LineSet set;
    Line* line = nullptr;
    std::vector<vec3> positions3D;
    std::vector<vec2> positions2D;

    MeshedLine(const std::vector<uint32_t>& vertices, const std::vector<bool>& flags, float length = 10.0f)
    {
        line = set.AddLine(set.AddPoint(0, 0), set.AddPoint(length, 0));
        uint32_t top = 0;
        for (uint32_t v : vertices)
            top = std::max(top, v);
        positions3D.assign(top + 1, vec3(0, 0, 0));
        positions2D.assign(top + 1, vec2(0, 0));
        for (size_t i = 0; i < vertices.size(); ++i) {
            const float x = length * static_cast<float>(i) / static_cast<float>(vertices.size() - 1);
            positions3D[vertices[i]] = vec3(x, 0, 0);
            positions2D[vertices[i]] = vec2(x, 0);
        }
        line->GetMeshPointIndices() = vertices;
        line->GetMeshEdgeFlags() = flags;
        line->UpdateMeshPointRatios(positions3D, positions2D, IdentityMatrix());
    }
};

struct Place {
    int a;
    int b;
    float s;
};

Place Locate(const Line& line, float t, bool flat)
{
    Place p{0, 0, 0.0f};
    line.LocateOnMesh(t, p.a, p.b, p.s, flat);
    return p;
}

} // namespace

// Both ratio tables place the parameter the same way on an evenly meshed
// line: the search may start one edge late and step back; parameters beyond
// the ends stay on the end edges.
TEST(LineMeshLocation, LocatesParametersOnTheMeshChain)
{
    MeshedLine m({10, 11, 12}, {true, true, true});
    ASSERT_EQ(m.line->GetMeshPointRatios().size(), 3u);
    ASSERT_EQ(m.line->GetFlatMeshPointRatios().size(), 3u);

    struct Case {
        float t;
        Place expected;
    };
    const Case cases[] = {
        {0.25f, {10, 11, 0.5f}}, {0.75f, {11, 12, 0.5f}}, {0.5f, {11, 12, 0.0f}}, {1.2f, {11, 12, 1.0f}},
        {-0.5f, {10, 11, 0.0f}}, {0.0f, {10, 11, 0.0f}},  {1.0f, {11, 12, 1.0f}}, {0.1f, {10, 11, 0.2f}},
    };
    for (bool flat : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "t " << c.t << " flat " << flat);
            const Place p = Locate(*m.line, c.t, flat);
            EXPECT_EQ(p.a, c.expected.a);
            EXPECT_EQ(p.b, c.expected.b);
            EXPECT_NEAR(p.s, c.expected.s, 1e-6f);

            // The cloth position is the same place on the vertex positions.
            int a = 0;
            int b = 0;
            float s = 0.0f;
            const vec3 q = m.line->EvaluateOnMesh(c.t, m.positions3D, flat, a, b, s);
            EXPECT_EQ(a, c.expected.a);
            EXPECT_EQ(b, c.expected.b);
            EXPECT_NEAR(q.x, 10.0f * std::clamp(c.t, 0.0f, 1.0f), 1e-5f);
            const vec2 q2 = m.line->GetMeshPositionAt(c.t, m.positions2D, flat);
            EXPECT_NEAR(q2.x, q.x, 1e-5f);
        }
    }
    EXPECT_TRUE(m.line->MeshRatiosReady());
    EXPECT_EQ(m.line->FindMeshPointIndex(11), 1);
    EXPECT_EQ(m.line->FindMeshPointIndex(13), -1);
}

// An edge that is not a mesh edge holds no cloth: a place on it moves to the
// nearer mesh point. A place on a mesh edge next to it stays where it is.
TEST(LineMeshLocation, PlaceOnAnEdgeThatIsNoMeshEdgeSnapsToAMeshPoint)
{
    // Ratios 0, 0.25, 0.5, 0.75, 1; the edge from mesh point 1 to 2 is open.
    MeshedLine m({0, 1, 2, 3, 4}, {true, true, false, true, true});
    for (bool flat : {false, true}) {
        SCOPED_TRACE(flat);
        ASSERT_EQ(m.line->FindNearestRatioIndex(0.325f, flat), 1u);
        // Factor 0.3 on the open edge 1 → 2: mesh point 1.
        Place p = Locate(*m.line, 0.325f, flat);
        EXPECT_EQ(p.a, 0);
        EXPECT_EQ(p.b, 1);
        EXPECT_EQ(p.s, 1.0f);
        EXPECT_NEAR(m.line->GetMeshPosition3DAt(0.325f, m.positions3D, flat).x, 2.5f, 1e-5f);
        // Factor 0.7 on it: mesh point 2.
        p = Locate(*m.line, 0.425f, flat);
        EXPECT_EQ(p.a, 2);
        EXPECT_EQ(p.b, 3);
        EXPECT_EQ(p.s, 0.0f);
        // Factor 0.8 on the mesh edge 0 → 1, found by stepping back from the
        // nearest mesh point 1, stays on that edge.
        p = Locate(*m.line, 0.2f, flat);
        EXPECT_EQ(p.a, 0);
        EXPECT_EQ(p.b, 1);
        EXPECT_NEAR(p.s, 0.8f, 1e-5f);
    }
}

// Lines that cannot be placed: without mesh points the cloth place names
// vertices 0 and −1; with a single mesh point, with no ratios yet, or with
// tables left from other mesh points both vertices are −1. The position is
// the origin in each case, and vertices beyond the positions give the origin
// too.
TEST(LineMeshLocation, UnplacedLinesGiveNoVertices)
{
    LineSet set;
    Line* bare = set.AddLine(set.AddPoint(0, 0), set.AddPoint(10, 0));
    const std::vector<vec3> positions{vec3(1, 2, 3), vec3(4, 5, 6)};
    int a = 7;
    int b = 7;
    float s = 0.0f;
    vec3 q = bare->EvaluateOnMesh(0.5f, positions, false, a, b, s);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(s, kLowest);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_TRUE(bare->MeshRatiosReady());
    EXPECT_EQ(bare->FindNearestRatioIndex(0.5f, true), 0u);

    // Mesh points whose ratios were never computed.
    bare->GetMeshPointIndices() = {0, 1};
    EXPECT_FALSE(bare->MeshRatiosReady());
    for (bool flat : {false, true}) {
        q = bare->EvaluateOnMesh(0.5f, positions, flat, a, b, s);
        EXPECT_EQ(a, -1);
        EXPECT_EQ(b, -1);
        EXPECT_EQ(s, kLowest);
        EXPECT_EQ(q.z, 0.0f);
    }

    // One mesh point, with the flat ratio that the nearest-point placing gives it.
    MeshedLine one({0, 1}, {true, true});
    one.line->GetMeshPointIndices() = {1};
    one.line->GetMeshEdgeFlags() = {true};
    one.line->UpdateMeshPointRatios(one.positions3D, one.positions2D, IdentityMatrix());
    ASSERT_EQ(one.line->GetFlatMeshPointRatios().size(), 1u);
    const Place p = Locate(*one.line, 0.5f, true);
    EXPECT_EQ(p.a, -1);
    EXPECT_EQ(p.b, -1);

    // Tables of three entries after the mesh points became two.
    MeshedLine stale({0, 1, 2}, {true, true, true});
    stale.line->GetMeshPointIndices() = {0, 2};
    EXPECT_EQ(Locate(*stale.line, 0.5f, false).a, -1);

    // Vertices beyond the positions handed in: located, but no position.
    MeshedLine far({0, 1, 2}, {true, true, true});
    q = far.line->EvaluateOnMesh(0.25f, std::vector<vec3>{vec3(9, 9, 9)}, false, a, b, s);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);

    far.line->ClearMeshPoints();
    EXPECT_TRUE(far.line->GetMeshPointIndices().empty());
    EXPECT_TRUE(far.line->GetMeshEdgeFlags().empty());
}

// Between the ends the 3D table never answers position 0; the flat table
// does, and takes the first of equal distances.
TEST(LineMeshLocation, NearestRatioIndex)
{
    MeshedLine m({0, 1, 2}, {true, true, true});
    EXPECT_EQ(m.line->FindNearestRatioIndex(0.01f, false), 1u);
    EXPECT_EQ(m.line->FindNearestRatioIndex(0.0f, false), 0u);
    EXPECT_EQ(m.line->FindNearestRatioIndex(1.5f, false), 2u);
    EXPECT_EQ(m.line->FindNearestRatioIndex(0.01f, true), 0u);
    EXPECT_EQ(m.line->FindNearestRatioIndex(0.25f, true), 0u);
    EXPECT_EQ(m.line->FindNearestRatioIndex(0.8f, true), 2u);
}

namespace {

class LineMeshOnPatternTest : public ::testing::Test {
protected:
    void SetUp() override { Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false); }

    // A meshed 200 × 100 mm rectangle whose lines carry their ratio tables;
    // the 3D positions are the flat ones lifted by the given height field.
    std::unique_ptr<Pattern> MakeRectangle(float (*height)(const vec2&))
    {
        auto pattern = std::make_unique<Pattern>(Rect(0, 0, 200, 100));
        pattern->SetEdgeLength(20.0f);
        if (!pattern->Remesh(false, false))
            return nullptr;
        positions.clear();
        for (const vec2& p : pattern->baRest)
            positions.emplace_back(p.x, p.y, height(p));
        for (Line* line : pattern->GetLineList())
            line->UpdateMeshPointRatios(positions, pattern->baRest, pattern->GetWorldMatrix());
        return pattern;
    }

    std::vector<vec3> positions;
};

} // namespace

// On the flat cloth the mesh place of every outline parameter is the
// outline's own point there, on an edge of two mesh points of the line that
// holds it; the ends of the outline are its first corner.
TEST_F(LineMeshOnPatternTest, PositionsOnAMeshedRectangleFollowTheOutline)
{
    std::unique_ptr<Pattern> pattern = MakeRectangle([](const vec2&) { return 0.0f; });
    ASSERT_TRUE(pattern);
    LineList& lines = pattern->GetLineList();
    ASSERT_EQ(lines.size(), 4u);
    for (Line* line : lines)
        ASSERT_GE(line->GetMeshPointIndices().size(), 2u);

    for (bool flat : {false, true}) {
        for (int k = 0; k <= 100; ++k) {
            const float u = static_cast<float>(k) / 100.0f;
            SCOPED_TRACE(testing::Message() << "u " << u << " flat " << flat);
            int a = -2;
            int b = -2;
            const vec3 q = lines.EvaluateOnMeshAt(u, positions, flat, a, b);
            const vec2 expected = lines.EvaluateAt(u);
            EXPECT_NEAR(q.x, expected.x, 1e-3f);
            EXPECT_NEAR(q.y, expected.y, 1e-3f);
            EXPECT_EQ(q.z, 0.0f);

            float local = 0.0f;
            const Line* holder = lines.FindLineAt(u, local);
            EXPECT_GE(holder->FindMeshPointIndex(static_cast<uint32_t>(a)), 0);
            EXPECT_EQ(holder->FindMeshPointIndex(static_cast<uint32_t>(b)),
                      holder->FindMeshPointIndex(static_cast<uint32_t>(a)) + 1);
        }
    }

    // Both ends of the closed outline are the first corner, vertex 0.
    int a = -2;
    int b = -2;
    vec3 q = lines.EvaluateOnMeshAt(0.0f, positions, false, a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(q.x, 0.0f);
    q = lines.EvaluateOnMeshAt(1.0f, positions, false, a, b);
    EXPECT_EQ(b, 0);
    EXPECT_NEAR(q.x, 0.0f, 1e-4f);
    EXPECT_NEAR(q.y, 0.0f, 1e-4f);
    q = lines.EvaluateOnMeshAt(-3.0f, positions, true, a, b);
    EXPECT_EQ(a, 0);
}

// On a draped cloth the two tables part: the flat one keeps the pattern's
// spacing, the 3D one follows the length on the cloth, which is longer
// where the cloth rises steeply.
TEST_F(LineMeshOnPatternTest, FlatAndClothRatiosPlaceDifferentlyOnADrapedCloth)
{
    std::unique_ptr<Pattern> pattern = MakeRectangle([](const vec2& p) { return p.x * p.x / 100.0f; });
    ASSERT_TRUE(pattern);
    const Line* bottom = pattern->GetLineList()[0];
    ASSERT_TRUE(bottom->MeshRatiosReady());
    int a = 0;
    int b = 0;
    float s = 0.0f;
    const vec3 flat = bottom->EvaluateOnMesh(0.5f, positions, true, a, b, s);
    EXPECT_NEAR(flat.x, 100.0f, 1e-3f);
    const vec3 cloth = bottom->EvaluateOnMesh(0.5f, positions, false, a, b, s);
    EXPECT_GT(cloth.x, 120.0f);
    EXPECT_NEAR(cloth.z, cloth.x * cloth.x / 100.0f, 25.0f);
}

// An empty list has no line to ask.
TEST(LineMeshLocation, EmptyListGivesNoVertices)
{
    LineList empty;
    int a = 5;
    int b = 5;
    const vec3 q = empty.EvaluateOnMeshAt(0.5f, std::vector<vec3>{vec3(1, 1, 1)}, false, a, b);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(q.x, 0.0f);
}

// Meshing alone leaves every outline line ready: one edge flag per mesh
// point (the line record needs both lists of one length) and ratio tables
// refreshed, so the line is placed on the cloth and saved as it stands.
TEST_F(LineMeshOnPatternTest, RemeshLeavesLinesPlacedAndSavable)
{
    auto pattern = std::make_unique<Pattern>(Rect(0, 0, 200, 100));
    pattern->SetEdgeLength(20.0f);
    ASSERT_TRUE(pattern->Remesh(false, false));
    std::vector<vec3> flat;
    for (const vec2& p : pattern->baRest)
        flat.emplace_back(p.x, p.y, 0.0f);
    for (Line* line : pattern->GetLineList()) {
        EXPECT_EQ(line->GetMeshEdgeFlags().size(), line->GetMeshPointIndices().size());
        EXPECT_TRUE(line->MeshRatiosReady());
        KqVariantMap record;
        line->SaveToRecord(record);
    }
    int a = -2;
    int b = -2;
    const vec3 q = pattern->GetLineList().EvaluateOnMeshAt(0.1f, flat, false, a, b);
    EXPECT_GE(a, 0);
    EXPECT_GE(b, 0);
    EXPECT_NEAR(q.x, pattern->GetLineList().EvaluateAt(0.1f).x, 1e-3f);
}

// Dividing a line's mesh run at a split: a straight line of 100 mm with mesh
// vertex v at xs[v] (y 5 mm off the line where marked), run in the given
// order, split at t into itself and a rest.
TEST(LineMeshRunDivision, EachPartKeepsTheVerticesOnItInOrderOrNoneWhenUnknown)
{
    const struct {
        const char* name;
        std::vector<float> xs;
        std::vector<uint32_t> run;
        float t;
        bool offLine;
        std::vector<uint32_t> near;
        std::vector<uint32_t> far;
    } cases[] = {
        {"a vertex at the split goes to both",
         {0, 25, 50, 75, 100},
         {0, 1, 2, 3, 4},
         0.5f,
         false,
         {0, 1, 2},
         {2, 3, 4}},
        {"between vertices", {0, 25, 50, 75, 100}, {0, 1, 2, 3, 4}, 0.6f, false, {0, 1, 2}, {3, 4}},
        {"a run against the line", {100, 75, 50, 25, 0}, {0, 1, 2, 3, 4}, 0.3f, false, {3, 4}, {0, 1, 2}},
        {"out of order", {0, 25, 50, 75, 100}, {0, 2, 1, 3, 4}, 0.5f, false, {}, {}},
        {"off the line", {0, 25, 50, 75, 100}, {0, 1, 2, 3, 4}, 0.5f, true, {}, {}},
        {"outside the positions", {0, 25, 50, 75, 100}, {0, 1, 2, 3, 9}, 0.5f, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LineSet set;
        Line* line = set.AddLine(set.AddPoint(0, 0), set.AddPoint(100, 0));
        Line rest;
        std::vector<vec2> positions2D;
        std::vector<vec3> positions3D;
        for (size_t v = 0; v < c.xs.size(); ++v) {
            positions2D.emplace_back(c.xs[v], c.offLine && v == 1 ? 5.0f : 0.0f);
            positions3D.emplace_back(c.xs[v], 0.0f, 0.0f);
        }
        line->GetMeshPointIndices() = c.run;
        line->GetMeshEdgeFlags().assign(c.run.size(), true);
        if (!c.offLine && c.run.back() < positions2D.size())
            line->UpdateMeshPointRatios(positions3D, positions2D, IdentityMatrix());

        line->DivideMeshRunAt(c.t, rest, positions2D, IdentityMatrix());

        EXPECT_EQ(line->GetMeshPointIndices(), c.near);
        EXPECT_EQ(rest.GetMeshPointIndices(), c.far);
        EXPECT_EQ(line->GetMeshEdgeFlags().size(), c.near.size());
        EXPECT_EQ(rest.GetMeshEdgeFlags().size(), c.far.size());
        for (const Line* part : {static_cast<const Line*>(line), static_cast<const Line*>(&rest)}) {
            const std::vector<float>& ratios = part->GetMeshPointRatios();
            if (part->GetMeshPointIndices().size() < 2) {
                EXPECT_TRUE(ratios.empty());
                continue;
            }
            // Scaled to the part: from 0 to 1 along it.
            ASSERT_EQ(ratios.size(), part->GetMeshPointIndices().size());
            EXPECT_FLOAT_EQ(ratios.front(), 0.0f);
            EXPECT_FLOAT_EQ(ratios.back(), 1.0f);
        }
    }
}
