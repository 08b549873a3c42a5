/*
 * Registers the element kinds of the pattern editor first, then those of the trims, then those of
 * the avatar, in one call.
 */
#include "Source/Cloth/DocumentElementKinds.h"

#include "Source/Avatar/AvatarElementKinds.h"
#include "Source/Cloth/Trim/TrimElementKinds.h"
#include "Source/PatternEditor/PatternEditorElementKinds.h"

namespace Quilvane {

void RegisterDocumentElementKinds()
{
    RegisterPatternEditorElementKinds();
    RegisterTrimElementKinds();
    RegisterAvatarElementKinds();
}

} // namespace Quilvane
