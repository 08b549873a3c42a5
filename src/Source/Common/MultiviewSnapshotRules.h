#pragma once

#include <optional>

#include <QSize>
#include <QString>

class QImage;

namespace Quilvane {

// The arithmetic and the file rules of a snapshot or multiview capture,
// apart from the dialog, so that sizes, names and writes are checked the
// same way wherever an image is saved.
namespace MultiviewSnapshotRules {

// The largest width or height of one image in pixels.
constexpr float kMaxImageSide = 15000.0f;
// The composite stays within what one QImage can hold and what a save can
// reasonably write: each side at most 32767 pixels, at most 1 GiB of pixels.
constexpr qint64 kMaxCompositeSide = 32767;
constexpr qint64 kMaxCompositeBytes = qint64(1) << 30;

enum Unit { Pixels = 0, Inches = 1, Millimeters = 2, Centimeters = 3 };

// 1 for pixels, ppi for inches, ppi / 25.4 for millimetres, ppi / 2.54 for
// centimetres, in single precision.
float PixelsPerUnit(int unit, int resolution);
// Lower-case name for messages ("pixels", "inches" …).
QString UnitMessageName(int unit);
// 300 for "A4" or "B5", 200 for "A3" or "Tabloid", 230 for "Letter" or
// "Legal", 250 for "B4", 72 otherwise (case-insensitive).
int DefaultResolutionForPaperName(const QString& name);

// The smallest width or height of one image in pixels.
constexpr float kMinImageSide = 10.0f;
// "Please enter a value higher than 10." when a side is below the minimum,
// empty otherwise.
QString CheckImageSizeMinimum(float pixelWidth, float pixelHeight);

// Empty when an image of that pixel size may be made; otherwise the message
// that says which width (in the unit) or resolution would fit.
QString CheckImageSizeLimit(float pixelWidth, float pixelHeight, int unit, float pixelsPerUnit);

// The grid of a layout code (0 "Horizontal", 1 "Vertical", 2 "Box", 3 "Box
// Horizontal", 4 "Box Vertical") for a view count; an unknown code gives an
// invalid size.
QSize GridOfLayout(int layout, int viewCount);
// trunc(columns × width) × trunc(rows × height); nothing, with the reason in
// error, when the composite would pass the side or byte bound.
std::optional<QSize> CompositeSize(QSize grid, double pixelWidth, double pixelHeight, QString* error = nullptr);

// trunc(resolution × 39.37008) in single precision, as the composite carries.
int CompositeDotsPerMetre(int resolution);

// The output path of one colourway: the path without its extension, "_",
// the colourway's name made one file-name component, "." and the
// extension; "" when the result would not lie in the output's folder.
QString ColorwayOutputPath(const QString& outputPath, const QString& colorwayName);

// Writes the image through QSaveFile in the format its extension names (PNG
// when format is given as "png"); a null image, an unknown format and a
// failed write are reported in error.
bool WriteImage(const QImage& image, const QString& path, const char* format = nullptr, QString* error = nullptr);

} // namespace MultiviewSnapshotRules

} // namespace Quilvane
