// Reads arbitrary bytes as a file that may be gzip-compressed: opened as
// bytes or inflated (OpenFileMaybeGzipped, InflateGzipToFile), and sorted and
// unpacked as a package (UnpackPackageFile). Nothing may crash, hang or
// assert. The two inflating readers give the same bytes, no more than the
// cap; a plain file opens as its own bytes; a refused file leaves no copy,
// no work folder and no extracted path behind.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QStringList>

#include "Source/Common/GzipFile.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Common/ZipPackage.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

// Small enough that a short stream can pass it.
constexpr int64_t kCap = int64_t(1) << 20;

// The rest of the stream from where it stands; the stream is closed.
QByteArray Drain(FILE* stream)
{
    QByteArray bytes;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof(buffer), stream)) > 0)
        bytes.append(buffer, static_cast<qsizetype>(got));
    Check(std::ferror(stream) == 0);
    std::fclose(stream);
    return bytes;
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QTemporaryDir& run = QuilvanixFuzz::RunFolder(true);
    const QString input = run.filePath(QStringLiteral("input.gz"));
    const QString copyPath = run.filePath(QStringLiteral("copy"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(input);
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Check(file.write(bytes) == bytes.size());
    }
    const bool gzip = size >= 2 && IsGzipMagic(reinterpret_cast<const char*>(data));

    bool wasGzip = true;
    FILE* opened = OpenFileMaybeGzipped(input, copyPath, wasGzip, kCap);
    Check(wasGzip == gzip);
    QByteArray openedBytes;
    const bool openedOk = opened != nullptr;
    if (opened != nullptr) {
        openedBytes = Drain(opened);
        Check(gzip || openedBytes == bytes);
        Check(openedBytes.size() <= kCap);
    }
    Check(!gzip || openedOk == QFile::exists(copyPath));
    QFile::remove(copyPath);

    FILE* inflated = InflateGzipToFile(input, copyPath, kCap);
    if (inflated == nullptr) {
        Check(!QFile::exists(copyPath));
        Check(!gzip || !openedOk);
    } else {
        const QByteArray inflatedBytes = Drain(inflated);
        Check(!gzip || (openedOk && inflatedBytes == openedBytes));
    }
    QFile::remove(copyPath);

    // The package reader, into a work folder of its own.
    const QString processFolder = GetProcessDataFolder(true);
    const QStringList before = Entries(processFolder);
    int kind = -1;
    QStringList extracted{QStringLiteral("kept")};
    QString folder;
    if (!UnpackPackageFile(input, copyPath, kind, extracted, folder, true)) {
        Check(extracted == QStringList{QStringLiteral("kept")});
        Check(!QFile::exists(copyPath));
        Check(Entries(processFolder) == before);
    } else if (kind == kPackageGzip) {
        QFile copy(copyPath);
        Check(copy.open(QIODevice::ReadOnly));
        const QByteArray unpacked = copy.readAll();
        Check(unpacked.size() > kCap || (openedOk && unpacked == openedBytes));
    } else if (kind == kPackagePlain) {
        Check(!gzip && extracted == QStringList{QStringLiteral("kept")});
    }
    QFile::remove(copyPath);
    if (!folder.isEmpty())
        RemoveWorkFolder(folder);
    for (const QString& entry : Entries(processFolder)) {
        if (!before.contains(entry))
            QDir(processFolder + entry).removeRecursively();
    }
    return 0;
}
