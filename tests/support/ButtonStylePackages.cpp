/*
 * Makes the input for package readers out of generated data. The package functions first put the
 * pictures (and for a head the model) into the folder, then point a style at them and save it, and
 * a failed step ends in an empty path. Old records go through a temporary file, since the legacy
 * writer takes a FILE pointer, and are finished in memory.
 */
#include "support/ButtonStylePackages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QImage>

#include "Source/Common/FileUtility.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short or failed write returns another count than the size, so it is reported as a failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QImage Picture(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// One material of the older text form, red-brown, without textures.
const QByteArray kLegacyMaterialText =
    "Material: 0.1 0.1 0.1 1.0 0.0 0.0 0.0 1.0 0.6 0.3 0.2 1.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 "
    "0.0 0.0 0.0 0.0 0.0 0.0 0.0 2.0 0.0 1 0 0.0 0.0 0.0 0.5 0\nTextureCount: 0\n";

} // namespace

QByteArray DiscObj(float radius, float height, int segments)
{
    const double pi = 3.14159265358979323846;
    QByteArray text;
    for (int level = 0; level < 2; ++level) {
        const float y = level == 0 ? 0.0f : height;
        text += "v 0 " + QByteArray::number(y) + " 0\n";
        for (int i = 0; i < segments; ++i) {
            const double angle = 2.0 * pi * i / segments;
            // Fixed notation keeps rounding residue near the axes, such as the cosine of a quarter
            // turn, from being printed with an exponent.
            text += "v " + QByteArray::number(radius * std::cos(angle), 'f', 6) + ' ' + QByteArray::number(y) + ' ' +
                    QByteArray::number(radius * std::sin(angle), 'f', 6) + '\n';
        }
    }
    // OBJ counts vertices from 1. With 16 segments the bottom centre is 1 and its ring 2 to 17,
    // the top centre is 18 and its ring 19 to 34.
    const int top = segments + 2;
    for (int i = 0; i < segments; ++i) {
        const int a = 2 + i;
        // The remainder closes the ring: for i = 15 of 16 the next vertex is 2 again.
        const int b = 2 + (i + 1) % segments;
        const int c = top + 1 + i;
        const int d = top + 1 + (i + 1) % segments;
        // The corner order turns the faces outward: the bottom fan faces -Y, and the top fan swaps
        // its ring corners to face +Y.
        text += "f 1 " + QByteArray::number(a) + ' ' + QByteArray::number(b) + '\n';
        text += "f " + QByteArray::number(top) + ' ' + QByteArray::number(d) + ' ' + QByteArray::number(c) + '\n';
        text += "f " + QByteArray::number(a) + ' ' + QByteArray::number(c) + ' ' + QByteArray::number(d) + '\n';
        text += "f " + QByteArray::number(a) + ' ' + QByteArray::number(d) + ' ' + QByteArray::number(b) + '\n';
    }
    return text;
}

QString WriteHeadPackage(const QString& folder, const QString& name)
{
    const QString obj = QDir(folder).filePath(name + QStringLiteral("-model.obj"));
    const QString png = QDir(folder).filePath(name + QStringLiteral("-thumb.png"));
    const QImage thumbnail = Picture(8, 8, qRgb(20, 90, 200));
    if (!WriteBytes(obj, DiscObj(7.5f, 3.0f)) || !thumbnail.save(png))
        return QString();
    ButtonHeadStyle style;
    style.SetName(name);
    style.SetButtonType(3);
    style.SetObjPath(obj);
    style.SetThumbnailPath(png);
    style.SetPreviewPixmap(thumbnail);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".btn"));
    QString error;
    return style.SaveToFile(path, error) ? path : QString();
}

QString WriteHolePackage(const QString& folder, const QString& name)
{
    const QString png = QDir(folder).filePath(name + QStringLiteral("-hole.png"));
    if (!Picture(40, 10, qRgb(30, 30, 30)).save(png))
        return QString();
    ButtonHoleStyle style;
    style.SetName(name);
    style.SetButtonHoleImagePath(png);
    QString error;
    const QString draft = QDir(folder).filePath(name + QStringLiteral("-draft.bth"));
    // The draft save has to leave the style with a print texture before the width is set. The
    // draft stays in the folder beside the final package.
    if (!style.SaveToFile(draft, error) || style.GetPrintTexture() == nullptr)
        return QString();
    style.SetWidth(20.0f);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".bth"));
    return style.SaveToFile(path, error) ? path : QString();
}

QByteArray LegacyRecord(uint32_t version, bool hole, const LegacyButtonStyleFields& fields, bool withPlanarSize,
                        bool withMaterial)
{
    FILE* file = std::tmpfile();
    if (file == nullptr)
        return QByteArray();
    // The writer lays the planar size out by the version; the layouts of the
    // override tests need it by the project's.
    const uint32_t layoutVersion = withPlanarSize ? std::max<uint32_t>(version, 2) : std::min<uint32_t>(version, 1);
    // With the planar size, version 0 is laid out as 2 and 5 stays 5; without it, 5 is laid out as
    // 1 and 0 stays 0.
    bool written = ButtonStylePackage::WriteLegacyFields(file, hole, layoutVersion, fields);
    QByteArray bytes;
    if (written) {
        // The position after writing is the record's length. The rewind is also needed because a
        // stream must be repositioned between writing and reading.
        const long size = std::ftell(file);
        bytes.resize(size);
        std::rewind(file);
        written = std::fread(bytes.data(), 1, size_t(size), file) == size_t(size);
    }
    std::fclose(file);
    if (!written)
        return QByteArray();
    // The version the record claims, whatever the layout.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((version >> (8 * i)) & 0xFF);
    // The claimed version chooses the fabric part, not the layout version, so a 5 laid out as 1
    // still ends in four zero bytes.
    if (withMaterial) {
        if (version < 4)
            bytes += kLegacyMaterialText;
        else
            bytes += QByteArray(4, '\0');
    }
    return bytes;
}

} // namespace QuilvanixTest
