/*
 * Extracts a package, keeps its thumbnail and entry names in memory and lets the extracted files
 * go with the local reader.
 */
#include "Source/Cloth/Trim/ZipperSliderInfo.h"

#include <QFileInfo>

namespace Quilvane {

ZipperSliderInfo::ZipperSliderInfo(const QString& path, bool isSlider) : path(path), isSlider(isSlider)
{
    valid = Read();
}

ZipperSliderInfo::~ZipperSliderInfo() = default;

bool ZipperSliderInfo::Read()
{
    // Cleared first, so a failed read leaves nothing of an earlier one.
    thumbnail = QImage();
    imageEntry.clear();
    objEntry.clear();
    ZipperSliderFile file;
    if (!file.Extract(path, isSlider))
        return false;
    imageEntry = QFileInfo(file.GetImagePath()).fileName();
    objEntry = QFileInfo(file.GetObjPath()).fileName();
    thumbnail = file.GetImage();
    return true;
}

} // namespace Quilvane
