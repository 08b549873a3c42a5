/*
 * Lists the entry names of the zip archive a container holds, by copying its content to a
 * temporary file that minizip can open by path.
 */
#include "tests/support/PresetPackages.h"

#include <QTemporaryDir>

#include <minizip/unzip.h>

namespace QuilvanixTest {

// An unreadable container and an archive without entries both give an empty list.
QStringList ContainerEntryNames(const QString& containerPath, int type)
{
    Quilvane::KqFile container(containerPath, Quilvane::KQFILE_USING_FILEPATH, type, QStringLiteral("r"), false);
    QByteArray content;
    if (!container.IsHeaderValid() || !container.ReadContent(content))
        return {};
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("content.zip"));
    if (!WriteBytesTo(zipPath, content))
        return {};
    QStringList names;
    unzFile zip = unzOpen64(QFile::encodeName(zipPath).constData());
    for (int status = unzGoToFirstFile(zip); zip != nullptr && status == UNZ_OK; status = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) == UNZ_OK)
            names << QString::fromUtf8(name);
    }
    if (zip != nullptr)
        unzClose(zip);
    // Sorted, so that a comparison doesn't depend on the archive's entry order.
    names.sort();
    return names;
}

} // namespace QuilvanixTest
