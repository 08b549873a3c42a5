#pragma once

// The value map's byte form in memory buffers and in C standard I/O files.
// A map file holds exactly the byte form of one map (an empty map is the
// single byte 0). An empty file (0 bytes) is not a map: it is what a crash
// or a full disk leaves, so reading one fails with a warning naming the file
// and the map stays as it was. Files are limited to below 2^31 bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <type_traits>
#include <vector>

#include <QString>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"

namespace Quilvane {

// KqVariantMapFromBytes (parsing a buffer) lives with the packer in KqVariantMap.h.

// False for an empty vector, otherwise the parse result.
bool KqVariantMapFromByteVector(KqVariantMap& map, const std::vector<uint8_t>& bytes);
// False for an empty vector; otherwise parses and returns true whatever the
// parse gave (callers check the keys they need).
bool KqVariantMapReadByteVector(KqVariantMap& map, const std::vector<uint8_t>& bytes);

// Replaces the vector's contents with the map's byte form; false (vector
// empty) when the map cannot be packed or the vector cannot grow.
bool KqVariantMapToByteVector(const KqVariantMap& map, std::vector<uint8_t>& bytes);
// Packs the map into a new array (free it with delete[]) and its length;
// false, with the outputs untouched, when packing fails.
bool KqVariantMapToNewBytes(const KqVariantMap& map, uint8_t*& bytes, int32_t& length);

// Replace the value's payload with a copy of the bytes; the kind stays.
bool KqVariantSetBytes(KqVariant& value, const uint8_t* data, size_t length);
bool KqVariantSetByteVector(KqVariant& value, const std::vector<uint8_t>& bytes);

// Writes the map to the path through a temporary file beside it, which
// replaces the path only when everything was written.
bool KqVariantMapSaveFile(const KqVariantMap& map, const QString& path);
// Writes the byte form to the open stream, which stays the caller's. A map
// the form cannot hold is refused before anything is written.
bool KqVariantMapWriteFile(const KqVariantMap& map, FILE* stream);
bool KqVariantMapLoadFile(KqVariantMap& map, const QString& path);
// Reads the whole stream from its start and parses it; an empty stream fails
// with the warning, as an empty file does.
bool KqVariantMapReadFile(KqVariantMap& map, FILE* stream);
// Reads length bytes from the current position (a map embedded in a larger
// file) and parses them; false when the stream holds fewer bytes, and for a
// length of 0 (no count byte).
bool KqVariantMapReadFileBytes(KqVariantMap& map, FILE* stream, uint64_t length);

// Read the whole stream, or length bytes from the current position, into
// the value's payload (kind unchanged). The value is untouched on failure,
// and a length beyond the end of the stream is a failure.
bool KqVariantReadFile(KqVariant& value, FILE* stream);
bool KqVariantReadFileBytes(KqVariant& value, FILE* stream, uint64_t length);
bool KqVariantWriteFile(const KqVariant& value, FILE* stream);

// One fixed-width value in the machine's byte order; the item count of the
// stream call (1 on success).
template <typename T>
size_t ReadBinaryValue(FILE* stream, T* value)
{
    static_assert(std::is_arithmetic_v<T>, "one fixed-width value");
    return std::fread(value, sizeof(T), 1, stream);
}

template <typename T>
size_t WriteBinaryValue(FILE* stream, const T* value)
{
    static_assert(std::is_arithmetic_v<T>, "one fixed-width value");
    return std::fwrite(value, sizeof(T), 1, stream);
}

} // namespace Quilvane
