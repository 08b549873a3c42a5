#include "Source/PatternEditor/PatternEditorElementKinds.h"

#include "Source/Ingredient/ElementKindRegistry.h"
#include "Source/PatternEditor/PrintTexture.h"
#include "Source/PatternEditor/Tack.h"
#include "Source/PatternEditor/TackOnAvatar.h"

namespace Quilvane {

void RegisterPatternEditorElementKinds()
{
    ElementKindRegistry& registry = ElementKindRegistry::GetInstance();
    registry.RegisterElementKind<PrintTexture>({PrintTexture::kElementType, {}});
    // Bastings carry no type code of their own; the class tells them apart.
    registry.RegisterElementKind<Tack>({Tack::kElementType, Tack::kKindVariant});
    registry.RegisterElementKind<TackOnAvatar>({TackOnAvatar::kElementType, TackOnAvatar::kKindVariant});
}

} // namespace Quilvane
