#include "Source/PatternEditor/Line/LineList.h"

#include <cmath>
#include <limits>

#include <QXmlStreamWriter>
#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Editor/DisplayState2D.h"
#include "Source/PatternEditor/Garment/KqGradingRuleData.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Shape/Notch.h"

namespace Quilvane {

namespace {

constexpr unsigned int kNotFound = 0xFFFFFFFFu;
constexpr float kFloatMax = 3.4028235e38f;

using LineDetail::Clamp01;

// The position a line's nearest-point query gives; the start point when the
// query writes nothing (a curve with a single sample).
void NearestOn(const Line* line, const vec2& position, vec2& point, float& parameter)
{
    point = line->GetStartPoint() ? line->GetStartPoint()->GetPosition2D() : vec2(0.0f, 0.0f);
    parameter = 0.0f;
    line->GetNearestPoint(position, point, parameter);
}

} // namespace

LineList::LineList(bool ownsItems) : SuperVector<Line*>(ownsItems) {}
LineList::LineList(PointList* points) : SuperVector<Line*>(false), points(points) {}
LineList::LineList(const LineList& other) = default;
LineList& LineList::operator=(const LineList& other) = default;
LineList::~LineList() = default;

// --- Bookkeeping. ---

void LineList::UpdateLineIndices()
{
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i])
            (*this)[i]->SetListIndex(static_cast<uint32_t>(i));
    }
}

void LineList::UpdateOutlineParameters(const mat3& m)
{
    float total = 0.0f;
    for (Line* line : *this)
        total += line->GetLength(m);
    length = total;
    float acc = 0.0f;
    const size_t count = size();
    // An outline of length 0 (or one too long to measure) spreads its lines
    // evenly instead of dividing by 0 or infinity.
    const bool degenerate = !(total > 0.0f) || !std::isfinite(total);
    for (size_t i = 0; i < count; ++i) {
        Line* line = (*this)[i];
        const float lineLength = line->GetLength(m);
        const float start = degenerate ? static_cast<float>(i) / static_cast<float>(count) : acc / total;
        acc += lineLength;
        const float end = degenerate ? static_cast<float>(i + 1) / static_cast<float>(count) : acc / total;
        line->SetOutlineRange(start, i + 1 == count ? 1.0f : end);
        if (line->GetType() != 0)
            line->UpdateCumulativeLengths(m);
    }
}

void LineList::CopyFrom(const LineList& other, PointList* newPoints)
{
    if (&other == this)
        return;
    Clear(false);
    points = newPoints;
    for (Line* source : other) {
        if (!source)
            continue;
        Point* start = nullptr;
        Point* end = nullptr;
        if (newPoints) {
            const Point* s = source->GetStartPoint();
            const Point* e = source->GetEndPoint();
            if (s && s->GetListIndex() < newPoints->size())
                start = (*newPoints)[s->GetListIndex()];
            if (e && e->GetListIndex() < newPoints->size())
                end = (*newPoints)[e->GetListIndex()];
        }
        push_back(new Line(*source, start, end));
    }
}

void LineList::CollectSelectedFrom(const LineList& other)
{
    SetOwnsItems(false);
    Clear(false);
    for (Line* line : other) {
        if (line && line->IsSelected())
            push_back(line);
    }
}

bool LineList::IsClosed() const
{
    return !empty() && front()->GetStartPoint() == back()->GetEndPoint();
}

// --- The outline parameter. ---

int LineList::FindLineIndexAt(float t) const
{
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i]->GetOutlineEnd() >= t)
            return static_cast<int>(i);
    }
    return -1;
}

Line* LineList::FindLineAt(float t, float& local) const
{
    local = 0.0f;
    if (empty())
        return nullptr;
    t = Clamp01(t);
    int index = FindLineIndexAt(t);
    if (index < 0) {
        // Ranges older than the last edit: the last line is the nearest.
        qCWarning(lcModel, "Outline parameter %g lies beyond the outline's ranges; the last line is taken",
                  static_cast<double>(t));
        index = static_cast<int>(size()) - 1;
    }
    Line* line = (*this)[static_cast<size_t>(index)];
    const float span = line->GetOutlineEnd() - line->GetOutlineStart();
    local = span > 0.0f ? Clamp01((t - line->GetOutlineStart()) / span) : 0.0f;
    return line;
}

vec2 LineList::EvaluateAt(float t) const
{
    float local = 0.0f;
    const Line* line = FindLineAt(t, local);
    return line ? line->EvaluateAt(local) : vec2(0.0f, 0.0f);
}

vec2 LineList::EvaluateNormalAt(float t) const
{
    float local = 0.0f;
    const Line* line = FindLineAt(t, local);
    return line ? line->GetNormalAt(local) : vec2(0.0f, 1.0f);
}

// --- Measuring along the outline. ---

float LineList::SignedParameterDifference(float a, float b) const
{
    float d = b - a;
    if (IsClosed() && std::fabs(d) >= 0.5f)
        d = d > 0.0f ? d - 1.0f : d + 1.0f;
    return d;
}

float LineList::SignedDistance(float a, float b) const
{
    return SignedParameterDifference(a, b) * length;
}

float LineList::SignedParameterDifferenceBetween(const Line* line1, float t1, const Line* line2, float t2) const
{
    return SignedParameterDifference(line1->ToOutlineParameter(t1), line2->ToOutlineParameter(t2));
}

float LineList::SignedDistanceBetween(const Line* line1, float t1, const Line* line2, float t2) const
{
    return SignedParameterDifferenceBetween(line1, t1, line2, t2) * length;
}

float LineList::AbsoluteLength(float a, float b, bool useSegmentLength) const
{
    return std::fabs(a - b) * ScaleLength(useSegmentLength);
}

float LineList::LengthBetween(float a, float b, bool forward, bool useSegmentLength) const
{
    const float total = ScaleLength(useSegmentLength);
    const bool closed = IsClosed();
    if (closed) {
        if (forward) {
            if (a == 1.0f)
                a = 0.0f;
            if (b == 0.0f)
                b = 1.0f;
        } else {
            if (a == 0.0f)
                a = 1.0f;
            if (b == 1.0f)
                b = 0.0f;
        }
    }
    const float e = std::fabs(a - b);
    const bool valid = forward ? a <= b : a >= b;
    if (valid)
        return e * total;
    return closed ? total - e * total : -1.0f;
}

float LineList::TotalLength(const mat3& m) const
{
    float total = 0.0f;
    for (const Line* line : *this)
        total += line->GetLength(m);
    return total;
}

// --- Neighbours and lookup. ---

Line* LineList::GetNextLineByIndex(unsigned int i) const
{
    if (size() <= 1 || i >= size())
        return nullptr;
    if (i + 1 < size())
        return (*this)[i + 1];
    return IsClosed() ? front() : nullptr;
}

Line* LineList::GetPreviousLineByIndex(unsigned int i) const
{
    if (size() <= 1 || i >= size())
        return nullptr;
    if (i > 0)
        return (*this)[i - 1];
    return IsClosed() ? back() : nullptr;
}

Line* LineList::GetNextLine(const Line* line) const
{
    return NeighbourOf(line, &LineList::GetNextLineByIndex);
}

Line* LineList::GetPreviousLine(const Line* line) const
{
    return NeighbourOf(line, &LineList::GetPreviousLineByIndex);
}

Line* LineList::NeighbourOf(const Line* line, Line* (LineList::*byIndex)(unsigned int) const) const
{
    const unsigned int i = IndexOf(const_cast<Line*>(line));
    if (i == kNotFound)
        return nullptr;
    // The only line of a closed outline follows and precedes itself.
    if (size() == 1 && IsClosed())
        return front();
    return (this->*byIndex)(i);
}

Line* LineList::FindLineStartingAt(const Point* point) const
{
    if (size() < 2)
        return nullptr;
    const unsigned int i = IndexOfLineStartingAt(point);
    return i == kNotFound ? nullptr : (*this)[i];
}

Line* LineList::FindLineEndingAt(const Point* point) const
{
    if (size() < 2)
        return nullptr;
    const unsigned int i = IndexOfLineEndingAt(point);
    return i == kNotFound ? nullptr : (*this)[i];
}

unsigned int LineList::IndexOfLineStartingAt(const Point* point) const
{
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i] && (*this)[i]->GetStartPoint() == point)
            return static_cast<unsigned int>(i);
    }
    return kNotFound;
}

unsigned int LineList::IndexOfLineEndingAt(const Point* point) const
{
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i] && (*this)[i]->GetEndPoint() == point)
            return static_cast<unsigned int>(i);
    }
    return kNotFound;
}

bool LineList::HasLineBetween(const Point* start, const Point* end) const
{
    for (const Line* line : *this) {
        if (line && line->GetStartPoint() == start && line->GetEndPoint() == end)
            return true;
    }
    return false;
}

Line* LineList::FindLastLineWithEndPoint(const Point* point, bool atStart) const
{
    for (size_t i = size(); i > 0; --i) {
        Line* line = (*this)[i - 1];
        if (line && (atStart ? line->GetStartPoint() : line->GetEndPoint()) == point)
            return line;
    }
    return nullptr;
}

void LineList::CollectLinesBetween(const Point* start, const Point* end, std::vector<Line*>& out)
{
    if (empty())
        return;
    UpdateLineIndices();
    Line* p = FindLastLineWithEndPoint(start, true);
    if (!p)
        p = front();
    Line* q = FindLastLineWithEndPoint(end, false);
    if (!q)
        q = back();
    if (p == front() && q == back()) {
        out.insert(out.end(), begin(), this->end());
        return;
    }
    const size_t n = size();
    out.push_back(p);
    size_t i = (IndexOf(p) + 1) % n;
    while ((*this)[i] != q) {
        out.push_back((*this)[i]);
        i = (i + 1) % n;
    }
    out.push_back(q);
}

Line* LineList::FirstLineWithSelectedControlPoint() const
{
    for (Line* line : *this) {
        if (line && line->HasSelectedControlPoint())
            return line;
    }
    return nullptr;
}

bool LineList::FindCollapsedLine(unsigned int& index) const
{
    if (size() == 1 && IsClosed() && front()->GetType() != 0)
        return false;
    for (size_t i = 0; i < size(); ++i) {
        const Line* line = (*this)[i];
        if (!line || !line->GetStartPoint() || !line->GetEndPoint())
            continue;
        if (Vec2Distance(line->GetStartPoint()->GetPosition2D(), line->GetEndPoint()->GetPosition2D()) < 0.1f) {
            index = static_cast<unsigned int>(i);
            return true;
        }
    }
    return false;
}

// --- Nearest queries. ---

Line* LineList::FindNearestLine(const vec2& position, vec2& point, float& parameter) const
{
    float best = kFloatMax;
    Line* found = nullptr;
    for (Line* line : *this) {
        if (!line)
            continue;
        vec2 p(0.0f, 0.0f);
        float t = 0.0f;
        NearestOn(line, position, p, t);
        const float d = Vec2Distance(p, position);
        if (!found || d < best) {
            found = line;
            best = d;
            point = p;
            parameter = t;
        }
    }
    return found;
}

Line* LineList::FindNearestLineWithin(const vec2& position, vec2& point, float& parameter, float& bestDistance) const
{
    Line* found = nullptr;
    for (Line* line : *this) {
        if (!line)
            continue;
        vec2 p(0.0f, 0.0f);
        float t = 0.0f;
        NearestOn(line, position, p, t);
        const float d = Vec2Distance(p, position);
        if (d < bestDistance) {
            found = line;
            bestDistance = d;
            point = p;
            parameter = t;
        }
    }
    return found;
}

float LineList::ClosestPointOnOutline(const vec2& position, const mat3& m, vec2& point) const
{
    float best = kFloatMax;
    const vec2 mapped = LineDetail::Map2D(m, position);
    for (const Line* line : *this) {
        if (!line)
            continue;
        vec2 p(0.0f, 0.0f);
        float t = 0.0f;
        NearestOn(line, position, p, t);
        const float d = Vec2Distance(mapped, LineDetail::Map2D(m, p));
        if (d < best) {
            best = d;
            point = p;
        }
    }
    return best;
}

float LineList::ClosestPointOnOutline(const vec2& position, const mat3& m) const
{
    vec2 unused(0.0f, 0.0f);
    return ClosestPointOnOutline(position, m, unused);
}

Line* LineList::FindLineByNearestControlPoint(const vec2& position) const
{
    Line* found = nullptr;
    float best = kFloatMax;
    for (Line* line : *this) {
        if (!line || line->GetType() == 0)
            continue;
        for (const Point* p : line->GetControlPoints()) {
            if (!p)
                continue;
            const float d = Vec2Distance(p->GetPosition2D(), position);
            if (d < best) {
                best = d;
                found = line;
            }
        }
    }
    return found;
}

void LineList::FindLinesAtPoint(const vec2& position, std::vector<Line*>& out) const
{
    bool any = false;
    for (Line* line : *this) {
        if (!line)
            continue;
        const Point* s = line->GetStartPoint();
        const Point* e = line->GetEndPoint();
        if ((s && Vec2Distance(s->GetPosition2D(), position) < 0.001f) ||
            (e && Vec2Distance(e->GetPosition2D(), position) < 0.001f)) {
            out.push_back(line);
            any = true;
        }
    }
    if (any)
        return;
    vec2 point(0.0f, 0.0f);
    float parameter = 0.0f;
    if (Line* nearest = FindNearestLine(position, point, parameter))
        out.push_back(nearest);
}

void LineList::SnapLineParameter(const std::vector<Line*>& candidateLines,
                                 const std::vector<float>& candidateParameters, const Line* line, float& parameter,
                                 float threshold, bool endsFirst) const
{
    if (!line)
        return;
    const float at = line->ToOutlineParameter(parameter);
    auto distance = [&](float x) {
        return std::fabs(SignedParameterDifference(line->ToOutlineParameter(x), at)) * length;
    };
    float best = kFloatMax;
    float value = parameter;
    auto consider = [&](float x) {
        const float d = distance(x);
        if (d < best) {
            best = d;
            value = x;
        }
    };
    auto considerCandidates = [&]() {
        const size_t count = std::min(candidateLines.size(), candidateParameters.size());
        for (size_t i = 0; i < count; ++i) {
            if (candidateLines[i] == line)
                consider(candidateParameters[i]);
        }
    };
    if (endsFirst) {
        best = distance(0.0f);
        value = 0.0f;
        consider(1.0f);
        if (best < threshold) {
            parameter = value;
            return;
        }
        considerCandidates();
        for (const Notch* notch : line->GetNotches()) {
            if (notch)
                consider(notch->GetLineParameter());
        }
    } else {
        considerCandidates();
        if (best < threshold) {
            parameter = value;
            return;
        }
        consider(0.0f);
        consider(1.0f);
    }
    if (best < threshold)
        parameter = value;
}

// --- Cloth-mesh points. ---

bool LineList::NextMeshPointIndex(unsigned int value, unsigned int& out) const
{
    const size_t n = size();
    for (size_t i = 0; i < n; ++i) {
        const std::vector<uint32_t>& entries = (*this)[i]->GetMeshPointIndices();
        for (size_t j = 0; j < entries.size(); ++j) {
            if (entries[j] != value)
                continue;
            if (j + 1 < entries.size()) {
                out = entries[j + 1];
                return true;
            }
            const std::vector<uint32_t>& next = (*this)[(i + 1) % n]->GetMeshPointIndices();
            if (next.size() < 2)
                return false;
            out = (next.size() >= 3 && next[1] == next[2]) ? next[2] : next[1];
            return true;
        }
    }
    return false;
}

bool LineList::PreviousMeshPointIndex(unsigned int value, unsigned int& out) const
{
    const size_t n = size();
    for (size_t i = 0; i < n; ++i) {
        const std::vector<uint32_t>& entries = (*this)[i]->GetMeshPointIndices();
        for (size_t j = 0; j < entries.size(); ++j) {
            if (entries[j] != value)
                continue;
            if (j > 0) {
                out = entries[j - 1];
                return true;
            }
            const std::vector<uint32_t>& previous = (*this)[(i + n - 1) % n]->GetMeshPointIndices();
            const size_t m = previous.size();
            if (m < 2)
                return false;
            out = (m - 2 > 0 && previous[m - 3] == previous[m - 2]) ? previous[m - 3] : previous[m - 2];
            return true;
        }
    }
    return false;
}

bool LineList::IsMeshEdgeOpen(unsigned int lineIndex, unsigned int entry) const
{
    if (lineIndex >= size())
        return false;
    Line* line = (*this)[lineIndex];
    const std::vector<uint32_t>& entries = line->GetMeshPointIndices();
    if (entry + 1 < entries.size()) {
        const std::vector<bool>& flags = line->GetMeshEdgeFlags();
        return entry + 1 < flags.size() && !flags[entry + 1];
    }
    const std::vector<uint32_t>& next = (*this)[(lineIndex + 1) % size()]->GetMeshPointIndices();
    return next.empty() || next[0] != entry;
}

// --- Selection. ---

void LineList::SelectAll()
{
    for (Line* line : *this) {
        if (line)
            line->SelectUnlessLinkedSelected();
    }
}

void LineList::DeselectAll()
{
    for (Line* line : *this) {
        if (line)
            line->Deselect();
    }
}

void LineList::CollectSelected(std::vector<Line*>& out) const
{
    for (Line* line : *this) {
        if (line && line->IsSelected())
            out.push_back(line);
    }
}

void LineList::CollectLinkedSelected(std::vector<Line*>& out) const
{
    for (Line* line : *this) {
        if (line && line->AnyLinkedSelected(true, true, true))
            out.push_back(line);
    }
}

bool LineList::IsAllSelected() const
{
    if (empty())
        return false;
    for (const Line* line : *this) {
        if (!line || !line->IsSelected())
            return false;
    }
    return true;
}

bool LineList::AreAllTwinsSelected() const
{
    if (empty())
        return false;
    for (Line* line : *this) {
        Line* twin = line ? GetSymmetryTwin<Line>(line, false) : nullptr;
        if (!twin || !twin->IsSelected())
            return false;
    }
    return true;
}

bool LineList::AnySelected() const
{
    for (const Line* line : *this) {
        if (line && line->IsSelected())
            return true;
    }
    return false;
}

bool LineList::IsNoneSelected(bool includeTwins) const
{
    for (Line* line : *this) {
        if (!line)
            continue;
        if (line->IsSelected())
            return false;
        if (includeTwins) {
            const Line* twin = GetSymmetryTwin<Line>(line, false);
            if (twin && twin->IsSelected())
                return false;
        }
    }
    return true;
}

void LineList::CollectFixedEndPoints(std::set<Point*>& out)
{
    UpdateLineIndices();
    for (size_t i = 0; i < size(); ++i) {
        Line* line = (*this)[i];
        if (!line || line->IsSelected())
            continue;
        const Line* previous = GetPreviousLineByIndex(static_cast<unsigned int>(i));
        const Line* next = GetNextLineByIndex(static_cast<unsigned int>(i));
        Point* start = line->GetStartPoint();
        Point* end = line->GetEndPoint();
        if (start && !(previous && previous->IsSelected()) && !start->IsSelected())
            out.insert(start);
        if (end && !(next && next->IsSelected()) && !end->IsSelected())
            out.insert(end);
    }
}

// --- Per-line forwarders. ---

void LineList::CollectNotchPositions(std::vector<vec2>& out) const
{
    for (const Line* line : *this) {
        if (!line)
            continue;
        for (const Notch* notch : line->GetNotches()) {
            if (notch)
                out.push_back(notch->GetPosition2D());
        }
    }
}

void LineList::UpdateCurvePoints()
{
    for (Line* line : *this)
        line->SampleCurve();
}

void LineList::RedistributeCurvePoints()
{
    for (Line* line : *this) {
        if (line && line->GetType() == 2)
            line->DistributeControlPoints();
    }
}

void LineList::WriteControlPointsXml(QXmlStreamWriter& writer) const
{
    for (const Line* line : *this) {
        if (line)
            line->GetControlPoints().WriteXml(writer);
    }
}

// --- Outline drawing. ---

void LineList::DrawWithGrading(const DisplayState2D& state, const KqGradingRuleData* sizes, int defaultSizeIndex,
                               const LineDrawer& draw) const
{
    if (empty() || !draw)
        return;
    if (!sizes) {
        for (Line* line : *this)
            draw(line, state, -1);
        return;
    }
    DisplayState2D work(state);
    const int count = sizes->GetSizeCount();
    for (int j = 0; j < count; ++j) {
        const KqGradingSizeData* size = sizes->GetSizeAt(j);
        if (!size || !size->IsVisible() || j == defaultSizeIndex)
            continue;
        const vec4 c = size->GetColor();
        const vec3 rgb(c.x, c.y, c.z);
        work.lines.v3Color[DisplayStatePointLine::Normal] = rgb;
        for (Line* line : *this) {
            if (line->IsSelected())
                work.lines.v3Color[DisplayStatePointLine::Selected] = rgb;
            draw(line, work, j);
        }
    }
    if (sizes->GetSizeAt(defaultSizeIndex)) {
        work = state;
        for (Line* line : *this)
            draw(line, work, defaultSizeIndex);
    }
}

int LineList::VertexCount() const
{
    std::vector<QPointF> polygon;
    FillPolygon(polygon);
    return static_cast<int>(polygon.size());
}

void LineList::FillPolygon(std::vector<QPointF>& out) const
{
    if (empty())
        return;
    auto add = [&](const vec2& p) { out.emplace_back(p.x, p.y); };
    for (const Line* line : *this) {
        const std::vector<Point*>& curve = line->GetCurvePoints();
        const size_t n = curve.size();
        const int type = line->GetType();
        if (type == 1 || ((type == 2 || type == 3 || type == 4) && n >= 2)) {
            for (size_t i = 0; i + 1 < n; ++i)
                add(curve[i]->GetPosition2D());
        } else if ((type >= 2 && type <= 4) && n == 1) {
            // A single sample stands for nothing of the outline.
        } else if (line->GetStartPoint()) {
            add(line->GetStartPoint()->GetPosition2D());
        }
    }
    if (!IsClosed() && back()->GetEndPoint())
        add(back()->GetEndPoint()->GetPosition2D());
}

void LineList::BuildPolyline(std::vector<vec2>& positions, std::vector<int>& kinds) const
{
    for (const Line* line : *this) {
        if (!line)
            continue;
        if (line->GetStartPoint()) {
            positions.push_back(line->GetStartPoint()->GetPosition2D());
            kinds.push_back(0);
        }
        std::vector<vec2> shaping;
        line->CollectShapePoints(shaping);
        for (const vec2& p : shaping) {
            positions.push_back(p);
            kinds.push_back(2);
        }
    }
    if (!empty() && !IsClosed() && back()->GetEndPoint()) {
        positions.push_back(back()->GetEndPoint()->GetPosition2D());
        kinds.push_back(0);
    }
}

// --- Persistence. ---

void LineList::Save(KqVariantArray& out) const
{
    for (Line* line : *this) {
        KqVariantMap map;
        line->SaveToRecord(map);
        out.push_back(KqVariantFromMap(map));
    }
}

bool LineList::Load(const KqVariantArray& records, int version, PointList& pointList, unsigned int patternID,
                    unsigned int& pinGroupCounter)
{
    Clear(true);
    points = &pointList;
    bool allRead = true;
    for (const KqVariant& record : records) {
        Line* line = new Line();
        KqVariantMap map;
        // A line without its two ends would fail every later query, so a
        // record that is not a map is refused like a damaged one.
        if (!record.toMap(map) || !line->LoadFromRecord(map, version, pointList, patternID, pinGroupCounter)) {
            qCWarning(lcModel, "Line record %u refused", static_cast<unsigned int>(size()));
            delete line;
            allRead = false;
            continue;
        }
        push_back(line);
    }
    return allRead;
}

} // namespace Quilvane
