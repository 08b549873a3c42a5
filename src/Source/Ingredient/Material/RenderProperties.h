#pragma once

#include <vector>

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSettings;

#include "Source/Ingredient/SceneGraph/SceneObject.h"

namespace Quilvane {

// One entry of the image size list: the output size in its unit.
struct ImageSizePreset {
    QString name;
    int index = 0;
    int orientation = 0; // 0 portrait, 1 landscape
    float width = 720.0f;
    float height = 1280.0f;
    int unit = 0; // 0 pixel, 1 inch, 2 millimetre, 3 centimetre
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

    // --- The output image: the size presets and the current record. Every
    // setter that names a key stores the value at once in the
    // "render_preset" settings group, so the next run starts with it. ---
    int GetImageSizeIndex() const { return currentImageSize.index; }
    const QString& GetImagePresetName() const { return currentImageSize.name; }
    const std::vector<ImageSizePreset>& GetImagePresets() const { return imageSizePresets; }
    QStringList GetImagePresetNames() const;
    // "Portrait", "Landscape".
    static QStringList GetImageOrientationNames();
    // "Pixels", "Inches", "Milimeters", "Centimeters".
    static QStringList GetImageUnitNames();
    // Makes the preset current, stores "ImageSettingPreset" and applies it.
    // Leaving "Custom" for another preset first keeps the current values as
    // the new "Custom" entry, so that choosing it again brings them back. An
    // index outside the list does nothing.
    void SelectImagePreset(int index);
    // Copies the preset into the current record, nothing else; an index
    // outside the list does nothing.
    void SetImagePreset(int index);
    // Re-applies the current record through the setters (the sides follow
    // the orientation, the ratio lock comes off), then the pixel size and
    // the render view's size.
    void ApplyImageSettings();
    // With the ratio lock on the other side follows; the orientation
    // follows the longer side (equal sides keep it). A value that is not
    // finite is refused.
    void SetImageWidth(float width);
    void SetImageHeight(float height);
    bool IsFixedAspectRatio() const { return fixedAspectRatio; }
    // Switching the lock on takes the ratios of the present sides (while
    // both are above 0); switching it off keeps them.
    void SetFixedAspectRatio(bool on);
    float GetWidthFromHeightRatio() const { return widthFromHeightRatio; }
    float GetHeightFromWidthRatio() const { return heightFromWidthRatio; }
    void SetImageOrientation(int orientation);
    void SetPpi(int ppi);
    void SetImageUnit(int unit);
    // Set while the image values are edited one by one, clear while a whole
    // preset is applied.
    bool IsEditingImage() const { return editingImage; }
    // While "Custom" is current and being edited, the last saved custom
    // entry becomes the list's "Custom" entry again.
    void RestoreCustomImagePreset();
    void SaveCustomImagePreset(const ImageSizePreset& entry) { savedImageSizes.push_back(entry); }
    // The image size in pixels to the main frame's render view (nothing
    // without a main frame). A unit other than pixels needs a ppi of at
    // least 1 and a side of at least 0.01; otherwise the side is taken as
    // pixels.
    void UpdateRenderViewSize();
    // The side in pixels of a side in the current unit, as the render view
    // takes it.
    float ToRenderViewPixels(float side) const;
    // Reads the stored image settings, the turntable direction and the
    // video codec; missing or unusable values keep the present ones.
    void LoadImageSettings();
    // --- The three preset lists and the start-up read. ---
    // Each builder empties its list first, so that building again gives
    // the same list; the current entry becomes the list's last one
    // ("Custom").
    void InitImageSizePresets();
    void InitRenderQualityPresets();
    void InitEnvironmentPresets();
    // The lists again, the stored render settings, then the pixel size
    // (handed to the main frame's render view) while the Library marks the
    // render initialisation.
    void InitialisePresets();
    // Everything the "render_preset" group holds: turntable, image, quality
    // and scene presets (their "Custom" values only when "Custom" is the
    // stored choice), then images, background, codec, bounces, vignette,
    // ground and threads. An empty group gives the factory defaults (the
    // first preset of each list, a background that is not transparent).
    // Values that are missing or not numbers keep their defaults; a stored
    // preset index outside its list chooses the first entry.
    void LoadRenderPreset();
    const std::vector<RenderQualityPreset>& GetRenderQualityPresets() const { return qualityPresets; }
    const std::vector<EnvironmentPreset>& GetEnvironmentPresets() const { return environmentPresets; }
    const QStringList& GetRenderQualityNames() const { return qualityNames; }
    const QStringList& GetEnvironmentNames() const { return environmentNames; }
    const RenderQualityPreset& GetRenderQuality() const { return currentQuality; }
    const EnvironmentPreset& GetSceneEnvironment() const { return currentEnvironment; }
    float GetTurntableLength() const { return turntableLength; }
    int GetTurntableImageCountIndex() const { return turntableImageCount; }
    bool IsAutoViewRotation() const { return autoViewRotation; }
    bool IsTransparentBackground() const { return transparentBackground; }
    int GetImageCount() const { return imageCount; }
    float GetVignetteAmount() const { return vignetteAmount; }
    bool IsGroundObjectShown() const { return showGroundObject; }
    bool IsAutoThread() const { return autoThread; }
    static QString SettingsGroup();
    int GetImageOrientation() const { return currentImageSize.orientation; }
    float GetImageWidth() const { return currentImageSize.width; }
    float GetImageHeight() const { return currentImageSize.height; }
    int GetImageUnit() const { return currentImageSize.unit; }
    int GetPixelsPerInch() const { return currentImageSize.pixelsPerInch; }

    // Copy the list entry (name and values) into the current record; nothing
    // is stored. An index outside the list does nothing.
    void SetRenderQualityPreset(int index);
    void SetScenePropertyPreset(int index);
    const QString& GetRenderQualityName() const { return currentQuality.name; }
    const QString& GetScenePropertyName() const { return currentEnvironment.name; }

    int GetIndirectBounces() const { return currentQuality.indirectBounces; }
    bool GetQualityFlag() const { return currentQuality.irradianceCache; }

    QString GetEnvironmentImage() const { return currentEnvironment.environmentImage; }
    int GetEnvironmentIntensity() const { return currentEnvironment.environmentIntensity; }
    int GetLightIntensity() const { return currentEnvironment.lightIntensity; }
    int GetGroundLightIntensity() const { return currentEnvironment.groundLightIntensity; }

    int GetTurnDirection() const { return turnDirection; }
    // Stored as "Direction".
    void SetTurntableDirection(int direction);
    int GetVideoCodec() const { return videoCodec; }
    // Stored as "videoCodec": the index into the capture dialog's codecs.
    void SetVideoCodec(int codec);
    // Names the external-renderer scene export writes (not stored).
    const QString& GetEnvironmentItemName() const { return environmentItemName; }
    const QString& GetRenderItemName() const { return renderItemName; }
    const QString& GetBackgroundItemName() const { return backgroundItemName; }
    void SetEnvironmentItemName(const QString& name) { environmentItemName = name; }
    void SetRenderItemName(const QString& name) { renderItemName = name; }
    void SetBackgroundItemName(const QString& name) { backgroundItemName = name; }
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
    // The chosen preset of a list by its stored index: outside the list
    // (or negative) the first one.
    static int StoredPresetIndex(QSettings& settings, const char* key, size_t count);
    void ReadImagePreset(QSettings* settings);
    void ReadQualityPreset(QSettings* settings);
    void ReadEnvironmentPreset(QSettings* settings);
    static void WriteSetting(const QString& key, const QVariant& value);
    // SetImageWidth and SetImageHeight: the mirror images of one rule.
    void SetImageSide(float value, bool width);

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
    float widthFromHeightRatio = 1.0f;
    float heightFromWidthRatio = 1.0f;
    bool editingImage = true;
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
    float vignetteAmount = 0.0f;
    bool showGroundObject = false;

    QString environmentItemName;
    QString renderItemName;
    QString backgroundItemName;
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
