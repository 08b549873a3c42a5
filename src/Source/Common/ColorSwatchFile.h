#pragma once

// The bytes of colour swatch files: ".aco" (version-1 and version-2
// sections, read and written) and ".ase" (read). Every number is big-endian.
// Reading never trusts a count or a length: each is bounded by the bytes
// left, a file that ends early keeps the colours read whole before the end
// and is flagged as damaged. Layout constants: ColorSwatchFileVersions.h.

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

namespace Quilvane {

// One colour as a palette entry is built from it: a colour-space code
// (kSwatchSpaceRgb, Hsb, Cmyk or Gray) with four values, each 0 to 255 (hue
// 0 to 359), and the name ("" in version-1 ".aco" sections).
struct SwatchRecord {
    int space = 0;
    int values[4] = {0, 0, 0, 0};
    QString name;
};

struct SwatchFileContent {
    // In file order.
    std::vector<SwatchRecord> records;
    // Lab colours were found and skipped (no record is made of them).
    bool labFound = false;
    // The file ended before its header, a count or a length said.
    bool damaged = false;
};

// The section is chosen as the writer lays it out: a version-1 file followed
// by the word 2 is read from its version-2 section (with the version-1
// count), otherwise from its version-1 records; a version-2 file from offset
// 4. Another version, or a count of 0, gives no colours.
SwatchFileContent ReadAcoBytes(const QByteArray& bytes);
// The colour entries of the blocks; group blocks and entries of other colour
// models are stepped over. Float values are clamped to [0, 1] (NaN gives 0)
// before they are scaled to 0 to 255.
SwatchFileContent ReadAseBytes(const QByteArray& bytes);
// By extension (without "."), compared in lower case; any other gives no
// colours and no damage.
SwatchFileContent ReadSwatchBytes(const QByteArray& bytes, const QString& extension);

// One colour to write: red, green and blue 0 to 255, and its name.
struct SwatchColor {
    int red = 0;
    int green = 0;
    int blue = 0;
    QString name;
};

// The ".aco" file of the colours: a version-1 section (RGB, no names) and
// then a version-2 section with the names. None for more than kAcoMaxColors
// colours, which the 16-bit counts cannot hold.
std::optional<QByteArray> AcoBytes(const std::vector<SwatchColor>& colors);

} // namespace Quilvane
