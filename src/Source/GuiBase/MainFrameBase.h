#pragma once

#include <functional>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <QIcon>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include "Simulation/Base/MathTypes.h"
#include "Source/Common/ClothFileInfo.h"

class QObject;

namespace Quilvane {

class Animation;
class AvatarTreeRow;
class ButtonHeadStyle;
class ButtonHoleStyle;
class Camera;
class CustomViewData;
class Element;
struct DXFExportOption;
struct DXFImportOption;
class MatShape;
struct MeshExchangeOption;
class MeshIndexMaps;
class ModularItem;
class Pattern;
class PatternEditor;
class PatternTextureExport;
class PPEMainWidget;
class SketchItem;
class StyledMenu;
struct ExportOptionsRecord;
class Fabric;
class PatternList;
class ResGarmentData;
class SeamLinePairGroupList;
class SceneGraph;
class SceneProp;
class SketchEditor;
class UnReFunction;
class Vantlet;
class WindKeyFrame;
class Zipper;
struct RenderState2D;
struct RenderState3D;
class View2DBase;
class PatternWindowHost;
class View3DBase;
class ViewBase;

// The main window as the core sees it. The interface layer implements it and
// hands it to the Library; until then (and in tests and batch runs) the
// Library has none and every request that would go to the window is skipped.
class MainFrameBase {
public:
    MainFrameBase();
    virtual ~MainFrameBase();
    MainFrameBase(const MainFrameBase&) = delete;
    MainFrameBase& operator=(const MainFrameBase&) = delete;

    // --- Panels of the window. ---
    virtual void SetMainWidgetEnabled(int /*enabled*/) {}
    // Hides the visible floating panels (avatar editor, measure panel, the
    // 3D and 2D windows' panels) and sets bit 1, 2, 4, 8 of flags for each
    // one hidden; the restore shows those whose bits are set.
    virtual void HideFloatingDialogs(int& /*flags*/) {}
    virtual void RestoreFloatingPanels(int /*flags*/) {}
    // One of the modular-design docks is shown (the overlay's style groups
    // keep their head hidden behind it).
    virtual bool IsModularDesignDockShown() const { return false; }

    // --- Context menus at a global screen position (the window pops up one
    // of its prepared menus without waiting; a menu it lacks is not shown).
    // ---
    // The 3D window's empty-space menu.
    virtual void ShowDefaultContextMenu(int /*x*/, int /*y*/) {}
    // A picked pattern in 3D: notOnArrangementPoint disables the arrangement
    // entries, noActivePattern the entries that need an active pattern.
    virtual void ShowPatternContextMenu3D(int /*x*/, int /*y*/, bool /*notOnArrangementPoint*/,
                                          bool /*noActivePattern*/)
    {
    }
    virtual void ShowCurvedPatternContextMenu3D(int /*x*/, int /*y*/, bool /*notOnArrangementPoint*/,
                                                bool /*noActivePattern*/)
    {
    }
    // The selected buttons or buttonholes; with neither selected the default
    // menu of the window the call came from.
    virtual void ShowButtonContextMenu(int /*x*/, int /*y*/, bool /*from3D*/) {}
    virtual void ShowPinContextMenu3D(int /*x*/, int /*y*/) {}
    virtual void ShowPipingContextMenu3D(int /*x*/, int /*y*/) {}
    virtual void ShowBindingContextMenu3D(int /*x*/, int /*y*/) {}
    virtual void ShowZipperContextMenu3D(int /*x*/, int /*y*/, Zipper* /*zipper*/) {}
    virtual void ShowClothEditContextMenu3D(int /*x*/, int /*y*/) {}
    virtual void ShowAvatarContextMenu3D(int /*x*/, int /*y*/) {}
    virtual void ShowTrimContextMenu3D(int /*x*/, int /*y*/, Element* /*trim*/) {}
    virtual void ShowCameraContextMenu3D(int /*x*/, int /*y*/) {}
    virtual void ShowWindContextMenu3D(int /*x*/, int /*y*/) {}
    // The three menus of the 3D measuring tool (1 to 3), each through the
    // shared one.
    virtual void ShowMeasureContextMenu3D(int /*which*/, int /*x*/, int /*y*/) {}
    virtual void ShowMeasureContextMenu3D1(int x, int y) { ShowMeasureContextMenu3D(1, x, y); }
    virtual void ShowMeasureContextMenu3D2(int x, int y) { ShowMeasureContextMenu3D(2, x, y); }
    virtual void ShowMeasureContextMenu3D3(int x, int y) { ShowMeasureContextMenu3D(3, x, y); }
    virtual void ShowPrintContextMenu3D(int /*x*/, int /*y*/) {}
    // The pattern editor's selected items, else the default 3D menu.
    virtual void ShowSelectionContextMenu3D(int /*x*/, int /*y*/) {}
    // The 2D window's empty-space menu.
    virtual void ShowDefaultContextMenu2D(int /*x*/, int /*y*/) {}
    virtual void ShowPatternContextMenu2D(int /*x*/, int /*y*/) {}
    // The shorter pattern menu of the 2D edit modes 13 and 39.
    virtual void ShowPatternContextMenu2DInEditMode(int /*x*/, int /*y*/) {}
    // The 2D menu of a picked element by its type code (24, 17, 18, 19,
    // 28/29/55, 59 to 61, 27, 63, 32, 33, 56, 57); inEditMode the variant of
    // the 2D edit mode 13. Type 26 shows none. The menus by name below go
    // through it.
    virtual void ShowElementContextMenu2D(int /*typeCode*/, int /*x*/, int /*y*/, bool /*inEditMode*/) {}
    // Type 24, with its two submenus enabled from the editor's state.
    virtual void ShowLineContextMenu2DType24(int x, int y) { ShowElementContextMenu2D(24, x, y, false); }
    virtual void ShowLineContextMenu2DType24InEditMode(int x, int y) { ShowElementContextMenu2D(24, x, y, true); }
    virtual void ShowInternalShapeContextMenu2D(int x, int y) { ShowElementContextMenu2D(17, x, y, false); }
    virtual void ShowPointContextMenu2D(int x, int y) { ShowElementContextMenu2D(18, x, y, false); }
    virtual void ShowOutlineLineContextMenu2D(int x, int y) { ShowElementContextMenu2D(19, x, y, false); }
    // A picked M:N seam group (type 58): its menu takes two flags of its own.
    virtual void ShowSeamGroupContextMenu2D(int /*x*/, int /*y*/, bool /*a*/, bool /*b*/) {}
    // Thick lines (types 28, 29 and 55) share one menu, as the button
    // styles (59 to 61) do.
    virtual void ShowThickLineContextMenu2D(int x, int y) { ShowElementContextMenu2D(28, x, y, false); }
    virtual void ShowButtonStyleContextMenu2D(int x, int y) { ShowElementContextMenu2D(59, x, y, false); }
    virtual void ShowContextMenu2DType26(int x, int y) { ShowElementContextMenu2D(26, x, y, false); }
    virtual void ShowContextMenu2DType27(int x, int y) { ShowElementContextMenu2D(27, x, y, false); }
    virtual void ShowContextMenu2DType63(int x, int y) { ShowElementContextMenu2D(63, x, y, false); }
    virtual void ShowContextMenu2DType32(int x, int y) { ShowElementContextMenu2D(32, x, y, false); }
    virtual void ShowContextMenu2DType33(int x, int y) { ShowElementContextMenu2D(33, x, y, false); }
    virtual void ShowContextMenu2DType56(int x, int y) { ShowElementContextMenu2D(56, x, y, false); }
    virtual void ShowContextMenu2DType57(int x, int y) { ShowElementContextMenu2D(57, x, y, false); }
    // Empty space while the 2D window arranges patterns.
    virtual void ShowArrangementContextMenu2D(int /*x*/, int /*y*/) {}
    // The brush entries while the 2D brush tool is armed; the default 2D
    // menu while it is not; nothing with another tool.
    virtual void ShowBrushContextMenu2D(int /*x*/, int /*y*/) {}
    // The menus of the texture-editing aids (1 to 4), each through the
    // shared one.
    virtual void ShowTextureEditContextMenu(int /*which*/, int /*x*/, int /*y*/) {}
    virtual void ShowTextureEditContextMenu1(int x, int y) { ShowTextureEditContextMenu(1, x, y); }
    virtual void ShowTextureEditContextMenu2(int x, int y) { ShowTextureEditContextMenu(2, x, y); }
    virtual void ShowTextureEditContextMenu3(int x, int y) { ShowTextureEditContextMenu(3, x, y); }
    virtual void ShowTextureEditContextMenu4(int x, int y) { ShowTextureEditContextMenu(4, x, y); }
    virtual void ShowUVContextMenu2D(int /*x*/, int /*y*/) {}
    // The modular-design 2D menus (1 to 3), each through the shared one.
    virtual void ShowModularContextMenu(int /*which*/, int /*x*/, int /*y*/) {}
    virtual void ShowModularContextMenu1(int x, int y) { ShowModularContextMenu(1, x, y); }
    virtual void ShowModularContextMenu2(int x, int y) { ShowModularContextMenu(2, x, y); }
    virtual void ShowModularContextMenu3(int x, int y) { ShowModularContextMenu(3, x, y); }

    // --- The views and the 3D view's tick. ---
    // The views of the window; null while the dock has none (and always in
    // headless runs).
    virtual View3DBase* Get3DView() { return nullptr; }
    virtual View2DBase* Get2DView() { return nullptr; }
    // The 2D view as its tools and the 2D editors see it; null without one.
    virtual PatternWindowHost* Get2DWindowHost() { return nullptr; }
    // The 3D view draws its seam display again from the cloth's patterns
    // and seam groups; the cloth asks after its seam lines were switched or
    // its render shapes rebuilt. Nothing without a 3D view.
    virtual void RefreshSeamDisplay3D(const PatternList& /*patterns*/, const SeamLinePairGroupList& /*groups*/) {}
    // After every tick of the 3D view: the tool-bar actions and the 3D
    // overlay icons follow the play mode, the tools and the selection.
    virtual void UpdateToolBar() {}
    virtual void Update3DIcon() {}
    // The start-up steps of the first tick, in this order.
    virtual void OpenStartDocument() {}
    virtual void InitLibraryListTypes() {}
    virtual void RefreshTopstitchStyleThumbnails() {}
    virtual void RestoreMenuSettings() {}
    virtual void HideAvatarEditor() {}
    // The avatar editor and the avatar list follow the avatar manager.
    virtual void RefreshAvatarEditor() {}
    virtual void RefreshAvatarList() {}
    virtual void ShowWelcomeWindow() {}
    // Carries out one command packet taken from the 3D view's queue; the
    // caller deletes it afterwards. Only checked packets arrive here.
    virtual void ExecuteCommand(Vantlet* /*command*/) {}
    virtual void RefreshTimeline() {}
    // Renders and saves the images of a save-images request: one at the
    // angle, saved at path, or with eightAngles eight at 0, 45 ... 315
    // degrees saved as path/name_<angle>.png.
    virtual void SaveViewImages(const QString& /*path*/, int /*width*/, int /*height*/, float /*angle*/,
                                bool /*eightAngles*/, const QString& /*name*/, int /*distanceOffset*/,
                                int /*heightOffset*/)
    {
    }
    // The video editor's playback.
    virtual bool IsVideoAtEnd() const { return false; }
    virtual void RefreshVideoEditor() {}
    virtual bool IsVideoPlaying() const { return false; }
    virtual void SetVideoPlaying(int /*playing*/) {}
    virtual void AdvanceVideo(float /*timeStep*/) {}
    // State value of the 3D gizmo tool; 0 when the current tool is not the
    // gizmo.
    virtual int GetGizmoState() const { return 0; }

    // --- Files by kind (the file-kind codes; -1 is no kind). ---
    // Saves or exports the kind; an empty path asks the user. False when
    // nothing was written: cancelled, failed, or a kind the window cannot
    // write (which it tells the user), never a silent success.
    virtual bool SaveFileByKind(int /*kind*/, int /*option*/, const QString& /*path*/, bool /*flag*/) { return false; }
    // Opens or imports the kind; add keeps the current document.
    virtual void OpenFileByKind(int /*kind*/, bool /*add*/, bool /*update*/) {}
    virtual bool IsDocumentModified() const { return false; }
    // Loads a pose file onto the avatar: 0 when it loaded directly; the
    // default (no window) answers 1.
    virtual int OpenPose(const QString& /*path*/, Element* /*avatar*/, int /*option*/) { return 1; }

    // --- Library lists named by one character ('"' fabrics, '*' topstitch
    // styles, '>' puckering styles); any other character does nothing. ---
    void UpdateLibraryListByCode(char code);
    // An element of type 42 refreshes the topstitch-style names, 62 the
    // puckering names; null and other types do nothing.
    void RefreshLibraryListOfElement(Element* element);
    virtual void RefreshTopstitchStyleNames() {}
    virtual void RefreshPuckeringNames() {}
    // The rows that show the element in the object browser and the library
    // list panels; null refreshes none in particular.
    virtual void RefreshElementRows(Element* /*element*/) {}
    // The topstitch style panel, and the puckering style list panel.
    virtual void RefreshTopStitchStylePanel() {}
    virtual void RefreshPuckeringStyleList() {}
    // The colourway editor, refreshed after the colourway list in the
    // colourway mode.
    virtual void RefreshColorwayEditor() {}

    // --- Modal work around the views (the pairs nest). ---
    // View interaction off, tools reset, the simulation timer stopped and
    // its running state pushed.
    void SuspendViewInteraction();
    // View interaction on, tools reset, the pushed timer state restored.
    void ResumeViewInteraction();
    // Pushes whether the 3D view's timer runs (false without a 3D view) and
    // stops it.
    void PushSimulationTimerState();
    // Restores the last pushed state; with nothing pushed, starts the timer.
    void PopSimulationTimerState();
    bool IsSimulationTimerRunning();
    void SetSimulationTimerRunning(bool run);
    // The 3D tool's state, the 2D editor's operation and the progress
    // display end.
    void ResetCurrentTools();
    // Undo, redo and the views' key handlers: every tool and the current
    // action reset, the views redrawn.
    void ResetAllTools();
    // The display states before thumbnails and images are rendered, and
    // their restore by the window.
    void CaptureViewDisplayState(RenderState3D& state);
    void Capture2DDisplayState(RenderState2D& state);
    virtual void RestoreViewDisplayState(const RenderState3D& /*state*/) {}
    // The point at the index through the transform; with normals and apply,
    // moved 0.1 model units along its transformed, normalised normal.
    static vec3 OffsetPointAlongNormal(const vec3* points, int index, const vec3* normals, bool apply,
                                       const mat4& transform);
    virtual void Restore2DDisplayState(const RenderState2D& /*state*/) {}
    // Where a trim's anchor points come from, installed by the trims: a
    // button head answers the points and count of the last outline of its
    // shape (null and 0 without one) and writes its placement; any other
    // element answers its own point data.
    using TrimAnchorSource = const vec3* (*)(const Element* element, int& count, mat4& placement);
    static void SetTrimAnchorSource(TrimAnchorSource source);
    // The matrix becomes the identity first; null and a count of 0 without
    // an element or an installed source.
    static const vec3* GetTrimAnchor(const Element* element, int& count, mat4& matrix);
    size_t GetTimerStateDepth() const { return timerStateStack.size(); }

    // --- Fabric, topstitch and puckering panels (the flags are ignored by the window). ---
    virtual void RebuildFabricList(bool /*flag*/) {}
    virtual void RefreshFabricItem(Fabric* /*fabric*/) {}
    virtual void RebuildColorwayList(bool /*flag*/) {}
    virtual void RebuildTopStitchStyleList() {}
    virtual void RebuildPuckeringStyleList() {}
    // Shows one element's property page; null shows the current selection.
    virtual void ShowItemProperties(Element* /*element*/) {}
    // The fabric list's current row (GetFabricIndex gives a fabric's row).
    virtual void SetCurrentFabricRow(int /*row*/) {}
    // The placement-on-fabric panel: its list of fabrics, and the one laid out.
    virtual void RefreshPlacementFabricList() {}
    virtual void SelectPlacementFabric(const std::shared_ptr<Fabric>& /*fabric*/) {}
    // The object browser's entry of the element follows its values.
    virtual void SyncObjectBrowser(Element* /*element*/) {}

    // --- Document panels and views the document library refreshes. ---
    virtual void RefreshButtonStyleList() {}
    virtual void RefreshButtonHoleStyleList() {}
    virtual void ReloadTopStitchStyleList() {}
    virtual void ReloadPuckeringStyleList() {}
    virtual void RefreshPuckeringStyleIcons() {}
    // --- Panels that follow a change of the selection (undo and redo). ---
    // The fabric list's button states and item marks (used, current).
    virtual void RefreshFabricListState() {}
    // Every button (buttonhole) style re-applied to its buttons, and its list.
    virtual void UpdateButtonStyleList() {}
    virtual void UpdateButtonHoleStyleList() {}
    // The styles selected in the library panel's button (buttonhole) list
    // leave the library; nothing without a window.
    virtual void DeleteSelectedButtonStyles() {}
    virtual void DeleteSelectedButtonHoleStyles() {}
    virtual void RefreshGradingTree() {}
    virtual void RefreshAnimationEditor() {}
    // The colourway list's items, in the colourway play mode only.
    virtual void RefreshColorwayItems() {}
    // Told when the sketch editor stops being the current one.
    virtual void LeaveSketchEditor(SketchEditor* /*editor*/) {}
    virtual void Repaint3DWidget() {}
    virtual void Repaint2DWidget() {}
    // The current tool of the 3D view drops its picked items and state.
    virtual void ResetView3DTool() {}
    // When the 3D view's current tool is the gizmo tool: no handle stays
    // hovered or dragged (the buttons it held went back to their anchors).
    virtual void SwitchOffView3DGizmo() {}
    // The cameras of the 3D view, in its order.
    virtual std::vector<Camera*> GetView3DCameras() const { return {}; }
    // Whether the 3D view's current tool is a picking tool; when it is, its
    // two surface flags.
    virtual bool GetPickingToolSurfaces(bool& /*first*/, bool& /*second*/) const { return false; }
    // The number of the next custom garment resolution item ("Custom_<n>",
    // NextNumberAfter), and the registration of a new one in the window's
    // list.
    virtual int GetNextCustomResolutionNumber() { return 0; }
    virtual void AddResolutionItem(ResGarmentData* /*item*/) {}
    // The fabric's row in the fabric panel; -1 when it has none.
    virtual int GetFabricIndex(const Fabric* /*fabric*/) const { return -1; }

    // --- Scene, property editor, panels and view tools. ---
    // Rebuilds the camera menu from the scene's cameras.
    virtual void RebuildCameraMenu(SceneGraph* /*scene*/) {}
    virtual void RefreshPropertyPanel() {}
    // Checks or unchecks the menu action of one of the window's panels and
    // shows or hides the panel.
    virtual void ShowPanel(int /*panel*/, bool /*show*/, bool /*checkAction*/) {}
    // When the 3D view's current tool is the gizmo tool: its gizmo takes the
    // type (0 combined, 1 divided), the tool is activated again and the tool
    // and the view are refreshed. Another tool keeps its state.
    virtual void ApplyGizmoType(int /*type*/) {}
    // The sketch display state for the 2D view.
    virtual void SetView2DSketchState(short /*state*/, bool /*flag*/) {}

    // --- Playback, recording and the 3D view around a simulation step. ---
    // The animation controls are enabled, or disabled while the garment is
    // recorded.
    virtual void EnablePlaybackActions(bool /*enable*/) {}
    // The record button follows the playback controller's recording flag.
    virtual void UpdateRecordButton() {}
    virtual void OnRecordingFinished() {}

    // --- The wind page's key check boxes (parameter index → checked). ---
    // Fills the keyed set of a new wind key from the check boxes.
    virtual void GetWindKeyedParameters(std::map<int, bool>& /*keyed*/) const {}
    // Shows the keyed set of the wind key in effect.
    virtual void SetWindKeyedParameters(const std::map<int, bool>& /*keyed*/) {}
    // Makes the camera the 3D view's camera; nothing without a 3D view.
    virtual void SetView3DCamera(Camera* /*camera*/) {}
    // The 3D view's check before the simulation runs (or stays stopped, as
    // simulating says); nothing without a 3D view.
    virtual void CheckBeforeSimulation(bool /*simulating*/) {}
    // The 3D view's simulation state operation; nothing without a 3D view.
    virtual void SetView3DState(bool /*state*/) {}
    // Whether the window's show-lights toggle is checked (light markers in
    // the 3D view).
    virtual bool IsShowLightsChecked() const { return false; }

    // --- Before another avatar, garment or project is opened. ---
    // The 3D view's scene graph deletes its owned extra scene object and
    // resets its camera list.
    virtual void ResetView3DScene() {}
    // The window's state after the scene changed.
    virtual void ResetAfterSceneChange() {}
    // Rebuilds the scene tree, showing the element (null: none).
    virtual void RefreshSceneTree(Element* /*element*/) {}

    // --- The 3D window's overlay panels and actions. ---
    // Passes the option byte to the overlay panels and redraws the 3D view.
    virtual void SetViewPanelsOption(const uint8_t* /*option*/) {}
    // Shows or hides the 3D window's overlay icon panels and redraws it;
    // nothing without a 3D window.
    virtual void SetViewOverlaysVisible(bool /*visible*/) {}
    // Three pattern actions together; the update enables them when the
    // garment has no pattern or an active, unfrozen one.
    virtual void SetPatternActionsEnabled(bool /*enabled*/) {}
    virtual void UpdatePatternActionsEnabled() {}
    virtual void SetAnimationControlsEnabled(bool /*enabled*/) {}
    virtual void UpdateSimulationQualityActions() {}
    // Both background-image switches of the 3D scene, and a redraw.
    virtual void SetBackgroundImageShown(bool /*shown*/) {}
    virtual void Set3DViewCenter(float /*x*/, float /*y*/) {}
    virtual void SetGridSliderValue(float /*value*/) {}
    virtual void RefreshSceneBrowser() {}
    virtual void RefreshPatternSnapshot() {}
    virtual void RescaleViewDocks() {}
    virtual void Show2DWindow(bool /*show*/) {}
    // The view whose widget has the keyboard focus; null for none.
    virtual ViewBase* GetFocusedView() { return nullptr; }
    virtual void Focus3DView() {}
    virtual void Focus2DView() {}
    // Global screen position of the window's top-left corner (menus open at
    // view positions plus this).
    virtual void Get3DViewScreenOrigin(int& /*x*/, int& /*y*/) const {}
    virtual void Get2DViewScreenOrigin(int& /*x*/, int& /*y*/) const {}

    // --- Play modes. ---
    // The mode command of the name ("simulation", "animation", "sketch",
    // "placement_on_fabric", "uv_editor", "colorway", "ppe",
    // "modular_design"), through ChangeToMode.
    virtual void ChangeModeByName(const QString& /*name*/, bool /*flag*/) {}
    // The play mode a name gives; -1 for a name that names none.
    static int PlayModeOfName(const QString& name);
    virtual void SetModeSwitchFlag(bool /*flag*/) {}

    // --- Documents and drops. ---
    virtual void SetProjectFilePath(const QString& /*path*/) {}
    // Opens a file dropped on a view by its kind; false when nothing was
    // opened ("This file format is not supported in this version." for a
    // kind the window does not open).
    virtual bool OpenDroppedFile(const QString& /*path*/) { return false; }
    // After a drop on a view: the fabric list and the panels of the
    // selection follow the document.
    virtual void RefreshAfterDrop()
    {
        RefreshFabricList();
        RefreshSelection();
    }
    // Which texture map of the pattern (or trim) the dropped image becomes;
    // without the dialog nothing is applied.
    virtual void ShowPatternTextureMapDialog(Pattern* /*pattern*/, const QString& /*imagePath*/) {}
    virtual void ShowTrimTextureMapDialog(Element* /*trim*/, const QString& /*imagePath*/) {}

    // --- Selection and the object browser. ---
    // The property page of the elements, and of the current list again.
    virtual void ShowProperties(const std::vector<Element*>& /*elements*/) {}
    void ShowElementProperties(const std::vector<Element*>& elements) { ShowProperties(elements); }
    virtual void RefreshPropertyEditor() {}
    // Scene tree, object browser and library lists follow the element.
    virtual void SyncSelection(Element* /*element*/) {}
    // The same, as the undo records of a selection call it.
    void SyncSelectionViews(Element* element) { SyncSelection(element); }
    // The seam groups' scene-tree items follow their shown state; with show
    // their page is shown too.
    virtual void UpdateSeamGroupItems(const std::vector<Element*>& /*groups*/, bool /*show*/) {}
    // The same, as the undo records of seam groups call it.
    void SelectElementsInBrowser(const std::vector<Element*>& elements, bool showProperties)
    {
        UpdateSeamGroupItems(elements, showProperties);
    }
    virtual void RemoveElementsFromTree(const std::vector<Element*>& /*elements*/) {}
    // The avatar editor's measure list (with the element made current), and
    // the list of the current avatar's first measure.
    virtual void RefreshAvatarMeasureList(Element* /*element*/) {}
    virtual void RefreshAvatarMeasures() {}
    virtual void RefreshColorwayList() {}
    // The first element of the document's selection (or none) becomes the
    // current one of the panels.
    virtual void RefreshSelection() {}
    virtual void OnElementSelected(Element* /*element*/) {}
    virtual void OnElementChanged(Element* /*element*/) {}
    // The object browser's pages.
    virtual void ShowObjectBrowserTab1() {}
    virtual void ShowObjectBrowserTab2() {}
    virtual void ShowObjectBrowserTab3() {}
    virtual void ShowObjectBrowserTab4() {}
    virtual void ShowObjectBrowserTab5() {}
    virtual void ShowObjectBrowserTab6() {}

    // --- The history panel: undo-history items and 3D-state records. ---
    // Marks every undo-history item by the pattern editor's undo position
    // (MarkOfHistoryItem).
    virtual void RefreshHistoryPanel() {}
    // One item by the same rule; -1 marks the start item current, an index
    // past the last item does nothing.
    virtual void UpdateHistoryItem(int /*index*/) {}
    // The start item shows a new document (isNew) or an opened file.
    virtual void SetHistoryStartItem(bool /*isNew*/) {}
    // Replaces every 3D-state record by one: with kind 1 and a path, the
    // file at the path (which must exist); else a snapshot of the project.
    // "The 3D State cannot be recorded." when neither can be had.
    virtual void ResetStateRecords(int /*kind*/, const QString& /*path*/) {}
    virtual void UnmarkStateRecords() {}
    virtual void UnmarkStateRecordsOutsideSketch() {}
    // A new undo-history item for the record (null is ignored), and the
    // removal of one by index.
    virtual void AddHistoryItem(UnReFunction* /*record*/) {}
    virtual void RemoveHistoryItem(int /*index*/) {}
    // How an undo-history item is shown for the editor's undo position:
    // before it done, at it current, after it undone. The start item
    // (index -1) is current while the position is negative, else done.
    enum class HistoryMark { Done, Current, Undone };
    static HistoryMark MarkOfHistoryItem(int index, int undoPosition);
    static float OpacityOfHistoryMark(HistoryMark mark);
    // One more than the highest n among the names "<word>_<n>", 1 when no
    // name is so made: the next garment resolution "Custom_<n>" and the
    // next "3D State_<n>" record.
    static int NextNumberAfter(const QStringList& names, const QString& word);

    // ===== Material description file (MainFrameBaseToml.cpp) =====
    // The ".toml" file a ZERU save writes beside its ".sim": a name line
    // and eleven fixed blocks (header, name line, value line each) naming
    // the four texture files and the fixed material parameters.
    static QString TomlAlbedoFile();
    static QString TomlNormalFile();
    static QString TomlRoughnessFile();
    static QString TomlMetalnessFile();
    static QString TomlAlbedoLayer();
    static QString TomlNormalLayer();
    static QString TomlRoughnessLayer();
    static QString TomlMetalnessLayer();
    static QString TomlDetailScale();
    static QString TomlTint();
    static QString TomlUvScale();
    // name = "<base name of path>": no folder, nothing from the last dot on.
    static QString TomlNameLine(const QString& path);
    // The name line and the eleven blocks in order, no line end after the
    // last line.
    static QString TomlFileText(const QString& path);
    // Writes TomlFileText in the local 8-bit encoding; the old file stays
    // whole until the new one is complete. False when it cannot be written.
    static bool WriteTomlFile(const QString& path);
    // ===== end of the material description file =====

    // ===== Garment package and cloth file (MainFrameBaseGarment.cpp) =====
    // The cloth file (".pac"): the whole garment state as one value map.
    // The files that travel with it (button and buttonhole styles) join
    // files. False when the pattern editor cannot write its garment record.
    bool SaveClothFile(const QString& path, std::set<QString>& files);
    // The garment package (".vadi"): a container of the cloth file, the
    // avatar pose, the garment's texture files and in-memory images. False
    // when nothing or not everything was written.
    bool SaveGarmentPackage(const QString& path, const QString& thumbnailPath, bool makePreviews);
    // The ZERU package (".zeru"); the document is left as it was.
    bool SaveZeruFile(const QString& path, bool useUVGuide, int textureResolution);
    // A garment package or a plain cloth file into the document.
    bool LoadGarmentPackage(const QString& path, bool add, bool firstOption, bool secondOption, const vec3& point);
    bool LoadZeruFile(const QString& path, bool add, const vec3& point);
    // The 3D view as the scene graph that reads garments into the scene, and
    // its seam puckering texture written as an image at the path; the window
    // answers (this layer does not know the view's class). Null and false
    // without a 3D view.
    virtual SceneGraph* Get3DSceneGraph() { return nullptr; }
    virtual bool Save3DSeamTexture(const QString& /*path*/) { return false; }

private:
    // The 2D view, as the host of the document's pattern editor.
    bool Has2DView() { return Get2DWindowHost() != nullptr; }

public:
    // ===== end of garment package and cloth file =====

    // ===== Project package (MainFrameBaseProject.cpp) =====
    // Writes the whole document as a project package (".zprj"): every member
    // into the work folder, the meta record, then the container, which
    // replaces the target only when every member was written.
    virtual bool SaveProjectFile(const QString& path, const QString& settingsPath, bool makeCurrent, bool withAnimation,
                                 bool garmentThumbnails, bool packageThumbnails);
    // Before a garment open that may empty the document and still be
    // refused: notes the document's files, name and modified state and
    // returns what puts the document back from the project saved at a path,
    // with those; none where that cannot be done.
    virtual std::function<bool(const QString& path)> KeepDocumentForRestore() { return {}; }
    // The same save, as the save commands call it.
    bool SaveProject(const QString& path, const QString& settingsPath, bool makeCurrent, bool withAnimation,
                     bool garmentThumbnails, bool packageThumbnails)
    {
        return SaveProjectFile(path, settingsPath, makeCurrent, withAnimation, garmentThumbnails, packageThumbnails);
    }
    // The meta member (value-map form); false when it cannot be written.
    bool WriteProjectMetaRecord(const QString& metaPath, const QStringList& avatarPaths, const QString& garmentPath,
                                const QString& animationPath, const QStringList& scenePropFileNames,
                                const std::vector<SceneProp*>& sceneProps);

protected:
    // The files of a project package that are written for it, in the order
    // they are written.
    enum class ProjectMember {
        Environment,
        CameraTransformation,
        CameraProjection,
        CameraProperty,
        Avatar,
        Garment,
        Animation,
        SimulationProperties,
        RenderMedium,
        RenderLight,
        Meta,
    };
    // What a member writer needs besides the member's path.
    struct ProjectMemberContext {
        // Avatar: the position of its root in the avatar container.
        int avatarIndex = -1;
        // Garment: the thumbnail path and whether previews are rendered.
        QString garmentThumbnailPath;
        bool garmentThumbnails = false;
        // Animation: files its writer puts beside it (name → path), packed
        // with it.
        std::map<QString, QString> animationSideFiles;
        // Meta: what the record names.
        QStringList avatarPaths;
        QString garmentPath;
        QString animationPath;
        QStringList scenePropFileNames;
        std::vector<SceneProp*> sceneProps;
    };
    // Writes one member file; false when it was not written completely. A
    // main window may write some members its own way (its avatar save shows
    // only the avatar being saved while the previews are rendered).
    virtual bool WriteProjectMember(ProjectMember member, const QString& path, ProjectMemberContext& context);
    // The model file of every scene prop by element ID: the document's
    // scene-prop file map.
    virtual std::map<uint32_t, QString> GetScenePropFilePaths() const;

public:
    // ===== end of project package =====

    // ===== Project loading questions (used by SceneGraphProject.cpp) =====
    // Asked when a project opens into a document that holds something: the
    // two choices say what the package would add and come back as the parts
    // to load. The answer sets addMode and the placement offset of what is
    // added; false when the user cancels.
    // Replacing clears the document before it returns. Without a dialog the
    // answer is "replace" with no offset.
    virtual bool AskAddFileOptions(bool& /*garment*/, bool& /*avatar*/, bool& addMode, vec3& offset)
    {
        addMode = false;
        offset = vec3(0.0f, 0.0f, 0.0f);
        return true;
    }
    // ===== end of project loading questions =====

    // The motion-load options dialog ("Open Motion" as its title): the
    // choice (2 cancelled), a number and two switches, which it may change.
    // Without a window the defaults stand.
    virtual int ShowMotionLoadOptionsDialog(const QString& /*title*/, int& /*number*/, bool& /*first*/,
                                            bool& /*second*/)
    {
        return 0;
    }

    virtual void ClearResolutionItems() {}
    virtual void RefreshResolutionItems() {}

    // --- Dialogs (false, -1 when cancelled; the caller keeps its state). ---
    virtual bool ShowFoldDialog(int /*mode*/) { return false; }
    virtual bool ShowRoundCornerByLengthDialog(int /*mode*/) { return false; }
    // The one-value and two-value translate dialogs write back on accept.
    virtual bool ShowValueDialog(float& /*value*/) { return false; }
    virtual bool ShowTranslateDialog(float& /*x*/, float& /*y*/) { return false; }
    virtual bool ShowPasteOffsetDialog(float& /*x*/, float& /*y*/, int /*mode*/, bool /*flag*/) { return false; }
    // The button tool's paste dialog (interval and number of copies): writes
    // the interval back and answers true when accepted. Without a window it
    // refuses.
    virtual bool ShowPasteDialog(float& /*x*/, float& /*y*/, int /*copies*/, bool /*placement*/) { return false; }
    virtual bool ShowLoadDialog() { return false; }
    virtual bool ShowPacxImportDialog(int /*mode*/) { return false; }
    // The chosen row of the avatar list, -1 when cancelled.
    virtual int SelectFromAvatarList2(const QString& /*title*/, const QString& /*text*/, const QStringList& /*items*/)
    {
        return -1;
    }
    // The 2D background dialog: whether it is shown, opening it (false
    // without a 2D editor), and the values it shows (percent, degrees,
    // percent).
    virtual bool Is2DBackgroundDialogVisible() const { return false; }
    virtual bool Show2DBackgroundDialog() { return false; }
    virtual void Set2DBackgroundDialogValues(float /*scalePercent*/, float /*angle*/, float /*opacityPercent*/) {}
    virtual void ShowTextureMapDialog(Element* /*element*/, const QString& /*path*/) {}
    virtual void ShowTextureMapDialog2(Element* /*element*/, const QString& /*path*/) {}
    virtual void Show2DMeasurePanel(bool /*show*/) {}
    // The x-ray joints window follows the avatar's joint display (shown and
    // activated when show is set).
    virtual void ShowXrayJoints(bool /*show*/) {}
    // Runs the command of the play mode; 7 names none and does nothing.
    virtual void ChangeToMode(int /*playMode*/, bool /*flag*/) {}

    // --- Keyboard focus of the views. ---
    virtual bool Is2DViewFocused() const { return false; }
    virtual bool Is3DViewFocused() const { return false; }

    // --- Menu and tool-bar actions. ---
    // The window numbers its actions (from 1) and the core holds and compares
    // only these numbers, so that it needs no widget class. Whether the
    // numbered action is checked.
    virtual bool IsActionChecked(int /*action*/) const { return false; }
    // The icon text and icon of the numbered action, under which undo records
    // are listed in the history; empty for a number the window lacks.
    virtual QString GetActionIconText(int /*action*/) const { return {}; }
    virtual QIcon GetActionIcon(int /*action*/) const { return {}; }

    // --- Further menus of 3D and 2D tools (numbered as the window numbers
    // them; a menu the window lacks is not shown). ---
    virtual void ShowContextMenu3D35(int /*x*/, int /*y*/) {}
    // The menu of a trim-creation tool.
    virtual void ShowContextMenu3D36(int /*x*/, int /*y*/) {}
    // Empty 2D space in the window's second special state.
    virtual void ShowContextMenu2DSecondary(int /*x*/, int /*y*/) {}
    // Shared by the pattern editor and a 3D tool.
    virtual void ShowContextMenu45(int /*x*/, int /*y*/) {}
    virtual void ShowContextMenu3D46(int /*x*/, int /*y*/) {}
    virtual void ShowContextMenu3D47(int /*x*/, int /*y*/) {}
    // Entries follow the selection; the window falls back to the default
    // and the curved-pattern menus.
    virtual void ShowContextMenu3D51(int /*x*/, int /*y*/) {}
    virtual void ShowContextMenu3D52(int /*x*/, int /*y*/) {}
    virtual void ShowContextMenu2D54(int /*x*/, int /*y*/) {}

    // --- Camera menu, scene tree and property pages. ---
    // One camera action per camera of the scene graph.
    virtual void RefreshCameraMenu() {}
    // The window's status widget as an object (the model layer names no
    // widget class); null without a window.
    virtual QObject* GetStatusWidget() { return nullptr; }
    // The scene tree's selection follows, and the selected elements' page is
    // shown.
    virtual void SelectElementInSceneTree(Element* /*element*/) {}
    // The page of the elements edited together with this one; null shows the
    // page of nothing.
    virtual void ShowPropertiesOf(Element* /*element*/) {}
    // Hands the current property list to the page registered under key 6.
    virtual void RefreshSimulationPage() {}
    virtual void RefreshSketchList() {}
    // Clears the selection flag of every grading rule of the 2D editor.
    virtual void ClearGradingSelection() {}

    // --- Button and buttonhole style lists (index -1: no current item). ---
    virtual void RebuildButtonHeadStyleList() {}
    virtual void RebuildButtonHoleStyleList() {}
    virtual void ClearButtonHeadStyleCurrent() {}
    virtual void SetButtonHeadStyleCurrent(int /*index*/) {}
    virtual void ClearButtonHoleStyleCurrent() {}
    virtual void SetButtonHoleStyleCurrent(int /*index*/) {}
    virtual void RefreshButtonHeadStyleNames() {}
    virtual void RefreshButtonHeadStyleItem(ButtonHeadStyle* /*style*/) {}
    virtual void SelectButtonHeadStyle(ButtonHeadStyle* /*style*/) {}
    virtual void RefreshButtonHeadStyleThumbnails() {}
    virtual void UpdateButtonHeadStyleListState() {}
    virtual void RefreshButtonHoleStyleNames() {}
    virtual void RefreshButtonHoleStyleItem(ButtonHoleStyle* /*style*/) {}
    virtual void SelectButtonHoleStyle(ButtonHoleStyle* /*style*/) {}
    virtual void RefreshButtonHoleStyleThumbnails() {}
    virtual void UpdateButtonHoleStyleListState() {}
    // The style's row in its list; -1 without the list.
    virtual int GetButtonHoleStyleIndex(const ButtonHoleStyle* /*style*/) const { return -1; }
    virtual int GetButtonHeadStyleIndex(const ButtonHeadStyle* /*style*/) const { return -1; }
    // Reload the lists with their library files.
    virtual void ReloadButtonHeadStyleList() {}
    virtual void ReloadButtonHoleStyleList() {}
    // Runs the button preset maker.
    virtual void OnCreateBTNPreset() {}

    // --- Colourway list. ---
    // The document's current colourway, while the 3D dock is visible.
    virtual void RefreshColorwayView() {}
    // Only in the colourway play mode and when colourways exist.
    virtual void RefreshColorwayListInColorwayMode() {}
    virtual void RefreshColorwayListIfShown() {}

    // --- Topstitch-style and puckering lists (the three arguments of a
    // rebuild are passed on to the list). ---
    virtual void RebuildTopstitchStyleList(int /*a*/, int /*b*/, int /*c*/) {}
    virtual void ShowSelectedTopstitchStyleProperties() {}
    virtual void SyncTopstitchStyleCurrent() {}
    // A new style, made the last and current item.
    virtual void AddTopstitchStyle() {}
    virtual void ImportTopstitchStyleFiles(const QStringList& /*paths*/) {}
    virtual void ScrollTopstitchStyleListToEnd() {}
    virtual void ClearTopstitchStyleCurrent() {}
    // The topstitch-style page takes the elements as its selection.
    virtual void SetTopstitchStylePageSelection(std::vector<Element*> /*elements*/) {}
    virtual void RebuildPuckeringList(int /*a*/, int /*b*/, int /*c*/) {}
    virtual void RefreshPuckeringThumbnails() {}
    virtual void ShowSelectedPuckeringProperties() {}
    virtual void SyncPuckeringCurrent() {}
    virtual void AddPuckering() {}
    virtual void ImportPuckeringFiles(const QStringList& /*paths*/) {}
    virtual void ScrollPuckeringListToEnd() {}
    virtual void ClearPuckeringCurrent() {}
    // Two lists the window only frees.
    virtual void ConsumeElementList164(std::vector<Element*> /*elements*/) {}
    virtual void ConsumeElementList166(std::vector<Element*> /*elements*/) {}

    // --- Fabric list (index -1: no current item). ---
    virtual void SelectFabricItem(std::shared_ptr<Fabric> /*fabric*/) {}
    virtual void RefreshFabricThumbnails() {}
    // Names, thumbnails and the current item.
    virtual void RefreshFabricList() {}
    virtual void ClearFabricCurrent() {}
    virtual void SetFabricCurrent(int /*index*/) {}
    virtual void RefreshFabricNames() {}
    // The fabric shown at the row; empty out of range or without the list.
    virtual std::shared_ptr<Fabric> GetFabricAt(int /*index*/) const { return {}; }
    // Reloads the fabric library list from disk when the list exists.
    virtual void ReloadFabricLibraryList() {}
    // Reloads the library, refreshes the list and shows the first selected
    // element's page.
    virtual void ReloadFabricsAndShowFirst() {}

    // --- Avatars, scene props and the avatar editor. ---
    virtual void OnDeleteAvatar() {}
    virtual void OnDeleteSceneProp() {}
    // The accessory-file maker ("Failed to open the Avatar file." without an
    // avatar).
    virtual void OpenAccessoryMaker() {}
    // Saves the avatar kind with an empty path (the user is asked).
    virtual void OnFileSaveAvatarDisableExportOBJ() {}
    // The chosen row of a radio-button list, -1 when cancelled.
    virtual int SelectFromAvatarList(const QString& /*title*/, const QString& /*text*/, const QStringList& /*items*/,
                                     int /*current*/)
    {
        return -1;
    }
    virtual void ClearAvatarEditorSelection() {}
    // Asks for the demarcation line ("Set demarcation Line.") and applies it.
    virtual void AskDemarcationLine() {}
    virtual void RefreshAvatarEditorPage1() {}
    virtual void RefreshAvatarEditorPage2() {}

    // --- Images of the views (empty without a window). ---
    // Saves the garment package with its images; false when nothing was
    // written ("Failed to save. No patterns." for a garment without one).
    virtual bool SaveGarmentPackageWithImage(const QString& /*path*/, int /*a*/, int /*b*/, bool /*keepImageSetting*/)
    {
        return false;
    }
    // The output image size in pixels, for the render view and its
    // resolution gate.
    virtual void SetRenderViewSize(float /*width*/, float /*height*/) {}
    // The 3D view rendered at its own size.
    virtual QImage RenderViewImage(bool /*withAlpha*/, bool /*keepHighlight*/) { return {}; }
    virtual QImage RenderViewImageDefault(bool withAlpha) { return RenderViewImage(withAlpha, false); }
    // Renders the 3D view and saves it at the path (format from its suffix).
    virtual void SaveViewImageByType(const QString& /*path*/, int /*type*/, int /*unused*/) {}
    // The 3D view at width × height, tiled when larger than the view.
    virtual QImage RenderViewImageFor(int /*width*/, int /*height*/, bool /*withAlpha*/, bool /*option*/) { return {}; }
    // A capture of the 3D view with the selection cleared for it.
    virtual QImage GrabView3DImage(int /*width*/, int /*height*/, bool /*flag*/) { return {}; }
    // The display switches of one snapshot kind.
    virtual void PrepareThumbnailScene(int /*kind*/, int /*a*/, int /*b*/) {}
    // Camera preset 0, 1, 4, 5, fit mode 1 to 3, hide flags; nothing
    // without the 3D window.
    virtual void SetThumbnailCameraView(int /*cameraPreset*/, int /*fitMode*/, int /*hideFlags*/) {}
    virtual void SaveModularTabImage(const QString& /*path*/, int /*index*/) {}
    virtual void RenderPatternListImage(std::vector<Element*> /*patterns*/, int /*a*/, int /*b*/, int /*c*/) {}
    // Pattern images as ".png" files in the folder.
    virtual void SavePatternImages(const QString& /*folder*/) {}
    // The load-options dialog; 0 when it is switched off (outputs untouched).
    virtual int ShowLoadOptionsDialog(const QString& /*title*/, uint8_t* /*hideFlags*/, bool& /*a*/, double& /*b*/,
                                      bool& /*c*/)
    {
        return 0;
    }

    // --- Texts the window keeps for older callers. ---
    virtual QString GetReservedText() const { return {}; }
    virtual void ConsumeText(QString /*text*/) {}

    // --- Modular design tabs and pages. ---
    virtual void SelectModularTab(int /*index*/) {}
    // The tab that holds the item becomes current; nothing when none does.
    virtual void SelectModularTabOf(const std::shared_ptr<ModularItem>& /*item*/) {}
    virtual void RebuildModularTabs(int /*option*/) {}
    virtual void RefreshCurrentModularTab() {}
    // Refreshes the current tab (keep) or shows the first one.
    virtual void ResetModularTabs(bool /*keepCurrent*/) {}
    virtual void SyncModularEditorPage() {}
    virtual void RefreshModularPage(bool /*second*/) {}
    virtual void RefreshModularConfigurator() {}

    // --- Video editor, wind keys and view geometry. ---
    // Refreshes without changing the playing state.
    virtual void SyncVideoEditor() {}
    virtual bool IsVideoEditorShown() const { return false; }
    // The eleven wind-key check boxes into the record's flags (keys 0 to
    // 10); the result is key 10.
    virtual bool GetWindKeyFlags(WindKeyFrame& /*key*/) const { return false; }
    virtual void SetWindKeyFlags(const WindKeyFrame& /*key*/) {}
    virtual bool IsToggleActionChecked() const { return false; }
    virtual QPoint Get2DViewCursorPosition() const { return {}; }
    virtual QRect Get2DViewRect() const { return {}; }
    // A value the pattern editor passes on; no window acts on it.
    virtual void OnPatternEditorNotification(int /*value*/) {}
    virtual QRect Get3DViewRect() const { return {}; }

    // --- Actions of the form and owned objects. ---
    virtual void ShowExtraAction() {}
    virtual void ShowTwoActions() {}
    virtual void SetActionEnabled288(bool /*enabled*/) {}
    // The window's destructor empties its owned list.
    virtual void DeleteOwnedObjects() {}
    // Emits the window's recording-finished signal while it records.
    virtual void EmitRecordingFinished() {}

    // --- Menus, lists and panels whose items belong to the window's own
    // subsystems: the model layer passes them on without looking inside.
    // ---
    // A menu of one action per text, in order, owned by the window and
    // scaled like the window that styleSource names (0 the main window, 1
    // the 3D dock, 2 the 2D dock, 3 to 8 the further docks); null without a
    // window. The caller shows it and reads the chosen action through the
    // window layer's class.
    virtual StyledMenu* CreateStyledMenu(const QStringList& /*texts*/, int /*styleSource*/) { return nullptr; }
    virtual void AddSketchItem(SketchItem* /*item*/) {}
    // One row of the avatar editor's first or second tree.
    virtual void RefreshAvatarTree(AvatarTreeRow* /*row*/, Element* /*element*/) {}
    virtual void RefreshAvatarTree2(AvatarTreeRow* /*row*/, Element* /*element*/) {}
    // The avatar editor's lists of the document's arrangement points and
    // bounding volumes, built again from the document with the focus element.
    virtual void RebuildArrangementPointList(Element* /*focus*/) {}
    virtual void RebuildBoundingVolumeList(Element* /*focus*/) {}
    // The style shown at the index of the button and buttonhole lists; null
    // out of range.
    virtual ButtonHeadStyle* GetButtonHeadStyleAt(int /*index*/) const { return nullptr; }
    virtual ButtonHoleStyle* GetButtonHoleStyleAt(int /*index*/) const { return nullptr; }
    // The custom camera views panel.
    virtual void RelayoutCustomViews() {}
    // Copies the views into out and answers it.
    virtual std::vector<CustomViewData*>& GetCustomViews(std::vector<CustomViewData*>& out) { return out; }
    // Replaces the views and redraws the panel.
    virtual void SetCustomViews(const std::vector<CustomViewData*>& /*views*/) {}
    virtual bool HasCustomViews() const { return false; }
    virtual int GetCustomViewCount() const { return 0; }
    virtual void AddCustomView(CustomViewData* /*view*/) {}
    virtual void ClearCustomViews() {}
    virtual void RefreshCustomViews() {}
    // The window's own list; null without one.
    virtual std::vector<CustomViewData*>* GetCustomViewList() { return nullptr; }
    virtual void ShowCustomViewPanel(bool /*show*/) {}
    virtual void SetCustomViewList(const std::vector<CustomViewData*>& /*views*/) {}
    // The physical-property emulator wizard of play mode 5: its main widget
    // (null without a window), the fabric it edits (empty without one), the
    // progress of its property computation and the swatch length in mm
    // (left as it is without a window).
    virtual PPEMainWidget* GetPPEMainWidget() { return nullptr; }
    virtual std::shared_ptr<Fabric> GetEmulatorFabric() { return {}; }
    virtual void SetEmulatorProgress(const QString& /*text*/, int /*percent*/) {}
    virtual void GetEmulatorSwatchLength(double& /*millimetres*/) {}
    // The three export-option dialogs. Without a window nothing is asked:
    // accepted stays false and the options are left as they are.
    virtual void ShowExportOptionsDialog0(bool& accepted, ExportOptionsRecord& /*options*/, int& /*flags*/,
                                          std::pair<float, float>& /*values*/)
    {
        accepted = false;
    }
    virtual void ShowExportOptionsDialog1(bool& accepted, bool& /*option*/, std::pair<float, float>& /*values*/)
    {
        accepted = false;
    }
    virtual void ShowExportOptionsDialog2(bool& accepted, bool& /*option*/, bool& /*flag*/,
                                          std::pair<float, float>& /*values*/, float& /*value*/)
    {
        accepted = false;
    }
    // The 2D pattern window rendered tile by tile into images for an export.
    virtual void RenderPatternTextureTiles(float /*x*/, float /*y*/, Camera* /*camera2D*/, PatternEditor* /*editor*/,
                                           bool /*flag*/, PatternTextureExport* /*record*/)
    {
    }

    // The save history of the current garment: the garment readers fill
    // it, the writer adds to it and stores it.
    std::vector<ClothFileInfo>& GetClothFileInfoList() { return clothFileInfoList; }

    // PatternEditorNumericTranslate.cpp
    // After an edit that the outlines refused, the simulation timer takes
    // back its last saved state (running when none was saved). The window
    // that owns the 3D view answers (PopSimulationTimerState); without one
    // there is no timer to restore.
    virtual void RestoreSimulationTimer() {}
    // The 2D view's short note that the document was just autosaved; the
    // window that owns the 2D view answers.
    virtual void ShowAutoSavedNotice() {}

    // FabricWebcamSnapshot.cpp: the current frame of the camera the user
    // set up; false when there is none (no camera, or headless runs).
    virtual bool CaptureWebcamFrame(QImage& /*frame*/) { return false; }

    // The 2D and 3D host widgets (View2DWidget.cpp, View3DWidget.cpp)

    // The 3D window (QtView3D.cpp)

    // The 3D window's input and commands (QtView3DInput.cpp, QtView3DCommands.cpp)

    // The 2D window (QtView2D.cpp)

    // The 2D window's cursors and menus (QtView2DCursor.cpp, QtView2DMenus.cpp)
    // A picked annotation in 2D ("Delete").
    virtual void ShowAnnotationContextMenu2D(int /*x*/, int /*y*/) {}

    // The 2D window's numeric entry (QtView2DNumericEntry.cpp)

    // The 2D window's input (QtView2DInput.cpp)
    // Escape in the 2D window: the window drops the tools of both views;
    // false when it did not, and the 2D view cancels its editor's tool
    // itself.
    virtual bool CancelCurrentTool() { return false; }
    // The developer key for the scripting actions makes the window's
    // "Python" actions visible.
    virtual void ShowPythonActions() {}

    // The camera navigation (AvatarWindowCameraAction.cpp)
    // The colourway viewer, when it is open, shows the view after an orbit.
    virtual void RefreshColorwayViewer() {}

    // ===== New scene: 3D-state recording (SceneGraphNewScene.cpp calls it) =====
    // Switches the recording of 3D-state records on or off; a new scene
    // records its first state (ResetStateRecords) and then switches it on.
    virtual void Set3DStateRecording(bool /*on*/) {}
    // ===== end of new scene: 3D-state recording =====

private:
    std::vector<ClothFileInfo> clothFileInfoList;
    // Saved running states of the 3D view's simulation timer (1 running).
    std::deque<uint8_t> timerStateStack;

    // ===== Save by kind (QuilvanixSaveByKind.cpp) =====
public:
    // The garment save of the save-by-kind command (MainFrameBaseSaveSteps.cpp):
    // the garment package at the path, its thumbnail the path with the
    // extension "png". Refused with "Failed to save. No patterns." when the
    // 2D view's editor holds neither patterns nor pattern blocks. The file
    // kind (garment, metadata, textures or vadi) is taken and not consulted:
    // the package is the same; keepSaveKind leaves the editor's record of
    // how its garment was last saved. On success the editor's undo position
    // is the saved one and the document's file name is the package's.
    bool SaveGarmentFile(const QString& path, int kind, bool keepSaveKind);
    bool SaveGarment(const QString& path, int kind, bool keepSaveKind)
    {
        return SaveGarmentFile(path, kind, keepSaveKind);
    }

private:
    // ===== end Save by kind =====

    // ===== Core dialogs and selection sync (QuilvanixCoreDialogs.cpp, QuilvanixSelectionSync.cpp) =====
public:
    // Deselects every fabric and shows what stays selected.
    virtual void ClearFabricSelection() {}
    // ===== end Core dialogs and selection sync =====

    // ===== Open commands and window services (QuilvanixOpenCommands.cpp, QuilvanixWindowServices.cpp) =====
public:
    // Opens a file given by path (the command line, a drop) by its kind;
    // false when another such open runs or the file is missing.
    virtual bool OpenFilePath(const QString& /*path*/) { return false; }
    // The 2D or 3D view whose OpenGL context is current; null for none.
    virtual ViewBase* GetViewWithCurrentContext() { return nullptr; }
    // A dock widget slot the window keeps free; always null.
    virtual QObject* GetSpareDockWidget() { return nullptr; }
    virtual QString GetEmptyText() { return QString(); }
    // The 2D window's key handler reports here; the window has no use for
    // it.
    virtual void OnPatternWindowKeyCommand() {}
    // ===== end Open commands and window services =====

    // ===== Save and export commands (QuilvanixSaveCommands.cpp, QuilvanixExportKinds.cpp) =====
public:
    // ===== end Save and export commands =====

    // ===== States (QuilvanixMenuStates.cpp, QuilvanixActionStates.cpp, QuilvanixDockStates.cpp) =====
public:
    // The three arrangement actions of the 3D window.
    virtual void UpdateArrangementActions(bool /*enable*/) {}
    // The arrangement actions follow whether any cloth pattern can move.
    virtual void UpdateSelectedPatternActions() {}
    // One entry per camera of the 3D scene.
    virtual void RebuildCameraPropertiesMenu() {}
    virtual void ShowExportBOMAction() {}
    // ===== end States =====

    // ===== Pattern and scene exchange =====
    // The draped scene written as an archive (useOgawa 1; the other layout
    // is refused); false when nothing was written.
    virtual bool ExportAlembicFile(const QString& /*path*/, int /*useOgawa*/, const MeshExchangeOption& /*options*/)
    {
        return false;
    }
    // The shapes an export writes, cloth and skinned apart, with the index
    // maps of the welded cloth.
    virtual void PrepareMeshExport(std::vector<MatShape*>& /*cloth*/, std::vector<MatShape*>& /*skinned*/,
                                   MeshIndexMaps& /*maps*/, const MeshExchangeOption& /*options*/)
    {
    }
    // The cloth's motion over the animations' time range as one recorded
    // animation; null where nothing could be recorded. The caller owns it.
    virtual Animation* RecordClothAnimation(const std::vector<Animation*>& /*animations*/, float /*earliest*/,
                                            float /*latest*/)
    {
        return nullptr;
    }
    // The options' render shapes written as an OBJ file with its MTL file
    // beside it (same base name); false, with a log line, when there is
    // nothing to write or a file cannot be written. A vertex animation stream
    // (one OBJ per frame) is refused: no sequence writer is built.
    bool ExportObj(const QString& path, Animation* stream, int firstFrame, int lastFrame,
                   const MeshExchangeOption& options);
    // The same shapes as one COLLADA document; false as above.
    bool ExportCollada(const QString& path, const MeshExchangeOption& options);
    // The avatar and the draped garment as one FBX file with its texture
    // files (and a ZIP of them with the options' ZIP mode); false, after a
    // message where the user can act, when the file was not written.
    bool ExportFbx(const QString& path, const MeshExchangeOption& options, bool exportAnimation, bool exportVertexCache,
                   bool avatarOnly);
    // The garment's patterns written as a cutting-room drawing; false when
    // nothing was written.
    virtual bool ExportDxf(const QString& /*path*/, const DXFExportOption& /*options*/) { return false; }
    // Reads the pattern file the options name into the document (or beside
    // it, with add).
    virtual void ImportPatternFile(const DXFImportOption& /*options*/) {}
    // ===== end Pattern and scene exchange =====

    // ===== Edit commands (QuilvanixEditCommands.cpp) =====
public:
    // ===== end Edit commands =====

    // ===== View commands (QuilvanixViewCommands.cpp, QuilvanixAvatarCommands.cpp, QuilvanixCaptureCommands.cpp) =====
public:
    // ===== end View commands =====

    // ===== Autosave recovery =====
public:
    // ===== end Autosave recovery =====

    // ===== Connected steps: model =====
public:
    // ===== end Connected steps: model =====

    // ===== Connected steps: window =====
public:
    // ===== end Connected steps: window =====
};

} // namespace Quilvane
