/*
 * Builds straight internal lines that start at a picked point or on a picked segment of the
 * current shape. The start and the two-valued kind check from FindPerpendicularLineStart lead into
 * AddPerpendicularInternalLine, which works out a world direction and a length and then either
 * stores two preview points or adds a new shape with its undo entry. When the line is to extend,
 * outlines are flattened into world-space chords and a ray is cast against them. The parameters
 * are read and written back along the way, so a caller sees the values in use.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <QString>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

// Curves are walked as this many chords when a ray meets them.
constexpr int kCurveSteps = 24;
// Hits nearer the start than this are the segment the line starts on.
constexpr float kStartClearance = 0.05f;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

using LineDetail::Map2D;

// One straight piece of an outline, with both ends in world space. Both the ray test and the
// inside test treat the chords as an unordered set.
struct Chord {
    vec2 a;
    vec2 b;
};

// Adds to the list without clearing it, so several outlines can be tested as one. Each chord
// begins at the exact point where the previous one ended, which leaves no gap within a line.
void AppendChords(const Shape2D& shape, std::vector<Chord>& chords)
{
    const mat3 world = shape.GetWorldMatrix();
    for (Line* line : shape.GetLineList()) {
        if (!line)
            continue;
        // A line of type 0 is described by its two ends alone.
        const int steps = line->GetType() == 0 ? 1 : kCurveSteps;
        vec2 previous = Map2D(world, line->EvaluateAt(0.0f));
        for (int i = 1; i <= steps; ++i) {
            const vec2 next = Map2D(world, line->EvaluateAt(static_cast<float>(i) / static_cast<float>(steps)));
            chords.push_back({previous, next});
            previous = next;
        }
    }
}

float Cross(const vec2& u, const vec2& v)
{
    return u.x * v.y - u.y * v.x;
}

// The distance along the ray to the nearest chord beyond the clearance;
// negative when the ray meets none.
float NearestHit(const vec2& start, const vec2& direction, const std::vector<Chord>& chords)
{
    // Real hits are greater than the clearance, so a negative value is free to mean that nothing
    // was met.
    float best = -1.0f;
    for (const Chord& chord : chords) {
        const vec2 edge(chord.b.x - chord.a.x, chord.b.y - chord.a.y);
        const float denominator = Cross(direction, edge);
        // A ray nearly parallel to the chord has no usable crossing, and the divisions below would
        // blow up.
        if (std::fabs(denominator) < 1e-9f)
            continue;
        const vec2 toA(chord.a.x - start.x, chord.a.y - start.y);
        // Solves start + s * direction = a + u * edge. From (0,0) along (1,0) to the chord
        // (2,-1)-(2,1), the denominator is 2, s is 2 and u is 0.5. The s value is a distance only
        // because the direction has unit length.
        const float s = Cross(toA, edge) / denominator;
        const float u = Cross(toA, direction) / denominator;
        // The slack on u keeps a ray from slipping through the joint between two chords.
        if (u < -1e-5f || u > 1.0f + 1e-5f || s <= kStartClearance)
            continue;
        if (best < 0.0f || s < best)
            best = s;
    }
    return best;
}

// Even-odd test: counts the chords crossed to the right of the point, and an odd count means
// inside. Neither the order nor the direction of the chords matters.
bool Inside(const vec2& point, const std::vector<Chord>& chords)
{
    bool inside = false;
    for (const Chord& chord : chords) {
        // A horizontal chord always stops here, so the division below cannot be by zero. A corner
        // where the outline passes through the point's height is counted once.
        if ((chord.a.y > point.y) == (chord.b.y > point.y))
            continue;
        const float x = chord.a.x + (point.y - chord.a.y) * (chord.b.x - chord.a.x) / (chord.b.y - chord.a.y);
        if (x > point.x)
            inside = !inside;
    }
    return inside;
}

vec2 Normalized(const vec2& v, bool& ok)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    ok = length > LineDetail::kTiny;
    return ok ? vec2(v.x / length, v.y / length) : vec2(0.0f, 0.0f);
}

// The world direction of the line at parameter t, taken over a short chord
// so that curves and segment ends both give one.
vec2 WorldTangent(const Shape2D& shape, const Line& line, float t)
{
    const mat3 world = shape.GetWorldMatrix();
    // At t = 0 the samples are 0 and 0.01, at t = 1 they are 0.99 and 1, so the direction always
    // follows the line's own course.
    const float a = std::max(0.0f, t - 0.01f);
    const float b = std::min(1.0f, t + 0.01f);
    const vec2 p = Map2D(world, line.EvaluateAt(a));
    const vec2 q = Map2D(world, line.EvaluateAt(b));
    return vec2(q.x - p.x, q.y - p.y);
}

} // namespace

// Returns 1 for a start at a picked point, 0 for a start on a picked line and -1 when no line can
// start.
int PatternEditor::FindPerpendicularLineStart()
{
    Shape2D* shape = GetCurrentShape();
    if (GetPickedShape() == nullptr || shape == nullptr || dynamic_cast<Pattern*>(shape->GetOwnerPattern()) == nullptr)
        return -1;
    // A picked point leads: the line starts on a segment it ends.
    if (const Point* point = shape->GetPickedPoint()) {
        for (const Line* line : shape->GetLineList())
            if (line && (line->GetStartPoint() == point || line->GetEndPoint() == point))
                return 1;
        return -1;
    }
    return shape->GetPickedLine() != nullptr ? 0 : -1;
}

bool PatternEditor::AddPerpendicularInternalLine(int kind, PerpendicularLineParameters& parameters, bool internalShape,
                                                 bool preview)
{
    // Cleared ahead of every check, so a failed call leaves no earlier preview behind.
    perpendicularPreviewPoints.clear();
    Shape2D* shape = GetCurrentShape();
    if (!shape || kind < 0 || kind > 2)
        return false;
    auto* pattern = dynamic_cast<Pattern*>(shape->GetOwnerPattern());
    if (!pattern)
        return false;
    const mat3 world = shape->GetWorldMatrix();

    // The segment and where on it the line starts.
    Line* segment = nullptr;
    float t = 0.0f;
    if (Point* point = shape->GetPickedPoint()) {
        Line* leaving = nullptr;
        Line* arriving = nullptr;
        for (Line* line : shape->GetLineList()) {
            if (line && line->GetStartPoint() == point && !leaving)
                leaving = line;
            if (line && line->GetEndPoint() == point && !arriving)
                arriving = line;
        }
        const bool opposite = parameters.oppositeSegment && kind == 2;
        segment = leaving;
        t = 0.0f;
        // At a corner the segment that leaves the point is used from its start. The arriving one
        // is used from its end when nothing leaves or when kind 2 asks for the opposite segment.
        if (!segment || (opposite && arriving)) {
            segment = arriving;
            t = 1.0f;
        }
    } else if (Line* picked = shape->GetPickedLine()) {
        segment = picked;
        // Clamping cannot bring a NaN into range, so a ratio that is not finite becomes the
        // middle.
        if (!std::isfinite(parameters.positionRatio))
            parameters.positionRatio = 0.5f;
        parameters.positionRatio = std::clamp(parameters.positionRatio, 0.0f, 1.0f);
        t = parameters.positionRatio;
    }
    if (!segment)
        return false;
    parameters.segmentLength = segment->GetLength(world);
    parameters.distance = t * parameters.segmentLength;
    const vec2 start = Map2D(world, segment->EvaluateAt(t));

    const float angle = parameters.angle * kDegreesToRadians;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    vec2 direction;
    bool ok = true;
    if (kind == 0) {
        direction = vec2(c, s);
    } else if (kind == 1) {
        // Kind 0 measures the angle from the world x axis and kind 1 from the y axis: 0 degrees
        // gives (0,1) here, 90 degrees gives (-1,0).
        direction = vec2(-s, c);
    } else {
        const vec2 tangent = Normalized(WorldTangent(*shape, *segment, t), ok);
        if (!ok)
            return false;
        direction = vec2(tangent.x * c - tangent.y * s, tangent.x * s + tangent.y * c);
    }

    std::vector<Chord> chords;
    // Only the pattern's outline goes in at first, because the chords of another shape would upset
    // the crossing count in Inside.
    AppendChords(*pattern, chords);
    // Measured from a pattern's own segment the line goes into the pattern,
    // whichever way its outline turns.
    if (kind == 2 && !internalShape && shape == pattern) {
        const vec2 ahead(start.x + direction.x * 0.1f, start.y + direction.y * 0.1f);
        const vec2 behind(start.x - direction.x * 0.1f, start.y - direction.y * 0.1f);
        if (!Inside(ahead, chords) && Inside(behind, chords))
            direction = vec2(-direction.x, -direction.y);
    }
    // Applied after the turn into the pattern, which would otherwise cancel it.
    if (parameters.reverse)
        direction = vec2(-direction.x, -direction.y);

    if (shape != pattern)
        AppendChords(*shape, chords);
    if (parameters.extend) {
        // Without a hit the given length stays and extend is switched off, which tells the caller
        // that the line was not extended.
        const float hit = NearestHit(start, direction, chords);
        if (hit > 0.0f)
            parameters.length = hit;
        else
            parameters.extend = false;
    }
    if (!std::isfinite(parameters.length) || parameters.length <= LineDetail::kTiny)
        return false;
    const vec2 end(start.x + direction.x * parameters.length, start.y + direction.y * parameters.length);
    if (preview) {
        perpendicularPreviewPoints = {start, end};
        return true;
    }

    // World positions: the shape centres itself on its pattern.
    auto* line = new Shape2D(std::vector<vec2>{start, end}, pattern, false, false, true);
    auto group = std::make_unique<UnReMultipleOperations>(this, QStringLiteral("Add Perpendicular Internal Line"));
    AddInternalShape(pattern, line, true, group.get());
    AddUndo(group.release());
    perpendicularLineParameters = PerpendicularLineParameters();
    return true;
}

ParametricLine* PatternEditor::GetCurrentParametricLine() const
{
    if (currentParametricLine != nullptr)
        return currentParametricLine;
    return pickedSeamPair != nullptr ? &pickedSeamPair->GetSide(pickedSeamSide) : nullptr;
}

bool PatternEditor::AddPointAtPick()
{
    return AddPointOnPickedSegment();
}

} // namespace Quilvane
