// The window's answers to the core's questions (add or replace a file) and
// the commands it runs for the core: deleting avatars and scene props,
// saving the avatar, the accessory maker, the garment's refresh source.
#include <vector>

#include "Dialog/DialogAddFile.h"
#include "FileType.h"
#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

constexpr int kWarningBox = 2;

// An avatar that is not a morph target keeps the loader's frame count.
constexpr float kAvatarMorphFrames = 30.0f;

} // namespace

bool Quilvanix::RunAddFileDialog(DialogAddFile& dialog)
{
    if (!Library::GetInstance()->AreMessageBoxesEnabled())
        return true;
    return dialog.exec() == QDialog::Accepted;
}

void Quilvanix::AskAddGarment(bool& accepted, bool& add, vec3& position)
{
    const bool unused = true;
    DialogAddFile dialog(this, DialogAddFile::kGarment, unused, unused, add);
    accepted = RunAddFileDialog(dialog);
    if (!accepted)
        return;
    add = dialog.IsAddMode();
    position = dialog.GetTranslation();
}

void Quilvanix::AskAddAvatar(bool& accepted, bool& add, bool& morph, vec3& position, float& frames)
{
    const bool unused = true;
    DialogAddFile dialog(this, DialogAddFile::kAvatar, unused, unused, add);
    accepted = RunAddFileDialog(dialog);
    if (!accepted)
        return;
    add = dialog.IsAddMode();
    morph = dialog.IsMorphTarget();
    position = dialog.GetTranslation();
    frames = morph ? static_cast<float>(dialog.GetMorphFrameCount()) : kAvatarMorphFrames;
}

bool Quilvanix::AskAddFileOptions(bool& garment, bool& avatar, bool& addMode, vec3& offset)
{
    DialogAddFile dialog(this, DialogAddFile::kProject, garment, avatar, addMode);
    if (!RunAddFileDialog(dialog))
        return false;
    addMode = dialog.IsAddMode();
    offset = dialog.GetTranslation();
    garment = dialog.IsLoadGarment();
    avatar = dialog.IsLoadAvatar();
    if (!addMode) {
        // The reset empties the scene, the avatars and the scene props
        // before the loader reads the package; the page must not keep
        // elements of the old document.
        ResetToNewDocument();
        ShowProperties({});
    }
    return true;
}

void Quilvanix::OpenAccessoryMaker()
{
    const Avatar* avatar = Avatar::GetInstalled();
    if (avatar == nullptr || avatar->GetAvatarContainer() == nullptr) {
        ShowTypedMessageBox(tr("Failed to open the Avatar file."), kWarningBox);
        return;
    }
    // The program has no accessory-file maker (DialogAccFileMaker).
}

void Quilvanix::OnFileSaveAvatarDisableExportOBJ()
{
    SaveFileByKind(FileType::Avatar, 0, QString(), false);
}

void Quilvanix::OnDeleteAvatar()
{
    Avatar* avatar = Avatar::GetInstalled();
    if (avatar == nullptr || avatar->GetAvatarContainer() == nullptr)
        return;
    std::vector<AvatarRoot*> roots;
    avatar->CollectSelectedAvatarRoots(roots);
    // An empty removal would still clear the selection and record nothing.
    if (!roots.empty())
        avatar->DeleteAvatars(roots);
}

void Quilvanix::OnDeleteSceneProp()
{
    Library::GetInstance()->DeleteSceneProps();
    // The page may show a node of a prop that is gone.
    ShowProperties({});
    Repaint2DWidget();
    Repaint3DWidget();
}

bool Quilvanix::GetPreLoadedFilePath(QString& path)
{
    path.clear();
    View2DBase* view2D = Get2DView();
    const PatternEditor* editor =
        view2D != nullptr ? view2D->GetPatternEditor() : Library::GetInstance()->GetPatternEditor();
    if (editor == nullptr)
        return false;
    QStringList sources;
    for (const Shape2D* pattern : static_cast<const ClothItems&>(*editor).GetPatterns()) {
        if (pattern == nullptr)
            continue;
        const QString source = pattern->GetElementOrigin().qsSourceName;
        if (!source.isEmpty() && !sources.contains(source))
            sources << source;
    }
    if (sources.size() == 1)
        path = sources.first();
    // No dialog chooses the refresh file (SelectConveterRefreshFile) among
    // two or more sources: none is taken.
    return !path.isEmpty();
}

} // namespace Quilvane
