#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class Camera;
class ParametricLine;
class SeamLineStitchPairList;
class ThickParametricLineList;

// The picker of the 2D pattern window: which lines a square pick window
// crosses, found on the CPU from the lines' spans on their outlines. Each
// hit names the line by its element ID, in the order the lines were offered
// (the order they are drawn in), so that the last hit is the topmost.
class PatternWindowPicker {
public:
    // What a hit tells of the line it names.
    enum Kind : int32_t {
        kStitch = 1,
        kSewing = 2,
        kPuckering = 3,
        kSeamAllowance = 4,
        kAnnotation = 5,
    };
    struct Hit {
        uint32_t nameId = 0;
        int32_t kind = 0;
    };
    // As many one-name hits as a selection buffer of 512 words holds; the
    // lines offered after it is full are not tested.
    static constexpr std::size_t kMaxHits = 128;

    // A window of windowPixels × windowPixels viewport pixels around the
    // viewport point of the camera. A camera without a viewport gives an
    // empty window, which nothing crosses.
    PatternWindowPicker(const Camera& camera, const vec2& viewportPoint, float windowPixels);
    // A window of half side halfSize around centre, in model coordinates.
    PatternWindowPicker(const vec2& centre, float halfSize);

    const vec2& GetCentre() const { return centre; }
    float GetHalfSize() const { return halfSize; }
    // The line's span, in world coordinates, crosses the window. A line
    // without a shape or an invalid span crosses nothing.
    bool Crosses(const ParametricLine& line) const;
    // Tests the line and records a hit of the kind when it crosses.
    void Offer(const ParametricLine& line, Kind kind);
    void Offer(const ThickParametricLineList& lines, Kind kind);
    // Every stitch of both sides of each pair.
    void Offer(const SeamLineStitchPairList& pairs, Kind kind);

    // The world distance from point to the nearest place of the line's span
    // and that place's fraction along the span, sampled every step
    // millimetres; the largest float (fraction 0) for a line without a shape
    // or with an invalid span.
    static float DistanceToSpan(const ParametricLine& line, const vec2& point, float step, float& fraction);

    const std::vector<Hit>& GetHits() const { return hits; }
    bool IsFull() const { return hits.size() >= kMaxHits; }

private:
    bool SegmentCrosses(const vec2& a, const vec2& b) const;

    vec2 centre{0.0f, 0.0f};
    float halfSize = 0.0f;
    std::vector<Hit> hits;
};

} // namespace Quilvane
