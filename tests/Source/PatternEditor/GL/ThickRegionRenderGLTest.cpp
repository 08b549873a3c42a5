// A band bound to the cloth drawn through its render interfaces into a
// framebuffer object, once through its own vertex buffer objects and once
// through client-side arrays.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>

#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/Renderer/IndexBuffer.h"
#include "Source/Renderer/VertexBuffer.h"
#include "Source/Renderer/VertexBuffers.h"
#include "support/render/GLContextTest.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"
#include "tests/support/SquarePattern.h"

using namespace Quilvane;

namespace {

// Runs its tests on a square cloth mesh once for each drawing path. The parameter is true where
// the region is expected to hold buffer objects and false where it draws from client-side arrays.
class ThickRegionRenderGL : public QuilvanixTest::BufferPathGLTest {
protected:
    void SetUp() override
    {
        BufferPathGLTest::SetUp();
        if (HasFatalFailure())
            return;
        QuilvanixTest::AddTestFabric();
        square = std::make_unique<Pattern>(QuilvanixTest::kSquare);
        QuilvanixTest::GiveSquareMesh(*square);
        // BindBand passes the pattern's voxel on to the region, so it is built here, after the
        // mesh is in place.
        square->RebuildVoxels();
        // A flat square at z 0, split into two triangles along the diagonal from (0, 0) to (100,
        // 100).
        render = std::make_unique<MatShape>(
            std::vector<vec3>{vec3(0, 0, 0), vec3(100, 0, 0), vec3(100, 100, 0), vec3(0, 100, 0)},
            std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
        square->SetRenderMesh(render.get());
        Line* first = square->GetLineList().front();
        line = std::make_unique<ThickParametricLine>(square.get(), first, first, 0.0f, 1.0f, 3);
        region = std::make_unique<ThickRegion>(line.get(), &stitch, false, 0, false, false);
    }

    // The pattern may be null here, because SetUp returns early when the base fails. Otherwise it
    // lets go of the raw render mesh pointer first, and the region goes before the line it was
    // made from.
    void TearDown() override
    {
        if (square)
            square->SetRenderMesh(nullptr);
        region.reset();
        line.reset();
        BufferPathGLTest::TearDown();
    }

    // The band over x 10..90, y 40..60, across both cloth triangles.
    void BindBand()
    {
        // The band's 20 mm height meets the diagonal between x 40 and x 60, so its quad cannot be
        // bound within a single triangle.
        ThickRegionQuad quad;
        quad.corners = {vec2(10, 40), vec2(10, 60), vec2(90, 60), vec2(90, 40)};
        quad.texCoords = {vec2(0, 0), vec2(0, 1), vec2(1, 1), vec2(1, 0)};
        region->GetQuads() = {quad};
        Mesh2D& cloth = *square;
        // Binding comes before the update. On the buffer path the region holds its buffers once
        // this function is done, which the test checks before it draws.
        region->BindQuadsToCloth(cloth.arrTriangleBox, cloth.voxel);
        region->UpdateFromCloth(false);
    }

    StitchProperty stitch;
    std::unique_ptr<Pattern> square;
    std::unique_ptr<MatShape> render;
    std::unique_ptr<ThickParametricLine> line;
    std::unique_ptr<ThickRegion> region;
};

} // namespace

// The bound band shows in white where it lies and nowhere else, by either
// path; with buffer objects its set is sized for both sides of every
// bound vertex.
TEST_P(ThickRegionRenderGL, BoundBandDrawsFromEitherPath)
{
    BindBand();
    const auto n = static_cast<int>(region->uiVertexCount2D);
    ASSERT_GT(n, 0);
    ASSERT_EQ(region->HasBuffers(), GetParam());
    if (GetParam()) {
        VertexBuffers* set = region->GetVertexBuffers();
        // Over two sides, 24 bytes a vertex is 12 a side, or three floats. Likewise 16 bytes is
        // two floats a side, and 8 bytes is one four-byte index a side.
        EXPECT_EQ(set->GetVertexBuffer(0)->GetSizeInBytes(), n * 24);
        EXPECT_EQ(set->GetVertexBuffer(1)->GetSizeInBytes(), n * 24);
        EXPECT_EQ(set->GetVertexBuffer(2), nullptr);
        EXPECT_EQ(set->GetVertexBuffer(3)->GetSizeInBytes(), n * 16);
        EXPECT_EQ(set->GetIndexBuffer()->GetSizeInBytes(), n * 8);
    }
    QOpenGLFramebufferObject target(100, 100);
    BeginFrame(target, QuilvanixTest::ViewBox{0.0, 100.0, 0.0, 100.0});
    gl->glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    region->CopyVertexPositions(3, n, 0, 4, &region->GetRenderPositions()[0].x);
    region->CopyNormals(3, n, 0, 4, &region->GetRenderNormals()[0].x);
    // Draws n indices, half of the 2n that the index buffer is sized for, and so the triangles of
    // one side only.
    region->DrawElements(3, GL_TRIANGLES, 0, n, region->GetRenderIndices().data());
    // Without buffers the arrays point into the region's own vectors, so they are switched off
    // here before a later draw could read through them.
    if (!region->HasBuffers()) {
        gl->glDisableClientState(GL_NORMAL_ARRAY);
        gl->glDisableClientState(GL_VERTEX_ARRAY);
    }
    gl->glFinish();
    const QImage image = target.toImage();
    target.release();
    // Rows run from the top.
    EXPECT_EQ(image.pixelColor(50, 49).red(), 255) << "on the band";
    // Row 49 is y 50. At x 20 this lies over the diagonal, in the second cloth triangle.
    EXPECT_EQ(image.pixelColor(20, 49).red(), 255) << "on the band above the diagonal";
    EXPECT_EQ(image.pixelColor(50, 20).red(), 0) << "above the band";
    EXPECT_EQ(image.pixelColor(5, 49).red(), 0) << "before it";
    // Also called on the array path, where there is nothing to release and the answer must still
    // be false.
    region->ReleaseBuffers();
    EXPECT_FALSE(region->HasBuffers());
}

// A band that was never bound makes no buffers.
TEST_P(ThickRegionRenderGL, AnUnboundBandMakesNoBuffers)
{
    // BindBand is left out on purpose, so even the run with the parameter true must end without
    // buffers.
    region->CreateBuffers();
    EXPECT_FALSE(region->HasBuffers());
}

INSTANTIATE_TEST_SUITE_P(BufferPaths, ThickRegionRenderGL, ::testing::Values(true, false));
