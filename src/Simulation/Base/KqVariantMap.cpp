#include "Simulation/Base/KqVariantMap.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include <QtGlobal>

#include "Simulation/Base/KqVariantSpan.h"
#include "Source/Common/BaseLog.h"
#include "Source/Common/LittleEndian.h"

namespace Quilvane {

namespace {

bool IsInsertableKey(const std::string& key)
{
    return !key.empty() && key.size() <= KqVariantMap::MaxKeyLength;
}

} // namespace

bool KqVariantMap::operator==(const KqVariantMap& other) const
{
    return entries == other.entries;
}

bool KqVariantMapInsert(KqVariantMap& map, const std::string& key, KqVariant&& value)
{
    if (!KqVariantIsSet(value) || !IsInsertableKey(key))
        return false;
    // try_emplace leaves the value untouched when the key is present.
    return map.entries.try_emplace(key, std::move(value)).second;
}

bool KqVariantMapInsert(KqVariantMap& map, const std::string& key, const KqVariant& value)
{
    if (!KqVariantIsSet(value) || !IsInsertableKey(key) || KqVariantMapContains(map, key))
        return false;
    KqVariant copy(value);
    return KqVariantMapInsert(map, key, std::move(copy));
}

const KqVariant& KqVariantMapFind(const KqVariantMap& map, const std::string& key)
{
    const auto& entries = map.GetEntries();
    const auto it = entries.lower_bound(key);
    if (it == entries.end() || it->first != key)
        return map.EmptyValue();
    return it->second;
}

bool KqVariantMapContains(const KqVariantMap& map, const std::string& key)
{
    return map.GetEntries().count(key) != 0;
}

bool KqVariantMapRemove(KqVariantMap& map, const std::string& key)
{
    return map.entries.erase(key) != 0;
}

bool KqVariantMapGetBool(const KqVariantMap& map, const std::string& key, bool& out)
{
    return KqVariantMapFind(map, key).toBool(out);
}

bool KqVariantMapGetChar(const KqVariantMap& map, const std::string& key, char& out)
{
    return KqVariantMapFind(map, key).toChar(out);
}

bool KqVariantMapGetUChar(const KqVariantMap& map, const std::string& key, unsigned char& out)
{
    return KqVariantMapFind(map, key).toUChar(out);
}

bool KqVariantMapGetInt(const KqVariantMap& map, const std::string& key, int& out)
{
    return KqVariantMapFind(map, key).toInt(out);
}

bool KqVariantMapGetUInt(const KqVariantMap& map, const std::string& key, unsigned int& out)
{
    return KqVariantMapFind(map, key).toUInt(out);
}

bool KqVariantMapGetFloat(const KqVariantMap& map, const std::string& key, float& out)
{
    return KqVariantMapFind(map, key).toFloat(out);
}

bool KqVariantMapGetFiniteFloat(const KqVariantMap& map, const std::string& key, float& out, const char* record)
{
    float value = out;
    if (!KqVariantMapGetFloat(map, key, value))
        return false;
    if (!std::isfinite(value)) {
        qCWarning(lcBase, "%s: %s is not a finite number; kept %g", record, key.c_str(), static_cast<double>(out));
        return false;
    }
    out = value;
    return true;
}

bool KqVariantMapGetDouble(const KqVariantMap& map, const std::string& key, double& out)
{
    return KqVariantMapFind(map, key).toDouble(out);
}

bool KqVariantMapGetString(const KqVariantMap& map, const std::string& key, std::string& out)
{
    return KqVariantMapFind(map, key).toString(out);
}

bool KqVariantMapGetWString(const KqVariantMap& map, const std::string& key, std::u16string& out)
{
    return KqVariantMapFind(map, key).toWString(out);
}

bool KqVariantMapGetByteArray(const KqVariantMap& map, const std::string& key, std::vector<char>& out)
{
    return KqVariantMapFind(map, key).toByteArray(out);
}

bool KqVariantMapGetBytes(const KqVariantMap& map, const std::string& key, void* buffer, size_t bufferSize)
{
    return KqVariantToBytes(KqVariantMapFind(map, key), buffer, bufferSize);
}

bool KqVariantMapGetUCharArray(const KqVariantMap& map, const std::string& key, std::vector<unsigned char>& out)
{
    return KqVariantMapFind(map, key).toUCharArray(out);
}

bool KqVariantMapGetVec2(const KqVariantMap& map, const std::string& key, vec2& out)
{
    return KqVariantMapFind(map, key).toVec2(out);
}

bool KqVariantMapGetVec3(const KqVariantMap& map, const std::string& key, vec3& out)
{
    return KqVariantMapFind(map, key).toVec3(out);
}

bool KqVariantMapGetVec4(const KqVariantMap& map, const std::string& key, vec4& out)
{
    return KqVariantMapFind(map, key).toVec4(out);
}

bool KqVariantMapGetMat3(const KqVariantMap& map, const std::string& key, mat3& out)
{
    return KqVariantMapFind(map, key).toMat3(out);
}

bool KqVariantMapGetMat4(const KqVariantMap& map, const std::string& key, mat4& out)
{
    return KqVariantMapFind(map, key).toMat4(out);
}

bool KqVariantMapGetList(const KqVariantMap& map, const std::string& key, KqVariantArray& out)
{
    return KqVariantMapFind(map, key).toList(out);
}

bool KqVariantMapGetArray(const KqVariantMap& map, const std::string& key, KqVariantArray& out)
{
    return KqVariantMapFind(map, key).toArray(out);
}

bool KqVariantMapGetMap(const KqVariantMap& map, const std::string& key, KqVariantMap& out)
{
    return KqVariantMapFind(map, key).toMap(out);
}

bool KqVariantMapPackedSize(const KqVariantMap& map, uint64_t& length)
{
    const auto& entries = map.GetEntries();
    if (entries.size() > KqVariantMap::MaxEntries)
        return false;
    uint64_t total = 1 + 6 * uint64_t(entries.size());
    for (const auto& [key, value] : entries) {
        if (key.empty() || key.size() > KqVariantMap::MaxKeyLength || value.Size() > KqVariantMaxPackedSize)
            return false;
        total += key.size() + value.Size();
        if (total > KqVariantMaxPackedSize)
            return false;
    }
    length = total;
    return true;
}

size_t KqVariantMapPackHeader(const KqVariantMap& map, uint8_t* out)
{
    const auto& entries = map.GetEntries();
    const size_t count = entries.size();
    if (count > KqVariantMap::MaxEntries)
        return 0;
    out[0] = uint8_t(count);
    uint8_t* keyLengths = out + 1;
    uint8_t* kinds = out + 1 + count;
    uint8_t* sizes = out + 1 + 2 * count;
    for (const auto& [key, value] : entries) {
        *keyLengths++ = uint8_t(key.size());
        *kinds++ = value.Kind();
        StoreLittleEndian(sizes, uint32_t(value.Size()));
        sizes += 4;
    }
    return 1 + 6 * count;
}

bool KqVariantMapPackInto(const KqVariantMap& map, uint8_t* out)
{
    return KqVariantMapWritePieces(map, [&out](const uint8_t* data, size_t length) {
        if (length > 0)
            std::memcpy(out, data, length);
        out += length;
        return true;
    });
}

KqVariant KqVariantFromMap(const KqVariantMap& map)
{
    uint64_t total = 0;
    if (!KqVariantMapPackedSize(map, total)) {
        KqVariantReportLengthError();
        return KqVariant();
    }
    KqVariant result;
    if (!KqVariantResize(result, total))
        return KqVariant();
    result.SetKind(KQVARIANT_MAP);
    KqVariantMapPackInto(map, result.MutableData());
    return result;
}

// Map payload: count (1), key lengths (1 each), kinds (1 each), payload
// sizes (4 each), then each key and payload. The whole header is checked
// against the payload, which must be consumed exactly, before the target
// is touched; nested maps stay packed until asked for.
bool KqVariantMapFromBytes(KqVariantMap& map, const uint8_t* data, size_t length)
{
    KqVariantSpan none;
    return KqVariantMapFromBytesHolding(map, data, length, std::string(), none);
}

bool KqVariant::toMap(KqVariantMap& out) const
{
    if (m_kind == KQVARIANT_EMPTY)
        return false;
    if (m_kind != KQVARIANT_MAP) {
        qCWarning(lcBase, "Wrong type-conversion : toMap()");
        return false;
    }
    return KqVariantMapFromBytes(out, m_data.get(), size_t(m_size));
}

} // namespace Quilvane
