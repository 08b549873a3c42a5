#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace Quilvane {

// The image of a file or resource at the given size. An empty path gives a
// null pixmap. A path whose extension (after the last point) contains "svg"
// is drawn at the size over a transparent background; any other image is
// scaled to fit the size, keeping its aspect ratio, with smooth filtering.
// A file that cannot be read gives a pixmap that shows nothing.
QPixmap LoadScaledPixmap(const QString& path, const QSize& size);

// A transparent pixmap of the size with the SVG file drawn over all of it; an
// empty path gives a null pixmap, an unreadable file a transparent one.
QPixmap RenderSvgToPixmap(const QSize& size, const QString& svgPath);

} // namespace Quilvane
