#pragma once

// A square sheet laid over a sphere skin of about 50,000 triangles that sways
// along x under it, five steps per 1/30 s frame: the drape the step
// benchmarks measure.

#include <chrono>
#include <cmath>
#include <memory>

#include "Simulation/DeforQuilvane.h"
#include "Simulation/SkinMesh.h"
#include "tests/Simulation/BodyFixture.h"
#include "tests/Simulation/ClothSheetFixture.h"

namespace Quilvane::Testing {

constexpr int kDrapeStepsPerFrame = 5;
constexpr float kDrapeFrame = 1.0f / 30.0f;
constexpr float kDrapeBodyRadius = 250.0f;
constexpr float kDrapeSway = 20.0f; // mm of the body's swing along x
constexpr float kDrapeSwayRate = 3.0f; // rad/s

struct SwayingDrape {
    BodyMesh body;
    SkinMesh skin;
    ClothSheet sheet;
    DeforQuilvane cloth;
    double time = 0.0;
    float offsetX = 0.0f;
    // Seconds of the last sub-step's skin update: its collision surface and
    // the grid of its swept triangles, rebuilt every sub-step before the
    // cloth steps.
    double skinSeconds = 0.0;
};

// One sub-step in the order of the simulation frame: the skin moves, its
// collision surface follows, then the cloth steps.
inline void SubStep(SwayingDrape& d)
{
    const float h = d.cloth.fTimeStep;
    d.time += h;
    const float x = kDrapeSway * static_cast<float>(std::sin(kDrapeSwayRate * d.time));
    const float dx = x - d.offsetX;
    d.offsetX = x;
    d.skin.ClearChangedFlag();
    d.skin.bChanged = true;
    d.skin.StorePreviousState();
    for (uint32_t i = 0; i < d.skin.uiVertexCount; ++i)
        d.skin.arrPosition[i].x += dx;
    const auto start = std::chrono::steady_clock::now();
    d.skin.Advance(h);
    d.skinSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    d.cloth.Step(2, false, nullptr, nullptr);
    d.skin.LatchChangedFlag();
}

// A sheet of side × side vertices, 1 m square, laid just above the top of
// the body and stepped two frames so that it lies on the body and starts to
// hang. The step gives the same result at any thread count, so drapes of
// one side measure the same frames.
inline std::unique_ptr<SwayingDrape> MakeSwayingDrape(int side, int threads)
{
    auto drape = std::make_unique<SwayingDrape>();
    SwayingDrape& d = *drape;
    // 158 bands of 158 segments: 49,928 triangles.
    d.body = MakeSphere(kDrapeBodyRadius, 159, 158);
    d.skin.SetGeometry(d.body.VertexCount(), d.body.positions.data(), d.body.TriangleCount(), d.body.triangles.data(),
                       threads);
    d.skin.PrepareCollision(true);

    const float spacing = 1000.0f / static_cast<float>(side - 1);
    d.sheet = MakeSheet(side, side, spacing);
    for (uint32_t i = 0; i < d.sheet.VertexCount(); ++i) {
        d.sheet.positions[3 * i] -= 500.0f;
        d.sheet.positions[3 * i + 1] = kDrapeBodyRadius + 5.0f;
        d.sheet.positions[3 * i + 2] -= 500.0f;
    }
    DeforQuilvaneProperty parameters;
    parameters.fTimeStep = kDrapeFrame / kDrapeStepsPerFrame;
    SetupSheet(d.cloth, d.sheet, parameters, threads);
    d.cloth.AddCollider(&d.skin);
    for (int i = 0; i < 2 * kDrapeStepsPerFrame; ++i)
        SubStep(d);
    return drape;
}

} // namespace Quilvane::Testing
