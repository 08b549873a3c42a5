#include "Source/Common/SidecarThumbnail.h"

#include <QDebug>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include "Source/Common/AtomicSaveFile.h"
#include "Source/Common/BaseLog.h"

namespace Quilvane {

namespace {

const char kMarkValue[] = "thumbnail";

} // namespace

const char* SidecarThumbnail::MarkKey()
{
    return "QuilvanixThumbnail";
}

bool SidecarThumbnail::IsProgramThumbnail(const QString& path)
{
    QImageReader reader(path, "png");
    return reader.canRead() && reader.text(QString::fromLatin1(MarkKey())) == QLatin1String(kMarkValue);
}

SidecarThumbnail::Result SidecarThumbnail::Write(const QImage& image, const QString& path, QString* error)
{
    const QFileInfo existing(path);
    if ((existing.exists() || existing.isSymLink()) && !IsProgramThumbnail(path)) {
        qCInfo(lcBase).noquote() << "Thumbnail not written: the file" << path
                                 << "is not one of this program's thumbnails";
        return Result::KeptUsersFile;
    }
    if (image.isNull()) {
        if (error != nullptr)
            *error = QStringLiteral("%1: no image").arg(path);
        return Result::Failed;
    }
    AtomicSaveFile file(path);
    if (!file.open()) {
        if (error != nullptr)
            *error = file.errorString();
        return Result::Failed;
    }
    QImageWriter writer(file.device(), "png");
    writer.setText(QString::fromLatin1(MarkKey()), QString::fromLatin1(kMarkValue));
    if (!writer.write(image)) {
        if (error != nullptr)
            *error = QStringLiteral("%1: %2").arg(path, writer.errorString());
        file.cancelWriting();
        return Result::Failed;
    }
    if (!file.commit()) {
        if (error != nullptr)
            *error = file.errorString();
        return Result::Failed;
    }
    return Result::Written;
}

} // namespace Quilvane
