#pragma once

#include <memory>

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class ObjLoader;
class ZipperSlider;

// One opened zipper slider (".zsd", container kind 29) or puller (".zpl",
// kind 30) package: a container whose content is a zip archive of one part's
// files sharing a base name, its thumbnail (".png"), its mesh (".obj") and
// the mesh's materials and textures. Only extensions count, compared ignoring
// case; of several entries with one extension the last listed is used.
//
// The package is extracted into a temporary folder of this opening, removed
// with it; only the thumbnail outlives it, copied into a work folder of its
// own (the image name the document keeps and saves beside itself).
class ZipperSliderFile {
public:
    static constexpr int kSliderFileKind = 29;
    static constexpr int kPullerFileKind = 30;
    // The marker group of a slider mesh whose first face (a quad) gives the
    // puller's pivot, the average of its corners.
    static constexpr const char* kPullerMarkerGroup = "PULLER_POSITION";

    ZipperSliderFile();
    ~ZipperSliderFile();
    ZipperSliderFile(const ZipperSliderFile&) = delete;
    ZipperSliderFile& operator=(const ZipperSliderFile&) = delete;

    // Checks and extracts the package. A package that cannot be checked or
    // extracted is reported ("Failed to load the Zipper file. Unzip error."
    // with the path and the log, "E12013") and gives false; one without an
    // image or a mesh entry gives false silently. True when both were found,
    // also when the image itself does not load. The input of the
    // views is held still meanwhile.
    bool Extract(const QString& path, bool isSlider);

    // Extract, then the slider's or puller's thumbnail and image name (when
    // the image loads), as a package load does. objPath receives the
    // extracted mesh file's path.
    static bool Open(ZipperSlider& slider, const QString& path, QString& objPath, bool isSlider);

    // Valid after a successful Extract, until this object goes.
    QString GetImagePath() const { return imagePath; }
    QString GetObjPath() const { return objPath; }
    const QImage& GetImage() const { return image; }
    // The image copied into a work folder of its own ("" when it did not
    // load or could not be copied).
    QString KeepImage() const;
    // Any extracted file copied so into a work folder of its own.
    static QString KeepFile(const QString& path);

    // A file name that a package's text or a document's record gives for a
    // file beside it: only its file-name component counts, looked for in the
    // folder. "" when that names no plain file there (or there is no folder).
    static QString FileInFolder(const QString& folder, const QString& name);

    // Reads the extracted mesh at the scale. The puller marker group is
    // taken out of the mesh and its first face's corner average returned in
    // pivot (pivot untouched without a marker; a marker face that is not a
    // quad is logged and its corners still averaged). The first base-colour
    // texture the mesh's materials name, as an extracted file path, goes to
    // texturePath ("" for none). False when the mesh holds no object.
    bool ReadMesh(float scale, ObjLoader& loader, vec3& pivot, QString& texturePath) const;

    // Text form of ReadMesh's marker handling, for OBJ text held in memory:
    // the text without the marker group's faces; pivot and found as above.
    static QByteArray TakePullerMarker(const QByteArray& text, float scale, vec3& pivot, bool& found);

private:
    std::unique_ptr<QTemporaryDir> folder;
    QString imagePath;
    QString objPath;
    QImage image;
};

} // namespace Quilvane
