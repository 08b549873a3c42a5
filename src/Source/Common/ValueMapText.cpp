/*
 * Carries texts between QString and the 8-bit bytes kept in value maps, value arrays and binary
 * records. The value writers share one conversion to a byte-array value, and the map reader checks
 * for the key before it hands the found value to the general decoder. The record functions work on
 * a stream the caller has opened and leave it open, positioned after whatever was read or written.
 */
#include "Source/Common/ValueMapText.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "Simulation/Base/KqVariantBytes.h"
#include "Source/Common/LittleEndian.h"
#include "Source/Common/LocalText.h"

namespace Quilvane {

namespace {

KqVariant TextValue(const QString& text)
{
    const QByteArray bytes = ToLocal8Bit(text);
    return KqVariantFromByteArray(bytes.constData(), size_t(bytes.size()));
}

} // namespace

bool SetValueMapString(KqVariantMap& map, const std::string& key, const QString& text)
{
    return KqVariantMapInsert(map, key, TextValue(text));
}

bool GetValueMapString(const KqVariantMap& map, const std::string& key, QString& text)
{
    if (!KqVariantMapContains(map, key))
        return false;
    return KqVariantToQString(KqVariantMapFind(map, key), text);
}

void AppendValueArrayString(KqVariantArray& elements, const QString& text)
{
    KqVariantArrayAppendIfSet(elements, TextValue(text));
}

bool KqVariantToQString(const KqVariant& value, QString& text)
{
    if (!KqVariantIsSet(value))
        return false;
    std::vector<char> bytes;
    // toByteArray prints the wrong-type line; a size of 0 reads as no bytes.
    value.toByteArray(bytes);
    text = FromLocal8Bit(bytes.data(), qsizetype(bytes.size()));
    return value.Kind() == KQVARIANT_BYTEARRAY;
}

bool ReadLengthPrefixedString(FILE* stream, QString& text)
{
    if (stream == nullptr)
        return false;
    uint8_t field[4];
    if (std::fread(field, 1, sizeof(field), stream) != sizeof(field))
        return false;
    KqVariant bytes;
    // The count is decoded byte by byte: 05 00 00 00 asks for five bytes.
    if (!KqVariantReadFileBytes(bytes, stream, LoadLittleEndian<uint32_t>(field)))
        return false;
    text = FromLocal8Bit(reinterpret_cast<const char*>(bytes.Data()), qsizetype(bytes.Size()));
    return true;
}

bool WriteLengthPrefixedString(FILE* stream, const QString& text)
{
    if (stream == nullptr)
        return false;
    const QByteArray bytes = ToLocal8Bit(text);
    // The count field has 32 bits, so a longer text is refused before anything reaches the stream.
    if (uint64_t(bytes.size()) > std::numeric_limits<uint32_t>::max())
        return false;
    uint8_t field[4];
    StoreLittleEndian(field, uint32_t(bytes.size()));
    // An empty text writes just four zero bytes: the second fwrite then returns 0, which equals
    // the size and counts as success.
    return std::fwrite(field, 1, sizeof(field), stream) == sizeof(field) &&
           std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
}

} // namespace Quilvane
