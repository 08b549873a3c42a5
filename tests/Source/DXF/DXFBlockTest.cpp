// A block's preparation from the raw layer lists to a boundary and internal
// lines, its scaling and boundary check, and its cutting into segments for a
// refresh.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Source/DXF/DXFBlock.h"
#include "Source/DXF/GradingRuleTable.h"

using namespace Quilvane;

namespace {

// Each kind is read at the same index as its position without a bounds check, so a non-empty kinds
// list needs at least as many entries as positions. An empty list gives each point kind 0.
DXFPolyline Polyline(const std::vector<vec2>& positions, uint32_t layer, const std::vector<int>& kinds = {},
                     bool closed = false)
{
    std::vector<DXFPoint> points;
    for (size_t i = 0; i < positions.size(); ++i)
        points.emplace_back(positions[i], kinds.empty() ? 0 : kinds[i], false);
    return DXFPolyline(points, closed, layer, 0);
}

// A closed rectangle w × h of layer 1 (its loop length is 2w + 2h).
DXFPolyline Rectangle(float w, float h, uint32_t layer)
{
    // The corners run (0,0), (w,0), (w,h), (0,h), so index 2 is the far corner, which the scaling
    // test reads. The closing edge comes from the closed flag, not from a repeated first vertex,
    // which keeps the point count at 4.
    return Polyline({{0, 0}, {w, 0}, {w, h}, {0, h}}, layer, {}, true);
}

} // namespace

TEST(DXFBlockTest, AnnotationsDropTheMarkerTextsAndNaNPositions)
{
    DXFBlock block;
    // The first four are dropped in either case of letter, while NMX stays: the whole text has to
    // match a marker, a shared beginning is not enough.
    for (const char* text : {"NM", "nm", "O", "v", "NMX"})
        block.AddAnnotation(text, vec2(1, 1));
    // Only x is NaN here; one bad coordinate is enough to drop the text.
    block.AddAnnotation("LABEL", vec2(std::numeric_limits<float>::quiet_NaN(), 0.0f));
    ASSERT_EQ(block.texts.size(), 1u);
    EXPECT_EQ(block.texts[0].text, "NMX");
}

TEST(DXFBlockTest, TwoOpenHalvesJoinIntoOneClosedOutline)
{
    DXFBlock block;
    block.GetLayerList(1).push_back(Polyline({{0, 0}, {10, 0}}, 1));
    // This half runs back from right to left, so its start lies 0.05 from the end of the first
    // half and its end 0.05 from the first start. Both gaps count as meeting, which closes the
    // outline, and of the four vertices three remain.
    block.GetLayerList(1).push_back(Polyline({{10, 0.05f}, {0, 0.05f}}, 1));
    block.PrepareLines(false);
    const std::vector<DXFPolyline>& list = block.GetLayerList(1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].GetClosedFlag());
    EXPECT_EQ(list[0].GetLayer(), 1u);
    const std::vector<vec2> positions = list[0].GetPositions();
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_FLOAT_EQ(positions[1].x, 10.0f);
    EXPECT_FLOAT_EQ(positions[2].y, 0.05f);
}

TEST(DXFBlockTest, ThreeOpenPiecesChainIntoOne)
{
    DXFBlock block;
    std::vector<DXFPolyline>& list = block.GetLayerList(14);
    list.push_back(Polyline({{0, 0}, {10, 0}}, 14));
    // This piece is stored backwards: its end, not its start, meets the first piece at (10,0). It
    // has to be turned round before the third piece can follow at (20,10). Six input vertices less
    // the two shared joints give (0,0), (10,0), (20,10), (40,10).
    list.push_back(Polyline({{20, 10}, {10, 0}}, 14));
    list.push_back(Polyline({{20, 10}, {40, 10}}, 14));
    block.JoinOpenPolylines(list);
    ASSERT_EQ(list.size(), 1u);
    const std::vector<vec2> positions = list[0].GetPositions();
    ASSERT_EQ(positions.size(), 4u);
    EXPECT_FLOAT_EQ(positions[3].x, 40.0f);
    // The chain runs from (0,0) to (40,10); ends that far apart leave it open.
    EXPECT_FALSE(list[0].GetClosedFlag());
}

TEST(DXFBlockTest, ASingleOutlineThatReturnsToItsStartIsCutThere)
{
    DXFBlock block;
    // The fifth vertex repeats the first. Vertices 0 to 3 stay as the layer 1 outline, and
    // vertices 4 to 7, from the repeated (0,0) to (6,6), move to layer 8 as an open line of their
    // own. The repeated vertex therefore belongs to the rest, not to the outline.
    block.GetLayerList(1).push_back(Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {5, 5}, {6, 5}, {6, 6}}, 1));
    block.PrepareLines(false);
    ASSERT_EQ(block.GetLayerList(1).size(), 1u);
    EXPECT_EQ(block.GetLayerList(1)[0].GetPoints().size(), 4u);
    ASSERT_EQ(block.GetLayerList(8).size(), 1u);
    const DXFPolyline& rest = block.GetLayerList(8)[0];
    EXPECT_EQ(rest.GetPoints().size(), 4u);
    EXPECT_FLOAT_EQ(rest.GetPoints()[0].GetPosition().x, 0.0f) << "starts at the repeated vertex";
    EXPECT_FALSE(rest.GetClosedFlag());
}

TEST(DXFBlockTest, MarkersSetCurveAndTurnPoints)
{
    DXFBlock block;
    block.GetLayerList(1).push_back(Polyline({{0, 0}, {5, 0.5f}, {10, 0}, {10, 10}, {0, 10}}, 1, {}, true));
    // The first marker is 0.05 away from vertex (5,0.5) and still sets its kind to 2. The second
    // hits vertex (0,0) exactly but has no effect, because that is where the outline starts.
    block.curvePointsByLayer[kDXFCurvePoints1] = {vec2(5.05f, 0.5f), vec2(0, 0)};
    block.PrepareLines(false);
    EXPECT_EQ(block.GetLayerList(1)[0].GetKinds(), (std::vector<int32_t>{0, 2, 0, 0, 0}))
        << "the first vertex is never a curve point; without turn markers the kinds stay";

    DXFBlock marked;
    // Each vertex starts as kind 2, so a 0 in the result was set by the preparation. The marker at
    // (10,0) resets index 2, and its presence also makes the first and last vertices turn points,
    // which leaves just index 1 as a curve point.
    marked.GetLayerList(1).push_back(Polyline({{0, 0}, {5, 0}, {10, 0}, {10, 10}}, 1, {2, 2, 2, 2}, true));
    marked.turnPoints = {vec2(10, 0)};
    marked.PrepareLines(false);
    EXPECT_EQ(marked.GetLayerList(1)[0].GetKinds(), (std::vector<int32_t>{0, 2, 0, 0}));

    DXFBlock unmarked;
    unmarked.GetLayerList(1).push_back(Polyline({{0, 0}, {5, 0}, {10, 0}, {10, 10}}, 1, {2, 2, 2, 2}, true));
    unmarked.PrepareLines(false);
    EXPECT_EQ(unmarked.GetLayerList(1)[0].GetKinds(), (std::vector<int32_t>{2, 2, 2, 2}))
        << "no turn markers: the ends are not made turn points";
}

TEST(DXFBlockTest, TheLongestCuttingOrSewingLineBecomesTheBoundary)
{
    struct Case {
        bool haveCutting;
        bool swap;
        uint32_t boundaryLayer;
    };
    // The three cases are cutting lines present, cutting lines present with swap, and a sewing
    // line alone. With swap the layer 14 line of length 480 wins although the cutting line
    // measures 500, so swap outranks length.
    for (const Case& c : {Case{true, false, 1u}, Case{true, true, 14u}, Case{false, false, 14u}}) {
        DXFBlock block;
        if (c.haveCutting) {
            block.GetLayerList(1).push_back(Rectangle(10, 10, 1));
            block.GetLayerList(1).push_back(Rectangle(150, 100, 1)); // 500
        }
        block.GetLayerList(14).push_back(Rectangle(140, 100, 14)); // 480
        // The choice has to come before SetUpInternalLines, which works on what is left over;
        // after both calls the two layer lists are empty and would offer no boundary.
        ASSERT_TRUE(block.ChooseBoundary(c.swap));
        EXPECT_EQ(block.boundary.GetLayer(), c.boundaryLayer) << c.haveCutting << c.swap;
        block.SetUpInternalLines(false);
        // With cutting lines there are three candidates, and one becomes the boundary, so two are
        // left. Without them the single sewing line is taken and nothing remains.
        const size_t expected = c.haveCutting ? 2u : 0u;
        EXPECT_EQ(block.internalLines.size(), expected) << "the line not taken becomes an internal line";
        EXPECT_TRUE(block.GetLayerList(1).empty());
        EXPECT_TRUE(block.GetLayerList(14).empty());
    }
    DXFBlock empty;
    EXPECT_FALSE(empty.ChooseBoundary(false));
    DXFBlock degenerate;
    // One point has no edge, so a list that is not empty can still fail to give a boundary.
    degenerate.GetLayerList(1).push_back(Polyline({{0, 0}}, 1));
    EXPECT_FALSE(degenerate.ChooseBoundary(false)) << "a length of 0";
}

TEST(DXFBlockTest, CirclesBecomeClosedInternalLinesByRadius)
{
    DXFBlock block;
    // The third number is the radius: 4 gives a polygon of 12 points and 12 gives one of 20. The
    // circles follow the polylines in internalLines, at indices 1 and 2.
    block.circles = {{0, 0, 4}, {50, 50, 12}};
    block.GetLayerList(11).push_back(Polyline({{0, 0}, {1, 1}}, 11));
    block.GetLayerList(7).push_back(Polyline({{0, 0}, {0, 1}}, 7));
    block.SetUpInternalLines(false);
    ASSERT_EQ(block.internalLines.size(), 3u);
    EXPECT_EQ(block.internalLines[1].GetPoints().size(), 12u);
    EXPECT_EQ(block.internalLines[2].GetPoints().size(), 20u);
    EXPECT_TRUE(block.internalLines[2].GetClosedFlag());
    EXPECT_EQ(block.internalLines[2].GetLayer(), 8u);
    EXPECT_EQ(block.internalLines[2].GetTag(), 1u);
    EXPECT_EQ(block.GetLayerList(11).size(), 1u) << "layer 11 keeps its polylines";
    EXPECT_TRUE(block.GetLayerList(7).empty());

    DXFBlock own;
    own.GetLayerList(7).push_back(Polyline({{0, 0}, {0, 1}}, 7));
    // The flag decides about layer 7: with true its polyline is taken over as an internal line,
    // whereas with false above the list was emptied without adding a fourth line.
    own.SetUpInternalLines(true);
    EXPECT_EQ(own.internalLines.size(), 1u) << "an own file without version keeps its grain line";
}

TEST(DXFBlockTest, ScaleMovesTheGeometryButNotTheRawLists)
{
    DXFBlock block;
    block.turnPoints = {vec2(1, 2)};
    block.curvePointsByLayer[kDXFCurvePoints1] = {vec2(1, 2)};
    block.boundary = Rectangle(1, 1, 1);
    block.GetLayerList(8).push_back(Polyline({{1, 1}, {2, 2}}, 8));
    block.texts.push_back({"A", vec2(1, 1)});
    // Turn points, boundary and texts are multiplied, but curve point markers and raw layer lists
    // keep their units. PrepareLines compares turn points with the raw lists, so it belongs before
    // the scaling; afterwards the two no longer match.
    block.Scale(25.4f);
    EXPECT_FLOAT_EQ(block.turnPoints[0].x, 25.4f);
    EXPECT_FLOAT_EQ(block.turnPoints[0].y, 50.8f);
    EXPECT_FLOAT_EQ(block.curvePointsByLayer[kDXFCurvePoints1][0].y, 2.0f);
    EXPECT_FLOAT_EQ(block.boundary.GetPoints()[2].GetPosition().x, 25.4f);
    EXPECT_FLOAT_EQ(block.GetLayerList(8)[0].GetPoints()[1].GetPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(block.texts[0].position.x, 25.4f);
}

TEST(DXFBlockTest, BoundaryCheck)
{
    DXFBlock repeated;
    // The last vertex lies 0.000001 from the first and is removed as a repetition, so three points
    // remain and are copied to secondOutline.
    repeated.boundary = Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 0.000001f}}, 1);
    EXPECT_TRUE(repeated.CheckBoundary());
    EXPECT_EQ(repeated.boundary.GetPoints().size(), 3u);
    EXPECT_EQ(repeated.secondOutline.GetPoints().size(), 3u);

    DXFBlock curves;
    // An outline made up of curve points has no turn point at which a segment could start, so it
    // is refused and secondOutline stays empty.
    curves.boundary = Polyline({{0, 0}, {10, 0}, {10, 10}}, 1, {2, 2, 2});
    EXPECT_FALSE(curves.CheckBoundary());
    EXPECT_TRUE(curves.secondOutline.GetPoints().empty());

    DXFBlock touching;
    // Vertex (5,5.05) is 0.05 from the last vertex (5,5) without being its neighbour. Such a near
    // contact fails the check rather than being merged.
    touching.boundary = Polyline({{0, 0}, {10, 0}, {5, 5.05f}, {10, 10}, {5, 5}}, 1);
    EXPECT_FALSE(touching.CheckBoundary()) << "a vertex touches the last one";
}

TEST(DXFBlockTest, TheClosingSegmentStartsAtTheLastTurnPoint)
{
    DXFBlock block;
    // Kind 0 at indices 0 and 3 splits the loop into two segments: (0,0) to (10,0) with two curve
    // points between, and (10,0) back to (0,0) with (5,8) between. The second one exists although
    // the closed flag is not set.
    block.boundary = Polyline({{0, 0}, {3, -1}, {7, -1}, {10, 0}, {5, 8}}, 1, {0, 2, 2, 0, 2});
    block.internalLines.push_back(Polyline({{1, 1}, {2, 2}, {3, 1}}, 8, {0, 2, 0}));
    // A line of one point yields no segment and no empty entry either, so the result has two lists
    // for three lines. Positions in the result therefore need not match positions in
    // internalLines.
    block.internalLines.push_back(Polyline({{1, 1}}, 8));
    const std::vector<std::vector<DXFLineSegment>> lines = block.CollectLineSegments();
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 2u);
    const DXFLineSegment& first = lines[0][0];
    const DXFLineSegment& closing = lines[0][1];
    EXPECT_FLOAT_EQ(first.end.x, 10.0f);
    EXPECT_EQ(first.curvePoints.size(), 2u);
    EXPECT_FLOAT_EQ(closing.start.x, first.end.x) << "no gap between the segments";
    EXPECT_FLOAT_EQ(closing.start.y, first.end.y);
    EXPECT_FLOAT_EQ(closing.end.x, 0.0f);
    ASSERT_EQ(closing.curvePoints.size(), 1u);
    EXPECT_FLOAT_EQ(closing.curvePoints[0].y, 8.0f);
    EXPECT_EQ(closing.index, 1);
    ASSERT_EQ(lines[1].size(), 1u);
    EXPECT_EQ(lines[1][0].index, 2) << "indices count over the whole block";
}

TEST(DXFBlockTest, ApplyGradingTableGradesBoundaryLinesAndDrillHolesButNotTheCopy)
{
    GradingRuleTable table(QString("T"), {"S", "M"}, 1);
    // Rule 5 holds one offset per size. The rule point at (0,0) below matches the first vertex of
    // the boundary, of the internal line and the drill hole, so each of these gets two grade
    // positions.
    table.SetGradeRule(5, {{"S", vec2(-1, 0)}, {"M", vec2(0, 0)}});
    DXFBlock block;
    block.boundary = Rectangle(10, 10, 1);
    // The copy is taken before grading and has the same vertex at (0,0), so its empty grade list
    // shows that secondOutline is left out on purpose and not for want of a match.
    block.secondOutline = block.boundary;
    block.internalLines.push_back(Polyline({{0, 0}, {5, 5}}, 8));
    block.drillHoles.GetPoints().emplace_back(vec2(0, 0), 0, false);
    block.gradeRulePoints = {{5, vec2(0, 0)}};
    block.ApplyGradingTable(table);
    EXPECT_EQ(block.boundary.GetPoints()[0].GetGradePositions().size(), 2u);
    EXPECT_EQ(block.internalLines[0].GetPoints()[0].GetGradePositions().size(), 2u);
    EXPECT_EQ(block.drillHoles.GetPoints()[0].GetGradePositions().size(), 2u);
    EXPECT_TRUE(block.secondOutline.GetPoints()[0].GetGradePositions().empty());
}

TEST(DXFBlockTest, DrawCurvePointsReplaceTheOutlineVerticesOnlyWhenAsked)
{
    // PrepareLines changes the lists in place, so each variant needs a fresh block. Layer 84
    // repeats the rectangle with one more vertex at (5,-1), which makes a replacement visible as 5
    // points instead of 4.
    auto block = [] {
        DXFBlock b;
        b.GetLayerList(1).push_back(Rectangle(10, 10, 1));
        b.GetLayerList(84).push_back(Polyline({{0, 0}, {5, -1}, {10, 0}, {10, 10}, {0, 10}}, 84, {}, true));
        return b;
    };
    DXFBlock kept = block();
    kept.PrepareLines(false);
    EXPECT_EQ(kept.GetLayerList(1)[0].GetPoints().size(), 4u);

    DXFBlock drawn = block();
    drawn.PrepareLines(true);
    ASSERT_EQ(drawn.GetLayerList(1).size(), 1u);
    EXPECT_EQ(drawn.GetLayerList(1)[0].GetPoints().size(), 5u);
    EXPECT_EQ(drawn.GetLayerList(1)[0].GetLayer(), 1u) << "the target keeps its own layer";
    EXPECT_EQ(drawn.GetLayerList(84).size(), 1u) << "the source list stays as read";

    DXFBlock emptySource = block();
    // The polyline stays in the list and just loses its points. An empty source must not wipe the
    // outline, which keeps its own 4 vertices.
    emptySource.GetLayerList(84).front().GetPoints().clear();
    emptySource.PrepareLines(true);
    EXPECT_EQ(emptySource.GetLayerList(1)[0].GetPoints().size(), 4u);
}
