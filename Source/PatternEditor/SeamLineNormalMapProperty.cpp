/*
 * Stores a seam's relief settings in a variant map and reads them back. Save and Load must use the
 * same key names and value kinds, or a saved value would not be found again.
 */
#include "Source/PatternEditor/SeamLineNormalMapProperty.h"

#include "Simulation/KqVariantMap.h"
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

void SeamLineNormalMapProperty::Save(KqVariantMap& map) const
{
    // Written as an empty map whatever texture is held, so a texture does not survive saving and
    // loading.
    KqVariantMapInsert(map, "mapNormalTexture", KqVariantFromMap(KqVariantMap()));
    KqVariantMapInsert(map, "iSeamNormalIntensity", KqVariantFromInt(iSeamNormalIntensity));
    KqVariantMapInsert(map, "fSeamThickness", KqVariantFromFloat(fSeamThickness));
}

void SeamLineNormalMapProperty::Load(const KqVariantMap& map, const QString& /*folder*/, int /*version*/)
{
    KqVariantMapGetInt(map, "iSeamNormalIntensity", iSeamNormalIntensity);
    KqVariantMapGetFiniteFloat(map, "fSeamThickness", fSeamThickness, "seam normal map");
}

} // namespace Quilvane
