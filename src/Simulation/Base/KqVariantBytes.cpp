#include "Simulation/Base/KqVariantBytes.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

#include <QFile>
#include <QSaveFile>

#include <sys/types.h>

#include "Source/Common/BaseLog.h"
#include "Source/Common/FileUtility.h"

namespace Quilvane {

namespace {

// A map file's length is a 32-bit signed file position.
constexpr uint64_t kMaxMapFileLength = uint64_t(std::numeric_limits<int32_t>::max());

// The bytes from the current position to the end, with the position
// restored; false for a stream that cannot seek.
bool MeasureRemaining(FILE* stream, uint64_t& remaining)
{
    const off_t position = ftello(stream);
    if (position < 0 || fseeko(stream, 0, SEEK_END) != 0)
        return false;
    const off_t end = ftello(stream);
    if (fseeko(stream, position, SEEK_SET) != 0 || end < position)
        return false;
    remaining = uint64_t(end - position);
    return true;
}

bool ReadAll(FILE* stream, uint8_t* out, uint64_t length)
{
    while (length > 0) {
        const size_t chunk = size_t(std::min<uint64_t>(length, uint64_t(1) << 30));
        if (std::fread(out, 1, chunk, stream) != chunk)
            return false;
        out += chunk;
        length -= chunk;
    }
    return true;
}

bool WriteAll(FILE* stream, const uint8_t* data, uint64_t length)
{
    while (length > 0) {
        const size_t chunk = size_t(std::min<uint64_t>(length, uint64_t(1) << 30));
        if (std::fwrite(data, 1, chunk, stream) != chunk)
            return false;
        data += chunk;
        length -= chunk;
    }
    return true;
}

// Reads length bytes from the current position into a new payload. A stream
// that cannot seek is read in chunks, so a bogus length never sizes a buffer
// beyond the bytes that actually arrive.
bool ReadPayload(FILE* stream, uint64_t length, KqVariant& payload)
{
    uint64_t remaining = 0;
    if (MeasureRemaining(stream, remaining)) {
        if (length > remaining)
            return false;
        KqVariant result;
        if (!KqVariantResize(result, length) || !ReadAll(stream, result.MutableData(), length))
            return false;
        payload = std::move(result);
        return true;
    }
    std::vector<uint8_t> bytes;
    constexpr size_t kChunk = size_t(1) << 16;
    try {
        while (bytes.size() < length) {
            const size_t chunk = size_t(std::min<uint64_t>(kChunk, length - bytes.size()));
            const size_t offset = bytes.size();
            bytes.resize(offset + chunk);
            if (std::fread(bytes.data() + offset, 1, chunk, stream) != chunk)
                return false;
        }
    } catch (const std::bad_alloc&) {
        qCCritical(lcBase, "KqVariant exception : failed in bad_allocation");
        return false;
    }
    KqVariant result(KQVARIANT_BYTEARRAY, bytes.data(), bytes.size());
    if (bytes.size() > 0 && !KqVariantIsSet(result))
        return false;
    payload = std::move(result);
    return true;
}

// A whole map file or an embedded map holds at least the count byte.
bool ParseMapPayload(KqVariantMap& map, const KqVariant& payload)
{
    if (payload.Size() == 0)
        return false;
    return KqVariantMapFromBytes(map, payload.Data(), size_t(payload.Size()));
}

// The whole stream from its start; name says in the warning which file was
// empty. Zero bytes are what a crash or a full disk leaves (an empty map is
// the single byte 0), so they must not open as an empty document unnoticed.
bool ReadWholeMapFile(KqVariantMap& map, FILE* stream, const QString& name)
{
    if (stream == nullptr || fseeko(stream, 0, SEEK_SET) != 0)
        return false;
    uint64_t length = 0;
    if (!MeasureRemaining(stream, length) || length > kMaxMapFileLength)
        return false;
    if (length == 0) {
        qCWarning(lcBase, "Value map file not read, it is empty (0 bytes): %s", qUtf8Printable(name));
        return false;
    }
    KqVariant payload;
    if (!ReadPayload(stream, length, payload))
        return false;
    return ParseMapPayload(map, payload);
}

} // namespace

bool KqVariantMapFromByteVector(KqVariantMap& map, const std::vector<uint8_t>& bytes)
{
    if (bytes.empty())
        return false;
    return KqVariantMapFromBytes(map, bytes.data(), bytes.size());
}

bool KqVariantMapReadByteVector(KqVariantMap& map, const std::vector<uint8_t>& bytes)
{
    if (bytes.empty())
        return false;
    KqVariantMapFromBytes(map, bytes.data(), bytes.size());
    return true;
}

// Both pack straight into the caller's storage: the form is sized first and
// filled from the entries, never packed into a value and then copied.
bool KqVariantMapToByteVector(const KqVariantMap& map, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    uint64_t length = 0;
    if (!KqVariantMapPackedSize(map, length)) {
        KqVariantReportLengthError();
        return false;
    }
    try {
        // Reserved and appended, so that no byte is zeroed before it is written.
        bytes.reserve(size_t(length));
        KqVariantMapWritePieces(map, [&bytes](const uint8_t* data, size_t size) {
            bytes.insert(bytes.end(), data, data + size);
            return true;
        });
    } catch (const std::length_error&) {
        bytes.clear();
        qCCritical(lcBase, "KqVariant exception : failed in length_error");
        return false;
    } catch (const std::bad_alloc&) {
        bytes.clear();
        qCCritical(lcBase, "KqVariant exception : failed in bad_allocation");
        return false;
    }
    return true;
}

bool KqVariantMapToNewBytes(const KqVariantMap& map, uint8_t*& bytes, int32_t& length)
{
    uint64_t packedLength = 0;
    if (!KqVariantMapPackedSize(map, packedLength) || packedLength > uint64_t(std::numeric_limits<int32_t>::max())) {
        KqVariantReportLengthError();
        return false;
    }
    auto* packed = new (std::nothrow) uint8_t[size_t(packedLength)];
    if (packed == nullptr) {
        qCCritical(lcBase, "KqVariant exception : failed in bad_allocation");
        return false;
    }
    KqVariantMapPackInto(map, packed);
    bytes = packed;
    length = int32_t(packedLength);
    return true;
}

bool KqVariantSetBytes(KqVariant& value, const uint8_t* data, size_t length)
{
    if (data == nullptr)
        return false;
    KqVariant copy(value.Kind(), data, length);
    if (length > 0 && copy.Size() != length)
        return false;
    copy.SetKind(value.Kind());
    value = std::move(copy);
    return true;
}

bool KqVariantSetByteVector(KqVariant& value, const std::vector<uint8_t>& bytes)
{
    if (bytes.empty())
        return false;
    return KqVariantSetBytes(value, bytes.data(), bytes.size());
}

bool KqVariantMapSaveFile(const KqVariantMap& map, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The map is written through a stream of our own on the save file's
    // descriptor; the save file replaces the target only on commit.
    const int descriptor = ::dup(file.handle());
    if (descriptor < 0) {
        file.cancelWriting();
        return false;
    }
    FILE* stream = ::fdopen(descriptor, "wb");
    if (stream == nullptr) {
        ::close(descriptor);
        file.cancelWriting();
        return false;
    }
    const bool written = KqVariantMapWriteFile(map, stream);
    const bool closed = std::fclose(stream) == 0;
    if (!written || !closed) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool KqVariantMapWriteFile(const KqVariantMap& map, FILE* stream)
{
    if (stream == nullptr)
        return false;
    uint64_t length = 0;
    if (!KqVariantMapPackedSize(map, length) || length > kMaxMapFileLength) {
        KqVariantReportLengthError();
        return false;
    }
    return KqVariantMapWritePieces(map,
                                   [stream](const uint8_t* data, size_t size) { return WriteAll(stream, data, size); });
}

bool KqVariantMapLoadFile(KqVariantMap& map, const QString& path)
{
    // Only a regular file is a map file; a pipe must not block the open.
    FILE* stream = OpenRegularFileForReading(path, static_cast<qint64>(kMaxMapFileLength));
    if (stream == nullptr)
        return false;
    const bool loaded = ReadWholeMapFile(map, stream, path);
    std::fclose(stream);
    return loaded;
}

bool KqVariantMapReadFile(KqVariantMap& map, FILE* stream)
{
    return ReadWholeMapFile(map, stream, QStringLiteral("(open stream)"));
}

bool KqVariantMapReadFileBytes(KqVariantMap& map, FILE* stream, uint64_t length)
{
    if (stream == nullptr)
        return false;
    KqVariant payload;
    if (!ReadPayload(stream, length, payload))
        return false;
    return ParseMapPayload(map, payload);
}

bool KqVariantReadFile(KqVariant& value, FILE* stream)
{
    if (stream == nullptr || fseeko(stream, 0, SEEK_SET) != 0)
        return false;
    uint64_t length = 0;
    if (!MeasureRemaining(stream, length))
        return false;
    return KqVariantReadFileBytes(value, stream, length);
}

bool KqVariantReadFileBytes(KqVariant& value, FILE* stream, uint64_t length)
{
    if (stream == nullptr)
        return false;
    KqVariant payload;
    if (!ReadPayload(stream, length, payload))
        return false;
    payload.SetKind(value.Kind());
    value = std::move(payload);
    return true;
}

bool KqVariantWriteFile(const KqVariant& value, FILE* stream)
{
    if (stream == nullptr)
        return false;
    return WriteAll(stream, value.Data(), value.Size());
}

} // namespace Quilvane
