#pragma once

// A typed value of the value map: a kind tag and a payload of bytes in the
// stored (little-endian, unaligned) layout. Scalars, vectors, matrices,
// strings and byte arrays have fixed payloads; lists and arrays are packed
// from a KqVariantArray and a map value holds a nested map's byte form.
//
// Readers never throw: an empty value gives false silently, a value of
// another kind prints "Wrong type-conversion : <reader>() " on standard
// output and gives false; in both cases the output is left as it was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class KqVariantMap;

// Kind tags as stored in the byte form. Other tags can arrive from damaged
// or newer files; such values are kept and copied but no reader accepts them.
enum KqVariantKind : uint8_t {
    KQVARIANT_EMPTY = 0,
    KQVARIANT_BOOL = 1,
    KQVARIANT_CHAR = 2,
    KQVARIANT_UCHAR = 3,
    KQVARIANT_INT = 4,
    KQVARIANT_UINT = 5,
    KQVARIANT_FLOAT = 6,
    KQVARIANT_DOUBLE = 7,
    KQVARIANT_STRING = 8,
    KQVARIANT_WSTRING = 9,
    KQVARIANT_VEC2 = 10,
    KQVARIANT_VEC3 = 11,
    KQVARIANT_VEC4 = 12,
    KQVARIANT_MAT3 = 13,
    KQVARIANT_MAT4 = 14,
    KQVARIANT_BYTEARRAY = 15,
    KQVARIANT_LIST = 20,
    KQVARIANT_ARRAY = 21,
    KQVARIANT_MAP = 22,
};

class KqVariant;

// Every count, size and packed length of the byte form is an unsigned
// 32-bit field, so no packed value reaches 2^32 bytes.
constexpr uint64_t KqVariantMaxPackedSize = 0xFFFFFFFFu;

// The in-memory sequence from which list and array values are packed and
// into which they are unpacked.
using KqVariantArray = std::vector<KqVariant>;

class KqVariant {
public:
    KqVariant() = default;
    // A value of the given kind with a copy of size bytes; when the buffer
    // cannot be sized (or data is null with a size > 0) the value is empty.
    KqVariant(uint8_t kind, const void* data, uint64_t size);
    KqVariant(const KqVariant& other);
    KqVariant(KqVariant&& other) noexcept;
    KqVariant& operator=(const KqVariant& other);
    KqVariant& operator=(KqVariant&& other) noexcept;
    ~KqVariant() = default;

    uint8_t Kind() const { return m_kind; }
    uint64_t Size() const { return m_size; }
    // Null when the size is 0.
    const uint8_t* Data() const { return m_data.get(); }
    uint8_t* MutableData() { return m_data.get(); }
    void SetKind(uint8_t kind) { m_kind = kind; }

    // Same kind and the same payload bytes.
    bool operator==(const KqVariant& other) const;

    bool toBool(bool& out) const;
    bool toChar(char& out) const;
    bool toUChar(unsigned char& out) const;
    bool toInt(int& out) const;
    bool toUInt(unsigned int& out) const;
    bool toFloat(float& out) const;
    bool toDouble(double& out) const;
    bool toString(std::string& out) const;
    bool toWString(std::u16string& out) const;
    bool toByteArray(std::vector<char>& out) const;
    bool toUCharArray(std::vector<unsigned char>& out) const;
    bool toVec2(vec2& out) const;
    bool toVec3(vec3& out) const;
    bool toVec4(vec4& out) const;
    bool toMat3(mat3& out) const;
    bool toMat4(mat4& out) const;
    // Lists and arrays of one element or more whose stored element kind is 0
    // (the empty value) are refused like any damaged sequence: false, the
    // output untouched. Neither packer writes one.
    bool toList(KqVariantArray& out) const;
    bool toArray(KqVariantArray& out) const;
    bool toMap(KqVariantMap& out) const;

    // Enumerations are stored as int values.
    template <typename E>
    bool toEnum(E& out) const
    {
        static_assert(std::is_enum_v<E>, "toEnum reads enumerations");
        int raw = 0;
        if (!ReadEnumInt(raw))
            return false;
        out = static_cast<E>(raw);
        return true;
    }

    friend bool KqVariantResize(KqVariant& value, uint64_t size);

private:
    bool ReadEnumInt(int& out) const;

    struct FreeBytes {
        void operator()(uint8_t* bytes) const { std::free(bytes); }
    };

    // Allocated with calloc, so that a large payload that is about to be
    // overwritten (or refused) costs no page touches for the zero fill.
    std::unique_ptr<uint8_t[], FreeBytes> m_data;
    uint64_t m_size = 0;
    uint8_t m_kind = KQVARIANT_EMPTY;
};

// Sizes the payload (new bytes are zero). When the buffer cannot be sized,
// prints "KqVariant exception : failed in length_error" or "... bad_allocation"
// on standard output and returns false with the value unchanged.
bool KqVariantResize(KqVariant& value, uint64_t size);

// True when the value is not empty (kind 0).
inline bool KqVariantIsSet(const KqVariant& value)
{
    return value.Kind() != KQVARIANT_EMPTY;
}

// The assignment of the value map: an empty source leaves the target as it
// was, any other source replaces kind and payload. (operator= is the plain
// copy, so that containers of values behave as containers.)
void KqVariantAssign(KqVariant& target, const KqVariant& source);

KqVariant KqVariantFromBool(bool value);
KqVariant KqVariantFromChar(char value);
KqVariant KqVariantFromUChar(unsigned char value);
KqVariant KqVariantFromInt(int value);
KqVariant KqVariantFromUInt(unsigned int value);
KqVariant KqVariantFromFloat(float value);
KqVariant KqVariantFromDouble(double value);
KqVariant KqVariantFromString(const std::string& value);
KqVariant KqVariantFromWString(const std::u16string& value);
KqVariant KqVariantFromVec2(const vec2& value);
KqVariant KqVariantFromVec3(const vec3& value);
KqVariant KqVariantFromVec4(const vec4& value);
KqVariant KqVariantFromMat3(const mat3& value);
KqVariant KqVariantFromMat4(const mat4& value);
// Length 0 gives a byte array of size 0; a null pointer with a length > 0
// gives the empty value.
KqVariant KqVariantFromByteArray(const char* data, size_t length);
KqVariant KqVariantFromUCharArray(const unsigned char* data, size_t length);

// List: count, kind of the elements, each element's size, the payloads. All
// elements must share the first one's kind. Array: count, kind, the payloads;
// all elements must share the first one's kind and a size above 0. What the
// byte form cannot hold (mixed elements, empty elements, a count, size or
// total of 2^32 bytes or more) gives the empty value with the length_error
// line.
KqVariant KqVariantFromList(const KqVariantArray& elements);
KqVariant KqVariantFromArray(const KqVariantArray& elements);

// Arrays of a fixed-size kind as one block: the byte form of KqVariantFromArray
// and toArray, written from and read into a vector of plain values without a
// heap value per element. T is char, unsigned char, int, unsigned int, float,
// double, vec2, vec3, vec4, mat3 or mat4 (kinds 2 to 7 and 10 to 14).
//
// Packing: count 0 gives the 4-byte array of no elements; a null pointer with
// a count above 0 gives the empty value; a total of 2^32 bytes or more gives
// the empty value with the length_error line.
template <typename T>
KqVariant KqVariantFromArrayOf(const T* values, size_t count);

template <typename T>
KqVariant KqVariantFromArrayOf(const std::vector<T>& values)
{
    return KqVariantFromArrayOf(values.data(), values.size());
}

// Reading: false for what toArray refuses (with its messages), for elements
// of another kind (with the element reader's message, once) and for elements
// shorter than T's stored size; the output is then untouched. As with
// toArray, a count of 0 returns true and leaves the output as it was.
// Elements stored longer than T's size (only damaged bytes) give their
// leading bytes, as the element readers do.
template <typename T>
bool KqVariantToArrayOf(const KqVariant& value, std::vector<T>& out);

// Copies the payload of a byte array into a caller's buffer of bufferSize
// bytes. False for an empty value, for another kind (with the toByteArray
// line) and for a buffer smaller than the payload; nothing is copied then.
bool KqVariantToBytes(const KqVariant& value, void* buffer, size_t bufferSize);

// Changes the count; new elements are empty. When the vector cannot grow,
// prints "KqVariantArray exception : failed in length_error" or
// "... bad_allocation" and returns false with the sequence unchanged.
bool KqVariantArrayResize(KqVariantArray& elements, uint64_t count);

// Appends a copy unless the value is empty.
void KqVariantArrayAppendIfSet(KqVariantArray& elements, const KqVariant& value);

// Prints the length_error line of the value (the form cannot hold what was asked).
void KqVariantReportLengthError();

} // namespace Quilvane
