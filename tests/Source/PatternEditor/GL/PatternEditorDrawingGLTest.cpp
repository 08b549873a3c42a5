// The pattern window's frame drawn by the pattern editor into a framebuffer
// object: the outline of a pattern, the clear colour and the transparent
// capture, and the transform box's pivot following the selection.
#include <cmath>
#include <memory>

#include <QImage>
#include <QOpenGLFramebufferObject>
#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/GL/PatternDrawingGL.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/Fake2DWindow.h"
#include "support/RecordingMainFrame.h"
#include "support/render/GLTestView.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// A pattern editor over the 2D view (1 px = 1 mm, the origin in the middle)
// with one 200 x 100 mm pattern without a mesh, so that only its outline
// shows.
class PatternEditorDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(view.IsValid()) << view.GetError().toStdString();
        SetPatternDrawing(&GetPatternDrawingGL());
        frame.Set2DWindowHost(&window);
        window.GetActive2DCamera()->SetPosition(vec3(0.0f, 0.0f, 1000.0f));
        window.SetMode(21);
        QuilvanixTest::AddTestFabric();
        buffer = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight);
        pattern = std::make_unique<Pattern>(Rect(-100, -50, 100, 50));
        editor.GetPatterns().push_back(pattern.get());
        editor.AddChild(pattern.get());
        pattern->RefreshBounds(true, false);
    }
    void TearDown() override
    {
        Library::GetInstance()->SetContextMenuSuppressed(false);
        pattern.reset();
    }

    QImage Draw()
    {
        editor.InitGLState2D();
        editor.Draw2D(kWidth, kHeight, buffer.get());
        return buffer->toImage();
    }

    // The image pixel (top row first) that covers a model point.
    QPoint Pixel(const vec2& p) const
    {
        const vec2 w = window.GetActive2DCamera()->ProjectToWindow(vec3(p.x, p.y, 0.0f));
        return QPoint(static_cast<int>(std::floor(w.x)), static_cast<int>(std::floor(w.y)));
    }

    // Some pixel within two of the point differs from the colour.
    static bool DrawnNear(const QImage& image, const QPoint& at, QRgb background)
    {
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                if (QuilvanixTest::ColorDifference(image.pixel(at + QPoint(dx, dy)), background) > 40)
                    return true;
            }
        }
        return false;
    }

    QuilvanixTest::GLTestView view;
    RecordingMainFrame frame;
    Fake2DWindow window;
    PatternEditor editor;
    std::unique_ptr<Pattern> pattern;
    std::unique_ptr<QOpenGLFramebufferObject> buffer;
};

QRgb ToRgb(const vec4& c)
{
    return qRgb(qRound(c.x * 255.0f), qRound(c.y * 255.0f), qRound(c.z * 255.0f));
}

} // namespace

TEST_F(PatternEditorDrawingTest, FrameShowsTheOutlineOverTheEditorColour)
{
    const QImage image = Draw();
    image.save(QStringLiteral("/tmp/draw45.png"));
    const QRgb background = ToRgb(ColorAndStyle::GetInstance()->PatternEditorColor);
    EXPECT_LE(QuilvanixTest::ColorDifference(image.pixel(5, 5), background), 2);
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 255);
    // Every edge of the outline, and nothing inside the unmeshed pattern.
    for (const vec2& edge : {vec2(-100, 0), vec2(100, 0), vec2(0, -50), vec2(0, 50)})
        EXPECT_TRUE(DrawnNear(image, Pixel(edge), background)) << edge.x << ", " << edge.y;
    EXPECT_FALSE(DrawnNear(image, Pixel(vec2(-40, 20)), background));
    // Smoothed lines over the opaque window colour leave it opaque, so that a
    // frame read back has no see-through seams.
    for (int dy = -2; dy <= 2; ++dy)
        EXPECT_EQ(qAlpha(image.pixel(Pixel(vec2(0, 50)) + QPoint(0, dy))), 255) << dy;
}

TEST_F(PatternEditorDrawingTest, TransparentCaptureClearsToTransparentBlack)
{
    editor.SetTransparentCapture(true);
    const QImage image = Draw();
    EXPECT_EQ(image.pixel(5, 5), qRgba(0, 0, 0, 0));
    EXPECT_EQ(qAlpha(image.pixel(Pixel(vec2(-40, 20)))), 0);
    // The outline is drawn as before (smoothed across two pixel rows, so
    // only partly covering each).
    const QPoint edge = Pixel(vec2(0, 50));
    int covered = 0;
    for (int dy = -2; dy <= 2; ++dy)
        covered += qAlpha(image.pixel(edge + QPoint(0, dy))) > 0;
    EXPECT_GE(covered, 1);
}

// The placement and UV editor modes show their own object alone: the
// patterns stay out of the frame.
TEST_F(PatternEditorDrawingTest, UVEditorDrawsNoPatternsOverItsGrey)
{
    Library::GetInstance()->SetPlayMode(PlayModeUVEditor);
    const QImage image = Draw();
    Library::GetInstance()->SetPlayMode(PlayModeSimulation);
    const QRgb grey = qRgb(92, 92, 92);
    EXPECT_LE(QuilvanixTest::ColorDifference(image.pixel(5, 5), grey), 2);
    EXPECT_FALSE(DrawnNear(image, Pixel(vec2(0, 50)), grey));
}

// After the switch between Edit Pattern and Transform Pattern the pivot
// goes to the middle of the box in the first frame whose box moved by more
// than two pixels; a frame with the same box leaves a moved pivot alone.
TEST_F(PatternEditorDrawingTest, PivotRecentresOnceTheBoxMoves)
{
    pattern->Select();
    BoundingRectangle& box = editor.GetSelectionBox();
    box.SetCorners(vec2(-101, -50), vec2(100, 50));
    box.SetPointA(vec2(30, 30));
    editor.SetTransformBoxResetPending(true);
    Draw();
    EXPECT_FLOAT_EQ(box.GetPointA().x, 30.0f) << "a one-pixel change keeps the pivot";
    EXPECT_TRUE(editor.IsTransformBoxResetPending());

    pattern->TranslateByWorldOffset(vec2(10, 0));
    pattern->RefreshBounds(true, false);
    Draw();
    EXPECT_FLOAT_EQ(box.GetPointA().x, box.GetCenter().x);
    EXPECT_FLOAT_EQ(box.GetPointA().y, box.GetCenter().y);
    EXPECT_FALSE(editor.IsTransformBoxResetPending());
}

// Add Point marks the outline line under the cursor in its own colour, the
// other lines keeping theirs.
TEST_F(PatternEditorDrawingTest, AddPointModeMarksTheHoveredLine)
{
    window.SetMode(10);
    editor.SetCurrentShape(pattern.get());
    pattern->SetPickedLine(pattern->GetLineList()[0]);
    const QImage image = Draw();
    const QRgb marked = ToRgb(ColorAndStyle::GetInstance()->AddPointColor);
    auto nearMarked = [&](const vec2& p) {
        const QPoint at = Pixel(p);
        for (int dy = -2; dy <= 2; ++dy) {
            if (QuilvanixTest::ColorDifference(image.pixel(at + QPoint(0, dy)), marked) < 40)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(nearMarked(vec2(0, -50))) << "the bottom line";
    EXPECT_FALSE(nearMarked(vec2(0, 50))) << "the top line";
    editor.SetCurrentShape(nullptr);
}

// Pasting two copies 100 mm apart: the line to the first copy is stippled in
// the ghost colour, the line on to the second in the guide colour. The lines
// run along the middle of a pixel row (y = 0.5), so that they cover it.
TEST_F(PatternEditorDrawingTest, CopyPreviewLinesTakeTheGhostThenTheGuideColour)
{
    window.SetMode(19);
    editor.GetCopiedPatternList().push_back(new Pattern(Rect(-20, -19.5f, 20, 20.5f)));
    editor.SetPasteOffset(vec2(100, 0));
    editor.SetPasteRepeatCount(2);
    const QImage image = Draw();
    image.save(QStringLiteral("/tmp/draw45-paste.png"));
    const ColorAndStyle* style = ColorAndStyle::GetInstance();
    // Whether a pixel of the colour lies on the line between x0 and x1.
    auto onLine = [&](float x0, float x1, const vec4& colour) {
        for (float x = x0; x <= x1; x += 1.0f) {
            if (QuilvanixTest::ColorDifference(image.pixel(Pixel(vec2(x, 0.5f))), ToRgb(colour)) < 30)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(onLine(25, 75, style->Translation_Ghost_Color));
    EXPECT_FALSE(onLine(25, 75, style->Guide_Line_Color));
    EXPECT_TRUE(onLine(125, 175, style->Guide_Line_Color));
    EXPECT_FALSE(onLine(125, 175, style->Translation_Ghost_Color));
    // Both copies, the first one offset away from the items.
    const QRgb background = ToRgb(style->PatternEditorColor);
    EXPECT_TRUE(DrawnNear(image, Pixel(vec2(100, 20.5f)), background));
    EXPECT_TRUE(DrawnNear(image, Pixel(vec2(200, 20.5f)), background));
    EXPECT_FALSE(DrawnNear(image, Pixel(vec2(0, 20.5f)), background));
    editor.ClearCopyBuffer();
}

// Two pages side by side: three dashed page edges across, two along.
TEST_F(PatternEditorDrawingTest, PrintLayoutGridDrawsEveryPageEdge)
{
    PatternEditor::PrintLayoutGrid& grid = editor.GetPrintLayoutGrid();
    grid = {100.0f, 80.0f, 2, 1, -150.5f, -100.5f};
    const QRgb guide = ToRgb(ColorAndStyle::GetInstance()->PRINT_PAPER_GUIDE);
    // Some pixel of the guide colour along the line from a to b.
    auto dashed = [&](const QImage& image, const vec2& a, const vec2& b) {
        for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
            if (QuilvanixTest::ColorDifference(image.pixel(Pixel(a + (b - a) * t)), guide) < 20)
                return true;
        }
        return false;
    };
    EXPECT_FALSE(dashed(Draw(), vec2(-150.5f, -100.5f), vec2(-150.5f, -20.5f))) << "not shown";

    editor.SetPrintLayoutGridShown(true);
    const QImage image = Draw();
    for (const float x : {-150.5f, -50.5f, 49.5f})
        EXPECT_TRUE(dashed(image, vec2(x, -95.5f), vec2(x, -25.5f))) << x;
    for (const float y : {-100.5f, -20.5f})
        EXPECT_TRUE(dashed(image, vec2(-145.5f, y), vec2(45.5f, y))) << y;
    EXPECT_FALSE(dashed(image, vec2(149.5f, -95.5f), vec2(149.5f, -25.5f))) << "no third page";
}
