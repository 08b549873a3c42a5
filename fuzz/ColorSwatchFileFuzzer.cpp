// Reads arbitrary bytes as a colour swatch file: the first byte chooses the
// form (0 ".aco", 1 ".ase"; taken modulo 2), the rest is the file. Nothing
// may crash, hang or assert; every colour read has values in range and a
// space of which a palette entry is made, no more colours are read than the
// bytes can hold, and the colours read, written as an ".aco" file, read
// back whole and equal.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QByteArray>

#include "Source/Common/ColorSwatchFile.h"
#include "Source/Common/ColorSwatchFileVersions.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    if (size == 0)
        return 0;
    const bool ase = data[0] % 2 == 1;
    const QByteArray input(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const SwatchFileContent content = ase ? ReadAseBytes(input) : ReadAcoBytes(input);

    // Each colour takes at least ten bytes in either form.
    Check(content.records.size() <= static_cast<size_t>(input.size() / 10));
    std::vector<SwatchColor> rgb;
    for (const SwatchRecord& record : content.records) {
        Check(record.space == kSwatchSpaceRgb || record.space == kSwatchSpaceHsb || record.space == kSwatchSpaceCmyk ||
              record.space == kSwatchSpaceGray);
        for (int i = 0; i < 4; ++i)
            Check(record.values[i] >= 0 && record.values[i] <= (record.space == kSwatchSpaceHsb && i == 0 ? 359 : 255));
        Check(!record.name.contains(QChar(0)));
        if (record.space == kSwatchSpaceRgb)
            rgb.push_back({record.values[0], record.values[1], record.values[2], record.name});
    }

    const SwatchFileContent again = ase ? ReadAseBytes(input) : ReadAcoBytes(input);
    Check(again.records.size() == content.records.size() && again.damaged == content.damaged &&
          again.labFound == content.labFound);

    const std::optional<QByteArray> written = AcoBytes(rgb);
    Check(written.has_value());
    const SwatchFileContent reread = ReadAcoBytes(*written);
    Check(!reread.damaged && !reread.labFound && reread.records.size() == rgb.size());
    for (size_t i = 0; i < rgb.size(); ++i) {
        const SwatchRecord& record = reread.records[i];
        Check(record.space == kSwatchSpaceRgb && record.values[0] == rgb[i].red && record.values[1] == rgb[i].green &&
              record.values[2] == rgb[i].blue && record.name == rgb[i].name);
    }
    return 0;
}
