/*
 * Writes the import settings of a model to a variant map and reads them back by the same keys.
 * Save and Load spell the keys separately, so a renamed or added key has to change in both.
 */
#include "Source/Ingredient/Avatar/ModelParameter.h"

#include "Simulation/Base/KqVariant.h"

namespace Quilvane {

void ModelParameter::Save(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "fScale", KqVariantFromFloat(fScale));
    KqVariantMapInsert(map, "bAutoScale", KqVariantFromBool(bAutoScale));
    KqVariantMapInsert(map, "iToX", KqVariantFromInt(iToX));
    KqVariantMapInsert(map, "iToY", KqVariantFromInt(iToY));
    KqVariantMapInsert(map, "iToZ", KqVariantFromInt(iToZ));
    KqVariantMapInsert(map, "bInvertX", KqVariantFromBool(bInvertX));
    KqVariantMapInsert(map, "bInvertY", KqVariantFromBool(bInvertY));
    KqVariantMapInsert(map, "bInvertZ", KqVariantFromBool(bInvertZ));
}

void ModelParameter::Load(const KqVariantMap& map, int)
{
    // Only the scale needs the finite check, since integers and switches cannot hold NaN or
    // infinity. Loading into a new object leaves absent keys at "no conversion".
    KqVariantMapGetFiniteFloat(map, "fScale", fScale, "ModelParameter");
    KqVariantMapGetBool(map, "bAutoScale", bAutoScale);
    KqVariantMapGetInt(map, "iToX", iToX);
    KqVariantMapGetInt(map, "iToY", iToY);
    KqVariantMapGetInt(map, "iToZ", iToZ);
    KqVariantMapGetBool(map, "bInvertX", bInvertX);
    KqVariantMapGetBool(map, "bInvertY", bInvertY);
    KqVariantMapGetBool(map, "bInvertZ", bInvertZ);
}

} // namespace Quilvane
