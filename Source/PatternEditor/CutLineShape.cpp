/*
 * Ties a cut line to its avatar root by ID instead of by pointer, with 0 standing for no root.
 */
#include "Source/PatternEditor/CutLineShape.h"

#include "Source/Ingredient/AvatarRoot.h"
#include "Source/Ingredient/UIDElement.h"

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
