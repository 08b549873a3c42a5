#include "Source/PatternEditor/PatternEditorElementKinds.h"

#include "Source/Ingredient/ElementKindRegistry.h"
#include "Source/PatternEditor/PrintTexture.h"

namespace Quilvane {

void RegisterPatternEditorElementKinds()
{
    ElementKindRegistry& registry = ElementKindRegistry::GetInstance();
    registry.RegisterElementKind<PrintTexture>({PrintTexture::kElementType, {}});
}

} // namespace Quilvane
