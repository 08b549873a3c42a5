/*
 * Keeps the settings for rendering pictures and turntables, and moves them between the preset
 * lists, the stored settings and the render view. Each of the three preset lists has a matching
 * current record, which is a copy of one entry that can then be edited. InitialisePresets builds
 * the lists, reads the stored choice and passes the resulting size to the main frame; the lists
 * have to exist before anything is read, since the settings store positions in them. Later edits
 * go through setters that change the current record and write the value to the settings at once.
 * The last entry of every list is "Custom", and it is the one whose detailed values are read back.
 */
#include "Source/Ingredient/Material/RenderProperties.h"

#include <cmath>
#include <utility>

#include <QDebug>
#include <QSettings>

#include "Source/Common/SettingsUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

const QString kCustomPreset = QStringLiteral("Custom");

bool IsCustom(const QString& name)
{
    // The lists, the settings readers and the setters recognise the editable entry by this name,
    // not by its position, so renaming it in one of the tables would stop its values from being
    // read.
    return name.compare(kCustomPreset, Qt::CaseInsensitive) == 0;
}

// Pixels per image unit: 0 pixel, 1 inch, 2 millimetre, 3 centimetre.
float PixelsPerUnit(int unit, int ppi)
{
    switch (unit) {
    case 0: return 1.0f;
    // At 300 pixels per inch a millimetre is 300 / 25.4, about 11.81 pixels.
    case 2: return static_cast<float>(ppi) / 25.4f;
    case 3: return static_cast<float>(ppi) / 2.54f;
    // Serves inches and also any unit number not listed above.
    default: return static_cast<float>(ppi);
    }
}

} // namespace

// Each Init call ends by selecting the last entry of its list, so the current records can be
// emptied only after all three have run.
RenderProperties::RenderProperties()
{
    SetName(QStringLiteral("Render Property"));
    SetDefaults();
    InitImageSizePresets();
    InitRenderQualityPresets();
    InitEnvironmentPresets();
    // The lists are there to choose from, but a new record starts from the
    // plain defaults until the stored settings are read.
    currentImageSize = ImageSizePreset();
    currentQuality = RenderQualityPreset();
    currentEnvironment = EnvironmentPreset();
}

RenderProperties::~RenderProperties() = default;

// Touches neither the preset lists nor the current records, so the constructor can call it before
// the lists are built.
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

void RenderProperties::InitImageSizePresets()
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
    // Emptied first because this runs again from InitialisePresets; otherwise the entries would be
    // there twice. The order of the table matters: the settings keep an entry's position, so
    // inserting or moving a row changes what a stored number selects.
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
    // Selects "Custom", which has to stay last: SelectImagePreset and RestoreCustomImagePreset
    // replace the last entry of the list without looking at its name.
    SetImagePreset(static_cast<int>(imageSizePresets.size()) - 1);
}

void RenderProperties::InitRenderQualityPresets()
{
    struct Quality {
        const char* name;
        int quality;
        int bounces;
        bool thickness;
        int antialiasing;
        int indirectRays;
        int environmentRays;
        int irradianceRays;
        bool irradianceCache;
        bool environmentSample;
        int secondaryCache;
    };
    static const Quality kQualities[] = {
        {"General Materials (Standard)", 50, 2, true, 2, 2, 0, 2, true, false, 1},
        {"General Materials (Advanced)", 100, 2, true, 2, 2, 2, 2, true, true, 1},
        {"Transparent Materials", 75, 2, false, 2, 2, 2, 3, false, true, 1},
        {"Custom", 75, 3, true, 2, 2, 2, 2, false, false, 1},
    };
    // The list and its names are filled in the same loop, so a position in one is valid in the
    // other.
    qualityPresets.clear();
    qualityNames.clear();
    int index = 0;
    for (const Quality& q : kQualities) {
        RenderQualityPreset preset;
        preset.name = QLatin1String(q.name);
        preset.index = index++;
        preset.quality = q.quality;
        preset.indirectBounces = q.bounces;
        preset.garmentThickness = q.thickness;
        preset.antialiasing = q.antialiasing;
        preset.reserved = 0;
        preset.indirectRays = q.indirectRays;
        preset.environmentRays = q.environmentRays;
        preset.irradianceRays = q.irradianceRays;
        preset.irradianceCache = q.irradianceCache;
        preset.environmentSample = q.environmentSample;
        preset.secondaryIrradianceCache = q.secondaryCache;
        qualityPresets.push_back(preset);
        qualityNames << preset.name;
    }
    // Copies every value of "Custom" into the current record. ReadQualityPreset later replaces
    // only some of them, so what is selected here shows through after InitialisePresets.
    SetRenderQualityPreset(static_cast<int>(qualityPresets.size()) - 1);
}

void RenderProperties::InitEnvironmentPresets()
{
    environmentPresets.clear();
    environmentNames.clear();
    for (int index = 0; index < 7; ++index) {
        EnvironmentPreset preset;
        preset.index = index;
        if (index < 6) {
            // The number is padded to two digits: index 0 gives "Preset 01" with ENV01.hdr, and
            // index 5 gives "Preset 06" with ENV06.hdr.
            preset.name = QStringLiteral("Preset %1").arg(index + 1, 2, 10, QLatin1Char('0'));
            preset.environmentImage = QStringLiteral("ENV%1.hdr").arg(index + 1, 2, 10, QLatin1Char('0'));
        } else {
            preset.name = kCustomPreset;
            preset.environmentImage.clear();
        }
        environmentPresets.push_back(preset);
        environmentNames << preset.name;
    }
    SetScenePropertyPreset(static_cast<int>(environmentPresets.size()) - 1);
}

// Rebuilds the lists, loads the stored choice and only then works out the pixel size, because the
// size depends on the unit and resolution just loaded. Rebuilding drops what was edited into the
// lists' "Custom" entries.
void RenderProperties::InitialisePresets()
{
    InitImageSizePresets();
    InitRenderQualityPresets();
    InitEnvironmentPresets();
    LoadRenderPreset();
    Library* library = Library::GetInstance();
    readyFlag = 0;
    // The library is told that initialising is under way while the size reaches the main frame,
    // and readyFlag becomes 1 only after that has ended. An early return between the two calls
    // would leave the library in the initialising state.
    library->SetRenderInitialising(true);
    pixelsPerUnit = PixelsPerUnit(currentImageSize.unit, currentImageSize.pixelsPerInch);
    pixelSize = QSizeF(pixelsPerUnit * currentImageSize.width, pixelsPerUnit * currentImageSize.height);
    UpdateRenderViewSize();
    library->SetRenderInitialising(false);
    readyFlag = 1;
}

int RenderProperties::StoredPresetIndex(QSettings& settings, const char* key, size_t count)
{
    const int index = ReadSettingIntOr(settings, QLatin1String(key), 0);
    // A position outside the list falls back to 0. With the 13 image sizes a stored 12 selects
    // "Custom", while 13 or -1 selects the first entry.
    return index >= 0 && static_cast<size_t>(index) < count ? index : 0;
}

// Reads the whole group into the members and writes nothing back. The preset lists must be filled
// before the call, since the stored positions are checked against their sizes.
void RenderProperties::LoadRenderPreset()
{
    QSettings settings;
    settings.beginGroup(SettingsGroup());
    // Looks only at keys directly in the group. A single stored key is enough to take the other
    // path, where each missing key gets its own fallback; for the transparent background that
    // fallback is true, while here it is false.
    if (settings.childKeys().isEmpty()) {
        // Nothing stored yet: the factory defaults.
        ReadImagePreset(nullptr);
        ReadQualityPreset(nullptr);
        ReadEnvironmentPreset(nullptr);
        turntableStepDuration = 0.1f;
        autoViewRotation = false;
        turnDirection = 0;
        imageCount = 0;
        turntableImageCount = 1;
        transparentBackground = false;
        videoCodec = 0;
        currentQuality.indirectBounces = 2;
        vignetteAmount = 0.0f;
        showGroundObject = false;
        autoThread = true;
        renderThreadCount = 8;
        return;
    }
    // Shared by the ReadSettingDouble calls below; it is used only when the call reports success,
    // so a failed read takes the fallback and not an earlier number.
    double value = 0.0;
    turntableStepDuration =
        ReadSettingDouble(settings, QStringLiteral("Duration"), value) ? static_cast<float>(value) : 0.1f;
    autoViewRotation = settings.value(QStringLiteral("AutoViewRotation"), false).toBool();
    turnDirection = ReadSettingIntOr(settings, QStringLiteral("Direction"), 0);
    turntableImageCount = ReadSettingIntOr(settings, QStringLiteral("TurntableImageCount"), 1);
    static const int kTurntableCounts[] = {4, 8, 16, 32, 64};
    // The stored number is a position in the table, not a count: 2 stands for 16 images, which at
    // 0.1 per step makes a length of 1.6. Anything outside 1 to 4 counts as one image.
    const int turns = turntableImageCount > 0 && turntableImageCount < 5 ? kTurntableCounts[turntableImageCount] : 1;
    turntableLength = static_cast<float>(turns) * turntableStepDuration;

    ReadImagePreset(&settings);
    ReadQualityPreset(&settings);
    ReadEnvironmentPreset(&settings);

    imageCount = ReadSettingIntOr(settings, QStringLiteral("ImageCount"), 0);
    transparentBackground = settings.value(QStringLiteral("transparent"), true).toBool();
    videoCodec = ReadSettingIntOr(settings, QStringLiteral("videoCodec"), 0);
    // ReadQualityPreset does not touch the bounces, so they are read here whichever quality preset
    // is selected.
    currentQuality.indirectBounces = ReadSettingIntOr(settings, QStringLiteral("indirectBounce"), 2);
    vignetteAmount =
        ReadSettingDouble(settings, QStringLiteral("vignetteAmt"), value) ? static_cast<float>(value) : 0.0f;
    showGroundObject = settings.value(QStringLiteral("ShowGroundObj"), false).toBool();
    autoThread = settings.value(QStringLiteral("AutoThread"), true).toBool();
    renderThreadCount = ReadSettingIntOr(settings, QStringLiteral("ThreadCount"), 8);
}

// Selects the stored entry, or the first one when there are no settings, and then works out the
// two side ratios. Only "Custom" goes on to read its own values. It changes members alone, so the
// caller has to refresh the pixel size afterwards.
void RenderProperties::ReadImagePreset(QSettings* settings)
{
    const int index =
        settings != nullptr ? StoredPresetIndex(*settings, "ImageSettingPreset", imageSizePresets.size()) : 0;
    SetImagePreset(index);
    // References into the current record, so the assignments and the swap below change the record
    // itself.
    float& w = currentImageSize.width;
    float& h = currentImageSize.height;
    if (settings != nullptr && IsCustom(currentImageSize.name)) {
        // The "Custom" entry's own values stand for what is not stored.
        currentImageSize.orientation =
            ReadSettingIntOr(*settings, QStringLiteral("imageOrientation"), currentImageSize.orientation);
        double value = 0.0;
        if (ReadSettingDouble(*settings, QStringLiteral("imageWidth"), value))
            w = static_cast<float>(value);
        if (ReadSettingDouble(*settings, QStringLiteral("imageHeight"), value))
            h = static_cast<float>(value);
        // The sides agree with the orientation, as the setters keep them.
        if ((currentImageSize.orientation == 0 && w > h) || (currentImageSize.orientation != 0 && h > w))
            std::swap(w, h);
        fixedAspectRatio = settings->value(QStringLiteral("fixedAspectRatio"), false).toBool();
        // Calculated first as the fallback, then replaced by a stored ratio if there is one. For
        // 680 x 885 they are about 0.77 and 1.30; a side of 0 gives 1 instead of a division by
        // zero.
        widthFromHeightRatio = h > 0.0f ? w / h : 1.0f;
        heightFromWidthRatio = w > 0.0f ? h / w : 1.0f;
        if (ReadSettingDouble(*settings, QStringLiteral("fixedRatioForWidth"), value))
            widthFromHeightRatio = static_cast<float>(value);
        if (ReadSettingDouble(*settings, QStringLiteral("fixedRatioForHeight"), value))
            heightFromWidthRatio = static_cast<float>(value);
        // A unit the lists do not know keeps the entry's.
        const int unit = ReadSettingIntOr(*settings, QStringLiteral("unit"), currentImageSize.unit);
        // The number of unit names sets the limit, so 0 to 3 are accepted.
        if (unit >= 0 && unit < static_cast<int>(GetImageUnitNames().size()))
            currentImageSize.unit = unit;
        currentImageSize.pixelsPerInch =
            ReadSettingIntOr(*settings, QStringLiteral("ppi"), currentImageSize.pixelsPerInch);
        return;
    }
    // The other entries are fixed sizes, so the lock is released and the ratios simply follow the
    // entry.
    fixedAspectRatio = false;
    widthFromHeightRatio = h > 0.0f ? w / h : 1.0f;
    heightFromWidthRatio = w > 0.0f ? h / w : 1.0f;
}

void RenderProperties::ReadQualityPreset(QSettings* settings)
{
    const int index =
        settings != nullptr ? StoredPresetIndex(*settings, "renderQualityPreset3_0", qualityPresets.size()) : 0;
    // Only the name is taken from the list; "Custom" reads its values.
    if (static_cast<size_t>(index) < qualityPresets.size())
        currentQuality.name = qualityPresets[static_cast<size_t>(index)].name;
    // For the other entries the remaining numbers stay what they were before the call. After
    // InitialisePresets those are the values of "Custom", such as a quality of 75.
    currentQuality.index = index;
    if (settings == nullptr || !IsCustom(currentQuality.name))
        return;
    QSettings& in = *settings;
    // What is not stored gets the fixed fallbacks given here, not the values of the list's
    // "Custom" entry.
    currentQuality.quality = ReadSettingIntOr(in, QStringLiteral("quality"), 50);
    currentQuality.antialiasing = ReadSettingIntOr(in, QStringLiteral("Antialiasing"), 0);
    currentQuality.garmentThickness = in.value(QStringLiteral("GarmentThickness"), true).toBool();
    currentQuality.environmentSample = in.value(QStringLiteral("EnvironmentSample"), false).toBool();
    currentQuality.indirectRays = ReadSettingIntOr(in, QStringLiteral("IndirectRays"), 0);
    currentQuality.environmentRays = ReadSettingIntOr(in, QStringLiteral("EnvRays"), 0);
    currentQuality.irradianceRays = ReadSettingIntOr(in, QStringLiteral("rradianceRays"), 0);
    currentQuality.secondaryIrradianceCache = ReadSettingIntOr(in, QStringLiteral("UseSecondaryIrradianceCache"), 0);
    currentQuality.irradianceCache = in.value(QStringLiteral("IrradianceCache"), true).toBool();
}

void RenderProperties::ReadEnvironmentPreset(QSettings* settings)
{
    const int index =
        settings != nullptr ? StoredPresetIndex(*settings, "ScenePropertyPreset", environmentPresets.size()) : 0;
    // Copies the whole entry, unlike the quality preset, so a named environment needs nothing more
    // from the settings.
    SetScenePropertyPreset(index);
    if (settings == nullptr || !IsCustom(currentEnvironment.name))
        return;
    QSettings& in = *settings;
    // The "Custom" entry of the list has no image name; the fallback gives it one when none is
    // stored.
    currentEnvironment.environmentImage =
        in.value(QStringLiteral("ImageMapName"), QStringLiteral("ENV01.hdr")).toString();
    currentEnvironment.environmentIntensity = ReadSettingIntOr(in, QStringLiteral("intensity"), 120);
    currentEnvironment.lightIntensity = ReadSettingIntOr(in, QStringLiteral("lightIntensity"), 20);
    currentEnvironment.groundLightIntensity = ReadSettingIntOr(in, QStringLiteral("groundLightIntensity"), 10);
}

QString RenderProperties::SettingsGroup()
{
    return QStringLiteral("render_preset");
}

void RenderProperties::WriteSetting(const QString& key, const QVariant& value)
{
    // Goes to the same group that LoadRenderPreset reads. Once a key stands there, the next load
    // no longer takes the factory defaults.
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
    // The position in the list is the orientation number: 0 is portrait, 1 is landscape.
    return {QStringLiteral("Portrait"), QStringLiteral("Landscape")};
}

QStringList RenderProperties::GetImageUnitNames()
{
    // The positions are the unit numbers PixelsPerUnit takes, so the order must match its cases,
    // and a new unit needs a case there too.
    return {QStringLiteral("Pixels"), QStringLiteral("Inches"), QStringLiteral("Milimeters"),
            QStringLiteral("Centimeters")};
}

void RenderProperties::SelectImagePreset(int index)
{
    if (index < 0 || index >= static_cast<int>(imageSizePresets.size()))
        return;
    // On leaving "Custom" for a named size, the edited record is put back as the last list entry,
    // so that choosing "Custom" again brings the edits back. This has to happen before
    // SetImagePreset overwrites the current record.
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
    // A copy, so later edits do not reach the list. An index out of range leaves the current size
    // alone, and unlike SelectImagePreset nothing is stored or sent to the view.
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

// Passes the current size through the setters, which also stores each value, then updates the
// pixel size and the render view. SelectImagePreset calls it after changing the current record.
void RenderProperties::ApplyImageSettings()
{
    Library* library = Library::GetInstance();
    library->SetApplyingImageSettings(true);
    // With the ratio lock on, setting the width would also change the height, and the second
    // setter would undo part of the first. With editingImage off, the setters leave the "Custom"
    // list entry alone.
    fixedAspectRatio = false;
    editingImage = false;

    // Both sides are copied before the first setter runs, because it overwrites the record they
    // come from.
    const float w = currentImageSize.width;
    const float h = currentImageSize.height;
    // Turns the sides to fit the orientation. For 480 x 640 with orientation 1 the width becomes
    // 640 first, which equals the height and so leaves the orientation alone; then the height
    // becomes 480, which agrees with landscape.
    const bool exchange = (currentImageSize.orientation == 0 && w > h) || (currentImageSize.orientation == 1 && w < h);
    SetImageWidth(exchange ? h : w);
    SetImageHeight(exchange ? w : h);
    SetImageUnit(currentImageSize.unit);
    SetPpi(currentImageSize.pixelsPerInch);

    // Follows the unit and resolution setters, which do not update these two values themselves.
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

// The shared path of both side setters. It stores the new side, adjusts the other one if the ratio
// is locked, and then makes the orientation follow the longer side.
void RenderProperties::SetImageSide(float value, bool width)
{
    // NaN and infinities are refused before anything changes; otherwise a locked ratio would carry
    // them into the other side and both would be stored.
    if (!std::isfinite(value)) {
        qCWarning(lcModel).noquote() << QStringLiteral("Image size refused: %1 is not a number").arg(value);
        return;
    }
    RestoreCustomImagePreset();
    float& side = width ? currentImageSize.width : currentImageSize.height;
    float& other = width ? currentImageSize.height : currentImageSize.width;
    side = value;
    if (fixedAspectRatio) {
        // With the ratios of a 480 x 640 picture locked, a width of 600 gives a height of 600 x
        // 640 / 480 = 800.
        other = value * (width ? heightFromWidthRatio : widthFromHeightRatio);
        WriteSetting(width ? QStringLiteral("imageHeight") : QStringLiteral("imageWidth"), static_cast<double>(other));
    }
    const float w = currentImageSize.width;
    const float h = currentImageSize.height;
    // Setting the width of a portrait 480 x 640 picture to 800 makes it landscape. Equal sides
    // keep the orientation they had.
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
    // The comparison also fails for NaN. The lock itself is already on and stored at this point;
    // only the ratios are left unchanged.
    if (!(w > 0.0f && h > 0.0f))
        return;
    widthFromHeightRatio = w / h;
    heightFromWidthRatio = h / w;
    WriteSetting(QStringLiteral("fixedRatioForWidth"), static_cast<double>(widthFromHeightRatio));
    WriteSetting(QStringLiteral("fixedRatioForHeight"), static_cast<double>(heightFromWidthRatio));
}

void RenderProperties::SetImageOrientation(int orientation)
{
    // Records the number only and does not exchange the sides; ApplyImageSettings is what brings
    // them into line with it.
    currentImageSize.orientation = orientation;
    WriteSetting(QStringLiteral("imageOrientation"), orientation);
}

void RenderProperties::SetPpi(int ppi)
{
    // Leaves pixelsPerUnit and pixelSize as they were; whoever changes the resolution has to work
    // them out again, as ApplyImageSettings does. The same holds for SetImageUnit.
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
    // Replaces the last list entry with the most recently saved size and uses that saved size up.
    // The current record is not changed, and a named size or a running ApplyImageSettings never
    // gets this far.
    imageSizePresets.back() = savedImageSizes.back();
    savedImageSizes.pop_back();
}

float RenderProperties::ToRenderViewPixels(float side) const
{
    const int unit = currentImageSize.unit;
    const int ppi = currentImageSize.pixelsPerInch;
    // Pixels need no scaling. A resolution below 1, a side under 0.01 or NaN is passed on unscaled
    // as well.
    if (unit == 0 || ppi < 1 || !(side >= 0.01f))
        return side;
    // An A4 width of 210 mm at 300 pixels per inch gives about 2480 pixels.
    return side * PixelsPerUnit(unit, ppi);
}

void RenderProperties::UpdateRenderViewSize()
{
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    // Without a main frame there is no view to size, and the settings stay usable.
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

// Reads the direction, the codec and the image size again and leaves the other settings alone. The
// new pixel size is worked out but not sent to the render view.
void RenderProperties::LoadImageSettings()
{
    QSettings settings;
    settings.beginGroup(SettingsGroup());
    // The current value is the fallback, so a missing key changes nothing.
    turnDirection = ReadSettingIntOr(settings, QStringLiteral("Direction"), turnDirection);
    videoCodec = ReadSettingIntOr(settings, QStringLiteral("videoCodec"), videoCodec);
    ReadImagePreset(&settings);
    settings.endGroup();
    pixelsPerUnit = PixelsPerUnit(currentImageSize.unit, currentImageSize.pixelsPerInch);
    pixelSize = QSizeF(pixelsPerUnit * currentImageSize.width, pixelsPerUnit * currentImageSize.height);
}

void RenderProperties::OnSizeApplied(int) {}

} // namespace Quilvane
