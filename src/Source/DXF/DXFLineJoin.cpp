/*
 * Joins open polylines at their ends and sets the kind of vertices that lie near marker positions.
 * The join compares end points, tries the loop cases first and builds the new vertex run in Chain,
 * which leaves out one copy of the shared point. Both marking functions write the same kind field,
 * so where both match a vertex the later call wins.
 */
#include "Source/DXF/DXFLineJoin.h"

#include "Simulation/Base/VectorMath.h"

namespace Quilvane {

namespace {

bool Near(const DXFPoint& a, const DXFPoint& b)
{
    return Vec2Distance(a.GetPosition(), b.GetPosition()) < 0.1f;
}

// a's vertices (reversed when asked), then b's from its second on (b
// reversed when asked, so from its second-to-last down).
std::vector<DXFPoint> Chain(const std::vector<DXFPoint>& a, bool reverseA, const std::vector<DXFPoint>& b,
                            bool reverseB)
{
    std::vector<DXFPoint> out;
    out.reserve(a.size() + b.size());
    if (reverseA)
        out.insert(out.end(), a.rbegin(), a.rend());
    else
        out.insert(out.end(), a.begin(), a.end());
    if (reverseB) {
        // With four vertices in b, i runs 2, 1, 0; the last vertex is left out because it meets
        // the end of a. An empty b would wrap size() - 1 round, so the caller refuses empty lines
        // first.
        for (size_t i = b.size() - 1; i-- > 0;)
            out.push_back(b[i]);
    } else {
        out.insert(out.end(), b.begin() + 1, b.end());
    }
    return out;
}

} // namespace

bool JoinDXFPolylinePair(DXFPolyline& p, DXFPolyline& q, std::vector<DXFPolyline>& out, uint32_t layer, uint32_t tag,
                         bool& closedLoop)
{
    closedLoop = false;
    const std::vector<DXFPoint>& pv = p.GetPoints();
    const std::vector<DXFPoint>& qv = q.GetPoints();
    if (pv.empty() || qv.empty())
        return false;
    const DXFPoint& p0 = pv.front();
    const DXFPoint& p1 = pv.back();
    const DXFPoint& q0 = qv.front();
    const DXFPoint& q1 = qv.back();
    // Loops must be tested before single meetings, or a closing pair would only be chained. Both
    // inputs keep their vertices here, and the loop's last vertex still lies near its first.
    if (Near(p1, q0) && Near(p0, q1)) {
        out.emplace_back(Chain(pv, false, qv, false), true, layer, tag);
        closedLoop = true;
        return true;
    }
    // Here the lines run the same way: p as A, B and q as A, C, B give A, B, C, A once q is
    // reversed.
    if (Near(p0, q0) && Near(p1, q1)) {
        out.emplace_back(Chain(pv, false, qv, true), true, layer, tag);
        closedLoop = true;
        return true;
    }
    std::vector<DXFPoint> joined;
    if (Near(p1, q0))
        joined = Chain(pv, false, qv, false);
    else if (Near(p0, q0))
        joined = Chain(pv, true, qv, false);
    else if (Near(p1, q1))
        joined = Chain(pv, false, qv, true);
    else
        return false;
    // pv and qv refer to the vectors changed here, so the chain is built aside and moved in only
    // after both were read.
    q.GetPoints() = std::move(joined);
    p.GetPoints().clear();
    return true;
}

void MarkDXFCurvePoints(std::vector<DXFPolyline>& list, const std::vector<vec2>& markers)
{
    if (markers.empty())
        return;
    for (DXFPolyline& polyline : list) {
        std::vector<DXFPoint>& points = polyline.GetPoints();
        for (size_t i = 1; i < points.size(); ++i) {
            for (const vec2& marker : markers) {
                if (Vec2Distance(points[i].GetPosition(), marker) < 0.1f) {
                    points[i].SetKind(2);
                    break;
                }
            }
        }
    }
}

void MarkDXFTurnPoints(std::vector<DXFPolyline>& list, const std::vector<vec2>& markers)
{
    if (markers.empty())
        return;
    for (DXFPolyline& polyline : list) {
        std::vector<DXFPoint>& points = polyline.GetPoints();
        for (DXFPoint& point : points) {
            for (const vec2& marker : markers) {
                if (Vec2Distance(point.GetPosition(), marker) < 1e-5f) {
                    point.SetKind(0);
                    break;
                }
            }
        }
        // The ends are set whatever the markers say, which also resets a last vertex that
        // MarkDXFCurvePoints had made a curve point.
        if (!points.empty()) {
            points.front().SetKind(0);
            points.back().SetKind(0);
        }
    }
}

} // namespace Quilvane
