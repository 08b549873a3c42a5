#pragma once

// Builds a binary record field by field, little-endian, the way the readers
// of the older byte forms take it apart. Every old form a test or the corpus
// generator writes goes through this one builder.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>

#include "Simulation/Base/MathTypes.h"

namespace QuilvanixTest {

class ByteLayout {
public:
    ByteLayout& U8(uint8_t value);
    ByteLayout& U16(uint16_t value);
    ByteLayout& U32(uint32_t value);
    ByteLayout& I32(int32_t value);
    ByteLayout& I64(int64_t value);
    ByteLayout& F32(float value);
    ByteLayout& F64(double value) { return I64(std::bit_cast<int64_t>(value)); }
    ByteLayout& Bool(bool value) { return U8(value ? 1 : 0); }
    ByteLayout& Vec2(const Quilvane::vec2& value) { return F32(value.x).F32(value.y); }
    ByteLayout& Vec3(const Quilvane::vec3& value) { return F32(value.x).F32(value.y).F32(value.z); }
    // A 32-bit byte count, then the bytes.
    ByteLayout& Text(std::string_view text);
    // The bytes alone.
    ByteLayout& Raw(std::string_view bytes);
    ByteLayout& Raw(const char* text) { return Raw(std::string_view(text)); }
    ByteLayout& Raw(const QByteArray& bytes);
    ByteLayout& Zeros(size_t count);
    ByteLayout& Append(const ByteLayout& other);
    // Overwrites four bytes at offset with the value (a size known only later).
    ByteLayout& PatchU32(size_t offset, uint32_t value);

    size_t Size() const { return bytes.size(); }
    QByteArray ToByteArray() const;

    std::vector<uint8_t> bytes;

private:
    template <typename T>
    ByteLayout& Field(T value);
};

} // namespace QuilvanixTest
