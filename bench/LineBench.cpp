// Outline lines: sampling each line type (long arcs included, whose sample
// count grows with their length up to its cap), and the nearest-point and
// crossing queries that picking and cutting run over a whole outline of 100
// curved lines.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Element/ElementOrigin.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/PointList.h"

using namespace Quilvane;

namespace {

// One line of the given type from (0, 0) to (200, 0); the arc's radius is
// the argument, so that its length (and sample count) follows it.
void BM_SampleLine(benchmark::State& state, int type)
{
    // Only type 4 reads the radius; the other types are registered with 0.
    const float radius = static_cast<float>(state.range(0));
    Point start(vec2(0, 0), false);
    // For the arc, the start (0, 0), the control point (r, r) and the end (2r, 0) all lie on the
    // circle of radius r around (r, 0). The half circle through them is about 3.14 r long: 31 for
    // radius 10 and 314,159 for radius 100,000.
    Point end(type == 4 ? vec2(2.0f * radius, 0) : vec2(200, 0), false);
    std::vector<vec2> controls;
    switch (type) {
    case 1: controls = {vec2(100, 80)}; break;
    case 2: controls = {vec2(40, 30), vec2(80, -20), vec2(120, 40), vec2(160, -10)}; break;
    case 3: controls = {vec2(20, 90), vec2(180, 90)}; break;
    case 4: controls = {vec2(radius, radius)}; break;
    default: break;
    }
    // The line is given the addresses of start and end, so both are declared before it and outlive
    // it.
    Line line(&start, &end, controls, type, false, ElementOrigin(), ElementOrigin());
    const mat3 identity = Mat3Identity();
    for (auto _ : state) {
        line.SampleCurve();
        line.UpdateCumulativeLengths(identity);
        benchmark::DoNotOptimize(line.GetCurvePoints().data());
    }
    // Reported beside the time, so that a slower arc can be told apart from one that merely has
    // more samples.
    state.counters["samples"] = static_cast<double>(line.GetCurvePoints().size());
}

BENCHMARK_CAPTURE(BM_SampleLine, Quadratic, 1)->Arg(0);
BENCHMARK_CAPTURE(BM_SampleLine, Spline, 2)->Arg(0);
BENCHMARK_CAPTURE(BM_SampleLine, Bezier, 3)->Arg(0);
BENCHMARK_CAPTURE(BM_SampleLine, Arc, 4)->Arg(10)->Arg(100)->Arg(1000)->Arg(100000);

// A closed outline of 100 curved lines around a circle of radius 500.
struct Outline {
    // Declared before the lines, which are built on these points, so that the lines are destroyed
    // first.
    PointList points{true};
    LineList lines{true};

    Outline()
    {
        constexpr int kCount = 100;
        const float step = 2.0f * 3.1415927f / kCount;
        for (int i = 0; i < kCount; ++i)
            points.push_back(new Point(vec2(500.0f * std::cos(step * i), 500.0f * std::sin(step * i)), false));
        for (int i = 0; i < kCount; ++i) {
            // The angle halfway between the two end points. Each line spans 3.6 degrees, and its
            // control point lies there at radius 520, 20 outside the circle of the end points.
            const float middle = step * (static_cast<float>(i) + 0.5f);
            const vec2 bulge(520.0f * std::cos(middle), 520.0f * std::sin(middle));
            lines.push_back(
                new Line(points[i], points[(i + 1) % kCount], {bulge}, 2, false, ElementOrigin(), ElementOrigin()));
        }
        // Runs once, after the last line has been added, and so outside the timed loops.
        lines.UpdateOutlineParameters(Mat3Identity());
    }
};

void BM_NearestPointOnOutline(benchmark::State& state)
{
    Outline outline;
    vec2 nearest(0, 0);
    float parameter = 0.0f;
    int probe = 0;
    for (auto _ : state) {
        // Moves the probe on each iteration, so that no single position decides the result. x
        // advances by 1 and y by 7, both wrapping within -600 to 599: probe 0 is (-600, -600),
        // probe 1 is (-599, -593). The sequence repeats after 1,200 probes.
        const vec2 position(static_cast<float>(probe % 1200 - 600), static_cast<float>((probe * 7) % 1200 - 600));
        // The largest finite float, so the first line's distance replaces it.
        float best = 3.4028235e38f;
        // A full scan without early exit: one iteration stands for 100 nearest-point queries.
        for (const Line* line : outline.lines) {
            line->GetNearestPoint(position, nearest, parameter);
            const float d = Vec2Distance(nearest, position);
            if (d < best)
                best = d;
        }
        benchmark::DoNotOptimize(best);
        ++probe;
    }
}
BENCHMARK(BM_NearestPointOnOutline);

void BM_CrossingsWithOutline(benchmark::State& state)
{
    Outline outline;
    // Both ends lie outside the outline, about 762 and 770 from its centre, while the control
    // point (0, 100) is well inside.
    Point a(vec2(-700, -300), false);
    Point b(vec2(700, 320), false);
    Line cut(&a, &b, {vec2(0, 100)}, 2, false, ElementOrigin(), ElementOrigin());
    const mat3 identity = Mat3Identity();
    for (auto _ : state) {
        // A new set for each iteration, so crossings from the previous one do not pile up.
        LineParameterSet parameters;
        cut.IntersectWithLines(outline.lines, identity, identity, parameters);
        benchmark::DoNotOptimize(parameters.size());
    }
}
BENCHMARK(BM_CrossingsWithOutline);

void BM_OutlineLinesCrossEachOther(benchmark::State& state)
{
    Outline outline;
    const mat3 identity = Mat3Identity();
    for (auto _ : state) {
        int crossings = 0;
        for (size_t i = 0; i < outline.lines.size(); ++i) {
            // Starting at i + 1 tests each pair once and no line against itself: 4,950 pairs for
            // 100 lines. Neighbours that share an end point are among them.
            for (size_t j = i + 1; j < outline.lines.size(); ++j)
                crossings += outline.lines[i]->IntersectsLine(outline.lines[j], identity, identity) ? 1 : 0;
        }
        benchmark::DoNotOptimize(crossings);
    }
}
BENCHMARK(BM_OutlineLinesCrossEachOther);

} // namespace
