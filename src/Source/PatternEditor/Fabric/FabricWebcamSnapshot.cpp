// The texture-snapshot tool: a camera frame becomes the fabric's texture.
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

#include "Source/Common/ErrorReport.h"
#include "Source/Common/FileNameComponent.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

namespace {

// Enough for every snapshot a user takes of one fabric.
constexpr int kMaxSnapshotCounter = 10000;

} // namespace

QString Fabric::TakeWebcamSnapshot(const QString& folder)
{
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    QImage image;
    if (!frame || !frame->CaptureWebcamFrame(image) || image.isNull())
        return QString();
    QString target = folder;
    if (target.isEmpty()) {
        target = GetWorkFolder();
        if (target.isEmpty())
            return QString();
        target += QStringLiteral("Garment/");
    }
    if (!MakePath(target))
        return QString();

    // The fabric's name comes from documents: it is one component of the
    // file name, never a path.
    const QString base = MakeFileNameComponent(GetFabricName());
    QString path;
    for (int n = 1; n < kMaxSnapshotCounter && path.isEmpty(); ++n) {
        const QString candidate = JoinInsideFolder(target, QStringLiteral("%1_%2.png").arg(base).arg(n));
        if (candidate.isEmpty())
            return QString();
        const QFileInfo info(candidate);
        if (!info.exists() && !info.isSymLink())
            path = candidate;
    }
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        WriteErrorLog(QStringLiteral("The camera snapshot could not be written - %1").arg(path),
                      QStringLiteral("E21113"), __FILE__, __LINE__);
        return QString();
    }
    // Listed with the document's textures, which free it once unused.
    auto* texture = new Texture(path, QString());
    Library::GetInstance()->AppendTexture(texture);
    SetFaceBaseTexture(texture, kFaceFront);
    return path;
}

} // namespace Quilvane
