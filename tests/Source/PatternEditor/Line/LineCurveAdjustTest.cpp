// A curve's control points follow an end point that moved: the curve keeps
// its shape relative to its chord.

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "LineFixtures.h"
#include "Source/PatternEditor/Line/LineList.h"

using namespace Quilvane;
using namespace QuilvanixTest;

// Moves an end point of a curve, then tells the line or the list the old and the new position and
// checks where the control points land. The point moves before the call, so the old position has
// to be handed in for the old chord to be known. Lines that changed are reported through the
// adjusted list, which the tests clear before they use it again.
TEST(LineCurveAdjust, ControlPointsFollowTheMovedEnd)
{
    struct Case {
        bool moveStart;
        vec2 to;
        float x, y;
    };
    // Curve (0, 0) → (10, 0) through (5, 5).
    const Case cases[] = {
        {false, vec2(20, 0), 10, 10}, // twice as long
        {false, vec2(0, 10), -5, 5}, // turned a quarter
        {true, vec2(-10, 0), 0, 10}, // the start moved, the end stays
    };
    // The turn and scale that carry the old chord onto the new one also carry the control point.
    // In the third case the end (10, 0) stays: the control's offset from it, (-5, 5), doubles to
    // (-10, 10), which gives (0, 10).
    for (const Case& c : cases) {
        LineSet set;
        Point* a = set.AddPoint(0, 0);
        Point* b = set.AddPoint(10, 0);
        Line* line = set.AddLine(a, b, 2, {vec2(5, 5)});
        Point* moved = c.moveStart ? a : b;
        // Has to be read before MoveTo, which overwrites it.
        const vec2 from = moved->GetPosition2D();
        moved->MoveTo(c.to);
        std::vector<Line*> adjusted;
        line->AdjustCurve(nullptr, adjusted, from, c.to, false);
        EXPECT_VEC2_NEAR(line->GetControlPoints()[0]->GetPosition2D(), c.x, c.y, 1e-4f);
        // The size position has to follow as well, or the two sets of positions would describe
        // different shapes.
        EXPECT_VEC2_NEAR(line->GetControlPoints()[0]->GetSizePositions()[0], c.x, c.y, 1e-4f);
        EXPECT_EQ(adjusted, std::vector<Line*>{line});
        // Resampled: the samples run between the current ends.
        ASSERT_FALSE(line->GetCurvePoints().empty());
        const vec2 start = a->GetPosition2D();
        const vec2 end = b->GetPosition2D();
        EXPECT_VEC2_NEAR(line->GetCurvePoints().front()->GetPosition2D(), start.x, start.y, 1e-4f);
        EXPECT_VEC2_NEAR(line->GetCurvePoints().back()->GetPosition2D(), end.x, end.y, 1e-4f);
    }
}

TEST(LineCurveAdjust, OnlyCurvesAtTheMovedPointChange)
{
    LineSet set;
    Point* a = set.AddPoint(0, 0);
    Point* b = set.AddPoint(10, 0);
    Point* c = set.AddPoint(10, 10);
    // One line alone meets both conditions, type 2 and an end at b: elsewhere has the type but
    // runs from c to a, and bezier starts at b but has type 3.
    Line* curve = set.AddLine(a, b, 2, {vec2(5, 5)});
    Line* elsewhere = set.AddLine(c, a, 2, {vec2(5, 8)});
    Line* bezier = set.AddLine(b, c, 3, {vec2(12, 3), vec2(12, 7)});
    LineList list;
    list.push_back(curve);
    list.push_back(elsewhere);
    list.push_back(bezier);

    b->MoveTo(vec2(20, 0));
    std::vector<Line*> adjusted;
    list.AdjustCurves(nullptr, adjusted, vec2(10, 0), vec2(20, 0), false);
    EXPECT_EQ(adjusted, std::vector<Line*>{curve});
    EXPECT_VEC2_NEAR(elsewhere->GetControlPoints()[0]->GetPosition2D(), 5, 8, 0);
    EXPECT_VEC2_NEAR(bezier->GetControlPoints()[0]->GetPosition2D(), 12, 3, 0);

    // Positions that are not finite, or no move at all, change nothing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    adjusted.clear();
    list.AdjustCurves(nullptr, adjusted, vec2(nan, 0), vec2(20, 0), false);
    list.AdjustCurves(nullptr, adjusted, vec2(20, 0), vec2(20, 0), false);
    EXPECT_TRUE(adjusted.empty());
    // The first call doubled (5, 5) to (10, 10); neither of the two later calls may scale it
    // again.
    EXPECT_VEC2_NEAR(curve->GetControlPoints()[0]->GetPosition2D(), 10, 10, 1e-4f);
}

TEST(LineCurveAdjust, LinkedTwinsFollowWhenAsked)
{
    LineSet set;
    Point* a = set.AddPoint(0, 0);
    Point* b = set.AddPoint(10, 0);
    Line* line = set.AddLine(a, b, 2, {vec2(5, 5)});
    // The twin has end points of its own, which stay where they are throughout, so a change can
    // reach it only through the link.
    Line* twin = set.AddLine(set.AddPoint(0, 0), set.AddPoint(10, 0), 2, {vec2(5, 5)});
    line->LinkInstanceWith(twin);

    b->MoveTo(vec2(20, 0));
    std::vector<Line*> adjusted;
    line->AdjustCurve(nullptr, adjusted, vec2(10, 0), vec2(20, 0), false);
    EXPECT_VEC2_NEAR(twin->GetControlPoints()[0]->GetPosition2D(), 5, 5, 0);

    b->MoveTo(vec2(30, 0));
    adjusted.clear();
    line->AdjustCurve(nullptr, adjusted, vec2(20, 0), vec2(30, 0), true);
    EXPECT_VEC2_NEAR(line->GetControlPoints()[0]->GetPosition2D(), 15, 15, 1e-4f);
    // The twin takes over the line's result and does not scale its own shape: 5 times the chord's
    // growth of 1.5 would give 7.5, not 15.
    EXPECT_VEC2_NEAR(twin->GetControlPoints()[0]->GetPosition2D(), 15, 15, 1e-4f);
    EXPECT_EQ(adjusted.size(), 2u);
}
