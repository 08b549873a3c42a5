#pragma once

#include <QString>

#include "Source/Ingredient/SceneGraph/SceneObject.h"

namespace Quilvane {

class XmlPropertyFile;

// The document's image-based lighting: the environment image (HDRI) that
// lights the scene, its intensity scale and its angle. The shaded frame
// passes the intensity and the angle to the surface shaders; the
// environment light of the scene edits them.
class LightProperties : public SceneObject {
public:
    LightProperties();
    ~LightProperties() override;

    // Name "Light Property", intensity 1, angle 0, the default image.
    void SetDefaults();
    // The stored image; when its file has gone, the default image is tried
    // first.
    QString GetHdriPath();
    // Stored only when it differs, is not empty and names an existing file.
    void SetHdriPath(const QString& path);
    double GetIntensity() const { return intensity; }
    void SetIntensity(double value) { intensity = value; }
    // Degrees.
    double GetAngle() const { return angle; }
    void SetAngle(double value) { angle = value; }

    // "Render/HDRI/Studio.hdr" in the assets folder.
    static QString GetDefaultHdriPath();

    // The light property file (".rlp"): a zip package holding the XML body
    // (named after path) and the environment image. Written through a
    // temporary file beside the package, which replaces "<base>.rlp" in the
    // folder of path only when everything was written; on failure the old
    // file stays and "Failed to save the User Setting file." is shown when
    // the XML body could not be made. True only when the package is in place.
    bool Save(const QString& path);
    // Reads a plain XML body, or a package: the package is unpacked (safely,
    // with bounded sizes) into the temporary render folder + the file's base
    // name (up to its first dot), its XML entry is read as XML only and its
    // ".hdr" or ".exr" entry becomes the image. The result is that of the
    // XML body; false for a package without one, for a file without a base
    // name and for anything that is neither XML nor a readable zip.
    bool Load(const QString& path);
    // The XML body: the "Header" with "LIGHT_PROPERTY_VERSION", then
    // "LightProperties" with "LightIntensity" and "LightAngle".
    bool WriteXml(XmlPropertyFile& file) const;
    // False with "Failed to read the User Setting file." without the header
    // or its version; false without a message without "LightProperties".
    // Values that are missing or unreadable stay; the result is whether the
    // angle was read.
    bool ReadXml(XmlPropertyFile& file);

    // At most this many entries and bytes are unpacked from a package.
    static constexpr int kMaxPackageEntries = 16;
    static constexpr qint64 kMaxPackageBytes = qint64(1) << 30;

private:
    QString hdriPath;
    double intensity = 1.0;
    double angle = 0.0;
};

} // namespace Quilvane
