#pragma once

#include <algorithm>
#include <string>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

// A button's style in its record: its position among the document's listed
// styles of the kind, -1 for none. The reader adds the base, the number of
// styles the document held before the file's were appended.
template <class Library, class Style>
void SaveButtonStyleIndex(KqVariantMap& map, const std::string& key, const Library& styles, const Style* style)
{
    const auto found = style ? std::find(styles.begin(), styles.end(), style) : styles.end();
    const int index = found == styles.end() ? -1 : static_cast<int>(found - styles.begin());
    KqVariantMapInsert(map, key, KqVariantFromInt(index));
}

// The style the record names; null, with a log line, for a position that
// names none (and quietly for -1 or no entry).
template <class Library>
typename Library::value_type LoadButtonStyleIndex(const KqVariantMap& map, const std::string& key,
                                                  const Library& styles, int base)
{
    int stored = -1;
    if (!KqVariantMapGetInt(map, key, stored) || stored < 0)
        return nullptr;
    const long long index = static_cast<long long>(base) + stored;
    if (base < 0 || index >= static_cast<long long>(styles.size())) {
        qCWarning(lcModel, "Button record: style %d is not among the document's styles", stored);
        return nullptr;
    }
    return styles[static_cast<size_t>(index)];
}

} // namespace Quilvane
