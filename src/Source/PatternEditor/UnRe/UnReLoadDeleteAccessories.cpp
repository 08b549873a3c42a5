/*
 * Hangs detached accessories back on their avatars for undo and takes them off again for redo. The
 * constructor turns the given pointers into IDs and keeps each local matrix; both changes look the
 * nodes up anew and pass over an entry whose accessory or avatar is not found. Undo walks the
 * entries backwards and redo forwards, so the list must be in the order of detachment.
 */
#include "Source/PatternEditor/UnRe/UnReLoadDeleteAccessories.h"

#include <QCoreApplication>

#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

template <class T>
T* Find(uint32_t id)
{
    // ID 0 stands for no node, so it is not looked up.
    return id != 0 ? dynamic_cast<T*>(UIDElement::GetInstance()->Find(id)) : nullptr;
}

} // namespace

UnReLoadDeleteAccessories::UnReLoadDeleteAccessories(Editor2D* editor, const std::vector<Entry>& detached)
    : UnReFunctionAvatar(editor, QCoreApplication::translate("Quilvanix", "Delete Accessories"))
{
    // A missing parent is stored as 0 and reaches ReattachAccessory as null, as does one that is
    // no longer found.
    for (const Entry& entry : detached)
        if (entry.accessory != nullptr && entry.avatar != nullptr)
            entries.push_back({entry.accessory->GetID(), entry.avatar->GetID(),
                               entry.parent != nullptr ? entry.parent->GetID() : 0u, entry.local});
}

void UnReLoadDeleteAccessories::UndoChange(Editor2D*)
{
    // Back in reverse order, so that nested detachments unwind.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        auto* accessory = Find<Transformer3D>(it->accessoryID);
        auto* avatar = Find<AvatarRoot>(it->avatarID);
        if (accessory != nullptr && avatar != nullptr)
            avatar->ReattachAccessory(accessory, Find<Transformer3D>(it->parentID), it->local);
    }
    Library::GetInstance()->RedrawViews();
}

void UnReLoadDeleteAccessories::RedoChange(Editor2D*)
{
    for (const Held& held : entries) {
        auto* accessory = Find<Transformer3D>(held.accessoryID);
        auto* avatar = Find<AvatarRoot>(held.avatarID);
        // An accessory without a parent hangs nowhere, so there is nothing to take it off.
        if (accessory != nullptr && avatar != nullptr && accessory->GetParent() != nullptr)
            avatar->RemoveChild(accessory, false);
    }
    Library::GetInstance()->RedrawViews();
}

} // namespace Quilvane
