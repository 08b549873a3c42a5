#include "Source/Cloth/DocumentElementKinds.h"

#include "Source/Cloth/Trim/TrimElementKinds.h"
#include "Source/PatternEditor/PatternEditorElementKinds.h"

namespace Quilvane {

void RegisterDocumentElementKinds()
{
    RegisterPatternEditorElementKinds();
    RegisterTrimElementKinds();
}

} // namespace Quilvane
