/*
 * Gathers the registrations of the pattern editor, the trims and the avatar behind a single call
 * for start-up.
 */
#include "Source/Cloth/DocumentElementKinds.h"

#include "Source/Avatar/AvatarElementKinds.h"
#include "Source/Cloth/Trim/TrimElementKinds.h"
#include "Source/PatternEditor/Editor/PatternEditorElementKinds.h"

namespace Quilvane {

void RegisterDocumentElementKinds()
{
    RegisterPatternEditorElementKinds();
    RegisterTrimElementKinds();
    RegisterAvatarElementKinds();
}

} // namespace Quilvane
