/*
 * Turns a garment's sub-layers, pipings and button arbiters into key/value maps for a record.
 * Patterns are written as positions in a list, so a map has meaning only beside that list in the
 * same order. The sub-layer and piping writers fill a map the caller owns, while the arbiter
 * writer builds its own array and leaves out what it cannot name.
 */
#include "Source/PatternEditor/Editor/GarmentTrimRecords.h"

#include "Simulation/Base/KqVariant.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Editor/SubLayer.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

int GarmentPatternIndex(const PatternList& patterns, const Shape2D* pattern)
{
    return pattern ? patterns.IndexOf(pattern) : -1;
}

void SaveSubLayerRecord(const SubLayer& layer, const PatternList& patterns, KqVariantMap& map)
{
    // A missing pattern's -1 is cast to unsigned and stored as 4294967295 where unsigned int has
    // 32 bits; a reader gets -1 back by casting to int.
    KqVariantMapInsert(
        map, "uiMainPatternIndex",
        KqVariantFromUInt(static_cast<unsigned int>(GarmentPatternIndex(patterns, layer.GetMainPattern()))));
    KqVariantMapInsert(
        map, "uiSubPatternIndex",
        KqVariantFromUInt(static_cast<unsigned int>(GarmentPatternIndex(patterns, layer.GetSubPattern()))));
    KqVariantMapInsert(map, "bDirection", KqVariantFromBool(layer.GetDirection()));
}

void SavePipingRecord(const Piping& piping, const PatternList& patterns, bool withState, KqVariantMap& map)
{
    KqVariantMapInsert(map, "iPatternIndex", KqVariantFromInt(GarmentPatternIndex(patterns, piping.GetPattern())));
    KqVariantMapInsert(map, "iPipingKind", KqVariantFromInt(piping.GetKind()));
    KqVariantMapInsert(map, "fResolution", KqVariantFromFloat(piping.GetResolution()));
    KqVariantMapInsert(map, "fDiameter", KqVariantFromFloat(piping.GetDiameter()));
    // Without the state the key is absent, which a reader must tell apart from false.
    if (withState)
        KqVariantMapInsert(map, "bUsable", KqVariantFromBool(piping.IsUsable()));
}

KqVariantArray SaveButtonArbiterRecords(const std::vector<ButtonArbiter*>& arbiters, const std::vector<Pattern*>& heads,
                                        const std::vector<PrintTexture*>& holes)
{
    KqVariantArray list;
    for (const ButtonArbiter* arbiter : arbiters) {
        if (!arbiter)
            continue;
        KqVariantMap entry;
        // A pairing of a button that is not written would name another.
        if (!arbiter->Save(entry, heads, holes)) {
            qCWarning(lcModel,
                      "Garment record: a button arbiter whose head or hole is not in the garment is not written");
            continue;
        }
        // Skipped arbiters leave no gap, so positions in this array can differ from those in
        // arbiters.
        list.push_back(KqVariantFromMap(entry));
    }
    return list;
}

} // namespace Quilvane
