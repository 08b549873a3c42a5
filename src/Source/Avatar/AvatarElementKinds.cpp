/*
 * Enters Joint in the shared kind registry under ELEMENT_JOINT, where readers look kinds up.
 */
#include "Source/Avatar/AvatarElementKinds.h"

#include "Source/Avatar/Joint.h"
#include "Source/Ingredient/Element/ElementKindRegistry.h"

namespace Quilvane {

void RegisterAvatarElementKinds()
{
    ElementKindRegistry::GetInstance().RegisterElementKind<Joint>({ELEMENT_JOINT, {}});
}

} // namespace Quilvane
