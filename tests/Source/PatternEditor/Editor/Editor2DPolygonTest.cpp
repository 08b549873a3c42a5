// Polygon and curve drawing on the ghost polyline of the current tool.
#include <gtest/gtest.h>

#include "tests/Source/PatternEditor/Editor/Editor2DFixture.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Draws polygons by clicks, drags and hovers and checks the ghost polyline that builds up in the
// tool. Points and types are parallel lists, in which 0 is a plain corner, 2 a marked corner and 3
// a curve handle. A click runs the press preamble and then adds its point or ends the polygon,
// which reaches the recording editor as one entry in finished, true for closed. Drags and hovers
// go through the tool's current point, which has to be set before the editor is called.
class Editor2DPolygon : public Editor2DFixture {
protected:
    void ExpectGhost(const std::vector<vec2>& points, const std::vector<int32_t>& types)
    {
        // A failed size check leaves this helper at once, so the loop never indexes past the end
        // of the ghost.
        ASSERT_EQ(Ghost().size(), points.size());
        EXPECT_EQ(GhostTypes(), types);
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(Ghost()[i].x, points[i].x, 1e-4f) << i;
            EXPECT_NEAR(Ghost()[i].y, points[i].y, 1e-4f) << i;
        }
    }

    // The pointer dragged to the point with the tool's button held.
    void Drag(const vec2& point)
    {
        Tool().SetCurrentPoint(point);
        editor.DragPolygonHandle();
    }
};

} // namespace

// 0.5 mm from the first point is within the 0.55 mm floor and closes the polygon; 0.6 mm is
// outside and becomes a fourth point. In the third case the click is 0.5 mm from the last point,
// which ends it open. Either ending empties the ghost.
TEST_F(Editor2DPolygon, ClickOnTheFirstPointClosesAndOnTheLastEndsOpen)
{
    // 40 mm over 800 pixels: 6 pixels are 0.3 mm, below the 0.55 mm floor.
    window.SetHalfWidth(20.0f);
    struct Case {
        std::vector<vec2> clicks;
        std::vector<bool> finished;
        size_t ghostLeft;
    };
    const Case cases[] = {
        {{vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0.5f, 0)}, {true}, 0},
        {{vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0.6f, 0)}, {}, 4},
        {{vec2(0, 0), vec2(100, 0), vec2(100.5f, 0)}, {false}, 0},
        // A second click on the only point adds nothing.
        {{vec2(0, 0), vec2(0.3f, 0)}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicks.size());
        // The record and the ghost both outlive a case, so both are emptied.
        editor.finished.clear();
        Tool().ClearPoints();
        for (const vec2& p : c.clicks)
            Click(p);
        EXPECT_EQ(editor.finished, c.finished);
        EXPECT_EQ(Ghost().size(), c.ghostLeft);
    }
}

TEST_F(Editor2DPolygon, ZoomedOutTheSixPixelToleranceCloses)
{
    // One pixel is one millimetre: the tolerance is 6 mm.
    for (const vec2& p : {vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(5, 0)})
        Click(p);
    // (5, 0) is within 6 mm of the first point; at the zoom of the test before it would have
    // become a fifth point's neighbour, not an end.
    EXPECT_EQ(editor.finished, std::vector<bool>{true});
}

TEST_F(Editor2DPolygon, ControlHeldStoresAMarkedCornerExceptInPleatsMode)
{
    for (const int mode : {0, 51}) {
        SCOPED_TRACE(mode);
        window.SetMode(mode);
        Tool().ClearPoints();
        // The pass before left the flag set, which would mark the first corner as well.
        editor.SetControlHeld(false);
        Click(vec2(0, 0));
        editor.SetControlHeld(true);
        Click(vec2(50, 0));
        EXPECT_EQ(GhostTypes(), (std::vector<int32_t>{0, mode == 0 ? 2 : 0}));
    }
}

// The editor holds no pattern here, so the click is dropped before any point is stored.
TEST_F(Editor2DPolygon, InnerPolygonStartsOnlyOnAPattern)
{
    window.SetMode(3);
    Click(vec2(10, 10));
    EXPECT_TRUE(Ghost().empty());
    EXPECT_TRUE(editor.finished.empty());
}

// The threshold is 13.8 mm, so a pull of 5 mm is ignored and one of 30 mm makes a curve. The
// handle before the corner mirrors the pointer through it: (100, 30) about (100, 0) gives (100,
// -30).
TEST_F(Editor2DPolygon, DragsPullHandlesOutOfCornersAndCollapseBack)
{
    Click(vec2(0, 0));
    Click(vec2(100, 0));
    // The handle threshold is 6 mm × 2.3 here: a short drag adds nothing.
    Drag(vec2(100, 5));
    ExpectGhost({vec2(0, 0), vec2(100, 0)}, {0, 0});

    // A longer one turns the segment into a curve with mirrored handles.
    Drag(vec2(100, 30));
    ExpectGhost({vec2(0, 0), vec2(0, 0), vec2(100, -30), vec2(100, 0), vec2(100, 30)}, {0, 3, 3, 0, 3});
    // Index 1 is the first handle inserted after the starting corner.
    EXPECT_EQ(editor.GetPenCurveStarts(), std::vector<int32_t>{1});
    // Dragging on moves the two handles and adds none: (110, 40) is mirrored to (90, -40).
    Drag(vec2(110, 40));
    ExpectGhost({vec2(0, 0), vec2(0, 0), vec2(90, -40), vec2(100, 0), vec2(110, 40)}, {0, 3, 3, 0, 3});

    // Back onto the corner: the curve is a straight segment again.
    Drag(vec2(100, 5));
    ExpectGhost({vec2(0, 0), vec2(100, 0)}, {0, 0});
    EXPECT_TRUE(editor.GetPenCurveStarts().empty());

    // Without the tool's button nothing moves.
    Hold(0, 0);
    // The same pull made a curve above while the left button was held.
    Drag(vec2(100, 30));
    ExpectGhost({vec2(0, 0), vec2(100, 0)}, {0, 0});
}

TEST_F(Editor2DPolygon, ClickAfterACurveDragAddsAHandleOrGoesBackToTheCorner)
{
    Click(vec2(0, 0));
    Click(vec2(100, 0));
    Drag(vec2(100, 30));

    vec2 point(200, 0);
    // AddCurveHandleClick is given no point to add, so the press has to store it first.
    Press(point);
    vec2 out(-1, -1);
    editor.AddCurveHandleClick(out);
    EXPECT_EQ(GhostTypes(), (std::vector<int32_t>{0, 3, 3, 0, 3, 3}));
    // The new handle was appended at index 5, and that index is recorded as well.
    EXPECT_EQ(editor.GetPenCurveStarts(), (std::vector<int32_t>{1, 5}));

    // About 1.4 mm from the corner at (100, 0), so this click goes back to it: the corner and
    // everything after it leave the ghost, and out receives its position.
    point = vec2(101, 1);
    Press(point);
    editor.AddCurveHandleClick(out);
    EXPECT_FLOAT_EQ(out.x, 100.0f);
    EXPECT_FLOAT_EQ(out.y, 0.0f);
    ExpectGhost({vec2(0, 0), vec2(0, 0), vec2(100, -30)}, {0, 3, 3});
    // The mark is 3, the index the corner had and the one the next point will take.
    EXPECT_EQ(editor.GetPenCornerMarks(), std::vector<int32_t>{3});
}

// (3, 2) and (97, 3) are within 6 mm of an end and jump to it. With Shift, (150, 10) is offset
// (50, 10) from the last point, nearest to the horizontal, so its y becomes 0.
TEST_F(Editor2DPolygon, HoverIsDrawnToTheEndsAndHeldOnAxesWithShift)
{
    EXPECT_FALSE(editor.UpdatePolygonHover(false)) << "nothing is being drawn";

    Click(vec2(0, 0));
    Click(vec2(100, 0));
    struct Case {
        vec2 pointer;
        bool shift;
        vec2 expected;
    };
    const Case cases[] = {
        {vec2(3, 2), false, vec2(0, 0)},
        {vec2(97, 3), false, vec2(100, 0)},
        {vec2(50, 30), false, vec2(50, 30)},
        {vec2(150, 10), true, vec2(150, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointer.x << ", " << c.pointer.y);
        Hover(c.pointer);
        EXPECT_TRUE(editor.UpdatePolygonHover(c.shift));
        EXPECT_NEAR(Tool().GetCurrentPoint().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(Tool().GetCurrentPoint().y, c.expected.y, 1e-4f);
    }
}

TEST_F(Editor2DPolygon, DrawListAddsThePointerUnlessItSitsOnTheLastPoint)
{
    // Both lists are reused by all the calls; the sizes go from 3 back to 2, so each call refills
    // them.
    std::vector<vec2> points;
    std::vector<int32_t> types;
    Ghost() = {vec2(0, 0), vec2(100, 0)};
    GhostTypes() = {0, 2};

    // The pointer is 0.3 mm from the last point and adds nothing. The marked corner's 2 comes out
    // as 0 in the draw list.
    Hover(vec2(100.3f, 0));
    editor.BuildGhostDrawList(&Tool(), points, types);
    EXPECT_EQ(points.size(), 2u);
    EXPECT_EQ(types, (std::vector<int32_t>{0, 0}));

    Hover(vec2(150, 0));
    editor.BuildGhostDrawList(&Tool(), points, types);
    EXPECT_EQ(points.size(), 3u);
    // With the last point standing for the pointer, the pointer is not added a second time.
    Tool().SetLastPointFollowsPointer(true);
    editor.BuildGhostDrawList(&Tool(), points, types);
    EXPECT_EQ(points.size(), 2u);
    Tool().SetLastPointFollowsPointer(false);

    // A handle being pulled out of a corner previews the second handle.
    GhostTypes() = {0, 3};
    editor.BuildGhostDrawList(&Tool(), points, types);
    // The two ghost points, then the previewed handle, then the pointer as a corner.
    EXPECT_EQ(types, (std::vector<int32_t>{0, 3, 3, 0}));

    // An empty ghost shows the source's points.
    Tool().ClearPoints();
    const std::vector<vec2> source = {vec2(1, 1), vec2(2, 2)};
    editor.SetGhostSource(&source);
    editor.BuildGhostDrawList(&Tool(), points, types);
    EXPECT_EQ(points.size(), 3u);
    EXPECT_EQ(types, (std::vector<int32_t>{0, 0, 0}));
    // The source is a local vector, so the editor's pointer to it is cleared before the vector
    // goes.
    editor.SetGhostSource(nullptr);
}
