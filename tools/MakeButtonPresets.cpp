// Writes the button presets the program ships into the data folder through
// the styles' own package writers: the default button
// (Preset/Button/Basic_Button.btn, a round two-hole button of 15 mm modelled
// here) and the default buttonhole (Preset/Button/ButtonHole01.bth, a
// keyhole slit of 20 mm drawn here).
//
//     make_button_presets <data folder>           writes the files
//     make_button_presets --check <data folder>   exit status 1 when a file differs
//
// The containers and their zip entries carry the time they were written, so
// two packages are the same when they unpack to the same files.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqFile.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/PatternEditor/Stitch/StylePresetPackage.h"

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

// The sources are named relative to the current folder, so that no folder
// of the machine that made them is recorded in the packages.
bool WriteButton(const QString& target)
{
    const QString obj = QStringLiteral("Basic_Button.obj");
    const QString thumbnail = QStringLiteral("Basic_Button.png");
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

bool WriteButtonHole(const QString& target)
{
    const QString image = QStringLiteral("ButtonHole01.png");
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
    const QString draft = QStringLiteral("draft.bth");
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

// The value with every absolute path in it cut to its file name: a texture
// records the folder its picture was made in, which readers never use.
KqVariant WithoutFolders(const KqVariant& value)
{
    KqVariantMap map;
    KqVariantArray items;
    switch (value.Kind()) {
    case KQVARIANT_MAP: {
        value.toMap(map);
        KqVariantMap cut;
        for (const auto& [key, item] : map.GetEntries())
            KqVariantMapInsert(cut, key, WithoutFolders(item));
        return KqVariantFromMap(cut);
    }
    case KQVARIANT_LIST:
    case KQVARIANT_ARRAY:
        if (value.Kind() == KQVARIANT_LIST ? !value.toList(items) : !value.toArray(items))
            return value;
        for (KqVariant& item : items)
            item = WithoutFolders(item);
        return value.Kind() == KQVARIANT_LIST ? KqVariantFromList(items) : KqVariantFromArray(items);
    case KQVARIANT_BYTEARRAY: {
        // The program's texts are byte arrays.
        std::vector<char> bytes;
        if (!value.toByteArray(bytes) || bytes.empty() || bytes.front() != '/')
            return value;
        const std::string name(std::find(bytes.rbegin(), bytes.rend(), '/').base(), bytes.end());
        return KqVariantFromByteArray(name.data(), name.size());
    }
    default: return value;
    }
}

// A record's bytes with its folders cut; the bytes as they are when they are
// no value map.
QByteArray ComparableRecord(const QString& path, const QByteArray& bytes)
{
    KqVariantMap map;
    if (!KqVariantMapLoadFile(map, path))
        return bytes;
    KqVariantMap cut;
    if (!WithoutFolders(KqVariantFromMap(map)).toMap(cut))
        return bytes;
    QTemporaryDir folder;
    const QString cutPath = folder.filePath(QStringLiteral("record"));
    QFile file(cutPath);
    return KqVariantMapSaveFile(cut, cutPath) && file.open(QIODevice::ReadOnly) ? file.readAll() : bytes;
}

// The files a package unpacks to, by name (records with their folders cut);
// empty when it does not unpack.
std::map<QString, QByteArray> Unpacked(const QString& path, int kind)
{
    std::map<QString, QByteArray> files;
    if (!QFileInfo(path).isFile())
        return files;
    StylePresetPackage package;
    QString item;
    QString log;
    if (package.Open(path, kind, item, log) != StylePresetPackage::OpenResult::Unpacked)
        return files;
    for (const QString& extracted : package.Extracted()) {
        QFile file(extracted);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QString name = QFileInfo(extracted).fileName();
        const QByteArray bytes = file.readAll();
        files[name] = name.endsWith(QLatin1String(".bnd")) ? ComparableRecord(extracted, bytes) : bytes;
    }
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const bool check = arguments.size() == 3 && arguments[1] == QLatin1String("--check");
    if (arguments.size() != 2 && !check) {
        std::fprintf(stderr, "usage: make_button_presets [--check] <data folder>\n");
        return 2;
    }
    const QString folder = QDir(arguments.last()).absoluteFilePath(QStringLiteral("Preset/Button"));
    QTemporaryDir sources;
    if (!sources.isValid() || !QDir::setCurrent(sources.path()))
        return 1;
    struct Preset {
        const char* name;
        int kind;
        bool (*write)(const QString&);
    };
    const Preset presets[] = {
        {"Basic_Button.btn", KqFileTypeButton, &WriteButton},
        {"ButtonHole01.bth", KqFileTypeButtonHole, &WriteButtonHole},
    };
    int status = 0;
    for (const Preset& preset : presets) {
        const QString made = sources.filePath(QLatin1String(preset.name));
        const std::map<QString, QByteArray> files =
            preset.write(made) ? Unpacked(made, preset.kind) : std::map<QString, QByteArray>();
        if (files.empty()) {
            std::fprintf(stderr, "%s could not be made\n", preset.name);
            return 1;
        }
        const QString shipped = folder + QLatin1Char('/') + QLatin1String(preset.name);
        // A package that unpacks to the same files stays as it is.
        if (Unpacked(shipped, preset.kind) == files)
            continue;
        if (check) {
            std::fprintf(stderr, "%s is not what make_button_presets writes; run it and commit the file\n",
                         qUtf8Printable(shipped));
            status = 1;
        } else if (!QDir().mkpath(folder) || (QFileInfo::exists(shipped) && !QFile::remove(shipped)) ||
                   !QFile::copy(made, shipped)) {
            std::fprintf(stderr, "%s not written\n", qUtf8Printable(shipped));
            status = 1;
        }
    }
    return status;
}
