// Linear-blend skinning of a body-sized skin: 100,489 vertices (a 317 × 317
// sheet) with two influences each over a chain of 8 joints, blended at 1, 4,
// 8 and 15 threads; and the whole joint-mode deformation (joint matrices,
// blend, normals, box) at the same counts.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "bench/BenchSizes.h"

using namespace Quilvane;

namespace {

const int kSide = QuilvanixBench::Pick(317, 20);
constexpr int kJoints = 8;

struct SkinnedSheet {
    Shape shape;
    std::vector<std::unique_ptr<Transformer3D>> chain;
    SkinController skin;
};

// Made once and kept to the end of the process: the chain's nodes link to
// each other and to the skin, so no teardown order is needed.
SkinnedSheet& Sheet()
{
    static SkinnedSheet* p = nullptr;
    // Both benchmarks share this one sheet, and neither changes its pose, so their order doesn't
    // matter.
    if (p)
        return *p;
    p = new SkinnedSheet();
    std::vector<vec3> positions;
    // Row by row, 5 apart: vertex r * kSide + c lies at (5c, 5r, 0), which the index arithmetic
    // below relies on. With 317 rows, y runs from 0 to 1580.
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            positions.emplace_back(static_cast<float>(c) * 5.0f, static_cast<float>(r) * 5.0f, 0.0f);
    std::vector<uint32_t> indices;
    for (int r = 0; r + 1 < kSide; ++r)
        for (int c = 0; c + 1 < kSide; ++c) {
            const uint32_t v = static_cast<uint32_t>(r * kSide + c);
            // Both triangles of a cell wind the same way, so their normals agree (+z on the flat
            // sheet).
            indices.insert(indices.end(), {v, v + 1, v + kSide, v + 1, v + kSide + 1, v + kSide});
        }
    const std::vector<uint32_t> counts = {static_cast<uint32_t>(indices.size())};
    const std::vector<const uint32_t*> lists = {indices.data()};
    p->shape.BuildFromArrays(static_cast<uint32_t>(positions.size()), &positions.front().x, nullptr, nullptr, counts,
                             lists);
    p->skin.BuildFromShape(&p->shape);

    std::vector<Transformer3D*> joints;
    for (int j = 0; j < kJoints; ++j) {
        p->chain.push_back(std::make_unique<Transformer3D>());
        // Each offset is relative to the parent, so the joints stand at heights 0, 200, up to
        // 1400.
        p->chain.back()->SetLocalMatrix(Mat4Translation(vec3(0.0f, j == 0 ? 0.0f : 200.0f, 0.0f)));
        if (j > 0)
            p->chain[j - 1]->AddChild(p->chain.back().get());
        joints.push_back(p->chain.back().get());
    }
    // The bind matrices below are inverted from these world matrices, so they must be current and
    // still unbent.
    p->chain.front()->UpdateWorldMatrix();
    std::vector<mat4> bind;
    for (Transformer3D* joint : joints)
        bind.push_back(Mat4Inverse(joint->GetWorldMatrix()));
    std::vector<JointWeight> weights(p->skin.uiVertexCount);
    for (uint32_t v = 0; v < p->skin.uiVertexCount; ++v) {
        const float along = p->skin.GetBindPositions()[v].y / 200.0f;
        // The cap at kJoints - 2 keeps low + 1 a valid joint. At y = 500, along is 2.5, giving
        // joints 2 and 3 half each; at y = 1580, along is 7.9, low stays 6 and t clamps to 1, so
        // joint 7 takes the full weight.
        const uint32_t low = std::min<uint32_t>(static_cast<uint32_t>(along), kJoints - 2);
        const float t = std::clamp(along - static_cast<float>(low), 0.0f, 1.0f);
        weights[v].uiInfluenceCount = 2;
        weights[v].arrJointIndex = {low, low + 1};
        weights[v].arrWeight = {1.0f - t, t};
    }
    p->skin.SetJoints(joints, bind, {joints.front()}, std::move(weights));
    // A bent pose, so that the blend does real work.
    for (int j = 1; j < kJoints; ++j) {
        mat4 bend = Mat4Translation(vec3(0.0f, 200.0f, 0.0f));
        // A turn of about 0.1 rad around z (cosine 0.995, sine 0.0998), keeping the 200 offset.
        // Turns add up along the chain, so joint 7 ends about 0.7 rad from the unturned root.
        bend[0] = bend[5] = 0.995f;
        bend[1] = 0.0998f;
        bend[4] = -0.0998f;
        p->chain[j]->SetLocalMatrix(bend);
    }
    // Run once after bending, so that the blend-only benchmark starts from the bent pose and not
    // the bind pose.
    p->skin.ForceUpdate();
    return *p;
}

void BM_BlendVertices(benchmark::State& state)
{
    SkinnedSheet& sheet = Sheet();
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Here the thread count is an argument; the full deformation takes it from the library's
        // simulation properties instead.
        sheet.skin.BlendVertices(threads);
        benchmark::DoNotOptimize(sheet.skin.arrPosition.data());
    }
    state.SetItemsProcessed(state.iterations() * sheet.skin.uiVertexCount);
}

void BM_JointModeDeformation(benchmark::State& state)
{
    SkinnedSheet& sheet = Sheet();
    Library::GetInstance()->GetSimulationProperties().SetThreadCount(static_cast<unsigned>(state.range(0)));
    for (auto _ : state) {
        sheet.skin.ForceUpdate();
        benchmark::DoNotOptimize(sheet.skin.arrPosition.data());
    }
    state.SetItemsProcessed(state.iterations() * sheet.skin.uiVertexCount);
}

} // namespace

// Wall time is measured because the calling thread's processor time would miss the work done by
// the other threads.
BENCHMARK(BM_BlendVertices)
    ->ArgsProduct({QuilvanixBench::Threads({1, 4, 8, 15})})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_JointModeDeformation)
    ->ArgsProduct({QuilvanixBench::Threads({1, 4, 8, 15})})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
