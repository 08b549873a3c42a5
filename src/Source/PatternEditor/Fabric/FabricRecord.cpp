// The fabric's value-map record.

#include "Source/PatternEditor/Fabric/Fabric.h"

#include <cmath>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Fabric/FabricFileVersions.h"

namespace Quilvane {

namespace {

// A roll length in millimetres: finite and above zero.
void ReadRollLength(const KqVariantMap& map, const char* key, float& target)
{
    // A missing key returns early and a refused value is only logged; in both cases target keeps
    // what it held. The test also stops NaN and infinity, which a plain comparison with zero would
    // not fully catch.
    float value = 0.0f;
    if (!KqVariantMapGetFloat(map, key, value))
        return;
    if (!std::isfinite(value) || value <= 0.0f) {
        qCWarning(lcModel, "Fabric record: %s refused (%g)", key, static_cast<double>(value));
        return;
    }
    target = value;
}

} // namespace

// The keys have to stay the same as those LoadRecord reads. No version is written here;
// SaveWithVersion adds it.
void Fabric::Save(KqVariantMap& map)
{
    SetValueMapString(map, "qsFabricName", qsFabricName);
    SetValueMapString(map, "fabricType", fabricType);
    SetValueMapString(map, "fabricContent", fabricContent);
    KqVariantMapInsert(map, "bIsBackFaceMaterial", KqVariantFromBool(bIsBackFaceMaterial));
    KqVariantMapInsert(map, "bIsSideFaceMaterial", KqVariantFromBool(bIsSideFaceMaterial));
    KqVariantMap colorwayMap;
    // The qualified name is needed: a bare Save would call this very function again without end.
    ColorwayInfoList::Save(colorwayMap);
    KqVariantMapInsert(map, "mapColorwayInfo", KqVariantFromMap(colorwayMap));
    KqVariantMap physicalMap;
    physical.Save(physicalMap);
    KqVariantMapInsert(map, "mapPhysical", KqVariantFromMap(physicalMap));
    KqVariantMapInsert(map, "fWidth", KqVariantFromFloat(fWidth));
    KqVariantMapInsert(map, "fHeight", KqVariantFromFloat(fHeight));
    KqVariantMapInsert(map, "bEditable", KqVariantFromBool(bEditable));
}

void Fabric::SaveWithVersion(KqVariantMap& map)
{
    KqVariantMapInsert(map, "uiFabricVersion", KqVariantFromInt(kFabricRecordVersion));
    Save(map);
}

// Resets first, because LoadRecord overwrites only what it finds. A record without mapPhysical
// therefore ends with default physical values instead of those of the fabric loaded before.
void Fabric::LoadFromRecord(const KqVariantMap& map, const QString& folderName, int version)
{
    ResetToDefaults();
    physical = PatternPhysicalProperty();
    legacyPressure = 0.0f;
    LoadRecord(map, folderName, QString(), version);
}

// Called on its own, this reads over the present state, and a roll length that is missing or
// refused keeps its old value.
void Fabric::LoadRecord(const KqVariantMap& map, const QString& folderName, const QString& /*fileName*/, int version)
{
    GetValueMapString(map, "qsFabricName", qsFabricName);
    GetValueMapString(map, "fabricType", fabricType);
    GetValueMapString(map, "fabricContent", fabricContent);
    KqVariantMapGetBool(map, "bIsBackFaceMaterial", bIsBackFaceMaterial);
    KqVariantMapGetBool(map, "bIsSideFaceMaterial", bIsSideFaceMaterial);
    // The face flags say which stored faces are read.
    KqVariantMap colorwayMap;
    if (KqVariantMapGetMap(map, "mapColorwayInfo", colorwayMap))
        ColorwayInfoList::Load(colorwayMap, folderName, version, bIsBackFaceMaterial, bIsSideFaceMaterial);
    KqVariantMap physicalMap;
    if (KqVariantMapGetMap(map, "mapPhysical", physicalMap))
        physical.Load(physicalMap);
    ReadRollLength(map, "fWidth", fWidth);
    ReadRollLength(map, "fHeight", fHeight);
    KqVariantMapGetBool(map, "bEditable", bEditable);
    // Comes last, when the fabric name and the face materials are both in place.
    RenameFaceMaterials();
}

} // namespace Quilvane
