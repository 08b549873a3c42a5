/*
 * Holds the render output settings, converts image sizes between units and pixels, and picks the
 * file name for a saved image. Presets and counts are kept as indexes into the tables below, so
 * stored numbers depend on the order of the rows. The image setters keep size, orientation and
 * preset in step with each other, and the video setters do the same for frame count, total and
 * frame duration. The save folder and prefix are read from the settings at construction and
 * written back by their setters when a new value is accepted.
 */
#include "Source/Ingredient/Material/MediumProperties.h"

#include <cmath>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "Source/Common/SettingsUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Garment/Coordination.h"

namespace Quilvane {

namespace {

const QString kPathGroup = QStringLiteral("Path");
// The two keys differ in capitalisation; both are kept as stored.
const QString kPrefixKey = QStringLiteral("VrayRenderImageSavePrefix");
const QString kFolderKey = QStringLiteral("VRayRenderImageSavePath");

struct SizePreset {
    const char* name;
    float width;
    float height;
    int32_t unit;
    float ppi; // 0 keeps the resolution
};

// The row number is the preset index, and the twelve rows put kCustomSizePreset just past the end.
// Sizes are stored in portrait, width first: "1920 x 1080" is 1080 wide and 1920 high.
constexpr SizePreset kSizePresets[] = {
    {"640 x 480", 480.0f, 640.0f, 0, 0.0f},     {"720 x 480", 480.0f, 720.0f, 0, 0.0f},
    {"720 x 576", 576.0f, 720.0f, 0, 0.0f},     {"1280 x 720", 720.0f, 1280.0f, 0, 0.0f},
    {"1920 x 1080", 1080.0f, 1920.0f, 0, 0.0f}, {"A3", 297.0f, 420.0f, 2, 200.0f},
    {"A4", 210.0f, 297.0f, 2, 300.0f},          {"B4", 250.0f, 353.0f, 2, 250.0f},
    {"B5", 176.0f, 250.0f, 2, 300.0f},          {"Legal", 8.5f, 14.0f, 1, 250.0f},
    {"Letter", 8.5f, 11.0f, 1, 300.0f},         {"Tabloid", 11.0f, 17.0f, 1, 200.0f},
};

// Image and frame counts are held, and saved to file, as positions in this table, so reordering it
// changes the meaning of stored settings.
constexpr int32_t kCounts[] = {4, 8, 16, 32, 64, 180, 360};

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
float Nearest(float value)
{
    return std::floor(value + 0.5f);
}

// Units 0 px, 1 in, 2 mm, 3 cm at ppi pixels per inch.
float ConvertLength(float value, int32_t from, int32_t to, float ppi)
{
    if (from == to)
        return value;
    // Millimetres per unit of the physical units.
    const auto perMm = [](int32_t unit) { return unit == 1 ? 25.4f : unit == 3 ? 10.0f : 1.0f; };
    // 600 pixels at 300 ppi are 2 in, 50.8 mm or 5.08 cm. The caller must pass a ppi above zero,
    // as it is the divisor here.
    if (from == 0)
        return to == 1 ? value / ppi : to == 2 ? value / ppi * 25.4f : value / ppi * 2.54f;
    // Pixels come out whole, so a round trip can drift: 210 mm at 300 ppi gives 2480 pixels, which
    // convert back to about 209.97 mm.
    if (to == 0)
        return from == 1   ? Nearest(ppi * value)
               : from == 2 ? Nearest(ppi * value / 25.4f)
                           : Nearest(ppi * value / 2.54f);
    if (from == 1)
        return to == 2 ? value * 25.4f : value * 2.54f;
    if (to == 1)
        return from == 2 ? value / 25.4f : value / 2.54f;
    // Only millimetres and centimetres are left here, in either direction: 297 mm is 297 * 1 / 10
    // = 29.7 cm.
    return value * perMm(from) / perMm(to);
}

QString Translated(const char* text)
{
    return QCoreApplication::translate("MediumProperties", text);
}

} // namespace

// --- Image. ---

ImageProperties::~ImageProperties() = default;

void ImageProperties::SetSizePreset(int32_t index)
{
    sizePreset = index;
    if (index < 0 || index > kCustomSizePreset)
        return;
    orientation = 0;
    if (index == kCustomSizePreset)
        return;
    // The range test and the custom case above must come first, since index 12 has no row in the
    // table.
    const SizePreset& preset = kSizePresets[index];
    width = preset.width;
    height = preset.height;
    imageUnit = preset.unit;
    // The pixel presets carry 0 and leave the resolution alone, while A4 sets it to 300.
    if (preset.ppi > 0.0f)
        imagePPI = preset.ppi;
}

void ImageProperties::SetOrientation(int32_t value)
{
    orientation = value;
    // Both sides are read before either is written, otherwise the first assignment would lose one
    // of them. A value other than 0 or 1 is stored but moves no side.
    const float smaller = std::min(width, height);
    const float larger = std::max(width, height);
    if (value == 0) {
        width = smaller;
        height = larger;
    } else if (value == 1) {
        width = larger;
        height = smaller;
    }
}

void ImageProperties::SetWidth(float value)
{
    if (!std::isfinite(value))
        return;
    // A zero side has no ratio to keep.
    if (ratio && width != 0.0f)
        height = height / width * value;
    // Assigned only after the height was scaled, because the scaling divides by the old width: 480
    // x 640 with the ratio kept and a new width of 960 becomes 960 x 1280.
    width = value;
    sizePreset = kCustomSizePreset;
    // A square counts as portrait, here and in SetHeight.
    orientation = value > height ? 1 : 0;
}

void ImageProperties::SetHeight(float value)
{
    if (!std::isfinite(value))
        return;
    if (ratio && height != 0.0f)
        width = width / height * value;
    height = value;
    sizePreset = kCustomSizePreset;
    orientation = value < width ? 1 : 0;
}

void ImageProperties::SetImagePPI(float value)
{
    if (!std::isfinite(value))
        return;
    // Width and height keep their numbers, so with a physical unit the pixel size changes: 210 mm
    // is 2480 pixels at 300 ppi and 1240 at 150.
    imagePPI = value;
    sizePreset = kCustomSizePreset;
}

void ImageProperties::SetImageUnit(int32_t unit)
{
    // Without a resolution, or with an unknown unit, there is nothing to
    // convert by; the values stay as they are.
    const bool known = unit >= 0 && unit <= 3 && imageUnit >= 0 && imageUnit <= 3;
    if (known && imagePPI > 0.0f) {
        width = ConvertLength(width, imageUnit, unit, imagePPI);
        height = ConvertLength(height, imageUnit, unit, imagePPI);
    }
    // Must follow the conversions, which still need the old unit as their source.
    imageUnit = unit;
}

int32_t ImageProperties::ToPixels(float value) const
{
    // The resolution is cut to a whole number before use, so 299.9 counts as 299.
    const float n = std::trunc(imagePPI);
    float pixels = 0.0f;
    switch (imageUnit) {
    case 0: pixels = std::trunc(value); break;
    case 1: pixels = Nearest(n * value); break;
    case 2: pixels = Nearest(n * value / 25.4f); break;
    case 3: pixels = Nearest(n * value / 2.54f); break;
    default: return 0;
    }
    // Casting NaN or a value outside the int32_t range is undefined, so such sizes return 0 before
    // the cast. INT32_MAX rounds up to 2147483648 as a float, hence the test with >=.
    if (!std::isfinite(pixels) || pixels <= static_cast<float>(INT32_MIN) || pixels >= static_cast<float>(INT32_MAX))
        return 0;
    return static_cast<int32_t>(pixels);
}

int32_t ImageProperties::GetPixelWidth() const
{
    return ToPixels(width);
}

int32_t ImageProperties::GetPixelHeight() const
{
    return ToPixels(height);
}

void ImageProperties::Set(int32_t viewPointValue, bool allColorways, int32_t preset, int32_t orientationValue,
                          float widthValue, float heightValue, bool ratioValue, int32_t unit, float ppi)
{
    // Plain assignments instead of the setters, which would alter each other's values: SetWidth,
    // for one, makes the preset custom and may rescale the height.
    viewPoint = viewPointValue;
    useRenderAllColorways = allColorways;
    sizePreset = preset;
    orientation = orientationValue;
    width = widthValue;
    height = heightValue;
    ratio = ratioValue;
    imageUnit = unit;
    imagePPI = ppi;
}

void ImageProperties::SetEtc(bool transparent, double exposure, double contrast, const BackgroundColor& color)
{
    transparentBG = transparent;
    colorExposure = exposure;
    colorContrast = contrast;
    backgroundColor = color;
}

QStringList ImageProperties::GetSizePresetNames()
{
    QStringList names;
    for (const SizePreset& preset : kSizePresets)
        names << Translated(preset.name);
    // Added last so that its position in the list equals kCustomSizePreset.
    names << Translated("Custom");
    return names;
}

QStringList ImageProperties::GetUnitNames()
{
    return {QStringLiteral("Pixels"), QStringLiteral("Inches"), QStringLiteral("Millimeters"),
            QStringLiteral("Centimeters")};
}

QStringList ImageProperties::GetViewPointNames()
{
    return {QStringLiteral("Current View"), QStringLiteral("Custom Views")};
}

QStringList ImageProperties::GetOrientationNames()
{
    return {Translated("Portrait"), Translated("Landscape")};
}

// --- Turntable images. ---

TurntableImageProperties::~TurntableImageProperties() = default;

int32_t TurntableImageProperties::GetImageCountValue() const
{
    return MediumProperties::GetCountValue(imageCount);
}

void TurntableImageProperties::Reset()
{
    // An index, not a count: 0 stands for 4 images.
    imageCount = 0;
    direction = 0;
}

QStringList TurntableImageProperties::GetDirectionNames()
{
    return {Translated("Counterclockwise"), Translated("Clockwise")};
}

// --- Turntable video. ---

TurntableVideoProperties::~TurntableVideoProperties() = default;

int32_t TurntableVideoProperties::GetFrameCountValue() const
{
    return MediumProperties::GetCountValue(frameCount);
}

void TurntableVideoProperties::SetFrameCount(int32_t index)
{
    // The total duration is kept and the frame duration follows: a total of 4 with index 1, which
    // is 8 frames, gives 0.5 per frame.
    frameCount = index;
    // An unknown index counts no frames: the frame duration keeps its value.
    if (const int32_t count = GetFrameCountValue())
        frameDuration = totalDuration / static_cast<float>(count);
}

void TurntableVideoProperties::SetTotalDuration(float duration)
{
    if (!std::isfinite(duration))
        return;
    totalDuration = duration;
    // A count of 0 marks an unknown index and must not become the divisor.
    if (const int32_t count = GetFrameCountValue())
        frameDuration = totalDuration / static_cast<float>(count);
}

void TurntableVideoProperties::SetFrameDuration(float duration)
{
    if (!std::isfinite(duration))
        return;
    frameDuration = duration;
    // Here the total follows instead: 4 frames of 0.25 give a total of 1.
    totalDuration = static_cast<float>(GetFrameCountValue()) * frameDuration;
}

void TurntableVideoProperties::Reset()
{
    // Index 0 is 4 frames, so the values set here agree: 4 frames of 1 make 4.
    frameCount = 0;
    totalDuration = 4.0f;
    frameDuration = 1.0f;
    direction = 0;
    videoCodec = 0;
}

QStringList TurntableVideoProperties::GetDirectionNames()
{
    return {QStringLiteral("CounterClockwise"), QStringLiteral("Clockwise")};
}

QStringList TurntableVideoProperties::GetCodecNames()
{
    return {QStringLiteral("Lagarith Lossless"), QStringLiteral("Xvid Mpeg-4")};
}

// --- Medium. ---

MediumProperties::MediumProperties()
{
    SetName(QStringLiteral("Image/Video Property"));
    savePrefix = ReadSettingValue(kPathGroup, kPrefixKey).toString();
    savePath = ReadSettingValue(kPathGroup, kFolderKey).toString();
    // The defaults are assigned directly and not through the setters, so they are not persisted.
    if (savePrefix.isEmpty())
        savePrefix = QStringLiteral("Untitled_Tz");
    if (savePath.isEmpty())
        savePath = GetAssetsFolderPath();
}

MediumProperties::~MediumProperties() = default;

void MediumProperties::SetSavePrefix(const QString& prefix)
{
    if (prefix == savePrefix || prefix.isEmpty())
        return;
    savePrefix = prefix;
    SetSettingValue(kPathGroup, kPrefixKey, prefix);
}

void MediumProperties::SetSavePath(const QString& folder)
{
    if (folder == savePath || folder.isEmpty())
        return;
    const QFileInfo info(folder);
    if (!info.exists() || !info.isDir() || !info.isWritable())
        return;
    savePath = folder;
    SetSettingValue(kPathGroup, kFolderKey, folder);
}

QString MediumProperties::GetSavePath()
{
    // Falling back through SetSavePath puts the assets folder through the same checks and persists
    // it as the new choice.
    if (!QFileInfo::exists(savePath) && !QDir().mkpath(savePath))
        SetSavePath(GetAssetsFolderPath());
    return savePath;
}

bool MediumProperties::FileExists(const QString& path)
{
    return QFileInfo(path).isFile();
}

// With prefix "Look", current colourway "Red" and extension "png" the tries run "Look_Red.png",
// "Look_Red_1.png" and so on. The file is not created here, so a second call before anything is
// written returns the same name.
QString MediumProperties::MakeImageFileName(const QString& extension)
{
    const QDir folder(GetSavePath());
    QString name = savePrefix;
    if (GetUseRenderAllColorways()) {
        const Library* library = Library::GetInstance();
        const int index = library->GetCurrentColorwayIndex();
        const ColorWay& colorways = library->GetColorways();
        // Without a valid current colourway the name is the prefix alone.
        if (index >= 0 && static_cast<size_t>(index) < colorways.size())
            name += QLatin1Char('_') + colorways[static_cast<size_t>(index)].GetName();
    }
    // Windows does not allow these characters in file names. They are removed after the colourway
    // name is appended, so that both parts are covered.
    for (const QChar c : QStringLiteral("\\/:*?\"<>|"))
        name.remove(c);

    QString candidate;
    for (int i = 0; i < 10000; ++i) {
        const QString file = i == 0 ? name + QLatin1Char('.') + extension
                                    : name + QLatin1Char('_') + QString::number(i) + QLatin1Char('.') + extension;
        candidate = folder.filePath(file);
        if (!FileExists(candidate))
            break;
    }
    return candidate;
}

QStringList MediumProperties::GetMediumTypeNames()
{
    return {Translated("Image"), Translated("Turntable Images"), Translated("Turntable Video")};
}

int32_t MediumProperties::GetCountValue(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(std::size(kCounts)))
        return 0;
    return kCounts[index];
}

QStringList MediumProperties::GetCountNames()
{
    QStringList names;
    for (const int32_t count : kCounts)
        names << QString::number(count);
    return names;
}

} // namespace Quilvane
