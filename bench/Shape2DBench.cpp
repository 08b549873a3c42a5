// Shape outline tests: the point-in-outline parity test on an outline of
// 5,000 samples (a point off every vertex height, and one at a vertex
// height, which takes the second pass), and the outline intersection of two
// outlines of 100 curved lines each (crossing, and nested without a
// crossing, which tests every pair).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

using namespace Quilvane;

namespace {

std::vector<vec2> Circle(unsigned int count, float radius, float cx)
{
    std::vector<vec2> points;
    points.reserve(count);
    for (unsigned int i = 0; i < count; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(count);
        points.push_back(vec2(cx + radius * std::cos(a), radius * std::sin(a)));
    }
    return points;
}

// A closed outline of `lines` curves through one control point each: every
// second position of a circle of 2 × lines points is a control point.
std::unique_ptr<Shape2D> CurvedCircle(unsigned int lines, float radius, float cx)
{
    const std::vector<vec2> positions = Circle(2 * lines, radius, cx);
    std::vector<int> kinds(positions.size(), 0);
    for (size_t i = 1; i < kinds.size(); i += 2)
        kinds[i] = 2;
    return std::make_unique<Shape2D>(positions, kinds, nullptr, true, false, false);
}

void BM_IsPointInside(benchmark::State& state)
{
    Shape2D shape(Circle(5000, 500.0f, 0.0f), nullptr, true, false, false);
    // Vertex 0 lies at height 0: that probe needs the vertical ray too.
    const vec2 probe = state.range(0) == 0 ? vec2(10.0f, 3.3f) : vec2(10.0f, 0.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(shape.IsPointInside(probe));
    state.counters["segments"] = static_cast<double>(shape.GetLineList().size());
}

BENCHMARK(BM_IsPointInside)->Arg(0)->Arg(1);

void BM_OutlinesIntersect(benchmark::State& state)
{
    const auto a = CurvedCircle(100, 500.0f, 0.0f);
    // Arg 0: a second circle crossing the first; arg 1: one nested inside it.
    const auto b = state.range(0) == 0 ? CurvedCircle(100, 500.0f, 300.0f) : CurvedCircle(100, 400.0f, 0.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(a->OutlinesIntersect(b.get()));
    state.counters["lines"] = static_cast<double>(a->GetLineList().size());
}

BENCHMARK(BM_OutlinesIntersect)->Arg(0)->Arg(1);

} // namespace
