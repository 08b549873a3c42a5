// The main window's small option slots and helpers: play type, gizmo mode,
// the faces of the drop-down tool buttons, the grading size, the speed
// icon, the unit preference, the floating panels, the snapshot lock and two
// questions about the document.
#include <QAction>
#include <QIcon>
#include <QSettings>

#include "KqWidget/KqToolBar.h"
#include "KqWidget/KqToolButton.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "QuilvanixToolBarButtons.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Action/AvatarWindowGizmoAction.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

// The button shows the tool chosen last: its object name and its action.
void ShowChosenTool(KqToolButton* button, QAction* action)
{
    if (button == nullptr || action == nullptr || button->defaultAction() == action)
        return;
    SetDefaultActionWithName(button, action);
}

} // namespace

void Quilvanix::OnChangeAnimationPlayMode(const QString& mode)
{
    auto* controller = dynamic_cast<AnimationController*>(Library::GetInstance()->GetAnimationController());
    if (controller == nullptr)
        return;
    if (mode == QLatin1String("Frame Stepping")) {
        controller->bRealTime = false;
        return;
    }
    controller->bRealTime = true;
    // Real time counts from now, not from whenever the clock last started.
    if (controller->GetClock().isValid())
        controller->RestartClock();
    else
        controller->StartClock();
}

void Quilvanix::OnChangeGizmoMode()
{
    if (actionSet_Gizmo_Mode == nullptr)
        return;
    if (View3DBase* view = Get3DView())
        view->ChangeGizmoMode(actionSet_Gizmo_Mode->isChecked());
}

void Quilvanix::ApplyGizmoType(int type)
{
    View3DBase* view = Get3DView();
    auto* tool = view != nullptr ? dynamic_cast<AvatarWindowGizmoAction*>(view->GetCameraAction()) : nullptr;
    if (tool == nullptr)
        return;
    tool->ApplyGizmoHandleSet(type);
    // The tool starts again with the new handles: nothing stays hovered.
    tool->Reset();
    view->RequestRedraw(false);
}

void Quilvanix::RefreshGizmo()
{
    View3DBase* view = Get3DView();
    auto* tool = view != nullptr ? dynamic_cast<AvatarWindowGizmoAction*>(view->GetCameraAction()) : nullptr;
    if (tool == nullptr)
        return;
    tool->FollowSelection();
    view->RequestRedraw(false);
}

void Quilvanix::OnChangeMultipleSelection(QAction* action)
{
    ShowChosenTool(toolBarButtons->multipleSelection, action);
}

void Quilvanix::OnChangeMultiplePinning(QAction* action)
{
    ShowChosenTool(toolBarButtons->multiplePinning, action);
}

void Quilvanix::OnChangedMeasureCircum(QAction* action)
{
    ShowChosenTool(toolBarButtons->circumferenceMeasure, action);
}

void Quilvanix::OnChangedMeasureLength(QAction* action)
{
    ShowChosenTool(toolBarButtons->tapeMeasure, action);
}

void Quilvanix::OnChangeSize(const QString& ruleName, int index)
{
    Library* library = Library::GetInstance();
    if (const auto* action = qobject_cast<QAction*>(sender()))
        library->SetCurrentAction(action->property("actionNumber").toInt());
    // The pattern editor has no grading sizes to reshape the patterns of
    // the rule table to the size.
    Q_UNUSED(ruleName);
    Q_UNUSED(index);
    library->ClearCurrentAction();
}

QIcon Quilvanix::MakeSpeedIcon(const QAction* action)
{
    static const struct {
        const char* action;
        const char* picture;
    } kSpeeds[] = {
        {"action_QuarterTime", "1-4x"}, {"action_harfTime", "1-2x"}, {"action_normalTime", "1x"},
        {"action_2Times", "2x"},        {"action_4Times", "4x"},     {"action_8Times", "8x"},
    };
    const QString name = action != nullptr ? action->objectName() : QString();
    for (const auto& speed : kSpeeds) {
        if (name != QLatin1String(speed.action))
            continue;
        const QString base = QStringLiteral(":/Quilvanix/Resources/Icon/") + QLatin1String(speed.picture);
        QIcon icon;
        icon.addFile(base + QStringLiteral(".png"), QSize(), QIcon::Normal, QIcon::Off);
        icon.addFile(base + QStringLiteral("b.png"), QSize(), QIcon::Active, QIcon::Off);
        return icon;
    }
    kqAssertWithMessage(false, "QuilvanixOptionSlots", __LINE__,
                        QStringLiteral("not a playback-speed action: %1").arg(name));
    return {};
}

void Quilvanix::OnSpeedIconChanged(QAction* currentAction)
{
    const QIcon icon = MakeSpeedIcon(currentAction);
    SetAnimationSpeedIcon(icon);
}

void Quilvanix::SaveUnitSetting(int unit)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference"));
    const char* name = unit == 2 ? "in" : unit == 3 ? "cm" : unit == 4 ? "mm" : nullptr;
    if (name != nullptr)
        settings.setValue(QStringLiteral("Etc/Unit"), QLatin1String(name));
    if (settings.value(QStringLiteral("showDialog"), true).toBool())
        ShowMessageBox(tr("Restart the program to apply the changes."));
}

void Quilvanix::HideFloatingDialogs(int& mask)
{
    // Of the dialogs of the mask (the avatar editor bit 1, the brush
    // information dialog 2, the 2D window's sewing-length check dialog 4 and
    // the 3D window's line style dialog 8) the program has the avatar editor.
    if (HideAvatarEditorWindow())
        mask |= 1;
}

void Quilvanix::LockActionsForSnapshot(bool lock)
{
    for (QAction* action : {actionFold_Pattern, actionZoom_to_Selected})
        if (action != nullptr)
            action->setEnabled(!lock);
    for (KqToolBar* toolBar :
         {GetToolBar(QStringLiteral("3D BaseLine ToolBar")), GetToolBar(QStringLiteral("Avatar Tape ToolBar"))})
        if (toolBar != nullptr)
            toolBar->setEnabled(!lock);
}

bool Quilvanix::HasDeformableBodyAnimation() const
{
    const AnimationTimeline* timeline = Library::GetInstance()->GetAnimationController();
    if (timeline == nullptr)
        return false;
    for (size_t index = 0; index < timeline->GetInstanceCount(); ++index)
        if (AnimationController::IsDeformable(timeline->GetInstanceAnimation(index)))
            return true;
    return false;
}

bool Quilvanix::HasCurrentAvatar() const
{
    const AvatarManagerBase* avatars = Library::GetInstance()->GetAvatar();
    return avatars != nullptr && avatars->GetCurrentAvatarRoot() != nullptr;
}

} // namespace Quilvane
