#include <algorithm>
#include <cmath>

#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

namespace {

vec2 Direction(const Line& line)
{
    const Point* start = line.GetStartPoint();
    const Point* end = line.GetEndPoint();
    if (!start || !end)
        return vec2(0.0f, 0.0f);
    vec2 d = start->GetPosition2D() - end->GetPosition2D();
    Vec2Normalize(d);
    return d;
}

} // namespace

void Line::SortByParallelism(const std::vector<Line*>& lines, std::vector<int>& indices) const
{
    const vec2 d = Direction(*this);
    std::vector<float> cosines(lines.size(), 0.0f);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]) {
            const vec2 di = Direction(*lines[i]);
            cosines[i] = std::fabs(d.x * di.x + d.y * di.y);
        }
    }
    const auto cosineOf = [&](int index) {
        return index >= 0 && static_cast<size_t>(index) < cosines.size() ? cosines[static_cast<size_t>(index)] : 0.0f;
    };
    std::stable_sort(indices.begin(), indices.end(), [&](int a, int b) { return cosineOf(a) > cosineOf(b); });
}

} // namespace Quilvane
