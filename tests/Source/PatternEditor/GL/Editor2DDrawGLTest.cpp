// The 2D editor's drawing: the grid, the guides, the selection rectangle and
// the ghost, captured as the primitives they send through OpenGL.
#include <cmath>

#include <gtest/gtest.h>

#include "Source/Ingredient/SceneGraph/Camera.h"
#include "tests/Source/PatternEditor/Editor/Editor2DFixture.h"
#include "tests/Source/PatternEditor/GL/Draw2DCanvas.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

class Editor2DDraw : public Editor2DFixture {
protected:
    // What draw() sends, with the canvas looking at the 2D camera's view.
    template <typename Draw>
    std::vector<FeedbackItem> CaptureInView(Draw draw)
    {
        const Camera& camera = *window.GetActive2DCamera();
        const vec3 c = camera.GetPosition();
        QOpenGLFunctions_2_1* gl = canvas.GL();
        gl->glMatrixMode(GL_PROJECTION);
        gl->glLoadIdentity();
        gl->glOrtho(c.x - camera.GetHalfWidth(), c.x + camera.GetHalfWidth(), c.y - camera.GetHalfHeight(),
                    c.y + camera.GetHalfHeight(), -1.0, 1.0);
        gl->glMatrixMode(GL_MODELVIEW);
        gl->glLoadIdentity();
        return canvas.Capture(draw);
    }

    // The model x of every vertical grid line drawn for an 800 pixel view.
    std::vector<float> VerticalGridLines()
    {
        const Camera& camera = *window.GetActive2DCamera();
        const float left = camera.GetPosition().x - camera.GetHalfWidth();
        const float unitsPerPixel = 2.0f * camera.GetHalfWidth() / Draw2DCanvas::kSize;
        std::vector<float> xs;
        for (const FeedbackItem& item : CaptureInView([&] { editor.DrawGrid(800); })) {
            if (item.vertices.size() == 2 && std::fabs(item.vertices[0].x - item.vertices[1].x) < 1e-3f)
                xs.push_back(left + item.vertices[0].x * unitsPerPixel);
        }
        return xs;
    }

    static size_t LineCount(const std::vector<FeedbackItem>& items)
    {
        size_t n = 0;
        for (const FeedbackItem& item : items)
            n += item.token == GL_LINE_TOKEN || item.token == GL_LINE_RESET_TOKEN;
        return n;
    }

    Draw2DCanvas canvas;
};

bool OnStep(float x, float step)
{
    return std::fabs(x - step * std::round(x / step)) < 0.05f;
}

} // namespace

TEST_F(Editor2DDraw, EightPixelCellsDrawNoFineGrid)
{
    ASSERT_TRUE(canvas.IsValid());
    Tool().SetGridShown(true);
    Tool().SetSnapDistance(10.0f);

    // 800 pixels over 1000 mm: every vertical line is a coarse one, 100 mm
    // apart (the axis among them).
    window.SetHalfWidth(500.0f);
    const std::vector<float> coarseOnly = VerticalGridLines();
    EXPECT_GE(coarseOnly.size(), 10u);
    for (const float x : coarseOnly)
        EXPECT_TRUE(OnStep(x, 100.0f)) << x;

    // 800 pixels over 600 mm (13 pixels a cell): the 10 mm lines as well.
    window.SetHalfWidth(300.0f);
    const std::vector<float> withFine = VerticalGridLines();
    size_t fineLines = 0;
    for (const float x : withFine) {
        EXPECT_TRUE(OnStep(x, 10.0f)) << x;
        fineLines += !OnStep(x, 100.0f);
    }
    EXPECT_GE(fineLines, 50u);

    // Hidden: nothing.
    Tool().SetGridShown(false);
    EXPECT_TRUE(VerticalGridLines().empty());
}

TEST_F(Editor2DDraw, GuidesAndSelectionRectangle)
{
    ASSERT_TRUE(canvas.IsValid());
    EXPECT_EQ(LineCount(CaptureInView([&] { editor.DrawAlignmentGuides(false); })), 0u) << "no guides yet";
    Tool().SetCurrentPoint(vec2(10, 3));
    vec2 offset(0, 0);
    editor.ConstrainToAxisDirections(offset, vec2(0, 0));
    // Four lines, solid and then dashed.
    EXPECT_EQ(LineCount(CaptureInView([&] { editor.DrawAlignmentGuides(false); })), 8u);
    EXPECT_EQ(LineCount(CaptureInView([&] { editor.DrawAlignmentGuides(true); })), 0u) << "no current shape";

    editor.SetBoxRect(-50, -40, 60, 30);
    EXPECT_EQ(LineCount(CaptureInView([&] { editor.DrawSelectionRectangle(); })), 0u);
    editor.SetBoxSelecting(true);
    const std::vector<FeedbackItem> box = CaptureInView([&] { editor.DrawSelectionRectangle(); });
    EXPECT_EQ(LineCount(box), 4u);
}

TEST_F(Editor2DDraw, GhostDrawsItsOutlineAndThePointer)
{
    ASSERT_TRUE(canvas.IsValid());
    // Without points: the pointer alone.
    Tool().SetCurrentPoint(vec2(20, 20));
    std::vector<FeedbackItem> items = CaptureInView([&] { editor.DrawGhost(); });
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].token, GL_POINT_TOKEN);

    // Two corners and the pointer: the open outline and the last point.
    Ghost() = {vec2(-100, -100), vec2(100, -100)};
    GhostTypes() = {0, 0};
    Tool().SetCurrentPoint(vec2(100, 100));
    items = CaptureInView([&] { editor.DrawGhost(); });
    EXPECT_GE(LineCount(items), 2u);
    EXPECT_EQ(items.back().token, GL_POINT_TOKEN);

    // The closing preview only while it is asked for.
    EXPECT_EQ(LineCount(CaptureInView([&] { editor.DrawClosingPreview(); })), 0u);
    editor.SetClosingPreview(true);
    EXPECT_GE(LineCount(CaptureInView([&] { editor.DrawClosingPreview(); })), 3u);
}
