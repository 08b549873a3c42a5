/*
 * Samples a circle into two parallel lists, one position and one kind per point, starting straight
 * along +y and going round by increasing angle.
 */
#include "Source/Common/CirclePoints.h"

#include <cmath>

namespace Quilvane {

void MakeCirclePoints(const vec2& centre, float radius, std::vector<vec2>& positions, std::vector<int32_t>& kinds)
{
    const int count = radius < 5.0f ? 12 : (radius < 10.0f ? 16 : 20);
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < count; ++i) {
        const double step = static_cast<double>(i) * 360.0 / count;
        const double angle = (step + 90.0) * pi / 180.0;
        positions.emplace_back(centre.x + radius * static_cast<float>(std::cos(angle)),
                               centre.y + radius * static_cast<float>(std::sin(angle)));
        bool quarter = false;
        // Each count is a multiple of four, so four points are quarters: with 12 points the step
        // is 30 degrees and i = 0, 3, 6 and 9 get kind 0.
        for (int q = 0; q <= 4; ++q) {
            if (std::fabs((step - 90.0 * q) * pi / 180.0) < 1e-5)
                quarter = true;
        }
        kinds.push_back(quarter ? 0 : 2);
    }
}

} // namespace Quilvane
