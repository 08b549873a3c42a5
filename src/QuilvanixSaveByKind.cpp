// The writers the save dispatcher runs once it has the path: what must
// exist first, which folder key is remembered, which object is written and
// what the user is told. The file formats are their owners'.
#include "Quilvanix.h"

#include <utility>
#include <vector>

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include "FileType.h"
#include "GuiLog.h"
#include "KqWidget/DialogInsertString.h"
#include "SaveDispatcher.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/Trim/TrimFile.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Avatar/AvatarPackage.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "QuilvanixSaveByKind";

void WritePathKey(const char* key, const QString& folder)
{
    SetSettingValue(QStringLiteral("Path"), QString::fromLatin1(key), folder);
}

QString FolderOf(const QString& path)
{
    return GetFileDirectory(path);
}

// The file name up to its first dot: what a preset is named after.
QString PresetBaseName(const QString& path)
{
    return GetPathFileName(path).section(QLatin1Char('.'), 0, 0);
}

// The button and buttonhole rows: the first selected style is written; one
// saved under another name takes that name first. Nothing is selected:
// nothing is written and nothing shown.
template <class Style>
bool SaveFirstStyle(Quilvanix& window, const std::vector<Style*>& selected, const QString& path,
                    const SaveRequest& request, const QString& failure)
{
    Style* style = selected.empty() ? nullptr : selected.front();
    if (style == nullptr)
        return true;
    const QString newName = PresetBaseName(path);
    if (PresetBaseName(request.suggestedName) != newName) {
        style->SetName(newName);
        window.SyncObjectBrowser(style);
    }
    QString error;
    if (style->SaveToFile(path, error))
        return true;
    ShowTypedMessageBox(failure + error, 2);
    return false;
}

QString ReadKqFileLog()
{
    QFile log(KqFile::LogFilePath());
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

void SetGarmentRecord(const QString& path)
{
    if (FileRecord* record = Library::GetInstance()->GetFileRecord(Library::kGarmentFileRecord))
        record->SetFromPath(path);
}

} // namespace

void Quilvanix::RegisterSaveWriters()
{
    SaveDispatcher* dispatcher = saveDispatcher.get();
    Library* library = Library::GetInstance();

    // The garment kinds write the same package.
    const auto garment = [this](int kind, const QString& path, const SaveRequest&) {
        if (kind == FileType::Vadi) {
            // The program has no modular design whose active pattern-block
            // group a vadi save would clear.
        }
        if (!SaveGarment(path, kind, false))
            return false;
        SetGarmentRecord(path);
        return true;
    };
    for (int kind : {FileType::Garment, FileType::PacWithTextures, FileType::Vadi})
        dispatcher->SetWriter(kind, garment);

    dispatcher->SetWriter(FileType::Project, [this](int, const QString& path, const SaveRequest&) {
        return SaveProject(path, FolderOf(path), true, true, false, true);
    });

    dispatcher->SetWriter(FileType::Avatar, [this](int, const QString& path, const SaveRequest& request) {
        Avatar* avatars = Avatar::GetInstalled();
        if (avatars == nullptr || !avatars->HasAvatarRoots()) {
            ShowMessageBox(tr("No Avatar data available."));
            return false;
        }
        WritePathKey("CurrentAvatarFilePath", FolderOf(path));
        AvatarRoot* root = avatars->GetLastAvatarRoot();
        if (root == nullptr)
            return true;
        if (!request.keepObjExportFlags)
            root->SetEnableExportOBJ(false);
        // No avatar list dialog asks which of several avatars to save: the
        // last one is saved.
        return SaveAvatarFileWithProperties(this, path, root, false);
    });

    dispatcher->SetWriter(FileType::Animation, [](int, const QString& path, const SaveRequest&) {
        AnimationController* animation = AnimationController::GetPlaybackController();
        std::vector<Animation*> deformable;
        if (animation != nullptr)
            animation->GetDeformableBodyAnimations(deformable);
        if (deformable.empty()) {
            ShowMessageBox(tr("No Animation data available."));
            return false;
        }
        WritePathKey("CurrentAnimationFilePath", FolderOf(path));
        // No save option dialog offers "Entire Region" and "Play Region
        // Only": the entire region is saved.
        return animation->SaveAnimationFile(path, true, nullptr);
    });

    dispatcher->SetWriter(FileType::ArrangementBoundingVolume, [library](int, const QString& path, const SaveRequest&) {
        WritePathKey("CurrentBoardFilePath", FolderOf(path));
        return library->SavePanFile(path);
    });
    dispatcher->SetWriter(FileType::ArrangementPoint, [library](int, const QString& path, const SaveRequest&) {
        WritePathKey("CurrentPlacementFilePath", FolderOf(path));
        return library->SaveArrangementFile(path);
    });

    // The measures and the size belong to the current avatar.
    dispatcher->SetWriter(FileType::Measure, [](int, const QString& path, const SaveRequest&) {
        WritePathKey("CurrentMeasureFilePath", FolderOf(path));
        Avatar* avatars = Avatar::GetInstalled();
        AvatarRoot* root = avatars != nullptr ? avatars->GetCurrentAvatarRoot() : nullptr;
        if (root == nullptr) {
            ShowMessageBox(tr("No Avatar data available."));
            return false;
        }
        return root->SaveMeasureFile(path);
    });
    dispatcher->SetWriter(FileType::AvatarSize, [](int, const QString& path, const SaveRequest&) {
        WritePathKey("LastAvatarSizingFilePath", FolderOf(path));
        Avatar* avatars = Avatar::GetInstalled();
        AvatarRoot* root = avatars != nullptr && avatars->HasAvatarRoots() ? avatars->GetCurrentAvatarRoot() : nullptr;
        // Without a current avatar there is nothing to size, and nothing is
        // written.
        return root == nullptr || root->SaveAvatarSizeFile(path);
    });

    const auto camera = [this]() -> Camera* {
        SceneGraph* scene = Get3DSceneGraph();
        return scene != nullptr ? scene->GetCurrentCamera() : nullptr;
    };
    dispatcher->SetWriter(FileType::CameraProjection, [camera](int, const QString& path, const SaveRequest&) {
        WritePathKey("CurrentCameraProjectionFilePath", FolderOf(path));
        Camera* current = camera();
        if (current == nullptr)
            return false;
        return current->SaveProjection(path);
    });
    dispatcher->SetWriter(FileType::CameraTransformation, [camera](int, const QString& path, const SaveRequest&) {
        WritePathKey("CurrentCameraTransformationFilePath", FolderOf(path));
        Camera* current = camera();
        if (current == nullptr)
            return false;
        return current->SaveTransformation(path);
    });

    dispatcher->SetWriter(FileType::Trim, [this](int, const QString& path, const SaveRequest&) {
        QString name;
        const int index = ChooseTrimToSave(name);
        PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
        if (index < 0 || editor == nullptr)
            return false;
        QString error;
        if (!WriteTrimFile(*editor->GetKindItems<TrimObject>()[static_cast<size_t>(index)], path, error)) {
            qCWarning(lcGui) << "Trim file not written:" << path << error;
            ShowMessageBox(tr("Failed to save the trim file.") + QStringLiteral(" - ") + path);
            return false;
        }
        return true;
    });

    dispatcher->SetWriter(FileType::Zfab, [this, library](int, const QString& path, const SaveRequest& request) {
        WritePathKey("CurrentFabricFilePath", FolderOf(path));
        const FabricLibrary& listed = library->GetListedFabrics();
        const std::shared_ptr<Fabric> fabric = listed.empty() ? nullptr : listed.front();
        if (fabric == nullptr)
            return true; // nothing listed, nothing to write
        // A fabric saved under another name takes that name; a failed write
        // gives it back its own.
        const QString oldName = fabric->GetName();
        const QString newName = PresetBaseName(path);
        const bool renamed = PresetBaseName(request.suggestedName) != newName;
        if (renamed) {
            fabric->SetName(newName);
            RefreshFabricItem(fabric.get());
            SyncObjectBrowser(fabric.get());
        }
        if (fabric->WriteFabricFile(path))
            return true;
        if (renamed) {
            fabric->SetName(oldName);
            RefreshFabricItem(fabric.get());
            SyncObjectBrowser(fabric.get());
        }
        ShowTypedMessageBox(tr("Failed to save the ZFAB file."), 2);
        return false;
    });

    dispatcher->SetWriter(FileType::ButtonHead, [this, library](int, const QString& path, const SaveRequest& request) {
        WritePathKey("CurrentBTNFilePath", FolderOf(path));
        std::vector<ButtonHeadStyle*> selected;
        library->GetSelectedButtonHeadStyles(selected);
        return SaveFirstStyle(*this, selected, path, request, tr("Failed to save the BTN file."));
    });
    dispatcher->SetWriter(FileType::ButtonHole, [this, library](int, const QString& path, const SaveRequest& request) {
        WritePathKey("CurrentBTHFilePath", FolderOf(path));
        std::vector<ButtonHoleStyle*> selected;
        library->GetSelectedButtonHoleStyles(selected);
        return SaveFirstStyle(*this, selected, path, request, tr("Failed to save the BTH file."));
    });

    // The capture and metadata kinds have their own file.
    RegisterExportKindWriters();
    RegisterMeshExchangeKindWriters();
    RegisterExchangeKindWriters();
    RegisterAlembicKindWriters();
    RegisterFbxKindWriters();

    // The program has no writers of the motion and pose files, of the
    // sewing, topstitch and puckering presets, the interface configuration, the trim, the pattern block and
    // the modular structure, and no accessory file maker: those kinds keep
    // no writer, and the dispatcher says they are not available.
}

bool Quilvanix::SaveAvatarFile(QWidget* /*parent*/, const QString& path, AvatarRoot* root)
{
    if (root == nullptr)
        return false;
    Library* library = Library::GetInstance();
    library->SetProgress(tr("Save Avatar file"), 1);

    // The previews show only the avatar being saved.
    std::vector<std::pair<Transformer3D*, bool>> shown;
    if (Avatar* avatars = Avatar::GetInstalled()) {
        std::vector<Transformer3D*> roots;
        avatars->CollectAvatarRootTransformers(roots);
        for (Transformer3D* each : roots) {
            shown.emplace_back(each, each->IsVisible());
            each->SetVisible(each == root);
        }
    }
    // The avatar root lists no further files (textures) for the package to
    // carry beside the description.
    AvatarPackageFailure failure = AvatarPackageFailure::None;
    QString log;
    const bool saved = WriteAvatarPackage(*root, path, &failure, &log);
    for (const auto& [each, visible] : shown)
        each->SetVisible(visible);

    switch (failure) {
    case AvatarPackageFailure::None: break;
    case AvatarPackageFailure::NoBaseName:
    case AvatarPackageFailure::Description: ShowMessageBox(tr("Failed to save AVT file.")); break;
    case AvatarPackageFailure::Compression:
        ShowMessageBox(tr("Failed to save the AVT file during compression.") + QStringLiteral(" : ") + path);
        break;
    case AvatarPackageFailure::Container:
        kqError(tr("Failed to save AVT file on Header Creation : ") + path, QStringLiteral("W14012"), kSource, __LINE__,
                ReadKqFileLog());
        break;
    }
    library->SetProgress(tr("Save Avatar file"), 100);
    // The record names the file only when it holds this avatar.
    if (saved)
        if (FileRecord* record = library->GetFileRecord(Library::kAvatarFileRecord))
            record->SetFromPath(path);
    return saved;
}

bool Quilvanix::SaveAvatarFileWithProperties(QWidget* parent, const QString& path, AvatarRoot* root, bool ask)
{
    if (root == nullptr)
        return false;
    if (ask) {
        QString avatarId;
        bool useOldPose = false;
        bool accepted = false;
        if (askAvatarProperties) {
            accepted = askAvatarProperties(parent, avatarId, useOldPose);
        } else {
            DialogInsertString dialog(parent, tr("Set AVT Properties."), tr("Avatar ID: "), QString(), true,
                                      tr("Using an old Pose file."), false);
            accepted = dialog.exec() == QDialog::Accepted;
            avatarId = dialog.lineEdit->text();
            useOldPose = dialog.checkBox->isChecked();
        }
        if (!accepted)
            return false;
        root->SetAvatarID(avatarId);
        if (useOldPose)
            root->SetUseOldPose();
        else
            root->ClearUseOldPose();
    }
    return SaveAvatarFile(parent, path, root);
}

bool Quilvanix::SaveModularStructure(QWidget* /*parent*/, const QString& folder, const QString& name)
{
    if (folder.isEmpty() || name.isEmpty())
        return false;
    // The program has no modular structure dialog ("Save Modular Structure")
    // to name the file and its thumbnail: nothing is saved.
    return false;
}

void Quilvanix::ShowAccessoryFileMaker(QWidget* /*parent*/)
{
    // The program has no accessory file maker dialog.
}

bool Quilvanix::WriteProjectMember(ProjectMember member, const QString& path, ProjectMemberContext& context)
{
    if (member != ProjectMember::Avatar)
        return MainFrameBase::WriteProjectMember(member, path, context);
    Avatar* avatars = Avatar::GetInstalled();
    AvatarRoot* root = avatars != nullptr && context.avatarIndex >= 0
                           ? avatars->GetAvatarRootAt(static_cast<unsigned>(context.avatarIndex))
                           : nullptr;
    return root != nullptr && SaveAvatarFile(this, path, root);
}

} // namespace Quilvane
