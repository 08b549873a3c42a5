#pragma once

// Pictures a screen test keeps for a person to look at: saved where
// QV_SCREENSHOT_DIR points, and nowhere when it is not set.
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

namespace QuilvanixTest {

// Saves the picture as name in that folder, made if need be; true when no
// picture is asked for or it is saved.
inline bool KeepScreenshot(const QImage& image, const QString& name)
{
    const QByteArray folder = qgetenv("QV_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return true;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    return image.save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

// The widget's picture, which is grabbed only when one is asked for.
inline bool KeepScreenshot(QWidget& widget, const QString& name)
{
    if (qEnvironmentVariableIsEmpty("QV_SCREENSHOT_DIR"))
        return true;
    return KeepScreenshot(widget.grab().toImage(), name);
}

} // namespace QuilvanixTest
