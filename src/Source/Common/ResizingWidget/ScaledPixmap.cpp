#include "Source/Common/ResizingWidget/ScaledPixmap.h"

#include <QPainter>
#include <QSvgRenderer>

namespace Quilvane {

QPixmap LoadScaledPixmap(const QString& path, const QSize& size)
{
    if (path.isEmpty())
        return QPixmap();
    const qsizetype point = path.lastIndexOf(u'.');
    const QStringView extension = point < 0 ? QStringView() : QStringView(path).mid(point + 1);
    if (extension.contains(u"svg"))
        return RenderSvgToPixmap(size, path);
    const QPixmap image(path);
    if (image.isNull())
        return image;
    return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QPixmap RenderSvgToPixmap(const QSize& size, const QString& svgPath)
{
    if (svgPath.isEmpty())
        return QPixmap();
    QPixmap pixmap(size);
    if (pixmap.isNull())
        return pixmap;
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(svgPath);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    return pixmap;
}

} // namespace Quilvane
