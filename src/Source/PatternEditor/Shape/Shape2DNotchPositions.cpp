// Notches that arrive as bare positions (older garment streams) go onto the
// outline line nearest to each.
#include <cmath>
#include <limits>

#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

void Shape2D::AttachNotchesAtPositions(const std::vector<vec2>& positions, const LineList& lines, float maxDistance)
{
    for (const vec2& position : positions) {
        Line* best = nullptr;
        float bestDistance = maxDistance;
        float bestParameter = 0.0f;
        for (Line* line : lines) {
            if (!line)
                continue;
            // A line that writes no nearest point is never taken.
            const float far = std::numeric_limits<float>::infinity();
            vec2 nearest(far, far);
            float parameter = std::numeric_limits<float>::quiet_NaN();
            line->GetNearestPoint(position, nearest, parameter);
            const float distance = Vec2Length(nearest - position);
            if (distance < bestDistance) {
                best = line;
                bestDistance = distance;
                bestParameter = parameter;
            }
        }
        if (!best || !std::isfinite(bestParameter))
            continue;
        auto* notch = new Notch(best, bestParameter);
        best->GetNotchStore().push_back(notch);
        best->GetNotchList().push_back(notch);
    }
}

} // namespace Quilvane
