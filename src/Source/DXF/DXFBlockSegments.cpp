/*
 * Cuts the outlines and internal lines into segments at the vertices of kind 0, and hands over the
 * vertices of other kinds as curve points. The lines are walked in the order boundary, internal
 * lines, secondOutline, and k runs on across them, so an index is unique in the whole result. Both
 * outlines count as closed whatever their own flag says.
 */
#include "Source/DXF/DXFBlock.h"

namespace Quilvane {

std::vector<std::vector<DXFLineSegment>> DXFBlock::CollectLineSegments() const
{
    std::vector<std::pair<const DXFPolyline*, bool>> candidates;
    if (boundary.GetPoints().size() >= 3)
        candidates.emplace_back(&boundary, true);
    for (const DXFPolyline& line : internalLines) {
        if (line.GetPoints().size() >= 2)
            candidates.emplace_back(&line, line.IsClosed());
    }
    if (secondOutline.GetPoints().size() >= 3)
        candidates.emplace_back(&secondOutline, true);

    std::vector<std::vector<DXFLineSegment>> result;
    int k = 0;
    for (const auto& [line, closed] : candidates) {
        const std::vector<DXFPoint>& points = line->GetPoints();
        std::vector<vec2> curvePoints;
        std::vector<vec2> corners;
        std::vector<DXFLineSegment> segments;
        for (size_t i = 0; i < points.size(); ++i) {
            const DXFPoint& v = points[i];
            if (v.GetKind() == 0) {
                corners.push_back(v.GetPosition());
                // For a closed line of corner P, curve point q and corners R and S, the segments
                // are P to R with q, R to S, and S back to P. The second corner of a pair also
                // starts the next segment.
                if (corners.size() == 2) {
                    segments.push_back({corners[0], corners[1], k++, curvePoints});
                    curvePoints.clear();
                    corners.assign(1, v.GetPosition());
                }
            } else {
                curvePoints.push_back(v.GetPosition());
            }
            if (i + 1 == points.size() && closed) {
                // The closing segment runs on from the last corner, so that
                // it meets the segment before it.
                const vec2 start = corners.empty() ? points.front().GetPosition() : corners.back();
                segments.push_back({start, points.front().GetPosition(), k++, curvePoints});
                curvePoints.clear();
                corners.clear();
            }
        }
        if (!segments.empty())
            result.push_back(std::move(segments));
    }
    return result;
}

} // namespace Quilvane
