// The OpenGL side of render shapes: the pass set-up leaves no error and
// restores the state it changed, and style lines reach the framebuffer.
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/GL/MatShapeDrawingGL.h"
#include "Source/Ingredient/GL/Transformer3DDrawingGL.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/RenderBufferBackendGL.h"
#include "support/render/GLTestView.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// A 32 × 32 framebuffer cleared to black, with model-view and projection
// mapping x and y in −1 … 1 onto it.
class MatShapeDrawGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(view.IsValid()) << qPrintable(view.GetError());
        ASSERT_TRUE(view.MakeCurrent());
        frame = std::make_unique<QOpenGLFramebufferObject>(32, 32);
        ASSERT_TRUE(frame->bind());
        gl = GetGLFunctions();
        ASSERT_NE(gl, nullptr);
        gl->glViewport(0, 0, 32, 32);
        gl->glMatrixMode(GL_PROJECTION);
        gl->glLoadIdentity();
        gl->glMatrixMode(GL_MODELVIEW);
        gl->glLoadIdentity();
        gl->glDisable(GL_DEPTH_TEST);
        gl->glDisable(GL_LIGHTING);
        gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        while (gl->glGetError() != GL_NO_ERROR) {}
    }
    void TearDown() override
    {
        if (frame)
            frame->release();
    }

    GLTestView view;
    std::unique_ptr<QOpenGLFramebufferObject> frame;
    QOpenGLFunctions_2_1* gl = nullptr;
};

std::unique_ptr<MatShape> ShapeWithMesh(MatMesh* mesh)
{
    auto shape = std::make_unique<MatShape>();
    auto* geometry = new Shape();
    const float positions[] = {-1.0f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    const uint32_t triangle[] = {0, 1, 2};
    geometry->BuildFromArrays(3, positions, nullptr, nullptr, {3}, {triangle});
    Library::GetInstance()->GetShapes().push_back(geometry);
    shape->SetShape(geometry);
    shape->AddMatMesh(mesh);
    return shape;
}

} // namespace

TEST_F(MatShapeDrawGL, StyleLinesReachTheFramebuffer)
{
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    MatShapeDrawingGL::DrawLines({vec3(-1.0f, 0.03f, 0.0f), vec3(1.0f, 0.03f, 0.0f)}, 3.0f, red);
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const QImage image = frame->toImage();
    EXPECT_EQ(qRed(image.pixel(16, 16)), 255);
    EXPECT_EQ(qGreen(image.pixel(16, 16)), 0);
    EXPECT_EQ(qRed(image.pixel(16, 4)), 0);
    // The line width is the drawing's own: the state is put back.
    GLfloat width = 0.0f;
    gl->glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(width, 1.0f);
}

TEST_F(MatShapeDrawGL, EveryPassRestoresTheStateItSets)
{
    MatShapeDrawingGL drawing;
    struct Case {
        const char* name;
        uint32_t renderMode;
        float polygonOffset;
        uint32_t displayState;
    };
    const Case cases[] = {
        {"filled", 6914, 0.0f, 0},
        {"lines", 6913, 0.0f, 0},
        {"thick region", 6914, 0.5f, 0},
        {"highlighted", 6914, 0.0f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (MatMesh* mesh : {static_cast<MatMesh*>(new MatMesh), static_cast<MatMesh*>(new PrintOverlayMatMesh)}) {
            std::unique_ptr<MatShape> shape = ShapeWithMesh(mesh);
            shape->SetRenderMode(c.renderMode);
            shape->SetPolygonOffset(c.polygonOffset);
            shape->SetMeshDisplayState(c.displayState);
            mesh->Select();
            for (int pass : {1, 3, 4})
                drawing.Draw(*shape, pass, nullptr);
            EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
            EXPECT_FALSE(gl->glIsEnabled(GL_CULL_FACE));
            EXPECT_FALSE(gl->glIsEnabled(GL_POLYGON_OFFSET_FILL));
            GLint modes[2] = {0, 0};
            gl->glGetIntegerv(GL_POLYGON_MODE, modes);
            EXPECT_EQ(modes[0], GL_FILL);
            EXPECT_EQ(modes[1], GL_FILL);
        }
    }
    // The outline step of a shape that is no garment draws nothing.
    std::unique_ptr<MatShape> plain = ShapeWithMesh(new MatMesh);
    Camera camera;
    drawing.DrawOutline(*plain, &camera);
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(qRed(frame->toImage().pixel(16, 16)), 0);
}

TEST_F(MatShapeDrawGL, InstalledDrawingServesTheShapesDrawCall)
{
    InstallMatShapeDrawing();
    ASSERT_NE(GetMatShapeDrawing(), nullptr);
    std::unique_ptr<MatShape> shape = ShapeWithMesh(new MatMesh);
    shape->Draw(3, nullptr);
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    SetMatShapeDrawing(nullptr);
}

namespace {

// The triangle (-1, -1), (1, -1), (-1, 1) as a render shape of one plain
// mesh with its default material, under a node of the scene.
struct SceneTriangle {
    SceneTriangle()
    {
        shape = new MatShape({vec3(-1.0f, -1.0f, 0.0f), vec3(1.0f, -1.0f, 0.0f), vec3(-1.0f, 1.0f, 0.0f)}, {0, 1, 2});
        node.AddSceneObject(shape);
    }
    // The node only refers to the shape.
    ~SceneTriangle()
    {
        shape->DetachFromParent();
        delete shape;
    }
    Transformer3D node;
    MatShape* shape = nullptr;
};

} // namespace

// Through the scene's draw pass the node draws its render shape, whose mesh
// draws its index list with its material: the triangle's pixels show, the
// other half of the target stays clear. A selected mesh gets the yellow
// translucent overlay on top.
TEST_F(MatShapeDrawGL, RenderShapeShowsItsPixelsThroughTheScenePass)
{
    InstallRenderBufferBackendGL();
    InstallTransformer3DDrawing();
    InstallMatShapeDrawing();
    SceneTriangle scene;
    ASSERT_EQ(scene.shape->GetMatMeshCount(), 1u);
    MatMesh* mesh = scene.shape->GetMatMeshAt(0);
    ASSERT_NE(mesh->GetIndexedMesh(), nullptr);
    ASSERT_NE(mesh->GetMaterial(), nullptr);

    gl->glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    scene.node.Draw(3, nullptr);
    gl->glFinish();
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    QImage image = frame->toImage();
    const QColor inside = image.pixelColor(6, 26);
    EXPECT_GT(inside.red() + inside.green() + inside.blue(), 0);
    EXPECT_EQ(image.pixelColor(28, 4), QColor(0, 0, 0));
    // The transparent pass leaves an opaque mesh out.
    gl->glClear(GL_COLOR_BUFFER_BIT);
    scene.node.Draw(1, nullptr);
    gl->glFinish();
    EXPECT_EQ(frame->toImage().pixelColor(6, 26), QColor(0, 0, 0));

    // An opaque overlay colour shows the overlay alone over the mesh.
    vec4& overlay = ColorAndStyle::GetInstance()->SelectedOverlayColor;
    const vec4 translucent = overlay;
    overlay = vec4(1.0f, 1.0f, 0.0f, 1.0f);
    mesh->Select();
    gl->glClear(GL_COLOR_BUFFER_BIT);
    scene.node.Draw(3, nullptr);
    gl->glFinish();
    overlay = translucent;
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(frame->toImage().pixelColor(6, 26), QColor(255, 255, 0));
    EXPECT_EQ(frame->toImage().pixelColor(28, 4), QColor(0, 0, 0));
    EXPECT_FALSE(gl->glIsEnabled(GL_BLEND));
    EXPECT_FALSE(gl->glIsEnabled(GL_POLYGON_OFFSET_FILL));

    // The picking pass draws the same geometry in one colour.
    gl->glClear(GL_COLOR_BUFFER_BIT);
    const vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    scene.shape->DrawFlatColour(red);
    gl->glFinish();
    EXPECT_EQ(frame->toImage().pixelColor(6, 26), QColor(255, 0, 0));
    EXPECT_EQ(frame->toImage().pixelColor(28, 4), QColor(0, 0, 0));
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    SetMatShapeDrawing(nullptr);
}

// A ray through the moved node's triangle picks it: the triangle, the
// barycentric (u, v), the world point and the corner of the largest weight;
// a click selects, Ctrl toggles, and a ray beside the mesh clears the pick.
TEST_F(MatShapeDrawGL, RayPickGivesTheTriangleAndItsBarycentricPoint)
{
    SceneTriangle scene;
    scene.node.MoveBy(vec3(10.0f, 0.0f, 0.0f), false);
    MatMesh* mesh = scene.shape->GetMatMeshAt(0);

    // (u, v) = (0.6, 0.3) of the corners (1, -1) and (-1, 1): x = -1 + 2u,
    // y = -1 + 2v, then moved by 10 in x.
    const vec3 through(10.0f - 1.0f + 1.2f, -1.0f + 0.6f, 0.0f);
    const float w = mesh->Pick(through + vec3(0.0f, 0.0f, 5.0f), through - vec3(0.0f, 0.0f, 5.0f), nullptr);
    EXPECT_NEAR(w, 0.1f, 1e-5f);
    EXPECT_EQ(mesh->GetPickedTriangle(), 0);
    EXPECT_NEAR(mesh->GetPickedBarycentric().x, 0.6f, 1e-5f);
    EXPECT_NEAR(mesh->GetPickedBarycentric().y, 0.3f, 1e-5f);
    EXPECT_EQ(mesh->GetPickedVertex(), 1);
    EXPECT_NEAR(mesh->GetPickedWorldPoint().x, through.x, 1e-4f);
    EXPECT_NEAR(mesh->GetPickedWorldPoint().y, through.y, 1e-4f);
    EXPECT_TRUE(mesh->IsSelected());

    Library::GetInstance()->SetKeyHeld(Qt::Key_Control, true);
    mesh->Pick(through + vec3(0.0f, 0.0f, 5.0f), through - vec3(0.0f, 0.0f, 5.0f), nullptr);
    Library::GetInstance()->SetKeyHeld(Qt::Key_Control, false);
    EXPECT_FALSE(mesh->IsSelected());

    // A ray leading away from the mesh hits neither a face nor an edge in
    // front of its start.
    EXPECT_EQ(mesh->ComputePickedPoint(through + vec3(0.0f, 0.0f, 5.0f), through + vec3(0.0f, 0.0f, 9.0f), nullptr),
              0.0f);
    EXPECT_EQ(mesh->GetPickedTriangle(), -1);
    EXPECT_EQ(mesh->GetPickedVertex(), -1);
}
