#pragma once

// Fixed-width little-endian fields of binary records, read and written byte
// by byte so that the layout depends neither on the machine nor on alignment.

#include <bit>
#include <cstdint>
#include <type_traits>

namespace Quilvane {

template <typename T>
concept LittleEndianField = std::is_arithmetic_v<T> && !std::is_same_v<T, bool> &&
                            (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);

template <typename T>
using LittleEndianBits = std::conditional_t<
    sizeof(T) == 1, uint8_t,
    std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;

template <LittleEndianField T>
inline void StoreLittleEndian(uint8_t* out, T value)
{
    const auto bits = std::bit_cast<LittleEndianBits<T>>(value);
    for (unsigned i = 0; i < sizeof(T); ++i)
        out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

template <LittleEndianField T>
inline T LoadLittleEndian(const uint8_t* in)
{
    LittleEndianBits<T> bits = 0;
    for (unsigned i = 0; i < sizeof(T); ++i)
        bits = static_cast<LittleEndianBits<T>>(bits | (static_cast<LittleEndianBits<T>>(in[i]) << (8 * i)));
    return std::bit_cast<T>(bits);
}

} // namespace Quilvane
