// The main window's side of the core's requests: the document-modified test,
// view geometry, enable switches, and the requests it hands on to its views
// and dialogs.
#include <cmath>

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaObject>

#include "KqWidget/DialogInsertString.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/GuiBase/RenderState3D.h"
#include "Source/Ingredient/Camera.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "View2DWidget.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

void SetEnabledWhenDifferent(QAction* action, bool enabled)
{
    if (action != nullptr && action->isEnabled() != enabled)
        action->setEnabled(enabled);
}

} // namespace

bool Quilvanix::IsDocumentModified() const
{
    if (documentChanged)
        return true;
    const View2DBase* view = view2DWidget != nullptr ? view2DWidget->GetScene() : nullptr;
    const PatternEditor* editor = view != nullptr ? view->GetPatternEditor() : nullptr;
    if (editor == nullptr)
        return false;
    // Undoing past the last save changes the document as much as a new
    // edit does, so only the saved position itself reads as unmodified.
    // Waits for the pattern editor's pending-change flag.
    return editor->GetCurrentStackPosition() != editor->GetSynchronizedPosition();
}

void Quilvanix::SetMenuBarEnabled(bool enabled)
{
    if (myMenuBar != nullptr)
        myMenuBar->setEnabled(enabled);
}

QPoint Quilvanix::Get2DWindowCentre() const
{
    // The rectangle's centre, by halves of the size truncated as the
    // menus that open there expect.
    const QRect rect = Get2DViewRect();
    if (rect.isNull())
        return {};
    return rect.topLeft() + QPoint(rect.width() / 2, rect.height() / 2);
}

void Quilvanix::UnlockAllShapes()
{
    View2DBase* view = Get2DView();
    PatternEditor* editor = view != nullptr ? view->GetPatternEditor() : nullptr;
    if (editor == nullptr)
        return;
    for (Shape2D* shape : editor->GetPatterns()) {
        if (shape == nullptr)
            continue;
        shape->SetLocked(false);
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            for (Shape2D* inner : pattern->listInnerShape)
                if (inner != nullptr)
                    inner->SetLocked(false);
    }
}

void Quilvanix::EnablePlaybackControls(bool enable)
{
    for (QAction* action : {actionGo_to_Start, actionAnimation_Play, actionGo_to_End, actionRepeat})
        SetEnabledWhenDifferent(action, enable);
    // Waits for the animation editor and its controls.
}

bool Quilvanix::IsShowLightsChecked() const
{
    return actionShow_Light != nullptr && actionShow_Light->isChecked();
}

void Quilvanix::SetSimulateActionEnabled(bool enabled)
{
    if (action_SimStop != nullptr)
        action_SimStop->setEnabled(enabled);
}

int Quilvanix::SelectFromAvatarList(const QString&, const QString&, const QStringList&, int)
{
    // Waits for the radio-button list dialog.
    return -1;
}

QString Quilvanix::AskDemarcationText(const QString& title, const QString& label, const QString& start, bool& accepted)
{
    QString text;
    if (askDemarcationText) {
        accepted = askDemarcationText(title, label, start, text);
        return text;
    }
    DialogInsertString dialog(this, title, label, start);
    accepted = dialog.exec() == QDialog::Accepted;
    return accepted ? dialog.lineEdit->text() : QString();
}

void Quilvanix::AskDemarcationLine()
{
    auto* avatars = dynamic_cast<Avatar*>(Library::GetInstance()->GetAvatar());
    if (avatars == nullptr)
        return;
    std::vector<SkinController*> skins;
    avatars->CollectSelectedSkinControllers(skins);
    std::erase(skins, nullptr);
    if (skins.empty())
        return;
    bool accepted = false;
    const QString text = AskDemarcationText(tr("Set demarcation Line."), tr("Insert only number"),
                                            QString::number(skins.front()->GetDemarcationLine(), 'f', 6), accepted);
    bool number = false;
    const float value = text.trimmed().toFloat(&number);
    // A text that is no finite number leaves the skins as they were.
    if (!accepted || !number || !std::isfinite(value))
        return;
    for (SkinController* skin : skins) {
        skin->SetDemarcationLine(value);
        skin->ForceUpdate();
    }
}

void Quilvanix::UnhideAvatar()
{
    if (action_AvatarHide == nullptr)
        return;
    if (action_AvatarHide->isChecked())
        action_AvatarHide->setChecked(false);
    QtView3D* scene = view3DWidget != nullptr ? view3DWidget->GetScene() : nullptr;
    // Waits for the 3D view's avatar hide command, which the display then
    // follows; until it exists the action alone changes.
    if (scene != nullptr && scene->metaObject()->indexOfSlot("OnAvatarHide()") >= 0)
        QMetaObject::invokeMethod(scene, "OnAvatarHide");
}

void Quilvanix::Restore2DDisplayState(const RenderState2D& state)
{
    View2DBase* view = Get2DView();
    if (view == nullptr || view->GetPatternEditor() == nullptr)
        return;
    ChangeToMode(state.iPlayMode, false);
    // Waits for the 2D tools' stored value, which the record does not carry yet.
    if (state.iDisplayIndex >= 0)
        Library::GetInstance()->SetCurrentColorway(static_cast<unsigned int>(state.iDisplayIndex), false, false);
    if (state.hasCamera)
        if (Camera* camera = view->GetActive2DCamera()) {
            camera->SetViewMatrix(state.cameraMatrix);
            camera->SetViewportSize(state.viewport[0], state.viewport[1], state.viewport[2], state.viewport[3]);
        }
    // Waits for the pattern editor's stored editor value (iEditorState).
}

} // namespace Quilvane
