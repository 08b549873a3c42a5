#include "Source/Ingredient/RenderProperties.h"

#include <cmath>

#include <QDebug>
#include <QSettings>

#include "Source/Common/SettingsUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library.h"

namespace Quilvane {

namespace {

const QString kCustomPreset = QStringLiteral("Custom");

bool IsCustom(const QString& name)
{
    return name.compare(kCustomPreset, Qt::CaseInsensitive) == 0;
}

// Pixels per image unit: 0 pixel, 1 inch, 2 millimetre, 3 centimetre.
float PixelsPerUnit(int unit, int ppi)
{
    switch (unit) {
    case 0: return 1.0f;
    case 2: return static_cast<float>(ppi) / 25.4f;
    case 3: return static_cast<float>(ppi) / 2.54f;
    default: return static_cast<float>(ppi);
    }
}

} // namespace

RenderProperties::RenderProperties()
{
    SetName(QStringLiteral("Render Property"));
    SetDefaults();
    CreateImagePresets();
}

RenderProperties::~RenderProperties() = default;

void RenderProperties::SetDefaults()
{
    settingsMode = 0;
    turntableStepDuration = 0.1f;
    turntableLength = 4.0f;
    transparentBackground = true;
    autoViewRotation = false;
    fixedAspectRatio = false;
    renderValue = 0;
    imageCount = 0;
    turntableImageCount = 1;
    videoCodec = 0;
    turnDirection = 0;
    settingsFlag = false;
    exportValue = 0.0f;
    exportFlag = false;
    autoThread = true;
    renderThreadCount = 8;
    rotationAngle = 180;
}

void RenderProperties::CreateImagePresets()
{
    struct Size {
        const char* name;
        float width;
        float height;
        int unit;
        int ppi;
    };
    // Every size is stored portrait: the smaller side is the width.
    static const Size kSizes[] = {
        {"640 x 480", 480.0f, 640.0f, 0, 72},     {"720 x 480", 480.0f, 720.0f, 0, 72},
        {"720 x 576", 576.0f, 720.0f, 0, 72},     {"1280 x 720", 720.0f, 1280.0f, 0, 72},
        {"1920 x 1080", 1080.0f, 1920.0f, 0, 72}, {"A3", 297.0f, 420.0f, 2, 200},
        {"A4", 210.0f, 297.0f, 2, 300},           {"B4", 250.0f, 353.0f, 2, 250},
        {"B5", 176.0f, 250.0f, 2, 300},           {"Legal", 8.5f, 14.0f, 1, 230},
        {"Letter", 8.5f, 11.0f, 1, 230},          {"Tabloid", 11.0f, 17.0f, 1, 200},
        {"Custom", 680.0f, 885.0f, 0, 72},
    };
    imageSizePresets.clear();
    int index = 0;
    for (const Size& size : kSizes) {
        ImageSizePreset preset;
        preset.name = QLatin1String(size.name);
        preset.index = index++;
        preset.orientation = 0;
        preset.width = size.width;
        preset.height = size.height;
        preset.unit = size.unit;
        preset.pixelsPerInch = size.ppi;
        imageSizePresets.push_back(preset);
    }
    imageSizeNames = GetImagePresetNames();
}

QString RenderProperties::SettingsGroup()
{
    return QStringLiteral("render_preset");
}

void RenderProperties::WriteSetting(const QString& key, const QVariant& value)
{
    SetSettingValue(SettingsGroup(), key, value);
}

QStringList RenderProperties::GetImagePresetNames() const
{
    QStringList names;
    for (const ImageSizePreset& preset : imageSizePresets)
        names << preset.name;
    return names;
}

QStringList RenderProperties::GetImageOrientationNames()
{
    return {QStringLiteral("Portrait"), QStringLiteral("Landscape")};
}

QStringList RenderProperties::GetImageUnitNames()
{
    return {QStringLiteral("Pixels"), QStringLiteral("Inches"), QStringLiteral("Milimeters"),
            QStringLiteral("Centimeters")};
}

void RenderProperties::SelectImagePreset(int index)
{
    if (index < 0 || index >= static_cast<int>(imageSizePresets.size()))
        return;
    if (IsCustom(currentImageSize.name) && !IsCustom(imageSizePresets[static_cast<size_t>(index)].name)) {
        imageSizePresets.pop_back();
        imageSizePresets.push_back(currentImageSize);
    }
    SetImagePreset(index);
    WriteSetting(QStringLiteral("ImageSettingPreset"), index);
    ApplyImageSettings();
}

void RenderProperties::SetImagePreset(int index)
{
    if (index < 0 || index >= static_cast<int>(imageSizePresets.size()))
        return;
    currentImageSize = imageSizePresets[static_cast<size_t>(index)];
}

void RenderProperties::SetRenderQualityPreset(int index)
{
    if (index >= 0 && index < static_cast<int>(qualityPresets.size()))
        currentQuality = qualityPresets[static_cast<size_t>(index)];
}

void RenderProperties::SetScenePropertyPreset(int index)
{
    if (index >= 0 && index < static_cast<int>(environmentPresets.size()))
        currentEnvironment = environmentPresets[static_cast<size_t>(index)];
}

void RenderProperties::ApplyImageSettings()
{
    Library* library = Library::GetInstance();
    library->SetApplyingImageSettings(true);
    fixedAspectRatio = false;
    editingImage = false;

    const float w = currentImageSize.width;
    const float h = currentImageSize.height;
    const bool exchange = (currentImageSize.orientation == 0 && w > h) || (currentImageSize.orientation == 1 && w < h);
    SetImageWidth(exchange ? h : w);
    SetImageHeight(exchange ? w : h);
    SetImageUnit(currentImageSize.unit);
    SetPpi(currentImageSize.pixelsPerInch);

    pixelsPerUnit = PixelsPerUnit(currentImageSize.unit, currentImageSize.pixelsPerInch);
    pixelSize = QSizeF(pixelsPerUnit * currentImageSize.width, pixelsPerUnit * currentImageSize.height);
    UpdateRenderViewSize();

    editingImage = true;
    library->SetApplyingImageSettings(false);
}

void RenderProperties::SetImageWidth(float width)
{
    SetImageSide(width, true);
}

void RenderProperties::SetImageHeight(float height)
{
    SetImageSide(height, false);
}

void RenderProperties::SetImageSide(float value, bool width)
{
    if (!std::isfinite(value)) {
        qWarning().noquote() << QStringLiteral("Image size refused: %1 is not a number").arg(value);
        return;
    }
    RestoreCustomImagePreset();
    float& side = width ? currentImageSize.width : currentImageSize.height;
    float& other = width ? currentImageSize.height : currentImageSize.width;
    side = value;
    if (fixedAspectRatio) {
        other = value * (width ? heightFromWidthRatio : widthFromHeightRatio);
        WriteSetting(width ? QStringLiteral("imageHeight") : QStringLiteral("imageWidth"), static_cast<double>(other));
    }
    const float w = currentImageSize.width;
    const float h = currentImageSize.height;
    if (w > h && currentImageSize.orientation == 0)
        SetImageOrientation(1);
    else if (w < h && currentImageSize.orientation == 1)
        SetImageOrientation(0);
    WriteSetting(width ? QStringLiteral("imageWidth") : QStringLiteral("imageHeight"), static_cast<double>(value));
}

void RenderProperties::SetFixedAspectRatio(bool on)
{
    fixedAspectRatio = on;
    WriteSetting(QStringLiteral("fixedAspectRatio"), on);
    if (!on)
        return;
    // A side of 0 has no ratio: the previous ratios stay rather than
    // becoming infinite and spoiling every later size.
    const float w = currentImageSize.width;
    const float h = currentImageSize.height;
    if (!(w > 0.0f && h > 0.0f))
        return;
    widthFromHeightRatio = w / h;
    heightFromWidthRatio = h / w;
    WriteSetting(QStringLiteral("fixedRatioForWidth"), static_cast<double>(widthFromHeightRatio));
    WriteSetting(QStringLiteral("fixedRatioForHeight"), static_cast<double>(heightFromWidthRatio));
}

void RenderProperties::SetImageOrientation(int orientation)
{
    currentImageSize.orientation = orientation;
    WriteSetting(QStringLiteral("imageOrientation"), orientation);
}

void RenderProperties::SetPpi(int ppi)
{
    currentImageSize.pixelsPerInch = ppi;
    WriteSetting(QStringLiteral("ppi"), ppi);
}

void RenderProperties::SetImageUnit(int unit)
{
    currentImageSize.unit = unit;
    WriteSetting(QStringLiteral("unit"), unit);
}

void RenderProperties::RestoreCustomImagePreset()
{
    if (!IsCustom(currentImageSize.name) || !editingImage || savedImageSizes.empty() || imageSizePresets.empty())
        return;
    imageSizePresets.back() = savedImageSizes.back();
    savedImageSizes.pop_back();
}

float RenderProperties::ToRenderViewPixels(float side) const
{
    const int unit = currentImageSize.unit;
    const int ppi = currentImageSize.pixelsPerInch;
    if (unit == 0 || ppi < 1 || !(side >= 0.01f))
        return side;
    return side * PixelsPerUnit(unit, ppi);
}

void RenderProperties::UpdateRenderViewSize()
{
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    if (frame == nullptr)
        return;
    frame->SetRenderViewSize(ToRenderViewPixels(currentImageSize.width), ToRenderViewPixels(currentImageSize.height));
}

void RenderProperties::SetTurntableDirection(int direction)
{
    turnDirection = direction;
    WriteSetting(QStringLiteral("Direction"), direction);
}

void RenderProperties::SetVideoCodec(int codec)
{
    videoCodec = codec;
    WriteSetting(QStringLiteral("videoCodec"), codec);
}

void RenderProperties::LoadImageSettings()
{
    QSettings settings;
    settings.beginGroup(SettingsGroup());
    turnDirection = ReadSettingIntOr(settings, QStringLiteral("Direction"), turnDirection);
    videoCodec = ReadSettingIntOr(settings, QStringLiteral("videoCodec"), videoCodec);

    int index = ReadSettingIntOr(settings, QStringLiteral("ImageSettingPreset"), 0);
    if (index < 0 || index >= static_cast<int>(imageSizePresets.size()))
        index = 0;
    SetImagePreset(index);
    if (IsCustom(currentImageSize.name)) {
        currentImageSize.orientation =
            ReadSettingIntOr(settings, QStringLiteral("imageOrientation"), currentImageSize.orientation);
        double value = 0.0;
        if (ReadSettingDouble(settings, QStringLiteral("imageWidth"), value))
            currentImageSize.width = static_cast<float>(value);
        if (ReadSettingDouble(settings, QStringLiteral("imageHeight"), value))
            currentImageSize.height = static_cast<float>(value);
        // The sides agree with the orientation, as the setters keep them.
        float& w = currentImageSize.width;
        float& h = currentImageSize.height;
        if ((currentImageSize.orientation == 0 && w > h) || (currentImageSize.orientation != 0 && h > w))
            std::swap(w, h);
        fixedAspectRatio = settings.value(QStringLiteral("fixedAspectRatio"), false).toBool();
        widthFromHeightRatio = h > 0.0f ? w / h : 1.0f;
        heightFromWidthRatio = w > 0.0f ? h / w : 1.0f;
        if (ReadSettingDouble(settings, QStringLiteral("fixedRatioForWidth"), value))
            widthFromHeightRatio = static_cast<float>(value);
        if (ReadSettingDouble(settings, QStringLiteral("fixedRatioForHeight"), value))
            heightFromWidthRatio = static_cast<float>(value);
        // A unit the lists do not know keeps the preset's.
        const int unit = ReadSettingIntOr(settings, QStringLiteral("unit"), currentImageSize.unit);
        if (unit >= 0 && unit < static_cast<int>(GetImageUnitNames().size()))
            currentImageSize.unit = unit;
        currentImageSize.pixelsPerInch =
            ReadSettingIntOr(settings, QStringLiteral("ppi"), currentImageSize.pixelsPerInch);
    }
    settings.endGroup();
    pixelsPerUnit = PixelsPerUnit(currentImageSize.unit, currentImageSize.pixelsPerInch);
    pixelSize = QSizeF(pixelsPerUnit * currentImageSize.width, pixelsPerUnit * currentImageSize.height);
}

void RenderProperties::OnSizeApplied(int) {}

} // namespace Quilvane
