/*
 * Turns the raw layer polylines of a block into the boundary and the internal lines. PrepareLines
 * works on the raw lists first: it replaces vertices, joins open lines and marks curve and turn
 * points. ChooseBoundary then moves one outline out of its list, and SetUpInternalLines copies
 * what is left and empties the lists it names, so it has to come after the other two.
 * CheckBoundary needs the boundary that ChooseBoundary set. The steps hand over their results
 * through the block's fields.
 */
#include <limits>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/CirclePoints.h"
#include "Source/DXF/DXFBlock.h"
#include "Source/DXF/DXFLineJoin.h"

namespace Quilvane {

void DXFBlock::PrepareLines(bool importAllDrawCurvePoints)
{
    // Copying pairs polylines by index, so it has to come before the joining, which changes how
    // many a list holds and may append a tail to the layer-8 list.
    if (importAllDrawCurvePoints) {
        CopyVertexLists(GetLayerList(1), GetLayerList(84));
        CopyVertexLists(GetLayerList(14), GetLayerList(87));
        CopyVertexLists(GetLayerList(8), GetLayerList(85));
    }
    JoinOpenPolylines(GetLayerList(14));
    JoinOpenPolylines(GetLayerList(1));

    // Marking follows both joins so that it reaches the joined lines and, on layer 8, the tails
    // that JoinOpenPolylines cut off.
    MarkDXFCurvePoints(GetLayerList(1), curvePointsByLayer[kDXFCurvePoints1]);
    MarkDXFCurvePoints(GetLayerList(1), curvePointsByLayer[kDXFCurvePoints84]);
    MarkDXFCurvePoints(GetLayerList(8), curvePointsByLayer[kDXFCurvePoints8]);
    MarkDXFCurvePoints(GetLayerList(11), curvePointsByLayer[kDXFCurvePoints11]);
    MarkDXFCurvePoints(GetLayerList(14), curvePointsByLayer[kDXFCurvePoints14]);
    MarkDXFCurvePoints(GetLayerList(14), curvePointsByLayer[kDXFCurvePoints87]);

    MarkDXFTurnPoints(GetLayerList(1), turnPoints);
    MarkDXFTurnPoints(GetLayerList(14), turnPoints);
}

void DXFBlock::CopyVertexLists(std::vector<DXFPolyline>& target, const std::vector<DXFPolyline>& source)
{
    if (source.empty() || source.front().GetPoints().empty())
        return;
    // With three targets and two sources the third target keeps its own vertices.
    const size_t count = std::min(target.size(), source.size());
    for (size_t i = 0; i < count; ++i)
        target[i].AssignPoints(source[i]);
}

namespace {

DXFPolyline CopyWithClosedState(const DXFPolyline& polyline)
{
    DXFPolyline copy(polyline);
    copy.SetClosedFlag(polyline.IsClosed());
    return copy;
}

} // namespace

void DXFBlock::JoinOpenPolylines(std::vector<DXFPolyline>& list)
{
    const size_t n = list.size();
    if (n == 0 || (n == 1 && list.front().GetPoints().size() < 2))
        return;
    if (n == 1) {
        const DXFPolyline& only = list.front();
        const std::vector<DXFPoint>& points = only.GetPoints();
        DXFPolyline result;
        result.Reset(only.GetClosedFlag(), only.GetLayer(), only.GetTag());
        result.GetPoints().push_back(points.front());
        size_t stop = points.size();
        // From the third vertex on, a return to the start (within 1e-5) ends the outline. For A,
        // B, C, A, D, E stop is 3: the outline keeps A, B, C, while A, D, E go to layer 8 as a
        // line of their own. For A, B, C, A the rest is one vertex, below the three needed, so the
        // repeated end is dropped. Without a return, stop stays at the vertex count and the rest
        // is empty.
        for (size_t i = 1; i < points.size(); ++i) {
            if (i >= 2 && Vec2Distance(points[i].GetPosition(), points.front().GetPosition()) <= 1e-5f) {
                stop = i;
                break;
            }
            result.GetPoints().push_back(points[i]);
        }
        if (points.size() - stop >= 3) {
            std::vector<DXFPoint> rest(points.begin() + static_cast<std::ptrdiff_t>(stop), points.end());
            GetLayerList(8).emplace_back(rest, false, 8u, 0u);
        }
        list.assign(1, result);
        return;
    }

    const uint32_t layer = list.front().GetLayer();
    const uint32_t tag = list.front().GetTag();
    std::vector<DXFPolyline> result;
    size_t c = 0;
    for (size_t round = 0; round < n; ++round) {
        const size_t e = (c + 1) % n;
        DXFPolyline& pc = list[c];
        DXFPolyline& pe = list[e];
        // When either line of the pair is closed or has fewer than two vertices, the current one
        // goes into the result unjoined and the walk moves on to its neighbour.
        if (pc.IsClosed() || pe.IsClosed() || pc.GetPoints().size() < 2 || pe.GetPoints().size() < 2) {
            result.push_back(CopyWithClosedState(pc));
            c = e;
        } else {
            bool loop = false;
            if (!JoinDXFPolylinePair(pc, pe, result, layer, tag, loop))
                result.push_back(CopyWithClosedState(pc));
            // A pair reported as a loop has used up both lines, so the walk skips e as well;
            // otherwise e comes next as the first line of its own pair.
            c = loop ? (e + 1) % n : e;
        }
        if (c == 0)
            break;
    }
    list = std::move(result);
}

bool DXFBlock::ChooseBoundary(bool swapCuttingAndSewingLine)
{
    std::vector<DXFPolyline>& cutting = GetLayerList(1);
    std::vector<DXFPolyline>& sewing = GetLayerList(14);
    if (cutting.empty() && sewing.empty())
        return false;
    auto longest = [](std::vector<DXFPolyline>& list, float& length) -> DXFPolyline* {
        DXFPolyline* best = nullptr;
        length = std::numeric_limits<float>::lowest();
        for (DXFPolyline& polyline : list) {
            const float l = polyline.GetLength();
            // The >= lets the later of two equally long lines win.
            if (l >= length) {
                length = l;
                best = &polyline;
            }
        }
        return best;
    };
    float cuttingLength = 0.0f;
    float sewingLength = 0.0f;
    DXFPolyline* longestCutting = longest(cutting, cuttingLength);
    DXFPolyline* longestSewing = longest(sewing, sewingLength);
    DXFPolyline* taken = nullptr;
    const bool hasCutting = longestCutting != nullptr && cuttingLength > 0.0f;
    const bool hasSewing = longestSewing != nullptr && sewingLength > 0.0f;
    if (hasCutting && hasSewing)
        taken = swapCuttingAndSewingLine ? longestSewing : longestCutting;
    else if (hasCutting)
        taken = longestCutting;
    else if (hasSewing)
        taken = longestSewing;
    if (taken == nullptr)
        return false;
    // The mark is set before the copy because dropUsed finds the line in its list by it; otherwise
    // SetUpInternalLines would add the boundary again as an internal line.
    taken->SetUsedAsBoundary(true);
    if (taken->GetPoints().size() < 2)
        return false;
    boundary = *taken;

    auto dropUsed = [](std::vector<DXFPolyline>& list) {
        std::vector<DXFPolyline> kept;
        for (const DXFPolyline& polyline : list) {
            if (!polyline.IsUsedAsBoundary())
                kept.push_back(polyline);
        }
        list = std::move(kept);
    };
    if (boundary.GetLayer() == 1)
        dropUsed(cutting);
    else if (boundary.GetLayer() == 14 || boundary.GetLayer() == 84)
        dropUsed(sewing);
    return true;
}

void DXFBlock::SetUpInternalLines(bool ownFileWithoutVersion)
{
    // 0 stands for the shared list of the other layers. This order is also the order in
    // internalLines, with the circles following after it.
    std::vector<int> layers{14, 1, 8, 11, 0};
    if (ownFileWithoutVersion)
        layers.push_back(7);
    for (int layer : layers) {
        const std::vector<DXFPolyline>& list = layer == 0 ? polylinesByLayer[kDXFLayerListOther] : GetLayerList(layer);
        internalLines.insert(internalLines.end(), list.begin(), list.end());
    }
    for (const DXFBlockCircle& circle : circles) {
        std::vector<vec2> positions;
        std::vector<int32_t> kinds;
        MakeCirclePoints(vec2(circle.centreX, circle.centreY), circle.radius, positions, kinds);
        if (positions.size() < 3)
            continue;
        std::vector<DXFPoint> points;
        points.reserve(positions.size());
        for (size_t i = 0; i < positions.size(); ++i)
            points.emplace_back(positions[i], kinds[i], false);
        internalLines.emplace_back(points, true, 8u, 1u);
    }
    GetLayerList(14).clear();
    GetLayerList(1).clear();
    GetLayerList(8).clear();
    polylinesByLayer[kDXFLayerListOther].clear();
    GetLayerList(7).clear();
}

bool DXFBlock::CheckBoundary()
{
    std::vector<DXFPoint>& points = boundary.GetPoints();
    // A, B, C, A becomes three vertices and passes this step, whereas A, B, A is cut to two and
    // fails. The repeated vertex stays removed on failure as well.
    if (points.size() >= 2 && Vec2Distance(points.front().GetPosition(), points.back().GetPosition()) < 1e-5f)
        points.pop_back();
    if (points.size() < 3)
        return false;
    bool hasTurnPoint = false;
    for (const DXFPoint& point : points)
        hasTurnPoint = hasTurnPoint || point.GetKind() == 0;
    if (!hasTurnPoint)
        return false;
    const vec2 last = points.back().GetPosition();
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        if (Vec2Distance(points[i].GetPosition(), last) < 0.1f)
            return false;
    }
    secondOutline = boundary;
    return true;
}

} // namespace Quilvane
