#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MeshExportOptions.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"
#include "tests/support/SquarePattern.h"

using namespace Quilvane;

namespace {

ThickRegionQuad MakeQuad(float x0, float y0, float x1, float y1)
{
    ThickRegionQuad quad;
    quad.corners = {vec2(x0, y0), vec2(x0, y1), vec2(x1, y1), vec2(x1, y0)};
    quad.texCoords = {vec2(0, 0), vec2(0, 1), vec2(1, 1), vec2(1, 0)};
    return quad;
}

vec3 Weighted(const std::vector<vec2>& cloth, const TrianglePoint& b)
{
    vec2 p(0.0f, 0.0f);
    for (int k = 0; k < 3; ++k)
        p = p + cloth[b.uiCorner[k]] * b.fWeight[k];
    return vec3(p.x, p.y, 0.0f);
}

float TriangleArea(const vec2& a, const vec2& b, const vec2& c)
{
    return 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// The 100 mm square cloth of two triangles, (0, 1, 2) below the diagonal
// and (0, 2, 3) above it, at z = 5; one stitch band on its first line whose
// quads the tests lay by hand.
class ThickRegionClothTest : public QuilvanixTest::PatternMeshTest {
protected:
    std::unique_ptr<Pattern> square;
    std::unique_ptr<ThickParametricLine> line;
    StitchProperty stitch;
    std::unique_ptr<ThickRegion> region;
    std::unique_ptr<MatShape> render;

    void SetUp() override
    {
        PatternMeshTest::SetUp();
        square = std::make_unique<Pattern>(QuilvanixTest::kSquare);
        QuilvanixTest::GiveSquareMesh(*square);
        square->RebuildVoxels();
        Line* first = square->GetLineList().front();
        line = std::make_unique<ThickParametricLine>(square.get(), first, first, 0.0f, 1.0f, 3);
        region = std::make_unique<ThickRegion>(line.get(), &stitch, false, 0, false, false);
    }

    void TearDown() override
    {
        square->SetRenderMesh(nullptr);
        region.reset();
        line.reset();
    }

    void Bind(std::vector<ThickRegionQuad> quads)
    {
        region->GetQuads() = std::move(quads);
        region->BindQuadsToCloth(square->arrTriangleBox, static_cast<Mesh2D&>(*square).voxel);
    }

    // The cloth's render shape: the square's four vertices at height z,
    // normals up.
    void GiveRenderShape(float z, size_t vertices = 4)
    {
        square->SetRenderMesh(nullptr);
        std::vector<vec3> positions{vec3(0, 0, z), vec3(100, 0, z), vec3(100, 100, z), vec3(0, 100, z)};
        positions.resize(vertices);
        render = std::make_unique<MatShape>(positions, std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
        square->SetRenderMesh(render.get());
    }
};

} // namespace

// Each cut keeps the band's area, binds every vertex to the triangle it
// lies on with weights that give back its position, and leaves the
// triangles' visit marks clear.
TEST_F(ThickRegionClothTest, QuadsAreCutAlongTheClothTriangles)
{
    struct Case {
        const char* name;
        ThickRegionQuad quad;
        uint32_t vertices;
        std::vector<uint32_t> triangles; // per emitted vertex, its cloth triangle
    };
    const std::vector<Case> cases = {
        // A quad inside one triangle: a fan over its four corners.
        {"inside one triangle", MakeQuad(60, 10, 80, 20), 6u, std::vector<uint32_t>(6, 0u)},
        // A quad over the whole cloth: both triangles unchanged.
        {"covering the cloth", MakeQuad(-10, -10, 110, 110), 6u, {0, 0, 0, 1, 1, 1}},
        // A quad across the diagonal: one piece on either side.
        {"across the diagonal", MakeQuad(40, 45, 60, 55), 12u, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bind({c.quad});
        ASSERT_EQ(region->uiVertexCount2D, c.vertices);
        EXPECT_EQ(region->uiTriangleCount, c.vertices / 3);
        EXPECT_EQ(region->GetBoundTriangles(), c.triangles);
        EXPECT_EQ(region->GetQuadOfVertex(), std::vector<uint32_t>(c.vertices, 0u));
        ASSERT_EQ(region->arrTrianglePoint.size(), c.vertices);
        float area = 0.0f;
        for (uint32_t v = 0; v < c.vertices; ++v) {
            const vec3 p = Weighted(square->baRest, region->arrTrianglePoint[v]);
            EXPECT_NEAR(p.x, region->baRest[v].x, 1e-3f) << v;
            EXPECT_NEAR(p.y, region->baRest[v].y, 1e-3f) << v;
            EXPECT_EQ(region->baTri[v], v);
        }
        for (uint32_t t = 0; t < region->uiTriangleCount; ++t)
            area += TriangleArea(region->baRest[3 * t], region->baRest[3 * t + 1], region->baRest[3 * t + 2]);
        const float expected = c.quad.corners[2].x > 100 ? 100.0f * 100.0f : 200.0f;
        EXPECT_NEAR(area, expected, 1e-2f);
        for (const Mesh2DTriangleBox& box : square->arrTriangleBox)
            EXPECT_EQ(box.uiFlag, 0u);
    }
    // A whole triangle keeps unit weights.
    Bind({MakeQuad(-10, -10, 110, 110)});
    EXPECT_FLOAT_EQ(region->arrTrianglePoint[1].fWeight[1], 1.0f);
    EXPECT_FLOAT_EQ(region->arrTrianglePoint[1].fWeight[0], 0.0f);
}

// Without buckets in the triangle grid nothing is bound.
TEST_F(ThickRegionClothTest, AnEmptyTriangleGridBindsNothing)
{
    Bind({MakeQuad(60, 10, 80, 20)});
    ASSERT_GT(region->uiVertexCount2D, 0u);
    region->GetQuads() = {MakeQuad(60, 10, 80, 20)};
    Mesh2DVoxel empty;
    region->BindQuadsToCloth(square->arrTriangleBox, empty);
    EXPECT_EQ(region->uiVertexCount2D, 0u);
    EXPECT_EQ(region->uiTriangleCount, 0u);
    EXPECT_TRUE(region->arrTrianglePoint.empty());
    EXPECT_EQ(region->GetRenderEntryCount(), 0u);
}

// Render vertices take their quad's texture coordinates; v within 0.01 of
// 0 or 1 snaps, u does not.
TEST_F(ThickRegionClothTest, RenderVerticesTakeTheirQuadsTextureCoordinates)
{
    ThickRegionQuad quad = MakeQuad(60, 10, 80, 20);
    quad.texCoords = {vec2(0.005f, 0.005f), vec2(0.005f, 0.995f), vec2(2, 0.995f), vec2(2, 0.005f)};
    Bind({quad});
    ASSERT_EQ(region->baTex.size(), region->baRest.size());
    for (size_t v = 0; v < region->baRest.size(); ++v) {
        const vec2 p = region->baRest[v];
        const vec2 t = region->baTex[v];
        EXPECT_TRUE(t.y == 0.0f || t.y == 1.0f) << v;
        EXPECT_EQ(t.y, p.y > 15.0f ? 1.0f : 0.0f) << v;
        EXPECT_NEAR(t.x, p.x < 70.0f ? 0.005f : 2.0f, 1e-4f) << v;
    }
}

// On the two-triangle cloth, a moved cloth moves the band's vertices; the
// back side is written only once the band is double-sided, and its faces
// run the other way round.
TEST_F(ThickRegionClothTest, BandVerticesFollowTheMovedCloth)
{
    Bind({MakeQuad(60, 10, 80, 20)});
    const uint32_t n = region->uiVertexCount2D;
    ASSERT_EQ(n, 6u);
    GiveRenderShape(5.0f);
    region->UpdateFromCloth(false);
    for (uint32_t i = 0; i < n; ++i) {
        EXPECT_NEAR(region->GetRenderPositions()[i].x, region->baRest[i].x, 1e-3f);
        EXPECT_NEAR(region->GetRenderPositions()[i].z, 5.0f, 1e-4f);
    }
    GiveRenderShape(15.0f);
    // Single-sided arrays take no back side even when it is asked for.
    region->UpdateFromCloth(true);
    EXPECT_EQ(region->GetRenderEntryCount(), n);
    for (uint32_t i = 0; i < n; ++i)
        EXPECT_NEAR(region->GetRenderPositions()[i].z, 15.0f, 1e-4f);

    std::vector<float> offsets(2 * n, 0.5f);
    region->SetThicknessOffsets(offsets.data());
    ASSERT_EQ(region->GetRenderEntryCount(), 2 * n);
    region->UpdateFromCloth(true);
    const int side = region->GetRenderSide();
    for (uint32_t i = 0; i < n; ++i) {
        EXPECT_NEAR(region->GetRenderPositions()[n + i].z, 15.0f, 1e-4f);
        EXPECT_NEAR(region->GetRenderNormals()[n + i].z, -region->GetRenderNormals()[i].z, 1e-5f);
        EXPECT_EQ(region->GetRenderIndices()[n + i], side == 2 ? n - i - 1 : 2 * n - i - 1);
    }
}

// After a remesh the bindings may name vertices the cloth no longer has:
// those render vertices keep their place, the others follow.
TEST_F(ThickRegionClothTest, BindingsPastTheClothAreSkipped)
{
    Bind({MakeQuad(60, 10, 80, 20)});
    GiveRenderShape(5.0f);
    region->UpdateFromCloth(false);
    GiveRenderShape(9.0f, 3);
    region->UpdateFromCloth(false);
    // Triangle (0, 1, 2) is still there.
    for (uint32_t i = 0; i < region->uiVertexCount2D; ++i)
        EXPECT_NEAR(region->GetRenderPositions()[i].z, 9.0f, 1e-4f);
    Bind({MakeQuad(10, 60, 20, 80)});
    GiveRenderShape(5.0f);
    region->UpdateFromCloth(false);
    GiveRenderShape(9.0f, 3);
    region->UpdateFromCloth(false);
    // Triangle (0, 2, 3) names the vertex that went.
    for (uint32_t i = 0; i < region->uiVertexCount2D; ++i)
        EXPECT_NEAR(region->GetRenderPositions()[i].z, 5.0f, 1e-4f);
}

// The 2D queries of a band: its ends, its outline points and the mouse
// test on ends and quads, strict at the tolerance.
TEST_F(ThickRegionClothTest, HitTestFindsEndsAndQuads)
{
    ThickRegionVertexList& vertices = region->GetVertices();
    int32_t index = 0;
    for (const vec2& p : {vec2(10, 10), vec2(50, 10), vec2(90, 10)}) {
        vertices.push_back(new ThickRegionVertex{p, 0, index});
        ++index;
    }
    region->GetEdges().push_back(new ThickRegionEdge(0, 1, nullptr));
    region->GetEdges().push_back(new ThickRegionEdge(1, 2, nullptr));
    region->GetQuads() = {MakeQuad(10, 10, 90, 14)};
    EXPECT_EQ(region->GetStartPoint().x, 10.0f);
    EXPECT_EQ(region->GetEndPoint().x, 90.0f);
    struct Case {
        vec2 point;
        float tolerance;
        int hit;
    };
    for (const Case c : {Case{vec2(10, 11), 2.0f, 1}, Case{vec2(90, 9), 2.0f, 2}, Case{vec2(50, 12), 0.5f, 3},
                         Case{vec2(50, 16), 2.5f, 3}, Case{vec2(50, 16), 2.0f, 0}, Case{vec2(50, 30), 2.0f, 0}}) {
        float ratio = -1.0f;
        Line* hitLine = nullptr;
        EXPECT_EQ(region->HitTest(c.point, c.tolerance, ratio, hitLine), c.hit) << c.point.x << " " << c.point.y;
        if (c.hit == 1) {
            EXPECT_EQ(ratio, line->GetStartRatio());
            EXPECT_EQ(hitLine, line->GetStartLine());
        }
    }
    std::vector<vec2> outline;
    region->GetOutlinePolyline(outline, true);
    // The line's start, the band's first vertex, the end of every edge, the
    // line's end.
    ASSERT_EQ(outline.size(), 5u);
    EXPECT_EQ(outline[1].x, 10.0f);
    EXPECT_EQ(outline[3].x, 90.0f);
    // A joined corner at the start: the outline starts at the band itself.
    line->SetStartOuterSeamAllowanceTypeRaw(5);
    outline.clear();
    region->GetOutlinePolyline(outline, true);
    ASSERT_EQ(outline.size(), 4u);
    EXPECT_EQ(outline[0].x, 10.0f);
    EXPECT_EQ(outline[0].y, 10.0f);
}

// A band whose first and last vertices coincide answers with its start.
TEST_F(ThickRegionClothTest, ACoincidentStartAndEndHitAsTheStart)
{
    ThickRegionVertexList& vertices = region->GetVertices();
    vertices.push_back(new ThickRegionVertex{vec2(10, 10), 0, 0});
    vertices.push_back(new ThickRegionVertex{vec2(50, 50), 0, 1});
    region->GetEdges().push_back(new ThickRegionEdge(0, 1, nullptr));
    region->GetEdges().push_back(new ThickRegionEdge(1, 0, nullptr));
    float ratio = 0.0f;
    Line* hitLine = nullptr;
    EXPECT_EQ(region->HitTest(vec2(10.5f, 10), 1.0f, ratio, hitLine), 1);
}

// A stitch band's render objects are its own shape's; other bands are
// drawn in the pattern's render mesh. Only a stitch band with a shape
// exports positions, scaled and axis-mapped.
TEST_F(ThickRegionClothTest, RenderObjectsAndExportFollowTheKind)
{
    MatShape shape(std::vector<vec3>{vec3(1, 2, 3), vec3(4, 5, 6), vec3(7, 8, 9)}, std::vector<uint32_t>{0, 1, 2});
    GiveRenderShape(5.0f);
    MeshExportOptions mapping;
    mapping.scale = 10.0f;
    mapping.axisX = 2;
    mapping.axisZ = 0;
    mapping.invertY = true;
    uint32_t count = 0;
    EXPECT_EQ(region->GetExportPositions(mapping, count), nullptr) << "no shape yet";
    EXPECT_EQ(region->GetMatMesh(0), nullptr);

    region->SetMatShape(&shape);
    EXPECT_EQ(region->GetMatMesh(0), shape.GetMatMeshOrNull(0));
    std::unique_ptr<vec3[]> positions(region->GetExportPositions(mapping, count));
    ASSERT_NE(positions, nullptr);
    ASSERT_EQ(count, 3u);
    EXPECT_FLOAT_EQ(positions[1].x, 60.0f);
    EXPECT_FLOAT_EQ(positions[1].y, -50.0f);
    EXPECT_FLOAT_EQ(positions[1].z, 40.0f);
    region->ApplyStitchMaterial();
    EXPECT_EQ(shape.GetMatMeshOrNull(0)->GetMaterial(), region->GetMaterial());
    region->SetMatShape(nullptr);

    ThickRegion band(line.get(), int64_t(0), ThickRegionKind::Puckering, 1, false);
    band.SetMatShape(&shape);
    EXPECT_EQ(band.GetExportPositions(mapping, count), nullptr);
    EXPECT_EQ(band.GetMatMesh(0), render->GetMatMeshOrNull(0));
    EXPECT_EQ(band.GetPatternRenderMesh(), render.get());
    band.SetMatShape(nullptr);
}
