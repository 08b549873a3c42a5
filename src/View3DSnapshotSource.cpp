#include "View3DSnapshotSource.h"

#include <QDebug>
#include <QFileInfo>

#include "GuiLog.h"
#include "QtView3D.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/SidecarThumbnail.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/RenderState3D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"

namespace Quilvane {

namespace {

// The kind's own camera choice of the thumbnail scene.
constexpr int kOwnCameraChoice = 6;

// The camera presets of the front, left and back previews.
constexpr int kFrontPreset = 0;
constexpr int kLeftPreset = 5;
constexpr int kBackPreset = 1;

// One picture of size x size: the display state is captured before the
// scene is arranged for it and put back after, and the camera keeps its
// viewport.
template <class Arrange>
QImage RenderSquare(QtView3D& view, MainFrameBase& frame, int size, Arrange arrange)
{
    RenderState3D state;
    frame.CaptureViewDisplayState(state);
    Camera* camera = view.GetCurrentCamera();
    const int viewport[4] = {
        camera != nullptr ? camera->GetViewportX() : 0, camera != nullptr ? camera->GetViewportY() : 0,
        camera != nullptr ? camera->GetViewportWidth() : 0, camera != nullptr ? camera->GetViewportHeight() : 0};
    // The fits of the arranged scene take the picture's aspect.
    if (camera != nullptr)
        camera->SetViewportSize(0, 0, size, size);
    arrange();
    QImage image;
    if (view.RenderToImage(image, size, size) == 0)
        image = QImage();
    frame.RestoreViewDisplayState(state);
    if (camera != nullptr)
        camera->SetViewportSize(viewport[0], viewport[1], viewport[2], viewport[3]);
    return image;
}

} // namespace

QtView3D* View3DSnapshotSource::FindView()
{
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    return frame != nullptr ? dynamic_cast<QtView3D*>(frame->Get3DView()) : nullptr;
}

QImage View3DSnapshotSource::RenderThumbnail(int fileKind, int size, int fitMode)
{
    QtView3D* view = FindView();
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    if (view == nullptr || frame == nullptr || size <= 0)
        return QImage();
    return RenderSquare(*view, *frame, size,
                        [&] { frame->PrepareThumbnailScene(fileKind, kOwnCameraChoice, fitMode); });
}

void View3DSnapshotSource::RenderPreviews(int fitMode, int hideFlags, QImage& front, QImage& left, QImage& back)
{
    QtView3D* view = FindView();
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    if (view == nullptr || frame == nullptr)
        return;
    const struct {
        int preset;
        QImage* image;
    } previews[] = {{kFrontPreset, &front}, {kLeftPreset, &left}, {kBackPreset, &back}};
    for (const auto& preview : previews)
        *preview.image = RenderSquare(*view, *frame, kPreviewSize,
                                      [&] { frame->SetThumbnailCameraView(preview.preset, fitMode, hideFlags); });
}

QString View3DSnapshotSource::GetSidecarPath(const QString& containerPath)
{
    const QString suffix = QFileInfo(containerPath).suffix().toLower();
    if (suffix != QLatin1String("zprj") && suffix != QLatin1String("vadi") && suffix != QLatin1String("zblc"))
        return QString();
    return ReplaceFileExtension(containerPath, QStringLiteral("png"));
}

bool View3DSnapshotSource::WriteSidecarThumbnail(const QString& containerPath, int fileKind, int size, int fitMode)
{
    const QString path = GetSidecarPath(containerPath);
    if (path.isEmpty() || size < 1 || size > kMaximumSidecarSize)
        return false;
    // A picture of that name that is not ours stays, and none is rendered.
    if (QFileInfo::exists(path) && !SidecarThumbnail::IsProgramThumbnail(path))
        return SidecarThumbnail::Write(QImage(), path) == SidecarThumbnail::Result::KeptUsersFile;
    const QImage image = RenderThumbnail(fileKind, size, fitMode);
    // Written through a temporary file, so a failed save leaves an older
    // sidecar as it was.
    QString error;
    if (SidecarThumbnail::Write(image, path, &error) == SidecarThumbnail::Result::Failed) {
        qCWarning(lcGui).noquote() << "Thumbnail not written:" << error;
        return false;
    }
    return true;
}

void InstallView3DSnapshotSource()
{
    static View3DSnapshotSource source;
    SetKqFileSnapshotSource(&source);
}

} // namespace Quilvane
