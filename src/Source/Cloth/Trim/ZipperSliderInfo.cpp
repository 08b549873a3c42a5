#include "Source/Cloth/Trim/ZipperSliderInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "Source/Common/ErrorReport.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Common/ZipPackage.h"

namespace Quilvane {

namespace {

void ReportUnzipError(const QString& path, const QString& log)
{
    WriteErrorLog(QStringLiteral("Failed to load the Zipper file. Unzip error.") +
                      QStringLiteral(" - %1, log=%2").arg(path, log),
                  QStringLiteral("E12013"), "Source/Cloth/Trim/ZipperSliderInfo", __LINE__);
}

} // namespace

ZipperSliderInfo::ZipperSliderInfo(const QString& path, bool isSlider) : path(path), isSlider(isSlider)
{
    valid = Read();
}

ZipperSliderInfo::~ZipperSliderInfo() = default;

bool ZipperSliderInfo::Read()
{
    thumbnail = QImage();
    imagePath.clear();
    objPath.clear();
    if (!extractedFolder.isEmpty()) {
        RemoveWorkFolder(extractedFolder);
        extractedFolder.clear();
    }

    const int kind = isSlider ? kSliderFileKind : kPullerFileKind;
    QString contentPath;
    bool usedContentCopy = false;
    QString log;
    if (!CreateKqFileChecked(path, KQFILE_USING_FILEPATH, kind, QStringLiteral("r"), contentPath, usedContentCopy,
                             log)) {
        ReportUnzipError(path, log);
        return false;
    }
    QStringList extracted;
    QString folder;
    const bool unzipped = UnzipToFolder(contentPath, extracted, folder, log, true);
    // The content copy has served once extracted (or failed to).
    if (usedContentCopy)
        RemoveWorkFolder(QFileInfo(contentPath).absolutePath());
    if (!unzipped) {
        RemoveWorkFolder(folder);
        ReportUnzipError(path, log);
        return false;
    }

    QString foundImage;
    QString foundObj;
    for (const QString& entry : extracted) {
        const QString suffix = QFileInfo(entry).suffix();
        if (suffix.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
            foundImage = entry;
        else if (suffix.compare(QLatin1String("obj"), Qt::CaseInsensitive) == 0)
            foundObj = entry;
    }
    if (foundImage.isEmpty() || foundObj.isEmpty()) {
        RemoveWorkFolder(folder);
        return false;
    }
    extractedFolder = folder;
    imagePath = foundImage;
    objPath = foundObj;
    QImage image;
    if (image.load(foundImage))
        thumbnail = image;
    return true;
}

} // namespace Quilvane
