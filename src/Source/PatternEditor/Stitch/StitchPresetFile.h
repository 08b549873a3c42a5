#pragma once

#include <cstdint>

#include <QString>

namespace Quilvane {

class StitchProperty;

// The stitch preset file (".STP"): a container of type 15 around a zip
// package, or the bare package of older files, holding the record file
// (".ss": a value map, or a binary record) and the images the stitch uses.
class StitchPresetFile {
public:
    static constexpr int kFileType = 15;
    // Binary records above this version were written by a newer program.
    static constexpr uint32_t kHighestVersion = 279;
    // From this version on the binary entry is the stitch record of older
    // streams; below it the shorter form of older presets.
    static constexpr uint32_t kFirstRecordVersion = 219;
    // The version a binary entry of a bare package counts as (it has no
    // version word).
    static constexpr uint32_t kBarePackageVersion = 83;

    // Replaces the stitch's values by the preset's. False when the package
    // does not open or unpack, holds no image or no record that reads, or
    // a record is of a newer version; the stitch then keeps what it held
    // before that record.
    static bool Read(StitchProperty& stitch, const QString& path);
    // Writes the stitch as a preset file; failures are shown and give false.
    static bool Write(StitchProperty& stitch, const QString& path);

    // The stitch preset folder: the "Path"/"stpFilePath" setting, else the
    // shipped "Preset/Sewing/Topstitch_Image/Tz/"; ends with "/".
    static QString PresetFolder();
    // Lists the folder's ".STP" files (either case) as the Library's stitch
    // preset files and reads each into its stitch presets, in listing order;
    // a preset that does not read is left out. The number read.
    static int LoadLibraryPresets(const QString& folder);
};

} // namespace Quilvane
