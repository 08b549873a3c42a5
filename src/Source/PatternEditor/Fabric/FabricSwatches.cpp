// The fabric's swatches, and web-cam snapshots that become its front texture.

#include <memory>

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include "Source/Common/PathUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

namespace {

// The web-cam's current frame; null without a web-cam stream.
Image* WebcamImage()
{
    const Texture* webcam = Library::GetInstance()->GetWebcamTexture();
    return webcam != nullptr ? webcam->GetImage() : nullptr;
}

// Snapshots live in a folder of this session's own, never in a shared
// folder where another program could have put a file under the name.
QString SnapshotFolder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder || !folder->isValid())
        folder = std::make_unique<QTemporaryDir>();
    return folder->isValid() ? folder->path() : QString();
}

// name_<n>.PNG with n the first number no file of the folder carries.
QString NextFreeSnapshotPath(const QString& folder, const QString& name)
{
    for (int n = 0;; ++n) {
        const QString path = folder + QStringLiteral("/") + name + QStringLiteral("_%1.PNG").arg(n);
        if (!QFileInfo::exists(path))
            return path;
    }
}

} // namespace

void Fabric::RefreshSwatches()
{
    const int count = ColorwayCount();
    for (int index = 0; index < count; ++index)
        CreateMaterialSwatchPixmap(GetFaceMaterialOfColorway(index, kFaceFront));
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->RefreshFabricItem(this);
}

QImage Fabric::GetPreviewPixmap()
{
    FaceMaterial* front = GetFaceMaterial(kFaceFront);
    if (front == nullptr)
        return QImage();
    if (!front->HasSwatch())
        CreateMaterialSwatchPixmap(front);
    return front->GetSwatchPixmap();
}

bool Fabric::SaveWebcamFrame(const QString& path)
{
    Image* frame = WebcamImage();
    if (frame == nullptr)
        return false;
    if (frame->GetPicture().isNull())
        return true;
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) &&
                         frame->GetPicture().convertToFormat(QImage::Format_RGB888).save(&file, "PNG") && file.commit();
    frame->SetPicture(QImage());
    return written;
}

void Fabric::ApplyWebcamSnapshot()
{
    const Image* frame = WebcamImage();
    if (frame == nullptr)
        return;
    QString name = RemoveFileExtension(GetPathFileName(frame->GetFileName()));
    if (name.isEmpty())
        name = QStringLiteral("Webcam");
    const QString folder = SnapshotFolder();
    if (folder.isEmpty())
        return;
    const QString path = NextFreeSnapshotPath(folder, name);
    Library* library = Library::GetInstance();
    if (SaveWebcamFrame(path) && QFileInfo(path).isFile()) {
        auto* texture = new Texture(path, kTextureBaseColor);
        auto* image = new Image(path);
        library->GetImages().push_back(image);
        texture->SetImage(image);
        library->AppendTexture(texture);
        texture->IncreaseReferCount();
        if (FaceMaterial* front = GetFaceMaterialRaw(kFaceFront)) {
            // The new texture keeps the tile of the one it replaces; without
            // one it is tiled at its image size.
            const Texture* old = front->GetBaseTexture();
            const vec2 size = old != nullptr ? old->GetSize() : texture->GetImageSizeMM();
            texture->SetSize(size.x > 0.0f && size.y > 0.0f ? size : vec2(1.0f, 1.0f));
            front->AddTexture(texture);
        }
        RefreshSwatches();
        texture->DecreaseReferCount();
        library->PurgeUnreferencedTextures();
    }
    UpdatePatternMaterials();
    if (MainFrameBase* mainFrame = library->GetMainFrame())
        mainFrame->RefreshFabricItem(this);
}

} // namespace Quilvane
