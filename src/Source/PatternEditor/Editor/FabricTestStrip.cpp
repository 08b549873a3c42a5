#include "Source/PatternEditor/Editor/FabricTestStrip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "Simulation/DeforQuilvane.h"
#include "Simulation/DeforQuilvaneProperty.h"

namespace Quilvane {

namespace {

// Segments along the free part and across the width: coarse enough for a
// fit of a few dozen solver runs in well under a second each, fine enough
// for the tip's reach to follow the stiffness smoothly.
constexpr uint32_t kLengthSegments = 16;
constexpr uint32_t kWidthSegments = 2;
constexpr int kMaxSteps = 900;
constexpr int kMinSteps = 60;
// Settled: no vertex moves faster than this (mm/s).
constexpr float kSettledSpeed = 0.5f;
constexpr int kFitIterations = 30;

struct Strip {
    uint32_t cols = 0, rows = 0;
    std::vector<float> positions;
    std::vector<float> pattern;
    std::vector<uint32_t> triangles;
    uint32_t Vertex(uint32_t i, uint32_t j) const { return j * cols + i; }
};

// Column 0 lies one segment behind the clamp line x = 0, so that the two
// held columns keep the root level.
Strip MakeStrip(float bendingLength, float width)
{
    Strip s;
    const float dx = bendingLength / static_cast<float>(kLengthSegments);
    const float dz = width / static_cast<float>(kWidthSegments);
    s.cols = kLengthSegments + 2;
    s.rows = kWidthSegments + 1;
    for (uint32_t j = 0; j < s.rows; ++j) {
        for (uint32_t i = 0; i < s.cols; ++i) {
            const float x = (static_cast<float>(i) - 1.0f) * dx, z = static_cast<float>(j) * dz;
            s.positions.insert(s.positions.end(), {x, 0.0f, z});
            s.pattern.insert(s.pattern.end(), {x, z, 0.0f});
        }
    }
    for (uint32_t j = 0; j + 1 < s.rows; ++j) {
        for (uint32_t i = 0; i + 1 < s.cols; ++i) {
            const uint32_t a = s.Vertex(i, j), b = s.Vertex(i + 1, j), c = s.Vertex(i + 1, j + 1),
                           d = s.Vertex(i, j + 1);
            // Alternating diagonals keep the strip from twisting to one side.
            if ((i + j) % 2 == 0)
                s.triangles.insert(s.triangles.end(), {a, b, c, a, c, d});
            else
                s.triangles.insert(s.triangles.end(), {a, b, d, b, c, d});
        }
    }
    return s;
}

} // namespace

namespace {

DeforQuilvaneProperty LoneStripParameters()
{
    DeforQuilvaneProperty parameters;
    // A lone strip: nothing to collide with, itself included.
    parameters.bVertexTriangleProximity = false;
    parameters.bEdgeEdgeProximity = false;
    parameters.bPreIntersectionResolution = false;
    parameters.bPostIntersectionResolution = false;
    parameters.bVertexTriangleSelfCollision = false;
    parameters.bEdgeEdgeSelfCollision = false;
    parameters.bGroundCollisionHandling = false;
    parameters.fTimeStep = 1.0f / 100.0f;
    parameters.fAirDamping = 2.0f;
    return parameters;
}

// The property's values on every triangle, with the given bending
// stiffness in both directions.
void ApplyProperty(DeforQuilvane& solver, uint32_t triangleCount, const PhysicalProperty& property, float bending)
{
    std::vector<uint32_t> all(triangleCount);
    for (uint32_t t = 0; t < triangleCount; ++t)
        all[t] = t;
    solver.SetDensity(triangleCount, all.data(), property.fDensity);
    solver.SetSuK(triangleCount, all.data(), property.fSuK, property.listNonlinearSuK);
    solver.SetSvK(triangleCount, all.data(), property.fSvK, property.listNonlinearSvK);
    solver.SetHK(triangleCount, all.data(), property.fHK, property.listNonlinearHK);
    solver.SetBuK(triangleCount, all.data(), bending);
    solver.SetBvK(triangleCount, all.data(), bending);
    solver.SetBuLR(triangleCount, all.data(), property.fBuLR);
    solver.SetBvLR(triangleCount, all.data(), property.fBvLR);
    solver.SetBucklingStiffnessU(triangleCount, all.data(), property.fBucklingStiffnessU);
    solver.SetBucklingStiffnessV(triangleCount, all.data(), property.fBucklingStiffnessV);
    solver.SetIDS(triangleCount, all.data(), property.fIDS);
}

// Steps until no vertex moves faster than the settled speed; false when the
// solver refuses a step.
bool Settle(DeforQuilvane& solver, float settledSpeed = kSettledSpeed, int minSteps = kMinSteps)
{
    for (int step = 0; step < kMaxSteps; ++step) {
        solver.Step(2, false, nullptr, nullptr);
        if (solver.bStepRefused)
            return false;
        if (step >= minSteps && solver.fMaxSpeed < settledSpeed)
            break;
    }
    return true;
}

// The strip alone in the solver: no avatar, seams, layers or tacks, one
// thread.
bool SetUpLoneCloth(DeforQuilvane& solver, const std::vector<float>& positions, const std::vector<float>& pattern,
                    const std::vector<uint32_t>& triangles, const DeforQuilvaneProperty& parameters)
{
    const auto vertexCount = static_cast<uint32_t>(positions.size() / 3);
    const auto triangleCount = static_cast<uint32_t>(triangles.size() / 3);
    return solver.SetupCloth(vertexCount, vertexCount, positions.data(), vertexCount, pattern.data(), triangleCount,
                             triangleCount, triangles.data(), nullptr, nullptr, BuildBendingWings(triangles), 0,
                             nullptr, nullptr, 0, nullptr, nullptr, nullptr, {}, {}, {}, {}, {}, parameters, 1);
}

} // namespace

float FabricTestStrip::ReachTolerance(float contactDistance)
{
    return std::max(kReachToleranceRatio * contactDistance, kReachToleranceMillimetres);
}

float FabricTestStrip::ExtensionTolerance(float extension)
{
    return std::max(kExtensionToleranceRatio * extension, kExtensionToleranceMillimetres);
}

float FabricTestStrip::SimulateReach(float bendingLength, float width, const PhysicalProperty& property, float bending)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    if (!(bendingLength > 0.0f) || !(width > 0.0f) || !std::isfinite(bending) || !(bending > 0.0f))
        return kNaN;
    const Strip strip = MakeStrip(bendingLength, width);
    const auto triangleCount = static_cast<uint32_t>(strip.triangles.size() / 3);
    DeforQuilvane solver;
    if (!SetUpLoneCloth(solver, strip.positions, strip.pattern, strip.triangles, LoneStripParameters()))
        return kNaN;
    ApplyProperty(solver, triangleCount, property, bending);
    for (uint32_t j = 0; j < strip.rows; ++j) {
        solver.SetVertexState(strip.Vertex(0, j), kVertexFixed);
        solver.SetVertexState(strip.Vertex(1, j), kVertexFixed);
    }
    if (!Settle(solver))
        return kNaN;
    float reach = 0.0f;
    const uint32_t tip = strip.cols - 1;
    for (uint32_t j = 0; j < strip.rows; ++j) {
        const vec3 p = solver.arrPosition[strip.Vertex(tip, j)];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return kNaN;
        reach += p.x;
    }
    return reach / static_cast<float>(strip.rows);
}

float FabricTestStrip::SimulateExtension(float gaugeLength, float width, const PhysicalProperty& property,
                                         int direction, float forceKgf)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    if (!(gaugeLength > 0.0f) || !(width > 0.0f) || !(forceKgf > 0.0f) || !std::isfinite(forceKgf) || direction < 0 ||
        direction > 2)
        return kNaN;
    // Rows across the width, columns down the gauge length, then a short
    // band for the lower clamp: stiff, and as heavy as the pull, so that its
    // weight pulls the gauge part evenly. The gauge part weighs next to
    // nothing, as the test device holds the swatch level.
    constexpr uint32_t kAcross = 4;
    constexpr uint32_t kDown = 16;
    constexpr float kClampLength = 10.0f;
    const uint32_t cols = kAcross + 1, rows = kDown + 2;
    const float dx = width / static_cast<float>(kAcross), dy = gaugeLength / static_cast<float>(kDown);
    // The pattern's weft is its x axis: a warp strip runs along it turned by
    // 90 degrees, a bias strip by 45.
    const float angle = direction == 0 ? 0.0f : direction == 1 ? 1.5707963f : 0.78539816f;
    const float c = std::cos(angle), s = std::sin(angle);
    std::vector<float> positions, pattern;
    std::vector<uint32_t> triangles, gauge, clamp;
    for (uint32_t j = 0; j < rows; ++j) {
        for (uint32_t i = 0; i < cols; ++i) {
            const float across = static_cast<float>(i) * dx;
            const float along = j <= kDown ? static_cast<float>(j) * dy : gaugeLength + kClampLength;
            positions.insert(positions.end(), {across, -along, 0.0f});
            pattern.insert(pattern.end(), {along * c - across * s, along * s + across * c, 0.0f});
        }
    }
    for (uint32_t j = 0; j + 1 < rows; ++j) {
        for (uint32_t i = 0; i + 1 < cols; ++i) {
            const uint32_t a = j * cols + i, b = a + 1, d = a + cols, e = d + 1;
            std::vector<uint32_t>& part = j < kDown ? gauge : clamp;
            part.push_back(static_cast<uint32_t>(triangles.size() / 3));
            part.push_back(static_cast<uint32_t>(triangles.size() / 3) + 1);
            if ((i + j) % 2 == 0)
                triangles.insert(triangles.end(), {a, b, e, a, e, d});
            else
                triangles.insert(triangles.end(), {a, b, d, b, e, d});
        }
    }
    const auto triangleCount = static_cast<uint32_t>(triangles.size() / 3);
    DeforQuilvaneProperty parameters = LoneStripParameters();
    DeforQuilvane solver;
    if (!SetUpLoneCloth(solver, positions, pattern, triangles, parameters))
        return kNaN;
    ApplyProperty(solver, triangleCount, property, property.fBuK);
    const auto gaugeCount = static_cast<uint32_t>(gauge.size());
    const auto clampCount = static_cast<uint32_t>(clamp.size());
    solver.SetDensity(gaugeCount, gauge.data(), 1.0e-9f);
    const double weight = static_cast<double>(forceKgf) * 1000.0; // g
    const double gravity = -static_cast<double>(parameters.fGravity_y);
    solver.SetDensity(clampCount, clamp.data(),
                      static_cast<float>(weight / (static_cast<double>(width) * kClampLength)));
    const float rigid = 1000.0f * std::fmax(property.fSuK, property.fSvK);
    solver.SetSuK(clampCount, clamp.data(), rigid, {});
    solver.SetSvK(clampCount, clamp.data(), rigid, {});
    solver.SetHK(clampCount, clamp.data(), rigid, {});
    for (uint32_t i = 0; i < cols; ++i)
        solver.SetVertexState(i, kVertexFixed);
    if (!(gravity > 0.0) || !Settle(solver, 0.02f, 200))
        return kNaN;
    float edge = 0.0f;
    for (uint32_t i = 0; i < cols; ++i) {
        const vec3 p = solver.arrPosition[kDown * cols + i];
        if (!std::isfinite(p.y))
            return kNaN;
        edge += p.y;
    }
    return -edge / static_cast<float>(cols) - gaugeLength;
}

float FabricTestStrip::FitBending(float bendingLength, float contactDistance, float width,
                                  const PhysicalProperty& property)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // The tip cannot reach further than the strip is long.
    if (!(contactDistance > 0.0f) || !(contactDistance < bendingLength))
        return kNaN;
    const float tolerance = ReachTolerance(contactDistance);
    double low = std::log(static_cast<double>(kLowestBending));
    double high = std::log(static_cast<double>(kHighestBending));
    float best = kNaN;
    float bestError = std::numeric_limits<float>::infinity();
    for (int i = 0; i < kFitIterations; ++i) {
        const double middle = 0.5 * (low + high);
        const auto bending = static_cast<float>(std::exp(middle));
        const float reach = SimulateReach(bendingLength, width, property, bending);
        if (!std::isfinite(reach))
            return kNaN;
        const float error = std::fabs(reach - contactDistance);
        if (error < bestError) {
            bestError = error;
            best = bending;
        }
        // A tenth of the tolerance leaves room for the solver's own scatter
        // when the fabric is draped again.
        if (error < 0.1f * tolerance)
            break;
        if (reach < contactDistance)
            low = middle;
        else
            high = middle;
    }
    return bestError <= tolerance ? best : kNaN;
}

} // namespace Quilvane
