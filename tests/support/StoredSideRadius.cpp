/*
 * Saves the line into a fresh map and reads the radius back from there, without asking the line's
 * getter.
 */
#include "support/StoredSideRadius.h"

#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/Line/Line.h"

namespace QuilvanixTest {

int StoredSideRadius(const Quilvane::Line& line)
{
    Quilvane::KqVariantMap map;
    line.SaveToRecord(map);
    int radius = -1;
    Quilvane::KqVariantMapGetInt(map, "iSideRadiusPercent", radius);
    return radius;
}

} // namespace QuilvanixTest
