/*
 * Converts a garment's bastings to a list of maps and back. The "uiType" key written on saving
 * picks the class to construct on loading, and the constructor of that class then reads the rest
 * of the same map. Both directions drop entries they cannot use, so positions in the list need not
 * match positions in the vector.
 */
#include "Source/PatternEditor/Sewing/TackRecords.h"

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"

namespace Quilvane {

void SaveBastingList(const std::vector<Basting*>& bastings, KqVariantArray& list)
{
    for (Basting* basting : bastings) {
        if (!basting)
            continue;
        KqVariantMap map;
        // Whatever is not a Tack is written as 1, so a further Basting class would come back as a
        // TackOnAvatar.
        KqVariantMapInsert(map, "uiType", KqVariantFromUInt(dynamic_cast<Tack*>(basting) ? 0u : 1u));
        basting->Save(map);
        KqVariantArrayAppendIfSet(list, KqVariantFromMap(map));
    }
}

std::vector<std::unique_ptr<Basting>> LoadBastingList(const KqVariantArray& list, int version,
                                                      const PatternList& patterns, unsigned int offset)
{
    std::vector<std::unique_ptr<Basting>> bastings;
    for (size_t i = 0; i < list.size(); ++i) {
        KqVariantMap map;
        if (!list[i].toMap(map)) {
            qCWarning(lcModel, "Bastings: entry %zu is not a record; skipped", i);
            continue;
        }
        // Preset because a record may lack the key.
        unsigned int type = 1;
        KqVariantMapGetUInt(map, "uiType", type);
        if (type == 0)
            bastings.push_back(std::make_unique<Tack>(map, version, patterns, offset));
        else
            bastings.push_back(std::make_unique<TackOnAvatar>(map, version, patterns, offset));
    }
    return bastings;
}

} // namespace Quilvane
