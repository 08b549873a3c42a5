// A render mesh drawn into a framebuffer object, through vertex buffer
// objects and through client-side arrays, and picked by a ray.
#include <gtest/gtest.h>

#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/Renderer/IndexBuffer.h"
#include "Source/Renderer/VertexBuffer.h"
#include "Source/Renderer/VertexBuffers.h"
#include "support/render/GLContextTest.h"

using namespace Quilvane;

namespace {

// The test parameter chooses the path: true draws through vertex buffer objects, false through
// client-side arrays. Both must give the same pixels.
class IndexedMeshDrawGL : public QuilvanixTest::BufferPathGLTest {
protected:
    // Clears a 32 × 32 target to black and sets up a view of x and y in
    // [-1, 1] in green.
    void BeginGreenFrame(QOpenGLFramebufferObject& target)
    {
        BeginFrame(target);
        gl->glColor3f(0.0f, 1.0f, 0.0f);
    }
};

// The lower-left triangle of the view: (-1, -1), (1, -1), (-1, 1).
void BuildCornerTriangle(Shape& shape)
{
    const float positions[] = {-1, -1, 0, 1, -1, 0, -1, 1, 0};
    const uint32_t indices[] = {0, 1, 2};
    // The single list of three indices yields the one mesh the tests fetch as
    // GetIndexedMeshes()[0].
    shape.BuildFromArrays(3, positions, nullptr, nullptr, {3}, {indices});
}

} // namespace

TEST_P(IndexedMeshDrawGL, MeshShowsItsPixelsAndAPickReturnsItsTriangle)
{
    Shape shape;
    BuildCornerTriangle(shape);
    IndexedMesh* mesh = shape.GetIndexedMeshes()[0];
    EXPECT_EQ(mesh->HasVertexBuffers(), GetParam());
    EXPECT_EQ(shape.GetShapeBuffer(0) != nullptr, GetParam());

    QOpenGLFramebufferObject target(32, 32);
    BeginGreenFrame(target);
    mesh->Draw(false);
    gl->glFinish();
    QImage image = target.toImage();
    // Pixel (4, 27) is about (-0.72, -0.72) in the view, inside the triangle since x + y < 0; (27,
    // 4) is its opposite at (0.72, 0.72), outside.
    EXPECT_EQ(image.pixelColor(4, 27).green(), 255);
    EXPECT_EQ(image.pixelColor(27, 4).green(), 0);
    // Starts at 1, so a query that wrote nothing would not pass for a disabled array.
    GLint arrayEnabled = 1;
    gl->glGetIntegerv(GL_VERTEX_ARRAY, &arrayEnabled);
    EXPECT_EQ(arrayEnabled, 0) << "the client state comes back";

    if (GetParam()) {
        EXPECT_FALSE(shape.GetShapeBuffer(0)->NeedsUpload());
        // Moved positions reach the card only once they are marked.
        float* p = shape.GetPositionData();
        // Negating each x mirrors the triangle to (1, -1), (-1, -1), (1, 1).
        for (int i = 0; i < 3; ++i)
            p[i * 3] = -p[i * 3];
        // p is the shape's own position array, already changed in place, so what counts here is
        // that the call marks the buffer for upload.
        shape.UpdatePositionsFromPoints(reinterpret_cast<const vec3*>(p), 3);
        EXPECT_TRUE(shape.GetShapeBuffer(0)->NeedsUpload());
    } else {
        float* p = shape.GetPositionData();
        for (int i = 0; i < 3; ++i)
            p[i * 3] = -p[i * 3];
    }
    // The positions-only passes hand the positions over themselves.
    BeginGreenFrame(target);
    shape.CopyVertexPositions(3, 3, 0, 4, shape.GetPositionData());
    mesh->DrawGeometryOnly(false);
    // Draw was seen above to put the client state back; after the positions-only pass the caller
    // switches the vertex array off.
    gl->glDisableClientState(GL_VERTEX_ARRAY);
    gl->glFinish();
    image = target.toImage();
    target.release();
    // The triangle now lies in the lower right.
    EXPECT_EQ(image.pixelColor(27, 27).green(), 255);
    // Pixel (4, 20), about (-0.72, -0.28), lay inside the old triangle, so green here would betray
    // stale positions. The earlier (4, 27) would not do: it falls on the mirrored triangle's
    // slanted edge, x = y.
    EXPECT_EQ(image.pixelColor(4, 20).green(), 0);

    // A ray down the view axis through (0.5, -0.5) of the mirrored triangle
    // (1, -1), (-1, -1), (1, 1): weights of p1 and p2 0.25 and 0.25.
    vec3 hit;
    // Pick returns the triangle's index and fills hit with the weights of p1 and p2 and the
    // distance along the ray. Here 0.5 · p0 + 0.25 · p1 + 0.25 · p2 = (0.5, -0.5), and the plane z
    // = 0 is 3 away from the start.
    EXPECT_EQ(mesh->Pick(vec3(0.5f, -0.5f, 3.0f), vec3(0, 0, -1), Mat4Identity(), hit, nullptr), 0);
    EXPECT_NEAR(hit.x, 0.25f, 1e-5f);
    EXPECT_NEAR(hit.y, 0.25f, 1e-5f);
    EXPECT_NEAR(hit.z, 3.0f, 1e-5f);
}

TEST_P(IndexedMeshDrawGL, EmptyListDrawsNothing)
{
    Shape shape;
    const float positions[] = {-1, -1, 0, 1, -1, 0, -1, 1, 0};
    shape.SetPositions(3, positions);
    // The mesh gets no indices while the shape does have positions, so a blank target shows that
    // the empty list is what stops the drawing.
    auto* mesh = new IndexedMesh(&shape, IndexedMesh::Triangles);
    shape.AddIndexedMesh(mesh);
    QOpenGLFramebufferObject target(32, 32);
    BeginGreenFrame(target);
    mesh->Draw(false);
    mesh->DrawGeometryOnly(false);
    gl->glFinish();
    EXPECT_EQ(target.toImage().pixelColor(4, 27).green(), 0);
    target.release();
}

TEST_P(IndexedMeshDrawGL, PieceConvertedToQuadsDrawsItsQuadsUnlessTexturesAreBound)
{
    // The pattern's 2D mesh: two triangles of the square and, as quads, only
    // its lower-left corner triangle (a quad whose last two corners agree).
    KqVariantMap record;
    const float rest[] = {0, 0, 1, 0, 1, 1, 0, 1};
    const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    const uint32_t quads[] = {0, 1, 3, 3};
    KqVariantMapInsert(record, "uiVertexCount2D", KqVariantFromUInt(4));
    KqVariantMapInsert(record, "uiTriangleCount", KqVariantFromUInt(2));
    // The byte sizes must agree with the counts: 2 triangles × 3 indices × 4 bytes = 24, 4 points
    // × 2 floats × 4 = 32, and 1 quad × 4 indices × 4 = 16.
    KqVariantMapInsert(record, "baTri", KqVariantFromByteArray(reinterpret_cast<const char*>(triangles), 24));
    KqVariantMapInsert(record, "baRest", KqVariantFromByteArray(reinterpret_cast<const char*>(rest), 32));
    KqVariantMapInsert(record, "uiQuadCount", KqVariantFromUInt(1));
    KqVariantMapInsert(record, "baQuad", KqVariantFromByteArray(reinterpret_cast<const char*>(quads), 16));
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    Pattern pattern(std::vector<vec2>{vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 1)});
    // The qualified call runs the Load of the Mesh2D base itself, even if Pattern has one of its
    // own.
    ASSERT_TRUE(pattern.Mesh2D::Load(record));
    ASSERT_NE(pattern.GetQuadMesh(), nullptr);

    const float positions[] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    // Render vertex i stands for 2D vertex i, so the quad 0, 1, 3, 3 covers (-1, -1), (1, -1),
    // (-1, 1), the lower-left half of the view.
    const uint32_t identity[] = {0, 1, 2, 3};
    ClothShape cloth(4, positions, nullptr, nullptr, nullptr, identity, {6}, {triangles}, &pattern, &pattern, {}, {},
                     false);
    IndexedMesh* mesh = cloth.GetIndexedMeshes()[0];

    QOpenGLFramebufferObject target(32, 32);
    BeginGreenFrame(target);
    mesh->Draw(false);
    gl->glFinish();
    QImage image = target.toImage();
    EXPECT_EQ(image.pixelColor(4, 27).green(), 255);
    // The upper-right pixel tells the two lists apart: the triangle list covers the whole square,
    // the quad list only this half.
    EXPECT_EQ(image.pixelColor(27, 4).green(), 0) << "only the quads are drawn";
    if (GetParam()) {
        ASSERT_NE(mesh->GetQuadIndexBuffer(), nullptr);
        // One quad of four 32-bit indices.
        EXPECT_EQ(mesh->GetQuadIndexBuffer()->GetSizeInBytes(), 16);
    }

    // Clears the target again, so green found below comes from the second draw.
    BeginGreenFrame(target);
    mesh->Draw(true);
    gl->glFinish();
    image = target.toImage();
    target.release();
    EXPECT_EQ(image.pixelColor(27, 4).green(), 255) << "with textures bound the triangle list is drawn";
}

// Runs every test on both paths, with names ending in On or Off.
INSTANTIATE_TEST_SUITE_P(VertexBufferObjects, IndexedMeshDrawGL, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });
