/*
 * Gathers the points that carry graded positions, first the shape's own points and then the
 * control points of its lines, each beside its per-size positions.
 */
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

// Appends without clearing; equal indices match only if both vectors arrive equally long.
void Shape2D::CollectGradingPoints(std::vector<Point*>& out, std::vector<std::vector<vec2>>& outPositions) const
{
    auto take = [&](const PointList& points) {
        for (Point* point : points) {
            if (point && point->HasGradedPositions()) {
                out.push_back(point);
                outPositions.push_back(point->GetSizePositions());
            }
        }
    };
    take(listPoint);
    for (const Line* line : listLine) {
        if (line)
            take(line->GetControlPoints());
    }
}

// Only button heads and button holes have an anchor to collapse onto.
void Shape2D::CollapseBoundsToAnchor() {}

} // namespace Quilvane
