// Tables derived from a line's sampled points: the cumulative lengths, the
// two mesh-point ratio tables and the per-size positions of the samples.

#include <cmath>

#include <QtGlobal>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

using namespace LineDetail;

// Derives lookup tables from a line's sampled points and mesh points: normalised length per
// sample, ratios per mesh point in 3D and in the flat, and the positions each sample takes per
// size. UpdateCumulativeLengths must follow sampling, because UpdateSampledSizePositions reads
// cumulativeLengths in step with sampledPoints and gives up when their sizes differ. Flat ratios
// are measured along the mesh points when these cover the line, otherwise by projecting each one
// onto it.
void Line::UpdateCumulativeLengths(const mat3& transform)
{
    if (sampledPoints.empty())
        return;
    const size_t n = sampledPoints.size();
    const float total = GetLength(transform);
    cumulativeLengths.assign(n, 0.0f);
    if (total > 0.0f && std::isfinite(total)) {
        float acc = 0.0f;
        for (size_t i = 0; i + 1 < n; ++i) {
            acc += Vec2Distance(Map2D(transform, sampledPoints[i]->GetPosition2D()),
                                Map2D(transform, sampledPoints[i + 1]->GetPosition2D()));
            // Edges of 3 and 1 give 0, 0.75 and 1. The total is measured under the same transform,
            // or the fractions would not end at 1.
            cumulativeLengths[i + 1] = acc / total;
        }
    } else if (n > 1) {
        // A curve of length 0 (or one that does not measure) has no arc
        // length to follow: its samples are spaced evenly instead.
        for (size_t i = 1; i < n; ++i)
            cumulativeLengths[i] = static_cast<float>(i) / static_cast<float>(n - 1);
    }
    // The ends are set exactly, free of rounding. With a single sample both lines write the same
    // entry and 1 remains.
    cumulativeLengths[0] = 0.0f;
    cumulativeLengths[n - 1] = 1.0f;
}

// True when the edge flags after the first are all set and some mesh point lies on each end of the
// line. The transform takes line positions into the space of positions2D.
bool Line::IsMeshedEndToEnd(const std::vector<vec2>& positions2D, const mat3& transform) const
{
    if (uiMeshPointIndex.empty())
        return false;
    for (size_t i = 1; i < bMeshEdgeList.size(); ++i) {
        if (!bMeshEdgeList[i])
            return false;
    }
    const vec2 start = Map2D(transform, StartPosition());
    const vec2 end = Map2D(transform, EndPosition());
    bool atStart = false;
    bool atEnd = false;
    for (uint32_t index : uiMeshPointIndex) {
        if (index >= positions2D.size())
            continue;
        const vec2& p = positions2D[index];
        atStart = atStart || Vec2Distance(p, start) < kTiny;
        atEnd = atEnd || Vec2Distance(p, end) < kTiny;
    }
    return atStart && atEnd;
}

void Line::UpdateMeshPointRatios(const std::vector<vec3>& positions3D, const std::vector<vec2>& positions2D,
                                 const mat3& transform)
{
    // Clearing first, and checking the indices before measuring, means a mismatched mesh leaves
    // both tables empty rather than half filled.
    meshPointRatios.clear();
    flatMeshPointRatios.clear();
    if (uiMeshPointIndex.empty())
        return;
    for (uint32_t index : uiMeshPointIndex) {
        // Mesh-point indices come with the document; the mesh may not match.
        if (index >= positions3D.size() || index >= positions2D.size()) {
            qCWarning(lcModel, "Line mesh point %u lies outside the mesh of %u vertices; no ratios", index,
                      static_cast<unsigned int>(std::min(positions3D.size(), positions2D.size())));
            return;
        }
    }

    const bool covers = IsMeshedEndToEnd(positions2D, transform);
    const size_t n = uiMeshPointIndex.size();
    std::vector<float> along3(n, 0.0f);
    std::vector<float> along2(n, 0.0f);
    for (size_t i = 1; i < n; ++i) {
        along3[i] = along3[i - 1] + Vec3Length(positions3D[uiMeshPointIndex[i]] - positions3D[uiMeshPointIndex[i - 1]]);
        along2[i] =
            along2[i - 1] + Vec2Distance(positions2D[uiMeshPointIndex[i]], positions2D[uiMeshPointIndex[i - 1]]);
    }
    const float s3 = along3[n - 1];
    const float s2 = along2[n - 1];

    // A run without 3D length leaves this table empty, so readers cannot assume one ratio per mesh
    // point.
    if (s3 > kTiny) {
        meshPointRatios.push_back(0.0f);
        for (size_t i = 1; i < n; ++i)
            meshPointRatios.push_back(along3[i] / s3);
    }

    if (covers) {
        if (s2 > kTiny) {
            flatMeshPointRatios.push_back(0.0f);
            for (size_t i = 1; i < n; ++i)
                flatMeshPointRatios.push_back(along2[i] / s2);
            return;
        }
        // A covering run of no flat length cannot be measured along itself;
        // the mesh points are placed by their nearest points instead.
        qCWarning(lcModel, "Line mesh points cover the line but have no flat length; ratios by nearest points");
    }

    // Mesh positions go back to line space for the search. The parameter refers to the whole line,
    // so mesh points on just its second half get ratios from the middle on, where measuring along
    // them would start at 0.
    const mat3 inverse = Mat3Inverse(transform);
    for (uint32_t index : uiMeshPointIndex) {
        vec2 nearest(0.0f, 0.0f);
        float parameter = 0.0f;
        GetNearestPoint(Map2D(inverse, positions2D[index]), nearest, parameter);
        flatMeshPointRatios.push_back(parameter);
    }
}

void Line::UpdateSampledSizePositions()
{
    if (!startPoint || !endPoint)
        return;
    // With one size at both ends the samples need no per-size positions.
    if (startPoint->GetSizePositions().size() == 1 && endPoint->GetSizePositions().size() == 1)
        return;
    if (sampledPoints.empty())
        return;
    kqAssert(cumulativeLengths.size() == sampledPoints.size(), kSource, __LINE__);
    if (cumulativeLengths.size() != sampledPoints.size())
        return;

    struct Key {
        const Point* point;
        float parameter;
    };
    std::vector<Key> keys;
    keys.push_back({startPoint, 0.0f});
    const unsigned int curvePoints = GetCurvePointCount();
    for (unsigned int i = 0; i < curvePoints; ++i) {
        vec2 nearest(0.0f, 0.0f);
        float parameter = 0.0f;
        // Control points can lie off the curve, so each is placed by the parameter of its nearest
        // point.
        GetNearestPoint(listPoint[i]->GetPosition2D(), nearest, parameter);
        keys.push_back({listPoint[i], parameter});
    }
    keys.push_back({endPoint, 1.0f});

    std::vector<std::vector<vec2>> offsets(keys.size());
    for (size_t k = 0; k < keys.size(); ++k)
        GetOffsetsFrom(keys[k].point, keys[k].point->GetSizePositions(), offsets[k]);

    size_t span = 0;
    // Start and end are both keys, so there are at least two and this cannot wrap.
    const size_t lastSpan = keys.size() - 2;
    for (size_t i = 0; i < sampledPoints.size(); ++i) {
        const float d = cumulativeLengths[i];
        // span only moves forward, which relies on samples and keys both being in rising parameter
        // order.
        while (span < lastSpan && keys[span + 1].parameter < d)
            ++span;
        const std::vector<vec2>& offA = offsets[span];
        const std::vector<vec2>& offB = offsets[span + 1];
        if (offA.size() != offB.size())
            continue;
        const float t = keys[span].parameter;
        const float u = keys[span + 1].parameter;
        // Between keys at 0.2 and 0.6 a sample at 0.3 gets w = 0.25, so offsets 0 and 4 blend to
        // 1. Keys at nearly the same parameter use the first offset, avoiding a division by almost
        // zero.
        const float w = std::fabs(u - t) > kTiny ? (d - t) / (u - t) : 0.0f;
        Point* sample = sampledPoints[i];
        const vec2 position = sample->GetPosition2D();
        std::vector<vec2> sizes;
        sizes.reserve(offA.size());
        for (size_t k = 0; k < offA.size(); ++k) {
            if (Vec2Distance(offA[k], offB[k]) < kTiny)
                sizes.push_back(position + offA[k]);
            else
                sizes.push_back(position + offA[k] * (1.0f - w) + offB[k] * w);
        }
        sample->SetSizePositions(sizes);
    }
}

} // namespace Quilvane
