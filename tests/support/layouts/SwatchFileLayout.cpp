/*
 * Builds the bytes of colour swatch files by appending big-endian fields to one growing buffer.
 * Numbers and text all go out through Word, while four-letter tags are appended raw. Each call
 * returns the object, so fields chain in file order, and nothing written is changed later.
 */
#include "support/layouts/SwatchFileLayout.h"

#include <cstring>

#include "Source/Common/ColorSwatchFileVersions.h"

using namespace Quilvane;

namespace QuilvanixTest {

SwatchFileLayout& SwatchFileLayout::Word(uint16_t value)
{
    bytes.append(static_cast<char>(value >> 8));
    bytes.append(static_cast<char>(value & 0xFF));
    return *this;
}

SwatchFileLayout& SwatchFileLayout::Long(uint32_t value)
{
    return Word(static_cast<uint16_t>(value >> 16)).Word(static_cast<uint16_t>(value & 0xFFFF));
}

SwatchFileLayout& SwatchFileLayout::Float(float value)
{
    // Copies the bit pattern rather than converting the number: 1.0f goes out as 3F 80 00 00.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return Long(bits);
}

SwatchFileLayout& SwatchFileLayout::Units(const QString& text)
{
    for (const QChar unit : text)
        Word(unit.unicode());
    return Word(0);
}

SwatchFileLayout& SwatchFileLayout::AcoColor(uint16_t space, uint16_t w, uint16_t x, uint16_t y, uint16_t z)
{
    return Word(space).Word(w).Word(x).Word(y).Word(z);
}

SwatchFileLayout& SwatchFileLayout::AcoName(const QString& name)
{
    // The name "Red" gives the length 4, then four words with the closing zero: 12 bytes in all.
    return Long(static_cast<uint32_t>(name.size() + 1)).Units(name);
}

SwatchFileLayout& SwatchFileLayout::AseHeader(int32_t blocks)
{
    bytes.append("ASEF", 4);
    return Long(0x00010000u).Long(static_cast<uint32_t>(blocks));
}

SwatchFileLayout& SwatchFileLayout::AseColor(const QString& name, const char model[4],
                                             std::initializer_list<float> values)
{
    // The block's size precedes its content, so the content is built apart and measured first.
    // "Red" with three values takes 2 + 8 + 4 + 12 + 2 = 28 bytes.
    SwatchFileLayout body;
    body.Word(static_cast<uint16_t>(name.size() + 1)).Units(name);
    body.bytes.append(model, 4);
    for (const float value : values)
        body.Float(value);
    body.Word(2);
    Word(kAseColorEntry).Long(static_cast<uint32_t>(body.bytes.size()));
    bytes.append(body.bytes);
    return *this;
}

SwatchFileLayout& SwatchFileLayout::AseGroupStart(const QString& name)
{
    SwatchFileLayout body;
    body.Word(static_cast<uint16_t>(name.size() + 1)).Units(name);
    Word(kAseGroupStart).Long(static_cast<uint32_t>(body.bytes.size()));
    bytes.append(body.bytes);
    return *this;
}

SwatchFileLayout& SwatchFileLayout::AseGroupEnd()
{
    return Word(kAseGroupEnd).Long(0);
}

} // namespace QuilvanixTest
