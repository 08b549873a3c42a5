// Which point a shape's point sits next to, and the connected runs of its
// lines.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

using namespace Quilvane;

// Builds small shapes and checks two questions about their lines: which point a given point is
// measured against, and how the line list divides into connected runs. The first test takes the
// expected neighbours from the lines themselves and compares pointers as well as distances. The
// second gives CollectLineChains a closed outline, then an open one with a foreign line put into
// its list for the length of the call.
TEST(Shape2DLineChains, NeighbourOfOutlinePointsHandlesAndCurvePoints)
{
    // A Bezier line from 0 to 3, then a free curve from 3 to 5 through one
    // curve point; open, so the last point leads nowhere.
    Shape2D shape({vec2(0, 0), vec2(10, 5), vec2(20, 5), vec2(30, 0), vec2(40, 10), vec2(50, 0)}, {0, 3, 3, 0, 2, 0},
                  nullptr, false, false, false);
    // Of the six points, 0, 3 and 5 end the lines, 1 and 2 are the Bezier handles and 4 is the
    // curve point. The sizes are asserted first because the pointers below index into these lists.
    ASSERT_EQ(shape.GetLineList().size(), 2u);
    const Line* bezier = shape.GetLineList()[0];
    const Line* curve = shape.GetLineList()[1];
    ASSERT_EQ(bezier->GetControlPoints().size(), 2u);
    ASSERT_EQ(curve->GetControlPoints().size(), 1u);
    Point* first = bezier->GetStartPoint();
    Point* middle = bezier->GetEndPoint();
    Point* last = curve->GetEndPoint();
    struct Case {
        const char* name;
        const Point* point;
        Point* neighbour;
    };
    for (const Case& test :
         {Case{"outline point", first, middle}, Case{"first handle", bezier->GetControlPoints()[0], first},
          Case{"second handle", bezier->GetControlPoints()[1], middle},
          Case{"curve point", curve->GetControlPoints()[0], middle}, Case{"open end", last, nullptr}}) {
        Point* neighbour = nullptr;
        // No distance is negative, so a call that finds a neighbour but leaves this unwritten
        // fails the comparison below.
        float distance = -1.0f;
        EXPECT_EQ(shape.GetNeighbourPoint(test.point, neighbour, distance), test.neighbour != nullptr) << test.name;
        EXPECT_EQ(neighbour, test.neighbour) << test.name;
        if (test.neighbour) {
            const vec2& a = test.point->GetPosition2D();
            const vec2& b = test.neighbour->GetPosition2D();
            // For the first handle at (10, 5) and the start point at (0, 0) this is about 11.18.
            EXPECT_FLOAT_EQ(distance, std::hypot(b.x - a.x, b.y - a.y)) << test.name;
        }
    }
}

TEST(Shape2DLineChains, RunsSplitWhereALineDoesNotStartAtThePreviousEnd)
{
    Shape2D closed({vec2(0, 0), vec2(10, 0), vec2(10, 10)}, nullptr, true, false, false);
    Shape2D open({vec2(50, 0), vec2(60, 0), vec2(70, 0)}, nullptr, false, false, false);
    std::vector<LineChainRecord> runs;
    closed.CollectLineChains(runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].shape, &closed);
    EXPECT_EQ(runs[0].lines.size(), 3u);
    EXPECT_EQ(runs[0].start, runs[0].end);

    // A line of another shape in the list breaks the run on both sides.
    LineList& lines = open.GetLineList();
    lines.insert(lines.begin() + 1, closed.GetLineList()[0]);
    runs.clear();
    open.CollectLineChains(runs);
    // Taken out before the asserts: a failing ASSERT leaves the test at once, and the open shape
    // would then be destroyed with the other shape's line still in its list.
    lines.erase(lines.begin() + 1);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].start, open.GetPointList()[0]);
    EXPECT_EQ(runs[0].end, open.GetPointList()[1]);
    EXPECT_EQ(runs[1].lines.front(), closed.GetLineList()[0]);
    EXPECT_EQ(runs[2].start, open.GetPointList()[1]);
    EXPECT_EQ(runs[2].end, open.GetPointList()[2]);
}
