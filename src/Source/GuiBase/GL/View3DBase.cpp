/*
 * Connects the 3D window's input, its current tool and the simulation clock. SetEditMode turns a
 * mode number into a tool through DescribeEditMode and ReplaceTool, and the event handlers then
 * pass input to that tool. UpdateSimulation is the tick: it runs at most one queued command,
 * advances the cloth, the recording or the playback, and gathers timings. A tick that advanced
 * something clears m_FrameDrawn, and later ticks return at once until the flag is set again. The
 * tool factory, the first-tick flag and the timing log are shared by all views of the process.
 */
#include "Source/GuiBase/GL/View3DBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QDebug>
#include <QKeyEvent>
#include <QMutexLocker>
#include <QObject>
#include <QScopedValueRollback>
#include <QTime>
#include <QVariant>

#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/ProgressManagerBase.h"
#include "Source/GuiBase/Vantlet.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/ClothControllerFactory.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Transform/Gizmo.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/Renderer/RenderLog.h"

namespace Quilvane {

namespace {

// The static lives inside the function so that it exists on first use, whatever the order in which
// source files are initialised. It starts empty, and ReplaceTool then leaves the view without a
// tool.
View3DBase::ToolFactory& Factory()
{
    static View3DBase::ToolFactory factory;
    return factory;
}

// The start-up steps run on the first tick of the process only.
bool firstTick = true;

// Borrowed: nothing here opens or closes the file. Null turns the timing lines off.
std::FILE* timingLog = nullptr;

// An arrangement takes one frame per tick: 10 folding frames, when there are folds, and then 40
// draping frames.
constexpr unsigned kFoldingFrames = 10;
constexpr unsigned kDrapingFrames = 40;
constexpr float kDrapingAirDamping = 10.0f;
constexpr float kDrapingFrameTime = 0.01f;

// Any other text gives 1, including the "Screen" that the constructor passes when the preference
// is not set.
int GizmoTypeOf(const QString& text)
{
    if (text == QLatin1String("World"))
        return 0;
    if (text == QLatin1String("Local"))
        return 2;
    if (text == QLatin1String("Scale"))
        return 3;
    return 1;
}

// The finite test is needed besides ok, because texts such as nan and inf also convert to a
// double.
double ReadPreference(const QString& key, double fallback)
{
    bool ok = false;
    const double value = ReadSettingValue(QStringLiteral("preference"), key).toDouble(&ok);
    return ok && std::isfinite(value) ? value : fallback;
}

// The end of the recorded animation: the latest end of its instances.
float AnimationEndTime(const AnimationTimeline& timeline)
{
    // A timeline without instances ends at 0, so a comparison of the current time with the end
    // holds from the start.
    float end = 0.0f;
    for (size_t i = 0; i < timeline.GetInstanceCount(); ++i)
        end = std::max(end, timeline.GetInstanceEndTime(i));
    return end;
}

} // namespace

void View3DBase::SetToolFactory(ToolFactory factory)
{
    Factory() = std::move(factory);
}

void View3DBase::SetTimingLog(std::FILE* file)
{
    timingLog = file;
}

// After this the next tick that is not quiet goes through the start-up steps again.
void View3DBase::ResetFirstTick()
{
    firstTick = true;
}

// The gizmo type must be known before SetEditMode, since ReplaceTool hands it to some tools as
// their argument.
View3DBase::View3DBase()
{
    const QVariant gizmo = ReadSettingValue(QStringLiteral("preference"), QStringLiteral("Gizmo Option/GizmoType"));
    m_GizmoType = GizmoTypeOf(gizmo.isValid() ? gizmo.toString() : QStringLiteral("Screen"));
    if (Camera* camera = GetCurrentCamera()) {
        const double fov = ReadPreference(QStringLiteral("Etc/Field_Of_View"), 40.0);
        camera->SetPerspective(static_cast<float>(fov), camera->GetNear(), camera->GetFar());
        camera->Dolly(static_cast<float>(ReadPreference(QStringLiteral("Etc/Distance"), -3000.0)));
    }
    // The mode is the one the Library already holds. SetEditMode still goes through, because it
    // returns early only when a tool exists, and so this call builds the view's first tool.
    SetEditMode(Library::GetInstance()->GetCurrent3DTool(), false);
    ResetToolState();
    // The playback runs on wall time from here.
    if (auto* playback = dynamic_cast<AnimationController*>(Library::GetInstance()->GetAnimationController()))
        playback->StartClock();
}

// The queue owns its commands, so those that never got their turn are deleted here.
View3DBase::~View3DBase()
{
    QMutexLocker lock(&m_CommandMutex);
    for (Vantlet* command : m_PendingCommands)
        delete command;
    m_PendingCommands.clear();
}

// Describes what a mode needs without touching the view, and leaves the work to SetEditMode and
// ReplaceTool. Modes without an entry keep the defaults: no tool class, and no 2D mode to switch
// to.
View3DBase::EditModeTool View3DBase::DescribeEditMode(int mode)
{
    EditModeTool tool;
    tool.mode = mode;
    const auto set = [&tool](ToolClass toolClass, int argument = 0) {
        tool.toolClass = toolClass;
        tool.argument = argument;
    };
    // Names the 2D editor mode that goes with the 3D one. With passQuiet the caller's quiet is
    // handed on to the 2D editor; without it the 2D switch gets false even in a quiet change.
    const auto with2D = [&tool](int mode2D, bool flag, bool passQuiet) {
        tool.mode2D = mode2D;
        tool.flag2D = flag;
        tool.passQuiet2D = passQuiet;
    };
    switch (mode) {
    case Tool3DMovePattern: set(ToolClass::MoveObject); break;
    case Tool3DMeasureEdit: set(ToolClass::Measure, 3); break;
    case Tool3DTapeMeasure:
    case Tool3DSurfaceTapeMeasure: set(ToolClass::Measure, 1); break;
    case Tool3DCircumMeasure:
    case Tool3DSurfaceCircumMeasure: set(ToolClass::Measure, 0); break;
    case Tool3DHeightMeasure: set(ToolClass::Measure, 2); break;
    case Tool3DEditGrainline:
    case Tool3DTransformGrainline: set(ToolClass::EditGrainLine); break;
    case Tool3DEditTexture:
    case Tool3DPlaceTexture: set(ToolClass::EditTexture); break;
    case Tool3DEditSewing: set(ToolClass::EditSewing); break;
    case Tool3DBoxSelection:
    case Tool3DLassoSelection:
    case Tool3DBoxPinning:
    case Tool3DLassoPinning:
        set(ToolClass::EditClothWindow);
        // The four modes are told apart by their order, and the 2D mode below is found by the same
        // offset: the third 3D mode of the group gives EditModeBoxSelection + 2. Both enumerations
        // must keep these four together and in the same order.
        tool.pinning = mode >= Tool3DBoxPinning;
        tool.lasso = mode == Tool3DLassoSelection || mode == Tool3DLassoPinning;
        with2D(EditModeBoxSelection + (mode - Tool3DBoxSelection), true, false);
        break;
    case Tool3DPress: set(ToolClass::Press); break;
    case Tool3DCreatePiping: set(ToolClass::PipingCreate); break;
    case Tool3DEditPiping: set(ToolClass::PipingEdit); break;
    case Tool3DTack:
        set(ToolClass::Tack);
        with2D(EditModeCreateTack, false, true);
        break;
    case Tool3DTackOnAvatar: set(ToolClass::TackOnAvatar); break;
    case Tool3DEditBasting:
        set(ToolClass::EditBasting);
        with2D(EditModeEditTack, false, true);
        break;
    case Tool3DLineTack:
    case Tool3DLineTackOnAvatar:
        set(ToolClass::DrawLineTack);
        tool.stopsSimulation = true;
        with2D(EditModeDrawLineTack, false, true);
        break;
    case Tool3DEditLineTack:
        set(ToolClass::EditLineTack);
        tool.stopsSimulation = true;
        with2D(EditModeEditLineTack, false, true);
        break;
    case Tool3DCreateButton:
        set(ToolClass::EditButton, 1);
        with2D(EditModeCreateButton, true, true);
        break;
    case Tool3DCreateButtonHole:
        set(ToolClass::EditButton, 1);
        with2D(EditModeCreateButtonHole, true, true);
        break;
    case Tool3DButtonLock:
        set(ToolClass::Lock);
        with2D(EditModeButtonLock, true, true);
        break;
    case Tool3DEditButton:
        set(ToolClass::EditButton, 1);
        with2D(EditModeEditButton, true, true);
        break;
    case Tool3DCreateChalkShape: set(ToolClass::CreateChalkShape); break;
    case Tool3DAvatarTape:
    case Tool3DAvatarTapeKind1:
    // The three tape modes must stay consecutive, since their offset of 0, 1 or 2 is the tool's
    // argument.
    case Tool3DAvatarTapeKind2: set(ToolClass::AvatarTape, mode - Tool3DAvatarTape); break;
    case Tool3DAddLinePin: set(ToolClass::LinePin); break;
    case Tool3DDrawCutLineOnPattern:
    case Tool3DDrawCutLineOnAvatar: set(ToolClass::DrawCutLine); break;
    case Tool3DEditCutLineOnPattern:
    case Tool3DEditCutLineOnAvatar: set(ToolClass::EditCutLine); break;
    case Tool3DEditCutLineOnSeam: set(ToolClass::EditSeamCutLine); break;
    case Tool3DFlattening: set(ToolClass::Flattening); break;
    case Tool3DGlue: set(ToolClass::Glue); break;
    case Tool3DFoldPattern: set(ToolClass::FoldPattern); break;
    case Tool3DEditChalkShape: set(ToolClass::EditChalkShape); break;
    case Tool3DEditGarmentMeasure: set(ToolClass::EditGarmentMeasure); break;
    case Tool3DLinearDistanceMeasure: set(ToolClass::LinearDistanceMeasure); break;
    case Tool3DCreateZipper: set(ToolClass::ZipperCreate); break;
    case Tool3DEditLength: set(ToolClass::EditLength); break;
    case Tool3DRoundGarmentMeasure: set(ToolClass::RoundGarmentMeasure); break;
    case Tool3DEditing: set(ToolClass::Editing3D, 5); break;
    case Tool3DCreateBinding: set(ToolClass::BindingCreate); break;
    case Tool3DEditBinding: set(ToolClass::BindingEdit); break;
    default: break; // no tool of its own: the 2D pattern editor carries the work
    }
    // Measure and tape modes differ by argument within one tool class, so ReplaceTool can keep the
    // object and change its variant.
    tool.keeps = tool.toolClass == ToolClass::Measure || tool.toolClass == ToolClass::AvatarTape;
    // The range covers whatever modes are numbered from drawing a pattern cut line to flattening,
    // so a new mode placed between them also stops the simulation.
    tool.stopsSimulation = tool.stopsSimulation || (mode >= Tool3DDrawCutLineOnPattern && mode <= Tool3DFlattening) ||
                           mode == Tool3DFoldPattern;
    return tool;
}

View2DBase* View3DBase::GetFrame2DView() const
{
    return m_MainFrame != nullptr ? m_MainFrame->Get2DView() : nullptr;
}

// Afterwards the view holds either a tool with its class recorded, or no tool and ToolClass::None.
// The described tool is copied so that the argument can be replaced for the classes that take the
// gizmo type.
void View3DBase::ReplaceTool(const EditModeTool& described)
{
    EditModeTool tool = described;
    if (tool.toolClass == ToolClass::MoveObject || tool.toolClass == ToolClass::EditClothWindow ||
        tool.toolClass == ToolClass::EditGarmentMeasure)
        tool.argument = m_GizmoType;
    // The measure and tape tools keep their object across their modes.
    if (tool.keeps && m_CurrentTool && m_CurrentToolClass == tool.toolClass) {
        // Setting the variant is skipped when it is the same already, so choosing a mode of the
        // same kind leaves the tool's work alone.
        if (m_CurrentTool->GetVariant() != tool.argument)
            m_CurrentTool->SetVariant(tool.argument);
        return;
    }
    // The old tool is destroyed before the new one is made, so the two never exist together and
    // nothing may keep a pointer to the old one across this call.
    m_CurrentTool.reset();
    m_CurrentToolClass = ToolClass::None;
    if (tool.toolClass == ToolClass::None || !Factory())
        return;
    // The factory returns a plain pointer that m_CurrentTool takes over. A null result leaves the
    // view without a tool for this mode.
    m_CurrentTool.reset(Factory()(tool, this));
    if (m_CurrentTool) {
        m_CurrentTool->SetHost(this);
        m_CurrentToolClass = tool.toolClass;
        if (tool.keeps)
            m_CurrentTool->SetVariant(tool.argument);
    }
}

namespace {

// The modes that force a display on while the mode is current, in the order
// of the view's saved display bytes.
bool InDisplayGroup(int group, int mode)
{
    // Several tests are ranges over the mode numbers, so a mode inserted between two of these also
    // joins their group.
    switch (group) {
    case 0: return mode == Tool3DBoxPinning || mode == Tool3DLassoPinning;
    case 1: return mode >= Tool3DMeasureEdit && mode <= Tool3DHeightMeasure;
    case 2: return mode >= Tool3DAvatarTape && mode <= Tool3DAddLinePin;
    case 3:
        return mode == Tool3DEditGarmentMeasure || mode == Tool3DLinearDistanceMeasure ||
               mode == Tool3DRoundGarmentMeasure;
    case 4: return mode >= Tool3DCreateButton && mode <= Tool3DEditButton;
    case 5: return mode == Tool3DCreatePiping || mode == Tool3DEditPiping;
    case 6: return mode == Tool3DDrawCutLineOnPattern || mode == Tool3DEditCutLineOnPattern;
    case 7: return mode == Tool3DDrawCutLineOnAvatar || mode == Tool3DEditCutLineOnAvatar || mode == Tool3DFlattening;
    default: return false;
    }
}

// The group number also indexes m_SavedDisplayFlags and both switches in ApplyModeDisplayGroups; a
// new group has to be added in all of these places.
constexpr int kDisplayGroupCount = 8;

} // namespace

// Entering a group saves its display setting and turns it on; leaving puts the saved setting back.
// With buttons hidden, going to Tool3DCreateButton saves 0 and shows them, going on to
// Tool3DEditButton changes nothing, and going to Tool3DMovePattern hides them again. A setting
// changed by hand inside the group is overwritten on leaving.
void View3DBase::ApplyModeDisplayGroups(int oldMode, int newMode)
{
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    for (int group = 0; group < kDisplayGroupCount; ++group) {
        const bool wasIn = InDisplayGroup(group, oldMode);
        const bool isIn = InDisplayGroup(group, newMode);
        if (wasIn == isIn)
            continue;
        bool current = false;
        switch (group) {
        case 0: current = display.ShowUserSpecifiedConstraint; break;
        case 1: current = IsShowAvatarMeasures(); break;
        case 2: current = IsShowAvatarTapes(); break;
        case 3: current = display.ShowGarmentMeasure; break;
        case 4: current = display.ShowButton; break;
        case 5: current = display.ShowPiping; break;
        case 6: current = display.ShowCutLine3DPattern; break;
        case 7: current = display.ShowCutLine3DAvatar; break;
        default: break;
        }
        if (isIn)
            m_SavedDisplayFlags[group] = current ? 1 : 0;
        // When the group is being left, the saved byte alone decides; on entry the value is true
        // whatever was saved.
        const bool value = isIn || m_SavedDisplayFlags[group] != 0;
        switch (group) {
        case 0: display.ShowUserSpecifiedConstraint = value; break;
        case 1:
            if (Avatar* avatar = Avatar::GetInstalled())
                avatar->SetShowMeasure(value);
            break;
        case 2:
            if (Avatar* avatar = Avatar::GetInstalled())
                avatar->SetShowAvatarTape(value);
            break;
        case 3:
            display.ShowGarmentMeasure = value;
            RequestRedraw(false);
            break;
        case 4: display.ShowButton = value; break;
        case 5: display.ShowPiping = value; break;
        case 6: display.ShowCutLine3DPattern = value; break;
        case 7: display.ShowCutLine3DAvatar = value; break;
        default: break;
        }
    }
}

// Runs after SetEditMode has switched the 2D editor to the new mode's partner, so what it finds
// here is either that partner or a leftover of the old 3D mode. Leftovers go back to pattern
// transform.
void View3DBase::KeepEditorModeInStep(int oldMode, int newMode, bool /*quiet*/)
{
    View2DBase* view2D = GetFrame2DView();
    if (view2D == nullptr)
        return;
    const auto inRange = [](int mode, int low, int high) { return mode >= low && mode <= high; };
    int mode2D = view2D->GetEditorMode();
    // A selection, pinning or button mode of the 2D editor only lasts while
    // the 3D mode is one of its partners.
    if (!inRange(newMode, Tool3DBoxSelection, Tool3DLassoPinning) &&
        !inRange(newMode, Tool3DCreateButton, Tool3DEditButton) &&
        (View2DBase::IsBoxOrLassoMode(mode2D) || View2DBase::IsButtonMode(mode2D) ||
         (oldMode == Tool3DTransformGrainline && mode2D == EditModeTransformGraphic))) {
        view2D->SetEditorMode(EditModeTransformPattern, false, false);
        // The mode is read back and not assumed, because the switch belongs to the window: the
        // base view's SetEditorMode does nothing.
        mode2D = view2D->GetEditorMode();
    }
    if (oldMode == Tool3DTransformGrainline && newMode == Tool3DPlaceTexture)
        return;
    if (oldMode == Tool3DPlaceTexture || oldMode == Tool3DTransformGrainline) {
        if (mode2D == EditModePlaceGraphic || mode2D == EditModeTransformGraphic)
            view2D->SetEditorMode(EditModeTransformGraphic, true, false);
    } else if ((oldMode == Tool3DTack && newMode != Tool3DEditBasting && mode2D == EditModeCreateTack) ||
               (oldMode == Tool3DEditBasting && newMode != Tool3DTack && mode2D == EditModeEditTack) ||
               (inRange(oldMode, Tool3DLineTack, Tool3DEditLineTack) &&
                !inRange(newMode, Tool3DLineTack, Tool3DEditLineTack) &&
                (mode2D == EditModeDrawLineTack || mode2D == EditModeEditLineTack))) {
        // Tack and basting count as partners of each other, and so do the line tack modes. Going
        // from Tool3DTack to Tool3DPress with the 2D editor still in EditModeCreateTack ends here,
        // while going to Tool3DEditBasting does not.
        view2D->SetEditorMode(EditModeTransformPattern, false, false);
    }
}

// The order matters. The old mode and the hovered element are read first, the simulation is
// stopped while the old tool is still in place, then the tool is replaced, and only after that
// does the Library learn the new mode. The steps that compare old and new therefore use oldMode
// and not the Library.
void View3DBase::SetEditMode(int mode, bool quiet)
{
    Library* library = Library::GetInstance();
    const int oldMode = library->GetCurrent3DTool();
    // The same mode is set up again when there is no tool, which the constructor and RecreateTool
    // depend on.
    if (mode == oldMode && m_CurrentTool)
        return;
    const AvatarWindowPickingBase* oldPicking = GetPickingTool();
    // Hover is carried over by element ID, since ReplaceTool may destroy the tool that holds it.
    // An ID of 0 means nothing was hovered and is not passed on.
    const unsigned hoverId = oldPicking != nullptr ? oldPicking->GetFocusElementId() : 0;
    ClothControllerDisplayState& display = library->GetClothDisplayState();
    if (mode == Tool3DCreateChalkShape)
        display.ShowBasePolyline = true;
    const EditModeTool tool = DescribeEditMode(mode);
    if (tool.stopsSimulation)
        CheckBeforeSimulation(false);
    // Binding tools work on the seam lines, which must be shown.
    if (mode == Tool3DCreateBinding || mode == Tool3DEditBinding)
        if (auto* cloth = dynamic_cast<ClothController*>(library->GetClothController()))
            cloth->ShowSeamLineIfHidden();
    ReplaceTool(tool);
    if (tool.mode2D >= 0)
        if (View2DBase* view2D = GetFrame2DView())
            view2D->SetEditorMode(tool.mode2D, tool.flag2D, tool.passQuiet2D && quiet);
    ApplyModeDisplayGroups(oldMode, mode);
    if (m_CurrentTool) {
        if (AvatarWindowPickingBase* picking = GetPickingTool(); picking != nullptr && hoverId != 0)
            picking->SetFocusElementId(hoverId);
        if (m_CurrentTool->IsGizmoTool() && mode != Tool3DEditButton)
            m_CurrentTool->SetGizmoType(m_GizmoType);
    }
    library->SetCurrent3DTool(mode);
    KeepEditorModeInStep(oldMode, mode, quiet);
    // A quiet change leaves the object browser on the tab the user has open.
    if (!quiet && m_MainFrame != nullptr) {
        if (mode == Tool3DCreateButton || mode == Tool3DButtonLock || mode == Tool3DEditButton)
            m_MainFrame->ShowObjectBrowserTab4();
        else if (mode == Tool3DCreateButtonHole)
            m_MainFrame->ShowObjectBrowserTab5();
        else
            m_MainFrame->ShowObjectBrowserTab3();
    }
    UpdateCursor();
    ResetToolState();
    RequestRedraw(false);
    if (View2DBase* view2D = GetFrame2DView())
        view2D->Refresh();
    // The overlays belong to the main frame's 3D view. This view stands in when there is no frame
    // or the frame has no 3D view.
    MainFrameBase* frame = library->GetMainFrame();
    View3DBase* view3D = frame != nullptr ? frame->Get3DView() : nullptr;
    (view3D != nullptr ? view3D : this)->RefreshOverlays();
}

// The tool drops its state while the cloth controller and the sketch editors still exist, and the
// selection is cleared at the end, after the elements it could name have been removed.
void View3DBase::ResetToolAndRefresh()
{
    ResetToolState();
    Library* library = Library::GetInstance();
    if (ClothControllerFactory* factory = GetClothControllerFactory())
        factory->DeleteClothController(true);
    library->DeleteAllSketchEditors();
    library->PurgeUnreferencedItems();
    if (m_MainFrame != nullptr)
        m_MainFrame->OnElementSelected(nullptr);
}

// The tool is reset for the new garment before the scene graph builds the controller, and hover
// and selection are refreshed after it, when the new items are in place.
void View3DBase::CreateClothController(ClothItems* garment, ClothItems* newItems, bool flag)
{
    std::fill(std::begin(m_ToolFlags), std::end(m_ToolFlags), 0);
    if (m_CurrentTool)
        m_CurrentTool->ResetForGarment(garment, newItems, flag);
    SceneGraph::CreateClothController(garment, newItems, flag);
    RefreshHover();
    if (m_MainFrame != nullptr)
        m_MainFrame->RefreshSelection();
}

// Dropping the tool first is what makes this work: the mode is unchanged, so SetEditMode would
// otherwise return at once. It also forces a new object for the measure and tape tools, which are
// kept in an ordinary mode change.
void View3DBase::RecreateTool()
{
    ResetToolState();
    if (!m_CurrentTool)
        return;
    m_CurrentTool.reset();
    m_CurrentToolClass = ToolClass::None;
    SetEditMode(Library::GetInstance()->GetCurrent3DTool(), false);
}

bool View3DBase::DeleteInTool()
{
    if (!m_CurrentTool || !m_CurrentTool->Delete())
        return false;
    RequestRedraw(false);
    return true;
}

// Null is allowed and leaves the view without a camera. The tool is given the same camera as the
// view, so that picking and drawing agree.
void View3DBase::SetCamera(Camera* camera)
{
    Camera* old = GetCurrentCamera();
    if (camera == old)
        return;
    if (old != nullptr)
        old->Deselect();
    if (camera != nullptr)
        camera->Select();
    SetCurrentCamera(camera);
    if (m_CurrentTool)
        m_CurrentTool->SetCamera(camera);
    RequestRedraw(true);
}

void View3DBase::ResetView(bool garmentOnly)
{
    if (Camera* camera = GetCurrentCamera())
        camera->FrameScene();
    if (garmentOnly)
        FitCameraToGarment(false);
    else
        FitCameraToScene(false);
    RequestRedraw(false);
}

// Returns 0 without a camera, so 0 does not stand for a real near distance.
float View3DBase::GetCameraNear() const
{
    const Camera* camera = GetCurrentCamera();
    return camera != nullptr ? camera->GetNear() : 0.0f;
}

void View3DBase::SetCameraNear(float value)
{
    if (Camera* camera = GetCurrentCamera())
        camera->SetNear(value);
}

void View3DBase::SetSceneViewportSize(unsigned width, unsigned height)
{
    m_SceneViewportSize[0] = static_cast<float>(width);
    m_SceneViewportSize[1] = static_cast<float>(height);
}

namespace {

Transformer3D* AvatarContainer()
{
    const Avatar* avatar = Avatar::GetInstalled();
    return avatar != nullptr ? avatar->GetAvatarContainer() : nullptr;
}

} // namespace

// Sets the flag on the container, on each avatar root in it and on all their render shapes, so
// flags set separately below the container are overwritten. SetAvatarContainerVisible changes the
// container alone and leaves those as they are. IsAvatarVisible reads only the container, so both
// setters change its answer.
void View3DBase::SetAvatarVisible(bool show)
{
    if (Transformer3D* container = AvatarContainer()) {
        container->SetVisible(show);
        for (Transformer* child : container->GetChildren()) {
            auto* root = dynamic_cast<Transformer3D*>(child);
            if (root == nullptr)
                continue;
            root->SetVisible(show);
            std::vector<MatShape*> shapes;
            root->CollectRenderShapes(shapes);
            for (MatShape* shape : shapes)
                shape->SetVisible(show);
        }
    }
    RequestRedraw(false);
}

void View3DBase::SetAvatarContainerVisible(bool show)
{
    if (Transformer3D* container = AvatarContainer())
        container->SetVisible(show);
    RequestRedraw(false);
}

bool View3DBase::IsAvatarVisible() const
{
    const Transformer3D* container = AvatarContainer();
    return container != nullptr && container->IsVisible();
}

void View3DBase::SetClothVisible(bool show)
{
    if (Library::GetInstance()->GetClothController() != nullptr && GetClothNode() != nullptr)
        GetClothNode()->SetVisible(show);
    RequestRedraw(false);
}

// Needs a cloth controller as well as a visible node, so a scene without a garment counts as not
// visible.
bool View3DBase::IsClothVisible() const
{
    return Library::GetInstance()->GetClothController() != nullptr && GetClothNode() != nullptr &&
           GetClothNode()->IsVisible();
}

void View3DBase::SetGridVisible(int visible)
{
    SetGridVisibleQuietly(visible);
    RequestRedraw(false);
}

void View3DBase::SetPipingVisible(bool show)
{
    Library::GetInstance()->GetClothDisplayState().ShowPiping = show;
    RequestRedraw(false);
}

void View3DBase::SetShowBasePolylines(bool show)
{
    Library::GetInstance()->GetClothDisplayState().ShowBasePolyline = show;
    RequestRedraw(false);
}

void View3DBase::SetShowGarmentMeasures(bool show)
{
    Library::GetInstance()->GetClothDisplayState().ShowGarmentMeasure = show;
    RequestRedraw(false);
}

namespace {

// The cloth controller the display-mode commands act on; null unless the
// Library has one and a main frame, and the view knows its main frame.
ClothController* DisplayModeTarget(const MainFrameBase* viewFrame)
{
    Library* library = Library::GetInstance();
    if (viewFrame == nullptr || library->GetMainFrame() == nullptr)
        return nullptr;
    return dynamic_cast<ClothController*>(library->GetClothController());
}

} // namespace

// Does nothing unless DisplayModeTarget finds a controller, which also ensures that m_MainFrame is
// not null below.
void View3DBase::SetClothRenderMode(int mode)
{
    ClothController* cloth = DisplayModeTarget(m_MainFrame);
    if (cloth == nullptr)
        return;
    ResetToolState();
    cloth->SetClothRenderMode(mode);
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    // The mode is read back from the display state, so this has to come after the controller has
    // taken the new one.
    display.SetDisplayMode(display.GetClothRenderMode());
    m_MainFrame->RefreshSelection();
    RequestRedraw(false);
}

void View3DBase::SetMapDisplayMode(int mode)
{
    ClothController* cloth = DisplayModeTarget(m_MainFrame);
    if (cloth == nullptr)
        return;
    ResetToolState();
    cloth->ToggleFitMapMode(mode);
    m_MainFrame->RefreshSelection();
    Library::GetInstance()->MarkCurrentPatternModified(1, 0, false);
    // Existing simulation data is cleared before the mesh is rebuilt, and the fit map is computed
    // last, against the colliders and with the new mesh in place.
    if (cloth->HasSimulationMesh())
        cloth->ClearSimulation();
    cloth->RebuildSimulationMesh();
    cloth->UpdateFitMapData(cloth->listCollider);
    RequestRedraw(false);
}

void View3DBase::SetShowAvatarMeasures(bool show)
{
    if (Avatar* avatar = Avatar::GetInstalled())
        avatar->SetShowMeasure(show);
    RequestRedraw(false);
}

void View3DBase::SetShowAvatarTapes(bool show)
{
    if (Avatar* avatar = Avatar::GetInstalled())
        avatar->SetShowAvatarTape(show);
    RequestRedraw(false);
}

bool View3DBase::IsShowAvatarMeasures() const
{
    const Avatar* avatar = Avatar::GetInstalled();
    return avatar != nullptr && avatar->IsShowMeasure();
}

bool View3DBase::IsShowAvatarTapes() const
{
    const Avatar* avatar = Avatar::GetInstalled();
    return avatar != nullptr && avatar->IsShowAvatarTape();
}

// The 3D view redraws in every case; the 2D view redraws only when the caller says that the input
// may have changed what it shows.
void View3DBase::RefreshAfterInput(bool refresh2D)
{
    RequestRedraw(false);
    if (refresh2D && m_MainFrame != nullptr)
        if (View2DBase* view2D = m_MainFrame->Get2DView())
            view2D->Refresh();
}

// The held-input state and the picking event are brought up to date even without a tool, because
// the input tests read them and not the event.
void View3DBase::OnMousePress(const MouseEventRecord& event)
{
    RefreshHeldInput(event.modifiers, event.buttons);
    SyncPickingEvent(event);
    if (!m_CurrentTool)
        return;
    const int keys = Library::GetInstance()->GetHeldKeyBits();
    const bool shift = (keys & Qt::ShiftModifier) != 0;
    const bool ctrl = (keys & Qt::ControlModifier) != 0;
    const bool handled =
        m_CurrentTool->HandleMousePress(event.x, event.y, event.buttons, m_ToolFlags[0], shift, ctrl, m_CursorId);
    if (handled)
        RefreshAfterInput(true);
}

void View3DBase::OnMouseMove(const MouseEventRecord& event)
{
    RefreshHeldInput(event.modifiers, event.buttons);
    SyncPickingEvent(event);
    if (!m_CurrentTool)
        return;
    Library* library = Library::GetInstance();
    const Controller* cloth = library->GetClothController();
    const PlayMode playMode = library->GetPlayMode();
    // The cloth counts as moving only if the play mode allows it, the timer runs and the
    // controller is simulating.
    const bool simulating = (playMode == PlayModeSimulation || playMode == PlayModeModularDesign) && IsTimerRunning() &&
                            cloth != nullptr && cloth->IsSimulating();
    const int handles = library->GetGizmoHandleSet();
    // A gizmo drag begins on a move and not on the press, and never while the cloth is moving. The
    // move that starts it goes no further, so the tool's HandleMouseMove does not see it.
    if (!simulating && m_CurrentTool->IsGizmoTool() &&
        (handles == Gizmo::HandleSetSelect || handles == Gizmo::HandleSetRotate) && IsToolClickInput() &&
        library->GetCurrent3DTool() == Tool3DMovePattern && m_CursorId != 3) {
        m_CurrentTool->BeginGizmoDrag();
        return;
    }
    // The tool sets this when the move altered the selection; otherwise the 2D view is spared a
    // redraw on each mouse move.
    bool selectionChanged = false;
    const int keys = library->GetHeldKeyBits();
    const bool shift = (keys & Qt::ShiftModifier) != 0;
    const bool ctrl = (keys & Qt::ControlModifier) != 0;
    if (m_CurrentTool->HandleMouseMove(event.x, event.y, shift, ctrl, m_CursorId, selectionChanged))
        RefreshAfterInput(selectionChanged);
}

void View3DBase::OnMouseRelease(const MouseEventRecord& event)
{
    // The released button counts as held until the release is dispatched,
    // so that the pop-up binding sees it.
    RefreshHeldInput(event.modifiers, event.buttons | event.button);
    SyncPickingEvent(event);
    bool finished = false;
    if (m_CurrentTool) {
        if (m_CurrentTool->HandleMouseRelease(event.x, event.y, event.buttons, m_CursorId))
            RefreshAfterInput(true);
        finished = m_CurrentTool->IsFinished();
    }
    const bool popup = IsPopupMenuInput();
    if (m_CurrentTool && (IsPanningInput() || IsRotationInput() || IsZoomInput())) {
        // The next gesture starts where the navigation left the view.
        const vec2 at(static_cast<float>(event.x), static_cast<float>(event.y));
        m_CurrentTool->SetPressPoint(at);
        m_CurrentTool->SetCurrentPoint(at);
        if (const Camera* navigated = GetCurrentCamera())
            m_CurrentTool->SetSavedCameraMatrix(navigated->GetViewMatrix());
    }
    // The navigation and pop-up tests above needed the released button; from here it is gone.
    // Releasing the right button with no other held gives 0 | 2 = 2 at the top and 0 here.
    RefreshHeldInput(event.modifiers, event.buttons);
    // Menus open at the click's place on the screen, in logical pixels.
    Library* library = Library::GetInstance();
    MainFrameBase* frame = library->GetMainFrame();
    Camera* camera = GetCurrentCamera();
    // A release that completed the tool's own gesture opens no menu, even if the button is the
    // pop-up binding.
    if (finished || !popup || frame == nullptr || (camera != nullptr && camera->GetProjectionMode() == 1) ||
        library->IsContextMenuSuppressed())
        return;
    // A ratio of 2 turns screen position 800 into 400. A ratio of 0 or less is taken as 1, which
    // also avoids dividing by zero.
    const double ratio = event.devicePixelRatio > 0.0 ? event.devicePixelRatio : 1.0;
    frame->ShowDefaultContextMenu(static_cast<int>(event.screenX / ratio), static_cast<int>(event.screenY / ratio));
}

void View3DBase::OnKeyPress(int key, unsigned modifiers)
{
    ViewBase::OnKeyPress(key, modifiers);
    if (!m_CurrentTool)
        return;
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    // The tool sees the key first, and what it handles goes no further, so Tab and Escape work
    // here only when the tool leaves them.
    if (m_CurrentTool->HandleKeyPress(&event, m_CursorId)) {
        RefreshAfterInput(true);
        return;
    }
    if (key == Qt::Key_Tab) {
        // Tab switches back and forth. Going from mode A to its tab mode B stores A in the new
        // tool, so the next Tab returns to A. The tool is tested again because the new mode may
        // have none.
        const int previous = Library::GetInstance()->GetCurrent3DTool();
        SetEditMode(m_CurrentTool->GetTabMode(), false);
        if (m_CurrentTool)
            m_CurrentTool->SetTabMode(previous);
    } else if (key == Qt::Key_Escape) {
        ResetToolState();
        RequestRedraw(false);
    }
}

void View3DBase::OnKeyRelease(int key, unsigned modifiers)
{
    ViewBase::OnKeyRelease(key, modifiers);
    if (!m_CurrentTool)
        return;
    QKeyEvent event(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers));
    if (m_CurrentTool->HandleKeyRelease(&event, m_CursorId))
        RefreshAfterInput(true);
}

// When the tool does not take the wheel, nothing is redrawn and no property page is touched.
void View3DBase::OnWheel(const MouseEventRecord& event)
{
    RefreshHeldInput(event.modifiers, event.buttons);
    if (!m_CurrentTool || !m_CurrentTool->HandleMouseWheel(event.wheelDelta, event.x, event.y, m_CursorId))
        return;
    RequestRedraw(false);
    UpdateCursor();
    // A wheel zoom of a selected camera shows its new distance on its page.
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> selected;
    library->CollectSelectedElements(selected);
    MainFrameBase* frame = library->GetMainFrame();
    // Only the first selected element is looked at; a camera further down the selection is not
    // shown.
    if (frame != nullptr && !selected.empty())
        if (auto* camera = dynamic_cast<Camera*>(selected.front().GetElement()))
            frame->ShowPropertiesOf(camera);
}

// Several kinds can hold at once, since the answer is a sum of bits: rotation and zoom together
// give 2 + 8 = 10.
int View3DBase::GetInputKinds()
{
    int kinds = 0;
    if (IsToolClickInput())
        kinds |= 1;
    if (IsRotationInput())
        kinds |= 2;
    if (IsPanningInput())
        kinds |= 4;
    if (IsZoomInput())
        kinds |= 8;
    return kinds;
}

// The flags are cleared even without a tool, so that a press after the next mode change does not
// start from old values.
void View3DBase::ResetToolState()
{
    if (m_CurrentTool)
        m_CurrentTool->Reset();
    std::fill(std::begin(m_ToolFlags), std::end(m_ToolFlags), 0);
}

void View3DBase::ResetCursorAndReactivateTool()
{
    m_CursorId = 0;
    ResetToolState();
    UpdateCursor();
}

namespace {

// Floor segments (y = 0, pairs of ends) parallel to x and to z at
// −half + i × step for i = 0 … count, leaving out i = skip.
void AppendFloorLines(std::vector<vec3>& lines, float half, float step, int count, int skip)
{
    // Each step adds four points, one segment in each direction. With half 1500 and step 100, i =
    // 0 lies at -1500 and i = 30 at 1500, so count times step must equal twice half for the grid
    // to be symmetrical.
    for (int i = 0; i <= count; ++i) {
        if (i == skip)
            continue;
        const float at = i * step - half;
        lines.push_back({-half, 0.0f, at});
        lines.push_back({half, 0.0f, at});
        lines.push_back({at, 0.0f, -half});
        lines.push_back({at, 0.0f, half});
    }
}

} // namespace

void View3DBase::BuildGrid3DLines(std::vector<vec3>& cellLines, std::vector<vec3>& axes)
{
    constexpr float kHalf = 1500.0f;
    constexpr float kCell = 100.0f;
    cellLines.clear();
    AppendFloorLines(cellLines, kHalf, kCell, 30, 15);
    axes = {{-kHalf, 0.0f, 0.0f}, {kHalf, 0.0f, 0.0f}, {0.0f, 0.0f, -kHalf}, {0.0f, 0.0f, kHalf}};
}

// In animation mode the rows move from 30 and 10 to 50 and 30, which keeps 10 for the remaining
// time. That row appears even when show is false. A negative triangle count leaves out the count
// row but not the speed row.
std::vector<View3DBase::OverlayText> View3DBase::ComposeStatistics(bool show, int triangles, int vertices, int playMode,
                                                                   bool recordingAlongAnimation, const char* speedText,
                                                                   const char* remainText)
{
    std::vector<OverlayText> lines;
    const bool animation = playMode == PlayModeAnimation;
    if (show) {
        if (triangles >= 0)
            lines.push_back({QStringLiteral("Poly Count: %1 tris, %2 verts").arg(triangles).arg(vertices), 10.0f,
                             animation ? 50.0f : 30.0f});
        lines.push_back({QString::fromLatin1(speedText), 10.0f, animation ? 30.0f : 10.0f});
    }
    if (animation && recordingAlongAnimation)
        lines.push_back({QString::fromLatin1(remainText), 10.0f, 10.0f});
    return lines;
}

void View3DBase::BuildMeasurementGrid(std::vector<vec3>& lines, std::vector<GridMarker>& markers)
{
    constexpr float kExtent = 2000.0f;
    constexpr float kStep = 500.0f;
    lines.clear();
    markers.clear();
    // Eight steps of 500 run from -2000 to 2000, and a skip of -1 matches no step, so the lines
    // through the origin are part of this grid.
    AppendFloorLines(lines, kExtent, kStep, 8, -1);
    const auto label = [](float z) { return QStringLiteral("%1 ").arg(static_cast<double>(z)) + QStringLiteral("mm"); };
    markers.push_back({vec3(0.0f, 0.0f, 0.0f), vec4(1.0f, 1.0f, 0.0f, 1.0f), 15.0f, label(0.0f)});
    // Green marks run from z = 0 to 2000 and the blue ones below from -2000 to 0, both 500 apart.
    for (int i = 0; i <= 4; ++i)
        markers.push_back({vec3(0.0f, 0.0f, i * kStep), vec4(0.0f, 1.0f, 0.0f, 1.0f), 10.0f, label(i * kStep)});
    for (int i = 0; i <= 4; ++i) {
        const float z = i * kStep - kExtent;
        markers.push_back({vec3(0.0f, 0.0f, z), vec4(0.0f, 0.0f, 1.0f, 1.0f), 10.0f, label(z)});
    }
}

// Takes ownership of the command, which is deleted after its turn or with the view. The lock lets
// other threads add commands while the tick takes them off; a null is ignored.
void View3DBase::EnqueueCommand(Vantlet* command)
{
    if (command == nullptr)
        return;
    QMutexLocker lock(&m_CommandMutex);
    m_PendingCommands.push_back(command);
}

size_t View3DBase::GetPendingCommandCount()
{
    QMutexLocker lock(&m_CommandMutex);
    return m_PendingCommands.size();
}

// Only records the request; AdvanceScene saves the images once the simulation has reached the end
// of the animation. A second request before then replaces the first. The flag is set last, when
// the values are complete.
void View3DBase::RequestSaveImages(const QString& folder, int width, int height, float angle, bool allAngles,
                                   const QString& name, int distanceOffset, int heightOffset)
{
    m_SaveImagesFolder = folder;
    m_SaveImagesWidth = width;
    m_SaveImagesHeight = height;
    m_SaveImagesAngle = angle;
    m_SaveImagesAllAngles = allAngles;
    m_SaveImagesName = name;
    m_SaveImagesDistanceOffset = distanceOffset;
    m_SaveImagesHeightOffset = heightOffset;
    m_SaveImagesPending = true;
}

void View3DBase::ClearSaveImagesRequest()
{
    m_SaveImagesPending = false;
    m_SaveImagesFolder.clear();
    m_SaveImagesWidth = 600;
    m_SaveImagesHeight = 800;
    m_SaveImagesAngle = 0.0f;
    m_SaveImagesAllAngles = false;
    m_SaveImagesDistanceOffset = 0;
    m_SaveImagesHeightOffset = 0;
}

void View3DBase::FinishTick(bool quiet)
{
    if (quiet || m_MainFrame == nullptr)
        return;
    m_MainFrame->UpdateToolBar();
    m_MainFrame->Update3DIcon();
}

void View3DBase::UpdateSimulation(bool quiet)
{
    // Without this gate, ticks that come faster than frames are drawn would advance the scene by
    // steps nobody sees.
    if (!m_FrameDrawn)
        return;
    // Cleared on each tick, so a tick without a simulation step reports zeros and not the times of
    // an earlier one.
    std::fill(std::begin(m_PhaseTimes), std::end(m_PhaseTimes), 0.0);
    m_StepTime = 0.0;
    if (std::FILE* log = timingLog)
        std::fprintf(log, "Timer: %s\n", qPrintable(QTime::currentTime().toString(QStringLiteral("hh:mm:ss:zzz"))));
    if (!quiet && firstTick) {
        // Cleared before the start-up runs, so that a tick arriving while it is still at work does
        // not start it again.
        firstTick = false;
        RunFirstTickStartUp();
    }
    // An arrangement spreads over many ticks with its progress open; commands wait in the queue
    // until it is over.
    if (!m_Arranging)
        RunOneCommand();
    AdvanceScene(quiet);
    // The video moves by one simulation time step per tick, whether or not the cloth moved. Once
    // it stops at its end, its state is reset and the editor is refreshed.
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame()) {
        if (frame->IsVideoPlaying()) {
            frame->AdvanceVideo(Library::GetInstance()->GetSimulationProperties().GetTimeStep());
        } else if (frame->IsVideoAtEnd()) {
            frame->SetVideoPlaying(0);
            frame->RefreshVideoEditor();
        }
    }
    // A moving camera or a tool that asks for redraws needs further frames even when nothing in
    // the scene advanced.
    const Camera* camera = GetCurrentCamera();
    if ((camera && camera->IsInTransition()) || (m_CurrentTool && m_CurrentTool->WantsRedraw())) {
        m_FrameDrawn = false;
        RequestRedraw(true);
    }
    // Comes last, because it reads the phase and step times that AdvanceScene has just filled in.
    CollectStatistics();
}

// Opening the document and filling the lists happen under one progress display. It is closed
// before the welcome window appears.
void View3DBase::RunFirstTickStartUp()
{
    if (m_MainFrame == nullptr)
        return;
    Library* library = Library::GetInstance();
    library->BeginProgress();
    m_MainFrame->OpenStartDocument();
    m_MainFrame->InitLibraryListTypes();
    m_MainFrame->RefreshTopstitchStyleThumbnails();
    m_MainFrame->RestoreMenuSettings();
    m_MainFrame->HideAvatarEditor();
    library->EndProgress(false);
    m_MainFrame->ShowWelcomeWindow();
}

void View3DBase::RunOneCommand()
{
    Vantlet* command = nullptr;
    {
        // The lock covers only the removal. The command runs without it, so other threads can add
        // commands while a long one is at work, and a command may itself enqueue another.
        QMutexLocker lock(&m_CommandMutex);
        if (m_PendingCommands.empty())
            return;
        command = m_PendingCommands.front();
        m_PendingCommands.erase(m_PendingCommands.begin());
    }
    // The packets come from outside the process: only a known command with
    // a usable path reaches the main frame, which opens and writes files.
    QString error;
    if (!command->CheckCommand(error))
        qCWarning(lcRender).noquote() << "Command refused:" << error;
    else if (m_MainFrame != nullptr)
        m_MainFrame->ExecuteCommand(command);
    // Refused, executed or left without a main frame, the command ends here, since it is no longer
    // in the queue.
    delete command;
}

// Takes one of three ways: a simulation step, a simulation step whose result is recorded, or plain
// playback of the animation. In simulation and modular design modes an idle cloth returns at once,
// leaves m_FrameDrawn set and asks for no redraw.
void View3DBase::AdvanceScene(bool quiet)
{
    Library* library = Library::GetInstance();
    Controller* cloth = library->GetClothController();
    AnimationTimeline* timeline = library->GetAnimationController();
    const bool simulating = cloth != nullptr && cloth->IsSimulating();
    const bool recording = timeline != nullptr && timeline->IsRecording();
    const PlayMode mode = library->GetPlayMode();
    if (mode == PlayModeSimulation || mode == PlayModeModularDesign ||
        (mode == PlayModeAnimation && simulating && !recording)) {
        if (!simulating)
            return;
        const float before = timeline != nullptr ? timeline->GetCurrentTime() : 0.0f;
        Stopwatch clock(1);
        // This lap only marks the start, so its value is dropped; the lap after the step gives the
        // step's own time.
        clock.Lap();
        float target = 0.0f;
        SimulateStep(target);
        m_StepTime = clock.Lap();
        if (!quiet && m_MainFrame != nullptr && timeline != nullptr && timeline->GetCurrentTime() != before)
            m_MainFrame->RefreshTimeline();
        cloth->GetPhaseTimes(m_PhaseTimes);
        const bool morphing = AdvanceAvatarMorphs();
        // The images wait until the avatar has finished morphing and the time has reached the end
        // of the last instance. With no instances the end is 0 and only the morphing delays them.
        if (m_SaveImagesPending && !morphing && timeline != nullptr &&
            timeline->GetCurrentTime() >= AnimationEndTime(*timeline)) {
            // Stopped before saving, so that the cloth holds still for the images and the
            // following ticks do not come back here.
            CheckBeforeSimulation(false);
            if (m_MainFrame != nullptr)
                m_MainFrame->SaveViewImages(m_SaveImagesFolder, m_SaveImagesWidth, m_SaveImagesHeight,
                                            m_SaveImagesAngle, m_SaveImagesAllAngles, m_SaveImagesName,
                                            m_SaveImagesDistanceOffset, m_SaveImagesHeightOffset);
        }
        // Cleared before the redraw is requested: if the draw ran at once and set the flag,
        // clearing it afterwards would stop the ticks.
        m_FrameDrawn = false;
        RequestRedraw(true);
    } else if (simulating && recording) {
        float target = 0.0f;
        SimulateStep(target);
        // The recording controller keeps the garment's frame; a step that
        // ended the motion has stopped the recording already.
        AnimationTimeline* recorder = library->GetSceneAnimation();
        if (recorder != nullptr && timeline->IsRecording()) {
            // With an active animation the frame goes to the time the step reached; otherwise the
            // recorder moves its own time on by one time step.
            if (timeline->HasActiveAnimation())
                recorder->RecordFrameAt(target);
            else
                recorder->AdvanceAndRecord(library->GetSimulationProperties().GetTimeStep());
        }
        if (m_MainFrame != nullptr)
            m_MainFrame->RefreshTimeline();
        m_FrameDrawn = false;
        RequestRedraw(true);
    } else if (timeline != nullptr && timeline->IsActive()) {
        const float before = timeline->GetCurrentTime();
        AdvanceAnimation(false, 1.0f);
        // The timeline is refreshed only if the time really moved, as in the simulation case
        // above.
        if (m_MainFrame != nullptr && timeline->GetCurrentTime() != before)
            m_MainFrame->RefreshTimeline();
        m_FrameDrawn = false;
        RequestRedraw(true);
    }
}

// Does one tick's worth of cloth work: an arrangement frame while arranging, otherwise ordinary
// sub-steps. target receives the time the step leads to, or stays 0 without a controller.
void View3DBase::SimulateStep(float& target)
{
    Library* library = Library::GetInstance();
    Controller* cloth = library->GetClothController();
    KQ_ASSERT(cloth != nullptr);
    if (cloth == nullptr)
        return;
    target = 0.0f;
    // Puts the flag back on whichever way the function is left.
    const QScopedValueRollback<bool> stepRunning(m_SimulationStepRunning, true);
    // The arrangement starts by itself on the first step that needs it. Its state lives in
    // m_Arranging and m_ArrangeFrame, so each tick does one frame and returns.
    if (!m_Arranging && cloth->NeedsArrangement()) {
        m_Arranging = true;
        m_ArrangeFrame = 0;
        // Non-modal: the timer goes on ticking between the frames.
        library->BeginModelessProgress();
    }
    float subStepTime = 0.0f;
    unsigned subStepCount = 1;
    library->ComputeSubSteps(subStepTime, subStepCount, target);
    if (m_Arranging) {
        ArrangementFrame(library->GetSimulationProperties().GetSubStepCount());
    } else {
        if (cloth->HasSeamsToSew())
            cloth->MarkSeamsSewn();
        // The mesh may have been cleared since the last step, for example by SetMapDisplayMode, so
        // it is rebuilt when needed.
        if (!cloth->HasSimulationMesh())
            cloth->RebuildSimulationMesh();
        bool reachedEnd = false;
        library->Simulate(subStepCount, subStepTime, reachedEnd);
        AnimationTimeline* timeline = library->GetAnimationController();
        // Recording is ended here, inside the step. This is why AdvanceScene asks IsRecording
        // again before it records a frame.
        if (reachedEnd && timeline != nullptr && timeline->IsRecording())
            SetAnimationRecording(false);
    }
    // The cloth may have moved under a resting mouse, so the hovered element is looked up again
    // without waiting for a mouse event.
    if (AvatarWindowPickingBase* picking = GetPickingTool())
        picking->UpdateHover();
}

// Runs frame m_ArrangeFrame and counts it up. With folds, frames 0 to 9 fold and 10 to 49 drape,
// and the call that finds 50 simulates nothing: it marks the seams sewn and closes the progress.
// Without folds the draping starts at 0 and ends at 40.
void View3DBase::ArrangementFrame(unsigned subStepCount)
{
    Library* library = Library::GetInstance();
    Controller* cloth = library->GetClothController();
    // At least one sub-step, since the time steps below are divided by this number.
    const unsigned count = std::max(1u, subStepCount);
    bool folding = false;
    // Folding is prepared on the first frame only; later frames know that there are folds from
    // HasFoldAngles.
    if (m_ArrangeFrame == 0 && cloth->HasPendingFolds()) {
        cloth->PrepareFolding();
        folding = true;
    }
    const unsigned foldingFrames = folding || cloth->HasFoldAngles() ? kFoldingFrames : 0;
    const unsigned total = foldingFrames + kDrapingFrames;
    if (m_ArrangeFrame >= total) {
        cloth->MarkSeamsSewn();
        m_Arranging = false;
        library->EndProgress(false);
        return;
    }
    if (!cloth->HasSimulationMesh())
        cloth->RebuildSimulationMesh();
    // A copy of the solver settings, so the stronger or weaker air damping for draping does not
    // reach the user's settings.
    DeforQuilvaneProperty parameters = library->GetSimulationProperties().GetSolverParameters();
    // Frame 25 of 50 shows 50 percent. Multiplying before dividing keeps the integer result from
    // being 0 throughout.
    const int percent = static_cast<int>(m_ArrangeFrame * 100 / total);
    if (m_ArrangeFrame < foldingFrames) {
        cloth->SimulateSteps(0, count, library->GetSimulationProperties().GetTimeStep() / count, parameters);
        library->SetProgress(QObject::tr("Folding"), percent);
    } else {
        // True for exactly one frame, the first of the draping, and never when there was nothing
        // to fold.
        if (m_ArrangeFrame == foldingFrames && foldingFrames != 0)
            cloth->FinishFolding();
        parameters.fAirDamping = kDrapingAirDamping;
        // Draping uses its own fixed frame time and not the user's time step: with 4 sub-steps
        // each one covers 0.01 / 4 = 0.0025.
        cloth->SimulateSteps(2, count, kDrapingFrameTime / count, parameters);
        library->SetProgress(QObject::tr("Draping"), percent);
    }
    ++m_ArrangeFrame;
}

// Serves both starting and stopping. A stop also ends an arrangement that is under way and closes
// its progress, so callers can use it with false before any change the running cloth must not see.
void View3DBase::CheckBeforeSimulation(bool start)
{
    Library* library = Library::GetInstance();
    Controller* cloth = library->GetClothController();
    if (cloth != nullptr && cloth->IsSimulating() && m_Arranging && library->IsProgressVisible())
        library->EndProgress(true);
    // If the thread lengths are not confirmed, the simulation state is left as it was and the tool
    // is not told of a start.
    if (start && !ConfirmButtonThreadLengths())
        return;
    SetClothSimulating(start);
    if (start) {
        if (m_CurrentTool)
            m_CurrentTool->OnSimulationStart();
        return;
    }
    if (AvatarWindowPickingBase* picking = GetPickingTool())
        picking->UpdateHover();
    // An arrangement that is broken off marks the seams sewn, just as a completed one does.
    if (m_Arranging && cloth != nullptr)
        cloth->MarkSeamsSewn();
    m_Arranging = false;
}

void View3DBase::CollectStatistics()
{
    m_FpsCounter.Tick();
    float frameTime = static_cast<float>(m_FrameClock.Lap());
    if (frameTime == 0.0f)
        frameTime = 1e-5f;
    Library* library = Library::GetInstance();
    if (library->GetClothController() == nullptr)
        return;
    // Each of the 9 rows collects ten samples before its average changes, so the displayed numbers
    // hold still for ten ticks. The row order here is the order of the labels in the speed text
    // below, and both must change together.
    if (m_SampleIndex < 10) {
        const double values[9] = {m_FpsCounter.GetRate(),
                                  m_PhaseTimes[0],
                                  m_PhaseTimes[1],
                                  m_PhaseTimes[2],
                                  m_PhaseTimes[3],
                                  m_PhaseTimes[4],
                                  library->GetLastSkinTime(),
                                  frameTime - m_StepTime,
                                  m_LastDrawTime};
        for (int row = 0; row < 9; ++row)
            m_Samples[row][m_SampleIndex] = values[row];
        if (++m_SampleIndex == 10) {
            for (int row = 0; row < 9; ++row) {
                double sum = 0.0;
                for (double sample : m_Samples[row])
                    sum += sample;
                m_Averages[row] = sum / 10.0;
            }
            m_SampleIndex = 0;
        }
    }
    // Times in tenths of a millisecond.
    const auto t = [this](int row) { return m_Averages[row] * 10000.0; };
    // Rebuilt on each tick from the last averages; the final T value alone is the time of this
    // very frame.
    std::snprintf(m_SpeedText, sizeof m_SpeedText,
                  "Speed: %2.2f fps F %3.0f I %3.0f P %3.0f S %3.0f O %3.0f A %3.0f R %3.0f(%3.0f) T %3.0f",
                  m_Averages[0], t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), frameTime * 10000.0);
    AnimationTimeline* timeline = library->GetAnimationController();
    if (library->GetPlayMode() == PlayModeAnimation && timeline != nullptr && timeline->IsRecording() &&
        timeline->HasActiveAnimation()) {
        const float step = library->GetSimulationProperties().GetTimeStep();
        // Counts the steps still to record and multiplies them by the time this frame took. With 6
        // seconds left and a step of 0.5 that is 12 frames; at 2 seconds a frame the text shows 0
        // : 0 : 24. A time step of 0 gives no frames instead of a division by zero.
        const int framesLeft =
            step > 0.0f ? static_cast<int>((AnimationEndTime(*timeline) - timeline->GetCurrentTime()) / step) : 0;
        // Past the end the product is negative, so it is raised to 0 before it becomes unsigned.
        const auto seconds = static_cast<unsigned>(std::max(0.0f, framesLeft * frameTime));
        std::snprintf(m_RemainText, sizeof m_RemainText, "remain time: %d : %d : %d", seconds / 3600,
                      seconds % 3600 / 60, seconds % 60);
    }
}

} // namespace Quilvane
