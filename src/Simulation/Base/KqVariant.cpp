/*
 * Keeps one value as a kind byte and a block of little-endian bytes, and converts between that
 * form and C++ types. Writers size the block with KqVariantResize, set the kind and then store the
 * fields; readers check kind and size first and leave the output as it was when they return false.
 * Lists store a size for each element, arrays one common size that is worked out again on reading,
 * and the block templates move whole C++ arrays to and from the array form. Failed allocations end
 * as a log line with a false or an empty value, not as an exception.
 */
#include "Simulation/Base/KqVariant.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "Simulation/Base/KqVariantSpan.h"
#include "Source/Common/BaseLog.h"
#include "Source/Common/LittleEndian.h"

namespace Quilvane {

namespace {

void PrintWrongType(const char* reader)
{
    qCWarning(lcBase, "Wrong type-conversion : %s()", reader);
}

// The common gate of the readers: false without a message for the empty
// value, false with the reader's line for another kind.
bool HasKind(const KqVariant& value, uint8_t kind, const char* reader)
{
    // An empty value counts as missing rather than as a wrong type, so it stays out of the log.
    if (value.Kind() == KQVARIANT_EMPTY)
        return false;
    if (value.Kind() != kind) {
        PrintWrongType(reader);
        return false;
    }
    return true;
}

// Only damaged bytes give a value of the right kind that is too short; it
// reads as a failure rather than past its payload.
template <typename T>
bool ReadFixed(const KqVariant& value, uint8_t kind, const char* reader, T& out)
{
    // Only a payload that is too short fails; bytes beyond sizeof(T) are ignored.
    if (!HasKind(value, kind, reader) || value.Size() < sizeof(T))
        return false;
    out = LoadLittleEndian<T>(value.Data());
    return true;
}

bool ReadFloats(const KqVariant& value, uint8_t kind, const char* reader, float* out, unsigned count)
{
    // The size is tested for all floats before the first is written, so the output is filled
    // completely or not at all. Three floats need 12 bytes.
    if (!HasKind(value, kind, reader) || value.Size() < uint64_t(count) * sizeof(float))
        return false;
    for (unsigned i = 0; i < count; ++i)
        out[i] = LoadLittleEndian<float>(value.Data() + i * sizeof(float));
    return true;
}

// The type T alone fixes the stored size, which is why callers with a bool or an int name a
// fixed-width type.
template <typename T>
KqVariant MakeFixed(uint8_t kind, T field)
{
    KqVariant value;
    if (!KqVariantResize(value, sizeof(T)))
        return KqVariant();
    // KqVariantResize changes only the bytes, so the kind has to be set separately. Doing it after
    // the sizing means that a failed value carries no kind.
    value.SetKind(kind);
    StoreLittleEndian(value.MutableData(), field);
    return value;
}

KqVariant MakeFloats(uint8_t kind, const float* fields, unsigned count)
{
    KqVariant value;
    if (!KqVariantResize(value, uint64_t(count) * sizeof(float)))
        return KqVariant();
    value.SetKind(kind);
    for (unsigned i = 0; i < count; ++i)
        StoreLittleEndian(value.MutableData() + i * sizeof(float), fields[i]);
    return value;
}

// Reads the element count of a list or array payload; false when the
// payload cannot hold it.
bool ReadSequenceCount(const KqVariant& value, uint32_t& count)
{
    // The count takes four bytes, and this is also the full length of an empty list or array.
    if (value.Size() < 4)
        return false;
    count = LoadLittleEndian<uint32_t>(value.Data());
    return true;
}

// The head of an array payload: count (4), then when the count is above 0
// the kind (1) and the payloads, all of one size S = (size - 5) / count;
// remainder bytes are ignored. An element size of 0 would let five bytes
// claim billions of elements, so it is refused, and so is the kind 0: empty
// values have no bytes, so the packer never writes such an array. A count of
// 0 gives true with no kind and no size.
bool ReadArrayHead(const KqVariant& value, uint32_t& count, uint8_t& kind, uint64_t& elementSize)
{
    if (!HasKind(value, KQVARIANT_ARRAY, "toArray") || !ReadSequenceCount(value, count))
        return false;
    if (count == 0)
        return true;
    // Needed before the subtraction below, which is unsigned and would wrap to a huge size for a
    // payload of four bytes.
    if (value.Size() < 5)
        return false;
    kind = value.Data()[4];
    // With a count of 3, 17 bytes give (17 - 5) / 3 = 4, and 19 bytes also give 4 with two bytes
    // ignored.
    elementSize = (value.Size() - 5) / count;
    // A nonzero element size also means that the count is at most the payload length, so a damaged
    // count cannot make the callers allocate far more elements than there are bytes.
    return elementSize > 0 && kind != KQVARIANT_EMPTY;
}

// Depends on the template parameter so that the static_assert in BlockKind fires only when an
// unsupported type is really used.
template <typename>
constexpr bool kNoBlockElement = false;

// The kind under which a block element is stored.
template <typename T>
constexpr uint8_t BlockKind()
{
    // char and unsigned char are distinct types with kinds of their own; signed char is neither
    // and does not compile.
    if constexpr (std::is_same_v<T, char>)
        return KQVARIANT_CHAR;
    else if constexpr (std::is_same_v<T, unsigned char>)
        return KQVARIANT_UCHAR;
    else if constexpr (std::is_same_v<T, int>)
        return KQVARIANT_INT;
    else if constexpr (std::is_same_v<T, unsigned int>)
        return KQVARIANT_UINT;
    else if constexpr (std::is_same_v<T, float>)
        return KQVARIANT_FLOAT;
    else if constexpr (std::is_same_v<T, double>)
        return KQVARIANT_DOUBLE;
    else if constexpr (std::is_same_v<T, vec2>)
        return KQVARIANT_VEC2;
    else if constexpr (std::is_same_v<T, vec3>)
        return KQVARIANT_VEC3;
    else if constexpr (std::is_same_v<T, vec4>)
        return KQVARIANT_VEC4;
    else if constexpr (std::is_same_v<T, mat3>)
        return KQVARIANT_MAT3;
    else if constexpr (std::is_same_v<T, mat4>)
        return KQVARIANT_MAT4;
    else
        static_assert(kNoBlockElement<T>, "no array kind for this type");
}

// A block element is a plain run of scalars, each stored little-endian:
// numbers are their own scalar, vectors and matrices runs of floats.
template <typename T>
constexpr size_t BlockScalarSize()
{
    // CopyBlock moves these types as raw bytes, which the language allows only for trivially
    // copyable ones.
    static_assert(std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>);
    constexpr size_t scalarSize = std::is_arithmetic_v<T> ? sizeof(T) : sizeof(float);
    static_assert(sizeof(T) % scalarSize == 0, "a block element is a plain run of scalars");
    return scalarSize;
}

// The reader whose message an element of another kind prints.
const char* BlockElementReader(uint8_t kind)
{
    // The name belongs to the type that was asked for, so reading a float array as int prints
    // toInt, as reading a single float with toInt() would.
    switch (kind) {
    case KQVARIANT_CHAR: return "toChar";
    case KQVARIANT_UCHAR: return "toUChar";
    case KQVARIANT_INT: return "toInt";
    case KQVARIANT_UINT: return "toUInt";
    case KQVARIANT_FLOAT: return "toFloat";
    case KQVARIANT_DOUBLE: return "toDouble";
    case KQVARIANT_VEC2: return "toVec2";
    case KQVARIANT_VEC3: return "toVec3";
    case KQVARIANT_VEC4: return "toVec4";
    case KQVARIANT_MAT3: return "toMat3";
    case KQVARIANT_MAT4: return "toMat4";
    default: return "toArray";
    }
}

// Copies count elements of elementSize bytes, read every sourceStride bytes
// and written every targetStride bytes, between the machine's layout and the
// stored one. The element types are plain runs of scalars (checked where
// they are used), so on a little-endian machine the stored form is their
// memory layout and a gapless run is one copy; elsewhere each scalar's bytes
// are reversed.
void CopyBlock(uint8_t* target, uint64_t targetStride, const uint8_t* source, uint64_t sourceStride, uint64_t count,
               size_t elementSize, size_t scalarSize)
{
    // One-byte scalars have no byte order, so they need no reversal on any machine.
    const bool storedOrder = std::endian::native == std::endian::little || scalarSize == 1;
    // Both sides must be gapless. KqVariantFromArrayOf meets this by its arguments, while
    // KqVariantToArrayOf may read elements that are stored wider than T.
    if (storedOrder && targetStride == elementSize && sourceStride == elementSize) {
        std::memcpy(target, source, size_t(count * elementSize));
        return;
    }
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* from = source + i * sourceStride;
        uint8_t* to = target + i * targetStride;
        // The order is right but there are gaps: with a source stride of 6 and an element size of
        // 4, bytes 0 to 3, 6 to 9 and so on are taken.
        if (storedOrder) {
            std::memcpy(to, from, elementSize);
            continue;
        }
        // Bytes are reversed within each scalar and not across the element, so a vector keeps its
        // x, y, z order. For four bytes, to[0] comes from from[3] and to[3] from from[0].
        for (size_t field = 0; field < elementSize; field += scalarSize) {
            for (size_t b = 0; b < scalarSize; ++b)
                to[field + b] = from[field + scalarSize - 1 - b];
        }
    }
}

} // namespace

KqVariant::KqVariant(uint8_t kind, const void* data, uint64_t size)
{
    // A missing source returns before the kind is set and without a log line.
    if (size > 0 && data == nullptr)
        return;
    if (!KqVariantResize(*this, size))
        return;
    // Reached only once the bytes are there, so callers can detect a failed construction with
    // KqVariantIsSet. A size of 0 also gets here and gives a value that has a kind but no bytes.
    m_kind = kind;
    if (size > 0)
        std::memcpy(m_data.get(), data, size);
}

// Copies the bytes into a block of its own. When that block cannot be allocated the copy ends up
// without the kind, and nothing is thrown.
KqVariant::KqVariant(const KqVariant& other) : KqVariant(other.m_kind, other.m_data.get(), other.m_size) {}

// The source is left empty, with size and kind reset along with the pointer, so it never claims
// bytes it no longer has. Being noexcept, it lets std::vector move elements when it grows instead
// of copying their blocks.
KqVariant::KqVariant(KqVariant&& other) noexcept
    : m_data(std::move(other.m_data))
    , m_size(std::exchange(other.m_size, 0))
    , m_kind(std::exchange(other.m_kind, KQVARIANT_EMPTY))
{
}

KqVariant& KqVariant::operator=(const KqVariant& other)
{
    if (this != &other) {
        // The copy is made first and then moved in. If it cannot be allocated, the target becomes
        // empty rather than keeping its old value.
        KqVariant copy(other);
        *this = std::move(copy);
    }
    return *this;
}

KqVariant& KqVariant::operator=(KqVariant&& other) noexcept
{
    if (this != &other) {
        m_data = std::move(other.m_data);
        m_size = std::exchange(other.m_size, 0);
        m_kind = std::exchange(other.m_kind, KQVARIANT_EMPTY);
    }
    return *this;
}

bool KqVariant::operator==(const KqVariant& other) const
{
    // Compares stored bytes, not numbers: 0.0 and -0.0 differ, and two NaNs with the same bits are
    // equal. The size test keeps memcmp away from the null pointers of values without bytes.
    return m_kind == other.m_kind && m_size == other.m_size &&
           (m_size == 0 || std::memcmp(m_data.get(), other.m_data.get(), size_t(m_size)) == 0);
}

// Changes the payload length and leaves the kind alone. Bytes up to the smaller of both sizes are
// kept and new ones are zero, so growing from 4 to 8 keeps four and adds four zeros. On failure
// the value is unchanged.
bool KqVariantResize(KqVariant& value, uint64_t size)
{
    if (size == value.m_size)
        return true;
    // Handled apart because calloc may return null for a size of 0, which would be taken for a
    // failed allocation.
    if (size == 0) {
        value.m_data.reset();
        value.m_size = 0;
        return true;
    }
    // Tested on the 64-bit number before it is narrowed to size_t, where a large size could turn
    // into a small one on a 32-bit machine.
    if (size > uint64_t(std::numeric_limits<std::ptrdiff_t>::max())) {
        qCCritical(lcBase, "KqVariant exception : failed in length_error");
        return false;
    }
    // Zeroed memory gives the zero tail of a grown value, and the writers of empty lists and
    // arrays rely on it for their count. Since it comes from calloc, m_data has to release it with
    // free.
    auto* bytes = static_cast<uint8_t*>(std::calloc(size_t(size), 1));
    if (bytes == nullptr) {
        qCCritical(lcBase, "KqVariant exception : failed in bad_allocation");
        return false;
    }
    if (value.m_size > 0)
        std::memcpy(bytes, value.m_data.get(), size_t(std::min(size, value.m_size)));
    // The old block is released only here, after its bytes were copied.
    value.m_data.reset(bytes);
    value.m_size = size;
    return true;
}

// Prints the line of an oversized KqVariantResize for the packing functions, which refuse some
// inputs before they ask for any memory.
void KqVariantReportLengthError()
{
    qCCritical(lcBase, "KqVariant exception : failed in length_error");
}

void KqVariantAssign(KqVariant& target, const KqVariant& source)
{
    // An unset source leaves the target as it is, so this cannot be used to clear a value.
    if (KqVariantIsSet(source))
        target = source;
}

bool KqVariant::toBool(bool& out) const
{
    // Read as a byte and then compared, because a stored byte such as 2 is no valid bool in
    // memory; any nonzero byte counts as true.
    uint8_t byte = 0;
    if (!ReadFixed(*this, KQVARIANT_BOOL, "toBool", byte))
        return false;
    out = byte != 0;
    return true;
}

bool KqVariant::toChar(char& out) const
{
    return ReadFixed(*this, KQVARIANT_CHAR, "toChar", out);
}

bool KqVariant::toUChar(unsigned char& out) const
{
    return ReadFixed(*this, KQVARIANT_UCHAR, "toUChar", out);
}

bool KqVariant::toInt(int& out) const
{
    // Goes through int32_t, the type KqVariantFromInt stores, so the payload is four bytes
    // whatever the width of int.
    int32_t field = 0;
    if (!ReadFixed(*this, KQVARIANT_INT, "toInt", field))
        return false;
    out = field;
    return true;
}

bool KqVariant::ReadEnumInt(int& out) const
{
    int32_t field = 0;
    // Reads the same kind as toInt(); only the name in the log line differs.
    if (!ReadFixed(*this, KQVARIANT_INT, "toEnum", field))
        return false;
    out = field;
    return true;
}

bool KqVariant::toUInt(unsigned int& out) const
{
    uint32_t field = 0;
    // Kinds are not converted into each other: a value made by KqVariantFromInt is refused here
    // with a log line, even when it is positive.
    if (!ReadFixed(*this, KQVARIANT_UINT, "toUInt", field))
        return false;
    out = field;
    return true;
}

bool KqVariant::toFloat(float& out) const
{
    return ReadFixed(*this, KQVARIANT_FLOAT, "toFloat", out);
}

bool KqVariant::toDouble(double& out) const
{
    return ReadFixed(*this, KQVARIANT_DOUBLE, "toDouble", out);
}

bool KqVariant::toString(std::string& out) const
{
    // Text without bytes reads as a failure, so a value made from an empty string gives false and
    // the output keeps its old content.
    if (!HasKind(*this, KQVARIANT_STRING, "toString") || m_size == 0)
        return false;
    // The length comes from the payload size. No terminator is stored, and zero bytes inside the
    // text survive.
    out.assign(reinterpret_cast<const char*>(m_data.get()), size_t(m_size));
    return true;
}

bool KqVariant::toWString(std::u16string& out) const
{
    if (!HasKind(*this, KQVARIANT_WSTRING, "toWString"))
        return false;
    // An odd trailing byte (damaged data) is not a code unit.
    const uint64_t units = m_size / 2;
    // A payload of 5 bytes gives two units, while one of 0 or 1 byte gives none and fails.
    if (units == 0)
        return false;
    // Built unit by unit because the stored order is little-endian, and moved to the output only
    // when complete.
    std::u16string text(size_t(units), u'\0');
    for (uint64_t i = 0; i < units; ++i)
        text[size_t(i)] = LoadLittleEndian<char16_t>(m_data.get() + 2 * i);
    out = std::move(text);
    return true;
}

bool KqVariant::toByteArray(std::vector<char>& out) const
{
    if (!HasKind(*this, KQVARIANT_BYTEARRAY, "toByteArray") || m_size == 0)
        return false;
    const auto* begin = reinterpret_cast<const char*>(m_data.get());
    out.assign(begin, begin + m_size);
    return true;
}

bool KqVariant::toUCharArray(std::vector<unsigned char>& out) const
{
    // Shares its kind with toByteArray(), so bytes stored from either char type can be read back
    // as the other.
    if (!HasKind(*this, KQVARIANT_BYTEARRAY, "toUCharArray") || m_size == 0)
        return false;
    out.assign(m_data.get(), m_data.get() + m_size);
    return true;
}

bool KqVariant::toVec2(vec2& out) const
{
    // The fields land in a local array first, so a refused value does not touch the caller's
    // vector.
    float f[2];
    if (!ReadFloats(*this, KQVARIANT_VEC2, "toVec2", f, 2))
        return false;
    out = vec2(f[0], f[1]);
    return true;
}

bool KqVariant::toVec3(vec3& out) const
{
    float f[3];
    if (!ReadFloats(*this, KQVARIANT_VEC3, "toVec3", f, 3))
        return false;
    out = vec3(f[0], f[1], f[2]);
    return true;
}

bool KqVariant::toVec4(vec4& out) const
{
    float f[4];
    if (!ReadFloats(*this, KQVARIANT_VEC4, "toVec4", f, 4))
        return false;
    out = vec4(f[0], f[1], f[2], f[3]);
    return true;
}

bool KqVariant::toMat3(mat3& out) const
{
    mat3 m;
    // The nine floats are taken in the order of the member array, the same order in which
    // KqVariantFromMat3 writes them.
    if (!ReadFloats(*this, KQVARIANT_MAT3, "toMat3", m.m, 9))
        return false;
    out = m;
    return true;
}

bool KqVariant::toMat4(mat4& out) const
{
    mat4 m;
    if (!ReadFloats(*this, KQVARIANT_MAT4, "toMat4", m.m, 16))
        return false;
    out = m;
    return true;
}

bool KqVariant::toList(KqVariantArray& out) const
{
    // Each span gives the kind, position and size of one element; the loop below turns them into
    // values that own their bytes.
    std::vector<KqVariantSpan> spans;
    if (!KqVariantSpanToList(KqVariantSpanOf(*this), spans))
        return false;
    // An empty list leaves the output as it was, as the array form does.
    if (spans.empty())
        return true;
    KqVariantArray elements;
    if (!KqVariantArrayResize(elements, spans.size()))
        return false;
    for (size_t i = 0; i < spans.size(); ++i) {
        KqVariant element(spans[i].kind, spans[i].data, spans[i].size);
        // One element that cannot be copied abandons the whole list. The output is untouched,
        // since the elements are gathered in a local array.
        if (!KqVariantIsSet(element))
            return false;
        elements[i] = std::move(element);
    }
    out = std::move(elements);
    return true;
}

// Array payload: see ReadArrayHead.
bool KqVariant::toArray(KqVariantArray& out) const
{
    uint32_t count = 0;
    uint8_t kind = KQVARIANT_EMPTY;
    uint64_t elementSize = 0;
    if (!ReadArrayHead(*this, count, kind, elementSize))
        return false;
    // Success without a write: an output array used before still holds its old elements.
    if (count == 0)
        return true;

    KqVariantArray elements;
    if (!KqVariantArrayResize(elements, count))
        return false;
    // The elements start after the four bytes of the count and the one of the kind.
    const uint8_t* payload = m_data.get() + 5;
    for (uint32_t i = 0; i < count; ++i) {
        // The array stores its kind once, so each element is given the same kind and size.
        KqVariant element(kind, payload, elementSize);
        if (!KqVariantIsSet(element))
            return false;
        elements[i] = std::move(element);
        payload += elementSize;
    }
    out = std::move(elements);
    return true;
}

KqVariant KqVariantFromBool(bool value)
{
    // Stored as one byte of 0 or 1, independent of the size of bool.
    return MakeFixed<uint8_t>(KQVARIANT_BOOL, value ? 1 : 0);
}

KqVariant KqVariantFromChar(char value)
{
    return MakeFixed(KQVARIANT_CHAR, value);
}

KqVariant KqVariantFromUChar(unsigned char value)
{
    return MakeFixed(KQVARIANT_UCHAR, value);
}

KqVariant KqVariantFromInt(int value)
{
    // The explicit int32_t keeps the stored width equal to what toInt() loads.
    return MakeFixed<int32_t>(KQVARIANT_INT, value);
}

KqVariant KqVariantFromUInt(unsigned int value)
{
    return MakeFixed<uint32_t>(KQVARIANT_UINT, value);
}

KqVariant KqVariantFromFloat(float value)
{
    return MakeFixed(KQVARIANT_FLOAT, value);
}

KqVariant KqVariantFromDouble(double value)
{
    return MakeFixed(KQVARIANT_DOUBLE, value);
}

KqVariant KqVariantFromString(const std::string& value)
{
    // Only the characters are stored: "abc" takes 3 bytes. An empty string gives a value with the
    // string kind and size 0.
    return KqVariant(KQVARIANT_STRING, value.data(), value.size());
}

KqVariant KqVariantFromWString(const std::u16string& value)
{
    KqVariant result;
    // Two bytes per unit, low byte first, so "ab" becomes 61 00 62 00. For an empty text the
    // resize does nothing and only the kind is set.
    if (!KqVariantResize(result, 2 * uint64_t(value.size())))
        return KqVariant();
    result.SetKind(KQVARIANT_WSTRING);
    for (size_t i = 0; i < value.size(); ++i)
        StoreLittleEndian(result.MutableData() + 2 * i, value[i]);
    return result;
}

KqVariant KqVariantFromVec2(const vec2& value)
{
    // Fields are copied by name, so the stored order does not depend on how the vector lies in
    // memory.
    const float f[2] = {value.x, value.y};
    return MakeFloats(KQVARIANT_VEC2, f, 2);
}

KqVariant KqVariantFromVec3(const vec3& value)
{
    const float f[3] = {value.x, value.y, value.z};
    return MakeFloats(KQVARIANT_VEC3, f, 3);
}

KqVariant KqVariantFromVec4(const vec4& value)
{
    const float f[4] = {value.x, value.y, value.z, value.w};
    return MakeFloats(KQVARIANT_VEC4, f, 4);
}

KqVariant KqVariantFromMat3(const mat3& value)
{
    return MakeFloats(KQVARIANT_MAT3, value.m, 9);
}

KqVariant KqVariantFromMat4(const mat4& value)
{
    return MakeFloats(KQVARIANT_MAT4, value.m, 16);
}

KqVariant KqVariantFromByteArray(const char* data, size_t length)
{
    return KqVariant(KQVARIANT_BYTEARRAY, data, length);
}

KqVariant KqVariantFromUCharArray(const unsigned char* data, size_t length)
{
    // Uses the same kind as KqVariantFromByteArray, so the signedness of the source is not
    // recorded.
    return KqVariant(KQVARIANT_BYTEARRAY, data, length);
}

// Packs the count (4 bytes), the shared kind (1), a size for each element (4 each) and then the
// payloads. The strings "ab" and "cde" take 5 + 8 + 5 = 18 bytes: sizes at offsets 5 and 9,
// payloads at 13 and 15.
KqVariant KqVariantFromList(const KqVariantArray& elements)
{
    const uint64_t count = elements.size();
    KqVariant result;
    if (count == 0) {
        // An empty list is four bytes with no kind byte. The resize has zeroed them, so the count
        // of 0 is already in place.
        if (!KqVariantResize(result, 4))
            return KqVariant();
        result.SetKind(KQVARIANT_LIST);
        return result;
    }
    // Tested before 4 * count is formed and before the count is narrowed to its four-byte field.
    if (count > KqVariantMaxPackedSize) {
        KqVariantReportLengthError();
        return KqVariant();
    }
    // Every element is read back with the stored kind, so a list of mixed
    // kinds cannot be stored faithfully, nor one of empty values (kind 0),
    // which the reader refuses.
    const uint8_t kind = elements.front().Kind();
    // Starts with the head and the size table, so the first pass of the loop also catches a count
    // whose table alone is too large.
    uint64_t total = 5 + 4 * count;
    for (const KqVariant& element : elements) {
        // Sizes may differ here and may be 0, unlike in an array, because each one is stored. The
        // single size is checked before it is added to the total.
        if (element.Kind() != kind || kind == KQVARIANT_EMPTY || element.Size() > KqVariantMaxPackedSize) {
            KqVariantReportLengthError();
            return KqVariant();
        }
        total += element.Size();
        if (total > KqVariantMaxPackedSize) {
            KqVariantReportLengthError();
            return KqVariant();
        }
    }
    // The whole list is checked before this one allocation, so a refused list costs no memory.
    if (!KqVariantResize(result, total))
        return KqVariant();
    result.SetKind(KQVARIANT_LIST);
    uint8_t* out = result.MutableData();
    StoreLittleEndian(out, uint32_t(count));
    out[4] = kind;
    // Two positions advance together, one through the size table and one through the payloads
    // behind it.
    uint8_t* sizes = out + 5;
    uint8_t* payload = out + 5 + 4 * count;
    for (const KqVariant& element : elements) {
        StoreLittleEndian(sizes, uint32_t(element.Size()));
        sizes += 4;
        // An element without bytes may have a null pointer, which must not reach memcpy even with
        // a length of 0.
        if (element.Size() > 0)
            std::memcpy(payload, element.Data(), size_t(element.Size()));
        payload += element.Size();
    }
    return result;
}

// Packs the count (4 bytes), the shared kind (1) and the payloads back to back. Three ints take 5
// + 12 = 17 bytes, from which the reader gets (17 - 5) / 3 = 4 again.
KqVariant KqVariantFromArray(const KqVariantArray& elements)
{
    const uint64_t count = elements.size();
    KqVariant result;
    if (count == 0) {
        if (!KqVariantResize(result, 4))
            return KqVariant();
        result.SetKind(KQVARIANT_ARRAY);
        return result;
    }
    // The element size is not stored: it is recomputed from the total, so
    // every element must match the first, and a size of 0 cannot be read back.
    const uint8_t kind = elements.front().Kind();
    const uint64_t elementSize = elements.front().Size();
    // Divides the limit instead of multiplying count by size, so the test itself cannot overflow.
    // The count is at least 1 here.
    if (count > KqVariantMaxPackedSize || elementSize == 0 || elementSize > (KqVariantMaxPackedSize - 5) / count) {
        KqVariantReportLengthError();
        return KqVariant();
    }
    // A single element of another size would shift all later ones on reading, so the array is
    // refused as a whole.
    for (const KqVariant& element : elements) {
        if (element.Kind() != kind || element.Size() != elementSize) {
            KqVariantReportLengthError();
            return KqVariant();
        }
    }
    if (!KqVariantResize(result, 5 + count * elementSize))
        return KqVariant();
    result.SetKind(KQVARIANT_ARRAY);
    uint8_t* out = result.MutableData();
    StoreLittleEndian(out, uint32_t(count));
    out[4] = kind;
    uint8_t* payload = out + 5;
    for (const KqVariant& element : elements) {
        std::memcpy(payload, element.Data(), size_t(elementSize));
        payload += elementSize;
    }
    return result;
}

// Writes the same layout as KqVariantFromArray straight from a C++ array, without a KqVariant for
// each element.
template <typename T>
KqVariant KqVariantFromArrayOf(const T* values, size_t count)
{
    // A null pointer is accepted with a count of 0, which gives an empty array; otherwise it
    // yields an empty value without a log line.
    if (count > 0 && values == nullptr)
        return KqVariant();
    // Limits the count by division, so the size computed below stays within the packed limit.
    if (count > (KqVariantMaxPackedSize - 5) / sizeof(T)) {
        KqVariantReportLengthError();
        return KqVariant();
    }
    KqVariant result;
    if (!KqVariantResize(result, count == 0 ? 4 : 5 + uint64_t(count) * sizeof(T)))
        return KqVariant();
    result.SetKind(KQVARIANT_ARRAY);
    uint8_t* out = result.MutableData();
    StoreLittleEndian(out, uint32_t(count));
    // An empty array has only its four count bytes, so there is no room for a kind byte.
    if (count > 0) {
        out[4] = BlockKind<T>();
        CopyBlock(out + 5, sizeof(T), reinterpret_cast<const uint8_t*>(values), sizeof(T), count, sizeof(T),
                  BlockScalarSize<T>());
    }
    return result;
}

template <typename T>
bool KqVariantToArrayOf(const KqVariant& value, std::vector<T>& out)
{
    uint32_t count = 0;
    uint8_t kind = KQVARIANT_EMPTY;
    uint64_t elementSize = 0;
    if (!ReadArrayHead(value, count, kind, elementSize))
        return false;
    // As in toArray(), an empty array succeeds and leaves the output vector as it was.
    if (count == 0)
        return true;
    // The kinds must match exactly: a uint array is not read as int although the elements have the
    // same size.
    if (kind != BlockKind<T>()) {
        PrintWrongType(BlockElementReader(BlockKind<T>()));
        return false;
    }
    // Wider elements are accepted: the stored size is used as the source stride, and only the
    // first sizeof(T) bytes of each are taken.
    if (elementSize < sizeof(T))
        return false;

    std::vector<T> values;
    // The vector can throw, and this turns it into the log line and the false that the other
    // failures give.
    try {
        values.resize(count);
    } catch (const std::bad_alloc&) {
        qCCritical(lcBase, "KqVariantArray exception : failed in bad_allocation");
        return false;
    }
    CopyBlock(reinterpret_cast<uint8_t*>(values.data()), sizeof(T), value.Data() + 5, elementSize, count, sizeof(T),
              BlockScalarSize<T>());
    out = std::move(values);
    return true;
}

// The element types of the block forms (see KqVariant.h).
template KqVariant KqVariantFromArrayOf(const char*, size_t);
// The template bodies are in this source file, so other files can link only against the types
// named here. A new element type needs a line in both groups, a branch in BlockKind and a name in
// BlockElementReader.
template KqVariant KqVariantFromArrayOf(const unsigned char*, size_t);
template KqVariant KqVariantFromArrayOf(const int*, size_t);
template KqVariant KqVariantFromArrayOf(const unsigned int*, size_t);
template KqVariant KqVariantFromArrayOf(const float*, size_t);
template KqVariant KqVariantFromArrayOf(const double*, size_t);
template KqVariant KqVariantFromArrayOf(const vec2*, size_t);
template KqVariant KqVariantFromArrayOf(const vec3*, size_t);
template KqVariant KqVariantFromArrayOf(const vec4*, size_t);
template KqVariant KqVariantFromArrayOf(const mat3*, size_t);
template KqVariant KqVariantFromArrayOf(const mat4*, size_t);
template bool KqVariantToArrayOf(const KqVariant&, std::vector<char>&);
template bool KqVariantToArrayOf(const KqVariant&, std::vector<unsigned char>&);
template bool KqVariantToArrayOf(const KqVariant&, std::vector<int>&);
template bool KqVariantToArrayOf(const KqVariant&, std::vector<unsigned int>&);
template bool KqVariantToArrayOf(const KqVariant&, std::vector<float>&);
template bool KqVariantToArrayOf(const KqVariant&, std::vector<double>&);
template bool KqVariantToArrayOf(const KqVariant&, std::vector<vec2>&);
template bool KqVariantToArrayOf(const KqVariant&, std::vector<vec3>&);
template bool KqVariantToArrayOf(const KqVariant&, std::vector<vec4>&);
template bool KqVariantToArrayOf(const KqVariant&, std::vector<mat3>&);
template bool KqVariantToArrayOf(const KqVariant&, std::vector<mat4>&);

bool KqVariantToBytes(const KqVariant& value, void* buffer, size_t bufferSize)
{
    // A byte array of size 0 succeeds here, whereas toByteArray() returns false for it.
    if (!HasKind(value, KQVARIANT_BYTEARRAY, "toByteArray"))
        return false;
    // A buffer that is too small is refused, not filled in part. In a larger one the bytes behind
    // the data stay as they were, and the length copied is not returned.
    if (value.Size() > bufferSize)
        return false;
    if (value.Size() > 0)
        std::memcpy(buffer, value.Data(), size_t(value.Size()));
    return true;
}

bool KqVariantArrayResize(KqVariantArray& elements, uint64_t count)
{
    try {
        // Compared as a 64-bit number before the cast to size_t could shorten it. Throwing here
        // sends this case to the same handler as an error from the vector itself.
        if (count > elements.max_size())
            throw std::length_error("KqVariantArray");
        elements.resize(size_t(count));
    } catch (const std::length_error&) {
        qCCritical(lcBase, "KqVariantArray exception : failed in length_error");
        return false;
    } catch (const std::bad_alloc&) {
        qCCritical(lcBase, "KqVariantArray exception : failed in bad_allocation");
        return false;
    }
    return true;
}

void KqVariantArrayAppendIfSet(KqVariantArray& elements, const KqVariant& value)
{
    if (!KqVariantIsSet(value))
        return;
    // Copying reports a failure by an unset value and not by an exception, so the copy is made and
    // tested before it joins the array. Pushing the source directly could add an unset element.
    KqVariant copy(value);
    if (!KqVariantIsSet(copy))
        return; // the copy could not be sized; its line is printed
    try {
        // If the array cannot grow, its existing elements stay as they are. The function returns
        // nothing, so the log line is the only sign of the failure.
        elements.push_back(std::move(copy));
    } catch (const std::length_error&) {
        qCCritical(lcBase, "KqVariantArray exception : failed in length_error");
    } catch (const std::bad_alloc&) {
        qCCritical(lcBase, "KqVariantArray exception : failed in bad_allocation");
    }
}

} // namespace Quilvane
