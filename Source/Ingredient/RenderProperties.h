#pragma once

#include <vector>

#include <QSizeF>
#include <QString>
#include <QStringList>

#include "Source/Ingredient/SceneObject.h"

namespace Quilvane {

// One entry of the image size list: the output size in its unit.
struct ImageSizePreset {
    QString name;
    int index = 0;
    int orientation = 0;          // 0 portrait, 1 landscape
    float width = 720.0f;
    float height = 1280.0f;
    int unit = 0;                 // 0 pixel, 1 inch, 2 millimetre, 3 centimetre
    int pixelsPerInch = 72;
};

// One entry of the render quality list.
struct RenderQualityPreset {
    QString name;
    int index = 1;
    int quality = 50;
    int indirectBounces = 2;
    bool garmentThickness = false;
    int antialiasing = 0;
    int reserved = 0;
    int indirectRays = 1;
    int environmentRays = 1;
    int irradianceRays = 1;
    bool irradianceCache = true;
    bool environmentSample = false;
    int secondaryIrradianceCache = 0;
};

// One entry of the scene environment list: the environment image and the
// light intensities.
struct EnvironmentPreset {
    QString name;
    int index = 0;
    QString environmentImage = QStringLiteral("ENV01.hdr");
    int environmentIntensity = 120;
    int lightIntensity = 20;
    int groundLightIntensity = 10;
};

// The render and output settings of the document: the three preset lists
// (image size, render quality, scene environment) with the entry chosen from
// each, and the turntable, image and video settings. The lists are filled
// and the settings read from the stored render presets by the render preset
// code; a new record holds the defaults below.
class RenderProperties : public SceneObject {
public:
    RenderProperties();
    ~RenderProperties() override;

    int GetImageSizeIndex() const { return currentImageSize.index; }
    int GetImageOrientation() const { return currentImageSize.orientation; }
    float GetImageWidth() const { return currentImageSize.width; }
    float GetImageHeight() const { return currentImageSize.height; }
    int GetImageUnit() const { return currentImageSize.unit; }
    int GetPixelsPerInch() const { return currentImageSize.pixelsPerInch; }

    int GetIndirectBounces() const { return currentQuality.indirectBounces; }
    bool GetQualityFlag() const { return currentQuality.irradianceCache; }

    QString GetEnvironmentImage() const { return currentEnvironment.environmentImage; }
    int GetEnvironmentIntensity() const { return currentEnvironment.environmentIntensity; }
    int GetLightIntensity() const { return currentEnvironment.lightIntensity; }
    int GetGroundLightIntensity() const { return currentEnvironment.groundLightIntensity; }

    int GetTurnDirection() const { return turnDirection; }
    float GetTurntableStepDuration() const { return turntableStepDuration; }
    int GetRenderValue() const { return renderValue; }
    bool GetSettingsFlag() const { return settingsFlag; }
    float GetExportValue() const { return exportValue; }
    bool GetExportFlag() const { return exportFlag; }
    int GetRenderThreadCount() const { return renderThreadCount; }
    float GetPixelsPerUnit() const { return pixelsPerUnit; }
    QSizeF GetPixelSize() const { return pixelSize; }
    int GetReadyFlag() const { return readyFlag; }

    // Called by the render settings page after it has applied a size change.
    void OnSizeApplied(int kind);

private:
    // The settings values of a new record, before the stored ones replace them.
    void SetDefaults();

    std::vector<ImageSizePreset> imageSizePresets;
    std::vector<RenderQualityPreset> qualityPresets;
    std::vector<EnvironmentPreset> environmentPresets;
    // Saved custom entries of the three lists.
    std::vector<ImageSizePreset> savedImageSizes;
    std::vector<RenderQualityPreset> savedQualities;
    std::vector<EnvironmentPreset> savedEnvironments;
    QStringList imageSizeNames;
    QStringList qualityNames;
    QStringList environmentNames;

    // Turntable, image and video settings.
    int settingsMode = 0;
    float turntableStepDuration = 0.1f;
    float turntableLength = 4.0f;
    bool transparentBackground = true;
    bool autoViewRotation = false;
    bool fixedAspectRatio = false;
    int renderValue = 0;
    int imageCount = 0;
    int turntableImageCount = 1;
    int videoCodec = 0;
    int turnDirection = 0;
    bool settingsFlag = false;
    float exportValue = 0.0f;
    bool exportFlag = false;
    bool autoThread = true;
    int renderThreadCount = 8;
    int rotationAngle = 180;

    QString outputFolder;
    QString outputName;
    QString outputSuffix;
    float pixelsPerUnit = 1.0f;
    QSizeF pixelSize;
    // Cleared while the preset lists are rebuilt.
    int readyFlag = 1;
    ImageSizePreset currentImageSize;
    RenderQualityPreset currentQuality;
    EnvironmentPreset currentEnvironment;
};

} // namespace Quilvane
