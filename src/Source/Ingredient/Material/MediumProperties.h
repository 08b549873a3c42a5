#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

#include "Source/Ingredient/SceneGraph/SceneObject.h"

namespace Quilvane {

// The size, resolution and background of a rendered image.
class ImageProperties {
public:
    // The named preset that only keeps what the user typed.
    static constexpr int32_t kCustomSizePreset = 12;

    struct BackgroundColor {
        float red = 0.85f;
        float green = 0.85f;
        float blue = 0.85f;
        float alpha = 1.0f;
        QString name;
        bool operator==(const BackgroundColor&) const = default;
    };

    virtual ~ImageProperties();

    int32_t GetViewPoint() const { return viewPoint; }
    void SetViewPoint(int32_t value) { viewPoint = value; }
    bool GetUseRenderAllColorways() const { return useRenderAllColorways; }
    void SetUseRenderAllColorways(bool on) { useRenderAllColorways = on; }
    int32_t GetSizePreset() const { return sizePreset; }
    // Applies the preset's size, unit and resolution, in portrait.
    void SetSizePreset(int32_t index);
    int32_t GetOrientation() const { return orientation; }
    // 0 puts the smaller side into the width, 1 the larger.
    void SetOrientation(int32_t value);
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }
    // Both make the size custom and follow the orientation; with the ratio
    // kept the other side scales along.
    void SetWidth(float value);
    void SetHeight(float value);
    bool GetRatio() const { return ratio; }
    void SetRatio(bool on) { ratio = on; }
    int32_t GetImageUnit() const { return imageUnit; }
    // Converts the size into the new unit at the stored resolution.
    void SetImageUnit(int32_t unit);
    float GetImagePPI() const { return imagePPI; }
    void SetImagePPI(float value);
    bool GetTransparentBG() const { return transparentBG; }
    void SetTransparentBG(bool on) { transparentBG = on; }
    const BackgroundColor& GetBackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const BackgroundColor& color) { backgroundColor = color; }
    double GetColorExposure() const { return colorExposure; }
    void SetColorExposure(double value) { colorExposure = value; }
    double GetColorContrast() const { return colorContrast; }
    void SetColorContrast(double value) { colorContrast = value; }

    int32_t GetPixelWidth() const;
    int32_t GetPixelHeight() const;

    void Set(int32_t viewPoint, bool useRenderAllColorways, int32_t sizePreset, int32_t orientation, float width,
             float height, bool ratio, int32_t imageUnit, float imagePPI);
    void SetEtc(bool transparentBG, double exposure, double contrast, const BackgroundColor& color);

    static QStringList GetSizePresetNames();
    static QStringList GetUnitNames();
    static QStringList GetViewPointNames();
    static QStringList GetOrientationNames();

private:
    int32_t ToPixels(float value) const;

    int32_t viewPoint = 0;
    bool useRenderAllColorways = false;
    int32_t sizePreset = 0;
    int32_t orientation = 0;
    float width = 480.0f;
    float height = 640.0f;
    bool ratio = false;
    int32_t imageUnit = 0; // 0 pixels, 1 inches, 2 millimetres, 3 centimetres
    float imagePPI = 300.0f;
    bool transparentBG = false;
    BackgroundColor backgroundColor;
    double colorExposure = 0.0;
    double colorContrast = 0.0;
};

// The image count (4 to 360) and turning direction of a turntable series.
class TurntableImageProperties {
public:
    virtual ~TurntableImageProperties();

    int32_t GetImageCount() const { return imageCount; }
    void SetImageCount(int32_t index) { imageCount = index; }
    int32_t GetImageCountValue() const;
    int32_t GetDirection() const { return direction; }
    void SetDirection(int32_t value) { direction = value; }
    bool IsClockwise() const { return direction == 1; }
    void Reset();

    static QStringList GetDirectionNames();

private:
    int32_t imageCount = 0;
    int32_t direction = 0; // 0 counterclockwise, 1 clockwise
};

// The frame count, timing, direction and codec of a turntable video. The
// total duration is the frame count times the frame duration.
class TurntableVideoProperties {
public:
    virtual ~TurntableVideoProperties();

    int32_t GetFrameCount() const { return frameCount; }
    void SetFrameCount(int32_t index);
    int32_t GetFrameCountValue() const;
    float GetTotalDuration() const { return totalDuration; }
    void SetTotalDuration(float duration);
    float GetFrameDuration() const { return frameDuration; }
    void SetFrameDuration(float duration);
    int32_t GetDirection() const { return direction; }
    void SetDirection(int32_t value) { direction = value; }
    bool IsClockwise() const { return direction == 1; }
    int32_t GetVideoCodec() const { return videoCodec; }
    void SetVideoCodec(int32_t value) { videoCodec = value; }
    void Reset();

    static QStringList GetDirectionNames();
    static QStringList GetCodecNames();

private:
    int32_t frameCount = 0;
    float totalDuration = 4.0f;
    float frameDuration = 1.0f;
    int32_t direction = 0; // 0 counterclockwise, 1 clockwise
    int32_t videoCodec = 0;
};

// The document's settings for rendered output: which medium (an image,
// turntable images or a turntable video) and its image, series and video
// settings, and where rendered images are saved under which prefix. The
// save folder and the prefix persist in the settings group "Path".
class MediumProperties : public SceneObject,
                         public ImageProperties,
                         public TurntableImageProperties,
                         public TurntableVideoProperties {
public:
    MediumProperties();
    ~MediumProperties() override;

    // ===== Render medium file (MediumPropertiesFile.cpp) =====
    // The render medium settings as an XML settings file (".rmp"). False,
    // with the settings unchanged on a failed read, when the file cannot be
    // written or read.
    bool SaveFile(const QString& path);
    bool LoadFile(const QString& path);
    // ===== end of render medium file =====

    int32_t GetMediumType() const { return mediumType; }
    void SetMediumType(int32_t value) { mediumType = value; }

    QString GetSavePrefix() const { return savePrefix; }
    // Ignores an empty prefix; stores and persists any other new one.
    void SetSavePrefix(const QString& prefix);
    // Makes the folder when it is missing; when that fails the assets folder
    // takes its place.
    QString GetSavePath();
    // Ignores a folder that is empty, missing, not a folder or not writable.
    void SetSavePath(const QString& folder);

    // A file in the save folder named after the prefix (and the current
    // colourway when every colourway is rendered), with "_1" … "_9999"
    // appended while the name is taken.
    QString MakeImageFileName(const QString& extension);
    static bool FileExists(const QString& path);

    static QStringList GetMediumTypeNames();
    // Index 0..6 → 4, 8, 16, 32, 64, 180, 360; any other → 0.
    static int32_t GetCountValue(int32_t index);
    static QStringList GetCountNames();

private:
    int32_t mediumType = 0; // 0 image, 1 turntable images, 2 turntable video
    QString savePrefix;
    QString savePath;
};

} // namespace Quilvane
