#pragma once

#include <cstdint>

#include <QString>

namespace Quilvane {

class SeamAllowanceProperty;

// The seam-allowance style preset file (".sap"): a container of type 18
// around a zip package with the record file ("<name>.sap.tmp": a u32
// version, then the style's binary record, or only its name as older saves
// wrote it) and the images of the style's puckering.
class SeamAllowancePresetFile {
public:
    static constexpr int kFileType = 18;
    static constexpr uint32_t kHighestVersion = 1000;

    // Reads the preset into the style; its display name becomes the preset
    // file's name. False when the package does not open or unpack, holds no
    // record, or a record is newer or broken; the style then keeps what it
    // held.
    static bool Read(SeamAllowanceProperty& style, const QString& path);
    // Writes the style as a preset file; failures are shown.
    static bool Write(SeamAllowanceProperty& style, const QString& path);
};

} // namespace Quilvane
