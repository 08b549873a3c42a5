#pragma once

// Values of the value map read in place: a value's kind and payload in bytes
// that something else holds (a value, a map's byte form), valid while they
// are. The readers of deeply nested records walk them without copying what
// lies below each level.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"

namespace Quilvane {

struct KqVariantSpan {
    uint8_t kind = KQVARIANT_EMPTY;
    const uint8_t* data = nullptr;
    uint64_t size = 0;
};

inline KqVariantSpan KqVariantSpanOf(const KqVariant& value)
{
    return KqVariantSpan{value.Kind(), value.Data(), value.Size()};
}

// The elements of a list value as spans into its payload, with the checks
// and messages of KqVariant::toList: false, the output untouched, where
// toList refuses.
bool KqVariantSpanToList(const KqVariantSpan& value, std::vector<KqVariantSpan>& out);

// KqVariantMapFromBytes, except that the entry under heldKey is not copied
// into the map: held names its kind and payload inside data instead (the
// empty span when the bytes hold no such entry). For a record whose one
// entry holds most of its bytes, such as the subtree below a node.
bool KqVariantMapFromBytesHolding(KqVariantMap& map, const uint8_t* data, size_t length, const std::string& heldKey,
                                  KqVariantSpan& held);

} // namespace Quilvane
