#pragma once

// The value map into which every document object saves itself: byte-string
// keys of 1 to 255 bytes, ordered byte by byte as unsigned bytes (a prefix
// sorts first), mapped to typed values. The first value inserted under a key
// wins. Lookups of absent keys give the map's empty value; the by-key
// readers give false for an absent key and otherwise the value reader's result.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Simulation/Base/KqVariant.h"

namespace Quilvane {

class KqVariantMap {
public:
    // std::string compares through char_traits<char>, which orders as
    // unsigned bytes: exactly the order of the byte form.
    using Entries = std::map<std::string, KqVariant>;

    // The byte form holds the entry count and each key length in one byte.
    static constexpr size_t MaxEntries = 255;
    static constexpr size_t MaxKeyLength = 255;

    const Entries& GetEntries() const { return entries; }
    size_t Size() const { return entries.size(); }
    bool IsEmpty() const { return entries.empty(); }
    void Clear() { entries.clear(); }
    const KqVariant& EmptyValue() const { return emptyValue; }

    bool operator==(const KqVariantMap& other) const;

private:
    friend bool KqVariantMapInsert(KqVariantMap& map, const std::string& key, KqVariant&& value);
    friend bool KqVariantMapRemove(KqVariantMap& map, const std::string& key);

    Entries entries;
    KqVariant emptyValue;
};

// Inserts the value under the key. Nothing is inserted for an empty value,
// an empty key or a key longer than 255 bytes (the byte form cannot hold
// it), nor when the key is present already: the first value stays. True
// when the value was inserted.
bool KqVariantMapInsert(KqVariantMap& map, const std::string& key, const KqVariant& value);
bool KqVariantMapInsert(KqVariantMap& map, const std::string& key, KqVariant&& value);

// The stored value, or the map's empty value when the key is absent.
const KqVariant& KqVariantMapFind(const KqVariantMap& map, const std::string& key);
bool KqVariantMapContains(const KqVariantMap& map, const std::string& key);
// False when the key was absent.
bool KqVariantMapRemove(KqVariantMap& map, const std::string& key);

bool KqVariantMapGetBool(const KqVariantMap& map, const std::string& key, bool& out);
bool KqVariantMapGetChar(const KqVariantMap& map, const std::string& key, char& out);
bool KqVariantMapGetUChar(const KqVariantMap& map, const std::string& key, unsigned char& out);
bool KqVariantMapGetInt(const KqVariantMap& map, const std::string& key, int& out);
bool KqVariantMapGetUInt(const KqVariantMap& map, const std::string& key, unsigned int& out);
bool KqVariantMapGetFloat(const KqVariantMap& map, const std::string& key, float& out);
// The float into out only when it is finite: a NaN or an infinity from a
// file is refused with the warning "<record>: <key> is not a finite number;
// kept <out>", and out keeps its value. False when out was not set.
bool KqVariantMapGetFiniteFloat(const KqVariantMap& map, const std::string& key, float& out, const char* record);
bool KqVariantMapGetDouble(const KqVariantMap& map, const std::string& key, double& out);
bool KqVariantMapGetString(const KqVariantMap& map, const std::string& key, std::string& out);
bool KqVariantMapGetWString(const KqVariantMap& map, const std::string& key, std::u16string& out);
bool KqVariantMapGetByteArray(const KqVariantMap& map, const std::string& key, std::vector<char>& out);
bool KqVariantMapGetBytes(const KqVariantMap& map, const std::string& key, void* buffer, size_t bufferSize);
bool KqVariantMapGetUCharArray(const KqVariantMap& map, const std::string& key, std::vector<unsigned char>& out);
bool KqVariantMapGetVec2(const KqVariantMap& map, const std::string& key, vec2& out);
bool KqVariantMapGetVec3(const KqVariantMap& map, const std::string& key, vec3& out);
bool KqVariantMapGetVec4(const KqVariantMap& map, const std::string& key, vec4& out);
bool KqVariantMapGetMat3(const KqVariantMap& map, const std::string& key, mat3& out);
bool KqVariantMapGetMat4(const KqVariantMap& map, const std::string& key, mat4& out);
bool KqVariantMapGetList(const KqVariantMap& map, const std::string& key, KqVariantArray& out);
bool KqVariantMapGetArray(const KqVariantMap& map, const std::string& key, KqVariantArray& out);
bool KqVariantMapGetMap(const KqVariantMap& map, const std::string& key, KqVariantMap& out);

// The block form of KqVariantMapGetArray (see KqVariantToArrayOf).
template <typename T>
bool KqVariantMapGetArrayOf(const KqVariantMap& map, const std::string& key, std::vector<T>& out)
{
    return KqVariantToArrayOf(KqVariantMapFind(map, key), out);
}

template <typename E>
bool KqVariantMapGetEnum(const KqVariantMap& map, const std::string& key, E& out)
{
    const KqVariant& value = KqVariantMapFind(map, key);
    return KqVariantIsSet(value) && value.toEnum(out);
}

// Packs the map into a map value: count, key lengths, kinds, payload sizes,
// then each key and payload. A map the form cannot hold (more than 255
// entries, a payload or a total of 2^32 bytes or more) gives the empty value
// with the length_error line.
KqVariant KqVariantFromMap(const KqVariantMap& map);

// The length of the map's byte form; false when the form cannot hold the
// map (more than 255 entries, a key outside 1 to 255 bytes, a payload or a
// total of 2^32 bytes or more).
bool KqVariantMapPackedSize(const KqVariantMap& map, uint64_t& length);

// The header of the byte form is at most this long: the count, then a key
// length, a kind and a 4-byte payload size per entry.
constexpr size_t KqVariantMapMaxHeaderSize = 1 + 6 * KqVariantMap::MaxEntries;

// Writes the header of the map's byte form into out (KqVariantMapMaxHeaderSize
// bytes) and returns its length; 0, with nothing written, when the map has
// more entries than the form holds.
size_t KqVariantMapPackHeader(const KqVariantMap& map, uint8_t* out);

// Packs the map's byte form into out, which holds the length that
// KqVariantMapPackedSize gives; false, with nothing written, when the form
// cannot hold the map.
bool KqVariantMapPackInto(const KqVariantMap& map, uint8_t* out);

// Hands the map's byte form to write(const uint8_t* data, size_t length),
// piece by piece and in order: the header, then each entry's key and payload
// (data may be null when length is 0). So a caller that sized its target by
// KqVariantMapPackedSize fills it straight from the entries, without a packed
// copy in between. False, with nothing handed over, when the form cannot hold
// the map; false as soon as write returns false.
template <typename Write>
bool KqVariantMapWritePieces(const KqVariantMap& map, Write&& write)
{
    uint64_t length = 0;
    if (!KqVariantMapPackedSize(map, length))
        return false;
    uint8_t header[KqVariantMapMaxHeaderSize];
    if (!write(static_cast<const uint8_t*>(header), KqVariantMapPackHeader(map, header)))
        return false;
    for (const auto& [key, value] : map.GetEntries()) {
        if (!write(reinterpret_cast<const uint8_t*>(key.data()), key.size()) ||
            !write(value.Data(), size_t(value.Size())))
            return false;
    }
    return true;
}

// Parses the bytes of a map's byte form into the map. False for a null
// pointer, for fewer than 1 byte and for a buffer whose header does not add
// up to exactly its length; the map is then left as it was. A count of 0
// succeeds and leaves the map as it was.
bool KqVariantMapFromBytes(KqVariantMap& map, const uint8_t* data, size_t length);

} // namespace Quilvane
