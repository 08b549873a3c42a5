#include "Source/PatternEditor/Editor/PatternEditorElementKinds.h"

#include "Source/Ingredient/Element/ElementKindRegistry.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"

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
