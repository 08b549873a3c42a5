// The main window's side of the core's requests: the document-modified test,
// view geometry, enable switches, and the requests it hands on to its views
// and dialogs.
#include <algorithm>
#include <cmath>

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>

#include "KqWidget/DialogInsertString.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/RenderState3D.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "View3DWidget.h"

namespace Quilvane {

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
    // The pattern editor has no pending-change flag.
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

void Quilvanix::EnablePlaybackActions(bool enable)
{
    for (QAction* action : {actionGo_to_Start, actionAnimation_Play, actionGo_to_End, actionRepeat})
        SetActionEnabled(action, enable);
    SetAnimationControlsEnabled(enable);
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
    // The program has no radio-button list dialog.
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
    if (QtView3D* scene = view3DWidget != nullptr ? view3DWidget->GetScene() : nullptr)
        scene->OnAvatarHide();
}

void Quilvanix::Restore2DDisplayState(const RenderState2D& state)
{
    View2DBase* view = Get2DView();
    if (view == nullptr || view->GetPatternEditor() == nullptr)
        return;
    ChangeToMode(state.iPlayMode, false);
    // The record carries no stored value of the 2D tools.
    if (state.iDisplayIndex >= 0)
        Library::GetInstance()->SetCurrentColorway(static_cast<unsigned int>(state.iDisplayIndex), false, false);
    if (state.hasCamera)
        if (Camera* camera = view->GetActive2DCamera()) {
            camera->SetViewMatrix(state.cameraMatrix);
            camera->SetViewportSize(state.viewport[0], state.viewport[1], state.viewport[2], state.viewport[3]);
        }
    // The pattern editor has no stored editor value (iEditorState).
}

void Quilvanix::SetThumbnailCameraView(int cameraPreset, int fitMode, int hideFlags)
{
    View3DBase* view = Get3DView();
    if (view == nullptr)
        return;
    if (Camera* camera = view->GetCurrentCamera()) {
        switch (cameraPreset) {
        case 0: camera->FrameScene(); break;
        case 1: camera->FrameBack(); break;
        case 4: camera->FrameRight(); break;
        case 5: camera->FrameLeft(); break;
        default: break;
        }
    }
    switch (fitMode) {
    case 1: view->FitCameraToScene(false); break;
    case 2: view->FitCameraToGarment(false); break;
    // The scene has no second framing of the simulated garment.
    default: break;
    }

    Library* library = Library::GetInstance();
    const auto hidden = [hideFlags](int bit) { return (hideFlags & (1 << bit)) != 0; };
    Avatar* avatar = Avatar::GetInstalled();
    const bool hasCloth = library->GetClothController() != nullptr;
    if (avatar != nullptr && avatar->GetCurrentAvatarRoot() != nullptr)
        view->SetAvatarVisible(!hidden(0));
    if (hasCloth)
        view->SetClothVisible(!hidden(1));
    view->SetGridVisibleQuietly(hidden(2) ? 0 : 1);
    if (avatar != nullptr) {
        avatar->SetShowJoint(!hidden(3));
        avatar->SetShowArrangementPoint(!hidden(5));
        avatar->SetShowArrangementVolume(!hidden(6));
        avatar->SetShowMeasure(!hidden(7));
    }
    GraphicOption* graphics = GraphicOption::GetInstance();
    // The display record has no place for the shadows: the window keeps
    // their state from before the first switch until the record comes back.
    if (graphics->GetViewShadow() == hidden(4) && !shadowsBeforeThumbnail.has_value())
        shadowsBeforeThumbnail = graphics->GetViewShadow();
    graphics->SetViewShadow(!hidden(4));
    if (AvatarWindowAction* tool = view->GetCameraAction(); tool != nullptr && tool->IsGizmoTool())
        tool->SetGizmoVisible(!hidden(8));
    view->SetDisplayFlagPair(hidden(9), view->GetDisplayFlagPairSecond());
    if (hasCloth) {
        ClothControllerDisplayState& display = library->GetClothDisplayState();
        display.ShowGarmentMeasure = !hidden(10);
        display.ShowCutLine3DPattern = !hidden(11);
        display.ShowCutLine3DAvatar = !hidden(11);
    }
    view->RequestRedraw(true);
}

void Quilvanix::RestoreViewDisplayState(const RenderState3D& state)
{
    View3DBase* view = Get3DView();
    if (view == nullptr)
        return;
    Library* library = Library::GetInstance();
    const auto shown = [&state](uint32_t flag) { return (state.uiHiddenFlags & flag) == 0; };
    if (Camera* camera = view->GetCurrentCamera()) {
        camera->SetViewMatrix(state.cameraMatrix);
        camera->SetViewportSize(state.viewport[0], state.viewport[1], state.viewport[2], state.viewport[3]);
    }
    view->SetGridVisibleQuietly(shown(RenderState3D::HiddenGrid) ? 1 : 0);
    if (view->IsAvatarVisible() != shown(RenderState3D::HiddenAvatar))
        view->SetAvatarVisible(shown(RenderState3D::HiddenAvatar));
    if (library->GetClothController() != nullptr)
        view->SetClothVisible(shown(RenderState3D::HiddenCloth));
    if (Avatar* avatar = Avatar::GetInstalled()) {
        avatar->SetShowJoint(shown(RenderState3D::HiddenJoints));
        avatar->SetShowArrangementPoint(shown(RenderState3D::HiddenArrangementPoints));
        avatar->SetShowArrangementVolume(shown(RenderState3D::HiddenArrangementVolumes));
        avatar->SetShowMeasure(shown(RenderState3D::HiddenAvatarMeasures));
    }
    view->SetDisplayFlagPair((state.uiHiddenFlags & RenderState3D::SceneDisplayFlagOn) != 0,
                             view->GetDisplayFlagPairSecond());
    // Props and patterns by position; a record of another document restores
    // only the entries both have.
    const int props = std::min<int>(library->GetScenePropCount(), static_cast<int>(state.scenePropVisible.size()));
    for (int n = 0; n < props; ++n) {
        const uint32_t id = library->GetScenePropIdAt(n);
        SceneProp* prop = id != 0 ? library->GetScenePropById(id) : nullptr;
        if (Transformer3D* node = prop != nullptr ? prop->GetTransformer() : nullptr)
            node->SetVisible(state.scenePropVisible[n]);
    }
    const auto& patterns = library->GetPatterns();
    for (size_t n = 0; n < patterns.size() && n < state.patternVisible.size(); ++n)
        if (patterns[n] != nullptr)
            patterns[n]->SetVisible(state.patternVisible[n]);
    library->GetClothDisplayState() = state.displaySettings;
    if (shadowsBeforeThumbnail.has_value()) {
        GraphicOption::GetInstance()->SetViewShadow(*shadowsBeforeThumbnail);
        shadowsBeforeThumbnail.reset();
    }
    view->RequestRedraw(true);
}

void Quilvanix::PrepareThumbnailScene(int kind, int cameraPreset, int fitMode)
{
    View3DBase* view = Get3DView();
    if (view == nullptr)
        return;
    // Bit 4 asks for the shadows as they are.
    const int shadowBit = GraphicOption::GetInstance()->GetViewShadow() ? 0 : 16;
    enum class Props { Shown, Hidden, AsTheyAre };
    Props props = Props::Shown;
    const Avatar* avatar = Avatar::GetInstalled();
    const AvatarRoot* root = avatar != nullptr ? avatar->GetCurrentAvatarRoot() : nullptr;
    // The garment kinds keep the avatar and the garment as they are shown.
    const auto asShown = [&] {
        props = Props::AsTheyAre;
        return 3564 + shadowBit + (root != nullptr && !root->IsVisible() ? 1 : 0) + (view->IsClothVisible() ? 0 : 2);
    };
    int preset = 0;
    int mask = 0;
    switch (kind) {
    case 2: mask = 3558 + shadowBit; break;
    case 3: mask = 3566 + shadowBit; break;
    case 4:
        preset = root != nullptr && root->GetChildren().size() >= 2 ? 3 : 0;
        mask = 3566 + shadowBit;
        break;
    case 8: mask = 3564 + shadowBit; break;
    case 19:
    case 49:
        preset = 3;
        mask = asShown();
        break;
    case 29:
        preset = 3;
        mask = 3564 + shadowBit;
        break;
    case 34:
        preset = 3;
        mask = 3565 + shadowBit;
        props = Props::Hidden;
        break;
    case 48:
    case 61:
        preset = 2;
        mask = asShown();
        break;
    case 52:
        mask = 3565 + shadowBit;
        props = Props::Hidden;
        break;
    case 68:
        // The program has no modular design configuration record (preset 1
        // for its fourth kind) or block display.
        mask = 4093;
        props = Props::AsTheyAre;
        break;
    case 79:
        mask = 3581;
        props = Props::Hidden;
        break;
    default: return;
    }
    SetThumbnailCameraView(cameraPreset == 6 ? preset : cameraPreset, fitMode, mask);
    if (props != Props::AsTheyAre) {
        Library* library = Library::GetInstance();
        for (int n = 0; n < library->GetScenePropCount(); ++n) {
            const uint32_t id = library->GetScenePropIdAt(n);
            SceneProp* prop = id != 0 ? library->GetScenePropById(id) : nullptr;
            if (Transformer3D* node = prop != nullptr ? prop->GetTransformer() : nullptr)
                node->SetVisible(props == Props::Shown);
        }
    }
    // The view state record (RenderState3D) keeps no avatar display type for
    // the restore to put back, so kinds 2 and 3 do not set display type 2
    // (Avatar::SetDisplayMode): the user's avatar would keep the thumbnail's
    // look.
}

} // namespace Quilvane
