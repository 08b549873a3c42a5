// Line parameters and outline parameters, evaluation, directions and
// normals, point indexing, lengths and nearest points.

#include <algorithm>
#include <cmath>

#include <QtGlobal>

#include "Simulation/Base/PlaneGeometry.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

using namespace LineDetail;

namespace {

const vec2 kOrigin(0.0f, 0.0f);

vec2 LeftNormal(const vec2& d)
{
    return Unit(vec2(-d.y, d.x));
}

} // namespace

vec2 Line::StartPosition() const
{
    return startPoint ? startPoint->GetPosition2D() : kOrigin;
}
vec2 Line::EndPosition() const
{
    return endPoint ? endPoint->GetPosition2D() : kOrigin;
}

float Line::CumulativeAt(size_t index) const
{
    const size_t n = sampledPoints.size();
    if (cumulativeLengths.size() == n)
        return cumulativeLengths[index];
    return n > 1 ? static_cast<float>(index) / static_cast<float>(n - 1) : 1.0f;
}

vec2 Line::ChordNormal() const
{
    return LeftNormal(EndPosition() - StartPosition());
}

// --- Outline parameters. ---

float Line::ToOutlineParameter(float t) const
{
    kqAssert(outlineEnd >= outlineStart, kSource, __LINE__);
    if (t == 0.0f)
        return outlineStart;
    if (t == 1.0f)
        return outlineEnd;
    return (1.0f - t) * outlineStart + t * outlineEnd;
}

float Line::ToSecondOutlineParameter(float t) const
{
    kqAssert(secondOutlineEnd >= secondOutlineStart, kSource, __LINE__);
    if (t == 0.0f)
        return secondOutlineStart;
    if (t == 1.0f)
        return secondOutlineEnd;
    return (1.0f - t) * secondOutlineStart + t * secondOutlineEnd;
}

float Line::FromOutlineParameter(float u) const
{
    kqAssert(u >= outlineStart && u <= outlineEnd, kSource, __LINE__);
    const float span = outlineEnd - outlineStart;
    return span > 0.0f ? (u - outlineStart) / span : 0.0f;
}

float Line::FromSecondOutlineParameter(float u) const
{
    kqAssert(u >= secondOutlineStart && u <= secondOutlineEnd, kSource, __LINE__);
    const float span = secondOutlineEnd - secondOutlineStart;
    return span > 0.0f ? (u - secondOutlineStart) / span : 0.0f;
}

float Line::GetOutlineParameterNearest(const vec2& position) const
{
    vec2 nearest(0.0f, 0.0f);
    float t = 0.0f;
    GetNearestPoint(position, nearest, t);
    return ToOutlineParameter(t);
}

// --- Points by index. ---

Point* Line::GetPoint(unsigned int index) const
{
    const unsigned int n = GetCurvePointCount();
    if (index == 0)
        return startPoint;
    if (index <= n)
        return listPoint[index - 1];
    if (index == n + 1)
        return endPoint;
    return nullptr;
}

Point* Line::GetPointRaw(unsigned int index) const
{
    const unsigned int n = GetStoredControlPointCount();
    if (index == 0)
        return startPoint;
    if (index <= n)
        return listPoint[index - 1];
    if (index == n + 1)
        return endPoint;
    return nullptr;
}

unsigned int Line::GetPointCount() const
{
    return GetCurvePointCount() + 2;
}

unsigned int Line::GetStoredControlPointCount() const
{
    return static_cast<unsigned int>(listPoint.size());
}

Point* Line::FindNextPointWithSizeCount(unsigned int index, unsigned int count) const
{
    const unsigned int total = GetPointCount();
    for (unsigned int i = index + 1; i < total; ++i) {
        Point* point = GetPoint(i);
        if (point && point->GetSizePositions().size() == count)
            return point;
    }
    return nullptr;
}

Point* Line::FindPreviousPointWithSizeCount(unsigned int index, unsigned int count) const
{
    for (unsigned int i = index; i-- > 0;) {
        Point* point = GetPoint(i);
        if (point && point->GetSizePositions().size() == count)
            return point;
    }
    return nullptr;
}

// --- Evaluation. ---

unsigned int Line::GetSampledSegmentIndex(float t) const
{
    const size_t n = sampledPoints.size();
    if (iLineType == 0 || n == 0)
        return 0;
    if (t >= 1.0f)
        return static_cast<unsigned int>(n - 1);
    if (t <= 0.0f)
        return 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        if (t < CumulativeAt(i + 1))
            return static_cast<unsigned int>(i);
    }
    return static_cast<unsigned int>(n - 1);
}

vec2 Line::EvaluateAt(float t) const
{
    const size_t n = sampledPoints.size();
    if (iLineType == 0 || n < 2)
        return StartPosition() * (1.0f - t) + EndPosition() * t;
    size_t i = GetSampledSegmentIndex(t);
    if (i > n - 2)
        i = n - 2;
    const float l0 = CumulativeAt(i);
    const float l1 = CumulativeAt(i + 1);
    // A sampled segment of no length (a curve of length 0) answers its start.
    const float span = l1 - l0;
    const float s = span > 0.0f ? (t - l0) / span : 0.0f;
    return sampledPoints[i]->GetPosition2D() * (1.0f - s) + sampledPoints[i + 1]->GetPosition2D() * s;
}

vec2 Line::EvaluateAtOutlineParameter(float u, bool second) const
{
    return EvaluateAt(second ? FromSecondOutlineParameter(u) : FromOutlineParameter(u));
}

vec2 Line::GetPointAtRangeMiddle(float a, float b) const
{
    return EvaluateAt(FromOutlineParameter(std::min(a, b) + std::fabs(b - a) / 2.0f));
}

const vec2& Line::GetSampledPointAt(float t) const
{
    static const vec2 none(0.0f, 0.0f);
    if (iLineType == 0) {
        const Point* point = t <= 0.0f ? endPoint : startPoint;
        return point ? point->GetPosition2D() : none;
    }
    const size_t n = sampledPoints.size();
    if (n == 0 || cumulativeLengths.size() != n) {
        qCWarning(lcModel, "Sampled point asked of a curve without samples; its start answers");
        return startPoint ? startPoint->GetPosition2D() : none;
    }
    if (t <= 0.0f || std::isnan(t))
        return sampledPoints[n > 1 ? 1 : 0]->GetPosition2D();
    if (t >= 1.0f)
        return sampledPoints[n >= 3 ? n - 2 : n - 1]->GetPosition2D();
    for (size_t i = 0; i < n; ++i) {
        if (cumulativeLengths[i] > t)
            return sampledPoints[i]->GetPosition2D();
    }
    return sampledPoints[n - 1]->GetPosition2D();
}

vec2 Line::GetSegmentDirection(float t, bool forward) const
{
    vec2 d = EndPosition() - StartPosition();
    const size_t n = sampledPoints.size();
    if (iLineType != 0 && n >= 2) {
        size_t i = n;
        if (std::fabs(t - 1.0f) <= kTiny) {
            i = n - 2;
        } else if (std::fabs(t) <= kTiny) {
            i = 0;
        } else {
            for (size_t j = 0; j + 1 < n; ++j) {
                if (CumulativeAt(j) <= t && t < CumulativeAt(j + 1)) {
                    i = j;
                    break;
                }
            }
        }
        // A parameter outside the line (or NaN) takes the nearer end segment.
        if (i >= n - 1)
            i = t < 0.0f ? 0 : n - 2;
        d = sampledPoints[i + 1]->GetPosition2D() - sampledPoints[i]->GetPosition2D();
    }
    d = Unit(d);
    return forward ? d : -d;
}

vec2 Line::GetNormalAt(float t) const
{
    const size_t n = sampledPoints.size();
    if (iLineType == 0 || n < 2)
        return ChordNormal();
    size_t i = GetSampledSegmentIndex(t);
    if (i > n - 2)
        i = n - 2;
    return LeftNormal(sampledPoints[i + 1]->GetPosition2D() - sampledPoints[i]->GetPosition2D());
}

vec2 Line::GetNormalAtSample(unsigned int index) const
{
    const size_t n = sampledPoints.size();
    kqAssert(n == 0 || index < n, kSource, __LINE__);
    // A curve left without samples (a degenerate curve of a document) is
    // answered on its chord.
    if (n < 2 || cumulativeLengths.size() != n || index >= n)
        return ChordNormal();
    vec2 d(0.0f, 0.0f);
    if (n == 2)
        d = EndPosition() - StartPosition();
    else if (index == 0)
        d = sampledPoints[1]->GetPosition2D() - StartPosition();
    else if (index == n - 1)
        d = EndPosition() - sampledPoints[n - 2]->GetPosition2D();
    else
        d = Unit(sampledPoints[index]->GetPosition2D() - sampledPoints[index - 1]->GetPosition2D()) +
            Unit(sampledPoints[index + 1]->GetPosition2D() - sampledPoints[index]->GetPosition2D());
    return LeftNormal(d);
}

vec2 Line::GetTangentAt(float t) const
{
    const vec2 chord = EndPosition() - StartPosition();
    if (iLineType == 0)
        return Unit(chord);
    const size_t n = sampledPoints.size();
    // Two or three samples follow the chord; so does a curve left without
    // samples.
    if (n <= 3 || cumulativeLengths.size() != n)
        return Unit(chord);
    const vec2 first = sampledPoints[1]->GetPosition2D() - StartPosition();
    const vec2 last = EndPosition() - sampledPoints[n - 2]->GetPosition2D();
    if (t == 0.0f)
        return Unit(first);
    if (t == 1.0f)
        return Unit(last);
    const unsigned int b = GetSampledSegmentIndex(t);
    if (b == 0)
        return Unit(first);
    if (b == n - 1)
        return Unit(last);
    return Unit(EvaluateAt(t) - sampledPoints[b - 1]->GetPosition2D());
}

// --- Parameters and end points. ---

bool Line::CoversOutlineParameter(float x) const
{
    const float a = outlineStart;
    const float b = outlineEnd;
    if ((std::fabs(x) <= kTiny || std::fabs(x - 1.0f) <= kTiny) && std::fabs(a) <= kTiny)
        return true;
    if (std::fabs(b - 1.0f) <= kTiny)
        return true;
    return a - kTiny <= x && x <= b + kTiny;
}

bool Line::IsRangeInside(float a, float b, bool second) const
{
    kqAssert(a < b, kSource, __LINE__);
    if (second)
        return a >= secondOutlineStart && b <= secondOutlineEnd;
    return a >= outlineStart && b <= outlineEnd;
}

bool Line::IsEndPointAt(const Point* point, bool atStart) const
{
    return atStart ? point == startPoint : point == endPoint;
}

bool Line::HasEndPoint(const Point* point) const
{
    return point == startPoint || point == endPoint;
}

bool Line::SharesEndPoint(const Line* other) const
{
    if (!other || other == this)
        return false;
    return (startPoint && other->HasEndPoint(startPoint)) || (endPoint && other->HasEndPoint(endPoint));
}

// --- Lengths and lookups. ---

float Line::GetLength(const mat3& transform) const
{
    if (iLineType == 0 || sampledPoints.empty())
        return Vec2Distance(Map2D(transform, StartPosition()), Map2D(transform, EndPosition()));
    float length = 0.0f;
    for (size_t i = 1; i < sampledPoints.size(); ++i)
        length += Vec2Distance(Map2D(transform, sampledPoints[i - 1]->GetPosition2D()),
                               Map2D(transform, sampledPoints[i]->GetPosition2D()));
    return length;
}

float Line::GetRubberBandLength(const mat3& transform) const
{
    return GetLength(transform) * fRubberBandRatio;
}

void Line::GetNearestPoint(const vec2& position, vec2& nearest, float& parameter) const
{
    const size_t n = sampledPoints.size();
    if (iLineType == 0 || n == 0) {
        float s = 0.0f;
        nearest = ClosestPointOnSegment2D(StartPosition(), EndPosition(), position, s);
        parameter = s;
        return;
    }
    if (n == 1)
        return;
    float best = 0.0f;
    bool found = false;
    for (size_t i = 1; i < n; ++i) {
        float s = 0.0f;
        const vec2 q = ClosestPointOnSegment2D(sampledPoints[i - 1]->GetPosition2D(), sampledPoints[i]->GetPosition2D(),
                                               position, s);
        const float d = Vec2Distance(q, position);
        if (!found || d < best) {
            found = true;
            best = d;
            nearest = q;
            parameter = (1.0f - s) * CumulativeAt(i - 1) + s * CumulativeAt(i);
        }
    }
}

float Line::GetCumulativeLength(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= cumulativeLengths.size())
        return 0.0f;
    return cumulativeLengths[static_cast<size_t>(index)];
}

vec2 Line::GetInterpolatedNormalAt(float t) const
{
    const size_t n = sampledPoints.size();
    if (iLineType == 0 || n < 2 || cumulativeLengths.size() != n)
        return ChordNormal();
    size_t k = 0;
    if (std::fabs(t) <= kTiny)
        k = 0;
    else if (std::fabs(t - 1.0f) <= kTiny)
        k = n - 1;
    else
        k = GetSampledSegmentIndex(t);
    const size_t j = k == n - 1 ? k : k + 1;
    const vec2 n0 = GetNormalAtSample(static_cast<unsigned int>(j - 1));
    const vec2 n1 = GetNormalAtSample(static_cast<unsigned int>(j));
    const float span = cumulativeLengths[j] - cumulativeLengths[j - 1];
    const float c = span < kTiny ? 0.0f : (t - cumulativeLengths[j - 1]) / span;
    return Unit(n0 * (1.0f - c) + n1 * c);
}

void Line::GetSegmentsBetween(float a, float b, std::vector<vec2>& out) const
{
    if (a == b)
        return;
    const vec2 pa = EvaluateAt(a);
    const vec2 pb = EvaluateAt(b);
    const size_t n = sampledPoints.size();
    if (iLineType == 0 || n < 2) {
        out.push_back(pa);
        out.push_back(pb);
        return;
    }
    const size_t c = std::min<size_t>(GetSampledSegmentIndex(a), n - 2);
    const size_t d = std::min<size_t>(GetSampledSegmentIndex(b), n - 2);
    if (c == d) {
        out.push_back(pa);
        out.push_back(pb);
        return;
    }
    auto at = [&](size_t i) { return sampledPoints[i]->GetPosition2D(); };
    if (a < b) {
        out.push_back(pa);
        out.push_back(at(c + 1));
        for (size_t i = c + 1; i < d; ++i) {
            out.push_back(at(i));
            out.push_back(at(i + 1));
        }
        out.push_back(at(d));
        out.push_back(pb);
    } else {
        out.push_back(pa);
        out.push_back(at(c));
        for (size_t i = c; i > d + 1; --i) {
            out.push_back(at(i));
            out.push_back(at(i - 1));
        }
        out.push_back(at(d + 1));
        out.push_back(pb);
    }
}

void Line::FindSharpestSample(float from, float to, int& index) const
{
    index = -1;
    float best = 180.0f;
    const size_t n = sampledPoints.size();
    for (size_t i = 1; i + 1 < n; ++i) {
        const vec2 p = sampledPoints[i]->GetPosition2D();
        const float angle =
            AngleBetweenDegrees(p - sampledPoints[i - 1]->GetPosition2D(), p - sampledPoints[i + 1]->GetPosition2D());
        vec2 nearest(0.0f, 0.0f);
        float g = 0.0f;
        GetNearestPoint(p, nearest, g);
        if (from < g && g < to && angle < best) {
            index = static_cast<int>(i);
            best = angle;
        }
    }
}

} // namespace Quilvane
