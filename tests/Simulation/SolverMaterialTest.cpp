// Changes that reach a running solver: material values of listed triangles,
// masses, solidify and rest angles from a shape, vertex releases and resets,
// layer groups, and the vertex states the step's kernels respect.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "Simulation/DeforQuilvane.h"
#include "support/layouts/SolverStateLayout.h"
#include "support/layouts/StreamFile.h"
#include "tests/Simulation/ClothSheetFixture.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

namespace {

// The square of the solver state layout (two triangles of rest area 5000,
// one unflipped wing over the diagonal), ready to step.
struct Square {
    DeforQuilvane solver;
    Square()
    {
        QuilvanixTest::SolverStateFields fields;
        fields.wings[0].flag = false;
        QuilvanixTest::StreamFile file(QuilvanixTest::SolverStateRecord(100, fields));
        EXPECT_TRUE(solver.ReadState(file.get(), 100, {}, QuietParameters(), 1));
        solver.AllocateWorkArrays(1);
    }
};

} // namespace

TEST(SolverMaterial, SettersWriteOnlyTheListedTriangles)
{
    using T = DeforQuilvaneTriangle;
    struct Case {
        const char* what;
        std::function<void(DeforQuilvane&, uint32_t, const uint32_t*, float)> set;
        float T::*member;
        float value, stored;
    };
    const std::vector<NonlinearStiffness> curve = {NonlinearStiffness(1.0f, 1.0f), NonlinearStiffness(1.1f, 5.0f)};
    const Case cases[] = {
        {"SuK", [&](DeforQuilvane& s, uint32_t n, const uint32_t* t, float v) { s.SetSuK(n, t, v, curve); }, &T::fSuK,
         5.0f, 5.0f},
        {"SvK", [&](DeforQuilvane& s, uint32_t n, const uint32_t* t, float v) { s.SetSvK(n, t, v, curve); }, &T::fSvK,
         5.0f, 5.0f},
        {"HK", [&](DeforQuilvane& s, uint32_t n, const uint32_t* t, float v) { s.SetHK(n, t, v, curve); }, &T::fHK,
         5.0f, 5.0f},
        {"BuK", &DeforQuilvane::SetBuK, &T::fBuK, 5.0f, 5.0f},
        {"BvK", &DeforQuilvane::SetBvK, &T::fBvK, 5.0f, 5.0f},
        {"BuLR", &DeforQuilvane::SetBuLR, &T::fBuLR, 0.5f, 0.5f},
        {"BuLR at 1", &DeforQuilvane::SetBuLR, &T::fBuLR, 1.0f, 0.999f},
        {"BvLR above 1", &DeforQuilvane::SetBvLR, &T::fBvLR, 3.0f, 0.999f},
        {"buckling U", &DeforQuilvane::SetBucklingStiffnessU, &T::fBucklingStiffnessU, 5.0f, 5.0f},
        {"buckling V", &DeforQuilvane::SetBucklingStiffnessV, &T::fBucklingStiffnessV, 5.0f, 5.0f},
        {"IDS", &DeforQuilvane::SetIDS, &T::fIDS, 5.0f, 5.0f},
        {"friction", &DeforQuilvane::SetFriction, &T::fFriction, 5.0f, 5.0f},
        {"Lu", &DeforQuilvane::SetLu, &T::fLu, 5.0f, 5.0f},
        {"Lv", &DeforQuilvane::SetLv, &T::fLv, 5.0f, 5.0f},
        {"pressure", &DeforQuilvane::SetPressure, &T::fPressure, 5.0f, 5.0f},
        {"density", &DeforQuilvane::SetDensity, &T::fDensity, 5.0f, 5.0f},
    };
    // Triangle 1 and an index beyond the triangles, which is passed over.
    const uint32_t listed[] = {1, 7};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Square square;
        DeforQuilvane& s = square.solver;
        const float other = s.arrSolverTriangle[0].*c.member;
        c.set(s, 2, listed, c.value);
        EXPECT_EQ(s.arrSolverTriangle[1].*c.member, c.stored);
        EXPECT_EQ(s.arrSolverTriangle[0].*c.member, other);
        c.set(s, 0, listed, 9.0f); // nothing listed
        EXPECT_EQ(s.arrSolverTriangle[1].*c.member, c.stored);
    }
    Square square;
    square.solver.SetHK(1, listed, 2.0f, curve);
    EXPECT_EQ(square.solver.arrSolverTriangle[1].listNonlinearHK.size(), 2u);
    EXPECT_TRUE(square.solver.arrSolverTriangle[1].listNonlinearSuK.empty());
    EXPECT_TRUE(square.solver.arrSolverTriangle[0].listNonlinearHK.empty());
}

TEST(SolverMaterial, DensityRecomputesTheMasses)
{
    Square square;
    DeforQuilvane& s = square.solver;
    const uint32_t first[] = {0}, second[] = {1};
    s.SetDensity(1, first, 0.0003f);
    s.SetDensity(1, second, 0.0006f);
    // Vertices 0 and 2 lie on both triangles of area 5000, 1 on the first, 3 on the second.
    EXPECT_FLOAT_EQ(s.arrMass[0], (0.0003f + 0.0006f) * 5000.0f / 3.0f);
    EXPECT_FLOAT_EQ(s.arrMass[2], s.arrMass[0]);
    EXPECT_FLOAT_EQ(s.arrMass[1], 0.0003f * 5000.0f / 3.0f);
    EXPECT_FLOAT_EQ(s.arrMass[3], 0.0006f * 5000.0f / 3.0f);
    const uint32_t both[] = {0, 1};
    s.SetDensity(2, both, 0.0f);
    for (float m : s.arrMass)
        EXPECT_EQ(m, 1e-7f);
}

TEST(SolverMaterial, SolidifyAndRestAnglesFromAShape)
{
    Square square;
    DeforQuilvane& s = square.solver;
    // Fold vertex 3 up about the diagonal 0–2.
    s.arrPosition[3] = vec3(0, 50, 50);
    const float fold = s.ComputeSignedBending(0);
    ASSERT_GT(std::fabs(fold), 0.1f);
    const float bending = s.arrSolverTriangle[0].fBuK;

    const uint32_t one[] = {0};
    s.Solidify(1, one, 100.0f); // one triangle of the wing: the rest angle stays
    EXPECT_EQ(s.arrBendingWing[0].fRestSineHalfAngle, 0.125f);
    EXPECT_EQ(s.arrSolverTriangle[0].fBuK, bending + 100.0f);
    EXPECT_EQ(s.arrSolverTriangle[0].fBvK, s.arrSolverTriangle[1].fBvK + 100.0f);
    const uint32_t both[] = {0, 1, 9};
    s.Solidify(3, both, 100.0f);
    EXPECT_EQ(s.arrBendingWing[0].fRestSineHalfAngle, fold);

    // The same fold given as a shape whose points are numbered apart from
    // the solver's vertices: point p stands for vertex 3 − p.
    const std::vector<vec3> shape = {vec3(0, 50, 50), vec3(100, 100, 0), vec3(100, 0, 0), vec3(0, 0, 0)};
    const std::vector<uint32_t> indices = {3, 2, 1, 3, 1, 0};
    const std::vector<uint32_t> vertexMap = {3, 2, 1, 0};
    s.arrBendingWing[0].fRestSineHalfAngle = 0.0f;
    EXPECT_EQ(s.SetRestAnglesFromShape(shape, indices, vertexMap), 1u);
    EXPECT_FLOAT_EQ(s.arrBendingWing[0].fRestSineHalfAngle, fold);
    // A flat shape gives a flat rest state; a shape without the second
    // triangle leaves the rest angle.
    const std::vector<vec3> flat = {vec3(0, 100, 0), vec3(100, 100, 0), vec3(100, 0, 0), vec3(0, 0, 0)};
    EXPECT_EQ(s.SetRestAnglesFromShape(flat, indices, vertexMap), 1u);
    EXPECT_FLOAT_EQ(s.arrBendingWing[0].fRestSineHalfAngle, 0.0f);
    s.arrBendingWing[0].fRestSineHalfAngle = 0.3f;
    EXPECT_EQ(s.SetRestAnglesFromShape(shape, {3, 2, 1}, vertexMap), 0u);
    EXPECT_EQ(s.SetRestAnglesFromShape(shape, {3, 2, 1, 3, 1, 9}, vertexMap), 0u);
    EXPECT_EQ(s.arrBendingWing[0].fRestSineHalfAngle, 0.3f);
}

TEST(SolverMaterial, ReleasesAndResets)
{
    // Vertices 0–3 simulated, 4 and 5 only in the mesh (fixed).
    const float positions[] = {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0, 20, 0, 0, 20, 10, 0};
    const uint32_t triangles[] = {0, 1, 2, 0, 2, 3, 1, 4, 5};
    DeforQuilvane s;
    ASSERT_TRUE(s.SetupCloth(4, 6, positions, 0, nullptr, 2, 3, triangles, nullptr, nullptr, {}, 0, nullptr, nullptr, 0,
                             nullptr, nullptr, nullptr, {}, {}, {}, {}, {}, QuietParameters(), 1));
    s.arrVertexState[1] = kVertexFixed;
    s.arrVertexState[3] = kVertexFixed;

    // The vertices beyond the simulated ones never move, whatever the step.
    for (int i = 0; i < 3; ++i)
        s.Step(2, false, nullptr, nullptr);
    EXPECT_EQ(s.arrPosition[4].y, 0.0f);
    EXPECT_EQ(s.arrPosition[5].y, 10.0f);
    EXPECT_EQ(s.arrPosition[1].y, 0.0f); // fixed
    EXPECT_LT(s.arrPosition[0].y, 0.0f); // free, falling

    Mesh solid;
    s.arrSolverVertex[1].pContactMesh = &solid;
    s.arrVertexState[2] = kVertexSliding;
    s.arrSolverVertex[2].pContactMesh = &solid;

    s.ReleaseVertex(1);
    EXPECT_EQ(s.arrVertexState[1], kVertexFree);
    EXPECT_EQ(s.arrSolverVertex[1].pContactMesh, nullptr);
    s.ReleaseVertex(4); // beyond the simulated vertices: nothing
    s.ReleaseVertex(99);
    EXPECT_EQ(s.arrVertexState[4], kVertexFixed);

    s.ReleaseFixedVertices();
    EXPECT_EQ(s.arrVertexState[3], kVertexFree);
    EXPECT_EQ(s.arrVertexState[2], kVertexSliding);
    EXPECT_EQ(s.arrVertexState[4], kVertexFixed);
    EXPECT_EQ(s.arrVertexState[5], kVertexFixed);

    // Without release the contact stays; with it the vertex is freed.
    ASSERT_NE(s.arrVelocity[2].y, 0.0f);
    s.ResetVertex(2, false);
    EXPECT_EQ(s.arrVertexState[2], kVertexSliding);
    EXPECT_EQ(s.arrVelocity[2].y, 0.0f);
    EXPECT_EQ(s.arrPrevDisplacement[2].y, 0.0f);
    EXPECT_EQ(s.arrPreviousPosition[2].y, s.arrPosition[2].y);
    s.ResetVertex(2, true);
    EXPECT_EQ(s.arrVertexState[2], kVertexFree);
    EXPECT_EQ(s.arrSolverVertex[2].pContactMesh, nullptr);
    s.arrVertexState[5] = kVertexFixed;
    s.ResetVertex(5, true); // a fixed vertex stays fixed
    EXPECT_EQ(s.arrVertexState[5], kVertexFixed);
    s.ResetVertex(6, true); // no such vertex
}

TEST(SolverMaterial, LayerPairsGroupTrianglesVerticesAndEdges)
{
    // Patterns 0 (triangles 0, 1), 1 (triangle 2) and 2 (triangle 3); only
    // patterns 0 and 1 are layered.
    const float positions[] = {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0, 20, 0, 0, 20, 10, 0};
    const uint32_t triangles[] = {0, 1, 2, 0, 2, 3, 1, 4, 2, 4, 5, 2};
    DeforQuilvane s;
    ASSERT_TRUE(s.SetupCloth(6, 6, positions, 0, nullptr, 4, 4, triangles, nullptr, nullptr, {}, 0, nullptr, nullptr, 0,
                             nullptr, nullptr, nullptr, {}, {}, {}, {}, {}, QuietParameters(), 1));
    const std::map<std::pair<uint32_t, uint32_t>, int32_t> patterns = {{{0, 1}, 1}};
    const std::map<std::pair<uint32_t, uint32_t>, int32_t> vertices = {{{3, 5}, 2}};
    // Pattern 1's local triangle 1 has no solver triangle; a negative entry
    // is passed over too.
    const std::map<IndexPair, int32_t> cloth = {{{0, 0}, 0}, {{0, 1}, 1}, {{1, 0}, 2}, {{1, 1}, -1}, {{2, 0}, 3}};
    s.arrInteractiveVertex[5].arrLayerGroup = {7};
    s.SetLayerPairs(patterns, {2, 2, 1}, vertices, cloth);

    EXPECT_EQ(s.mapPatternLayerOrder, patterns);
    EXPECT_EQ(s.mapVertexLayerOrder, vertices);
    EXPECT_EQ(s.arrInteractiveTriangle[0].iLayerGroup, 0);
    EXPECT_EQ(s.arrInteractiveTriangle[1].iLayerGroup, 0);
    EXPECT_EQ(s.arrInteractiveTriangle[2].iLayerGroup, 1);
    EXPECT_EQ(s.arrInteractiveTriangle[3].iLayerGroup, -1);
    // Vertex 2 lies on triangles 0, 1, 2 and 3: one entry per grouped triangle.
    EXPECT_EQ(s.arrInteractiveVertex[2].arrLayerGroup, (std::vector<uint32_t>{0, 0, 1}));
    EXPECT_EQ(s.arrInteractiveVertex[5].arrLayerGroup, std::vector<uint32_t>());
    const uint32_t diagonal = s.arrInteractiveTriangle[0].uiEdge[2]; // 0–2, on triangles 0 and 1
    EXPECT_EQ(s.arrInteractiveEdge[diagonal].arrLayerGroup, (std::vector<uint32_t>{0, 0}));
    const uint32_t outer = s.arrInteractiveTriangle[3].uiEdge[0]; // 4–5, on triangle 3 only
    EXPECT_TRUE(s.arrInteractiveEdge[outer].arrLayerGroup.empty());

    // The layer-order queries read the new groups.
    uint8_t flag = 9;
    vec3 normal;
    EXPECT_TRUE(s.QueryVertexTriangleOrder(0, 2, flag, normal));
    EXPECT_EQ(flag, 1);

    // Dropping the pairs ungroups every listed triangle.
    s.SetLayerPairs({}, {2, 2, 1}, {}, cloth);
    for (const InteractiveTriangle& t : s.arrInteractiveTriangle)
        EXPECT_EQ(t.iLayerGroup, -1);
    EXPECT_TRUE(s.arrInteractiveVertex[2].arrLayerGroup.empty());
    EXPECT_FALSE(s.QueryVertexTriangleOrder(0, 2, flag, normal));
}
