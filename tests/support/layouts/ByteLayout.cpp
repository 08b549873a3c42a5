/*
 * Collects a binary record in one growing byte vector. Each call adds to the end and returns the
 * builder, so calls chain in file order; PatchU32 alone goes back to change bytes already there.
 * ToByteArray copies the result out at the end.
 */
#include "support/layouts/ByteLayout.h"

#include "Source/Common/LittleEndian.h"

namespace QuilvanixTest {

// Appends sizeof(T) bytes, so the argument's type sets the field's width: U16(0x0102) adds 02 01.
template <typename T>
ByteLayout& ByteLayout::Field(T value)
{
    uint8_t field[sizeof(T)];
    Quilvane::StoreLittleEndian(field, value);
    bytes.insert(bytes.end(), field, field + sizeof(T));
    return *this;
}

ByteLayout& ByteLayout::U8(uint8_t value)
{
    bytes.push_back(value);
    return *this;
}

ByteLayout& ByteLayout::U16(uint16_t value)
{
    return Field(value);
}
ByteLayout& ByteLayout::U32(uint32_t value)
{
    return Field(value);
}
ByteLayout& ByteLayout::I32(int32_t value)
{
    return Field(value);
}
ByteLayout& ByteLayout::I64(int64_t value)
{
    return Field(value);
}
ByteLayout& ByteLayout::F32(float value)
{
    return Field(value);
}

// The count is in bytes, not characters, and has no terminator; empty text gives four zero bytes.
ByteLayout& ByteLayout::Text(std::string_view text)
{
    U32(static_cast<uint32_t>(text.size()));
    return Raw(text);
}

ByteLayout& ByteLayout::Raw(std::string_view text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
}

ByteLayout& ByteLayout::Raw(const QByteArray& text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
}

ByteLayout& ByteLayout::Zeros(size_t count)
{
    bytes.insert(bytes.end(), count, 0);
    return *this;
}

ByteLayout& ByteLayout::Append(const ByteLayout& other)
{
    bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
    return *this;
}

// Changes nothing unless all four bytes already exist: with 10 bytes, offset 6 works and 7 is
// ignored.
ByteLayout& ByteLayout::PatchU32(size_t offset, uint32_t value)
{
    if (offset + 4 <= bytes.size())
        Quilvane::StoreLittleEndian(bytes.data() + offset, value);
    return *this;
}

QByteArray ByteLayout::ToByteArray() const
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

} // namespace QuilvanixTest
