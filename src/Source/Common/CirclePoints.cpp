#include "Source/Common/CirclePoints.h"

namespace Quilvane {

void MakeCirclePoints(const vec2& /*centre*/, float /*radius*/, std::vector<vec2>& /*positions*/,
                      std::vector<int32_t>& /*kinds*/)
{
}

} // namespace Quilvane
