#pragma once

// Lists of nested maps in value maps: the layout every record of objects
// uses, one map per object in the owner's order.

#include <vector>

#include "Simulation/Base/KqVariantMap.h"

namespace Quilvane {

// The entries of the list under the key that are maps, in order; entries of
// other kinds are skipped, and an absent key or a value of another kind
// gives no entry.
std::vector<KqVariantMap> ReadMapList(const KqVariantMap& map, const char* key);

} // namespace Quilvane
