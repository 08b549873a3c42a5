#pragma once

// Colour swatch files laid out field by field, big-endian, as other programs
// write them: ".aco" sections the program's writer never makes (version 1
// alone, version 2 alone, other colour spaces) and ".ase" files, which it
// only reads. Shared by the reader tests, the corpus and the fuzz seeds.

#include <cstdint>
#include <initializer_list>

#include <QByteArray>
#include <QString>

namespace QuilvanixTest {

class SwatchFileLayout {
public:
    SwatchFileLayout& Word(uint16_t value);
    SwatchFileLayout& Long(uint32_t value);
    SwatchFileLayout& Float(float value);
    // The code units of the text, then one zero unit.
    SwatchFileLayout& Units(const QString& text);

    // ".aco": a record's five words; a version-2 record's name (its length
    // with the zero unit, then the units).
    SwatchFileLayout& AcoColor(uint16_t space, uint16_t w, uint16_t x, uint16_t y, uint16_t z);
    SwatchFileLayout& AcoName(const QString& name);

    // ".ase": the header with a block count; a colour-entry block of a model
    // ("RGB ", "CMYK", "LAB ", "Gray") with its values; group blocks.
    SwatchFileLayout& AseHeader(int32_t blocks);
    SwatchFileLayout& AseColor(const QString& name, const char model[4], std::initializer_list<float> values);
    SwatchFileLayout& AseGroupStart(const QString& name);
    SwatchFileLayout& AseGroupEnd();

    QByteArray bytes;
};

} // namespace QuilvanixTest
