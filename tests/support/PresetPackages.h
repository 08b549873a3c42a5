#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqFile.h"
#include "tests/support/ValueMapBytes.h"
#include "tests/support/ZipBuilder.h"

// Stitch and style preset files made byte by byte for the preset readers'
// tests: an archive of named entries, bare or inside a container of a type.

namespace QuilvanixTest {

inline QByteArray PngBytes(int size = 4)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(qRgba(200, 40, 40, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QByteArray U32(uint32_t value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

inline QByteArray ArchiveOf(const std::vector<std::pair<QByteArray, QByteArray>>& entries)
{
    std::vector<ZipEntry> zip;
    for (const auto& [name, data] : entries)
        zip.push_back(MakeZipEntry(name, data));
    return BuildZip(zip);
}

inline bool WriteBytesTo(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The archive as the content of a container of the type.
inline bool WriteContainer(const QString& path, int type, const QByteArray& archive)
{
    Quilvane::KqFile container(path, Quilvane::KQFILE_USING_FILEPATH, type);
    return container.SetContent(archive) && container.SaveFile();
}

} // namespace QuilvanixTest
