#pragma once

#include <cstdint>

#include <QString>

namespace Quilvane {

class PuckeringProperty;

// The puckering style preset file (".ptp"): a container of type 25 around a
// zip package with the record file ("<name>.ptp.tmp", a value map, or a
// binary record of an older style) and the images the style uses.
class PuckeringPresetFile {
public:
    static constexpr int kFileType = 25;
    // Binary records from this version on were written by a newer program.
    static constexpr uint32_t kFirstRefusedVersion = 280;

    // Reads the preset into the style. False when the package does not open
    // or unpack, holds no record, or its record is of a newer version or
    // broken; the style then keeps its values. The list icon is rebuilt in
    // every case.
    static bool Read(PuckeringProperty& style, const QString& path);
    // Writes the style as a preset file; failures are shown and give false.
    static bool Write(PuckeringProperty& style, const QString& path);

    // Reads every ".ptp" file of the folder (either case) into the Library's
    // puckering presets, in listing order; files that do not read, and
    // presets equal to one already listed, are left out. When the list is
    // still empty it gets one default style, and the user is told when the
    // folder exists. The number of presets read and added.
    static int LoadLibraryPresets(const QString& folder);
};

} // namespace Quilvane
