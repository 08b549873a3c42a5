#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <QMutex>
#include <QString>
#include <QStringList>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/Stopwatch.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/GL/ViewBase.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/SceneGraph/Grid3DProperty.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"

namespace Quilvane {

class AvatarWindowAction;
class AvatarWindowPickingBase;
class MainFrameBase;
class Pattern;
class SelectedElement;
class TrimMatMesh;
class glShader;
class View2DBase;
class Vantlet;

// What the seam texture is drawn from: the seam-line groups' thick lines and
// stitch pairs, and the patterns' thick-line sets (their classes implement
// it), in pattern coordinates on z = 0. drawn is shared by every item of one
// texture, so that what two items share is drawn once.
class SeamTextureItem {
public:
    virtual ~SeamTextureItem() = default;
    // While "ShowSeamLine" is on.
    virtual void DrawSeamLines(glShader* /*shader*/, std::set<unsigned int>& /*drawn*/) {}
    // While "ShowPuckering" is on.
    virtual void DrawPuckering(glShader* /*shader*/, std::set<unsigned int>& /*drawn*/) {}
};

// The platform-neutral half of the 3D garment window: the 3D scene, its GL
// view, the current 3D tool, the timer-driven tick that advances the cloth
// simulation and the animation, the automatic arrangement of a freshly sewn
// garment, the speed statistics and the queue of command packets. The Qt
// window derives from it, supplies the timer, the repaint and the cursor,
// and calls UpdateSimulation and FinishTick on every timer event.
class View3DBase : public SceneGraph, public ViewBase, public AvatarWindowHost {
public:
    // The tool classes of the 3D edit modes (the window layer's
    // AvatarWindow...Action classes).
    enum class ToolClass {
        None,
        MoveObject,
        Measure,
        EditGrainLine,
        EditTexture,
        EditSewing,
        EditClothWindow,
        Press,
        PipingCreate,
        PipingEdit,
        Tack,
        TackOnAvatar,
        EditBasting,
        DrawLineTack,
        EditLineTack,
        EditButton,
        Lock,
        CreateChalkShape,
        AvatarTape,
        LinePin,
        DrawCutLine,
        EditCutLine,
        EditSeamCutLine,
        Flattening,
        Glue,
        FoldPattern,
        EditChalkShape,
        EditGarmentMeasure,
        LinearDistanceMeasure,
        ZipperCreate,
        EditLength,
        RoundGarmentMeasure,
        Editing3D,
        BindingCreate,
        BindingEdit,
    };
    // What an edit mode makes: the tool class and its extra argument (the
    // variant of the measure and tape tools, the button kind, the editing
    // kind; the gizmo type is filled in by the view), whether a tool of the
    // class is kept and only its variant changed, whether the simulation
    // stops first, the cloth-window shape and purpose, and the 2D pattern
    // editor mode that goes with it (-1 none) with its two arguments.
    struct EditModeTool {
        int mode = 0;
        ToolClass toolClass = ToolClass::None;
        int argument = 0;
        bool keeps = false;
        bool stopsSimulation = false;
        bool pinning = false;
        bool lasso = false;
        int mode2D = -1;
        bool flag2D = false;
        bool passQuiet2D = false;
    };
    static EditModeTool DescribeEditMode(int mode);

    // Makes the tool of an edit mode for the view; null leaves the mode
    // without a tool. Installed by the window layer, which has the tools.
    using ToolFactory = std::function<AvatarWindowAction*(const EditModeTool& tool, View3DBase* view)>;
    static void SetToolFactory(ToolFactory factory);

    View3DBase();
    ~View3DBase() override;

    // --- Operations only a Qt window can perform; the base has none. ---
    virtual void RefreshOverlays() {}
    virtual void UpdateCursor() {}
    void SetTimerRunning(bool /*run*/) override {}
    virtual void CreateTimer() {}
    virtual bool IsTimerRunning() const { return false; }
    virtual void RequestRedraw(bool /*force*/) {}
    // The floor grid's record (colours and visibility).
    Grid3DProperty* GetGrid3DProperty() const { return m_Grid3D.get(); }
    bool IsGrid3DVisible() const { return m_Grid3D->IsVisible(); }
    bool IsGridShown() const override { return IsGrid3DVisible(); }
    // Shows (non-zero) or hides the grid and redraws; the quiet form does
    // not redraw.
    void SetGridVisible(int visible);
    void SetGridVisibleQuietly(int visible) { m_Grid3D->SetVisible(visible != 0); }

    // --- Display switches of the scene (each redraws). ---
    // The avatar container, every avatar and each of their render shapes.
    void SetAvatarVisible(bool show);
    // Only the avatar container.
    void SetAvatarContainerVisible(bool show);
    // The avatar container's visibility; false without avatars.
    bool IsAvatarVisible() const;
    // The simulated garment's node; false without a cloth controller.
    void SetClothVisible(bool show);
    bool IsClothVisible() const;
    // "ShowPiping"; a piping tool takes it.
    void SetPipingVisible(bool show);
    // The selected pipings (or those whose pattern is selected) are hidden
    // when any of them is shown, else shown, as one undo step; nothing
    // without a pattern editor or such a piping (View3DBasePipings.cpp).
    void ToggleSelectedPipingsShown();
    // Those pipings are laid on the cloth again and their meshes rebuilt;
    // nothing without a cloth controller.
    void RefreshSelectedPipings();
    void SetShowBasePolylines(bool show);
    void SetShowGarmentMeasures(bool show);
    // The avatars' measure and tape display (nothing without avatars).
    void SetShowAvatarMeasures(bool show);
    void SetShowAvatarTapes(bool show);
    bool IsShowAvatarMeasures() const;
    bool IsShowAvatarTapes() const;
    // The display-mode commands of the tools. Only with a cloth controller
    // and a main frame (the Library's and the view's): the tool is reset,
    // the controller applies the mode (kept as the user's display mode) and
    // the panels follow the selection. The map mode then marks the garment
    // changed and builds the simulation mesh and the fit values again.
    void SetClothRenderMode(int mode) override;
    void SetMapDisplayMode(int mode) override;
    // The scene's own frame, which the tool draws first.
    void DrawSceneFrame(int width, int height) override;
    void AlignPickingWithSelection() override { RefreshHover(); }
    float GetFrameRate() const override { return static_cast<float>(m_Averages[0]); }

    // --- Drawing. ---
    // One frame: the tool (or the scene) and the overlays; a drawn frame
    // opens the tick gate. While view interaction is off (modal work) it
    // draws nothing and the gate stays as it is.
    void Draw(int width, int height) override;
    // The floor grid: 3000 mm square in 100 mm cells on y = 0, the centre
    // lines in the axis colour.
    void DrawGrid() override;
    // The grid's segments (pairs of end points): the cell lines, then the
    // two axes.
    static void BuildGrid3DLines(std::vector<vec3>& cellLines, std::vector<vec3>& axes);

    // --- Overlays. ---
    // A text of the overlay at window pixels from the bottom left.
    struct OverlayText {
        QString text;
        float x = 0.0f;
        float y = 0.0f;
    };
    // The statistics lines: with show, the polygon count (with a cloth,
    // triangles < 0 for none) and the speed line, higher up in play mode 0
    // (animation); in play mode 0 while the simulation records along the
    // animation, the remaining time at the bottom whatever show says.
    static std::vector<OverlayText> ComposeStatistics(bool show, int triangles, int vertices, int playMode,
                                                      bool recordingAlongAnimation, const char* speedText,
                                                      const char* remainText);
    // In black over the camera's viewport; nothing without a camera.
    void DrawStatistics();
    // The sketch editor's board in the sketch mode.
    void DrawSketchOverlay(int width, int height);
    // A marker of the measurement grid: a point of a colour and size in
    // pixels, and its label.
    struct GridMarker {
        vec3 position;
        vec4 color;
        float size = 10.0f;
        QString label;
    };
    // Floor lines every 500 mm from −2000 to 2000 both ways (segments as
    // pairs), the origin in yellow and the z axis in green (0 to 2000) and
    // blue (−2000 to 0), each marker labelled in millimetres.
    static void BuildMeasurementGrid(std::vector<vec3>& lines, std::vector<GridMarker>& markers);
    // The lines in red, the markers and their labels 20 mm up and along x.
    void DrawMeasurementGrid();

    // --- The seam and stitch texture of the cloth. ---
    // Draws the items over the patterns' bounding rectangle (minimum,
    // maximum corners) with the shader manager's program 5 into a square
    // texture of 2048, else 1024, else 512 pixels, each drawing averaged
    // half and half with what lies beneath on a grey ground. False, with no
    // texture, without the program or any buffer.
    bool RenderSeamTexture(const std::vector<SeamTextureItem*>& items, const vec2& minimum, const vec2& maximum);
    // The texture's colour (no alpha) in the image format of the path's
    // extension; false without a texture.
    bool SaveSeamTexture(const QString& path);
    unsigned int GetSeamTexture() const;
    int GetSeamTextureSize() const;

    // --- Screen-space ambient occlusion. ---
    // The geometry pass at the viewport size (positions and normals in
    // float), the occlusion pass at half size and its two blur passes, with
    // the shader manager's programs 6, 7 and 9; buffers are made again only
    // when their size changes. False (no result) without the programs, a
    // camera or the buffers.
    bool RenderAmbientOcclusion();
    // The blurred occlusion of the last pass; 0 before one.
    unsigned int GetAmbientOcclusionTexture() const override;
    // The sample radius of the occlusion pass for a field of view
    // (degrees): 100 / (2 tan(fov / 2)).
    static float GetOcclusionSampleRadius(float fovDegrees);
    // Deletes the screen-pass buffers; the context must be current.
    void ReleaseScreenPassBuffers();
    // The view's buffers; then, with the context current, its screen-pass
    // buffers, the shader manager, the scene's GL objects and the textures
    // of the Library's images. True when the view's buffers were released.
    bool ReleaseGLResources() override;

    // --- Environment images (the shader manager's conversion programs). ---
    // The six cube-map faces of an equirectangular image, size × size each,
    // saved beside it as <base>_X+, _X-, _Y+, _Y-, _Z-, _Z+ ".hdr". Answers
    // how many faces were written (a buffer that cannot be made ends it).
    int ConvertEnvironmentToCubeFaces(const QString& path, int size);
    // The image as RGBE (a shared exponent in alpha) at its own size, saved
    // at the output path; false when nothing was written.
    bool RenderIrradianceImage(const QString& input, const QString& output);
    // The names the cube faces are saved under, in face order.
    static QStringList GetCubeFacePaths(const QString& path);

    // --- The tick. ---
    // One tick: advances the scene at most once per drawn frame.
    void UpdateSimulation(bool quiet);
    // Unless quiet, the main frame's tool bar and 3D icons follow.
    void FinishTick(bool quiet);
    // One simulation frame (an arrangement frame or a normal one); target
    // is the animation time the frame simulates up to (0 when the
    // simulation follows no animation). Needs a cloth controller.
    void SimulateStep(float& target);
    // True while SimulateStep runs: events that progress or arrangement
    // dialogs let through meanwhile must not change the garment.
    bool IsSimulationStepRunning() const { return m_SimulationStepRunning; }
    // Switches the simulation on or off; a cancelled warning changes
    // nothing.
    void CheckBeforeSimulation(bool start);
    // Runs up to maximumFrames simulation frames with the cloth controller
    // active and stops once the garment's patterns no longer move: when the
    // mean movement of their line-2 centroids in one frame is below 0.01 mm.
    // Answers the number of frames run; none without a cloth controller.
    unsigned SimulateUntilSettled(unsigned maximumFrames);
    // The mean 3D position of the mesh points of one line of a pattern of
    // the pattern editor. An empty list, a missing line or pattern give
    // components that are not numbers, so a settling run does not stop on
    // them.
    vec3 GetPatternCentroid(unsigned patternIndex, unsigned listIndex) const;
    // A drawn frame opens the gate for the next tick (the 3D draw sets it).
    void SetFrameDrawn() { m_FrameDrawn = true; }
    void ClearFrameDrawn() { m_FrameDrawn = false; }
    bool IsFrameDrawn() const { return m_FrameDrawn; }
    bool IsArranging() const { return m_Arranging; }

    // --- Command packets (the command channel produces, the tick consumes
    // one per tick, oldest first). The queue owns the packets. ---
    void EnqueueCommand(Vantlet* command);
    size_t GetPendingCommandCount();

    // --- Save-images request, fired when the recorded animation ends. ---
    void RequestSaveImages(const QString& folder, int width, int height, float angle, bool allAngles,
                           const QString& name, int distanceOffset, int heightOffset);
    void ClearSaveImagesRequest();
    bool IsSaveImagesPending() const { return m_SaveImagesPending; }
    int GetSaveImagesWidth() const { return m_SaveImagesWidth; }
    int GetSaveImagesHeight() const { return m_SaveImagesHeight; }
    const QString& GetSaveImagesName() const { return m_SaveImagesName; }

    // --- Statistics. ---
    void SetLastDrawTime(double seconds) { m_LastDrawTime = seconds; }
    const char* GetSpeedText() const { return m_SpeedText; }
    const char* GetRemainText() const { return m_RemainText; }
    double GetAverage(int row) const { return m_Averages[row]; }
    void SetShowStatistics(bool show) { m_ShowStatistics = show; }
    bool IsShowStatistics() const { return m_ShowStatistics; }
    void SetDisplayScale(float scale) { m_DisplayScale = scale; }

    // --- Input, passed to the current tool. Every event first refreshes
    // the Library's held-key and mouse-button words, which the tool and the
    // view-control bindings read. ---
    void OnMousePress(const MouseEventRecord& event) override;
    // Without a running simulation, a tool click over a gizmo in the move
    // mode with a handle set of select or rotate starts the gizmo's drag;
    // otherwise the tool takes the move.
    void OnMouseMove(const MouseEventRecord& event);
    // After the tool, the pop-up menu binding opens the 3D context menu
    // unless the tool consumed the release or the camera is orthographic.
    void OnMouseRelease(const MouseEventRecord& event) override;
    void OnWheel(const MouseEventRecord& event) override;
    // A key the tool takes redraws both windows. Tab the tool leaves
    // switches to the tool's Tab mode, and the new tool learns the mode it
    // came from; Escape it leaves resets it.
    void OnKeyPress(int key, unsigned modifiers) override;
    void OnKeyRelease(int key, unsigned modifiers) override;
    // Which bindings the held input matches: bit 0 a tool click, bit 1
    // rotation, bit 2 panning, bit 3 zoom.
    static int GetInputKinds();
    int GetCursorId() const { return m_CursorId; }

    // --- Render shapes of the scene (View3DBaseMatShapes.cpp). ---
    // Every render shape of the group and, in turn, of its child groups:
    // taken out of the scene's own group, and dropped from the Library's
    // list (which deletes it) when nothing refers to it any more.
    void RemoveMatShapes(MatShapeContainer& container);
    // The same for the scene's group, whose child groups are then taken off.
    void RemoveSceneMatShapes();

    // --- Tools (the edit mode selects the current one). ---
    // The tool is reset for the new garment, the scene builds its cloth
    // controller, the tool's hover moves onto the new garment, and the main
    // frame's panels follow the selection.
    void CreateClothController(ClothItems* garment, ClothItems* newItems, bool flag) override;

    // Makes the tool of the mode current (the Library keeps the number),
    // forces on the displays the mode's group needs (restoring them when the
    // group is left) and keeps the 2D editor's mode in step; unless quiet
    // the object browser shows the mode's page.
    void SetEditMode(int mode, bool quiet);
    AvatarWindowAction* GetCameraAction() const { return m_CurrentTool.get(); }
    // The current tool drops its state and the per-tool press flags clear.
    void ResetToolState();
    // The same, then the cloth controller, the sketch editors and the
    // unreferenced items go and no element is current.
    void ResetToolAndRefresh();
    // Cursor mode 0, then the current tool starts its gesture afresh.
    void ResetCursorAndReactivateTool();
    // Builds the tool of the current mode again (after a document reset).
    void RecreateTool();
    // The tool's delete command; redraws when it changed something.
    bool DeleteInTool();
    int GetGizmoType() const { return m_GizmoType; }
    // The gizmo mode the next gizmo tool takes (0 world to 3 scale).
    void SetGizmoType(int type) { m_GizmoType = type; }
    // The current tool's picking mixin; null when the tool does not pick.
    AvatarWindowPickingBase* GetPickingTool() const;
    // The picking tool measures its pixel tolerances at the event's device
    // pixel ratio and opens its menus at the event's screen point.
    void SyncPickingEvent(const MouseEventRecord& event) const;

    // --- Picking and selection (View3DBasePicking.cpp). ---
    // With a cloth controller and a picking tool: the tool's hover stays on
    // its element while that is a visible pattern of the controller, else it
    // moves to the first visible garment (not trim) pattern, else it is
    // cleared.
    void RefreshHover();
    // Clears the picking tool's hover (the rotation undo records call it).
    void RefreshPickingHover();
    // The picking tool's current 3D pick point; (0, 0, 0) without one.
    vec3 GetPickPoint() const;
    // The pattern under the window point (device pixels, y down) in a
    // 12 × 12 pixel box, selected with an undo step "Select" when that
    // changed the selection; a hit on another piece of cloth selects that
    // and answers the pattern that owns it. Null without a picking tool or
    // when nothing is hit.
    Pattern* PickPatternAt(int x, int y);
    // The trim mesh under the window point, selected the same way; null
    // when the hit is no trim.
    TrimMatMesh* PickTrimAt(int x, int y);
    // Clears the selection (in the modes 8, 9 and 50 also the tool's hover)
    // and records the change as an undo step "Select" when there was one.
    void ClearSelectionWithUndo();

    // The saved display bytes of the mode groups (pins, avatar measures,
    // avatar tapes, garment measures, buttons, pipings, cut lines on
    // patterns, cut lines on the avatar).
    const unsigned char* GetSavedDisplayFlags() const { return m_SavedDisplayFlags; }

    // --- Camera. ---
    // Makes the camera current and selected (the old one deselected) and
    // hands it to the tool; nothing when it already is current.
    void SetCamera(Camera* camera);
    // Frames the scene, then fits the camera to the garment (garmentOnly)
    // or to garment and avatars.
    void ResetView(bool garmentOnly);
    float GetCameraNear() const;
    void SetCameraNear(float value);
    void SetSceneViewportSize(unsigned width, unsigned height);
    // The scene graph's display-flag pair (SetDisplayFlagPair) is set by
    // the snapshot and tiled-render commands around their captures.
    // The window's gizmo-mode command passes its check state; the view keeps
    // nothing of it.
    void ChangeGizmoMode(bool /*checked*/) {}
    float GetSceneViewportWidth() const { return m_SceneViewportSize[0]; }
    float GetSceneViewportHeight() const { return m_SceneViewportSize[1]; }

    MainFrameBase* GetMainFrame() const { return m_MainFrame; }
    void SetMainFrame(MainFrameBase* frame) { m_MainFrame = frame; }

    // An open stream that every tick writes its time to ("Timer:
    // hh:mm:ss:zzz"); normally none. Not owned.
    static void SetTimingLog(std::FILE* file);

    // The process-wide first-tick flag, set again for tests.
    static void ResetFirstTick();

protected:
    MainFrameBase* m_MainFrame = nullptr;
    // The press flags the window's input keeps from press to release: 0 the
    // double click (the tool's press takes it), 1 left, 2 middle, 3 right.
    unsigned char* GetPressFlags() { return m_ToolFlags; }

private:
    void RunFirstTickStartUp();
    void RefreshAfterInput(bool refresh2D);
    void RunOneCommand();
    void AdvanceScene(bool quiet);
    void CollectStatistics();
    void ArrangementFrame(unsigned subStepCount);
    // The warning before a start when a button of the cloth has a negative
    // thread length; false when the user cancels the start.
    bool ConfirmButtonThreadLengths() const;
    // One size-morph step of every avatar whose morph runs; a finished
    // morph lets the animation controller take the avatars again. True
    // while an avatar still morphs.
    bool AdvanceAvatarMorphs();
    void ReplaceTool(const EditModeTool& tool);
    void ApplyModeDisplayGroups(int oldMode, int newMode);
    void KeepEditorModeInStep(int oldMode, int newMode, bool quiet);
    View2DBase* GetFrame2DView() const;

    Stopwatch m_FrameClock{1};
    Stopwatch m_FpsCounter{2};
    bool m_SaveImagesPending = false;
    QString m_SaveImagesFolder;
    int m_SaveImagesWidth = 600;
    int m_SaveImagesHeight = 800;
    float m_SaveImagesAngle = 0.0f;
    bool m_SaveImagesAllAngles = false;
    QString m_SaveImagesName;
    int m_SaveImagesDistanceOffset = 0;
    int m_SaveImagesHeightOffset = 0;
    bool m_ShowStatistics = false;
    float m_DisplayScale = 1.0f;
    double m_LastDrawTime = 0.0;
    unsigned m_SampleIndex = 0;
    // Solver phases: force, solve, proximity, self collision, solid collision.
    double m_PhaseTimes[5] = {};
    double m_StepTime = 0.0;
    double m_Averages[9] = {};
    double m_Samples[9][10] = {};
    unsigned m_ArrangeFrame = 0;
    bool m_SimulationStepRunning = false;
    char m_SpeedText[256] = {};
    char m_RemainText[256] = {};
    QMutex m_CommandMutex;
    std::unique_ptr<AvatarWindowAction> m_CurrentTool;
    ToolClass m_CurrentToolClass = ToolClass::None;
    std::unique_ptr<Grid3DProperty> m_Grid3D = std::make_unique<Grid3DProperty>();
    // 0 the seam texture, 1 the geometry buffer, 2 the occlusion, 3 and 4
    // the horizontal and vertical blur.
    std::unique_ptr<QOpenGLFramebufferObject> m_ScreenPassBuffers[5];
    unsigned char m_SavedDisplayFlags[8] = {};
    float m_SceneViewportSize[2] = {};
    bool m_Arranging = false;
    unsigned char m_ToolFlags[4] = {};
    int m_CursorId = 0;
    int m_ShownCursorId = 151;
    std::vector<Vantlet*> m_PendingCommands;
    int m_GizmoType = 1;
    bool m_FrameDrawn = true;
};

} // namespace Quilvane
