/*
 * Carries out the 3D view's commands for display, lighting, camera, gizmo, wind and property
 * pages. Many toggles read the tick of a main window action by its object name, pass it to the
 * library's display state, the cloth, the avatars or the view, and ask for a redraw, so the action
 * must already hold its new state when the handler runs. Camera directions, light presets and
 * gizmo types each share one helper that does the work for their short handlers. Property commands
 * clear the selection, select their own object and then have the main frame show its page.
 */
#include <vector>

#include <QAction>
#include <QString>

#include "QtView3D.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Animation/WindController.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// Returns a reference into the library, so assigning to a field changes the shared state directly
// and no write back is needed.
ClothControllerDisplayState& Display()
{
    return Library::GetInstance()->GetClothDisplayState();
}

// A looser test than GarmentCloth: a controller of any type passes. It serves the toggles that
// only write display flags and call nothing on the cloth.
bool HasClothController()
{
    return Library::GetInstance()->GetClothController() != nullptr;
}

// Null when there is no controller or it is not a ClothController, so one test covers both cases.
ClothController* GarmentCloth()
{
    return dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
}

// Indexed by gizmo mode, so the order must match the numbers the gizmo handlers pass: 0 World, 1
// Screen, 2 Local, 3 Scale. These words are written to the settings; changing one affects values
// already saved.
const char* const kGizmoTypeNames[] = {"World", "Screen", "Local", "Scale"};

} // namespace

// --- Cloth, avatar and map display ---

void QtView3D::OnClothThick()
{
    // The cloth display handlers differ only in the number they pass, from 0 for thick to 4 for
    // wireframe. Without a camera action nothing happens.
    if (AvatarWindowAction* tool = GetCameraAction())
        tool->SetClothDisplayMode(0);
}

void QtView3D::OnClothTexture()
{
    if (AvatarWindowAction* tool = GetCameraAction())
        tool->SetClothDisplayMode(1);
}

void QtView3D::OnClothFill()
{
    if (AvatarWindowAction* tool = GetCameraAction())
        tool->SetClothDisplayMode(2);
}

void QtView3D::OnClothTransparent()
{
    if (AvatarWindowAction* tool = GetCameraAction())
        tool->SetClothDisplayMode(3);
}

void QtView3D::OnClothWireframe()
{
    if (AvatarWindowAction* tool = GetCameraAction())
        tool->SetClothDisplayMode(4);
}

namespace {

// An unticked action leaves the mode as it is, so switching one mode off never sets another. The
// handlers below still request their redraw in that case.
void SetAvatarDisplayMode(bool checked, int mode)
{
    if (!checked)
        return;
    if (Avatar* avatar = Avatar::GetInstalled())
        avatar->SetDisplayMode(mode);
}

} // namespace

void QtView3D::OnAvatarFill()
{
    SetAvatarDisplayMode(IsMainWindowActionChecked("action_AvatarFill"), 1);
    RequestRedraw(false);
}

void QtView3D::OnAvatarOnlyFill()
{
    SetAvatarDisplayMode(IsMainWindowActionChecked("action_AvatarOnlyFill"), 2);
    RequestRedraw(false);
}

void QtView3D::OnAvatarWireframe()
{
    SetAvatarDisplayMode(IsMainWindowActionChecked("action_AvatarWireFrame"), 4);
    RequestRedraw(false);
}

void QtView3D::OnAvatarHide()
{
    // Despite the handler's name, a ticked action passes true to SetAvatarVisible, so the tick
    // means shown.
    SetAvatarVisible(IsMainWindowActionChecked("action_AvatarHide"));
}

// --- Show and hide toggles ---

void QtView3D::OnClothFixedpoint()
{
    ClothController* cloth = GarmentCloth();
    if (cloth == nullptr)
        return;
    cloth->SetShowUserSpecifiedConstraint(IsMainWindowActionChecked("action_ShowClothFixedPoint"));
    RequestRedraw(false);
}

void QtView3D::OnShowContactPoint()
{
    if (!HasClothController())
        return;
    Display().ShowConstraint = IsMainWindowActionChecked("action_ShowContactPoint");
    RequestRedraw(false);
}

void QtView3D::OnClothSeamline()
{
    ClothController* cloth = GarmentCloth();
    if (cloth == nullptr)
        return;
    cloth->SetShowSeamLine(IsMainWindowActionChecked("action_ShowClothSeamLine"));
    RequestRedraw(false);
}

void QtView3D::OnShowInternalLine()
{
    if (!HasClothController())
        return;
    Display().ShowInternalLine = IsMainWindowActionChecked("actionShow_Internal_Lines");
    RequestRedraw(false);
}

void QtView3D::OnShowInternalPolygon()
{
    // Unlike the toggles that test for a cloth controller first, this one stores its flag even
    // when there is none.
    Display().ShowInternalPolygon = IsMainWindowActionChecked("actionShow_Bond_Skive");
    RequestRedraw(false);
}

void QtView3D::OnShowSeamlineSpring()
{
    if (!HasClothController())
        return;
    Display().ShowSeamSpring = IsMainWindowActionChecked("actionShow_Seam_Spring");
    RequestRedraw(false);
}

void QtView3D::OnShowMemo()
{
    if (!HasClothController())
        return;
    Display().ShowMemo = IsMainWindowActionChecked("action_3D_Show_Memo");
    RequestRedraw(false);
}

void QtView3D::OnShowPatternName()
{
    if (!HasClothController())
        return;
    Display().ShowPatternName = IsMainWindowActionChecked("action_3D_Show_Pattern_Name");
    RequestRedraw(false);
}

void QtView3D::OnShowPuckering()
{
    // The flag is stored before the seam display is set again, so the rebuild works with the new
    // value. Passing the current ShowSeamLine back leaves the seam lines shown or hidden as they
    // were.
    Display().ShowPuckering = IsMainWindowActionChecked("actionShow_Puckering");
    // The puckering is drawn into the seam texture: the seam display builds
    // it again.
    if (ClothController* cloth = GarmentCloth())
        cloth->SetShowSeamLine(Display().ShowSeamLine);
    RequestRedraw(false);
}

void QtView3D::OnBasePolylineHide()
{
    SetShowBasePolylines(IsMainWindowActionChecked("action_Show_BasePolyLine"));
}

void QtView3D::OnShowCutLine3DPattern()
{
    Display().ShowCutLine3DPattern = IsMainWindowActionChecked("actionShow_CutLine_3D_Pattern");
    RequestRedraw(false);
}

void QtView3D::OnShowCutLine3DAvatar()
{
    Display().ShowCutLine3DAvatar = IsMainWindowActionChecked("actionShow_CutLine_3D_Avatar");
    RequestRedraw(false);
}

void QtView3D::OnShowGarmentMeasurements()
{
    SetShowGarmentMeasures(IsMainWindowActionChecked("actionShow_Garment_Measurements"));
}

void QtView3D::OnHideAllPiping()
{
    // As with the avatar, the tick means shown: a ticked action makes the pipings visible.
    SetPipingVisible(IsMainWindowActionChecked("action_ShowAllPiping"));
}

void QtView3D::OnClothHide()
{
    // The selection and pinning tools draw the cloth themselves.
    if (Library::GetInstance()->IsSelectOrPinTool())
        return;
    SetClothVisible(IsMainWindowActionChecked("action_ShowCloth"));
}

void QtView3D::OnShowLineLength()
{
    if (HasClothController())
        RequestRedraw(false);
}

void QtView3D::OnMeasureHide()
{
    // Flips the view's own flag instead of reading an action, so two calls in a row cancel each
    // other.
    SetShowAvatarMeasures(!IsShowAvatarMeasures());
}

void QtView3D::OnShowArrangement()
{
    Library* library = Library::GetInstance();
    // A running simulation would drag the patterns off the points they are
    // placed on; outside the placement and UV modes the points stay as they
    // are then.
    if (!IsMainWindowActionChecked("action_SimStop") || library->IsPlacementOrUVEditorMode()) {
        // Reached when action_SimStop is unticked, or in a placement or UV mode whatever its tick.
        // With it ticked outside those modes, only the redraw below takes place.
        const bool show = IsMainWindowActionChecked("action_ShowArrangement");
        if (AvatarManagerBase* avatars = library->GetAvatar())
            avatars->SetShowArrangementPoint(show);
        // The pivot moves to the scene's centre only when the points are being shown; hiding them
        // leaves the camera alone.
        if (Camera* camera = GetCurrentCamera(); show && camera != nullptr)
            camera->SetPivot(library->GetSceneCenter());
    }
    RequestRedraw(false);
}

void QtView3D::OnShowPan()
{
    if (AvatarManagerBase* avatars = Library::GetInstance()->GetAvatar())
        avatars->SetShowArrangementVolume(IsMainWindowActionChecked("action_ShowPan"));
    RequestRedraw(false);
}

void QtView3D::OnSewingThreadRedColor()
{
    // Both thread colour commands write the same flag, false here and true in the next handler, so
    // the last one run decides.
    Library::GetInstance()->SetThreadSeamLineColour(false);
}

void QtView3D::OnSewingThreadSeamLineColor()
{
    Library::GetInstance()->SetThreadSeamLineColour(true);
}

// --- Rendering options ---

void QtView3D::OnDoubleSidedRendering()
{
    // The scene's lighting pass reads the flag on every frame.
    SetDoubleSidedLighting(IsMainWindowActionChecked("actionDouble_Sided_Rendering"));
    RequestRedraw(false);
}

void QtView3D::OnCartoonRendering()
{
    // A flip, not a copy of the action's tick: an extra call would turn the mode back.
    ToggleCartoonRendering();
    RequestRedraw(false);
}

void QtView3D::OnShowWindowSize()
{
    SetShowWindowSize(IsMainWindowActionChecked("actionShow_3D_Cloth_Window_Size"));
    RequestRedraw(false);
}

void QtView3D::OnShowShadow()
{
    const bool show = IsMainWindowActionChecked("action_ShowShadow");
    // The same value goes to the saved setting and to the live graphic option, so the two agree.
    SetSettingValue(QStringLiteral("Graphic Option"), QStringLiteral("viewShadow"), show);
    GraphicOption::GetInstance()->SetViewShadow(show);
    RequestRedraw(false);
}

void QtView3D::OnShowLight()
{
    SetShowLights(IsMainWindowActionChecked("actionShow_Light"));
    RequestRedraw(false);
}

void QtView3D::ApplyLightPreset(int preset)
{
    // The preset is applied before the scene tree is refreshed, so the tree is brought up to date
    // against the new lights.
    SetLightPreset(preset);
    RequestRedraw(false);
    if (MainFrameBase* frame = GetMainFrame())
        frame->RefreshSceneTree(nullptr);
}

void QtView3D::OnLightPreset0()
{
    ApplyLightPreset(0);
}

void QtView3D::OnLightPreset1()
{
    ApplyLightPreset(1);
}

void QtView3D::OnLightPreset2()
{
    ApplyLightPreset(2);
}

void QtView3D::OnLightPreset3()
{
    ApplyLightPreset(3);
}

// --- Camera and view ---

void QtView3D::ShowCameraView(const std::function<void(Camera&)>& view, bool refreshPage)
{
    // Runs the given framing step on the current camera. The step is called before this method
    // returns, and it gets a reference, so it need not test for a missing camera.
    Camera* camera = GetCurrentCamera();
    if (camera == nullptr)
        return;
    view(*camera);
    RequestRedraw(false);
    if (!refreshPage)
        return;
    std::vector<SelectedElement> selected;
    Library::GetInstance()->CollectSelectedElements(selected);
    // The panel may be showing the values that the view has just changed, so it is refreshed when
    // the first selected element is a camera. Only that first entry counts: with a pattern first
    // and a camera second, the panel stays as it is.
    if (!selected.empty() && dynamic_cast<Camera*>(selected.front().GetElement()) != nullptr)
        if (MainFrameBase* frame = GetMainFrame())
            frame->RefreshPropertyPanel();
}

void QtView3D::OnCamFront()
{
    // The front view is the camera's general scene framing; the other directions have a framing
    // call of their own.
    ShowCameraView([](Camera& camera) { camera.FrameScene(); }, true);
}

void QtView3D::OnCamBack()
{
    ShowCameraView([](Camera& camera) { camera.FrameBack(); }, true);
}

void QtView3D::OnCamLeft()
{
    ShowCameraView([](Camera& camera) { camera.FrameLeft(); }, true);
}

void QtView3D::OnCamRight()
{
    ShowCameraView([](Camera& camera) { camera.FrameRight(); }, true);
}

void QtView3D::OnCamFrontLeft()
{
    ShowCameraView([](Camera& camera) { camera.FrameFrontLeft(); }, false);
}

void QtView3D::OnCamFrontRight()
{
    ShowCameraView([](Camera& camera) { camera.FrameFrontRight(); }, true);
}

void QtView3D::OnCamTop()
{
    ShowCameraView([](Camera& camera) { camera.FrameTop(); }, true);
}

void QtView3D::OnCamBottom()
{
    ShowCameraView([](Camera& camera) { camera.FrameBottom(); }, true);
}

void QtView3D::OnFocusZoom()
{
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    Camera* camera = GetCurrentCamera();
    if (editor == nullptr || camera == nullptr)
        return;
    const AvatarWindowPickingBase* picking = GetPickingTool();
    std::vector<Element*> targets;
    editor->CollectFocusTargets(picking != nullptr ? picking->GetFocusElement() : nullptr, targets);
    // When the view reports that it could not focus on the targets, the pivot falls back to the
    // world origin.
    if (!FocusOnElements(targets, true))
        camera->SetPivot(vec3(0.0f, 0.0f, 0.0f));
}

void QtView3D::OnZoomExtentsAll()
{
    FitCameraToScene(true);
}

void QtView3D::OnShowCamera()
{
    const bool show = IsMainWindowActionChecked("actionShow_Camera");
    std::vector<Camera*> cameras;
    GetCameras(cameras);
    // Every camera gets the same visibility. The redraw is requested inside the loop, so without a
    // camera there is none.
    for (Camera* camera : cameras) {
        if (camera == nullptr)
            continue;
        camera->SetVisible(show);
        RequestRedraw(false);
    }
}

void QtView3D::OnSetCamProperty()
{
    Library* library = Library::GetInstance();
    Camera* camera = library->GetActive3DCamera();
    if (camera == nullptr)
        return;
    // Cleared first, so that the camera is selected alone and does not join what was selected
    // before. This is the library's active camera, while the framing commands use the view's
    // current one.
    library->ClearSelection();
    camera->Select();
    if (MainFrameBase* frame = GetMainFrame())
        frame->ShowItemProperties(camera);
}

// --- Gizmo ---

void QtView3D::ApplyGizmoMode(int mode)
{
    // The mode must be 0 to 3, since it also indexes the name table; mode 2 is saved as Local. The
    // view and the settings take the new type whichever tool is active, but only an active gizmo
    // tool is updated at once and needs the redraw.
    SetGizmoType(mode);
    // The view reads it back when it is made.
    SetSettingValue(QStringLiteral("preference"), QStringLiteral("Gizmo Option/GizmoType"),
                    QString::fromLatin1(kGizmoTypeNames[mode]));
    AvatarWindowAction* tool = GetCameraAction();
    if (tool == nullptr || !tool->IsGizmoTool())
        return;
    tool->SetGizmoType(mode);
    RequestRedraw(false);
}

void QtView3D::RestoreGizmoModeBeforeXRay()
{
    // Goes through the ordinary handlers, so the view, the saved setting and the tool all return
    // to the old type together. A value outside 0 to 3 changes nothing.
    switch (gizmoModeBeforeXRay) {
    case 0: OnSetWorldGizmoMode(); break;
    case 1: OnSetScreenGizmoMode(); break;
    case 2: OnSetLocalGizmoMode(); break;
    case 3: OnSetScaleGizmoMode(); break;
    default: break;
    }
}

void QtView3D::OnAvatarXRay()
{
    const bool on = IsMainWindowActionChecked("actionX_Ray");
    if (on) {
        // Remembered before the switch, which overwrites the view's type. With Screen active,
        // switching on stores 1 and applies 2, and switching off applies 1 again. A type picked
        // while X-ray is on is not remembered, so switching off still returns to Screen. The
        // switch to Local also reaches the saved setting.
        gizmoModeBeforeXRay = GetGizmoType();
        OnSetLocalGizmoMode();
    } else {
        RestoreGizmoModeBeforeXRay();
    }
    // The X-ray display is the avatars' joint view.
    if (Avatar* avatars = Avatar::GetInstalled())
        avatars->SetShowJoint(on);
    RequestRedraw(false);
}

void QtView3D::OnSetWorldGizmoMode()
{
    ApplyGizmoMode(0);
}

void QtView3D::OnSetScreenGizmoMode()
{
    ApplyGizmoMode(1);
}

void QtView3D::OnSetLocalGizmoMode()
{
    ApplyGizmoMode(2);
}

void QtView3D::OnSetScaleGizmoMode()
{
    ApplyGizmoMode(3);
}

void QtView3D::OnIncreaseGizmoScale()
{
    Library* library = Library::GetInstance();
    // Tested before doubling: from the reset value 1 the scale goes 2, 4, 8, 16, and the next call
    // returns without a redraw.
    if (library->GetGizmoScale() >= 16.0f)
        return;
    library->SetGizmoScale(library->GetGizmoScale() * 2.0f);
    RequestRedraw(false);
}

void QtView3D::OnDecreaseGizmoScale()
{
    Library* library = Library::GetInstance();
    // The lower end works the same way: 1 becomes 0.5 and the next call stops. Halving undoes a
    // doubling exactly, so the steps meet the same values both ways.
    if (library->GetGizmoScale() <= 0.5f)
        return;
    library->SetGizmoScale(library->GetGizmoScale() * 0.5f);
    RequestRedraw(false);
}

void QtView3D::OnResetGizmoScale()
{
    Library::GetInstance()->SetGizmoScale(1.0f);
    RequestRedraw(false);
}

// --- Property pages ---

void QtView3D::OnSimulationProperty()
{
    Library* library = Library::GetInstance();
    library->ClearSelection();
    SimulationProperties& properties = library->GetSimulationProperties();
    properties.Select();
    if (MainFrameBase* frame = GetMainFrame())
        frame->ShowItemProperties(&properties);
}

void QtView3D::OnAvatarProperty()
{
    Library* library = Library::GetInstance();
    library->ClearSelection();
    AvatarManagerBase* avatars = library->GetAvatar();
    Transformer3D* current = avatars != nullptr ? avatars->GetCurrentAvatarRoot() : nullptr;
    // Without a current avatar the selection has still been cleared, and the frame is handed a
    // null item below.
    if (current != nullptr)
        current->Select();
    if (MainFrameBase* frame = GetMainFrame())
        frame->ShowItemProperties(current);
}

void QtView3D::OnShowButton()
{
    Library* library = Library::GetInstance();
    // The items are asked for only when there is a pattern editor; otherwise the command ends
    // before the display flag is touched.
    ClothItems* items = library->GetPatternEditor() != nullptr ? library->GetPatternEditorItems() : nullptr;
    if (items == nullptr)
        return;
    const bool show = IsMainWindowActionChecked("action_ShowButton");
    // The flag alone is not enough: each button head and buttonhole also carries its own
    // visibility, so all of them are set to the same value here.
    Display().ShowButton = show;
    std::vector<Pattern*> heads;
    items->CollectButtonHeads(heads);
    for (Pattern* head : heads)
        if (head != nullptr)
            head->SetVisible(show);
    std::vector<PrintTexture*> holes;
    items->CollectButtonHoles(holes);
    for (PrintTexture* hole : holes)
        if (hole != nullptr)
            hole->SetVisible(show);
    // Redraws through the library rather than through this view alone.
    library->RedrawViews();
}

void QtView3D::OnButtonLock()
{
    Library* library = Library::GetInstance();
    if (library->GetClothController() == nullptr)
        return;
    // The old selection goes before the edit mode changes, so locking starts with nothing
    // selected.
    library->ClearSelection();
    SetEditMode(Tool3DButtonLock, false);
}

namespace {

// Null when there is no wind controller or it is of another type; the wind commands then do
// nothing.
WindController* SceneWind()
{
    return dynamic_cast<WindController*>(Library::GetInstance()->GetWindController());
}

} // namespace

void QtView3D::OnActivateWind()
{
    WindController* wind = SceneWind();
    if (wind == nullptr)
        return;
    wind->SetActivated(IsMainWindowActionChecked("actionActivate_Wind"));
    RequestRedraw(false);
    // Shown after the wind is switched, so the page is opened on the new state. Unlike
    // OnSetWindProperty, this leaves the selection as it is.
    if (MainFrameBase* frame = GetMainFrame())
        frame->ShowItemProperties(wind);
}

void QtView3D::OnShowWind()
{
    WindController* wind = SceneWind();
    if (wind == nullptr)
        return;
    // Changes only whether the wind is shown; switching it on or off belongs to OnActivateWind.
    wind->SetVisible(IsMainWindowActionChecked("actionShow_Wind"));
    RequestRedraw(false);
}

void QtView3D::OnSetWindProperty()
{
    WindController* wind = SceneWind();
    if (wind == nullptr)
        return;
    Library::GetInstance()->ClearSelection();
    wind->Select();
    if (MainFrameBase* frame = GetMainFrame())
        frame->ShowItemProperties(wind);
}

} // namespace Quilvane
