// The fashion show's avatar switch: one of the loaded avatars hangs under
// the avatar container at a time, with its skins, size and colliders.
#include <vector>

#include <QtGlobal>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Avatar/AvatarSwitchTarget.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

// Works on the skins found under the container at the time of the call, so SwitchAvatar gets the
// old avatar's before the exchange and the new one's after it.
void SetSkinsActive(AvatarSwitchTarget& avatars, Transformer3D* container, bool active)
{
    std::vector<Controller*> skins;
    avatars.CollectSkinControllers(container, skins);
    for (Controller* skin : skins) {
        if (skin != nullptr)
            skin->SetActive(active);
    }
}

} // namespace

// Nothing is changed until the index, the container and the chosen avatar have been checked. An
// index out of range returns silently, a missing container or avatar with a warning.
void SceneGraph::SwitchAvatar(unsigned index)
{
    if (index >= switchableAvatars.size())
        return;
    Library* library = Library::GetInstance();
    auto* avatars = dynamic_cast<AvatarSwitchTarget*>(library->GetAvatar());
    Transformer3D* container = avatars != nullptr ? avatars->GetAvatarContainer() : nullptr;
    Transformer3D* chosen = switchableAvatars[index];
    if (container == nullptr || chosen == nullptr) {
        qCWarning(lcModel, "Avatar not switched: there is no avatar container or no avatar %u", index);
        return;
    }

    // Has to precede the detaching: afterwards the old skins are no longer under the container and
    // would stay active.
    SetSkinsActive(*avatars, container, false);
    // A copy, because detaching a child changes the container's own list during the loop.
    const std::vector<Transformer*> children(container->GetChildren().begin(), container->GetChildren().end());
    for (Transformer* child : children) {
        if (child != nullptr)
            child->DetachFromParent();
    }
    if (AnimationTimeline* playback = library->GetAnimationController())
        playback->RemoveBodyAnimations();
    container->AddChild(chosen);
    Controller* cloth = library->GetClothController();
    if (cloth != nullptr) {
        // Runs over all switchable avatars, not just the one shown before, so no other avatar's
        // colliders remain. The chosen one's are removed too and added again below.
        for (Transformer3D* avatar : switchableAvatars) {
            if (avatar != nullptr)
                avatars->RemoveSkinColliders(cloth, avatar);
        }
    }
    // The container now holds the chosen avatar alone, so only its skins are switched on.
    SetSkinsActive(*avatars, container, true);
    kqAssert(avatars->IsAvatarRoot(chosen), "Source/Ingredient/SceneGraphFashionShow", __LINE__);
    avatars->RefreshJointReference(chosen);
    // The size list is filled beside the avatar list; an avatar without its
    // size file keeps the size it has.
    if (index < avatarSizeFiles.size())
        avatars->LoadAvatarSizeFile(avatarSizeFiles[index], true, false);
    // Added after the size file is loaded, not before.
    if (cloth != nullptr)
        avatars->AddSkinColliders(cloth, chosen);
    avatars->RebuildJointList();
}

} // namespace Quilvane
