// Refitting a curve through fewer of its own points.

#include <algorithm>
#include <cmath>
#include <vector>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"

namespace Quilvane {

namespace {

// The curve a line of type 2 draws through the positions: its samples, or
// the chord for two positions.
std::vector<vec2> CurveThrough(const std::vector<vec2>& positions)
{
    std::vector<vec2> samples;
    if (positions.size() < 3)
        return positions;
    Line::SampleCurvePositions(positions, samples, false);
    if (samples.empty())
        return positions;
    return samples;
}

float DistanceToSegment(const vec2& p, const vec2& a, const vec2& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    float t = 0.0f;
    if (lengthSquared > 0.0f)
        t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0f, 1.0f);
    const float ex = a.x + t * dx - p.x;
    const float ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

float DistanceToPolyline(const vec2& p, const std::vector<vec2>& polyline)
{
    if (polyline.size() == 1)
        return DistanceToSegment(p, polyline.front(), polyline.front());
    float best = LineDetail::kLargeFloat;
    for (size_t i = 0; i + 1 < polyline.size(); ++i)
        best = std::min(best, DistanceToSegment(p, polyline[i], polyline[i + 1]));
    return best;
}

} // namespace

void Line::FitCurvePoints(const std::vector<vec2>& positions, std::vector<vec2>& output, float tolerance)
{
    output.clear();
    if (positions.size() < 2)
        return;
    const std::vector<vec2> original = CurveThrough(positions);
    // Positions are added where the fitted curve strays furthest, until it
    // keeps within the tolerance everywhere; at worst every position is kept.
    std::vector<bool> kept(positions.size(), false);
    kept.front() = true;
    kept.back() = true;
    while (true) {
        std::vector<vec2> chosen;
        for (size_t i = 0; i < positions.size(); ++i)
            if (kept[i])
                chosen.push_back(positions[i]);
        const std::vector<vec2> fitted = CurveThrough(chosen);
        float worst = 0.0f;
        vec2 worstSample = original.front();
        for (const vec2& sample : original) {
            const float distance = DistanceToPolyline(sample, fitted);
            if (distance > worst) {
                worst = distance;
                worstSample = sample;
            }
        }
        if (worst <= tolerance || chosen.size() == positions.size()) {
            output = std::move(chosen);
            return;
        }
        // The position nearest the worst stray joins the fit.
        size_t next = 0;
        float nearest = LineDetail::kLargeFloat;
        for (size_t i = 1; i + 1 < positions.size(); ++i) {
            if (kept[i])
                continue;
            const float distance = Vec2Distance(positions[i], worstSample);
            if (distance < nearest) {
                nearest = distance;
                next = i;
            }
        }
        if (next == 0) {
            output = positions;
            return;
        }
        kept[next] = true;
    }
}

} // namespace Quilvane
