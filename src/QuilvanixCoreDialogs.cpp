// The window's answers to the core's questions (add or replace a file) and
// the commands it runs for the core: deleting avatars and scene props,
// saving the avatar, the accessory maker, the garment's refresh source.
#include <vector>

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

// The answers of the add-or-open question (message box type 4).
constexpr int kAnswerAdd = 0;
constexpr int kAnswerOpen = 1;
constexpr int kAnswerCancel = 2;

// The one message box type that answers yes, no or cancel.
constexpr int kYesNoCancelBox = 4;
constexpr int kWarningBox = 2;

// An avatar placed by the add question starts with this many frames of
// morphing.
constexpr float kAvatarMorphFrames = 30.0f;

} // namespace

int Quilvanix::AskAddOrOpen(const QString& text, bool add)
{
    // One yes/no/cancel question: the program has no add-file dialog.
    // Batch runs (message boxes off) take the caller's choice, as the
    // dialog's automatic mode would.
    if (!Library::GetInstance()->AreMessageBoxesEnabled())
        return add ? kAnswerAdd : kAnswerOpen;
    const int answer = ShowTypedMessageBox(text, kYesNoCancelBox);
    return answer == kAnswerAdd || answer == kAnswerOpen ? answer : kAnswerCancel;
}

void Quilvanix::AskAddGarment(bool& accepted, bool& add, vec3& position)
{
    const int answer = AskAddOrOpen(tr("Do you want to add the garment to the current scene?\n"
                                       "Yes: add it. No: open it in place of the current garment."),
                                    add);
    accepted = answer != kAnswerCancel;
    if (!accepted)
        return;
    add = answer == kAnswerAdd;
    position = vec3(0.0f, 0.0f, 0.0f);
}

void Quilvanix::AskAddAvatar(bool& accepted, bool& add, bool& morph, vec3& position, float& frames)
{
    const int answer = AskAddOrOpen(tr("Do you want to add the avatar to the current scene?\n"
                                       "Yes: add it. No: open it in place of the current avatar."),
                                    add);
    accepted = answer != kAnswerCancel;
    if (!accepted)
        return;
    add = answer == kAnswerAdd;
    morph = false;
    position = vec3(0.0f, 0.0f, 0.0f);
    frames = kAvatarMorphFrames;
}

bool Quilvanix::AskAddFileOptions(bool /*garment*/, bool /*avatar*/, bool& addMode, vec3& offset)
{
    const int answer = AskAddOrOpen(tr("Do you want to add the project to the current scene?\n"
                                       "Yes: add it. No: open it in place of the current scene."),
                                    addMode);
    if (answer == kAnswerCancel)
        return false;
    addMode = answer == kAnswerAdd;
    offset = vec3(0.0f, 0.0f, 0.0f);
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
