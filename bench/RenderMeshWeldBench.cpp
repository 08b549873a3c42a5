// Building and welding the render mesh of a 100,000-vertex cloth (a grid of
// 400 × 250 vertices): positions, normals and texture coordinates each with
// their own corner indices, as an imported mesh arrives, with a texture seam
// down the middle column. Measured: the shape built from the streams, welded
// into single-index render vertices, and its normals computed, with 1, 4, 8
// and 15 OpenMP threads.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <vector>

#include "Source/Ingredient/Mesh/Shape.h"
#include "bench/BenchSizes.h"

using namespace Quilvane;

namespace {

constexpr uint32_t kColumns = 400;
constexpr uint32_t kRows = 250;
constexpr uint32_t kSeam = kColumns / 2;

struct ClothStreams {
    std::vector<float> positions;
    std::vector<float> texCoords;
    std::vector<uint32_t> positionIndices;
    std::vector<uint32_t> texCoordIndices;

    ClothStreams()
    {
        for (uint32_t j = 0; j < kRows; ++j)
            for (uint32_t i = 0; i < kColumns; ++i) {
                positions.insert(positions.end(), {float(i), float(j), 0.1f * float((i + j) % 7)});
                texCoords.insert(texCoords.end(), {float(i) / kColumns, float(j) / kRows});
            }
        // The seam column has a second texture coordinate for the right side.
        for (uint32_t j = 0; j < kRows; ++j)
            texCoords.insert(texCoords.end(), {1.0f, float(j) / kRows});
        auto texIndex = [](uint32_t i, uint32_t j, bool rightOfSeam) {
            return rightOfSeam && i == kSeam ? kColumns * kRows + j : j * kColumns + i;
        };
        for (uint32_t j = 0; j + 1 < kRows; ++j)
            for (uint32_t i = 0; i + 1 < kColumns; ++i) {
                const uint32_t a = j * kColumns + i;
                positionIndices.insert(positionIndices.end(),
                                       {a, a + 1, a + 1 + kColumns, a, a + 1 + kColumns, a + kColumns});
                const bool right = i >= kSeam;
                texCoordIndices.insert(texCoordIndices.end(),
                                       {texIndex(i, j, right), texIndex(i + 1, j, right), texIndex(i + 1, j + 1, right),
                                        texIndex(i, j, right), texIndex(i + 1, j + 1, right),
                                        texIndex(i, j + 1, right)});
            }
    }
};

void BM_RenderMeshBuildAndWeld(benchmark::State& state)
{
    static const ClothStreams streams;
    omp_set_num_threads(int(state.range(0)));
    for (auto _ : state) {
        Shape shape;
        shape.SetPositions(kColumns * kRows, streams.positions.data());
        shape.AddNormalSource(kColumns * kRows);
        shape.AddTexCoords(uint32_t(streams.texCoords.size() / 2), streams.texCoords.data());
        auto* mesh = new IndexedMesh(&shape, IndexedMesh::Triangles);
        mesh->SetIndexCount(uint32_t(streams.positionIndices.size()));
        mesh->SetPositionIndices(0, streams.positionIndices);
        mesh->ShareNormalIndices(1);
        mesh->AddTexCoordSet(2, streams.texCoordIndices);
        shape.AddIndexedMesh(mesh);
        shape.UpdateGeometry(false);
        shape.ComputeNormals(true, true);
        benchmark::DoNotOptimize(shape.GetVertexCount());
    }
    state.counters["vertices"] = double(kColumns * kRows);
}

BENCHMARK(BM_RenderMeshBuildAndWeld)
    ->ArgsProduct({QuilvanixBench::Threads({1, 4, 8, 15})})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
