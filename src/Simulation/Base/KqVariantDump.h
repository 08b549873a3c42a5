#pragma once

// Diagnostic outputs of the value map: an indented text dump of the key
// structure (keys and nesting, never values) and a size statistics report.
// Both descend into nested maps and lists, at most KqVariantMaxDumpDepth
// levels deep, so that a deeply nested (or hostile) buffer cannot exhaust
// the stack.

#include <cstdint>
#include <cstdio>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"

namespace Quilvane {

constexpr int KqVariantMaxDumpDepth = 256;

// A map value writes one line per entry (the indent, the key in double
// quotes, a blank), each followed by the entry's value dumped 25 blanks
// further in. A list whose first element is a map writes "<kqmap>" and dumps
// that first element 7 blanks further in. Other values write nothing.
void KqVariantDumpText(const KqVariant& value, FILE* stream, int indent);
// Packs the map and dumps the packed value.
void KqVariantMapDumpText(const KqVariantMap& map, FILE* stream, int indent);

struct KqVariantStats {
    uint64_t headerBytes = 0;
    uint64_t keyBytes = 0;
    uint64_t valueBytes = 0;
    uint64_t keys = 0;
    uint64_t maps = 0;
    uint64_t lists = 0;
    uint64_t arrays = 0;

    uint64_t TotalBytes() const { return headerBytes + keyBytes + valueBytes; }
};

// Adds the value's sizes and counts, nested values included, to the stats.
void KqVariantCollectStats(const KqVariant& value, KqVariantStats& stats);
// Prints the stats of the packed map on standard output, eight lines.
void KqVariantMapPrintStats(const KqVariantMap& map);

} // namespace Quilvane
