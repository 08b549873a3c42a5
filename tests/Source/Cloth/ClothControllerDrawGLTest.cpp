// The cloth overlay and the fit map draw on Mesa without OpenGL errors, put
// back the state they change, and the fit map reaches the framebuffer.
#include <memory>
#include <vector>

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <gtest/gtest.h>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/ClothControllerDraw.h"
#include "Source/Ingredient/Camera.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/Renderer/GLFunctions.h"
#include "support/render/GLTestView.h"
#include "tests/Source/PatternEditor/PatternTopologyFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// A 3 × 3 grid of 10 mm cells stretched along x, on a 32 × 32 framebuffer
// whose projection maps the grid's 0 … 20 mm onto the whole view.
class ClothControllerDrawGL : public PatternMeshTest {
protected:
    // The order matters here: the context has to be current before the framebuffer is created, and
    // the framebuffer bound before the viewport and the clear, so that these act on it and not on
    // the view's own surface. A failed ASSERT leaves at once, so the later members can still be
    // null when TearDown runs.
    void SetUp() override
    {
        PatternMeshTest::SetUp();
        ASSERT_TRUE(view.IsValid()) << qPrintable(view.GetError());
        ASSERT_TRUE(view.MakeCurrent());
        frame = std::make_unique<QOpenGLFramebufferObject>(32, 32, QOpenGLFramebufferObject::Depth);
        ASSERT_TRUE(frame->bind());
        gl = GetGLFunctions();
        ASSERT_NE(gl, nullptr);
        gl->glViewport(0, 0, 32, 32);
        gl->glMatrixMode(GL_PROJECTION);
        gl->glLoadIdentity();
        // 20 mm across 32 pixels gives 1.6 pixels per mm, and the grid's plane z = 0 lies midway
        // between the near and far planes.
        gl->glOrtho(0.0, 20.0, 0.0, 20.0, -10.0, 10.0);
        gl->glMatrixMode(GL_MODELVIEW);
        gl->glLoadIdentity();
        gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // glGetError hands out one recorded error per call, so the loop drains what the setup left
        // behind; otherwise ExpectStateRestored would blame the drawing for it.
        while (gl->glGetError() != GL_NO_ERROR) {}

        std::vector<vec2> rest;
        std::vector<vec3> spatial;
        // Vertex j * 3 + i gets the same x and y at rest and in space, so no edge is longer or
        // shorter than its rest length; vertex 4 lies at (10, 10), the middle of the view.
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                rest.emplace_back(10.0f * static_cast<float>(i), 10.0f * static_cast<float>(j));
                spatial.emplace_back(10.0f * static_cast<float>(i), 10.0f * static_cast<float>(j), 0.0f);
            }
        }
        pattern = MakeMeshPattern(rest, GridTriangles(3, 3), spatial);
        ClothItems items;
        items.GetPatterns().push_back(pattern.get());
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        cloth->RebuildSimulationMesh();
        ASSERT_TRUE(cloth->HasSimulationMesh());
    }
    // The display state belongs to the Library singleton and outlives the fixture, so whatever a
    // test switched on is switched off here. This also runs after a failed SetUp, hence the check
    // on frame.
    void TearDown() override
    {
        ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
        if (display.GetFitMapMode() != -1)
            display.ToggleFitMapMode(display.GetFitMapMode());
        display.ShowConstraint = false;
        display.ShowProximity = display.ShowEdgeProximity = false;
        display.ShowCollision = display.ShowEdgeCollision = false;
        SetClothControllerDrawing(nullptr);
        if (frame)
            frame->release();
    }

    // The error is read first, so that it stems from the drawing and not from the queries below.
    // The other values are OpenGL's initial ones, which SetUp leaves alone.
    void ExpectStateRestored()
    {
        EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        GLint modes[2] = {0, 0};
        gl->glGetIntegerv(GL_POLYGON_MODE, modes);
        EXPECT_EQ(modes[0], GL_FILL);
        EXPECT_FALSE(gl->glIsEnabled(GL_BLEND));
        EXPECT_FALSE(gl->glIsEnabled(GL_CULL_FACE));
        GLfloat width = 0.0f;
        gl->glGetFloatv(GL_LINE_WIDTH, &width);
        EXPECT_FLOAT_EQ(width, 1.0f);
    }

    // Members are destroyed in reverse order: the cloth before the pattern it was given as a raw
    // pointer, and the framebuffer before the view that holds its context.
    GLTestView view;
    std::unique_ptr<QOpenGLFramebufferObject> frame;
    QOpenGLFunctions_2_1* gl = nullptr;
    std::unique_ptr<Pattern> pattern;
    std::unique_ptr<ClothController> cloth;
};

} // namespace

TEST_F(ClothControllerDrawGL, OverlayAndFitMapDrawWithoutErrors)
{
    InstallClothControllerDrawing();
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    display.ShowConstraint = true;
    cloth->arrVertexState[0] = 1;
    Camera camera;

    // No fit map: the overlay alone, with every solver record shown and one
    // record of each kind planted.
    display.ShowProximity = display.ShowEdgeProximity = true;
    display.ShowCollision = display.ShowEdgeCollision = true;
    // The records below are planted by index, and edge 0 names edge 1 as its partner, so two edges
    // are the least this needs.
    ASSERT_FALSE(cloth->arrInteractiveVertex.empty());
    ASSERT_GE(cloth->arrInteractiveEdge.size(), 2u);
    ASSERT_FALSE(cloth->arrInteractiveTriangle.empty());
    VertexTriangleProximity proximity;
    proximity.uiTriangle = 0;
    proximity.fWeight[0] = 1.0f;
    cloth->arrInteractiveVertex[0].arrTriangleProximity.push_back(proximity);
    EdgeEdgeProximity edgeProximity;
    edgeProximity.uiEdge = 1;
    cloth->arrInteractiveEdge[0].arrEdgeProximity.push_back(edgeProximity);
    cloth->arrInteractiveVertex[0].collision.fTime = 1.0f;
    cloth->arrInteractiveTriangle[0].collision.fTime = 0.5f;
    cloth->arrInteractiveEdge[0].collision.fTime = 0.5f;
    cloth->arrInteractiveEdge[0].collision.uiEdge = 1;
    cloth->DrawOverlay(true, &camera, false);
    ExpectStateRestored();
    // The planted records must not cover the pixel read below, so their display goes off and the
    // first drawing is cleared away.
    display.ShowProximity = display.ShowEdgeProximity = false;
    display.ShowCollision = display.ShowEdgeCollision = false;
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The strain map in filled faces: every vertex at 100 % takes the
    // lowest range's colour, drawn over the whole view.
    display.ToggleFitMapMode(1);
    FitmapProperties& properties = Library::GetInstance()->GetFitmapProperties();
    FitmapProperties::Row& row = *properties.GetRow(1);
    row.displayType = 1;
    // At full opacity nothing of the black background mixes in, so the pixel can be compared with
    // the range's colour directly.
    for (FitmapProperties::Range& range : row.ranges)
        range.opacity = 1.0f;
    // The values are computed before the drawing, one for each vertex.
    cloth->UpdateFitMapData(cloth->listCollider);
    ASSERT_EQ(cloth->GetFitMapValues().size(), cloth->arrPosition.size());
    cloth->DrawOverlay(false, &camera, false);
    ExpectStateRestored();
    // Pixel (16, 16) has its centre at about 10.3 mm in x and, as image rows run from the top, 9.7
    // mm in y, close to the middle vertex. The tolerance of 2 covers rounding to 8 bits.
    const QImage image = frame->toImage();
    const FitmapProperties::Rgba expected = properties.GetColor(1, 100.0f);
    EXPECT_NEAR(qRed(image.pixel(16, 16)), expected.red * 255.0f, 2.0f);
    EXPECT_NEAR(qGreen(image.pixel(16, 16)), expected.green * 255.0f, 2.0f);
    EXPECT_NEAR(qBlue(image.pixel(16, 16)), expected.blue * 255.0f, 2.0f);

    // Every display type and the fit kind's spots, and the legend.
    for (int kind : {0, 1, 2}) {
        for (int type : {0, 1, 2}) {
            properties.GetRow(kind)->displayType = type;
            ClothControllerDrawingGL::DrawFitMap(properties, *cloth, kind);
            ClothControllerDrawingGL::DrawFitMapLegend(properties, 32, 32, kind, 1.0f);
            ExpectStateRestored();
        }
        // The ranges live in the Library too, so they are set back to defaults once a kind is
        // done.
        properties.SetDefaultRanges(kind, kind == 2 ? 2 : 8);
    }
}

TEST_F(ClothControllerDrawGL, NothingIsDrawnWithoutAnInstalledDrawing)
{
    SetClothControllerDrawing(nullptr);
    Camera camera;
    cloth->DrawOverlay(true, &camera, false);
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Red 0 is the clear colour from SetUp, so the overlay left this pixel untouched.
    EXPECT_EQ(qRed(frame->toImage().pixel(16, 16)), 0);
}
