/*
 * Supplies the calculations behind a multiview snapshot, from units and size checks through the
 * grid and the composite's size to the output path and the written file. The functions keep no
 * state between calls. The size checks return an empty text for an accepted size; CompositeSize
 * and WriteImage signal failure by their result and put the reason in the optional error.
 */
#include "Source/Common/MultiviewSnapshotRules.h"

#include <cmath>

#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include "Source/Common/BaseLog.h"
#include "Source/Common/FileNameComponent.h"
#include "Source/Common/PathUtility.h"

namespace Quilvane::MultiviewSnapshotRules {

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("DialogMultiview", text);
}

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

// At 300 pixels per inch a millimeter is 300 / 25.4, about 11.8 pixels. Any other unit code counts
// as pixels, where the resolution plays no part.
float PixelsPerUnit(int unit, int resolution)
{
    const float r = static_cast<float>(resolution);
    switch (unit) {
    case Inches: return r;
    case Millimeters: return r / 25.4f;
    case Centimeters: return r / 2.54f;
    default: return 1.0f;
    }
}

QString UnitMessageName(int unit)
{
    switch (unit) {
    case Inches: return QStringLiteral("inches");
    case Millimeters: return QStringLiteral("millimeters");
    case Centimeters: return QStringLiteral("centimeters");
    default: return QStringLiteral("pixels");
    }
}

// Matches parts of the name in any letter case, and the first match wins: a name containing both
// "A4" and "Letter" gives 300.
int DefaultResolutionForPaperName(const QString& name)
{
    const auto has = [&name](const char* part) { return name.contains(QLatin1String(part), Qt::CaseInsensitive); };
    if (has("A4") || has("B5"))
        return 300;
    if (has("A3") || has("Tabloid"))
        return 200;
    if (has("Letter") || has("Legal"))
        return 230;
    if (has("B4"))
        return 250;
    return 72;
}

QString CheckImageSizeMinimum(float pixelWidth, float pixelHeight)
{
    if (pixelWidth < kMinImageSide || pixelHeight < kMinImageSide)
        return Tr("Please enter a value higher than 10.");
    return QString();
}

QString CheckImageSizeLimit(float pixelWidth, float pixelHeight, int unit, float pixelsPerUnit)
{
    if (pixelWidth <= kMaxImageSide && pixelHeight <= kMaxImageSide)
        return QString();
    // Written as a negation so that NaN is caught as well as zero and negative values, before the
    // divisions below.
    if (!(pixelsPerUnit > 0.0f))
        pixelsPerUnit = 1.0f;
    const int largest = static_cast<int>(kMaxImageSide / pixelsPerUnit);
    const float side = pixelHeight > pixelWidth ? pixelHeight : pixelWidth;
    // Finds the pixels per unit at which the longer side just meets the limit, rounds that, then
    // converts it to pixels per inch. A ratio of 11.8 per millimeter becomes 12, shown as 304 ppi.
    int resolution = static_cast<int>(std::floor(kMaxImageSide / (side / pixelsPerUnit) + 0.5f));
    if (unit == Millimeters)
        resolution = static_cast<int>(resolution * 25.4f);
    else if (unit == Centimeters)
        resolution = static_cast<int>(resolution * 2.54f);
    return Tr("Please adjust the width value below") + QString::number(largest) + UnitMessageName(unit) +
           Tr(", or modify the resolution below ") + QString::number(resolution) + QStringLiteral(" ppi");
}

// n - n / 2 is half the views rounded up: 5 views give 3 x 2 for layout 3 and 2 x 3 for layout 4.
// An unknown layout gives an invalid size, which CompositeSize refuses.
QSize GridOfLayout(int layout, int viewCount)
{
    const int n = viewCount;
    switch (layout) {
    case 0: return QSize(n, 1);
    case 1: return QSize(1, n);
    case 2: return QSize(2, 2);
    case 3: return QSize(n - n / 2, 2);
    case 4: return QSize(2, n - n / 2);
    default: return QSize();
    }
}

std::optional<QSize> CompositeSize(QSize grid, double pixelWidth, double pixelHeight, QString* error)
{
    if (grid.width() <= 0 || grid.height() <= 0 || !std::isfinite(pixelWidth) || !std::isfinite(pixelHeight) ||
        pixelWidth < 1.0 || pixelHeight < 1.0) {
        SetError(error, Tr("The multiview image has no size."));
        return std::nullopt;
    }
    // Truncation follows the multiplication, so 3 columns of 100.5 pixels make 301, not 300. The
    // limits are tested on doubles, before the conversion to int; 4.0 is the bytes per pixel.
    const double width = std::trunc(grid.width() * pixelWidth);
    const double height = std::trunc(grid.height() * pixelHeight);
    if (width > kMaxCompositeSide || height > kMaxCompositeSide || width * height * 4.0 > kMaxCompositeBytes) {
        SetError(error, Tr("The multiview image of %1 x %2 pixels is too large: reduce the image size, the "
                           "resolution or the number of views.")
                            .arg(width, 0, 'f', 0)
                            .arg(height, 0, 'f', 0));
        return std::nullopt;
    }
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

// Converts dots per inch with 39.37008 inches to the metre, dropping the fraction: 300 gives
// 11811.
int CompositeDotsPerMetre(int resolution)
{
    return static_cast<int>(static_cast<float>(resolution) * 39.37008f);
}

// The colorway goes between base name and extension, so "look.png" with "Red" becomes
// "look_Red.png" in the same folder, if MakeFileNameComponent leaves these names unchanged.
QString ColorwayOutputPath(const QString& outputPath, const QString& colorwayName)
{
    const QString folder = GetFileDirectory(outputPath);
    const QString extension = GetFileExtensionIfAny(GetFileName(outputPath));
    QString name = GetBaseNameFromPath(outputPath) + QLatin1Char('_') + MakeFileNameComponent(colorwayName);
    if (!extension.isEmpty())
        name += QLatin1Char('.') + extension;
    return JoinInsideFolder(folder, MakeFileNameComponent(name));
}

// Every failure is logged and returned through error. Returning before commit discards the
// temporary file, so an existing image at path stays as it was.
bool WriteImage(const QImage& image, const QString& path, const char* format, QString* error)
{
    const auto fail = [&](const QString& text) {
        qCWarning(lcBase).noquote() << text;
        SetError(error, text);
        return false;
    };
    if (image.isNull())
        return fail(Tr("\"%1\" was not written: the image could not be made.").arg(path));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(Tr("\"%1\" cannot be written: %2").arg(path, file.errorString()));
    // Without a given format, the lower-cased extension of path selects the encoder.
    QImageWriter writer(&file, format ? QByteArray(format) : GetFileExtensionIfAny(path).toLower().toLatin1());
    if (!writer.write(image))
        return fail(Tr("\"%1\" cannot be written: %2").arg(path, writer.errorString()));
    if (!file.commit())
        return fail(Tr("\"%1\" cannot be written: %2").arg(path, file.errorString()));
    return true;
}

} // namespace Quilvane::MultiviewSnapshotRules
