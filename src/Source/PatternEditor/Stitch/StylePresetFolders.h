#pragma once

#include <memory>
#include <vector>

#include <QString>

namespace Quilvane {

class TopStitchStyleProperty;

// The stitch and style presets the program offers, read once at start-up
// from their preset folders into the Library's preset lists: the stitch
// presets ("*.STP", the "Path"/"stpFilePath" folder), the puckering presets
// ("*.PTP", the "Path"/"ptpFilePath" folder) and the sewing style presets
// ("*.SEW", the topstitch preset folder). The Library's topstitch preset list
// only counts references on its entries: this object owns them, and goes
// after the Library has let go of them.
class StylePresetFolders {
public:
    struct Counts {
        int stitches = 0;
        int puckerings = 0;
        int topStitchStyles = 0;
    };

    StylePresetFolders();
    ~StylePresetFolders();
    StylePresetFolders(const StylePresetFolders&) = delete;
    StylePresetFolders& operator=(const StylePresetFolders&) = delete;

    // Reads the three folders the settings name (or the shipped ones). The
    // number of presets each list received.
    Counts Load();

    static QString PuckeringFolder();
    static QString TopStitchStyleFolder();

private:
    std::vector<std::unique_ptr<TopStitchStyleProperty>> topStitchStyles;
};

} // namespace Quilvane
