// Outline tests: points inside, orientation and its probe corner, shapes
// inside, crossing, touching or apart from each other, polylines and lines
// reaching an outline, fold-backs.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/Line/LineFixtures.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

TEST(Shape2DInside, CrossingParityAndVertexHeights)
{
    // A diamond: vertices at the heights of many probes.
    const auto diamond = MakePolygon({vec2(0, -10), vec2(10, 0), vec2(0, 10), vec2(-10, 0)});
    const struct {
        vec2 point;
        bool inside;
    } rows[] = {
        {vec2(0, 0), true}, // at the height and abscissa of vertices
        {vec2(5, 0), true}, // at a vertex height: the vertical ray decides
        {vec2(-12, 0), false}, {vec2(12, 0), false}, {vec2(0, 9), true},
        {vec2(0, 11), false},  {vec2(6, 6), false},  {vec2(4, 4), true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(diamond->IsPointInside(row.point), row.inside) << row.point.x << ", " << row.point.y;

    // Open outlines contain nothing, even when their ends coincide in place.
    const auto open = MakePolygon({vec2(0, 0), vec2(10, 0), vec2(10, 10), vec2(0, 10), vec2(0, 0)}, false);
    EXPECT_FALSE(open->IsPointInside(vec2(5, 5)));
    EXPECT_FALSE(open->IsOutlineOrientedLocal());
    EXPECT_FALSE(Shape2D().IsPointInside(vec2(0, 0)));

    // A curved outline is tested along its samples.
    Shape2D round({vec2(0, 0), vec2(50, 80), vec2(100, 0)}, {0, 1, 0}, nullptr, true, false, false);
    EXPECT_TRUE(round.IsPointInside(vec2(50, 30)));
    EXPECT_FALSE(round.IsPointInside(vec2(50, 90)));
}

TEST(Shape2DInside, CoincidentPointsGiveASafeAnswer)
{
    // Doubled corners and a zero-length line: no division by zero, no
    // assertion, the same answers as without them.
    const auto doubled =
        MakePolygon({vec2(0, 0), vec2(0, 0), vec2(10, 0), vec2(10, 0.000001f), vec2(10, 10), vec2(0, 10)});
    EXPECT_TRUE(doubled->IsPointInside(vec2(5, 5)));
    EXPECT_FALSE(doubled->IsPointInside(vec2(15, 5)));
    EXPECT_TRUE(doubled->IsOutlineOrientedLocal());

    // Every point in one place: no corner to probe, a message, and false.
    const auto collapsed = MakePolygon({vec2(3, 3), vec2(3, 3), vec2(3.00001f, 3)});
    EXPECT_FALSE(collapsed->IsPointInside(vec2(3, 3)));
    const int before = Messages().Count();
    EXPECT_FALSE(collapsed->IsOutlineOrientedLocal());
    EXPECT_EQ(Messages().Count(), before + 1);
}

TEST(Shape2DOrientation, ProbeCornerAndFrames)
{
    const auto ccw = MakePolygon(Square(0, 0, 10));
    EXPECT_TRUE(ccw->IsOutlineOrientedLocal());
    EXPECT_TRUE(ccw->IsOutlineOrientedWorld());
    ccw->SetLocalMatrix(Matrix(-1, 0, 0, 1, 0, 0)); // mirrors x
    EXPECT_TRUE(ccw->IsOutlineOrientedLocal());
    EXPECT_FALSE(ccw->IsOutlineOrientedWorld());

    const auto cw = MakePolygon({vec2(0, 0), vec2(0, 10), vec2(10, 10), vec2(10, 0)});
    EXPECT_FALSE(cw->IsOutlineOrientedLocal());

    // A concave first corner still gives the right answer.
    const auto arrow = MakePolygon({vec2(0, 0), vec2(10, 5), vec2(0, 10), vec2(4, 5)});
    EXPECT_TRUE(arrow->IsOutlineOrientedLocal());

    // The triangle's most perpendicular corner is found.
    const auto triangle = MakePolygon({vec2(0, 0), vec2(10, 0), vec2(10, 3)});
    CornerCandidate corner;
    ASSERT_TRUE(triangle->FindProbeCorner(corner));
    EXPECT_VEC2_NEAR(corner.corner, 10, 0, 0);
    EXPECT_NEAR(corner.GetCosine(), 0.0f, 1e-6f);

    // Collinear points: invalid shape.
    const auto line = MakePolygon({vec2(0, 0), vec2(10, 0), vec2(20, 0)});
    EXPECT_FALSE(line->FindProbeCorner(corner));
    ASSERT_GE(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text,
              "Some patterns have invalid shape. Please check whether there is an extremely flat pattern or inner "
              "shape");
}

TEST(Shape2DOrientation, ProbeStaysNearTheCorner)
{
    // With 0.4-long edges the probe sits 0.2 along each; it must land inside
    // even in a sliver this thin.
    const auto small = MakePolygon({vec2(0, 0), vec2(0.4f, 0), vec2(0.4f, 0.4f), vec2(0, 0.4f)});
    EXPECT_TRUE(small->IsOutlineOrientedLocal());
    const auto sliver = MakePolygon({vec2(0, 0), vec2(10, 0), vec2(10, 0.6f), vec2(0, 0.6f)});
    EXPECT_TRUE(sliver->IsOutlineOrientedLocal());
}

TEST(Shape2DShapes, ContainmentCrossingAndTouching)
{
    const auto outer = MakePolygon(Square(0, 0, 100));
    const auto inside = MakePolygon(Square(10, 10, 10));
    const auto crossing = MakePolygon(Square(90, 10, 20));
    const auto apart = MakePolygon(Square(200, 0, 10));
    const auto touching = MakePolygon(Square(100, 0, 10)); // shares the edge x = 100

    EXPECT_TRUE(outer->ContainsShape(inside.get(), inside->GetWorldMatrix()));
    EXPECT_FALSE(outer->ContainsShape(crossing.get(), crossing->GetWorldMatrix())); // first point inside
    EXPECT_FALSE(outer->ContainsShape(nullptr, IdentityMatrix()));
    EXPECT_FALSE(outer->ContainsShape(apart.get(), apart->GetWorldMatrix()));

    EXPECT_TRUE(outer->OutlinesIntersect(crossing.get()));
    EXPECT_FALSE(outer->OutlinesIntersect(inside.get()));
    EXPECT_FALSE(outer->IsDisjointFrom(inside.get()));
    EXPECT_TRUE(outer->IsDisjointFrom(apart.get()));
    // Moved by a matrix the apart square comes inside.
    EXPECT_FALSE(outer->IsDisjointFromUnder(apart.get(), TranslationMatrix(-150, 20)));

    EXPECT_TRUE(outer->OverlapsOrTouchesShape(touching.get(), touching->GetWorldMatrix()));
    EXPECT_FALSE(outer->OverlapsOrTouchesShape(apart.get(), apart->GetWorldMatrix()));
    EXPECT_TRUE(outer->SharesOutlinePoint(touching.get()));
    EXPECT_FALSE(outer->SharesOutlinePoint(inside.get()));
    EXPECT_TRUE(outer->OutlineTouchesShape(touching.get()));
    EXPECT_TRUE(outer->OutlineCrossesShape(crossing.get()));
    EXPECT_FALSE(outer->OutlineCrossesShape(apart.get()));
    EXPECT_FALSE(outer->OutlineTouchesItself());
    // A vertex of line 2 reaching line 0.
    const auto pinched = MakePolygon({vec2(0, 0), vec2(10, 0), vec2(10, 10), vec2(5, 0.05f), vec2(0, 10)});
    EXPECT_TRUE(pinched->OutlineTouchesItself());
}

TEST(Shape2DShapes, PointsLinesAndPolylines)
{
    const auto outer = MakePolygon(Square(0, 0, 100));
    outer->SetLocalMatrix(TranslationMatrix(1000, 0));
    EXPECT_TRUE(outer->IsPointOnOutline(vec2(50, 0)));
    EXPECT_FALSE(outer->IsPointOnOutline(vec2(50, 0.01f)));
    EXPECT_TRUE(outer->IsPointNearOutline(vec2(50, 0.01f), 0.02f));
    EXPECT_TRUE(outer->IsPointStrictlyOutside(vec2(-1, 50)));
    EXPECT_FALSE(outer->IsPointStrictlyOutside(vec2(0, 50)));
    EXPECT_TRUE(outer->HasOutlinePointAt(vec2(100.05f, 100)));
    EXPECT_FALSE(outer->HasOutlinePointAt(vec2(100.2f, 100)));
    EXPECT_FLOAT_EQ(Shape2D().DistanceToOutline(vec2(0, 0)), 3.4028235e38f);

    // World polylines: a point inside, a midpoint inside, a point near a chord.
    EXPECT_TRUE(outer->IsTouchedByPolyline({vec2(1050, 50)}));
    EXPECT_TRUE(outer->IsTouchedByPolyline({vec2(990, 50), vec2(1110, 50)}));
    EXPECT_TRUE(outer->IsTouchedByPolyline({vec2(1050, -0.05f)}));
    EXPECT_FALSE(outer->IsTouchedByPolyline({vec2(1050, -1), vec2(1200, -1)}));

    vec2 local(100, 100);
    EXPECT_TRUE(outer->MatchesWorldPoint(local, vec2(1100.05f, 100), false));
    local = vec2(100, 100);
    EXPECT_TRUE(outer->MatchesWorldPoint(local, vec2(-1100, 100), true));

    // Lines of another shape: crossing the outline, or ending near it.
    const auto other = MakePolygon({vec2(1050, 50), vec2(1150, 50), vec2(1150, 60)}, false);
    const auto near = MakePolygon({vec2(1150, 50), vec2(1100.2f, 50)}, false);
    const auto far = MakePolygon({vec2(1150, 50), vec2(1101, 50)}, false);
    std::vector<Line*> lines(other->GetLineList().begin(), other->GetLineList().end());
    EXPECT_TRUE(outer->LinesCrossOutline(other.get(), lines));
    EXPECT_TRUE(outer->LinesCrossOutline(near.get(), {near->GetLineList()[0]}));
    EXPECT_FALSE(outer->LinesCrossOutline(far.get(), {far->GetLineList()[0]}));

    // The picked line's ends.
    outer->SetPickedLine(outer->GetLineList()[0]);
    std::vector<vec2> points{vec2(1050, 5)};
    EXPECT_TRUE(outer->IsAwayFromPickedLineEnds(points));
    points = {vec2(1000.5f, 0)};
    EXPECT_FALSE(outer->IsAwayFromPickedLineEnds(points));
    points.clear();
    outer->SetPickedPointStart(vec2(1100, 0.3f));
    EXPECT_FALSE(outer->IsAwayFromPickedLineEnds(points));
    EXPECT_EQ(points.size(), 1u);
}

TEST(Shape2DShapes, SingleLineAgainstAnOutline)
{
    const auto outer = MakePolygon(Square(0, 0, 100));
    const auto through = MakePolygon({vec2(-10, 50), vec2(110, 50)}, false);
    const auto inside = MakePolygon({vec2(10, 50), vec2(90, 50)}, false);
    const auto endOnEdge = MakePolygon({vec2(50, 50), vec2(100, 50)}, false);
    EXPECT_TRUE(through->SingleLineCrossesShape(outer.get()));
    EXPECT_FALSE(inside->SingleLineCrossesShape(outer.get()));
    EXPECT_FALSE(endOnEdge->SingleLineCrossesShape(outer.get()));

    // A Bezier leg touched at its end counts.
    Shape2D bezier({vec2(0, 0), vec2(0, 40), vec2(100, 40), vec2(100, 0)}, {0, 3, 3, 0}, nullptr, true, false, false);
    const auto toHandle = MakePolygon({vec2(0, 40), vec2(-50, 40)}, false);
    EXPECT_TRUE(toHandle->SingleLineCrossesShape(&bezier));

    ExpectAssertions expect;
    EXPECT_FALSE(outer->SingleLineCrossesShape(through.get()));
    EXPECT_EQ(expect.Count(), 1);
}

TEST(Shape2DShapes, FoldBackBetweenNeighbours)
{
    const auto spike = MakePolygon({vec2(0, 0), vec2(10, 0), vec2(5, 0.05f)}, false);
    EXPECT_TRUE(spike->HasFoldBackBetweenLines());
    const auto bend = MakePolygon({vec2(0, 0), vec2(10, 0), vec2(10, 10)}, false);
    EXPECT_FALSE(bend->HasFoldBackBetweenLines());

    // Two quadratic curves out and back through the same handle.
    Shape2D back({vec2(0, 0), vec2(5, 5), vec2(10, 0), vec2(5, 5.2f), vec2(0, 0.1f)}, {0, 1, 0, 1, 0}, nullptr, false,
                 false, false);
    ASSERT_EQ(back.GetLineList().size(), 2u);
    EXPECT_TRUE(back.HasFoldBackBetweenLines());

    // The closing pair (last, first) is never examined.
    const auto closing = MakePolygon({vec2(0, 0), vec2(10, 0), vec2(10, 10), vec2(0, 10), vec2(5, 0.05f)});
    EXPECT_FALSE(closing->HasFoldBackBetweenLines());
}

TEST(Shape2DShapes, PointInsideAQuad)
{
    const vec2 corners[4] = {vec2(0, 0), vec2(10, 0), vec2(10, 10), vec2(0, 10)};
    const vec2 normals[4] = {vec2(0, -1), vec2(1, 0), vec2(0, 1), vec2(-1, 0)};
    EXPECT_TRUE(IsPointInsideQuad(corners, normals, vec2(5, 5)));
    EXPECT_FALSE(IsPointInsideQuad(corners, normals, vec2(11, 5)));
    EXPECT_FALSE(IsPointInsideQuad(corners, normals, vec2(10, 5)));
}
