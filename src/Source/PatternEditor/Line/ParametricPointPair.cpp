#include "Source/PatternEditor/Line/ParametricPointPair.h"

#include <cstdio>

#include "Simulation/Base/KqVariantMap.h"

namespace Quilvane {

ParametricPointPair::ParametricPointPair(const ParametricPoint& first, const ParametricPoint& second, float length)
    : mapParamPoint0(first)
    , mapParamPoint1(second)
    , fLength(length)
{
}

void LoadTackPoint(const KqVariantMap& map, const std::string& key, int version, const PatternList& patterns,
                   unsigned int offset, ParametricPoint& out)
{
    out.Reset();
    KqVariantMap point;
    if (!KqVariantMapGetMap(map, key, point))
        return;
    out.Load(point, version, patterns, offset, false, true);
}

bool ReadLegacyTackPoint(FILE* file, int version, const PatternList& patterns, unsigned int offset,
                         ParametricPoint& out)
{
    out.Reset();
    // A pattern index outside the list leaves the end without pattern; only
    // an early end of the stream fails the read.
    return out.ReadStream(file, version, patterns, offset, false, true) || !(std::feof(file) || std::ferror(file));
}

void SaveTackPoint(KqVariantMap& map, const std::string& key, const ParametricPoint& point)
{
    // An end whose pattern is gone (a damaged or merged garment) is kept in
    // the tack but cannot be named in a record: it is left out, and reads
    // back reset, as invalid as it is now.
    if (!point.GetPattern())
        return;
    KqVariantMap record;
    point.Save(record);
    KqVariantMapInsert(map, key, KqVariantFromMap(record));
}

void ParametricPointPair::LoadRecord(const KqVariantMap& map, int version, const PatternList& patterns,
                                     unsigned int offset)
{
    LoadTackPoint(map, "mapParamPoint0", version, patterns, offset, mapParamPoint0);
    LoadTackPoint(map, "mapParamPoint1", version, patterns, offset, mapParamPoint1);
    fLength = 0.0f;
    if (KqVariantMapContains(map, "fLength") && !KqVariantMapGetFiniteFloat(map, "fLength", fLength, "Tack"))
        fLength = 0.0f;
}

void ParametricPointPair::SaveRecord(KqVariantMap& map) const
{
    SaveTackPoint(map, "mapParamPoint0", mapParamPoint0);
    SaveTackPoint(map, "mapParamPoint1", mapParamPoint1);
    KqVariantMapInsert(map, "fLength", KqVariantFromFloat(fLength));
}

} // namespace Quilvane
