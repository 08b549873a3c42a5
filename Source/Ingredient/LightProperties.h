#pragma once

#include <QString>

#include "Source/Ingredient/SceneObject.h"

namespace Quilvane {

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

private:
    QString hdriPath;
    double intensity = 1.0;
    double angle = 0.0;
};

} // namespace Quilvane
