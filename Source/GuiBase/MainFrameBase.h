#pragma once

#include <memory>
#include <vector>

namespace Quilvane {

class Camera;
class Element;
class Fabric;
class ResGarmentData;
class SceneGraph;
class SketchEditor;

// The main window as the core sees it. The interface layer implements it and
// hands it to the Library; until then (and in tests and batch runs) the
// Library has none and every request that would go to the window is skipped.
class MainFrameBase {
public:
    virtual ~MainFrameBase() = default;

    // --- Fabric, topstitch and puckering panels (the flags are ignored by the window). ---
    virtual void RebuildFabricList(bool /*flag*/) {}
    virtual void RefreshFabricItem(Fabric* /*fabric*/) {}
    virtual void RebuildColorwayList(bool /*flag*/) {}
    virtual void RebuildTopStitchStyleList() {}
    virtual void RebuildPuckeringStyleList() {}
    // Shows one element's property page; null shows the current selection.
    virtual void ShowItemProperties(Element* /*element*/) {}
    // The fabric list's current row (GetFabricPanelIndex gives a fabric's row).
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
    // Told when the sketch editor stops being the current one.
    virtual void LeaveSketchEditor(SketchEditor* /*editor*/) {}
    virtual void Repaint3DWidget() {}
    virtual void Repaint2DWidget() {}
    // The current tool of the 3D view drops its picked items and state.
    virtual void ResetView3DTool() {}
    // The cameras of the 3D view, in its order.
    virtual std::vector<Camera*> GetView3DCameras() const { return {}; }
    // Whether the 3D view's current tool is a picking tool; when it is, its
    // two surface flags.
    virtual bool GetPickingToolSurfaces(bool& /*first*/, bool& /*second*/) const { return false; }
    // The number of the next garment resolution item, and the registration
    // of a new one in the window's list.
    virtual int GetNextResolutionNumber() { return 0; }
    virtual void AddResolutionItem(ResGarmentData* /*item*/) {}
    // The fabric's row in the fabric panel; -1 when it has none.
    virtual int GetFabricPanelIndex(const Fabric* /*fabric*/) const { return -1; }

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
    virtual void EnablePlaybackControls(bool /*enable*/) {}
    // The record button follows the playback controller's recording flag.
    virtual void UpdateRecordButton() {}
    virtual void OnRecordingFinished() {}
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

    // --- Keyboard focus of the views. ---
    virtual bool Is2DViewFocused() const { return false; }
    virtual bool Is3DViewFocused() const { return false; }

    // --- Menu and tool-bar actions. ---
    // The window numbers its actions (from 1) and the core holds and compares
    // only these numbers, so that it needs no widget class. Whether the
    // numbered action is checked.
    virtual bool IsActionChecked(int /*action*/) const { return false; }
};

} // namespace Quilvane
