/*
 * Checks which lines and points a ParametricLine and a PatternList emit when drawn, mostly by
 * reading GL feedback instead of pixels, so that exact coordinates can be compared. A square
 * outline is built, Initialize places a span on it between two positions, each a line and a
 * parameter from 0 to 1 along it, and Capture sorts what the drawing call emits into line and
 * point vertices. ExpectVertices then compares these with coordinates worked out by hand from the
 * square. Pixels are read only where colour or a blank canvas is the question. The spans and the
 * list are given raw pointers, so each test keeps its shapes alive while it draws.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/PatternEditor/Editor/DisplayState2D.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "tests/Source/PatternEditor/GL/Draw2DCanvas.h"
#include "tests/Source/PatternEditor/Pattern/PatternFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// A square of side 50 from (10, 10): line 0 bottom (left to right), 1 right
// (upwards), 2 top (right to left), 3 left (downwards).
std::unique_ptr<TestPattern> MakeSquare(bool closed, float x = 10.0f, float y = 10.0f)
{
    auto shape = std::make_unique<TestPattern>();
    shape->BuildPolygon({{x, y}, {x + 50, y}, {x + 50, y + 50}, {x, y + 50}}, closed);
    return shape;
}

Line* LineAt(Shape2D& shape, size_t i)
{
    return shape.GetLineList()[i];
}

// Each line contributes its two end vertices, so a corner where two lines meet appears twice in a
// row, and lines.size() / 2 is the number of lines.
struct Emitted {
    std::vector<vec2> lines; // pairs
    std::vector<vec2> points;
};

template <typename Draw>
Emitted Capture(Draw2DCanvas& canvas, Draw draw)
{
    Emitted out;
    // GL reports a line that restarts the stipple, such as the first of a strip, with the reset
    // token and the following ones with the plain token. Both have to be collected, or the first
    // segment would be missing. Items with other tokens are dropped.
    for (const FeedbackItem& item : canvas.Capture(draw)) {
        if (item.token == GL_LINE_TOKEN || item.token == GL_LINE_RESET_TOKEN)
            out.lines.insert(out.lines.end(), item.vertices.begin(), item.vertices.end());
        else if (item.token == GL_POINT_TOKEN)
            out.points.insert(out.points.end(), item.vertices.begin(), item.vertices.end());
    }
    return out;
}

void ExpectVertices(const std::vector<vec2>& actual, const std::vector<vec2>& expected)
{
    // The sizes must match before the loop indexes expected. A failed ASSERT leaves only this
    // function, so the calling test carries on with its next check.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "vertex " << i);
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f);
    }
}

const vec3 kGrey(0.5f, 0.5f, 0.5f);

TEST(ParametricLineDraw, EmitsTheSpanAlongTheOutline)
{
    Draw2DCanvas canvas;
    ASSERT_TRUE(canvas.IsValid());
    auto shape = MakeSquare(true);
    struct Case {
        const char* name;
        size_t startLine, endLine;
        float tStart, tEnd;
        bool direction;
        std::vector<vec2> expected;
    };
    const Case cases[] = {
        {"forwards over two lines", 0, 1, 0.5f, 0.5f, true, {{35, 10}, {60, 10}, {60, 10}, {60, 35}}},
        {"backwards the long way round",
         0,
         1,
         0.5f,
         0.5f,
         false,
         {{35, 10}, {10, 10}, {10, 10}, {10, 60}, {10, 60}, {60, 60}, {60, 60}, {60, 35}}},
        {"end behind the start on the same line",
         0,
         0,
         0.6f,
         0.4f,
         true,
         {{40, 10}, {60, 10}, {60, 10}, {60, 60}, {60, 60}, {10, 60}, {10, 60}, {10, 10}, {10, 10}, {30, 10}}},
        {"inside one line", 2, 2, 0.2f, 0.6f, true, {{50, 60}, {30, 60}}},
        {"whole loop from coincident ends",
         1,
         1,
         0.5f,
         0.5f,
         true,
         {{10, 10}, {60, 10}, {60, 10}, {60, 60}, {60, 60}, {10, 60}, {10, 60}, {10, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParametricLine line;
        line.Initialize(shape.get(), LineAt(*shape, c.startLine), LineAt(*shape, c.endLine), c.tStart, c.tEnd,
                        c.direction);
        // With false as the last argument no end points are emitted, even though the point size is
        // 6.
        const Emitted e = Capture(canvas, [&] { line.Draw2D(6.0f, kGrey, 2.0f, kGrey, 1.0f, false); });
        ExpectVertices(e.lines, c.expected);
        EXPECT_TRUE(e.points.empty());
    }
}

TEST(ParametricLineDraw, EndPointsOnlyWhenAskedAndSized)
{
    Draw2DCanvas canvas;
    ASSERT_TRUE(canvas.IsValid());
    auto shape = MakeSquare(true);
    ParametricLine line;
    line.Initialize(shape.get(), LineAt(*shape, 0), LineAt(*shape, 1), 0.5f, 0.5f, true);
    // Redraws the same span from (35, 10) to (60, 35) with the given sizes and flags and keeps
    // only the points. A point needs both its flag and a size above zero: in the last call below
    // the start is asked for with size 0, so only the end appears.
    auto points = [&](float startSize, float endSize, bool drawStart, bool drawEnd) {
        return Capture(canvas,
                       [&] { line.Draw2D(startSize, endSize, kGrey, kGrey, 2.0f, kGrey, 1.0f, drawStart, drawEnd); })
            .points;
    };
    ExpectVertices(points(6, 6, true, true), {{35, 10}, {60, 35}});
    ExpectVertices(points(6, 6, true, false), {{35, 10}});
    ExpectVertices(points(6, 6, false, true), {{60, 35}});
    ExpectVertices(points(0, 6, true, true), {{60, 35}});

    // An empty line (a drag just started) and coincident ends on an open
    // outline show only their start point.
    line.Initialize(shape.get(), LineAt(*shape, 1), LineAt(*shape, 1), 0.5f, 0.5f, true);
    // On a closed outline coincident ends would otherwise stand for the whole loop; switched off,
    // they stand for an empty span.
    line.SetFullLoopOnMeet(false);
    // The start point appears although both point flags are false, so an empty span stays visible.
    Emitted e = Capture(canvas, [&] { line.Draw2D(6, 6, kGrey, kGrey, 2, kGrey, 1, false, false); });
    EXPECT_TRUE(e.lines.empty());
    ExpectVertices(e.points, {{60, 35}});

    auto open = MakeSquare(false);
    ParametricLine onOpen;
    // The loop setting is left alone here: the open outline by itself keeps coincident ends from
    // becoming a loop. Both points are asked for, yet only the start is emitted.
    onOpen.Initialize(open.get(), LineAt(*open, 0), LineAt(*open, 0), 0.5f, 0.5f, true);
    e = Capture(canvas, [&] { onOpen.Draw2D(6, 6, kGrey, kGrey, 2, kGrey, 1, true, true); });
    EXPECT_TRUE(e.lines.empty());
    ExpectVertices(e.points, {{35, 10}});
}

TEST(ParametricLineDraw, StyledDrawingByKindAndMark)
{
    Draw2DCanvas canvas;
    ASSERT_TRUE(canvas.IsValid());
    auto shape = MakeSquare(true);
    ParametricLine line;
    line.Initialize(shape.get(), LineAt(*shape, 0), LineAt(*shape, 1), 0.2f, 0.5f, true);

    // Kind 9 is the warning line, 4 wide; white is the plain default.
    canvas.Clear();
    line.DrawStyled(9, false, 100.0f, false, false, false);
    // The span covers the bottom line from x = 20 to x = 60, so pixel (45, 10) lies on it. Its
    // green value tells the two styles apart: 0 for the warning colour, 255 for white.
    EXPECT_EQ(ToRGB(Rgb(ColorAndStyle::GetInstance()->WarningColor)).r, canvas.Pixel(45, 10).r);
    EXPECT_EQ(0, canvas.Pixel(45, 10).g);
    canvas.Clear();
    // A kind without a style of its own falls back to the default.
    line.DrawStyled(99, false, 100.0f, false, false, false);
    EXPECT_EQ(255, canvas.Pixel(45, 10).g);

    // The direction tick crosses the span at fraction 0.2, half-length
    // scale / 50.
    const Emitted ticked = Capture(canvas, [&] { line.DrawStyled(0, false, 100.0f, true, false, false); });
    // The tick is emitted after the span, so its two ends are the last pair of vertices. It
    // crosses the horizontal bottom line, hence both ends share the x of the position at 0.2, and
    // with scale 100 it reaches 100 / 50 = 2 to each side, 4 in all.
    ASSERT_GE(ticked.lines.size(), 2u);
    const vec2 tickStart = ticked.lines[ticked.lines.size() - 2];
    const vec2 tickEnd = ticked.lines.back();
    const vec2 at = line.GetPositionAtFraction(0.2f);
    EXPECT_NEAR(tickStart.x, at.x, 1e-3f);
    EXPECT_NEAR(tickEnd.x, at.x, 1e-3f);
    EXPECT_NEAR(std::abs(tickEnd.y - tickStart.y), 4.0f, 1e-3f);

    shape->SetMarkFlag(1);
    canvas.Clear();
    // The same call drew the span and its tick above; the mark flag on the shape suppresses both.
    const Emitted marked = Capture(canvas, [&] { line.DrawStyled(0, false, 100.0f, true, false, false); });
    EXPECT_TRUE(marked.lines.empty());
    EXPECT_TRUE(marked.points.empty());
}

// Reports itself as a trim, which is what the list goes by when trims are left out.
class TrimPattern : public TestPattern {
public:
    bool IsTrimKind() const override { return true; }
};

TEST(PatternListDraw, DrawsEachPatternOutlineAndTrimsOnlyWhenAsked)
{
    Draw2DCanvas canvas;
    ASSERT_TRUE(canvas.IsValid());
    auto a = MakeSquare(true, 0.0f, 0.0f);
    auto b = MakeSquare(true, 70.0f, 70.0f);
    TrimPattern trim;
    trim.BuildPolygon({{0, 70}, {20, 70}, {20, 90}}, true);
    PatternList list;
    list.push_back(a.get());
    list.push_back(b.get());
    list.push_back(&trim);
    const DisplayState2D state;

    // Counts lines, two vertices each. The two squares give 4 + 4 = 8, and the three-sided trim
    // raises that to 11.
    auto count = [&](bool drawTrims) {
        return Capture(canvas, [&] { list.Draw2D(0, state, drawTrims); }).lines.size() / 2;
    };
    EXPECT_EQ(8u, count(false));
    EXPECT_EQ(11u, count(true));

    // DrawOutlines has no switch for trims and includes them: 11 lines make 22 vertices. The first
    // square fills indices 0 to 7, so 8 and 9 are the bottom line of the second, which shows that
    // the list order is kept.
    const Emitted outlines = Capture(canvas, [&] { list.DrawOutlines(vec4(1, 1, 1, 1), 2.0f); });
    EXPECT_EQ(22u, outlines.lines.size());
    ExpectVertices({outlines.lines[8], outlines.lines[9]}, {{70, 70}, {120, 70}});

    PatternList empty;
    canvas.Clear();
    empty.Draw2D(0, state, true);
    EXPECT_TRUE(canvas.IsBlank());
}

} // namespace
