// Garment welding: 20 patterns of 100 × 50 vertices (100,000 in total) in a
// row, each sewn to the next by a draped seam along a 50-vertex column.
// Measured apart: the link rebuild (with collapsed edges and the welded
// topology of every pattern), and the whole simulation-mesh build, which
// runs the link rebuild again before numbering and gathering positions.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;

namespace {

constexpr int kPatternCount = 20;
constexpr int kColumns = 100;
constexpr int kRows = 50;
constexpr float kSpacing = 10.0f;

// New patterns take the Library's current fabric.
void PrepareLibrary()
{
    if (Library::GetInstance()->GetFabrics().empty())
        QuilvanixTest::AddTestFabric();
}

// Lays the vertices out row by row, so column i of row j has index j * kColumns + i; the seam
// lists in Garment rely on this order.
std::unique_ptr<Pattern> MakeGrid(float ox)
{
    std::vector<vec2> rest;
    std::vector<vec3> spatial;
    rest.reserve(kColumns * kRows);
    spatial.reserve(kColumns * kRows);
    for (int j = 0; j < kRows; ++j) {
        for (int i = 0; i < kColumns; ++i) {
            const float x = ox + kSpacing * static_cast<float>(i);
            const float y = kSpacing * static_cast<float>(j);
            rest.emplace_back(x, y);
            // Depth repeats 0, 0.5, 1 across the columns. Columns 0 and 99 both get 0, since 99 %
            // 3 is 0, so the edges of neighbouring patterns meet in depth too.
            spatial.emplace_back(x, y, 0.5f * static_cast<float>(i % 3));
        }
    }
    return QuilvanixTest::MakeMeshPattern(rest, QuilvanixTest::GridTriangles(kColumns, kRows), std::move(spatial));
}

// Owns the patterns and seam groups, while items is handed raw pointers to them. Members are
// destroyed in reverse order, so items goes first, then the seams, then the patterns they were
// made from; keep this declaration order.
struct Garment {
    std::vector<std::unique_ptr<Pattern>> patterns;
    std::vector<std::unique_ptr<SeamLinePairGroup>> seams;
    ClothItems items;

    Garment()
    {
        // Must run before the first MakeGrid, because new patterns take their fabric from the
        // Library.
        PrepareLibrary();
        // 100 columns have 99 gaps, so the width is 990: pattern 0 ends at x = 990, exactly where
        // pattern 1 begins.
        const float width = kSpacing * static_cast<float>(kColumns - 1);
        for (int p = 0; p < kPatternCount; ++p) {
            patterns.push_back(MakeGrid(static_cast<float>(p) * width));
            items.GetPatterns().push_back(patterns.back().get());
        }
        // Stops one short of the end, giving 19 seams for 20 patterns; the row is not closed into
        // a ring.
        for (int p = 0; p + 1 < kPatternCount; ++p) {
            std::vector<unsigned int> right;
            std::vector<unsigned int> left;
            for (int j = 0; j < kRows; ++j) {
                // Row j gives 99, 199, ... 4999 here and 0, 100, ... 4900 on the left, so equal
                // positions in the two lists are vertices at the same height.
                right.push_back(static_cast<unsigned int>(j * kColumns + kColumns - 1));
                left.push_back(static_cast<unsigned int>(j * kColumns));
            }
            auto group = QuilvanixTest::MakeDrapedSeam(patterns[static_cast<size_t>(p)].get(), right,
                                                       patterns[static_cast<size_t>(p) + 1].get(), left);
            items.GetSeamLinePairGroups().push_back(group.get());
            seams.push_back(std::move(group));
        }
    }
};

void BM_BuildVertexLinks(benchmark::State& state)
{
    Garment garment;
    for (auto _ : state) {
        garment.items.BuildVertexLinks(true);
        benchmark::ClobberMemory();
    }
    // The count is per iteration; the flag multiplies it by the iterations before dividing by the
    // time. Ten rebuilds in 2 s would show 500,000 per second.
    state.counters["vertices/s"] = benchmark::Counter(static_cast<double>(kPatternCount * kColumns * kRows),
                                                      benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BuildVertexLinks)->Unit(benchmark::kMillisecond);

void BM_BuildSimulationIndex(benchmark::State& state)
{
    Garment garment;
    unsigned int simulatedVertices = 0;
    unsigned int simulatedTriangles = 0;
    unsigned int totalVertices = 0;
    unsigned int totalTriangles = 0;
    // Declared outside the loop, so constructing and freeing the vectors themselves is not timed.
    std::vector<float> positions;
    std::vector<int> triangles;
    for (auto _ : state) {
        const bool built = garment.items.BuildSimulationIndex(simulatedVertices, simulatedTriangles, totalVertices,
                                                              totalTriangles, positions, triangles, true);
        benchmark::DoNotOptimize(built);
        benchmark::DoNotOptimize(positions.data());
    }
    state.counters["garment vertices"] = static_cast<double>(totalVertices);
    state.counters["vertices/s"] = benchmark::Counter(static_cast<double>(kPatternCount * kColumns * kRows),
                                                      benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BuildSimulationIndex)->Unit(benchmark::kMillisecond);

} // namespace
