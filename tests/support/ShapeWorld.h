#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace QuilvanixTest {

// Where a point of the shape lies in the pattern window.
inline Quilvane::vec2 World(const Quilvane::Shape2D& shape, const Quilvane::Point* point)
{
    const Quilvane::mat3 m = shape.GetWorldMatrix();
    const Quilvane::vec2& q = point->GetPosition2D();
    return Quilvane::vec2(m[0] * q.x + m[3] * q.y + m[6], m[1] * q.x + m[4] * q.y + m[7]);
}

// The shape's outline read back as its lines' start points, in outline
// order.
inline std::vector<Quilvane::vec2> OutlineStarts(const Quilvane::Shape2D& shape)
{
    std::vector<Quilvane::vec2> out;
    for (const Quilvane::Line* line : shape.GetLineList())
        out.push_back(line->GetStartPoint()->GetPosition2D());
    return out;
}

// The read-back outline is the expected one, point by point within 1e-3.
inline void ExpectOutline(const std::vector<Quilvane::vec2>& actual, const std::vector<Quilvane::vec2>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << i;
    }
}

} // namespace QuilvanixTest
