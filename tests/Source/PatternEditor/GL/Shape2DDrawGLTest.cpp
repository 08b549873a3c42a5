#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "tests/Source/PatternEditor/GL/Draw2DCanvas.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

constexpr RGB kBlack{0, 0, 0};

// Something other than background within r pixels of (x, y).
bool DrawnNear(Draw2DCanvas& canvas, int x, int y, int r = 1)
{
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            if (!canvas.IsBackground(x + dx, y + dy))
                return true;
        }
    }
    return false;
}

// Editor services that also answer the drawing queries.
class DrawingServices : public RecordingShapeServices {
public:
    bool IsUVGuideShown() const override { return uvGuideShown; }
    bool IsUVGuideManualLine() const override { return manualLine; }
    bool HasSelectedItems() const override { return selectedItems; }

    bool uvGuideShown = false;
    bool manualLine = false;
    bool selectedItems = true;
};

// With one world unit per pixel, a box of (30, 30)–(70, 70) puts its handle
// frame 20 px outside: 10 to 90 on both axes, the centre at 50 and the
// rotation handle at (50, 120).
TEST(Shape2DDraw, SelectedShapeDrawsItsBoxWhereTheBoundsAre)
{
    Draw2DCanvas canvas;
    ASSERT_TRUE(canvas.IsValid());
    auto shape = MakePolygon(Square(30.0f, 30.0f, 40.0f));
    shape->RecomputeBounds(false);

    EXPECT_FALSE(shape->DrawSelectionGL(1.0f));
    EXPECT_TRUE(canvas.IsBlank()) << "an unselected shape shows no box";

    shape->Select();
    EXPECT_FALSE(shape->DrawSelectionGL(1.0f));
    const RGB centre = ToRGB(Rgb(ColorAndStyle::GetInstance()->PatternEditorColor));
    // Handles: a black 6 px point with a 4 px centre.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {10, 10}, {50, 10}, {90, 10}, {90, 50}, {90, 90}, {50, 90}, {10, 90}, {10, 50}, {50, 120}}) {
        SCOPED_TRACE(testing::Message() << "handle at " << x << ", " << y);
        EXPECT_TRUE(Near(canvas.Pixel(x, y), centre));
        // The rotation handle is a round point; the others are square.
        EXPECT_TRUE(Near(canvas.Pixel(x + 2, y == 120 ? y : y + 2), kBlack));
    }
    // The frame's sides and the rotation stem; nothing inside the frame away
    // from the cross, nothing outside it.
    EXPECT_TRUE(DrawnNear(canvas, 10, 30));
    EXPECT_TRUE(DrawnNear(canvas, 90, 70));
    EXPECT_TRUE(DrawnNear(canvas, 30, 90));
    EXPECT_TRUE(DrawnNear(canvas, 50, 105));
    EXPECT_TRUE(canvas.IsBackground(30, 70));
    EXPECT_TRUE(canvas.IsBackground(70, 30));
    EXPECT_TRUE(canvas.IsBackground(4, 50));
    EXPECT_TRUE(canvas.IsBackground(96, 50));

    // The box follows the bounds when the shape moves.
    canvas.Clear();
    shape->SetLocalMatrix(Matrix(1.0f, 0.0f, 0.0f, 1.0f, 10.0f, 0.0f));
    shape->RecomputeBounds(false);
    shape->DrawSelectionGL(1.0f);
    EXPECT_TRUE(Near(canvas.Pixel(20, 10), centre));
    EXPECT_TRUE(Near(canvas.Pixel(100, 90), centre));
    EXPECT_TRUE(canvas.IsBackground(12, 12));
}

TEST(Shape2DDraw, InnerShapeOfAWhollySelectedPatternShowsNoBoxOfItsOwn)
{
    Draw2DCanvas canvas;
    ASSERT_TRUE(canvas.IsValid());
    FakePattern pattern;
    pattern.BuildPolygon(Square(0.0f, 0.0f, 120.0f), nullptr, true, false, false);
    auto inner = MakePolygon(Square(30.0f, 30.0f, 40.0f));
    inner->ResetState(true, 17);
    pattern.AddChild(inner.get());
    inner->RecomputeBounds(false);
    pattern.Select();
    ASSERT_TRUE(pattern.IsWhollySelected(true));

    EXPECT_TRUE(inner->DrawSelectionGL(1.0f));
    EXPECT_TRUE(canvas.IsBlank());

    // Once the pattern is not wholly selected the inner shape's box shows.
    pattern.GetLineList()[0]->Deselect();
    EXPECT_FALSE(inner->DrawSelectionGL(1.0f));
    EXPECT_FALSE(canvas.IsBackground(10, 10));
}

TEST(Shape2DDraw, BoxHandlesFollowTheBoxShape)
{
    Draw2DCanvas canvas;
    ASSERT_TRUE(canvas.IsValid());
    const RGB centre = ToRGB(Rgb(ColorAndStyle::GetInstance()->PatternEditorColor));

    // Empty and single-point boxes draw nothing.
    BoundingRectangle box;
    box.DrawGL(1.0f, vec3(0.0f, 0.0f, 0.0f), 1.0f);
    box.SetCorners(vec2(40.0f, 40.0f), vec2(40.0f, 40.0f));
    box.DrawGL(1.0f, vec3(0.0f, 0.0f, 0.0f), 1.0f);
    box.DrawPivotGL(1.0f, vec3(0.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_TRUE(canvas.IsBlank());

    // A flat box (a horizontal line selection): handles only at the middle
    // of the left and right sides; the frame still runs 20 px around it.
    box.SetCorners(vec2(30.0f, 50.0f), vec2(70.0f, 50.0f));
    box.DrawGL(1.0f, vec3(0.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_TRUE(Near(canvas.Pixel(10, 50), centre));
    EXPECT_TRUE(Near(canvas.Pixel(90, 50), centre));
    EXPECT_TRUE(canvas.IsBackground(12, 32)) << "no corner handle";
    EXPECT_TRUE(canvas.IsBackground(52, 72)) << "no top handle";
    EXPECT_TRUE(DrawnNear(canvas, 30, 30));
    EXPECT_TRUE(DrawnNear(canvas, 30, 70));

    // A box of zero width: handles at the middle of the bottom and top.
    canvas.Clear();
    box.SetCorners(vec2(50.0f, 30.0f), vec2(50.0f, 70.0f));
    box.DrawGL(1.0f, vec3(0.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_TRUE(Near(canvas.Pixel(50, 10), centre));
    EXPECT_TRUE(Near(canvas.Pixel(50, 90), centre));
    EXPECT_TRUE(canvas.IsBackground(32, 12));
    EXPECT_TRUE(canvas.IsBackground(12, 52));
}

TEST(Shape2DDraw, HandleCentreColourFollowsThePivotState)
{
    DrawingServices services;
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    BoundingRectangle box;
    struct Case {
        bool hover, highlight, uvGuide, manual;
        vec3 withGuide, withoutGuide;
    };
    const vec3 orange(0.9372549f, 0.50980395f, 0.0f);
    const Case cases[] = {
        {false, false, true, false, Rgb(style.PatternEditorColor), Rgb(style.PatternEditorColor)},
        {false, true, false, false, orange, orange},
        {true, true, false, false, Rgb(style.SelectingColor), Rgb(style.SelectingColor)},
        {true, false, true, false, Rgb(style.UVGuide_Autoline_Color), Rgb(style.SelectingColor)},
        {true, false, true, true, Rgb(style.UVGuide_Manualline_Color), Rgb(style.SelectingColor)},
    };
    for (const Case& c : cases) {
        box.SetPivotHovered(c.hover);
        box.SetPivotHighlighted(c.highlight);
        services.uvGuideShown = c.uvGuide;
        services.manualLine = c.manual;
        const vec3 a = box.GetHandleCentreColor(true);
        const vec3 b = box.GetHandleCentreColor(false);
        EXPECT_TRUE(a.x == c.withGuide.x && a.y == c.withGuide.y && a.z == c.withGuide.z);
        EXPECT_TRUE(b.x == c.withoutGuide.x && b.y == c.withoutGuide.y && b.z == c.withoutGuide.z);
    }
}

TEST(Shape2DDraw, UVGuideFrameSurroundsTheSelectionBox)
{
    Draw2DCanvas canvas;
    ASSERT_TRUE(canvas.IsValid());
    // Without an editor nothing happens.
    Shape2D::DrawUVGuideFrame();
    EXPECT_TRUE(canvas.IsBlank());

    DrawingServices services;
    services.manualLine = true;
    services.selectionBox.SetCorners(vec2(30.0f, 30.0f), vec2(70.0f, 70.0f));
    Shape2D::DrawUVGuideFrame();
    // 15 units outside the box, whatever the zoom: 15 to 85, solid.
    const RGB manual = ToRGB(Rgb(ColorAndStyle::GetInstance()->UVGuide_Manualline_Color));
    bool onLeftSide = false;
    for (int x = 14; x <= 15; ++x)
        onLeftSide = onLeftSide || Near(canvas.Pixel(x, 50), manual);
    EXPECT_TRUE(onLeftSide);
    EXPECT_TRUE(DrawnNear(canvas, 85, 40));
    EXPECT_TRUE(DrawnNear(canvas, 60, 85));
    EXPECT_TRUE(canvas.IsBackground(50, 50));
    EXPECT_TRUE(canvas.IsBackground(10, 50));

    // Without selected items the box is reset and nothing is drawn.
    canvas.Clear();
    services.selectedItems = false;
    Shape2D::DrawUVGuideFrame();
    EXPECT_FALSE(services.selectionBox.IsValid());
    EXPECT_TRUE(canvas.IsBlank());
    // A reset box stays undrawn even with items selected.
    services.selectedItems = true;
    Shape2D::DrawUVGuideFrame();
    EXPECT_TRUE(canvas.IsBlank());
}

TEST(Shape2DDraw, PainterBoxOfASelectedOrHighlightedShape)
{
    auto shape = MakePolygon(Square(30.0f, 30.0f, 40.0f));
    shape->RecomputeBounds(false);
    auto paint = [&]() {
        QImage image(128, 128, QImage::Format_RGB32);
        image.fill(QColor(0, 0, 255));
        QPainter painter(&image);
        shape->DrawSelectionQt(&painter, 1.0f);
        painter.end();
        return image;
    };
    const QImage blank = paint();
    EXPECT_EQ(blank.pixelColor(10, 10), QColor(0, 0, 255)) << "neither selected nor highlighted";

    shape->Select();
    const QImage selected = paint();
    // Handles: a coloured 6 px point under a white 4 px one, the rotation
    // handle 30 px beyond the top row (painter y grows the other way here).
    EXPECT_EQ(selected.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(selected.pixelColor(90, 50), QColor(Qt::white));
    EXPECT_EQ(selected.pixelColor(50, 120), QColor(Qt::white));
    EXPECT_EQ(selected.pixelColor(50, 50), QColor(0, 0, 255)) << "no centre cross unless asked";
    EXPECT_EQ(selected.pixelColor(30, 30), QColor(0, 0, 255));

    shape->Deselect();
    shape->SetSecondStateFlag(1);
    const QImage highlighted = paint();
    const RGB selecting = ToRGB(Rgb(ColorAndStyle::GetInstance()->SelectingColor));
    bool ringFound = false;
    for (int y = 6; y <= 14; ++y) {
        for (int x = 6; x <= 14; ++x) {
            const QColor c = highlighted.pixelColor(x, y);
            ringFound = ringFound || Near(RGB{c.red(), c.green(), c.blue()}, selecting);
        }
    }
    EXPECT_TRUE(ringFound) << "the handle ring in the selecting colour";
}

} // namespace
