/*
 * Stores a packed float stream, moves it to and from a value map, and reshapes it into texture
 * coordinates. The component count, item count and array have to agree, with the array holding
 * count × components floats; the constructor resizes to reach this and Load refuses data that
 * breaks it. ConvertToTexCoords must precede SetTexCoords on a stream that does not have two
 * components.
 */
#include "Source/Ingredient/Source.h"

#include <algorithm>
#include <cstring>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqAssert.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Ingredient/Source";

// Enumerations are stored as int values; toEnum prints the wrong-kind line.
enum class StoredEnum : int {};

// Leaves out untouched when the key is missing or of the wrong kind, so callers preset their
// default.
bool ReadEnum(const KqVariantMap& map, const char* key, uint32_t& out)
{
    const KqVariant& value = KqVariantMapFind(map, key);
    if (!KqVariantIsSet(value))
        return false;
    StoredEnum raw{};
    if (!value.toEnum(raw))
        return false;
    out = static_cast<uint32_t>(static_cast<int>(raw));
    return true;
}

} // namespace

Source::Source(uint32_t components, uint32_t purpose, uint32_t count, std::vector<float> values)
    : components(components)
    , purpose(purpose)
    , count(count)
    , data(std::move(values))
{
    kqAssert(count != 0, kSource, 129);
    data.resize(size_t(count) * components, 0.0f);
}

uint32_t Source::GetItemSize() const
{
    return components >= 1 && components <= 4 ? components * 4u : 0u;
}

void Source::Save(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "enType", KqVariantFromInt(static_cast<int>(components)));
    KqVariantMapInsert(map, "enPurpose", KqVariantFromInt(static_cast<int>(purpose)));
    KqVariantMapInsert(map, "uiCount", KqVariantFromUInt(count));
    const uint32_t itemSize = GetItemSize();
    // The array can be resized from outside through GetArray, so its size is checked before count
    // × itemSize bytes are read from it.
    if (count != 0 && itemSize != 0 && data.size() == size_t(count) * components)
        KqVariantMapInsert(
            map, "baArray",
            KqVariantFromByteArray(reinterpret_cast<const char*>(data.data()), size_t(count) * itemSize));
}

bool Source::Load(const KqVariantMap& map, int version, bool& purposeFound)
{
    (void)version;
    ReadEnum(map, "enType", components);
    uint32_t readPurpose = PurposeOrdinary;
    purposeFound = ReadEnum(map, "enPurpose", readPurpose);
    // Unlike type and count, a missing purpose does not keep the old value but falls back to
    // ordinary.
    purpose = purposeFound ? readPurpose : PurposeOrdinary;
    KqVariantMapGetUInt(map, "uiCount", count);
    data.clear();
    // A negative stored type also lands here, since the cast to unsigned makes it huge.
    if (components > 4) {
        // No stream has more than four components.
        components = 0;
        count = 0;
        return false;
    }
    // An empty stream is valid whatever its component count, so this comes before the item size
    // check.
    if (count == 0)
        return true;
    const uint32_t itemSize = GetItemSize();
    if (itemSize == 0) {
        // An unknown item size holds no data.
        count = 0;
        return false;
    }
    // The stored bytes must be exactly count items: a short array would be
    // read past, a long one means the count is wrong.
    const KqVariant& bytes = KqVariantMapFind(map, "baArray");
    // Computed in 64 bits: 2^30 items of 4 bytes would wrap to 0 in 32. Comparing before the
    // resize also keeps a wrong count from allocating memory.
    const uint64_t expected = uint64_t(count) * itemSize;
    if (bytes.Kind() != KQVARIANT_BYTEARRAY || bytes.Size() != expected) {
        count = 0;
        return false;
    }
    data.resize(size_t(count) * components);
    std::memcpy(data.data(), bytes.Data(), size_t(expected));
    return true;
}

void Source::ConvertToTexCoords()
{
    if (data.empty() || components == 2)
        return;
    // A separate array is needed because one-component items grow: (5, 7) becomes (5, 0, 7, 0).
    // With three components, item 1 is read from indices 3 and 4 and its third value is dropped.
    std::vector<float> converted(size_t(count) * 2, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        converted[i * 2] = data[i * components];
        if (components >= 2)
            converted[i * 2 + 1] = data[i * components + 1];
    }
    data = std::move(converted);
    components = 2;
}

void Source::SetTexCoords(uint32_t n, const float* values)
{
    kqAssert(components == 2, kSource, 135);
    if (!values)
        return;
    // For a stream of 6 items and n = 10, min(20, 12) copies 12 floats. With a smaller n the
    // remaining items keep their values.
    const size_t floats = std::min<size_t>(size_t(n) * 2, data.size());
    std::copy(values, values + floats, data.begin());
}

} // namespace Quilvane
