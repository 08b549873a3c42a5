/*
 * Builds the slider and puller archives from geometry held as text, and moves archives in and out
 * of container files. Each default archive joins a drawn thumbnail, an OBJ text and the shared
 * material, which ZipOf packs through a temporary folder into bytes. Failure travels as an empty
 * array, which WritePackage refuses, so an archive that could not be built is not saved.
 */
#include "tools/ZipperPresets.h"

#include <utility>
#include <vector>

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <minizip/zip.h>

#include "Source/Cloth/Trim/ZipperSliderFile.h"
#include "Source/Common/KqFile.h"

namespace Quilvane {

namespace {

using Entries = std::vector<std::pair<QByteArray, QByteArray>>;

// Units of the OBJ files: read at size × 0.1, one unit is 9 mm on a "#3"
// slider. The body is 1 wide, 1.4 long and 0.5 thick; the hinge marker sits
// on its top face near the front.
const char* const kSliderObj = "# zipper slider body\n"
                               "mtllib Slider_01.mtl\n"
                               "v -0.5 -0.7 0\nv 0.5 -0.7 0\nv 0.5 0.7 0\nv -0.5 0.7 0\n"
                               "v -0.5 -0.7 0.5\nv 0.5 -0.7 0.5\nv 0.5 0.7 0.5\nv -0.5 0.7 0.5\n"
                               "v -0.05 -0.45 0.5\nv 0.05 -0.45 0.5\nv 0.05 -0.35 0.5\nv -0.05 -0.35 0.5\n"
                               "g body\nusemtl metal\n"
                               "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n"
                               "g PULLER_POSITION\nf 9 10 11 12\n";

// The tab hangs from its hinge at the origin along −y, 0.8 wide, 2.4 long.
const char* const kPullerObj = "# zipper puller tab\n"
                               "mtllib Puller_01.mtl\n"
                               "v -0.4 0 0\nv 0.4 0 0\nv 0.4 -2.4 0\nv -0.4 -2.4 0\n"
                               "v -0.4 0 0.08\nv 0.4 0 0.08\nv 0.4 -2.4 0.08\nv -0.4 -2.4 0.08\n"
                               "g tab\nusemtl metal\n"
                               "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";

// Both OBJ texts select this material by name through usemtl, so a new name must be changed in all
// three.
const char* const kMetalMtl = "newmtl metal\nKa 0.2 0.2 0.2\nKd 0.75 0.75 0.78\nKs 0.9 0.9 0.9\nNs 51\n";

// The preset list's picture: the part's outline in metal grey.
QByteArray Thumbnail(bool slider)
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(90, 90, 96));
    painter.setBrush(QColor(190, 190, 198));
    if (slider)
        painter.drawRect(20, 10, 24, 34);
    else
        painter.drawRect(26, 6, 12, 52);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Stored entries stamped 2020-01-01 00:00.
QByteArray ZipOf(const Entries& entries)
{
    // Declared before the QFile below and so destroyed after it: the file is closed before the
    // folder and the package in it are deleted.
    QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString path = folder.filePath(QStringLiteral("package.zip"));
    zipFile archive = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (archive == nullptr)
        return {};
    bool written = true;
    for (const auto& [name, data] : entries) {
        // Zeroing the struct leaves its packed DOS date empty, which makes minizip take the date
        // from tmz_date, where months count from 0.
        zip_fileinfo info{};
        info.tmz_date.tm_year = 2020;
        info.tmz_date.tm_mon = 0;
        info.tmz_date.tm_mday = 1;
        // After one failure the && chain skips the remaining steps for this entry and all later
        // ones.
        written = written &&
                  zipOpenNewFileInZip64(archive, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_BEST_COMPRESSION, 0) == ZIP_OK &&
                  zipWriteInFileInZip(archive, data.constData(), static_cast<unsigned>(data.size())) == ZIP_OK &&
                  zipCloseFileInZip(archive) == ZIP_OK;
    }
    // zipClose stands first so that it runs even after a failed entry and releases the archive. It
    // also writes the central directory, so the file can be read only afterwards.
    written = zipClose(archive, nullptr) == ZIP_OK && written;
    QFile file(path);
    if (!written || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

QByteArray DefaultSliderArchive()
{
    // The .mtl entry's name must match the mtllib line inside the OBJ text, and the same holds for
    // the puller.
    return ZipOf({{"Slider_01.png", Thumbnail(true)}, {"Slider_01.obj", kSliderObj}, {"Slider_01.mtl", kMetalMtl}});
}

QByteArray DefaultPullerArchive()
{
    return ZipOf({{"Puller_01.png", Thumbnail(false)}, {"Puller_01.obj", kPullerObj}, {"Puller_01.mtl", kMetalMtl}});
}

QByteArray ReadPackageArchive(const QString& path, int kind)
{
    KqFile container(path, KQFILE_USING_FILEPATH, kind, QStringLiteral("r"), false);
    QByteArray content;
    // The header is checked before the content is asked for. A caller cannot tell a failure from
    // content that is itself empty.
    if (!container.IsHeaderValid() || !container.GetContent(content))
        return {};
    return content;
}

bool WritePackage(const QString& path, int kind, const QByteArray& archive)
{
    KqFile container(path, KQFILE_USING_FILEPATH, kind);
    // Evaluation stops at the first failure, so an empty archive reaches neither SetContent nor
    // SaveFile.
    return !archive.isEmpty() && container.SetContent(archive) && container.SaveFile();
}

} // namespace Quilvane
