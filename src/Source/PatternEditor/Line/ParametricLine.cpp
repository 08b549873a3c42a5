/*
 * Describes a run along a shape's outline by a start and an end, each a line with a ratio on it,
 * and a direction of travel. Queries turn the ends into outline parameters from 0 to 1 through
 * GetEnds, either live from the lines or from a separately stored pair, and wrap across the seam
 * where 1 meets 0. IsValid and IsWholeLoop settle what meeting ends mean before GetCoveredFraction
 * measures the run. Initialize, Set and the end moves finish with NormalizeEnds, which gives each
 * end a single form.
 */
#include "Source/PatternEditor/Line/ParametricLine.h"

#include <algorithm>
#include <cmath>

#include <QtGlobal>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/ParametricLine";

using LineDetail::ChildShapeAt;
using LineDetail::Clamp01;
using LineDetail::IndexAmongChildShapes;

} // namespace

ParametricLine::ParametricLine()
{
    Reset();
}

ParametricLine::~ParametricLine()
{
    // The partner is unlinked only if it still points back here, since it may have been paired
    // with another element meanwhile. Without this step it would keep a pointer to a destroyed
    // line.
    Symmetry* partner = GetPartner();
    if (partner && partner->GetPartner() == this)
        partner->SetPartnerPointer(nullptr);
    SetPartnerPointer(nullptr);
}

// --- Element overrides. ---

bool ParametricLine::IsSelected() const
{
    return iSelectedPart != 0;
}

void ParametricLine::Select()
{
    Element::Select();
    iSelectedPart = 3;
}

bool ParametricLine::SelectUnlessLinkedSelected()
{
    const bool linked = Element::SelectUnlessLinkedSelected();
    // The base version is asked on purpose: this class's IsSelected reads iSelectedPart, which is
    // only now being brought into line with the base state.
    if (Element::IsSelected())
        iSelectedPart = 3;
    return linked;
}

void ParametricLine::Deselect()
{
    Element::Deselect();
    iSelectedPart = 0;
}

void ParametricLine::DeselectPartial()
{
    Element::DeselectPartial();
    iSelectedPart = 0;
}

void ParametricLine::CollectSelectionStates(std::vector<SelectedElement>& /*out*/) {}

// --- Accessors. ---

const LineList* ParametricLine::GetOutline() const
{
    return pShape ? &pShape->GetLineList() : nullptr;
}

bool ParametricLine::IsOutlineClosed() const
{
    return pShape && pShape->GetLineList().IsClosed();
}

int ParametricLine::GetStartLineIndex() const
{
    if (!pShape || !pStartLine)
        return -1;
    const unsigned int i = pShape->GetLineList().IndexOf(pStartLine);
    return i == 0xFFFFFFFFu ? -1 : static_cast<int>(i);
}

int ParametricLine::GetEndLineIndex() const
{
    if (!pShape || !pEndLine)
        return -1;
    const unsigned int i = pShape->GetLineList().IndexOf(pEndLine);
    return i == 0xFFFFFFFFu ? -1 : static_cast<int>(i);
}

Shape2D* ParametricLine::GetPattern() const
{
    return pShape ? pShape->GetOwnerPattern() : nullptr;
}

vec2 ParametricLine::GetStartPosition() const
{
    return pStartLine ? pStartLine->EvaluateAt(fRatioStart) : vec2(0, 0);
}
vec2 ParametricLine::GetEndPosition() const
{
    return pEndLine ? pEndLine->EvaluateAt(fRatioEnd) : vec2(0, 0);
}

vec2 ParametricLine::EvaluateOutlineAt(float u) const
{
    return pShape ? pShape->GetLineList().EvaluateAt(u) : vec2(0.0f, 0.0f);
}

// --- Span queries. ---

float ParametricLine::GetStartOutlineParameter(bool stored) const
{
    // The live value is computed from the line and its ratio at each call. A missing line gives 0,
    // which is also a real parameter, so 0 alone does not show that an end is absent.
    if (stored)
        return fStartOutlineRatio;
    return pStartLine ? pStartLine->ToOutlineParameter(fRatioStart) : 0.0f;
}

float ParametricLine::GetEndOutlineParameter(bool stored) const
{
    if (stored)
        return fEndOutlineRatio;
    return pEndLine ? pEndLine->ToOutlineParameter(fRatioEnd) : 0.0f;
}

void ParametricLine::GetEnds(bool stored, float& s, float& e) const
{
    s = GetStartOutlineParameter(stored);
    e = GetEndOutlineParameter(stored);
}

float ParametricLine::GetCyclicSpan(float s, float e, bool direction)
{
    float d = direction ? e - s : s - e;
    if (d < 0.0f)
        d += 1.0f;
    kqAssert(d >= 0.0f && d <= 1.0f, kSource, __LINE__);
    return Clamp01(d);
}

bool ParametricLine::IsValid(bool stored) const
{
    // Meeting ends count as a run only while bFullLoopOnMeet is set. On a closed outline 0 and 1
    // are the same point, so that pair is treated as meeting too. On an open outline equal ends
    // are refused whatever the flag says.
    if (!pShape || !GetPattern() || !pStartLine || !pEndLine)
        return false;
    float s = 0.0f;
    float e = 0.0f;
    GetEnds(stored, s, e);
    if (s == e && !bFullLoopOnMeet)
        return false;
    if (IsOutlineClosed()) {
        const bool ends = (s == 0.0f && e == 1.0f) || (s == 1.0f && e == 0.0f);
        return !(ends && !bFullLoopOnMeet);
    }
    return s != e;
}

bool ParametricLine::IsWholeLoop(bool stored) const
{
    if (!IsOutlineClosed())
        return false;
    float s = 0.0f;
    float e = 0.0f;
    GetEnds(stored, s, e);
    if (s == e || (s == 0.0f && e == 1.0f) || (s == 1.0f && e == 0.0f))
        return bFullLoopOnMeet;
    return false;
}

float ParametricLine::GetCoveredFraction(bool stored) const
{
    // The whole loop is tested before the span because GetCyclicSpan gives 0 for equal ends, and
    // also for 1 to 0 forward, where the run really covers everything.
    if (!IsValid(stored))
        return 0.0f;
    if (IsWholeLoop(stored))
        return 1.0f;
    float s = 0.0f;
    float e = 0.0f;
    GetEnds(stored, s, e);
    return GetCyclicSpan(s, e, bDirection);
}

float ParametricLine::GetLength(bool stored) const
{
    if (!pShape)
        return 0.0f;
    const LineList& outline = pShape->GetLineList();
    // Stored parameters go with GetSegmentLength and live ones with GetLength; a covered fraction
    // of 0.25 on a length of 800 gives 200.
    return GetCoveredFraction(stored) * (stored ? outline.GetSegmentLength() : outline.GetLength());
}

float ParametricLine::GetWorldLength() const
{
    if (!pShape)
        return 0.0f;
    return GetCoveredFraction(false) * pShape->GetLineList().TotalLength(pShape->GetWorldMatrix());
}

float ParametricLine::GetOutlineParameterAtFraction(float f, bool stored) const
{
    float s = 0.0f;
    float e = 0.0f;
    GetEnds(stored, s, e);
    // Fractions within 0.001 of 0 or 1 return the end itself, so rounding and wrapping cannot
    // carry it to the other side of the seam. Otherwise, forward from 0.8 to 0.2, the covered part
    // is 0.4 and f = 0.75 gives 1.1, wrapped to 0.1.
    if (std::fabs(f) < 0.001f)
        return s;
    if (std::fabs(f - 1.0f) < 0.001f)
        return e;
    const float c = GetCoveredFraction(stored);
    float u = bDirection ? s + c * f : s - c * f;
    if (u < 0.0f)
        u += 1.0f;
    if (u > 1.0f)
        u -= 1.0f;
    return u;
}

float ParametricLine::GetFractionOfOutlineParameter(float u) const
{
    float s = 0.0f;
    float e = 0.0f;
    GetEnds(false, s, e);
    // Inverse of GetOutlineParameterAtFraction for live ends: forward from 0.8 to 0.2, u = 0.1
    // gives 0.3 / 0.4 = 0.75. A span of 0 is taken as the full outline, which also avoids dividing
    // by zero. A parameter past the end of the run clamps to 1.
    float span = bDirection ? e - s : s - e;
    float d = bDirection ? u - s : s - u;
    if (span < 0.0f)
        span += 1.0f;
    if (d < 0.0f)
        d += 1.0f;
    if (span == 0.0f)
        span = 1.0f;
    return Clamp01(d / span);
}

vec2 ParametricLine::GetPositionAtFraction(float f) const
{
    return EvaluateOutlineAt(GetOutlineParameterAtFraction(f, false));
}

bool ParametricLine::FindLineAtFraction(float f, Line*& line, float& t) const
{
    line = nullptr;
    t = 0.0f;
    kqAssert(f >= 0.0f && f <= 1.0f, kSource, __LINE__);
    if (!pShape)
        return false;
    f = Clamp01(f);
    float s = 0.0f;
    float e = 0.0f;
    GetEnds(false, s, e);
    // The span is worked out here without IsValid, so meeting ends are walked as a full loop
    // whatever bFullLoopOnMeet says.
    float span = bDirection ? e - s : s - e;
    if (span < 0.0f)
        span += 1.0f;
    if (span == 0.0f)
        span = 1.0f;
    float u = bDirection ? s + span * f : s - span * f;
    if (u < 0.0f)
        u += 1.0f;
    else if (u > 1.0f)
        u -= 1.0f;
    line = pShape->GetLineList().FindLineAt(u, t);
    return line != nullptr;
}

bool ParametricLine::FindLineAtOutlineDistance(float anchor, float sign, float d, Line*& line, float& t) const
{
    line = nullptr;
    t = 0.0f;
    if (!pShape)
        return false;
    const float total = pShape->GetLineList().TotalLength(pShape->GetLocalMatrix());
    // Written so that a NaN length fails as well as zero and infinity; the division below needs a
    // positive finite total.
    if (!(total > 0.0f) || !std::isfinite(total))
        return false;
    // Taking off the floor wraps several laps at once and in either direction. With anchor 0.9,
    // sign +1, d = 300 and a total of 1000, 1.2 becomes 0.2; a value of −0.2 would become 0.8.
    float u = anchor + sign * (d / total);
    u -= std::floor(u);
    line = pShape->GetLineList().FindLineAt(u, t);
    return line != nullptr;
}

bool ParametricLine::FindLineAtDistanceFromStart(float d, Line*& line, float& t) const
{
    // Inward from the start runs along the line's direction.
    return FindLineAtOutlineDistance(GetStartOutlineParameter(false), bDirection ? 1.0f : -1.0f, d, line, t);
}

bool ParametricLine::FindLineAtDistanceFromEnd(float d, Line*& line, float& t) const
{
    // Inward from the end runs against the line's direction, hence the sign opposite to that of
    // FindLineAtDistanceFromStart.
    return FindLineAtOutlineDistance(GetEndOutlineParameter(false), bDirection ? -1.0f : 1.0f, d, line, t);
}

vec2 ParametricLine::GetTangentAtFraction(float f) const
{
    if (!pShape || pShape->GetLineList().empty())
        return vec2(0.0f, 0.0f);
    const float covered = GetCoveredFraction(false) * pShape->GetLineList().GetLength();
    if (!(covered >= 1e-5f))
        return vec2(0.0f, 0.0f);
    // The share of the run that 0.1 length units make up: a covered length of 50 gives 0.002. The
    // check above keeps the divisor away from zero and turns NaN away.
    const float c = 0.1f / covered;
    const Line* line = nullptr;
    float t = 0.0f;
    if (f < c) {
        line = pStartLine;
        t = 0.0f;
    } else if (f + c >= 1.0f) {
        line = pEndLine;
        t = 1.0f;
    } else {
        line = pShape->GetLineList().FindLineAt(GetOutlineParameterAtFraction(f, false), t);
    }
    if (!line)
        return vec2(0.0f, 0.0f);
    vec2 tangent = line->GetTangentAt(t);
    Vec2Normalize(tangent);
    return tangent;
}

bool ParametricLine::ContainsParameterOnce(float u, bool inclusive, float s, float e) const
{
    // A forward run with s above e crosses the seam and so consists of two pieces: from 0.8 to 0.2
    // it holds 0.9 and 0.1 but not 0.5. Backward, the crossing case is e above s. With s equal to
    // e only that one point can match, and only when inclusive.
    if (bDirection) {
        if (s > e)
            return inclusive ? (u >= s || u <= e) : (u > s || u < e);
        return inclusive ? (s <= u && u <= e) : (s < u && u < e);
    }
    if (e > s)
        return inclusive ? (u >= e || u <= s) : (u > e || u < s);
    return inclusive ? (e <= u && u <= s) : (e < u && u < s);
}

bool ParametricLine::ContainsOutlineParameter(float u, bool inclusive, bool stored) const
{
    // A whole loop may have equal ends, which ContainsParameterOnce would reduce to a single
    // point, so it is answered first.
    if (IsWholeLoop(stored))
        return true;
    float s = 0.0f;
    float e = 0.0f;
    GetEnds(stored, s, e);
    if (ContainsParameterOnce(u, inclusive, s, e))
        return true;
    // Only the inclusive test tries the other name of the seam. A forward run from 0.7 to 1 then
    // also holds u = 0, while the strict test leaves its ends out under either name.
    if (!inclusive || !IsOutlineClosed())
        return false;
    // The two ends of the parameter range are one point of a closed outline.
    if (u == 1.0f)
        return ContainsParameterOnce(0.0f, true, s, e);
    if (u == 0.0f)
        return ContainsParameterOnce(1.0f, true, s, e);
    return false;
}

bool ParametricLine::ContainsRange(float a, float b, bool stored) const
{
    // The middle is sampled because both ends can lie in a run that skips what is between them:
    // forward from 0.8 to 0.3 holds 0.1 and 0.9 but not 0.5.
    for (float x : {a, b, (a + b) / 2.0f}) {
        if (!ContainsOutlineParameter(x, true, stored))
            return false;
    }
    return true;
}

bool ParametricLine::Overlaps(const ParametricLine* other, bool stored) const
{
    if (!other || !IsValid(stored) || !other->IsValid(stored) || pShape != other->pShape)
        return false;
    // Samples are tested strictly, so runs that only touch, such as 0.2 to 0.4 and 0.4 to 0.6, do
    // not overlap. The middle sample finds two identical runs, whose ends are never strictly
    // inside each other. The second loop is needed when this run lies within the other.
    for (float x : {other->GetStartOutlineParameter(stored), other->GetEndOutlineParameter(stored),
                    other->GetOutlineParameterAtFraction(0.5f, stored)}) {
        if (ContainsOutlineParameter(x, false, stored))
            return true;
    }
    for (float x : {GetStartOutlineParameter(stored), GetEndOutlineParameter(stored),
                    GetOutlineParameterAtFraction(0.5f, stored)}) {
        if (other->ContainsOutlineParameter(x, false, stored))
            return true;
    }
    return false;
}

bool ParametricLine::OverlapsLine(const Shape2D* shape, const Line* line) const
{
    if (!line || !IsValid(false) || pShape != shape)
        return false;
    const float a = line->GetOutlineStart();
    const float b = line->GetOutlineEnd();
    for (float x : {a, b, (a + b) / 2.0f}) {
        if (ContainsOutlineParameter(x, false, false))
            return true;
    }
    // Finds a run shorter than the line: one from 0.31 to 0.33 holds none of the samples of a line
    // from 0.25 to 0.5, but its start lies inside that line.
    for (float x :
         {GetStartOutlineParameter(false), GetEndOutlineParameter(false), GetOutlineParameterAtFraction(0.5f, false)}) {
        if (a < x && x < b)
            return true;
    }
    return false;
}

bool ParametricLine::CoversLine(const Line* line) const
{
    kqAssert(pShape != nullptr, kSource, __LINE__);
    if (!pShape || !line)
        return false;
    LineList& outline = pShape->GetLineList();
    const unsigned int target = outline.IndexOf(const_cast<Line*>(line));
    if (target == 0xFFFFFFFFu)
        return false;
    outline.UpdateLineIndices();
    const int start = GetStartLineIndex();
    const int end = GetEndLineIndex();
    if (start < 0 || end < 0)
        return false;
    const int n = static_cast<int>(outline.size());
    // Walks line indices in the run's direction, with the target tested before the stop so that
    // the end line counts. With 4 lines, start 3 and end 1 forward, the walk is 3, 0, 1. The
    // ratios are not looked at, so a partly covered line counts, and the step limit bounds the
    // loop.
    int i = start;
    for (int steps = 0; steps <= n; ++steps) {
        if (i == static_cast<int>(target))
            return true;
        if (i == end)
            return false;
        i = bDirection ? (i + 1) % n : (i + n - 1) % n;
    }
    return false;
}

int ParametricLine::HitTestEnds(const vec2& p, float u, float radius, bool stored) const
{
    if (!pShape)
        return 0;
    const mat3 world = pShape->GetWorldMatrix();
    // The ends are tested before the run, which contains them; otherwise a hit on an end would be
    // reported as 3. If both ends are in reach, the start wins.
    if (Vec2Distance(p, LineDetail::Map2D(world, GetStartPosition())) < radius)
        return 1;
    if (Vec2Distance(p, LineDetail::Map2D(world, GetEndPosition())) < radius)
        return 2;
    if (ContainsOutlineParameter(u, true, stored))
        return 3;
    return 0;
}

bool ParametricLine::IsInsideRect(const vec2& minimum, const vec2& maximum) const
{
    if (!pShape)
        return false;
    const mat3 world = pShape->GetWorldMatrix();
    // Only the two ends are tested, so a run that bulges out of the rectangle between them still
    // passes.
    for (const vec2& p : {LineDetail::Map2D(world, GetStartPosition()), LineDetail::Map2D(world, GetEndPosition())}) {
        if (p.x < minimum.x || p.x > maximum.x || p.y < minimum.y || p.y > maximum.y)
            return false;
    }
    return true;
}

bool ParametricLine::IsNearEnd(bool atStart, float u, float tolerance) const
{
    if (!pShape)
        return false;
    const float end = atStart ? GetStartOutlineParameter(false) : GetEndOutlineParameter(false);
    return pShape->GetLineList().SignedParameterDifference(end, u) <= tolerance;
}

void ParametricLine::GetEndParametersOnLine(Line* line, std::vector<float>& starts, std::vector<float>& ends) const
{
    kqAssert(line != nullptr, kSource, __LINE__);
    if (!line)
        return;
    std::vector<Line*> linked;
    GetLinkedPrimitives<Line>(line, true, true, linked);
    kqAssert(!linked.empty(), kSource, __LINE__);
    const float s = GetStartOutlineParameter(false);
    const float e = GetEndOutlineParameter(false);
    for (Line* candidate : linked) {
        // The first linked line that carries an end decides. One value goes to each list, so the
        // two stay parallel, with −1, which no outline parameter takes, for an end on a different
        // line.
        if (candidate == pStartLine) {
            starts.push_back(s);
            ends.push_back(pEndLine == pStartLine ? e : -1.0f);
            return;
        }
        if (candidate == pEndLine) {
            starts.push_back(-1.0f);
            ends.push_back(e);
            return;
        }
    }
    kqAssert(false, kSource, __LINE__);
}

// --- Edits. ---

void ParametricLine::InvalidateGroup()
{
    if (pSeamLinePairGroup)
        pSeamLinePairGroup->InvalidatePairs();
}

void ParametricLine::Reset()
{
    // The ratios and bDirection are not touched, so they must be set before the line is used
    // again. The group pointer is dropped without the group being told.
    pShape = nullptr;
    pStartLine = nullptr;
    pEndLine = nullptr;
    iSelectedPart = 0;
    bFullLoopOnMeet = true;
    fStartOutlineRatio = 0.0f;
    fEndOutlineRatio = 0.0f;
    pSeamLinePairGroup = nullptr;
    SetName(QStringLiteral("ParamLine_%1").arg(GetID()));
}

void ParametricLine::Initialize(Shape2D* shape, Line* start, Line* end, float tStart, float tEnd, bool direction)
{
    // Reset drops the group here, so there is none left to invalidate; Set keeps the group and
    // tells it of the change.
    Reset();
    pShape = shape;
    pStartLine = start;
    pEndLine = end;
    fRatioStart = tStart;
    fRatioEnd = tEnd;
    bDirection = direction;
    NormalizeEnds();
}

void ParametricLine::Set(Shape2D* shape, Line* start, Line* end, float tStart, float tEnd, bool direction,
                         bool withTwin)
{
    pShape = shape;
    pStartLine = start;
    pEndLine = end;
    fRatioStart = tStart;
    fRatioEnd = tEnd;
    bDirection = direction;
    NormalizeEnds();
    InvalidateGroup();
    if (!withTwin)
        return;
    auto* twin = dynamic_cast<ParametricLine*>(GetPartner());
    if (!twin)
        return;
    Shape2D* twinShape = shape ? GetSymmetryTwin<Shape2D>(shape, false) : nullptr;
    Line* twinStart = start ? GetSymmetryTwin<Line>(start, false) : nullptr;
    Line* twinEnd = end ? GetSymmetryTwin<Line>(end, false) : nullptr;
    // This line has already changed by now; if a twin shape or line is missing, only the twin
    // stays as it was.
    kqAssert(twinShape && twinStart && twinEnd, kSource, __LINE__);
    if (!twinShape || !twinStart || !twinEnd)
        return;
    // Passing false stops the twin from setting this line in turn, which would recurse without
    // end.
    twin->Set(twinShape, twinStart, twinEnd, tStart, tEnd, direction, false);
}

void ParametricLine::CopyFrom(const ParametricLine& source, bool withTwin)
{
    // Only the placement is copied; the source's group, stored parameters and bFullLoopOnMeet are
    // not.
    Set(source.pShape, source.pStartLine, source.pEndLine, source.fRatioStart, source.fRatioEnd, source.bDirection,
        withTwin);
}

// This setter and the next four write one field and invalidate the group without NormalizeEnds, so
// an end keeps the exact line and ratio it was given.
void ParametricLine::SetShape(Shape2D* shape)
{
    pShape = shape;
    InvalidateGroup();
}

void ParametricLine::SetStartLine(Line* line)
{
    pStartLine = line;
    InvalidateGroup();
}

void ParametricLine::SetEndLine(Line* line)
{
    pEndLine = line;
    InvalidateGroup();
}

void ParametricLine::SetStartRatio(float t)
{
    fRatioStart = t;
    InvalidateGroup();
}

void ParametricLine::SetEndRatio(float t)
{
    fRatioEnd = t;
    InvalidateGroup();
}

void ParametricLine::SetStartOutlineRatio(float x)
{
    // On a closed outline the seam gets the name that suits the direction: a forward run starts at
    // 0 and ends at 1, a backward one the reverse. Storing 0 for both ends of a forward run thus
    // gives 0 to 1. Shape and direction have to be set beforehand, as both are read here.
    if (IsOutlineClosed() && x == 1.0f && bDirection)
        x = 0.0f;
    else if (IsOutlineClosed() && x == 0.0f && !bDirection)
        x = 1.0f;
    fStartOutlineRatio = x;
}

void ParametricLine::SetEndOutlineRatio(float x)
{
    if (IsOutlineClosed() && x == 0.0f && bDirection)
        x = 1.0f;
    else if (IsOutlineClosed() && x == 1.0f && !bDirection)
        x = 0.0f;
    fEndOutlineRatio = x;
}

void ParametricLine::SetEndPoint(bool atStart, Line* line, float t)
{
    // A real move of the end lets meeting ends mean a full loop again. Positions are compared, not
    // lines, so naming the same point from a neighbouring line is no move. This comes before the
    // assignment because GetStartPosition and GetEndPosition read the old end.
    if (!bFullLoopOnMeet && line) {
        const vec2 current = atStart ? GetStartPosition() : GetEndPosition();
        const vec2 moved = line->EvaluateAt(t);
        if (moved.x != current.x || moved.y != current.y)
            bFullLoopOnMeet = true;
    }
    if (atStart) {
        pStartLine = line;
        fRatioStart = t;
    } else {
        pEndLine = line;
        fRatioEnd = t;
    }
    NormalizeEnds();
}

void ParametricLine::MoveEnds(bool moveStart, bool moveEnd, float delta, bool withTwin)
{
    if (!pShape)
        return;
    const LineList& outline = pShape->GetLineList();
    const bool closed = outline.IsClosed();
    auto* twin = withTwin ? dynamic_cast<ParametricLine*>(GetPartner()) : nullptr;
    auto move = [&](bool start) {
        // A closed outline wraps, so 0.95 + 0.1 becomes 0.05, while an open one stops at 1. Only
        // one lap is taken off or added, so delta must stay within one full outline.
        float u = (start ? GetStartOutlineParameter(false) : GetEndOutlineParameter(false)) + delta;
        if (u >= 1.0f)
            u = closed ? u - 1.0f : 1.0f;
        if (u < 0.0f)
            u = closed ? u + 1.0f : 0.0f;
        float t = 0.0f;
        Line* line = outline.FindLineAt(u, t);
        if (!line)
            return;
        (start ? pStartLine : pEndLine) = line;
        (start ? fRatioStart : fRatioEnd) = t;
        if (!twin)
            return;
        Line* twinLine = GetSymmetryTwin<Line>(line, false);
        kqAssert(twinLine != nullptr, kSource, __LINE__);
        if (!twinLine)
            return;
        (start ? twin->pStartLine : twin->pEndLine) = twinLine;
        (start ? twin->fRatioStart : twin->fRatioEnd) = t;
        twin->InvalidateGroup();
    };
    if (moveStart)
        move(true);
    if (moveEnd)
        move(false);
    // The twin's fields were written directly above, so it needs its own pass as well.
    NormalizeEnds();
    if (twin)
        twin->NormalizeEnds();
}

void ParametricLine::NormalizeEnds()
{
    if (!pShape)
        return;
    // Ratios are snapped first because the tests below compare with exactly 0 and 1.
    auto snap = [](float& t) {
        if (std::fabs(t) < 0.001f)
            t = 0.0f;
        else if (std::fabs(t - 1.0f) < 0.001f)
            t = 1.0f;
    };
    snap(fRatioStart);
    snap(fRatioEnd);
    const LineList& outline = pShape->GetLineList();
    const int n = static_cast<int>(outline.size());
    if (n == 0)
        return;
    const bool open = !outline.IsClosed();
    const int i = GetStartLineIndex();
    if (i >= 0) {
        if (fRatioStart == 1.0f && bDirection && !(open && i == n - 1)) {
            pStartLine = outline[static_cast<size_t>((i + 1) % n)];
            fRatioStart = 0.0f;
        } else if (fRatioStart == 0.0f && !bDirection && !(open && i == 0)) {
            pStartLine = outline[static_cast<size_t>((n - 1 + i) % n)];
            fRatioStart = 1.0f;
        }
    }
    const int j = GetEndLineIndex();
    if (j >= 0) {
        if (fRatioEnd == 0.0f && bDirection && !(open && j == 0)) {
            pEndLine = outline[static_cast<size_t>((n - 1 + j) % n)];
            fRatioEnd = 1.0f;
        } else if (fRatioEnd == 1.0f && !bDirection && !(open && j == n - 1)) {
            pEndLine = outline[static_cast<size_t>((j + 1) % n)];
            fRatioEnd = 0.0f;
        }
    }
}

void ParametricLine::Reverse(bool withTwin)
{
    // Swapping the ends together with the direction keeps the covered part: 0.8 to 0.2 forward and
    // 0.2 to 0.8 backward both cover 0.4. Normalised ends stay normalised, since a forward start
    // at ratio 0 is a valid backward end at ratio 0.
    std::swap(pStartLine, pEndLine);
    std::swap(fRatioStart, fRatioEnd);
    bDirection = !bDirection;
    if (!withTwin)
        return;
    if (auto* twin = dynamic_cast<ParametricLine*>(GetPartner()))
        twin->Reverse(false);
}

bool ParametricLine::MirrorFrom(const ParametricLine& source)
{
    kqAssert(source.pShape != nullptr, kSource, __LINE__);
    if (!source.pShape)
        return false;
    Shape2D* twinShape = GetSymmetryTwin<Shape2D>(source.pShape, false);
    if (!twinShape)
        return false;
    // All twins are looked up before a field is written, so a false return leaves this line
    // unchanged.
    Line* twinStart = source.pStartLine ? GetSymmetryTwin<Line>(source.pStartLine, false) : nullptr;
    Line* twinEnd = source.pEndLine ? GetSymmetryTwin<Line>(source.pEndLine, false) : nullptr;
    kqAssert(twinStart && twinEnd, kSource, __LINE__);
    if (!twinStart || !twinEnd)
        return false;
    pShape = twinShape;
    pStartLine = twinStart;
    pEndLine = twinEnd;
    fRatioStart = source.fRatioStart;
    fRatioEnd = source.fRatioEnd;
    bDirection = source.bDirection;
    NormalizeEnds();
    InvalidateGroup();
    return true;
}

void ParametricLine::SetDirectionLinked(ParametricLine* line, bool direction, bool withSymmetry)
{
    std::vector<ParametricLine*> linked;
    if (!line)
        return;
    // Only the direction of the linked lines changes, not their ends, so on a closed outline each
    // covers the other part: 0.2 to 0.5 covers 0.3 forward and 0.7 backward. Reverse is the call
    // that keeps the covered part.
    GetInstanceTwins<ParametricLine>(line, linked);
    if (withSymmetry) {
        if (ParametricLine* twin = GetSymmetryTwin<ParametricLine>(line, true)) {
            std::vector<ParametricLine*> twinRing;
            GetInstanceTwins<ParametricLine>(twin, twinRing);
            for (ParametricLine* member : twinRing) {
                if (std::find(linked.begin(), linked.end(), member) == linked.end())
                    linked.push_back(member);
            }
        }
    }
    kqAssert(linked.front() == line, kSource, __LINE__);
    for (ParametricLine* member : linked)
        member->bDirection = direction;
}

void ParametricLine::SelectLines(const std::vector<ParametricLine*>& lines, bool toggle, bool clearFirst)
{
    if (!toggle) {
        bool anyUnselected = false;
        for (const ParametricLine* line : lines)
            anyUnselected = anyUnselected || (line && !line->IsSelected());
        // If the given lines are all selected already and clearFirst is off, the rest of the
        // selection survives. The clearing has to come before the loop, or it would drop the lines
        // just selected.
        if (clearFirst || anyUnselected)
            Library::GetInstance()->ClearSelection();
    }
    for (ParametricLine* line : lines) {
        if (!line)
            continue;
        if (toggle && line->IsSelected())
            line->Deselect();
        else
            line->iSelectedPart = 3;
    }
}

// Places this line on the copy of source's shape: the same line indices,
// ratios and direction. False when the copy lacks those lines.
bool ParametricLine::TakeLinesOf(Shape2D* newShape, const ParametricLine& source)
{
    // The source's line pointers belong to the old shape, so they are carried over by index; this
    // relies on the copy holding its lines in the same order. An index of −1 is refused before
    // this line is changed.
    const int start = source.GetStartLineIndex();
    const int end = source.GetEndLineIndex();
    const int count = static_cast<int>(newShape->GetLineList().size());
    kqAssert(start >= 0 && start < count && end >= 0 && end < count, kSource, __LINE__);
    if (start < 0 || start >= count || end < 0 || end >= count)
        return false;
    pShape = newShape;
    pStartLine = newShape->GetLineList()[static_cast<size_t>(start)];
    pEndLine = newShape->GetLineList()[static_cast<size_t>(end)];
    fRatioStart = source.fRatioStart;
    fRatioEnd = source.fRatioEnd;
    bDirection = source.bDirection;
    return true;
}

bool ParametricLine::AssignFromCopiedShapes(const std::vector<Shape2D*>& oldShapes, const ParametricLine& source,
                                            const std::vector<Shape2D*>& newShapes)
{
    // Because this line is cleared first, source must be another object, and a false return leaves
    // the line empty.
    Reset();
    const auto it = std::find(oldShapes.begin(), oldShapes.end(), source.pShape);
    if (it == oldShapes.end())
        return false;
    // The two lists are parallel: the copy of a shape stands at the same position as the shape
    // itself.
    const size_t position = static_cast<size_t>(it - oldShapes.begin());
    Shape2D* newShape = position < newShapes.size() ? newShapes[position] : nullptr;
    kqAssert(newShape != nullptr, kSource, __LINE__);
    if (!newShape)
        return false;
    for (Shape2D* shape : oldShapes) {
        if (shape)
            shape->UpdateIndices();
    }
    return TakeLinesOf(newShape, source);
}

bool ParametricLine::AssignFromCopiedPatterns(const PatternList& oldPatterns, const ParametricLine& source,
                                              const PatternList& newPatterns)
{
    Reset();
    Shape2D* sourceShape = source.pShape;
    Shape2D* sourcePattern = source.GetPattern();
    const int position = oldPatterns.IndexOf(sourcePattern);
    if (position < 0 || static_cast<size_t>(position) >= newPatterns.size())
        return false;
    Shape2D* newPattern = newPatterns[static_cast<size_t>(position)];
    Shape2D* newShape = newPattern;
    // The run may lie on the pattern itself or on one of its child shapes. A child is found again
    // by its position among the children, so the copy must hold them in the same order.
    if (sourceShape != sourcePattern) {
        const int child = IndexAmongChildShapes(sourcePattern, sourceShape);
        newShape = child >= 0 ? ChildShapeAt(newPattern, child) : nullptr;
    }
    kqAssert(newShape != nullptr, kSource, __LINE__);
    if (!newShape)
        return false;
    return TakeLinesOf(newShape, source);
}

bool ParametricLine::PlaceOnShape(Shape2D* target, const ParametricLine* source, float from, float to,
                                  bool patternOrientation, bool sameOwner)
{
    if (!target || !source || !source->pShape || target->GetLineList().empty())
        return false;
    const Shape2D* sourceShape = source->pShape;
    // Takes source points to world space and then into the target's own frame. The search below
    // probes slightly inside both ends to choose the lines, because at a corner the end itself is
    // equally near to two. Source must be another object, since every try overwrites this line.
    const mat3 m = Mat3Multiply(target->GetInverseWorldMatrix(), sourceShape->GetWorldMatrix());
    const float sourceLength = source->GetCoveredFraction(false) * sourceShape->GetLineList().GetLength();
    if (!(sourceLength > 0.0f))
        return false;
    const float wanted = (to - from) * sourceLength;
    auto at = [&](float f) {
        return LineDetail::Map2D(
            m, sourceShape->GetLineList().EvaluateAt(source->GetOutlineParameterAtFraction(f, false)));
    };
    const vec2 pf = at(from);
    const vec2 pt = at(to);
    bool direction = source->bDirection;
    // Only with sameOwner and a target of type 15 can the direction turn round, which happens when
    // d is false. For a hole d is the negation of its own world orientation, otherwise it is the
    // caller's patternOrientation.
    if (sameOwner && target->GetType() == 15) {
        const bool d = sourceShape->IsHole() ? !sourceShape->IsOutlineOrientedWorld() : patternOrientation;
        direction = d ? source->bDirection : !source->bDirection;
    }
    const LineList& outline = target->GetLineList();
    for (int i = 1; i <= 9; ++i) {
        // The probes move in by 0.5 units per try, up to 4.5; on a source of length 100 that is
        // 0.005 to 0.045. The search gives up once they would meet, so a wanted piece of about 3
        // units gets two tries.
        const float delta = static_cast<float>(i) * 0.5f / sourceLength;
        if (from + delta >= to - delta)
            return false;
        const vec2 a = at(from + delta);
        const vec2 b = at(to - delta);
        vec2 point(0.0f, 0.0f);
        float parameter = 0.0f;
        Line* startLine = outline.FindNearestLine(a, point, parameter);
        Line* endLine = outline.FindNearestLine(b, point, parameter);
        if (!startLine || !endLine)
            return false;
        float startT = 0.0f;
        float endT = 0.0f;
        vec2 nearest(0.0f, 0.0f);
        // The true ends, not the probes, are projected onto the chosen lines, so the inset does
        // not shorten the result.
        startLine->GetNearestPoint(pf, nearest, startT);
        endLine->GetNearestPoint(pt, nearest, endT);
        // Each try overwrites this line and drops its group, so after a false return it may hold
        // the last rejected placement.
        Initialize(target, startLine, endLine, startT, endT, direction);
        const float placed = GetCoveredFraction(false) * outline.GetLength();
        // Either tolerance is enough: for 200 wanted, 185 passes within a tenth; for 20 wanted, 16
        // passes only by the 5 unit allowance. The 0.5 minimum keeps that allowance from accepting
        // an almost empty run.
        if (placed >= 0.5f && (std::fabs(placed / wanted - 1.0f) <= 0.1f || std::fabs(wanted - placed) <= 5.0f))
            return true;
    }
    return false;
}

} // namespace Quilvane
