#include <algorithm>
#include <cmath>
#include <optional>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/PlaneGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/InstructionLine.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Line/ThickRegionGeometry.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

using LineDetail::Map2D;
using LineDetail::Unit;

namespace {

// A quarter turn counter-clockwise and clockwise.
vec2 TurnLeft(const vec2& v)
{
    return vec2(-v.y, v.x);
}
vec2 TurnRight(const vec2& v)
{
    return vec2(v.y, -v.x);
}

const InstructionLine* AsInstructionLine(const ThickParametricLine* line)
{
    return dynamic_cast<const InstructionLine*>(line);
}

bool IsOutlineClosed(const ThickParametricLine& line)
{
    return line.GetShape() != nullptr && line.GetShape()->GetLineList().IsClosed();
}

// Appends a polyline of plain edges through the points; points closer than
// the coincidence tolerance share one vertex and give no edge.
void AddStroke(ThickRegion& region, const std::vector<vec2>& points)
{
    ThickRegionVertex* previous = nullptr;
    for (const vec2& p : points) {
        if (!IsFinite(p)) {
            previous = nullptr;
            continue;
        }
        ThickRegionVertex* vertex = ThickRegion::FindOrAddVertex(p, region.GetVertices());
        if (vertex == nullptr)
            return;
        if (previous != nullptr && previous != vertex)
            region.GetEdges().push_back(new ThickRegionEdge(previous->index, vertex->index, nullptr));
        previous = vertex;
    }
}

// Samples of the smooth cubic through the points, five per span from its
// start to its end.
void AppendSplineSamples(const std::vector<vec2>& points, std::vector<vec2>& out)
{
    std::vector<vec2> chords, starts, ends;
    SplineCoefficients(points, chords, starts, ends);
    for (size_t i = 0; i < chords.size(); ++i) {
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            const float t2 = t * t;
            out.push_back(points[i] + ((3.0f - 2.0f * t) * t2) * chords[i] + (t * (t - 1.0f) * (t - 1.0f)) * starts[i] +
                          (t2 * (t - 1.0f)) * ends[i]);
        }
    }
}

// The octagon of radius 1 about the centre, closed.
std::vector<vec2> Octagon(const vec2& c)
{
    return {vec2(c.x, c.y + 1.0f),          vec2(c.x + 0.75f, c.y + 0.75f), vec2(c.x + 1.0f, c.y),
            vec2(c.x + 0.75f, c.y - 0.75f), vec2(c.x, c.y - 1.0f),          vec2(c.x - 0.75f, c.y - 0.75f),
            vec2(c.x - 1.0f, c.y),          vec2(c.x - 0.75f, c.y + 0.75f), vec2(c.x, c.y + 1.0f)};
}

// The arrowhead with its tip at t, its two strokes 5 long along u and 2.5 to
// either side.
void AddArrowHead(ThickRegion& region, const vec2& t, const vec2& u)
{
    AddStroke(region, {t, t + 5.0f * u + 2.5f * TurnLeft(u)});
    AddStroke(region, {t, t + 5.0f * u - 2.5f * TurnLeft(u)});
}

// The symbol scale, the offset of the symbol from the line and the frame of
// the line under the shape's world matrix, shared by the builders.
struct SymbolFrame {
    const ThickParametricLine& line;
    const Shape2D& shape;
    mat3 world;
    float scale = 1.0f;
    float reach = 0.0f;

    vec2 At(float fraction) const { return Map2D(world, line.GetPositionAtFraction(fraction)); }
};

// The frame of an instruction line's symbols; none for a line that is no
// instruction line or lies on no shape.
std::optional<SymbolFrame> InstructionFrame(const ThickParametricLine* line, float offset)
{
    KQ_ASSERT(line != nullptr && line->GetShape() != nullptr);
    const InstructionLine* instruction = AsInstructionLine(line);
    if (line == nullptr || line->GetShape() == nullptr || instruction == nullptr)
        return std::nullopt;
    return SymbolFrame{*line, *line->GetShape(), line->GetShape()->GetWorldMatrix(), instruction->GetSymbolScale(),
                       std::fabs(offset)};
}

// An instruction line's frame and its points a little before, at and after
// its middle.
struct MiddleChord {
    SymbolFrame frame;
    vec2 before;
    vec2 middle;
    vec2 after;
};

std::optional<MiddleChord> MiddleChordOf(const ThickParametricLine* line, float offset)
{
    const std::optional<SymbolFrame> frame = InstructionFrame(line, offset);
    // A line of no length (ratios from a record) has no middle to mark.
    const float length = frame ? line->GetWorldLength() : 0.0f;
    if (!(length > 0.0f))
        return std::nullopt;
    const float delta = 0.1f / length;
    return MiddleChord{*frame, frame->At(0.5f - delta), frame->At(0.5f), frame->At(0.5f + delta)};
}

// The normal n of a chord turned toward the inside of the shape and by the
// shape's and the line's side flags; probe is the point whose side decides.
vec2 ApplySideRule(const ThickRegion& region, const SymbolFrame& frame, vec2 n, const vec2& probe)
{
    const bool closed = IsOutlineClosed(frame.line);
    const bool inside = closed ? region.IsPointInsideShape(probe + 0.01f * n) : true;
    const bool plain = ThickRegionDetail::OnPlainShape(&frame.line);
    if (plain && frame.line.GetFlip())
        n = -n;
    if (!inside)
        n = -n;
    const Shape2D* pattern = frame.line.GetPattern();
    if (pattern != nullptr && !closed && plain) {
        const bool patternMirrored = Mat3Determinant(pattern->GetLocalMatrix()) < 0.0f;
        const bool shapeMirrored = Mat3Determinant(frame.shape.GetLocalMatrix()) < 0.0f;
        if (patternMirrored != shapeMirrored)
            n = -n;
    }
    Vec2Normalize(n);
    return n;
}

// The sampled pieces near the line's ends (start then end for a bracket)
// under the world matrix; empty when an end line is missing.
std::vector<vec2> SampleEnds(const SymbolFrame& frame, bool bracket, bool atStart)
{
    std::vector<vec2> out;
    const ThickParametricLine& line = frame.line;
    const Line* startLine = line.GetStartLine();
    const Line* endLine = line.GetEndLine();
    if (startLine == nullptr || endLine == nullptr)
        return out;
    const float sr = LineDetail::Clamp01(line.GetStartRatio());
    const float er = LineDetail::Clamp01(line.GetEndRatio());
    const bool forward = line.GetDirection();
    if (startLine == endLine) {
        startLine->GetSegmentsBetween(sr, er, out);
    } else if (bracket) {
        startLine->GetSegmentsBetween(forward ? sr : 0.0f, forward ? 1.0f : sr, out);
        endLine->GetSegmentsBetween(forward ? 0.0f : er, forward ? er : 1.0f, out);
    } else if (atStart) {
        startLine->GetSegmentsBetween(forward ? sr : 0.0f, forward ? 1.0f : sr, out);
    } else {
        endLine->GetSegmentsBetween(forward ? 0.0f : er, forward ? er : 1.0f, out);
    }
    for (vec2& p : out)
        p = Map2D(frame.world, p);
    return out;
}

} // namespace

void ThickRegion::BuildCutLineSymbol()
{
    const std::optional<MiddleChord> chord = MiddleChordOf(line, GetOffset());
    if (!chord)
        return;
    const SymbolFrame& frame = chord->frame;
    const vec2 before = chord->before, middle = chord->middle, after = chord->after;

    vec2 n = TurnLeft(after - before);
    Vec2Normalize(n);
    n = ApplySideRule(*this, frame, n, 0.5f * (before + after));
    vec2 a = Unit(TurnRight(n)), b = Unit(TurnLeft(n));
    if (!line->GetDirection())
        std::swap(a, b);
    const float s = frame.scale;
    const vec2 p1 = middle + (15.0f * s) * a;
    const vec2 p2 = middle + (15.0f * s) * b;
    const float h = 10.0f * s;
    AddStroke(*this, {p1 + h * n, p2 - h * n});
    AddStroke(*this, {p1 - h * n, p2 + h * n});
    // A small ring one unit beyond the far end of each stroke.
    const vec2 end2 = p2 + h * n, end1 = p2 - h * n;
    AddStroke(*this, Octagon(end2 + Unit(end2 - (p1 - h * n))));
    AddStroke(*this, Octagon(end1 + Unit(end1 - (p1 + h * n))));
}

void ThickRegion::BuildFoldArcs()
{
    const std::optional<MiddleChord> chord = MiddleChordOf(line, GetOffset());
    if (!chord)
        return;
    const SymbolFrame& frame = chord->frame;
    const vec2 before = chord->before, middle = chord->middle, after = chord->after;

    vec2 n = TurnRight(after - before);
    Vec2Normalize(n);
    n = ApplySideRule(*this, frame, n, middle);
    const vec2 right = TurnRight(n), left = TurnLeft(n);
    for (float radius : {7.5f * frame.scale, 15.0f * frame.scale}) {
        const std::vector<vec2> arc = {middle + radius * right, middle + radius * Unit(right + n), middle + radius * n,
                                       middle + radius * Unit(n + left), middle + radius * left};
        std::vector<vec2> samples;
        AppendSplineSamples(arc, samples);
        AddStroke(*this, samples);
    }
}

void ThickRegion::BuildEndArrow(bool atStart)
{
    const std::optional<SymbolFrame> found = InstructionFrame(line, GetOffset());
    if (!found || line->IsWholeLoop(false))
        return;
    const SymbolFrame& frame = *found;
    const std::vector<vec2> samples = SampleEnds(frame, false, atStart);
    // Ends that sample to nothing (a line of no length) carry no symbol.
    if (samples.size() < 2)
        return;
    const bool forward = line->GetDirection();
    const bool fromLast = atStart != forward;
    const vec2 tip = fromLast ? samples[samples.size() - 1] : samples[0];
    const vec2 neighbour = fromLast ? samples[samples.size() - 2] : samples[1];

    vec2 n = TurnRight(atStart == forward ? tip - neighbour : neighbour - tip);
    Vec2Normalize(n);
    n = ApplySideRule(*this, frame, n, 0.5f * (tip + neighbour));
    AddArrowHead(*this, tip + frame.reach * n, Unit(neighbour - tip));
}

void ThickRegion::BuildFoldBracket()
{
    const std::optional<SymbolFrame> found = InstructionFrame(line, GetOffset());
    if (!found || line->IsWholeLoop(false))
        return;
    const SymbolFrame& frame = *found;
    const std::vector<vec2> samples = SampleEnds(frame, true, true);
    // Ends that sample to nothing (a line of no length) carry no symbol.
    if (samples.size() < 2)
        return;
    const size_t last = samples.size() - 1;
    const bool forward = line->GetDirection();
    struct Chord {
        vec2 from;
        vec2 to;
        vec2 end;
    };
    const Chord chords[2] = {
        {forward ? samples[1] : samples[0], forward ? samples[0] : samples[1],
         Map2D(frame.world, line->GetStartPosition())},
        {forward ? samples[last] : samples[last - 1], forward ? samples[last - 1] : samples[last],
         Map2D(frame.world, line->GetEndPosition())},
    };
    for (const Chord& chord : chords) {
        vec2 n = TurnRight(chord.to - chord.from);
        Vec2Normalize(n);
        n = ApplySideRule(*this, frame, n, 0.5f * (chord.from + chord.to));
        // The leader reaches the offset line; the arrowhead points at the line.
        AddStroke(*this, {chord.end, chord.end + frame.reach * n});
        AddArrowHead(*this, chord.end, n);
    }
}

void ThickRegion::BuildShrinkArrows()
{
    const std::optional<SymbolFrame> found = InstructionFrame(line, GetOffset());
    if (!found || line->IsWholeLoop(false))
        return;
    const float length = line->GetWorldLength();
    if (line->GetStartLine() == nullptr || line->GetEndLine() == nullptr || !(length > 0.0f))
        return;
    const SymbolFrame& frame = *found;
    const float delta = 0.1f / length;
    struct Chord {
        vec2 first;
        vec2 second;
        bool atFirst;
    };
    const Chord chords[2] = {
        {frame.At(std::max(0.25f - delta, 0.0f)), frame.At(0.25f), false},
        {frame.At(0.75f), frame.At(std::min(0.75f + delta, 1.0f)), true},
    };
    for (const Chord& chord : chords) {
        vec2 n = TurnLeft(chord.second - chord.first);
        Vec2Normalize(n);
        n = ApplySideRule(*this, frame, n, 0.5f * (chord.first + chord.second));
        const vec2 at = chord.atFirst ? chord.first : chord.second;
        const vec2 other = chord.atFirst ? chord.second : chord.first;
        // Tip toward the middle, arms toward the nearer end.
        AddArrowHead(*this, at + frame.reach * n, Unit(other - at));
    }
}

std::vector<vec2> ThickRegion::LayOutGatherWave(const ThickRegionEdgeList& chain, const ThickRegionVertexList& points)
{
    constexpr float kStep = 10.0f;
    constexpr float kCrest = 5.0f;
    // Bounds the marks of a chain read from a broken line.
    constexpr size_t kMaxMarks = 100000;
    std::vector<vec2> wave;
    auto position = [&points](int32_t index) {
        return index >= 0 && static_cast<size_t>(index) < points.size() && points[index] != nullptr
                   ? points[index]->position
                   : vec2(NAN, NAN);
    };
    if (chain.empty())
        return wave;

    vec2 previous = position(chain.front()->startIndex);
    bool toLeft = true;
    float walked = 0.0f;
    size_t marks = 0;
    auto addStep = [&](const vec2& mark, const vec2& direction) {
        const vec2 side = toLeft ? TurnLeft(direction) : TurnRight(direction);
        toLeft = !toLeft;
        AppendSplineSamples({previous, 0.5f * (previous + mark) + kCrest * side, mark}, wave);
        previous = mark;
        ++marks;
    };

    for (auto it = chain.begin(); it != chain.end(); ++it) {
        const bool last = std::next(it) == chain.end();
        const vec2 a = position((*it)->startIndex);
        const vec2 b = position((*it)->endIndex);
        const float length = Vec2Distance(a, b);
        if (!std::isfinite(length))
            continue;
        const vec2 e = Unit(b - a);
        std::vector<float> at;
        if (walked + length < kStep) {
            if (!last) {
                walked += length;
                continue;
            }
            walked += length;
            const float t = kStep - walked;
            if (t >= 0.0f && t <= length)
                at.push_back(t);
        } else {
            for (float t = kStep - walked; t <= length && at.size() < kMaxMarks; t += kStep)
                at.push_back(t);
            walked = at.empty() ? walked + length : length - at.back();
        }
        if (last && !at.empty())
            at.back() = length;
        for (float t : at) {
            if (marks >= kMaxMarks)
                break;
            addStep(a + t * e, e);
        }
    }
    wave.push_back(position(chain.back()->endIndex));
    return wave;
}

void ThickRegion::BuildGatherWave()
{
    KQ_ASSERT(line != nullptr && line->GetShape() != nullptr);
    if (line == nullptr || line->GetShape() == nullptr)
        return;
    ThickRegionEdgeList sourceEdges;
    ThickRegionVertexList sourcePoints;
    CollectLinePolyline(line, sourceEdges, sourcePoints, false);
    BuildBandOutline(sourceEdges, sourcePoints);
    const std::vector<vec2> wave = LayOutGatherWave(edges, vertices);
    for (ThickRegionEdge* edge : sourceEdges)
        delete edge;
    for (ThickRegionVertex* point : sourcePoints)
        delete point;
    Clear();
    AddStroke(*this, wave);
}

} // namespace Quilvane
