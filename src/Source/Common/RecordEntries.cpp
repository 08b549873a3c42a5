/*
 * Collects the record entries of a zip archive and parses record bytes into a value map. Entries
 * are gathered in a local buffer and reach the caller's bytes after the whole archive has been
 * read without an error, so a failure part way adds nothing. What is appended can hold several
 * records in a row, while ParseRecordBytes hands all its bytes to a single parse.
 */
#include "Source/Common/RecordEntries.h"

#include <cstdint>

#include <QFile>

#include <minizip/unzip.h>

namespace Quilvane {

namespace {

bool IsRecordEntry(const QByteArray& name)
{
    const QByteArray lower = name.toLower();
    return lower.endsWith(".pac") || lower.endsWith(".blo");
}

// The caller must make sure that four bytes exist from the given position.
uint32_t LittleEndianWord(const QByteArray& bytes, qsizetype at)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData()) + at;
    return uint32_t(data[0]) | (uint32_t(data[1]) << 8) | (uint32_t(data[2]) << 16) | (uint32_t(data[3]) << 24);
}

} // namespace

void ReadRecordEntriesFromZip(const QString& path, QByteArray& bytes)
{
    unzFile archive = unzOpen64(QFile::encodeName(path).constData());
    if (archive == nullptr)
        return;
    QByteArray read;
    bool whole = true;
    for (int at = unzGoToFirstFile(archive); at == UNZ_OK && whole; at = unzGoToNextFile(archive)) {
        unz_file_info64 info{};
        // The buffer is zeroed and its last byte withheld from the reader, so even a name that
        // fills it stays terminated.
        char name[1024] = {};
        if (unzGetCurrentFileInfo64(archive, &info, name, sizeof(name) - 1, nullptr, 0, nullptr, 0) != UNZ_OK) {
            whole = false;
            break;
        }
        if (!IsRecordEntry(QByteArray(name)))
            continue;
        if (unzOpenCurrentFile(archive) != UNZ_OK) {
            whole = false;
            break;
        }
        char buffer[1 << 16];
        int got = 0;
        // The stored size is not trusted: reading stops at the cap.
        while ((got = unzReadCurrentFile(archive, buffer, sizeof(buffer))) > 0) {
            // The sum runs over all entries read so far, so many small entries reach the cap just
            // as one large one does. The -1 then marks the archive as failed after the close.
            if (read.size() + got > kMaxRecordEntryBytes) {
                got = -1;
                break;
            }
            read.append(buffer, got);
        }
        // A bad checksum shows at the close.
        if (unzCloseCurrentFile(archive) != UNZ_OK || got != 0)
            whole = false;
    }
    unzClose(archive);
    if (whole)
        bytes.append(read);
}

bool ParseRecordBytes(const QByteArray& bytes, KqVariantMap& map)
{
    if (bytes.size() < 8)
        return false;
    if (LittleEndianWord(bytes, 0) < 1000 || LittleEndianWord(bytes, 4) == 3)
        return false;
    return KqVariantMapFromBytes(map, reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

} // namespace Quilvane
