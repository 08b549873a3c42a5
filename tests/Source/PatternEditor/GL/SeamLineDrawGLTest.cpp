// Drawing one seam line: its styled span in 2D, the span with end points and
// direction tick on the cloth in 3D, and the band along its mesh edges.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "tests/Source/PatternEditor/GL/Draw2DCanvas.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

class CameraFrame : public MainFrameBase {
public:
    std::vector<Camera*> GetView3DCameras() const override { return {camera}; }
    Camera* camera = nullptr;
};

struct Emitted {
    std::vector<vec2> lines; // pairs
    std::vector<vec2> points;
    std::vector<std::vector<vec2>> polygons;
};

template <typename Draw>
Emitted Capture(Draw2DCanvas& canvas, Draw draw)
{
    Emitted out;
    for (const FeedbackItem& item : canvas.Capture(draw)) {
        if (item.token == GL_LINE_TOKEN || item.token == GL_LINE_RESET_TOKEN)
            out.lines.insert(out.lines.end(), item.vertices.begin(), item.vertices.end());
        else if (item.token == GL_POINT_TOKEN)
            out.points.insert(out.points.end(), item.vertices.begin(), item.vertices.end());
        else if (item.token == GL_POLYGON_TOKEN)
            out.polygons.push_back(item.vertices);
    }
    return out;
}

void ExpectNear(const vec2& actual, const vec2& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

Line* LineOf(Shape2D& shape, size_t i)
{
    return shape.GetLineList()[i];
}

class SeamLineDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
        ASSERT_TRUE(canvas.IsValid());
    }

    // Room in depth for lines lifted towards the viewer.
    void DeepProjection()
    {
        QOpenGLFunctions_2_1* gl = canvas.GL();
        gl->glMatrixMode(GL_PROJECTION);
        gl->glLoadIdentity();
        gl->glOrtho(0.0, Draw2DCanvas::kSize, 0.0, Draw2DCanvas::kSize, -50.0, 50.0);
        gl->glMatrixMode(GL_MODELVIEW);
    }

    Draw2DCanvas canvas;
};

TEST_F(SeamLineDrawTest, Draw2DShowsTheSpanInItsColourWhileActive)
{
    Pattern pattern(Rect(10, 10, 60, 60));
    const vec3 color(0.6f, 0.4f, 0.2f);
    SeamLine seam;
    seam.Setup(&pattern, color, LineOf(pattern, 0), LineOf(pattern, 1), 0.5f, 0.5f, true);

    const struct {
        const char* name;
        bool selected;
        bool active;
        vec3 expected;
    } cases[] = {
        {"active: own colour", false, true, color},
        {"inactive: white", false, false, vec3(1, 1, 1)},
        {"selected: highlight", true, true, vec3(0.36f, 0.16f, 0.04f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Clear();
        // A style kind without a look of its own draws opaque.
        seam.Draw2D(99, c.selected, c.active, 100.0f, false, false);
        EXPECT_TRUE(Near(canvas.Pixel(45, 10), ToRGB(c.expected)));
        EXPECT_TRUE(Near(canvas.Pixel(60, 30), ToRGB(c.expected)));
        // Outside the span.
        EXPECT_TRUE(canvas.IsBackground(20, 10));
        EXPECT_TRUE(canvas.IsBackground(60, 45));
    }

    const Emitted plain = Capture(canvas, [&] { seam.Draw2D(0, false, true, 100.0f, false, false); });
    const Emitted ticked = Capture(canvas, [&] { seam.Draw2D(0, false, true, 100.0f, true, false); });
    EXPECT_EQ(ticked.lines.size(), plain.lines.size() + 2);
    ASSERT_EQ(plain.points.size(), 2u);
    ExpectNear(plain.points[0], vec2(35, 10));
    ExpectNear(plain.points[1], vec2(60, 35));

    pattern.SetMarkFlag(1);
    canvas.Clear();
    seam.Draw2D(99, false, true, 100.0f, true, true);
    EXPECT_TRUE(canvas.IsBlank());
}

// The 3D form runs over the cloth positions, not the flat pattern: the cloth
// here is the pattern moved by (10, 20).
TEST_F(SeamLineDrawTest, Draw3DFollowsTheClothWithEndsAndDirectionTick)
{
    Pattern pattern(Rect(0, 0, 100, 50));
    pattern.SetEdgeLength(10.0f);
    ASSERT_TRUE(pattern.Remesh(false, false));
    std::vector<vec3> cloth;
    for (const vec2& p : pattern.baRest)
        cloth.emplace_back(p.x + 10.0f, p.y + 20.0f, 0.0f);
    pattern.SetPositions(cloth);

    Camera camera;
    camera.SetActive(true);
    camera.LookAt(vec3(0, 0, 100), vec3(0, 0, 0), vec3(0, 1, 0));
    camera.SetOrthoHeight(100.0f);
    CameraFrame frame;
    frame.camera = &camera;
    Library::GetInstance()->SetMainFrame(&frame);
    DeepProjection();

    const struct {
        const char* name;
        float start, end;
        bool direction;
        vec2 first, last;
    } cases[] = {
        {"with the outline", 0.25f, 0.75f, true, {35, 20}, {85, 20}},
        {"against the outline", 0.75f, 0.25f, false, {85, 20}, {35, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeamLine seam;
        seam.Setup(&pattern, vec3(1, 0, 0), LineOf(pattern, 0), LineOf(pattern, 0), c.start, c.end, c.direction);
        const Emitted e = Capture(canvas, [&] { seam.Draw3D(false, vec4(), 3.0f); });
        // The strip's segments, then the tick.
        ASSERT_GE(e.lines.size(), 6u);
        const size_t stripEnd = e.lines.size() - 2;
        ExpectNear(e.lines.front(), c.first);
        ExpectNear(e.lines[stripEnd - 1], c.last);
        for (size_t i = 0; i < stripEnd; ++i) {
            EXPECT_NEAR(e.lines[i].y, 20.0f, 1e-3f);
            if (i > 0) {
                EXPECT_GE((e.lines[i].x - e.lines[i - 1].x) * (c.direction ? 1.0f : -1.0f), 0.0f);
            }
        }
        ASSERT_EQ(e.points.size(), 2u);
        ExpectNear(e.points[0], c.first);
        ExpectNear(e.points[1], c.last);

        // Across the line, facing the viewer, a hundredth of the view's
        // height long, between the ends.
        const vec2 a = e.lines[stripEnd];
        const vec2 b = e.lines[stripEnd + 1];
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(std::abs(a.y - b.y), 2.0f, 1e-3f);
        EXPECT_NEAR((a.y + b.y) / 2.0f, 20.0f, 1e-3f);
        EXPECT_GT(a.x, 35.0f);
        EXPECT_LT(a.x, 85.0f);
    }

    // A whole loop runs round every mesh point of the outline.
    {
        SeamLine loop;
        loop.Setup(&pattern, vec3(1, 0, 0), LineOf(pattern, 1), LineOf(pattern, 1), 0.5f, 0.5f, true);
        ASSERT_TRUE(loop.ParametricLine::IsWholeLoop(false));
        const Emitted e = Capture(canvas, [&] { loop.Draw3D(false, vec4(), 3.0f); });
        vec2 low(1e9f, 1e9f);
        vec2 high(-1e9f, -1e9f);
        for (const vec2& v : e.lines) {
            low = vec2(std::min(low.x, v.x), std::min(low.y, v.y));
            high = vec2(std::max(high.x, v.x), std::max(high.y, v.y));
        }
        ExpectNear(low, vec2(10, 20));
        ExpectNear(high, vec2(110, 70));
        EXPECT_EQ(e.points.size(), 2u);
    }

    // The given colour, or the line's own; the caller's state comes back.
    SeamLine seam;
    seam.Setup(&pattern, vec3(0.8f, 0.2f, 0.4f), LineOf(pattern, 0), LineOf(pattern, 0), 0.25f, 0.75f, true);
    QOpenGLFunctions_2_1* gl = canvas.GL();
    gl->glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
    canvas.Clear();
    seam.Draw3D(false, vec4(), 3.0f);
    EXPECT_TRUE(Near(canvas.Pixel(60, 20), ToRGB(vec3(0.8f, 0.2f, 0.4f))));
    EXPECT_TRUE(canvas.IsBackground(60, 5));
    canvas.Clear();
    seam.Draw3D(true, vec4(0.0f, 0.0f, 0.0f, 1.0f), 3.0f);
    EXPECT_TRUE(Near(canvas.Pixel(60, 20), RGB{0, 0, 0}));
    GLfloat current[4] = {};
    gl->glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_EQ(current[1], 1.0f);
    GLfloat width = 0.0f;
    gl->glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f);

    // No shape (the welding form) and no owning pattern draw nothing.
    canvas.Clear();
    SeamLine(&pattern, {1, 2, 3}).Draw3D(false, vec4(), 3.0f);
    SeamLine().Draw3D(true, vec4(1, 1, 1, 1), 3.0f);
    EXPECT_TRUE(canvas.IsBlank());
    Library::GetInstance()->SetMainFrame(nullptr);
}

// Vertex (i, j) of the grid lies at (10 i, 10 j) and is numbered 5 j + i.
TEST_F(SeamLineDrawTest, MeshBandIsOneMillimetreWideAndMitredAtBends)
{
    auto pattern = MakeGridPattern(5, 10.0f);
    // Along row 2 from (0, 20) to (10, 20), then up to (10, 30).
    SeamLine seam(pattern.get(), {10, 11, 16});
    const Emitted e = Capture(canvas, [&] { seam.DrawMeshBand2D(); });
    // Mesa hands each quad back as two triangles: the corners are compared
    // as a set. The two quads share the mitred corners at the bend.
    EXPECT_FALSE(e.polygons.empty());
    const float h = 0.5f * std::sqrt(0.5f);
    const std::vector<vec2> corners = {{0, 20.5f},       {0, 19.5f},  {10 + h, 20 - h},
                                       {10 - h, 20 + h}, {10.5f, 30}, {9.5f, 30}};
    std::vector<bool> seen(corners.size(), false);
    for (const std::vector<vec2>& polygon : e.polygons) {
        for (const vec2& v : polygon) {
            bool known = false;
            for (size_t k = 0; k < corners.size(); ++k) {
                if (std::abs(v.x - corners[k].x) < 1e-3f && std::abs(v.y - corners[k].y) < 1e-3f)
                    known = seen[k] = true;
            }
            EXPECT_TRUE(known) << v.x << ", " << v.y;
        }
    }
    for (size_t k = 0; k < corners.size(); ++k)
        EXPECT_TRUE(seen[k]) << "corner " << k;
    canvas.Clear();
    SeamLine straight(pattern.get(), {21, 22, 23});
    straight.DrawMeshBand2D();
    // The band's edges run between two pixel rows: one of them is filled.
    EXPECT_TRUE(Near(canvas.Pixel(20, 40), RGB{0, 0, 0}) || Near(canvas.Pixel(20, 39), RGB{0, 0, 0}));
    EXPECT_TRUE(canvas.IsBackground(20, 42));
    EXPECT_TRUE(canvas.IsBackground(20, 37));

    // One point, or an index from an older mesh: no band.
    canvas.Clear();
    SeamLine(pattern.get(), {12}).DrawMeshBand2D();
    SeamLine(pattern.get(), {12, 13, 99}).DrawMeshBand2D();
    EXPECT_TRUE(canvas.IsBlank());
}

} // namespace
