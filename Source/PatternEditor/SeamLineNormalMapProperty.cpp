#include "Source/PatternEditor/SeamLineNormalMapProperty.h"

#include "Simulation/KqVariantMap.h"

namespace Quilvane {

void SeamLineNormalMapProperty::Save(KqVariantMap& map) const
{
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
