#pragma once

// One FBX export: the scene the avatar and the garment are written into,
// the file settings, units and axes, and the texture image files written
// beside the FBX file. Lives for one export on the stack of
// MainFrameBase::ExportFbx.

#include <map>
#include <set>

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Quilvane {

class Texture;
struct MeshExchangeOption;

// The texture path modes of the export options.
enum FbxTexturePathMode : int {
    kFbxTextureRelative = 0,
    kFbxTextureAbsolute = 1,
    kFbxTextureZip = 2,
};

class FBXWriter {
public:
    FBXWriter(const QString& path, const MeshExchangeOption& options, bool reuseImport, bool ascii);
    ~FBXWriter();
    FBXWriter(const FBXWriter&) = delete;
    FBXWriter& operator=(const FBXWriter&) = delete;

    bool IsOk() const { return ok; }
    bool IsAscii() const { return ascii; }
    bool IsReusingImport() const { return reuseImport; }
    float GetScale() const { return scale; }
    const QString& GetPath() const { return path; }

    // The file version the SDK exporter is asked for, by the options' FBX
    // version index (0 "2016" … 3 "2012"); empty for any other index.
    static QString FileVersionName(int versionIndex);

    // The creation time written into the file; by default the time the
    // export is made. Tests fix it so that two exports compare byte for byte.
    void SetCreationTime(const QDateTime& time) { creationTime = time; }
    const QDateTime& GetCreationTime() const { return creationTime; }

    // The file a texture is exported as. Absolute mode: the image's own
    // file, nothing written. Relative and ZIP modes: a file beside the FBX
    // file named after the image, ".jpg" for JPEG images and a real PNG for
    // every other kind (another format is converted, never renamed); a
    // normal map with an intensity below 1 or a generated one is written as
    // its pixels. A second image of the same name gets a name of its own
    // ("name_1.png") instead of sharing the first one's file; the same image
    // again shares its file. With the ZIP mode the file joins fileList.
    // Empty when the texture has no image or the file cannot be made.
    QString ExportTextureFile(const Texture* texture, int textureMode, int normalIntensityPercent,
                              QStringList& fileList);

private:
    // A base name, made unique among the files this export wrote, with its
    // suffix, for the source key.
    QString UniqueTextureFileName(const QString& key, const QString& base, const QString& suffix);

    bool reuseImport = false;
    bool ok = true;
    bool autoScale = false;
    bool ascii = false;
    float scale = 1.0f;
    QString path;
    int fbxVersionIndex = 0;
    QDateTime creationTime;
    // Source key (image file and how it is written) to the file written for
    // it, and the file names taken, compared without case as a file system
    // beside the export may be.
    std::map<QString, QString> exportedTextureFiles;
    std::set<QString> usedTextureFileNames;
};

} // namespace Quilvane
