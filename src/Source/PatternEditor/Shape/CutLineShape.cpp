/*
 * Keeps the avatar as an ID and looks it up on each call; an ID that now belongs to another kind
 * of element gives null.
 */
#include "Source/PatternEditor/Shape/CutLineShape.h"

#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Element/UIDElement.h"

namespace Quilvane {

void CutLineShape::SetAvatarRoot(const AvatarRoot* root)
{
    avatarRootId = root ? root->GetID() : 0;
}

AvatarRoot* CutLineShape::GetAvatarRoot() const
{
    if (avatarRootId == 0)
        return nullptr;
    return dynamic_cast<AvatarRoot*>(UIDElement::GetInstance()->Find(avatarRootId));
}

} // namespace Quilvane
