#include "Source/PatternEditor/UnRe/UnReAddDeleteAvatar.h"

#include "Source/Avatar/Avatar.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Element/UIDElement.h"

namespace Quilvane {

namespace {

std::vector<uint32_t> IdsOf(const std::vector<AvatarRoot*>& roots)
{
    std::vector<uint32_t> ids;
    for (const AvatarRoot* root : roots)
        if (root != nullptr)
            ids.push_back(root->GetID());
    return ids;
}

std::vector<AvatarRoot*> Find(const std::vector<uint32_t>& ids)
{
    std::vector<AvatarRoot*> roots;
    for (uint32_t id : ids)
        if (auto* root = dynamic_cast<AvatarRoot*>(UIDElement::GetInstance()->Find(id)))
            roots.push_back(root);
    return roots;
}

} // namespace

UnReAddDeleteAvatar::UnReAddDeleteAvatar(Editor2D* editor, AvatarRoot* current,
                                         const std::vector<AvatarRoot*>& previousChildren,
                                         const std::vector<AvatarRoot*>& avatars, int mode)
    : UnReFunctionAvatar(editor, mode == 0 ? QStringLiteral("Delete Avatar") : QStringLiteral("Add Avatar"))
    , currentID(current != nullptr ? current->GetID() : 0)
    , childIDs(IdsOf(previousChildren))
    , avatarIDs(IdsOf(avatars))
    , mode(mode)
{
}

void UnReAddDeleteAvatar::UndoChange(Editor2D*)
{
    if (mode == 0)
        Restore();
    else
        Remove();
}

void UnReAddDeleteAvatar::RedoChange(Editor2D*)
{
    if (mode == 0)
        Remove();
    else
        Restore();
}

void UnReAddDeleteAvatar::Remove()
{
    Avatar* avatar = Avatar::GetInstalled();
    if (avatar == nullptr)
        return;
    avatar->TakeOutOfScene(Find(avatarIDs));
}

void UnReAddDeleteAvatar::Restore()
{
    Avatar* avatar = Avatar::GetInstalled();
    if (avatar == nullptr)
        return;
    auto* current = dynamic_cast<AvatarRoot*>(UIDElement::GetInstance()->Find(currentID));
    avatar->RestoreAvatars(Find(childIDs), Find(avatarIDs), current);
}

} // namespace Quilvane
