/*
 * Walks the playback controller's instances in order and keeps those whose animation is a
 * deformable-body one. The pointers are borrowed: nothing here owns or deletes the animations they
 * lead to.
 */
#include "support/PlaybackBodyAnimations.h"

#include "Source/Ingredient/Animation/AnimationController.h"

namespace QuilvanixTest {

using namespace Quilvane;

std::vector<DeformableBodyAnimation*> PlaybackBodyAnimations()
{
    std::vector<DeformableBodyAnimation*> found;
    if (const AnimationController* playback = AnimationController::GetPlaybackController())
        for (const AnimationInstance& instance : playback->GetInstances())
            if (auto* body = dynamic_cast<DeformableBodyAnimation*>(instance.animation))
                found.push_back(body);
    return found;
}

} // namespace QuilvanixTest
