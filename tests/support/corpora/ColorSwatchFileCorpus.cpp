// Colour swatch files: ".aco" files the program's writer makes, the forms
// other programs write (a version-1 or a version-2 section alone, the other
// colour spaces), ".ase" files, and damaged files (cut, counts and name
// lengths past the end, floats out of range).

#include "support/corpora/CorpusCatalogue.h"

#include <limits>

#include "Source/Common/ColorSwatchFile.h"
#include "Source/Common/ColorSwatchFileVersions.h"
#include "support/layouts/SwatchFileLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

// Builds colour swatch fixtures in both formats. The program's own writer, AcoBytes, makes the
// plain good files from a small palette, while SwatchFileLayout places words, colours and names by
// hand for forms that writer is not used for here. Damaged files are cut from good ones or state
// counts, lengths or floats that do not fit their contents.
const QString kFolder = QStringLiteral("ColorSwatchFile");

std::vector<SwatchColor> PaletteColors()
{
    // The second colour has no name and the third has a letter outside ASCII, so both name cases
    // go through the writer.
    return {{255, 0, 0, QStringLiteral("Red")}, {0, 128, 255, QString()}, {17, 34, 51, QStringLiteral("Tinte Öl")}};
}

QByteArray Written()
{
    // If the writer gives no value, the empty result is reported by WriteCorpora as a failed
    // build.
    return AcoBytes(PaletteColors()).value_or(QByteArray());
}

QByteArray PlainSection()
{
    SwatchFileLayout layout;
    // A section opens with its version and its colour count, here 2. The colours follow directly,
    // without names.
    layout.Word(kAcoVersionPlain).Word(2);
    layout.AcoColor(kSwatchSpaceRgb, 0xFFFF, 0, 0, 0).AcoColor(kSwatchSpaceGray, 2500, 0, 0, 0);
    return layout.bytes;
}

QByteArray NamedSpaces()
{
    SwatchFileLayout layout;
    // The count of 5 matches the entries below, each a colour followed by its name.
    layout.Word(kAcoVersionNamed).Word(5);
    // The hue is 120 * 183 = 21960, about a third of 0xFFFF, which at full saturation and
    // brightness is green.
    layout.AcoColor(kSwatchSpaceHsb, 120 * 183, 0xFFFF, 0xFFFF, 0).AcoName(QStringLiteral("Green"));
    // Ink amounts are stored inverted: 0 is full ink and 0xFFFF none, so this is pure cyan.
    layout.AcoColor(kSwatchSpaceCmyk, 0, 0xFFFF, 0xFFFF, 0xFFFF).AcoName(QStringLiteral("Cyan"));
    layout.AcoColor(kSwatchSpaceLab, 50, 60, 70, 0).AcoName(QStringLiteral("Lab"));
    layout.AcoColor(kSwatchSpaceGray, 0, 0, 0, 0).AcoName(QStringLiteral("White"));
    // Space 9 is none of the named spaces used in these fixtures.
    layout.AcoColor(9, 1, 2, 3, 4).AcoName(QStringLiteral("Other"));
    return layout.bytes;
}

QByteArray CountsPastTheEnd()
{
    SwatchFileLayout layout;
    // Claims 65535 colours where two follow. The first is complete, so there is one whole entry
    // before the damage.
    layout.Word(kAcoVersionNamed).Word(0xFFFF);
    layout.AcoColor(kSwatchSpaceRgb, 0, 0xFFFF, 0, 0).AcoName(QStringLiteral("Kept"));
    // The name is laid out by hand to give it a false length: 0x7FFFFFFF characters are announced
    // and one follows.
    layout.AcoColor(kSwatchSpaceRgb, 0, 0, 0xFFFF, 0).Long(0x7FFFFFFFu).Word('x');
    return layout.bytes;
}

QByteArray Swatches()
{
    SwatchFileLayout layout;
    // The 6 counts blocks, not colours: the group start, four colours and the group end.
    layout.AseHeader(6).AseGroupStart(QStringLiteral("Brand"));
    // Colour model tags are four characters long, so "RGB" and "LAB" are padded with a space. The
    // number of floats follows the model: three, four for CMYK and one for Gray.
    layout.AseColor(QStringLiteral("Red"), "RGB ", {1.0f, 0.0f, 0.0f});
    layout.AseColor(QStringLiteral("Ink"), "CMYK", {0.0f, 1.0f, 1.0f, 0.0f});
    layout.AseColor(QStringLiteral("Lab"), "LAB ", {50.0f, 10.0f, 10.0f});
    layout.AseColor(QStringLiteral("Grey"), "Gray", {0.5f});
    layout.AseGroupEnd();
    return layout.bytes;
}

QByteArray OddFloats()
{
    SwatchFileLayout layout;
    // The block count is right, so the floats are the only odd part.
    layout.AseHeader(1).AseColor(QStringLiteral("Odd"), "RGB ",
                                 {std::numeric_limits<float>::quiet_NaN(), 1e10f, -1e10f});
    return layout.bytes;
}

QByteArray BlocksPastTheEnd()
{
    SwatchFileLayout layout;
    // 70000 blocks are announced and one follows; the number is also too large for 16 bits.
    layout.AseHeader(70000).AseColor(QStringLiteral("Kept"), "RGB ", {0.0f, 0.0f, 1.0f});
    return layout.bytes;
}

} // namespace

std::vector<CorpusFile> ColorSwatchFileCorpus()
{
    // The version-3 bytes are a version word, a count of 1 and one colour of five words. The
    // broken header stops after its version word, before any count.
    return {
        {kFolder, QStringLiteral("written.aco"), Written},
        {kFolder, QStringLiteral("written-empty.aco"), [] { return AcoBytes({}).value_or(QByteArray()); }},
        {kFolder, QStringLiteral("plain-section.aco"), PlainSection},
        {kFolder, QStringLiteral("named-spaces.aco"), NamedSpaces},
        {kFolder, QStringLiteral("version-3.aco"), [] { return QByteArray::fromHex("000300010000FFFF000000000000"); }},
        {kFolder, QStringLiteral("swatches.ase"), Swatches},
        {kFolder, QStringLiteral("broken-cut.aco"), [] { return Written().left(Written().size() - 3); }},
        {kFolder, QStringLiteral("broken-counts.aco"), CountsPastTheEnd},
        {kFolder, QStringLiteral("broken-header.aco"), [] { return QByteArray::fromHex("0002"); }},
        {kFolder, QStringLiteral("broken-floats.ase"), OddFloats},
        {kFolder, QStringLiteral("broken-blocks.ase"), BlocksPastTheEnd},
        {kFolder, QStringLiteral("broken-cut.ase"), [] { return Swatches().left(40); }},
    };
}

} // namespace QuilvanixTest
