/*
 * Gives callers a plain, rewound C stream for a file that may be gzip-compressed.
 * OpenFileMaybeGzipped reads the first two bytes, then either rewinds the file it has or closes it
 * and lets InflateGzipToFile unpack the path into a temporary copy.
 */
#include "Source/Common/GzipFile.h"

#include <QFile>

#include <zlib.h>

namespace Quilvane {

namespace {

constexpr int kGzipPieceBytes = 16384;

FILE* OpenStream(const QString& path, const char* mode)
{
    if (path.isEmpty())
        return nullptr;
    return std::fopen(QFile::encodeName(path).constData(), mode);
}

} // namespace

bool IsGzipMagic(const char magic[2])
{
    // Where plain char is signed, the byte 8B reads as -117 and would never equal 0x8B; the cast
    // makes it 139.
    return static_cast<unsigned char>(magic[0]) == 0x1F && static_cast<unsigned char>(magic[1]) == 0x8B;
}

FILE* InflateGzipToFile(const QString& path, const QString& tempPath, int64_t maxBytes)
{
    if (path.isEmpty() || tempPath.isEmpty())
        return nullptr;
    gzFile reader = gzopen(QFile::encodeName(path).constData(), "rb");
    if (reader == nullptr)
        return nullptr;
    FILE* copy = OpenStream(tempPath, "wb+");
    if (copy == nullptr) {
        gzclose(reader);
        QFile::remove(tempPath);
        return nullptr;
    }

    bool ok = true;
    int64_t total = 0;
    char buffer[kGzipPieceBytes];
    for (;;) {
        const int count = gzread(reader, buffer, kGzipPieceBytes);
        if (count < 0) {
            ok = false;
            break;
        }
        if (count == 0)
            break;
        total += count;
        // Tested before the write, so the copy never passes maxBytes: with a limit of 20000, a
        // second full piece makes 32768 and the loop ends with 16384 bytes written.
        if (total > maxBytes) {
            ok = false;
            break;
        }
        if (std::fwrite(buffer, 1, static_cast<size_t>(count), copy) != static_cast<size_t>(count)) {
            ok = false;
            break;
        }
    }
    // A stream cut short only shows in the close: zlib reports it as a buffer
    // error there, while the reads above just end.
    if (gzclose(reader) != Z_OK)
        ok = false;
    // The last bytes may still sit in the stream's buffer, so a full disk can first show here.
    if (ok && std::fflush(copy) != 0)
        ok = false;
    if (!ok) {
        std::fclose(copy);
        QFile::remove(tempPath);
        return nullptr;
    }
    std::rewind(copy);
    return copy;
}

FILE* OpenFileMaybeGzipped(const QString& path, const QString& tempPath, bool& wasGzip, int64_t maxBytes)
{
    wasGzip = false;
    FILE* file = OpenStream(path, "rb");
    if (file == nullptr)
        return nullptr;
    char magic[2] = {0, 0};
    const size_t got = std::fread(magic, 1, 2, file);
    // A file of fewer than two bytes keeps a zero in magic, fails the test and is returned as it
    // is.
    if (got < 2)
        magic[1] = 0;
    if (got < 1)
        magic[0] = 0;
    if (IsGzipMagic(magic)) {
        wasGzip = true;
        std::fclose(file);
        return InflateGzipToFile(path, tempPath, maxBytes);
    }
    std::rewind(file);
    return file;
}

} // namespace Quilvane
