// The cloth overlay, the fit map, its legend and the tool draws run on Mesa
// without OpenGL errors and put back the state they change; the fit map and
// text labels reach the framebuffer, and a hidden cloth draws nothing.
#include <memory>
#include <vector>

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <gtest/gtest.h>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/GL/ClothControllerDrawingGL.h"
#include "Source/Ingredient/Avatar/FitmapProperties.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/PatternEditor/Garment/GarmentMeasure.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/PatternEditor/Shape/CutLineShape.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "Source/Renderer/GLFunctions.h"
#include "support/FakePatternEditor.h"
#include "tests/Source/Cloth/GL/ClothGridGLFixture.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// A 3 × 3 grid of 10 mm cells stretched along x, on a 32 × 32 framebuffer
// whose projection maps the grid's 0 … 20 mm onto the whole view.
class ClothControllerDrawGL : public ClothGridGLTest {
protected:
    void SetUp() override
    {
        PatternMeshTest::SetUp();
        SetUpFrame(0.0, 20.0, 0.0, 20.0);
        if (HasFatalFailure())
            return;
        MakeGridPattern();
        // The left column sewn to the right one, not yet draped.
        seam = QuilvanixTest::MakeDrapedSeam(pattern.get(), {0, 3, 6}, pattern.get(), {2, 5, 8});
        seam->SetDraped(false);
        ClothItems items;
        items.GetPatterns().push_back(pattern.get());
        items.GetSeamLinePairGroups().push_back(seam.get());
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        cloth->RebuildSimulationMesh();
        ASSERT_TRUE(cloth->HasSimulationMesh());
        node = std::make_unique<Transformer3D>();
        cloth->AttachToClothNode(false, cloth->GetPatterns(), node.get());
        ASSERT_TRUE(cloth->IsRenderShapeDisplayed());
        ASSERT_TRUE(ClothController::IsPatternDisplayed(pattern.get()));
    }
    void TearDown() override
    {
        ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
        if (display.GetFitMapMode() != -1)
            display.ToggleFitMapMode(display.GetFitMapMode());
        display.ShowConstraint = false;
        display.ShowProximity = display.ShowEdgeProximity = false;
        display.ShowCollision = display.ShowEdgeCollision = false;
        display.ShowIntersection = display.ShowStyleLine = display.ShowPatternName = false;
        SetClothControllerDrawing(nullptr);
        cloth.reset();
        node.reset();
        ReleaseFrame();
    }

    bool AnyLitPixel()
    {
        const QImage image = frame->toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if ((image.pixel(x, y) & 0xFFFFFFu) != 0u)
                    return true;
            }
        }
        return false;
    }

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

    // The overlay alone on a cleared frame, the GL state checked after it.
    QImage DrawOverlayFrame(Camera& camera)
    {
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        cloth->DrawOverlay(false, &camera, false);
        ExpectStateRestored();
        return frame->toImage();
    }

    std::unique_ptr<SeamLinePairGroup> seam;
    std::unique_ptr<Transformer3D> node;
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
    // An intersection path across the first two crossings, a pin, a
    // selected vertex, style lines, names and the picked point's read-out.
    display.ShowIntersection = true;
    TriangleEdgeIntersection crossing;
    crossing.uiEdge = 0;
    crossing.fEdgeParam = 0.5f;
    cloth->arrInteractiveTriangle[0].arrIntersection = {crossing, crossing};
    cloth->arrInteractiveTriangle[0].arrIntersection[1].uiEdge = 1;
    IntersectionPath path;
    path.push_back({0, 0});
    path.push_back({0, 1});
    path.push_back({99, 0}); // no such triangle: passed over
    cloth->arrIntersectionPath.push_back(path);
    PinList pins(true);
    pins.push_back(new Pin(0.0f, 4, 1, pattern->GetID()));
    PinList* ownPins = pattern->listPin;
    pattern->listPin = &pins;
    cloth->SelectVertex({0, 2});
    cloth->SetPickedTriangle({0, 0}, vec2(0.3f, 0.3f));
    cloth->SetPickedVertex({0, 1});
    pattern->SetName(QStringLiteral("Front"));
    display.ShowPatternName = true;
    display.ShowLineLength = true;
    Line bottom;
    bottom.GetMeshPointIndices() = {0, 1, 2};
    pattern->GetLineList().push_back(&bottom);
    cloth->DrawOverlay(true, &camera, false);
    ExpectStateRestored();
    display.ShowStyleLine = true;
    cloth->DrawOverlay(false, &camera, false);
    ExpectStateRestored();
    ClothControllerDrawingGL::DrawForPicking(*cloth, true);
    ClothControllerDrawingGL::DrawPatternOutlines(*cloth, 2.0f);
    ClothControllerDrawingGL::DrawWireframeOverlay(*cloth);
    ClothControllerDrawingGL::DrawSewingForTool(*cloth);
    ExpectStateRestored();
    pattern->listPin = ownPins;
    pattern->GetLineList().clear();
    display.ShowLineLength = false;
    display.ShowIntersection = display.ShowStyleLine = display.ShowPatternName = false;
    display.ShowProximity = display.ShowEdgeProximity = false;
    display.ShowCollision = display.ShowEdgeCollision = false;
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The strain map in filled faces: every vertex at 100 % takes the
    // lowest range's colour, drawn over the whole view.
    display.ToggleFitMapMode(1);
    FitmapProperties& properties = Library::GetInstance()->GetFitmapProperties();
    FitmapProperties::Row& row = *properties.GetRow(1);
    row.displayType = 1;
    for (FitmapProperties::Range& range : row.ranges)
        range.opacity = 1.0f;
    cloth->UpdateFitMapData(cloth->listCollider);
    ASSERT_EQ(cloth->GetFitMapValues().size(), cloth->arrPosition.size());
    cloth->DrawOverlay(false, &camera, false);
    ExpectStateRestored();
    const QImage image = frame->toImage();
    // Between the threads the map's colour; on the middle thread (y 10 mm)
    // the active seam's red over it.
    const FitmapProperties::Rgba expected = properties.GetColor(1, 100.0f);
    EXPECT_NEAR(qRed(image.pixel(16, 8)), expected.red * 255.0f, 2.0f);
    EXPECT_NEAR(qGreen(image.pixel(16, 8)), expected.green * 255.0f, 2.0f);
    EXPECT_NEAR(qBlue(image.pixel(16, 8)), expected.blue * 255.0f, 2.0f);
    EXPECT_EQ(image.pixel(16, 16) & 0xFFFFFFu, 0xFF0000u);
    // A hidden pattern shows no map.
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pattern->GetRenderMesh()->SetVisible(false);
    ClothControllerDrawingGL::DrawFitMap(properties, *cloth, 1);
    EXPECT_FALSE(AnyLitPixel());
    pattern->GetRenderMesh()->SetVisible(true);

    // Every display type and the fit kind's spots, and the legend.
    for (int kind : {0, 1, 2}) {
        for (int type : {0, 1, 2}) {
            properties.GetRow(kind)->displayType = type;
            ClothControllerDrawingGL::DrawFitMap(properties, *cloth, kind);
            ClothControllerDrawingGL::DrawFitMapLegend(properties, cloth.get(), 32, 32, kind, 1.0f);
            ExpectStateRestored();
        }
        properties.SetDefaultRanges(kind, kind == 2 ? 2 : 8);
    }
}

TEST_F(ClothControllerDrawGL, NothingIsDrawnWithoutAnInstalledDrawing)
{
    SetClothControllerDrawing(nullptr);
    Camera camera;
    cloth->DrawOverlay(true, &camera, false);
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(qRed(frame->toImage().pixel(16, 16)), 0);
}

TEST_F(ClothControllerDrawGL, AHiddenClothDrawsNothingNotEvenPins)
{
    InstallClothControllerDrawing();
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    display.ShowConstraint = true;
    for (int32_t& state : cloth->arrVertexState)
        state = 1;
    PinList pins(true);
    pins.push_back(new Pin(0.0f, 4, 1, pattern->GetID()));
    PinList* ownPins = pattern->listPin;
    pattern->listPin = &pins;
    Camera camera;
    node->SetVisible(false);
    cloth->DrawOverlay(true, &camera, false);
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_FALSE(AnyLitPixel());
    // Shown, the constraint points and the pin do appear.
    node->SetVisible(true);
    cloth->DrawOverlay(true, &camera, false);
    EXPECT_TRUE(AnyLitPixel());
    pattern->listPin = ownPins;
}

TEST_F(ClothControllerDrawGL, TextLabelsAndSpheresReachTheFramebuffer)
{
    gl->glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    ClothControllerDrawingGL::DrawTextLabel(1.0f, 5.0f, QStringLiteral("MMM"));
    ClothControllerDrawingGL::DrawTextLabel(1.0f, 5.0f, QString());
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const QImage image = frame->toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += qRed(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    EXPECT_GT(dark, 5);
    EXPECT_FALSE(gl->glIsEnabled(GL_BLEND));

    // The anchor sphere covers the middle of the view.
    gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl->glColor3f(0.0f, 0.0f, 0.8f);
    ClothControllerDrawingGL::DrawSphere(vec3(10.0f, 10.0f, 0.0f), 3.0f, 10, 10);
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_NEAR(qBlue(frame->toImage().pixel(16, 16)), 204, 2);
    EXPECT_EQ(qBlue(frame->toImage().pixel(1, 1)), 0);
}

// The selected vertex shows as a green patch over the cloth around it, with
// the overlay shader or, without it, with a polygon offset.
TEST_F(ClothControllerDrawGL, SelectedVerticesCoverTheClothAroundThem)
{
    pattern->setSelectedVertex = {4};
    const auto expectPatch = [&] {
        EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        const QImage image = frame->toImage();
        // Vertex 4 is the grid's centre, (10, 10) mm: pixel (16, 16); its
        // share reaches halfway to the next vertices, pixel 2 is past it.
        EXPECT_NEAR(qGreen(image.pixel(16, 16)), 204, 2);
        EXPECT_NEAR(qGreen(image.pixel(11, 21)), 204, 2);
        EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFFu, 0u);
        EXPECT_EQ(image.pixel(30, 30) & 0xFFFFFFu, 0u);
    };
    ClothControllerDrawingGL::DrawSelectedVertices(*cloth);
    expectPatch();
    ExpectStateRestored();

    CreateShaderManager();
    glShader* shader = GetShaderManager()->LoadFromFile(QStringLiteral(":/Shader/OverLayVertexShader"),
                                                        QStringLiteral(":/Shader/OverLayFragmentShader"), 1);
    ASSERT_NE(shader, nullptr);
    ASSERT_TRUE(shader->IsLinked());
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ClothControllerDrawingGL::DrawSelectedVertices(*cloth);
    GLint program = -1;
    gl->glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
    DestroyShaderManager();
    // The shader fades with depth only between its clip planes: at depth 0
    // the full colour.
    expectPatch();
    ExpectStateRestored();
    pattern->setSelectedVertex.clear();
}

// Garment measures draw when shown (a selected one in the selection
// colour); cut lines only while a pattern editor exists and the display
// shows them.
TEST_F(ClothControllerDrawGL, GarmentMeasuresAndCutLinesReachTheFramebuffer)
{
    InstallClothControllerDrawing();
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    Camera camera;
    GarmentMeasure measure;
    // Across the view at y = 18 mm: pixel row 3.
    measure.GetPath() = {vec3(2, 18, 0), vec3(18, 18, 0)};
    CutLineShape cut;
    // Across the view at y = 2 mm: pixel row 28.
    cut.GetLines().push_back({{vec3(2, 2, 0), vec3(18, 2, 0)}, false});
    cloth->GetGarmentMeasures().push_back(&measure);
    cloth->GetCutLineShapes().push_back(&cut);
    FakePatternEditor editor;
    const auto draw = [&] { return DrawOverlayFrame(camera); };

    QImage image = draw();
    EXPECT_NEAR(qBlue(image.pixel(16, 3)), 189, 2);
    EXPECT_EQ(image.pixel(16, 28) & 0xFFFFFFu, 0u);
    measure.Select();
    {
        FakePatternEditorScope scope(editor);
        scope.AddToDocumentRoot();
        image = draw();
        EXPECT_EQ(image.pixel(16, 3) & 0xFFFFFFu, 0xFFFF00u);
        EXPECT_NEAR(qRed(image.pixel(16, 28)), 50, 2);
        display.ShowCutLine3DPattern = false;
        display.ShowGarmentMeasure = false;
        image = draw();
        EXPECT_EQ(image.pixel(16, 3) & 0xFFFFFFu, 0u);
        EXPECT_EQ(image.pixel(16, 28) & 0xFFFFFFu, 0u);
    }
    display.ShowCutLine3DPattern = display.ShowGarmentMeasure = true;
    cloth->GetGarmentMeasures().clear();
    cloth->GetCutLineShapes().clear();
}

// A pin shows as a translucent patch of the cloth around its vertex with a
// point in the middle, in the colours of its state.
TEST_F(ClothControllerDrawGL, PinsMarkTheClothAroundTheirVertex)
{
    PinList pins(true);
    pins.push_back(new Pin(0.0f, 4, 1, pattern->GetID()));
    PinList* ownPins = pattern->listPin;
    pattern->listPin = &pins;
    vec4 marker, point;
    ClothController::GetPinColors(*pattern, *pins[0], marker, point);
    ClothControllerDrawingGL::DrawPins(*cloth);
    ExpectStateRestored();
    const QImage image = frame->toImage();
    const auto expectColour = [&](int x, int y, const vec4& c) {
        EXPECT_NEAR(qRed(image.pixel(x, y)), c.x * 255.0f, 2.0f) << x << " " << y;
        EXPECT_NEAR(qGreen(image.pixel(x, y)), c.y * 255.0f, 2.0f) << x << " " << y;
        EXPECT_NEAR(qBlue(image.pixel(x, y)), c.z * 255.0f, 2.0f) << x << " " << y;
    };
    expectColour(11, 21, marker);
    expectColour(16, 16, point);
    EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFFu, 0u);
    pattern->listPin = ownPins;
}

// Base polylines and chalk lines lie on the cloth in their own colours;
// the style-line display hides them.
TEST_F(ClothControllerDrawGL, BasePolylinesAndChalkLinesLieOnTheCloth)
{
    InstallClothControllerDrawing();
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    pattern->RebuildVoxels();
    Camera camera;
    // Across the view at y = 18 mm (row 3) and at y = 2 mm (row 28).
    DummyShape2D base({vec2(2, 18), vec2(18, 18)}, nullptr, DummyPlain, false, false);
    DummyShape2D chalk({vec2(2, 2), vec2(18, 2)}, nullptr, DummyChalk, false, false);
    pattern->listDummyShape.push_back(&base);
    pattern->listDummyShape.push_back(&chalk);
    const auto draw = [&] { return DrawOverlayFrame(camera); };
    QImage image = draw();
    EXPECT_NEAR(qRed(image.pixel(16, 3)), 127, 2);
    EXPECT_NEAR(qBlue(image.pixel(16, 3)), 188, 2);
    EXPECT_EQ(image.pixel(16, 28) & 0xFFFFFFu, 0xFFFFFFu);
    display.ShowStyleLine = true;
    image = draw();
    EXPECT_NEAR(qRed(image.pixel(16, 3)), 0, 2);
    display.ShowStyleLine = false;
    pattern->listDummyShape.clear();
}

// The tool draw shows a pattern only when it is selected or forced: its
// outline, and with the overlay the cloth in the selected-overlay colour;
// a hidden cloth draws nothing for the tools.
TEST_F(ClothControllerDrawGL, PatternsForToolShowOnlySelectedOrForcedPatterns)
{
    const auto draw = [&](bool force, bool overlay) {
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ClothControllerDrawingGL::DrawPatternsForTool(*cloth, 0, false, force, overlay);
        ExpectStateRestored();
        return frame->toImage();
    };
    EXPECT_FALSE(AnyLitPixel());
    draw(false, true);
    EXPECT_FALSE(AnyLitPixel());

    // Forced, without overlay: the outline of the bottom line only.
    Line bottom;
    bottom.GetMeshPointIndices() = {0, 1, 2};
    pattern->GetLineList().push_back(&bottom);
    const QImage outline = draw(true, false);
    EXPECT_TRUE(AnyLitPixel());
    EXPECT_EQ(outline.pixel(16, 16) & 0xFFFFFFu, 0u);

    // With the overlay, the cloth is covered in the overlay colour blended
    // over black: 20 % yellow.
    const QImage filled = draw(true, true);
    EXPECT_NEAR(qRed(filled.pixel(16, 16)), 51, 2);
    EXPECT_NEAR(qGreen(filled.pixel(16, 16)), 51, 2);
    EXPECT_EQ(qBlue(filled.pixel(16, 16)), 0);

    node->SetVisible(false);
    draw(true, true);
    EXPECT_FALSE(AnyLitPixel());
    node->SetVisible(true);
    pattern->GetLineList().clear();
}

// The partial-fabric regions: orange where the weft stretch is positive,
// grey where negative, nothing where it is 0; only their triangles.
TEST_F(ClothControllerDrawGL, InnerPolygonsColourTheirTrianglesByStretchSign)
{
    PatternPhysicalProperty region;
    pattern->listTriangleListPair = {{&region, {0, 1}}};
    struct Case {
        float stretch;
        int red, green, blue;
    };
    for (const Case& test : {Case{5.0f, 58, 33, 6}, Case{-5.0f, 62, 62, 62}, Case{0.0f, 0, 0, 0}}) {
        SCOPED_TRACE(test.stretch);
        region.fSuK = test.stretch;
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        pattern->DrawInnerPolygons3D();
        ExpectStateRestored();
        const QImage image = frame->toImage();
        // Triangles 0 and 1 make the first cell, 0 … 10 mm: pixel (4, 4).
        EXPECT_NEAR(qRed(image.pixel(4, 27)), test.red, 2);
        EXPECT_NEAR(qGreen(image.pixel(4, 27)), test.green, 2);
        EXPECT_NEAR(qBlue(image.pixel(4, 27)), test.blue, 2);
        EXPECT_EQ(image.pixel(27, 4) & 0xFFFFFFu, 0u);
    }
    pattern->listTriangleListPair.clear();
}
