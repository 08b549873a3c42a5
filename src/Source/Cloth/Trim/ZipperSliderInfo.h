#pragma once

#include <QImage>
#include <QString>

namespace Quilvane {

// What the preset lists show of a zipper slider (".zsd") or puller (".zpl")
// package: whether it reads, and its thumbnail. A package is a container
// (kind 29 for a slider, 30 for a puller) whose content is a zip archive
// holding the part's image (".png") and mesh (".obj") among its entries.
class ZipperSliderInfo {
public:
    // Stores both and reads the package at once.
    explicit ZipperSliderInfo(const QString& path, bool isSlider = true);
    virtual ~ZipperSliderInfo();
    ZipperSliderInfo(const ZipperSliderInfo&) = delete;
    ZipperSliderInfo& operator=(const ZipperSliderInfo&) = delete;

    // Opens and extracts the package and looks for its image and mesh
    // entries (extensions compared ignoring case; of several, the last
    // listed). True when both were found: the extracted files are kept and
    // the thumbnail is the image when it loads. Otherwise false and the
    // extracted files are removed. A package that cannot be opened or
    // extracted is reported with "E12013".
    bool Read();

    bool IsValid() const { return valid; }
    // A null image when the package's image did not load.
    const QImage& GetThumbnail() const { return thumbnail; }
    QString GetPath() const { return path; }
    bool IsSlider() const { return isSlider; }
    // The extracted image and mesh files; empty until a read found them.
    QString GetImagePath() const { return imagePath; }
    QString GetObjPath() const { return objPath; }

    // Container kinds of the two packages.
    static constexpr int kSliderFileKind = 29;
    static constexpr int kPullerFileKind = 30;

private:
    bool valid = false;
    QImage thumbnail;
    QString path;
    bool isSlider = true;
    QString imagePath;
    QString objPath;
    QString extractedFolder;
};

} // namespace Quilvane
