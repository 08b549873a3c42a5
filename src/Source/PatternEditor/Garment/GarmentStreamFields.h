#pragma once

// Small field readers of the older garment streams that the item readers
// share beside LegacyStream.h: raw floats (kept values are checked by the
// caller), single bytes, fixed-size skips and count checks against the bytes
// that are left, so that no count read from a stream can make a reader loop
// or allocate beyond what the stream can hold.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "Source/Common/LegacyStream.h"

namespace Quilvane {

// Four bytes as an IEEE float, whatever they hold (NaN included).
inline bool ReadStreamRawFloat(FILE* file, float& value)
{
    uint32_t bits = 0;
    if (!ReadStreamUInt32(file, bits))
        return false;
    value = std::bit_cast<float>(bits);
    return true;
}

// Stores a finite value; NaN and infinite values are refused and the target
// keeps its value.
inline void AssignFinite(float value, float& target)
{
    if (std::isfinite(value))
        target = value;
}

inline bool ReadStreamByte(FILE* file, uint8_t& value)
{
    if (file == nullptr)
        return false;
    const int c = std::fgetc(file);
    if (c == EOF)
        return false;
    value = static_cast<uint8_t>(c);
    return true;
}

// True when count items of at least minBytesEach bytes can still follow.
inline bool StreamCanHold(FILE* file, uint64_t count, uint64_t minBytesEach)
{
    if (count == 0)
        return true;
    return minBytesEach != 0 && count <= StreamBytesLeft(file) / minBytesEach;
}

} // namespace Quilvane
