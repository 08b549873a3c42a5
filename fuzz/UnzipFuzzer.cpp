// Extracts arbitrary bytes, written to a file, as a zip package into a fresh
// temporary folder that is removed afterwards. Whatever the bytes, nothing
// may be written outside that folder, no link may appear in it, no file may
// grow beyond the limits, the package itself stays as it was, and a failed
// extraction leaves nothing beside it.
#include <cstddef>
#include <cstdint>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "Source/Common/ZipPackage.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

constexpr int64_t kMaxTotalBytes = int64_t(64) << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return 0;
    const QString root = folder.path() + QLatin1Char('/');
    const QString zipPath = root + QStringLiteral("input.zip");
    {
        QFile file(zipPath);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }

    UnzipLimits limits;
    limits.maxEntries = 1000;
    limits.maxTotalBytes = kMaxTotalBytes;
    QStringList extracted;
    QString target;
    QString log;
    const bool ok = UnzipToFolder(zipPath, extracted, target, log, false, limits);
    Check(ok || !log.isEmpty() || extracted.isEmpty());
    if (!target.isEmpty())
        Check(target == root);
    for (const QString& path : extracted)
        Check(path.startsWith(root) && !path.contains(QLatin1String("/../")));

    int64_t total = 0;
    int64_t entries = 0;
    QDirIterator it(folder.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        Check(!info.isSymLink());
        if (info.absoluteFilePath() == zipPath)
            continue;
        ++entries;
        if (info.isFile())
            total += info.size();
    }
    Check(total <= kMaxTotalBytes);
    Check(ok || entries == 0);
    QFile package(zipPath);
    Check(package.open(QIODevice::ReadOnly) &&
          package.readAll() == QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
