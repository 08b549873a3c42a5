// Refitting a curve through fewer of its points: the ends stay, a straight
// run needs none between them and a sharp wave keeps every point.
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/Line.h"

using namespace Quilvane;

TEST(LineCurveFit, KeepsTheEndsAndOnlyWhatTheShapeNeeds)
{
    std::vector<vec2> out;
    Line::FitCurvePoints({vec2(0, 0)}, out, 1.0f);
    EXPECT_TRUE(out.empty());
    Line::FitCurvePoints({vec2(0, 0), vec2(10, 0), vec2(20, 0), vec2(30, 0)}, out, 1.0f);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out.back().x, 30.0f);
    const std::vector<vec2> wave = {vec2(0, 0), vec2(25, -30), vec2(50, 30), vec2(75, -30), vec2(100, 0)};
    Line::FitCurvePoints(wave, out, 1.0f);
    EXPECT_EQ(out.size(), wave.size());
}
