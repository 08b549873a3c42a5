/*
 * Writes a grain line to a variant map and reads it back, with the Element part handled first in
 * both directions.
 */
#include "Source/PatternEditor/GrainLine.h"

#include <cmath>

#include "Simulation/KqVariantMap.h"

namespace Quilvane {

namespace {

void ReadPoint(const KqVariantMap& map, const char* key, vec2& out)
{
    vec2 p;
    // One non-finite coordinate refuses the whole point, so a new x is never paired with an old y.
    if (KqVariantMapGetVec2(map, key, p) && std::isfinite(p.x) && std::isfinite(p.y))
        out = p;
}

} // namespace

GrainLine::GrainLine() { SetName(QStringLiteral("GrainLine")); }

void GrainLine::Save(KqVariantMap& map)
{
    Element::Save(map);
    KqVariantMapInsert(map, "v2Start", KqVariantFromVec2(v2Start));
    KqVariantMapInsert(map, "v2End", KqVariantFromVec2(v2End));
    KqVariantMapInsert(map, "bShown", KqVariantFromBool(bShown));
}

void GrainLine::Load(const KqVariantMap& map)
{
    Element::Load(map);
    ReadPoint(map, "v2Start", v2Start);
    ReadPoint(map, "v2End", v2End);
    KqVariantMapGetBool(map, "bShown", bShown);
}

} // namespace Quilvane
