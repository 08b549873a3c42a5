#include "Source/Common/ValueMapLists.h"

#include <utility>

namespace Quilvane {

std::vector<KqVariantMap> ReadMapList(const KqVariantMap& map, const char* key)
{
    std::vector<KqVariantMap> maps;
    KqVariantArray list;
    if (!KqVariantMapGetList(map, key, list))
        return maps;
    for (const KqVariant& element : list) {
        KqVariantMap item;
        // The kind is asked first so that an entry of another kind is
        // skipped without the conversion's console line.
        if (element.Kind() == KQVARIANT_MAP && element.toMap(item))
            maps.push_back(std::move(item));
    }
    return maps;
}

} // namespace Quilvane
