#include "Source/PatternEditor/SeamLineNormalMapProperty.h"

#include "Source/Ingredient/Texture.h"

namespace Quilvane {

Texture* SeamLineNormalMapProperty::GetTexture() const
{
    return dynamic_cast<Texture*>(texture.Get());
}

void SeamLineNormalMapProperty::SetTexture(Texture* value)
{
    texture.Set(value);
}

void SeamLineNormalMapProperty::LoadTexture(const SeamLineNormalMapProperty& other)
{
    if (&other != this)
        texture.Set(other.GetTexture());
}

} // namespace Quilvane
