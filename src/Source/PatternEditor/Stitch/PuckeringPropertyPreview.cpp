// The puckering style's list icon.
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"

namespace Quilvane {

namespace {

// An image larger than this is not read for a 37-pixel icon.
constexpr int kPreviewAllocationLimitMB = 64;

// The top-left 3 : 1 strip of the picture: three heights wide and the full
// height when it is wider than high, else the full width and a third of it
// high. Where the strip reaches beyond the picture it is transparent.
QImage TopLeftStrip(const QImage& picture)
{
    const int w = picture.width();
    const int h = picture.height();
    if (w > h)
        return picture.copy(0, 0, 3 * h, h);
    return picture.copy(0, 0, w, w / 3);
}

} // namespace

void PuckeringProperty::UpdatePreviewPixmap()
{
    previewIcon = QImage();
    const Texture* texture = GetTexture();
    if (texture == nullptr)
        return;
    const QString path = texture->GetFileName();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(kPreviewAllocationLimitMB);
    QImage picture = reader.read();
    if (picture.isNull())
        return;
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    QImage strip = TopLeftStrip(picture);
    if (strip.isNull() || strip.width() <= 0 || strip.height() <= 0)
        return;
    strip = strip.scaled(kPreviewSize, 12, Qt::IgnoreAspectRatio, Qt::FastTransformation);

    QImage icon(kPreviewSize, kPreviewSize, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QImage base;
    const QString basePath = GetPreviewBasePath();
    if (QFileInfo(basePath).isFile())
        base.load(basePath);
    QPainter painter(&icon);
    if (!base.isNull())
        painter.drawImage(0, 0, base);
    painter.drawImage(0, 12, strip);
    painter.end();
    previewIcon = icon;
}

} // namespace Quilvane
