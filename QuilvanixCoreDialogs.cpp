/*
 * Answers the add-garment and add-avatar questions without showing a dialog: accepted, but not
 * added, with preset values.
 */
#include "Quilvanix.h"

namespace Quilvane {

void Quilvanix::AskAddGarment(bool& accepted, bool& add, vec3& position)
{
    accepted = true;
    add = false;
    position = vec3();
}

void Quilvanix::AskAddAvatar(bool& accepted, bool& add, bool& morph, vec3& position, float& frames)
{
    accepted = true;
    add = false;
    morph = false;
    position = vec3();
    // Written even though add is false, so the caller's variable never stays unset.
    frames = 30.0f;
}

} // namespace Quilvane
