// Meshing a 1 m² panel (1000 × 1000 mm, outline points every d mm) as
// pattern meshing does, at particle distances d = 20, 10 and 5 mm, with the
// area bound sin 60° × 0.5 × d². Reports triangles per second.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "Source/PatternEditor/Mesh/Triangulator.h"
#include "bench/BenchSizes.h"

using namespace Quilvane;

namespace {

// Lays out the panel's closed outline once, then meshes that same input afresh in each iteration.
// The outline is built outside the timed loop, while setting up and freeing the output are inside
// it and count towards the time.
void BM_MeshPanel(benchmark::State& state)
{
    const double d = static_cast<double>(state.range(0));
    const double side = 1000.0;
    // Rounding up keeps the spacing at d or less: d = 20 gives 50 pieces a side.
    const int pieces = static_cast<int>(std::ceil(side / d));
    std::vector<double> points;
    const double corners[4][2] = {{0.0, 0.0}, {side, 0.0}, {side, side}, {0.0, side}};
    for (int c = 0; c < 4; ++c) {
        const double* a = corners[c];
        const double* b = corners[(c + 1) % 4];
        // Stops before the side's end, because the next side starts with that corner. At d = 20
        // this gives 4 × 50 = 200 points without duplicates.
        for (int k = 0; k < pieces; ++k) {
            const double t = static_cast<double>(k) / pieces;
            points.push_back(a[0] + t * (b[0] - a[0]));
            points.push_back(a[1] + t * (b[1] - a[1]));
        }
    }
    const int count = static_cast<int>(points.size() / 2);
    std::vector<int> segments;
    std::vector<int> markers(static_cast<size_t>(count), 1);
    for (int i = 0; i < count; ++i) {
        segments.push_back(i);
        // The modulo joins the last point back to the first, which closes the outline.
        segments.push_back((i + 1) % count);
    }
    TriangulateIO in;
    InitTriangulateIO(in);
    // These pointers borrow the vectors' storage, so the vectors must not grow or go away before
    // the loop ends.
    in.pointlist = points.data();
    in.numberofpoints = count;
    in.segmentlist = segments.data();
    in.segmentmarkerlist = markers.data();
    in.numberofsegments = count;

    const double maxArea = std::sin(60.0 * 3.1415927 / 180.0) * 0.5 * d * d;
    char number[64];
    // Unlike printf, to_chars ignores the locale and writes no terminating null, hence the string
    // built up to written.ptr. At d = 20 the number is about 173.205.
    const auto written = std::to_chars(number, number + sizeof(number), maxArea, std::chars_format::fixed, 6);
    const std::string switches = "pa" + std::string(number, written.ptr) + "zenYYQ";

    int64_t triangles = 0;
    int lastCount = 0;
    for (auto _ : state) {
        TriangulateIO out;
        InitTriangulateIO(out);
        if (!Triangulator::Triangulate(switches.c_str(), in, out)) {
            state.SkipWithError("triangulation failed");
            break;
        }
        // Summed over the iterations for the rate, whereas lastCount holds the size of a single
        // mesh.
        triangles += out.numberoftriangles;
        lastCount = out.numberoftriangles;
        FreeTriangulateIO(out);
    }
    state.counters["triangles"] = lastCount;
    state.counters["triangles_per_second"] =
        benchmark::Counter(static_cast<double>(triangles), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_MeshPanel)->ArgsProduct({QuilvanixBench::Sizes({20, 10, 5}, {20})})->Unit(benchmark::kMillisecond);
