// A seam pair's ribbon drawn into a framebuffer object, through its own
// vertex buffer objects and through client-side arrays.
#include <vector>

#include <gtest/gtest.h>

#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>

#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/Renderer/IndexBuffer.h"
#include "Source/Renderer/VertexBuffer.h"
#include "Source/Renderer/VertexBuffers.h"
#include "support/render/GLContextTest.h"

using namespace Quilvane;

namespace {

class SeamLinePairDrawGL : public QuilvanixTest::BufferPathGLTest {
protected:
    // A 32 × 32 black target over x in [-12, 12] and y in [-3, 3].
    void BeginSeamFrame(QOpenGLFramebufferObject& target)
    {
        BeginFrame(target, QuilvanixTest::ViewBox{-12.0, 12.0, -3.0, 3.0});
    }
};

} // namespace

// Three mesh points along x: the ribbon, 1 mm to either side of them, shows
// in white between the first and the last point and nowhere else; with
// buffer objects its buffers hold two vertices per mesh point.
TEST_P(SeamLinePairDrawGL, RibbonShowsAlongTheSeamFromEitherPath)
{
    SeamLinePair pair;
    pair.GetSide(0).GetMeshVertices() = {0, 1, 2};
    pair.GetSide(1).GetMeshVertices() = {0, 1, 2};
    pair.AllocateDrawBuffers();
    ASSERT_EQ(pair.HasVertexBuffers(), GetParam());
    if (GetParam()) {
        VertexBuffers* set = pair.GetVertexBuffers();
        ASSERT_NE(set->GetVertexBuffer(0), nullptr);
        ASSERT_NE(set->GetVertexBuffer(3), nullptr);
        ASSERT_NE(set->GetIndexBuffer(), nullptr);
        EXPECT_EQ(set->GetVertexBuffer(0)->GetSizeInBytes(), 6 * 12);
        EXPECT_EQ(set->GetVertexBuffer(3)->GetSizeInBytes(), 6 * 8);
        EXPECT_EQ(set->GetIndexBuffer()->GetSizeInBytes(), 6 * 4);
    }
    const Texture texture;
    pair.UpdateRibbonGeometry(&texture, {{-10, 0, 0}, {0, 0, 0}, {10, 0, 0}}, std::vector<vec3>(3, vec3(0, 0, 1)));

    QOpenGLFramebufferObject target(32, 32);
    BeginSeamFrame(target);
    pair.DrawRibbon3D(&texture);
    gl->glFinish();
    const QImage image = target.toImage();
    target.release();
    EXPECT_EQ(image.pixelColor(16, 16).red(), 255);
    EXPECT_EQ(image.pixelColor(8, 16).green(), 255);
    EXPECT_EQ(image.pixelColor(16, 2).red(), 0) << "the ribbon is 2 mm wide";
    EXPECT_EQ(image.pixelColor(0, 16).red(), 0) << "nothing before the first point";
    GLint arrayEnabled = 1;
    gl->glGetIntegerv(GL_VERTEX_ARRAY, &arrayEnabled);
    EXPECT_EQ(arrayEnabled, 0) << "the client state comes back";
    if (GetParam()) {
        VertexBuffer* positions = pair.GetVertexBuffers()->GetVertexBuffer(0);
        EXPECT_FALSE(positions->NeedsUpload());
        pair.UpdateRibbonGeometry(&texture, {{-10, 1, 0}, {0, 1, 0}, {10, 1, 0}}, std::vector<vec3>(3, vec3(0, 0, 1)));
        EXPECT_TRUE(positions->NeedsUpload()) << "a geometry update marks the buffers";
    }
    pair.ReleaseBuffers();
    EXPECT_FALSE(pair.HasBuffers());
}

INSTANTIATE_TEST_SUITE_P(BufferPaths, SeamLinePairDrawGL, ::testing::Values(true, false));
