#include "SceneExchange/AlembicAnimationImport.h"

#include "SceneExchange/AlembicArchiveContext.h"

namespace Quilvane {

void ImportAlembicAnimation(AlembicArchiveContext& /*context*/, const std::vector<SkinController*>& /*controllers*/,
                            uint32_t /*framesPerSecond*/, bool /*moveGarment*/)
{
}

void InterpolateSamplePositions(const AlembicArchiveContext& /*context*/, float /*weight*/,
                                const std::vector<vec3>& /*a*/, const std::vector<vec3>& /*b*/, std::vector<vec3>& out)
{
    out.clear();
}

int CompareSampleTime(double /*a*/, double /*b*/)
{
    return 0;
}

} // namespace Quilvane
