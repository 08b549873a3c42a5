#include "Source/Ingredient/Avatar/AvatarFitSource.h"

#include <algorithm>

#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

bool AvatarFitSource::ExtendFitBox(Items items, vec3& minimum, vec3& maximum, float& distance)
{
    const AvatarManagerBase* avatars = Library::GetInstance()->GetAvatar();
    vec3 low;
    vec3 high;
    if (items != Items::AvatarRoots || avatars == nullptr || !avatars->GetBoundingBox(low, high))
        return false;
    minimum = vec3(std::min(minimum.x, low.x), std::min(minimum.y, low.y), std::min(minimum.z, low.z));
    maximum = vec3(std::max(maximum.x, high.x), std::max(maximum.y, high.y), std::max(maximum.z, high.z));
    // The body's box is framed by the aim itself, one diagonal away, so that
    // the whole body shows rather than the point at its feet.
    distance = std::min(distance, 0.0f);
    return true;
}

vec3 AvatarFitSource::GetCenter() const
{
    const AvatarManagerBase* avatars = Library::GetInstance()->GetAvatar();
    vec3 low;
    vec3 high;
    if (avatars == nullptr || !avatars->GetBoundingBox(low, high))
        return vec3(0.0f, 0.0f, 0.0f);
    return (low + high) * 0.5f;
}

} // namespace Quilvane
