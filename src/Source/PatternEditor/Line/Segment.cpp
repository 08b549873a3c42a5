/*
 * Turns a stretch of a shape's outline, held as outline parameters, into lengths, evenly spaced
 * interior points and positions between boundary places. The stored fStart and fEnd serve outline
 * mode, while in place mode the first and last entries of listPlace give the range, so the two can
 * differ on one segment. Interior points pass from an index to an outline parameter, then to the
 * line's own parameter, then to a position. Parametric lines are intersected with the places'
 * range to give ratios along the line. Several methods assert a precondition and still return a
 * fallback when it fails.
 */
#include "Source/PatternEditor/Line/Segment.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/Segment";

// The line's own parameter at outline parameter u, u held inside the line's
// range (rounding may put a computed parameter a hair outside it).
float ToLineParameter(const Line* line, float u)
{
    const float lo = line->GetOutlineStart();
    const float hi = line->GetOutlineEnd();
    // std::clamp needs its lower bound not to exceed the upper one, hence the min and max: a
    // line's outline start may be greater than its end.
    return line->FromOutlineParameter(std::clamp(u, std::min(lo, hi), std::max(lo, hi)));
}

} // namespace

Segment::Segment() = default;

Segment::Segment(float start, float end, Line* line, bool direction, Shape2D* ownerPattern, Shape2D* shape)
    : fStart(start)
    , fEnd(end)
    , bDirection(direction)
    , line(line)
    , ownerPattern(ownerPattern)
    , shape(shape)
{
    kqAssert(end > start, kSource, __LINE__);
}

Segment::Segment(float start, float end, bool direction, Shape2D* ownerPattern, Shape2D* shape, bool bUsePlaces,
                 bool marker, float density)
    : bDirection(direction)
    , ownerPattern(ownerPattern)
    , shape(shape)
    , bMarked(marker)
{
    kqAssert(end > start, kSource, __LINE__);
    kqAssert(shape != nullptr, kSource, __LINE__);
    if (bUsePlaces) {
        fStart = 0.0f;
        fEnd = 1.0f;
    } else {
        fStart = start;
        fEnd = end;
        // GetLength reads fStart, fEnd and shape, so these must be set before this step. A range
        // of 0.25 to 0.5 on a 400 mm outline is 100 mm long; at density 0.055 that makes 5.5, so 5
        // interior points.
        const double count = std::floor(static_cast<double>(GetLength()) * static_cast<double>(density));
        // A count that does not fit (or is not a number) leaves the segment without interior points.
        uiMeshPointCount = count >= 0.0 && count < 4294967295.0 ? static_cast<uint32_t>(count) : 0;
    }
    if (shape) {
        float local = 0.0f;
        // The middle is used because a parameter at either end may also belong to the adjoining
        // line. It comes from the arguments, not from fStart and fEnd, which place mode has just
        // set to 0 and 1.
        line = shape->GetLineList().FindLineAt((start + end) * 0.5f, local);
    }
}

// The copy starts with an empty place list, so the two segments do not hold the same place
// objects. It belongs to no segment set until one is assigned.
Segment::Segment(const Segment& other)
    : fStart(other.fStart)
    , fEnd(other.fEnd)
    , bDirection(other.bDirection)
    , line(other.line)
    , ownerPattern(other.ownerPattern)
    , shape(other.shape)
{
}

float Segment::GetStart(bool bUsePlaces) const
{
    if (!bUsePlaces)
        return fStart;
    kqAssert(listPlace.size() >= 2, kSource, __LINE__);
    // With a single place, start and end coincide; with none, the stored value stands in.
    return listPlace.empty() ? fStart : listPlace.front()->GetOutlineParam();
}

float Segment::GetEnd(bool bUsePlaces) const
{
    if (!bUsePlaces)
        return fEnd;
    kqAssert(listPlace.size() >= 2, kSource, __LINE__);
    return listPlace.empty() ? fEnd : listPlace.back()->GetOutlineParam();
}

// In place mode the range follows from the places, so there is no stored value to change; move or
// replace the places instead.
void Segment::SetStart(float value, bool bUsePlaces)
{
    if (!bUsePlaces)
        fStart = value;
}

void Segment::SetEnd(float value, bool bUsePlaces)
{
    if (!bUsePlaces)
        fEnd = value;
}

float Segment::GetLength() const
{
    kqAssert(shape != nullptr, kSource, __LINE__);
    if (!shape)
        return 0.0f;
    // This reads the stored range whatever the mode. A segment built in place mode has the range 0
    // to 1 and so reports the length of the whole outline.
    return std::fabs(fEnd - fStart) * shape->GetLineList().GetLength();
}

float Segment::GetSpacing(bool bUsePlaces) const
{
    // n interior points cut the length into n + 1 gaps: 100 mm with 4 points gives 20 mm.
    if (!bUsePlaces)
        return GetLength() / (static_cast<float>(uiMeshPointCount) + 1.0f);
    kqAssert(listPlace.size() >= 2, kSource, __LINE__);
    // Distances are straight lines between places, not lengths along the outline. With fewer than
    // two places the result stays at the largest float.
    float best = std::numeric_limits<float>::max();
    for (size_t i = 1; i < listPlace.size(); ++i)
        best = std::min(best, Vec2Distance(listPlace[i - 1]->GetPosition(), listPlace[i]->GetPosition()));
    return best;
}

float Segment::InteriorOutlineParameter(unsigned int i) const
{
    const float lo = std::min(fStart, fEnd);
    const float hi = std::max(fStart, fEnd);
    // The ends are left out: with 3 points on 0.2 to 0.6, i = 0 gives 0.3 and i = 2 gives 0.5. i
    // must stay below the count, since i equal to the count would land on the end itself.
    return lo + static_cast<float>(i + 1) / (static_cast<float>(uiMeshPointCount) + 1.0f) * (hi - lo);
}

float Segment::GetInteriorPointLocalParameter(unsigned int i) const
{
    kqAssert(uiMeshPointCount != 0 && line != nullptr, kSource, __LINE__);
    if (uiMeshPointCount == 0 || !line)
        return 0.0f;
    // A parameter outside the stretch covered by the line is held at the line's nearer end, so one
    // segment's points are taken from one line only.
    return ToLineParameter(line, InteriorOutlineParameter(i));
}

vec2 Segment::GetInteriorPointPosition(unsigned int i) const
{
    kqAssert(uiMeshPointCount != 0 && line != nullptr, kSource, __LINE__);
    if (uiMeshPointCount == 0 || !line)
        return vec2(0.0f, 0.0f);
    return line->EvaluateAt(ToLineParameter(line, InteriorOutlineParameter(i)));
}

vec2 Segment::EvaluatePlacesAt(float t) const
{
    const UBPOnSegment* lower = nullptr;
    const UBPOnSegment* upper = nullptr;
    // The loop runs on after a hit, so the last bracketing pair wins. At a place shared by two
    // pairs both give the same position, with f = 1 in one and f = 0 in the other.
    for (size_t i = 0; i + 1 < listPlace.size(); ++i) {
        const UBPOnSegment* a = listPlace[i];
        const UBPOnSegment* b = listPlace[i + 1];
        const float p = a->GetOutlineParam();
        const float q = b->GetOutlineParam();
        if ((p <= t && t <= q) || (q <= t && t <= p)) {
            // Ordering the pair by parameter keeps f between 0 and 1 even where the places run
            // downwards. Places at 0.2 and 0.4 with t = 0.25 give f = 0.25.
            lower = p <= q ? a : b;
            upper = p <= q ? b : a;
        }
    }
    kqAssert(lower != nullptr, kSource, __LINE__);
    if (!lower)
        return vec2(0.0f, 0.0f);
    const float lo = lower->GetOutlineParam();
    const float hi = upper->GetOutlineParam();
    const vec2 p0 = lower->GetPosition();
    const vec2 p1 = upper->GetPosition();
    // Two places at one parameter give the lower place.
    const float f = hi > lo ? (t - lo) / (hi - lo) : 0.0f;
    return p0 + (p1 - p0) * f;
}

uint32_t Segment::GetMeshPointIndex(unsigned int i) const
{
    kqAssert(i < arrMeshVertexIndex.size() && fEnd > fStart, kSource, __LINE__);
    // The 0 returned for an index out of range cannot be told from a stored 0, so check the size
    // first where that matters.
    return i < arrMeshVertexIndex.size() ? arrMeshVertexIndex[i] : 0;
}

void Segment::RegisterPlaces()
{
    for (UBPOnSegment* place : listPlace) {
        if (UBP* point = place->GetUBP())
            point->AddPlace(place);
    }
}

bool Segment::HasSamePoints(const Segment& other) const
{
    if (listPlace.size() != other.listPlace.size())
        return false;
    // Places are matched by point and not by order or parameter, so a segment that runs the other
    // way can still match.
    for (const UBPOnSegment* place : listPlace) {
        const UBP* point = place->GetUBP();
        const bool found = std::any_of(other.listPlace.begin(), other.listPlace.end(),
                                       [point](const UBPOnSegment* o) { return o->GetUBP() == point; });
        if (!found)
            return false;
    }
    return true;
}

void Segment::GetLineRanges(const ParametricLine& parametricLine, std::vector<float>& starts,
                            std::vector<float>& ends) const
{
    if (parametricLine.GetShape() != shape)
        return;
    kqAssert(listPlace.size() >= 2, kSource, __LINE__);
    if (listPlace.size() < 2)
        return;
    const float a = listPlace.front()->GetOutlineParam();
    const float b = listPlace.back()->GetOutlineParam();
    const float s = parametricLine.GetStartOutlineParameter(false);
    const float e = parametricLine.GetEndOutlineParameter(false);
    const bool direction = parametricLine.GetDirection();
    // low and high are put in rising outline order whatever the line's direction; the direction
    // comes back in when the ratios are mirrored below.
    const float low = direction ? s : e;
    float high = direction ? e : s;
    // A span over the outline's closing point.
    if (high <= low)
        high += 1.0f;
    const float span = high - low;
    // The second pass moves the span one turn back to reach places just after the outline's start.
    // A line from 0.9 to 0.2 becomes 0.9 to 1.2; against places from 0 to 0.5 the first pass finds
    // nothing, and the second, on -0.1 to 0.2, gives the ratios 1/3 to 1.
    for (int k = 0; k < 2; ++k) {
        const float shift = static_cast<float>(k);
        const float lo = std::max(a, low - shift);
        const float hi = std::min(b, high - shift);
        if (!(lo < hi))
            continue;
        float r0 = (lo - (low - shift)) / span;
        float r1 = (hi - (low - shift)) / span;
        // Ratios count from the line's own start, so a line against the outline's direction has
        // them mirrored and swapped: 0 to 0.25 becomes 0.75 to 1.
        if (!direction) {
            const float t = 1.0f - r0;
            r0 = 1.0f - r1;
            r1 = t;
        }
        starts.push_back(std::max(r0, 0.0f));
        ends.push_back(std::min(r1, 1.0f));
    }
}

bool Segment::FindLineRange(const ParametricLine& parametricLine, float ratio, float& start, float& end) const
{
    // Ratios this close below a range's end belong to the next range.
    constexpr float kTolerance = 0.00001f;
    std::vector<float> starts;
    std::vector<float> ends;
    GetLineRanges(parametricLine, starts, ends);
    for (size_t i = 0; i < starts.size(); ++i) {
        // With neighbouring ranges 0 to 0.5 and 0.5 to 1, the ratio 0.499995 falls in the second.
        // Since ends are capped at 1, a ratio of 1 is in no range.
        if (starts[i] - kTolerance <= ratio && ratio < ends[i] - kTolerance) {
            start = starts[i];
            end = ends[i];
            return true;
        }
    }
    start = -1.0f;
    end = -1.0f;
    return false;
}

// Only this segment's own pointers are cleared; the line's links and the set's membership are not
// touched here.
void Segment::Reset()
{
    fStart = 0.0f;
    fEnd = 1.0f;
    bDirection = true;
    line = nullptr;
    segmentSet = nullptr;
    ownerPattern = nullptr;
    shape = nullptr;
    uiMeshPointCount = 0;
    arrMeshVertexIndex.clear();
    listPlace.Clear(true);
    bMarked = false;
}

void Segment::CollectSharedEndPoints(const Segment& a, const Segment& b, bool sameShapeOnly, std::vector<UBP*>& out)
{
    if (a.listPlace.empty() || b.listPlace.empty() || (sameShapeOnly && a.shape != b.shape))
        return;
    UBP* const endsA[2] = {a.listPlace.front()->GetUBP(), a.listPlace.back()->GetUBP()};
    UBP* const endsB[2] = {b.listPlace.front()->GetUBP(), b.listPlace.back()->GetUBP()};
    for (UBP* point : endsA) {
        const bool shared = point == endsB[0] || point == endsB[1];
        // Results are appended, and the search also covers what out already held, so one vector
        // can gather points over several calls without repeats.
        if (shared && std::find(out.begin(), out.end(), point) == out.end())
            out.push_back(point);
    }
}

bool SegmentList::ContainsAll(const SegmentList& other) const
{
    for (Segment* segment : other) {
        if (std::find(begin(), end(), segment) == end())
            return false;
    }
    return true;
}

} // namespace Quilvane
