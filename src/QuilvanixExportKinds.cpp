// The writers of the kinds that make pictures and companion files rather
// than a model file: captures of the 3D window, and the project or garment
// saved with its metadata images.
#include "Quilvanix.h"
#include "Source/Common/MultiviewSnapshotRules.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSettings>

#include "FileType.h"
#include "KqWidget/KqMainDockWidget.h"
#include "QtView3D.h"
#include "SaveDispatcher.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Common/ZipPackage.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

// A stored image count from an older or edited settings file is kept to
// what a capture series can hold.
constexpr int kMaximumMetaDataImages = 360;

bool WritePng(const QImage& image, const QString& path)
{
    return MultiviewSnapshotRules::WriteImage(image, path, "PNG", nullptr);
}

} // namespace

void Quilvanix::RegisterExportKindWriters()
{
    SaveDispatcher* dispatcher = saveDispatcher.get();
    // Every capture asks its size and background in the snapshot dialog,
    // which writes the file on "Save"; the multiview kinds also ask the
    // views, their layout and cameras.
    for (int kind : {FileType::ScreenCapture, FileType::MultiViewCapture, FileType::CapturePng})
        dispatcher->SetWriter(kind, [this](int kind, const QString& path, const SaveRequest&) {
            return OpenMultiviewDialog(kind, path);
        });
    const auto withMetaData = [this](int kind, const QString& path, const SaveRequest&) {
        return SaveWithMetaData(kind, path);
    };
    for (int kind : {FileType::ProjectWithMetaData, FileType::GarmentWithMetaData})
        dispatcher->SetWriter(kind, withMetaData);
    // The program has no turntable web page writer (Html), surface texture
    // writers (GarmentTextures) or bill of materials exporter (Bom): those
    // kinds keep no writer, and the dispatcher says they are not available.
}

QImage Quilvanix::Render3DCapture(int width, int height)
{
    QtView3D* view = view3DWidget != nullptr ? view3DWidget->GetScene() : nullptr;
    QImage image;
    if (view == nullptr)
        return image;
    // A drop while the view draws into the image would change the scene
    // under the capture; the lists and views take none until it is done.
    Library* library = Library::GetInstance();
    const bool dropEnabled = library->IsDropEnabled();
    library->SetDropEnabled(false);
    const int made = width > 0 && height > 0 ? view->RenderToImage(image, width, height) : view->RenderToImage(image);
    library->SetDropEnabled(dropEnabled);
    return made != 0 ? image : QImage();
}

bool Quilvanix::Is3DWindowShown() const
{
    if (view3DWidget == nullptr)
        return false;
    // The dock the user closed, not a window that is not on screen yet.
    return garmentWindowDock == nullptr || !garmentWindowDock->isHidden();
}

bool Quilvanix::SaveWithMetaData(int kind, const QString& path)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("saveMetaData/dialog_Setting"));
    const bool showAgain = settings.value(QStringLiteral("showAgain"), false).toBool();
    int imageCount = ReadSettingIntOr(settings, QStringLiteral("ImageNumber"), 1);
    const bool zip = !settings.value(QStringLiteral("SaveType"), false).toBool();
    if (!showAgain) {
        // No metadata options dialog ("Save Garment with Metadata") asks for
        // the image count and the zip choice: the stored options serve.
    }
    imageCount = std::clamp(imageCount, 1, kMaximumMetaDataImages);

    const QString folder = GetFileDirectory(path);
    const QString document = ReplacePngWithDocument(kind, path);
    bool saved = false;
    if (kind == FileType::ProjectWithMetaData) {
        saved = SaveProject(document, folder, true, true, false, true);
    } else {
        // The program has no modular design whose active pattern-block group
        // the garment save would clear.
        saved = SaveGarment(document, kind, false);
        if (saved) {
            if (FileRecord* record = Library::GetInstance()->GetFileRecord(Library::kGarmentFileRecord))
                record->SetFromPath(document);
            SetSettingValue(QStringLiteral("Path"), QStringLiteral("CurrentPacFilePath"), folder);
        }
    }
    // A save that failed has told the user; its metadata would describe a
    // file that is not there.
    if (!saved)
        return false;
    QStringList files{document};
    const QString thumbnail = ReplaceFileExtension(document, QStringLiteral("png"));
    if (QFileInfo(thumbnail).isFile())
        files << thumbnail;
    // The document is saved whatever happens to its metadata, and the
    // dispatcher removes the file of a failed save: the metadata reports its
    // own failure.
    SaveMetaData(document, imageCount, kind, zip, files);
    return true;
}

bool Quilvanix::SaveMetaData(const QString& path, int imageCount, int /*kind*/, bool zip, const QStringList& files)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath() + QLatin1Char('/');
    const QString base = info.completeBaseName();
    if (base.isEmpty())
        return false;
    QString imageFolder = folder + base + QStringLiteral("_Image");
    for (int n = 0; QFileInfo::exists(imageFolder); ++n)
        imageFolder = folder + base + QStringLiteral("_Image_") + QString::number(n);
    if (!QDir().mkpath(imageFolder)) {
        ShowMessageBox(tr("Failed to save images."));
        return false;
    }
    // No turntable frame renderer turns the camera between further images:
    // the view is captured once.
    (void)imageCount;
    if (Is3DWindowShown()) {
        const QtView3D* view = view3DWidget->GetScene();
        const QImage image = Render3DCapture(view != nullptr ? view->GetViewportWidth() : 0,
                                             view != nullptr ? view->GetViewportHeight() : 0);
        if (!image.isNull() && !WritePng(image, imageFolder + QLatin1Char('/') + base + QStringLiteral("_0.png"))) {
            ShowMessageBox(tr("Failed to save images."));
            return false;
        }
    }
    if (!zip)
        return true;
    QStringList packed;
    for (const QString& file : files)
        if (QFileInfo(file).isFile())
            packed << file;
    const bool written = WritePackageAtomically(folder + base + QStringLiteral(".zip"), [&](zipFile& archive) {
        return AddFilesOncePerName(archive, packed, {}) && AddFolderToZip(archive, imageFolder, QString(), true);
    });
    if (!written)
        ShowMessageBox(tr("Failed to save the metadata file (ZIP)."));
    return written;
}

} // namespace Quilvane
