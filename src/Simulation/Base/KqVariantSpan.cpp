#include "Simulation/Base/KqVariantSpan.h"

#include <cstdio>
#include <new>
#include <utility>

#include "Source/Common/BaseLog.h"
#include "Source/Common/LittleEndian.h"

namespace Quilvane {

// List payload: count (4), then when the count is above 0 the kind (1), the
// size of every element (4 each) and the payloads. Counts and sizes are
// checked against the bytes that are there before anything is built. The
// kind 0 is refused as in arrays: empty values have no bytes, and a list of
// them would read back as elements without their payloads.
bool KqVariantSpanToList(const KqVariantSpan& value, std::vector<KqVariantSpan>& out)
{
    if (value.kind == KQVARIANT_EMPTY)
        return false;
    if (value.kind != KQVARIANT_LIST) {
        qCWarning(lcBase, "Wrong type-conversion : toList()");
        return false;
    }
    if (value.size < 4)
        return false;
    const uint32_t count = LoadLittleEndian<uint32_t>(value.data);
    if (count == 0)
        return true;
    const uint64_t headerSize = 5 + 4 * uint64_t(count);
    if (headerSize > value.size)
        return false;
    const uint8_t kind = value.data[4];
    if (kind == KQVARIANT_EMPTY)
        return false;
    const uint8_t* sizes = value.data + 5;
    uint64_t payloadLeft = value.size - headerSize;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t size = LoadLittleEndian<uint32_t>(sizes + 4 * uint64_t(i));
        if (size > payloadLeft)
            return false;
        payloadLeft -= size;
    }

    std::vector<KqVariantSpan> elements;
    try {
        elements.resize(count);
    } catch (const std::bad_alloc&) {
        qCCritical(lcBase, "KqVariantArray exception : failed in bad_allocation");
        return false;
    }
    const uint8_t* payload = value.data + headerSize;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t size = LoadLittleEndian<uint32_t>(sizes + 4 * uint64_t(i));
        elements[i] = KqVariantSpan{kind, payload, size};
        payload += size;
    }
    out = std::move(elements);
    return true;
}

bool KqVariantMapFromBytesHolding(KqVariantMap& map, const uint8_t* data, size_t length, const std::string& heldKey,
                                  KqVariantSpan& held)
{
    if (data == nullptr || length < 1)
        return false;
    const uint64_t count = data[0];
    if (count == 0) {
        held = KqVariantSpan();
        return true;
    }
    const uint64_t headerSize = 1 + 6 * count;
    if (headerSize > length)
        return false;
    const uint8_t* keyLengths = data + 1;
    const uint8_t* kinds = data + 1 + count;
    const uint8_t* sizes = data + 1 + 2 * count;
    uint64_t total = headerSize;
    for (uint64_t i = 0; i < count; ++i)
        total += keyLengths[i] + uint64_t(LoadLittleEndian<uint32_t>(sizes + 4 * i));
    if (total != length)
        return false;

    KqVariantMap parsed;
    KqVariantSpan found;
    const uint8_t* body = data + headerSize;
    for (uint64_t i = 0; i < count; ++i) {
        const std::string key(reinterpret_cast<const char*>(body), keyLengths[i]);
        body += keyLengths[i];
        const uint32_t size = LoadLittleEndian<uint32_t>(sizes + 4 * i);
        // Entries of kind 0, with an empty key or under a key seen before are
        // consumed without being inserted.
        if (kinds[i] != KQVARIANT_EMPTY && !key.empty()) {
            if (key == heldKey) {
                if (found.kind == KQVARIANT_EMPTY)
                    found = KqVariantSpan{kinds[i], body, size};
            } else if (!KqVariantMapContains(parsed, key)) {
                KqVariant value(kinds[i], body, size);
                if (!KqVariantIsSet(value))
                    return false;
                KqVariantMapInsert(parsed, key, std::move(value));
            }
        }
        body += size;
    }
    map = std::move(parsed);
    held = found;
    return true;
}

} // namespace Quilvane
