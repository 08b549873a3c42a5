/*
 * Draws lines and line lists on a small offscreen canvas and checks the result in one of two ways.
 * Colour tests read back single pixels, which works because a pixel is one world unit and the
 * background is a blue that the drawing does not use. Geometry tests capture the vertices sent
 * through OpenGL and compare them in order with positions worked out by hand. Each test builds its
 * own points and lines, and the colours come from a shared display state or from the style
 * singleton.
 */
#include <gtest/gtest.h>

#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/PatternEditor/Editor/DisplayState2D.h"
#include "Source/PatternEditor/Garment/KqGradingRuleData.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "tests/Source/PatternEditor/GL/Draw2DCanvas.h"
#include "tests/Source/PatternEditor/Line/LineFixtures.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

void ExpectVertices(const std::vector<vec2>& actual, const std::vector<vec2>& expected)
{
    // Stops this helper on a size mismatch, so the loop cannot index past the end of the expected
    // list; the calling test itself goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "vertex " << i);
        EXPECT_VEC2_NEAR(actual[i], expected[i].x, expected[i].y, 1e-3f);
    }
}

// One colour and width per line state, all distinct from the style colours.
DisplayState2D MakeState()
{
    DisplayState2D state;
    using S = DisplayStatePointLine;
    state.lines.v3Color[S::Normal] = vec3(1.0f, 0.0f, 0.0f);
    state.lines.v3Color[S::Selected] = vec3(0.0f, 1.0f, 0.0f);
    state.lines.v3Color[S::Selecting] = vec3(1.0f, 0.0f, 1.0f);
    state.lines.v3Color[S::SelectedAndSelecting] = vec3(0.0f, 0.0f, 0.0f);
    // Three pixels wide, so that a line through the middle of a pixel row covers that row and its
    // two neighbours.
    for (float& width : state.lines.fSize)
        width = 3.0f;
    return state;
}

TEST(LineDraw, LineColourFollowsItsState)
{
    Draw2DCanvas canvas;
    // Without a GL context the canvas holds a null function pointer, which Clear and Capture would
    // dereference, so the test has to end here.
    ASSERT_TRUE(canvas.IsValid());
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    const DisplayState2D state = MakeState();
    using S = DisplayStatePointLine;
    struct Case {
        const char* name;
        bool selected, marked, axis, rubberBand, seamTaped;
        int editMode;
        vec3 expected;
    };
    const vec3 seamTape(style.SEAMTAPE_LINE_COLOR.x, style.SEAMTAPE_LINE_COLOR.y, style.SEAMTAPE_LINE_COLOR.z);
    const vec3 seamTapeSelected(style.SEAMTAPE_SELECTED_COLOR.x, style.SEAMTAPE_SELECTED_COLOR.y,
                                style.SEAMTAPE_SELECTED_COLOR.z);
    // The rows fix which state wins where several apply. Marked with selected beats the axis mark,
    // the axis mark beats plain selection, and selection beats the rubber band. Edit mode 44
    // changes this: seam taping shows only there, with its own selected colour, while the axis
    // mark no longer has an effect.
    const Case cases[] = {
        {"plain", false, false, false, false, false, 0, state.lines.v3Color[S::Normal]},
        {"selected", true, false, false, false, false, 0, state.lines.v3Color[S::Selected]},
        {"marked", false, true, false, false, false, 0, state.lines.v3Color[S::Selecting]},
        {"marked and selected", true, true, true, false, false, 0, state.lines.v3Color[S::SelectedAndSelecting]},
        {"axis", true, false, true, false, false, 0, Rgb(style.RotationAxisColor)},
        {"rubber band", false, false, false, true, false, 0, Rgb(style.RubberBandColor)},
        {"rubber band selected", true, false, false, true, false, 0, state.lines.v3Color[S::Selected]},
        {"seam taped outside taping mode", false, false, false, false, true, 0, state.lines.v3Color[S::Normal]},
        {"seam taped in taping mode", false, false, false, false, true, 44, seamTape},
        {"seam taped selected in taping mode", true, false, false, false, true, 44, seamTapeSelected},
        {"axis in taping mode", false, false, true, false, false, 44, state.lines.v3Color[S::Normal]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that an edit mode of 44 does not carry over into the next
        // row.
        RecordingShapeServices services;
        services.editMode = c.editMode;
        LineSet set;
        // At y 64.5 the line runs through the centre of pixel row 64 and, 3 wide, covers rows 63
        // to 65. Pixel (64, 64) therefore shows its colour, and (64, 70) must stay background.
        Line* line = set.AddLine(set.AddPoint(10.0f, 64.5f), set.AddPoint(118.0f, 64.5f));
        if (c.selected)
            line->Select();
        if (c.marked)
            line->SetSelecting();
        line->SetAxisMark(c.axis);
        if (c.rubberBand)
            line->SetRubberBand(true, 0.8f, 1.0f);
        line->SetSeamTaping(c.seamTaped);
        // All cases draw at the same place on one canvas; without this, a line that failed to draw
        // could pass on the pixels of the case before.
        canvas.Clear();
        line->Draw(state);
        EXPECT_TRUE(Near(canvas.Pixel(64, 64), ToRGB(c.expected)));
        EXPECT_TRUE(canvas.IsBackground(64, 70));
    }
}

TEST(LineDraw, LineListEmitsThePointsOfEachLine)
{
    Draw2DCanvas canvas;
    ASSERT_TRUE(canvas.IsValid());
    LineSet set;
    Point* a = set.AddPoint(10.0f, 10.0f);
    Point* b = set.AddPoint(50.0f, 10.0f);
    Point* c = set.AddPoint(90.0f, 10.0f);
    LineList list;
    list.push_back(set.AddLine(a, b));
    list.push_back(set.AddLine(b, c, 2, {vec2(70.0f, 30.0f)}));
    list.push_back(set.AddLine(c, a, 1, {vec2(50.0f, 60.0f)}));

    // The list only sends vertices, so the caller has to open and close the primitive around it.
    const auto items = canvas.Capture([&]() {
        canvas.GL()->glBegin(GL_POINTS);
        list.EmitPointVertices();
        canvas.GL()->glEnd();
    });
    // Points shared by neighbouring lines are sent once per line, not merged: 2 vertices for the
    // straight line and 3 for each curve make 8.
    for (const FeedbackItem& item : items)
        EXPECT_EQ(item.token, GL_POINT_TOKEN);
    // Start, control points, end of each line in list order.
    ExpectVertices(Vertices(items), {{10, 10}, {50, 10}, {50, 10}, {70, 30}, {90, 10}, {90, 10}, {50, 60}, {10, 10}});
}

TEST(LineDraw, LineListEmitsEachLineAsAStripUnderTheMatrix)
{
    Draw2DCanvas canvas;
    ASSERT_TRUE(canvas.IsValid());
    LineSet set;
    Line* straight = set.AddLine(set.AddPoint(10.0f, 10.0f), set.AddPoint(20.0f, 20.0f));
    Line* curve = set.AddSampledLine({vec2(20.0f, 20.0f), vec2(30.0f, 40.0f), vec2(60.0f, 40.0f)});
    // A curve that lost its samples still shows its chord.
    Line* bare = set.AddLine(set.AddPoint(60.0f, 40.0f), set.AddPoint(80.0f, 40.0f));
    bare->SetType(2);
    LineList list;
    list.push_back(straight);
    list.push_back(curve);
    list.push_back(bare);

    // The matrix moves by (5, 7), so (10, 10) arrives as (15, 17). Segments add up to 1 for the
    // straight line, 2 for the three samples and 1 for the chord, which makes 4.
    const auto items = canvas.Capture([&]() { list.EmitGeometry(Matrix(1.0f, 0.0f, 0.0f, 1.0f, 5.0f, 7.0f)); });
    ASSERT_EQ(items.size(), 4u);
    // OpenGL reports a segment that restarts the line stipple, such as the first of a strip, with
    // the reset token, so both tokens count as lines.
    for (const FeedbackItem& item : items)
        EXPECT_TRUE(item.token == GL_LINE_TOKEN || item.token == GL_LINE_RESET_TOKEN);
    ExpectVertices(Vertices(items), {{15, 17}, {25, 27}, {25, 27}, {35, 47}, {35, 47}, {65, 47}, {65, 47}, {85, 47}});
}

TEST(LineDraw, VerticesBetweenTwoParameters)
{
    Draw2DCanvas canvas;
    ASSERT_TRUE(canvas.IsValid());
    LineSet set;
    Line* straight = set.AddLine(set.AddPoint(0.0f, 10.0f), set.AddPoint(100.0f, 10.0f));
    // Three samples 30 apart along x, then 30 along y: lengths 0, 0.5, 1.
    Line* curve = set.AddSampledLine({vec2(10.0f, 10.0f), vec2(40.0f, 10.0f), vec2(40.0f, 40.0f)});
    Line* single = set.AddSampledLine({vec2(10.0f, 10.0f), vec2(40.0f, 10.0f)});
    // Leaves a curve with one sample, which has no segment to interpolate along; the last check
    // expects no vertices from it.
    single->ClearSampledPoints();
    single->CreateSampledPoints({vec2(10.0f, 10.0f)});

    // Captured as points, each vertex sent becomes its own item, so the raw order and any repeats
    // stay visible.
    auto pairs = [&](const Line* line, float a, float b) {
        return Vertices(canvas.Capture([&]() {
            canvas.GL()->glBegin(GL_POINTS);
            line->EmitVerticesBetween(a, b);
            canvas.GL()->glEnd();
        }));
    };
    ExpectVertices(pairs(straight, 0.25f, 0.75f), {{25, 10}, {75, 10}});
    // Equal parameters still give a full pair, with both ends at the same place.
    ExpectVertices(pairs(straight, 0.5f, 0.5f), {{50, 10}, {50, 10}});
    // Parameters run along the length, here 60: 0.25 is 15 along, at (25, 10), and 0.75 is 45
    // along, 15 past the corner, at (40, 25). The corner comes twice, ending one pair and starting
    // the next. Swapped parameters give the same vertices in reverse.
    ExpectVertices(pairs(curve, 0.25f, 0.75f), {{25, 10}, {40, 10}, {40, 10}, {40, 25}});
    ExpectVertices(pairs(curve, 0.75f, 0.25f), {{40, 25}, {40, 10}, {40, 10}, {25, 10}});
    EXPECT_TRUE(pairs(single, 0.2f, 0.6f).empty());
}

TEST(LineDraw, ControlPointsShowOnlyWhenAsked)
{
    Draw2DCanvas canvas;
    ASSERT_TRUE(canvas.IsValid());
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    LineSet set;
    Line* line = set.AddLine(set.AddPoint(10.0f, 20.0f), set.AddPoint(118.0f, 20.0f), 2, {vec2(64.0f, 100.0f)});
    DisplayState2D state = MakeState();

    // The curve runs through its control point: without the flag only the
    // line's own colour shows there.
    line->Draw(state);
    EXPECT_TRUE(Near(canvas.Pixel(64, 100), RGB{255, 0, 0}));

    state.iFlags = DisplayState2D::DrawControlPointsFlag;
    // Drawn over the first result without clearing, so the check passes only if the control point
    // is painted after, and on top of, the curve.
    line->Draw(state);
    EXPECT_TRUE(Near(canvas.Pixel(64, 100), ToRGB(Rgb(style.CurveOutlineColor))));

    line->GetControlPoints()[0]->Select();
    // Called directly, without redrawing the line, the control points still cover the earlier
    // marker, now in the selected colour.
    line->DrawControlPoints(state.iFlags);
    EXPECT_TRUE(Near(canvas.Pixel(64, 100), ToRGB(Rgb(style.SelectedColor))));
}

TEST(LineDraw, GradedOutlineDrawsEachVisibleSizeAtItsPositions)
{
    Draw2DCanvas canvas;
    ASSERT_TRUE(canvas.IsValid());
    LineSet set;
    Point* a = set.AddPoint(10.0f, 20.5f);
    Point* b = set.AddPoint(118.0f, 20.5f);
    // Size 0 lies 40 above size 1 (the default size).
    a->SetSizePositions({vec2(10.0f, 60.5f), vec2(10.0f, 20.5f)});
    b->SetSizePositions({vec2(118.0f, 60.5f), vec2(118.0f, 20.5f)});
    LineList list;
    list.push_back(set.AddLine(a, b));
    KqGradingRuleData sizes;
    // The order of appending gives the size index: S is 0 and M is 1, matching the order of the
    // positions stored on each point.
    sizes.AppendGradingSize(new KqGradingSizeData(QStringLiteral("S"), vec4(0.0f, 1.0f, 0.0f, 1.0f), true));
    sizes.AppendGradingSize(new KqGradingSizeData(QStringLiteral("M"), vec4(1.0f, 1.0f, 0.0f, 1.0f), true));
    const DisplayState2D state = MakeState();

    // The last argument names the default size. M is therefore drawn in the state's red rather
    // than its own yellow, while S keeps its green at row 60.
    list.DrawGL(state, &sizes, 1);
    EXPECT_TRUE(Near(canvas.Pixel(64, 60), RGB{0, 255, 0})) << "another size in its own colour";
    EXPECT_TRUE(Near(canvas.Pixel(64, 20), RGB{255, 0, 0})) << "the default size in the caller's colours";

    // Removes the green line of the first drawing, which would otherwise still fill row 60 once
    // size 0 is hidden.
    canvas.Clear();
    sizes.SetVisibleAt(0, false);
    list.DrawGL(state, &sizes, 1);
    EXPECT_TRUE(canvas.IsBackground(64, 60));
    EXPECT_FALSE(canvas.IsBackground(64, 20));
}

} // namespace
