// Reads arbitrary bytes as a zipper slider and as a puller package: container
// check, content copy, extraction and the image and mesh search. A package
// that reads must name its image and mesh entries by file name alone, and no
// read may leave files in this process's work area; nothing may crash or
// assert.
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

int EntryCount(const QString& folder)
{
    return static_cast<int>(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

bool IsFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String("..");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QString path = QuilvanixFuzz::RunFolder(true).filePath(QStringLiteral("input.zsd"));
    QuilvanixFuzz::WriteWholeFile(path, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const QString work = GetProcessDataFolder(false);
    for (bool isSlider : {true, false}) {
        const int before = EntryCount(work);
        ZipperSliderInfo info(path, isSlider);
        if (info.IsValid())
            Check(IsFileName(info.GetImageEntry()) && IsFileName(info.GetObjEntry()));
        else
            Check(info.GetThumbnail().isNull() && info.GetObjEntry().isEmpty());
        Check(EntryCount(work) == before);
    }
    // Kept extractions and reports would pile up over a long run.
    QDir(work).removeRecursively();
    QDir(QuilvanixFuzz::RunFolder(true).filePath(QStringLiteral("data"))).removeRecursively();
    return 0;
}
