/*
 * Carries out the window's avatar commands: switching avatars active or inactive, hiding and
 * showing them, returning them to their rest pose and moving them together with the garment. Most
 * commands start from the selection with duplicates removed, while showing and moving go through
 * the whole scene. Changes are made directly on avatars, mesh shapes and cloth, without undo
 * steps, and a recorded current action is cleared again afterwards. Visibility changes end in one
 * shared step that redraws and then brings the hide action's check in line. The pattern reversal
 * and garment resolution commands only report that they are not available.
 */
#include <map>

#include <QAction>
#include <QSignalBlocker>

#include "GuiLog.h"
#include "Quilvanix.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/PlaneGeometry.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"

namespace Quilvane {

namespace {

constexpr float kRestPoseTolerance = 0.00001f;

// Null when the library has no avatar object or one of another type; the callers test for it
// before use.
Avatar* SceneAvatars()
{
    return dynamic_cast<Avatar*>(Library::GetInstance()->GetAvatar());
}

// There is no count to ask for: the walk ends at the first null root, so the result holds no null
// entries.
std::vector<AvatarRoot*> AllAvatars(const Avatar& avatars)
{
    std::vector<AvatarRoot*> out;
    for (unsigned index = 0; AvatarRoot* root = avatars.GetAvatarRootAt(index); ++index)
        out.push_back(root);
    return out;
}

std::map<unsigned int, MatShape*> MeshShapesOf(AvatarRoot* avatar)
{
    std::map<unsigned int, MatShape*> shapes;
    avatar->CollectMatShapes(shapes, false);
    return shapes;
}

// An avatar reads as active when its first skin is; without a skin it is
// inactive.
bool IsAvatarActive(AvatarRoot* avatar)
{
    std::vector<SkinController*> skins;
    CollectSkinControllersOf(avatar, skins);
    return !skins.empty() && skins.front()->IsActive();
}

// Sets every skin, although IsAvatarActive reads only the first, so the skins agree afterwards. An
// avatar without skins still reads as inactive after being activated.
void SetAvatarActive(AvatarRoot* avatar, bool active)
{
    std::vector<SkinController*> skins;
    CollectSkinControllersOf(avatar, skins);
    for (SkinController* skin : skins)
        skin->SetActive(active);
}

// Compares entry by entry and stops at the first pair outside the tolerance, so tiny rounding
// differences do not count as a changed pose.
bool MatricesNearlyEqual(const mat4& a, const mat4& b)
{
    for (int entry = 0; entry < 16; ++entry)
        if (!NearlyEqual(a[entry], b[entry], kRestPoseTolerance))
            return false;
    return true;
}

} // namespace

bool Quilvanix::IsAvatarRootActive(AvatarRoot* avatar)
{
    return avatar != nullptr && IsAvatarActive(avatar);
}

// Keeps the order of first appearance and drops nulls: A, B, A gives A, B. The order matters,
// because OnActivateAvatar and OnMoveAvatarsAndGarments take the first entry as their reference.
std::vector<AvatarRoot*> Quilvanix::CollectSelectedAvatarsOnce()
{
    std::vector<AvatarRoot*> once;
    const Avatar* avatars = SceneAvatars();
    if (avatars == nullptr)
        return once;
    std::vector<AvatarRoot*> selected;
    avatars->CollectSelectedAvatarRoots(selected);
    // A mesh and its root both selected name one avatar twice.
    for (AvatarRoot* avatar : selected)
        if (avatar != nullptr && std::find(once.begin(), once.end(), avatar) == once.end())
            once.push_back(avatar);
    return once;
}

void Quilvanix::SyncAvatarHideAction()
{
    const Avatar* avatars = SceneAvatars();
    if (action_AvatarHide == nullptr || avatars == nullptr)
        return;
    const bool allVisible = avatars->AreAllAvatarRootsVisible();
    if (action_AvatarHide->isChecked() == allVisible)
        return;
    // The check shows the state; it must not run the command again.
    const QSignalBlocker blocker(action_AvatarHide);
    action_AvatarHide->setChecked(allVisible);
}

// The first selected avatar decides for all of them. With A active and B inactive, active is true
// and both end up inactive; a second run then activates both.
void Quilvanix::OnActivateAvatar()
{
    Library* library = Library::GetInstance();
    const std::vector<AvatarRoot*> selected = CollectSelectedAvatarsOnce();
    if (selected.empty())
        return;
    std::map<unsigned int, MatShape*> shapes;
    for (AvatarRoot* avatar : selected)
        shapes.merge(MeshShapesOf(avatar));
    const bool active = IsAvatarActive(selected.front());
    // sender() is an action only when the command came from one; on a direct call the text and the
    // record are skipped and the change still happens.
    if (auto* action = qobject_cast<QAction*>(sender())) {
        RecordCurrentAction(action);
        // The text names the step now being done; the undo record takes it.
        action->setText(active ? tr("Deactivate Avatar") : tr("Activate Avatar"));
    }
    const bool activate = !active;
    // The change is applied directly, as an avatar activation record would;
    // it is no undo step.
    for (AvatarRoot* avatar : selected)
        SetAvatarActive(avatar, activate);
    // The shapes were gathered before the switch and get display state 0 for active avatars and 1
    // for inactive ones.
    for (const auto& [id, shape] : shapes)
        if (shape != nullptr)
            shape->SetMeshDisplayState(activate ? 0u : 1u);
    if (Controller* cloth = library->GetClothController())
        cloth->ClearSimulation();
    library->RedrawViews();
    library->ClearCurrentAction();
}

// Only avatars that are visible now are changed and remembered. If all selected ones were hidden
// already, nothing is recorded or redrawn.
void Quilvanix::OnHideAvatar()
{
    if (SceneAvatars() == nullptr)
        return;
    std::vector<AvatarRoot*> hidden;
    for (AvatarRoot* avatar : CollectSelectedAvatarsOnce()) {
        if (!avatar->IsVisible())
            continue;
        hidden.push_back(avatar);
        avatar->SetVisible(false);
    }
    for (AvatarRoot* avatar : hidden)
        for (const auto& [id, shape] : MeshShapesOf(avatar))
            if (shape != nullptr)
                shape->SetVisible(false);
    if (!hidden.empty())
        FinishAvatarVisibilityChange(Get3DView());
}

// Called from within the slots, so sender() still names the action that started the command. The
// 2D part needs a pattern editor and the redraw needs a view, but the hide action is synchronised
// in either case. The new visibility must be set before this runs, as the synchronisation reads
// it.
void Quilvanix::FinishAvatarVisibilityChange(View3DBase* view)
{
    Library* library = Library::GetInstance();
    if (library->GetPatternEditor() != nullptr) {
        RecordCurrentAction(sender());
        // Applied directly: no undo step.
        Repaint2DWidget();
        library->ClearCurrentAction();
    }
    if (view != nullptr)
        view->RequestRedraw(false);
    SyncAvatarHideAction();
}

void Quilvanix::OnShowAllAvatars()
{
    const Avatar* avatars = SceneAvatars();
    if (avatars == nullptr)
        return;
    const std::vector<AvatarRoot*> all = AllAvatars(*avatars);
    // This is a toggle: if one of three avatars is hidden, all are shown; if all are visible
    // already, all are hidden.
    const bool show = !avatars->AreAllAvatarRootsVisible();
    View3DBase* view = Get3DView();
    if (view != nullptr) {
        // With a 3D view the change goes through the view; without one the roots and their mesh
        // shapes are set one by one below.
        view->SetAvatarVisible(show);
    } else {
        for (AvatarRoot* avatar : all) {
            avatar->SetVisible(show);
            for (const auto& [id, shape] : MeshShapesOf(avatar))
                if (shape != nullptr)
                    shape->SetVisible(show);
        }
    }
    if (!all.empty())
        FinishAvatarVisibilityChange(view);
}

// Compares each selected avatar's local matrices with those of its rest pose and resets only the
// avatars that differ. If none differs, nothing is recorded or redrawn.
void Quilvanix::OnResetJoint()
{
    if (SceneAvatars() == nullptr)
        return;
    std::vector<AvatarRoot*> reset;
    for (AvatarRoot* avatar : CollectSelectedAvatarsOnce()) {
        // An avatar without a rest pose is passed over.
        Transformer3D* rest = avatar->GetResetPoseCopy();
        if (rest == nullptr)
            continue;
        std::vector<Transformer3D*> current;
        std::vector<Transformer3D*> restPose;
        avatar->CollectTransformers(current);
        rest->CollectTransformers(restPose);
        // Both trees come from the avatar's file: a mismatch is a damaged
        // avatar, not a programming error.
        if (current.size() != restPose.size()) {
            qCWarning(lcGui, "Reset joints: avatar %s skipped, its rest skeleton has %zu transformers and its tree %zu",
                      qUtf8Printable(avatar->GetName()), restPose.size(), current.size());
            continue;
        }
        bool matches = true;
        // Transformers are paired by index, so both trees must list them in the same order. The
        // size check above keeps the index within restPose.
        for (size_t index = 0; matches && index < current.size(); ++index)
            matches = MatricesNearlyEqual(current[index]->GetLocalMatrix(), restPose[index]->GetLocalMatrix());
        if (matches)
            continue;
        reset.push_back(avatar);
        avatar->ResetPose();
    }
    Library* library = Library::GetInstance();
    if (!reset.empty() && library->GetPatternEditor() != nullptr) {
        RecordCurrentAction(sender());
        // Applied directly: no undo step.
        library->ClearCurrentAction();
    }
    if (!reset.empty())
        library->RedrawViews();
}

// Moves all avatars and all of the cloth by one common offset, so they keep their places relative
// to each other. The first selected avatar sets the offset; without a selection it is zero, but
// tapes and measures are still updated.
void Quilvanix::OnMoveAvatarsAndGarments()
{
    Library* library = Library::GetInstance();
    const Avatar* avatars = SceneAvatars();
    auto* cloth = dynamic_cast<ClothController*>(library->GetClothController());
    if (avatars == nullptr && cloth == nullptr)
        return;
    vec3 offset(0.0f, 0.0f, 0.0f);
    const std::vector<AvatarRoot*> selected = CollectSelectedAvatarsOnce();
    if (!selected.empty()) {
        if (const Transformer3D* reference = selected.front()->GetReferencedTransformer3D()) {
            // The avatar comes to x = 0 and z = 0 with its height kept.
            const vec3 position = reference->GetWorldPosition();
            // A reference at (2, 0.5, -3) gives the offset (-2, 0, 3), which brings it to (0, 0.5,
            // 0).
            offset = vec3(-position.x, -0.0f, -position.z);
        }
    }
    if (avatars != nullptr) {
        for (AvatarRoot* avatar : AllAvatars(*avatars)) {
            // The move comes first, so that the tapes and measures are updated for the new
            // position.
            avatar->MoveAvatar(offset, false);
            avatar->UpdateAvatarTapes();
            avatar->UpdateMeasures();
        }
    }
    // Applied directly, without an undo group.
    if (cloth != nullptr)
        cloth->TransformPatterns(Mat4Translation(offset));
    RefreshGizmo();
    library->RedrawViews();
}

// Gathers the selected patterns and those whose twin is selected, only to find out whether the
// command has a target. Without one it ends silently; otherwise the user gets the not-available
// message and no pattern changes.
void Quilvanix::ArrangeReverse(bool horizontal)
{
    Library* library = Library::GetInstance();
    auto* cloth = dynamic_cast<ClothController*>(library->GetClothController());
    if (cloth == nullptr)
        return;
    std::vector<Pattern*> patterns;
    cloth->CollectSelectedPatterns(patterns);
    std::vector<Pattern*> twins;
    cloth->CollectPatternsWithSelectedTwin(twins);
    // A pattern may be in both lists; that does no harm, since only emptiness is tested below.
    patterns.insert(patterns.end(), twins.begin(), twins.end());
    std::erase(patterns, nullptr);
    if (patterns.empty())
        return;
    // The patterns' arrangement flags are neither read nor changed here, and
    // the cloth controller does not place the patterns again; the new value
    // would be the opposite of the first pattern's flag for the direction.
    Q_UNUSED(horizontal);
    ShowCommandNotAvailable();
}

void Quilvanix::OnArrangeReverseX()
{
    ArrangeReverse(true);
}

void Quilvanix::OnArrangeReverseY()
{
    ArrangeReverse(false);
}

void Quilvanix::OnAvatarSize() {}

// Answers only the two garment tool actions, and only when a cloth controller exists; a direct
// call without a sender is ignored.
void Quilvanix::OnClickedResGarmentTool()
{
    const QObject* from = sender();
    if (Library::GetInstance()->GetClothController() == nullptr || from == nullptr ||
        (from != action_HR_Garment_Tool && from != action_LR_Garment_Tool))
        return;
    // The program has no garment resolution dialog.
    ShowCommandNotAvailable();
}

} // namespace Quilvane
