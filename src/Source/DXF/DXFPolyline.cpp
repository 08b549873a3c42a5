/*
 * Keeps the vertices of one polyline with their layer, tag and flags, measures them, drops marked
 * ones and spreads per-size positions along them. Grading runs in two stages: ApplyGradeRules
 * first sets the positions of vertices that lie on a rule point, then walks the vertices in order
 * and hands each stretch between two graded ones to InterpolateGrading. That method blends the
 * offsets of the two ends by distance along the stretch. The stretches are lists of indices into
 * the vertex list, so no vertex may be added or removed during the walk.
 */
#include "Source/DXF/DXFPolyline.h"

#include <algorithm>
#include <cmath>

#include "Simulation/Base/VectorMath.h"
#include "Source/DXF/DXFBlock.h"
#include "Source/DXF/GradingRuleTable.h"

namespace Quilvane {

DXFPolyline::DXFPolyline() = default;

DXFPolyline::DXFPolyline(const std::vector<DXFPoint>& points_, bool closed_, uint32_t layer_, uint32_t tag_)
    : points(points_)
    , closed(closed_)
    , layer(layer_)
    , tag(tag_)
{
}

DXFPolyline::DXFPolyline(const DXFPolyline& other) = default;

// Written out by hand, so a new field is not assigned until it is added here, while the defaulted
// copy constructor takes it up by itself. A target marked invalid stays invalid after the
// assignment.
DXFPolyline& DXFPolyline::operator=(const DXFPolyline& other)
{
    points = other.points;
    closed = other.closed;
    layer = other.layer;
    tag = other.tag;
    usedAsBoundary = other.usedAsBoundary;
    return *this;
}

DXFPolyline::~DXFPolyline() = default;

void DXFPolyline::Clear()
{
    points.clear();
    closed = false;
    usedAsBoundary = false;
    valid = true;
    tag = 0;
    layer = 8;
}

// Clear has to run first: it sets layer 8 and tag 0 and would overwrite the values given here.
void DXFPolyline::Reset(bool closed_, uint32_t layer_, uint32_t tag_)
{
    Clear();
    closed = closed_;
    layer = layer_;
    tag = tag_;
}

// The closed flag, layer, tag and spare indices of this polyline stay as they are.
void DXFPolyline::AssignPoints(const DXFPolyline& other)
{
    points = other.points;
    sparePoints = other.sparePoints;
}

std::vector<vec2> DXFPolyline::GetPositions() const
{
    std::vector<vec2> out;
    out.reserve(points.size());
    for (const DXFPoint& p : points)
        out.push_back(p.GetPosition());
    return out;
}

std::vector<int32_t> DXFPolyline::GetKinds() const
{
    std::vector<int32_t> out;
    out.reserve(points.size());
    for (const DXFPoint& p : points)
        out.push_back(p.GetKind());
    return out;
}

std::vector<std::vector<vec2>> DXFPolyline::GetGradePositions() const
{
    std::vector<std::vector<vec2>> out;
    out.reserve(points.size());
    for (const DXFPoint& p : points)
        out.push_back(p.GetGradePositions());
    return out;
}

// The modulo joins the last vertex to the first whether or not the closed flag is set. Two
// vertices 5 apart therefore give 10, the way there and back.
float DXFPolyline::GetLength() const
{
    const size_t n = points.size();
    if (n < 2)
        return 0.0f;
    float length = 0.0f;
    for (size_t i = 0; i < n; ++i)
        length += Vec2Distance(points[i].GetPosition(), points[(i + 1) % n].GetPosition());
    return length;
}

void DXFPolyline::GetBounds(vec2& minimum, vec2& maximum) const
{
    minimum = vec2(0.0f, 0.0f);
    maximum = vec2(0.0f, 0.0f);
    if (!points.empty()) {
        minimum = maximum = points.front().GetPosition();
        for (const DXFPoint& point : points) {
            const vec2& p = point.GetPosition();
            minimum.x = std::min(minimum.x, p.x);
            minimum.y = std::min(minimum.y, p.y);
            maximum.x = std::max(maximum.x, p.x);
            maximum.y = std::max(maximum.y, p.y);
        }
    }
    // Keeps both extents above zero for callers that divide by them or multiply them. A horizontal
    // line from (0, 0) to (10, 0) gets the maximum (10, 1), so GetArea returns 10, and an empty
    // polyline gives an area of 1.
    if (std::fabs(maximum.x - minimum.x) <= 1e-5f)
        maximum.x += 1.0f;
    if (std::fabs(maximum.y - minimum.y) <= 1e-5f)
        maximum.y += 1.0f;
}

float DXFPolyline::GetArea() const
{
    vec2 minimum(0.0f, 0.0f);
    vec2 maximum(0.0f, 0.0f);
    GetBounds(minimum, maximum);
    return (maximum.x - minimum.x) * (maximum.y - minimum.y);
}

bool DXFPolyline::IsClosed() const
{
    if (points.size() < 3)
        return false;
    // The flag settles it before the distance is looked at, so a flagged outline counts as closed
    // however far apart its ends are.
    if (closed)
        return true;
    return Vec2Distance(points.front().GetPosition(), points.back().GetPosition()) < 0.1f;
}

void DXFPolyline::Scale(float f)
{
    for (DXFPoint& p : points)
        p.ScalePositions(f);
}

bool DXFPolyline::RemoveMarked(const std::vector<bool>& mask)
{
    if (mask.empty() || mask.size() != points.size())
        return false;
    std::vector<DXFPoint> kept;
    kept.reserve(points.size());
    // Survivors keep their order, but their indices shift: the mask {false, true, false} leaves
    // two vertices, and the former index 2 becomes 1. Indices gathered earlier no longer fit.
    for (size_t i = 0; i < points.size(); ++i) {
        if (!mask[i])
            kept.push_back(points[i]);
    }
    points = std::move(kept);
    return true;
}

void DXFPolyline::ApplyGradeRules(const GradingRuleTable& table, const std::vector<DXFGradeRulePoint>& gradeRulePoints,
                                  const QStringList& sizeNames)
{
    bool anyGraded = false;
    for (DXFPoint& vertex : points) {
        for (const DXFGradeRulePoint& marker : gradeRulePoints) {
            // Markers are tried in list order. The first one closer than 0.1 whose rule number the
            // table knows grades the vertex and ends the search; one with an unknown number is
            // passed over, so a later marker can still match.
            if (Vec2Distance(marker.position, vertex.GetPosition()) >= 0.1f)
                continue;
            const GradeRule* rule = table.FindGradeRule(marker.ruleNumber);
            if (rule == nullptr)
                continue;
            std::vector<vec2> sizes;
            sizes.reserve(static_cast<size_t>(sizeNames.size()));
            for (const QString& name : sizeNames) {
                const auto found = rule->find(name);
                // A size the rule does not name gets a zero offset. The list thus has one entry
                // per size name and stays aligned with the size indices.
                sizes.push_back(vertex.GetPosition() + (found != rule->end() ? found->second : vec2(0.0f, 0.0f)));
            }
            if (!sizes.empty())
                vertex.SetGradePositions(sizes);
            break;
        }
        // Positions the vertex already had before this call count too, so they can serve as ends
        // for the interpolation even when no marker matched.
        anyGraded = anyGraded || !vertex.GetGradePositions().empty();
    }
    if (!anyGraded)
        return;

    std::vector<size_t> pending;
    std::vector<size_t> pair;
    for (size_t i = 0; i < points.size(); ++i) {
        if (points[i].GetGradePositions().empty()) {
            pending.push_back(i);
            continue;
        }
        pair.push_back(i);
        // InterpolateGrading empties both lists, so the vertex that ended this stretch is entered
        // again as the start of the next. With vertices 0, 3 and 5 graded, the pairs are (0, 3)
        // with run 1, 2 and then (3, 5) with run 4.
        if (pair.size() == 2) {
            InterpolateGrading(pair, pending);
            pair.push_back(i);
        }
    }
    // The stretch after the last graded vertex ends at vertex 0, across the seam. If only vertex 0
    // of four is graded, the pair is (0, 0) and the run 1, 2, 3; both ends have equal offsets, so
    // these carry over unchanged.
    if (!pair.empty() && points.size() > 2) {
        pair.push_back(0);
        InterpolateGrading(pair, pending);
    }
}

namespace {

// The parameter (0 at start, 1 at end) of each run position: its share of
// the length along start, the run and end. The run's vertices lie on the
// curve through them, so at these points the chord lengths stand for the
// curve's own; this stays linear in the run's length, as long runs come
// straight from the file.
std::vector<float> RunParameters(const vec2& start, const vec2& end, const std::vector<vec2>& run)
{
    std::vector<float> out;
    out.reserve(run.size());
    double length = 0.0;
    vec2 previous = start;
    for (const vec2& p : run) {
        length += Vec2Distance(previous, p);
        out.push_back(static_cast<float>(length));
        previous = p;
    }
    length += Vec2Distance(previous, end);
    for (size_t k = 0; k < out.size(); ++k) {
        // For a start at x = 0, run vertices at 1 and 3 and an end at 4, the shares are 0.25 and
        // 0.75. When the length is zero or not finite, the vertices are spaced evenly by index
        // instead: two of them get 1/3 and 2/3.
        const float w = length > 0.0 && std::isfinite(length)
                            ? static_cast<float>(out[k] / length)
                            : static_cast<float>(k + 1) / static_cast<float>(out.size() + 1);
        out[k] = std::isfinite(w) ? std::clamp(w, 0.0f, 1.0f) : 0.0f;
    }
    return out;
}

} // namespace

void DXFPolyline::InterpolateGrading(std::vector<size_t>& pair, std::vector<size_t>& run)
{
    const bool usable = pair.size() == 2 && pair[0] < points.size() && pair[1] < points.size();
    if (usable) {
        DXFPoint& s = points[pair[0]];
        DXFPoint& e = points[pair[1]];
        // The ends are compared as offsets from their own base positions, because absolute
        // positions would pull the run's vertices towards the ends.
        std::vector<vec2> ds;
        for (const vec2& p : s.GetGradePositions())
            ds.push_back(p - s.GetPosition());
        std::vector<vec2> de;
        for (const vec2& p : e.GetGradePositions())
            de.push_back(p - e.GetPosition());
        if (ds.size() != de.size()) {
            if (ds.empty()) {
                ds = de;
                s.SetGradePositions(std::vector<vec2>(de.size(), s.GetPosition()));
            } else if (de.empty()) {
                de = ds;
                e.SetGradePositions(std::vector<vec2>(ds.size(), e.GetPosition()));
            } else if (ds.size() < de.size()) {
                // The shorter list borrows the missing sizes from the other end. With 3 and 5
                // sizes, entries 3 and 4 are copied, so those sizes keep one constant offset along
                // the run.
                ds.insert(ds.end(), de.begin() + static_cast<std::ptrdiff_t>(ds.size()), de.end());
            } else {
                de.insert(de.end(), ds.begin() + static_cast<std::ptrdiff_t>(de.size()), ds.end());
            }
        }
        std::vector<size_t> targets;
        std::vector<vec2> positions;
        for (size_t k : run) {
            if (k < points.size()) {
                targets.push_back(k);
                positions.push_back(points[k].GetPosition());
            }
        }
        if (!ds.empty() && !targets.empty()) {
            const std::vector<float> w = RunParameters(s.GetPosition(), e.GetPosition(), positions);
            for (size_t k = 0; k < targets.size(); ++k) {
                DXFPoint& v = points[targets[k]];
                if (v.GetGradePositions().size() == ds.size())
                    continue;
                // With w = 0.25, a start offset of (4, 0) and an end offset of (0, 0), the vertex
                // moves by (3, 0) in this size.
                for (size_t l = 0; l < ds.size(); ++l)
                    v.AddGradePosition(v.GetPosition() + (1.0f - w[k]) * ds[l] + w[k] * de[l]);
            }
        }
    }
    pair.clear();
    run.clear();
}

} // namespace Quilvane
