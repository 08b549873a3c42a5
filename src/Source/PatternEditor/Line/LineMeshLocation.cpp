// Locating line parameters on the chain of cloth-mesh points along a line,
// through the ratio tables that place each mesh point along the line.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"

namespace Quilvane {

using namespace LineDetail;

namespace {

constexpr float kLowestFloat = -3.4028235e38f;
// World millimetres within which a mesh vertex counts as lying on a line,
// and as lying at a split place.
constexpr float kOnLineDistance = 0.05f;
constexpr float kAtSplitDistance = 0.01f;

// The part [first, last] of a ratio table, scaled to run from 0 to 1 over
// the part; empty when the table is out of step with the run of count
// points or the part has no length along it.
std::vector<float> PartOfRatios(const std::vector<float>& ratios, size_t count, size_t first, size_t last)
{
    if (ratios.size() != count || last <= first)
        return {};
    const float span = ratios[last] - ratios[first];
    if (!(std::fabs(span) > kTiny))
        return {};
    std::vector<float> out;
    out.reserve(last - first + 1);
    for (size_t i = first; i <= last; ++i)
        out.push_back((ratios[i] - ratios[first]) / span);
    return out;
}

// The weighted place between two vertices, or the origin when either lies
// outside the positions (indices come with the document; the mesh may not).
template <typename Vec>
Vec Interpolate(std::span<const Vec> positions, int a, int b, float s, const Vec& origin)
{
    if (a < 0 || b < 0 || static_cast<size_t>(a) >= positions.size() || static_cast<size_t>(b) >= positions.size())
        return origin;
    return positions[static_cast<size_t>(a)] * (1.0f - s) + positions[static_cast<size_t>(b)] * s;
}

int AsVertex(uint32_t index)
{
    return index > static_cast<uint32_t>(std::numeric_limits<int>::max()) ? -1 : static_cast<int>(index);
}

} // namespace

unsigned int Line::FindNearestRatioIndex(float t, bool flat) const
{
    const size_t n = uiMeshPointIndex.size();
    if (flat) {
        if (n == 0)
            return 0;
        kqAssert(!flatMeshPointRatios.empty(), kSource, __LINE__);
        size_t best = 0;
        for (size_t i = 1; i < flatMeshPointRatios.size(); ++i) {
            if (std::fabs(flatMeshPointRatios[i] - t) < std::fabs(flatMeshPointRatios[best] - t))
                best = i;
        }
        return static_cast<unsigned int>(best);
    }
    kqAssert(n > 0 && !meshPointRatios.empty(), kSource, __LINE__);
    if (meshPointRatios.empty() || t <= 0.0f)
        return 0;
    const size_t count = std::min(n, meshPointRatios.size());
    if (t >= 1.0f)
        return static_cast<unsigned int>(count - 1);
    // Position 0 is left out: between the ends the search starts at the
    // second mesh point.
    size_t best = count > 1 ? 1 : 0;
    for (size_t i = best + 1; i < count; ++i) {
        if (std::fabs(meshPointRatios[i] - t) < std::fabs(meshPointRatios[best] - t))
            best = i;
    }
    return static_cast<unsigned int>(best);
}

void Line::LocateOnMesh(float t, int& a, int& b, float& s, bool flat) const
{
    a = b = -1;
    s = kLowestFloat;
    const std::vector<float>& R = flat ? flatMeshPointRatios : meshPointRatios;
    const std::vector<uint32_t>& M = uiMeshPointIndex;
    const size_t n = M.size();
    // A single mesh point (a record may hold one) or a table left from other
    // mesh points (not yet refreshed) places nothing.
    if (n < 2 || R.size() != n)
        return;

    if (t <= R[0] + kTiny) {
        a = AsVertex(M[0]);
        b = AsVertex(M[1]);
        s = 0.0f;
        return;
    }
    if (t >= R[n - 1] - kTiny) {
        a = AsVertex(M[n - 2]);
        b = AsVertex(M[n - 1]);
        s = 1.0f;
        return;
    }

    const size_t c = std::min<size_t>(FindNearestRatioIndex(t, flat), n - 2);
    size_t i = c;
    for (;;) {
        const float step = R[i + 1] - R[i];
        // A step of no length holds the place at its first mesh point when t
        // lies at or past it; otherwise the search goes on back.
        s = step != 0.0f ? (t - R[i]) / step : (t >= R[i] ? 0.0f : -1.0f);
        if (s >= 0.0f || i == 0)
            break;
        --i;
    }
    // Tables that do not rise (flat ratios placed by nearest points) may
    // leave t outside the edge found.
    s = std::isnan(s) ? 0.0f : std::clamp(s, 0.0f, 1.0f);
    a = AsVertex(M[i]);
    b = AsVertex(M[i + 1]);

    // An edge that is not a mesh edge has no cloth along it: the place moves
    // to the nearer of its two mesh points. The test is made on the edge the
    // place lies on, so that a place found by stepping back never jumps past
    // a mesh point. A missing flag counts as a mesh edge.
    const bool meshEdge = i + 1 >= bMeshEdgeList.size() || bMeshEdgeList[i + 1];
    if (i > 0 && !meshEdge) {
        if (s < 0.5f) {
            a = AsVertex(M[i - 1]);
            b = AsVertex(M[i]);
            s = 1.0f;
        } else {
            a = AsVertex(M[i + 1]);
            s = 0.0f;
            if (i + 2 < n)
                b = AsVertex(M[i + 2]);
        }
    }
}

vec2 Line::LocateMeshEdge2D(float t, std::span<const vec2> positions, int& a, int& b, float& s, bool flat) const
{
    LocateOnMesh(t, a, b, s, flat);
    return Interpolate(positions, a, b, s, vec2(0.0f, 0.0f));
}

vec3 Line::LocateMeshEdge3D(float t, std::span<const vec3> positions, int& a, int& b, float& s, bool flat) const
{
    LocateOnMesh(t, a, b, s, flat);
    return Interpolate(positions, a, b, s, vec3(0.0f, 0.0f, 0.0f));
}

vec2 Line::GetMeshPositionAt(float t, std::span<const vec2> positions, bool flat) const
{
    int a = -1;
    int b = -1;
    float s = 0.0f;
    return LocateMeshEdge2D(t, positions, a, b, s, flat);
}

vec3 Line::GetMeshPosition3DAt(float t, std::span<const vec3> positions, bool flat) const
{
    int a = -1;
    int b = -1;
    float s = 0.0f;
    return LocateMeshEdge3D(t, positions, a, b, s, flat);
}

vec3 Line::EvaluateOnMesh(float t, std::span<const vec3> positions, bool flat, int& a, int& b, float& s) const
{
    if (uiMeshPointIndex.empty()) {
        a = 0;
        b = -1;
        s = kLowestFloat;
        return vec3(0.0f, 0.0f, 0.0f);
    }
    return LocateMeshEdge3D(t, positions, a, b, s, flat);
}

int Line::FindMeshPointIndex(uint32_t vertex) const
{
    for (size_t i = 0; i < uiMeshPointIndex.size(); ++i) {
        if (uiMeshPointIndex[i] == vertex)
            return static_cast<int>(i);
    }
    return -1;
}

void Line::ClearMeshPoints()
{
    uiMeshPointIndex.clear();
    bMeshEdgeList.clear();
    arrSpringIndex.clear();
}

void Line::SwapMeshRun(LineMeshRun& run)
{
    uiMeshPointIndex.swap(run.indices);
    bMeshEdgeList.swap(run.edgeFlags);
    meshPointRatios.swap(run.ratios);
    flatMeshPointRatios.swap(run.flatRatios);
}

void Line::DivideMeshRunAt(float t, Line& rest, std::span<const vec2> positions2D, const mat3& world)
{
    LineMeshRun whole;
    SwapMeshRun(whole);
    LineMeshRun far;
    rest.SwapMeshRun(far);
    const size_t n = whole.indices.size();
    if (n == 0)
        return;
    const mat3 inverse = Mat3Inverse(world);
    const vec2 splitPlace = Map2D(world, EvaluateAt(t));
    // Each vertex's parameter on the line, and whether it lies at the split.
    std::vector<float> along(n, 0.0f);
    std::vector<bool> atSplit(n, false);
    for (size_t i = 0; i < n; ++i) {
        if (whole.indices[i] >= positions2D.size())
            return;
        const vec2& p = positions2D[whole.indices[i]];
        vec2 nearest(0.0f, 0.0f);
        GetNearestPoint(Map2D(inverse, p), nearest, along[i]);
        if (!(Vec2Distance(Map2D(world, nearest), p) <= kOnLineDistance))
            return;
        atSplit[i] = Vec2Distance(p, splitPlace) <= kAtSplitDistance;
    }
    // The run follows the line one way or the other; out of order, the
    // parts' shares are unknown.
    const bool forward = along[n - 1] >= along[0];
    for (size_t i = 1; i < n; ++i)
        if (forward ? along[i] < along[i - 1] : along[i] > along[i - 1])
            return;
    const auto onNear = [&](size_t i) { return atSplit[i] || along[i] <= t; };
    const auto onFar = [&](size_t i) { return atSplit[i] || along[i] >= t; };
    const auto part = [&](const std::function<bool(size_t)>& holds, LineMeshRun& out) {
        size_t first = n;
        size_t last = 0;
        for (size_t i = 0; i < n; ++i) {
            if (!holds(i))
                continue;
            first = std::min(first, i);
            last = i;
            out.indices.push_back(whole.indices[i]);
            out.edgeFlags.push_back(whole.edgeFlags.size() == n ? whole.edgeFlags[i] : false);
        }
        if (first < n) {
            out.ratios = PartOfRatios(whole.ratios, n, first, last);
            out.flatRatios = PartOfRatios(whole.flatRatios, n, first, last);
        }
    };
    LineMeshRun near;
    part(onNear, near);
    far = LineMeshRun();
    part(onFar, far);
    SwapMeshRun(near);
    rest.SwapMeshRun(far);
}

} // namespace Quilvane
