// Reads arbitrary bytes as a zipper slider and as a puller package: container
// check, content copy, extraction and the image and mesh search. A package
// that reads must name an extracted image and mesh inside this process's work
// area; nothing may crash or assert.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Source/Cloth/Trim/ZipperSliderInfo.h"
#include "Source/Common/WorkFolders.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

bool Inside(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && QDir::cleanPath(path).startsWith(QDir::cleanPath(folder) + QLatin1Char('/'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QString path = QuilvanixFuzz::RunFolder(true).filePath(QStringLiteral("input.zsd"));
    QuilvanixFuzz::WriteWholeFile(path, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const QString work = GetProcessDataFolder(false);
    for (bool isSlider : {true, false}) {
        ZipperSliderInfo info(path, isSlider);
        if (info.IsValid()) {
            Check(Inside(info.GetImagePath(), work) && Inside(info.GetObjPath(), work));
            Check(QFileInfo(info.GetObjPath()).isFile());
        } else {
            Check(info.GetThumbnail().isNull() && info.GetObjPath().isEmpty());
        }
    }
    // Kept extractions and reports would pile up over a long run.
    QDir(work).removeRecursively();
    QDir(QuilvanixFuzz::RunFolder(true).filePath(QStringLiteral("data"))).removeRecursively();
    return 0;
}
