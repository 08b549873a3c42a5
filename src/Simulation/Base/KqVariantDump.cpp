#include "Simulation/Base/KqVariantDump.h"

#include <algorithm>
#include <cinttypes>

namespace Quilvane {

namespace {

void WriteIndent(FILE* stream, int indent)
{
    std::fprintf(stream, "%*s", std::max(indent, 0), "");
}

void DumpText(const KqVariant& value, FILE* stream, int indent, int depth)
{
    if (depth >= KqVariantMaxDumpDepth)
        return;
    if (value.Kind() == KQVARIANT_MAP) {
        KqVariantMap map;
        if (!value.toMap(map))
            return;
        for (const auto& [key, entry] : map.GetEntries()) {
            // Keys are byte strings and may hold a 0 byte: written whole.
            WriteIndent(stream, indent);
            std::fputc('"', stream);
            std::fwrite(key.data(), 1, key.size(), stream);
            std::fputs("\" \n", stream);
            DumpText(entry, stream, indent + 25, depth + 1);
        }
    } else if (value.Kind() == KQVARIANT_LIST) {
        KqVariantArray elements;
        if (!value.toList(elements) || elements.empty() || elements.front().Kind() != KQVARIANT_MAP)
            return;
        WriteIndent(stream, indent);
        std::fprintf(stream, "%-1s\n", "<kqmap>");
        DumpText(elements.front(), stream, indent + 7, depth + 1);
    }
}

void CollectStats(const KqVariant& value, KqVariantStats& stats, int depth)
{
    if (depth >= KqVariantMaxDumpDepth)
        return;
    const uint8_t kind = value.Kind();
    if (kind >= KQVARIANT_BOOL && kind <= KQVARIANT_BYTEARRAY) {
        stats.valueBytes += value.Size();
    } else if (kind == KQVARIANT_LIST || kind == KQVARIANT_ARRAY) {
        KqVariantArray elements;
        const bool isList = kind == KQVARIANT_LIST;
        if (!(isList ? value.toList(elements) : value.toArray(elements)))
            return;
        (isList ? stats.lists : stats.arrays) += 1;
        if (elements.empty())
            stats.headerBytes += 4;
        else
            stats.headerBytes += isList ? 5 + 4 * uint64_t(elements.size()) : 5;
        for (const KqVariant& element : elements)
            CollectStats(element, stats, depth + 1);
    } else if (kind == KQVARIANT_MAP) {
        KqVariantMap map;
        if (!value.toMap(map))
            return;
        stats.maps += 1;
        stats.headerBytes += 1 + 6 * uint64_t(map.Size());
        for (const auto& [key, entry] : map.GetEntries()) {
            stats.keyBytes += key.size();
            stats.keys += 1;
            CollectStats(entry, stats, depth + 1);
        }
    }
}

} // namespace

void KqVariantDumpText(const KqVariant& value, FILE* stream, int indent)
{
    if (stream != nullptr)
        DumpText(value, stream, indent, 0);
}

void KqVariantMapDumpText(const KqVariantMap& map, FILE* stream, int indent)
{
    KqVariantDumpText(KqVariantFromMap(map), stream, indent);
}

void KqVariantCollectStats(const KqVariant& value, KqVariantStats& stats)
{
    CollectStats(value, stats, 0);
}

void KqVariantMapPrintStats(const KqVariantMap& map)
{
    KqVariantStats stats;
    KqVariantCollectStats(KqVariantFromMap(map), stats);
    std::printf("header size: %" PRIu64 "\n", stats.headerBytes);
    std::printf("key    size: %" PRIu64 "\n", stats.keyBytes);
    std::printf("value  size: %" PRIu64 "\n", stats.valueBytes);
    std::printf("total  size: %" PRIu64 "\n", stats.TotalBytes());
    std::printf("# of keys  : %" PRIu64 "\n", stats.keys);
    std::printf("# of maps  : %" PRIu64 "\n", stats.maps);
    std::printf("# of lists : %" PRIu64 "\n", stats.lists);
    std::printf("# of arrays: %" PRIu64 "\n", stats.arrays);
}

} // namespace Quilvane
