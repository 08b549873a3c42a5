// Motion and animation files onto the scene: the choice of reader by the
// file's ending and the animation controller's load with its progress,
// reset and rewind.
#include <QFileInfo>

#include "Source/Avatar/Avatar.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/Animation.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/AnimationTables.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"

namespace Quilvane {

namespace {

// One set for the whole process, not one per scene. LoadAnimation tests an entry for null before
// calling through it.
SceneGraph::MotionFileReaders g_motionReaders;

// Letter case is ignored, so "WALK.BVH" matches ".bvh".
bool EndsWith(const QString& path, const char* ending)
{
    return path.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
}

// Gives null when the library's avatar is missing or is not an Avatar, so callers must test the
// result.
AvatarRoot* LastAvatarRoot()
{
    auto* avatar = dynamic_cast<Avatar*>(Library::GetInstance()->GetAvatar());
    return avatar != nullptr ? avatar->GetLastAvatarRoot() : nullptr;
}

} // namespace

// Replaces the whole set: an entry left null in the argument turns that format into a "not
// supported yet" message.
void SceneGraph::SetMotionFileReaders(const MotionFileReaders& readers)
{
    g_motionReaders = readers;
}

const SceneGraph::MotionFileReaders& SceneGraph::GetMotionFileReaders()
{
    return g_motionReaders;
}

// The first matching ending decides and returns. Nothing is reported back to the caller, not even
// for an unknown ending. The scale and bvhOptions reach only the BVH reader, context and options
// only LoadAnmFile.
void SceneGraph::LoadAnimation(const QString& path, const AnimationLoadContext& context, float scale,
                               const BvhOptions& bvhOptions, const AnmLoadOptions& options)
{
    if (EndsWith(path, ".anm")) {
        LoadAnmFile(path, context, options);
        return;
    }
    if (EndsWith(path, ".mtn")) {
        AvatarRoot* root = LastAvatarRoot();
        // Tested before the dialog, so the user is not asked for options when there is no avatar
        // root to take the motion.
        if (root == nullptr)
            return;
        int number = 0;
        bool first = false;
        bool second = false;
        // Without a main frame no dialog is shown and the reader gets these defaults: choice 0,
        // number 0 and both flags false.
        int choice = 0;
        if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
            choice = frame->ShowMotionLoadOptionsDialog(QStringLiteral("Open Motion"), number, first, second);
        if (choice == 2)
            return;
        if (g_motionReaders.loadMotion == nullptr) {
            ShowFormatNotSupportedYet(QStringLiteral("Motion files (.mtn)"), path);
            return;
        }
        g_motionReaders.loadMotion(path, root, choice, number, first, second);
        return;
    }
    if (EndsWith(path, ".bvh")) {
        if (g_motionReaders.loadBvh == nullptr) {
            ShowFormatNotSupportedYet(QStringLiteral("BVH motion captures (.bvh)"), path);
            return;
        }
        g_motionReaders.loadBvh(path, scale, bvhOptions);
        return;
    }
    if (EndsWith(path, ".abc")) {
        ShowFormatNotSupportedYet(QStringLiteral("Motion caches (.abc)"), path);
        return;
    }
    // ".mdd", ".pc2" and ".mc" are read by the point-cache readers; other
    // endings are no animation.
}

void SceneGraph::LoadAnmFile(const QString& path, const AnimationLoadContext& context, const AnmLoadOptions& options)
{
    Library* library = Library::GetInstance();
    AnimationController* controller = AnimationController::GetPlaybackController();
    if (controller == nullptr)
        return;
    // With discardLoaded the animations already held must outlive the call, so they are not
    // cleared.
    if (!options.discardLoaded)
        controller->Clear();
    // Counted after the possible Clear and before the load, so that the loop at the end can tell
    // the file's instances from those held earlier.
    const size_t heldBefore = controller->GetInstanceCount();
    library->SetProgress(QStringLiteral("Loading Animation"), 1);

    // The reset puts the play settings back to their defaults; the user's
    // choice of them outlives a load.
    const AnimationControllerStatus status = *controller;
    controller->Reset();
    // The cast limits the assignment to the status base, so the rest of the controller stays as
    // Reset left it.
    static_cast<AnimationControllerStatus&>(*controller) = status;

    controller->LoadAnimationFile(path, context, options.loadSkeletal, options.applyTime);
    if (controller->HasActiveAnimation() && options.updateTimeRange)
        controller->UpdateTimeRange();
    library->SetProgress(QStringLiteral("Loading Animation"), 98);

    if (options.rewind)
        RewindAnimation();
    if (Camera* camera = GetCurrentCamera())
        camera->FrameScene();
    if (MainFrameBase* frame = library->GetMainFrame())
        frame->Repaint2DWidget();

    if (options.discardLoaded) {
        bool removedDeformable = false;
        // The index stays at the first new instance while the count falls. With 2 held and 3
        // loaded, index 2 is removed three times, until the count is 2 again.
        while (controller->GetInstanceCount() > heldBefore) {
            const size_t last = heldBefore;
            // The instance is asked before its removal, and the call stands left of the || so that
            // it runs for each one; once true, the flag stays true.
            removedDeformable =
                AnimationController::IsDeformable(controller->GetInstanceAnimation(last)) || removedDeformable;
            controller->RemoveInstance(last, true);
        }
        // A deformable-body animation moved the avatar's skin; the skin
        // goes back to what the skeleton gives.
        if (removedDeformable) {
            // Done once after the loop, when the last deformable instance is gone.
            if (AvatarManagerBase* avatar = library->GetAvatar())
                avatar->RefreshSkinning();
        }
    }
}

} // namespace Quilvane
