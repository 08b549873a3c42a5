#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

namespace Quilvane {

class TopStitchStyleProperty;

// The topstitch style preset file (".sst", read also in its older ".sew"
// form): a container of type 17 around a zip package with the record file
// ("<name>.sst.tmp" or "<name>.sew.tmp": a value map, or a binary record of
// an older style) and every file the style's stitches use.
class TopstitchStylePresetFile {
public:
    static constexpr int kFileType = 17;
    static constexpr uint32_t kFirstRefusedVersion = 280;

    // Reads the preset into the style. False when the package does not open
    // or unpack, holds no record, or the last record read is of a newer
    // version or broken.
    static bool Read(TopStitchStyleProperty& style, const QString& path);
    // Writes the style as a ".sst" file with its three pictures; failures
    // are shown and give false.
    static bool Write(TopStitchStyleProperty& style, const QString& path);

    // Reads the ".sew" files of the folder (either case), in listing order,
    // into the Library's topstitch style presets, up to the first that does
    // not read. The Library's list holds them by reference only: owned
    // keeps them, and must outlive the Library's use of them. The number
    // added.
    static int LoadLibraryPresets(const QString& folder, std::vector<std::unique_ptr<TopStitchStyleProperty>>& owned);
};

} // namespace Quilvane
