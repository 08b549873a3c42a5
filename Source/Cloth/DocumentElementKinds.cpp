#include "Source/Cloth/DocumentElementKinds.h"

#include "Source/Avatar/Joint.h"
#include "Source/Cloth/Trim/TrimElementKinds.h"
#include "Source/Ingredient/ElementKindRegistry.h"
#include "Source/PatternEditor/PatternEditorElementKinds.h"

namespace Quilvane {

void RegisterDocumentElementKinds()
{
    RegisterPatternEditorElementKinds();
    RegisterTrimElementKinds();
    // Saved skeletons name their joints by type code.
    ElementKindRegistry::GetInstance().RegisterElementKind<Joint>({ELEMENT_JOINT, {}});
}

} // namespace Quilvane
