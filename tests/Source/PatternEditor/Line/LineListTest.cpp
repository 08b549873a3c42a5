/*
 * Checks outline line lists on small polygons whose lengths and neighbours can be worked out by
 * hand. MakeOutline builds a pattern that holds the points and lines, and the tests work through
 * references into it, so the pattern has to stay alive as long as they do. Positions along an
 * outline are parameters from 0 to 1, shared among the lines by arc length; several outlines are
 * 100 units long, so a parameter of 0.25 means 25 units. Lines and points are mostly compared by
 * address, since closedness and neighbourhood depend on shared point objects. The last two tests
 * carry an outline into other lists, by copying and through saved records.
 */
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Editor/DisplayState2D.h"
#include "Source/PatternEditor/Garment/KqGradingRuleData.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Pattern/PatternFixtures.h"

using namespace Quilvane;
using QuilvanixTest::TestPattern;

namespace {

// A closed outline gets one more line, from the last corner back to the first: four corners make
// four lines when closed and three when open.
std::unique_ptr<TestPattern> MakeOutline(const std::vector<vec2>& corners, bool closed)
{
    auto shape = std::make_unique<TestPattern>();
    shape->BuildPolygon(corners, closed);
    return shape;
}

// Sets only the first two diagonal entries, so x and y are scaled while the third row and column
// stay those of the identity.
mat3 Scale(float s)
{
    mat3 m = Mat3Identity();
    m[0] = m[4] = s;
    return m;
}

} // namespace

TEST(LineListParameter, RangesFollowArcLength)
{
    // The lines measure 10, 30 and 60 units of 100, so their ranges end at 0.1, 0.4 and 1.
    auto shape = MakeOutline({{0, 0}, {10, 0}, {40, 0}, {100, 0}}, false);
    const LineList& lines = shape->GetLineList();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FLOAT_EQ(lines[0]->GetOutlineEnd(), 0.1f);
    EXPECT_FLOAT_EQ(lines[1]->GetOutlineStart(), 0.1f);
    EXPECT_FLOAT_EQ(lines[1]->GetOutlineEnd(), 0.4f);
    // Compared exactly, unlike the other ends: the last range has to close at 1 itself, not at a
    // rounded sum, or a parameter of 1 could fall past every line.
    EXPECT_EQ(lines[2]->GetOutlineEnd(), 1.0f);
    EXPECT_FLOAT_EQ(lines.GetLength(), 100.0f);

    // Starts outside the range from 0 to 1, so a call that leaves it unwritten shows up.
    float local = -1;
    // A parameter on the border of two lines belongs to the one that ends there, hence local 1 on
    // the second line and not local 0 on the third. A parameter beyond 1 is held to the end of the
    // last line.
    EXPECT_EQ(lines.FindLineAt(0.4f, local), lines[1]);
    EXPECT_FLOAT_EQ(local, 1.0f);
    EXPECT_EQ(lines.FindLineAt(1.5f, local), lines[2]);
    EXPECT_FLOAT_EQ(local, 1.0f);
    EXPECT_FLOAT_EQ(lines.EvaluateAt(0.25f).x, 25.0f);
    EXPECT_FLOAT_EQ(lines.EvaluateNormalAt(0.5f).y, 1.0f);
}

TEST(LineListParameter, DegenerateOutlinesHaveDefinedResults)
{
    // With a total length of zero there is no arc length to divide by, so the three lines share
    // the range equally. Parameter 0.5 then falls between 1/3 and 2/3, on the middle line.
    auto point = MakeOutline({{5, 5}, {5, 5}, {5, 5}}, true);
    const LineList& lines = point->GetLineList();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FLOAT_EQ(lines[0]->GetOutlineEnd(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(lines[1]->GetOutlineEnd(), 2.0f / 3.0f);
    float local = -1;
    EXPECT_EQ(lines.FindLineAt(0.5f, local), lines[1]);
    EXPECT_TRUE(local >= 0.0f && local <= 1.0f);

    LineList empty;
    EXPECT_EQ(empty.FindLineAt(0.5f, local), nullptr);
    EXPECT_EQ(local, 0.0f);
    EXPECT_EQ(empty.EvaluateAt(0.5f).x, 0.0f);
    // An empty outline answers with a distance close to the largest float, so it loses any
    // comparison for the nearest outline; 0 would win it.
    EXPECT_GT(empty.ClosestPointOnOutline(vec2(0, 0), Mat3Identity()), 3.0e38f);
    vec2 p;
    float t = 0;
    EXPECT_EQ(empty.FindNearestLine(vec2(0, 0), p, t), nullptr);
}

TEST(LineListMeasure, SignedDistancesAndLengthsBetween)
{
    // Both outlines are 100 units long, so the expected lengths are parameter differences times
    // 100.
    auto closed = MakeOutline({{0, 0}, {25, 0}, {25, 25}, {0, 25}}, true);
    auto open = MakeOutline({{0, 0}, {50, 0}, {100, 0}}, false);
    const LineList& c = closed->GetLineList();
    const LineList& o = open->GetLineList();
    // On the closed outline the signed distance takes the shorter way across the start: from 0.9
    // to 0.1 is 20 units forward, and the reverse is -20. The open outline cannot cross its ends
    // and gives -80 and 80.
    EXPECT_NEAR(c.SignedDistance(0.9f, 0.1f), 20.0f, 1e-4f);
    EXPECT_NEAR(c.SignedDistance(0.1f, 0.9f), -20.0f, 1e-4f);
    EXPECT_NEAR(o.SignedDistance(0.9f, 0.1f), -80.0f, 1e-4f);
    EXPECT_NEAR(o.SignedDistance(0.1f, 0.9f), 80.0f, 1e-4f);
    // Going forward from 0.8 to 0.2 passes the start, 20 units before it and 20 after. The open
    // outline has no such path and answers -1, which no real length can equal; with the third
    // argument false it gives the plain span of 60.
    EXPECT_NEAR(c.LengthBetween(0.8f, 0.2f, true, false), 40.0f, 1e-4f);
    EXPECT_EQ(o.LengthBetween(0.8f, 0.2f, true, false), -1.0f);
    // On a closed outline parameter 1 is the same place as 0, so the way to 0.5 is half the
    // perimeter.
    EXPECT_NEAR(c.LengthBetween(1.0f, 0.5f, true, false), 50.0f, 1e-4f);
    EXPECT_NEAR(o.LengthBetween(0.8f, 0.2f, false, false), 60.0f, 1e-4f);
    EXPECT_NEAR(c.AbsoluteLength(0.2f, 0.7f, false), 50.0f, 1e-4f);
    EXPECT_NEAR(c.TotalLength(Scale(2.0f)), 200.0f, 1e-3f);
}

TEST(LineListNeighbours, WrapAroundAndClosedness)
{
    auto closed = MakeOutline({{0, 0}, {25, 0}, {25, 25}, {0, 25}}, true);
    auto open = MakeOutline({{0, 0}, {50, 0}, {100, 0}}, false);
    const LineList& c = closed->GetLineList();
    const LineList& o = open->GetLineList();
    EXPECT_TRUE(c.IsClosed());
    EXPECT_EQ(c.GetNextLine(c[3]), c[0]);
    EXPECT_EQ(c.GetPreviousLine(c[0]), c[3]);
    EXPECT_EQ(o.GetNextLine(o[1]), nullptr);
    EXPECT_EQ(o.GetPreviousLineByIndex(0), nullptr);
    EXPECT_EQ(c.GetNextLineByIndex(7), nullptr);

    // A one-line loop: the line is its own neighbour, but not by index.
    Point p(vec2(0, 0), false);
    Line loop(&p, &p, false, ElementOrigin());
    LineList single;
    single.push_back(&loop);
    EXPECT_EQ(single.GetNextLine(&loop), &loop);
    EXPECT_EQ(single.GetNextLineByIndex(0), nullptr);
    // The search for a line starting at the point passes over a line that also ends there, while
    // the index lookup on the next line accepts it.
    EXPECT_EQ(single.FindLineStartingAt(&p), nullptr);
    EXPECT_EQ(single.IndexOfLineStartingAt(&p), 0u);

    // Ending at another point object at the same place is open.
    Point a(vec2(0, 0), false), b(vec2(10, 0), false), twin(vec2(0, 0), false);
    Line first(&a, &b, false, ElementOrigin());
    Line second(&b, &twin, false, ElementOrigin());
    LineList nearlyClosed;
    nearlyClosed.push_back(&first);
    nearlyClosed.push_back(&second);
    EXPECT_FALSE(nearlyClosed.IsClosed());
    EXPECT_EQ(nearlyClosed.FindLineEndingAt(&b), &first);
    EXPECT_TRUE(nearlyClosed.HasLineBetween(&b, &twin));
    // The twin ends a line but starts none, and the largest unsigned value stands for not found.
    EXPECT_EQ(nearlyClosed.IndexOfLineStartingAt(&twin), 0xFFFFFFFFu);
}

TEST(LineListNeighbours, LinesBetweenPointsAndAtAPoint)
{
    auto shape = MakeOutline({{0, 0}, {10, 0}, {20, 0}, {20, 10}, {10, 10}}, true);
    LineList& lines = shape->GetLineList();
    PointList& points = shape->GetPointList();
    std::vector<Line*> between;
    // Collects in outline order from the start point, wrapping past the last line: 2, 3, 4, then
    // 0. With the same point at both ends the walk goes once around and returns all five lines,
    // not an empty list.
    lines.CollectLinesBetween(points[2], points[1], between);
    EXPECT_EQ(between, (std::vector<Line*>{lines[2], lines[3], lines[4], lines[0]}));

    std::vector<Line*> all;
    lines.CollectLinesBetween(points[0], points[0], all);
    EXPECT_EQ(all.size(), 5u);

    std::vector<Line*> atCorner;
    lines.FindLinesAtPoint(vec2(10, 0), atCorner);
    EXPECT_EQ(atCorner, (std::vector<Line*>{lines[0], lines[1]}));
    std::vector<Line*> nearest;
    // The place (15, -1) lies on no corner, so the nearest line is returned, one unit away. At the
    // corner (10, 0) both adjoining lines were given.
    lines.FindLinesAtPoint(vec2(15, -1), nearest);
    EXPECT_EQ(nearest, (std::vector<Line*>{lines[1]}));
}

TEST(LineListSnap, EndsFirstOrCandidatesFirst)
{
    auto shape = MakeOutline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
    const LineList& lines = shape->GetLineList();
    Line* line = lines[0];
    const std::vector<Line*> candidateLines{line, lines[1]};
    // Candidates pair up with candidateLines by position, so 0.03 is on the first line and 0.025
    // on the second. The line is 100 units long: 0.02 is 2 units from its start and 1 unit from
    // the candidate at 0.03, both within the tolerance of 5.
    const std::vector<float> candidates{0.03f, 0.025f};
    float parameter = 0.02f;
    lines.SnapLineParameter(candidateLines, candidates, line, parameter, 5.0f, true);
    EXPECT_EQ(parameter, 0.0f);
    parameter = 0.02f;
    lines.SnapLineParameter(candidateLines, candidates, line, parameter, 5.0f, false);
    // The value 0.025 is numerically closer but belongs to another line, so it is not considered.
    EXPECT_EQ(parameter, 0.03f);
    // At 50 units from the ends and 47 from the candidate nothing is within tolerance, and the
    // parameter stays as it was.
    parameter = 0.5f;
    lines.SnapLineParameter(candidateLines, candidates, line, parameter, 5.0f, false);
    EXPECT_EQ(parameter, 0.5f);
}

TEST(LineListSelection, FixedEndsAndTwins)
{
    auto shape = MakeOutline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    LineList& lines = shape->GetLineList();
    EXPECT_TRUE(lines.IsNoneSelected(true));
    // The qualified name runs the base class version of the selection directly, even if Line has
    // one of its own.
    lines[1]->Element::Select();
    std::set<Point*> fixed;
    lines.CollectFixedEndPoints(fixed);
    PointList& points = shape->GetPointList();
    // The selected line joins points 1 and 2. Only ends that no selected line touches count as
    // fixed, so points 1 and 2 are left out although unselected lines also meet them.
    EXPECT_EQ(fixed, (std::set<Point*>{points[0], points[3]}));
    EXPECT_TRUE(lines.AnySelected());
    EXPECT_FALSE(lines.IsAllSelected());
    std::vector<Line*> selected;
    lines.CollectSelected(selected);
    EXPECT_EQ(selected.size(), 1u);
    LineList collected;
    collected.CollectSelectedFrom(lines);
    EXPECT_EQ(collected.size(), 1u);
}

TEST(LineListPolygon, VerticesAndPolyline)
{
    auto closed = MakeOutline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    auto open = MakeOutline({{0, 0}, {10, 0}, {10, 10}}, false);
    // A closed outline has as many vertices as lines, and an open one has one more for its final
    // end, which is also why the polygon below finishes at (10, 10).
    EXPECT_EQ(closed->GetLineList().VertexCount(), 4);
    EXPECT_EQ(open->GetLineList().VertexCount(), 3);
    std::vector<QPointF> polygon;
    open->GetLineList().FillPolygon(polygon);
    EXPECT_EQ(polygon.back(), QPointF(10, 10));
    std::vector<vec2> positions;
    std::vector<int> kinds;
    open->GetLineList().BuildPolyline(positions, kinds);
    EXPECT_EQ(kinds, (std::vector<int>{0, 0, 0}));
    unsigned int index = 99;
    EXPECT_FALSE(closed->GetLineList().FindCollapsedLine(index));
    // The second line is only 0.05 units long, which counts as collapsed although its ends do not
    // coincide. The square above has sides of 10 and finds none.
    auto collapsed = MakeOutline({{0, 0}, {10, 0}, {10, 0.05f}}, false);
    EXPECT_TRUE(collapsed->GetLineList().FindCollapsedLine(index));
    EXPECT_EQ(index, 1u);
}

TEST(LineListMesh, NeighbouringMeshVerticesAcrossLines)
{
    auto shape = MakeOutline({{0, 0}, {10, 0}, {5, 10}}, true);
    LineList& lines = shape->GetLineList();
    // Neighbouring lines share the mesh vertex at their common corner: 2, 4 and 0 each appear at
    // the end of one list and the start of the next. The getters return references, so assigning
    // through them fills the lines.
    lines[0]->GetMeshPointIndices() = {0, 1, 2};
    lines[1]->GetMeshPointIndices() = {2, 3, 4};
    lines[2]->GetMeshPointIndices() = {4, 5, 0};
    lines[0]->GetMeshEdgeFlags() = {true, true, false};
    unsigned int out = 99;
    EXPECT_TRUE(lines.NextMeshPointIndex(1, out));
    EXPECT_EQ(out, 2u);
    // Vertex 2 is the last one of the first line, so the search continues in the second line,
    // whose first entry is the same vertex, and gives 3. Going back from 0 wraps to the third line
    // and gives 5.
    EXPECT_TRUE(lines.NextMeshPointIndex(2, out));
    EXPECT_EQ(out, 3u);
    EXPECT_TRUE(lines.PreviousMeshPointIndex(0, out));
    EXPECT_EQ(out, 5u);
    EXPECT_TRUE(lines.PreviousMeshPointIndex(4, out));
    EXPECT_EQ(out, 3u);
    out = 99;
    EXPECT_FALSE(lines.NextMeshPointIndex(42, out));
    EXPECT_EQ(out, 99u);
    EXPECT_TRUE(lines.IsMeshEdgeOpen(0, 1));
    // The flag stored at index 0 is true, yet the answer is false, so the result is not simply the
    // flag at that position.
    EXPECT_FALSE(lines.IsMeshEdgeOpen(0, 0));
    EXPECT_FALSE(lines.IsMeshEdgeOpen(0, 2));
}

TEST(LineListDrawing, GradedSizesFirstThenTheDefaultSize)
{
    auto shape = MakeOutline({{0, 0}, {10, 0}, {10, 10}}, false);
    LineList& lines = shape->GetLineList();
    lines[1]->Element::Select();
    KqGradingRuleData sizes;
    sizes.SetGradingList({QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("XL")});
    sizes.SetColorAt(0, vec4(1, 0, 0, 1));
    sizes.SetColorAt(2, vec4(0, 0, 1, 1));
    // With XL hidden three sizes remain, and two lines in each make six calls. Size 1 gets no
    // colour because it is drawn as the default size with the colours of the display state.
    sizes.SetVisibleAt(3, false);
    DisplayState2D state;
    state.lines.v3Color[DisplayStatePointLine::Selected] = vec3(0.5f, 0.5f, 0.5f);

    std::vector<std::tuple<Line*, int, vec3, vec3>> calls;
    // Copies the colours during the call, because the state handed to the callback differs from
    // one size to the next.
    auto draw = [&](Line* line, const DisplayState2D& s, int size) {
        calls.emplace_back(line, size, s.lines.v3Color[DisplayStatePointLine::Normal],
                           s.lines.v3Color[DisplayStatePointLine::Selected]);
    };
    lines.DrawWithGrading(state, &sizes, 1, draw);
    // Sizes 0 and 2 come first and the default size 1 last, so it ends up on top. For the graded
    // sizes the size colour also replaces the selected colour, as call 1 shows for the selected
    // line; in call 5 that line has the state's own grey.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(std::get<1>(calls[0]), 0);
    EXPECT_EQ(std::get<2>(calls[0]).x, 1.0f);
    EXPECT_EQ(std::get<3>(calls[1]).x, 1.0f);
    EXPECT_EQ(std::get<1>(calls[2]), 2);
    EXPECT_EQ(std::get<3>(calls[3]).z, 1.0f);
    EXPECT_EQ(std::get<1>(calls[4]), 1);
    EXPECT_EQ(std::get<3>(calls[5]).x, 0.5f);
    // The size colours must not leak into the caller's state, which is used again for the calls
    // below.
    EXPECT_EQ(state.lines.v3Color[DisplayStatePointLine::Normal].x, 0.0f);

    calls.clear();
    // A default index past the four sizes is tolerated and still gives six calls. Without grading
    // data each line is drawn once, with -1 as its size.
    lines.DrawWithGrading(state, &sizes, 7, draw);
    EXPECT_EQ(calls.size(), 6u);
    calls.clear();
    lines.DrawWithGrading(state, nullptr, 0, draw);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(std::get<1>(calls[0]), -1);
}

TEST(LineListCopy, CopiesBindToTheNewPoints)
{
    auto shape = MakeOutline({{0, 0}, {10, 0}, {10, 10}}, true);
    // A separate point list makes the binding visible: the copied lines have to end at these
    // points and not at the originals. The last line returning to points[0] keeps the copy closed.
    PointList points(true);
    points.CopyFrom(shape->GetPointList(), nullptr);
    shape->GetPointList().UpdatePointIndices();
    LineList copy(true);
    copy.CopyFrom(shape->GetLineList(), &points);
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy.GetPointList(), &points);
    EXPECT_EQ(copy[0]->GetStartPoint(), points[0]);
    EXPECT_EQ(copy[2]->GetEndPoint(), points[0]);
    EXPECT_TRUE(copy.IsClosed());
    copy.Clear(true);
}

TEST(LineListRecord, AnOutlineRoundTripsThroughPointAndLineRecords)
{
    auto source = MakeOutline({{0, 0}, {30, 0}, {30, 20}, {0, 20}}, true);
    // A second size position at (35, 0) gives the record something beyond plain coordinates to
    // carry through.
    source->GetPointList()[1]->SetSizePositions({vec2(30, 0), vec2(35, 0)});
    source->GetPointList().UpdatePointIndices();
    KqVariantArray points;
    KqVariantArray lines;
    source->GetPointList().Save(points);
    source->GetLineList().Save(lines);

    TestPattern target;
    PointList& readPoints = target.GetPointStore();
    // Points are loaded and placed in the outline first, because loading the lines takes that
    // point list to find their ends.
    readPoints.Load(points, 300, &target);
    for (Point* p : readPoints)
        target.GetPointList().push_back(p);
    unsigned int counter = 0;
    LineList& readLines = target.GetLineStore();
    ASSERT_TRUE(readLines.Load(lines, 300, target.GetPointList(), target.GetID(), counter));
    for (Line* l : readLines)
        target.GetLineList().push_back(l);
    // The lines were pushed into the outline one by one, so the pattern refreshes them before
    // lengths and parameters are queried.
    target.RefreshLines();

    ASSERT_EQ(target.GetLineList().size(), 4u);
    EXPECT_TRUE(target.GetLineList().IsClosed());
    EXPECT_FLOAT_EQ(target.GetLineList().GetLength(), 100.0f);
    EXPECT_EQ(target.GetPointList()[1]->GetSizePositions()[1].x, 35.0f);
    // The perimeter is 30 + 20 + 30 + 20 = 100, so 0.4 is 40 units along: 30 on the bottom edge
    // and 10 up the side.
    EXPECT_FLOAT_EQ(target.GetLineList().EvaluateAt(0.4f).y, 10.0f);
}
