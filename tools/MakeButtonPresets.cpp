// Writes the button presets the program ships into the data folder through
// the styles' own package writers: the default button
// (Preset/Button/Basic_Button.btn, a round two-hole button of 15 mm modelled
// here) and the default buttonhole (Preset/Button/ButtonHole01.bth, a
// keyhole slit of 20 mm drawn here).
//
//     make_button_presets <data folder>
#include <cmath>
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"

using namespace Quilvane;

namespace {

constexpr double kPi = 3.14159265358979323846;
// The button: diameter and thickness in millimetres, segments of its rim.
constexpr double kButtonRadius = 7.5;
constexpr double kButtonThickness = 3.0;
constexpr int kRimSegments = 32;
// The buttonhole's width in millimetres and its picture in pixels.
constexpr float kButtonHoleWidth = 20.0f;
constexpr int kHoleImageWidth = 256;
constexpr int kHoleImageHeight = 64;

// A closed disc lying in the XZ plane, its thickness along +Y from 0.
QByteArray ButtonObj()
{
    QByteArray text = "# Basic button\no Basic_Button\n";
    for (int level = 0; level < 2; ++level) {
        const double y = level == 0 ? 0.0 : kButtonThickness;
        text += QStringLiteral("v 0 %1 0\n").arg(y, 0, 'f', 6).toLatin1();
        for (int i = 0; i < kRimSegments; ++i) {
            const double angle = 2.0 * kPi * i / kRimSegments;
            text += QStringLiteral("v %1 %2 %3\n")
                        .arg(kButtonRadius * std::cos(angle), 0, 'f', 6)
                        .arg(y, 0, 'f', 6)
                        .arg(kButtonRadius * std::sin(angle), 0, 'f', 6)
                        .toLatin1();
        }
    }
    // Vertex numbers: bottom centre 1, bottom rim 2.., top centre
    // kRimSegments + 2, top rim after it.
    const int topCentre = kRimSegments + 2;
    for (int i = 0; i < kRimSegments; ++i) {
        const int a = 2 + i;
        const int b = 2 + (i + 1) % kRimSegments;
        const int c = topCentre + 1 + i;
        const int d = topCentre + 1 + (i + 1) % kRimSegments;
        text += QStringLiteral("f 1 %1 %2\n").arg(a).arg(b).toLatin1();
        text += QStringLiteral("f %1 %2 %3\n").arg(topCentre).arg(d).arg(c).toLatin1();
        text += QStringLiteral("f %1 %2 %3\n").arg(a).arg(c).arg(d).toLatin1();
        text += QStringLiteral("f %1 %2 %3\n").arg(a).arg(d).arg(b).toLatin1();
    }
    return text;
}

QImage ButtonThumbnail()
{
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 70), 4));
    painter.setBrush(QColor(200, 200, 210));
    painter.drawEllipse(QPointF(64, 64), 58, 58);
    painter.setBrush(QColor(60, 60, 70));
    painter.drawEllipse(QPointF(48, 64), 8, 8);
    painter.drawEllipse(QPointF(80, 64), 8, 8);
    return image;
}

// A slit with a round eye at its left end, stitched around.
QImage ButtonHoleImage()
{
    QImage image(kHoleImageWidth, kHoleImageHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(4, 12, kHoleImageWidth - 8, kHoleImageHeight - 24), 20, 20);
    outline.addEllipse(QPointF(28, kHoleImageHeight / 2.0), 24, 24);
    painter.fillPath(outline.simplified(), QColor(235, 235, 235));
    painter.setPen(QPen(QColor(40, 40, 40), 6));
    painter.drawLine(QPointF(40, kHoleImageHeight / 2.0), QPointF(kHoleImageWidth - 16, kHoleImageHeight / 2.0));
    painter.setBrush(QColor(40, 40, 40));
    painter.drawEllipse(QPointF(28, kHoleImageHeight / 2.0), 8, 8);
    return image;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool WriteButton(const QString& sources, const QString& target)
{
    const QString obj = sources + QStringLiteral("/Basic_Button.obj");
    const QString thumbnail = sources + QStringLiteral("/Basic_Button.png");
    const QImage picture = ButtonThumbnail();
    if (!WriteFile(obj, ButtonObj()) || !picture.save(thumbnail))
        return false;
    ButtonHeadStyle style;
    style.SetName(QStringLiteral("Basic_Button"));
    style.SetObjPath(obj);
    style.SetThumbnailPath(thumbnail);
    style.SetPreviewPixmap(picture);
    QString error;
    if (!style.SaveToFile(target, error)) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(target), qUtf8Printable(error));
        return false;
    }
    return true;
}

bool WriteButtonHole(const QString& sources, const QString& target)
{
    const QString image = sources + QStringLiteral("/ButtonHole01.png");
    const QImage picture = ButtonHoleImage();
    if (!picture.save(image))
        return false;
    ButtonHoleStyle style;
    style.SetName(QStringLiteral("ButtonHole01"));
    style.SetButtonHoleImagePath(image);
    style.SetThumbnailPath(image);
    style.SetPreviewPixmap(picture);
    // The first save gives the style its print of the picture's pixel size;
    // the preset is the buttonhole at its width.
    QString error;
    const QString draft = sources + QStringLiteral("/draft.bth");
    if (!style.SaveToFile(draft, error) || style.GetPrintTexture() == nullptr) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(draft), qUtf8Printable(error));
        return false;
    }
    style.SetWidth(kButtonHoleWidth);
    if (!style.SaveToFile(target, error)) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(target), qUtf8Printable(error));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: make_button_presets <data folder>\n");
        return 2;
    }
    const QString folder = QDir(arguments[1]).filePath(QStringLiteral("Preset/Button"));
    QTemporaryDir sources;
    if (!sources.isValid() || !QDir().mkpath(folder))
        return 1;
    const bool ok = WriteButton(sources.path(), folder + QStringLiteral("/Basic_Button.btn")) &&
                    WriteButtonHole(sources.path(), folder + QStringLiteral("/ButtonHole01.bth"));
    return ok ? 0 : 1;
}
