/*
 * Reads and writes one tack record: an avatar point, a cloth point and the thread length between
 * them. Loading resets what it fills before reading, so nothing from an earlier record survives,
 * and the keys must match those written by SaveRecord.
 */
#include "Source/PatternEditor/Line/SolidClothParametricPointPair.h"

#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/Line/ParametricPointPair.h"

namespace Quilvane {

SolidClothParametricPointPair::SolidClothParametricPointPair(const SolidParametricPoint& solid,
                                                             const ParametricPoint& cloth, float length)
    : mapSolidParamPoint(solid)
    , mapClothParamPoint(cloth)
    , fLength(length)
{
}

void LoadTackSolidPoint(const KqVariantMap& map, const std::string& key, int version, SolidParametricPoint& out)
{
    out.Reset();
    KqVariantMap point;
    if (KqVariantMapGetMap(map, key, point))
        out.Load(point, version, true);
}

void SolidClothParametricPointPair::LoadRecord(const KqVariantMap& map, int version, const PatternList& patterns,
                                               unsigned int offset)
{
    LoadTackSolidPoint(map, "mapSolidParamPoint", version, mapSolidParamPoint);
    LoadTackPoint(map, "mapClothParamPoint", version, patterns, offset, mapClothParamPoint);
    fLength = 0.0f;
    // A missing length keeps the zero set above. The second zero is for a length that is present
    // but cannot be read as a finite number, so that nothing the failed read left behind is kept.
    if (KqVariantMapContains(map, "fLength") && !KqVariantMapGetFiniteFloat(map, "fLength", fLength, "Tack"))
        fLength = 0.0f;
}

void SolidClothParametricPointPair::SaveRecord(KqVariantMap& map) const
{
    KqVariantMap solid;
    mapSolidParamPoint.Save(solid);
    KqVariantMapInsert(map, "mapSolidParamPoint", KqVariantFromMap(solid));
    SaveTackPoint(map, "mapClothParamPoint", mapClothParamPoint);
    KqVariantMapInsert(map, "fLength", KqVariantFromFloat(fLength));
}

} // namespace Quilvane
