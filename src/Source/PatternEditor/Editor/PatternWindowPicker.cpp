/*
 * Finds the lines that a square window touches by turning each line's span into a polyline in
 * world coordinates and testing its segments against the square. The constructors fix the window,
 * the Offer overloads break lists and stitch pairs down to single lines, and each line that
 * crosses adds a hit until the list is full. Hits stay in the order of the offers, so the caller
 * must offer lines in drawing order. DistanceToSpan uses the same sampling but needs no window.
 */
#include "Source/PatternEditor/Editor/PatternWindowPicker.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Simulation/Base/PlaneGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// A span is followed in steps of at most half the window's half side, so a
// curve cannot pass through the window between two samples unseen; very
// long spans are capped (the window is then a small fraction of them).
constexpr int kMaxSpanSamples = 4096;

} // namespace

PatternWindowPicker::PatternWindowPicker(const Camera& camera, const vec2& viewportPoint, float windowPixels)
{
    // The half side stays 0, and Crosses answers false for such a window.
    if (camera.GetViewportWidth() <= 0 || camera.GetViewportHeight() <= 0)
        return;
    centre = camera.NormalizedToWorld2D(camera.WindowToNormalized(viewportPoint));
    halfSize = camera.PixelsToWorld(windowPixels * 0.5f);
}

PatternWindowPicker::PatternWindowPicker(const vec2& centre, float halfSize) : centre(centre), halfSize(halfSize) {}

bool PatternWindowPicker::SegmentCrosses(const vec2& a, const vec2& b) const
{
    return SegmentCrossesSquare2D(a, b, centre, halfSize);
}

namespace {

// The span in world coordinates as a polyline with at most step between
// neighbours; empty for a line without a shape or with an invalid span.
std::vector<vec2> SampleSpan(const ParametricLine& line, float step)
{
    std::vector<vec2> points;
    const Shape2D* shape = line.GetShape();
    // The negated comparison also turns away a step that is not a number.
    if (!shape || !(step > 0.0f) || !line.IsValid(false))
        return points;
    const float length = line.GetWorldLength();
    // Converting an infinite or undefined length to an integer below would be undefined behaviour.
    if (!std::isfinite(length))
        return points;
    const mat3 world = shape->GetWorldMatrix();
    // A length of 10 with step 3 gives four intervals and five points. A length of 0 still gives
    // one interval, so even a span shrunk to a point is tested.
    const int samples = std::clamp(static_cast<int>(std::ceil(length / step)), 1, kMaxSpanSamples);
    points.reserve(static_cast<size_t>(samples) + 1);
    for (int i = 0; i <= samples; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(samples);
        points.push_back(LineDetail::Map2D(world, line.GetPositionAtFraction(f)));
    }
    return points;
}

} // namespace

bool PatternWindowPicker::Crosses(const ParametricLine& line) const
{
    if (!(halfSize > 0.0f))
        return false;
    const std::vector<vec2> points = SampleSpan(line, halfSize * 0.5f);
    for (size_t i = 1; i < points.size(); ++i) {
        if (SegmentCrosses(points[i - 1], points[i]))
            return true;
    }
    return false;
}

float PatternWindowPicker::DistanceToSpan(const ParametricLine& line, const vec2& point, float step, float& fraction)
{
    fraction = 0.0f;
    float best = FLT_MAX;
    const std::vector<vec2> points = SampleSpan(line, step);
    // The number of segments. Without points it is -1, but then the loop does not run and nothing
    // is divided by it.
    const float last = static_cast<float>(points.size()) - 1.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        const vec2 a = points[i - 1];
        const vec2 d = points[i] - a;
        const float lengthSquared = d.x * d.x + d.y * d.y;
        // A segment without length keeps t = 0 and is measured from its start point.
        float t = 0.0f;
        if (lengthSquared > 0.0f)
            t = std::clamp(((point.x - a.x) * d.x + (point.y - a.y) * d.y) / lengthSquared, 0.0f, 1.0f);
        const vec2 nearest(a.x + t * d.x, a.y + t * d.y);
        const float distance = std::hypot(point.x - nearest.x, point.y - nearest.y);
        if (distance < best) {
            best = distance;
            // With four segments, the middle of the third gives (2 + 0.5) / 4 = 0.625.
            fraction = (static_cast<float>(i - 1) + t) / last;
        }
    }
    return best;
}

void PatternWindowPicker::Offer(const ParametricLine& line, Kind kind)
{
    // The cheap test comes first, so a full list spares the sampling of all further lines.
    if (IsFull() || !Crosses(line))
        return;
    hits.push_back(Hit{line.GetID(), kind});
}

void PatternWindowPicker::Offer(const ThickParametricLineList& lines, Kind kind)
{
    for (const ThickParametricLine* line : lines) {
        if (line)
            Offer(*line, kind);
    }
}

void PatternWindowPicker::Offer(const SeamLineStitchPairList& pairs, Kind kind)
{
    for (const SeamLineStitchPair* pair : pairs) {
        if (!pair)
            continue;
        for (int side = 0; side < 2; ++side) {
            for (const SeamLineStitch* stitch : pair->GetStitches(side)) {
                if (stitch)
                    Offer(*stitch, kind);
            }
        }
    }
}

} // namespace Quilvane
