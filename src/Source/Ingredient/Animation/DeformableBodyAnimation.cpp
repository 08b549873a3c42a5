#include "Source/Ingredient/Animation/DeformableBodyAnimation.h"

namespace Quilvane {

DeformableBodyAnimation::DeformableBodyAnimation(const QString& name, Mesh* target_,
                                                 const std::vector<std::vector<vec3>>& /*frames*/,
                                                 const std::vector<float>& /*times*/, uint32_t vertexCount_)
    : target(target_)
    , vertexCount(vertexCount_)
{
    SetName(name);
}

DeformableBodyAnimation::~DeformableBodyAnimation() = default;

const std::vector<vec3>& DeformableBodyAnimation::GetFramePositions(uint32_t frame) const
{
    static const std::vector<vec3> none;
    return frame < framePositions.size() ? framePositions[frame] : none;
}

bool DeformableBodyAnimation::AppendFrame(float /*time*/, const std::vector<vec3>& /*positions*/)
{
    return false;
}

bool DeformableBodyAnimation::GetPositionsAt(float /*time*/, std::vector<vec3>& /*out*/) const
{
    return false;
}

void DeformableBodyAnimation::Apply(float /*localTime*/, float /*timeStep*/, bool* /*changed*/) {}

bool DeformableBodyAnimation::IsActiveAt(float /*time*/) const
{
    return false;
}

bool DeformableBodyAnimation::DrivesAvatar() const
{
    return false;
}

void DeformableBodyAnimation::ShiftTime(float /*offset*/) {}

void DeformableBodyAnimation::ScaleTime(float /*factor*/) {}

int DeformableBodyAnimation::IndexOfBody(const std::vector<Controller*>& /*bodies*/) const
{
    return -1;
}

} // namespace Quilvane
