/*
 * Lays out value maps and list payloads column by column, with the header fields of all entries
 * ahead of their contents. The loops must therefore walk the entries in the same order.
 */
#include "support/layouts/ValueMapLayout.h"

#include "support/layouts/ByteLayout.h"

namespace QuilvanixTest {

QByteArray ValueMapBytes(const std::vector<ValueMapEntry>& entries)
{
    ByteLayout out;
    // The count and each key length keep only their low byte, so 256 is written as 0.
    out.U8(static_cast<uint8_t>(entries.size()));
    for (const ValueMapEntry& e : entries)
        out.U8(static_cast<uint8_t>(e.key.size()));
    for (const ValueMapEntry& e : entries)
        out.U8(e.kind);
    for (const ValueMapEntry& e : entries)
        out.U32(static_cast<uint32_t>(e.claimedSize >= 0 ? e.claimedSize : e.payload.size()));
    for (const ValueMapEntry& e : entries)
        out.Raw(e.key).Raw(e.payload);
    return out.ToByteArray();
}

} // namespace QuilvanixTest

namespace QuilvanixTest {

QByteArray ListPayload(uint8_t kind, const std::vector<QByteArray>& elements, int64_t claimedCount)
{
    ByteLayout out;
    // A claimed count of 0 is written as given; only a negative one falls back to the real count.
    out.U32(static_cast<uint32_t>(claimedCount >= 0 ? claimedCount : static_cast<int64_t>(elements.size())));
    out.U8(kind);
    for (const QByteArray& element : elements)
        out.U32(static_cast<uint32_t>(element.size()));
    for (const QByteArray& element : elements)
        out.Raw(element);
    return out.ToByteArray();
}

} // namespace QuilvanixTest
