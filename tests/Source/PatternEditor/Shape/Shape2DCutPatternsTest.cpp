// Splitting an outline polygon in two along a cut polyline.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Shape/Shape2D.h"

using namespace Quilvane;

namespace {

// Counter-clockwise, with an area of 10000; the expected areas below depend on both.
const std::vector<vec2> kSquare = {vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)};

// Shoelace sum, positive for a counter-clockwise outline. Starting j at the last point includes
// the closing edge, and an empty outline gives 0 because the loop never runs.
double Area(const std::vector<vec2>& points)
{
    double twice = 0.0;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        twice += double(points[j].x) * points[i].y - double(points[i].x) * points[j].y;
    return twice / 2.0;
}

// Kinds left out are padded with 0, meaning straight, so both kind lists match their point lists
// in length. The kinds of the resulting pieces are dropped.
int Split(const std::vector<vec2>& cut, std::vector<vec2> (&pieces)[2], std::vector<int> outlineKinds = {},
          std::vector<int> cutKinds = {})
{
    std::vector<int> kinds[2];
    outlineKinds.resize(kSquare.size(), 0);
    cutKinds.resize(cut.size(), 0);
    return Shape2D::SplitPolygonAlongPolyline(kSquare, outlineKinds, cut, cutKinds, pieces, kinds);
}

} // namespace

TEST(Shape2DCutPatterns, ACutAcrossTheOutlineMakesTwoPiecesOfTheSameTurnThatFillIt)
{
    struct Case {
        const char* name;
        std::vector<vec2> cut;
        double firstArea;
        size_t firstPoints;
    };
    // In the second and third rows the cut's ends do not lie on the outline, yet the pieces must
    // come out exactly as in the first. For the bend, the part above the cut is 5000 - 100 * 30 /
    // 2 = 3500.
    const std::vector<Case> cases = {
        {"ends on the outline", {vec2(50, 0), vec2(50, 100)}, 5000.0, 4},
        {"ends past the outline", {vec2(50, -20), vec2(50, 120)}, 5000.0, 4},
        {"ends just short of it", {vec2(50, 0.2f), vec2(50, 99.8f)}, 5000.0, 4},
        {"drawn the other way", {vec2(50, 100), vec2(50, 0)}, 5000.0, 4},
        {"through two corners", {vec2(0, 0), vec2(100, 100)}, 5000.0, 3},
        {"with a bend", {vec2(0, 50), vec2(50, 80), vec2(100, 50)}, 3500.0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<vec2> pieces[2];
        ASSERT_EQ(Split(c.cut, pieces), 0);
        const double a0 = Area(pieces[0]);
        const double a1 = Area(pieces[1]);
        // Both keep the square's (counter-clockwise) turn and share its area.
        EXPECT_GT(a0, 0.0);
        EXPECT_GT(a1, 0.0);
        EXPECT_NEAR(a0 + a1, 10000.0, 1e-2);
        // Which piece comes first is left open, so the smaller values are compared.
        EXPECT_NEAR(std::min(a0, a1), std::min(c.firstArea, 10000.0 - c.firstArea), 1e-2);
        EXPECT_EQ(std::min(pieces[0].size(), pieces[1].size()), c.firstPoints);
    }
}

TEST(Shape2DCutPatterns, ACutThatCannotSplitTheOutlineSaysWhyAndLeavesNoPieces)
{
    struct Case {
        const char* name;
        std::vector<vec2> cut;
        int code;
        std::vector<int> outlineKinds;
    };
    // Code 5 means the cut does not join two places of the outline, 6 that it crosses itself, and
    // 7 that it meets the outline in a way that cannot be split. In the curve row, kind 1 turns
    // the corner (100, 0) into a handle, so the cut at x = 50 runs into a curve.
    const std::vector<Case> cases = {
        {"inside only", {vec2(20, 50), vec2(80, 50)}, 5, {}},
        {"reaching one side", {vec2(0, 50), vec2(80, 50)}, 5, {}},
        {"outside", {vec2(120, 0), vec2(120, 100)}, 5, {}},
        {"a single point", {vec2(50, 0)}, 5, {}},
        {"crossing itself", {vec2(0, 20), vec2(80, 80), vec2(80, 20), vec2(20, 80), vec2(20, 100)}, 6, {}},
        {"in and out twice", {vec2(20, -10), vec2(20, 110), vec2(80, 110), vec2(80, -10)}, 7, {}},
        {"through a curve", {vec2(50, -10), vec2(50, 110)}, 7, {0, 1, 0, 0}},
        {"along an edge", {vec2(0, 0), vec2(100, 0)}, 7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pieces start filled so that the checks below prove a failed split clears them.
        std::vector<vec2> pieces[2] = {{vec2(1, 1)}, {vec2(2, 2)}};
        EXPECT_EQ(Split(c.cut, pieces, c.outlineKinds), c.code);
        EXPECT_TRUE(pieces[0].empty());
        EXPECT_TRUE(pieces[1].empty());
    }
}
