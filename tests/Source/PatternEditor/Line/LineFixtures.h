#pragma once

// Small builders shared by the Line tests: points and lines that clean up
// after themselves (the test environment fails a test that leaks elements).

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Element/ElementOrigin.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/PointList.h"

namespace QuilvanixTest {

inline Quilvane::mat3 IdentityMatrix()
{
    Quilvane::mat3 m{};
    m[0] = m[4] = m[8] = 1.0f;
    return m;
}

inline Quilvane::mat3 ScaleMatrix(float s)
{
    Quilvane::mat3 m = IdentityMatrix();
    m[0] = m[4] = s;
    return m;
}

inline Quilvane::mat3 TranslationMatrix(float x, float y)
{
    Quilvane::mat3 m = IdentityMatrix();
    m[6] = x;
    m[7] = y;
    return m;
}

// Owns the points and lines of one test; the lines go first.
struct LineSet {
    Quilvane::PointList points{true};
    std::vector<std::unique_ptr<Quilvane::Line>> lines;

    ~LineSet() { lines.clear(); }

    Quilvane::Point* AddPoint(float x, float y)
    {
        auto* point = new Quilvane::Point(Quilvane::vec2(x, y), false);
        points.push_back(point);
        points.UpdatePointIndices();
        return point;
    }

    Quilvane::Line* AddLine(Quilvane::Point* start, Quilvane::Point* end, int type = 0,
                            const std::vector<Quilvane::vec2>& controls = {})
    {
        lines.push_back(std::make_unique<Quilvane::Line>(start, end, controls, type, false, Quilvane::ElementOrigin(),
                                                         Quilvane::ElementOrigin()));
        return lines.back().get();
    }

    // A line of the given type whose samples are exactly these positions
    // (no control points), with its cumulative lengths.
    Quilvane::Line* AddSampledLine(const std::vector<Quilvane::vec2>& samples)
    {
        Quilvane::Line* line =
            AddLine(AddPoint(samples.front().x, samples.front().y), AddPoint(samples.back().x, samples.back().y));
        line->SetType(2);
        line->CreateSampledPoints(samples);
        line->UpdateCumulativeLengths(IdentityMatrix());
        return line;
    }
};

inline std::vector<Quilvane::vec2> SamplePositions(const Quilvane::Line& line)
{
    std::vector<Quilvane::vec2> out;
    for (const Quilvane::Point* point : line.GetCurvePoints())
        out.push_back(point->GetPosition2D());
    return out;
}

} // namespace QuilvanixTest

#define EXPECT_VEC2_NEAR(actual, ex, ey, tol)                                                                          \
    do {                                                                                                               \
        const Quilvane::vec2 v_ = (actual);                                                                            \
        EXPECT_NEAR(v_.x, (ex), (tol));                                                                                \
        EXPECT_NEAR(v_.y, (ey), (tol));                                                                                \
    } while (0)
