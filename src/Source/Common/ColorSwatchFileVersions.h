#pragma once

// The fixed numbers of the colour swatch files (".aco" and ".ase"), in one
// place: the section versions of ".aco", the colour-space codes both forms
// use, the ".ase" block types and the limit of the 16-bit counts. Readers
// and the writer compare with these names, never with bare numbers.

#include <cstdint>

namespace Quilvane {

// ".aco" section versions. Version 1: five words per colour, no names.
constexpr uint16_t kAcoVersionPlain = 1;
// Version 2: each colour followed by its name (a 32-bit length and UTF-16
// code units); written after a version-1 section for older readers.
constexpr uint16_t kAcoVersionNamed = 2;
// The counts are 16-bit: a file holds at most this many colours.
constexpr int kAcoMaxColors = 65535;

// Colour-space codes of ".aco" records, also the codes of the palette
// entries the readers build.
constexpr int kSwatchSpaceRgb = 0;
constexpr int kSwatchSpaceHsb = 1;
constexpr int kSwatchSpaceCmyk = 2;
constexpr int kSwatchSpaceLab = 7;
constexpr int kSwatchSpaceGray = 8;
// Grayscale values run from 0 (white) to this (black).
constexpr int kAcoGrayFull = 10000;

// ".ase" block types.
constexpr uint16_t kAseGroupStart = 0xC001;
constexpr uint16_t kAseGroupEnd = 0xC002;
constexpr uint16_t kAseColorEntry = 0x0001;

} // namespace Quilvane
