#pragma once

#include <QImage>
#include <QString>

#include "Source/Cloth/Trim/ZipperSliderFile.h"

namespace Quilvane {

// What the preset lists show of a zipper slider (".zsd") or puller (".zpl")
// package: whether it reads, and its thumbnail.
class ZipperSliderInfo {
public:
    // Stores both and reads the package at once.
    explicit ZipperSliderInfo(const QString& path, bool isSlider = true);
    virtual ~ZipperSliderInfo();
    ZipperSliderInfo(const ZipperSliderInfo&) = delete;
    ZipperSliderInfo& operator=(const ZipperSliderInfo&) = delete;

    // Opens and extracts the package (ZipperSliderFile::Extract) and notes
    // its image and mesh entries. True when both were found; the thumbnail
    // is the image when it loads. The extracted files go with the read.
    bool Read();

    bool IsValid() const { return valid; }
    // A null image when the package's image did not load.
    const QImage& GetThumbnail() const { return thumbnail; }
    QString GetPath() const { return path; }
    bool IsSlider() const { return isSlider; }
    // File names of the image and mesh entries; empty until a read found
    // them.
    QString GetImageEntry() const { return imageEntry; }
    QString GetObjEntry() const { return objEntry; }

    // Container kinds of the two packages.
    static constexpr int kSliderFileKind = ZipperSliderFile::kSliderFileKind;
    static constexpr int kPullerFileKind = ZipperSliderFile::kPullerFileKind;

private:
    bool valid = false;
    QImage thumbnail;
    QString path;
    bool isSlider = true;
    QString imageEntry;
    QString objEntry;
};

} // namespace Quilvane
